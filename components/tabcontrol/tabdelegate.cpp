// The owner-drawing delegate's default painting: every part as the strip's drawing style does, through the
// strip that is painting the tab.

#include "mervane/tabs/tabdelegate.h"

#include "mervane/tabs/tabcontrol.h"
#include "tabbar_p.h"
#include "tabcontrol_p.h"

#include <QPainter>

#include <algorithm>
#include <utility>

const tabcontrol::StripEngine *tabcontrol::StripEngine::of(const QWidget &widget) {
    if (const auto *control = qobject_cast<const mervane::TabControl *>(&widget)) {
        return control->d.get();
    }
    if (const auto *bar = qobject_cast<const mervane::TabBar *>(&widget)) {
        return bar->d.get();
    }
    return nullptr;
}

tabcontrol::StripEngine *tabcontrol::StripEngine::of(QWidget &widget) {
    return const_cast<StripEngine *>(of(std::as_const(widget)));
}

namespace {

// The delegate's descriptor with every rectangle cut to the strip grown by its own size on each side, and
// the caption's room to what such a rectangle holds: a delegate may move a part anywhere, but nothing so far
// beyond the strip is ever seen, and rectangles as large as int goes would overflow the drawing's arithmetic.
mervane::TabDrawInfo withinReach(mervane::TabDrawInfo tab, const QRect &strip) {
    const QRect reach = strip.adjusted(-strip.width(), -strip.height(), strip.width(), strip.height());
    for (QRect *part : {&tab.rect, &tab.iconRect, &tab.captionRect, &tab.focusRect, &tab.separatorRect,
                        &tab.closeButtonRect}) {
        *part = part->intersected(reach);
    }
    tab.captionWidth = std::clamp(tab.captionWidth, 0, std::max(reach.width(), reach.height()));
    return tab;
}

} // namespace

namespace mervane {

TabDelegate::TabDelegate(QObject *parent)
    : QObject(parent) {}

TabDelegate::~TabDelegate() = default;

void TabDelegate::paint(QPainter *painter, const TabDrawInfo &tab) const {
    drawDefault(painter, tab, TabDrawPart::All);
}

void TabDelegate::drawDefault(QPainter *painter, const TabDrawInfo &tab, TabDrawParts parts) const {
    const QWidget *strip = tab.strip.data();
    if (painter == nullptr || strip == nullptr) {
        tabcontrol::reportFailure(QStringLiteral("TabDelegate::drawDefault"),
                                  painter == nullptr
                                      ? QStringLiteral("no painter was given; nothing is drawn")
                                      : QStringLiteral("the tab's strip is gone; nothing is drawn"));
        return;
    }
    const tabcontrol::StripEngine *engine = tabcontrol::StripEngine::of(*strip);
    if (engine == nullptr) {
        tabcontrol::reportFailure(QStringLiteral("TabDelegate::drawDefault"),
                                  QStringLiteral("the tab's strip is not a tab strip; nothing is drawn"));
        return;
    }
    engine->drawDefaultParts(*painter, withinReach(tab, strip->rect()), parts);
}

} // namespace mervane
