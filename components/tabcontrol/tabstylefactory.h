#pragma once

// The drawing styles' registry: above the concrete styles, which implement the interface in tabstyle.h. Every
// part of the strip that needs the list of styles (the factory, the range checks and their messages, the
// tests) reads it here.

#include "tabstyle.h"

#include <QString>

#include <memory>
#include <span>

class QWidget;

namespace tabcontrol {

// One drawing style: its value, its name as messages give it, and how its painter is made.
struct DrawStyleEntry {
    DrawStyle value;
    const char *name;
    std::unique_ptr<TabStyle> (*make)(const QWidget &widget);
};

// Every drawing style, in the order of their values (0, 1, 2, ...).
std::span<const DrawStyleEntry> drawStyles();

// Whether `code` is the value of a drawing style.
bool isDrawStyle(int code);

// The styles' codes as a message lists them: "0 standard, 1 flat, 2 DevStudio".
QString drawStyleCodes();

// A painter of the given style for the widget; throws strip::Failure for a value outside DrawStyle.
std::unique_ptr<TabStyle> makeTabStyle(DrawStyle style, const QWidget &widget);

} // namespace tabcontrol
