#pragma once

#include <QString>

#include <cstdint>

namespace strip {

// Member numbers of the late-bound interface. The strip's members and the icon list's share one enumeration;
// ImageCount belongs to the icon list and happens to carry the same number as the strip's TabKey, so a value
// is only meaningful together with the component it is sent to.
enum class Member : std::uint32_t {
    TabCount = 0x68030003,
    TabKey = 0x68030006,
    TabItemData = 0x68030007,
    TabIconIndex = 0x68030008,
    TabText = 0x68030009,
    PageHeight = 0x6803000A,
    PageWidth = 0x6803000B,
    PageTop = 0x6803000C,
    PageLeft = 0x6803000D,
    SelectedTabIndex = 0x6803000E,
    IconList = 0x6803000F,
    MultiLine = 0x68030012,
    FlatButtons = 0x68030013,
    Buttons = 0x68030014,
    HotTrack = 0x68030015,
    FlatSeparators = 0x68030016,
    Align = 0x68030017,
    Style = 0x68030023,
    OwnerDraw = 0x68030024,
    AddTab = 0x6003001B,
    RemoveTab = 0x6003001C,
    RemoveAllTabs = 0x6003001D,
    Rebuild = 0x6003001F,

    // The icon list's.
    ImageCount = 0x68030006,
};

// How a member is reached: a property read, a property write, or a method call.
enum class Access { Read, Write, Call };

QString accessName(Access access);

// "0x68030003": how failures name a member number they do not know.
QString memberNumberText(Member member);

} // namespace strip
