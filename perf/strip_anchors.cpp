// The strip cases on Qt's own QTabBar, with the same captions and icons as ours, set up the way a Qt
// developer who knows the widget would set it up for many tabs.
#include "mervane/iconlist/iconlist.h"
#include "perf/caseregistry.h"
#include "perf/stripcases.h"

#include <QIcon>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <vector>

namespace {

struct QTabBarStrip {
    QWidget window_;
    QTabBar bar{&window_};
    std::vector<QIcon> icons;

    // QTabBar has one row only; it is measured the same way for both row modes.
    explicit QTabBarStrip(perf::Rows) {
        // Scroll buttons instead of squeezing: with thousands of tabs a bar that shrinks them to fit is
        // unusable, and ours scrolls too. Not expanding: our single row keeps each tab at its own width, and
        // stretching the tabs to fill the bar is extra work per layout that ours does not do. No eliding: the
        // captions are short, and eliding only adds a text measurement to every tab of every layout.
        bar.setUsesScrollButtons(true);
        bar.setExpanding(false);
        bar.setElideMode(Qt::ElideNone);
        const mervane::IconList iconList;
        for (int image = 0; image < iconList.imageCount(); ++image)
            icons.emplace_back(iconList.pixmap(image, bar.devicePixelRatioF()));
    }
    QWidget &window() { return window_; }
    QWidget &widget() { return bar; }
    // A visible QTabBar lays every tab out again on each insert or removal; that is the widget's own design
    // and what its owner gets when tabs come one by one.
    void append(const QString &text, int icon) {
        if (icon < 0)
            bar.addTab(text);
        else
            bar.addTab(icons[static_cast<std::size_t>(icon)], text);
    }
    // Filling many tabs at once, a Qt developer hides the bar first: a hidden QTabBar neither lays its tabs
    // out for the insert nor repaints. Qt 6.4's insert still looks for the tab under the pointer, though,
    // which lays every tab out again, so that filling a QTabBar stays quadratic however it is done.
    void fill(int count) {
        bar.hide();
        perf::appendTabs(*this, count);
        bar.show();
    }
    // The bar has no page; the tab's rectangle is what its owner reads, and it lays the bar out if needed.
    void readGeometry(int index) const {
        if (index >= 0)
            benchmark::DoNotOptimize(bar.tabRect(index));
    }
    void removeFirst() { bar.removeTab(0); }
    // QTabBar has no call that removes every tab. A Qt developer hides the bar, so that it does not lay the
    // remaining tabs out after each removal, and removes from the back, so that no removal moves the tabs
    // behind it; the bar lays itself out once when shown again.
    void removeAll() {
        bar.hide();
        for (int index = bar.count() - 1; index >= 0; --index)
            bar.removeTab(index);
        bar.show();
    }
    void select(int index) { bar.setCurrentIndex(index); }
    QPoint tabCentre(int index) const { return bar.tabRect(index).center(); }
    int tabAt(const QPoint &point) const { return bar.tabAt(point); }
    // The bar's tabs lie along its top, as tall as a tab.
    QRect band() const {
        return bar.count() > 0 ? QRect(0, 0, bar.width(), bar.tabRect(0).bottom() + 1) : QRect();
    }
    // Hover events are what QTabBar's hover highlight runs on; styles differ in whether they ask for them.
    void trackHover() { bar.setAttribute(Qt::WA_Hover); }
};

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
