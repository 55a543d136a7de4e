// The tab strip's pure layout: rows, rectangles, scrolling and the page area, checked as readable strings.

#include "components/tabcontrol/tablayout.h"
#include "tests/tabcontrol/layouttext.h"

#include <QStringList>
#include <QTest>

#include <limits>
#include <memory>
#include <random>

using namespace tabcontrol;
using namespace layouttext;

Q_DECLARE_METATYPE(mervane::Edge)

namespace {

std::vector<TabMeasure> tabsOfExtents(const QList<int> &extents) {
    std::vector<TabMeasure> tabs;
    for (int extent : extents)
        tabs.push_back({extent, false});
    return tabs;
}

QList<int> repeated(int extent, int count) {
    return QList<int>(count, extent);
}

QString rectsText(const TabLayout &layout) {
    QStringList parts;
    for (int i = 0; i < layout.tabCount(); ++i)
        parts << rectText(layout.tab(i).rect);
    return parts.join(QLatin1String(" | "));
}

// Each tab's row as its slot from the page (0 touches it), "-" for a row out of sight.
QString slotsText(const TabLayout &layout) {
    QStringList parts;
    for (int i = 0; i < layout.tabCount(); ++i) {
        const int slot = layout.row(layout.tab(i).row).slot;
        parts << (slot < 0 ? QStringLiteral("-") : QString::number(slot));
    }
    return parts.join(QLatin1Char(' '));
}

int rowCount(const TabLayout &layout) {
    return layout.rowCount();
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
    void rowOfAHugeFontIsCutToTheStrip_data();
    void rowOfAHugeFontIsCutToTheStrip();
    void rowPolicy_data();
    void rowPolicy();
    void captionsAreCapped_data();
    void captionsAreCapped();
    void contentParts_data();
    void contentParts();
    void rightToLeftMirrorsAlong_data();
    void rightToLeftMirrorsAlong();
    void hitTesting_data();
    void hitTesting();
    void scrolling_data();
    void scrolling();
    void invariantsHoldAtAnySize_data();
    void invariantsHoldAtAnySize();
    void slidingVectorKeepsOrder();
    void measuresAreReadInsideRecords();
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
    QTest::newRow("selected longer than the band is cut to it")
        << QList<int>{50, 200, 50} << 150 << 1 << 0 << false << "-50,2 50x20 | 0,0 130x22 | 130,2 50x20"
        << "0,0 130x22"
        << "130,2 20x20" << 1 << "back forward";
    QTest::newRow("one tab longer than the strip is cut to it")
        << QList<int>{400} << 300 << 0 << 0 << false << "0,0 300x22"
        << "0,0 300x22" << noArrows << 0 << "none";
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

    QTEST(rectsText(layout), "tabs");
    QTEST(rectText(layout.band), "band");
    QTEST(rectText(layout.arrows), "arrows");
    QTEST(layout.firstVisible, "firstVisible");
    QTEST(scrollText(layout), "scroll");
    QCOMPARE(layout.scrolls, !layout.arrows.isNull());
    QCOMPARE(rowCount(layout), 1);
    QCOMPARE(slotsText(layout), QStringList(extents.size(), QStringLiteral("0")).join(QLatin1Char(' ')));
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
    options.firstVisible = 1; // a multi-line strip never scrolls along, whatever it is asked
    // 400 thick: a fifth of it holds three rows, as many as these tables need.
    const TabLayout layout =
        computeLayout(tabsOfExtents(extents), QSize(length, 400), options, plainMetrics());

    QTEST(rectsText(layout), "tabs");
    QTEST(slotsText(layout), "rows");
    QTEST(rowCount(layout), "rowCount");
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
    // Thick enough for every row to be in sight, so that each has its rectangles.
    const TabLayout layout = computeLayout(tabsOfExtents(extents), QSize(length, 100000), options, metrics);
    QCOMPARE(layout.tabCount(), int(extents.size()));
    QVERIFY(rowCount(layout) > 1);
    QVERIFY(!layout.scrolls);

    for (int r = 0; r < layout.rowCount(); ++r) {
        const RowParts row = layout.row(r);
        const auto rect = [&](int i) { return layout.tab(i).rect; };
        QCOMPARE(rect(row.begin).x(), 0);
        int natural = extents[row.begin];
        for (int i = row.begin + 1; i < row.end; ++i) {
            QCOMPARE(rect(i).x(), rect(i - 1).x() + rect(i - 1).width() + gap);
            QCOMPARE(rect(i).y(), rect(i - 1).y());
            natural += gap + extents[i];
        }
        QCOMPARE(rect(row.end - 1).x() + rect(row.end - 1).width(), length);
        if (row.end < layout.tabCount())
            QVERIFY2(natural + gap + extents[row.end] > length, "a row wrapped although the next tab fitted");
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

    QTEST(rectsText(layout), "tabs");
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
    QTest::newRow("three rows") << sixOf100 << QSize(200, 400) << true << false << 3 << "0,0 200x62"
                                << "0,62 200x338"
                                << "2,64 196x334";
    QTest::newRow("three rows, buttons") << sixOf100 << QSize(203, 400) << true << true << 3 << "0,0 203x66"
                                         << "0,69 203x331"
                                         << "0,69 203x331";
    // Thinner than one row: the row is cut to half the strip, less the raise, and the page keeps the rest.
    QTest::newRow("band thicker than the strip")
        << sixOf100 << QSize(200, 15) << true << false << 6 << "0,0 180x7"
        << "0,7 200x8"
        << "2,9 196x4";
    QTest::newRow("band thicker than the strip, buttons")
        << sixOf100 << QSize(203, 15) << true << true << 6 << "0,0 183x7"
        << "0,10 203x5"
        << "0,10 203x5";
    QTest::newRow("band exactly as thick as the strip keeps its row")
        << one << QSize(200, 22) << false << false << 1 << "0,0 200x22"
        << "0,22 200x0"
        << "2,22 196x0";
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

    QTEST(rowCount(layout), "rowCount");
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

// Captions as wide as an int can say: positions must not wrap around, each tab is capped to what the strip
// can show, the tabs scrolled out of sight stay before the band, and the selected tab lands at its start.
void TabLayoutTest::hugeCaptionsDoNotOverflow() {
    const int huge = std::numeric_limits<int>::max();
    const std::vector<TabMeasure> tabs(3, TabMeasure{huge, true});
    LayoutOptions options;
    options.selected = 2;
    const TabLayout layout = computeLayout(tabs, QSize(300, 100), options, LayoutMetrics{});

    QVERIFY(layout.scrolls);
    QCOMPARE(layout.firstVisible, 2);
    QCOMPARE(rectText(layout.tab(2).rect), QStringLiteral("0,0 202x22"));
    QVERIFY(layout.contentOf(2).elided);
    for (int hidden : {0, 1})
        QVERIFY(layout.tab(hidden).rect.x() + layout.tab(hidden).rect.width() <= 0);
    QVERIFY(liesInside(layout.page, QSize(300, 100)));

    options.multiLine = true;
    const TabLayout rows = computeLayout(tabs, QSize(300, 100), options, LayoutMetrics{});
    QCOMPARE(rectText(rows.tab(2).rect), QStringLiteral("0,0 266x22"));
    QCOMPARE(slotsText(rows), QStringLiteral("- - 0"));
}

void TabLayoutTest::rowOfAHugeFontIsCutToTheStrip_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("multiLine");
    for (const Edge edge : {Edge::Top, Edge::Left, Edge::Bottom, Edge::Right}) {
        for (const bool buttons : {false, true}) {
            for (const bool multiLine : {false, true}) {
                QTest::addRow("edge %d%s%s", int(edge), buttons ? ", buttons" : "",
                              multiLine ? ", multi-line" : "")
                    << edge << buttons << multiLine;
            }
        }
    }
}

// A font of 500 px in a strip 300 px thick: a row of 596 px. The band stays inside the strip and takes no
// more than half of it, the page keeps the rest, and the tabs lie in the band where they are seen and hit,
// their captions cut across to the row.
void TabLayoutTest::rowOfAHugeFontIsCutToTheStrip() {
    QFETCH(Edge, edge);
    QFETCH(bool, buttons);
    QFETCH(bool, multiLine);

    LayoutMetrics m = plainMetrics();
    m.rowThickness = 596;
    m.captionHeight = 580;
    m.minimumTabExtent = 596;
    const int thickness = 300;
    const QSize strip = isVertical(edge) ? QSize(thickness, 1200) : QSize(1200, thickness);
    LayoutOptions options;
    options.edge = edge;
    options.buttons = buttons;
    options.multiLine = multiLine;
    options.selected = 1;
    const std::vector<TabMeasure> tabs = tabsOfExtents({900, 700, 800});
    const TabLayout layout = computeLayout(tabs, strip, options, m);

    const auto across = [&](const QRect &r) { return isVertical(edge) ? r.width() : r.height(); };
    QVERIFY(liesInside(layout.band, strip));
    QVERIFY2(across(layout.band) <= thickness / 2, qPrintable(rectText(layout.band)));
    const int pageSide = buttons ? m.buttonPageGap : 2 * m.frameWidth;
    QVERIFY2(across(layout.page) >= thickness / 2 - pageSide, qPrintable(rectText(layout.page)));
    QVERIFY(!layout.page.intersects(layout.band));

    const TabParts selected = layout.tab(1);
    QVERIFY(selected.visible());
    QVERIFY2(layout.band.contains(selected.rect), qPrintable(rectText(selected.rect)));
    QCOMPARE(tabAt(layout, selected.rect.center()), 1);
    const TabContent &content = layout.contentOf(1);
    QVERIFY(!content.caption.isEmpty());
    QVERIFY2(selected.rect.contains(content.caption), qPrintable(rectText(content.caption)));
}

void TabLayoutTest::rowPolicy_data() {
    QTest::addColumn<int>("tabs"); // of 100 each
    QTest::addColumn<QSize>("stripSize");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("scroll");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("arrows"); // back, then forward
    QTest::addColumn<QString>("page");

    // 400 thick: a fifth is 80, room for three rows of tabs (2 + 3 x 20) or of buttons (3 x 23 - 3).
    const QSize roomy(200, 400);
    QTest::newRow("rows that fit do not scroll") << 4 << roomy << false << 3 << 0 << "1 1 0 0"
                                                 << "none"
                                                 << "0,0 200x42"
                                                 << "0,0 0x0 0,0 0x0"
                                                 << "2,44 196x354";
    // Five rows of two do not fit: the arrows take 20 of the band, and at 180 long one tab fits a row.
    QTest::newRow("more rows than fit: the selected row by the page, the next ones beyond")
        << 10 << roomy << false << 4 << 0 << "- - - - 0 1 2 - - -"
        << "forward"
        << "0,0 180x62"
        << "180,31 20x31 180,0 20x31"
        << "2,64 196x334";
    QTest::newRow("scrolled past two rows") << 10 << roomy << false << 4 << 2 << "- - - - 0 - - 1 2 -"
                                            << "back forward"
                                            << "0,0 180x62"
                                            << "180,31 20x31 180,0 20x31"
                                            << "2,64 196x334";
    QTest::newRow("scrolled too far stops at the last rows of the ring")
        << 10 << roomy << false << 4 << 99 << "- - 1 2 0 - - - - -"
        << "back"
        << "0,0 180x62"
        << "180,31 20x31 180,0 20x31"
        << "2,64 196x334";
    QTest::newRow("buttons: the selected row by the page too")
        << 10 << QSize(203, 400) << true << 0 << 0 << "0 1 2 - - - - - - -"
        << "forward"
        << "0,0 183x66"
        << "183,33 20x33 183,0 20x33"
        << "0,69 203x331";
    // 60 thick: a fifth is less than a row, and one row is always shown.
    QTest::newRow("a thin strip keeps one row") << 6 << QSize(200, 60) << false << 2 << 0 << "- - 0 - - -"
                                                << "forward"
                                                << "0,0 180x22"
                                                << "180,11 20x11 180,0 20x11"
                                                << "2,24 196x34";
}

// How many rows a multi-line strip shows, which, and where the page goes.
void TabLayoutTest::rowPolicy() {
    QFETCH(int, tabs);
    QFETCH(QSize, stripSize);
    QFETCH(bool, buttons);
    QFETCH(int, selected);
    QFETCH(int, firstRow);

    LayoutOptions options;
    options.multiLine = true;
    options.buttons = buttons;
    options.selected = selected;
    options.firstRow = firstRow;
    const TabLayout layout =
        computeLayout(tabsOfExtents(repeated(100, tabs)), stripSize, options, plainMetrics());

    QTEST(slotsText(layout), "rows");
    QTEST(scrollText(layout), "scroll");
    QTEST(rectText(layout.band), "band");
    QTEST(rectText(layout.backArrow) + QLatin1Char(' ') + rectText(layout.forwardArrow), "arrows");
    QTEST(rectText(layout.page), "page");
    QCOMPARE(layout.visibleRows, int(layout.rowInSlot.size()));
    QCOMPARE(layout.visibleRows, int(layout.slotRects.size()));
}

void TabLayoutTest::captionsAreCapped_data() {
    QTest::addColumn<QList<int>>("textWidths");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("tabExtent");    // of the first tab
    QTest::addColumn<int>("captionWidth"); // of the first tab
    QTest::addColumn<bool>("elided");

    QTest::newRow("fits") << QList<int>{50} << false << 300 << false << 200 << 50 << 50 << false;
    QTest::newRow("a third of a long strip")
        << QList<int>{5000} << false << 3000 << false << 200 << 1000 << 1000 << true;
    QTest::newRow("a short strip still allows the floor")
        << QList<int>{300} << false << 450 << false << 200 << 200 << 200 << true;
    QTest::newRow("under the floor is whole")
        << QList<int>{180} << false << 450 << false << 200 << 180 << 180 << false;
    QTest::newRow("alone, no longer than the strip")
        << QList<int>{400} << false << 150 << false << 1000 << 150 << 150 << true;
    QTest::newRow("scrolling, no longer than the band")
        << QList<int>{400, 50} << false << 150 << false << 1000 << 130 << 130 << true;
    QTest::newRow("the icon keeps its room")
        << QList<int>{400} << true << 150 << false << 1000 << 150 << 130 << true;
    QTest::newRow("several lines, no longer than the strip")
        << QList<int>{400} << false << 200 << true << 1000 << 200 << 200 << true;
    QTest::newRow("a strip of one pixel: no room for the icon")
        << QList<int>{400} << true << 1 << false << 200 << 1 << 1 << true;
}

// A caption too long for its strip is shortened to what the strip shows, and the layout says so.
void TabLayoutTest::captionsAreCapped() {
    QFETCH(QList<int>, textWidths);
    QFETCH(bool, icon);
    QFETCH(int, length);
    QFETCH(bool, multiLine);
    QFETCH(int, floor);

    std::vector<TabMeasure> tabs;
    for (const int width : textWidths)
        tabs.push_back({width, icon});
    LayoutMetrics metrics = plainMetrics();
    metrics.longestTabFloor = floor;
    LayoutOptions options;
    options.multiLine = multiLine;
    options.selected = -1;
    const TabLayout layout = computeLayout(tabs, QSize(length, 400), options, metrics);

    QTEST(layout.tab(0).rect.width(), "tabExtent");
    QTEST(layout.contentOf(0).captionWidth, "captionWidth");
    QTEST(layout.contentOf(0).elided, "elided");
}

void TabLayoutTest::contentParts_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focus");

    // One tab of an icon and a 40-pixel caption, padded by 6: 72 long, the content centred across it. On the
    // left edge the caption reads upwards, so the icon, first in reading order, is at the bottom.
    QTest::newRow("top") << Edge::Top << false << "0,2 72x20"
                         << "6,4 16x16"
                         << "26,5 40x13"
                         << "3,4 66x16";
    QTest::newRow("bottom") << Edge::Bottom << false << "0,78 72x20"
                            << "6,80 16x16"
                            << "26,82 40x13"
                            << "3,80 66x16";
    QTest::newRow("left") << Edge::Left << false << "2,0 20x72"
                          << "4,50 16x16"
                          << "5,6 13x40"
                          << "4,3 16x66";
    QTest::newRow("right") << Edge::Right << false << "78,0 20x72"
                           << "80,6 16x16"
                           << "82,26 13x40"
                           << "80,3 16x66";
    QTest::newRow("top, right to left") << Edge::Top << true << "228,2 72x20"
                                        << "278,4 16x16"
                                        << "234,5 40x13"
                                        << "231,4 66x16";
    QTest::newRow("left, right to left is as left to right") << Edge::Left << true << "2,0 20x72"
                                                             << "4,50 16x16"
                                                             << "5,6 13x40"
                                                             << "4,3 16x66";
}

// Where a tab's icon, caption and focus rectangle go, on every edge and in both directions.
void TabLayoutTest::contentParts() {
    QFETCH(Edge, edge);
    QFETCH(bool, rightToLeft);

    LayoutMetrics metrics = plainMetrics();
    metrics.paddingAlong = 6;
    metrics.captionHeight = 13;
    LayoutOptions options;
    options.edge = edge;
    options.rightToLeft = rightToLeft;
    options.selected = -1; // not raised
    const QSize size = isVertical(edge) ? QSize(100, 300) : QSize(300, 100);
    const TabLayout layout = computeLayout(std::vector<TabMeasure>{{40, true}}, size, options, metrics);
    const TabContent &tab = layout.contentOf(0);

    QTEST(rectText(layout.tab(0).rect), "tab");
    QTEST(rectText(tab.icon), "icon");
    QTEST(rectText(tab.caption), "caption");
    QTEST(rectText(tab.focus), "focus");
    QCOMPARE(tab.captionWidth, 40);
    QVERIFY(!tab.elided);
}

void TabLayoutTest::rightToLeftMirrorsAlong_data() {
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("arrows"); // back, then forward

    // The strip of the edges table, right to left: on the top and the bottom the first tab is at the right
    // and the arrows at the left, back (towards the first tab) nearer the tabs; down a side nothing changes.
    QTest::newRow("top") << Edge::Top << "150,2 50x20 | 98,0 54x22 | 50,2 50x20 | 0,2 50x20 | -50,2 50x20"
                         << "20,0 180x22"
                         << "10,2 10x20 0,2 10x20";
    QTest::newRow("bottom") << Edge::Bottom
                            << "150,78 50x20 | 98,78 54x22 | 50,78 50x20 | 0,78 50x20 | -50,78 50x20"
                            << "20,78 180x22"
                            << "10,78 10x20 0,78 10x20";
    QTest::newRow("left") << Edge::Left << "2,0 20x50 | 0,48 22x54 | 2,100 20x50 | 2,150 20x50 | 2,200 20x50"
                          << "0,0 22x180"
                          << "2,180 20x10 2,190 20x10";
}

void TabLayoutTest::rightToLeftMirrorsAlong() {
    QFETCH(Edge, edge);
    LayoutOptions options;
    options.edge = edge;
    options.rightToLeft = true;
    options.selected = 1;
    const QSize size = isVertical(edge) ? QSize(100, 200) : QSize(200, 100);
    const TabLayout layout = computeLayout(tabsOfExtents(repeated(50, 5)), size, options, plainMetrics());

    QTEST(rectsText(layout), "tabs");
    QTEST(rectText(layout.band), "band");
    QTEST(rectText(layout.backArrow) + QLatin1Char(' ') + rectText(layout.forwardArrow), "arrows");
}

void TabLayoutTest::hitTesting_data() {
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("arrow");

    // Tabs of 50, 60 and 70 along a strip 150 long, the second selected and raised (48,0 64x22), the arrows
    // at 130 to 150; right to left, every place mirrored.
    const auto both = [](const char *name, QPoint point, int tab, int row, const char *arrow) {
        QTest::addRow("%s", name) << false << point << tab << row << arrow;
        QTest::addRow("%s, right to left", name)
            << true << QPoint(149 - point.x(), point.y()) << tab << row << arrow;
    };
    both("inside the first", QPoint(10, 10), 0, 0, "none");
    both("the selected stands over its neighbour", QPoint(49, 10), 1, 0, "none");
    both("just before the raise", QPoint(47, 10), 0, 0, "none");
    both("the raise above the row", QPoint(60, 0), 1, -1, "none");
    both("above an unselected tab", QPoint(10, 1), -1, -1, "none");
    both("the third, partly in sight", QPoint(120, 10), 2, 0, "none");
    both("the back arrow", QPoint(135, 10), -1, -1, "back");
    both("the forward arrow", QPoint(145, 10), -1, -1, "forward");
    both("the page", QPoint(10, 40), -1, -1, "none");
    both("outside", QPoint(-5, 10), -1, -1, "none");
}

void TabLayoutTest::hitTesting() {
    QFETCH(bool, rightToLeft);
    QFETCH(QPoint, point);

    LayoutOptions options;
    options.rightToLeft = rightToLeft;
    options.selected = 1;
    const TabLayout layout =
        computeLayout(tabsOfExtents({50, 60, 70}), QSize(150, 100), options, plainMetrics());
    const char *arrows[] = {"none", "back", "forward"};

    QTEST(tabAt(layout, point), "tab");
    QTEST(rowAt(layout, point), "row");
    QTEST(QString::fromLatin1(arrows[int(arrowAt(layout, point))]), "arrow");
}

void TabLayoutTest::scrolling_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("first"); // where the strip stands
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");

