#include "hostileassist.h"

#include "hostileworld.h"

#include "mervane/tabs/tabcontrol.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QTest>

namespace {

mervane::TabControl &someStrip(Choices &choices, HostileWorld &world) {
    return choices.oneIn(2) ? world.bareStrip() : world.benchStrip();
}

// Reads an accessible object as a screen reader does, and now and then takes one of its actions. An action
// may run the strip's handlers, which may delete it; the caller's pointer tells.
void readAccessible(Choices &choices, QAccessibleInterface &object, const QPointer<QWidget> &strip) {
    static const QAccessible::Text texts[] = {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                              QAccessible::Help, QAccessible::Accelerator};
    volatile qint64 read = object.text(choices.pick(texts)).size() + object.rect().width() +
                           object.childCount() + object.state().selected + int(object.role());
    (void)read;
    if (QAccessibleInterface *parent = object.parent()) {
        (void)parent->indexOfChild(&object);
    }
    (void)object.childAt(choices.below(2000) - 200, choices.below(2000) - 200);
    (void)object.focusChild();
    // What a screen reader asks of any object, a tab too: its window, its children, where one is among them.
    (void)object.window();
    (void)object.child(choices.below(3) - 1);
    (void)object.indexOfChild(&object);
    if (choices.oneIn(4)) {
        object.setText(QAccessible::Name, QStringLiteral("renamed"));
    }
    QAccessibleActionInterface *actions = object.actionInterface();
    if (!actions) {
        return;
    }
    const QStringList names = actions->actionNames();
    for (const QString &name : names) {
        (void)actions->keyBindingsForAction(name);
    }
    if (!names.isEmpty() && choices.oneIn(3) && strip) {
        actions->doAction(names.at(choices.below(static_cast<int>(names.size()))));
    }
}

void accessible(Choices &choices, QWidget &strip) {
    const QPointer<QWidget> alive(&strip);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    if (!list) {
        return;
    }
    // A child out of range is asked for as well: assistive technology holds indices from before a change.
    const int child = choices.below(list->childCount() + 3) - 1;
    if (QAccessibleInterface *tab = list->child(child)) {
        readAccessible(choices, *tab, alive);
    } else if (alive) {
        readAccessible(choices, *list, alive);
    }
}

void whatsThis(Choices &choices, mervane::TabControl &strip) {
    const QPoint at(choices.below(std::min(strip.width(), 1 << 24) + 40) - 20,
                    choices.below(std::min(strip.height(), 1 << 24) + 40) - 20);
    QHelpEvent query(QEvent::QueryWhatsThis, at, strip.mapToGlobal(at));
    QApplication::sendEvent(&strip, &query);
    if (choices.oneIn(2)) {
        QHelpEvent help(QEvent::WhatsThis, at, strip.mapToGlobal(at));
        QApplication::sendEvent(&strip, &help);
    }
}

// Alt and a letter in the strip's window, made active first: a window's access keys are for its active one.
void accessKey(Choices &choices, mervane::TabControl &strip) {
    QApplication::setActiveWindow(strip.window());
    const auto letter = static_cast<Qt::Key>(Qt::Key_A + choices.below(26));
    QTest::keyClick(strip.window(), letter, Qt::AltModifier);
}

} // namespace

void assistAction(Choices &choices, HostileWorld &world) {
    mervane::TabControl &strip = someStrip(choices, world);
    switch (choices.below(5)) {
    case 0:
        accessible(choices, strip);
        return;
    case 1:
        // The library's Qt-style bar, or the tab widget's, whose tabs an assistive technology reads the same.
        accessible(choices, world.bars.someWidget(choices));
        return;
    case 2:
        whatsThis(choices, strip);
        return;
    case 3:
        accessKey(choices, strip);
        return;
    default: {
        volatile int read = strip.sizeHint().width() + strip.minimumSizeHint().height();
        (void)read;
        return;
    }
    }
}
