#pragma once

#include "perf/casesizes.h"

namespace perf {

// Each source file of cases registers its benchmarks through one of these, at static initialisation; main()
// calls them once the sizes are known, because Google Benchmark fixes a case's parameters when it is
// registered.
using CaseRegistration = void (*)(const CaseSizes &sizes);

struct CaseRegistrar {
    explicit CaseRegistrar(CaseRegistration registration);
};

void registerAllCases(const CaseSizes &sizes);

} // namespace perf
