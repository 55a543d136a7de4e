#pragma once

#include <QEvent>
#include <QObject>
#include <QSize>
#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

class QWidget;

namespace perf {

// The bench's page area, where its log list sits, in device-independent pixels.
inline constexpr QSize LogViewSize{415, 225};
// The bench's tab strip at its design size (6315 x 3795 twips at 15 twips per pixel).
inline constexpr QSize StripSize{421, 253};

// Shows a top-level widget on the current platform and waits until its window is exposed, so that repaint()
// and processed update requests really paint. False when the window never became exposed.
bool showAndSettle(QWidget &widget);

// Counts the events of one type that a widget receives.
class EventCounter : public QObject {
public:
    EventCounter(QWidget &widget, QEvent::Type type);
    std::int64_t count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEvent::Type m_type;
    std::int64_t m_count = 0;
};

// Counts the paint events a widget receives, to check that a measured step painted at all.
class PaintCounter : public EventCounter {
public:
    explicit PaintCounter(QWidget &widget)
        : EventCounter(widget, QEvent::Paint) {}
};

// Bytes the C library's allocator has handed out and not taken back: heap arenas plus mapped blocks.
std::int64_t heapInUse();

// Gives the allocator's free memory back to the system, so that the next case step meets fresh memory, as
// the first use of that much memory in a program does, and not the memory the last step freed.
void releaseFreeHeap();

// Bytes of the process's memory resident in RAM now (its resident set), or -1 where the system does not say.
std::int64_t residentBytes();

// A log line like those the bench writes, varied by n so that lines differ in length and content.
QString logLine(std::int64_t n);

// Indices from a generator with a fixed seed, the same on every run.
class FixedSeedPicker {
public:
    int next(int bound) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(bound)); }

private:
    std::mt19937_64 m_engine{20240611};
};

// The wall time that `step` takes, in seconds.
template <typename Step>
double secondsFor(Step &&step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs one measured step and hands its wall time to Google Benchmark (for cases registered with
// UseManualTime(), whose set-up must stay out of the figure).
template <typename Step>
void timeStep(benchmark::State &state, Step &&step) {
    state.SetIterationTime(secondsFor(step));
}

// After the loop of a case whose every step paints: reports an error when the counter, made just before the
// loop, saw fewer paint events than steps.
bool checkPainted(benchmark::State &state, const PaintCounter &counter);

// Registers a case under "<case>/<subject>", with manual timing in milliseconds, run `repeats` times so that
// the report can take the median.
template <typename Parameter>
void registerCase(const std::string &name, int steps, int repeats,
                  void (*measure)(benchmark::State &, Parameter), Parameter parameter) {
    auto *benchmark = benchmark::RegisterBenchmark(name.c_str(), measure, parameter);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(steps);
    if (repeats > 1)
        benchmark->Repetitions(repeats)->ReportAggregatesOnly(true);
}

} // namespace perf
