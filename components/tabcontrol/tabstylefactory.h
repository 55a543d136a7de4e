#pragma once

// The choice of drawing style: above the concrete styles, which implement the interface in tabstyle.h.

#include "tabstyle.h"

#include <memory>

class QWidget;

namespace tabcontrol {

// A painter of the given style for the widget; throws strip::Failure for a value outside DrawStyle.
std::unique_ptr<TabStyle> makeTabStyle(DrawStyle style, const QWidget &widget);

} // namespace tabcontrol
