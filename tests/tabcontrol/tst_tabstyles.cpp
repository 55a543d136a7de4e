// The tab strip's drawing styles, checked on real pixels: strips laid out by the layout (three tabs, or many
// on several rows) painted into images for every style, edge and button mode.

#include "components/tabcontrol/keptdrawing.h"
#include "components/tabcontrol/standardstyle.h"
#include "components/tabcontrol/tablayout.h"
#include "components/tabcontrol/tabstyle.h"
#include "components/tabcontrol/tabstylefactory.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/imagesource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace tabcontrol;

using namespace Qt::StringLiterals;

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
// Tabs are at least this long, so that their content has room around it.
constexpr int TabExtent = 90;
constexpr int TabCount = 3;
// How far (in levels of 255) a pixel of a strip painted from kept tab shapes may be from the style's own
// drawing: a shape's antialiased edge laid over its neighbours at once, rather than stroke by stroke, rounds
// a level or two apart on a few pixels. A stale or misplaced copy is off by far more.
constexpr int ShapeRounding = 2;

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

// Fusion with access keys underlined or hidden, whatever the platform says.
class AccessKeyStyle : public QProxyStyle {
public:
    explicit AccessKeyStyle(bool underlined)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_underlined(underlined) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == SH_UnderlineShortcut)
            return m_underlined ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    bool m_underlined;
};

// Fusion with tabs and buttons that show every state they are drawn in, each in a colour of its own, under
// Fusion's own shape.
class StateColouredStyle : public QProxyStyle {
public:
    StateColouredStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        if (element == CE_TabBarTabShape)
            fillInStateColour(*painter, *option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element == PE_PanelButtonCommand)
            fillInStateColour(*painter, *option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static void fillInStateColour(QPainter &painter, const QStyleOption &option) {
        const auto has = [&](QStyle::StateFlag flag) { return option.state.testFlag(flag) ? 1 : 0; };
        painter.fillRect(option.rect, QColor(40 + 100 * has(State_Selected) + 60 * has(State_Sunken),
                                             40 + 100 * has(State_MouseOver) + 60 * has(State_HasFocus),
                                             40 + 100 * has(State_Enabled) + 60 * has(State_On)));
    }
};

// A strip laid out by the layout, and what the painter is handed for each of its tabs.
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
    int pressed = -1;
    int focused = -1;
    bool separators = false;
    bool rightToLeft = false;
    bool multiLine = false;
    int count = TabCount;
    int thickness = StripThickness;
    int length = StripLength;
    QString caption = QStringLiteral("Tab");    // the middle tab's (index 1)
    QString neighbours = QStringLiteral("Tab"); // every other tab's
    int icon = -1;                              // the middle tab's
    int neighbourIcon = -1;                     // every other tab's
};

// A caption as the strip measures it: without the marks of its access key.
QString withoutMarks(const QString &caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// Tabs at least TabExtent long along one edge (longer when their caption needs it), laid out by the layout
// with the style's metrics.
Strip makeStrip(const TabStyle &style, const QFont &font, const StripRequest &request) {
    Strip strip;
    strip.look.edge = request.edge;
    strip.look.mirrored = mirrorsAlong(request.edge, request.rightToLeft);
    strip.look.buttons = request.mode != Mode::Tabs;
    strip.look.flatButtons = request.mode == Mode::FlatButtons;
    strip.look.flatSeparators = request.separators;
    strip.look.hasFocus = request.focused >= 0;
    LayoutMetrics metrics = style.metrics(font, strip.look);
    metrics.minimumTabExtent = std::max(metrics.minimumTabExtent, TabExtent);

    const QFontMetrics fontMetrics(font);
    std::vector<QString> texts;
    std::vector<int> icons;
    std::vector<TabMeasure> measures;
    for (int i = 0; i < request.count; ++i) {
        texts.push_back(i == 1 ? request.caption : request.neighbours);
        icons.push_back(i == 1 ? request.icon : request.neighbourIcon);
        measures.push_back({fontMetrics.horizontalAdvance(withoutMarks(texts.back())), icons.back() >= 0});
    }
    LayoutOptions options;
    options.edge = request.edge;
    options.rightToLeft = request.rightToLeft;
    options.multiLine = request.multiLine;
    options.buttons = strip.look.buttons;
    options.separators = strip.look.buttons && strip.look.flatButtons && strip.look.flatSeparators;
    options.selected = request.selected;
    strip.size = isVertical(request.edge) ? QSize(request.thickness, request.length)
                                          : QSize(request.length, request.thickness);
    strip.layout = computeLayout(measures, strip.size, options, metrics);

    for (int i = 0; i < request.count; ++i) {
        TabPaintInfo tab = placedTab(strip.layout, i);
        tab.text = texts[static_cast<std::size_t>(i)];
        tab.iconIndex = icons[static_cast<std::size_t>(i)];
        tab.selected = i == request.selected;
        tab.hot = i == request.hot;
        tab.pressed = i == request.pressed;
        tab.focused = i == request.focused;
        strip.tabs.push_back(tab);
    }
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

// Paints the strip as the widget does: band, page frame, the other tabs in sight, the selected tab last.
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
        if (!tab.selected && strip.layout.tab(tab.index).visible())
            order.push_back(&tab);
    for (const TabPaintInfo &tab : strip.tabs)
        if (tab.selected && strip.layout.tab(tab.index).visible())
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

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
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

// The bounding box of the pixels where two images of the same size and format (32 bits a pixel) differ by
// more than `tolerance` levels in some channel.
QRect differenceBox(const QImage &a, const QImage &b, int tolerance = 0) {
    const auto differs = [tolerance](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
               std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance;
    };
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (lineA[x] != lineB[x] && differs(lineA[x], lineB[x]))
                box |= QRect(x, y, 1, 1);
    }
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

// Every drawing style the strip has, read from its registry, so that a style added there is tested here too.
const std::vector<std::pair<DrawStyle, const char *>> Styles = [] {
    std::vector<std::pair<DrawStyle, const char *>> styles;
    for (const tabcontrol::DrawStyleEntry &entry : tabcontrol::drawStyles()) {
        styles.emplace_back(entry.value, entry.name);
    }
    return styles;
}();
const std::pair<Edge, const char *> Edges[] = {
    {Edge::Top, "top"}, {Edge::Left, "left"}, {Edge::Bottom, "bottom"}, {Edge::Right, "right"}};
const Mode Modes[] = {Mode::Tabs, Mode::Buttons, Mode::FlatButtons};

// The relative luminance and contrast ratio of the web's accessibility guidelines, worked out here on their
// own so that the test does not take the styles' word for it.
double luminance(QRgb pixel) {
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A palette unlike any platform style's own in every colour that a page frame, a tab or a button is drawn
// with, so that a drawing kept from before a change of palette cannot pass for one made after it.
QPalette unlikeAnyStyle() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 44, 52));
    palette.setColor(QPalette::Button, QColor(90, 40, 52));
    palette.setColor(QPalette::Dark, QColor(200, 40, 40));
    palette.setColor(QPalette::Light, QColor(40, 200, 40));
    palette.setColor(QPalette::Shadow, QColor(40, 40, 200));
    palette.setColor(QPalette::Mid, QColor(200, 200, 40));
    return palette;
}

double saturation(QRgb pixel) {
    return QColor(pixel).hsvSaturationF();
}