    // One line of six tabs of 50 in a band of 130: the first tab in sight goes from 0 to 4 (the last two fit
    // from there). Several lines of ten rows, three in sight: from 0 to 7 rows scrolled past.
    QTest::newRow("one line, forward") << false << 0 << 1 << 1;
    QTest::newRow("one line, back") << false << 3 << -2 << 1;
    QTest::newRow("one line, not before the first") << false << 1 << -5 << 0;
    QTest::newRow("one line, not past the last") << false << 3 << 100 << 4;
    QTest::newRow("one line, huge steps") << false << 2 << std::numeric_limits<int>::min() << 0;
    QTest::newRow("rows, forward") << true << 0 << 2 << 2;
    QTest::newRow("rows, not past the last") << true << 5 << 9 << 7;
    QTest::newRow("rows, huge steps") << true << 5 << std::numeric_limits<int>::max() << 7;
}

// The scroll policy moves by steps within the limits the layout gives, and the layout keeps what it chose.
void TabLayoutTest::scrolling() {
    QFETCH(bool, multiLine);
    QFETCH(int, first);
    QFETCH(int, steps);

    LayoutOptions options;
    options.multiLine = multiLine;
    options.selected = multiLine ? 0 : -1;
    options.firstVisible = multiLine ? 0 : first;
    options.firstRow = multiLine ? first : 0;
    const auto layOut = [&] {
        return multiLine
                   ? computeLayout(tabsOfExtents(repeated(100, 10)), QSize(200, 400), options, plainMetrics())
                   : computeLayout(tabsOfExtents(repeated(50, 6)), QSize(150, 100), options, plainMetrics());
    };
    const TabLayout layout = layOut();
    QCOMPARE(multiLine ? layout.firstRow : layout.firstVisible, first);

    const ScrollPosition moved = scrolledBy(layout, steps);
    QTEST(multiLine ? moved.firstRow : moved.firstVisible, "expected");
    options.firstVisible = moved.firstVisible;
    options.firstRow = moved.firstRow;
    options.revealSelected = false;
    const TabLayout again = layOut();
    QCOMPARE(multiLine ? again.firstRow : again.firstVisible,
             multiLine ? moved.firstRow : moved.firstVisible);
}

