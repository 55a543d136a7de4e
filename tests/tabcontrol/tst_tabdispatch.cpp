// The tab strip's late-bound entry point: every member through invoke, every kind of refusal (each leaving
// the strip exactly as it was), and the events a host's EventSink receives.

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/dispatchable.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/tabstrip.h"
#include "mervane/strip/twips.h"
#include "mervane/tabs/tabcontrol.h"
#include "tests/support/capturedwarnings.h"
#include "tests/support/failureof.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>
#include <map>

using strip::Access;
using strip::Member;

Q_DECLARE_METATYPE(strip::Member)
Q_DECLARE_METATYPE(strip::Access)

using StripState = std::function<QVariant(const mervane::TabControl &)>;
Q_DECLARE_METATYPE(StripState)

// What a host's sink does with an event's arguments.
using SinkAnswer = std::function<void(QVariantList &)>;
Q_DECLARE_METATYPE(SinkAnswer)

namespace {

// The bench's strip: at 60, 60 twips in a host window, six tabs with icons.
struct Bench {
    QWidget host;
    mervane::TabControl *strip = nullptr;
    mervane::IconList *icons = nullptr;

    Bench() {
        host.resize(435, 355);
        strip = new mervane::TabControl(&host);
        strip->setGeometry(4, 4, 421, 253);
        icons = new mervane::IconList(&host);
        strip->invoke(Member::IconList, Access::Write, {QVariant::fromValue<QObject *>(icons)});
        const char *names[][2] = {{"Editor", "EDITOR"},           {"Editor Format", "FORMAT"},
                                  {"General", "GENERAL"},         {"Docking", "DOCKING"},
                                  {"Environment", "ENVIRONMENT"}, {"Advanced", "ADVANCED"}};
        int icon = 0;
        for (const auto &name : names) {
            strip->invoke(Member::AddTab, Access::Call,
                          {QLatin1String(name[0]), icon, -1, QLatin1String(name[1]), (icon + 1) * 1000});
            ++icon;
        }
    }

    QVariant read(Member member, const QVariantList &arguments = {}) {
        return strip->invoke(member, Access::Read, arguments);
    }
};

// Everything a refused invocation must leave alone, as one readable line.
QString snapshot(const mervane::TabControl &strip) {
    QStringList tabs;
    for (int i = 1; i <= strip.tabCount(); ++i) {
        tabs << QStringLiteral("%1/%2/%3/%4")
                    .arg(strip.tabText(i))
                    .arg(strip.tabIconIndex(i))
                    .arg(strip.tabKey(i))
                    .arg(strip.tabItemData(i));
    }
    const QRect page = strip.pageRect();
    return QStringLiteral("%1 | selected %2 | multi %3 buttons %4 flat %5 separators %6 hot %7 owner %8 "
                          "align %9 style %10 icons %11 | page %12,%13 %14x%15")
        .arg(tabs.join(u' '))
        .arg(strip.selectedTabIndex())
        .arg(strip.multiLine())
        .arg(strip.buttons())
        .arg(strip.flatButtons())
        .arg(strip.flatSeparators())
        .arg(strip.hotTrack())
        .arg(strip.ownerDraw())
        .arg(static_cast<int>(strip.alignment()))
        .arg(static_cast<int>(strip.drawStyle()))
        .arg(QLatin1String(strip.iconList() ? strip.iconList()->metaObject()->className() : "none"))
        .arg(page.x())
        .arg(page.y())
        .arg(page.width())
        .arg(page.height());
}

// "EDITOR FORMAT | 2": the keys in order and the selected index.
QString keysAndSelection(const mervane::TabControl &strip) {
    QStringList keys;
    for (int i = 1; i <= strip.tabCount(); ++i) {
        keys << strip.tabKey(i);
    }
    return keys.join(u' ') + QStringLiteral(" | ") + QString::number(strip.selectedTabIndex());
}

// A host's sink: records each event with its arguments and writes the by-reference argument it is told to.
class RecordingSink : public strip::EventSink {
public:
    void raiseEvent(strip::Event event, QVariantList &arguments) override {
        QStringList values;
        for (const QVariant &value : arguments) {
            values << value.toString();
        }
        events << strip::eventName(event) + u'(' + values.join(u',') + u')';
        if (const auto answer = answers.find(event); answer != answers.end()) {
            answer->second(arguments);
        } else if (event == strip::Event::TabBeforeClick) {
            arguments[1] = cancel;
        } else if (event == strip::Event::TabFlagEvent) {
            flagArguments[arguments.at(0).toInt()] = arguments;
            arguments[8] = drawDefault;
        }
    }

    QStringList events;
    QMap<int, QVariantList> flagArguments; // by tab index, as last raised
    QVariant cancel = 0;
    QVariant drawDefault = 0;
    // An answer of its own for an event, in place of writing cancel or drawDefault.
    std::map<strip::Event, SinkAnswer> answers;
};

QPoint centreOfTab(const mervane::TabControl &strip, int index) {
    return strip.tabRect(index).center();
}

} // namespace

