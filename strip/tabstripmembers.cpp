/*
 * Holds the constant table of the strip's members, which checkInvocation searches by number. Rows
 * may stand in any order, but a number must appear only once, since the search stops at the first
 * match. The flags decide what is refused: IconList, Style and OwnerDraw can only be written,
 * SelectedTabIndex only read. ImageCount has no row of its own; sent here, its number would match
 * TabKey.
 */
#include "mervane/strip/tabstripmembers.h"

namespace strip {

namespace {

// Member, name, readable, writable, callable, and the arguments a read or a call takes (a write takes one
// value).
constexpr MemberSpec Members[] = {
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

} // namespace

// The span refers to an array with static storage, so rows found through it stay valid for the
// whole program run.
std::span<const MemberSpec> tabStripMembers() {
    return Members;
}

} // namespace strip
