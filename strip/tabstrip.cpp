/*
 * Drives a tab strip control through its late-bound entry point and turns what comes back into
 * typed values and signals. Requests go from a typed function through read, write or call to
 * entry(), which checks that the control still exists, and then to invoke(); results pass the
 * strict readers of values.h. Events come the other way: the control calls raiseEvent, which
 * checks the arguments, emits the matching signal and writes a handler's answer back into the
 * argument list. Focus signals come from an event filter instead.
 */
#include "mervane/strip/tabstrip.h"

#include "mervane/strip/failure.h"
#include "mervane/strip/values.h"

#include <QEvent>
#include <QWidget>

namespace strip {

// m_entry is a second pointer to the same object as m_control. It cannot tell when the control is
// deleted, so m_control, a QPointer that turns null, has to be tested before m_entry is used.
TabStrip::TabStrip(QObject *control, QObject *parent)
    : QObject(parent)
    , m_control(control)
    , m_entry(qobject_cast<Dispatchable *>(control)) {
    // The cast also gives null for a null control, so this covers both cases. It throws before the
    // sink and the filter are set, leaving the control untouched.
    if (!m_entry) {
        throw Failure(QStringLiteral("The tab strip does not offer a late-bound entry point"));
    }
    m_entry->setEventSink(this);
    control->installEventFilter(this);
}

TabStrip::~TabStrip() {
    // The control may have been deleted first, and then m_entry dangles. If it is still there, the
    // sink must be cleared, or later events would be raised on a destroyed wrapper.
    if (m_control) {
        m_entry->setEventSink(nullptr);
        m_control->removeEventFilter(this);
    }
}

// Every invocation goes through here, so using the wrapper after the control is gone ends in a
// Failure, not in a call through a dangling pointer.
Dispatchable &TabStrip::entry() {
    if (!m_control) {
        throw Failure(QStringLiteral("The tab strip no longer exists"));
    }
    return *m_entry;
}

QVariant TabStrip::read(Member member, const QVariantList &arguments) {
    return entry().invoke(member, Access::Read, arguments);
}

void TabStrip::write(Member member, const QVariant &value) {
    entry().invoke(member, Access::Write, {value});
}

QVariant TabStrip::call(Member member, const QVariantList &arguments) {
    return entry().invoke(member, Access::Call, arguments);
}

// The name only labels failures. An answer that is no integer throws; it does not turn into 0.
int TabStrip::readInt32(Member member, const char *name, const QVariantList &arguments) {
    return toInt32(read(member, arguments), QLatin1String(name));
}

bool TabStrip::readBoolean(Member member, const char *name) {
    return toBoolean(read(member), QLatin1String(name));
}

int TabStrip::tabCount() {
    return readInt32(Member::TabCount, "TabCount");
}

// More lenient than tabText: a missing key reads as empty text, and a key of another type is
// converted, so the integer 7 comes back as "7".
QString TabStrip::tabKey(int index) {
    const QVariant key = read(Member::TabKey, {index});
    if (!key.isValid() || key.isNull()) {
        return {};
    }
    if (!key.canConvert<QString>()) {
        throw Failure(
            QStringLiteral("TabKey(%1) gave %2, which has no text form").arg(index).arg(describeType(key)));
    }
    return key.toString();
}

int TabStrip::tabItemData(int index) {
    return readInt32(Member::TabItemData, "TabItemData", {index});
}
int TabStrip::tabIconIndex(int index) {
    return readInt32(Member::TabIconIndex, "TabIconIndex", {index});
}

QString TabStrip::tabText(int index) {
    return toText(read(Member::TabText, {index}), QStringLiteral("TabText(%1)").arg(index));
}

int TabStrip::pageLeft() {
    return readInt32(Member::PageLeft, "PageLeft");
}
int TabStrip::pageTop() {
    return readInt32(Member::PageTop, "PageTop");
}
int TabStrip::pageWidth() {
    return readInt32(Member::PageWidth, "PageWidth");
}
int TabStrip::pageHeight() {
    return readInt32(Member::PageHeight, "PageHeight");
}

int TabStrip::selectedTabIndex() {
    return readInt32(Member::SelectedTabIndex, "SelectedTabIndex");
}

void TabStrip::setIconList(QObject *iconList) {
    // The variant keeps the type QObject * even for a null list, so the strip receives a null
    // object and not an invalid value.
    write(Member::IconList, QVariant::fromValue(iconList));
}

bool TabStrip::multiLine() {
    return readBoolean(Member::MultiLine, "MultiLine");
}
void TabStrip::setMultiLine(bool on) {
    write(Member::MultiLine, booleanValue(on));
}
bool TabStrip::flatButtons() {
    return readBoolean(Member::FlatButtons, "FlatButtons");
}
void TabStrip::setFlatButtons(bool on) {
    write(Member::FlatButtons, booleanValue(on));
}
bool TabStrip::buttons() {
    return readBoolean(Member::Buttons, "Buttons");
}
void TabStrip::setButtons(bool on) {
    write(Member::Buttons, booleanValue(on));
}
bool TabStrip::hotTrack() {
    return readBoolean(Member::HotTrack, "HotTrack");
}
void TabStrip::setHotTrack(bool on) {
    write(Member::HotTrack, booleanValue(on));
}
bool TabStrip::flatSeparators() {
    return readBoolean(Member::FlatSeparators, "FlatSeparators");
}
void TabStrip::setFlatSeparators(bool on) {
    write(Member::FlatSeparators, booleanValue(on));
}

int TabStrip::align() {
    return readInt32(Member::Align, "Align");
}
void TabStrip::setAlign(int align) {
    // Sent as a plain number, without booleanValue, because this member holds an Edge code.
    write(Member::Align, align);
}
void TabStrip::setStyle(int style) {
    write(Member::Style, style);
}
void TabStrip::setOwnerDraw(bool on) {
    write(Member::OwnerDraw, booleanValue(on));
}

void TabStrip::addTab(const QString &text, int icon, const QVariant &insertBefore, const QString &key,
                      std::optional<int> itemData) {
    // Without item data the list has four arguments, with it five, the two counts AddTab's table
    // row allows. The test is for presence, so an item data of 0 is still sent.
    QVariantList arguments{text, icon, insertBefore, key};
    if (itemData) {
        arguments.append(*itemData);
    }
    call(Member::AddTab, arguments);
}

void TabStrip::removeTab(const QString &which) {
    call(Member::RemoveTab, {which});
}
void TabStrip::removeAllTabs() {
    call(Member::RemoveAllTabs);
}
void TabStrip::rebuild() {
    call(Member::Rebuild);
}

// Arguments are checked and converted before the signal is emitted, so a malformed event throws
// without reaching a handler. The count has to be checked first, because intArg and boolArg index
// the list directly.
void TabStrip::raiseEvent(Event event, QVariantList &arguments) {
    const QString what = eventName(event);
    auto expectCount = [&](int count) {
        if (arguments.size() != count) {
            throw Failure(QStringLiteral("%1 was raised with %2 arguments instead of %3")
                              .arg(what)
                              .arg(arguments.size())
                              .arg(count));
        }
    };
    auto intArg = [&](int i) {
        // Positions in failures count from 1, so a bad arguments[8] is reported as argument 9.
        return toInt32(arguments[i], QStringLiteral("%1 argument %2").arg(what).arg(i + 1));
    };
    auto boolArg = [&](int i) {
        return toBoolean(arguments[i], QStringLiteral("%1 argument %2").arg(what).arg(i + 1));
    };

    switch (event) {
    case Event::TabBeforeClick: {
        expectCount(2);
        bool cancel = boolArg(1);
        // Handlers get a pointer to a local variable, so they must be connected directly; a queued
        // one would run after it is gone. The same holds for drawDefault below.
        emit TabBeforeClick(intArg(0), &cancel);
        arguments[1] = booleanValue(cancel);
        return;
    }
    case Event::TabClick:
        expectCount(1);
        emit TabClick(intArg(0));
        return;
    case Event::TabRightClick:
        expectCount(0);
        emit TabRightClick();
        return;
    case Event::TabFlagEvent: {
        expectCount(9);
        bool drawDefault = boolArg(8);
        emit TabFlagEvent(intArg(0), intArg(1), intArg(2), intArg(3), intArg(4), boolArg(5), boolArg(6),
                          boolArg(7), &drawDefault);
        // The last argument is both input and output: it sets the starting value and carries the
        // handler's choice back to the strip.
        arguments[8] = booleanValue(drawDefault);
        return;
    }
    }
}

bool TabStrip::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_control) {
        if (event->type() == QEvent::FocusIn) {
            emit GotFocus();
        } else if (event->type() == QEvent::FocusOut) {
            emit LostFocus();
        }
    }
    // The base class returns false, so the control still handles the focus event itself, after the
    // signal has gone out.
    return QObject::eventFilter(watched, event);
}

} // namespace strip
