#pragma once

#include "perf/casesizes.h"
#include "perf/fixtures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The strip cases, written once for every tab strip so that ours and the anchor run exactly the same steps.
// A strip under test is a small adapter around one widget, which sits in a top-level window of its own as
// the bench's strip sits in the bench; its tab indices are 0-based.

namespace perf {

// Whether a strip lays its tabs out in one scrolled row or in as many rows as they need.
enum class Rows { Single, Multi };

// Whether the strip's owner reads its geometry after every added tab, as the bench's layout pass does.
enum class Reads { AfterEach, AtEnd };

template <typename Strip>
concept StripUnderTest = requires(Strip strip, const QString &text, int index, const QPoint &point) {
    { strip.window() } -> std::same_as<QWidget &>;
    { strip.widget() } -> std::same_as<QWidget &>;
    // Appends a tab, reading nothing.
    strip.append(text, index);
    // Appends `index` tabs the way the strip's owner fills it with many at once.
    strip.fill(index);
    // Reads what the strip's owner reads after a change: the strip's geometry and the place of the tab at
    // `index` (none for -1). It makes a lazily laid out strip lay out.
    strip.readGeometry(index);
    strip.removeFirst();
    strip.removeAll();
    strip.select(index);
    { strip.tabCentre(index) } -> std::same_as<QPoint>;
    // The tab at a point of the strip, -1 for none.
    { strip.tabAt(point) } -> std::same_as<int>;
    // The part of the strip its tabs are laid out in.
    { strip.band() } -> std::same_as<QRect>;
    // Turns on whatever makes the strip highlight the tab under the pointer.
    strip.trackHover();
};

// The caption and icon of the n-th tab added (0-based): the bench's own names, and icons from none (-1) to
// the last of the icon list's six, so that some tabs have no icon.
inline QString tabText(int n) {
    return QStringLiteral("Test") + QString::number(n + 1);
}
inline int tabIcon(int n) {
    return n % 7 - 1;
}

template <typename Strip>
void appendTabs(Strip &strip, int count) {
    for (int n = 0; n < count; ++n)
        strip.append(tabText(n), tabIcon(n));
}

// A strip at its design size holding `tabs` tabs, shown, its pending layout and paint done. The tabs go in
// before the strip is shown: QTabBar stops updating its hover highlight when tabs are added while it is
// visible, and the hover case would then measure nothing.
template <StripUnderTest Strip>
std::unique_ptr<Strip> shownStrip(benchmark::State &state, Rows rows, int tabs) {
    auto strip = std::make_unique<Strip>(rows);
    strip->window().resize(StripSize);
    strip->widget().setGeometry(QRect(QPoint(), StripSize));
    strip->fill(tabs);
    if (!showAndSettle(strip->window())) {
        state.SkipWithError("the strip's window was never exposed");
        return nullptr;
    }
    return strip;
}

// Runs one measured step that ends in a repaint of the strip, and reports an error when it painted nothing.
template <StripUnderTest Strip, typename Step>
bool timePaintedStep(benchmark::State &state, Strip &strip, Step &&step) {
    PaintCounter paints(strip.widget());
    timeStep(state, step);
    if (paints.count() > 0)
        return true;
    state.SkipWithError("the repaint did not paint the strip");
    return false;
}

// `tabs` tabs added one by one to a shown, empty strip, the geometry read after each (or only once at the
// end), then one repaint. Each run starts from an empty strip.
template <StripUnderTest Strip, Rows rows, Reads reads>
void measureAddTabs(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        auto strip = shownStrip<Strip>(state, rows, 0);
        if (!strip)
            return;
        const bool painted = timePaintedStep(state, *strip, [&] {
            for (int n = 0; n < tabs; ++n) {
                strip->append(tabText(n), tabIcon(n));
                if constexpr (reads == Reads::AfterEach)
                    strip->readGeometry(n);
            }
            strip->readGeometry(tabs - 1);
            strip->widget().repaint();
        });
        if (!painted)
            return;
    }
    state.counters["size"] = tabs;
}

// All `tabs` tabs of a shown strip removed one by one from the front, the geometry read after each, then
// one repaint.
template <StripUnderTest Strip, Rows rows>
void measureRemoveFromFront(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        auto strip = shownStrip<Strip>(state, rows, tabs);
        if (!strip)
            return;
        const bool painted = timePaintedStep(state, *strip, [&] {
            for (int left = tabs - 1; left >= 0; --left) {
                strip->removeFirst();
                strip->readGeometry(left > 0 ? 0 : -1);
            }
            strip->widget().repaint();
        });
        if (!painted)
            return;
    }
    state.counters["size"] = tabs;
}

