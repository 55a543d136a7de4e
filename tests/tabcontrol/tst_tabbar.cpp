// mervane::TabBar beside Qt's QTabBar: the same calls and the same user input given to both, and what comes
// out of each compared after every step (the signals with their arguments, the current tab, the tabs' texts,
// data, states and the tab found at each tab's centre). Where a later Qt fixed a fault of Qt 6.4's QTabBar
// (hidden tabs reached by the arrow keys and the wheel, the scroll position on resize, rename and removal, a
// middle click on a closable tab), TabBar does what the later Qt does: those inputs are left out of the
// comparison or their difference is stated. Also: a bar in rows in a window's layout takes the rows it needs.

#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabdelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A bar of either kind with every signal it raises written down, in order, with its arguments.
template <class Bar>
struct RecordedBar {
    Bar bar;
    QStringList log;

    RecordedBar() {
        const auto note = [this](const QString &entry) { log << entry; };
        QObject::connect(&bar, &Bar::currentChanged, &bar,
                         [note](int index) { note(u"currentChanged(%1)"_s.arg(index)); });
        QObject::connect(&bar, &Bar::tabMoved, &bar,
                         [note](int from, int to) { note(u"tabMoved(%1,%2)"_s.arg(from).arg(to)); });
        QObject::connect(&bar, &Bar::tabCloseRequested, &bar,
                         [note](int index) { note(u"tabCloseRequested(%1)"_s.arg(index)); });
        QObject::connect(&bar, &Bar::tabBarClicked, &bar,
                         [note](int index) { note(u"tabBarClicked(%1)"_s.arg(index)); });
        QObject::connect(&bar, &Bar::tabBarDoubleClicked, &bar,
                         [note](int index) { note(u"tabBarDoubleClicked(%1)"_s.arg(index)); });
    }

    QStringList takeLog() { return std::exchange(log, {}); }
};

// What a program reads back from a bar: the count, the current tab, and each tab's text, data, enabled and
// visible states and the tab found at its centre ("-" for a tab with no place, as a hidden tab has none).
template <class Bar>
QStringList stateOf(const Bar &bar) {
    QStringList state{u"count %1, current %2"_s.arg(bar.count()).arg(bar.currentIndex())};
    for (int index = 0; index < bar.count(); ++index) {
        const QRect place = bar.tabRect(index);
        const QString found = place.isEmpty() ? u"-"_s : QString::number(bar.tabAt(place.center()));
        state << u"%1: '%2' data %3 %4 %5 at centre %6"_s.arg(index).arg(
            bar.tabText(index), bar.tabData(index).toString(),
            bar.isTabEnabled(index) ? u"enabled"_s : u"disabled"_s,
            bar.isTabVisible(index) ? u"visible"_s : u"hidden"_s, found);
    }
    return state;
}

// A QTabBar and a TabBar given the same calls and the same input.
struct SideBySide {
    RecordedBar<QTabBar> qt;
    RecordedBar<mervane::TabBar> ours;

    // Calls the same thing on both bars.
    template <typename Call>
    void apply(Call &&call) {
        call(qt.bar);
        call(ours.bar);
    }

    bool showBoth(QSize size) {
        qt.bar.resize(size);
        ours.bar.resize(size);
        qt.bar.show();
        ours.bar.show();
        return QTest::qWaitForWindowExposed(&qt.bar) && QTest::qWaitForWindowExposed(&ours.bar);
    }
};

// One random call, the same on both bars, with its description for the report of a difference.
struct RandomCall {
    QString description;
    std::function<void(QTabBar &)> onQt;
    std::function<void(mervane::TabBar &)> onOurs;
    // For a move: the tabs it moved between (after the call), to tell whether it passed a hidden tab.
    int movedFrom = -1;
    int movedTo = -1;

    bool movesPastHiddenTab(const QTabBar &bar) const {
        if (movedFrom < 0 || movedTo < 0 || movedFrom >= bar.count() || movedTo >= bar.count()) {
            return false;
        }
        for (int index = std::min(movedFrom, movedTo); index <= std::max(movedFrom, movedTo); ++index) {
            if (!bar.isTabVisible(index)) {
                return true;
            }
        }
        return false;
    }
};

// Makes a call on either kind of bar from one generic body.
template <typename Body>
RandomCall callOnBoth(QString description, Body body) {
    return {std::move(description), [body](QTabBar &bar) { body(bar); },
            [body](mervane::TabBar &bar) { body(bar); }};
}

bool anyHidden(const QTabBar &bar) {
    for (int index = 0; index < bar.count(); ++index) {
        if (!bar.isTabVisible(index)) {
            return true;
        }
    }
    return false;
}

