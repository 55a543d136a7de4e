// The strip cases on our TabBar, set up exactly as the QTabBar it replaces is set up for many tabs, so that
// the figures compare the two widgets given the same code.
#include "mervane/iconlist/iconlist.h"
#include "mervane/tabs/tabbar.h"
#include "perf/caseregistry.h"
#include "perf/qtapibarstrip.h"
#include "perf/stripcases.h"

#include <QIcon>

#include <vector>

namespace {

// TabBar set up and driven exactly as QTabBar is.
using TabBarStrip = QtApiBarStrip<mervane::TabBar>;

} // namespace

// The cases run in Fusion, which draws a tab under the pointer as it draws any other: TabBar repaints
// nothing for the move, where QTabBar repaints the two tabs.
template <>
inline constexpr bool perf::hoverRepaints<TabBarStrip> = false;

namespace {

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