// All `tabs` tabs of a shown strip removed at once, the geometry read, then the repaint and the events the
// removal caused.
template <StripUnderTest Strip, Rows rows>
void measureRemoveAll(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        auto strip = shownStrip<Strip>(state, rows, tabs);
        if (!strip)
            return;
        const bool painted = timePaintedStep(state, *strip, [&] {
            strip->removeAll();
            strip->readGeometry(-1);
            strip->widget().repaint();
            QCoreApplication::processEvents();
        });
        if (!painted)
            return;
    }
    state.counters["size"] = tabs;
}

// Selects a random tab of `tabs` and repaints the strip at once.
template <StripUnderTest Strip, Rows rows>
void measureSelect(benchmark::State &state, int tabs) {
    auto strip = shownStrip<Strip>(state, rows, tabs);
    if (!strip)
        return;
    PaintCounter paints(strip->widget());
    FixedSeedPicker picker;
    for (auto _ : state) {
        const int index = picker.next(tabs);
        timeStep(state, [&] {
            strip->select(index);
            strip->widget().repaint();
        });
    }
    checkPainted(state, paints);
    state.counters["size"] = tabs;
}

// The first of two neighbouring tabs whose centres are in sight, or -1. A multi-line strip with more rows
// than fit shows the rows far from the page, not the first tabs.
template <StripUnderTest Strip>
int firstPairInSight(Strip &strip, int tabs) {
    const QRect sight = strip.widget().rect();
    for (int index = 0; index + 1 < tabs; ++index) {
        if (sight.contains(strip.tabCentre(index)) && sight.contains(strip.tabCentre(index + 1)))
            return index;
    }
    return -1;
}

// Whether the pointer's move from tab to tab repaints a strip: a strip that draws a hovered tab as any other
// where the platform style does (a TabBar in Fusion) repaints nothing, and its hover case measures the
// move's handling alone.
template <typename Strip>
inline constexpr bool hoverRepaints = true;

// The pointer moves from one tab onto its neighbour and back, one move per step, each followed by the
// events it caused (the repaint of the tab it left and the one it entered, where that changes its look).
template <StripUnderTest Strip, Rows rows>
void measureHover(benchmark::State &state, int tabs) {
    auto strip = shownStrip<Strip>(state, rows, tabs);
    if (!strip)
        return;
    strip->trackHover();
    QWidget &widget = strip->widget();
    const int first = firstPairInSight(*strip, tabs);
    if (first < 0) {
        state.SkipWithError("no two neighbouring tabs are in sight");
        return;
    }
    const QPoint points[] = {strip->tabCentre(first), strip->tabCentre(first + 1)};
    const auto moveTo = [&widget](const QPoint &point) {
        QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &move);
        QCoreApplication::processEvents();
    };
    // The pointer starts on the second tab, so that every measured move changes the tab under it.
    moveTo(points[1]);
    PaintCounter paints(widget);
    int step = 0;
    for (auto _ : state) {
        const QPoint &point = points[step++ % 2];
        timeStep(state, [&] { moveTo(point); });
    }
    if constexpr (hoverRepaints<Strip>)
        checkPainted(state, paints);
    state.counters["size"] = tabs;
}

// The tab at a random point of the strip's band, one point per step. Points between and beside the tabs
// count too; an error is reported when no point hit a tab at all.
template <StripUnderTest Strip, Rows rows>
void measureTabAt(benchmark::State &state, int tabs) {
    auto strip = shownStrip<Strip>(state, rows, tabs);
    if (!strip)
        return;
    const QRect band = strip->band();
    if (band.isEmpty()) {
        state.SkipWithError("the strip shows no band of tabs");
        return;
    }
    FixedSeedPicker picker;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const QPoint point(band.left() + picker.next(band.width()), band.top() + picker.next(band.height()));
        int found = -1;
        timeStep(state, [&] { found = strip->tabAt(point); });
        benchmark::DoNotOptimize(found);
        if (found >= 0)
            ++hits;
    }
    if (hits == 0)
        state.SkipWithError("no point of the band hit a tab");
    state.counters["size"] = tabs;
}

// Tabs of every kind, shown and painted in a strip of their own before memory is measured, so that the
// figure holds the tabs and not the font's glyph caches, which the first paint of text fills and which
// outlive any one widget.
inline constexpr int WarmUpTabs = 16;