// A random call of the index-taking API, indices drawn from one below the first tab to two past the last, so
// that bad ones come often.
RandomCall randomCall(QRandomGenerator &random, const QTabBar &reference) {
    const int count = reference.count();
    const auto anyIndex = [&] { return random.bounded(-1, count + 2); };
    const int kind = random.bounded(11);
    switch (kind) {
    case 0: {
        const QString text = u"Tab %1"_s.arg(random.bounded(1000));
        return callOnBoth(u"addTab('%1')"_s.arg(text), [text](auto &bar) { bar.addTab(text); });
    }
    case 1: {
        // -1, in range, and out of range on both sides.
        const int index = random.bounded(-3, count + 3);
        const QString text = u"Inserted %1"_s.arg(random.bounded(1000));
        return callOnBoth(u"insertTab(%1, '%2')"_s.arg(index).arg(text),
                          [index, text](auto &bar) { bar.insertTab(index, text); });
    }
    case 2: {
        const int index = anyIndex();
        if (index == reference.currentIndex() && anyHidden(reference)) {
            // Qt 6.4 may hand the selection of a removed current tab to a hidden tab (it keeps the new
            // current tab within the first and last shown ones only); TabBar hands it to a shown one.
            return callOnBoth(u"(removeTab(%1) of the current tab left out)"_s.arg(index), [](auto &) {});
        }
        return callOnBoth(u"removeTab(%1)"_s.arg(index), [index](auto &bar) { bar.removeTab(index); });
    }
    case 3: {
        const int from = anyIndex();
        const int to = anyIndex();
        RandomCall call = callOnBoth(u"moveTab(%1, %2)"_s.arg(from).arg(to),
                                     [from, to](auto &bar) { bar.moveTab(from, to); });
        call.movedFrom = from;
        call.movedTo = to;
        return call;
    }
    case 4: {
        const int index = anyIndex();
        return callOnBoth(u"setCurrentIndex(%1)"_s.arg(index),
                          [index](auto &bar) { bar.setCurrentIndex(index); });
    }
    case 5: {
        const int index = anyIndex();
        const bool enabled = random.bounded(2) == 0;
        return callOnBoth(u"setTabEnabled(%1, %2)"_s.arg(index).arg(enabled),
                          [index, enabled](auto &bar) { bar.setTabEnabled(index, enabled); });
    }
    case 6: {
        const int index = anyIndex();
        const bool visible = random.bounded(3) != 0;
        return callOnBoth(u"setTabVisible(%1, %2)"_s.arg(index).arg(visible),
                          [index, visible](auto &bar) { bar.setTabVisible(index, visible); });
    }
    case 7: {
        const int behavior = random.bounded(3);
        return callOnBoth(u"setSelectionBehaviorOnRemove(%1)"_s.arg(behavior), [behavior](auto &bar) {
            using Behavior = typename std::remove_reference_t<decltype(bar)>::SelectionBehavior;
            bar.setSelectionBehaviorOnRemove(Behavior(behavior));
        });
    }
    case 8: {
        const int index = anyIndex();
        const QString text = u"Renamed %1"_s.arg(random.bounded(1000));
        return callOnBoth(u"setTabText(%1, '%2')"_s.arg(index).arg(text),
                          [index, text](auto &bar) { bar.setTabText(index, text); });
    }
    case 9: {
        const int index = anyIndex();
        const int data = random.bounded(1000);
        return callOnBoth(u"setTabData(%1, %2)"_s.arg(index).arg(data),
                          [index, data](auto &bar) { bar.setTabData(index, data); });
    }
    default:
        // Tabs come more often than they go, so that the bars fill up.
        return callOnBoth(u"addTab('More')"_s, [](auto &bar) { bar.addTab(u"More"_s); });
    }
}

// The last few calls of a sequence, for the report of a difference.
QString lastCalls(const QStringList &calls) {
    return calls.mid(std::max<qsizetype>(0, calls.size() - 8)).join(u"; "_s);
}

// --- user input ---

// A point of a bar named by an input script: the centre of tab N ("tabN"), or a point beside the tabs
// ("off"), in the bar's own coordinates.
template <class Bar>
QPoint pointOf(const Bar &bar, const QString &where) {
    if (where.startsWith(u"tab"_s)) {
        return bar.tabRect(where.mid(3).toInt()).center();
    }
    int end = 0;
    for (int index = 0; index < bar.count(); ++index) {
        end = std::max(end, bar.tabRect(index).right());
    }
    return {end + 20, bar.height() / 2};
}

Qt::MouseButton buttonOf(const QString &name) {
    static const QHash<QString, Qt::MouseButton> buttons{{u"L"_s, Qt::LeftButton},
                                                         {u"R"_s, Qt::RightButton},
                                                         {u"M"_s, Qt::MiddleButton},
                                                         {u"Back"_s, Qt::BackButton},
                                                         {u"Forward"_s, Qt::ForwardButton}};
    return buttons.value(name, Qt::NoButton);
}

