// The tab strip's pure layout: rows, rectangles, scrolling and the page area, checked as readable strings.

#include "components/tabcontrol/tablayout.h"

#include <QStringList>
#include <QTest>

#include <limits>

using namespace tabcontrol;

Q_DECLARE_METATYPE(tabcontrol::Edge)

namespace {

// Metrics with round numbers and no padding or minimum, so that a tab's extent is its text width.
LayoutMetrics plainMetrics() {
    LayoutMetrics m;
    m.rowThickness = 20;
    m.paddingAlong = 0;
    m.iconExtent = 16;
    m.iconGap = 4;
    m.minimumTabExtent = 0;
    m.selectedRaise = 2;
    m.frameWidth = 2;
    m.buttonGap = 3;
    m.buttonPageGap = 3;
    m.arrowExtent = 10; // the pair is 20 long
    return m;
}

std::vector<TabMeasure> tabsOfExtents(const QList<int> &extents) {
    std::vector<TabMeasure> tabs;
    for (int extent : extents)
        tabs.push_back({extent, false});
    return tabs;
}

QList<int> repeated(int extent, int count) {
    return QList<int>(count, extent);
}

QString rectText(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString rectsText(const std::vector<QRect> &rects) {
    QStringList parts;
    for (const QRect &r : rects)
        parts << rectText(r);
    return parts.join(QLatin1String(" | "));
}

QString rowsText(const std::vector<int> &rows) {
    QStringList parts;
    for (int row : rows)
        parts << QString::number(row);
    return parts.join(QLatin1Char(' '));
}

QString scrollText(const TabLayout &layout) {
    QStringList parts;
    if (layout.canScrollBack)
        parts << QStringLiteral("back");
    if (layout.canScrollForward)
        parts << QStringLiteral("forward");
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char(' '));
}

// Non-negative and wholly within a strip of the given size (a zero-length rectangle may touch the far side).
bool liesInside(const QRect &r, QSize strip) {
    return r.width() >= 0 && r.height() >= 0 && r.x() >= 0 && r.y() >= 0 &&
           r.x() + r.width() <= strip.width() && r.y() + r.height() <= strip.height();
}

} // namespace

class TabLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void tabExtentFromMeasure_data();
    void tabExtentFromMeasure();
    void singleLine_data();
    void singleLine();
    void multiLine_data();
    void multiLine();
    void fullRowsEndAtTheStripEnd_data();
    void fullRowsEndAtTheStripEnd();
    void edges_data();
    void edges();
    void pageArea_data();
    void pageArea();
    void areasStayInsideTheStrip_data();
    void areasStayInsideTheStrip();
    void hugeCaptionsDoNotOverflow();
};

void TabLayoutTest::tabExtentFromMeasure_data() {
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<int>("expected");

    // Default metrics: padding 6 on each side, icon 16, gap 4, minimum 24.
    QTest::newRow("text only") << 50 << false << 62;
    QTest::newRow("icon and text, with the gap") << 50 << true << 82;
    QTest::newRow("icon without text, no gap") << 0 << true << 28;
    QTest::newRow("short text takes the minimum") << 5 << false << 24;
    QTest::newRow("neither icon nor text takes the minimum") << 0 << false << 24;
    QTest::newRow("negative width counts as no text") << -10 << true << 28;
}

void TabLayoutTest::tabExtentFromMeasure() {
    QFETCH(int, textWidth);
    QFETCH(bool, hasIcon);
    QFETCH(int, expected);

    QCOMPARE(tabExtent({textWidth, hasIcon}, LayoutMetrics{}), expected);
}

