// The owner-drawing delegate's default painting: every part as the strip's drawing style does, through the
// strip that is painting the tab.

#include "mervane/tabs/tabdelegate.h"

#include "mervane/tabs/tabcontrol.h"
#include "tabcontrol_p.h"

#include <QPainter>

#include <algorithm>

namespace {

// The delegate's descriptor with every rectangle cut to the strip grown by its own size on each side, and
// the caption's room to what such a rectangle holds: a delegate may move a part anywhere, but nothing so far
// beyond the strip is ever seen, and rectangles as large as int goes would overflow the drawing's arithmetic.
TabDrawInfo withinReach(TabDrawInfo tab, const QRect &strip) {
    const QRect reach = strip.adjusted(-strip.width(), -strip.height(), strip.width(), strip.height());
    for (QRect *part : {&tab.rect, &tab.iconRect, &tab.captionRect, &tab.focusRect, &tab.separatorRect,
                        &tab.closeButtonRect}) {
        *part = part->intersected(reach);
    }
    tab.captionWidth = std::clamp(tab.captionWidth, 0, std::max(reach.width(), reach.height()));
    return tab;
}

} // namespace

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
    strip->d->drawDefaultParts(*painter, withinReach(tab, strip->rect()), parts);
}
