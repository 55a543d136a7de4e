#include "standardstyle.h"

#include "tabstyleparts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>

#include <algorithm>

namespace tabcontrol {

using namespace parts;

namespace {

// Button mode has no pixel metric of its own for the space between buttons or between the band and the page.
constexpr int ButtonGap = 3;
constexpr int ButtonPageGap = 3;
// The light wash over a hot tab where the platform style shows no hover itself, and over every hot button
// (the platform styles' own hover on a push button panel is faint or missing): the highlight colour at this
// opacity (of 255), inside the tab's border.
constexpr int HotWashAlpha = 40;
constexpr int HotWashInset = 2;
// The size of the sample tab painted to find out whether the platform style shows hover.
constexpr QSize HoverSampleSize(48, 24);
// The sample a tool bar separator is painted into to find out where its line falls and how thick it is:
// this long along the strip, this thick across it.
constexpr int SeparatorSampleAlong = 16;
constexpr int SeparatorSampleAcross = 24;

QTabBar::Shape shapeFor(Edge edge) {
    switch (edge) {
    case Edge::Top:
        return QTabBar::RoundedNorth;
    case Edge::Left:
        return QTabBar::RoundedWest;
    case Edge::Bottom:
        return QTabBar::RoundedSouth;
    case Edge::Right:
        return QTabBar::RoundedEast;
    }
    return QTabBar::RoundedNorth;
}

QStyleOptionTab::TabPosition positionOf(const TabPaintInfo &tab) {
    if (tab.firstInRow && tab.lastInRow)
        return QStyleOptionTab::OnlyOneTab;
    if (tab.firstInRow)
        return QStyleOptionTab::Beginning;
    if (tab.lastInRow)
        return QStyleOptionTab::End;
    return QStyleOptionTab::Middle;
}

QStyleOptionTab::SelectedPosition selectedPositionOf(const TabPaintInfo &tab) {
    if (tab.selectedBefore)
        return QStyleOptionTab::PreviousIsSelected;
    if (tab.selectedAfter)
        return QStyleOptionTab::NextIsSelected;
    return QStyleOptionTab::NotAdjacent;
}

QStyleOptionTab tabOption(const QWidget &widget, const TabPaintInfo &tab, const StripLook &look) {
    QStyleOptionTab option;
    option.initFrom(&widget);
    option.rect = tab.rect;
    option.shape = shapeFor(look.edge);
    option.position = positionOf(tab);
    option.selectedPosition = selectedPositionOf(tab);
    option.row = tab.row;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (tab.selected)
        option.state |= QStyle::State_Selected;
    if (tab.hot)
        option.state |= QStyle::State_MouseOver;
    if (tab.pressed)
        option.state |= QStyle::State_Sunken;
    if (tab.focused)
        option.state |= QStyle::State_HasFocus;
    return option;
}

QStyleOptionButton buttonOption(const QWidget &widget, const TabPaintInfo &tab) {
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.rect = tab.rect;
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    // The selected button stays pressed in, as a toggle button that is on.
    if (tab.selected || tab.pressed)
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        option.state |= QStyle::State_Raised | QStyle::State_Off;
    if (tab.hot)
        option.state |= QStyle::State_MouseOver;
    return option;
}

// The direction of a tab's length, in which a platform style's tab shape or button panel is commonly the
// same all along its middle (across it, most shade it).
Qt::Orientations alongTheStrip(const StripLook &look) {
    return isVertical(look.edge) ? Qt::Vertical : Qt::Horizontal;
}

// Where the band lies beside the page frame, in numbers that a resize leaves as they are: how far in from
// the frame's two ends along the strip the band starts and ends, how far out from the frame's tab side
// its outer side lies, and how thick it is.
struct BandBeside {
    int startInset = 0;
    int endInset = 0;
    int offset = 0;
    int thickness = 0;
};

BandBeside bandBeside(const QRect &band, const QRect &frame, Edge edge) {
    switch (edge) {
    case Edge::Top:
        return {band.left() - frame.left(), frame.right() - band.right(), frame.top() - band.top(),
                band.height()};
    case Edge::Bottom:
        return {band.left() - frame.left(), frame.right() - band.right(), band.bottom() - frame.bottom(),
                band.height()};
    case Edge::Left:
        return {band.top() - frame.top(), frame.bottom() - band.bottom(), frame.left() - band.left(),
                band.width()};
    case Edge::Right:
        return {band.top() - frame.top(), frame.bottom() - band.bottom(), band.right() - frame.right(),
                band.width()};
    }
    return {};
}

// The band that lies beside `frame` as `band` says; never shorter than nothing, however short the frame.
QRect bandFor(const BandBeside &band, const QRect &frame, Edge edge) {
    const int start = (isVertical(edge) ? frame.top() : frame.left()) + band.startInset;
    const int end = std::max(start - 1, (isVertical(edge) ? frame.bottom() : frame.right()) - band.endInset);
    switch (edge) {
    case Edge::Top:
        return QRect(QPoint(start, frame.top() - band.offset),
                     QPoint(end, frame.top() - band.offset + band.thickness - 1));
    case Edge::Bottom:
        return QRect(QPoint(start, frame.bottom() + band.offset - band.thickness + 1),
                     QPoint(end, frame.bottom() + band.offset));
    case Edge::Left:
        return QRect(QPoint(frame.left() - band.offset, start),
                     QPoint(frame.left() - band.offset + band.thickness - 1, end));
    case Edge::Right:
        return QRect(QPoint(frame.right() + band.offset - band.thickness + 1, start),
                     QPoint(frame.right() + band.offset, end));
    }
    return {};
}

// Paints a sample twice, with and without the pointer over it, and tells whether the two differ.
template <typename PaintSample>
bool showsHover(PaintSample &&paintSample) {
    QImage plain(HoverSampleSize, QImage::Format_ARGB32_Premultiplied);
    QImage hot(HoverSampleSize, QImage::Format_ARGB32_Premultiplied);
    plain.fill(Qt::transparent);
    hot.fill(Qt::transparent);
    {
        QPainter painter(&plain);
        paintSample(painter, false);
    }
    {
        QPainter painter(&hot);
        paintSample(painter, true);
    }
    return plain != hot;
}

} // namespace

StandardStyle::StandardStyle(const QWidget &widget)
    : TabStyle(widget) {}

// What a kept drawing of `drawing` with `option` depends on besides its size: the style, the option's
// palette, state and direction, and the option's own fields given in `own`.
template <typename... Own>
DrawingKey StandardStyle::keyOf(Drawing drawing, const QStyleOption &option, Own... own) const {
    constexpr std::size_t SharedFields = 5;
    static_assert(SharedFields + sizeof...(Own) <= DrawingKey::FieldCount);
    return DrawingKey{{qint64(drawing), qint64(quintptr(&style())), option.palette.cacheKey(),
                       qint64(option.state.toInt()), qint64(option.direction), qint64(own)...}};
}

void StandardStyle::paintShape(QPainter &painter, const QRect &rect,
                               const std::function<void(QPainter &, const QRect &)> &draw) {
    const QRect drawn = drawnPartOf(painter, rect);
    if (drawn.isEmpty())
        return;
    const SavedPainter saved(painter);
    painter.setClipRect(rect, Qt::IntersectClip);
    // Some platform styles (Fusion among them) draw the bottom and right shapes mirrored about the painter's
    // origin, which lands them on the tab only when the tab starts there, as it does in a tab bar of its own;
    // anywhere else in the strip they would fall outside it.
    painter.translate(drawn.topLeft());
    draw(painter, QRect(QPoint(0, 0), drawn.size()));
}

QRect StandardStyle::drawnPartOf(const QPainter &painter, const QRect &rect) {
    if (qint64(rect.width()) * rect.height() <= LargestWholeShape)
        return rect;
    std::optional<QRect> reach = KeptDrawings::paintableReach(painter);
    if (!reach) {
        const QPaintDevice *device = painter.device();
        reach = KeptDrawings::boundedAlignedRect(
            painter.deviceTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height())));
    }
    return rect.intersected(
        reach->marginsAdded(QMargins(ShapeCutMargin, ShapeCutMargin, ShapeCutMargin, ShapeCutMargin)));
}

