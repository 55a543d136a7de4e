// The tab strip's input: navigation keys, mouse presses and hover, the wheel, and focus. Everything that
// raises the strip's events from input goes through clickTab, and every handler runs guarded, so nothing a
// connected handler throws reaches Qt's event loop. A connected handler may delete the strip: no input
// handler touches it after raising an event.

#include "mervane/tabs/tabcontrol.h"

#include "tabcontrol_p.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QToolButton>
#include <QToolTip>
#include <QWhatsThis>
#include <QWheelEvent>

#include <algorithm>

using namespace mervane;
using tabcontrol::guarded;

namespace {

// One step of a mouse wheel, in eighths of a degree (QWheelEvent::angleDelta).
constexpr int WheelStepAngle = 120;

} // namespace

// The tab a navigation key moves the selection to. *handled tells whether the key is one of the strip's;
// the result is -1 when it is, but there is nowhere to go (no tabs, or already at that end).
int tabcontrol::StripEngine::navigationTarget(const QKeyEvent &event, bool *handled) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool otherModifiers = (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) != Qt::NoModifier;
    const int count = model.count();
    const int current = model.selected();
    *handled = false;
    if (otherModifiers) {
        return -1;
    }

    enum class Move { None, Previous, Next, First, Last, PreviousWrapping, NextWrapping };
    Move move = Move::None;
    const int key = event.key();
    if (control) {
        if ((key == Qt::Key_Tab && !shift) || (key == Qt::Key_PageDown && !shift)) {
            move = Move::NextWrapping;
        } else if ((key == Qt::Key_Tab && shift) || key == Qt::Key_Backtab ||
                   (key == Qt::Key_PageUp && !shift)) {
            move = Move::PreviousWrapping;
        }
    } else if (!shift) {
        // On a right-to-left strip the first tab is at the right, so Left moves on and Right moves back.
        const bool mirrored = q.layoutDirection() == Qt::RightToLeft;
        switch (key) {
        case Qt::Key_Left:
            move = mirrored ? Move::Next : Move::Previous;
            break;
        case Qt::Key_Right:
            move = mirrored ? Move::Previous : Move::Next;
            break;
        case Qt::Key_Up:
            move = Move::Previous;
            break;
        case Qt::Key_Down:
            move = Move::Next;
            break;
        case Qt::Key_Home:
            move = Move::First;
            break;
        case Qt::Key_End:
            move = Move::Last;
            break;
        default:
            break;
        }
    }
    if (move == Move::None) {
        return -1;
    }
    *handled = true;
    if (count == 0) {
        return -1;
    }

    // Disabled and hidden tabs are passed over.
    int target = -1;
    switch (move) {
    case Move::Previous:
        target = model.nextSelectable(current, -1, false);
        break;
    case Move::Next:
        target = model.nextSelectable(current, +1, false);
        break;
    case Move::First:
        target = model.nextSelectable(-1, +1, false);
        break;
    case Move::Last:
        target = model.nextSelectable(count, -1, false);
        break;
    case Move::PreviousWrapping:
        target = model.nextSelectable(current, -1, true);
        break;
    case Move::NextWrapping:
        target = model.nextSelectable(current, +1, true);
        break;
    case Move::None:
        break;
    }
    return target == current ? -1 : target;
}

int tabcontrol::StripEngine::closeButtonAt(const QPoint &point) {
    if (!closable) {
        return -1;
    }
    const int index = tabcontrol::closeButtonAt(ensureLayout(), point);
    return index >= 0 && model.at(index).enabled ? index : -1;
}

void tabcontrol::StripEngine::setHotClose(int index) {
    moveMarker(hotClose, index);
}

