// TabWidget's rows: as many rows in sight as leave the current page its smallest size, the rest scrolling,
// the selected tab's row next to the page, no more rows than maximumRows. Checked as invariants over a
// seeded table of window sizes, page sizes, tab counts and the four edges, beside a few named cases.

#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabwidget.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

using mervane::TabBar;
using mervane::TabWidget;
using namespace Qt::StringLiterals;

namespace {

bool isHorizontal(TabWidget::TabPosition position) {
    return position == TabWidget::North || position == TabWidget::South;
}

int acrossOf(TabWidget::TabPosition position, QSize size) {
    return isHorizontal(position) ? size.height() : size.width();
}

// Pages of the given smallest sizes behind tabs of varied lengths.
void addPages(TabWidget &tabs, int count, const QList<QSize> &minimums) {
    for (int i = 0; i < count; ++i) {
        auto *page = new QWidget;
        page->setMinimumSize(minimums.at(i % minimums.size()));
        tabs.addTab(page, u"Tab %1 %2"_s.arg(i).arg(QString(i % 5, u'x')));
    }
}

// The rows of tabs the bar shows: the distinct rows its shown tabs stand on inside it.
std::set<int> rowsInSight(const TabWidget &tabs) {
    const TabBar *bar = tabs.tabBar();
    std::set<int> rows;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect rect = bar->tabRect(i);
        if (rect.isValid() && rect.intersects(bar->rect())) {
            rows.insert(isHorizontal(tabs.tabPosition()) ? rect.top() : rect.left());
        }
    }
    return rows;
}

bool everyTabInSight(const TabWidget &tabs) {
    const TabBar *bar = tabs.tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->rect().contains(bar->tabRect(i))) {
            return false;
        }
    }
    return true;
}

// Whether the selected tab's row is the one next to the page.
bool selectedRowTouchesThePage(const TabWidget &tabs) {
    const TabBar *bar = tabs.tabBar();
    const QRect selected = bar->tabRect(bar->currentIndex());
    int nearest = 0;
    bool first = true;
    for (int i = 0; i < bar->count(); ++i) {
        const QRect rect = bar->tabRect(i);
        if (!rect.isValid() || !rect.intersects(bar->rect())) {
            continue;
        }
        int edge = 0;
        switch (tabs.tabPosition()) {
        case TabWidget::North:
            edge = rect.bottom();
            break;
        case TabWidget::South:
            edge = -rect.top();
            break;
        case TabWidget::West:
            edge = rect.right();
            break;
        case TabWidget::East:
            edge = -rect.left();
            break;
        }
        nearest = first ? edge : std::max(nearest, edge);
        first = false;
    }
    switch (tabs.tabPosition()) {
    case TabWidget::North:
        return selected.bottom() == nearest;
    case TabWidget::South:
        return -selected.top() == nearest;
    case TabWidget::West:
        return selected.right() == nearest;
    case TabWidget::East:
        return -selected.left() == nearest;
    }
    return false;
}

} // namespace

class tst_TabWidgetRows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pageKeepsItsRoom_data();
    void pageKeepsItsRoom();
    void switchingToALargerPageTakesRowsAway();
    void maximumRowsCapsTheRows();
    void heightForWidthCountsTheRows();
    void multiRowOffGoesBackToOneLine();
    void rowsComeBackWhenTheWindowGrowsAgain();
};

void tst_TabWidgetRows::initTestCase() {
    QVERIFY(QApplication::setStyle(u"Fusion"_s));
}