// paintShape() over `rect`, from the copy kept under `key` where a copy is exact.
void StandardStyle::paintKeptShape(QPainter &painter, const QRect &rect, Qt::Orientations stretches,
                                   const DrawingKey &key,
                                   const std::function<void(QPainter &, const QRect &)> &draw) const {
    m_kept.paint(painter, rect, stretches, key,
                 [&](QPainter &target, const QRect &at) { paintShape(target, at, draw); });
}

// Where the platform style's tool bar separator puts its line in a sample of SeparatorSampleAlong pixels
// along the strip: between two buttons side by side (a horizontal strip, so a vertical line, as in a
// horizontal tool bar) or one above the other.
StandardStyle::SeparatorInk StandardStyle::findSeparatorInk(const QStyle &style, const QWidget &widget,
                                                            bool sideBySide) {
    const QSize size = sideBySide ? QSize(SeparatorSampleAlong, SeparatorSampleAcross)
                                  : QSize(SeparatorSampleAcross, SeparatorSampleAlong);
    QImage sample(size, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter painter(&sample);
        QStyleOption option;
        option.initFrom(&widget);
        option.rect = sample.rect();
        if (sideBySide)
            option.state |= QStyle::State_Horizontal;
        style.drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, &widget);
    }
    int first = SeparatorSampleAlong;
    int last = -1;
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x) {
            if (qAlpha(sample.pixel(x, y)) == 0)
                continue;
            const int along = sideBySide ? x : y;
            first = std::min(first, along);
            last = std::max(last, along);
        }
    }
    if (last < first)
        return {};
    return {first, last - first + 1};
}