Qt::Key keyOf(const QString &name) {
    static const QHash<QString, Qt::Key> keys{
        {u"Left"_s, Qt::Key_Left}, {u"Right"_s, Qt::Key_Right}, {u"Up"_s, Qt::Key_Up},
        {u"Down"_s, Qt::Key_Down}, {u"Home"_s, Qt::Key_Home},   {u"End"_s, Qt::Key_End},
        {u"Tab"_s, Qt::Key_Tab},   {u"Space"_s, Qt::Key_Space}, {u"Return"_s, Qt::Key_Return}};
    return keys.value(name, Qt::Key_unknown);
}

// Sends one event of an input script to a bar and writes down whether the bar kept it, so that input the
// bar passes on to its parent is compared too. The script's steps are "press|release|dclick BUTTON WHERE",
// "key NAME" and "wheel X,Y" (the wheel's angle in eighths of a degree).
template <class Bar>
void sendStep(RecordedBar<Bar> &recorded, const QString &step) {
    Bar &bar = recorded.bar;
    const QStringList words = step.split(u' ');
    const QString &kind = words.at(0);
    bool kept = false;
    if (kind == u"key"_s) {
        QKeyEvent press(QEvent::KeyPress, keyOf(words.at(1)), Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &press);
        kept = press.isAccepted();
    } else if (kind == u"wheel"_s) {
        const QStringList angle = words.at(1).split(u',');
        const QPointF at = QRectF(bar.rect()).center();
        QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(angle.at(0).toInt(), angle.at(1).toInt()),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&bar, &wheel);
        kept = wheel.isAccepted();
    } else {
        const Qt::MouseButton button = buttonOf(words.at(1));
        const QPointF at = pointOf(bar, words.at(2));
        const QEvent::Type type = kind == u"press"_s     ? QEvent::MouseButtonPress
                                  : kind == u"release"_s ? QEvent::MouseButtonRelease
                                                         : QEvent::MouseButtonDblClick;
        // While pressed, the button is among the buttons held; after the release it is not.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, bar.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &event);
        kept = event.isAccepted();
    }
    recorded.log << u"[%1: %2]"_s.arg(step, kept ? u"kept"_s : u"passed on"_s);
}

// --- what the tests share ---

QIcon solidIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

} // namespace

class tst_TabBar : public QObject {
    Q_OBJECT

private slots:
    void randomCallsMatchQTabBar_data();
    void randomCallsMatchQTabBar();
    void userInputMatchesQTabBar_data();
    void userInputMatchesQTabBar();
    void replacedSideWidgetOutlivesItsPlace();
    void rowsInAWindowTakeTheHeightTheyNeed();
    void sizesMatchQTabBar_data();
    void sizesMatchQTabBar();
    void picturesMatchQTabBar_data();
    void picturesMatchQTabBar();
    void initStyleOptionOverrideReachesThePicture();
    void delegatesDefaultDrawingIsTheBarsOwn_data();
    void delegatesDefaultDrawingIsTheBarsOwn();
    void sideWidgetsLieOnTheirTabsInRows_data();
    void sideWidgetsLieOnTheirTabsInRows();
    void pointerRepaintsOnlyWhatLooksHot_data();
    void pointerRepaintsOnlyWhatLooksHot();
};

void tst_TabBar::randomCallsMatchQTabBar_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("shown");
    for (const quint32 seed : {1u, 2u, 3u, 17u, 4242u, 90001u}) {
        for (const int steps : {20, 200}) {
            for (const bool shown : {false, true}) {
                QTest::addRow("seed %u, %d calls, %s", seed, steps, shown ? "shown" : "never shown")
                    << seed << steps << shown;
            }
        }
    }
    // A long run, where the bars hold many tabs and scroll.
    QTest::addRow("seed 7, 1500 calls, shown") << 7u << 1500 << true;
}

void tst_TabBar::randomCallsMatchQTabBar() {
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QFETCH(bool, shown);
    SideBySide bars;
    if (shown) {
        QVERIFY(bars.showBoth({420, 40}));
    }
    QRandomGenerator random(seed);
    QStringList calls;
    QStringList before = stateOf(bars.qt.bar);
    for (int step = 0; step < steps; ++step) {
        const RandomCall call = randomCall(random, bars.qt.bar);
        calls << call.description;
        call.onQt(bars.qt.bar);
        call.onOurs(bars.ours.bar);
        if (call.movesPastHiddenTab(bars.qt.bar)) {
            // Qt 6.4 puts a tab moved past a hidden one at the hidden tab's empty place, over another tab,
            // until it lays its tabs out again; the same call on both bars has it lay them out.
            bars.apply([](auto &bar) { bar.setIconSize(bar.iconSize()); });
        }
        const QStringList qtSignals = bars.qt.takeLog();
        const QStringList ourSignals = bars.ours.takeLog();
        const QStringList qtState = stateOf(bars.qt.bar);
        const QStringList ourState = stateOf(bars.ours.bar);
        if (ourSignals != qtSignals || ourState != qtState) {
            qWarning("after %s\nfrom %s\nQTabBar said %s, TabBar %s", qPrintable(lastCalls(calls)),
                     qPrintable(before.join(u"; "_s)), qPrintable(qtSignals.join(u' ')),
                     qPrintable(ourSignals.join(u' ')));
        }
        QCOMPARE(ourSignals, qtSignals);
        QCOMPARE(ourState, qtState);
        before = qtState;
    }
}

