/*
 * Checks a late-bound invocation against a component's member table. The checks run in a fixed
 * order, first the member number, then the kind of access, then the number of arguments, and the
 * first that fails throws a Failure worded for that case. An invocation that passes gets back its
 * table row, whose name argumentLabel can put into failures about single arguments. The values and
 * types of the arguments are not looked at here.
 */
#include "mervane/strip/memberspec.h"

#include "mervane/strip/failure.h"

#include <algorithm>

namespace strip {

namespace {

QString argumentCountText(int count) {
    return count == 1 ? QStringLiteral("1 argument") : QStringLiteral("%1 arguments").arg(count);
}

// AddTab's limits of 4 and 5 give "4 to 5 arguments"; RemoveTab's 1 and 1 give "1 argument".
QString expectedCountText(const MemberSpec &spec) {
    if (spec.minArguments == spec.maxArguments) {
        return argumentCountText(spec.minArguments);
    }
    return QStringLiteral("%1 to %2 arguments").arg(spec.minArguments).arg(spec.maxArguments);
}

// For a refused read or write, the callable flag only picks the wording: a method is to be called,
// a property is one-way.
void checkAccess(const MemberSpec &spec, const QString &component, Access access) {
    const QString name = QLatin1String(spec.name);
    if (access == Access::Read && !spec.readable) {
        throw Failure(
            spec.callable
                ? QStringLiteral("%1.%2 is a method; call it, it cannot be read").arg(component, name)
                : QStringLiteral("%1.%2 is write-only; it cannot be read").arg(component, name));
    }
    if (access == Access::Write && !spec.writable) {
        throw Failure(
            spec.callable
                ? QStringLiteral("%1.%2 is a method; call it, it cannot be written").arg(component, name)
                : QStringLiteral("%1.%2 is read-only; it cannot be written").arg(component, name));
    }
    if (access == Access::Call && !spec.callable) {
        throw Failure(
            QStringLiteral("%1.%2 is a property, not a method; it cannot be called").arg(component, name));
    }
}

} // namespace

// The returned reference points into the table's own storage, which must outlive every use of it.
const MemberSpec &checkInvocation(std::span<const MemberSpec> table, const QString &component, Member member,
                                  Access access, const QVariantList &arguments) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [member](const MemberSpec &spec) { return spec.member == member; });
    if (found == table.end()) {
        throw Failure(QStringLiteral("%1 has no member number %2").arg(component, memberNumberText(member)));
    }
    const MemberSpec &spec = *found;
    checkAccess(spec, component, access);

    const int count = static_cast<int>(arguments.size());
    // A row's limits describe reads and calls only: MultiLine has 0 and 0, yet writing it needs
    // one value.
    if (access == Access::Write) {
        if (count != 1) {
            throw Failure(QStringLiteral("%1.%2: a write takes exactly one value, got %3")
                              .arg(component, QLatin1String(spec.name), argumentCountText(count)));
        }
    } else if (count < spec.minArguments || count > spec.maxArguments) {
        throw Failure(
            QStringLiteral("%1.%2 takes %3, got %4")
                .arg(component, QLatin1String(spec.name), expectedCountText(spec), argumentCountText(count)));
    }
    return spec;
}

QString argumentLabel(const MemberSpec &spec, int position, const char *argumentName) {
    return QStringLiteral("%1: argument %2 (%3)")
        .arg(QLatin1String(spec.name))
        .arg(position)
        .arg(QLatin1String(argumentName));
}

} // namespace strip
