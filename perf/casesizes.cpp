#include "perf/casesizes.h"

#include <cstdlib>
#include <cstring>

namespace perf {

CaseSizes fullSizes() {
    return CaseSizes{};
}

CaseSizes smokeSizes() {
    CaseSizes sizes;
    sizes.logSmall = 100;
    sizes.logMid = 300;
    sizes.logLarge = 3'000;
    sizes.logHuge = 10'000;
    sizes.burstLines = 50;
    sizes.tabs = 150;
    sizes.tabTiers = {{"small", 40}, {"mid", 120}, {"large", 360}};
    sizes.quadraticTabLimit = 120;
    sizes.appendSteps = 5;
    sizes.scrollSteps = 5;
    sizes.burstSteps = 3;
    sizes.clickSteps = 5;
    sizes.copySteps = 2;
    sizes.stripSteps = 5;
    sizes.hitSteps = 5;
    sizes.windowTabTiers = {{"few", 10}, {"small", 40}, {"mid", 120}};
    sizes.windowSteps = 3;
    sizes.repeats = 1;
    return sizes;
}

std::vector<TabTier> endTiers(std::span<const TabTier> tiers) {
    if (tiers.size() <= 1)
        return {tiers.begin(), tiers.end()};
    return {tiers.front(), tiers.back()};
}

CaseSizes takeSizesOption(int &argc, char **argv) {
    bool smoke = false;
    int tabs = 0;
    const char tabsOption[] = "--tabs=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (std::strncmp(argv[i], tabsOption, sizeof tabsOption - 1) == 0)
            tabs = std::atoi(argv[i] + sizeof tabsOption - 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    CaseSizes sizes = smoke ? smokeSizes() : fullSizes();
    if (tabs > 0) {
        sizes.tabs = tabs;
        sizes.tabTiers = {{"n", tabs}};
        sizes.quadraticTabLimit = tabs;
    }
    return sizes;
}

} // namespace perf