void tst_TabWidgetRows::pageKeepsItsRoom_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("pageMinimum");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("maximumRows");
    QRandomGenerator random(20270102);
    for (int row = 0; row < 64; ++row) {
        const int position = row % 4;
        const QSize window(random.bounded(120, 900), random.bounded(90, 700));
        const QSize pageMinimum(random.bounded(0, 400), random.bounded(0, 400));
        const int tabs = random.bounded(1, 120);
        const int current = random.bounded(tabs);
        const int maximumRows = random.bounded(4) == 0 ? random.bounded(1, 5) : 0;
        QTest::addRow("%d: edge %d, %dx%d, page %dx%d, %d tabs, current %d, max %d", row, position,
                      window.width(), window.height(), pageMinimum.width(), pageMinimum.height(), tabs,
                      current, maximumRows)
            << position << window << pageMinimum << tabs << current << maximumRows;
    }
    QTest::newRow("a tall window: every row in sight")
        << int(TabWidget::North) << QSize(400, 700) << QSize(50, 50) << 40 << 5 << 0;
    QTest::newRow("a short window: one row, the rest scroll")
        << int(TabWidget::North) << QSize(300, 140) << QSize(50, 90) << 60 << 59 << 0;
    QTest::newRow("a narrow window with tabs along the side")
        << int(TabWidget::West) << QSize(170, 400) << QSize(90, 50) << 60 << 30 << 0;
}

void tst_TabWidgetRows::pageKeepsItsRoom() {
    QFETCH(int, position);
    QFETCH(QSize, window);
    QFETCH(QSize, pageMinimum);
    QFETCH(int, tabs);
    QFETCH(int, current);
    QFETCH(int, maximumRows);
    const auto edge = TabWidget::TabPosition(position);
    TabWidget widget;
    widget.setMultiRow(true);
    widget.setMaximumRows(maximumRows);
    widget.setTabPosition(edge);
    // Every page alike, so that the widget's smallest size is the current page's and one row.
    addPages(widget, tabs, {pageMinimum});
    widget.setCurrentIndex(current);
    widget.resize(window);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();

    const TabBar *bar = widget.tabBar();
    QWidget *page = widget.currentWidget();
    const QStackedWidget *stack = widget.findChild<QStackedWidget *>();
    QVERIFY(page && stack);
    QCOMPARE(bar->currentIndex(), current);

    // The selected tab is always on show, on the row next to the page.
    QVERIFY2(bar->rect().contains(bar->tabRect(current)), "the selected tab is in sight");
    QVERIFY(selectedRowTouchesThePage(widget));

    const std::set<int> rows = rowsInSight(widget);
    QVERIFY(!rows.empty());
    if (maximumRows > 0) {
        QVERIFY(int(rows.size()) <= maximumRows);
    }
    QVERIFY(bar->maximumRows() >= int(rows.size()));

    // Where the window holds the page's smallest size and one row, the page gets at least that.
    const QSize smallest = page->minimumSize();
    const bool roomForOneRow = widget.width() >= widget.minimumSizeHint().width() &&
                               widget.height() >= widget.minimumSizeHint().height();
    if (roomForOneRow) {
        QVERIFY2(page->width() >= smallest.width() && page->height() >= smallest.height(),
                 qPrintable(u"page %1x%2 for a smallest %3x%4"_s.arg(page->width())
                                .arg(page->height())
                                .arg(smallest.width())
                                .arg(smallest.height())));
        QCOMPARE(page->geometry(), stack->rect());
    }

    // No row is held back that would have fitted: either every tab is in sight, or the rows reached the
    // cap, or one more row would cut into the page's smallest size.
    const int rowThickness = acrossOf(edge, bar->sizeHint());
    const bool capped = maximumRows > 0 && int(rows.size()) == maximumRows;
    const bool oneMoreCuts = acrossOf(edge, page->size()) - rowThickness < acrossOf(edge, smallest);
    QVERIFY2(everyTabInSight(widget) || capped || oneMoreCuts, "as many rows as fit are in sight");
    // The bar is no thicker than its rows.
    QCOMPARE(acrossOf(edge, bar->size()), int(rows.size()) * rowThickness);
}