void tst_TabBar::userInputMatchesQTabBar_data() {
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("closable");
    QTest::addColumn<QStringList>("script");
    // Where a later Qt fixed Qt 6.4's QTabBar: what TabBar, doing what the later Qt does, writes down instead
    // of what Qt 6.4 does (empty: the same as QTabBar).
    QTest::addColumn<QStringList>("laterQt");
    // Five tabs, the second current and the fourth disabled (see userInputMatchesQTabBar).
    const QStringList buttons{u"L"_s, u"R"_s, u"M"_s, u"Back"_s, u"Forward"_s};
    for (const bool rightToLeft : {false, true}) {
        const char *direction = rightToLeft ? "right to left" : "left to right";
        for (const QString &button : buttons) {
            for (const QString &where : {u"tab0"_s, u"tab1"_s, u"tab3"_s, u"off"_s}) {
                const QByteArray name = (button + u" click on "_s + where).toUtf8();
                QTest::addRow("%s: %s", direction, name.constData())
                    << rightToLeft << false
                    << QStringList{u"press %1 %2"_s.arg(button, where), u"release %1 %2"_s.arg(button, where)}
                    << QStringList();
                QTest::addRow("%s: %s, double", direction, name.constData())
                    << rightToLeft << false
                    << QStringList{u"press %1 %2"_s.arg(button, where), u"release %1 %2"_s.arg(button, where),
                                   u"dclick %1 %2"_s.arg(button, where),
                                   u"release %1 %2"_s.arg(button, where)}
                    << QStringList();
            }
            QTest::addRow("%s: %s pressed on one tab, released on another", direction, qPrintable(button))
                << rightToLeft << false
                << QStringList{u"press %1 tab2"_s.arg(button), u"release %1 tab4"_s.arg(button)}
                << QStringList();
        }
        for (const QString &key : {u"Left"_s, u"Right"_s, u"Up"_s, u"Down"_s, u"Home"_s, u"End"_s, u"Tab"_s,
                                   u"Space"_s, u"Return"_s}) {
            QTest::addRow("%s: key %s", direction, qPrintable(key))
                << rightToLeft << false << QStringList{u"key "_s + key} << QStringList();
        }
        QTest::addRow("%s: Right over the disabled tab, then past the last", direction)
            << rightToLeft << false
            << QStringList{u"key Right"_s, u"key Right"_s, u"key Right"_s, u"key Right"_s} << QStringList();
        QTest::addRow("%s: Left to the first and beyond", direction)
            << rightToLeft << false << QStringList{u"key Left"_s, u"key Left"_s, u"key Left"_s}
            << QStringList();
    }
    const QStringList wheels{u"wheel 0,-120"_s, u"wheel 0,120"_s, u"wheel 120,0"_s, u"wheel -120,0"_s,
                             u"wheel 0,-360"_s, u"wheel 0,-30"_s, u"wheel 0,0"_s};
    for (const QString &wheel : wheels) {
        QTest::addRow("%s", qPrintable(wheel)) << false << false << QStringList{wheel} << QStringList();
        QTest::addRow("%s, three times", qPrintable(wheel))
            << false << false << QStringList{wheel, wheel, wheel} << QStringList();
    }
    QTest::addRow("small wheel steps add up to one")
        << false << false << QStringList{u"wheel 0,-40"_s, u"wheel 0,-40"_s, u"wheel 0,-40"_s}
        << QStringList();
    QTest::addRow("small wheel steps the other way cancel")
        << false << false << QStringList{u"wheel 0,-60"_s, u"wheel 0,60"_s, u"wheel 0,-60"_s}
        << QStringList();
    // Closable tabs: a click on a tab's caption is a click on the tab; a middle click asks to close it in
    // later Qt (6.11), not in Qt 6.4.
    QTest::addRow("closable: left click on a tab")
        << false << true << QStringList{u"press L tab2"_s, u"release L tab2"_s} << QStringList();
    QTest::addRow("closable: middle click on a tab")
        << false << true << QStringList{u"press M tab2"_s, u"release M tab2"_s}
        << QStringList{u"tabBarClicked(2)"_s, u"[press M tab2: kept]"_s, u"tabCloseRequested(2)"_s,
                       u"[release M tab2: kept]"_s};
    QTest::addRow("closable: middle press on one tab, release on another")
        << false << true << QStringList{u"press M tab2"_s, u"release M tab4"_s}
        << QStringList{u"tabBarClicked(2)"_s, u"[press M tab2: kept]"_s, u"[release M tab4: kept]"_s};
    QTest::addRow("closable: middle click off the tabs")
        << false << true << QStringList{u"press M off"_s, u"release M off"_s} << QStringList();
}

