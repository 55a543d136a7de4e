// Drives random sequences of late-bound invocations, mouse clicks, keys and repaints against the tab strip
// and checks its invariants after every step: the count matches the tabs, the selection is in range, the page
// area lies inside the strip, a refused invocation has a description and changes nothing.

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/twips.h"
#include "mervane/tabs/tabcontrol.h"

#include <QApplication>
#include <QTest>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using strip::Access;
using strip::Member;

constexpr Member Members[] = {
    Member::TabCount,         Member::TabKey,   Member::TabItemData,
    Member::TabIconIndex,     Member::TabText,  Member::PageHeight,
    Member::PageWidth,        Member::PageTop,  Member::PageLeft,
    Member::SelectedTabIndex, Member::IconList, Member::MultiLine,
    Member::FlatButtons,      Member::Buttons,  Member::HotTrack,
    Member::FlatSeparators,   Member::Align,    Member::Style,
    Member::OwnerDraw,        Member::AddTab,   Member::RemoveTab,
    Member::RemoveAllTabs,    Member::Rebuild,
};

// Reads the input a byte at a time; past its end every read gives zero.
class Input {
public:
    Input(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size) {}

    bool done() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int below(int bound) { return bound <= 0 ? 0 : byte() % bound; }
    std::int32_t int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | byte();
        }
        return static_cast<std::int32_t>(value);
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

struct World {
    QWidget host;
    TabControl *tabs = nullptr;
    IconList *icons = nullptr;
    QObject notAnIconList;

    World() {
        host.resize(435, 355);
        tabs = new TabControl(&host);
        tabs->setGeometry(4, 4, 427, 347);
        icons = new IconList(&host);
        host.show();
    }
};

QString text(Input &in) {
    static const QString pool[] = {
        QStringLiteral("EDITOR"), QStringLiteral("editor"),     QStringLiteral(""),
        QStringLiteral("   "),    QStringLiteral("1"),          QStringLiteral(" 2 "),
        QStringLiteral("0"),      QStringLiteral("-1"),         QStringLiteral("+3"),
        QStringLiteral("1.5"),    QStringLiteral("2147483648"), QStringLiteral("Éditeur"),
        QStringLiteral("編集"),   QStringLiteral("\U0001F600"),
    };
    switch (in.below(4)) {
    case 0:
        return pool[in.below(std::size(pool))];
    case 1:
        return QString::number(in.below(12) - 2);
    case 2:
        return QString(in.below(64) * 100 + 1, QChar(u'a' + in.below(26)));
    default: {
        QString random;
        for (int i = in.below(12); i > 0; --i) {
            random.append(QChar(static_cast<char16_t>(0x20 + in.below(0x3000))));
        }
        return random;
    }
    }
}

QVariant value(Input &in, World &world) {
    switch (in.below(9)) {
    case 0:
        return QVariant(-1);
    case 1:
        return QVariant(0);
    case 2:
        return QVariant(in.below(10));
    case 3:
        return QVariant(in.int32());
    case 4:
    case 5:
        return QVariant(text(in));
    case 6:
        return QVariant(in.below(2) == 0 ? 1.5 : -1.0);
    case 7: {
        QObject *objects[] = {world.icons, &world.notAnIconList, nullptr};
        return QVariant::fromValue(objects[in.below(3)]);
    }
    default:
        return QVariant();
    }
}

struct Snapshot {
    int count;
    int selected;
    QStringList texts;
    bool multiLine, buttons, flatButtons, flatSeparators, hotTrack, ownerDraw;
    int align, style;
    QObject *iconList;

    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const TabControl &tabs) {
    Snapshot s{tabs.tabCount(),
               tabs.selectedTabIndex(),
               {},
               tabs.multiLine(),
               tabs.buttons(),
               tabs.flatButtons(),
               tabs.flatSeparators(),
               tabs.hotTrack(),
               tabs.ownerDraw(),
               static_cast<int>(tabs.alignment()),
               static_cast<int>(tabs.drawStyle()),
               tabs.iconList()};
    for (int i = 1; i <= s.count; ++i) {
        s.texts.append(tabs.tabText(i) + QChar(u'\x1f') + tabs.tabKey(i));
    }
    return s;
}