class tst_TabDispatch : public QObject {
    Q_OBJECT

private slots:
    void readsGiveWhatWasAdded_data();
    void readsGiveWhatWasAdded();
    void writesTakeEffectAndReadBack_data();
    void writesTakeEffectAndReadBack();
    void callsChangeTheTabs_data();
    void callsChangeTheTabs();
    void pageAreaIsInHostTwips();
    void pageOfAFarAwayStripIsRefusedBeyond32BitTwips();
    void ownerDrawOfAFarAwayTabNamesTheMeasure();
    void refusalsNameTheMemberAndChangeNothing_data();
    void refusalsNameTheMemberAndChangeNothing();
    void repeatedKeyIsRefusedAndChangesNothing_data();
    void repeatedKeyIsRefusedAndChangesNothing();

    void clickEventsReachTheSink_data();
    void clickEventsReachTheSink();
    void faultySinkLetsTheClickGoAhead_data();
    void faultySinkLetsTheClickGoAhead();
    void faultyOwnerDrawSinkLeavesNoTabUndrawn_data();
    void faultyOwnerDrawSinkLeavesNoTabUndrawn();
    void ownerDrawReachesTheSinkAndHonoursItsFlag();
    void detachedSinkHearsNothing();
    void hostWrapperReachesTheStrip();

private:
    QObject m_notAnIconList;
};

void tst_TabDispatch::readsGiveWhatWasAdded_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("TabCount") << Member::TabCount << QVariantList{} << QVariant(6);
    QTest::newRow("SelectedTabIndex") << Member::SelectedTabIndex << QVariantList{} << QVariant(1);
    QTest::newRow("TabText") << Member::TabText << QVariantList{2}
                             << QVariant(QStringLiteral("Editor Format"));
    QTest::newRow("TabIconIndex") << Member::TabIconIndex << QVariantList{3} << QVariant(2);
    QTest::newRow("TabKey") << Member::TabKey << QVariantList{6} << QVariant(QStringLiteral("ADVANCED"));
    QTest::newRow("TabItemData") << Member::TabItemData << QVariantList{5} << QVariant(5000);
    QTest::newRow("index as a 64-bit integer")
        << Member::TabKey << QVariantList{qint64(4)} << QVariant(QStringLiteral("DOCKING"));
    QTest::newRow("MultiLine is False") << Member::MultiLine << QVariantList{} << QVariant(0);
    QTest::newRow("Align is top") << Member::Align << QVariantList{} << QVariant(0);
}

void tst_TabDispatch::readsGiveWhatWasAdded() {
    QFETCH(Member, member);
    QFETCH(QVariantList, arguments);
    QFETCH(QVariant, expected);

    Bench bench;
    QCOMPARE(bench.read(member, arguments), expected);
}

void tst_TabDispatch::writesTakeEffectAndReadBack_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<StripState>("state");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QVariant>("readBack"); // nothing for a write-only member

    auto option = [](bool (mervane::TabControl::*getter)() const) {
        return StripState([getter](const mervane::TabControl &strip) { return QVariant((strip.*getter)()); });
    };
    QTest::newRow("MultiLine on") << Member::MultiLine << QVariant(-1)
                                  << option(&mervane::TabControl::multiLine) << QVariant(true)
                                  << QVariant(-1);
    QTest::newRow("Buttons on") << Member::Buttons << QVariant(-1) << option(&mervane::TabControl::buttons)
                                << QVariant(true) << QVariant(-1);
    QTest::newRow("FlatButtons on") << Member::FlatButtons << QVariant(-1)
                                    << option(&mervane::TabControl::flatButtons) << QVariant(true)
                                    << QVariant(-1);
    QTest::newRow("FlatSeparators on")
        << Member::FlatSeparators << QVariant(-1) << option(&mervane::TabControl::flatSeparators)
        << QVariant(true) << QVariant(-1);
    QTest::newRow("HotTrack on") << Member::HotTrack << QVariant(-1) << option(&mervane::TabControl::hotTrack)
                                 << QVariant(true) << QVariant(-1);
    QTest::newRow("HotTrack off") << Member::HotTrack << QVariant(0) << option(&mervane::TabControl::hotTrack)
                                  << QVariant(false) << QVariant(0);
    QTest::newRow("a bool is a Boolean too")
        << Member::MultiLine << QVariant(true) << option(&mervane::TabControl::multiLine) << QVariant(true)
        << QVariant(-1);
    QTest::newRow("OwnerDraw on") << Member::OwnerDraw << QVariant(-1)
                                  << option(&mervane::TabControl::ownerDraw) << QVariant(true) << QVariant();

    auto alignment =
        StripState([](const mervane::TabControl &s) { return QVariant(static_cast<int>(s.alignment())); });
    QTest::newRow("Align left") << Member::Align << QVariant(1) << alignment << QVariant(1) << QVariant(1);
    QTest::newRow("Align bottom") << Member::Align << QVariant(2) << alignment << QVariant(2) << QVariant(2);
    QTest::newRow("Align right") << Member::Align << QVariant(3) << alignment << QVariant(3) << QVariant(3);

    auto drawStyle =
        StripState([](const mervane::TabControl &s) { return QVariant(static_cast<int>(s.drawStyle())); });
    QTest::newRow("Style flat") << Member::Style << QVariant(1) << drawStyle << QVariant(1) << QVariant();
    QTest::newRow("Style DevStudio") << Member::Style << QVariant(2) << drawStyle << QVariant(2)
                                     << QVariant();

    auto icons = StripState([](const mervane::TabControl &s) { return QVariant(s.iconList() != nullptr); });
    QTest::newRow("IconList none") << Member::IconList << QVariant::fromValue<QObject *>(nullptr) << icons
                                   << QVariant(false) << QVariant();
    QTest::newRow("IconList nothing at all")
        << Member::IconList << QVariant::fromValue(nullptr) << icons << QVariant(false) << QVariant();
}