QTabBar::Shape shapeOf(Edge edge) {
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

// The page frame as the host's platform style draws it for the layout, around the page only, on an image
// of `size` at `ratio`.
QImage pageFrameAsTheStyleDrawsIt(const QWidget &host, const TabLayout &layout, Edge edge, QSize size,
                                  qreal ratio) {
    QImage image = blankImage(size, ratio, Clear);
    QPainter onImage(&image);
    onImage.setClipRegion(QRegion(layout.pageFrame).subtracted(QRegion(layout.page)));
    QStyleOptionTabWidgetFrame option;
    option.initFrom(&host);
    option.rect = layout.pageFrame;
    option.shape = shapeOf(edge);
    option.lineWidth = host.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &host);
    option.tabBarRect = layout.band;
    option.tabBarSize = layout.band.size();
    host.style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &onImage, &host);
    return image;
}

// A page frame of `frameSize` with a band `bandThickness` thick beside it on the edge's side, `Room`
// pixels off the strip's corner, and its page inside the frame's lines (none where the frame is too small
// to hold one), as the layout places them.
TabLayout frameBesideABand(Edge edge, QSize frameSize, int bandThickness, int frameWidth) {
    constexpr int Room = 3;
    TabLayout layout;
    const QPoint first(Room, Room);
    const int length = isVertical(edge) ? frameSize.height() : frameSize.width();
    const QSize bandSize = isVertical(edge) ? QSize(bandThickness, length) : QSize(length, bandThickness);
    const QPoint across = isVertical(edge) ? QPoint(bandThickness, 0) : QPoint(0, bandThickness);
    const QPoint beyondFrame =
        isVertical(edge) ? QPoint(frameSize.width(), 0) : QPoint(0, frameSize.height());
    const bool bandFirst = edge == Edge::Top || edge == Edge::Left;
    layout.band = QRect(bandFirst ? first : first + beyondFrame, bandSize);
    layout.pageFrame = QRect(bandFirst ? first + across : first, frameSize);
    const QRect page = layout.pageFrame.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    layout.page = page.isValid() ? page : QRect();
    layout.stripRect = QRect(QPoint(), (layout.band | layout.pageFrame).size() + QSize(2 * Room, 2 * Room));
    layout.edge = edge;
    return layout;
}

// The platform style the host is given by name: Qt's own, or Fusion with its tabs and buttons in colours
// of their state.
std::unique_ptr<QStyle> platformStyleNamed(const QString &name) {
    if (name == QLatin1String("state coloured"))
        return std::make_unique<StateColouredStyle>();
    return std::unique_ptr<QStyle>(QStyleFactory::create(name));
}

} // namespace

Q_DECLARE_METATYPE(mervane::DrawStyle)
Q_DECLARE_METATYPE(mervane::Edge)
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(State)

class TabStylesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stateShowsOnTheTab_data();
    void stateShowsOnTheTab();
    void tabsAreDrawnWhereTheyLieOnEveryEdge_data();
    void tabsAreDrawnWhereTheyLieOnEveryEdge();
    void contentIsPaintedWhereTheLayoutPlacedIt_data();
    void contentIsPaintedWhereTheLayoutPlacedIt();
    void focusFramesTheContentOnly_data();
    void focusFramesTheContentOnly();
    void standardFocusShowsAfterKeyboardNavigation_data();
    void standardFocusShowsAfterKeyboardNavigation();
    void paintsOnlyBandTabsAndFrame_data();
    void paintsOnlyBandTabsAndFrame();
    void flatButtonsStayFlatUntilHot_data();
    void flatButtonsStayFlatUntilHot();
    void hotButtonsStandOut_data();
    void hotButtonsStandOut();
    void separatorsOnlyWithFlatSeparators_data();
    void separatorsOnlyWithFlatSeparators();
    void separatorsHaveAirOnBothSides_data();
    void separatorsHaveAirOnBothSides();
    void devStudioRowsAreToldApart_data();
    void devStudioRowsAreToldApart();
    void iconComesFirstInReadingOrder_data();
    void iconComesFirstInReadingOrder();
    void iconIsPaintedAtDeviceResolution_data();
    void iconIsPaintedAtDeviceResolution();
    void disabledIconIsGreyed_data();
    void disabledIconIsGreyed();
    void captionTurnsLikeABookSpine_data();
    void captionTurnsLikeABookSpine();
    void longCaptionStaysInsideItsTab_data();
    void longCaptionStaysInsideItsTab();
    void accessKeyIsShownAsThePlatformShowsIt_data();
    void accessKeyIsShownAsThePlatformShowsIt();
    void backgroundLeavesTheCaptionToTheOwner_data();
    void backgroundLeavesTheCaptionToTheOwner();
    void disabledCaptionIsGreyed_data();
    void disabledCaptionIsGreyed();
    void mutedCaptionsKeepTheirContrast_data();
    void mutedCaptionsKeepTheirContrast();
    void linesAreWholeDevicePixels_data();
    void linesAreWholeDevicePixels();
    void metricsArePositiveAndGrowWithTheFont_data();
    void metricsArePositiveAndGrowWithTheFont();
    void unknownStyleIsRefused();
    void registryListsEveryStyleByValue();
    void devStudioLightFallsFromTheTopLeft_data();
    void devStudioLightFallsFromTheTopLeft();
    void keptCaptionsFollowEveryChange_data();
    void keptCaptionsFollowEveryChange();
    void keptPageFrameIsTheStylesOwnDrawing_data();
    void keptPageFrameIsTheStylesOwnDrawing();
    void keptTabShapesAreTheStylesOwnDrawing_data();
    void keptTabShapesAreTheStylesOwnDrawing();
    void keptPageFrameIsTheStylesOwnDrawingAtAnySize_data();
    void keptPageFrameIsTheStylesOwnDrawingAtAnySize();
    void keptTabShapesAreTheStylesOwnDrawingAtAnySize_data();
    void keptTabShapesAreTheStylesOwnDrawingAtAnySize();
    void keptDrawingsStayBoundedThroughAResizeDrag_data();
    void keptDrawingsStayBoundedThroughAResizeDrag();

private:
    void addStyleColumn();
    QWidget m_host;
    std::unique_ptr<QStyle> m_style; // a platform style set on the host by one test, dropped after it
};

void TabStylesTest::init() {
    m_host.setEnabled(true);
    m_host.setFont(QApplication::font());
    // As after keyboard navigation, when every platform style shows where the focus is.
    m_host.setAttribute(Qt::WA_KeyboardFocusChange, true);
}

void TabStylesTest::cleanup() {
    m_host.setPalette(QPalette());
    m_host.setStyle(nullptr);
    m_style.reset();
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

void TabStylesTest::contentIsPaintedWhereTheLayoutPlacedIt_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("rightToLeft");
    for (const auto &[style, styleName] : Styles) {
        for (const auto &[edge, edgeName] : Edges)
            for (Mode mode : {Mode::Tabs, Mode::Buttons})
                QTest::addRow("%s/%s/%s", styleName, edgeName, qPrintable(modeName(mode)))
                    << style << edge << mode << false;
        QTest::addRow("%s/top/tabs/right to left", styleName) << style << Edge::Top << Mode::Tabs << true;
        QTest::addRow("%s/bottom/buttons/right to left", styleName)
            << style << Edge::Bottom << Mode::Buttons << true;
    }
}

