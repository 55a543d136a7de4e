// The tab strip's drawing styles, checked on real pixels: painted into images from a hand-made three-tab
// strip for every style, edge and button mode.

#include "components/tabcontrol/standardstyle.h"
#include "components/tabcontrol/tabstyle.h"
#include "strip/failure.h"
#include "strip/imagesource.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <cmath>

using namespace tabcontrol;

namespace {

enum class Mode { Tabs, Buttons, FlatButtons };
enum class State { Selected, Hot, Focused };

// What the page and everything else no style may touch is cleared with before painting.
const QColor Clear(255, 0, 255);
// The colour the icon double paints its images in; no palette uses it.
const QColor IconColour(18, 171, 52);

// Strips are laid out in a frame of this length along the tabs and this thickness across them.
constexpr int StripLength = 300;
constexpr int StripThickness = 200;
constexpr int TabExtent = 90;
constexpr int TabCount = 3;

// An icon list that paints each image as a solid square and remembers how it was asked to paint.
class IconDouble : public strip::ImageSource {
public:
    int imageCount() const override { return 3; }
    QSize imageSize() const override { return {16, 16}; }
    void paintImage(QPainter &painter, int index, const QRectF &target) const override {
        if (index < 0 || index >= imageCount())
            return;
        device = painter.device();
        deviceScale = painter.deviceTransform().m11();
        painter.fillRect(target, IconColour);
    }

