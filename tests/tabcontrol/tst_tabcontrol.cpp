// The tab strip as a shown widget: events from simulated mouse and keyboard input, the page area beside the
// tabs, single-line scrolling, hot tracking and selection repainting only what changed, owner draw, rebuild.

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/dispatchable.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"

#include <QPaintEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(mervane::TabControl::Edge)

// One change of what the drawing style's metrics depend on: the font, the platform style, the drawing
// style, the look.
using StripChange = std::function<void(mervane::TabControl &)>;
Q_DECLARE_METATYPE(StripChange)

namespace {

// A host window with the strip and an icon list, the six tabs of the bench, shown.
struct ShownStrip {
    QWidget host;
    mervane::TabControl *strip = nullptr;
    mervane::IconList *icons = nullptr;
    QWidget *neighbour = nullptr; // takes the focus next, to show what focus navigation would do

    explicit ShownStrip(int extraTabs = 0, QSize size = QSize(421, 253)) {
        host.resize(size.width() + 8, size.height() + 40);
        strip = new mervane::TabControl(&host);
        strip->setGeometry(4, 4, size.width(), size.height());
        icons = new mervane::IconList(&host);
        neighbour = new QWidget(&host);
        neighbour->setGeometry(4, size.height() + 8, 40, 20);
        neighbour->setFocusPolicy(Qt::StrongFocus);
        strip->setIconList(icons);
        const char *names[][2] = {{"Editor", "EDITOR"},           {"Editor Format", "FORMAT"},
                                  {"General", "GENERAL"},         {"Docking", "DOCKING"},
                                  {"Environment", "ENVIRONMENT"}, {"Advanced", "ADVANCED"}};
        int icon = 0;
        for (const auto &name : names) {
            strip->appendTab(QLatin1String(name[0]), icon++, QLatin1String(name[1]));
        }
        for (int i = 1; i <= extraTabs; ++i) {
            strip->appendTab(QStringLiteral("Test%1").arg(i), i % 6, QStringLiteral("T%1").arg(i));
        }
    }

    bool show() {
        host.show();
        if (!QTest::qWaitForWindowExposed(&host)) {
            return false;
        }
        strip->setFocus();
        return true;
    }

    QToolButton *arrow(const char *name) const {
        return strip->findChild<QToolButton *>(QLatin1String(name));
    }
};

// A platform style that answers every pixel metric with the same number, however absurd.
class AbsurdMetricsStyle : public QProxyStyle {
public:
    explicit AbsurdMetricsStyle(int metric)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_metric(metric) {}

    int pixelMetric(PixelMetric, const QStyleOption *, const QWidget *) const override { return m_metric; }

private:
    int m_metric;
};

// Records the order of the strip's events, and cancels the before-click while `cancel` is set.
struct EventLog {
    QStringList events;
    bool cancel = false;

    explicit EventLog(mervane::TabControl &strip) {
        QObject::connect(&strip, &mervane::TabControl::tabBeforeClick, &strip,
                         [this](int index, bool *cancelIt) {
                             events << QStringLiteral("before %1").arg(index);
                             *cancelIt = cancel;
                         });
        QObject::connect(&strip, &mervane::TabControl::tabClicked, &strip,
                         [this](int index) { events << QStringLiteral("click %1").arg(index); });
        QObject::connect(&strip, &mervane::TabControl::tabRightClicked, &strip,
                         [this] { events << QStringLiteral("right click"); });
    }
};

// Collects the regions of the paint events a widget receives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget &widget) { widget.installEventFilter(this); }

    QRegion painted;

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The tabs a person can see: those whose rectangle lies at least partly in the strip and not under the
// scroll arrows.
QList<int> visibleTabs(const mervane::TabControl &strip) {
    QRegion showing(strip.rect());
    for (const auto *arrow : strip.findChildren<QToolButton *>()) {
        if (arrow->isVisible()) {
            showing -= arrow->geometry();
        }
    }
    QList<int> visible;
    for (int index = 1; index <= strip.tabCount(); ++index) {
        if (showing.intersects(strip.tabRect(index))) {
            visible << index;
        }
    }
    return visible;
}

} // namespace

class tst_TabControl : public QObject {
    Q_OBJECT

private slots:
    void leftPressSelectsAndRaisesBothInOrder_data();
    void leftPressSelectsAndRaisesBothInOrder();
    void cancelledClickKeepsTheSelection();
    void rightPressRaisesOnlyRightClick();
    void pressOutsideTheTabsRaisesNothing();
    void hitTestAgreesWithTheTabRectangles_data();
    void hitTestAgreesWithTheTabRectangles();
    void keysSelectLikeAClick_data();
    void keysSelectLikeAClick();
    void handlerRemovingTabsStopsTheClick();
    void failingHandlerDoesNotEscapeTheEventLoop();
    void handlerDeletingTheStripEndsWhatItWasDoing_data();
    void handlerDeletingTheStripEndsWhatItWasDoing();

    void pageAreaLiesBesideTheTabs_data();
    void pageAreaLiesBesideTheTabs();
    void iconsTakeRoomOnlyWhenTheListHasThem();
    void pageFrameOfAHugeStripIsDrawn();
    void absurdPlatformMetricsGiveSaneSizes_data();
    void absurdPlatformMetricsGiveSaneSizes();
    void fontChangeRemeasuresTheTabs();
    void changedStripLaysOutAsOneMadeThatWay_data();
    void changedStripLaysOutAsOneMadeThatWay();

    void scrollArrowsAppearOnlyWhenTabsDoNotFit();
    void scrollArrowsMoveOneTabAtATime();
    void scrollArrowsFollowTheEdge();
    void wheelScrolls();
    void selectingAFarTabScrollsItIntoView();

    void hotTrackingRepaintsOnlyTheOldAndTheNewTab_data();
    void hotTrackingRepaintsOnlyTheOldAndTheNewTab();
    void selectingRepaintsOnlyTheTwoTabs();
    void changesRepaintTheBandAloneWhileThePageStays_data();
    void changesRepaintTheBandAloneWhileThePageStays();

    void ownerDrawRaisesForEachPaintedTab();
    void ownerDrawHonoursTheDrawDefaultFlag();
    void ownerDrawHandlerChangingTheTabsEndsThePaint();

    void rebuildMakesThePageAreaCurrent();

    void doubleClickOnAFarRowActsOnTheFirstPressTab_data();
    void doubleClickOnAFarRowActsOnTheFirstPressTab();
    void hotTabClearsOnTheArrowsAndFollowsMovedRows();
    void rowsScrollByWheelArrowsAndKeys();
    void accessKeysSelectLikeAClick();
    void elidedCaptionTellsItsWholeTextAsTooltip();
    void rightToLeftMirrorsTabsAndKeys();
};

void tst_TabControl::leftPressSelectsAndRaisesBothInOrder_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("another tab") << 4;
    QTest::newRow("the selected tab") << 1;
}