// A dragged tab follows the pointer once it has gone the drag distance: over another tab, in any row, it
// takes that tab's place.
void tabcontrol::StripEngine::dragTo(const QPoint &point) {
    if (!drag.moving) {
        if ((point - drag.origin).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        drag.moving = true;
        const tabcontrol::TabLayout &current = ensureLayout();
        drag.pageRow = current.multiLine && !current.rowInSlot.empty() ? current.rowInSlot.front() : -1;
    }
    const int over = tabAtPoint(point);
    if (over < 0 || over == drag.tab) {
        return;
    }
    // Only where the dragged tab, put in the other's place, would lie under the pointer: a short tab dragged
    // onto a long one would otherwise land beside the pointer, and go back with the next move.
    const int from = drag.tab;
    const tabcontrol::EdgeTurn turn = layout().turn();
    const QRect target = turn.toLocal(layout().tab(over).rect);
    const int length = turn.toLocal(layout().tab(from).rect).width();
    const int along = turn.toLocal(point).x();
    const bool forward = over > from;
    if (forward ? along < target.x() + target.width() - length : along >= target.x() + length) {
        return;
    }
    const Drag dragging = drag;
    const quint64 before = tabsVersion;
    const QPointer<QWidget> alive(&q);
    if (dragSwapsNeighbour && std::abs(over - from) == 1) {
        moveTab(over, from);
    } else {
        moveTab(from, over);
    }
    if (!alive || tabsVersion != before + 1) {
        return; // a handler of the move deleted the strip or changed the tabs: the drag ends with them
    }
    // moveTab forgets which tab is pressed and dragged; the dragged one still is both.
    drag = dragging;
    drag.tab = over;
    setPressedTab(over);
    lastPress.valid = false;
}

// PageUp and PageDown, without modifiers, scroll a strip whose tabs do not all fit by one step (a tab on a
// single line, a row on several): the number of steps, or 0 for any other key.
int tabcontrol::StripEngine::scrollStepsOfKey(const QKeyEvent &event) const {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return 0;
    }
    if (event.key() == Qt::Key_PageUp) {
        return -1;
    }
    if (event.key() == Qt::Key_PageDown) {
        return +1;
    }
    return 0;
}

// The tab an access key selects, -1 for none. When several tabs share the key, each press moves on
// to the next of them after the selected tab, as Qt cycles through widgets that share one.
int tabcontrol::StripEngine::tabOfAccessKey(int shortcutId, bool ambiguous) const {
    int owner = 0;
    while (owner < model.count() && model.at(owner).accessKey != shortcutId) {
        ++owner;
    }
    if (owner == model.count()) {
        return -1;
    }
    if (!ambiguous) {
        return owner;
    }
    const QKeySequence key = QKeySequence::mnemonic(model.at(owner).text);
    const int count = model.count();
    for (int step = 1; step <= count; ++step) {
        const int index = (model.selected() + step) % count;
        if (model.at(index).accessKey != 0 && model.at(index).selectable() &&
            QKeySequence::mnemonic(model.at(index).text) == key) {
            return index;
        }
    }
    return owner;
}

// A tab's tooltip: the one it was given, or else, when its caption is shown elided, its whole
// caption.
QString tabcontrol::StripEngine::toolTipOf(int index) const {
    const QString &own = model.at(index).decorationOrNone().toolTip;
    if (!own.isEmpty()) {
        return own;
    }
    return layout().contentOf(index).elided ? tabcontrol::shownCaption(model.at(index).text) : QString();
}

bool tabcontrol::StripEngine::showToolTip(const QHelpEvent &event) {
    const int index = tabAtPoint(event.pos());
    const QString tip = index < 0 ? QString() : toolTipOf(index);
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event.globalPos(), tip, &q, layout().tab(index).rect);
    return true;
}

QString tabcontrol::StripEngine::whatsThisAt(const QPoint &point) {
    const int index = tabAtPoint(point);
    return index < 0 ? QString() : model.at(index).decorationOrNone().whatsThis;
}

