#include "hostilelog.h"

#include "hostilevalues.h"
#include "hostileworld.h"

#include "bench/loglistbox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <limits>

namespace {

// A row around the log's: before the first, each one, past the last, and the ends of a qsizetype.
qsizetype hostileRow(Choices &choices, const LogListBox &log) {
    switch (choices.below(6)) {
    case 0:
        return -1;
    case 1:
        return log.count();
    case 2:
        return choices.oneIn(2) ? std::numeric_limits<qsizetype>::max()
                                : std::numeric_limits<qsizetype>::min();
    default:
        return choices.below(static_cast<int>(std::min<qsizetype>(log.count(), 1 << 20)) + 1);
    }
}

// A point in the log's viewport: on a row in sight, anywhere in it, or outside.
QPoint pointIn(Choices &choices, const LogListBox &log) {
    const QWidget &viewport = *log.viewport();
    switch (choices.below(4)) {
    case 0:
    case 1:
        return QPoint(choices.below(viewport.width() + 1), choices.below(viewport.height() + 1));
    case 2:
        return QPoint(choices.below(40) - 20, choices.below(viewport.height() + 40) - 20);
    default:
        return QPoint(static_cast<int>(choices.bits32()) / 2, static_cast<int>(choices.bits32()) / 2);
    }
}

Qt::KeyboardModifiers selectionModifiers(Choices &choices) {
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                      Qt::ControlModifier | Qt::ShiftModifier};
    return choices.pick(modifiers);
}

void mouse(Choices &choices, LogListBox &log) {
    QWidget *viewport = log.viewport();
    const QPoint from = pointIn(choices, log);
    const Qt::KeyboardModifiers modifiers = selectionModifiers(choices);
    QMouseEvent press(QEvent::MouseButtonPress, from, viewport->mapToGlobal(QPointF(from)), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &press);
    QPoint to = from;
    for (int step = choices.below(3); step > 0; --step) {
        to = pointIn(choices, log);
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, viewport->mapToGlobal(QPointF(to)), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport, &release);
}

void key(Choices &choices, LogListBox &log) {
    static const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                   Qt::Key_Home, Qt::Key_End,  Qt::Key_Space,  Qt::Key_A,
                                   Qt::Key_C,    Qt::Key_Left, Qt::Key_Insert};
    const Qt::Key which = choices.pick(keys);
    const Qt::KeyboardModifiers modifiers = selectionModifiers(choices);
    QTest::keyPress(&log, which, modifiers);
    QTest::keyRelease(&log, which, modifiers);
}

void wheel(Choices &choices, LogListBox &log) {
    static const int angles[] = {
        120, -120, 1, -1, 1200, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    const QPointF at = pointIn(choices, log);
    QWheelEvent event(at, log.viewport()->mapToGlobal(at), QPoint(), QPoint(0, choices.pick(angles)),
                      Qt::NoButton, selectionModifiers(choices), Qt::NoScrollPhase, false);
    QApplication::sendEvent(log.viewport(), &event);
}

} // namespace

void logAction(Choices &choices, HostileWorld &world) {
    LogListBox &log = world.log();
    switch (choices.below(12)) {
    case 0:
    case 1:
    case 2:
        mouse(choices, log);
        return;
    case 3:
    case 4:
        key(choices, log);
        return;
    case 5:
        wheel(choices, log);
        return;
    case 6: {
        QScrollBar *bar = log.verticalScrollBar();
        bar->setValue(choices.oneIn(2) ? bar->maximum() : choices.below(std::max(1, bar->maximum() + 1)));
        return;
    }
    case 7:
        log.setCurrentRow(hostileRow(choices, log));
        return;
    case 8:
        log.scrollToRow(hostileRow(choices, log));
        return;
    case 9:
        if (choices.oneIn(2)) {
            log.selectAll();
        } else {
            log.clearSelection();
        }
        return;
    case 10: {
        // What a program reads of the log, with rows out of range.
        const qsizetype row = hostileRow(choices, log);
        volatile qsizetype read = log.line(row).size() + log.shownLine(row).size() + log.isSelected(row) +
                                  log.rowRect(row).height() + log.rowAt(pointIn(choices, log)) +
                                  log.selectedText().size() + log.rowHeight();
        (void)read;
        return;
    }
    default:
        // A line a handler logged: long, with NULs and lone surrogates.
        log.appendLine(hostileText(choices));
        return;
    }
}
