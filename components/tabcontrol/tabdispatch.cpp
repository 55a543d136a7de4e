// The tab strip's late-bound entry point: its member table, the conversion of the boundary's values to the
// typed API and back, and the bridge that raises the widget's signals as events at the host's EventSink.

#include "mervane/tabs/tabcontrol.h"

#include "mervane/strip/dispatchable.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/memberspec.h"
#include "mervane/strip/tabstripmembers.h"
#include "mervane/strip/twips.h"
#include "mervane/strip/values.h"
#include "tabcontrol_p.h"
#include "tabreferences.h"

using namespace mervane;
using strip::Access;
using strip::Member;
using strip::MemberSpec;

namespace {

const QString ComponentName = QStringLiteral("TabControl");

// Where a tab goes or which one goes: the integer -1 (only where `appendAllowed`) for the end, another
// integer for a 1-based index, text for a reference. Returns the engine's index of the tab, or count() for
// the end.
int tabPlace(const tabcontrol::TabModel &model, const QVariant &value, const QString &what,
             bool appendAllowed) {
    if (value.typeId() == QMetaType::QString) {
        return tabcontrol::resolveReference(model, value.toString(), what);
    }
    if (strip::isWholeNumber(value)) {
        const int index = strip::toInt32(value, what);
        if (appendAllowed && index == -1) {
            return model.count();
        }
        return tabcontrol::checkedIndex(model, index, what);
    }
    throw strip::Failure(QStringLiteral("%1 must be %2 a tab index or a reference text, not %3")
                             .arg(what, appendAllowed ? QStringLiteral("-1 (to append),") : QString(),
                                  strip::describeType(value))
                             .simplified());
}

// The object an IconList write hands over: any QObject pointer, or nothing for no icons.
QObject *iconListObject(const QVariant &value, const QString &what) {
    if (value.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        return qvariant_cast<QObject *>(value);
    }
    if (value.typeId() == QMetaType::Nullptr) {
        return nullptr;
    }
    throw strip::Failure(QStringLiteral("%1 must be an icon list object (or none), not %2")
                             .arg(what, strip::describeType(value)));
}

} // namespace

QVariant TabControl::invoke(Member member, Access access, const QVariantList &arguments) {
    const MemberSpec &spec =
        strip::checkInvocation(strip::tabStripMembers(), ComponentName, member, access, arguments);
    switch (access) {
    case Access::Read:
        return d->readMember(spec, arguments);
    case Access::Write:
        d->writeMember(spec, arguments.at(0));
        return {};
    case Access::Call:
        return d->callMember(spec, arguments);
    }
    throw strip::Failure(QStringLiteral("%1.%2: unknown access %3")
                             .arg(ComponentName, QLatin1String(spec.name))
                             .arg(static_cast<int>(access)));
}

QVariant TabControl::Private::readMember(const MemberSpec &spec, const QVariantList &arguments) {
    auto indexedTab = [&]() -> const tabcontrol::Tab & {
        const QString what = strip::argumentLabel(spec, 1, "index");
        return checkedTab(strip::toInt32(arguments.at(0), what), what);
    };
    // Only the measure read is converted, so that its own name is the one a refusal gives. The page's place
    // in the host is added up in 64 bits: a strip placed near the end of int's range would overflow before
    // the conversion could refuse the place.
    auto pageTwips = [&](qint64 pixels) { return strip::pixelsToTwips(pixels, QLatin1String(spec.name)); };
    auto page = [&] { return ensureLayout().page; };

    switch (spec.member) {
    case Member::TabCount:
        return model.count();
    case Member::TabKey:
        return indexedTab().key;
    case Member::TabItemData:
        return indexedTab().itemData;
    case Member::TabIconIndex:
        return indexedTab().iconIndex;
    case Member::TabText:
        return indexedTab().text;
    case Member::PageLeft:
        return pageTwips(qint64(page().x()) + hostOffset().x());
    case Member::PageTop:
        return pageTwips(qint64(page().y()) + hostOffset().y());
    case Member::PageWidth:
        return pageTwips(std::max(0, page().width()));
    case Member::PageHeight:
        return pageTwips(std::max(0, page().height()));
    case Member::SelectedTabIndex:
        return publicIndex(model.selected());
    case Member::MultiLine:
        return strip::booleanValue(multiLine);
    case Member::FlatButtons:
        return strip::booleanValue(flatButtons);
    case Member::Buttons:
        return strip::booleanValue(buttons);
    case Member::HotTrack:
        return strip::booleanValue(hotTrack);
    case Member::FlatSeparators:
        return strip::booleanValue(flatSeparators);
    case Member::Align:
        return static_cast<int>(edge);
    default:
        break;
    }
    throw strip::Failure(QStringLiteral("%1.%2 cannot be read").arg(ComponentName, QLatin1String(spec.name)));
}