    mutable const QPaintDevice *device = nullptr;
    mutable qreal deviceScale = 0;
};

// Three tabs of equal length along one edge, the middle one usually under test.
struct Strip {
    StripLook look;
    TabLayout layout;
    std::vector<TabPaintInfo> tabs;
    QSize size;
};

struct StripRequest {
    Edge edge = Edge::Top;
    Mode mode = Mode::Tabs;
    int selected = -1;
    int hot = -1;
    int focused = -1;
    bool separators = false;
    QString caption = QStringLiteral("Tab");    // the middle tab's
    QString neighbours = QStringLiteral("Tab"); // the first and the last tab's
    int icon = -1;                              // the middle tab's
};

// Takes a rectangle from the frame where the tabs run along the top to the requested edge.
QRect turned(const QRect &r, Edge edge) {
    switch (edge) {
    case Edge::Top:
        return r;
    case Edge::Bottom:
        return {r.x(), StripThickness - r.y() - r.height(), r.width(), r.height()};
    case Edge::Left:
        return {r.y(), r.x(), r.height(), r.width()};
    case Edge::Right:
        return {StripThickness - r.y() - r.height(), r.x(), r.height(), r.width()};
    }
    return r;
}

Strip makeStrip(const TabStyle &style, const QFont &font, const StripRequest &request) {
    Strip strip;
    strip.look.edge = request.edge;
    strip.look.buttons = request.mode != Mode::Tabs;
    strip.look.flatButtons = request.mode == Mode::FlatButtons;
    strip.look.flatSeparators = request.separators;
    strip.look.hasFocus = request.focused >= 0;
    const LayoutMetrics m = style.metrics(font, strip.look);

    const bool buttons = strip.look.buttons;
    const int raise = buttons ? 0 : m.selectedRaise;
    const int bandThickness = raise + m.rowThickness;
    const int gap = buttons ? m.buttonGap : 0;
    QRect page;
    QRect pageFrame;
    if (buttons) {
        page = QRect(0, bandThickness + m.buttonPageGap, StripLength, StripThickness);
        pageFrame = page;
    } else {
        pageFrame = QRect(0, bandThickness, StripLength, StripThickness);
        page = pageFrame.adjusted(m.frameWidth, m.frameWidth, -m.frameWidth, -m.frameWidth);
    }
    pageFrame.setBottom(StripThickness - 1);
    page.setBottom(StripThickness - 1 - (buttons ? 0 : m.frameWidth));

    strip.layout.rowCount = 1;
    strip.layout.band = turned({0, 0, StripLength, bandThickness}, request.edge);
    strip.layout.pageFrame = turned(pageFrame, request.edge);
    strip.layout.page = turned(page, request.edge);
    for (int i = 0; i < TabCount; ++i) {
        QRect rect(i * (TabExtent + gap), raise, TabExtent, m.rowThickness);
        if (i == request.selected)
            rect.adjust(-raise, -raise, raise, 0);
        strip.layout.tabRects.push_back(turned(rect, request.edge));
        strip.layout.tabRows.push_back(0);

        TabPaintInfo tab;
        tab.index = i;
        tab.rect = strip.layout.tabRects.back();
        tab.text = i == 1 ? request.caption : request.neighbours;
        tab.iconIndex = i == 1 ? request.icon : -1;
        tab.selected = i == request.selected;
        tab.hot = i == request.hot;
        tab.focused = i == request.focused;
        tab.firstInRow = i == 0;
        tab.lastInRow = i == TabCount - 1;
        tab.selectedBefore = i - 1 == request.selected;
        tab.selectedAfter = i + 1 == request.selected;
        strip.tabs.push_back(tab);
    }
    strip.size =
        isVertical(request.edge) ? QSize(StripThickness, StripLength) : QSize(StripLength, StripThickness);
    return strip;
}

// What to paint: everything; the band alone; all but the tabs' content (what an owner-draw handler paints
// on); that without the separators; the tabs' content alone, on a transparent image.
enum class Parts { Everything, BandOnly, WithoutContent, WithoutSeparators, ContentOnly };

QImage blankImage(QSize size, qreal ratio, const QColor &fill) {
    QImage image(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

// Paints the strip as the widget does: band, page frame, the other tabs, the selected tab last.
QImage render(const TabStyle &style, const Strip &strip, Parts parts = Parts::Everything, qreal ratio = 1,
              const strip::ImageSource *images = nullptr) {
    QImage image =
        blankImage(strip.size, ratio, parts == Parts::ContentOnly ? QColor(Qt::transparent) : Clear);
    QPainter painter(&image);
    if (parts != Parts::ContentOnly) {
        style.paintBand(painter, strip.layout, strip.look);
        if (parts != Parts::BandOnly)
            style.paintPageFrame(painter, strip.layout, strip.look);
    }
    if (parts == Parts::BandOnly)
        return image;
    std::vector<const TabPaintInfo *> order;
    for (const TabPaintInfo &tab : strip.tabs)
        if (!tab.selected)
            order.push_back(&tab);
    for (const TabPaintInfo &tab : strip.tabs)
        if (tab.selected)
            order.push_back(&tab);
    for (const TabPaintInfo *tab : order) {
        if (parts != Parts::ContentOnly)
            style.paintTabBackground(painter, *tab, strip.look);
        if (parts == Parts::Everything || parts == Parts::ContentOnly)
            style.paintTabContent(painter, *tab, strip.look, images);
        if (parts != Parts::ContentOnly && parts != Parts::WithoutSeparators)
            style.paintSeparator(painter, *tab, strip.look);
    }
    return image;
}

QRect inDevicePixels(const QRect &logical, qreal ratio) {
    return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio, logical.height() * ratio)
        .toAlignedRect();
}

QImage crop(const QImage &image, const QRect &logical) {
    return image.copy(inDevicePixels(logical, image.devicePixelRatio()));
}

// The first pixel outside `allowed` (logical coordinates) that is not the clear colour, described; empty when
// there is none.
QString strayPixel(const QImage &image, const QRegion &allowed) {
    const qreal ratio = image.devicePixelRatio();
    const QRgb clear = Clear.rgba();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint logical(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
            if (image.pixel(x, y) != clear && !allowed.contains(logical))
                return QStringLiteral("device pixel %1,%2 (logical %3,%4) is %5")
                    .arg(x)
                    .arg(y)
                    .arg(logical.x())
                    .arg(logical.y())
                    .arg(QColor(image.pixel(x, y)).name());
        }
    }
    return {};
}

int countColour(const QImage &image, const QColor &colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgba() ? 1 : 0;
    return count;
}

// The bounding box (device pixels) of the pixels that satisfy `is`.
template <typename Predicate>
QRect boxOf(const QImage &image, Predicate &&is) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (is(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool isInk(QRgb pixel) {
    return qAlpha(pixel) > 0 && pixel != IconColour.rgba();
}

bool isIcon(QRgb pixel) {
    return pixel == IconColour.rgba();
}

QString modeName(Mode mode) {
    switch (mode) {
    case Mode::Tabs:
        return QStringLiteral("tabs");
    case Mode::Buttons:
        return QStringLiteral("buttons");
    case Mode::FlatButtons:
        return QStringLiteral("flat buttons");
    }
    return {};
}

const std::pair<DrawStyle, const char *> Styles[] = {
    {DrawStyle::Standard, "standard"}, {DrawStyle::Flat, "flat"}, {DrawStyle::DevStudio, "devstudio"}};
const std::pair<Edge, const char *> Edges[] = {
    {Edge::Top, "top"}, {Edge::Left, "left"}, {Edge::Bottom, "bottom"}, {Edge::Right, "right"}};
const Mode Modes[] = {Mode::Tabs, Mode::Buttons, Mode::FlatButtons};

} // namespace

Q_DECLARE_METATYPE(tabcontrol::DrawStyle)
Q_DECLARE_METATYPE(tabcontrol::Edge)
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(State)

class TabStylesTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void stateShowsOnTheTab_data();
    void stateShowsOnTheTab();
    void tabsAreDrawnWhereTheyLieOnEveryEdge_data();
    void tabsAreDrawnWhereTheyLieOnEveryEdge();
    void focusFramesTheContentOnly_data();
    void focusFramesTheContentOnly();
    void paintsOnlyBandTabsAndFrame_data();
    void paintsOnlyBandTabsAndFrame();
    void flatButtonsStayFlatUntilHot_data();
    void flatButtonsStayFlatUntilHot();
    void separatorsOnlyWithFlatSeparators_data();
    void separatorsOnlyWithFlatSeparators();
    void iconComesFirstInReadingOrder_data();
    void iconComesFirstInReadingOrder();
    void iconIsPaintedAtDeviceResolution_data();
    void iconIsPaintedAtDeviceResolution();
    void captionTurnsLikeABookSpine_data();
    void captionTurnsLikeABookSpine();
    void longCaptionStaysInsideItsTab_data();
    void longCaptionStaysInsideItsTab();
    void backgroundLeavesTheCaptionToTheOwner_data();
    void backgroundLeavesTheCaptionToTheOwner();
    void disabledCaptionIsGreyed_data();
    void disabledCaptionIsGreyed();
    void linesAreWholeDevicePixels_data();
    void linesAreWholeDevicePixels();
    void metricsArePositiveAndGrowWithTheFont_data();
    void metricsArePositiveAndGrowWithTheFont();
    void unknownStyleIsRefused();
    void reusedShapesMatchFreshDrawing_data();
    void reusedShapesMatchFreshDrawing();
    void reusedShapesFollowEveryChange_data();
    void reusedShapesFollowEveryChange();

private:
    void addStyleColumn();
    QWidget m_host;
};

void TabStylesTest::init() {
    m_host.setEnabled(true);
    m_host.setFont(QApplication::font());
}

void TabStylesTest::addStyleColumn() {
    QTest::addColumn<DrawStyle>("style");
}

void TabStylesTest::stateShowsOnTheTab_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<State>("state");
    const std::pair<State, const char *> states[] = {
        {State::Selected, "selected"}, {State::Hot, "hot"}, {State::Focused, "focused"}};
    for (const auto &[style, styleName] : Styles)
        for (const auto &[edge, edgeName] : Edges)
            for (Mode mode : Modes)
                for (const auto &[state, stateName] : states)
                    QTest::addRow("%s/%s/%s/%s", styleName, edgeName, qPrintable(modeName(mode)), stateName)
                        << style << edge << mode << state;
}

