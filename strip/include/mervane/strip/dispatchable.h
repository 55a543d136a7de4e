#pragma once

#include "mervane/strip/member.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace strip {

// Events a component raises towards its host. The arguments follow the boundary's conventions (Booleans -1/0,
// 1-based indices, twips); an argument the host may change is changed in place in the list.
enum class Event {
    TabBeforeClick, // (index, cancel): cancel is by reference; set it to -1 to keep the selection
    TabClick,       // (index)
    TabRightClick,  // ()
    TabFlagEvent,   // (index, left, top, width, height, selected, hot, focused, drawDefault): drawDefault by
                    // reference
};

QString eventName(Event event);

class EventSink {
public:
    virtual void raiseEvent(Event event, QVariantList &arguments) = 0;

protected:
    ~EventSink() = default;
};

// The late-bound entry point that every component implements. A member is reached by number; a failure of any
// kind (unknown member, wrong access, wrong arguments, refused value) throws strip::Failure and leaves the
// component as it was.
class Dispatchable {
public:
    virtual ~Dispatchable() = default;

    virtual QVariant invoke(Member member, Access access, const QVariantList &arguments) = 0;

    // Where the component raises its events; nullptr detaches. A component without events ignores it.
    virtual void setEventSink(EventSink *sink) { (void)sink; }
};

} // namespace strip

#define StripDispatchable_iid "org.mervane.strip.Dispatchable/1"
Q_DECLARE_INTERFACE(strip::Dispatchable, StripDispatchable_iid)
