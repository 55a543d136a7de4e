// The tab strip's painting: one descriptor per tab from the layout's parts and the tab's state, the tabs that
// meet the dirty region found by the layout's search, the selected tab last, and owner draw asked per painted
// tab.

#include "mervane/tabs/tabcontrol.h"

#include "mervane/strip/twips.h"
#include "tabcontrol_p.h"

#include <QPaintEvent>
#include <QPainter>

using tabcontrol::guarded;
using tabcontrol::Tab;
using tabcontrol::TabLayout;
using tabcontrol::TabPaintInfo;

TabPaintInfo TabControl::Private::paintInfo(int index, const tabcontrol::StripLook &look) const {
    const int at = index - 1;
    const Tab &tab = model.at(index);
    TabPaintInfo info = tabcontrol::placedTab(layout, at);
    info.text = tab.text;
    info.iconIndex = tab.iconIndex;
    info.selected = index == model.selected();
    info.hot = tracksHover() && index == hotTab;
    info.pressed = index == pressedTab;
    info.focused = look.hasFocus && info.selected;
    info.caption = &captions[static_cast<std::size_t>(at)];
    return info;
}

// Paints one tab; false when an owner-draw handler changed the strip, so that the rest of this paint would
// work from a stale layout.
bool TabControl::Private::paintTab(QPainter &painter, int index, const tabcontrol::StripLook &look) {
    const TabPaintInfo info = paintInfo(index, look);
    bool drawDefault = true;
    if (ownerDraw) {
        const QRect host = info.rect.translated(hostOffset());
        drawDefault = false;
        const quint64 before = generation;
        emit q.tabOwnerDraw(index, strip::pixelsToTwips(host.x()), strip::pixelsToTwips(host.y()),
                            strip::pixelsToTwips(host.width()), strip::pixelsToTwips(host.height()),
                            info.selected, info.hot, info.focused, &drawDefault);
        if (generation != before) {
            return false;
        }
    }
    style->paintTabBackground(painter, info, look);
    if (drawDefault) {
        style->paintTabContent(painter, info, look, images);
    }
    if (look.flatSeparators && !info.separatorRect.isEmpty()) {
        style->paintSeparator(painter, info, look);
    }
    return true;
}

void TabControl::Private::paint(const QRegion &region) {
    const TabLayout &current = ensureLayout();
    const tabcontrol::StripLook stripLook = look();
    QPainter painter(&q);
    style->paintBand(painter, current, stripLook);

    // What a tab paints reaches a little past its rectangle: a separator into the gap after a flat button,
    // the selected tab over the page frame's line. A region that touches only that part repaints the tab too.
    const int selected = model.selected() - 1;
    const int separatorReach = stripLook.flatSeparators ? metrics.buttonGap : 0;
    const int selectedReach = std::max(separatorReach, metrics.frameWidth);
    const auto reaches = [&](int at) {
        const int reach = at == selected ? selectedReach : separatorReach;
        return region.intersects(
            current.tabs[static_cast<std::size_t>(at)].rect.adjusted(-reach, -reach, reach, reach));
    };
    const QRect area = region.boundingRect();
    std::vector<int> tabs = tabcontrol::tabsMeeting(
        current, area.adjusted(-selectedReach, -selectedReach, selectedReach, selectedReach));
    std::erase_if(tabs, [&](int at) { return !reaches(at); });
    bool complete = true;
    painter.save();
    painter.setClipRect(current.band, Qt::IntersectClip);
    for (const int at : tabs) {
        if (at != selected && !(complete = paintTab(painter, at + 1, stripLook))) {
            break;
        }
    }
    painter.restore();
    if (!complete) {
        q.update();
        return;
    }
    // The page's frame, where the region reaches it: repainting a tab beside it leaves the frame as it is.
    if (!buttons && region.intersects(QRegion(current.pageFrame).subtracted(QRegion(current.page)))) {
        style->paintPageFrame(painter, current, stripLook);
    }
    // Last, so that it stands over its neighbours and the frame line. It may reach across the band onto that
    // line, but not along it past the band's ends (where a scrolled strip's arrows are).
    if (selected >= 0 && std::binary_search(tabs.begin(), tabs.end(), selected)) {
        const tabcontrol::EdgeTurn turn = current.turn();
        const QRect band = turn.toLocal(current.band);
        painter.setClipRect(turn.toWidget(QRect(band.x(), 0, band.width(), turn.across())),
                            Qt::IntersectClip);
        if (!paintTab(painter, selected + 1, stripLook)) {
            q.update();
        }
    }
}

void TabControl::paintEvent(QPaintEvent *event) {
    guarded("painting", [&] { d->paint(event->region()); });
}