// The middle tab with the state against the same tab without it, over the tab's plain rectangle.
void TabStylesTest::stateShowsOnTheTab() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(State, state);
    const auto painter = makeTabStyle(style, m_host);

    // No selection in the plain strip, so that no raised neighbour reaches into the tab under test.
    StripRequest plain{.edge = edge, .mode = mode, .selected = state == State::Selected ? -1 : 0};
    StripRequest marked = plain;
    switch (state) {
    case State::Selected:
        marked.selected = 1;
        break;
    case State::Hot:
        marked.hot = 1;
        break;
    case State::Focused:
        marked.focused = 1;
        break;
    }
    const Strip plainStrip = makeStrip(*painter, m_host.font(), plain);
    const QRect tabArea = plainStrip.tabs[1].rect;
    const QImage before = crop(render(*painter, plainStrip), tabArea);
    const QImage after = crop(render(*painter, makeStrip(*painter, m_host.font(), marked)), tabArea);
    QVERIFY(before != after);
}

void TabStylesTest::tabsAreDrawnWhereTheyLieOnEveryEdge_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    for (const auto &[style, styleName] : Styles)
        for (const auto &[edge, edgeName] : Edges)
            QTest::addRow("%s/%s", styleName, edgeName) << style << edge;
}

// A tab that is not selected leaves its mark on its own rectangle, whichever edge it runs along and however
// far from the strip's origin it lies. Platform styles that mirror the bottom and right shapes about the
// painter's origin once sent those shapes off the strip altogether.
void TabStylesTest::tabsAreDrawnWhereTheyLieOnEveryEdge() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    const auto painter = makeTabStyle(style, m_host);
    const Strip strip = makeStrip(*painter, m_host.font(), {.edge = edge, .selected = 0});
    const QRect tab = strip.tabs[1].rect;
    QVERIFY(crop(render(*painter, strip, Parts::WithoutContent), tab) !=
            crop(render(*painter, strip, Parts::BandOnly), tab));
}

void TabStylesTest::focusFramesTheContentOnly_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("content");
    for (const auto &[style, styleName] : Styles) {
        for (const auto &[edge, edgeName] : Edges) {
            for (Mode mode : {Mode::Tabs, Mode::Buttons}) {
                QTest::addRow("%s/%s/%s/icon and caption", styleName, edgeName, qPrintable(modeName(mode)))
                    << style << edge << mode << true;
            }
        }
        QTest::addRow("%s/top/tabs/empty tab", styleName) << style << Edge::Top << Mode::Tabs << false;
        QTest::addRow("%s/right/buttons/empty tab", styleName)
            << style << Edge::Right << Mode::Buttons << false;
    }
}

