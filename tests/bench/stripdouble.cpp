/*
 * Plays a tab strip in memory: a request comes in through invoke, is checked, goes to read, write
 * or call by its access kind, and is recorded if it succeeds. Planned failures are tested at the
 * head of those three, before any state changes. Tabs, the selected index, settings and faults are
 * public members, so a test can set or inspect them without going through invoke. Tab indices are
 * 1-based outside and shifted by one for the list. Events travel the other way, from raise to the
 * sink.
 */
#include "stripdouble.h"

#include "mervane/strip/failure.h"
#include "mervane/strip/memberspec.h"
#include "mervane/strip/tabstripmembers.h"
#include "mervane/strip/twips.h"
#include "mervane/strip/values.h"

#include <algorithm>

using strip::Access;
using strip::Member;

namespace {

const QString Component = QStringLiteral("StripDouble");

} // namespace

// Searches the member table and falls back to the member's number when no entry matches.
QString memberName(Member member) {
    for (const auto &spec : strip::tabStripMembers()) {
        if (spec.member == member) {
            return QLatin1String(spec.name);
        }
    }
    return strip::memberNumberText(member);
}

StripDouble::StripDouble(QWidget *parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Stored in the same form that write uses, so a read gives the same kind of value before and
    // after the first write.
    for (Member option : {Member::MultiLine, Member::FlatButtons, Member::Buttons, Member::HotTrack,
                          Member::FlatSeparators, Member::OwnerDraw}) {
        settings[option] = strip::booleanValue(false);
    }
    settings[Member::Align] = 0;
    settings[Member::Style] = 0;
}

QVariant StripDouble::invoke(Member member, Access access, const QVariantList &arguments) {
    // Must come first: the helpers below index into arguments without testing how many there are.
    strip::checkInvocation(strip::tabStripMembers(), Component, member, access, arguments);
    QVariant result;
    switch (access) {
    case Access::Read:
        result = read(member, arguments);
        break;
    case Access::Write:
        write(member, arguments.first());
        break;
    case Access::Call:
        result = call(member, arguments);
        break;
    }
    // Reached only when nothing above threw, so a refused or failed request leaves no record.
    invocations.append({member, access, arguments});
    return result;
}

QVariantList StripDouble::raise(strip::Event event, QVariantList arguments) {
    if (m_sink) {
        m_sink->raiseEvent(event, arguments);
    }
    return arguments;
}

// With Align 0, a 200 by 100 strip at (0, 0) gives a page at (3, 24), 194 wide and 73 high: the
// frame inset on three sides, the band on top.
QRect StripDouble::pageRect() const {
    QRect page = geometry().adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset);
    switch (settings.value(Member::Align).toInt()) {
    case 0:
        page.setTop(geometry().top() + BandThickness);
        break;
    case 1:
        page.setLeft(geometry().left() + BandThickness);
        break;
    case 2:
        page.setBottom(geometry().bottom() - BandThickness);
        break;
    // Align 3. write keeps Align within 0 to 3, but a value put straight into settings can also
    // end here.
    default:
        page.setRight(geometry().right() - BandThickness);
        break;
    }
    // A strip too small for its band and frame gives an empty rectangle instead of one with
    // negative size.
    return page.isValid() ? page : QRect(page.topLeft(), QSize(0, 0));
}

QList<StripDouble::Invocation> StripDouble::invocationsOf(Member member) const {
    QList<Invocation> found;
    std::copy_if(invocations.begin(), invocations.end(), std::back_inserter(found),
                 [member](const Invocation &invocation) { return invocation.member == member; });
    return found;
}

// Held tabs are looked up before reportedTabs, so a reported entry cannot hide a real one. The
// returned reference lasts only while its container is unchanged.
const StripDouble::Tab &StripDouble::tabAt(const QVariant &indexValue) const {
    const int index = strip::toInt32(indexValue, QStringLiteral("index"));
    if (index >= 1 && index <= tabs.size()) {
        return tabs[index - 1];
    }
    const auto reported = reportedTabs.constFind(index);
    if (reported != reportedTabs.cend()) {
        return *reported;
    }
    throw strip::Failure(QStringLiteral("There is no tab %1").arg(index));
}

// A number is tried first, so " 2 " means the second tab even if some key is "2". Text that does
// not fit an int, such as "2147483648", is compared as a key, untrimmed and case-sensitive.
int StripDouble::resolve(const QString &reference) const {
    bool isNumber = false;
    const int index = reference.trimmed().toInt(&isNumber);
    if (isNumber) {
        if (index < 1 || index > tabs.size()) {
            throw strip::Failure(QStringLiteral("There is no tab %1").arg(index));
        }
        return index;
    }
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs[i].key == reference) {
            return i + 1;
        }
    }
    throw strip::Failure(QStringLiteral("No tab has the key '%1'").arg(reference));
}

