// The real strip, shown in a window with the real icon list, checked on the pixels it puts on the screen:
// for every drawing style, alignment and button mode, grabbed at the screen's scale and rendered at twice it.

#include "components/tabcontrol/tabgeometry.h"
#include "mervane/iconlist/iconlist.h"
#include "mervane/tabs/tabcontrol.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(mervane::TabControl::DrawStyle)
Q_DECLARE_METATYPE(mervane::TabControl::Edge)

namespace {

// The host window's own colour: no palette and no icon uses it, so a pixel of it is one nothing painted.
const QColor Marker(255, 0, 255);

// Where the strip sits in its window, and its length along the tabs and its thickness across them.
const QPoint StripOrigin(10, 10);
constexpr int StripLength = 400;
constexpr int StripThickness = 180;
// Around the strip, the window shows this much of its own colour on every side.
constexpr int HostMargin = 10;
// How far into the page the frame around it may reach; beyond that the page is the page's.
constexpr int FrameAllowance = 2;

constexpr int TabCount = 4;
constexpr int SelectedTab = 2;
constexpr int ComparedTab = 3; // not selected, and showing the same caption and icon as the selected one

// A window that paints itself in the marker colour, leaving its palette, and so the strip's, as it was.
class MarkerHost : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Marker);
    }
};

// A shown strip of four tabs alike in caption and icon, the second selected, away from the focus so that what
// marks the selected tab is its selected look alone.
struct ShownStrip {
    MarkerHost host;
    mervane::TabControl *strip = nullptr;

    ShownStrip(mervane::TabControl::DrawStyle style, mervane::TabControl::Edge edge, bool buttons) {
        const QSize size = tabcontrol::isVertical(edge) ? QSize(StripThickness, StripLength)
                                                        : QSize(StripLength, StripThickness);
        host.resize(size + QSize(2 * HostMargin, 2 * HostMargin));
        auto *icons = new mervane::IconList(&host);
        strip = new mervane::TabControl(&host);
        strip->setFocusPolicy(Qt::NoFocus);
        strip->setGeometry(QRect(StripOrigin, size));
        strip->setIconList(icons);
        for (int i = 1; i <= TabCount; ++i)
            strip->appendTab(QStringLiteral("Page"), 0, QStringLiteral("K%1").arg(i));
        strip->setDrawStyle(style);
        strip->setAlignment(edge);
        strip->setButtons(buttons);
        strip->setSelectedTabIndex(SelectedTab);
    }