void tst_TabControl::leftPressSelectsAndRaisesBothInOrder() {
    QFETCH(int, tab);
    ShownStrip shown;
    QVERIFY(shown.show());
    EventLog log(*shown.strip);

    QTest::mouseClick(shown.strip, Qt::LeftButton, {}, shown.strip->tabRect(tab).center());
    QCOMPARE(log.events,
             (QStringList{QStringLiteral("before %1").arg(tab), QStringLiteral("click %1").arg(tab)}));
    QCOMPARE(shown.strip->selectedTabIndex(), tab);
}

void tst_TabControl::cancelledClickKeepsTheSelection() {
    ShownStrip shown;
    QVERIFY(shown.show());
    EventLog log(*shown.strip);
    log.cancel = true;
    QSignalSpy selectionChanged(shown.strip, &mervane::TabControl::selectionChanged);

    QTest::mouseClick(shown.strip, Qt::LeftButton, {}, shown.strip->tabRect(3).center());
    QCOMPARE(log.events, QStringList{QStringLiteral("before 3")});
    QCOMPARE(shown.strip->selectedTabIndex(), 1);
    QCOMPARE(selectionChanged.count(), 0);
}

void tst_TabControl::rightPressRaisesOnlyRightClick() {
    ShownStrip shown;
    QVERIFY(shown.show());
    EventLog log(*shown.strip);

    QTest::mouseClick(shown.strip, Qt::RightButton, {}, shown.strip->tabRect(2).center());
    QCOMPARE(log.events, QStringList{QStringLiteral("right click")});
    QCOMPARE(shown.strip->selectedTabIndex(), 1);
}

void tst_TabControl::pressOutsideTheTabsRaisesNothing() {
    ShownStrip shown;
    QVERIFY(shown.show());
    EventLog log(*shown.strip);

    QTest::mouseClick(shown.strip, Qt::LeftButton, {}, shown.strip->pageRect().center());
    QVERIFY(log.events.isEmpty());
    QCOMPARE(shown.strip->tabAt(shown.strip->pageRect().center()), 0);
}

void tst_TabControl::hitTestAgreesWithTheTabRectangles_data() {
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<int>("selected");

    // Many rows, so that the search has rows to skip and the raised selected tab overlaps its neighbours.
    const std::pair<const char *, mervane::TabControl::Edge> edges[] = {
        {"top", mervane::TabControl::Edge::Top},
        {"left", mervane::TabControl::Edge::Left},
        {"bottom", mervane::TabControl::Edge::Bottom},
        {"right", mervane::TabControl::Edge::Right}};
    for (const auto &[name, edge] : edges) {
        QTest::addRow("%s, multi-line tabs, first selected", name) << edge << true << false << 1;
        QTest::addRow("%s, multi-line tabs, middle selected", name) << edge << true << false << 14;
        QTest::addRow("%s, multi-line buttons, last selected", name) << edge << true << true << 30;
    }
    QTest::newRow("top, single line that fits") << mervane::TabControl::Edge::Top << false << false << 2;
}

// The hit test searches the rows instead of testing every tab; it must find exactly what a scan of the tab
// rectangles finds: the selected tab where it overlaps a neighbour, else the first tab that holds the point.
void tst_TabControl::hitTestAgreesWithTheTabRectangles() {
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(bool, multiLine);
    QFETCH(bool, buttons);
    QFETCH(int, selected);

    ShownStrip fixture(multiLine ? 24 : 0, multiLine ? QSize(300, 300) : QSize(1200, 120));
    mervane::TabControl &strip = *fixture.strip;
    strip.setAlignment(edge);
    strip.setMultiLine(multiLine);
    strip.setButtons(buttons);
    strip.setSelectedTabIndex(selected);
    QVERIFY(fixture.show());

    QList<QRect> rects;
    for (int i = 1; i <= strip.tabCount(); ++i) {
        rects.append(strip.tabRect(i));
    }
    int mismatches = 0;
    QString first;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const QPoint point(x, y);
            int expected = rects[selected - 1].contains(point) ? selected : 0;
            for (int i = 0; expected == 0 && i < rects.size(); ++i) {
                if (rects[i].contains(point)) {
                    expected = i + 1;
                }
            }
            const int found = strip.tabAt(point);
            if (found != expected && mismatches++ == 0) {
                first =
                    QStringLiteral("at %1,%2 found %3, expected %4").arg(x).arg(y).arg(found).arg(expected);
            }
        }
    }
    QVERIFY2(mismatches == 0,
             qPrintable(QStringLiteral("%1 points differ, first %2").arg(mismatches).arg(first)));
}

void tst_TabControl::keysSelectLikeAClick_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("to"); // 0: nothing is raised

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Right") << 2 << int(Qt::Key_Right) << none << 3;
    QTest::newRow("Down") << 2 << int(Qt::Key_Down) << none << 3;
    QTest::newRow("Left") << 2 << int(Qt::Key_Left) << none << 1;
    QTest::newRow("Up") << 2 << int(Qt::Key_Up) << none << 1;
    QTest::newRow("Right on the last tab stays") << 6 << int(Qt::Key_Right) << none << 0;
    QTest::newRow("Left on the first tab stays") << 1 << int(Qt::Key_Left) << none << 0;
    QTest::newRow("Home") << 4 << int(Qt::Key_Home) << none << 1;
    QTest::newRow("End") << 2 << int(Qt::Key_End) << none << 6;
    QTest::newRow("End on the last tab") << 6 << int(Qt::Key_End) << none << 0;
    QTest::newRow("Ctrl+Tab") << 2 << int(Qt::Key_Tab) << ctrl << 3;
    QTest::newRow("Ctrl+Tab wraps to the first") << 6 << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+Shift+Tab") << 2 << int(Qt::Key_Tab) << ctrlShift << 1;
    QTest::newRow("Ctrl+Shift+Tab as Backtab wraps to the last")
        << 1 << int(Qt::Key_Backtab) << ctrlShift << 6;
    QTest::newRow("Ctrl+PageDown") << 3 << int(Qt::Key_PageDown) << ctrl << 4;
    QTest::newRow("Ctrl+PageUp wraps to the last") << 1 << int(Qt::Key_PageUp) << ctrl << 6;
    QTest::newRow("PageDown alone is not for the strip") << 3 << int(Qt::Key_PageDown) << none << 0;
}

void tst_TabControl::keysSelectLikeAClick() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, to);

    ShownStrip shown;
    // The host window has shortcuts of its own on the same keys; while the strip has the focus, it wins.
    int hostShortcuts = 0;
    for (const QKeySequence &sequence :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::Key_Home)}) {
        auto *shortcut = new QShortcut(sequence, &shown.host);
        connect(shortcut, &QShortcut::activated, &shown.host, [&hostShortcuts] { ++hostShortcuts; });
    }
    QVERIFY(shown.show());
    QTRY_VERIFY(shown.strip->hasFocus());
    shown.strip->setSelectedTabIndex(from);
    EventLog log(*shown.strip);

    QTest::keyClick(shown.strip, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(hostShortcuts, 0);
    if (to == 0) {
        QVERIFY(log.events.isEmpty());
        QCOMPARE(shown.strip->selectedTabIndex(), from);
    } else {
        QCOMPARE(log.events,
                 (QStringList{QStringLiteral("before %1").arg(to), QStringLiteral("click %1").arg(to)}));
        QCOMPARE(shown.strip->selectedTabIndex(), to);
    }
    // Ctrl+Tab and Ctrl+Shift+Tab switch tabs; they do not move the focus on.
    QVERIFY(shown.strip->hasFocus());
}

