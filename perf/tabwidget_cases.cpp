// The tab widget cases, written once for mervane::TabWidget and Qt's QTabWidget so that both run the same
// steps: switching between the pages of a shown widget with many tabs, and adding many pages to a shown
// widget. Both widgets are set up alike, as a Qt developer would for many tabs: scroll buttons, tabs at their
// own widths, no eliding.
#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabwidget.h"
#include "perf/caseregistry.h"
#include "perf/fixtures.h"
#include "perf/stripcases.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

// A shown tab widget at the bench strip's size, holding `pages` labelled pages.
template <typename Widget>
std::unique_ptr<Widget> shownTabWidget(benchmark::State &state, int pages) {
    auto widget = std::make_unique<Widget>();
    widget->setUsesScrollButtons(true);
    widget->setElideMode(Qt::ElideNone);
    widget->tabBar()->setExpanding(false);
    widget->resize(perf::StripSize);
    // The pages go in before the widget is shown, so that neither widget lays its tabs out per page.
    for (int n = 0; n < pages; ++n)
        widget->addTab(new QLabel(perf::tabText(n)), perf::tabText(n));
    if (!perf::showAndSettle(*widget)) {
        state.SkipWithError("the tab widget's window was never exposed");
        return nullptr;
    }
    return widget;
}

// Shows a random page of `pages` and repaints the widget at once.
template <typename Widget>
void measureSwitchPages(benchmark::State &state, int pages) {
    auto widget = shownTabWidget<Widget>(state, pages);
    if (!widget)
        return;
    perf::PaintCounter paints(*widget->tabBar());
    perf::FixedSeedPicker picker;
    for (auto _ : state) {
        const int index = picker.next(pages);
        perf::timeStep(state, [&] {
            widget->setCurrentIndex(index);
            widget->repaint();
        });
    }
    perf::checkPainted(state, paints);
    state.counters["size"] = pages;
}

// `pages` pages added one by one to a shown, empty widget, each with its tab, then the events they caused
// and one repaint. Each run starts from an empty widget.
template <typename Widget>
void measureAddPages(benchmark::State &state, int pages) {
    for (auto _ : state) {
        auto widget = shownTabWidget<Widget>(state, 0);
        if (!widget)
            return;
        perf::PaintCounter paints(*widget);
        perf::timeStep(state, [&] {
            for (int n = 0; n < pages; ++n)
                widget->addTab(new QLabel(perf::tabText(n)), perf::tabText(n));
            QCoreApplication::processEvents();
            widget->repaint();
        });
        if (paints.count() == 0) {
            state.SkipWithError("the repaint did not paint the tab widget");
            return;
        }
    }
    state.counters["size"] = pages;
}

void registerTabWidgetCases(const perf::CaseSizes &sizes) {
    using namespace perf;
    // Switching runs at the smallest tier, where a QTabWidget is still quick to fill; adding runs at the
    // anchor's quadratic limit, once a run there: a visible QTabBar lays every tab out again on each insert.
    const int switchPages = sizes.tabTiers.front().tabs;
    const int addedPages = sizes.quadraticTabLimit;
    registerCase("tabwidget_switch/TabWidget", sizes.stripSteps, sizes.repeats,
                 measureSwitchPages<mervane::TabWidget>, switchPages);
    registerCase("tabwidget_switch/QTabWidget", sizes.stripSteps, sizes.repeats,
                 measureSwitchPages<QTabWidget>, switchPages);
    registerCase("tabwidget_add/TabWidget", 1, 1, measureAddPages<mervane::TabWidget>, addedPages);
    registerCase("tabwidget_add/QTabWidget", 1, 1, measureAddPages<QTabWidget>, addedPages);
}

const perf::CaseRegistrar registrar(registerTabWidgetCases);

} // namespace
