#include "perf/caseregistry.h"

#include <vector>

namespace perf {

namespace {

std::vector<CaseRegistration> &registrations() {
    static std::vector<CaseRegistration> list;
    return list;
}

} // namespace

CaseRegistrar::CaseRegistrar(CaseRegistration registration) {
    registrations().push_back(registration);
}

void registerAllCases(const CaseSizes &sizes) {
    for (CaseRegistration registration : registrations())
        registration(sizes);
}

} // namespace perf