const QStyle &StandardStyle::style() const {
    return *widget().style();
}

// A platform style's metric is taken between 0 and this: no screen is this many pixels wide, and sums of a
// few metrics (a row's thickness, the size hints) stay far from overflowing int whatever the style answers.
constexpr int LargestPlatformMetric = 1 << 12;

int StandardStyle::pixelMetric(QStyle::PixelMetric metric) const {
    return std::clamp(style().pixelMetric(metric, nullptr, &widget()), 0, LargestPlatformMetric);
}

int StandardStyle::paddingAlong(const StripLook &look) const {
    const int tabPadding = pixelMetric(QStyle::PM_TabBarTabHSpace) / 2;
    return look.buttons ? std::max(tabPadding, pixelMetric(QStyle::PM_ButtonMargin)) : tabPadding;
}

// The platform style's own distance between a tab widget's pane and its contents, which is the width of the
// frame it draws; some styles draw more lines than their default frame width says.
int StandardStyle::pageFrameWidth() const {
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&widget());
    option.rect = QRect(0, 0, 200, 200);
    option.shape = QTabBar::RoundedNorth;
    option.lineWidth = pixelMetric(QStyle::PM_DefaultFrameWidth);
    option.tabBarSize = QSize(100, 24);
    option.tabBarRect = QRect(QPoint(0, 0), option.tabBarSize);
    const QRect pane = style().subElementRect(QStyle::SE_TabWidgetTabPane, &option, &widget());
    const QRect contents = style().subElementRect(QStyle::SE_TabWidgetTabContents, &option, &widget());
    const int sideInset = std::max(
        {contents.left() - pane.left(), pane.right() - contents.right(), pane.bottom() - contents.bottom()});
    return std::max(option.lineWidth, sideInset);
}

const StandardStyle::StyleProbe &StandardStyle::probe() const {
    const QStyle *current = &style();
    if (m_probe.style == current)
        return m_probe;
    const QRect sample(QPoint(0, 0), HoverSampleSize);
    m_probe.style = current;
    m_probe.tabsShowHover = showsHover([&](QPainter &painter, bool hot) {
        TabPaintInfo tab;
        tab.rect = sample;
        tab.hot = hot;
        const QStyleOptionTab option = tabOption(widget(), tab, StripLook{});
        current->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, &widget());
    });
    m_probe.sideBySide = findSeparatorInk(*current, widget(), true);
    m_probe.stacked = findSeparatorInk(*current, widget(), false);
    return m_probe;
}