void tst_TabControl::handlerRemovingTabsStopsTheClick() {
    ShownStrip shown;
    QVERIFY(shown.show());
    QSignalSpy clicked(shown.strip, &mervane::TabControl::tabClicked);
    connect(shown.strip, &mervane::TabControl::tabBeforeClick, shown.strip,
            [&](int, bool *) { shown.strip->removeTab(QStringLiteral("1")); });

    // Tab 6 no longer exists once the handler has run; tab 5 would be another tab than the one pressed.
    QTest::mouseClick(shown.strip, Qt::LeftButton, {}, shown.strip->tabRect(3).center());
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(shown.strip->tabCount(), 5);
    QCOMPARE(shown.strip->tabKey(shown.strip->selectedTabIndex()), QStringLiteral("FORMAT"));
}

void tst_TabControl::failingHandlerDoesNotEscapeTheEventLoop() {
    ShownStrip shown;
    QVERIFY(shown.show());
    connect(shown.strip, &mervane::TabControl::tabClicked, shown.strip,
            [](int) { throw strip::Failure(QStringLiteral("the handler gave up")); });

    QTest::ignoreMessage(QtWarningMsg, "TabControl: mouse press failed: the handler gave up");
    QTest::mouseClick(shown.strip, Qt::LeftButton, {}, shown.strip->tabRect(2).center());
    QCOMPARE(shown.strip->selectedTabIndex(), 2);
    QTest::ignoreMessage(QtWarningMsg, "TabControl: keyboard selection failed: the handler gave up");
    QTest::keyClick(shown.strip, Qt::Key_Right);
    QCOMPARE(shown.strip->selectedTabIndex(), 3);
}

namespace {

// Deletes the strip when it raises one event at the host's sink.
class DeletingSink : public strip::EventSink {
public:
    DeletingSink(mervane::TabControl *strip, strip::Event event)
        : m_strip(strip)
        , m_event(event) {}

    void raiseEvent(strip::Event event, QVariantList &) override {
        if (event == m_event) {
            delete m_strip.data();
        }
    }

private:
    QPointer<mervane::TabControl> m_strip;
    strip::Event m_event;
};

} // namespace

void tst_TabControl::handlerDeletingTheStripEndsWhatItWasDoing_data() {
    QTest::addColumn<QString>("deletedOn");
    QTest::addColumn<QString>("input");

    QTest::newRow("before click, left press") << "tabBeforeClick"
                                              << "left press";
    QTest::newRow("selection change, left press") << "selectionChanged"
                                                  << "left press";
    QTest::newRow("click, left press") << "tabClicked"
                                       << "left press";
    QTest::newRow("right click") << "tabRightClicked"
                                 << "right press";
    QTest::newRow("before click, key") << "tabBeforeClick"
                                       << "Right key";
    QTest::newRow("click, key") << "tabClicked"
                                << "Right key";
    QTest::newRow("sink's before click, left press") << "sink TabBeforeClick"
                                                     << "left press";
    QTest::newRow("sink's click, left press") << "sink TabClick"
                                              << "left press";
    QTest::newRow("sink's right click") << "sink TabRightClick"
                                        << "right press";
    QTest::newRow("tab inserted") << "tabInserted"
                                  << "append";
    QTest::newRow("tab about to be removed") << "tabAboutToBeRemoved"
                                             << "remove the selected tab";
    QTest::newRow("tabs changed, selection moves") << "tabsChanged"
                                                   << "remove the selected tab";
    QTest::newRow("tabs about to be cleared") << "tabsAboutToBeCleared"
                                              << "remove all";
    QTest::newRow("count changed") << "countChanged"
                                   << "append";
    QTest::newRow("selection change, current changes after it") << "selectionChanged"
                                                                << "remove the selected tab";
    QTest::newRow("tab moved") << "tabMoved"
                               << "move the selected tab";
    QTest::newRow("tab changed, selection moves") << "tabChanged"
                                                  << "disable the selected tab";
}

