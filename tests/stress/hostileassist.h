#pragma once

#include "choices.h"

class HostileWorld;

// What reaches a strip from beside its pointer and keys: assistive technology through its accessible
// interfaces (every tab's texts, places, states and actions, with children out of range), the What's This
// help at a point, an access key typed in its active window, and a layout asking for its size hints.
void assistAction(Choices &choices, HostileWorld &world);
