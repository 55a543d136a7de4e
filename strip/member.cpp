/*
 * Words accesses and member numbers for failure messages; only the hexadecimal digits go to upper
 * case, so 0x6803000A keeps its small x.
 */
#include "mervane/strip/member.h"

namespace strip {

QString accessName(Access access) {
    switch (access) {
    case Access::Read:
        return QStringLiteral("read");
    case Access::Write:
        return QStringLiteral("write");
    case Access::Call:
        return QStringLiteral("call");
    }
    return QStringLiteral("unknown access %1").arg(static_cast<int>(access));
}

QString memberNumberText(Member member) {
    return QStringLiteral("0x") + QString::number(static_cast<std::uint32_t>(member), 16).toUpper();
}

} // namespace strip