void tst_TabDispatch::writesTakeEffectAndReadBack() {
    QFETCH(Member, member);
    QFETCH(QVariant, value);
    QFETCH(StripState, state);
    QFETCH(QVariant, expected);
    QFETCH(QVariant, readBack);

    Bench bench;
    bench.strip->invoke(member, Access::Write, {value});
    QCOMPARE(state(*bench.strip), expected);
    if (readBack.isValid()) {
        QCOMPARE(bench.read(member), readBack);
    }
}

void tst_TabDispatch::callsChangeTheTabs_data() {
    QTest::addColumn<QList<QVariantList>>("addTabCalls");
    QTest::addColumn<QVariantList>("removeTab");
    QTest::addColumn<QString>("expected");

    const QString six = QStringLiteral("EDITOR FORMAT GENERAL DOCKING ENVIRONMENT ADVANCED | 1");
    auto add = [](QVariant before) {
        return QList<QVariantList>{{QStringLiteral("New"), 3, before, QStringLiteral("NEW")}};
    };
    QTest::newRow("append with the integer -1")
        << add(-1) << QVariantList{} << "EDITOR FORMAT GENERAL DOCKING ENVIRONMENT ADVANCED NEW | 1";
    QTest::newRow("insert before an index in text")
        << add(QStringLiteral("2")) << QVariantList{}
        << "EDITOR NEW FORMAT GENERAL DOCKING ENVIRONMENT ADVANCED | 1";
    QTest::newRow("insert before an integer index")
        << add(6) << QVariantList{} << "EDITOR FORMAT GENERAL DOCKING ENVIRONMENT NEW ADVANCED | 1";
    QTest::newRow("insert before a key") << add(QStringLiteral("GENERAL")) << QVariantList{}
                                         << "EDITOR FORMAT NEW GENERAL DOCKING ENVIRONMENT ADVANCED | 1";
    QTest::newRow("insert before the selected tab keeps it selected")
        << add(QStringLiteral(" 1 ")) << QVariantList{}
        << "NEW EDITOR FORMAT GENERAL DOCKING ENVIRONMENT ADVANCED | 2";
    QTest::newRow("remove by index in text") << QList<QVariantList>{} << QVariantList{QStringLiteral("2")}
                                             << "EDITOR GENERAL DOCKING ENVIRONMENT ADVANCED | 1";
    QTest::newRow("remove by integer index")
        << QList<QVariantList>{} << QVariantList{6} << "EDITOR FORMAT GENERAL DOCKING ENVIRONMENT | 1";
    QTest::newRow("remove by key") << QList<QVariantList>{} << QVariantList{QStringLiteral("DOCKING")}
                                   << "EDITOR FORMAT GENERAL ENVIRONMENT ADVANCED | 1";
    QTest::newRow("remove the selected tab")
        << QList<QVariantList>{} << QVariantList{QStringLiteral("EDITOR")}
        << "FORMAT GENERAL DOCKING ENVIRONMENT ADVANCED | 1";
    QTest::newRow("repeated key: a tab goes by its index")
        << QList<QVariantList>{{QStringLiteral("Twin"), 0, -1, QStringLiteral("GENERAL")}} << QVariantList{3}
        << "EDITOR FORMAT DOCKING ENVIRONMENT ADVANCED GENERAL | 1";
}

void tst_TabDispatch::callsChangeTheTabs() {
    QFETCH(QList<QVariantList>, addTabCalls);
    QFETCH(QVariantList, removeTab);
    QFETCH(QString, expected);

    Bench bench;
    for (const QVariantList &arguments : addTabCalls) {
        bench.strip->invoke(Member::AddTab, Access::Call, arguments);
    }
    if (!removeTab.isEmpty()) {
        bench.strip->invoke(Member::RemoveTab, Access::Call, removeTab);
    }
    QCOMPARE(keysAndSelection(*bench.strip), expected);
    // A tab added without item data carries 0.
    for (int index = 1; index <= bench.strip->tabCount(); ++index) {
        if (bench.strip->tabKey(index) == QLatin1String("NEW")) {
            QCOMPARE(bench.read(Member::TabItemData, {index}), QVariant(0));
        }
    }
}

