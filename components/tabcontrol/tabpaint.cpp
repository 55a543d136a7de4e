// The tab strip's painting: one descriptor per tab from the layout's parts and the tab's state, the tabs that
// meet the dirty region found by the layout's search, the selected tab last, and owner draw asked per painted
// tab.

#include "mervane/tabs/tabcontrol.h"

#include "mervane/strip/twips.h"
#include "tabcontrol_p.h"
#include "tabstyleparts.h"

#include <QPaintEvent>
#include <QPainter>

using namespace mervane;
using tabcontrol::guarded;
using tabcontrol::Tab;
using tabcontrol::TabLayout;
using tabcontrol::TabPaintInfo;
using tabcontrol::parts::SavedPainter;

TabPaintInfo tabcontrol::StripEngine::paintInfo(int index, const tabcontrol::StripLook &look) const {
    const Tab &tab = model.at(index);
    TabPaintInfo info = tabcontrol::placedTab(layout(), index);
    info.text = tab.text;
    info.iconIndex = tab.iconIndex;
    info.selected = index == model.selected();
    // A disabled tab does not light up under the pointer.
    info.hot = tracksHover() && index == hotTab && tab.enabled;
    info.pressed = index == pressedTab;
    info.focused = look.hasFocus && info.selected;
    auto &caption = tab.caption;
    if (!caption)
        caption = std::make_unique<tabcontrol::PreparedCaption>();
    info.caption = caption.get();
    info.icon = tab.decorationOrNone().icon;
    info.textColour = tab.decorationOrNone().textColour;
    info.elideMode = elideMode;
    info.disabled = !tab.enabled;
    info.closeHot = index == hotClose;
    info.closePressed = index == pressedClose && index == hotClose;
    return info;
}

namespace {

// Marks a tab as being painted by a handler for as long as the handler runs, on every way out of it; then
// what was marked before comes back (a handler may have the strip paint itself again inside its own paint).
class HandlerDrawing {
public:
    HandlerDrawing(tabcontrol::TabBeingDrawn &drawing, int publicIndex, const TabPaintInfo &info,
                   const tabcontrol::StripLook &look, quint64 generation)
        : m_drawing(drawing)
        , m_before(drawing) {
        m_drawing = {true, publicIndex, &info, &look, generation};
    }
    ~HandlerDrawing() { m_drawing = m_before; }
    HandlerDrawing(const HandlerDrawing &) = delete;
    HandlerDrawing &operator=(const HandlerDrawing &) = delete;

private:
    tabcontrol::TabBeingDrawn &m_drawing;
    const tabcontrol::TabBeingDrawn m_before;
};

// The public descriptor of a tab: the painter's own, as the layout and the strip's state made it.
TabDrawInfo drawInfoOf(const TabPaintInfo &info, int publicIndex, const tabcontrol::StripLook &look,
                       const QWidget &strip) {
    TabDrawInfo tab;
    tab.index = publicIndex;
    tab.rect = info.rect;
    tab.iconRect = info.iconRect;
    tab.captionRect = info.captionRect;
    tab.captionWidth = info.captionWidth;
    tab.elided = info.elided;
    tab.focusRect = info.focusRect;
    tab.separatorRect = info.separatorRect;
    tab.closeButtonRect = info.closeRect;
    tab.text = info.text;
    tab.iconIndex = info.iconIndex;
    tab.selected = info.selected;
    tab.hot = info.hot;
    tab.pressed = info.pressed;
    tab.focused = info.focused;
    tab.enabled = strip.isEnabled() && !info.disabled;
    tab.row = info.row;
    tab.firstInRow = info.firstInRow;
    tab.lastInRow = info.lastInRow;
    tab.edge = look.edge;
    tab.mirrored = look.mirrored;
    tab.buttons = look.buttons;
    tab.strip = &strip;
    return tab;
}

// The painter's descriptor with the parts and the state a delegate gave, which may have moved a part.
TabPaintInfo withDelegateChanges(TabPaintInfo info, const TabDrawInfo &tab) {
    info.rect = tab.rect;
    info.iconRect = tab.iconRect;
    info.captionRect = tab.captionRect;
    info.captionWidth = tab.captionWidth;
    info.elided = tab.elided;
    info.focusRect = tab.focusRect;
    info.separatorRect = tab.separatorRect;
    info.closeRect = tab.closeButtonRect;
    info.text = tab.text;
    info.iconIndex = tab.iconIndex;
    info.selected = tab.selected;
    info.hot = tab.hot;
    info.pressed = tab.pressed;
    info.focused = tab.focused;
    return info;
}

} // namespace