void tst_TabBar::userInputMatchesQTabBar() {
    QFETCH(bool, rightToLeft);
    QFETCH(bool, closable);
    QFETCH(QStringList, script);
    QFETCH(QStringList, laterQt);
    SideBySide bars;
    bars.apply([&](auto &bar) {
        bar.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        bar.setExpanding(false);
        bar.setElideMode(Qt::ElideNone);
        bar.setTabsClosable(closable);
        for (const QString &text : {u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s, u"Epsilon"_s}) {
            bar.addTab(text);
        }
        bar.setTabIcon(1, solidIcon());
        bar.setCurrentIndex(1);
        bar.setTabEnabled(3, false);
    });
    const int height = std::max(bars.qt.bar.sizeHint().height(), bars.ours.bar.sizeHint().height());
    QVERIFY(bars.showBoth({500, height}));
    // Both bars show every tab, with room beside them.
    QVERIFY(!bars.qt.bar.tabRect(4).isEmpty() && bars.qt.bar.rect().contains(bars.qt.bar.tabRect(4)));
    QVERIFY(!bars.ours.bar.tabRect(4).isEmpty() && bars.ours.bar.rect().contains(bars.ours.bar.tabRect(4)));
    bars.qt.takeLog();
    bars.ours.takeLog();

    for (const QString &step : script) {
        sendStep(bars.qt, step);
        sendStep(bars.ours, step);
    }
    QCOMPARE(bars.ours.log, laterQt.isEmpty() ? bars.qt.log : laterQt);
    QCOMPARE(stateOf(bars.ours.bar), stateOf(bars.qt.bar));
}