// What the focus adds to the selected tab lies around its icon and caption, close to them, and inside the
// tab's border: it marks the content, not the tab, so the selected tab still reads as joined to the page.
// A tab with neither icon nor caption is framed just inside its border.
void TabStylesTest::focusFramesTheContentOnly() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(bool, content);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    StripRequest request{.edge = edge, .mode = mode, .selected = 1, .neighbours = {}, .icon = 0};
    if (!content) {
        request.caption.clear();
        request.icon = -1;
    }
    const Strip plain = makeStrip(*painter, m_host.font(), request);
    request.focused = 1;
    const Strip focused = makeStrip(*painter, m_host.font(), request);
    const QImage before = render(*painter, plain, Parts::Everything, 1, &icons);
    const QImage after = render(*painter, focused, Parts::Everything, 1, &icons);
    QRect mark;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                mark |= QRect(x, y, 1, 1);
    QVERIFY(!mark.isNull());

    const QRect tab = focused.tabs[1].rect;
    // Clear of the tab's border lines on every side.
    QVERIFY2(tab.adjusted(2, 2, -2, -2).contains(mark),
             qPrintable(QStringLiteral("focus mark %1,%2 %3x%4 in tab %5,%6 %7x%8")
                            .arg(mark.x())
                            .arg(mark.y())
                            .arg(mark.width())
                            .arg(mark.height())
                            .arg(tab.x())
                            .arg(tab.y())
                            .arg(tab.width())
                            .arg(tab.height())));
    if (!content)
        return;
    const QImage contentOnly = render(*painter, plain, Parts::ContentOnly, 1, &icons);
    const QRect ink = boxOf(contentOnly, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    QVERIFY(mark.contains(ink));
    // Along the strip it hugs the content: a few pixels beyond it at either end, however long the tab.
    const int slack = 6;
    const bool vertical = isVertical(edge);
    const int markAlong = vertical ? mark.height() : mark.width();
    const int inkAlong = vertical ? ink.height() : ink.width();
    QVERIFY2(
        markAlong <= inkAlong + 2 * slack,
        qPrintable(QStringLiteral("focus mark %1 long around content %2 long").arg(markAlong).arg(inkAlong)));
}

void TabStylesTest::paintsOnlyBandTabsAndFrame_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<qreal>("ratio");
    for (const auto &[style, styleName] : Styles) {
        for (const auto &[edge, edgeName] : Edges)
            for (Mode mode : Modes)
                QTest::addRow("%s/%s/%s", styleName, edgeName, qPrintable(modeName(mode)))
                    << style << edge << mode << qreal(1);
        QTest::addRow("%s/top/tabs at ratio 2", styleName) << style << Edge::Top << Mode::Tabs << qreal(2);
        QTest::addRow("%s/right/flat buttons at ratio 2", styleName)
            << style << Edge::Right << Mode::FlatButtons << qreal(2);
        QTest::addRow("%s/left/tabs at ratio 1.5", styleName)
            << style << Edge::Left << Mode::Tabs << qreal(1.5);
    }
}

// Every state at once, separators on; the page inside its frame, the gap between band and page in button
// mode, and the rest of the strip must stay as they were.
void TabStylesTest::paintsOnlyBandTabsAndFrame() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(qreal, ratio);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    const Strip strip = makeStrip(*painter, m_host.font(),
                                  {.edge = edge,
                                   .mode = mode,
                                   .selected = 1,
                                   .hot = 2,
                                   .focused = 1,
                                   .separators = mode == Mode::FlatButtons,
                                   .icon = 0});
    const QImage image = render(*painter, strip, Parts::Everything, ratio, &icons);

    QRegion allowed(strip.layout.band);
    for (const QRect &tab : strip.layout.tabRects)
        allowed += tab;
    allowed += QRegion(strip.layout.pageFrame).subtracted(strip.layout.page);
    QCOMPARE(strayPixel(image, allowed), QString());
    // The selected tab is drawn at all.
    QVERIFY(countColour(crop(image, strip.tabs[1].rect), Clear) < strip.tabs[1].rect.width());
}

void TabStylesTest::flatButtonsStayFlatUntilHot_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    for (const auto &[style, styleName] : Styles)
        for (const auto &[edge, edgeName] : Edges)
            QTest::addRow("%s/%s", styleName, edgeName) << style << edge;
}

// A flat button that is neither selected nor hot has no panel: the band shows through it.
void TabStylesTest::flatButtonsStayFlatUntilHot() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    const auto painter = makeTabStyle(style, m_host);
    const Strip strip =
        makeStrip(*painter, m_host.font(), {.edge = edge, .mode = Mode::FlatButtons, .selected = 0});
    const QRect button = strip.tabs[1].rect;
    QCOMPARE(crop(render(*painter, strip, Parts::WithoutContent), button),
             crop(render(*painter, strip, Parts::BandOnly), button));
}