void TabLayoutTest::singleLine_data() {
    QTest::addColumn<QList<int>>("extents");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("requestedFirst");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<int>("firstVisible");
    QTest::addColumn<QString>("scroll");

    const QList<int> three{50, 60, 70};
    const QList<int> sixOf50 = repeated(50, 6);
    const QString noArrows = QStringLiteral("0,0 0x0");

    // Tab mode: the row lies below the 2-pixel raise; the selected tab grows by 2 up and to both sides,
    // but not past the band's ends.
    QTest::newRow("fits, first selected")
        << three << 300 << 0 << 0 << false << "0,0 52x22 | 50,2 60x20 | 110,2 70x20"
        << "0,0 300x22" << noArrows << 0 << "none";
    QTest::newRow("fits, middle tab raised on both sides")
        << three << 300 << 1 << 0 << false << "0,2 50x20 | 48,0 64x22 | 110,2 70x20"
        << "0,0 300x22" << noArrows << 0 << "none";
    QTest::newRow("fits exactly, raise stops at the end")
        << three << 180 << 2 << 0 << false << "0,2 50x20 | 50,2 60x20 | 108,0 72x22"
        << "0,0 180x22" << noArrows << 0 << "none";
    QTest::newRow("fits, stale scroll position ignored")
        << three << 300 << 0 << 2 << false << "0,0 52x22 | 50,2 60x20 | 110,2 70x20"
        << "0,0 300x22" << noArrows << 0 << "none";
    QTest::newRow("selection out of range raises nothing")
        << three << 300 << 7 << 0 << false << "0,2 50x20 | 50,2 60x20 | 110,2 70x20"
        << "0,0 300x22" << noArrows << 0 << "none";
    QTest::newRow("buttons fit with gaps, no raise")
        << three << 300 << 1 << 0 << true << "0,0 50x20 | 53,0 60x20 | 116,0 70x20"
        << "0,0 300x20" << noArrows << 0 << "none";

    // One pixel short: the arrows take the band's last 20 pixels.
    QTest::newRow("one pixel too short scrolls, band shortened")
        << three << 179 << 0 << 0 << false << "0,0 52x22 | 50,2 60x20 | 110,2 70x20"
        << "0,0 159x22"
        << "159,2 20x20" << 0 << "forward";
    QTest::newRow("selected after the view scrolls forward")
        << sixOf50 << 150 << 4 << 0 << false
        << "-150,2 50x20 | -100,2 50x20 | -50,2 50x20 | 0,2 50x20 | 48,0 54x22 | 100,2 50x20"
        << "0,0 130x22"
        << "130,2 20x20" << 3 << "back forward";
    QTest::newRow("selected before the view scrolls back")
        << sixOf50 << 150 << 1 << 4 << false
        << "-50,2 50x20 | 0,0 52x22 | 50,2 50x20 | 100,2 50x20 | 150,2 50x20 | 200,2 50x20"
        << "0,0 130x22"
        << "130,2 20x20" << 1 << "back forward";
    QTest::newRow("last selected leaves no empty tail")
        << sixOf50 << 150 << 5 << 5 << false
        << "-200,2 50x20 | -150,2 50x20 | -100,2 50x20 | -50,2 50x20 | 0,2 50x20 | 48,0 54x22"
        << "0,0 130x22"
        << "130,2 20x20" << 4 << "back";
    QTest::newRow("selected ending exactly at the band's end is in view")
        << QList<int>{50, 50, 80, 50, 50} << 150 << 2 << 0 << false
        << "-50,2 50x20 | 0,2 50x20 | 48,0 82x22 | 130,2 50x20 | 180,2 50x20"
        << "0,0 130x22"
        << "130,2 20x20" << 1 << "back forward";
    QTest::newRow("stale position past the end leaves no empty tail")
        << QList<int>{50, 50, 50, 80} << 150 << -1 << 99 << false
        << "-100,2 50x20 | -50,2 50x20 | 0,2 50x20 | 50,2 80x20"
        << "0,0 130x22"
        << "130,2 20x20" << 2 << "back";
    QTest::newRow("selected longer than the band starts at the band's start")
        << QList<int>{50, 200, 50} << 150 << 1 << 0 << false << "-50,2 50x20 | 0,0 200x22 | 200,2 50x20"
        << "0,0 130x22"
        << "130,2 20x20" << 1 << "back forward";
    QTest::newRow("one tab longer than the strip")
        << QList<int>{400} << 300 << 0 << 0 << false << "0,0 400x22"
        << "0,0 280x22"
        << "280,2 20x20" << 0 << "none";
    QTest::newRow("buttons scroll with the gaps counted")
        << repeated(50, 4) << 200 << 3 << 0 << true << "-53,0 50x20 | 0,0 50x20 | 53,0 50x20 | 106,0 50x20"
        << "0,0 180x20"
        << "180,0 20x20" << 1 << "back";
}