void TabControl::Private::writeMember(const MemberSpec &spec, const QVariant &value) {
    const QString what = QLatin1String(spec.name);
    switch (spec.member) {
    case Member::IconList:
        owner.setIconList(iconListObject(value, what));
        return;
    case Member::MultiLine:
        owner.setMultiLine(strip::toBoolean(value, what));
        return;
    case Member::FlatButtons:
        owner.setFlatButtons(strip::toBoolean(value, what));
        return;
    case Member::Buttons:
        owner.setButtons(strip::toBoolean(value, what));
        return;
    case Member::HotTrack:
        owner.setHotTrack(strip::toBoolean(value, what));
        return;
    case Member::FlatSeparators:
        owner.setFlatSeparators(strip::toBoolean(value, what));
        return;
    case Member::Align:
        owner.setAlignment(static_cast<Edge>(strip::toInt32(value, what)));
        return;
    case Member::Style:
        owner.setDrawStyle(static_cast<DrawStyle>(strip::toInt32(value, what)));
        return;
    case Member::OwnerDraw:
        owner.setOwnerDraw(strip::toBoolean(value, what));
        return;
    default:
        break;
    }
    throw strip::Failure(QStringLiteral("%1.%2 cannot be written").arg(ComponentName, what));
}

QVariant TabControl::Private::callMember(const MemberSpec &spec, const QVariantList &arguments) {
    switch (spec.member) {
    case Member::AddTab: {
        // Every argument is checked before the strip changes.
        tabcontrol::Tab tab;
        tab.text = strip::toText(arguments.at(0), strip::argumentLabel(spec, 1, "text"));
        tab.iconIndex = strip::toInt32(arguments.at(1), strip::argumentLabel(spec, 2, "icon"));
        const QString placeWhat = strip::argumentLabel(spec, 3, "insertBefore");
        const int before = tabPlace(model, arguments.at(2), placeWhat, true);
        tab.key = strip::toText(arguments.at(3), strip::argumentLabel(spec, 4, "key"));
        if (arguments.size() > 4) {
            tab.itemData = strip::toInt32(arguments.at(4), strip::argumentLabel(spec, 5, "itemData"));
        }
        insertTab(before, std::move(tab));
        return {};
    }
    case Member::RemoveTab: {
        const QString what = strip::argumentLabel(spec, 1, "which");
        removeTabAt(tabPlace(model, arguments.at(0), what, false));
        return {};
    }
    case Member::RemoveAllTabs:
        owner.removeAllTabs();
        return {};
    case Member::Rebuild:
        owner.rebuild();
        return {};
    default:
        break;
    }
    throw strip::Failure(
        QStringLiteral("%1.%2 cannot be called").arg(ComponentName, QLatin1String(spec.name)));
}

void TabControl::setEventSink(strip::EventSink *sink) {
    d->sink = sink;
    if (sink) {
        d->bridgeEventsToSink();
    }
}

