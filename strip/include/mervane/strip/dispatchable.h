#pragma once

#include "mervane/mervanetabs_export.h"
#include "mervane/strip/member.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>

/// The late-bound interface between the components and their host: member numbers, values by QVariant,
/// events by name, one failure type. A program that uses the widgets' typed API needs none of it.
namespace strip {

/// Events a component raises towards its host. The arguments follow the boundary's conventions (Booleans
/// -1/0, 1-based indices, twips); an argument the host may change is changed in place in the list.
enum class Event {
    TabBeforeClick, ///< (index, cancel): cancel is by reference; set it to -1 to keep the selection
    TabClick,       ///< (index)
    TabRightClick,  ///< ()
    /// (index, left, top, width, height, selected, hot, focused, drawDefault): drawDefault by reference
    TabFlagEvent,
};

/// The event's name as the host's handlers know it: "TabBeforeClick", "TabClick", ...
MERVANE_TABS_EXPORT QString eventName(Event event);

/// What a component raises its events towards.
class MERVANE_TABS_EXPORT EventSink {
public:
    /// Receives one event; the handler may change the by-reference arguments in \p arguments.
    virtual void raiseEvent(Event event, QVariantList &arguments) = 0;

protected:
    ~EventSink() = default;
};

/// \brief The late-bound entry point that every component implements.
///
/// A member is reached by number; a failure of any kind (unknown member, wrong access, wrong arguments,
/// refused value) throws strip::Failure and leaves the component as it was. Reached from a QObject with
/// `qobject_cast<strip::Dispatchable *>`.
class MERVANE_TABS_EXPORT Dispatchable {
public:
    virtual ~Dispatchable() = default;

    /// Reads, writes or calls \p member with \p arguments and gives its value (an invalid QVariant for none).
    virtual QVariant invoke(Member member, Access access, const QVariantList &arguments) = 0;

    /// Where the component raises its events; nullptr detaches. A component without events ignores it.
    virtual void setEventSink(EventSink *sink) { (void)sink; }
};

} // namespace strip

/// The interface identifier by which qobject_cast reaches strip::Dispatchable.
#define StripDispatchable_iid "org.mervane.strip.Dispatchable/1"
Q_DECLARE_INTERFACE(strip::Dispatchable, StripDispatchable_iid)
