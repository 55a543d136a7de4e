#include "tabstylefactory.h"

#include "devstudiostyle.h"
#include "flatstyle.h"
#include "mervane/strip/failure.h"
#include "standardstyle.h"

namespace tabcontrol {

std::unique_ptr<TabStyle> makeTabStyle(DrawStyle style, const QWidget &widget) {
    switch (style) {
    case DrawStyle::Standard:
        return std::make_unique<StandardStyle>(widget);
    case DrawStyle::Flat:
        return std::make_unique<FlatStyle>(widget);
    case DrawStyle::DevStudio:
        return std::make_unique<DevStudioStyle>(widget);
    }
    throw strip::Failure(
        QStringLiteral("Unknown drawing style %1: the styles are 0 (standard), 1 (flat) and 2 (DevStudio)")
            .arg(static_cast<int>(style)));
}

} // namespace tabcontrol
