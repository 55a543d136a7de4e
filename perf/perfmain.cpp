// The entry point of every benchmark executable: Qt's offscreen platform unless another is asked for, the
// sizes from "--smoke" (or the full ones), then Google Benchmark over the cases the executable links in.
#include "perf/caseregistry.h"
#include "perf/casesizes.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const perf::CaseSizes sizes = perf::takeSizesOption(argc, argv);
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    perf::registerAllCases(sizes);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