// Raises owner draw for one tab and gives the handler's answer: whether the tab is drawn the default way. A
// handler that throws, or a tab whose place has no twips, is reported and the tab drawn the default way, so
// that the other tabs are still painted and none is left half drawn.
bool TabControl::Private::drawsDefault(const TabPaintInfo &info, const tabcontrol::StripLook &look) {
    const int index = publicIndex(info.index);
    bool drawDefault = false;
    try {
        // The place in the host added up in 64 bits, so that a far-away strip is refused by the conversion
        // instead of overflowing int.
        const QPoint offset = hostOffset();
        const int left = strip::pixelsToTwips(qint64(info.rect.x()) + offset.x(), u"The tab's left");
        const int top = strip::pixelsToTwips(qint64(info.rect.y()) + offset.y(), u"The tab's top");
        const int width = strip::pixelsToTwips(info.rect.width(), u"The tab's width");
        const int height = strip::pixelsToTwips(info.rect.height(), u"The tab's height");
        const HandlerDrawing running(drawing, index, info, look, generation);
        emit owner.tabOwnerDraw(index, left, top, width, height, info.selected, info.hot, info.focused,
                                &drawDefault);
    } catch (...) {
        tabcontrol::reportFailure(QStringLiteral("owner draw of tab %1").arg(index),
                                  tabcontrol::currentFailure() +
                                      QStringLiteral("; the tab is drawn the default way"));
        drawDefault = true;
    }
    return drawDefault;
}

// Has the delegate paint one tab; false when it changed the strip. A delegate that throws is reported and
// the tab drawn the default way, unless it changed the strip first.
bool tabcontrol::StripEngine::paintByDelegate(QPainter &painter, const TabPaintInfo &info,
                                              const tabcontrol::StripLook &look) {
    const quint64 before = generation;
    const int index = face.publicIndex(info.index);
    try {
        const HandlerDrawing running(drawing, index, info, look, generation);
        delegate->paint(&painter, drawInfoOf(info, index, look, q));
    } catch (...) {
        const bool changed = generation != before;
        tabcontrol::reportFailure(QStringLiteral("the tab delegate painting tab %1").arg(index),
                                  tabcontrol::currentFailure() +
                                      (changed ? QStringLiteral("; the strip is painted again")
                                               : QStringLiteral("; the tab is drawn the default way")),
                                  tabcontrol::componentOf(q));
        if (!changed) {
            paintParts(painter, info, look, TabDrawPart::All);
        }
    }
    return generation == before;
}

// The parts of a tab the style draws, each where the descriptor places it: a part left out of `parts` is
// taken out of the descriptor, so the style's one painting of the content draws only the rest. The styles
// leave the painter as they found it.
void tabcontrol::StripEngine::paintParts(QPainter &painter, const TabPaintInfo &info,
                                         const tabcontrol::StripLook &look, TabDrawParts parts) const {
    if (face.paintsTab(painter, info, parts)) {
        return;
    }
    if (parts.testFlag(TabDrawPart::Background)) {
        style->paintTabBackground(painter, info, look);
    }
    if (parts & (TabDrawPart::Icon | TabDrawPart::Caption | TabDrawPart::Focus)) {
        TabPaintInfo content = info;
        if (!parts.testFlag(TabDrawPart::Icon)) {
            content.iconRect = {};
        }
        if (!parts.testFlag(TabDrawPart::Caption)) {
            content.captionRect = {};
        }
        if (!parts.testFlag(TabDrawPart::Focus)) {
            content.focused = false;
        }
        style->paintTabContent(painter, content, look, images);
    }
    if (parts.testFlag(TabDrawPart::CloseButton) && !info.closeRect.isEmpty()) {
        style->paintCloseButton(painter, info, look);
    }
    if (parts.testFlag(TabDrawPart::Separator) && look.flatSeparators && !info.separatorRect.isEmpty()) {
        style->paintSeparator(painter, info, look);
    }
}