void TabLayoutTest::singleLine() {
    QFETCH(QList<int>, extents);
    QFETCH(int, length);
    QFETCH(int, selected);
    QFETCH(int, requestedFirst);
    QFETCH(bool, buttons);

    LayoutOptions options;
    options.buttons = buttons;
    options.selected = selected;
    options.firstVisible = requestedFirst;
    const TabLayout layout =
        computeLayout(tabsOfExtents(extents), QSize(length, 100), options, plainMetrics());

    QTEST(rectsText(layout.tabRects), "tabs");
    QTEST(rectText(layout.band), "band");
    QTEST(rectText(layout.arrows), "arrows");
    QTEST(layout.firstVisible, "firstVisible");
    QTEST(scrollText(layout), "scroll");
    QCOMPARE(layout.scrolls, !layout.arrows.isNull());
    QCOMPARE(layout.rowCount, 1);
    QCOMPARE(rowsText(layout.tabRows), rowsText(std::vector<int>(extents.size(), 0)));
}

void TabLayoutTest::multiLine_data() {
    QTest::addColumn<QList<int>>("extents");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("band");

    const QList<int> fiveOf60 = repeated(60, 5);
    const QList<int> sixOf100 = repeated(100, 6);

    QTest::newRow("one row is not stretched")
        << QList<int>{50, 60, 70} << 300 << 0 << false << "0,0 52x22 | 50,2 60x20 | 110,2 70x20"
        << "0 0 0" << 1 << "0,0 300x22";
    // 180 of 200 used: 20 spare over three tabs is 6 each and 2 over, one more to each of the first two.
    QTest::newRow("wraps and stretches, remainder to the first tabs")
        << fiveOf60 << 200 << 0 << false
        << "0,20 69x22 | 67,22 67x20 | 134,22 66x20 | 0,2 100x20 | 100,2 100x20"
        << "0 0 0 1 1" << 2 << "0,0 200x42";
    QTest::newRow("selected row turns next to the page")
        << fiveOf60 << 200 << 3 << false
        << "0,2 67x20 | 67,2 67x20 | 134,2 66x20 | 0,20 102x22 | 100,22 100x20"
        << "1 1 1 0 0" << 2 << "0,0 200x42";
    QTest::newRow("rows turn like a ring, keeping their cyclic order")
        << sixOf100 << 200 << 2 << false
        << "0,2 100x20 | 100,2 100x20 | 0,40 102x22 | 100,42 100x20 | 0,22 100x20 | 100,22 100x20"
        << "2 2 0 0 1 1" << 3 << "0,0 200x62";
    QTest::newRow("buttons keep reading order, first row at the far edge")
        << sixOf100 << 203 << 2 << true
        << "0,0 100x20 | 103,0 100x20 | 0,23 100x20 | 103,23 100x20 | 0,46 100x20 | 103,46 100x20"
        << "2 2 1 1 0 0" << 3 << "0,0 203x66";
    // 103 of 120 used: 17 spare over two buttons is 8 each and 1 over.
    QTest::newRow("buttons stretch with their gaps kept")
        << QList<int>{50, 50, 50} << 120 << 0 << true << "0,0 59x20 | 62,0 58x20 | 0,23 120x20"
        << "1 1 0" << 2 << "0,0 120x43";
    QTest::newRow("tab longer than the strip gets a row of its own, clipped")
        << QList<int>{50, 400, 50} << 200 << 0 << false << "0,40 200x22 | 0,22 200x20 | 0,2 200x20"
        << "0 1 2" << 3 << "0,0 200x62";
}