void tst_TabWidgetRows::switchingToALargerPageTakesRowsAway() {
    TabWidget widget;
    widget.setMultiRow(true);
    addPages(widget, 60, {QSize(50, 40), QSize(50, 300)});
    widget.resize(400, 480);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const int roomyRows = int(rowsInSight(widget).size());
    widget.setCurrentIndex(1);
    QCoreApplication::processEvents();
    const int tightRows = int(rowsInSight(widget).size());
    QVERIFY2(tightRows < roomyRows, "a page that needs more room leaves fewer rows");
    QVERIFY(widget.currentWidget()->height() >= 300);
    QVERIFY(widget.tabBar()->rect().contains(widget.tabBar()->tabRect(1)));
    widget.setCurrentIndex(0);
    QCoreApplication::processEvents();
    QCOMPARE(int(rowsInSight(widget).size()), roomyRows);
}

void tst_TabWidgetRows::maximumRowsCapsTheRows() {
    TabWidget widget;
    widget.setMultiRow(true);
    addPages(widget, 60, {QSize(20, 20)});
    widget.resize(400, 600);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(rowsInSight(widget).size() > 2);
    widget.setMaximumRows(2);
    QCOMPARE(widget.maximumRows(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(int(rowsInSight(widget).size()), 2);
    widget.setMaximumRows(-3);
    QCOMPARE(widget.maximumRows(), 0);
    QCoreApplication::processEvents();
    QVERIFY(rowsInSight(widget).size() > 2);
}

void tst_TabWidgetRows::heightForWidthCountsTheRows() {
    TabWidget widget;
    widget.setMultiRow(true);
    addPages(widget, 30, {QSize(20, 20)});
    QVERIFY(widget.hasHeightForWidth());
    QVERIFY2(widget.heightForWidth(200) > widget.heightForWidth(800), "a narrower widget needs more rows");
    // The pages keep the height they ask for below the rows.
    auto *tall = new QWidget;
    tall->setMinimumHeight(150);
    widget.addTab(tall, u"Tall"_s);
    QVERIFY(widget.heightForWidth(400) >= 150 + widget.tabBar()->heightForWidth(400));
    widget.setTabPosition(TabWidget::West);
    QVERIFY(!widget.hasHeightForWidth());
}

void tst_TabWidgetRows::multiRowOffGoesBackToOneLine() {
    TabWidget widget;
    widget.setMultiRow(true);
    QVERIFY(widget.tabBar()->multiRow());
    addPages(widget, 40, {QSize(20, 20)});
    widget.resize(400, 500);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(rowsInSight(widget).size() > 1);
    widget.setMultiRow(false);
    QVERIFY(!widget.tabBar()->multiRow());
    QCOMPARE(widget.tabBar()->maximumRows(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(int(rowsInSight(widget).size()), 1);
    QCOMPARE(widget.tabBar()->height(), widget.tabBar()->sizeHint().height());
}

// In a layout that sizes the widget by its height for its width, rows taken away as the window shrank come
// back as it grows again: the height for a width depends on the width alone, not on the last layout.
void tst_TabWidgetRows::rowsComeBackWhenTheWindowGrowsAgain() {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tabs = new mervane::TabWidget;
    tabs->setMultiRow(true);
    QSizePolicy policy = tabs->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    tabs->setSizePolicy(policy);
    for (int i = 0; i < 12; ++i) {
        auto *page = new QWidget;
        page->setMinimumSize(100, 100);
        tabs->addTab(page, u"Tab number %1"_s.arg(i));
    }
    layout->addWidget(tabs);
    layout->addStretch();
    const auto barHeightAt = [&](int height) {
        window.resize(400, height);
        QCoreApplication::processEvents();
        layout->activate();
        return tabs->tabBar()->height();
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int tall = barHeightAt(600);
    const int small = barHeightAt(200);
    QVERIFY2(small < tall, qPrintable(u"%1 px of rows at 200 px high, %2 at 600"_s.arg(small).arg(tall)));
    QTRY_COMPARE(barHeightAt(600), tall);
}

QTEST_MAIN(tst_TabWidgetRows)
#include "tst_tabwidgetrows.moc"