void tabcontrol::StripEngine::drawDefaultParts(QPainter &painter, const TabDrawInfo &tab,
                                               TabDrawParts parts) const {
    if (!drawing.active || drawing.tab != tab.index || drawing.generation != generation) {
        tabcontrol::reportFailure(
            QStringLiteral("TabDelegate::drawDefault"),
            !drawing.active ? QStringLiteral("tab %1 is not being painted; nothing is drawn").arg(tab.index)
            : drawing.generation != generation
                ? QStringLiteral("the strip changed while tab %1 was painted; nothing is drawn")
                      .arg(tab.index)
                : QStringLiteral("tab %1 is asked for while tab %2 is painted; nothing is drawn")
                      .arg(tab.index)
                      .arg(drawing.tab),
            tabcontrol::componentOf(q));
        return;
    }
    const SavedPainter saved(painter);
    paintParts(painter, withDelegateChanges(*drawing.info, tab), *drawing.look, parts);
}

// Paints one tab; false when a handler changed the strip, so that the rest of this paint would work from a
// stale layout. A delegate's tab is painted inside a save and a restore of the painter, so that the next tab
// starts from the painter as the band left it, whatever the delegate did to its state.
bool tabcontrol::StripEngine::paintTab(QPainter &painter, int index, const tabcontrol::StripLook &look) {
    const TabPaintInfo info = paintInfo(index, look);
    if (ownerDraw) {
        const quint64 before = generation;
        const bool drawDefault = face.drawsDefault(info, look);
        if (generation != before) {
            return false;
        }
        if (!drawDefault) {
            // What the handler paints on; a closable tab keeps its close button.
            return paintPartsOf(painter, info, look,
                                TabDrawPart::Background | TabDrawPart::Separator | TabDrawPart::CloseButton);
        }
    }
    if (delegate) {
        const SavedPainter saved(painter);
        return paintByDelegate(painter, info, look);
    }
    return paintPartsOf(painter, info, look, TabDrawPart::All);
}

// The strip's own drawing of a tab's parts, which runs a program's code too (an icon engine, an icon list, a
// platform style): a failure there costs only this tab, and a change it makes to the strip ends the paint
// (false), since what the paint goes on to read may be gone.
bool tabcontrol::StripEngine::paintPartsOf(QPainter &painter, const TabPaintInfo &info,
                                           const tabcontrol::StripLook &look, TabDrawParts parts) {
    const quint64 before = generation;
    try {
        const SavedPainter saved(painter);
        paintParts(painter, info, look, parts);
    } catch (...) {
        tabcontrol::reportFailure(QStringLiteral("drawing tab %1").arg(face.publicIndex(info.index)),
                                  tabcontrol::currentFailure() + QStringLiteral("; the other tabs are drawn"),
                                  tabcontrol::componentOf(q));
    }
    return generation == before;
}

// A QPainter opened on the strip while a handler paints a tab would not be a painter of its own: Qt hands it
// the strip's painter to share, or the device the strip is painted into, so that what it leaves (a save, a
// clip) is left on the strip's painting, and one kept past the paint points at a painter that has ended.
// While a handler runs, the strip offers such a painter neither, nor an engine of its own, so that
// QPainter::begin() fails and the painter stays inactive; the refusal is reported once per painter.
QPainter *TabControl::sharedPainter() const {
    return d->drawing.active ? nullptr : QWidget::sharedPainter();
}

QPaintDevice *TabControl::redirected(QPoint *offset) const {
    return d->drawing.active ? nullptr : QWidget::redirected(offset);
}