void tst_TabDispatch::pageAreaIsInHostTwips() {
    Bench bench;
    auto pageTwips = [&] {
        return QRect(bench.read(Member::PageLeft).toInt(), bench.read(Member::PageTop).toInt(),
                     bench.read(Member::PageWidth).toInt(), bench.read(Member::PageHeight).toInt());
    };
    auto expected = [&] {
        const QRect host = bench.strip->pageRect().translated(bench.strip->pos());
        return QRect(strip::pixelsToTwips(host.x()), strip::pixelsToTwips(host.y()),
                     strip::pixelsToTwips(host.width()), strip::pixelsToTwips(host.height()));
    };

    QVERIFY(!bench.strip->pageRect().isEmpty());
    QCOMPARE(pageTwips(), expected());
    QVERIFY(pageTwips().left() > strip::pixelsToTwips(bench.strip->x()));

    bench.strip->move(20, 30);
    QCOMPARE(pageTwips(), expected());

    bench.strip->invoke(Member::RemoveAllTabs, Access::Call, {});
    bench.strip->invoke(Member::Rebuild, Access::Call, {});
    QCOMPARE(bench.read(Member::TabCount), QVariant(0));
    QCOMPARE(bench.read(Member::SelectedTabIndex), QVariant(0));
    QCOMPARE(pageTwips(), expected());

    // A strip too small for its frame still reports a page of no size, never a negative one.
    bench.strip->resize(1, 1);
    QCOMPARE(bench.read(Member::PageWidth), QVariant(0));
    QCOMPARE(bench.read(Member::PageHeight), QVariant(0));
}

void tst_TabDispatch::pageOfAFarAwayStripIsRefusedBeyond32BitTwips() {
    Bench bench;
    const QPoint pageInStrip = bench.strip->pageRect().topLeft();

    // The last place whose twips fit reads exactly.
    bench.strip->move(strip::MaxTwipsPixels - pageInStrip.x(), strip::MinTwipsPixels - pageInStrip.y());
    QCOMPARE(bench.read(Member::PageLeft), QVariant(2147483640));
    QCOMPARE(bench.read(Member::PageTop), QVariant(-2147483640));

    // One pixel further is refused, never read back as a wrapped number.
    bench.strip->move(strip::MaxTwipsPixels - pageInStrip.x() + 1,
                      strip::MinTwipsPixels - pageInStrip.y() - 1);
    QCOMPARE(failureOf([&] { bench.read(Member::PageLeft); }),
             QStringLiteral("PageLeft: 143165577 px is 2147483655 twips, which does not fit in 32 bits"));
    QCOMPARE(failureOf([&] { bench.read(Member::PageTop); }),
             QStringLiteral("PageTop: -143165577 px is -2147483655 twips, which does not fit in 32 bits"));
    // The page's size still reads: only what does not fit is refused.
    QCOMPARE(bench.read(Member::PageWidth), QVariant(strip::pixelsToTwips(bench.strip->pageRect().width())));

    // A strip one pixel high at the last place an int holds: its page starts below it, past that place, and
    // is refused with its true place instead of a wrapped one.
    const int last = std::numeric_limits<int>::max();
    bench.strip->setGeometry(QRect(QPoint(0, last), QPoint(420, last))); // by its corners: no sum overflows
    const int pageBelow = bench.strip->pageRect().y();
    QVERIFY(pageBelow > 0);
    const qint64 pageTop = qint64(last) + pageBelow;
    QCOMPARE(failureOf([&] { bench.read(Member::PageTop); }),
             QStringLiteral("PageTop: %1 px is %2 twips, which does not fit in 32 bits")
                 .arg(pageTop)
                 .arg(pageTop * strip::TwipsPerPixel));
}

void tst_TabDispatch::ownerDrawOfAFarAwayTabNamesTheMeasure() {
    Bench bench;
    RecordingSink sink;
    bench.strip->setEventSink(&sink);
    bench.strip->invoke(Member::OwnerDraw, Access::Write, {-1});
    // The first tab starts at the last place whose twips fit; the others lie beyond it.
    bench.strip->move(strip::MaxTwipsPixels, 0);
    QCOMPARE(bench.strip->tabRect(1).x(), 0);

    for (int tab = 2; tab <= 6 && !bench.strip->visibleTabRect(tab).isEmpty(); ++tab) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("owner draw of tab %1 failed: The tab's left: %2 px is "
                                              "[0-9]+ twips, which does not fit in 32 bits")
                                   .arg(tab)
                                   .arg(qint64(strip::MaxTwipsPixels) + bench.strip->tabRect(tab).x())));
    }
    (void)bench.strip->grab();
    QCOMPARE(sink.flagArguments.keys(), QList<int>{1});
    QCOMPARE(sink.flagArguments.value(1).at(1), QVariant(2147483640));
    bench.strip->setEventSink(nullptr);
}