void tst_TabBar::replacedSideWidgetOutlivesItsPlace() {
    // QTabBar hides the widget a tab's button replaces and leaves it to its owner; the bar deletes only the
    // widgets of the tabs it removes.
    SideBySide bars;
    QPointer<QPushButton> qtOld = new QPushButton(u"old"_s);
    QPointer<QPushButton> ourOld = new QPushButton(u"old"_s);
    QPointer<QPushButton> qtRemoved = new QPushButton(u"gone"_s);
    QPointer<QPushButton> ourRemoved = new QPushButton(u"gone"_s);
    bars.apply([](auto &bar) {
        bar.addTab(u"First"_s);
        bar.addTab(u"Second"_s);
    });
    bars.qt.bar.setTabButton(0, QTabBar::RightSide, qtOld);
    bars.ours.bar.setTabButton(0, mervane::TabBar::RightSide, ourOld);
    bars.qt.bar.setTabButton(1, QTabBar::RightSide, qtRemoved);
    bars.ours.bar.setTabButton(1, mervane::TabBar::RightSide, ourRemoved);
    QVERIFY(bars.showBoth({400, 40}));

    bars.qt.bar.setTabButton(0, QTabBar::RightSide, nullptr);
    bars.ours.bar.setTabButton(0, mervane::TabBar::RightSide, nullptr);
    bars.apply([](auto &bar) { bar.removeTab(1); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(qtOld);
    QCOMPARE(bool(ourOld), bool(qtOld));
    QCOMPARE(ourOld->isHidden(), qtOld->isHidden());
    QCOMPARE(ourOld->parent(), &bars.ours.bar);
    QVERIFY(!qtRemoved);
    QCOMPARE(bool(ourRemoved), bool(qtRemoved));
    // A widget taken off one tab can be put on another.
    bars.ours.bar.setTabButton(0, mervane::TabBar::LeftSide, ourOld);
    QCOMPARE(bars.ours.bar.tabButton(0, mervane::TabBar::LeftSide), ourOld.data());
    QTRY_VERIFY(ourOld->isVisible());
}

void tst_TabBar::rowsInAWindowTakeTheHeightTheyNeed() {
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new mervane::TabBar;
    bar->setMultiRow(true);
    auto *pages = new QStackedWidget;
    layout->addWidget(bar);
    layout->addWidget(pages);
    for (int index = 0; index < 12; ++index) {
        bar->addTab(u"Document %1"_s.arg(index + 1));
        pages->addWidget(new QWidget);
    }
    QObject::connect(bar, &mervane::TabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    window.resize(500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The rows the tabs need at a width, and the bar's height then.
    const auto rowsOfTabs = [bar] {
        QSet<int> tops;
        for (int index = 0; index < bar->count(); ++index) {
            const QRect place = bar->tabRect(index);
            if (!bar->rect().contains(place)) {
                return -1;
            }
            tops.insert(place.top());
        }
        return int(tops.size());
    };
    QTRY_COMPARE(bar->height(), bar->heightForWidth(bar->width()));
    const int rowsAt500 = rowsOfTabs();
    QVERIFY2(rowsAt500 > 1, "twelve tabs fit no single row of a 500 pixel window");
    // The bar takes its rows and no more: the pages have the rest of the window.
    QVERIFY(bar->height() < 200);
    QCOMPARE(pages->height(), window.height() - layout->contentsMargins().top() -
                                  layout->contentsMargins().bottom() - layout->spacing() - bar->height());

    const int heightAt500 = bar->height();
    window.resize(300, 400);
    QTRY_COMPARE(bar->height(), bar->heightForWidth(bar->width()));
    QVERIFY(bar->height() > heightAt500);
    QVERIFY(rowsOfTabs() > rowsAt500);

    window.resize(1400, 400);
    QTRY_COMPARE(bar->height(), bar->heightForWidth(bar->width()));
    QVERIFY(bar->height() < heightAt500);
    QVERIFY(rowsOfTabs() < rowsAt500);
    QVERIFY(rowsOfTabs() >= 1);
}

void tst_TabBar::sizesMatchQTabBar_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("closable");
    QTest::addColumn<bool>("scrollButtons");
    const QStringList plain{u"Tab"_s, u"A longer caption"_s, u"&Mnemonic"_s, u"x"_s, u"Files && folders"_s};
    for (const int shape : {int(QTabBar::RoundedNorth), int(QTabBar::RoundedSouth), int(QTabBar::RoundedWest),
                            int(QTabBar::RoundedEast)}) {
        QTest::addRow("shape %d, captions", shape) << shape << plain << false << false << true;
        QTest::addRow("shape %d, icons", shape) << shape << plain << true << false << true;
        QTest::addRow("shape %d, closable", shape) << shape << plain << false << true << true;
        QTest::addRow("shape %d, without scroll buttons", shape) << shape << plain << false << false << false;
    }
}

// Each tab's size hint, and the bar's size hints, as QTabBar's for the same tabs, in the same style.
void tst_TabBar::sizesMatchQTabBar() {
    QFETCH(int, shape);
    QFETCH(QStringList, captions);
    QFETCH(bool, icons);
    QFETCH(bool, closable);
    QFETCH(bool, scrollButtons);
    struct Qt : QTabBar {
        using QTabBar::tabSizeHint;
    };
    struct Ours : mervane::TabBar {
        using mervane::TabBar::tabSizeHint;
    };
    Qt qt;
    Ours ours;
    QPixmap picture(16, 16);
    picture.fill(::Qt::red);
    const QIcon icon(picture);
    qt.setShape(QTabBar::Shape(shape));
    ours.setShape(mervane::TabBar::Shape(shape));
    qt.setUsesScrollButtons(scrollButtons);
    ours.setUsesScrollButtons(scrollButtons);
    for (const QString &caption : captions) {
        qt.addTab(icons ? icon : QIcon(), caption);
        ours.addTab(icons ? icon : QIcon(), caption);
    }
    qt.setTabsClosable(closable);
    ours.setTabsClosable(closable);
    for (int i = 0; i < captions.size(); ++i) {
        QCOMPARE(ours.tabSizeHint(i), qt.tabSizeHint(i));
    }
    QCOMPARE(ours.sizeHint(), qt.sizeHint());
    QCOMPARE(ours.minimumSizeHint(), qt.minimumSizeHint());
}

void tst_TabBar::picturesMatchQTabBar_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("closable");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<bool>("rightToLeft");
    const QString coloured = u"::tab { color: rgb(200, 0, 0); } ::tab:selected { color: rgb(0, 0, 200); }"_s;
    for (const int shape : {int(QTabBar::RoundedNorth), int(QTabBar::RoundedSouth), int(QTabBar::RoundedWest),
                            int(QTabBar::RoundedEast), int(QTabBar::TriangularNorth)}) {
        QTest::addRow("shape %d, first current", shape)
            << shape << false << false << 0 << -1 << QString() << false << false;
        QTest::addRow("shape %d, middle current, icons", shape)
            << shape << true << false << 2 << -1 << QString() << false << false;
        QTest::addRow("shape %d, last current, a disabled tab", shape)
            << shape << false << false << 4 << 1 << QString() << false << false;
        QTest::addRow("shape %d, closable", shape)
            << shape << false << true << 1 << -1 << QString() << false << false;
        QTest::addRow("shape %d, coloured by a style sheet", shape)
            << shape << false << false << 1 << -1 << coloured << false << false;
        // In a window the base is the strip along the bar's edge; alone it is the whole bar, as QTabBar has
        // it.
        QTest::addRow("shape %d, in a window", shape)
            << shape << true << true << 3 << -1 << QString() << true << false;
        QTest::addRow("shape %d, right to left, in a window", shape)
            << shape << true << true << 1 << 2 << QString() << true << true;
    }
}

// The bar as QTabBar draws it, pixel for pixel, when the tabs fit: the same tabs, states and style sheet give
// the same picture, since both have the platform style draw each whole tab from initStyleOption().
void tst_TabBar::picturesMatchQTabBar() {
    QFETCH(int, shape);
    QFETCH(bool, icons);
    QFETCH(bool, closable);
    QFETCH(int, current);
    QFETCH(int, disabled);
    QFETCH(QString, styleSheet);
    QFETCH(bool, inWindow);
    QFETCH(bool, rightToLeft);
    // Declared before the bars, so that each window outlives the bar it holds.
    QWidget qtWindow;
    QWidget ourWindow;
    SideBySide bars;
    QPixmap picture(16, 16);
    picture.fill(::Qt::darkGreen);
    const QIcon icon(picture);
    const QStringList captions{u"Tab"_s, u"A longer caption"_s, u"&Mnemonic"_s, u"x"_s,
                               u"Files && folders"_s};
    bars.apply([&](auto &bar) {
        using Bar = std::remove_reference_t<decltype(bar)>;
        bar.setLayoutDirection(rightToLeft ? ::Qt::RightToLeft : ::Qt::LeftToRight);
        bar.setStyleSheet(styleSheet);
        bar.setShape(typename Bar::Shape(shape));
        for (const QString &caption : captions) {
            bar.addTab(icons ? icon : QIcon(), caption);
        }
        bar.setTabsClosable(closable);
        bar.setCurrentIndex(current);
        if (disabled >= 0) {
            bar.setTabEnabled(disabled, false);
        }
    });
    QCOMPARE(bars.ours.bar.sizeHint(), bars.qt.bar.sizeHint());
    const QSize size = bars.qt.bar.sizeHint();
    QWidget *const qtShown = inWindow ? &qtWindow : &bars.qt.bar;
    QWidget *const ourShown = inWindow ? &ourWindow : static_cast<QWidget *>(&bars.ours.bar);
    if (inWindow) {
        bars.qt.bar.setParent(&qtWindow);
        bars.ours.bar.setParent(&ourWindow);
        qtWindow.resize(size);
        ourWindow.resize(size);
    }
    bars.apply([&](auto &bar) { bar.resize(size); });
    // Each picture taken with its window shown and active, as the style draws an active window's tabs.
    const auto pictureOf = [](QWidget &window, QWidget &bar) {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window) ? bar.grab().toImage() : QImage();
    };
    const QImage qtPicture = pictureOf(*qtShown, bars.qt.bar);
    const QImage ourPicture = pictureOf(*ourShown, bars.ours.bar);
    QVERIFY(!qtPicture.isNull() && !ourPicture.isNull());
    QCOMPARE(ourPicture.size(), qtPicture.size());
    QCOMPARE(ourPicture, qtPicture);
}

// A program's override of initStyleOption() changes what is drawn, as it does on QTabBar.
void tst_TabBar::initStyleOptionOverrideReachesThePicture() {
    struct Shouting : mervane::TabBar {
        void initStyleOption(QStyleOptionTab *option, int index) const override {
            mervane::TabBar::initStyleOption(option, index);
            option->palette.setColor(QPalette::WindowText, ::Qt::magenta);
        }
    };
    Shouting bar;
    bar.addTab(u"Tab"_s);
    bar.resize(bar.sizeHint());
    const QImage picture = bar.grab().toImage();
    bool magenta = false;
    for (int y = 0; y < picture.height() && !magenta; ++y) {
        for (int x = 0; x < picture.width() && !magenta; ++x) {
            magenta = picture.pixelColor(x, y) == QColor(::Qt::magenta);
        }
    }
    QVERIFY(magenta);
}

// A delegate that leaves some parts of each tab to the bar, drawing nothing of its own.
class PartsDelegate : public mervane::TabDelegate {
public:
    explicit PartsDelegate(mervane::TabDrawParts parts)
        : m_parts(parts) {}
    void paint(QPainter *painter, const mervane::TabDrawInfo &tab) const override {
        drawDefault(painter, tab, m_parts);
    }

private:
    mervane::TabDrawParts m_parts;
};

void tst_TabBar::delegatesDefaultDrawingIsTheBarsOwn_data() {
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("sameAsWithout");
    QTest::newRow("every part") << int(mervane::TabDrawPart::All) << true;
    QTest::newRow("the background alone") << int(mervane::TabDrawPart::Background) << false;
    QTest::newRow("the caption alone") << int(mervane::TabDrawPart::Caption) << false;
}

// A delegate's drawDefault() draws the parts it names as the bar draws them without a delegate: all of them
// give the bar's own picture, some of them a picture without the rest.
void tst_TabBar::delegatesDefaultDrawingIsTheBarsOwn() {
    QFETCH(int, parts);
    QFETCH(bool, sameAsWithout);
    const auto pictureOf = [](mervane::TabDelegate *delegate) {
        mervane::TabBar bar;
        bar.setTabDelegate(delegate);
        for (const QString &caption : {u"One"_s, u"Two"_s, u"Three"_s}) {
            bar.addTab(caption);
        }
        bar.setCurrentIndex(1);
        bar.resize(bar.sizeHint());
        return bar.grab().toImage();
    };
    PartsDelegate delegate{mervane::TabDrawParts(parts)};
    const QImage without = pictureOf(nullptr);
    const QImage with = pictureOf(&delegate);
    QCOMPARE(with.size(), without.size());
    QCOMPARE(with == without, sameAsWithout);
}

void tst_TabBar::sideWidgetsLieOnTheirTabsInRows_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("rightToLeft");
    for (const int shape : {int(QTabBar::RoundedNorth), int(QTabBar::RoundedSouth), int(QTabBar::RoundedWest),
                            int(QTabBar::RoundedEast)}) {
        QTest::addRow("shape %d", shape) << shape << false;
        QTest::addRow("shape %d, right to left", shape) << shape << true;
    }
}