void TabStylesTest::separatorsOnlyWithFlatSeparators_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("separators");
    QTest::addColumn<bool>("expectLine");
    for (const auto &[style, styleName] : Styles) {
        for (Edge edge : {Edge::Top, Edge::Left}) {
            const char *edgeName = edge == Edge::Top ? "top" : "left";
            QTest::addRow("%s/%s/on", styleName, edgeName)
                << style << edge << Mode::FlatButtons << true << true;
            QTest::addRow("%s/%s/off", styleName, edgeName)
                << style << edge << Mode::FlatButtons << false << false;
            QTest::addRow("%s/%s/on without flat buttons", styleName, edgeName)
                << style << edge << Mode::Buttons << true << false;
            QTest::addRow("%s/%s/on in tab mode", styleName, edgeName)
                << style << edge << Mode::Tabs << true << false;
        }
    }
}

// A line where two flat buttons meet, against the band alone; otherwise no trace of the option.
void TabStylesTest::separatorsOnlyWithFlatSeparators() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(bool, separators);
    QFETCH(bool, expectLine);
    const auto painter = makeTabStyle(style, m_host);
    // Nothing selected: a selected tab in tab mode would reach over the gap.
    const Strip strip =
        makeStrip(*painter, m_host.font(), {.edge = edge, .mode = mode, .separators = separators});
    const QRect first = strip.tabs[0].rect;
    const QRect second = strip.tabs[1].rect;
    // Where the first two tabs meet, a pixel into each.
    const QRect meeting =
        isVertical(edge)
            ? QRect(QPoint(first.left(), first.bottom() - 1), QPoint(first.right(), second.top() + 1))
            : QRect(QPoint(first.right() - 1, first.top()), QPoint(second.left() + 1, first.bottom()));
    const QImage painted = crop(render(*painter, strip, Parts::WithoutContent), meeting);
    if (expectLine)
        QVERIFY(painted != crop(render(*painter, strip, Parts::BandOnly), meeting));
    else
        QCOMPARE(painted, crop(render(*painter, strip, Parts::WithoutSeparators), meeting));
}

void TabStylesTest::iconComesFirstInReadingOrder_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("expectIcon");
    for (const auto &[style, styleName] : Styles) {
        for (const auto &[edge, edgeName] : Edges) {
            QTest::addRow("%s/%s/valid index", styleName, edgeName)
                << style << edge << Mode::Tabs << 2 << true;
            QTest::addRow("%s/%s/button, valid index", styleName, edgeName)
                << style << edge << Mode::Buttons << 0 << true;
            QTest::addRow("%s/%s/no icon", styleName, edgeName) << style << edge << Mode::Tabs << -1 << false;
            QTest::addRow("%s/%s/index past the list", styleName, edgeName)
                << style << edge << Mode::Tabs << 3 << false;
        }
    }
}

// The content alone, on a transparent image: the icon's pixels in one 16x16 square inside the tab, before the
// caption in the direction the caption reads.
void TabStylesTest::iconComesFirstInReadingOrder() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(int, icon);
    QFETCH(bool, expectIcon);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    const Strip strip = makeStrip(
        *painter, m_host.font(), {.edge = edge, .mode = mode, .selected = 1, .neighbours = {}, .icon = icon});
    const QImage content = render(*painter, strip, Parts::ContentOnly, 1, &icons);

    const QRect iconBox = boxOf(content, isIcon);
    if (!expectIcon) {
        QVERIFY(iconBox.isNull());
        return;
    }
    QCOMPARE(iconBox.size(), QSize(16, 16));
    QCOMPARE(countColour(content, IconColour), 16 * 16);
    QVERIFY(strip.tabs[1].rect.contains(iconBox));

    const QRect captionBox = boxOf(content, isInk);
    QVERIFY(!captionBox.isNull());
    switch (edge) {
    case Edge::Top:
    case Edge::Bottom:
        QVERIFY(iconBox.right() < captionBox.left());
        break;
    case Edge::Left: // reads from bottom to top
        QVERIFY(iconBox.top() > captionBox.bottom());
        break;
    case Edge::Right: // reads from top to bottom
        QVERIFY(iconBox.bottom() < captionBox.top());
        break;
    }
}

void TabStylesTest::iconIsPaintedAtDeviceResolution_data() {
    addStyleColumn();
    QTest::addColumn<qreal>("ratio");
    for (const auto &[style, styleName] : Styles) {
        QTest::addRow("%s/ratio 1", styleName) << style << qreal(1);
        QTest::addRow("%s/ratio 2", styleName) << style << qreal(2);
    }
}