void tst_TabDispatch::refusalsNameTheMemberAndChangeNothing_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<Access>("access");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("failure");

    const QString text = QStringLiteral("x");
    const auto unknown = static_cast<Member>(0x68030030u);

    // Unknown members and the wrong access.
    QTest::newRow("unknown member") << unknown << Access::Read << QVariantList{}
                                    << "TabControl has no member number 0x68030030";
    QTest::newRow("the icon list's own member") << Member::ImageCount << Access::Read << QVariantList{}
                                                << "TabControl.TabKey takes 1 argument, got 0";
    QTest::newRow("write to read-only TabCount")
        << Member::TabCount << Access::Write << QVariantList{3} << "TabControl.TabCount is read-only";
    QTest::newRow("write to read-only SelectedTabIndex")
        << Member::SelectedTabIndex << Access::Write << QVariantList{2}
        << "TabControl.SelectedTabIndex is read-only";
    QTest::newRow("read of write-only Style")
        << Member::Style << Access::Read << QVariantList{} << "TabControl.Style is write-only";
    QTest::newRow("read of write-only OwnerDraw")
        << Member::OwnerDraw << Access::Read << QVariantList{} << "TabControl.OwnerDraw is write-only";
    QTest::newRow("read of write-only IconList")
        << Member::IconList << Access::Read << QVariantList{} << "TabControl.IconList is write-only";
    QTest::newRow("call a property") << Member::Buttons << Access::Call << QVariantList{}
                                     << "TabControl.Buttons is a property";
    QTest::newRow("read a method") << Member::RemoveAllTabs << Access::Read << QVariantList{}
                                   << "TabControl.RemoveAllTabs is a method";
    QTest::newRow("write a method") << Member::Rebuild << Access::Write << QVariantList{0}
                                    << "TabControl.Rebuild is a method";

    // The wrong number of arguments.
    QTest::newRow("index missing") << Member::TabText << Access::Read << QVariantList{}
                                   << "TabControl.TabText takes 1 argument, got 0";
    QTest::newRow("argument to TabCount") << Member::TabCount << Access::Read << QVariantList{1}
                                          << "TabControl.TabCount takes 0 arguments, got 1";
    QTest::newRow("AddTab with three") << Member::AddTab << Access::Call << QVariantList{text, 0, -1}
                                       << "TabControl.AddTab takes 4 to 5 arguments, got 3";
    QTest::newRow("AddTab with six") << Member::AddTab << Access::Call
                                     << QVariantList{text, 0, -1, text, 1, 2}
                                     << "TabControl.AddTab takes 4 to 5 arguments, got 6";
    QTest::newRow("RemoveTab with none") << Member::RemoveTab << Access::Call << QVariantList{}
                                         << "TabControl.RemoveTab takes 1 argument, got 0";
    QTest::newRow("write of two values") << Member::Align << Access::Write << QVariantList{1, 2}
                                         << "TabControl.Align: a write takes exactly one value, got 2";

    // The wrong type.
    QTest::newRow("index as text") << Member::TabText << Access::Read << QVariantList{QStringLiteral("2")}
                                   << "TabText: argument 1 (index) must be a 32-bit integer, not text";
    QTest::newRow("Boolean as text") << Member::Buttons << Access::Write
                                     << QVariantList{QStringLiteral("True")}
                                     << "Buttons must be a Boolean (-1 or 0), not text";
    QTest::newRow("Align as a fraction") << Member::Align << Access::Write << QVariantList{1.0}
                                         << "Align must be a 32-bit integer, not a floating-point number";
    QTest::newRow("Style as nothing") << Member::Style << Access::Write << QVariantList{QVariant()}
                                      << "Style must be a 32-bit integer, not nothing";
    QTest::newRow("AddTab text as a number") << Member::AddTab << Access::Call << QVariantList{5, 0, -1, text}
                                             << "AddTab: argument 1 (text) must be text, not an integer";
    QTest::newRow("AddTab icon as text")
        << Member::AddTab << Access::Call << QVariantList{text, text, -1, text}
        << "AddTab: argument 2 (icon) must be a 32-bit integer, not text";
    QTest::newRow("AddTab insertBefore as a fraction")
        << Member::AddTab << Access::Call << QVariantList{text, 0, -1.0, text}
        << "AddTab: argument 3 (insertBefore) must be -1 (to append), a tab index or a reference text, not a "
           "floating-point number";
    QTest::newRow("AddTab key as a number") << Member::AddTab << Access::Call << QVariantList{text, 0, -1, 7}
                                            << "AddTab: argument 4 (key) must be text, not an integer";
    QTest::newRow("AddTab itemData as text")
        << Member::AddTab << Access::Call << QVariantList{text, 0, -1, text, text}
        << "AddTab: argument 5 (itemData) must be a 32-bit integer, not text";
    QTest::newRow("RemoveTab as a fraction")
        << Member::RemoveTab << Access::Call << QVariantList{1.0}
        << "RemoveTab: argument 1 (which) must be a tab index or a reference "
           "text, not a floating-point number";
    QTest::newRow("IconList as a number") << Member::IconList << Access::Write << QVariantList{1}
                                          << "IconList must be an icon list object (or none), not an integer";
    QTest::newRow("IconList that has no images")
        << Member::IconList << Access::Write << QVariantList{QVariant::fromValue(&m_notAnIconList)}
        << "IconList: QObject has no images to offer";

    // Values out of range.
    QTest::newRow("Boolean 1") << Member::MultiLine << Access::Write << QVariantList{1}
                               << "MultiLine: 1 is not a Boolean";
    QTest::newRow("Align 4") << Member::Align << Access::Write << QVariantList{4}
                             << "Align: 4 is out of range 0 to 3 (0 top, 1 left, 2 bottom, 3 right)";
    QTest::newRow("Align -1") << Member::Align << Access::Write << QVariantList{-1}
                              << "Align: -1 is out of range 0 to 3";
    QTest::newRow("Style 3") << Member::Style << Access::Write << QVariantList{3}
                             << "Style: 3 is out of range 0 to 2 (0 standard, 1 flat, 2 DevStudio)";
    QTest::newRow("TabText(7)") << Member::TabText << Access::Read << QVariantList{7}
                                << "TabText: argument 1 (index): tab index 7 is out of range 1 to 6";
    QTest::newRow("TabKey(0)") << Member::TabKey << Access::Read << QVariantList{0}
                               << "TabKey: argument 1 (index): tab index 0 is out of range 1 to 6";
    QTest::newRow("index beyond 32 bits")
        << Member::TabItemData << Access::Read << QVariantList{qint64(1) << 32}
        << "TabItemData: argument 1 (index): 4294967296 does not fit";
    QTest::newRow("index of the greatest unsigned 64-bit number is named exactly")
        << Member::TabKey << Access::Read << QVariantList{std::numeric_limits<qulonglong>::max()}
        << "TabKey: argument 1 (index): 18446744073709551615 does not fit in a 32-bit integer";
    QTest::newRow("Boolean of an unsigned 64-bit number beyond the signed ones is named exactly")
        << Member::HotTrack << Access::Write << QVariantList{qulonglong(1) << 63}
        << "HotTrack: 9223372036854775808 is not a Boolean";
    QTest::newRow("RemoveTab of index 9")
        << Member::RemoveTab << Access::Call << QVariantList{QStringLiteral("9")}
        << "RemoveTab: argument 1 (which): tab index 9 is out of range 1 to 6";
    QTest::newRow("RemoveTab of integer 0")
        << Member::RemoveTab << Access::Call << QVariantList{0}
        << "RemoveTab: argument 1 (which): tab index 0 is out of range 1 to 6";
    QTest::newRow("RemoveTab of an unknown key")
        << Member::RemoveTab << Access::Call << QVariantList{QStringLiteral("editor")}
        << "RemoveTab: argument 1 (which): no tab has the key \"editor\"";
    QTest::newRow("AddTab before index 7")
        << Member::AddTab << Access::Call << QVariantList{text, 0, 7, text}
        << "AddTab: argument 3 (insertBefore): tab index 7 is out of range 1 to 6";
    QTest::newRow("AddTab before integer 0")
        << Member::AddTab << Access::Call << QVariantList{text, 0, 0, text}
        << "AddTab: argument 3 (insertBefore): tab index 0 is out of range";
    QTest::newRow("AddTab before the text -1")
        << Member::AddTab << Access::Call << QVariantList{text, 0, QStringLiteral("-1"), text}
        << "AddTab: argument 3 (insertBefore): tab index -1 is out of range 1 to 6";
    QTest::newRow("AddTab before an unknown key")
        << Member::AddTab << Access::Call << QVariantList{text, 0, QStringLiteral("NOPE"), text}
        << "AddTab: argument 3 (insertBefore): no tab has the key \"NOPE\"";
}