// The heap that `tabs` tabs take in a shown strip, in bytes a tab: filled the way the strip's owner fills
// it, laid out and painted. The empty strip's own heap (the window's backing store above all) is there
// before the count starts.
template <StripUnderTest Strip, Rows rows>
void measureMemoryPerTab(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        if (auto warmUp = shownStrip<Strip>(state, rows, WarmUpTabs))
            warmUp->widget().repaint();
        else
            return;
        auto strip = shownStrip<Strip>(state, rows, 0);
        if (!strip)
            return;
        strip->widget().repaint();
        const std::int64_t before = heapInUse();
        timeStep(state, [&] {
            strip->fill(tabs);
            strip->readGeometry(tabs - 1);
            strip->widget().repaint();
            QCoreApplication::processEvents();
        });
        const std::int64_t taken = heapInUse() - before;
        if (taken <= 0) {
            state.SkipWithError("the allocator reports no heap growth (are its statistics available?)");
            return;
        }
        state.counters["bytes_per_tab"] = static_cast<double>(taken) / tabs;
    }
    state.counters["size"] = tabs;
}

// A window whose strip is laid out with a page under it by the window's layout, for the resize drag.
template <typename Window>
concept ResizableStripWindow = requires(Window window, int count) {
    { window.window() } -> std::same_as<QWidget &>;
    // The strip itself, whose paints show that a step was drawn.
    { window.widget() } -> std::same_as<QWidget &>;
    window.fill(count);
};

// Where a resize drag starts: the window at the strip's design size and as much again as the longest drag
// takes off it, so that every step makes the window smaller and none grows its backing store.
inline constexpr int LongestDrag = 200;
inline QSize dragStart() {
    return StripSize + QSize(LongestDrag, LongestDrag / 2);
}

// A window's corner dragged through `steps` sizes, each a pixel narrower (and every other one a pixel
// lower) than the one before, the window laid out and painted at each: the time a step takes, and how much
// more heap (and resident memory) the window holds after the drag than when first shown, measured with the
// window back at its first size (so that its backing store is as large as before and only what the drag left
// behind counts).
// Each run starts from a new window holding `tabs` tabs.
template <ResizableStripWindow Window, int steps>
void measureResizeDrag(benchmark::State &state, int tabs) {
    static_assert(steps <= LongestDrag);
    for (auto _ : state) {
        // The shared pixmap cache as in a program just started: what an earlier run left there would hide
        // what this one puts there, once the cache is full.
        QPixmapCache::clear();
        Window window;
        window.window().resize(dragStart());
        window.fill(tabs);
        if (!showAndSettle(window.window())) {
            state.SkipWithError("the window was never exposed");
            return;
        }
        PaintCounter paints(window.widget());
        const std::int64_t residentBefore = residentBytes();
        const std::int64_t before = heapInUse();
        const double seconds = secondsFor([&] {
            for (int step = 1; step <= steps; ++step) {
                window.window().resize(dragStart() - QSize(step, step / 2));
                QCoreApplication::processEvents();
            }
        });
        state.SetIterationTime(seconds / steps);
        window.window().resize(dragStart());
        QCoreApplication::processEvents();
        state.counters["heap_growth_bytes"] = static_cast<double>(heapInUse() - before);
        state.counters["rss_growth_bytes"] = static_cast<double>(residentBytes() - residentBefore);
        if (paints.count() < steps) {
            state.SkipWithError("a step of the drag did not paint the strip");
            return;
        }
    }
    state.counters["size"] = tabs;
}

using StripMeasure = void (*)(benchmark::State &, int);

// Registers a case at each of the tiers up to `largest` tabs, as "<family>/<tier>" (for instance
// "strip_add_read_single/TabControl/large"), with `steps` steps a run.
inline void registerAtTiers(const std::string &family, int steps, int repeats, StripMeasure measure,
                            std::span<const TabTier> tiers, int largest = INT32_MAX) {
    for (const TabTier &tier : tiers) {
        if (tier.tabs <= largest)
            registerCase(family + "/" + tier.name, steps, repeats, measure, tier.tabs);
    }
}

// Registers a case that adds or removes every tab (one step a run) at each of the tiers up to `largest`
// tabs. From the anchor's quadratic limit up such a case runs once: a quadratic strip takes seconds to
// minutes there, and one run shows it.
inline void registerEditAtTiers(const std::string &family, const CaseSizes &sizes, StripMeasure measure,
                                int largest = INT32_MAX) {
    for (const TabTier &tier : sizes.tabTiers) {
        const int repeats = tier.tabs >= sizes.quadraticTabLimit ? 1 : sizes.repeats;
        if (tier.tabs <= largest)
            registerCase(family + "/" + tier.name, 1, repeats, measure, tier.tabs);
    }
}

} // namespace perf