// The icon, the caption and the focus rectangle go where the painter is told, not where it would centre
// them: the layout's parts moved a few pixels along and across the tab move the ink with them.
void TabStylesTest::contentIsPaintedWhereTheLayoutPlacedIt() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(bool, rightToLeft);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    Strip strip = makeStrip(*painter, m_host.font(),
                            {.edge = edge,
                             .mode = mode,
                             .selected = 0,
                             .rightToLeft = rightToLeft,
                             .caption = QStringLiteral("Moved"),
                             .neighbours = {},
                             .icon = 1});
    const QPoint moved = isVertical(edge) ? QPoint(1, 7) : QPoint(7, 1);
    TabPaintInfo &tab = strip.tabs[1];
    QVERIFY(!tab.iconRect.isEmpty() && !tab.captionRect.isEmpty() && !tab.focusRect.isEmpty());
    tab.iconRect.translate(moved);
    tab.captionRect.translate(moved);
    tab.focusRect.translate(moved);

    const QImage content = render(*painter, strip, Parts::ContentOnly, 1, &icons);
    QCOMPARE(boxOf(content, isIcon), tab.iconRect);
    const QRect caption = boxOf(content, isInk);
    QVERIFY(!caption.isNull());
    // Glyphs may reach a pixel past their advance.
    QVERIFY2(tab.captionRect.adjusted(-1, -1, 1, 1).contains(caption),
             qPrintable(describe(caption) + QStringLiteral(" outside ") + describe(tab.captionRect)));

    const QImage plain = render(*painter, strip, Parts::Everything, 1, &icons);
    tab.focused = true;
    strip.look.hasFocus = true;
    const QRect mark = differenceBox(plain, render(*painter, strip, Parts::Everything, 1, &icons));
    QVERIFY(!mark.isNull());
    // The dotted frame is drawn on the rectangle; the platform style's focus may be drawn inside it.
    if (style == DrawStyle::Standard)
        QVERIFY2(tab.focusRect.contains(mark),
                 qPrintable(describe(mark) + QStringLiteral(" outside ") + describe(tab.focusRect)));
    else
        QCOMPARE(mark, tab.focusRect);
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

void TabStylesTest::standardFocusShowsAfterKeyboardNavigation_data() {
    addStyleColumn();
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("expectMark");
    for (const auto &[style, styleName] : Styles) {
        // Fusion, like Qt's own widgets in it, shows the focus only once the keyboard has moved it.
        const bool always = style != DrawStyle::Standard;
        QTest::addRow("%s/after keyboard navigation", styleName) << style << true << true;
        QTest::addRow("%s/before keyboard navigation", styleName) << style << false << always;
    }
}

// The Standard style leaves it to the platform style, as Qt's own widgets do, whether the focus shows
// before the person has used the keyboard; the flat and DevStudio styles always show their dotted frame.
void TabStylesTest::standardFocusShowsAfterKeyboardNavigation() {
    QFETCH(DrawStyle, style);
    QFETCH(bool, keyboard);
    QFETCH(bool, expectMark);
    m_style.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    m_host.setStyle(m_style.get());
    m_host.setAttribute(Qt::WA_KeyboardFocusChange, keyboard);
    const auto painter = makeTabStyle(style, m_host);
    const Strip plain = makeStrip(*painter, m_host.font(), {.selected = 1});
    const Strip focused = makeStrip(*painter, m_host.font(), {.selected = 1, .focused = 1});
    QCOMPARE(render(*painter, focused) != render(*painter, plain), expectMark);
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
    for (const TabPaintInfo &tab : strip.tabs)
        allowed += tab.rect;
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

void TabStylesTest::hotButtonsStandOut_data() {
    addStyleColumn();
    QTest::addColumn<Mode>("mode");
    for (const auto &[style, styleName] : Styles)
        for (Mode mode : {Mode::Buttons, Mode::FlatButtons})
            QTest::addRow("%s/%s", styleName, qPrintable(modeName(mode))) << style << mode;
}

// A hot button differs from a plain one clearly, over most of its face, not by a faint outline: Fusion's
// own hover on a push button panel is next to invisible.
void TabStylesTest::hotButtonsStandOut() {
    QFETCH(DrawStyle, style);
    QFETCH(Mode, mode);
    const auto painter = makeTabStyle(style, m_host);
    const Strip plain = makeStrip(*painter, m_host.font(), {.mode = mode, .selected = 0});
    const Strip hot = makeStrip(*painter, m_host.font(), {.mode = mode, .selected = 0, .hot = 1});
    const QRect face = plain.tabs[1].rect.adjusted(3, 3, -3, -3);
    const QImage before = crop(render(*painter, plain, Parts::WithoutContent), face);
    const QImage after = crop(render(*painter, hot, Parts::WithoutContent), face);
    // A difference of this much in a channel is one the eye sees.
    constexpr int Visible = 12;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb p = before.pixel(x, y);
            const QRgb q = after.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q))});
            changed += channel >= Visible ? 1 : 0;
        }
    }
    const int area = before.width() * before.height();
    QVERIFY2(2 * changed > area,
             qPrintable(QStringLiteral("%1 of %2 pixels of the face change visibly").arg(changed).arg(area)));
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

void TabStylesTest::separatorsHaveAirOnBothSides_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<bool>("rightToLeft");
    for (const auto &[style, styleName] : Styles) {
        for (const auto &[edge, edgeName] : Edges)
            QTest::addRow("%s/%s", styleName, edgeName) << style << edge << false;
        QTest::addRow("%s/top/right to left", styleName) << style << Edge::Top << true;
    }
}

// The separator after a hot button and before the pressed-in one is drawn where the layout put it and
// nowhere else, and between its line and either button lie at least two pixels of bare band.
void TabStylesTest::separatorsHaveAirOnBothSides() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(bool, rightToLeft);
    constexpr int Air = 2;
    const auto painter = makeTabStyle(style, m_host);
    const Strip strip = makeStrip(*painter, m_host.font(),
                                  {.edge = edge,
                                   .mode = Mode::FlatButtons,
                                   .selected = 1,
                                   .hot = 0,
                                   .separators = true,
                                   .rightToLeft = rightToLeft});
    const QRect line = strip.tabs[0].separatorRect;
    QVERIFY(!line.isEmpty());
    QVERIFY(strip.tabs[2].separatorRect.isEmpty()); // the last of its row has none

    const QImage painted = render(*painter, strip, Parts::WithoutContent);
    const QImage unseparated = render(*painter, strip, Parts::WithoutSeparators);
    QRegion lines;
    for (const TabPaintInfo &tab : strip.tabs)
        lines += tab.separatorRect;
    const QRect drawn = differenceBox(crop(painted, line), crop(unseparated, line));
    QVERIFY(!drawn.isNull());
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) != unseparated.pixel(x, y))
                QVERIFY2(lines.contains(QPoint(x, y)),
                         qPrintable(QStringLiteral("separator ink at %1,%2").arg(x).arg(y)));

    const QImage band = render(*painter, strip, Parts::BandOnly);
    const bool vertical = isVertical(edge);
    const QRect before = vertical ? QRect(line.left(), line.top() - Air, line.width(), Air)
                                  : QRect(line.left() - Air, line.top(), Air, line.height());
    const QRect after = vertical ? QRect(line.left(), line.bottom() + 1, line.width(), Air)
                                 : QRect(line.right() + 1, line.top(), Air, line.height());
    for (const QRect &air : {before, after}) {
        for (const TabPaintInfo &tab : strip.tabs)
            QVERIFY2(!air.intersects(tab.rect),
                     qPrintable(describe(air) + QStringLiteral(" is on a button")));
        QCOMPARE(crop(painted, air), crop(band, air));
    }
}

void TabStylesTest::devStudioRowsAreToldApart_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<bool>("severalInSight");
    for (const auto &[edge, edgeName] : Edges) {
        for (Mode mode : {Mode::Tabs, Mode::Buttons}) {
            QTest::addRow("%s/%s/several rows", edgeName, qPrintable(modeName(mode)))
                << edge << mode << 12 << 400 << true;
        }
    }
    QTest::addRow("top/tabs/one row") << Edge::Top << Mode::Tabs << 3 << 400 << false;
    QTest::addRow("left/buttons/one row in sight of four")
        << Edge::Left << Mode::Buttons << 12 << 150 << false;
}