namespace {

// Raises an event at the host's sink. What the sink gets wrong cannot be handed back to it, nor let through
// the signal that called here: it is reported once, with `consequence` saying what the strip does instead.
// Returns false when the sink threw or left the argument list another length than it was given.
bool raiseAtSink(strip::EventSink &sink, strip::Event event, QVariantList &arguments,
                 const QString &consequence = {}) noexcept {
    const qsizetype given = arguments.size();
    const QString name = strip::eventName(event);
    try {
        sink.raiseEvent(event, arguments);
        if (arguments.size() != given) {
            throw strip::Failure(QStringLiteral("%1: the handler left %2 arguments of the %3 it was given")
                                     .arg(name)
                                     .arg(arguments.size())
                                     .arg(given));
        }
        return true;
    } catch (...) {
        tabcontrol::reportFailure(QStringLiteral("the %1 handler").arg(name),
                                  tabcontrol::currentFailure() + consequence);
        return false;
    }
}

// Raises an event whose last argument is a Boolean by reference, and reads that back. When the sink fails
// or writes a value that is not a Boolean, the failure is reported once and `fallback` stands for the
// answer; `meaning` says in the report what the strip does instead.
bool raiseWithFlag(strip::EventSink &sink, strip::Event event, QVariantList arguments, const QString &flag,
                   bool fallback, const QString &meaning) noexcept {
    const QString consequence = QStringLiteral("; ") + meaning;
    if (!raiseAtSink(sink, event, arguments, consequence)) {
        return fallback;
    }
    const QString name = strip::eventName(event);
    const QString what = QStringLiteral("%1: argument %2 (%3)").arg(name).arg(arguments.size()).arg(flag);
    try {
        return strip::toBoolean(arguments.last(), what);
    } catch (...) {
        tabcontrol::reportFailure(QStringLiteral("the %1 handler").arg(name),
                                  tabcontrol::currentFailure() + consequence);
        return fallback;
    }
}

} // namespace

// Connected once: every typed signal is raised at the sink, when there is one, with the boundary's
// conventions; by-reference arguments are read back from the list the sink may have changed. A sink that
// fails leaves the strip as a missing answer would: the click goes ahead, the tab is drawn the default way.
void TabControl::Private::bridgeEventsToSink() {
    if (sinkBridged) {
        return;
    }
    sinkBridged = true;

    QObject::connect(&owner, &TabControl::tabBeforeClick, &owner, [this](int index, bool *cancel) {
        if (!sink) {
            return;
        }
        *cancel = raiseWithFlag(*sink, strip::Event::TabBeforeClick, {index, strip::booleanValue(*cancel)},
                                QStringLiteral("cancel"), false, QStringLiteral("the click goes ahead"));
    });
    QObject::connect(&owner, &TabControl::tabClicked, &owner, [this](int index) {
        if (!sink) {
            return;
        }
        QVariantList arguments{index};
        raiseAtSink(*sink, strip::Event::TabClick, arguments);
    });
    QObject::connect(&owner, &TabControl::tabRightClicked, &owner, [this] {
        if (!sink) {
            return;
        }
        QVariantList arguments;
        raiseAtSink(*sink, strip::Event::TabRightClick, arguments);
    });
    QObject::connect(&owner, &TabControl::tabOwnerDraw, &q,
                     [this](int index, int left, int top, int width, int height, bool selected, bool hot,
                            bool focused, bool *drawDefault) {
                         if (!sink) {
                             return;
                         }
                         *drawDefault =
                             raiseWithFlag(*sink, strip::Event::TabFlagEvent,
                                           {index, left, top, width, height, strip::booleanValue(selected),
                                            strip::booleanValue(hot), strip::booleanValue(focused),
                                            strip::booleanValue(*drawDefault)},
                                           QStringLiteral("drawDefault"), true,
                                           QStringLiteral("the tab is drawn the default way"));
                     });
}