    // The window's pixels: grabbed at the screen's own scale, or rendered into an image at another.
    QImage pixels(qreal ratio) {
        if (ratio == 1)
            return host.grab().toImage();
        QImage image(host.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        host.render(&image);
        return image;
    }

    // A rectangle in the strip's coordinates, in the window's.
    QRect inHost(const QRect &rect) const { return rect.translated(strip->pos()); }
};

QRect inDevicePixels(const QRect &logical, qreal ratio) {
    return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio, logical.height() * ratio)
        .toAlignedRect();
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The first pixel of `area` (logical, in the window) that is not the marker colour, or of the whole image
// outside `area` when `outside` is set, described; empty when there is none.
QString paintedPixel(const QImage &image, const QRect &area, bool outside) {
    const qreal ratio = image.devicePixelRatio();
    const QRect device = inDevicePixels(area, ratio);
    const QRect scan = outside ? image.rect() : device.intersected(image.rect());
    for (int y = scan.top(); y <= scan.bottom(); ++y) {
        for (int x = scan.left(); x <= scan.right(); ++x) {
            if (outside && device.contains(x, y))
                continue;
            if (image.pixelColor(x, y) != Marker)
                return QStringLiteral("device pixel %1,%2 is %3")
                    .arg(x)
                    .arg(y)
                    .arg(image.pixelColor(x, y).name());
        }
    }
    return {};
}

// The part of the selected tab that matches another tab's rectangle: the selected one stands out of its row
// towards the strip's edge and along both sides, so its rectangle is larger; this is it without that, laid
// against the page side like the other tab.
QRect withoutRaise(const QRect &selected, const QRect &other, mervane::TabControl::Edge edge) {
    QRect core = selected;
    if (tabcontrol::isVertical(edge)) {
        core.setTop(selected.top() + (selected.height() - other.height()) / 2);
        core.setHeight(other.height());
        if (edge == mervane::TabControl::Edge::Left)
            core.setLeft(selected.right() - other.width() + 1);
        core.setWidth(other.width());
    } else {
        core.setLeft(selected.left() + (selected.width() - other.width()) / 2);
        core.setWidth(other.width());
        if (edge == mervane::TabControl::Edge::Top)
            core.setTop(selected.bottom() - other.height() + 1);
        core.setHeight(other.height());
    }
    return core;
}

// How many pixels of two equally large areas of the image differ.
int differingPixels(const QImage &image, const QRect &a, const QRect &b) {
    const qreal ratio = image.devicePixelRatio();
    const QImage first = image.copy(inDevicePixels(a, ratio));
    const QImage second = image.copy(inDevicePixels(b, ratio));
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            differing += first.pixel(x, y) != second.pixel(x, y) ? 1 : 0;
    return differing;
}

int distinctColours(const QImage &image, const QRect &logical) {
    const QImage area = image.copy(inDevicePixels(logical, image.devicePixelRatio()));
    QSet<QRgb> colours;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            colours.insert(area.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Whether `tab` lies between the strip's `edge` and the page.
bool liesAlongEdge(const QRect &tab, const QRect &page, mervane::TabControl::Edge edge) {
    switch (edge) {
    case mervane::TabControl::Edge::Top:
        return tab.bottom() < page.top();
    case mervane::TabControl::Edge::Left:
        return tab.right() < page.left();
    case mervane::TabControl::Edge::Bottom:
        return tab.top() > page.bottom();
    case mervane::TabControl::Edge::Right:
        return tab.left() > page.right();
    }
    return false;
}

// How far the tabs' outer side stays from the strip's `edge`.
int distanceFromEdge(const QRect &tabs, QSize strip, mervane::TabControl::Edge edge) {
    switch (edge) {
    case mervane::TabControl::Edge::Top:
        return tabs.top();
    case mervane::TabControl::Edge::Left:
        return tabs.left();
    case mervane::TabControl::Edge::Bottom:
        return strip.height() - 1 - tabs.bottom();
    case mervane::TabControl::Edge::Right:
        return strip.width() - 1 - tabs.right();
    }
    return -1;
}

} // namespace

class TabRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void paintsOnlyTheStripAndLeavesThePage_data() { addCases(); }
    void paintsOnlyTheStripAndLeavesThePage();
    void rowsLieAlongTheChosenEdge_data() { addCases(); }
    void rowsLieAlongTheChosenEdge();
    void selectedTabStandsOut_data() { addCases(); }
    void selectedTabStandsOut();

private:
    // Every style, alignment and button mode at the screen's scale, and a few at twice it.
    static void addCases();
    // The strip of the current case, shown, and its pixels at the case's scale.
    struct Case {
        std::unique_ptr<ShownStrip> shown;
        QImage image;
        mervane::TabControl::Edge edge = mervane::TabControl::Edge::Top;
        qreal ratio = 1;
    };
    static bool showCase(Case &shownCase);
};

void TabRenderingTest::addCases() {
    QTest::addColumn<mervane::TabControl::DrawStyle>("style");
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<qreal>("ratio");
    const std::pair<mervane::TabControl::DrawStyle, const char *> styles[] = {
        {mervane::TabControl::DrawStyle::Standard, "standard"},
        {mervane::TabControl::DrawStyle::Flat, "flat"},
        {mervane::TabControl::DrawStyle::DevStudio, "devstudio"}};
    const std::pair<mervane::TabControl::Edge, const char *> edges[] = {
        {mervane::TabControl::Edge::Top, "top"},
        {mervane::TabControl::Edge::Left, "left"},
        {mervane::TabControl::Edge::Bottom, "bottom"},
        {mervane::TabControl::Edge::Right, "right"}};
    for (const auto &[style, styleName] : styles) {
        for (const auto &[edge, edgeName] : edges) {
            QTest::addRow("%s/%s/tabs", styleName, edgeName) << style << edge << false << qreal(1);
            QTest::addRow("%s/%s/buttons", styleName, edgeName) << style << edge << true << qreal(1);
        }
    }
    QTest::addRow("standard/top/tabs at ratio 2")
        << mervane::TabControl::DrawStyle::Standard << mervane::TabControl::Edge::Top << false << qreal(2);
    QTest::addRow("flat/left/buttons at ratio 2")
        << mervane::TabControl::DrawStyle::Flat << mervane::TabControl::Edge::Left << true << qreal(2);
    QTest::addRow("devstudio/right/tabs at ratio 2")
        << mervane::TabControl::DrawStyle::DevStudio << mervane::TabControl::Edge::Right << false << qreal(2);
}

bool TabRenderingTest::showCase(Case &shownCase) {
    QFETCH(mervane::TabControl::DrawStyle, style);
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(bool, buttons);
    QFETCH(qreal, ratio);
    shownCase.edge = edge;
    shownCase.ratio = ratio;
    shownCase.shown = std::make_unique<ShownStrip>(style, edge, buttons);
    shownCase.shown->host.show();
    if (!QTest::qWaitForWindowExposed(&shownCase.shown->host))
        return false;
    shownCase.image = shownCase.shown->pixels(ratio);
    return shownCase.image.size() == shownCase.shown->host.size() * ratio;
}

// Nothing lands outside the strip, and the page is left to the page: what lies behind the strip shows there,
// but for the frame's edge.
void TabRenderingTest::paintsOnlyTheStripAndLeavesThePage() {
    Case shown;
    QVERIFY(showCase(shown));
    const mervane::TabControl &strip = *shown.shown->strip;
    QCOMPARE(paintedPixel(shown.image, strip.geometry(), true), QString());

    const QRect page = strip.pageRect();
    QVERIFY(!page.isEmpty());
    const QRect pageInterior =
        shown.shown->inHost(page).adjusted(FrameAllowance, FrameAllowance, -FrameAllowance, -FrameAllowance);
    QCOMPARE(paintedPixel(shown.image, pageInterior, false), QString());
}

// The rows run along the chosen edge, reaching it, between it and the page, and every tab shows its caption
// and icon where it lies.
void TabRenderingTest::rowsLieAlongTheChosenEdge() {
    Case shown;
    QVERIFY(showCase(shown));
    const mervane::TabControl &strip = *shown.shown->strip;
    const QRect page = strip.pageRect();
    QRect allTabs;
    for (int index = 1; index <= TabCount; ++index) {
        const QRect tab = strip.tabRect(index);
        QVERIFY2(strip.rect().contains(tab), qPrintable(describe(tab)));
        QVERIFY2(liesAlongEdge(tab, page, shown.edge),
                 qPrintable(describe(tab) + QStringLiteral(" against page ") + describe(page)));
        QVERIFY2(distinctColours(shown.image, shown.shown->inHost(tab)) > 2, qPrintable(describe(tab)));
        allTabs |= tab;
    }
    QCOMPARE(distanceFromEdge(allTabs, strip.size(), shown.edge), 0);
}

// The selected tab looks unlike another tab with the same caption and icon, over most of its area.
void TabRenderingTest::selectedTabStandsOut() {
    Case shown;
    QVERIFY(showCase(shown));
    const mervane::TabControl &strip = *shown.shown->strip;
    const QRect other = strip.tabRect(ComparedTab);
    const QRect selected = withoutRaise(strip.tabRect(SelectedTab), other, shown.edge);
    QCOMPARE(selected.size(), other.size());
    const QRect otherPixels = inDevicePixels(other, shown.ratio);
    const int area = otherPixels.width() * otherPixels.height();
    const int differing =
        differingPixels(shown.image, shown.shown->inHost(selected), shown.shown->inHost(other));
    QVERIFY2(
        differing * 2 > area,
        qPrintable(QStringLiteral("%1 of %2 pixels differ from the other tab's").arg(differing).arg(area)));
}

QTEST_MAIN(TabRenderingTest)
#include "tst_tabrendering.moc"