void TabLayoutTest::multiLine() {
    QFETCH(QList<int>, extents);
    QFETCH(int, length);
    QFETCH(int, selected);
    QFETCH(bool, buttons);

    LayoutOptions options;
    options.multiLine = true;
    options.buttons = buttons;
    options.selected = selected;
    options.firstVisible = 1; // a multi-line strip never scrolls, whatever it is asked
    const TabLayout layout =
        computeLayout(tabsOfExtents(extents), QSize(length, 100), options, plainMetrics());

    QTEST(rectsText(layout.tabRects), "tabs");
    QTEST(rowsText(layout.tabRows), "rows");
    QTEST(layout.rowCount, "rowCount");
    QTEST(rectText(layout.band), "band");
    QVERIFY(!layout.scrolls);
    QVERIFY(layout.arrows.isNull());
    QCOMPARE(layout.firstVisible, 0);
    QVERIFY(!layout.canScrollBack && !layout.canScrollForward);
}

void TabLayoutTest::fullRowsEndAtTheStripEnd_data() {
    QTest::addColumn<bool>("buttons");
    QTest::newRow("tabs") << false;
    QTest::newRow("buttons") << true;
}

// Many tabs of uneven extents: every row starts at 0, its tabs follow one another with nothing lost to
// rounding, it ends exactly at the strip's end, and it wrapped only because the next tab did not fit.
void TabLayoutTest::fullRowsEndAtTheStripEnd() {
    QFETCH(bool, buttons);
    const LayoutMetrics metrics = plainMetrics();
    const int gap = buttons ? metrics.buttonGap : 0;
    const int length = 997;
    QList<int> extents;
    for (int i = 0; i < 10000; ++i)
        extents << 20 + (i * 37) % 91;

    LayoutOptions options;
    options.multiLine = true;
    options.buttons = buttons;
    options.selected = -1; // no raise to account for
    const TabLayout layout = computeLayout(tabsOfExtents(extents), QSize(length, 100), options, metrics);
    QCOMPARE(layout.tabRects.size(), std::size_t(extents.size()));
    QVERIFY(layout.rowCount > 1);

    std::size_t begin = 0;
    while (begin < layout.tabRects.size()) {
        std::size_t end = begin + 1;
        while (end < layout.tabRects.size() && layout.tabRows[end] == layout.tabRows[begin])
            ++end;
        QCOMPARE(layout.tabRects[begin].x(), 0);
        int natural = extents[int(begin)];
        for (std::size_t i = begin + 1; i < end; ++i) {
            const QRect &previous = layout.tabRects[i - 1];
            QCOMPARE(layout.tabRects[i].x(), previous.x() + previous.width() + gap);
            QCOMPARE(layout.tabRects[i].y(), previous.y());
            natural += gap + extents[int(i)];
        }
        const QRect &last = layout.tabRects[end - 1];
        QCOMPARE(last.x() + last.width(), length);
        if (end < layout.tabRects.size())
            QVERIFY2(natural + gap + extents[int(end)] > length,
                     "a row wrapped although the next tab fitted");
        begin = end;
    }
}

void TabLayoutTest::edges_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<QSize>("stripSize");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("pageFrame");
    QTest::addColumn<QString>("page");

    // Five tabs of 50 along a strip 200 long and 100 thick, the second selected: the arrows show at the
    // band's end (the right on top and bottom, the bottom on left and right).
    QTest::newRow("top") << Edge::Top << QSize(200, 100)
                         << "0,2 50x20 | 48,0 54x22 | 100,2 50x20 | 150,2 50x20 | 200,2 50x20"
                         << "0,0 180x22"
                         << "180,2 20x20"
                         << "0,22 200x78"
                         << "2,24 196x74";
    QTest::newRow("bottom") << Edge::Bottom << QSize(200, 100)
                            << "0,78 50x20 | 48,78 54x22 | 100,78 50x20 | 150,78 50x20 | 200,78 50x20"
                            << "0,78 180x22"
                            << "180,78 20x20"
                            << "0,0 200x78"
                            << "2,2 196x74";
    QTest::newRow("left") << Edge::Left << QSize(100, 200)
                          << "2,0 20x50 | 0,48 22x54 | 2,100 20x50 | 2,150 20x50 | 2,200 20x50"
                          << "0,0 22x180"
                          << "2,180 20x20"
                          << "22,0 78x200"
                          << "24,2 74x196";
    QTest::newRow("right") << Edge::Right << QSize(100, 200)
                           << "78,0 20x50 | 78,48 22x54 | 78,100 20x50 | 78,150 20x50 | 78,200 20x50"
                           << "78,0 22x180"
                           << "78,180 20x20"
                           << "0,0 78x200"
                           << "2,2 74x196";
}

