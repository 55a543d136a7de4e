#pragma once

#include "perf/fixtures.h"
#include "perf/frameend.h"
#include "perf/logcases.h"
#include "perf/stripcases.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

// The whole bench window driven as a person uses it, beside the same window built from Qt's stock widgets,
// each case written once for both so that the two get the same input. A window under test is a small adapter
// around one window; each measured input is timed from the event to the end of the frame it causes.

namespace perf {

template <typename Window>
concept WindowUnderTest = requires(Window window, const QString &text, int count, std::int64_t row) {
    { window.window() } -> std::same_as<QWidget &>;
    // The tab strip (or the QTabBar in its place), whose paints show that an input on it was drawn.
    { window.widget() } -> std::same_as<QWidget &>;
    // Appends a tab as perf::appendTabs does; fill() appends many the way the window's owner would.
    window.append(text, count);
    window.fill(count);
    { window.tabCount() } -> std::same_as<int>;
    { window.addTabButton() } -> std::same_as<QAbstractButton &>;
    // Clicks the second tab, which puts the command panel (with Add Tab) on the page.
    window.showCommandPanel();
    // Lays the tabs out in rows, as a person does with the option panel, where the window can.
    window.turnMultiLineOn();
    // A point over the tabs, where a person turns the wheel.
    { window.wheelPoint() } -> std::same_as<QPoint>;
    { window.log() } -> std::same_as<QAbstractScrollArea &>;
    window.appendLogLine(text);
    window.scrollLogTo(row);
    { window.logRowInSight(row) } -> std::same_as<bool>;
    { window.currentLogRow() } -> std::convertible_to<std::int64_t>;
};

// Finds a control of a window by its name; throws when the window has none, which the case reports.
template <typename Control>
Control &namedChild(const QWidget &window, const char *name) {
    if (auto *control = window.findChild<Control *>(QString::fromLatin1(name)))
        return *control;
    throw std::runtime_error(std::string("the window has no control named ") + name);
}

// A case whose set-up finds something missing (a control, a refusal of the strip) reports it as its error
// instead of ending the run.
template <typename Parameter, void (*measure)(benchmark::State &, Parameter)>
void reportingExceptions(benchmark::State &state, Parameter parameter) {
    try {
        measure(state, parameter);
    } catch (const std::exception &failure) {
        state.SkipWithError(failure.what());
    }
}

// Registers a case as registerCase() does, its exceptions reported as its error.
template <typename Parameter, void (*measure)(benchmark::State &, Parameter)>
void registerReporting(const std::string &name, int steps, int repeats, Parameter parameter) {
    registerCase(name, steps, repeats, reportingExceptions<Parameter, measure>, parameter);
}

// A window under test at its design size, shown, its pending layout and paint done.
template <WindowUnderTest Window>
std::unique_ptr<Window> shownWindow(benchmark::State &state) {
    auto window = std::make_unique<Window>();
    if (!showAndSettle(window->window())) {
        state.SkipWithError("the window was never exposed");
        return nullptr;
    }
    return window;
}

// Times one input, from sending its events to the end of the frame it causes; reports an error when it drew
// no frame.
template <typename Input>
bool timeInputToFrame(benchmark::State &state, const FrameCounter &frames, Input &&input) {
    bool framed = false;
    timeStep(state, [&] {
        const std::int64_t before = frames.count();
        input();
        framed = runUntilFrameEnds(frames, before);
    });
    if (!framed)
        state.SkipWithError("the input drew no frame");
    return framed;
}

// Add Tab clicked on a window whose strip holds `tabs` tabs (beyond its six first ones) in rows, each click
// timed to the end of its frame. The tabs go in before the first click, which is not timed: it lays out and
// paints what the filling left to do, as the first Add Tab after a long session's tabs would.
template <WindowUnderTest Window>
void measureAddTabClick(benchmark::State &state, int tabs) {
    auto window = shownWindow<Window>(state);
    if (!window)
        return;
    window->showCommandPanel();
    window->turnMultiLineOn();
    window->fill(tabs);
    QAbstractButton &addTab = window->addTabButton();
    if (!addTab.isVisible()) {
        state.SkipWithError("Add Tab is not in sight after clicking the second tab");
        return;
    }
    QTest::mouseClick(&addTab, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Each click must end in a frame; the strip itself need not paint in it: a QTabBar whose new tab lies
    // beyond its scrolled row repaints only its scroll buttons.
    FrameCounter frames(window->window());
    for (auto _ : state) {
        const int before = window->tabCount();
        if (!timeInputToFrame(state, frames, [&] { QTest::mouseClick(&addTab, Qt::LeftButton); }))
            return;
        if (window->tabCount() != before + 1) {
            state.SkipWithError("a click on Add Tab did not add one tab");
            return;
        }
    }
    state.counters["size"] = tabs;
}

// One notch of a mouse wheel, in eighths of a degree.
inline constexpr int WheelNotch = 120;

// The wheel turned a notch over the tabs of a window whose strip holds `tabs` tabs, each turn timed to the
// end of its frame. The turns go towards the person (on to later tabs) and back by turns, so that each can
// move the strip.
template <WindowUnderTest Window>
void measureWheel(benchmark::State &state, int tabs) {
    auto window = shownWindow<Window>(state);
    if (!window)
        return;
    window->fill(tabs);
    QCoreApplication::processEvents();
    QWidget &strip = window->widget();
    const QPointF at = window->wheelPoint();
    FrameCounter frames(window->window());
    PaintCounter paints(strip);
    int turns = 0;
    for (auto _ : state) {
        const int angle = turns++ % 2 == 0 ? -WheelNotch : WheelNotch;
        const bool framed = timeInputToFrame(state, frames, [&] {
            QWheelEvent wheel(at, strip.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&strip, &wheel);
        });
        if (!framed)
            return;
    }
    checkPainted(state, paints);
    state.counters["size"] = tabs;
}

// A window shown and active (so that a click's focus arrival is over before the timing), its log holding
// `lines` lines and its view up to date with them.
template <WindowUnderTest Window>
std::unique_ptr<Window> windowWithLog(benchmark::State &state, std::int64_t lines) {
    auto window = shownWindow<Window>(state);
    if (!window)
        return nullptr;
    for (std::int64_t n = 0; n < lines; ++n)
        window->appendLogLine(logLine(n));
    QCoreApplication::processEvents();
    window->window().activateWindow();
    if (!QTest::qWaitForWindowActive(&window->window())) {
        state.SkipWithError("the window never became active");
        return nullptr;
    }
    return window;
}

// A click on a line of a window's log of `lines` lines scrolled to its middle, timed to the end of its
// frame. The clicks go by turns to a row near the top of the view and one near the bottom, so that each moves
// the selection; one click before the timing gives the log the keyboard focus.
template <WindowUnderTest Window>
void measureLogClick(benchmark::State &state, std::int64_t lines) {
    auto window = windowWithLog<Window>(state, lines);
    if (!window)
        return;
    window->scrollLogTo(lines / 2);
    QWidget &viewport = *window->log().viewport();
    const QPoint points[] = {QPoint(viewport.width() / 2, viewport.height() / 4),
                             QPoint(viewport.width() / 2, viewport.height() * 3 / 4)};
    QTest::mouseClick(&viewport, Qt::LeftButton, Qt::NoModifier, points[1]);
    QCoreApplication::processEvents();
    FrameCounter frames(window->window());
    PaintCounter paints(viewport);
    std::int64_t clicks = 0;
    std::int64_t previous = window->currentLogRow();
    for (auto _ : state) {
        const QPoint at = points[clicks++ % 2];
        if (!timeInputToFrame(state, frames,
                              [&] { QTest::mouseClick(&viewport, Qt::LeftButton, Qt::NoModifier, at); }))
            return;
        const std::int64_t current = window->currentLogRow();
        if (current < 0 || current == previous || !window->logRowInSight(current)) {
            state.SkipWithError("a click did not move the current row to the line clicked");
            return;
        }
        previous = current;
    }
    checkPainted(state, paints);
    state.counters["size"] = static_cast<double>(lines);
}

// Where a scroll bar's handle and groove are, as its style draws them.
struct ScrollBarParts {
    QRect handle;
    QRect groove;
};

inline ScrollBarParts scrollBarParts(const QScrollBar &bar) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    const QStyle &style = *bar.style();
    return {style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar),
            style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar)};
}

