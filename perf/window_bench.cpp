// The bench window itself, driven as a person uses it: the window mMain::Main opens, with our strip and our
// log list box.
#include "bench/frmstripbench.h"
#include "bench/loglistbox.h"
#include "mervane/tabs/tabcontrol.h"
#include "perf/caseregistry.h"
#include "perf/windowcases.h"

namespace {

struct BenchWindow {
    frmStripBench bench;
    mervane::TabControl &strip = perf::namedChild<mervane::TabControl>(bench, "stripBench");
    LogListBox &logBox = perf::namedChild<LogListBox>(bench, "lstInfo");

    QWidget &window() { return bench; }
    QWidget &widget() { return strip; }
    void append(const QString &text, int icon) { strip.appendTab(text, icon, text); }
    // The strip lays out lazily, when its geometry is read or it paints: many appends cost no layout each.
    void fill(int count) { perf::appendTabs(*this, count); }
    int tabCount() const { return strip.tabCount(); }
    QAbstractButton &addTabButton() const { return perf::namedChild<QAbstractButton>(bench, "cmdAddTab"); }
    void showCommandPanel() {
        QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, strip.tabRect(2).center());
        QCoreApplication::processEvents();
    }
    // Multi Line checked and Rebuild pressed, as the option panel takes it.
    void turnMultiLineOn() {
        auto &multiLine = perf::namedChild<QAbstractButton>(bench, "chkMultiLine");
        if (!multiLine.isChecked())
            QTest::mouseClick(&multiLine, Qt::LeftButton);
        QTest::mouseClick(&perf::namedChild<QAbstractButton>(bench, "cmdRebuild"), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!strip.multiLine())
            throw std::runtime_error("Multi Line and Rebuild left the strip on one line");
    }
    QPoint wheelPoint() const { return strip.tabRect(1).center(); }
    QAbstractScrollArea &log() { return logBox; }
    void appendLogLine(const QString &line) { logBox.appendLine(line); }
    void scrollLogTo(std::int64_t row) { logBox.scrollToRow(row); }
    bool logRowInSight(std::int64_t row) const {
        return logBox.rowRect(row).intersects(logBox.viewport()->rect());
    }
    std::int64_t currentLogRow() const { return logBox.currentRow(); }
    qsizetype copiedLogLength() const {
        const qsizetype rows = logBox.count();
        qsizetype length = rows > 0 ? rows - 1 : 0;
        for (qsizetype row = 0; row < rows; ++row)
            length += logBox.shownLine(row).size();
        return length;
    }
};

void registerBenchWindow(const perf::CaseSizes &sizes) {
    using namespace perf;
    const int repeats = sizes.repeats;
    for (const TabTier &tier : sizes.windowTabTiers) {
        registerReporting<int, measureAddTabClick<BenchWindow>>(
            std::string("window_add_tab/Bench/") + tier.name, sizes.windowSteps, repeats, tier.tabs);
    }
    // The drag and the wheel at the counts beyond a handful.
    for (const TabTier &tier : std::span(sizes.windowTabTiers).subspan(1)) {
        registerReporting<int, measureResizeDrag<BenchWindow, 50>>(
            std::string("window_resize_drag_50/Bench/") + tier.name, 1, repeats, tier.tabs);
        registerReporting<int, measureResizeDrag<BenchWindow, 200>>(
            std::string("window_resize_drag_200/Bench/") + tier.name, 1, repeats, tier.tabs);
    }
    const TabTier &most = sizes.windowTabTiers.back();
    registerReporting<int, measureWheel<BenchWindow>>(std::string("window_wheel/Bench/") + most.name,
                                                      sizes.stripSteps, repeats, most.tabs);
    const std::int64_t lines = sizes.logLarge;
    registerReporting<std::int64_t, measureLogClick<BenchWindow>>("window_log_click/Bench", sizes.clickSteps,
                                                                  repeats, lines);
    registerReporting<std::int64_t, measureLogScrollToMiddle<BenchWindow>>("window_log_scroll_middle/Bench",
                                                                           sizes.scrollSteps, repeats, lines);
    registerReporting<std::int64_t, measureLogCopyAll<BenchWindow>>("window_log_copy_all/Bench",
                                                                    sizes.copySteps, repeats, lines);
}

const perf::CaseRegistrar registrar(registerBenchWindow);

} // namespace
