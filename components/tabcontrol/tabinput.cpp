// The tab strip's input: navigation keys, mouse presses and hover, the wheel, and focus. Everything that
// raises the strip's events from input goes through clickTab, and every handler runs guarded, so nothing a
// connected handler throws reaches Qt's event loop.

#include "components/tabcontrol/tabcontrol.h"

#include "components/tabcontrol/tabcontrol_p.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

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
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            move = Move::Previous;
            break;
        case Qt::Key_Right:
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

bool TabControl::event(QEvent *event) {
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
    });
    if (handled) {
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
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
        const int index = tabAt(event->position().toPoint());
        if (index != 0) {
            d->setPressedTab(index);
            clickTab(index);
        }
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
        if (d->tracksHover()) {
            d->setHotTab(tabAt(event->position().toPoint()));
        }
    });
    QWidget::mouseMoveEvent(event);
}

void TabControl::leaveEvent(QEvent *event) {
    guarded("hot tracking", [&] { d->setHotTab(0); });
    QWidget::leaveEvent(event);
}

void TabControl::wheelEvent(QWheelEvent *event) {
    bool scrolled = false;
    guarded("wheel scrolling", [&] {
        if (d->multiLine || !d->ensureLayout().scrolls) {
            d->wheelAngle = 0;
            return;
        }
        const QPoint angle = event->angleDelta();
        d->wheelAngle += angle.y() != 0 ? angle.y() : angle.x();
        const int steps = d->wheelAngle / WheelStepAngle;
        d->wheelAngle %= WheelStepAngle;
        // Turning the wheel away from the person moves back towards the first tab.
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
