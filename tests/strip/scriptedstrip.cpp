/*
 * Runs every invocation through the member table first, then a range check for two members, and
 * only then records it and touches the answers, so a refused one throws before it leaves a trace.
 * Writes and reads share one map: a written value is what the next read of that member returns.
 * Events go the other way, through the sink.
 */
#include "scriptedstrip.h"

#include "mervane/strip/failure.h"
#include "mervane/strip/tabstripmembers.h"
#include "mervane/strip/values.h"

using strip::Member;

namespace {

void checkRange(const strip::MemberSpec &spec, const QVariant &value, int highest) {
    const int code = strip::toInt32(value, QLatin1String(spec.name));
    if (code < 0 || code > highest) {
        throw strip::Failure(QStringLiteral("%1: %2 is out of range 0 to %3")
                                 .arg(QLatin1String(spec.name))
                                 .arg(code)
                                 .arg(highest));
    }
}

} // namespace

QVariant ScriptedStrip::invoke(Member member, strip::Access access, const QVariantList &arguments) {
    const auto &spec = strip::checkInvocation(strip::tabStripMembers(), QStringLiteral("ScriptedStrip"),
                                              member, access, arguments);
    if (access == strip::Access::Write) {
        if (member == Member::Align) {
            // Exactly one argument is certain here, because the table check has already refused
            // writes with more or fewer.
            checkRange(spec, arguments.first(), 3);
        } else if (member == Member::Style) {
            checkRange(spec, arguments.first(), 2);
        }
    }
    invocations.append({member, access, arguments});
    if (access == strip::Access::Write) {
        answers[member] = arguments.first();
        return {};
    }
    return answers.value(member);
}

// Works on its own copy, which comes back unchanged when no sink is set.
QVariantList ScriptedStrip::raise(strip::Event event, QVariantList arguments) {
    if (m_sink) {
        m_sink->raiseEvent(event, arguments);
    }
    return arguments;
}