void TabLayoutTest::edges() {
    QFETCH(Edge, edge);
    QFETCH(QSize, stripSize);

    LayoutOptions options;
    options.edge = edge;
    options.selected = 1;
    const TabLayout layout =
        computeLayout(tabsOfExtents(repeated(50, 5)), stripSize, options, plainMetrics());

    QTEST(rectsText(layout.tabRects), "tabs");
    QTEST(rectText(layout.band), "band");
    QTEST(rectText(layout.arrows), "arrows");
    QTEST(rectText(layout.pageFrame), "pageFrame");
    QTEST(rectText(layout.page), "page");
    QCOMPARE(layout.firstVisible, 0);
    QCOMPARE(scrollText(layout), QStringLiteral("forward"));
}

void TabLayoutTest::pageArea_data() {
    QTest::addColumn<QList<int>>("extents");
    QTest::addColumn<QSize>("stripSize");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("pageFrame");
    QTest::addColumn<QString>("page");

    const QList<int> none;
    const QList<int> one{50};
    const QList<int> sixOf100 = repeated(100, 6);
    const QSize strip(200, 100);
    const QString noBand = QStringLiteral("0,0 0x0");

    QTest::newRow("no tabs") << none << strip << false << false << 0 << noBand << "0,0 200x100"
                             << "2,2 196x96";
    QTest::newRow("no tabs, buttons") << none << strip << false << true << 0 << noBand << "0,0 200x100"
                                      << "0,0 200x100";
    QTest::newRow("one row") << one << strip << false << false << 1 << "0,0 200x22"
                             << "0,22 200x78"
                             << "2,24 196x74";
    QTest::newRow("one row, buttons") << one << strip << false << true << 1 << "0,0 200x20"
                                      << "0,23 200x77"
                                      << "0,23 200x77";
    QTest::newRow("three rows") << sixOf100 << strip << true << false << 3 << "0,0 200x62"
                                << "0,62 200x38"
                                << "2,64 196x34";
    QTest::newRow("three rows, buttons") << sixOf100 << QSize(203, 100) << true << true << 3 << "0,0 203x66"
                                         << "0,69 203x31"
                                         << "0,69 203x31";
    QTest::newRow("band thicker than the strip")
        << sixOf100 << QSize(200, 30) << true << false << 3 << "0,0 200x30"
        << "0,30 200x0"
        << "2,30 196x0";
    QTest::newRow("band thicker than the strip, buttons")
        << sixOf100 << QSize(203, 50) << true << true << 3 << "0,0 203x50"
        << "0,50 203x0"
        << "0,50 203x0";
    QTest::newRow("buttons, no room for the gap after the band")
        << one << QSize(200, 21) << false << true << 1 << "0,0 200x20"
        << "0,21 200x0"
        << "0,21 200x0";
    QTest::newRow("strip narrower than its frame")
        << none << QSize(3, 100) << false << false << 0 << noBand << "0,0 3x100"
        << "2,2 0x96";
    QTest::newRow("strip of no size") << one << QSize(0, 0) << false << false << 1 << "0,0 0x0"
                                      << "0,0 0x0"
                                      << "0,0 0x0";
}