// On DevStudio's flat band, neighbouring rows in sight are parted by a line right across the band; a strip
// with one row in sight has a bare band.
void TabStylesTest::devStudioRowsAreToldApart() {
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(int, count);
    QFETCH(int, thickness);
    QFETCH(bool, severalInSight);
    const auto painter = makeTabStyle(DrawStyle::DevStudio, m_host);
    const Strip strip = makeStrip(*painter, m_host.font(),
                                  {.edge = edge,
                                   .mode = mode,
                                   .selected = 0,
                                   .multiLine = true,
                                   .count = count,
                                   .thickness = thickness});
    const TabLayout &layout = strip.layout;
    QCOMPARE(layout.visibleRows > 1, severalInSight);
    const QImage band = render(*painter, strip, Parts::BandOnly);
    const QRgb bare = band.pixel(layout.band.topLeft());
    if (!severalInSight) {
        const QImage all = crop(band, layout.band);
        QCOMPARE(countColour(all, bare), all.width() * all.height());
        return;
    }
    const EdgeTurn turn = layout.turn();
    for (std::size_t slot = 0; slot + 1 < layout.rowInSlot.size(); ++slot) {
        const QRect nearer = turn.toLocal(layout.slotRects[slot]);
        const QRect further = turn.toLocal(layout.slotRects[slot + 1]);
        // From the further row's last line to the nearer row's first, across the band's whole length.
        const QRect between = turn.toWidget(
            QRect(QPoint(nearer.left(), further.bottom()), QPoint(nearer.right(), nearer.top())));
        const QImage parting = crop(band, between);
        const int length = isVertical(edge) ? parting.height() : parting.width();
        const int marked = parting.width() * parting.height() - countColour(parting, bare);
        QVERIFY2(marked >= length, qPrintable(QStringLiteral("slots %1 and %2: %3 pixels marked along %4")
                                                  .arg(slot)
                                                  .arg(slot + 1)
                                                  .arg(marked)
                                                  .arg(length)));
    }
}