inline void sendMouse(QWidget &widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A window's log of `lines` lines scrolled from its top to its middle as a person does it: the handle of its
// scroll bar pressed, dragged to the middle of the groove and let go. The drag's move is timed to the end of
// its frame; the press, the release and the way back to the top are not.
template <WindowUnderTest Window>
void measureLogScrollToMiddle(benchmark::State &state, std::int64_t lines) {
    auto window = windowWithLog<Window>(state, lines);
    if (!window)
        return;
    QScrollBar &bar = *window->log().verticalScrollBar();
    QWidget &viewport = *window->log().viewport();
    FrameCounter frames(window->window());
    PaintCounter paints(viewport);
    for (auto _ : state) {
        bar.setValue(bar.minimum());
        QCoreApplication::processEvents();
        const ScrollBarParts parts = scrollBarParts(bar);
        if (parts.handle.isEmpty() || parts.groove.height() <= parts.handle.height()) {
            state.SkipWithError("the log's scroll bar shows no handle to drag");
            return;
        }
        const QPoint grip = parts.handle.center();
        const QPoint middle(grip.x(), parts.groove.center().y());
        sendMouse(bar, QEvent::MouseButtonPress, grip, Qt::LeftButton);
        const bool framed = timeInputToFrame(
            state, frames, [&] { sendMouse(bar, QEvent::MouseMove, middle, Qt::LeftButton); });
        sendMouse(bar, QEvent::MouseButtonRelease, middle, Qt::NoButton);
        if (!framed)
            return;
        // The handle's centre on the groove's: the middle row within the few rows a pixel of the groove
        // stands for.
        const int half = (bar.maximum() - bar.minimum()) / 2;
        const int slack = std::max(1, (bar.maximum() - bar.minimum()) / parts.groove.height() * 2);
        if (std::abs(bar.value() - bar.minimum() - half) > slack || !window->logRowInSight(bar.value())) {
            state.SkipWithError("dragging the handle to the middle did not bring the middle row into sight");
            return;
        }
    }
    checkPainted(state, paints);
    state.counters["size"] = static_cast<double>(lines);
}

// Ctrl+A then Ctrl+C on a window's log of `lines` lines, timed to the end of the frame that shows every line
// selected: the whole log on the clipboard as a person copies it. Before each copy, not timed, a click
// selects one line again and the clipboard is emptied, so that each Ctrl+A changes the selection and no copy
// pays for freeing the last one's text.
template <WindowUnderTest Window>
requires requires(const Window window) {
    // The length of the log's whole text as Ctrl+C copies it: the lines filled in, and those the window
    // wrote itself (the bench logs its strip's focus events).
    { window.copiedLogLength() } -> std::same_as<qsizetype>;
}
void measureLogCopyAll(benchmark::State &state, std::int64_t lines) {
    auto window = windowWithLog<Window>(state, lines);
    if (!window)
        return;
    QAbstractScrollArea &log = window->log();
    QWidget &viewport = *log.viewport();
    const QPoint line(viewport.width() / 2, viewport.height() / 4);
    FrameCounter frames(window->window());
    for (auto _ : state) {
        QTest::mouseClick(&viewport, Qt::LeftButton, Qt::NoModifier, line);
        QCoreApplication::processEvents();
        QGuiApplication::clipboard()->clear();
        const bool framed = timeInputToFrame(state, frames, [&] {
            QTest::keyClick(&log, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&log, Qt::Key_C, Qt::ControlModifier);
        });
        if (!framed || !checkClipboardLength(state, window->copiedLogLength()))
            return;
    }
    state.counters["size"] = static_cast<double>(lines);
}

} // namespace perf