void tst_TabDispatch::refusalsNameTheMemberAndChangeNothing() {
    QFETCH(Member, member);
    QFETCH(Access, access);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, failure);

    Bench bench;
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));
    bench.strip->setSelectedTabIndex(2);
    const QString before = snapshot(*bench.strip);
    QSignalSpy tabsChanged(bench.strip, &mervane::TabControl::tabsChanged);
    QSignalSpy selectionChanged(bench.strip, &mervane::TabControl::selectionChanged);

    const QString description = failureOf([&] { bench.strip->invoke(member, access, arguments); });
    QVERIFY2(description.startsWith(failure) || description.contains(failure), qPrintable(description));
    QCOMPARE(snapshot(*bench.strip), before);
    QCOMPARE(tabsChanged.count(), 0);
    QCOMPARE(selectionChanged.count(), 0);
}

void tst_TabDispatch::repeatedKeyIsRefusedAndChangesNothing_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("failure");

    QTest::newRow("RemoveTab") << Member::RemoveTab << QVariantList{QStringLiteral("EDITOR")}
                               << "RemoveTab: argument 1 (which): the key \"EDITOR\" names more than one tab "
                                  "(tabs 1 and 7); give the tab's index";
    QTest::newRow("AddTab before it")
        << Member::AddTab
        << QVariantList{QStringLiteral("x"), 0, QStringLiteral("EDITOR"), QStringLiteral("NEW")}
        << "AddTab: argument 3 (insertBefore): the key \"EDITOR\" names more than one tab (tabs 1 and 7); "
           "give "
           "the tab's index";
}

void tst_TabDispatch::repeatedKeyIsRefusedAndChangesNothing() {
    QFETCH(Member, member);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, failure);

    // The bench's generated names repeat: a second tab with the first one's key, selected.
    Bench bench;
    bench.strip->invoke(Member::AddTab, Access::Call,
                        {QStringLiteral("Editor again"), 0, -1, QStringLiteral("EDITOR"), 7000});
    bench.strip->setSelectedTabIndex(7);
    const QString before = snapshot(*bench.strip);
    QSignalSpy tabsChanged(bench.strip, &mervane::TabControl::tabsChanged);
    QSignalSpy selectionChanged(bench.strip, &mervane::TabControl::selectionChanged);

    QCOMPARE(failureOf([&] { bench.strip->invoke(member, Access::Call, arguments); }), failure);
    QCOMPARE(snapshot(*bench.strip), before);
    QCOMPARE(tabsChanged.count(), 0);
    QCOMPARE(selectionChanged.count(), 0);
}

