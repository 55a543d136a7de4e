#include "mervane/strip/dispatchable.h"

namespace strip {

QString eventName(Event event) {
    switch (event) {
    case Event::TabBeforeClick:
        return QStringLiteral("TabBeforeClick");
    case Event::TabClick:
        return QStringLiteral("TabClick");
    case Event::TabRightClick:
        return QStringLiteral("TabRightClick");
    case Event::TabFlagEvent:
        return QStringLiteral("TabFlagEvent");
    }
    return QStringLiteral("event %1").arg(static_cast<int>(event));
}

} // namespace strip
