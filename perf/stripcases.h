#pragma once

#include "perf/fixtures.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <concepts>
#include <memory>

// The strip cases, written once for every tab strip so that ours and the anchor run exactly the same steps.
// A strip under test is a small adapter around one widget; its tab indices are 0-based.

namespace perf {

// Whether a strip lays its tabs out in one scrolled row or in as many rows as they need.
enum class Rows { Single, Multi };

template <typename Strip>
concept StripUnderTest = requires(Strip strip, const QString &text, int index) {
    { strip.widget() } -> std::same_as<QWidget &>;
    // Appends a tab and lays the strip out again, as the strip's owner would before reading its geometry.
    strip.appendAndLayOut(text, index);
    strip.select(index);
    { strip.tabCentre(index) } -> std::same_as<QPoint>;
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

template <StripUnderTest Strip>
void appendTabs(Strip &strip, int count) {
    for (int n = 0; n < count; ++n)
        strip.appendAndLayOut(tabText(n), tabIcon(n));
}

// A strip at its design size holding `tabs` tabs, shown, its pending layout and paint done. The tabs go in
// before the strip is shown: QTabBar stops updating its hover highlight when tabs are added while it is
// visible, and the hover case would then measure nothing.
template <StripUnderTest Strip>
std::unique_ptr<Strip> shownStrip(benchmark::State &state, Rows rows, int tabs) {
    auto strip = std::make_unique<Strip>(rows);
    strip->widget().resize(StripSize);
    appendTabs(*strip, tabs);
    if (!showAndSettle(strip->widget())) {
        state.SkipWithError("the strip's window was never exposed");
        return nullptr;
    }
    return strip;
}

// `tabs` tabs added one by one, each followed by a layout pass, then one repaint. Each run starts from an
// empty strip.
template <StripUnderTest Strip, Rows rows>
void measureAddTabs(benchmark::State &state, int tabs) {
    for (auto _ : state) {
        auto strip = shownStrip<Strip>(state, rows, 0);
        if (!strip)
            return;
        PaintCounter paints(strip->widget());
        timeStep(state, [&] {
            appendTabs(*strip, tabs);
            strip->widget().repaint();
        });
        if (paints.count() == 0) {
            state.SkipWithError("the repaint did not paint the strip");
            return;
        }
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

// The pointer moves from one tab onto its neighbour and back, one move per step, each followed by the
// events it caused (the repaint of the tab it left and the one it entered).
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
    checkPainted(state, paints);
    state.counters["size"] = tabs;
}

} // namespace perf
