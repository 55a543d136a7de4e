// The owner-drawing delegate's default painting: every part as the strip's drawing style does, through the
// strip that is painting the tab.

#include "mervane/tabs/tabdelegate.h"

#include "mervane/tabs/tabcontrol.h"
#include "tabcontrol_p.h"

#include <QPainter>

namespace mervane {

TabDelegate::TabDelegate(QObject *parent)
    : QObject(parent) {}

TabDelegate::~TabDelegate() = default;

void TabDelegate::paint(QPainter *painter, const TabDrawInfo &tab) const {
    drawDefault(painter, tab, TabDrawPart::All);
}

void TabDelegate::drawDefault(QPainter *painter, const TabDrawInfo &tab, TabDrawParts parts) const {
    const TabControl *strip = tab.strip.data();
    if (painter == nullptr || strip == nullptr) {
        tabcontrol::reportFailure(QStringLiteral("TabDelegate::drawDefault"),
                                  painter == nullptr
                                      ? QStringLiteral("no painter was given; nothing is drawn")
                                      : QStringLiteral("the tab's strip is gone; nothing is drawn"));
        return;
    }
    strip->d->drawDefaultParts(*painter, tab, parts);
}

} // namespace mervane