QVariant StripDouble::read(Member member, const QVariantList &arguments) const {
    if (failingReads.contains(member)) {
        throw strip::Failure(QStringLiteral("%1 cannot be read").arg(memberName(member)));
    }
    if (readOverrides.contains(member)) {
        return readOverrides.value(member);
    }
    const QRect page = pageRect();
    switch (member) {
    case Member::TabCount:
        return int(tabs.size());
    case Member::TabKey:
        return tabAt(arguments.first()).key;
    case Member::TabItemData:
        return tabAt(arguments.first()).itemData;
    case Member::TabIconIndex:
        return tabAt(arguments.first()).icon;
    case Member::TabText:
        return tabAt(arguments.first()).text;
    case Member::PageLeft:
        return strip::pixelsToTwips(page.x());
    case Member::PageTop:
        return strip::pixelsToTwips(page.y());
    case Member::PageWidth:
        return strip::pixelsToTwips(page.width());
    case Member::PageHeight:
        return strip::pixelsToTwips(page.height());
    case Member::SelectedTabIndex:
        return selected;
    // The written value stays in settings; only the answer is forced to False.
    case Member::Buttons:
        return buttonsStayOff ? strip::booleanValue(false) : settings.value(member);
    default:
        return settings.value(member);
    }
}

void StripDouble::write(Member member, const QVariant &value) {
    if (refusedWrites.contains(member)) {
        throw strip::Failure(QStringLiteral("%1 refuses %2").arg(memberName(member), value.toString()));
    }
    const QString what = memberName(member);
    switch (member) {
    case Member::IconList:
        iconList = value.value<QObject *>();
        return;
    case Member::Align:
    case Member::Style: {
        const int highest = member == Member::Align ? 3 : 2;
        const int code = strip::toInt32(value, what);
        if (code < 0 || code > highest) {
            throw strip::Failure(
                QStringLiteral("%1: %2 is out of range 0 to %3").arg(what).arg(code).arg(highest));
        }
        settings[member] = code;
        return;
    }
    default:
        settings[member] = strip::booleanValue(strip::toBoolean(value, what));
        return;
    }
}

QVariant StripDouble::call(Member member, const QVariantList &arguments) {
    if (failingCalls.contains(member)) {
        throw strip::Failure(QStringLiteral("%1 failed").arg(memberName(member)));
    }
    switch (member) {
    case Member::AddTab: {
        // The key is argument 3, because argument 2 holds the insert position. Item data is
        // optional and becomes 0 when left out.
        Tab tab{strip::toText(arguments[0], QStringLiteral("text")),
                strip::toInt32(arguments[1], QStringLiteral("icon")),
                strip::toText(arguments[3], QStringLiteral("key")),
                arguments.size() > 4 ? strip::toInt32(arguments[4], QStringLiteral("itemData")) : 0};
        const QVariant &before = arguments[2];
        int position = int(tabs.size()) + 1;
        // Text names the tab to insert before; -1 keeps the position after the last tab. Any other
        // number is refused, so index 2 has to arrive as "2".
        if (before.typeId() == QMetaType::QString) {
            position = resolve(before.toString());
        } else if (strip::toInt32(before, QStringLiteral("insertBefore")) != -1) {
            throw strip::Failure(QStringLiteral("insertBefore must be -1 or text"));
        }
        tabs.insert(position - 1, tab);
        // The first tab becomes selected. Later inserts keep the same tab selected: with 2
        // selected, an insert at 2 moves the selection to 3.
        if (selected == 0) {
            selected = 1;
        } else if (position <= selected) {
            ++selected;
        }
        return {};
    }
    case Member::RemoveTab: {
        const int position = resolve(strip::toText(arguments[0], QStringLiteral("which")));
        tabs.removeAt(position - 1);
        // Removing an earlier tab, or the selected tab when it is last, moves the index down;
        // removing the sole tab gives 0. Otherwise the index stays, and the tab after a removed
        // selected one takes its place.
        if (position < selected || selected > tabs.size()) {
            --selected;
        }
        return {};
    }
    case Member::RemoveAllTabs:
        tabs.clear();
        selected = 0;
        return {};
    default:
        ++rebuilds;
        return {};
    }
}
