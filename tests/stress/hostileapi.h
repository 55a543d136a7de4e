#pragma once

#include "choices.h"

class HostileWorld;
namespace mervane {
class TabControl;
} // namespace mervane
struct ActionFigures;

// The strip's typed API and its properties, driven with hostile indices and values: every per-tab getter and
// setter, moving, inserting and finding tabs, the options a program sets in code, and every property written
// by its name with values of any type. A call the strip refuses must say why and change nothing.

// One typed call, getter or setter, on either strip.
void typedCall(Choices &choices, HostileWorld &world, ActionFigures &figures);

// One property of a strip's, the TabBar's or the TabWidget's written (or read) by name through
// QObject::setProperty(), with a hostile QVariant; a value the widget refuses is reported as a warning and
// changes nothing.
void propertyByName(Choices &choices, HostileWorld &world, ActionFigures &figures);

// An index around the strip's tabs: -1, 0, each tab, one past the last, and the ends of int.
int hostileIndex(Choices &choices, const mervane::TabControl &strip);
