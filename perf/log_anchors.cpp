// The log cases on Qt's own list widgets: QListWidget, and QListView over a list model with uniform item
// sizes.
#include "perf/caseregistry.h"
#include "perf/linelistmodel.h"
#include "perf/logcases.h"

#include <QListView>
#include <QListWidget>
#include <QScrollBar>

namespace {

struct QListWidgetLog {
    QListWidget view;

    QWidget &widget() { return view; }
    QWidget &paintTarget() { return *view.viewport(); }
    void append(const QString &line) { view.addItem(line); }
    void scrollTo(std::int64_t row) {
        view.scrollToItem(view.item(static_cast<int>(row)), QAbstractItemView::PositionAtTop);
    }
    bool rowInSight(std::int64_t row) const {
        return view.visualItemRect(view.item(static_cast<int>(row))).intersects(view.viewport()->rect());
    }
};

struct QListViewLog {
    QListView view;
    LineListModel model;

    QListViewLog() {
        view.setUniformItemSizes(true);
        view.setModel(&model);
    }
    QWidget &widget() { return view; }
    QWidget &paintTarget() { return *view.viewport(); }
    void append(const QString &line) { model.appendLine(line); }
    void scrollTo(std::int64_t row) {
        view.scrollTo(model.index(static_cast<int>(row)), QAbstractItemView::PositionAtTop);
    }
    bool rowInSight(std::int64_t row) const {
        return view.visualRect(model.index(static_cast<int>(row))).intersects(view.viewport()->rect());
    }
};

void registerLogAnchors(const perf::CaseSizes &sizes) {
    using namespace perf;
    const int repeats = sizes.repeats;
    registerCase("log_append_small/QListWidget", sizes.appendSteps, repeats, measureAppend<QListWidgetLog>,
                 std::int64_t{sizes.logSmall});
    registerCase("log_append_mid/QListWidget", sizes.slowAppendSteps, repeats, measureAppend<QListWidgetLog>,
                 std::int64_t{sizes.logMid});
    registerCase("log_append_small/QListView", sizes.appendSteps, repeats, measureAppend<QListViewLog>,
                 std::int64_t{sizes.logSmall});
    registerCase("log_append_large/QListView", sizes.appendSteps, repeats, measureAppend<QListViewLog>,
                 std::int64_t{sizes.logLarge});
    // Memory is the same on every run: one run is enough.
    registerCase("log_memory_mid/QListWidget", 1, 1, measureMemory<QListWidgetLog>,
                 std::int64_t{sizes.logMid});
    registerCase("log_memory_large/QListView", 1, 1, measureMemory<QListViewLog>,
                 std::int64_t{sizes.logLarge});
    registerCase("log_scroll_paint/QListView", sizes.scrollSteps, repeats,
                 measureScrollAndPaint<QListViewLog>, std::int64_t{sizes.logLarge});
}

const perf::CaseRegistrar registrar(registerLogAnchors);

} // namespace