namespace {

// One randomly drawn strip: its size, its tabs and its options.
struct Case {
    QSize size;
    std::vector<TabMeasure> tabs;
    LayoutOptions options;
};

// Caption widths from none to 10,000 characters (about 55,000 pixels), as a person could type them.
int drawnTextWidth(std::mt19937 &random) {
    switch (random() % 5) {
    case 0:
        return 0;
    case 1:
        return 7; // one character
    case 2:
        return 55044; // ten thousand characters
    default:
        return int(random() % 300);
    }
}

QString describe(const Case &c) {
    return QStringLiteral("%1x%2, %3 tabs, edge %4%5%6%7%8, selected %9")
        .arg(c.size.width())
        .arg(c.size.height())
        .arg(c.tabs.size())
        .arg(int(c.options.edge))
        .arg(c.options.rightToLeft ? QStringLiteral(", right to left") : QString())
        .arg(c.options.multiLine ? QStringLiteral(", multi-line") : QString())
        .arg(c.options.buttons ? QStringLiteral(", buttons") : QString())
        .arg(c.options.separators ? QStringLiteral(", separators") : QString())
        .arg(c.options.selected);
}

// A tab's rectangle in the strip's frame without the selected tab's raise: what must not overlap others.
QRect bodyOf(const TabLayout &layout, int index, const LayoutMetrics &m) {
    const QRect local = layout.turn().toLocal(layout.tab(index).rect);
    if (index != layout.selected)
        return local;
    return local.adjusted(m.selectedRaise, m.selectedRaise, -m.selectedRaise, 0);
}

QString checkInvariants(const Case &c, const TabLayout &layout, const LayoutMetrics &m) {
    const QRect strip(QPoint(0, 0), c.size);
    const auto inside = [&](const QRect &r) { return r.isEmpty() || strip.contains(r); };
    if (layout.page.width() < 0 || layout.page.height() < 0 || !inside(layout.page))
        return QStringLiteral("page %1 is negative or outside the strip").arg(rectText(layout.page));
    if (!inside(layout.band) || !inside(layout.arrows))
        return QStringLiteral("band or arrows outside the strip");
    if (layout.page.intersects(layout.band) || layout.page.intersects(layout.arrows))
        return QStringLiteral("the band or the arrows cover the page");

    const EdgeTurn turn = layout.turn();
    const QRect band = turn.toLocal(layout.band);
    std::vector<int> visible;
    for (int i = 0; i < layout.tabCount(); ++i) {
        const TabParts place = layout.tab(i);
        if (!place.visible())
            continue;
        visible.push_back(i);
        const TabContent &tab = layout.contentOf(i);
        const QRect local = turn.toLocal(place.rect);
        if (!local.intersects(band) || local.top() < band.top() || local.bottom() > band.bottom())
            return QStringLiteral("tab %1 at %2 is visible but not inside the band %3")
                .arg(i)
                .arg(rectText(place.rect), rectText(layout.band));
        for (const QRect &part : {tab.icon, tab.caption, tab.focus})
            if (!part.isEmpty() && !place.rect.contains(part))
                return QStringLiteral("a part of tab %1 lies outside it").arg(i);
        // Along, a separator may follow a tab that reaches past the band's end; across it stays in the band.
        const QRect separator = turn.toLocal(tab.separator);
        if (!tab.separator.isEmpty() && (separator.top() < band.top() || separator.bottom() > band.bottom()))
            return QStringLiteral("the separator after tab %1 lies outside the band").arg(i);
        const int textWidth = c.tabs[std::size_t(i)].textWidth;
        if (tab.captionWidth > textWidth || tab.elided != (tab.captionWidth < textWidth))
            return QStringLiteral("tab %1's caption width %2 disagrees with its elision")
                .arg(i)
                .arg(tab.captionWidth);
    }
    // Tabs in sight follow one another along their rows, and rows lie apart: neighbours within a row never
    // overlap (beyond the selected tab's raise), nor do the rows in sight.
    for (const int r : layout.rowInSlot) {
        const RowParts row = layout.row(r);
        for (int i = row.begin; i + 1 < row.end; ++i) {
            if (!layout.tab(i).visible() || !layout.tab(i + 1).visible())
                continue;
            if (bodyOf(layout, i, m).intersects(bodyOf(layout, i + 1, m)))
                return QStringLiteral("tabs %1 and %2 overlap").arg(i).arg(i + 1);
        }
    }
    for (std::size_t a = 0; a < layout.rowInSlot.size(); ++a)
        for (std::size_t b = a + 1; b < layout.rowInSlot.size(); ++b)
            if (layout.slotRects[a].intersects(layout.slotRects[b]))
                return QStringLiteral("rows in slots %1 and %2 overlap").arg(a).arg(b);

    // The centre of every tab's part in sight hits that tab, unless the selected tab stands over it.
    const int selected = layout.selected;
    for (const int i : visible) {
        const QPoint centre = (layout.tab(i).rect & layout.band).center();
        if (i != selected && selected >= 0 && layout.tab(selected).rect.contains(centre))
            continue;
        if (tabAt(layout, centre) != i)
            return QStringLiteral("the centre of tab %1 hits %2").arg(i).arg(tabAt(layout, centre));
    }
    if (!visible.empty() && tabsMeeting(layout, layout.band) != visible)
        return QStringLiteral("the tabs meeting the band are not the tabs in sight");

    if (c.size.width() >= 100 && c.size.height() >= 60) {
        if (selected >= 0 && !(strip.contains(layout.tab(selected).rect) && layout.tab(selected).visible()))
            return QStringLiteral("the selected tab %1 is not wholly in sight")
                .arg(rectText(layout.tab(selected).rect));
        if (turn.toLocal(layout.page).height() < turn.across() / 4)
            return QStringLiteral("the page %1 keeps less than a quarter of the strip")
                .arg(rectText(layout.page));
    }
    return {};
}

} // namespace