// The image source paints straight into the strip's painter, at the device's scale: no bitmap in between.
void TabStylesTest::iconIsPaintedAtDeviceResolution() {
    QFETCH(DrawStyle, style);
    QFETCH(qreal, ratio);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    const Strip strip = makeStrip(*painter, m_host.font(), {.selected = 1, .icon = 1});
    const QImage image = render(*painter, strip, Parts::Everything, ratio, &icons);
    QCOMPARE(icons.device, static_cast<const QPaintDevice *>(&image));
    QCOMPARE(icons.deviceScale, ratio);
    QCOMPARE(countColour(image, IconColour), qRound(16 * ratio) * qRound(16 * ratio));
}

void TabStylesTest::captionTurnsLikeABookSpine_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<int>("turn"); // degrees that take the top edge's caption to this edge's
    for (const auto &[style, styleName] : Styles) {
        QTest::addRow("%s/left reads upwards", styleName) << style << Edge::Left << -90;
        QTest::addRow("%s/right reads downwards", styleName) << style << Edge::Right << 90;
        QTest::addRow("%s/bottom reads across", styleName) << style << Edge::Bottom << 0;
    }
}

// The caption on a side edge is the top edge's caption turned a quarter: compared ink for ink, with room for
// the rasteriser's differences at the glyphs' edges, the turned caption matches and any other turn does not.
void TabStylesTest::captionTurnsLikeABookSpine() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(int, turn);
    QFont font = m_host.font();
    font.setPixelSize(20);
    m_host.setFont(font);
    const auto painter = makeTabStyle(style, m_host);
    const QString caption = QStringLiteral("Fig. 7");
    const auto inkOf = [&](Edge on) {
        QImage content =
            render(*painter, makeStrip(*painter, font, {.edge = on, .caption = caption, .neighbours = {}}),
                   Parts::ContentOnly);
        return crop(content, makeStrip(*painter, font, {.edge = on}).tabs[1].rect);
    };
    const QImage upright = inkOf(Edge::Top);
    const QImage turnedCaption = inkOf(edge);

    // Ink pixels that one image has and the other lacks, over all ink pixels of both.
    const auto mismatch = [](const QImage &a, const QImage &b) {
        if (a.size() != b.size())
            return 1.0;
        int ink = 0;
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const bool inA = qAlpha(a.pixel(x, y)) > 128;
                const bool inB = qAlpha(b.pixel(x, y)) > 128;
                ink += inA || inB ? 1 : 0;
                differing += inA != inB ? 1 : 0;
            }
        }
        return ink == 0 ? 1.0 : double(differing) / ink;
    };
    const auto rotated = [&](int degrees) { return upright.transformed(QTransform().rotate(degrees)); };
    const double expected = mismatch(rotated(turn), turnedCaption);
    const double opposite = mismatch(rotated(turn + 180), turnedCaption);
    QVERIFY2(expected < 0.35, qPrintable(QStringLiteral("turned caption differs by %1").arg(expected)));
    QVERIFY2(
        opposite > 2 * expected,
        qPrintable(
            QStringLiteral("the opposite turn matches as well (%1 against %2)").arg(opposite).arg(expected)));
}

void TabStylesTest::longCaptionStaysInsideItsTab_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    for (const auto &[style, styleName] : Styles)
        for (const auto &[edge, edgeName] : Edges)
            QTest::addRow("%s/%s", styleName, edgeName) << style << edge;
}

// A caption far longer than its tab is elided within the tab, the icon still shown.
void TabStylesTest::longCaptionStaysInsideItsTab() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    const QString longCaption =
        QStringLiteral("A caption far too long for any tab of ninety pixels, ünïcödé");
    const Strip strip = makeStrip(*painter, m_host.font(),
                                  {.edge = edge, .caption = longCaption, .neighbours = {}, .icon = 0});
    const QImage content = render(*painter, strip, Parts::ContentOnly, 1, &icons);
    const QRect tab = strip.tabs[1].rect;
    const QRect inkBox = boxOf(content, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    QVERIFY(tab.contains(inkBox));
    QCOMPARE(countColour(content, IconColour), 16 * 16);
    // The ellipsis keeps the tab's padding free at its end.
    const QRect caption = boxOf(content, isInk);
    const int padding = painter->metrics(m_host.font(), strip.look).paddingAlong;
    switch (edge) {
    case Edge::Top:
    case Edge::Bottom:
        QVERIFY(caption.right() < tab.right() - padding / 2);
        break;
    case Edge::Left:
        QVERIFY(caption.top() > tab.top() + padding / 2);
        break;
    case Edge::Right:
        QVERIFY(caption.bottom() < tab.bottom() - padding / 2);
        break;
    }
}

void TabStylesTest::backgroundLeavesTheCaptionToTheOwner_data() {
    addStyleColumn();
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("selected");
    for (const auto &[style, styleName] : Styles) {
        for (Mode mode : {Mode::Tabs, Mode::Buttons}) {
            QTest::addRow("%s/%s/selected", styleName, qPrintable(modeName(mode))) << style << mode << true;
            QTest::addRow("%s/%s/other", styleName, qPrintable(modeName(mode))) << style << mode << false;
        }
    }
}

