#pragma once

#include "mervane/strip/member.h"

#include <QString>
#include <QVariantList>

#include <span>

namespace strip {

// One row of a component's member table: the member's name and how it may be reached. Reads and calls take
// between minArguments and maxArguments arguments; a write always takes exactly one value.
struct MemberSpec {
    Member member;
    const char *name;
    bool readable;
    bool writable;
    bool callable;
    int minArguments;
    int maxArguments;
};

// Looks the member up in the component's table and checks the access and the number of arguments. Throws
// strip::Failure naming the component and the member (or its number, when the table does not know it).
const MemberSpec &checkInvocation(std::span<const MemberSpec> table, const QString &component, Member member,
                                  Access access, const QVariantList &arguments);

// "AddTab: argument 2 (icon)", the `what` that values.h's readers put in front of their failures.
QString argumentLabel(const MemberSpec &spec, int position, const char *argumentName);

} // namespace strip
