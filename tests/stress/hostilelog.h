#pragma once

#include "choices.h"

class HostileWorld;

// The bench's log list box as a person and a program use it: presses and drags over its rows with and
// without Shift and Ctrl, the wheel, the keys that move and select (arrows, pages, Home, End, Space, Ctrl+A),
// copying the selection, scrolling by its scroll bar, and its API with rows out of range.
void logAction(Choices &choices, HostileWorld &world);
