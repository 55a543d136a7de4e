#pragma once

#include "perf/fixtures.h"

#include <QEvent>

#include <cstdint>

namespace perf {

// Counts the frames a top-level window draws. Qt draws a window's frame in one update request sent to the
// window: every widget of it that needs painting is painted and the window's backing store is flushed to the
// screen before the request returns, so that the end of the event-loop turn that handled the request is the
// end of the frame (the point the start executables' first-frame watcher waits for, too).
class FrameCounter : public EventCounter {
public:
    explicit FrameCounter(QWidget &window)
        : EventCounter(window, QEvent::UpdateRequest) {}
};

// Runs the event loop a turn at a time until the window has drawn a frame beyond `before` frames, and returns
// at the end of that frame's turn (at once when the frame was drawn already). False when no frame came
// within a number of turns that no input needs.
bool runUntilFrameEnds(const FrameCounter &frames, std::int64_t before);

} // namespace perf
