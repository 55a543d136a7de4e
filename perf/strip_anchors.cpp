// The strip cases on Qt's own QTabBar, with the same captions and icons as ours, set up the way a Qt
// developer who knows the widget would set it up for many tabs.
#include "mervane/iconlist/iconlist.h"
#include "perf/caseregistry.h"
#include "perf/qtapibarstrip.h"
#include "perf/stripcases.h"

#include <QIcon>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <vector>

namespace {

using QTabBarStrip = QtApiBarStrip<QTabBar>;

// The window a Qt developer makes for the same strip: a QTabBar set up as above (moved out of its own
// window into this one), over a QStackedWidget
// framed as a tab widget's page, in a layout that gives them the whole window. One page serves every tab,
// its contents changed when the current tab changes: nobody makes thousands of page widgets.
struct QTabBarStackWindow {
    QWidget window_;
    QTabBarStrip tabs{perf::Rows::Single};
    QStackedWidget *pages = new QStackedWidget;

    QTabBarStackWindow() {
        auto *layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(&tabs.bar);
        pages->setFrameShape(QFrame::StyledPanel);
        pages->addWidget(new QWidget);
        layout->addWidget(pages, 1);
    }
    QWidget &window() { return window_; }
    QWidget &widget() { return tabs.bar; }
    void fill(int count) { tabs.fill(count); }
};

void registerStripAnchors(const perf::CaseSizes &sizes) {
    using namespace perf;
    // Adding or removing tabs one by one on a QTabBar is quadratic in the tabs: each insert or removal lays
    // every tab out again, measuring each caption. The edits run up to the quadratic limit only; at ten
    // times that they would take hours.
    registerEditAtTiers("strip_add_read/QTabBar", sizes,
                        measureAddTabs<QTabBarStrip, Rows::Single, Reads::AfterEach>,
                        sizes.quadraticTabLimit);
    registerEditAtTiers("strip_remove_read/QTabBar", sizes,
                        measureRemoveFromFront<QTabBarStrip, Rows::Single>, sizes.quadraticTabLimit);
    // Every other case needs a filled QTabBar, and filling one is quadratic too (a minute or two at the
    // quadratic limit): these run at the smallest tier, where QTabBar's cost a tab is already what it is at
    // any size for memory, and what it is for a strip in sight for painting.
    const auto smallest = std::span(sizes.tabTiers).first(1);
    registerAtTiers("strip_remove_all/QTabBar", 1, sizes.repeats,
                    measureRemoveAll<QTabBarStrip, Rows::Single>, smallest);
    registerAtTiers("strip_select/QTabBar", sizes.stripSteps, sizes.repeats,
                    measureSelect<QTabBarStrip, Rows::Single>, smallest);
    registerAtTiers("strip_hover/QTabBar", sizes.stripSteps, sizes.repeats,
                    measureHover<QTabBarStrip, Rows::Single>, smallest);
    registerAtTiers("strip_tab_at/QTabBar", sizes.hitSteps, sizes.repeats,
                    measureTabAt<QTabBarStrip, Rows::Single>, smallest);
    registerAtTiers("strip_resize_drag_50/QTabBarStack", 1, sizes.repeats,
                    measureResizeDrag<QTabBarStackWindow, 50>, smallest);
    registerAtTiers("strip_resize_drag_200/QTabBarStack", 1, sizes.repeats,
                    measureResizeDrag<QTabBarStackWindow, 200>, smallest);
    // Selecting and hovering are also compared with TabBar's up to the quadratic limit; beyond the smallest
    // tier each runs once, as filling the bar takes a minute or so there.
    const auto beyondSmallest = std::span(sizes.tabTiers).subspan(1);
    registerAtTiers("strip_select/QTabBar", sizes.stripSteps, 1, measureSelect<QTabBarStrip, Rows::Single>,
                    beyondSmallest, sizes.quadraticTabLimit);
    registerAtTiers("strip_hover/QTabBar", sizes.stripSteps, 1, measureHover<QTabBarStrip, Rows::Single>,
                    beyondSmallest, sizes.quadraticTabLimit);
    // Memory is the same on every run: one run is enough.
    registerAtTiers("strip_memory/QTabBar", 1, 1, measureMemoryPerTab<QTabBarStrip, Rows::Single>, smallest);
}

const perf::CaseRegistrar registrar(registerStripAnchors);

} // namespace