bool TabControl::event(QEvent *event) {
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        guarded("access key", [&] {
            const int index = d->tabOfAccessKey(shortcut->shortcutId(), shortcut->isAmbiguous());
            if (index >= 0) {
                d->click(index);
            }
        });
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        bool shown = false;
        guarded("tooltip", [&] { shown = d->showToolTip(*static_cast<QHelpEvent *>(event)); });
        if (!shown) {
            event->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::QueryWhatsThis || event->type() == QEvent::WhatsThis) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString text;
        guarded("what's this", [&] { text = d->whatsThisAt(help->pos()); });
        if (text.isEmpty()) {
            return QWidget::event(event);
        }
        if (event->type() == QEvent::WhatsThis) {
            QWhatsThis::showText(help->globalPos(), text, this);
        }
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool navigates = false;
        d->navigationTarget(*key, &navigates);
        if (navigates) {
            // The strip's keys are taken before the window's shortcuts and before focus navigation see
            // them, so that Ctrl+Tab switches tabs here instead of moving the focus on.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                keyPressEvent(key);
            }
            return true;
        }
    }
    return QWidget::event(event);
}

void TabControl::keyPressEvent(QKeyEvent *event) {
    bool handled = false;
    guarded("keyboard selection", [&] {
        const int target = d->navigationTarget(*event, &handled);
        if (target >= 0) {
            d->click(target); // may delete the strip
            return;
        }
        const int steps = handled ? 0 : d->scrollStepsOfKey(*event);
        if (steps != 0 && d->ensureLayout().scrolls) {
            handled = true;
            d->scrollBy(steps);
        }
    });
    if (handled) {
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}

// Whether a left press is the second of a double click on the tab the first press landed on: soon enough
// after it, near enough to it, and with the same tabs. Platforms differ in whether that press arrives as a
// press before the double-click event or as the double-click event alone; either way it selects nothing.
bool tabcontrol::StripEngine::completesDoubleClick(const QMouseEvent &event) const {
    return lastPress.valid && lastPress.tab >= 0 && lastPress.tabsVersion == tabsVersion &&
           event.timestamp() - lastPress.time <= quint64(std::max(0, QApplication::doubleClickInterval())) &&
           (event.position().toPoint() - lastPress.place).manhattanLength() <=
               QApplication::startDragDistance();
}

void TabControl::mousePressEvent(QMouseEvent *event) {
    guarded("mouse press", [&] {
        const QPoint point = event->position().toPoint();
        if (event->button() == Qt::RightButton) {
            emit tabRightClicked(d->publicIndex(d->tabAtPoint(point)));
            return;
        }
        if (event->button() != Qt::LeftButton) {
            return;
        }
        // A close button only asks for its tab to be closed, on release, and selects nothing.
        if (const int close = d->closeButtonAt(point); close >= 0) {
            d->pressedClose = close;
            d->updateTab(close);
            return;
        }
        if (d->completesDoubleClick(*event)) {
            d->setPressedTab(d->lastPress.tab);
            return;
        }
        const int index = d->tabAtPoint(point);
        d->lastPress = {index, event->timestamp(), point, d->tabsVersion, true};
        if (index >= 0 && d->model.at(index).selectable()) {
            d->setPressedTab(index);
            if (d->movable) {
                d->drag = {index, point, false};
            }
            d->click(index);
        }
    });
    event->accept();
}

// The double click itself: raised for the tab the first press landed on, even when that press brought another
// row under the pointer.
void TabControl::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    guarded("double click", [&] {
        const bool second = d->completesDoubleClick(*event);
        const int index = d->lastPress.tab;
        // A third press starts afresh.
        d->lastPress.valid = false;
        if (!second || !d->model.contains(index)) {
            return;
        }
        d->setPressedTab(index);
        emit tabDoubleClicked(d->publicIndex(index));
    });
    event->accept();
}

void TabControl::mouseReleaseEvent(QMouseEvent *event) {
    guarded("mouse release", [&] {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        d->setPressedTab(-1);
        if (std::exchange(d->drag, {}).moving) {
            // The selected tab's row comes back next to the page.
            d->refresh();
        }
        const int pressedClose = std::exchange(d->pressedClose, -1);
        if (pressedClose >= 0) {
            d->updateTab(pressedClose);
            if (d->closeButtonAt(event->position().toPoint()) == pressedClose) {
                d->requestClose(pressedClose);
            }
        }
    });
    event->accept();
}