void TabStylesTest::iconComesFirstInReadingOrder_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("expectIcon");
    QTest::addColumn<bool>("rightToLeft");
    for (const auto &[style, styleName] : Styles) {
        for (const auto &[edge, edgeName] : Edges) {
            QTest::addRow("%s/%s/valid index", styleName, edgeName)
                << style << edge << Mode::Tabs << 2 << true << false;
            QTest::addRow("%s/%s/button, valid index", styleName, edgeName)
                << style << edge << Mode::Buttons << 0 << true << false;
            QTest::addRow("%s/%s/no icon", styleName, edgeName)
                << style << edge << Mode::Tabs << -1 << false << false;
            QTest::addRow("%s/%s/index past the list", styleName, edgeName)
                << style << edge << Mode::Tabs << 3 << false << false;
            QTest::addRow("%s/%s/right to left", styleName, edgeName)
                << style << edge << Mode::Tabs << 1 << true << true;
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
    QFETCH(bool, rightToLeft);
    const auto painter = makeTabStyle(style, m_host);
    const IconDouble icons;
    const Strip strip = makeStrip(*painter, m_host.font(),
                                  {.edge = edge,
                                   .mode = mode,
                                   .selected = 1,
                                   .rightToLeft = rightToLeft,
                                   .neighbours = {},
                                   .icon = icon});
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
        // Right to left, reading starts at the right.
        QVERIFY(rightToLeft ? iconBox.left() > captionBox.right() : iconBox.right() < captionBox.left());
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

void TabStylesTest::disabledIconIsGreyed_data() {
    addStyleColumn();
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<qreal>("ratio");
    for (const auto &[style, styleName] : Styles) {
        for (Mode mode : {Mode::Tabs, Mode::Buttons})
            QTest::addRow("%s/%s", styleName, qPrintable(modeName(mode))) << style << mode << qreal(1);
        QTest::addRow("%s/tabs at ratio 2", styleName) << style << Mode::Tabs << qreal(2);
    }
}

// A disabled strip draws its icons as the platform style draws disabled icons: the same square, covered at
// device resolution, in greys instead of the image's colours.
void TabStylesTest::disabledIconIsGreyed() {
    QFETCH(DrawStyle, style);
    QFETCH(Mode, mode);
    QFETCH(qreal, ratio);
    const IconDouble icons;
    const auto iconPixels = [&] {
        const auto painter = makeTabStyle(style, m_host);
        const Strip strip = makeStrip(*painter, m_host.font(), {.mode = mode, .selected = 0, .icon = 2});
        return crop(render(*painter, strip, Parts::ContentOnly, ratio, &icons), strip.tabs[1].iconRect);
    };
    const QImage enabled = iconPixels();
    m_host.setEnabled(false);
    const QImage disabled = iconPixels();
    const int side = qRound(16 * ratio);
    QCOMPARE(enabled.size(), QSize(side, side));
    QCOMPARE(countColour(enabled, IconColour), side * side);
    QCOMPARE(countColour(disabled, IconColour), 0);
    double colourful = 0;
    int covered = 0;
    for (int y = 0; y < disabled.height(); ++y) {
        for (int x = 0; x < disabled.width(); ++x) {
            const QRgb pixel = disabled.pixel(x, y);
            covered += qAlpha(pixel) > 0 ? 1 : 0;
            colourful += saturation(pixel);
        }
    }
    QCOMPARE(covered, side * side);
    const double meanSaturation = colourful / (side * side);
    QVERIFY2(meanSaturation < saturation(IconColour.rgba()) / 4,
             qPrintable(QStringLiteral("saturation %1 against %2")
                            .arg(meanSaturation)
                            .arg(saturation(IconColour.rgba()))));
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
        const Strip strip = makeStrip(*painter, font, {.edge = on, .caption = caption, .neighbours = {}});
        return crop(render(*painter, strip, Parts::ContentOnly), strip.tabs[1].rect);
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
    const QString longCaption = QStringLiteral(
        "A caption far too long for any tab the strip allows, longer than its length, ünïcödé");
    const Strip strip = makeStrip(*painter, m_host.font(),
                                  {.edge = edge, .caption = longCaption, .neighbours = {}, .icon = 0});
    const QImage content = render(*painter, strip, Parts::ContentOnly, 1, &icons);
    const QRect tab = strip.tabs[1].rect;
    const QRect inkBox = boxOf(content, [](QRgb pixel) { return qAlpha(pixel) > 0; });
    QVERIFY(tab.contains(inkBox));
    QCOMPARE(countColour(content, IconColour), 16 * 16);
    QVERIFY(strip.tabs[1].elided);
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

void TabStylesTest::accessKeyIsShownAsThePlatformShowsIt_data() {
    addStyleColumn();
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("platformUnderlines");
    QTest::addColumn<QString>("shown");    // the caption as it reads, marks taken out
    QTest::addColumn<QString>("unmarked"); // a caption of the same letters without any "&"
    QTest::addColumn<bool>("expectUnderline");
    // Captions without descenders, so that an underline is the only ink below their baseline.
    const QString longCaption = QStringLiteral("&Hello world these tabs are all much too wide to fit here");
    for (const auto &[style, styleName] : Styles) {
        const auto row = [&](const char *name, Edge edge, const QString &caption, bool underlines,
                             const QString &shown, const QString &unmarked, bool expectUnderline) {
            QTest::addRow("%s/%s", styleName, name)
                << style << edge << caption << underlines << shown << unmarked << expectUnderline;
        };
        row("marked, underlined", Edge::Top, QStringLiteral("&File"), true, QStringLiteral("File"),
            QStringLiteral("File"), true);
        row("marked, hidden", Edge::Top, QStringLiteral("&File"), false, QStringLiteral("File"),
            QStringLiteral("File"), false);
        row("marked on the right edge", Edge::Right, QStringLiteral("E&dit"), true, QStringLiteral("Edit"),
            QStringLiteral("Edit"), true);
        row("double ampersand is a literal one", Edge::Top, QStringLiteral("A&&B"), true,
            QStringLiteral("A&B"), QStringLiteral("AB"), false);
        row("a last ampersand stays", Edge::Top, QStringLiteral("Save&"), true, QStringLiteral("Save&"),
            QStringLiteral("Save"), false);
        row("elided, mark kept", Edge::Top, longCaption, true, {}, QStringLiteral("Hello"), true);
    }
}

// "&" marks the access key as everywhere in Qt: its letter underlined where the platform style underlines
// access keys, the mark left out where it hides them, "&&" drawn as one "&"; an elided caption keeps its
// mark.
void TabStylesTest::accessKeyIsShownAsThePlatformShowsIt() {
    QFETCH(DrawStyle, style);
    QFETCH(Edge, edge);
    QFETCH(QString, caption);
    QFETCH(bool, platformUnderlines);
    QFETCH(QString, shown);
    QFETCH(QString, unmarked);
    QFETCH(bool, expectUnderline);
    m_style = std::make_unique<AccessKeyStyle>(platformUnderlines);
    m_host.setStyle(m_style.get());
    const auto painter = makeTabStyle(style, m_host);
    const auto inkOf = [&](const QString &text) {
        const Strip strip =
            makeStrip(*painter, m_host.font(), {.edge = edge, .caption = text, .neighbours = {}});
        const QImage content = render(*painter, strip, Parts::ContentOnly);
        return std::make_pair(boxOf(content, isInk), strip.tabs[1]);
    };
    const auto [ink, tab] = inkOf(caption);
    const QRect plainInk = inkOf(unmarked).first;
    QVERIFY(!ink.isNull() && !plainInk.isNull());
    QVERIFY(tab.rect.contains(ink));
    // Below the baseline, in the caption's reading frame: down on the top edge, to the left on the right
    // edge (which reads from top to bottom).
    const int lowest = edge == Edge::Right ? -ink.left() : ink.bottom();
    const int plainLowest = edge == Edge::Right ? -plainInk.left() : plainInk.bottom();
    if (expectUnderline)
        QVERIFY2(lowest > plainLowest,
                 qPrintable(
                     QStringLiteral("ink ends at %1, without the mark at %2").arg(lowest).arg(plainLowest)));
    else
        QCOMPARE(lowest, plainLowest);
    if (shown.isEmpty()) {
        QVERIFY(tab.elided);
        return;
    }
    // As long as the caption reads, marks taken out.
    const int along = isVertical(edge) ? ink.height() : ink.width();
    const int expected = QFontMetrics(m_host.font()).horizontalAdvance(shown);
    QVERIFY2(
        std::abs(along - expected) <= 2,
        qPrintable(QStringLiteral("ink %1 long for \"%2\", %3 long").arg(along).arg(shown).arg(expected)));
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

void TabStylesTest::mutedCaptionsKeepTheirContrast_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("recedes"); // the palette's text has contrast to spare, so muted captions recede
    // Window text, button, light, dark, mid, text, bright text, base, window.
    const QPalette light(Qt::black, QColor(212, 208, 200), Qt::white, QColor(128, 128, 128),
                         QColor(160, 160, 160), Qt::black, Qt::white, Qt::white, QColor(212, 208, 200));
    const QPalette dark(QColor(220, 220, 220), QColor(53, 53, 53), QColor(90, 90, 90), QColor(25, 25, 25),
                        QColor(40, 40, 40), Qt::white, Qt::white, QColor(42, 42, 42), QColor(53, 53, 53));
    const QPalette highContrast(Qt::white, Qt::black, Qt::white, Qt::white, QColor(128, 128, 128), Qt::white,
                                Qt::white, Qt::black, Qt::black);
    // Grey text on a grey button: already short of the contrast, so it is left as it is.
    const QPalette faint(QColor(120, 120, 120), QColor(170, 170, 170), Qt::white, QColor(100, 100, 100),
                         QColor(140, 140, 140), QColor(120, 120, 120), Qt::white, Qt::white,
                         QColor(170, 170, 170));
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QTest::newRow("light") << light << true;
    QTest::newRow("dark") << dark << true;
    QTest::newRow("Fusion's own") << fusion->standardPalette() << true;
    QTest::newRow("high contrast") << highContrast << true;
    QTest::newRow("faint text") << faint << false;
}

// DevStudio's unselected captions are mixed towards the band so that they recede, but only as far as keeps
// them at a contrast of 4.5 to 1 on it; text that has less to begin with is not mixed at all. Judged on the
// solid inside of large bold glyphs, which is drawn in the pen's own colour.
void TabStylesTest::mutedCaptionsKeepTheirContrast() {
    QFETCH(QPalette, palette);
    QFETCH(bool, recedes);
    m_host.setPalette(palette);
    QFont font = m_host.font();
    font.setPixelSize(28);
    font.setBold(true);
    m_host.setFont(font);
    const auto painter = makeTabStyle(DrawStyle::DevStudio, m_host);
    const Strip strip = makeStrip(*painter, font, {.selected = 0, .caption = QStringLiteral("HIM")});
    const QRect caption = strip.tabs[1].captionRect;
    const QImage painted = crop(render(*painter, strip), caption);
    const QRgb band = crop(render(*painter, strip, Parts::BandOnly), caption).pixel(0, 0);
    m_host.setPalette(QPalette());

    QRgb strongest = band;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (contrast(painted.pixel(x, y), band) > contrast(strongest, band))
                strongest = painted.pixel(x, y);
    const QRgb text = palette.color(QPalette::Active, QPalette::WindowText).rgb();
    const double shown = contrast(strongest, band);
    const double full = contrast(text, band);
    if (recedes) {
        QVERIFY2(shown >= 4.5,
                 qPrintable(QStringLiteral("contrast %1 (the text's own %2)").arg(shown).arg(full)));
        QVERIFY2(shown < full, qPrintable(QStringLiteral("contrast %1, as the text's own").arg(shown)));
    } else {
        QCOMPARE(QColor(strongest), QColor(text));
    }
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
    QTest::addColumn<bool>("separators");
    for (const auto &[style, styleName] : Styles) {
        QTest::addRow("%s/tabs", styleName) << style << false << false;
        QTest::addRow("%s/buttons", styleName) << style << true << false;
        QTest::addRow("%s/flat buttons with separators", styleName) << style << true << true;
    }
}

// Every metric the layout uses is given, the caption's line is the font's height, and separators leave
// room for two pixels of air on each side of their line.
void TabStylesTest::metricsArePositiveAndGrowWithTheFont() {
    QFETCH(DrawStyle, style);
    QFETCH(bool, buttons);
    QFETCH(bool, separators);
    const auto painter = makeTabStyle(style, m_host);
    StripLook look;
    look.buttons = buttons;
    look.flatButtons = separators;
    look.flatSeparators = separators;
    QFont small = m_host.font();
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(30);
    const LayoutMetrics m = painter->metrics(small, look);
    for (const int value :
         {m.rowThickness, m.paddingAlong, m.iconExtent, m.iconGap, m.captionHeight, m.minimumTabExtent,
          m.selectedRaise, m.frameWidth, m.buttonGap, m.buttonPageGap, m.arrowExtent, m.focusPaddingAlong,
          m.focusPaddingAcross, m.focusInset, m.separatorWidth, m.separatorInset, m.longestTabFloor})
        QVERIFY(value > 0);
    QVERIFY(m.rowThickness >= m.iconExtent);
    QVERIFY(m.rowThickness >= m.captionHeight);
    QCOMPARE(m.captionHeight, QFontMetrics(small).height());
    const LayoutMetrics larger = painter->metrics(large, look);
    QVERIFY(larger.rowThickness > m.rowThickness);
    QCOMPARE(larger.captionHeight, QFontMetrics(large).height());
    if (separators)
        QVERIFY2(m.buttonGap >= m.separatorWidth + 4,
                 qPrintable(
                     QStringLiteral("gap %1 around a line %2 wide").arg(m.buttonGap).arg(m.separatorWidth)));
}

// The registry is the one list of styles: one entry per value of DrawStyle, in order, each named once, each
// making a painter.
void TabStylesTest::registryListsEveryStyleByValue() {
    const auto styles = tabcontrol::drawStyles();
    QCOMPARE(qsizetype(styles.size()), qsizetype(QMetaEnum::fromType<DrawStyle>().keyCount()));
    QSet<QString> names;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        QCOMPARE(int(styles[i].value), int(i));
        QVERIFY(tabcontrol::isDrawStyle(int(i)));
        names.insert(QString::fromLatin1(styles[i].name));
        QVERIFY(makeTabStyle(styles[i].value, m_host) != nullptr);
    }
    QCOMPARE(qsizetype(names.size()), qsizetype(styles.size()));
    QVERIFY(!tabcontrol::isDrawStyle(-1));
    QVERIFY(!tabcontrol::isDrawStyle(int(styles.size())));
    QCOMPARE(tabcontrol::drawStyleCodes(), u"0 standard, 1 flat, 2 DevStudio"_s);
}

void TabStylesTest::devStudioLightFallsFromTheTopLeft_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<bool>("rightToLeft");
    for (const auto &[edge, edgeName] : Edges) {
        QTest::addRow("%s", edgeName) << edge << false;
    }
    QTest::addRow("top, right to left") << Edge::Top << true;
    QTest::addRow("bottom, right to left") << Edge::Bottom << true;
}

// DevStudio's selected tab is lit from the top left on every edge: its outline is the light colour on its
// top and left sides and the shadow on its bottom and right, but for the side open to the page.
void TabStylesTest::devStudioLightFallsFromTheTopLeft() {
    QFETCH(Edge, edge);
    QFETCH(bool, rightToLeft);
    const auto painter = makeTabStyle(DrawStyle::DevStudio, m_host);
    const Strip strip =
        makeStrip(*painter, m_host.font(), {.edge = edge, .selected = 1, .rightToLeft = rightToLeft});
    const QImage image = render(*painter, strip, Parts::WithoutContent);
    const QRect tab = strip.tabs[1].rect;
    const QRgb light = m_host.palette().color(QPalette::Light).rgb();
    const QRgb shadow = m_host.palette().color(QPalette::Shadow).rgb();
    const struct {
        Edge openTowardsPage;
        QPoint at;
        QRgb expected;
        const char *side;
    } sides[] = {
        {Edge::Bottom, QPoint(tab.center().x(), tab.top()), light, "top"},
        {Edge::Right, QPoint(tab.left(), tab.center().y()), light, "left"},
        {Edge::Top, QPoint(tab.center().x(), tab.bottom()), shadow, "bottom"},
        {Edge::Left, QPoint(tab.right(), tab.center().y()), shadow, "right"},
    };
    for (const auto &side : sides) {
        // The side that faces the page is open into it: the tab's edge and its page side are opposite.
        if (side.openTowardsPage == edge) {
            continue;
        }
        QVERIFY2(image.pixel(side.at) == side.expected, qPrintable(QStringLiteral("the %1 side is %2, not %3")
                                                                       .arg(QLatin1String(side.side))
                                                                       .arg(image.pixel(side.at), 0, 16)
                                                                       .arg(side.expected, 0, 16)));
    }
}

void TabStylesTest::unknownStyleIsRefused() {
    try {
        makeTabStyle(static_cast<DrawStyle>(7), m_host);
        QFAIL("a style outside 0..2 was made");
    } catch (const strip::Failure &failure) {
        QVERIFY2(failure.description().contains(QLatin1Char('7')), qPrintable(failure.description()));
    }
}

void TabStylesTest::keptCaptionsFollowEveryChange_data() {
    addStyleColumn();
    QTest::addColumn<QString>("change");
    for (const auto &[style, styleName] : Styles)
        for (const char *change : {"nothing", "text", "access key", "font", "room", "whole again"})
            QTest::addRow("%s/%s", styleName, change) << style << QString::fromLatin1(change);
}

// The captions a strip keeps between paints (PreparedCaption) never show stale text: after a change of the
// text, the font or the room, a strip painted with the captions it kept looks exactly like one painted
// afresh, whichever of the two ways (laid out once, or drawn with its access key) the caption takes.
void TabStylesTest::keptCaptionsFollowEveryChange() {
    QFETCH(DrawStyle, style);
    QFETCH(QString, change);
    const auto painter = makeTabStyle(style, m_host);
    const QString longCaption = QStringLiteral("A caption cut short by the tab it is in, as it must be");
    StripRequest request{.selected = 0, .caption = longCaption, .neighbours = QStringLiteral("Page")};
    std::vector<PreparedCaption> kept(TabCount);
    const auto keeping = [&](Strip strip) {
        for (std::size_t i = 0; i < strip.tabs.size(); ++i)
            strip.tabs[i].caption = &kept[i];
        return strip;
    };
    Strip strip = makeStrip(*painter, m_host.font(), request);
    QVERIFY(strip.tabs[1].elided);
    render(*painter, keeping(strip));

    if (change == QLatin1String("text") || change == QLatin1String("access key")) {
        request.caption = change == QLatin1String("text")
                              ? QStringLiteral("A caption of other words, cut as well")
                              : QStringLiteral("A &caption cut short by the tab");
        strip = makeStrip(*painter, m_host.font(), request);
    } else if (change == QLatin1String("font")) {
        // The same places, another font: the caption has to be fitted again.
        QFont bold = m_host.font();
        bold.setBold(true);
        m_host.setFont(bold);
    } else if (change == QLatin1String("room")) {
        strip.tabs[1].captionWidth -= 20;
    } else if (change == QLatin1String("whole again")) {
        request.caption = QStringLiteral("Short");
        strip = makeStrip(*painter, m_host.font(), request);
        QVERIFY(!strip.tabs[1].elided);
    }
    const QImage fromKept = render(*painter, keeping(strip));
    const QImage afresh = render(*painter, strip);
    QCOMPARE(differenceBox(fromKept, afresh), QRect());
}

void TabStylesTest::keptPageFrameIsTheStylesOwnDrawing_data() {
    QTest::addColumn<QString>("platformStyle");
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<qreal>("ratio");
    for (const char *platformStyle : {"Fusion", "Windows"})
        for (const auto &[edge, edgeName] : Edges)
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s/%s/x%.0f", platformStyle, edgeName, ratio)
                    << QString::fromLatin1(platformStyle) << edge << ratio;
}

// The Standard style keeps its drawing of the page frame and copies it on later paints: each copy must be
// what the platform style draws for the frame as it is now, through a change of palette, of state and of
// size.
void TabStylesTest::keptPageFrameIsTheStylesOwnDrawing() {
    QFETCH(QString, platformStyle);
    QFETCH(Edge, edge);
    QFETCH(qreal, ratio);
    m_style.reset(QStyleFactory::create(platformStyle));
    QVERIFY(m_style);
    m_host.setStyle(m_style.get());
    const auto painter = makeTabStyle(DrawStyle::Standard, m_host);
    const auto styleOwn = [&](const Strip &strip) {
        return pageFrameAsTheStyleDrawsIt(m_host, strip.layout, edge, strip.size, ratio);
    };
    const QPalette changed = unlikeAnyStyle();
    const std::function<void()> steps[] = {
        [] {},
        [] {}, // painted again: the kept copy
        [&] { m_host.setPalette(changed); },
        [&] { m_host.setEnabled(false); },
        [&] { m_host.setEnabled(true); },
    };
    int step = 0;
    for (const auto &change : steps) {
        change();
        for (const int thickness : {StripThickness, StripThickness + 17}) {
            const Strip strip = makeStrip(*painter, m_host.font(), {.edge = edge, .thickness = thickness});
            QImage kept = blankImage(strip.size, ratio, Clear);
            {
                QPainter onImage(&kept);
                painter->paintPageFrame(onImage, strip.layout, strip.look);
            }
            const QImage own = styleOwn(strip);
            QVERIFY2(kept == own,
                     qPrintable(QStringLiteral("step %1, thickness %2: the frames differ over %3")
                                    .arg(step)
                                    .arg(thickness)
                                    .arg(describe(differenceBox(kept, own)))));
        }
        ++step;
    }
}

void TabStylesTest::keptTabShapesAreTheStylesOwnDrawing_data() {
    QTest::addColumn<QString>("platformStyle");
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<qreal>("ratio");
    for (const char *platformStyle : {"Fusion", "Windows", "state coloured"})
        for (const auto &[edge, edgeName] : Edges)
            for (const Mode mode : Modes)
                for (const bool multiLine : {false, true})
                    for (const bool rightToLeft : {false, true})
                        for (const qreal ratio : {1.0, 2.0})
                            QTest::addRow("%s/%s/%s/%s/%s/x%.0f", platformStyle, edgeName,
                                          qPrintable(modeName(mode)), multiLine ? "rows" : "one row",
                                          rightToLeft ? "right to left" : "left to right", ratio)
                                << QString::fromLatin1(platformStyle) << edge << mode << multiLine
                                << rightToLeft << ratio;
}

// The Standard style keeps its drawing of each kind of tab shape (or button panel) and copies it where such
// a tab lies. The
// copies are laid down over the band, the frame and each other's edges in the order the tabs are painted,
// and the whole strip must come out exactly as when the platform style draws every tab itself (which the
// strip does when the pixmap cache can keep nothing): on the first paint, which makes the copies, on the
// next, which reuses them, and after a change of palette and of state.
void TabStylesTest::keptTabShapesAreTheStylesOwnDrawing() {
    QFETCH(QString, platformStyle);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(bool, multiLine);
    QFETCH(bool, rightToLeft);
    QFETCH(qreal, ratio);
    m_style.reset(platformStyle == QLatin1String("state coloured") ? new StateColouredStyle
                                                                   : QStyleFactory::create(platformStyle));
    QVERIFY(m_style);
    m_host.setStyle(m_style.get());
    const auto painter = makeTabStyle(DrawStyle::Standard, m_host);
    // Every position in a row, the selected tab and its neighbours, the pointer over a tab, one pressed and
    // one with the focus.
    const auto strip = [&] {
        return makeStrip(*painter, m_host.font(),
                         {.edge = edge,
                          .mode = mode,
                          .selected = 4,
                          .hot = 2,
                          .pressed = 6,
                          .focused = 4,
                          .rightToLeft = rightToLeft,
                          .multiLine = multiLine,
                          .count = multiLine ? 9 : 3,
                          .neighbours = QStringLiteral("T")});
    };
    const int cacheLimit = QPixmapCache::cacheLimit();
    const auto drawnByTheStyle = [&] {
        QPixmapCache::setCacheLimit(0);
        const QImage image = render(*painter, strip(), Parts::Everything, ratio);
        QPixmapCache::setCacheLimit(cacheLimit);
        return image;
    };
    const QPalette changed = unlikeAnyStyle();
    const std::function<void()> steps[] = {
        [] {},
        [&] { m_host.setPalette(changed); },
        [&] { m_host.setEnabled(false); },
        [&] { m_host.setEnabled(true); },
        [&] { m_host.setPalette(QPalette()); },
    };
    // First the strip as the style draws it at each step, then the same steps with the copies kept from one
    // step to the next.
    std::vector<QImage> own;
    for (const auto &change : steps) {
        change();
        own.push_back(drawnByTheStyle());
    }
    QPixmapCache::clear();
    for (std::size_t step = 0; step < own.size(); ++step) {
        steps[step]();
        for (const char *paint : {"first", "second"}) {
            const QImage kept = render(*painter, strip(), Parts::Everything, ratio);
            const QRect off = differenceBox(kept, own[step], ShapeRounding);
            QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("step %1, %2 paint: the strips differ over %3")
                                                   .arg(step)
                                                   .arg(QLatin1String(paint))
                                                   .arg(describe(off))));
        }
    }
}

