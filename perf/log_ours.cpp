// The log cases on our log list box.
#include "bench/loglistbox.h"
#include "perf/caseregistry.h"
#include "perf/logcases.h"

namespace {

struct LogListBoxLog {
    LogListBox view;

    QWidget &widget() { return view; }
    QWidget &paintTarget() { return *view.viewport(); }
    void append(const QString &line) { view.appendLine(line); }
    void scrollTo(std::int64_t row) { view.scrollToRow(row); }
    bool rowInSight(std::int64_t row) const { return view.rowRect(row).intersects(view.viewport()->rect()); }
    std::int64_t currentRow() const { return view.currentRow(); }
};

void registerLogOurs(const perf::CaseSizes &sizes) {
    using namespace perf;
    const int repeats = sizes.repeats;
    registerCase("log_append_small/LogListBox", sizes.appendSteps, repeats, measureAppend<LogListBoxLog>,
                 std::int64_t{sizes.logSmall});
    registerCase("log_append_mid/LogListBox", sizes.appendSteps, repeats, measureAppend<LogListBoxLog>,
                 std::int64_t{sizes.logMid});
    registerCase("log_append_large/LogListBox", sizes.appendSteps, repeats, measureAppend<LogListBoxLog>,
                 std::int64_t{sizes.logLarge});
    registerCase("log_burst/LogListBox", sizes.burstSteps, repeats, measureBurst<LogListBoxLog>,
                 BurstCase{sizes.logSmall, sizes.burstLines});
    // One fill is many seconds at the full size: one step per run.
    registerCase("log_fill_huge/LogListBox", 1, repeats, measureFill<LogListBoxLog>,
                 std::int64_t{sizes.logHuge});
    // Memory is the same on every run: one run is enough.
    registerCase("log_memory_mid/LogListBox", 1, 1, measureMemory<LogListBoxLog>, std::int64_t{sizes.logMid});
    registerCase("log_memory_large/LogListBox", 1, 1, measureMemory<LogListBoxLog>,
                 std::int64_t{sizes.logLarge});
    registerCase("log_scroll_paint/LogListBox", sizes.scrollSteps, repeats,
                 measureScrollAndPaint<LogListBoxLog>, std::int64_t{sizes.logLarge});
    registerCase("log_scroll_middle_large/LogListBox", sizes.scrollSteps, repeats,
                 measureScrollToMiddle<LogListBoxLog>, std::int64_t{sizes.logLarge});
    registerCase("log_click_large/LogListBox", sizes.clickSteps, repeats, measureClick<LogListBoxLog>,
                 std::int64_t{sizes.logLarge});
    registerCase("log_copy_all_large/LogListBox", sizes.copySteps, repeats, measureCopyAll<LogListBoxLog>,
                 std::int64_t{sizes.logLarge});
}

const perf::CaseRegistrar registrar(registerLogOurs);

} // namespace
