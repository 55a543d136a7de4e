// The strip cases on our tab strip, and its rebuild, which QTabBar has no counterpart of.
#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"
#include "perf/caseregistry.h"
#include "perf/stripcases.h"

#include <memory>
#include <vector>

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

// The same strip drawn in the flat style, which paints its page frame itself: what the platform style's own
// drawing adds to a repaint shows against it.
struct FlatTabControlStrip : TabControlStrip {
    explicit FlatTabControlStrip(perf::Rows rows)
        : TabControlStrip(rows) {
        strip.setDrawStyle(TabControl::DrawStyle::Flat);
    }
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

// `tabs` tabs appended with no geometry read between, then one read and one repaint: what the same appends
// cost when the owner reads the geometry after each one is measured against this.
template <perf::Rows rows>
void measureAddTabsUnread(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        auto strip = perf::shownStrip<TabControlStrip>(state, rows, 0);
        if (!strip)
            return;
        perf::timeStep(state, [&] {
            for (int n = 0; n < tabs; ++n)
                strip->strip.appendTab(perf::tabText(n), perf::tabIcon(n), perf::tabText(n));
            benchmark::DoNotOptimize(strip->strip.pageRect());
            strip->widget().repaint();
        });
    }
    state.counters["size"] = tabs;
}

// Every tab of a strip holding `tabs` removed from the front, the geometry read after each removal, then one
// repaint.
template <perf::Rows rows>
void measureRemoveTabs(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        auto strip = perf::shownStrip<TabControlStrip>(state, rows, tabs);
        if (!strip)
            return;
        const QString first = QStringLiteral("1");
        perf::timeStep(state, [&] {
            for (int n = 0; n < tabs; ++n) {
                strip->strip.removeTab(first);
                benchmark::DoNotOptimize(strip->strip.pageRect());
            }
            strip->widget().repaint();
        });
    }
    state.counters["size"] = tabs;
}

// A thousand tabs found at points in the rows in sight of a multi-line strip holding `tabs`; the time is per
// thousand look-ups.
void measureTabAtMulti(benchmark::State &state, int tabs) {
    auto strip = perf::shownStrip<TabControlStrip>(state, perf::Rows::Multi, tabs);
    if (!strip)
        return;
    // The rows in sight end where the selected tab, in the row next to the page, ends.
    const int bandBottom = strip->strip.tabRect(strip->strip.selectedTabIndex()).bottom();
    perf::FixedSeedPicker picker;
    std::vector<QPoint> points;
    for (int i = 0; i < 1000; ++i)
        points.emplace_back(picker.next(perf::StripSize.width()), picker.next(std::max(1, bandBottom)));
    int found = 0;
    for (auto _ : state) {
        perf::timeStep(state, [&] {
            for (const QPoint &point : points)
                found += strip->strip.tabAt(point);
        });
    }
    benchmark::DoNotOptimize(found);
    state.counters["size"] = tabs;
}

// The heap a shown strip of `tabs` tabs takes, laid out and painted, per tab.
void measureMemoryPerTab(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        const std::int64_t before = perf::heapInUse();
        auto strip = std::make_unique<TabControlStrip>(perf::Rows::Single);
        strip->widget().resize(perf::StripSize);
        perf::timeStep(state, [&] {
            for (int n = 0; n < tabs; ++n)
                strip->strip.appendTab(perf::tabText(n), perf::tabIcon(n), perf::tabText(n));
            if (!perf::showAndSettle(strip->widget()))
                state.SkipWithError("the strip's window was never exposed");
            strip->widget().repaint();
        });
        state.counters["bytes_per_tab"] = double(perf::heapInUse() - before) / tabs;
    }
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
    registerCase("strip_select_single_flat/TabControl", steps, repeats,
                 reportingFailures<measureSelect<FlatTabControlStrip, Rows::Single>>, sizes.tabs);
    registerCase("strip_add_unread_single/TabControl", 1, repeats,
                 reportingFailures<measureAddTabsUnread<Rows::Single>>, sizes.tabs);
    registerCase("strip_add_unread_multi/TabControl", 1, repeats,
                 reportingFailures<measureAddTabsUnread<Rows::Multi>>, sizes.tabs);
    registerCase("strip_remove_single/TabControl", 1, repeats,
                 reportingFailures<measureRemoveTabs<Rows::Single>>, sizes.tabs);
    registerCase("strip_remove_multi/TabControl", 1, repeats,
                 reportingFailures<measureRemoveTabs<Rows::Multi>>, sizes.tabs);
    registerCase("strip_tabat_multi/TabControl", steps, repeats, reportingFailures<measureTabAtMulti>,
                 sizes.tabs);
    registerCase("strip_memory/TabControl", 1, 1, reportingFailures<measureMemoryPerTab>, sizes.tabs);
}

const perf::CaseRegistrar registrar(registerStripOurs);

} // namespace
