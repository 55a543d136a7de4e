#pragma once

#include "perf/caseregistry.h"
#include "perf/fixtures.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// Fills a log for a case's set-up: through the widget's own bulk call when it has a much faster one than
// appending line by line (a text edit takes a whole text at once), else line by line.
template <LogUnderTest Log>
void prefillLines(Log &log, std::int64_t count) {
    if constexpr (requires { log.prefill(count); })
        log.prefill(count);
    else
        appendLines(log, 0, count);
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
    prefillLines(*log, lines);
    QCoreApplication::processEvents();
    return log;
}

// After a measured step: reports an error unless the log's last row can be scrolled into sight, which shows
// that the appended lines really reached the view.
template <LogUnderTest Log>
bool checkLastRowReachable(benchmark::State &state, Log &log, std::int64_t lines) {
    log.scrollTo(lines - 1);
    if (log.rowInSight(lines - 1))
        return true;
    state.SkipWithError(
        ("the last row, " + std::to_string(lines - 1) + ", cannot be scrolled into sight").c_str());
    return false;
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

// A burst: lines that arrive in one turn of the event loop, as when the strip reports many events at once.
struct BurstCase {
    std::int64_t lines; // lines the log holds before the burst
    std::int64_t burst; // lines in the burst
};

// `burst` lines appended to a shown log of `lines` lines in one go, then the events they caused processed
// (the scroll bar's new range and the paint). Every step starts from a log of its own, so that each burst
// meets a log of the same size.
template <LogUnderTest Log>
void measureBurst(benchmark::State &state, BurstCase size) {
    std::vector<QString> burst;
    for (std::int64_t n = size.lines; n < size.lines + size.burst; ++n)
        burst.push_back(logLine(n));
    for (auto _ : state) {
        auto log = shownLog<Log>(state, size.lines);
        if (!log)
            return;
        timeStep(state, [&] {
            for (const QString &line : burst)
                log->append(line);
            QCoreApplication::processEvents();
        });
        if (!checkLastRowReachable(state, *log, size.lines + size.burst))
            return;
    }
    state.counters["size"] = static_cast<double>(size.burst);
}

// A shown, empty log filled with `lines` lines one by one, each appended as soon as it is made, as a program
// hands its log the lines it writes; then the events processed once. "line_us" is the cost of one line.
// Making the lines is timed with them and then taken off: batch by batch, the same lines are also made and
// dropped at once, before and after the batch is made and appended, and that time is subtracted.
// Lines made outside the timing would hide what a log that keeps its caller's strings costs: the heap those
// strings take grows with every line, in the untimed part, while a log that copies the text and lets the
// strings go pays for its own copy inside the timing. Each fill starts with the free heap given back: the
// allocator would otherwise keep the last fill's freed lines and hand their memory, already in RAM, to the
// next fill, where a program filling its log for the first time gets fresh memory.
template <LogUnderTest Log>
void measureFill(benchmark::State &state, std::int64_t lines) {
    constexpr std::int64_t Batch = 1 << 16;
    double seconds = 0;
    for (auto _ : state) {
        releaseFreeHeap();
        auto log = shownLog<Log>(state, 0);
        if (!log)
            return;
        seconds = 0;
        for (std::int64_t first = 0; first < lines; first += Batch) {
            const std::int64_t end = std::min(lines, first + Batch);
            const auto making = [&] {
                return secondsFor([&] {
                    for (std::int64_t n = first; n < end; ++n) {
                        QString line = logLine(n);
                        benchmark::DoNotOptimize(line);
                    }
                });
            };
            const auto filling = [&] {
                return secondsFor([&] {
                    for (std::int64_t n = first; n < end; ++n)
                        log->append(logLine(n));
                });
            };
            // The lesser of a making before and one after: a making that the system interrupted would
            // take the log's own time off with it.
            const double made = making();
            const double filled = filling();
            seconds += filled - std::min(made, making());
        }
        seconds += secondsFor([] { QCoreApplication::processEvents(); });
        if (seconds <= 0) {
            state.SkipWithError("making the lines took longer than making and appending them");
            return;
        }
        state.SetIterationTime(seconds);
        if (!checkLastRowReachable(state, *log, lines))
            return;
    }
    state.counters["line_us"] = seconds * 1e6 / static_cast<double>(lines);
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

// A log of `lines` lines scrolled from its first row to its middle one, then the events processed (its
// repaint), as dragging the scroll bar's handle half-way down does. The way back to the top is not timed.
template <LogUnderTest Log>
void measureScrollToMiddle(benchmark::State &state, std::int64_t lines) {
    auto log = shownLog<Log>(state, lines);
    if (!log)
        return;
    PaintCounter paints(log->paintTarget());
    const std::int64_t middle = lines / 2;
    for (auto _ : state) {
        log->scrollTo(0);
        QCoreApplication::processEvents();
        timeStep(state, [&] {
            log->scrollTo(middle);
            QCoreApplication::processEvents();
        });
        if (!log->rowInSight(middle)) {
            state.SkipWithError(
                ("row " + std::to_string(middle) + " is not in sight after scrolling to it").c_str());
            return;
        }
    }
    checkPainted(state, paints);
    state.counters["size"] = static_cast<double>(lines);
}

// A click on a line of a log of `lines` lines scrolled to its middle, then the events it caused processed
// (its repaint), as a person picks a line to read. The clicks go by turns to a row near the top of the view
// and one near the bottom, so that each moves the selection. One click before the timing gives the log the
// keyboard focus, whose arrival repaints the whole widget.
template <LogUnderTest Log>
requires requires(const Log log) {
    { log.currentRow() } -> std::convertible_to<std::int64_t>;
}
void measureClick(benchmark::State &state, std::int64_t lines) {
    auto log = shownLog<Log>(state, lines);
    if (!log)
        return;
    log->widget().activateWindow();
    if (!QTest::qWaitForWindowActive(&log->widget())) {
        state.SkipWithError("the log's window never became active");
        return;
    }
    log->scrollTo(lines / 2);
    QWidget &viewport = log->paintTarget();
    const QPoint points[] = {QPoint(viewport.width() / 2, viewport.height() / 4),
                             QPoint(viewport.width() / 2, viewport.height() * 3 / 4)};
    QTest::mouseClick(&viewport, Qt::LeftButton, Qt::NoModifier, points[1]);
    QCoreApplication::processEvents();
    PaintCounter paints(viewport);
    std::int64_t clicks = 0;
    std::int64_t previous = log->currentRow();
    for (auto _ : state) {
        const QPoint at = points[clicks++ % 2];
        timeStep(state, [&] {
            QTest::mouseClick(&viewport, Qt::LeftButton, Qt::NoModifier, at);
            QCoreApplication::processEvents();
        });
        const std::int64_t current = log->currentRow();
        if (current < 0 || current == previous || !log->rowInSight(current)) {
            state.SkipWithError("a click did not move the current row to the line clicked");
            return;
        }
        previous = current;
    }
    checkPainted(state, paints);
    state.counters["size"] = static_cast<double>(lines);
}

// The length in UTF-16 code units of the first `lines` log lines joined with line feeds: what copying them
// all must put on the clipboard (the log lines hold no control characters, which the log would show as
// pictures).
inline qsizetype copiedLength(std::int64_t lines) {
    qsizetype length = lines > 0 ? static_cast<qsizetype>(lines - 1) : 0;
    for (std::int64_t n = 0; n < lines; ++n)
        length += logLine(n).size();
    return length;
}

// Checks after a copy that the clipboard holds the expected number of characters.
inline bool checkClipboardLength(benchmark::State &state, qsizetype expected) {
    const qsizetype copied = QGuiApplication::clipboard()->text().size();
    if (copied == expected)
        return true;
    state.SkipWithError(
        ("the clipboard holds " + std::to_string(copied) + " characters, not " + std::to_string(expected))
            .c_str());
    return false;
}

// Every line of a log of `lines` lines copied to the clipboard as the keyboard does it: Ctrl+A before the
// timing, Ctrl+C timed. The clipboard is emptied before each copy, so that no copy pays for freeing the
// last one's text.
template <LogUnderTest Log>
void measureCopyAll(benchmark::State &state, std::int64_t lines) {
    auto log = shownLog<Log>(state, lines);
    if (!log)
        return;
    const qsizetype expected = copiedLength(lines);
    QTest::keyClick(&log->widget(), Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        timeStep(state, [&] { QTest::keyClick(&log->widget(), Qt::Key_C, Qt::ControlModifier); });
        if (!checkClipboardLength(state, expected))
            return;
    }
    state.counters["size"] = static_cast<double>(lines);
}

// The floor under copying a whole log: the same text, already joined as UTF-8 in one buffer, turned into one
// QString and handed to the clipboard. Any copy of the lines has to do at least this; what a log does more
// (gathering its lines, showing control characters as pictures) is the difference.
inline void measureCopyFloor(benchmark::State &state, std::int64_t lines) {
    QByteArray joined;
    for (std::int64_t n = 0; n < lines; ++n) {
        if (n > 0)
            joined += '\n';
        joined += logLine(n).toUtf8();
    }
    const qsizetype expected = copiedLength(lines);
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        timeStep(state, [&] { QGuiApplication::clipboard()->setText(QString::fromUtf8(joined)); });
        if (!checkClipboardLength(state, expected))
            return;
    }
    state.counters["size"] = static_cast<double>(lines);
}

} // namespace perf
