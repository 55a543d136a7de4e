// Drives the bench window and a bare tab strip with the hostile actions (late-bound invocations with hostile
// values, the bench's commands with good and bad answers, mouse, wheel, keys, scroll arrows, places and sizes
// far out, painting with owner-draw handlers and a host's sink that misbehave), up to MaxSteps an input, and
// checks every invariant of the strips and the bench after every step. A broken invariant aborts, so that
// libFuzzer keeps the input.

#include "tests/stress/hostileactions.h"
#include "tests/stress/hostileworld.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define MERVANE_CHECK_LEAKS_PER_INPUT 1
#endif
#endif

namespace {

constexpr int MaxSteps = 2000;

// Never destroyed, as the application is not: the message handler counts into it until the very end.
ActionFigures &figures = *new ActionFigures;

// The warnings of the whole run, sorted as they came, told as libFuzzer ends the run (through exit()).
void printWarnings() {
    const WarningTally &warnings = figures.warnings;
    std::fprintf(stderr,
                 "warnings: %lld reports of the strips' failures, %lld expected of Qt's, %lld unexpected\n",
                 static_cast<long long>(warnings.stripReports), static_cast<long long>(warnings.expected),
                 static_cast<long long>(warnings.unexpected));
    for (const auto &[kind, count] : warnings.stripReportKinds) {
        std::fprintf(stderr, "warnings:   %8lld %s\n", static_cast<long long>(count), qPrintable(kind));
    }
    for (const auto &[kind, count] : warnings.expectedKinds) {
        std::fprintf(stderr, "warnings:   %8lld %s (expected)\n", static_cast<long long>(count),
                     qPrintable(kind));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing Qt down from exit handlers, after libFuzzer is done, races QTest's own
    // process-lifetime input devices.
    new QApplication(*argc, *argv);
    // Every warning is sorted: the strip's reports of handler failures and Qt's expected ones are counted
    // and stay off the fuzzer's log; any other breaks the run below, so that libFuzzer keeps the input.
    sortWarnings(figures.warnings);
    std::atexit(printWarnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ByteChoices choices(data, size);
    {
        HostileWorld world;
        for (int step = 0; step < MaxSteps && !choices.exhausted(); ++step) {
            try {
                performAction(choices, world, figures);
                failOnUnexpectedWarnings(figures.warnings);
                world.checkInvariants();
            } catch (const std::exception &failure) {
                std::fprintf(stderr, "invariant broken at step %d (%s): %s\n", step + 1,
                             qPrintable(actionName(figures.current)), failure.what());
                std::abort();
            }
        }
    }
    // What the world deleted later goes now, so that leak detection sees this input's memory freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (const QString unexpected = takeUnexpected(figures.warnings); !unexpected.isEmpty()) {
        std::fprintf(stderr, "unexpected warnings as the world went: %s\n", qPrintable(unexpected));
        std::abort();
    }
#ifdef MERVANE_CHECK_LEAKS_PER_INPUT
    // Every input is checked for leaks here, with the suppressions LSAN_OPTIONS names. libFuzzer's own check
    // runs an input a second time whenever it allocated more than it freed, and gives up for good after a
    // thousand such inputs, which a program whose libraries keep caches (fonts, glyphs, pixmaps) reaches in
    // minutes; what a cache keeps is still reachable, so this check does not take it for a leak.
    if (__lsan_do_recoverable_leak_check() != 0) {
        std::fprintf(stderr, "memory leaked by this input (reported above)\n");
        std::abort();
    }
#endif
    return 0;
}