// In rows, each tab's close button and widget of its own lie on the tab, on its row, where the style puts
// them on a single line's tabs (which may reach a pixel past the tab's edge).
void tst_TabBar::sideWidgetsLieOnTheirTabsInRows() {
    QFETCH(int, shape);
    QFETCH(bool, rightToLeft);
    mervane::TabBar bar;
    bar.setLayoutDirection(rightToLeft ? ::Qt::RightToLeft : ::Qt::LeftToRight);
    bar.setShape(mervane::TabBar::Shape(shape));
    bar.setMultiRow(true);
    bar.setTabsClosable(true);
    for (int index = 0; index < 14; ++index) {
        bar.addTab(u"Document %1"_s.arg(index));
    }
    const auto otherSide = mervane::TabBar::ButtonPosition(
        1 - bar.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &bar));
    for (const int index : {0, 6, 13}) {
        auto *button = new QPushButton(u"!"_s);
        button->setFixedSize(12, 12);
        bar.setTabButton(index, otherSide, button);
    }
    const bool vertical = shape == int(QTabBar::RoundedWest) || shape == int(QTabBar::RoundedEast);
    bar.resize(vertical ? QSize(300, 400) : QSize(400, 300));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSet<int> rows;
    for (int index = 0; index < bar.count(); ++index) {
        const QRect tab = bar.tabRect(index);
        QVERIFY(!tab.isEmpty());
        rows.insert(vertical ? tab.x() : tab.y());
        for (const auto side : {mervane::TabBar::LeftSide, mervane::TabBar::RightSide}) {
            const QWidget *widget = bar.tabButton(index, side);
            if (widget == nullptr) {
                continue;
            }
            const QString where = u"tab %1 at (%2, %3) %4 x %5, its widget at (%6, %7)"_s.arg(index)
                                      .arg(tab.x())
                                      .arg(tab.y())
                                      .arg(tab.width())
                                      .arg(tab.height())
                                      .arg(widget->x())
                                      .arg(widget->y());
            QVERIFY2(widget->isVisible(), qPrintable(where));
            QVERIFY2(tab.adjusted(-1, -1, 1, 1).contains(widget->geometry()), qPrintable(where));
        }
    }
    QVERIFY(rows.size() >= 3);
}