void tst_TabDispatch::clickEventsReachTheSink_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QVariant>("cancel");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("selected");

    QTest::newRow("left click") << Qt::LeftButton << QVariant(0)
                                << QStringList{QStringLiteral("TabBeforeClick(3,0)"),
                                               QStringLiteral("TabClick(3)")}
                                << 3;
    QTest::newRow("cancelled by the sink")
        << Qt::LeftButton << QVariant(-1) << QStringList{QStringLiteral("TabBeforeClick(3,0)")} << 1;
    QTest::newRow("right click") << Qt::RightButton << QVariant(0)
                                 << QStringList{QStringLiteral("TabRightClick()")} << 1;
}

void tst_TabDispatch::clickEventsReachTheSink() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QVariant, cancel);
    QFETCH(QStringList, events);
    QFETCH(int, selected);

    Bench bench;
    RecordingSink sink;
    sink.cancel = cancel;
    bench.strip->setEventSink(&sink);
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));

    QTest::mouseClick(bench.strip, button, {}, centreOfTab(*bench.strip, 3));
    QCOMPARE(sink.events, events);
    QCOMPARE(bench.read(Member::SelectedTabIndex), QVariant(selected));
    bench.strip->setEventSink(nullptr);
}

namespace {

// The ways a host's sink can answer an event wrongly, each with what the strip's report says about it, for
// each of the inputs that raise the event.
void addFaultyAnswers(const QStringList &inputs) {
    QTest::addColumn<SinkAnswer>("answer");
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("input");

    const struct {
        const char *name;
        SinkAnswer answer;
        QString reported;
    } faults[] = {
        {"flag 1", [](QVariantList &arguments) { arguments.last() = 1; },
         QStringLiteral("1 is not a Boolean; use -1 for True or 0 for False")},
        {"flag \"yes\"", [](QVariantList &arguments) { arguments.last() = QStringLiteral("yes"); },
         QStringLiteral("must be a Boolean (-1 or 0), not text")},
        {"empty flag", [](QVariantList &arguments) { arguments.last() = QVariant(); },
         QStringLiteral("must be a Boolean (-1 or 0), not nothing")},
        {"list cleared", [](QVariantList &arguments) { arguments.clear(); },
         QStringLiteral("the handler left 0 arguments of the")},
        {"throws a failure", [](QVariantList &) { throw strip::Failure(QStringLiteral("the host gave up")); },
         QStringLiteral("the host gave up")},
        {"throws something else", [](QVariantList &) { throw 42; }, QStringLiteral("an unknown exception")},
    };
    for (const QString &input : inputs) {
        for (const auto &fault : faults) {
            QTest::addRow("%s, %s", qPrintable(input), fault.name) << fault.answer << fault.reported << input;
        }
    }
}

} // namespace

void tst_TabDispatch::faultySinkLetsTheClickGoAhead_data() {
    addFaultyAnswers({QStringLiteral("click"), QStringLiteral("End")});
}

// What the sink gets wrong about TabBeforeClick is reported once, and the click goes ahead as though the
// sink had not cancelled it: the tab is selected and TabClick follows.
void tst_TabDispatch::faultySinkLetsTheClickGoAhead() {
    QFETCH(SinkAnswer, answer);
    QFETCH(QString, reported);
    QFETCH(QString, input);

    Bench bench;
    RecordingSink sink;
    sink.answers[strip::Event::TabBeforeClick] = answer;
    bench.strip->setEventSink(&sink);
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));
    const int target = input == QStringLiteral("End") ? 6 : 3;
    QSignalSpy clicked(bench.strip, &mervane::TabControl::tabClicked);
    {
        CapturedWarnings warnings;
        if (input == QStringLiteral("End")) {
            QTest::keyClick(bench.strip, Qt::Key_End);
        } else {
            QTest::mouseClick(bench.strip, Qt::LeftButton, {}, centreOfTab(*bench.strip, target));
        }
        QCOMPARE(warnings.messages().size(), 1);
        const QString report = warnings.messages().at(0);
        QVERIFY2(report.startsWith(QStringLiteral("TabControl: the TabBeforeClick handler failed: ")),
                 qPrintable(report));
        QVERIFY2(report.contains(reported), qPrintable(report));
        QVERIFY2(report.endsWith(QStringLiteral("the click goes ahead")), qPrintable(report));
    }
    QCOMPARE(sink.events, (QStringList{QStringLiteral("TabBeforeClick(%1,0)").arg(target),
                                       QStringLiteral("TabClick(%1)").arg(target)}));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(bench.strip->selectedTabIndex(), target);
    bench.strip->setEventSink(nullptr);
}

void tst_TabDispatch::faultyOwnerDrawSinkLeavesNoTabUndrawn_data() {
    addFaultyAnswers({QStringLiteral("paint")});
}

