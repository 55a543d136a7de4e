// The log cases on Qt's own widgets, each set up as a Qt developer who knows it would set it up for a log of
// many lines: QListWidget, QListView over a list model that announces lines in batches, and a read-only
// QPlainTextEdit capped at its lines; and the floor under copying a whole log.
#include "perf/caseregistry.h"
#include "perf/linelistmodel.h"
#include "perf/logcases.h"

#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

struct QListWidgetLog {
    QListWidget view;

    QListWidgetLog() {
        // Every row of a log is one line of text in the same font, so all items have the same size. Saying
        // so lets the view take one item's size for all instead of asking each item for its size hint on
        // every layout, which is what makes a QListWidget of many items slow; anyone filling one with a log
        // sets it.
        view.setUniformItemSizes(true);
    }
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
        // The model-view way for a long list: the lines live in a plain model (no item object per line) that
        // announces a burst of appended lines in one insertion on the next turn of the event loop, and
        // uniform item sizes spare the view a size hint per row, for the same reason as QListWidget's. Rows
        // are selected as in the log list box: click, Shift+click and Ctrl+click.
        setUpLogView(view, model);
    }
    QWidget &widget() { return view; }
    QWidget &paintTarget() { return *view.viewport(); }
    void append(const QString &line) { model.appendLine(line); }
    // Scrolling to a row reaches lines still held back, as the log list box's scrolling does.
    void scrollTo(std::int64_t row) {
        model.flushPending();
        view.scrollTo(model.index(static_cast<int>(row)), QAbstractItemView::PositionAtTop);
    }
    bool rowInSight(std::int64_t row) const {
        return view.visualRect(model.index(static_cast<int>(row))).intersects(view.viewport()->rect());
    }
    std::int64_t currentRow() const { return view.currentIndex().row(); }
};

struct QPlainTextEditLog {
    QPlainTextEdit view;

    QPlainTextEditLog() {
        // The text widget Qt meant for logs. A log is only read, so the edit is read-only and keeps no undo
        // history (which would otherwise grow with every appended line), and lines are not wrapped, so that
        // each line is one row as in the list boxes and the document's layout stays one line per block.
        view.setReadOnly(true);
        view.setUndoRedoEnabled(false);
        view.setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    QWidget &widget() { return view; }
    QWidget &paintTarget() { return *view.viewport(); }
    void append(const QString &line) { view.appendPlainText(line); }
    // A set-up of many lines gives the edit its whole text at once, its fast way to take a large text.
    void prefill(std::int64_t count) {
        if (count == 0)
            return;
        // A log keeps a bounded number of lines, and a text edit used as one is capped with a maximum block
        // count: the edit then drops its oldest lines as it appends, instead of growing its document without
        // end. The cap is the lines it is filled with, so that it holds the same lines as the list boxes and
        // every append beyond drops the oldest, as in a log that has run long enough to fill its cap.
        view.setMaximumBlockCount(static_cast<int>(count));
        QString text;
        for (std::int64_t n = 0; n < count; ++n) {
            if (n > 0)
                text += u'\n';
            text += perf::logLine(n);
        }
        view.setPlainText(text);
    }
    // Without wrapping, the vertical scroll bar of a QPlainTextEdit counts lines.
    void scrollTo(std::int64_t row) { view.verticalScrollBar()->setValue(static_cast<int>(row)); }
    bool rowInSight(std::int64_t row) const {
        const QTextBlock block = view.document()->findBlockByNumber(static_cast<int>(row));
        return block.isValid() && view.cursorRect(QTextCursor(block)).intersects(view.viewport()->rect());
    }
};

void registerLogAnchors(const perf::CaseSizes &sizes) {
    using namespace perf;
    const int repeats = sizes.repeats;
    registerCase("log_append_small/QListWidget", sizes.appendSteps, repeats, measureAppend<QListWidgetLog>,
                 std::int64_t{sizes.logSmall});
    registerCase("log_append_mid/QListWidget", sizes.appendSteps, repeats, measureAppend<QListWidgetLog>,
                 std::int64_t{sizes.logMid});
    registerCase("log_append_small/QListView", sizes.appendSteps, repeats, measureAppend<QListViewLog>,
                 std::int64_t{sizes.logSmall});
    registerCase("log_append_large/QListView", sizes.appendSteps, repeats, measureAppend<QListViewLog>,
                 std::int64_t{sizes.logLarge});
    registerCase("log_append_large/QPlainTextEdit", sizes.appendSteps, repeats,
                 measureAppend<QPlainTextEditLog>, std::int64_t{sizes.logLarge});
    registerCase("log_burst/QListView", sizes.burstSteps, repeats, measureBurst<QListViewLog>,
                 BurstCase{sizes.logSmall, sizes.burstLines});
    // One fill is many seconds at the full size: one step per run.
    registerCase("log_fill_huge/QListView", 1, repeats, measureFill<QListViewLog>,
                 std::int64_t{sizes.logHuge});
    // Memory is the same on every run: one run is enough.
    registerCase("log_memory_mid/QListWidget", 1, 1, measureMemory<QListWidgetLog>,
                 std::int64_t{sizes.logMid});
    registerCase("log_memory_large/QListView", 1, 1, measureMemory<QListViewLog>,
                 std::int64_t{sizes.logLarge});
    registerCase("log_scroll_paint/QListView", sizes.scrollSteps, repeats,
                 measureScrollAndPaint<QListViewLog>, std::int64_t{sizes.logLarge});
    registerCase("log_scroll_middle_large/QListView", sizes.scrollSteps, repeats,
                 measureScrollToMiddle<QListViewLog>, std::int64_t{sizes.logLarge});
    registerCase("log_click_large/QListView", sizes.clickSteps, repeats, measureClick<QListViewLog>,
                 std::int64_t{sizes.logLarge});
    // What any copy of the whole log costs at least: its text decoded into one string and put on the
    // clipboard. A QListView has no copy of its own for many rows (Ctrl+C copies the current row alone).
    registerCase("log_copy_all_large/Floor", sizes.copySteps, repeats, measureCopyFloor,
                 std::int64_t{sizes.logLarge});
}

const perf::CaseRegistrar registrar(registerLogAnchors);

} // namespace
