#pragma once

#include "mervane/mervanetabs_export.h"

#include <QString>

#include <cstdint>

namespace strip {

/// Member numbers of the late-bound interface. The strip's members and the icon list's share one enumeration;
/// ImageCount belongs to the icon list and happens to carry the same number as the strip's TabKey, so a value
/// is only meaningful together with the component it is sent to. Each strip member stands for the typed
/// function of TabControl named in its description, and is reached only as its description says: a write to
/// a member described as Read, or a read of one described as Write, is refused.
enum class Member : std::uint32_t {
    TabCount = 0x68030003,         ///< Read: mervane::TabControl::tabCount()
    TabKey = 0x68030006,           ///< Read (index): mervane::TabControl::tabKey()
    TabItemData = 0x68030007,      ///< Read (index): mervane::TabControl::tabItemData()
    TabIconIndex = 0x68030008,     ///< Read (index): mervane::TabControl::tabIconIndex()
    TabText = 0x68030009,          ///< Read (index): mervane::TabControl::tabText()
    PageHeight = 0x6803000A,       ///< Read: the page area's height in twips
    PageWidth = 0x6803000B,        ///< Read: the page area's width in twips
    PageTop = 0x6803000C,          ///< Read: the page area's top in twips, in the host window
    PageLeft = 0x6803000D,         ///< Read: the page area's left in twips, in the host window
    SelectedTabIndex = 0x6803000E, ///< Read: mervane::TabControl::selectedTabIndex()
    IconList = 0x6803000F,         ///< Write: mervane::TabControl::setIconList()
    MultiLine = 0x68030012,        ///< Read and write: mervane::TabControl::multiLine()
    FlatButtons = 0x68030013,      ///< Read and write: mervane::TabControl::flatButtons()
    Buttons = 0x68030014,          ///< Read and write: mervane::TabControl::buttons()
    HotTrack = 0x68030015,         ///< Read and write: mervane::TabControl::hotTrack()
    FlatSeparators = 0x68030016,   ///< Read and write: mervane::TabControl::flatSeparators()
    Align = 0x68030017,            ///< Read and write: mervane::TabControl::alignment(), as an Edge code
    Style = 0x68030023,            ///< Write: mervane::TabControl::setDrawStyle(), as a DrawStyle code
    OwnerDraw = 0x68030024,        ///< Write: mervane::TabControl::setOwnerDraw()
    AddTab = 0x6003001B,    ///< Call: mervane::TabControl::appendTab() or, given a tab before, insertTab()
    RemoveTab = 0x6003001C, ///< Call (reference): mervane::TabControl::removeTab()
    RemoveAllTabs = 0x6003001D, ///< Call: mervane::TabControl::removeAllTabs()
    Rebuild = 0x6003001F,       ///< Call: mervane::TabControl::rebuild()

    ImageCount = 0x68030006, ///< The icon list's. Read: mervane::IconList::imageCount()
};

/// How a member is reached.
enum class Access {
    Read,  ///< a property read
    Write, ///< a property write
    Call,  ///< a method call
};

/// The access's name as failures tell it.
MERVANE_TABS_EXPORT QString accessName(Access access);

/// "0x68030003": how failures name a member number they do not know.
MERVANE_TABS_EXPORT QString memberNumberText(Member member);

} // namespace strip
