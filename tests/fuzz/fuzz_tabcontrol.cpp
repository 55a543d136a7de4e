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

namespace {

constexpr int MaxSteps = 2000;

ActionFigures figures;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing Qt down from exit handlers, after libFuzzer is done, races QTest's own
    // process-lifetime input devices.
    new QApplication(*argc, *argv);
    // The strip's reports of handler failures are expected here; counted, they stay off the fuzzer's log.
    countWarnings(figures);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    ByteChoices choices(data, size);
    {
        HostileWorld world;
        for (int step = 0; step < MaxSteps && !choices.exhausted(); ++step) {
            try {
                performAction(choices, world, figures);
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
    return 0;
}
