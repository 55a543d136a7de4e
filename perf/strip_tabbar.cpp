// The strip cases on our TabBar, set up exactly as the QTabBar it replaces is set up for many tabs, so that
// the figures compare the two widgets given the same code.
#include "mervane/iconlist/iconlist.h"
#include "mervane/tabs/tabbar.h"
#include "perf/caseregistry.h"
#include "perf/stripcases.h"

#include <QIcon>

#include <vector>

namespace {

struct TabBarStrip {
    QWidget window_;
    mervane::TabBar bar{&window_};
    std::vector<QIcon> icons;

    // One line, as QTabBar has: scroll buttons, tabs at their own widths, captions not elided (see
    // strip_anchors.cpp for why a Qt developer sets QTabBar up so).
    explicit TabBarStrip(perf::Rows) {
        bar.setUsesScrollButtons(true);
        bar.setExpanding(false);
        bar.setElideMode(Qt::ElideNone);
        const mervane::IconList iconList;
        for (int image = 0; image < iconList.imageCount(); ++image)
            icons.emplace_back(iconList.pixmap(image, bar.devicePixelRatioF()));
    }
    QWidget &window() { return window_; }
    QWidget &widget() { return bar; }
    void append(const QString &text, int icon) {
        if (icon < 0)
            bar.addTab(text);
        else
            bar.addTab(icons[static_cast<std::size_t>(icon)], text);
    }
    // The same code as for QTabBar: the bar hidden while it is filled.
    void fill(int count) {
        bar.hide();
        perf::appendTabs(*this, count);
        bar.show();
    }
    void readGeometry(int index) const {
        if (index >= 0)
            benchmark::DoNotOptimize(bar.tabRect(index));
    }
    void removeFirst() { bar.removeTab(0); }
    void removeAll() {
        bar.hide();
        for (int index = bar.count() - 1; index >= 0; --index)
            bar.removeTab(index);
        bar.show();
    }
    void select(int index) { bar.setCurrentIndex(index); }
    QPoint tabCentre(int index) const { return bar.tabRect(index).center(); }
    int tabAt(const QPoint &point) const { return bar.tabAt(point); }
    QRect band() const {
        return bar.count() > 0 ? QRect(0, 0, bar.width(), bar.tabRect(0).bottom() + 1) : QRect();
    }
    // TabBar highlights the tab under the pointer with hot tracking on.
    void trackHover() { bar.setHotTrack(true); }
};

void registerStripTabBar(const perf::CaseSizes &sizes) {
    using namespace perf;
    // TabBar runs the same cases as QTabBar, at the tiers up to the anchor's quadratic limit, where both run.
    const int largest = sizes.quadraticTabLimit;
    const auto upToLargest = [&] {
        std::vector<TabTier> tiers;
        for (const TabTier &tier : sizes.tabTiers) {
            if (tier.tabs <= largest)
                tiers.push_back(tier);
        }
        return tiers;
    }();
    registerEditAtTiers("strip_add_read_single/TabBar", sizes,
                        measureAddTabs<TabBarStrip, Rows::Single, Reads::AfterEach>, largest);
    registerEditAtTiers("strip_remove_read_single/TabBar", sizes,
                        measureRemoveFromFront<TabBarStrip, Rows::Single>, largest);
    registerAtTiers("strip_select_single/TabBar", sizes.stripSteps, sizes.repeats,
                    measureSelect<TabBarStrip, Rows::Single>, upToLargest);
    registerAtTiers("strip_hover_single/TabBar", sizes.stripSteps, sizes.repeats,
                    measureHover<TabBarStrip, Rows::Single>, upToLargest);
}

const perf::CaseRegistrar registrar(registerStripTabBar);

} // namespace