// What an owner-drawing handler paints on: the background of a captioned tab with an icon is the background
// of an empty one, and the content is what adds the caption.
void TabStylesTest::backgroundLeavesTheCaptionToTheOwner() {
    QFETCH(DrawStyle, style);
    QFETCH(Mode, mode);
    QFETCH(bool, selected);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    StripRequest request{.mode = mode, .selected = selected ? 1 : 0, .focused = 1, .icon = 0};
    const Strip captioned = makeStrip(*painter, m_host.font(), request);
    request.caption.clear();
    request.icon = -1;
    const Strip empty = makeStrip(*painter, m_host.font(), request);
    const QRect tab = captioned.tabs[1].rect;

    const QImage background = crop(render(*painter, captioned, Parts::WithoutContent, 1, &icons), tab);
    QCOMPARE(background, crop(render(*painter, empty, Parts::WithoutContent, 1, &icons), tab));
    QVERIFY(background != crop(render(*painter, captioned, Parts::Everything, 1, &icons), tab));
}

void TabStylesTest::disabledCaptionIsGreyed_data() {
    addStyleColumn();
    QTest::addColumn<Mode>("mode");
    for (const auto &[style, styleName] : Styles)
        for (Mode mode : {Mode::Tabs, Mode::Buttons})
            QTest::addRow("%s/%s", styleName, qPrintable(modeName(mode))) << style << mode;
}

// The caption's strongest ink on a disabled strip is lighter than on an enabled one.
void TabStylesTest::disabledCaptionIsGreyed() {
    QFETCH(DrawStyle, style);
    QFETCH(Mode, mode);
    const auto darkestInk = [&] {
        const auto painter = makeTabStyle(style, m_host);
        const QImage content = render(
            *painter, makeStrip(*painter, m_host.font(), {.mode = mode, .selected = 1}), Parts::ContentOnly);
        int darkest = 256;
        for (int y = 0; y < content.height(); ++y)
            for (int x = 0; x < content.width(); ++x)
                if (qAlpha(content.pixel(x, y)) == 255)
                    darkest = std::min(darkest, qGray(content.pixel(x, y)));
        return darkest;
    };
    const int enabled = darkestInk();
    m_host.setEnabled(false);
    const int disabled = darkestInk();
    QVERIFY(enabled < 256);
    QVERIFY2(disabled > enabled,
             qPrintable(QStringLiteral("enabled %1, disabled %2").arg(enabled).arg(disabled)));
}

void TabStylesTest::linesAreWholeDevicePixels_data() {
    addStyleColumn();
    QTest::addColumn<qreal>("ratio");
    for (DrawStyle style : {DrawStyle::Flat, DrawStyle::DevStudio}) {
        const char *styleName = style == DrawStyle::Flat ? "flat" : "devstudio";
        for (qreal ratio : {1.0, 1.5, 2.0})
            QTest::addRow("%s/ratio %g", styleName, ratio) << style << ratio;
    }
}

// The page frame's far line and its end line, crossed from outside in: solid pixels of one colour, as many as
// one logical pixel covers on the device, then the untouched page; never a blend of the two.
void TabStylesTest::linesAreWholeDevicePixels() {
    QFETCH(DrawStyle, style);
    QFETCH(qreal, ratio);
    const auto painter = makeTabStyle(style, m_host);
    const Strip strip = makeStrip(*painter, m_host.font(), {.selected = 1});
    const QImage image = render(*painter, strip, Parts::Everything, ratio);
    const QRect frame = inDevicePixels(strip.layout.pageFrame, ratio);

    struct Crossing {
        QPoint start;
        QPoint step;
    };
    const Crossing crossings[] = {{{frame.center().x(), frame.bottom()}, {0, -1}},
                                  {{frame.right(), frame.center().y()}, {-1, 0}}};
    for (const Crossing &crossing : crossings) {
        const QRgb line = image.pixel(crossing.start);
        QVERIFY(line != Clear.rgba());
        int thickness = 0;
        QPoint at = crossing.start;
        while (image.pixel(at) == line) {
            ++thickness;
            at += crossing.step;
        }
        QCOMPARE(QColor(image.pixel(at)), Clear);
        QVERIFY2(thickness >= std::floor(ratio) && thickness <= std::ceil(ratio),
                 qPrintable(QStringLiteral("%1 device pixels thick").arg(thickness)));
    }
}

void TabStylesTest::metricsArePositiveAndGrowWithTheFont_data() {
    addStyleColumn();
    QTest::addColumn<bool>("buttons");
    for (const auto &[style, styleName] : Styles) {
        QTest::addRow("%s/tabs", styleName) << style << false;
        QTest::addRow("%s/buttons", styleName) << style << true;
    }
}