void TabStylesTest::keptPageFrameIsTheStylesOwnDrawingAtAnySize_data() {
    QTest::addColumn<QString>("platformStyle");
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<qreal>("ratio");
    for (const char *platformStyle : {"Fusion", "Windows", "state coloured"})
        for (const auto &[edge, edgeName] : Edges)
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s/%s/x%.0f", platformStyle, edgeName, ratio)
                    << QString::fromLatin1(platformStyle) << edge << ratio;
}

// The page frame laid down from what the Standard style keeps of it is the platform style's own drawing at
// every size, down to a pixel and below the size of the pieces it is kept in, in each palette and state, on
// the paint that keeps it and on the next.
void TabStylesTest::keptPageFrameIsTheStylesOwnDrawingAtAnySize() {
    QFETCH(QString, platformStyle);
    QFETCH(Edge, edge);
    QFETCH(qreal, ratio);
    m_style = platformStyleNamed(platformStyle);
    QVERIFY(m_style);
    m_host.setStyle(m_style.get());
    const auto painter = makeTabStyle(DrawStyle::Standard, m_host);
    StripLook look;
    look.edge = edge;
    const int frameWidth = painter->metrics(m_host.font(), look).frameWidth;
    constexpr int BandThickness = 24;
    const QSize frameSizes[] = {{1, 1},   {2, 3},   {7, 5},    {16, 16},  {17, 17},
                                {18, 30}, {40, 17}, {123, 45}, {301, 199}};
    for (const QPalette &palette : {QPalette(), unlikeAnyStyle()}) {
        m_host.setPalette(palette);
        for (const bool enabled : {true, false}) {
            m_host.setEnabled(enabled);
            for (const QSize frameSize : frameSizes) {
                const TabLayout layout = frameBesideABand(edge, frameSize, BandThickness, frameWidth);
                const QSize size = layout.stripRect.size();
                const QImage own = pageFrameAsTheStyleDrawsIt(m_host, layout, edge, size, ratio);
                for (const char *paint : {"first", "second"}) {
                    QImage kept = blankImage(size, ratio, Clear);
                    {
                        QPainter onImage(&kept);
                        painter->paintPageFrame(onImage, layout, look);
                    }
                    QVERIFY2(
                        kept == own,
                        qPrintable(
                            QStringLiteral("%1 palette, %2, frame %3, %4 paint: the frames differ over %5")
                                .arg(palette == QPalette() ? QLatin1String("default")
                                                           : QLatin1String("changed"),
                                     enabled ? QLatin1String("enabled") : QLatin1String("disabled"),
                                     describe(QRect(QPoint(), frameSize)), QLatin1String(paint),
                                     describe(differenceBox(kept, own)))));
                }
            }
        }
    }
}