void tst_TabBar::pointerRepaintsOnlyWhatLooksHot_data() {
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("repaints");
    // Fusion draws a tab under the pointer as it draws it without: nothing changes on the screen.
    QTest::newRow("the platform style") << QString() << false;
    QTest::newRow("a style sheet with a hover rule") << u"::tab:hover { color: red; }"_s << true;
}

// The pointer going from tab to tab repaints the two tabs where they look hot, and nothing where the style
// draws them the same.
void tst_TabBar::pointerRepaintsOnlyWhatLooksHot() {
    QFETCH(QString, styleSheet);
    QFETCH(bool, repaints);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    // The style outlives the bar that uses it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    mervane::TabBar bar;
    bar.setStyle(fusion.get());
    bar.setStyleSheet(styleSheet);
    for (const QString &caption : {u"One"_s, u"Two"_s, u"Three"_s}) {
        bar.addTab(caption);
    }
    bar.resize(bar.sizeHint());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QTest::mouseMove(&bar, bar.tabRect(1).center());
    QCoreApplication::processEvents();
    PaintCounter counter;
    bar.installEventFilter(&counter);
    QTest::mouseMove(&bar, bar.tabRect(2).center());
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints > 0, repaints);
}

QTEST_MAIN(tst_TabBar)
#include "tst_tabbar.moc"