const StandardStyle::SeparatorInk &StandardStyle::separatorInk(Edge edge) const {
    return isVertical(edge) ? probe().stacked : probe().sideBySide;
}

LayoutMetrics StandardStyle::metrics(const QFont &font, const StripLook &look) const {
    const QFontMetrics fontMetrics(font);
    LayoutMetrics m;
    const int closeSide = look.closeButtons ? pixelMetric(QStyle::PM_TabCloseIndicatorWidth) : 0;
    m.rowThickness = std::max({fontMetrics.height(), iconExtentOf(look), closeSide}) +
                     pixelMetric(QStyle::PM_TabBarTabVSpace);
    m.paddingAlong = paddingAlong(look);
    // A tab without caption or icon still shows as a square.
    m.minimumTabExtent = m.rowThickness;
    m.selectedRaise = pixelMetric(QStyle::PM_TabBarTabShiftVertical);
    m.frameWidth = pageFrameWidth();
    m.buttonGap = ButtonGap;
    m.buttonPageGap = ButtonPageGap;
    m.arrowExtent = pixelMetric(QStyle::PM_TabBarScrollButtonWidth);
    // The separator is as thick as the platform style draws its tool bar separators.
    setSharedMetrics(m, font, look, std::max(1, separatorInk(look.edge).width));
    if (closeSide > 0)
        m.closeButtonExtent = closeSide;
    return m;
}

void StandardStyle::paintBand(QPainter &painter, const TabLayout &layout, const StripLook &) const {
    painter.fillRect(layout.band, widget().palette().brush(colourGroup(), QPalette::Window));
}

void StandardStyle::paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const {
    if (look.buttons || layout.pageFrame.isEmpty())
        return;
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&widget());
    option.shape = shapeFor(look.edge);
    option.lineWidth = pixelMetric(QStyle::PM_DefaultFrameWidth);
    option.rect = layout.pageFrame;
    // The frame is kept as a nine-patch, drawn at a size of its own, with the band beside it as it lies
    // beside the real one.
    const BandBeside band = bandBeside(layout.band, layout.pageFrame, look.edge);
    const auto draw = [&](QPainter &target, const QRect &at) {
        option.rect = at;
        option.tabBarRect = bandFor(band, at, look.edge);
        option.tabBarSize = option.tabBarRect.size();
        style().drawPrimitive(QStyle::PE_FrameTabWidget, &option, &target, &widget());
    };
    const QRect &frame = layout.pageFrame;
    const QRect &page = layout.page;
    // Some styles fill the pane as well as framing it; the page itself belongs to the page.
    const QRegion aroundPage = QRegion(frame).subtracted(QRegion(page));
    m_kept.paint(painter, frame, aroundPage, Qt::Horizontal | Qt::Vertical,
                 keyOf(Drawing::PageFrame, option, option.shape, option.lineWidth, band.startInset,
                       band.endInset, band.offset, band.thickness, page.left() - frame.left(),
                       page.top() - frame.top(), frame.right() - page.right(),
                       frame.bottom() - page.bottom()),
                 draw);
}

void StandardStyle::paintTabBackground(QPainter &painter, const TabPaintInfo &tab,
                                       const StripLook &look) const {
    if (tab.rect.isEmpty())
        return;
    if (look.buttons)
        paintButtonPanel(painter, tab, look);
    else
        paintTabShape(painter, tab, look);
}

