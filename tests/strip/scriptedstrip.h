#pragma once

#include "mervane/strip/dispatchable.h"
#include "mervane/strip/memberspec.h"

#include <QMap>
#include <QWidget>

// A scripted stand-in for a tab strip behind the late-bound entry point: it checks member, access and
// argument count against the strip's member table like a real component, records every accepted invocation,
// answers reads from a table of values the test sets, and refuses out-of-range Align and Style values. Tests
// use it to see exactly what the typed wrapper sends and how it converts what comes back.
class ScriptedStrip : public QWidget, public strip::Dispatchable {
    Q_OBJECT
    Q_INTERFACES(strip::Dispatchable)

public:
    struct Invocation {
        strip::Member member;
        strip::Access access;
        QVariantList arguments;
    };

    using QWidget::QWidget;

    QVariant invoke(strip::Member member, strip::Access access, const QVariantList &arguments) override;
    void setEventSink(strip::EventSink *sink) override { m_sink = sink; }

    // Raises an event as the component would, returning the arguments as the sink left them.
    QVariantList raise(strip::Event event, QVariantList arguments);

    QMap<strip::Member, QVariant> answers;
    QList<Invocation> invocations;
    strip::EventSink *sink() const { return m_sink; }

private:
    strip::EventSink *m_sink = nullptr;
};