QPaintEngine *TabControl::paintEngine() const {
    if (d->drawing.active) {
        tabcontrol::reportFailure(
            QStringLiteral("painting tab %1").arg(d->drawing.tab),
            QStringLiteral("a QPainter opened on the strip while it paints is refused; a "
                           "TabDelegate paints with the painter it is given"));
        return nullptr;
    }
    return QWidget::paintEngine();
}

void TabControl::setTabDelegate(TabDelegate *delegate) {
    if (delegate == d->delegate) {
        return;
    }
    d->delegate = delegate;
    update();
}

TabDelegate *TabControl::tabDelegate() const {
    return d->delegate;
}

void tabcontrol::StripEngine::paint(const QRegion &region) {
    // A handler may change the strip while it paints: the paint ends and the change is taken into another
    // frame. A handler that changes the strip on every paint would keep it painting for ever, so after a
    // few frames in a row that a handler changed, the strip is not painted again for such changes (one
    // warning) until a paint goes through unchanged or the strip is changed from outside a paint.
    changedDuringPaint = false;
    {
        const Painting running(painting);
        paintFrame(region);
    }
    if (!changedDuringPaint) {
        framesChangedByHandlers = 0;
        return;
    }
    if (++framesChangedByHandlers <= FramesForHandlerChanges) {
        q.update();
    } else if (!endlessChangeReported) {
        endlessChangeReported = true;
        tabcontrol::reportFailure(
            QStringLiteral("painting"),
            QStringLiteral("a handler changes the strip whenever it is painted; the strip is "
                           "not painted again for those changes"),
            tabcontrol::componentOf(q));
    }
}

void tabcontrol::StripEngine::paintFrame(const QRegion &region) {
    const TabLayout &current = ensureLayout();
    const tabcontrol::StripLook stripLook = look();
    QPainter painter(&q);
    style->paintBand(painter, current, stripLook);
    face.paintUnderTabs(painter);

    // What a tab paints reaches a little past its rectangle: a separator into the gap after a flat button,
    // the selected tab over the page frame's line. A region that touches only that part repaints the tab too.
    const int selected = model.selected();
    const int separatorReach = stripLook.flatSeparators ? metrics.buttonGap : 0;
    const int selectedReach = std::max(separatorReach, metrics.frameWidth);
    const auto reaches = [&](int at) {
        const int reach = at == selected ? selectedReach : separatorReach;
        return region.intersects(current.tab(at).rect.adjusted(-reach, -reach, reach, reach));
    };
    const QRect area = region.boundingRect();
    std::vector<int> tabs = tabcontrol::tabsMeeting(
        current, area.adjusted(-selectedReach, -selectedReach, selectedReach, selectedReach));
    std::erase_if(tabs, [&](int at) { return !reaches(at); });
    bool complete = true;
    {
        const SavedPainter band(painter);
        painter.setClipRect(current.band, Qt::IntersectClip);
        for (const int at : tabs) {
            if (at != selected && !(complete = paintTab(painter, at, stripLook))) {
                break;
            }
        }
    }
    if (!complete) {
        changedDuringPaint = true;
        return;
    }
    // The page's frame, where the region reaches it: repainting a tab beside it leaves the frame as it is.
    if (framesPage && !buttons &&
        region.intersects(QRegion(current.pageFrame).subtracted(QRegion(current.page)))) {
        style->paintPageFrame(painter, current, stripLook);
    }
    // Last, so that it stands over its neighbours and the frame line. It may reach across the band onto that
    // line, but not onto the page beyond it, nor along it past the band's ends (where a scrolled strip's
    // arrows are).
    if (selected >= 0 && std::binary_search(tabs.begin(), tabs.end(), selected)) {
        const tabcontrol::EdgeTurn turn = current.turn();
        const QRect band = turn.toLocal(current.band);
        painter.setClipRect(
            turn.toWidget(QRect(band.x(), 0, band.width(), band.bottom() + 1 + selectedReach)),
            Qt::IntersectClip);
        if (!paintTab(painter, selected, stripLook)) {
            changedDuringPaint = true;
        }
    }
}

void TabControl::paintEvent(QPaintEvent *event) {
    guarded("painting", [&] { d->paint(event->region()); });
}
