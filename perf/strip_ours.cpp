// The strip cases on our tab strip, in the Standard style and (for the paint) the Flat one, and its rebuild,
// which QTabBar has no counterpart of.
#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"
#include "perf/caseregistry.h"
#include "perf/stripcases.h"

#include <QVBoxLayout>

namespace {

struct TabControlStrip {
    mervane::IconList icons; // declared first: the strip draws from it until it is gone
    QWidget window_;
    mervane::TabControl strip{&window_};

    explicit TabControlStrip(
        perf::Rows rows, mervane::TabControl::DrawStyle style = mervane::TabControl::DrawStyle::Standard) {
        strip.setIconList(&icons);
        strip.setMultiLine(rows == perf::Rows::Multi);
        strip.setDrawStyle(style);
    }
    QWidget &window() { return window_; }
    QWidget &widget() { return strip; }
    void append(const QString &text, int icon) { strip.appendTab(text, icon, text); }
    // The strip lays out lazily, when its geometry is read or it paints: many appends cost no layout each.
    void fill(int count) { perf::appendTabs(*this, count); }
    // The bench's layout pass reads the page area, to move the page's contents onto it; a caller placing
    // something beside a tab reads the tab's rectangle.
    void readGeometry(int index) const {
        benchmark::DoNotOptimize(strip.pageRect());
        if (index >= 0)
            benchmark::DoNotOptimize(strip.tabRect(index + 1));
    }
    void removeFirst() { strip.removeTab(QStringLiteral("1")); }
    void removeAll() { strip.removeAllTabs(); }
    void select(int index) { strip.setSelectedTabIndex(index + 1); }
    QPoint tabCentre(int index) const { return strip.tabRect(index + 1).center(); }
    int tabAt(const QPoint &point) const { return strip.tabAt(point) - 1; }
    // The strip is aligned to the top: its band is everything above the page.
    QRect band() const { return {0, 0, strip.width(), strip.pageRect().top()}; }
    void trackHover() { strip.setHotTrack(true); }
};

// The same strip drawn in the Flat style, whose tabs and page are plain fills and lines: what the
// Standard style's select + repaint is compared with.
struct FlatTabControlStrip : TabControlStrip {
    explicit FlatTabControlStrip(perf::Rows rows)
        : TabControlStrip(rows, mervane::TabControl::DrawStyle::Flat) {}
};

// Our strip filling a window above its page, as the bench holds it: the window's layout gives it the whole
// window, and it lays its page out itself.
struct TabControlWindow {
    mervane::IconList icons; // declared first: the strip draws from it until it is gone
    QWidget window_;
    mervane::TabControl *strip = new mervane::TabControl;

    TabControlWindow() {
        auto *layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(strip);
        strip->setIconList(&icons);
    }
    QWidget &window() { return window_; }
    QWidget &widget() { return *strip; }
    void append(const QString &text, int icon) { strip->appendTab(text, icon, text); }
    void fill(int count) { perf::appendTabs(*this, count); }
};

// The strip's calls throw strip::Failure when they refuse something; a case that meets one reports it as its
// error instead of ending the run.
template <void (*measure)(benchmark::State &, int)>
void reportingFailures(benchmark::State &state, int tabs) {
    try {
        measure(state, tabs);
    } catch (const strip::Failure &failure) {
        state.SkipWithError(failure.what());
    }
}

// A full layout and repaint of a strip holding `tabs` tabs, the pending paint included.
template <perf::Rows rows>
void measureRebuild(benchmark::State &state, int tabs) {
    auto strip = perf::shownStrip<TabControlStrip>(state, rows, tabs);
    if (!strip)
        return;
    perf::PaintCounter paints(strip->widget());
    for (auto _ : state) {
        perf::timeStep(state, [&] {
            strip->strip.rebuild();
            QCoreApplication::processEvents();
        });
    }
    perf::checkPainted(state, paints);
    state.counters["size"] = tabs;
}

using perf::Reads;
using perf::Rows;

// The cases that run on single- and multi-line strips alike, with "single" or "multi" in their names.
template <Rows rows>
void registerForRows(const perf::CaseSizes &sizes, const std::string &rowsName) {
    using namespace perf;
    const auto name = [&rowsName](const char *operation) {
        return "strip_" + std::string(operation) + "_" + rowsName + "/TabControl";
    };
    const int steps = sizes.stripSteps;
    const int repeats = sizes.repeats;
    const std::vector<TabTier> ends = endTiers(sizes.tabTiers);
    registerEditAtTiers(name("add_read"), sizes,
                        reportingFailures<measureAddTabs<TabControlStrip, rows, Reads::AfterEach>>);
    registerEditAtTiers(name("add"), sizes,
                        reportingFailures<measureAddTabs<TabControlStrip, rows, Reads::AtEnd>>);
    registerEditAtTiers(name("remove_read"), sizes,
                        reportingFailures<measureRemoveFromFront<TabControlStrip, rows>>);
    registerAtTiers(name("remove_all"), 1, repeats,
                    reportingFailures<measureRemoveAll<TabControlStrip, rows>>, sizes.tabTiers);
    // Selecting and hovering run at every tier: the middle one is where TabBar and QTabBar are compared too.
    registerAtTiers(name("select"), steps, repeats, reportingFailures<measureSelect<TabControlStrip, rows>>,
                    sizes.tabTiers);
    registerAtTiers(name("hover"), steps, repeats, reportingFailures<measureHover<TabControlStrip, rows>>,
                    sizes.tabTiers);
    registerAtTiers(name("tab_at"), sizes.hitSteps, repeats,
                    reportingFailures<measureTabAt<TabControlStrip, rows>>, ends);
    // Memory is the same on every run: one run is enough.
    registerAtTiers(name("memory"), 1, 1, reportingFailures<measureMemoryPerTab<TabControlStrip, rows>>,
                    ends);
    registerCase(name("rebuild"), steps, repeats, reportingFailures<measureRebuild<rows>>, sizes.tabs);
}

void registerStripOurs(const perf::CaseSizes &sizes) {
    using namespace perf;
    registerForRows<Rows::Single>(sizes, "single");
    registerForRows<Rows::Multi>(sizes, "multi");
    // A window's corner dragged through 50 and 200 sizes, at the tiers up to 10,000 tabs.
    const int dragTabs = sizes.tabTiers.size() > 1 ? sizes.tabTiers[1].tabs : sizes.tabTiers[0].tabs;
    registerAtTiers("strip_resize_drag_50/TabControl", 1, sizes.repeats,
                    reportingFailures<measureResizeDrag<TabControlWindow, 50>>, sizes.tabTiers, dragTabs);
    registerAtTiers("strip_resize_drag_200/TabControl", 1, sizes.repeats,
                    reportingFailures<measureResizeDrag<TabControlWindow, 200>>, sizes.tabTiers, dragTabs);
    // The page frame is what the Standard style draws beyond the Flat one; at the smallest tier the paint is
    // mostly that frame, not tabs.
    registerAtTiers("strip_select_single/FlatTabControl", sizes.stripSteps, sizes.repeats,
                    reportingFailures<measureSelect<FlatTabControlStrip, Rows::Single>>,
                    std::span(sizes.tabTiers).first(1));
}

const perf::CaseRegistrar registrar(registerStripOurs);

} // namespace