void StandardStyle::paintTabShape(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    QStyleOptionTab option = tabOption(widget(), tab, look);
    if (tab.selected) {
        // As in a tab widget, the selected tab reaches over the page frame's line under it, so that it opens
        // into the page; never past the frame itself. The reach spans the tab's whole length, so the tab and
        // its reach together are one rectangle.
        const int overlap = std::min(pixelMetric(QStyle::PM_TabBarBaseOverlap), pageFrameWidth());
        option.rect = tab.rect.united(beyondPageSide(tabTurn(tab, look), overlap, 0));
    }
    // The shape's place is taken before drawing it, which moves the option's rectangle to the painter's
    // origin.
    const QRect rect = option.rect;
    paintKeptShape(
        painter, rect, alongTheStrip(look),
        keyOf(Drawing::TabShape, option, option.shape, option.position, option.selectedPosition, option.row),
        [&](QPainter &target, const QRect &local) {
            option.rect = local;
            style().drawControl(QStyle::CE_TabBarTabShape, &option, &target, &widget());
        });
    if (tab.hot && !tab.selected && !probe().tabsShowHover)
        paintHotWash(painter, tab);
}

void StandardStyle::paintButtonPanel(QPainter &painter, const TabPaintInfo &tab,
                                     const StripLook &look) const {
    // Flat buttons show no panel until the pointer is over them; the selected one stays pressed in.
    if (look.flatButtons && !tab.selected && !tab.hot && !tab.pressed)
        return;
    QStyleOptionButton option = buttonOption(widget(), tab);
    paintKeptShape(painter, tab.rect, alongTheStrip(look), keyOf(Drawing::ButtonPanel, option),
                   [&](QPainter &target, const QRect &local) {
                       option.rect = local;
                       style().drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &target, &widget());
                   });
    if (tab.hot && !tab.selected)
        paintHotWash(painter, tab);
}

void StandardStyle::paintHotWash(QPainter &painter, const TabPaintInfo &tab) const {
    QColor wash = colour(QPalette::Highlight);
    wash.setAlpha(HotWashAlpha);
    fillOnGrid(painter, tab.rect.adjusted(HotWashInset, HotWashInset, -HotWashInset, -HotWashInset), wash);
}

void StandardStyle::paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                                    const strip::ImageSource *images) const {
    if (tab.rect.isEmpty())
        return;
    const QPalette::ColorGroup group = colourGroup();
    ContentLook content;
    content.text =
        widget().palette().color(group, look.buttons ? QPalette::ButtonText : QPalette::WindowText);
    if (look.buttons && (tab.selected || tab.pressed))
        content.shift = QPoint(pixelMetric(QStyle::PM_ButtonShiftHorizontal),
                               pixelMetric(QStyle::PM_ButtonShiftVertical));
    paintContent(painter, tab, look, widget(), images, content);

    if (!tab.focused || tab.focusRect.isEmpty())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(&widget());
    focus.rect = tab.focusRect;
    // As on Qt's own widgets, initFrom() says whether the window has seen keyboard navigation, and the
    // platform style decides from that whether to show the focus (Fusion shows it only after it has).
    focus.state |= QStyle::State_HasFocus;
    focus.backgroundColor =
        widget().palette().color(group, look.buttons ? QPalette::Button : QPalette::Window);
    style().drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &widget());
}

// The platform style's tool bar separator, moved so that its line lands on the separator's place, across
// the whole row as in a tool bar; the style's own margins say how far its line stops short of the row's ends.
void StandardStyle::paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    const QRect line = tab.separatorRect;
    if (!showsSeparators(look) || line.isEmpty())
        return;
    const SeparatorInk &ink = separatorInk(look.edge);
    if (ink.width == 0) {
        // A platform style that draws no separator of its own gets a plain line.
        fillOnGrid(painter, line, colour(QPalette::Mid));
        return;
    }
    const bool sideBySide = !isVertical(look.edge);
    QStyleOption option;
    option.initFrom(&widget());
    option.rect =
        sideBySide ? QRect(line.left() - ink.offset, tab.rect.top(), SeparatorSampleAlong, tab.rect.height())
                   : QRect(tab.rect.left(), line.top() - ink.offset, tab.rect.width(), SeparatorSampleAlong);
    if (sideBySide)
        option.state |= QStyle::State_Horizontal;
    const SavedPainter saved(painter);
    painter.setClipRect(line, Qt::IntersectClip);
    style().drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, &widget());
}

} // namespace tabcontrol
