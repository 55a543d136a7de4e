// The bench window built from Qt's stock widgets (stockwindow.h), driven as the bench is: the anchor of every
// whole-window case; and the floor under copying the whole log, measured in the same run.
#include "perf/caseregistry.h"
#include "perf/stockwindow.h"
#include "perf/windowcases.h"

#include <QListView>
#include <QTabBar>

namespace {

struct StockWindow {
    StockBenchWindow stock;

    QWidget &window() { return stock; }
    QWidget &widget() { return stock.tabs(); }
    void append(const QString &text, int icon) { stock.appendTab(text, icon); }
    // Filled as the QTabBar fixture of the strip cases is (QtApiBarStrip): hidden meanwhile, so that the bar
    // neither lays its tabs out for each insert nor repaints. Filling stays quadratic in Qt 6.4 all the same.
    void fill(int count) {
        stock.tabs().hide();
        perf::appendTabs(*this, count);
        stock.tabs().show();
    }
    int tabCount() const { return stock.tabs().count(); }
    QAbstractButton &addTabButton() const { return stock.addTabButton(); }
    void showCommandPanel() {
        QTabBar &tabs = stock.tabs();
        QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(1).center());
        QCoreApplication::processEvents();
    }
    // A QTabBar has one row of tabs only: there are no rows to turn on.
    void turnMultiLineOn() {}
    QPoint wheelPoint() const { return stock.tabs().tabRect(0).center(); }
    QAbstractScrollArea &log() { return stock.log(); }
    void appendLogLine(const QString &line) { stock.logModel().appendLine(line); }
    // Scrolling to a row reaches lines still held back, as the log list box's scrolling does.
    void scrollLogTo(std::int64_t row) {
        stock.logModel().flushPending();
        stock.log().scrollTo(stock.logModel().index(static_cast<int>(row)), QAbstractItemView::PositionAtTop);
    }
    bool logRowInSight(std::int64_t row) {
        QListView &view = stock.log();
        return view.visualRect(stock.logModel().index(static_cast<int>(row)))
            .intersects(view.viewport()->rect());
    }
    std::int64_t currentLogRow() const { return stock.log().currentIndex().row(); }
};

void registerStockWindow(const perf::CaseSizes &sizes) {
    using namespace perf;
    const int repeats = sizes.repeats;
    // Filling the QTabBar takes half a minute at the largest count: one run there.
    const TabTier &most = sizes.windowTabTiers.back();
    for (const TabTier &tier : sizes.windowTabTiers) {
        registerReporting<int, measureAddTabClick<StockWindow>>(
            std::string("window_add_tab/Stock/") + tier.name, sizes.windowSteps, &tier == &most ? 1 : repeats,
            tier.tabs);
    }
    // The drag is compared at the count above a handful.
    const TabTier &drag = sizes.windowTabTiers[1];
    registerReporting<int, measureResizeDrag<StockWindow, 50>>(
        std::string("window_resize_drag_50/Stock/") + drag.name, 1, repeats, drag.tabs);
    registerReporting<int, measureResizeDrag<StockWindow, 200>>(
        std::string("window_resize_drag_200/Stock/") + drag.name, 1, repeats, drag.tabs);
    registerReporting<int, measureWheel<StockWindow>>(std::string("window_wheel/Stock/") + most.name,
                                                      sizes.stripSteps, 1, most.tabs);
    const std::int64_t lines = sizes.logLarge;
    registerReporting<std::int64_t, measureLogClick<StockWindow>>("window_log_click/Stock", sizes.clickSteps,
                                                                  repeats, lines);
    registerReporting<std::int64_t, measureLogScrollToMiddle<StockWindow>>("window_log_scroll_middle/Stock",
                                                                           sizes.scrollSteps, repeats, lines);
    // A QListView copies the current row alone on Ctrl+C: the whole log's copy is held to the floor, the same
    // text turned into one string and put on the clipboard.
    registerCase("window_log_copy_all/Floor", sizes.copySteps, repeats, measureCopyFloor, lines);
}

const perf::CaseRegistrar registrar(registerStockWindow);

} // namespace