void TabControl::mouseMoveEvent(QMouseEvent *event) {
    const QPointer<TabControl> alive(this); // a handler of a drag's move may delete the strip
    guarded("hot tracking", [&] {
        d->pointer = event->position().toPoint();
        if (d->tracksHover()) {
            d->setHotTab(d->tabAtPoint(*d->pointer));
        }
        if (d->closable) {
            d->setHotClose(d->closeButtonAt(*d->pointer));
        }
        if (d->drag.tab >= 0 && event->buttons().testFlag(Qt::LeftButton)) {
            d->dragTo(*d->pointer);
        }
    });
    if (alive) {
        QWidget::mouseMoveEvent(event);
    }
}

void TabControl::leaveEvent(QEvent *event) {
    guarded("hot tracking", [&] {
        d->pointer.reset();
        d->setHotTab(-1);
        d->setHotClose(-1);
    });
    QWidget::leaveEvent(event);
}

bool TabControl::eventFilter(QObject *watched, QEvent *event) {
    // The pointer on a scroll arrow is no longer over any tab, although it is still inside the strip.
    if (event->type() == QEvent::Enter && (watched == d->scrollBack || watched == d->scrollForward)) {
        guarded("hot tracking", [&] {
            d->pointer.reset();
            d->setHotTab(-1);
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TabControl::wheelEvent(QWheelEvent *event) {
    bool scrolled = false;
    guarded("wheel scrolling", [&] {
        if (!d->ensureLayout().scrolls) {
            d->wheelAngle = 0;
            return;
        }
        const QPoint angle = event->angleDelta();
        // Added up in 64 bits: a turn of any int angle on top of the part step left over fits.
        const qint64 total = qint64(d->wheelAngle) + (angle.y() != 0 ? angle.y() : angle.x());
        const int steps = static_cast<int>(total / WheelStepAngle);
        // Turning the wheel away from the person moves back towards the first tab (or the first rows). A turn
        // that cannot move the strip, at the end of its range, is passed on to the parent (a scroll area),
        // and leaves nothing over for the next turn.
        const tabcontrol::TabLayout &current = d->ensureLayout();
        const bool back = total > 0;
        const bool canMove = back ? current.canScrollBack : current.canScrollForward;
        if (!canMove) {
            d->wheelAngle = 0;
            return;
        }
        d->wheelAngle = static_cast<int>(total % WheelStepAngle);
        if (steps != 0) {
            d->scrollBy(-steps);
        }
        scrolled = true;
    });
    if (scrolled) {
        event->accept();
    } else {
        QWidget::wheelEvent(event);
    }
}

void TabControl::focusInEvent(QFocusEvent *event) {
    // Only the selected tab carries the focus rectangle.
    guarded("focus", [&] {
        // A loss of focus not yet told is told first, so that the handlers hear them in order.
        if (d->focusLossPending) {
            d->tellFocusLost();
        }
        d->updateTab(d->model.selected());
        d->notices.focusChanged(true);
        emit focusChanged(true);
    });
    event->accept();
}

void TabControl::focusOutEvent(QFocusEvent *event) {
    guarded("focus", [&] {
        d->updateTab(d->model.selected());
        // Taken away by the program (clearFocus(), another widget's setFocus()), or by hiding or disabling
        // the strip: Qt goes on with the strip once this returns, so a handler that deletes the strip would
        // pull it out from under Qt. The loss is told once Qt is done, on the next turn of the event loop.
        const bool takenByTheProgram =
            event->reason() == Qt::OtherFocusReason || !isVisible() || !isEnabled();
        if (!takenByTheProgram) {
            d->tellFocusLost();
            return;
        }
        d->focusLossPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                guarded("focus", [&] {
                    if (d->focusLossPending) {
                        d->tellFocusLost();
                    }
                });
            },
            Qt::QueuedConnection);
    });
    event->accept();
}

void mervane::TabControl::Private::tellFocusLost() {
    focusLossPending = false;
    const QPointer<TabControl> alive(&owner);
    notices.focusChanged(false);
    if (alive) {
        emit owner.focusChanged(false);
    }
}
