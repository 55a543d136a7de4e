#include "perf/casesizes.h"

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
    sizes.tabs = 150;
    sizes.appendSteps = 5;
    sizes.slowAppendSteps = 3;
    sizes.scrollSteps = 5;
    sizes.stripSteps = 5;
    sizes.repeats = 1;
    return sizes;
}

CaseSizes takeSizesOption(int &argc, char **argv) {
    bool smoke = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return smoke ? smokeSizes() : fullSizes();
}

} // namespace perf