void TabLayoutTest::pageArea() {
    QFETCH(QList<int>, extents);
    QFETCH(QSize, stripSize);
    QFETCH(bool, multiLine);
    QFETCH(bool, buttons);

    LayoutOptions options;
    options.multiLine = multiLine;
    options.buttons = buttons;
    options.selected = extents.isEmpty() ? -1 : 0;
    const TabLayout layout = computeLayout(tabsOfExtents(extents), stripSize, options, plainMetrics());

    QTEST(layout.rowCount, "rowCount");
    QTEST(rectText(layout.band), "band");
    QTEST(rectText(layout.pageFrame), "pageFrame");
    QTEST(rectText(layout.page), "page");
}

void TabLayoutTest::areasStayInsideTheStrip_data() {
    QTest::addColumn<QSize>("stripSize");
    QTest::newRow("no size") << QSize(0, 0);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("thin and long") << QSize(5, 300);
    QTest::newRow("long and thin") << QSize(300, 5);
    QTest::newRow("small square") << QSize(30, 30);
    QTest::newRow("roomy") << QSize(200, 150);
    QTest::newRow("negative") << QSize(-40, -10);
}

// Whatever the size, edge and mode: band, arrows, frame and page are never negative, lie inside the strip,
// the page inside its frame, and neither the band nor the arrows cover the page.
void TabLayoutTest::areasStayInsideTheStrip() {
    QFETCH(QSize, stripSize);
    const QSize strip = stripSize.expandedTo(QSize(0, 0));
    const std::vector<TabMeasure> tabs = tabsOfExtents({50, 60, 70, 80, 90});

    for (Edge edge : {Edge::Top, Edge::Left, Edge::Bottom, Edge::Right}) {
        for (bool multiLine : {false, true}) {
            for (bool buttons : {false, true}) {
                LayoutOptions options;
                options.edge = edge;
                options.multiLine = multiLine;
                options.buttons = buttons;
                options.selected = 3;
                const TabLayout layout = computeLayout(tabs, stripSize, options, plainMetrics());
                const QByteArray what = QStringLiteral("edge %1, multiLine %2, buttons %3")
                                            .arg(int(edge))
                                            .arg(int(multiLine))
                                            .arg(int(buttons))
                                            .toUtf8();
                QVERIFY2(liesInside(layout.band, strip), what.constData());
                QVERIFY2(liesInside(layout.arrows, strip), what.constData());
                QVERIFY2(liesInside(layout.pageFrame, strip), what.constData());
                QVERIFY2(liesInside(layout.page, strip), what.constData());
                QVERIFY2(layout.page.isEmpty() || layout.pageFrame.contains(layout.page), what.constData());
                QVERIFY2(!layout.page.intersects(layout.band), what.constData());
                QVERIFY2(!layout.page.intersects(layout.arrows), what.constData());
                QVERIFY2(!layout.band.intersects(layout.arrows), what.constData());
            }
        }
    }
}

// Captions as wide as an int can say: positions must not wrap around, the tabs scrolled out of sight stay
// before the band, and the selected tab still lands at the band's start.
void TabLayoutTest::hugeCaptionsDoNotOverflow() {
    const int huge = std::numeric_limits<int>::max();
    const std::vector<TabMeasure> tabs(3, TabMeasure{huge, true});
    LayoutOptions options;
    options.selected = 2;
    const TabLayout layout = computeLayout(tabs, QSize(300, 100), options, LayoutMetrics{});

    QVERIFY(layout.scrolls);
    QCOMPARE(layout.firstVisible, 2);
    QCOMPARE(layout.tabRects[2].x(), 0);
    QVERIFY(layout.tabRects[2].width() > 300);
    for (int hidden : {0, 1})
        QVERIFY(layout.tabRects[hidden].x() + layout.tabRects[hidden].width() <= 0);
    QVERIFY(liesInside(layout.page, QSize(300, 100)));

    options.multiLine = true;
    const TabLayout rows = computeLayout(tabs, QSize(300, 100), options, LayoutMetrics{});
    QCOMPARE(rectText(rows.tabRects[0]), QStringLiteral("0,22 300x20"));
    QCOMPARE(rowsText(rows.tabRows), QStringLiteral("1 2 0"));
}

QTEST_APPLESS_MAIN(TabLayoutTest)
#include "tst_tablayout.moc"
