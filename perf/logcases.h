#pragma once

#include "perf/caseregistry.h"
#include "perf/fixtures.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

// The log cases, written once for every list widget so that ours and the anchors run exactly the same steps.
// A log under test is a small adapter around one widget.

namespace perf {

template <typename Log>
concept LogUnderTest = requires(Log log, const QString &line, std::int64_t row) {
    { log.widget() } -> std::same_as<QWidget &>;
    { log.paintTarget() } -> std::same_as<QWidget &>;
    log.append(line);
    log.scrollTo(row);
    { log.rowInSight(row) } -> std::same_as<bool>;
};

// Appends `count` lines of the fixed sequence of log lines, from line `first` on.
template <LogUnderTest Log>
void appendLines(Log &log, std::int64_t first, std::int64_t count) {
    for (std::int64_t n = first; n < first + count; ++n)
        log.append(logLine(n));
}

// A log shown at the bench's page size and holding `lines` lines, its pending layout and paint done.
template <LogUnderTest Log>
std::unique_ptr<Log> shownLog(benchmark::State &state, std::int64_t lines) {
    auto log = std::make_unique<Log>();
    log->widget().resize(LogViewSize);
    if (!showAndSettle(log->widget())) {
        state.SkipWithError("the log's window was never exposed");
        return nullptr;
    }
    appendLines(*log, 0, lines);
    QCoreApplication::processEvents();
    return log;
}

// One line appended to a log of `lines` lines, then the events it caused processed (layout, scroll bar,
// paint), as the bench's event loop would.
template <LogUnderTest Log>
void measureAppend(benchmark::State &state, std::int64_t lines) {
    auto log = shownLog<Log>(state, lines);
    if (!log)
        return;
    std::int64_t next = lines;
    for (auto _ : state) {
        const QString line = logLine(next++);
        timeStep(state, [&] {
            log->append(line);
            QCoreApplication::processEvents();
        });
    }
    state.counters["size"] = static_cast<double>(lines);
}

// Lines of every kind, shown and painted in a log of their own before memory is measured, so that the figure
// holds the lines and not the font's glyph caches, which the first paint of text fills and which outlive any
// one widget.
inline constexpr std::int64_t WarmUpLines = 16;

// The heap that `lines` lines take in a shown log, as a multiple of the UTF-8 size of their text. The empty
// log's own heap (the window's backing store above all) is there before the count starts.
template <LogUnderTest Log>
void measureMemory(benchmark::State &state, std::int64_t lines) {
    for (auto _ : state) {
        if (!shownLog<Log>(state, WarmUpLines))
            return;
        auto log = shownLog<Log>(state, 0);
        if (!log)
            return;
        std::int64_t textBytes = 0;
        for (std::int64_t n = 0; n < lines; ++n)
            textBytes += logLine(n).toUtf8().size();
        const std::int64_t before = heapInUse();
        timeStep(state, [&] {
            appendLines(*log, 0, lines);
            QCoreApplication::processEvents();
        });
        const std::int64_t taken = heapInUse() - before;
        if (taken <= 0) {
            state.SkipWithError("the allocator reports no heap growth (are its statistics available?)");
            return;
        }
        state.counters["memory_ratio"] = static_cast<double>(taken) / static_cast<double>(textBytes);
    }
    state.counters["size"] = static_cast<double>(lines);
}

// Scrolls a log of `lines` lines so that a random row is in sight, and paints it at once.
template <LogUnderTest Log>
void measureScrollAndPaint(benchmark::State &state, std::int64_t lines) {
    auto log = shownLog<Log>(state, lines);
    if (!log)
        return;
    PaintCounter paints(log->paintTarget());
    FixedSeedPicker picker;
    for (auto _ : state) {
        const std::int64_t row = picker.next(static_cast<int>(lines));
        timeStep(state, [&] {
            log->scrollTo(row);
            log->widget().repaint();
        });
        if (!log->rowInSight(row)) {
            state.SkipWithError(
                ("row " + std::to_string(row) + " is not in sight after scrolling to it").c_str());
            return;
        }
    }
    checkPainted(state, paints);
    state.counters["size"] = static_cast<double>(lines);
}

} // namespace perf