void TabLayoutTest::invariantsHoldAtAnySize_data() {
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %d", seed) << seed;
}

// Sizes from 1 x 1 to 8,000 x 8,000, from no tab to 10,000, captions from none to 10,000 characters, every
// mode, edge and direction: the page is never negative and lies inside the strip, tabs in sight lie in the
// band and never overlap, hit testing is the inverse of the rectangles, and on a strip of at least 100 x 60
// the selected tab is wholly in sight and the page keeps a quarter of the thickness.
void TabLayoutTest::invariantsHoldAtAnySize() {
    QFETCH(int, seed);
    std::mt19937 random(static_cast<unsigned>(seed));
    const QList<QSize> sizes{{1, 1},     {30, 30},   {100, 60},    {60, 100},   {421, 253},  {99, 59},
                             {8000, 20}, {20, 8000}, {8000, 8000}, {1000, 400}, {150, 2000}, {333, 61}};
    const QList<int> counts{0, 1, 2, 7, 40, 200, 1000, 10000};
    // Metrics like a real style's at the bench's font.
    LayoutMetrics m;
    m.rowThickness = 22;
    m.captionHeight = 14;
    m.paddingAlong = 8;
    m.minimumTabExtent = 22;

    for (const QSize &size : sizes) {
        for (const int count : counts) {
            Case c;
            c.size = size;
            for (int i = 0; i < count; ++i)
                c.tabs.push_back({drawnTextWidth(random), random() % 2 == 0});
            c.options.edge = Edge(random() % 4);
            c.options.rightToLeft = random() % 2 == 0;
            c.options.multiLine = random() % 2 == 0;
            c.options.buttons = random() % 2 == 0;
            c.options.separators = random() % 2 == 0;
            c.options.selected = count == 0 ? -1 : int(random() % unsigned(count));
            c.options.firstVisible = count == 0 ? 0 : int(random() % unsigned(count));
            c.options.firstRow = int(random() % 50);
            const TabLayout layout = computeLayout(c.tabs, c.size, c.options, m);
            const QString fault = checkInvariants(c, layout, m);
            QVERIFY2(fault.isEmpty(), qPrintable(describe(c) + QLatin1String(": ") + fault));
        }
    }
}

