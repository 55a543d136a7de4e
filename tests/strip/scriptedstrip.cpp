#include "scriptedstrip.h"

#include "strip/failure.h"
#include "strip/values.h"

using strip::Member;

namespace {

constexpr strip::MemberSpec StripMembers[] = {
    {Member::TabCount, "TabCount", true, false, false, 0, 0},
    {Member::TabKey, "TabKey", true, false, false, 1, 1},
    {Member::TabItemData, "TabItemData", true, false, false, 1, 1},
    {Member::TabIconIndex, "TabIconIndex", true, false, false, 1, 1},
    {Member::TabText, "TabText", true, false, false, 1, 1},
    {Member::PageHeight, "PageHeight", true, false, false, 0, 0},
    {Member::PageWidth, "PageWidth", true, false, false, 0, 0},
    {Member::PageTop, "PageTop", true, false, false, 0, 0},
    {Member::PageLeft, "PageLeft", true, false, false, 0, 0},
    {Member::SelectedTabIndex, "SelectedTabIndex", true, false, false, 0, 0},
    {Member::IconList, "IconList", false, true, false, 0, 0},
    {Member::MultiLine, "MultiLine", true, true, false, 0, 0},
    {Member::FlatButtons, "FlatButtons", true, true, false, 0, 0},
    {Member::Buttons, "Buttons", true, true, false, 0, 0},
    {Member::HotTrack, "HotTrack", true, true, false, 0, 0},
    {Member::FlatSeparators, "FlatSeparators", true, true, false, 0, 0},
    {Member::Align, "Align", true, true, false, 0, 0},
    {Member::Style, "Style", false, true, false, 0, 0},
    {Member::OwnerDraw, "OwnerDraw", false, true, false, 0, 0},
    {Member::AddTab, "AddTab", false, false, true, 4, 5},
    {Member::RemoveTab, "RemoveTab", false, false, true, 1, 1},
    {Member::RemoveAllTabs, "RemoveAllTabs", false, false, true, 0, 0},
    {Member::Rebuild, "Rebuild", false, false, true, 0, 0},
};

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
    const auto &spec =
        strip::checkInvocation(StripMembers, QStringLiteral("ScriptedStrip"), member, access, arguments);
    if (access == strip::Access::Write) {
        if (member == Member::Align) {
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

QVariantList ScriptedStrip::raise(strip::Event event, QVariantList arguments) {
    if (m_sink) {
        m_sink->raiseEvent(event, arguments);
    }
    return arguments;
}