void tst_TabControl::handlerDeletingTheStripEndsWhatItWasDoing() {
    QFETCH(QString, deletedOn);
    QFETCH(QString, input);

    ShownStrip shown;
    QVERIFY(shown.show());
    QPointer<mervane::TabControl> strip = shown.strip;
    auto deleteIt = [&] { delete strip.data(); };
    std::unique_ptr<DeletingSink> sink;
    if (deletedOn == QLatin1String("tabBeforeClick")) {
        connect(strip, &mervane::TabControl::tabBeforeClick, strip, [&](int, bool *) { deleteIt(); });
    } else if (deletedOn == QLatin1String("selectionChanged")) {
        connect(strip, &mervane::TabControl::selectionChanged, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabClicked")) {
        connect(strip, &mervane::TabControl::tabClicked, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabRightClicked")) {
        connect(strip, &mervane::TabControl::tabRightClicked, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabInserted")) {
        connect(strip, &mervane::TabControl::tabInserted, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabAboutToBeRemoved")) {
        connect(strip, &mervane::TabControl::tabAboutToBeRemoved, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabsChanged")) {
        connect(strip, &mervane::TabControl::tabsChanged, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabsAboutToBeCleared")) {
        connect(strip, &mervane::TabControl::tabsAboutToBeCleared, strip, deleteIt);
    } else if (deletedOn == QLatin1String("countChanged")) {
        connect(strip, &mervane::TabControl::countChanged, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabMoved")) {
        connect(strip, &mervane::TabControl::tabMoved, strip, deleteIt);
    } else if (deletedOn == QLatin1String("tabChanged")) {
        connect(strip, &mervane::TabControl::tabChanged, strip, deleteIt);
    } else {
        const strip::Event event =
            deletedOn.endsWith(QLatin1String("TabBeforeClick"))  ? strip::Event::TabBeforeClick
            : deletedOn.endsWith(QLatin1String("TabRightClick")) ? strip::Event::TabRightClick
                                                                 : strip::Event::TabClick;
        sink = std::make_unique<DeletingSink>(strip, event);
        strip->setEventSink(sink.get());
    }

    // Sent straight to the strip, press alone: a release would go to a widget that no longer exists.
    auto press = [&](Qt::MouseButton button) {
        const QPointF at = strip->tabRect(3).center();
        QMouseEvent event(QEvent::MouseButtonPress, at, strip->mapToGlobal(at), button, button, {});
        QApplication::sendEvent(strip, &event);
    };
    if (input == QLatin1String("left press")) {
        press(Qt::LeftButton);
    } else if (input == QLatin1String("right press")) {
        press(Qt::RightButton);
    } else if (input == QLatin1String("Right key")) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    } else if (input == QLatin1String("append")) {
        strip->appendTab(QStringLiteral("Late"), 0, QStringLiteral("LATE"));
    } else if (input == QLatin1String("remove the selected tab")) {
        strip->removeTab(QStringLiteral("1"));
    } else if (input == QLatin1String("move the selected tab")) {
        strip->moveTab(1, 3);
    } else if (input == QLatin1String("disable the selected tab")) {
        strip->setTabEnabled(1, false);
    } else {
        strip->removeAllTabs();
    }

    QVERIFY(strip.isNull());
    // The window goes on without it.
    QCoreApplication::processEvents();
    QVERIFY(shown.host.findChildren<mervane::TabControl *>().isEmpty());
}

void tst_TabControl::pageAreaLiesBesideTheTabs_data() {
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("multiLine");

    const std::pair<mervane::TabControl::Edge, const char *> edges[] = {
        {mervane::TabControl::Edge::Top, "top"},
        {mervane::TabControl::Edge::Left, "left"},
        {mervane::TabControl::Edge::Bottom, "bottom"},
        {mervane::TabControl::Edge::Right, "right"}};
    for (const auto &[edge, name] : edges) {
        for (const bool buttons : {false, true}) {
            for (const bool multiLine : {false, true}) {
                QTest::addRow("%s%s%s", name, buttons ? ", buttons" : "", multiLine ? ", multi-line" : "")
                    << edge << buttons << multiLine;
            }
        }
    }
}

void tst_TabControl::pageAreaLiesBesideTheTabs() {
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(bool, buttons);
    QFETCH(bool, multiLine);

    // Thick enough for the rows to take more than one row's thickness of their share.
    ShownStrip shown(14, QSize(421, 600));
    shown.strip->setAlignment(edge);
    shown.strip->setButtons(buttons);
    shown.strip->setMultiLine(multiLine);
    QVERIFY(shown.show());
    const QRect page = shown.strip->pageRect();
    const QRect whole = shown.strip->rect();
    QVERIFY(!page.isEmpty());
    QVERIFY(whole.contains(page));

    // Every visible tab lies on the tab side of the page; with several rows there are several rows of them.
    QSet<int> rowsAcross;
    for (const int index : visibleTabs(*shown.strip)) {
        const QRect tab = shown.strip->tabRect(index);
        switch (edge) {
        case mervane::TabControl::Edge::Top:
            QVERIFY(tab.bottom() < page.top());
            rowsAcross << tab.bottom();
            break;
        case mervane::TabControl::Edge::Bottom:
            QVERIFY(tab.top() > page.bottom());
            rowsAcross << tab.top();
            break;
        case mervane::TabControl::Edge::Left:
            QVERIFY(tab.right() < page.left());
            rowsAcross << tab.right();
            break;
        case mervane::TabControl::Edge::Right:
            QVERIFY(tab.left() > page.right());
            rowsAcross << tab.left();
            break;
        }
    }
    QCOMPARE(rowsAcross.size() > 1, multiLine);

    // Buttons leave the page the rest of the strip; tabs frame it on its other sides too.
    const int left = page.left() - whole.left();
    const int right = whole.right() - page.right();
    const int top = page.top() - whole.top();
    const int bottom = whole.bottom() - page.bottom();
    const QList<int> otherSides = edge == mervane::TabControl::Edge::Top ? QList<int>{left, right, bottom}
                                  : edge == mervane::TabControl::Edge::Bottom ? QList<int>{left, right, top}
                                  : edge == mervane::TabControl::Edge::Left   ? QList<int>{top, right, bottom}
                                                                              : QList<int>{top, left, bottom};
    for (const int inset : otherSides) {
        QCOMPARE(inset == 0, buttons);
    }
}

// A strip as large as a widget can be: the page frame's corner looks as on a strip of ordinary size, and
// painting a piece of it takes no more memory than the piece.
void tst_TabControl::pageFrameOfAHugeStripIsDrawn() {
    ShownStrip ordinary;
    ShownStrip huge;
    huge.strip->resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QCOMPARE(huge.strip->size(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const QRect corner(ordinary.strip->pageRect().topLeft() - QPoint(8, 8), QSize(40, 40));
    QCOMPARE(huge.strip->pageRect().topLeft(), ordinary.strip->pageRect().topLeft());

    auto piece = [&](mervane::TabControl &strip) {
        QImage image(corner.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        strip.render(&image, QPoint(), QRegion(corner));
        return image;
    };
    QCOMPARE(piece(*huge.strip), piece(*ordinary.strip));
}

void tst_TabControl::absurdPlatformMetricsGiveSaneSizes_data() {
    QTest::addColumn<int>("metric");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("closable");

    QTest::newRow("2^30, tabs") << (1 << 30) << false << false;
    QTest::newRow("2^30, buttons") << (1 << 30) << true << false;
    QTest::newRow("2^30, closable tabs") << (1 << 30) << false << true;
    QTest::newRow("INT_MAX, tabs") << std::numeric_limits<int>::max() << false << false;
    QTest::newRow("INT_MAX, closable buttons") << std::numeric_limits<int>::max() << true << true;
    QTest::newRow("INT_MIN, tabs") << std::numeric_limits<int>::min() << false << false;
}

// A platform style whose metrics are far beyond any screen gives size hints a widget can take, never
// negative or wrapped ones, and a strip that lays out and paints with them.
void tst_TabControl::absurdPlatformMetricsGiveSaneSizes() {
    QFETCH(int, metric);
    QFETCH(bool, buttons);
    QFETCH(bool, closable);

    AbsurdMetricsStyle style(metric);
    ShownStrip shown;
    shown.strip->setStyle(&style);
    shown.strip->setButtons(buttons);
    shown.strip->setTabsClosable(closable);
    QVERIFY(shown.show());

    const QSize minimum = shown.strip->minimumSizeHint();
    const QSize preferred = shown.strip->sizeHint();
    for (const QSize hint : {minimum, preferred}) {
        QVERIFY2(hint.width() > 0 && hint.height() > 0 && hint.width() <= QWIDGETSIZE_MAX &&
                     hint.height() <= QWIDGETSIZE_MAX,
                 qPrintable(QStringLiteral("%1 x %2").arg(hint.width()).arg(hint.height())));
    }
    QVERIFY(preferred.width() >= minimum.width() && preferred.height() >= minimum.height());

    const QRect page = shown.strip->pageRect();
    QVERIFY(page.isEmpty() || shown.strip->rect().contains(page));
    for (int index = 1; index <= shown.strip->tabCount(); ++index) {
        const QRect shownTab = shown.strip->visibleTabRect(index);
        QVERIFY(shownTab.isEmpty() || shown.strip->rect().contains(shownTab));
    }
    QVERIFY(!shown.strip->grab().isNull());
    shown.strip->setStyle(nullptr);
}

void tst_TabControl::iconsTakeRoomOnlyWhenTheListHasThem() {
    QWidget host;
    auto *strip = new mervane::TabControl(&host);
    strip->resize(600, 200);
    mervane::IconList icons;
    strip->setIconList(&icons);
    strip->appendTab(QStringLiteral("Same"), 0, QString());
    strip->appendTab(QStringLiteral("Same"), -1, QString());
    strip->appendTab(QStringLiteral("Same"), icons.imageCount(), QString());
    // The selected tab stands out wider than its row: keep it away from the two compared.
    strip->setSelectedTabIndex(2);
    const int withIcon = strip->tabRect(1).width();
    const int pastTheList = strip->tabRect(3).width();
    QVERIFY2(withIcon > pastTheList, qPrintable(QStringLiteral("%1 vs %2").arg(withIcon).arg(pastTheList)));

    strip->setIconList(nullptr);
    QCOMPARE(strip->tabRect(1).width(), pastTheList);
    QCOMPARE(strip->iconList(), nullptr);
}

void tst_TabControl::fontChangeRemeasuresTheTabs() {
    ShownStrip shown;
    const int before = shown.strip->tabRect(2).width();
    QFont larger = shown.strip->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    shown.strip->setFont(larger);
    QVERIFY(shown.strip->tabRect(2).width() > before);
}

namespace {

QString geometryOf(const mervane::TabControl &strip) {
    QStringList parts{QStringLiteral("page %1,%2 %3x%4")
                          .arg(strip.pageRect().x())
                          .arg(strip.pageRect().y())
                          .arg(strip.pageRect().width())
                          .arg(strip.pageRect().height())};
    for (int i = 1; i <= strip.tabCount(); ++i) {
        const QRect rect = strip.tabRect(i);
        parts
            << QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

void tst_TabControl::changedStripLaysOutAsOneMadeThatWay_data() {
    QTest::addColumn<StripChange>("change");
    const auto larger = [](mervane::TabControl &strip) {
        QFont font = strip.font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        strip.setFont(font);
    };
    QTest::newRow("font") << StripChange(larger);
    QTest::newRow("platform style") << StripChange([](mervane::TabControl &strip) {
        // The host owns the style and outlives the strip, its first child.
        QStyle *windows = QStyleFactory::create(QStringLiteral("Windows"));
        windows->setParent(strip.parentWidget());
        strip.setStyle(windows);
    });
    QTest::newRow("style sheet") << StripChange([](mervane::TabControl &strip) {
        strip.setStyleSheet(QStringLiteral("QWidget { font-size: 21px; }"));
    });
    QTest::newRow("drawing style") << StripChange(
        [](mervane::TabControl &strip) { strip.setDrawStyle(mervane::TabControl::DrawStyle::DevStudio); });
    QTest::newRow("icon size") << StripChange(
        [](mervane::TabControl &strip) { strip.setIconSize(QSize(30, 30)); });
    QTest::newRow("close buttons") << StripChange(
        [](mervane::TabControl &strip) { strip.setTabsClosable(true); });
    QTest::newRow("buttons") << StripChange([](mervane::TabControl &strip) { strip.setButtons(true); });
    QTest::newRow("flat buttons") << StripChange([](mervane::TabControl &strip) {
        strip.setButtons(true);
        strip.setFlatButtons(true);
        strip.setFlatSeparators(true);
    });
    QTest::newRow("edge") << StripChange(
        [](mervane::TabControl &strip) { strip.setAlignment(mervane::TabControl::Edge::Left); });
}

// The strip keeps the style's metrics between layouts; a strip that lays out, changes and lays out again
// must agree with one that had the change from the start.
void tst_TabControl::changedStripLaysOutAsOneMadeThatWay() {
    QFETCH(StripChange, change);
    ShownStrip changed(12);
    changed.strip->setMultiLine(true);
    QVERIFY(changed.show());
    const QString before = geometryOf(*changed.strip);
    change(*changed.strip);

    ShownStrip made(12);
    made.strip->setMultiLine(true);
    change(*made.strip);
    QVERIFY(made.show());
    QCOMPARE(geometryOf(*changed.strip), geometryOf(*made.strip));
    QVERIFY2(geometryOf(*changed.strip) != before, "the change moved nothing: the row tells nothing");
}

void tst_TabControl::scrollArrowsAppearOnlyWhenTabsDoNotFit() {
    ShownStrip shown(0, QSize(900, 200));
    QVERIFY(shown.show());
    QToolButton *back = shown.arrow("scrollBack");
    QToolButton *forward = shown.arrow("scrollForward");
    QVERIFY(back && forward);
    QTRY_VERIFY(!back->isVisible() && !forward->isVisible());

    shown.strip->resize(300, 200);
    QTRY_VERIFY(back->isVisible() && forward->isVisible());
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    QCOMPARE(back->accessibleName(), QStringLiteral("Scroll back"));
    QCOMPARE(forward->accessibleName(), QStringLiteral("Scroll forward"));
    QCOMPARE(back->focusPolicy(), Qt::NoFocus);
    QVERIFY(back->autoRepeat());
    // The arrows cover no tab that could be clicked.
    QCOMPARE(shown.strip->tabAt(back->geometry().center()), 0);

    // Several lines need no arrows while their rows fit their share of the strip.
    shown.strip->resize(300, 600);
    shown.strip->setMultiLine(true);
    QTRY_VERIFY(!back->isVisible() && !forward->isVisible());
}

void tst_TabControl::scrollArrowsMoveOneTabAtATime() {
    ShownStrip shown(0, QSize(300, 200));
    QVERIFY(shown.show());
    QToolButton *back = shown.arrow("scrollBack");
    QToolButton *forward = shown.arrow("scrollForward");
    QTRY_VERIFY(forward->isVisible());
    const int firstStart = shown.strip->tabRect(1).left();

    forward->click();
    // The second tab now starts where the first did; the selected first tab scrolled out of sight.
    QCOMPARE(shown.strip->tabRect(2).left(), firstStart);
    QCOMPARE(shown.strip->selectedTabIndex(), 1);
    QTRY_VERIFY(back->isEnabled());

    for (int i = 0; i < 10 && forward->isEnabled(); ++i) {
        forward->click();
        QCoreApplication::processEvents();
    }
    QVERIFY(!forward->isEnabled());
    // At the end, the last tab ends inside the band, left of the arrows.
    QVERIFY(shown.strip->tabRect(6).right() < back->geometry().left());

    while (back->isEnabled()) {
        back->click();
        QCoreApplication::processEvents();
    }
    QCOMPARE(shown.strip->tabRect(1).left(), firstStart);
}

void tst_TabControl::scrollArrowsFollowTheEdge() {
    ShownStrip shown(0, QSize(300, 120));
    shown.strip->setAlignment(mervane::TabControl::Edge::Left);
    QVERIFY(shown.show());
    QToolButton *back = shown.arrow("scrollBack");
    QToolButton *forward = shown.arrow("scrollForward");
    QTRY_VERIFY(forward->isVisible());
    QCOMPARE(back->arrowType(), Qt::UpArrow);
    QCOMPARE(forward->arrowType(), Qt::DownArrow);
    QVERIFY(back->geometry().bottom() < forward->geometry().top());

    shown.strip->setAlignment(mervane::TabControl::Edge::Bottom);
    shown.strip->resize(120, 300);
    QTRY_COMPARE(back->arrowType(), Qt::LeftArrow);
    QCOMPARE(forward->arrowType(), Qt::RightArrow);
}

void tst_TabControl::wheelScrolls() {
    ShownStrip shown(0, QSize(300, 200));
    QVERIFY(shown.show());
    const int firstStart = shown.strip->tabRect(1).left();
    auto turn = [&](int angle) {
        const QPointF at = shown.strip->tabRect(1).center();
        QWheelEvent wheel(at, shown.strip->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(shown.strip, &wheel);
    };

    turn(-120); // towards the person: forward
    QCOMPARE(shown.strip->tabRect(2).left(), firstStart);
    turn(60); // half a step back is not yet a step
    QCOMPARE(shown.strip->tabRect(2).left(), firstStart);
    turn(60);
    QCOMPARE(shown.strip->tabRect(1).left(), firstStart);

    // The largest turns a wheel event can carry, on top of part of a step, scroll to the far end and back.
    turn(-60);
    turn(std::numeric_limits<int>::min());
    QCOMPARE(shown.strip->visibleTabRect(1), QRect());
    QVERIFY(!shown.strip->visibleTabRect(6).isEmpty());
    turn(60);
    turn(std::numeric_limits<int>::max());
    QCOMPARE(shown.strip->tabRect(1).left(), firstStart);
}

void tst_TabControl::selectingAFarTabScrollsItIntoView() {
    ShownStrip shown(10, QSize(300, 200));
    QVERIFY(shown.show());
    QToolButton *back = shown.arrow("scrollBack");
    QTRY_VERIFY(back->isVisible());

    shown.strip->setSelectedTabIndex(12);
    const QRect tab = shown.strip->tabRect(12);
    QVERIFY(tab.left() >= 0);
    QVERIFY(tab.right() < back->geometry().left());
    QCOMPARE(visibleTabs(*shown.strip).contains(1), false);
}

void tst_TabControl::hotTrackingRepaintsOnlyTheOldAndTheNewTab_data() {
    QTest::addColumn<bool>("hotTrack");
    QTest::addColumn<bool>("flatButtons");
    QTest::newRow("hot tracking") << true << false;
    QTest::newRow("flat buttons rise without hot tracking") << false << true;
}

void tst_TabControl::hotTrackingRepaintsOnlyTheOldAndTheNewTab() {
    QFETCH(bool, hotTrack);
    QFETCH(bool, flatButtons);

    ShownStrip shown(0, QSize(600, 200));
    shown.strip->setHotTrack(hotTrack);
    shown.strip->setButtons(flatButtons);
    shown.strip->setFlatButtons(flatButtons);
    QVERIFY(shown.show());
    QTest::mouseMove(shown.strip, shown.strip->pageRect().center());
    QTest::qWait(20);
    PaintRecorder recorder(*shown.strip);

    QTest::mouseMove(shown.strip, shown.strip->tabRect(3).center());
    QCOMPARE(shown.strip->hotTabIndex(), 3);
    QTRY_COMPARE(recorder.painted, QRegion(shown.strip->tabRect(3)));

    recorder.painted = QRegion();
    QTest::mouseMove(shown.strip, shown.strip->tabRect(5).center());
    QCOMPARE(shown.strip->hotTabIndex(), 5);
    QTRY_COMPARE(recorder.painted, QRegion(shown.strip->tabRect(3)) + shown.strip->tabRect(5));

    // Moving within the same tab repaints nothing.
    recorder.painted = QRegion();
    QTest::mouseMove(shown.strip, shown.strip->tabRect(5).center() + QPoint(2, 1));
    QTest::qWait(20);
    QVERIFY(recorder.painted.isEmpty());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(shown.strip, &leave);
    QCOMPARE(shown.strip->hotTabIndex(), 0);
    QTRY_COMPARE(recorder.painted, QRegion(shown.strip->tabRect(5)));
}

void tst_TabControl::selectingRepaintsOnlyTheTwoTabs() {
    ShownStrip shown(0, QSize(700, 200));
    QVERIFY(shown.show());
    QTest::qWait(20);
    PaintRecorder recorder(*shown.strip);

    QTest::mouseClick(shown.strip, Qt::LeftButton, {}, shown.strip->tabRect(2).center());
    QTRY_VERIFY(!recorder.painted.isEmpty());
    QVERIFY(recorder.painted.intersects(shown.strip->tabRect(1)));
    QVERIFY(recorder.painted.intersects(shown.strip->tabRect(2)));
    QVERIFY(!recorder.painted.intersects(shown.strip->tabRect(5)));
    QVERIFY(!recorder.painted.contains(shown.strip->pageRect().center()));
}

// Damage, not refresh: a change that leaves the page where it is repaints the band of tabs (and the frame's
// line beside it), never the page nor the host's widget lying on it; one that moves the page repaints it.
void tst_TabControl::changesRepaintTheBandAloneWhileThePageStays_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("pageRepainted");
    QTest::newRow("a tab added") << false << "add" << false;
    QTest::newRow("a tab removed") << false << "remove" << false;
    QTest::newRow("a tab renamed") << false << "rename" << false;
    QTest::newRow("a tab moved") << false << "move" << false;
    QTest::newRow("a tab hidden") << false << "hide" << false;
    QTest::newRow("an option the band shows") << false << "hot track" << false;
    QTest::newRow("rows: a tab added to a row") << true << "add" << false;
    QTest::newRow("rows: a new row moves the page") << true << "add row" << true;
    QTest::newRow("the edge moves the page") << false << "edge" << true;
}

void tst_TabControl::changesRepaintTheBandAloneWhileThePageStays() {
    QFETCH(bool, multiLine);
    QFETCH(QString, change);
    QFETCH(bool, pageRepainted);
    // Rows take at most a fifth of the strip: tall enough for two.
    ShownStrip shown(0, QSize(700, multiLine ? 400 : 253));
    mervane::TabControl &strip = *shown.strip;
    strip.setMultiLine(multiLine);
    // The host's widget on the page, as the bench lays its panels there.
    auto *panel = new QWidget(&shown.host);
    panel->setGeometry(strip.pageRect().translated(strip.pos()).adjusted(8, 8, -8, -8));
    PaintRecorder stripPaint(strip);
    PaintRecorder panelPaint(*panel);
    QVERIFY(shown.show());
    // The first paint done, what follows is the change's.
    QTRY_VERIFY(!panelPaint.painted.isEmpty());
    QTest::qWait(50);
    stripPaint.painted = QRegion();
    panelPaint.painted = QRegion();
    const QRect band = strip.tabRect(1).united(strip.tabRect(strip.tabCount()));

    if (change == QLatin1String("add")) {
        strip.appendTab(QStringLiteral("Seventh"), -1, QStringLiteral("SEVENTH"));
    } else if (change == QLatin1String("remove")) {
        strip.removeTab(QStringLiteral("3"));
    } else if (change == QLatin1String("rename")) {
        strip.setTabText(2, QStringLiteral("Format"));
    } else if (change == QLatin1String("move")) {
        strip.moveTab(1, 4);
    } else if (change == QLatin1String("hide")) {
        strip.setTabVisible(5, false);
    } else if (change == QLatin1String("hot track")) {
        strip.setHotTrack(true);
    } else if (change == QLatin1String("add row")) {
        for (int i = 0; i < 8; ++i) {
            strip.appendTab(QStringLiteral("Another tab %1").arg(i), -1, QString());
        }
    } else if (change == QLatin1String("edge")) {
        strip.setAlignment(mervane::TabControl::Edge::Bottom);
    }
    QTRY_VERIFY(!stripPaint.painted.isEmpty());
    QTest::qWait(20);
    QCOMPARE(!panelPaint.painted.isEmpty(), pageRepainted);
    if (!pageRepainted) {
        // The band and the frame's line a selected tab joins: a few pixels past the tabs, no more.
        const QRect extent = stripPaint.painted.boundingRect();
        QVERIFY2(extent.height() <= band.height() + 8,
                 qPrintable(QStringLiteral("%1 px painted across a band %2 px thick")
                                .arg(extent.height())
                                .arg(band.height())));
        QVERIFY(!stripPaint.painted.contains(strip.pageRect().center()));
    }
}

void tst_TabControl::ownerDrawRaisesForEachPaintedTab() {
    ShownStrip shown(0, QSize(700, 200));
    shown.strip->setOwnerDraw(true);
    QVERIFY(shown.show());
    QList<int> raised;
    QList<bool> selected;
    connect(shown.strip, &mervane::TabControl::tabOwnerDraw, shown.strip,
            [&](int index, int, int, int, int, bool isSelected, bool, bool, bool *drawDefault) {
                raised << index;
                selected << isSelected;
                *drawDefault = true;
            });

    shown.strip->repaint();
    // Each tab once, the selected one last.
    QCOMPARE(raised, (QList<int>{2, 3, 4, 5, 6, 1}));
    QCOMPARE(selected, (QList<bool>{false, false, false, false, false, true}));

    raised.clear();
    shown.strip->repaint(shown.strip->tabRect(4));
    QCOMPARE(raised, QList<int>{4});
}

void tst_TabControl::ownerDrawHonoursTheDrawDefaultFlag() {
    ShownStrip shown(0, QSize(700, 200));
    QVERIFY(shown.show());
    const QRect third = shown.strip->tabRect(3);
    const QImage defaultLook = shown.strip->grab(third).toImage();
    bool drawIt = true;
    connect(shown.strip, &mervane::TabControl::tabOwnerDraw, shown.strip,
            [&](int, int, int, int, int, bool, bool, bool, bool *drawDefault) {
                QCOMPARE(*drawDefault, false);
                *drawDefault = drawIt;
            });
    shown.strip->setOwnerDraw(true);

    QCOMPARE(shown.strip->grab(third).toImage(), defaultLook);
    drawIt = false;
    // Left False, the tab gets its background only: no caption, no icon.
    QVERIFY(shown.strip->grab(third).toImage() != defaultLook);
}

void tst_TabControl::ownerDrawHandlerChangingTheTabsEndsThePaint() {
    ShownStrip shown(0, QSize(900, 200));
    shown.strip->setOwnerDraw(true);
    QVERIFY(shown.show());
    QList<int> raised;
    connect(shown.strip, &mervane::TabControl::tabOwnerDraw, shown.strip,
            [&](int index, int, int, int, int, bool, bool, bool, bool *) {
                raised << index;
                if (shown.strip->tabCount() < 9) {
                    shown.strip->appendTab(QStringLiteral("Late"), 0, QString());
                }
            });

    // Each paint that a handler changed the strip under stops and asks for another one, with the new tabs.
    shown.strip->repaint();
    QTRY_COMPARE(shown.strip->tabCount(), 9);
    raised.clear();
    shown.strip->repaint();
    QCOMPARE(raised, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 1}));
}

void tst_TabControl::rebuildMakesThePageAreaCurrent() {
    ShownStrip shown(0, QSize(300, 200));
    QVERIFY(shown.show());
    const QRect topPage = shown.strip->pageRect();

    shown.strip->setAlignment(mervane::TabControl::Edge::Left);
    shown.strip->rebuild();
    const QRect leftPage = shown.strip->pageRect();
    QVERIFY(leftPage.left() > topPage.left());
    QVERIFY(leftPage.top() < topPage.top());

    // Scrolled away from the selected tab by the arrows, a rebuild brings it back into view.
    shown.strip->setAlignment(mervane::TabControl::Edge::Top);
    shown.strip->rebuild();
    QToolButton *forward = shown.arrow("scrollForward");
    QTRY_VERIFY(forward->isVisible());
    forward->click();
    forward->click();
    QVERIFY(shown.strip->tabRect(1).right() < 0);
    shown.strip->rebuild();
    QCOMPARE(shown.strip->tabRect(1).left(), 0);
    QCOMPARE(shown.strip->pageRect(), topPage);
}

// A tab in the first row of sight away from the page: a press there brings its row next to the page.
int tabInAFarRow(const mervane::TabControl &strip) {
    const int selectedBottom = strip.tabRect(strip.selectedTabIndex()).bottom();
    for (int index = 1; index <= strip.tabCount(); ++index) {
        const QRect rect = strip.tabRect(index);
        if (!rect.isEmpty() && rect.bottom() < selectedBottom - rect.height()) {
            return index;
        }
    }
    return 0;
}

void tst_TabControl::doubleClickOnAFarRowActsOnTheFirstPressTab_data() {
    QTest::addColumn<bool>("secondPress");
    // Platforms differ: the second press comes as a double-click event alone, or as a press and then one.
    QTest::newRow("double-click event alone") << false;
    QTest::newRow("a press, then the double-click event") << true;
}

void tst_TabControl::doubleClickOnAFarRowActsOnTheFirstPressTab() {
    QFETCH(bool, secondPress);
    ShownStrip shown(14, QSize(421, 600));
    shown.strip->setMultiLine(true);
    QVERIFY(shown.show());
    EventLog log(*shown.strip);
    QSignalSpy doubles(shown.strip, &mervane::TabControl::tabDoubleClicked);
    const int far = tabInAFarRow(*shown.strip);
    QVERIFY(far != 0);
    const QPoint point = shown.strip->tabRect(far).center();

    const auto send = [&](QEvent::Type type, ulong time) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, shown.strip->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(shown.strip, &event);
    };
    const ulong start = 1'000'000;
    send(QEvent::MouseButtonPress, start);
    send(QEvent::MouseButtonRelease, start + 10);
    // The first press brought the far row next to the page: another tab lies under the pointer now.
    QVERIFY(shown.strip->tabAt(point) != far);
    if (secondPress) {
        send(QEvent::MouseButtonPress, start + 20);
    }
    send(QEvent::MouseButtonDblClick, start + 20);
    send(QEvent::MouseButtonRelease, start + 30);

    QCOMPARE(shown.strip->selectedTabIndex(), far);
    QCOMPARE(log.events,
             (QStringList{QStringLiteral("before %1").arg(far), QStringLiteral("click %1").arg(far)}));
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.at(0).at(0), QVariant(far));

    // A press long after is a click of its own, on what lies under the pointer now.
    const int now = shown.strip->tabAt(point);
    send(QEvent::MouseButtonPress, start + 10'000);
    QCOMPARE(shown.strip->selectedTabIndex(), now);
}

void tst_TabControl::hotTabClearsOnTheArrowsAndFollowsMovedRows() {
    {
        // One line that scrolls: the pointer moves from a tab onto the arrows.
        ShownStrip line(14, QSize(300, 200));
        line.strip->setHotTrack(true);
        QVERIFY(line.show());
        QTest::mouseMove(line.strip, line.strip->pageRect().center());
        QTest::mouseMove(line.strip, line.strip->tabRect(1).center());
        QCOMPARE(line.strip->hotTabIndex(), 1);
        QToolButton *forward = line.arrow("scrollForward");
        QVERIFY(forward && forward->isVisible());
        QTest::mouseMove(forward, forward->rect().center());
        QTRY_COMPARE(line.strip->hotTabIndex(), 0);
    }

    // Several lines: a tab selected elsewhere turns the rows under a pointer that stands still.
    ShownStrip rows(14, QSize(421, 600));
    rows.strip->setMultiLine(true);
    rows.strip->setHotTrack(true);
    QVERIFY(rows.show());
    const int far = tabInAFarRow(*rows.strip);
    const QPoint point = rows.strip->tabRect(far).center();
    QTest::mouseMove(rows.strip, rows.strip->pageRect().center());
    QTest::mouseMove(rows.strip, point);
    QCOMPARE(rows.strip->hotTabIndex(), far);
    rows.strip->setSelectedTabIndex(far);
    QVERIFY(rows.strip->tabAt(point) != far);
    QCOMPARE(rows.strip->hotTabIndex(), rows.strip->tabAt(point));
}

// More rows than fit: the row next to the page holds the selected tab, and the others scroll.
void tst_TabControl::rowsScrollByWheelArrowsAndKeys() {
    ShownStrip shown(40, QSize(300, 200));
    shown.strip->setMultiLine(true);
    QVERIFY(shown.show());
    QToolButton *back = shown.arrow("scrollBack");
    QToolButton *forward = shown.arrow("scrollForward");
    QTRY_VERIFY(back->isVisible() && forward->isVisible());
    const QList<int> atFirst = visibleTabs(*shown.strip);
    QVERIFY(atFirst.size() < shown.strip->tabCount());

    const auto wheel = [&](int angle) {
        const QPoint at = shown.strip->rect().center();
        QWheelEvent event(at, shown.strip->mapToGlobal(at), {}, QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(shown.strip, &event);
    };
    // Room for one row only: it scrolls through the others.
    wheel(-120);
    const QList<int> scrolled = visibleTabs(*shown.strip);
    QVERIFY(scrolled != atFirst);
    wheel(120);
    QCOMPARE(visibleTabs(*shown.strip), atFirst);

    forward->click();
    QCOMPARE(visibleTabs(*shown.strip), scrolled);
    back->click();
    QCOMPARE(visibleTabs(*shown.strip), atFirst);

    QTest::keyClick(shown.strip, Qt::Key_PageDown);
    QCOMPARE(visibleTabs(*shown.strip), scrolled);
    QTest::keyClick(shown.strip, Qt::Key_PageUp);
    QCOMPARE(visibleTabs(*shown.strip), atFirst);

    // Scrolled away, the next change of selection brings the selected tab's row back.
    QTest::keyClick(shown.strip, Qt::Key_PageDown);
    QVERIFY(!visibleTabs(*shown.strip).contains(shown.strip->selectedTabIndex()));
    QTest::keyClick(shown.strip, Qt::Key_Right);
    QCOMPARE(shown.strip->selectedTabIndex(), 2);
    QVERIFY(visibleTabs(*shown.strip).contains(2));
}

void tst_TabControl::accessKeysSelectLikeAClick() {
    QWidget window;
    auto *strip = new mervane::TabControl(&window);
    strip->setGeometry(0, 0, 400, 100);
    for (const char *caption : {"&File", "E&dit", "A&&B", "&Save", "&Send"}) {
        strip->appendTab(QLatin1String(caption), -1, QString());
    }
    auto *plain = new mervane::TabControl(&window);
    plain->appendTab(QStringLiteral("Other"), -1, QString());
    plain->appendTab(QStringLiteral("File"), -1, QString());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    EventLog log(*strip);

    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(strip->selectedTabIndex(), 2);
    QCOMPARE(log.events, (QStringList{QStringLiteral("before 2"), QStringLiteral("click 2")}));
    // "&&" is a literal "&", and marks no key; the caption reads back as given.
    log.events.clear();
    QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
    QVERIFY(log.events.isEmpty());
    QCOMPARE(strip->tabText(3), QStringLiteral("A&&B"));
    // Two tabs with one key: each press moves on to the next of them.
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(strip->selectedTabIndex(), 4);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(strip->selectedTabIndex(), 5);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(strip->selectedTabIndex(), 4);
    // The mark takes no room (the tabs compared are not the selected ones, which stand out wider).
    QCOMPARE(strip->tabRect(1).width(), plain->tabRect(2).width());
    // A removed tab's key is free again.
    strip->removeTab(QStringLiteral("2"));
    log.events.clear();
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    QVERIFY(log.events.isEmpty());
}

void tst_TabControl::elidedCaptionTellsItsWholeTextAsTooltip() {
    ShownStrip shown(0, QSize(300, 200));
    const QString whole = QStringLiteral("A caption far longer than any strip could show in one tab, ") +
                          QString(200, QLatin1Char('x'));
    shown.strip->appendTab(whole, 0, QStringLiteral("LONG"));
    shown.strip->setSelectedTabIndex(7);
    QVERIFY(shown.show());
    const QRect tab = shown.strip->tabRect(7);
    QVERIFY(shown.strip->rect().contains(tab));
    QVERIFY(tab.width() < shown.strip->width());

    QHelpEvent onLong(QEvent::ToolTip, tab.center(), shown.strip->mapToGlobal(tab.center()));
    QCoreApplication::sendEvent(shown.strip, &onLong);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), whole);

    // A caption shown whole has no tooltip.
    QToolTip::hideText();
    const QPoint onShort = shown.strip->tabRect(1).center();
    QHelpEvent onWhole(QEvent::ToolTip, onShort, shown.strip->mapToGlobal(onShort));
    QCoreApplication::sendEvent(shown.strip, &onWhole);
    QVERIFY(!onWhole.isAccepted());
}

void tst_TabControl::rightToLeftMirrorsTabsAndKeys() {
    ShownStrip shown(0, QSize(600, 200));
    shown.strip->setLayoutDirection(Qt::RightToLeft);
    QVERIFY(shown.show());
    QCOMPARE(shown.strip->tabRect(1).right() + 1, shown.strip->width());
    for (int index = 2; index <= shown.strip->tabCount(); ++index) {
        QVERIFY(shown.strip->tabRect(index).center().x() < shown.strip->tabRect(index - 1).center().x());
    }
    QCOMPARE(shown.strip->tabAt(shown.strip->tabRect(2).center()), 2);

    EventLog log(*shown.strip);
    QTest::keyClick(shown.strip, Qt::Key_Left);
    QCOMPARE(shown.strip->selectedTabIndex(), 2);
    QTest::keyClick(shown.strip, Qt::Key_Right);
    QCOMPARE(shown.strip->selectedTabIndex(), 1);
    QCOMPARE(log.events, (QStringList{QStringLiteral("before 2"), QStringLiteral("click 2"),
                                      QStringLiteral("before 1"), QStringLiteral("click 1")}));
}

QTEST_MAIN(tst_TabControl)
#include "tst_tabcontrol.moc"