// Random insertions and removals at both ends and in the middle: the same elements in the same order as a
// std::vector given the same edits, and an element removed is let go at once (nothing else holds it), and
// copying and moving the sequence keeps them.
void TabLayoutTest::slidingVectorKeepsOrder() {
    std::mt19937 random(3);
    SlidingVector<std::shared_ptr<int>> sliding;
    std::vector<std::shared_ptr<int>> plain;
    for (int step = 0; step < 5000; ++step) {
        const auto n = plain.size();
        const unsigned kind = random() % 6;
        if (kind < 3 || n == 0) {
            const std::size_t at = kind == 0 ? 0 : kind == 1 ? n : random() % (n + 1);
            auto value = std::make_shared<int>(step);
            sliding.insert(at, value);
            plain.insert(plain.begin() + std::ptrdiff_t(at), value);
        } else {
            const std::size_t at = kind == 3 ? 0 : kind == 4 ? n - 1 : random() % n;
            const std::weak_ptr<int> removed = plain[at];
            sliding.erase(at);
            plain.erase(plain.begin() + std::ptrdiff_t(at));
            QVERIFY2(removed.expired(),
                     qPrintable(QStringLiteral("step %1: a removed element is still held").arg(step)));
        }
        QCOMPARE(sliding.size(), plain.size());
        QVERIFY2(std::equal(sliding.begin(), sliding.end(), plain.begin(), plain.end()),
                 qPrintable(QStringLiteral("step %1: the elements differ").arg(step)));
        // Held by the two sequences alone: no copy lingers in the free room, none is lost.
        QVERIFY2(
            std::all_of(plain.begin(), plain.end(), [](const auto &value) { return value.use_count() == 2; }),
            qPrintable(QStringLiteral("step %1: an element is held once too often or too few").arg(step)));
    }
    // A copy holds the same elements, and moving hands them over whole.
    const SlidingVector<std::shared_ptr<int>> copy = sliding;
    QVERIFY(std::equal(copy.begin(), copy.end(), plain.begin(), plain.end()));
    SlidingVector<std::shared_ptr<int>> moved = std::move(sliding);
    QVERIFY(std::equal(moved.begin(), moved.end(), plain.begin(), plain.end()));
    QVERIFY(sliding.empty());
    sliding = std::move(moved);
    sliding.clear();
    QVERIFY(sliding.empty());
    sliding.push_back(std::make_shared<int>(1));
    QCOMPARE(*sliding.back(), 1);
}

