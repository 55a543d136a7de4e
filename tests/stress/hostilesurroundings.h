#pragma once

#include "choices.h"

class HostileWorld;

// Changes to what surrounds a strip rather than to the strip itself.

// Chooses what the host's code does when a strip calls it: the tab delegate (set on a strip or taken off),
// the host's own icon list (its count, image size and whether it answers the same twice), the engines of
// the tab icons made from now on, and the handlers on every signal.
void hostCodeMode(Choices &choices, HostileWorld &world);

// The font (500 px, 1 px, a family no machine has, bold and stretched), the platform style (Fusion,
// Windows, one whose metrics are 2^30 or INT_MAX, the application's), the layout direction and whether the
// strip or its window is enabled.
void surroundingsChange(Choices &choices, HostileWorld &world);