// What the sink gets wrong about TabFlagEvent is reported once for each tab it was asked about, that tab is
// drawn the default way, and the paint goes on to every other tab with the painter's state intact.
void tst_TabDispatch::faultyOwnerDrawSinkLeavesNoTabUndrawn() {
    QFETCH(SinkAnswer, answer);
    QFETCH(QString, reported);

    Bench bench;
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));
    const QImage defaultLook = bench.strip->grab().toImage();

    RecordingSink sink;
    sink.answers[strip::Event::TabFlagEvent] = answer;
    bench.strip->setEventSink(&sink);
    bench.strip->setOwnerDraw(true);
    QImage drawn;
    {
        CapturedWarnings warnings;
        drawn = bench.strip->grab().toImage();
        QVERIFY(warnings.containing(QStringLiteral("saved states")).isEmpty());
        QCOMPARE(warnings.messages().size(), sink.events.size());
        for (const QString &report : warnings.messages()) {
            QVERIFY2(report.startsWith(QStringLiteral("TabControl: the TabFlagEvent handler failed: ")),
                     qPrintable(report));
            QVERIFY2(report.contains(reported), qPrintable(report));
            QVERIFY2(report.endsWith(QStringLiteral("the tab is drawn the default way")), qPrintable(report));
        }
    }
    // Every tab in sight was asked about, the selected one last.
    QStringList asked;
    for (const QString &event : sink.events) {
        asked << event.section(u',', 0, 0).section(u'(', 1);
    }
    QStringList inSight;
    for (int index = 2; index <= bench.strip->tabCount(); ++index) {
        if (!bench.strip->visibleTabRect(index).isEmpty()) {
            inSight << QString::number(index);
        }
    }
    QCOMPARE(asked, inSight << QStringLiteral("1"));
    QCOMPARE(drawn, defaultLook);
    QCOMPARE(bench.strip->selectedTabIndex(), 1);
    bench.strip->setEventSink(nullptr);
}

void tst_TabDispatch::ownerDrawReachesTheSinkAndHonoursItsFlag() {
    Bench bench;
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));
    const QRect second = bench.strip->tabRect(2);
    const QImage defaultLook = bench.strip->grab(second).toImage();

    RecordingSink sink;
    bench.strip->setEventSink(&sink);
    bench.strip->invoke(Member::OwnerDraw, Access::Write, {-1});
    bench.strip->invoke(Member::Rebuild, Access::Call, {});

    sink.drawDefault = -1;
    QCOMPARE(bench.strip->grab(second).toImage(), defaultLook);
    const QRect host = second.translated(bench.strip->pos());
    const QVariantList flag = sink.flagArguments.value(2);
    QCOMPARE(flag.size(), 9);
    QCOMPARE(flag.mid(1, 4),
             (QVariantList{strip::pixelsToTwips(host.x()), strip::pixelsToTwips(host.y()),
                           strip::pixelsToTwips(host.width()), strip::pixelsToTwips(host.height())}));
    QCOMPARE(flag.mid(5, 3), (QVariantList{0, 0, 0}));         // not selected, not hot, no focus rectangle
    QCOMPARE(flag.at(8), QVariant(0));                         // drawDefault starts False
    QCOMPARE(sink.flagArguments.value(1).at(5), QVariant(-1)); // the selected tab, drawn over its neighbour

    // Left False, the tab gets its background only: its caption and icon are missing.
    sink.drawDefault = 0;
    QVERIFY(bench.strip->grab(second).toImage() != defaultLook);
    bench.strip->setEventSink(nullptr);
}

void tst_TabDispatch::detachedSinkHearsNothing() {
    Bench bench;
    RecordingSink sink;
    bench.strip->setEventSink(&sink);
    bench.strip->setEventSink(nullptr);
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));
    QSignalSpy clicked(bench.strip, &mervane::TabControl::tabClicked);

    QTest::mouseClick(bench.strip, Qt::LeftButton, {}, centreOfTab(*bench.strip, 2));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(sink.events.isEmpty());
}

void tst_TabDispatch::hostWrapperReachesTheStrip() {
    Bench bench;
    strip::TabStrip wrapper(bench.strip);
    QSignalSpy clicks(&wrapper, &strip::TabStrip::TabClick);
    bench.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.host));

    wrapper.setMultiLine(true);
    wrapper.setAlign(2);
    wrapper.rebuild();
    QCOMPARE(wrapper.multiLine(), true);
    QCOMPARE(wrapper.align(), 2);
    QCOMPARE(wrapper.tabKey(wrapper.selectedTabIndex()), QStringLiteral("EDITOR"));
    QCOMPARE(failureOf([&] { wrapper.removeTab(QStringLiteral("Editor")); }),
             QStringLiteral("RemoveTab: argument 1 (which): no tab has the key \"Editor\""));

    // Tab 3 lies in the row next to the page, which is always in sight.
    QTest::mouseClick(bench.strip, Qt::LeftButton, {}, centreOfTab(*bench.strip, 3));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0), QVariant(3));
}

QTEST_MAIN(tst_TabDispatch)
#include "tst_tabdispatch.moc"
