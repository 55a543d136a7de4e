#include "perf/frameend.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace perf {

namespace {

// An input draws its frame within a few turns (a model's batched insertion, say, waits for one); a hundred
// turns without a frame mean that the input drew nothing.
constexpr int MaxTurnsToFrame = 100;

} // namespace

bool runUntilFrameEnds(const FrameCounter &frames, std::int64_t before) {
    for (int turn = 0; turn < MaxTurnsToFrame && frames.count() <= before; ++turn)
        QCoreApplication::processEvents();
    return frames.count() > before;
}

} // namespace perf
