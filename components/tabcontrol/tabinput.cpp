// The tab strip's input: navigation keys, mouse presses and hover, the wheel, and focus. Everything that
// raises the strip's events from input goes through clickTab, and every handler runs guarded, so nothing a
// connected handler throws reaches Qt's event loop.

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
#include <QWheelEvent>

#include <algorithm>

using tabcontrol::guarded;

namespace {

// One step of a mouse wheel, in eighths of a degree (QWheelEvent::angleDelta).
constexpr int WheelStepAngle = 120;

} // namespace

// The tab a navigation key moves the selection to. *handled tells whether the key is one of the strip's;
// the result is 0 when it is, but there is nowhere to go (no tabs, or already at that end).
int TabControl::Private::navigationTarget(const QKeyEvent &event, bool *handled) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool otherModifiers = (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier)) != Qt::NoModifier;
    const int count = model.count();
    const int current = model.selected();
    *handled = false;
    if (otherModifiers) {
        return 0;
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
        return 0;
    }
    *handled = true;
    if (count == 0) {
        return 0;
    }

    int target = current;
    switch (move) {
    case Move::Previous:
        target = std::max(1, current - 1);
        break;
    case Move::Next:
        target = std::min(count, current + 1);
        break;
    case Move::First:
        target = 1;
        break;
    case Move::Last:
        target = count;
        break;
    case Move::PreviousWrapping:
        target = current == 1 ? count : current - 1;
        break;
    case Move::NextWrapping:
        target = current == count ? 1 : current + 1;
        break;
    case Move::None:
        break;
    }
    return target == current ? 0 : target;
}

// PageUp and PageDown, without modifiers, scroll a strip whose tabs do not all fit by one step (a tab on a
// single line, a row on several): the number of steps, or 0 for any other key.
int TabControl::Private::scrollStepsOfKey(const QKeyEvent &event) const {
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

// The tab an access key selects (1-based, 0 for none). When several tabs share the key, each press moves on
// to the next of them after the selected tab, as Qt cycles through widgets that share one.
int TabControl::Private::tabOfAccessKey(int shortcutId, bool ambiguous) const {
    const auto found = std::find(accessKeys.begin(), accessKeys.end(), shortcutId);
    if (found == accessKeys.end()) {
        return 0;
    }
    const int owner = static_cast<int>(found - accessKeys.begin()) + 1;
    if (!ambiguous) {
        return owner;
    }
    const QKeySequence key = QKeySequence::mnemonic(model.at(owner).text);
    const int count = model.count();
    for (int step = 1; step <= count; ++step) {
        const int index = (model.selected() - 1 + step) % count + 1;
        if (accessKeys[static_cast<std::size_t>(index - 1)] != 0 &&
            QKeySequence::mnemonic(model.at(index).text) == key) {
            return index;
        }
    }
    return owner;
}

// A tab whose caption is shown elided tells its whole caption as its tooltip.
bool TabControl::Private::showToolTip(const QHelpEvent &event) {
    const int index = q.tabAt(event.pos());
    if (index == 0 || !layout.contentOf(index - 1).elided) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event.globalPos(), tabcontrol::shownCaption(model.at(index).text), &q,
                       layout.tabs[static_cast<std::size_t>(index - 1)].rect);
    return true;
}

bool TabControl::event(QEvent *event) {
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        guarded("access key", [&] {
            const int index = d->tabOfAccessKey(shortcut->shortcutId(), shortcut->isAmbiguous());
            if (index != 0) {
                clickTab(index);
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
        if (target != 0) {
            clickTab(target);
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
bool TabControl::Private::completesDoubleClick(const QMouseEvent &event) const {
    return lastPress.valid && lastPress.tab != 0 && lastPress.tabsVersion == tabsVersion &&
           event.timestamp() - lastPress.time <= quint64(std::max(0, QApplication::doubleClickInterval())) &&
           (event.position().toPoint() - lastPress.place).manhattanLength() <=
               QApplication::startDragDistance();
}

void TabControl::mousePressEvent(QMouseEvent *event) {
    guarded("mouse press", [&] {
        if (event->button() == Qt::RightButton) {
            emit tabRightClicked();
            return;
        }
        if (event->button() != Qt::LeftButton) {
            return;
        }
        if (d->completesDoubleClick(*event)) {
            d->setPressedTab(d->lastPress.tab);
            return;
        }
        const int index = tabAt(event->position().toPoint());
        d->lastPress = {index, event->timestamp(), event->position().toPoint(), d->tabsVersion, true};
        if (index != 0) {
            d->setPressedTab(index);
            clickTab(index);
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
        if (!second || index > d->model.count()) {
            return;
        }
        d->setPressedTab(index);
        emit tabDoubleClicked(index);
    });
    event->accept();
}

void TabControl::mouseReleaseEvent(QMouseEvent *event) {
    guarded("mouse release", [&] {
        if (event->button() == Qt::LeftButton) {
            d->setPressedTab(0);
        }
    });
    event->accept();
}

void TabControl::mouseMoveEvent(QMouseEvent *event) {
    guarded("hot tracking", [&] {
        d->pointer = event->position().toPoint();
        if (d->tracksHover()) {
            d->setHotTab(tabAt(*d->pointer));
        }
    });
    QWidget::mouseMoveEvent(event);
}

void TabControl::leaveEvent(QEvent *event) {
    guarded("hot tracking", [&] {
        d->pointer.reset();
        d->setHotTab(0);
    });
    QWidget::leaveEvent(event);
}

bool TabControl::eventFilter(QObject *watched, QEvent *event) {
    // The pointer on a scroll arrow is no longer over any tab, although it is still inside the strip.
    if (event->type() == QEvent::Enter && (watched == d->scrollBack || watched == d->scrollForward)) {
        guarded("hot tracking", [&] {
            d->pointer.reset();
            d->setHotTab(0);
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
        d->wheelAngle += angle.y() != 0 ? angle.y() : angle.x();
        const int steps = d->wheelAngle / WheelStepAngle;
        d->wheelAngle %= WheelStepAngle;
        // Turning the wheel away from the person moves back towards the first tab (or the first rows).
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
        d->updateTab(d->model.selected());
        emit focusChanged(true);
    });
    event->accept();
}

void TabControl::focusOutEvent(QFocusEvent *event) {
    guarded("focus", [&] {
        d->updateTab(d->model.selected());
        emit focusChanged(false);
    });
    event->accept();
}