void TabStylesTest::keptTabShapesAreTheStylesOwnDrawingAtAnySize_data() {
    QTest::addColumn<QString>("platformStyle");
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<qreal>("ratio");
    for (const char *platformStyle : {"Fusion", "Windows", "state coloured"})
        for (const auto &[edge, edgeName] : Edges)
            for (const Mode mode : Modes)
                for (const qreal ratio : {1.0, 2.0})
                    QTest::addRow("%s/%s/%s/x%.0f", platformStyle, edgeName, qPrintable(modeName(mode)),
                                  ratio)
                        << QString::fromLatin1(platformStyle) << edge << mode << ratio;
}

// A tab shape or button panel laid down from what the Standard style keeps of it is the platform style's
// own drawing (within the rounding of a shape laid down whole) at every length and thickness, down to a
// pixel and below the size of the pieces it is kept in, in every state, palette and position in its row.
void TabStylesTest::keptTabShapesAreTheStylesOwnDrawingAtAnySize() {
    QFETCH(QString, platformStyle);
    QFETCH(Edge, edge);
    QFETCH(Mode, mode);
    QFETCH(qreal, ratio);
    m_style = platformStyleNamed(platformStyle);
    QVERIFY(m_style);
    m_host.setStyle(m_style.get());
    const auto painter = makeTabStyle(DrawStyle::Standard, m_host);
    StripLook look;
    look.edge = edge;
    look.buttons = mode != Mode::Tabs;
    look.flatButtons = mode == Mode::FlatButtons;
    // Room around the tab for the selected tab's reach over the page frame and ink past the shape.
    constexpr int Room = 8;
    // Along the strip, then across it.
    const QSize tabSizes[] = {{1, 1},   {3, 2},    {16, 24}, {17, 24}, {18, 24},
                              {47, 24}, {333, 24}, {60, 3},  {24, 90}};
    const std::function<void(TabPaintInfo &)> states[] = {
        [](TabPaintInfo &) {},
        [](TabPaintInfo &tab) { tab.selected = true; },
        [](TabPaintInfo &tab) { tab.hot = true; },
        [](TabPaintInfo &tab) { tab.pressed = tab.focused = true; },
    };
    const int cacheLimit = QPixmapCache::cacheLimit();
    const auto paint = [&](const TabPaintInfo &tab, QSize size) {
        QImage image = blankImage(size, ratio, Clear);
        QPainter onImage(&image);
        painter->paintTabBackground(onImage, tab, look);
        return image;
    };
    for (const QPalette &palette : {QPalette(), unlikeAnyStyle()}) {
        m_host.setPalette(palette);
        for (const bool enabled : {true, false}) {
            m_host.setEnabled(enabled);
            int position = 0;
            for (const QSize tabSize : tabSizes) {
                for (std::size_t state = 0; state < std::size(states); ++state) {
                    TabPaintInfo tab;
                    tab.rect = QRect(QPoint(Room, Room), isVertical(edge) ? tabSize.transposed() : tabSize);
                    tab.firstInRow = position % 4 == 0 || position % 4 == 1;
                    tab.lastInRow = position % 4 == 0 || position % 4 == 2;
                    tab.selectedAfter = position % 3 == 1;
                    ++position;
                    states[state](tab);
                    const QSize size = tab.rect.size() + QSize(2 * Room, 2 * Room);
                    QPixmapCache::setCacheLimit(0);
                    const QImage own = paint(tab, size);
                    QPixmapCache::setCacheLimit(cacheLimit);
                    for (const char *time : {"first", "second"}) {
                        const QImage kept = paint(tab, size);
                        const QRect off = differenceBox(kept, own, ShapeRounding);
                        QVERIFY2(
                            off.isEmpty(),
                            qPrintable(
                                QStringLiteral("%1, %2 tab %3 in state %4, %5 paint: they differ over %6")
                                    .arg(enabled ? QLatin1String("enabled") : QLatin1String("disabled"),
                                         palette == QPalette() ? QLatin1String("default palette")
                                                               : QLatin1String("changed palette"),
                                         describe(tab.rect), QString::number(state), QLatin1String(time),
                                         describe(off))));
                    }
                }
            }
        }
    }
}

