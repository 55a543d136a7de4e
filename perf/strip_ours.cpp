// The strip cases on our tab strip, and its rebuild, which QTabBar has no counterpart of.
#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"
#include "perf/caseregistry.h"
#include "perf/stripcases.h"

namespace {

struct TabControlStrip {
    IconList icons; // declared first: the strip draws from it until it is gone
    TabControl strip;

    explicit TabControlStrip(perf::Rows rows) {
        strip.setIconList(&icons);
        strip.setMultiLine(rows == perf::Rows::Multi);
    }
    QWidget &widget() { return strip; }
    // The strip lays out lazily; reading the page area is what makes it lay out now.
    void appendAndLayOut(const QString &text, int icon) {
        strip.appendTab(text, icon, text);
        benchmark::DoNotOptimize(strip.pageRect());
    }
    void select(int index) { strip.setSelectedTabIndex(index + 1); }
    QPoint tabCentre(int index) const { return strip.tabRect(index + 1).center(); }
    void trackHover() { strip.setHotTrack(true); }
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

void registerStripOurs(const perf::CaseSizes &sizes) {
    using namespace perf;
    const int steps = sizes.stripSteps;
    const int repeats = sizes.repeats;
    registerCase("strip_add_single/TabControl", 1, repeats,
                 reportingFailures<measureAddTabs<TabControlStrip, Rows::Single>>, sizes.tabs);
    registerCase("strip_add_multi/TabControl", 1, repeats,
                 reportingFailures<measureAddTabs<TabControlStrip, Rows::Multi>>, sizes.tabs);
    registerCase("strip_select_single/TabControl", steps, repeats,
                 reportingFailures<measureSelect<TabControlStrip, Rows::Single>>, sizes.tabs);
    registerCase("strip_select_multi/TabControl", steps, repeats,
                 reportingFailures<measureSelect<TabControlStrip, Rows::Multi>>, sizes.tabs);
    registerCase("strip_hover_single/TabControl", steps, repeats,
                 reportingFailures<measureHover<TabControlStrip, Rows::Single>>, sizes.tabs);
    registerCase("strip_hover_multi/TabControl", steps, repeats,
                 reportingFailures<measureHover<TabControlStrip, Rows::Multi>>, sizes.tabs);
    registerCase("strip_rebuild_single/TabControl", steps, repeats,
                 reportingFailures<measureRebuild<Rows::Single>>, sizes.tabs);
    registerCase("strip_rebuild_multi/TabControl", steps, repeats,
                 reportingFailures<measureRebuild<Rows::Multi>>, sizes.tabs);
}

const perf::CaseRegistrar registrar(registerStripOurs);

} // namespace