// The measures a strip keeps inside its own records, one per tab among other fields, are read one record
// apart: laid out, they give the layout of the same measures given alone, on one line and in rows, and none
// at all.
void TabLayoutTest::measuresAreReadInsideRecords() {
    struct Record {
        QString text;
        TabMeasure measure;
        int around = 0;
    };
    std::mt19937 random(5);
    std::vector<Record> records;
    std::vector<TabMeasure> alone;
    for (int i = 0; i < 60; ++i) {
        TabMeasure measure{10 + int(random() % 90), random() % 2 == 0};
        measure.hidden = random() % 7 == 0;
        records.push_back({QString::number(i), measure, -1});
        alone.push_back(measure);
    }
    const TabMeasures inRecords(std::span<const Record>(records), &Record::measure);
    QCOMPARE(inRecords.size(), alone.size());
    for (const bool multiLine : {false, true}) {
        LayoutOptions options;
        options.multiLine = multiLine;
        options.selected = 7;
        const TabLayout fromRecords = computeLayout(inRecords, QSize(421, 253), options, plainMetrics());
        const TabLayout fromMeasures = computeLayout(alone, QSize(421, 253), options, plainMetrics());
        QCOMPARE(rectsText(fromRecords), rectsText(fromMeasures));
        QCOMPARE(rectText(fromRecords.band), rectText(fromMeasures.band));
    }
    const TabMeasures none(std::span<const Record>(records.data(), 0), &Record::measure);
    QVERIFY(none.empty());
    QCOMPARE(computeLayout(none, QSize(421, 253), LayoutOptions{}, plainMetrics()).tabCount(), 0);
}

QTEST_APPLESS_MAIN(TabLayoutTest)
#include "tst_tablayout.moc"