void TabStylesTest::keptDrawingsStayBoundedThroughAResizeDrag_data() {
    QTest::addColumn<QString>("platformStyle");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<qreal>("ratio");
    for (const char *platformStyle : {"Fusion", "Windows", "state coloured"})
        for (const Mode mode : {Mode::Tabs, Mode::Buttons})
            for (const bool multiLine : {false, true})
                for (const qreal ratio : {1.0, 2.0})
                    QTest::addRow("%s/%s/%s/x%.0f", platformStyle, qPrintable(modeName(mode)),
                                  multiLine ? "rows" : "one row", ratio)
                        << QString::fromLatin1(platformStyle) << mode << multiLine << ratio;
}

// A strip dragged through 200 sizes, as by a window's corner, painted at each: the Standard style's kept
// drawings never hold more than their bound, never a copy of the page frame at full size, and (on one row,
// where the tabs keep their lengths) no more after the drag than after its first size; the shared pixmap
// cache keeps what another widget put there.
void TabStylesTest::keptDrawingsStayBoundedThroughAResizeDrag() {
    QFETCH(QString, platformStyle);
    QFETCH(Mode, mode);
    QFETCH(bool, multiLine);
    QFETCH(qreal, ratio);
    m_style = platformStyleNamed(platformStyle);
    QVERIFY(m_style);
    m_host.setStyle(m_style.get());
    const auto painter = makeTabStyle(DrawStyle::Standard, m_host);
    const auto *standard = dynamic_cast<const StandardStyle *>(painter.get());
    QVERIFY(standard);
    QPixmap another(64, 64);
    another.fill(Qt::darkGreen);
    const QPixmapCache::Key anothersKey = QPixmapCache::insert(another);
    constexpr int Sizes = 200;
    KeptDrawings::Holding afterFirstSize;
    qint64 smallestFrameBytes = std::numeric_limits<qint64>::max();
    for (int step = 0; step < Sizes; ++step) {
        const Strip strip = makeStrip(*painter, m_host.font(),
                                      {.mode = mode,
                                       .selected = 1,
                                       .hot = 2,
                                       .multiLine = multiLine,
                                       .count = multiLine ? 9 : 3,
                                       .thickness = StripThickness + step % 37,
                                       .length = StripLength + step});
        render(*painter, strip, Parts::Everything, ratio);
        const QSize frame = strip.layout.pageFrame.size();
        smallestFrameBytes =
            std::min(smallestFrameBytes, qint64(frame.width()) * frame.height() * 4 * qRound(ratio * ratio));
        const KeptDrawings::Holding held = standard->keptDrawings().holding();
        const QString where =
            QStringLiteral("size %1: %2 copies, %3 bytes").arg(step).arg(held.copies).arg(held.bytes);
        QVERIFY2(held.copies <= KeptDrawings::MostCopies && held.bytes <= KeptDrawings::MostBytes,
                 qPrintable(where));
        if (step == 0)
            afterFirstSize = held;
        else if (!multiLine)
            QVERIFY2(held.copies == afterFirstSize.copies && held.bytes == afterFirstSize.bytes,
                     qPrintable(where));
    }
    const KeptDrawings::Holding held = standard->keptDrawings().holding();
    QVERIFY2(held.bytes < smallestFrameBytes, qPrintable(QString::number(held.bytes)));
    QPixmap found;
    QVERIFY(QPixmapCache::find(anothersKey, &found));
    QPixmapCache::remove(anothersKey);
}

QTEST_MAIN(TabStylesTest)
#include "tst_tabstyles.moc"