void TabStylesTest::metricsArePositiveAndGrowWithTheFont() {
    QFETCH(DrawStyle, style);
    QFETCH(bool, buttons);
    const auto painter = makeTabStyle(style, m_host);
    StripLook look;
    look.buttons = buttons;
    QFont small = m_host.font();
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(30);
    const LayoutMetrics m = painter->metrics(small, look);
    for (const int value : {m.rowThickness, m.paddingAlong, m.iconExtent, m.iconGap, m.minimumTabExtent,
                            m.selectedRaise, m.frameWidth, m.buttonGap, m.buttonPageGap, m.arrowExtent})
        QVERIFY(value > 0);
    QVERIFY(m.rowThickness >= m.iconExtent);
    QVERIFY(painter->metrics(large, look).rowThickness > m.rowThickness);
}

void TabStylesTest::unknownStyleIsRefused() {
    try {
        makeTabStyle(static_cast<DrawStyle>(7), m_host);
        QFAIL("a style outside 0..2 was made");
    } catch (const strip::Failure &failure) {
        QVERIFY2(failure.description().contains(QLatin1Char('7')), qPrintable(failure.description()));
    }
}

// How far apart two pictures of the same size are: the pixels that differ, and the largest difference in
// any one channel.
struct PictureDifference {
    int pixels = 0;
    int largest = 0;
};

PictureDifference difference(const QImage &a, const QImage &b) {
    PictureDifference result;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (channel > 0) {
                ++result.pixels;
                result.largest = std::max(result.largest, channel);
            }
        }
    }
    return result;
}

// A drawing copied from the kept shapes is composited over what lies beneath, where the style's own strokes
// blend one by one: antialiased edge pixels may come out a unit or two apart, nothing more.
constexpr int CopyTolerance = 2;

void TabStylesTest::reusedShapesMatchFreshDrawing_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<qreal>("ratio");
    for (const auto &[edge, edgeName] : Edges)
        for (const Mode mode : Modes)
            for (const qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s-%s-%g", edgeName, qPrintable(modeName(mode)), ratio)
                    << edge << mode << ratio;
}

// The strip painted twice with kept shapes (the second time every shape is a copy) against the same strip
// drawn afresh.
void TabStylesTest::reusedShapesMatchFreshDrawing() {
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(qreal, ratio);
    const StandardStyle keeping(m_host);
    const StandardStyle fresh(m_host, 0);
    const Strip strip =
        makeStrip(fresh, m_host.font(), {.edge = edge, .mode = mode, .selected = 1, .hot = 2, .focused = 1});
    render(keeping, strip, Parts::WithoutContent, ratio);
    const QImage copied = render(keeping, strip, Parts::WithoutContent, ratio);
    const QImage drawn = render(fresh, strip, Parts::WithoutContent, ratio);
    const PictureDifference apart = difference(copied, drawn);
    QVERIFY2(
        apart.largest <= CopyTolerance,
        qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(apart.pixels).arg(apart.largest)));
}

void TabStylesTest::reusedShapesFollowEveryChange_data() {
    QTest::addColumn<QString>("change");
    for (const char *change : {"selection", "hot", "palette", "disabled", "direction"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// A kept shape is never shown for a tab whose look has changed since: after the change the strip looks as
// if drawn afresh.
void TabStylesTest::reusedShapesFollowEveryChange() {
    QFETCH(QString, change);
    const QPalette original = m_host.palette();
    const StandardStyle keeping(m_host);
    const StandardStyle fresh(m_host, 0);
    StripRequest request{.selected = 1, .hot = -1};
    render(keeping, makeStrip(fresh, m_host.font(), request), Parts::WithoutContent);

    if (change == QLatin1String("selection"))
        request.selected = 0;
    else if (change == QLatin1String("hot"))
        request.hot = 2;
    else if (change == QLatin1String("palette")) {
        QPalette other = original;
        other.setColor(QPalette::Window, QColor(30, 60, 200));
        other.setColor(QPalette::Button, QColor(200, 60, 30));
        other.setColor(QPalette::Dark, QColor(10, 120, 10));
        m_host.setPalette(other);
    } else if (change == QLatin1String("disabled"))
        m_host.setEnabled(false);
    else
        m_host.setLayoutDirection(Qt::RightToLeft);
    const Strip changed = makeStrip(fresh, m_host.font(), request);
    const QImage copied = render(keeping, changed, Parts::WithoutContent);
    const QImage drawn = render(fresh, changed, Parts::WithoutContent);
    m_host.setPalette(original);
    m_host.setLayoutDirection(Qt::LeftToRight);
    const PictureDifference apart = difference(copied, drawn);
    QVERIFY2(
        apart.largest <= CopyTolerance,
        qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(apart.pixels).arg(apart.largest)));
}

QTEST_MAIN(TabStylesTest)
#include "tst_tabstyles.moc"
