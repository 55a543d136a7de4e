#pragma once

#include <QString>

#include <cstdint>

namespace strip {

/// Member numbers of the late-bound interface. The strip's members and the icon list's share one enumeration;
/// ImageCount belongs to the icon list and happens to carry the same number as the strip's TabKey, so a value
/// is only meaningful together with the component it is sent to. Each strip member stands for the typed
/// function of TabControl named in its description, and is reached only as its description says: a write to
/// a member described as Read, or a read of one described as Write, is refused.
enum class Member : std::uint32_t {
    TabCount = 0x68030003,         ///< Read: TabControl::tabCount()
    TabKey = 0x68030006,           ///< Read (index): TabControl::tabKey()
    TabItemData = 0x68030007,      ///< Read (index): TabControl::tabItemData()
    TabIconIndex = 0x68030008,     ///< Read (index): TabControl::tabIconIndex()
    TabText = 0x68030009,          ///< Read (index): TabControl::tabText()
    PageHeight = 0x6803000A,       ///< Read: the page area's height in twips
    PageWidth = 0x6803000B,        ///< Read: the page area's width in twips
    PageTop = 0x6803000C,          ///< Read: the page area's top in twips, in the host window
    PageLeft = 0x6803000D,         ///< Read: the page area's left in twips, in the host window
    SelectedTabIndex = 0x6803000E, ///< Read: TabControl::selectedTabIndex()
    IconList = 0x6803000F,         ///< Write: TabControl::setIconList()
    MultiLine = 0x68030012,        ///< Read and write: TabControl::multiLine()
    FlatButtons = 0x68030013,      ///< Read and write: TabControl::flatButtons()
    Buttons = 0x68030014,          ///< Read and write: TabControl::buttons()
    HotTrack = 0x68030015,         ///< Read and write: TabControl::hotTrack()
    FlatSeparators = 0x68030016,   ///< Read and write: TabControl::flatSeparators()
    Align = 0x68030017,            ///< Read and write: TabControl::alignment(), as an Edge code
    Style = 0x68030023,            ///< Write: TabControl::setDrawStyle(), as a DrawStyle code
    OwnerDraw = 0x68030024,        ///< Write: TabControl::setOwnerDraw()
    AddTab = 0x6003001B,           ///< Call: TabControl::appendTab() or, given a tab before, insertTab()
    RemoveTab = 0x6003001C,        ///< Call (reference): TabControl::removeTab()
    RemoveAllTabs = 0x6003001D,    ///< Call: TabControl::removeAllTabs()
    Rebuild = 0x6003001F,          ///< Call: TabControl::rebuild()

    ImageCount = 0x68030006, ///< The icon list's. Read: IconList::imageCount()
};

/// How a member is reached.
enum class Access {
    Read,  ///< a property read
    Write, ///< a property write
    Call,  ///< a method call
};

/// The access's name as failures tell it.
QString accessName(Access access);

/// "0x68030003": how failures name a member number they do not know.
QString memberNumberText(Member member);

} // namespace strip