[[noreturn]] void broken(const char *what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

int readInt(TabControl &tabs, Member member) {
    return tabs.invoke(member, Access::Read, {}).toInt();
}

void checkInvariants(World &world) {
    TabControl &tabs = *world.tabs;
    const int count = readInt(tabs, Member::TabCount);
    if (count != tabs.tabCount() || count < 0) {
        broken("TabCount differs from the tabs");
    }
    const int selected = readInt(tabs, Member::SelectedTabIndex);
    if ((count == 0) != (selected == 0) || selected < 0 || selected > count) {
        broken("the selection is out of range");
    }
    const QRect strip = tabs.geometry();
    const int left = readInt(tabs, Member::PageLeft);
    const int top = readInt(tabs, Member::PageTop);
    const int width = readInt(tabs, Member::PageWidth);
    const int height = readInt(tabs, Member::PageHeight);
    if (width < 0 || height < 0) {
        broken("the page area is negative");
    }
    if (left < strip::pixelsToTwips(strip.left()) || top < strip::pixelsToTwips(strip.top()) ||
        left + width > strip::pixelsToTwips(strip.x() + strip.width()) ||
        top + height > strip::pixelsToTwips(strip.y() + strip.height())) {
        broken("the page area lies outside the strip");
    }
}

void invokeOnce(Input &in, World &world) {
    const Member member = in.below(16) == 0 ? static_cast<Member>(0x68030000u + in.below(64))
                                            : Members[in.below(std::size(Members))];
    const Access access = static_cast<Access>(in.below(3));
    QVariantList arguments;
    for (int i = in.below(7); i > 0; --i) {
        arguments.append(value(in, world));
    }
    const Snapshot before = snapshot(*world.tabs);
    try {
        world.tabs->invoke(member, access, arguments);
    } catch (const strip::Failure &failure) {
        if (failure.description().trimmed().isEmpty()) {
            broken("a failure without a description");
        }
        if (!(snapshot(*world.tabs) == before)) {
            broken("a refused invocation changed the strip");
        }
    }
}

void interact(Input &in, World &world) {
    TabControl &tabs = *world.tabs;
    switch (in.below(4)) {
    case 0: {
        const QPoint at(in.below(tabs.width() + 1), in.below(tabs.height() + 1));
        QTest::mouseClick(&tabs, in.below(2) == 0 ? Qt::LeftButton : Qt::RightButton, {}, at);
        break;
    }
    case 1: {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,       Qt::Key_Down,
                                       Qt::Key_Home, Qt::Key_End,   Qt::Key_PageDown, Qt::Key_Tab};
        QTest::keyClick(&tabs, keys[in.below(std::size(keys))],
                        in.below(2) == 0 ? Qt::NoModifier : Qt::ControlModifier);
        break;
    }
    case 2:
        QTest::mouseMove(&tabs, QPoint(in.below(tabs.width() + 1), in.below(tabs.height() + 1)));
        break;
    default:
        tabs.resize(in.below(500), in.below(400));
        (void)tabs.grab();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: tearing Qt down from exit handlers, after libFuzzer is done, races QTest's own
    // process-lifetime input devices.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Input in(data, size);
    World world;
    // Any tab strip handler could be connected; one that cancels now and then exercises the by-reference
    // flag.
    QObject::connect(world.tabs, &TabControl::tabBeforeClick, world.tabs,
                     [&in](int, bool *cancel) { *cancel = in.below(4) == 0; });
    QObject::connect(
        world.tabs, &TabControl::tabOwnerDraw, world.tabs,
        [](int, int, int, int, int, bool, bool, bool, bool *drawDefault) { *drawDefault = true; });
    for (int step = 0; step < 200 && !in.done(); ++step) {
        if (in.below(5) == 0) {
            interact(in, world);
        } else {
            invokeOnce(in, world);
        }
        checkInvariants(world);
    }
    return 0;
}
