// mervane::TabBar given bad input and hostile handlers: bad indices everywhere, a side widget that is no
// widget or is deleted behind the bar's back, an icon size no tab can hold, a change of style in the middle
// of a drag, a delegate that throws while painting, handlers that delete the bar from inside its own
// signals, and a program's code (handlers, side widgets' events, overrides) that changes the tabs in the
// middle of a call. Each either does what QTabBar does or is refused with a warning, leaves the bar as it
// was, and never crashes nor lets an exception out of an event handler.

#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabcontrol.h"
#include "mervane/tabs/tabdelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;
using mervane::TabBar;

namespace {

// A bar that shows its protected size hints and style option.
class OpenBar : public TabBar {
public:
    using TabBar::initStyleOption;
    using TabBar::minimumTabSizeHint;
    using TabBar::tabSizeHint;
};

// A delegate whose every paint fails.
class ThrowingDelegate : public mervane::TabDelegate {
public:
    void paint(QPainter *, const mervane::TabDrawInfo &) const override {
        throw std::runtime_error("no paint today");
    }
};

// Five shown tabs, the third current, a push button on the right of the second, tabs movable.
struct Fixture {
    std::unique_ptr<OpenBar> bar = std::make_unique<OpenBar>();
    QPointer<QPushButton> button = new QPushButton(u"b"_s);

    bool show() {
        bar->setExpanding(false);
        bar->setMovable(true);
        for (const QString &text : {u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s, u"Epsilon"_s}) {
            bar->addTab(text);
        }
        bar->setCurrentIndex(2);
        button->resize(12, 12);
        bar->setTabButton(1, TabBar::RightSide, button);
        bar->resize(500, bar->sizeHint().height());
        bar->show();
        return QTest::qWaitForWindowExposed(bar.get());
    }
};

// A side widget that runs a program's code when it is shown or hidden.
class EventfulWidget : public QWidget {
public:
    std::function<void()> onShow;
    std::function<void()> onHide;

    EventfulWidget() { resize(12, 12); }

protected:
    void showEvent(QShowEvent *) override {
        if (onShow) {
            std::exchange(onShow, nullptr)();
        }
    }
    void hideEvent(QHideEvent *) override {
        if (onHide) {
            std::exchange(onHide, nullptr)();
        }
    }
};

// A bar whose tabLayoutChange() runs a program's code once.
class LayoutWatchingBar : public OpenBar {
public:
    std::function<void()> onLayoutChange;

protected:
    void tabLayoutChange() override {
        if (onLayoutChange) {
            std::exchange(onLayoutChange, nullptr)();
        }
    }
};

// Everything a program reads back from the bar.
QStringList stateOf(const OpenBar &bar) {
    QStringList state{u"count %1, current %2, icon size %3 x %4, size hint %5 x %6"_s.arg(bar.count())
                          .arg(bar.currentIndex())
                          .arg(bar.iconSize().width())
                          .arg(bar.iconSize().height())
                          .arg(bar.sizeHint().width())
                          .arg(bar.sizeHint().height())};
    for (int index = 0; index < bar.count(); ++index) {
        const QRect place = bar.tabRect(index);
        state << u"%1: '%2' %3 %4 data '%5' tip '%6' rect %7,%8 %9x%10 buttons %11 %12"_s.arg(index)
                     .arg(bar.tabText(index), bar.isTabEnabled(index) ? u"enabled"_s : u"disabled"_s,
                          bar.isTabVisible(index) ? u"visible"_s : u"hidden"_s, bar.tabData(index).toString(),
                          bar.tabToolTip(index))
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(bar.tabButton(index, TabBar::LeftSide) ? u"left"_s : u"-"_s,
                          bar.tabButton(index, TabBar::RightSide) ? u"right"_s : u"-"_s);
    }
    return state;
}

// Every index-taking call, the protected ones too, given one index.
void callEverythingWith(OpenBar &bar, int index) {
    bar.setTabText(index, u"Wrong"_s);
    bar.setTabEnabled(index, false);
    bar.setTabVisible(index, false);
    bar.setTabTextColor(index, Qt::red);
    bar.setTabIcon(index, QIcon());
    bar.setTabToolTip(index, u"Wrong"_s);
    bar.setTabWhatsThis(index, u"Wrong"_s);
    bar.setTabData(index, 7);
    bar.setAccessibleTabName(index, u"Wrong"_s);
    bar.setTabButton(index, TabBar::LeftSide, nullptr);
    bar.removeTab(index);
    bar.moveTab(index, 0);
    bar.moveTab(0, index);
    bar.moveTab(index, index);
    bar.setCurrentIndex(index);
    QVERIFY(bar.tabText(index).isNull());
    QVERIFY(!bar.isTabEnabled(index));
    QVERIFY(!bar.isTabVisible(index));
    QVERIFY(!bar.tabTextColor(index).isValid());
    QVERIFY(bar.tabIcon(index).isNull());
    QVERIFY(bar.tabToolTip(index).isNull());
    QVERIFY(bar.tabWhatsThis(index).isNull());
    QVERIFY(!bar.tabData(index).isValid());
    QVERIFY(bar.accessibleTabName(index).isNull());
    QVERIFY(bar.tabRect(index).isNull());
    QCOMPARE(bar.tabButton(index, TabBar::LeftSide), nullptr);
    QCOMPARE(bar.tabButton(index, TabBar::RightSide), nullptr);
    QCOMPARE(bar.tabSizeHint(index), QSize());
    QCOMPARE(bar.minimumTabSizeHint(index), QSize());
    QStyleOptionTab option;
    bar.initStyleOption(&option, index);
    QVERIFY(option.text.isNull());
}

// A drag of the second tab a little to the right, stopped before its release.
void startDrag(TabBar &bar, QPoint &at) {
    at = bar.tabRect(1).center();
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 0; step < 6; ++step) {
        at += QPoint(8, 0);
        QTest::mouseMove(&bar, at);
    }
}

struct BadInput {
    const char *name;
    // What is done to the shown fixture.
    std::function<void(Fixture &)> act;
    // The warning it must raise, empty for none, and how many times.
    const char *warning;
    int times = 1;
};

const std::vector<BadInput> &badInputs() {
    static const std::vector<BadInput> inputs{
        {"index -1 everywhere", [](Fixture &f) { callEverythingWith(*f.bar, -1); }, ""},
        {"index count everywhere", [](Fixture &f) { callEverythingWith(*f.bar, f.bar->count()); }, ""},
        {"index INT_MAX everywhere", [](Fixture &f) { callEverythingWith(*f.bar, INT_MAX); }, ""},
        {"index INT_MIN everywhere", [](Fixture &f) { callEverythingWith(*f.bar, INT_MIN); }, ""},
        {"a style option of nullptr", [](Fixture &f) { f.bar->initStyleOption(nullptr, 0); }, ""},
        {"a null widget for a side that has none",
         [](Fixture &f) { f.bar->setTabButton(0, TabBar::LeftSide, nullptr); }, ""},
        {"a side widget on a side that is no side",
         [](Fixture &f) {
             auto *stray = new QPushButton(u"x"_s);
             f.bar->setTabButton(0, TabBar::ButtonPosition(7), stray);
             QVERIFY(stray->parent() != f.bar.get());
             delete stray;
         },
         "TabBar::setTabButton: 7 is not a TabBar::ButtonPosition"},
        {"an icon size no tab can hold",
         [](Fixture &f) {
             f.bar->setIconSize({100000, 100000});
         },
         "TabBar::setIconSize: 100000 x 100000 is larger than"},
        {"an icon size too wide",
         [](Fixture &f) {
             f.bar->setIconSize({INT_MAX, 16});
         },
         "TabBar::setIconSize: 2147483647 x 16 is larger than"},
        {"a shape that is no shape", [](Fixture &f) { f.bar->setShape(TabBar::Shape(42)); },
         "TabBar::setShape: 42 is not a TabBar::Shape"},
        {"a removal behaviour that is none",
         [](Fixture &f) { f.bar->setSelectionBehaviorOnRemove(TabBar::SelectionBehavior(-3)); },
         "TabBar::setSelectionBehaviorOnRemove: -3 is not a TabBar::SelectionBehavior"},
        {"an elide mode that is none", [](Fixture &f) { f.bar->setElideMode(Qt::TextElideMode(9)); },
         "TabBar::setElideMode: 9 is not a Qt::TextElideMode"},
        {"a delegate that throws from paint",
         [](Fixture &f) {
             ThrowingDelegate delegate;
             f.bar->setTabDelegate(&delegate);
             f.bar->repaint();
             f.bar->setTabDelegate(nullptr);
         },
         "no paint today", 5},
        {"a release and a drag with no press before, far off the bar",
         [](Fixture &f) {
             QMouseEvent move(QEvent::MouseMove, QPointF(-50000, 50000), QPointF(-50000, 50000), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(f.bar.get(), &move);
             QTest::mouseRelease(f.bar.get(), Qt::LeftButton, Qt::NoModifier, QPoint(-50000, 50000));
         },
         ""},
    };
    return inputs;
}

} // namespace

class tst_TabBarBadInput : public QObject {
    Q_OBJECT

private slots:
    void badInputChangesNothing_data();
    void badInputChangesNothing();
    void styleChangeInTheMiddleOfADrag();
    void sideWidgetDeletedBehindTheBarsBack();
    void handlerDeletesTheBar_data();
    void handlerDeletesTheBar();
    void handlerRemovesTabsWhileTheSelectionMoves_data();
    void handlerRemovesTabsWhileTheSelectionMoves();
    void programCodeChangesTheTabsMidCall_data();
    void programCodeChangesTheTabsMidCall();
    void enumPropertyWrittenOutOfRange_data();
    void enumPropertyWrittenOutOfRange();
    void overriddenVirtualMisbehaves_data();
    void overriddenVirtualMisbehaves();
};

void tst_TabBarBadInput::badInputChangesNothing_data() {
    QTest::addColumn<int>("input");
    for (std::size_t input = 0; input < badInputs().size(); ++input) {
        QTest::newRow(badInputs()[input].name) << int(input);
    }
}

void tst_TabBarBadInput::badInputChangesNothing() {
    QFETCH(int, input);
    const BadInput &bad = badInputs()[static_cast<std::size_t>(input)];
    Fixture fixture;
    QVERIFY(fixture.show());
    const QStringList before = stateOf(*fixture.bar);
    QSignalSpy changes(fixture.bar.get(), &TabBar::currentChanged);
    QSignalSpy moves(fixture.bar.get(), &TabBar::tabMoved);
    for (int time = 0; *bad.warning && time < bad.times; ++time) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(QString::fromUtf8(bad.warning))));
    }
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    bad.act(fixture);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(stateOf(*fixture.bar), before);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(moves.count(), 0);
    // The bar still paints and answers.
    QVERIFY(!fixture.bar->grab().isNull());
    QCOMPARE(fixture.bar->tabAt(fixture.bar->tabRect(4).center()), 4);
}

void tst_TabBarBadInput::styleChangeInTheMiddleOfADrag() {
    // The style outlives the bar, which does not own it.
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(u"Windows"_s));
    QVERIFY(windows);
    Fixture fixture;
    QVERIFY(fixture.show());
    QPoint at;
    startDrag(*fixture.bar, at);

    fixture.bar->setStyle(windows.get());
    for (int step = 0; step < 10; ++step) {
        at += QPoint(10, 0);
        QTest::mouseMove(fixture.bar.get(), at);
    }
    QTest::mouseRelease(fixture.bar.get(), Qt::LeftButton, Qt::NoModifier, at);

    // Every tab is still there once, each found at its own centre, the button still on its tab.
    QCOMPARE(fixture.bar->count(), 5);
    QStringList texts;
    for (int index = 0; index < 5; ++index) {
        texts << fixture.bar->tabText(index);
        QCOMPARE(fixture.bar->tabAt(fixture.bar->tabRect(index).center()), index);
    }
    texts.sort();
    QCOMPARE(texts, (QStringList{u"Alpha"_s, u"Beta"_s, u"Delta"_s, u"Epsilon"_s, u"Gamma"_s}));
    int beta = 0;
    while (fixture.bar->tabText(beta) != u"Beta"_s) {
        ++beta;
    }
    QCOMPARE(fixture.bar->tabButton(beta, TabBar::RightSide), fixture.button.data());
    QVERIFY(!fixture.bar->grab().isNull());
}

void tst_TabBarBadInput::sideWidgetDeletedBehindTheBarsBack() {
    Fixture fixture;
    QVERIFY(fixture.show());
    const QRect before = fixture.bar->tabRect(1);
    delete fixture.button.data();

    QCOMPARE(fixture.bar->tabButton(1, TabBar::RightSide), nullptr);
    // Laid out again without it, painted, and the tab removed.
    fixture.bar->resize(fixture.bar->width() + 30, fixture.bar->height());
    QVERIFY(fixture.bar->tabRect(1).isValid());
    QVERIFY(fixture.bar->tabRect(1).width() <= before.width());
    QVERIFY(!fixture.bar->grab().isNull());
    fixture.bar->removeTab(1);
    QCOMPARE(fixture.bar->count(), 4);
    QCOMPARE(fixture.bar->tabText(1), u"Gamma"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fixture.bar->grab().isNull());
}

void tst_TabBarBadInput::handlerDeletesTheBar_data() {
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("direct");
    // Deleting the bar at once from a handler is safe in QTabBar where the signal is the last thing the call
    // does; from anywhere else the handler deletes it later.
    QTest::newRow("currentChanged from setCurrentIndex, deleted at once")
        << u"currentChanged"_s << u"setCurrentIndex"_s << true;
    QTest::newRow("tabMoved from moveTab, deleted at once") << u"tabMoved"_s << u"moveTab"_s << true;
    // TabBar goes on with nothing of itself after these either: deleting it at once from them is safe too.
    const QStringList atOnce{u"first addTab"_s,    u"removeTab"_s, u"hide current"_s,
                             u"disable current"_s, u"wheel"_s,     u"key"_s};
    for (const QString &trigger : atOnce) {
        QTest::addRow("currentChanged from %s, deleted at once", qPrintable(trigger))
            << u"currentChanged"_s << trigger << true;
    }
    const QStringList later{u"setCurrentIndex"_s, u"click"_s, u"key"_s, u"wheel"_s, u"removeTab"_s};
    for (const QString &trigger : later) {
        QTest::addRow("currentChanged from %s, deleted later", qPrintable(trigger))
            << u"currentChanged"_s << trigger << false;
    }
    QTest::newRow("tabMoved from moveTab, deleted later") << u"tabMoved"_s << u"moveTab"_s << false;
    QTest::newRow("tabMoved from a drag, deleted later") << u"tabMoved"_s << u"drag"_s << false;
    QTest::newRow("tabBarClicked from a click, deleted later") << u"tabBarClicked"_s << u"click"_s << false;
    QTest::newRow("tabBarDoubleClicked, deleted later") << u"tabBarDoubleClicked"_s << u"double"_s << false;
}

void tst_TabBarBadInput::handlerDeletesTheBar() {
    QFETCH(QString, signal);
    QFETCH(QString, trigger);
    QFETCH(bool, direct);
    Fixture fixture;
    QVERIFY(fixture.show());
    QPointer<TabBar> bar = fixture.bar.release();
    if (trigger == u"first addTab"_s) {
        while (bar->count() > 0) {
            bar->removeTab(0);
        }
    }
    int calls = 0;
    const auto deleteBar = [&] {
        ++calls;
        if (direct) {
            delete bar.data();
        } else {
            bar->deleteLater();
        }
    };
    if (signal == u"currentChanged"_s) {
        connect(bar, &TabBar::currentChanged, deleteBar);
    } else if (signal == u"tabMoved"_s) {
        connect(bar, &TabBar::tabMoved, deleteBar);
    } else if (signal == u"tabBarClicked"_s) {
        connect(bar, &TabBar::tabBarClicked, deleteBar);
    } else {
        connect(bar, &TabBar::tabBarDoubleClicked, deleteBar);
    }

    const QPoint onFourth = bar->tabRect(3).center();
    if (trigger == u"setCurrentIndex"_s) {
        bar->setCurrentIndex(0);
    } else if (trigger == u"moveTab"_s) {
        bar->moveTab(0, 3);
    } else if (trigger == u"removeTab"_s) {
        bar->removeTab(bar->currentIndex());
    } else if (trigger == u"first addTab"_s) {
        bar->addTab(u"The first"_s);
    } else if (trigger == u"hide current"_s) {
        bar->setTabVisible(bar->currentIndex(), false);
    } else if (trigger == u"disable current"_s) {
        bar->setTabEnabled(bar->currentIndex(), false);
    } else if (trigger == u"click"_s) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, onFourth);
    } else if (trigger == u"double"_s) {
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, onFourth);
    } else if (trigger == u"key"_s) {
        QTest::keyClick(bar, Qt::Key_Right);
    } else if (trigger == u"wheel"_s) {
        const QPointF at = QRectF(bar->rect()).center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
    } else {
        QPoint at;
        startDrag(*bar, at);
        for (int step = 0; step < 20 && bar; ++step) {
            at += QPoint(10, 0);
            QTest::mouseMove(bar, at);
        }
        if (bar) {
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
        }
    }
    QVERIFY(calls >= 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
}

void tst_TabBarBadInput::handlerRemovesTabsWhileTheSelectionMoves_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("removeAll");
    // The tab whose change moves the selection carries the push button, so the bar still has work to do on
    // that tab once the handler has run.
    for (const QString &trigger : {u"hide"_s, u"disable"_s, u"remove"_s}) {
        QTest::addRow("%s, handler removes that tab", qPrintable(trigger)) << trigger << false;
        QTest::addRow("%s, handler removes every tab", qPrintable(trigger)) << trigger << true;
    }
}

void tst_TabBarBadInput::handlerRemovesTabsWhileTheSelectionMoves() {
    QFETCH(QString, trigger);
    QFETCH(bool, removeAll);
    Fixture fixture;
    QVERIFY(fixture.show());
    TabBar &bar = *fixture.bar;
    bar.setCurrentIndex(1);
    int calls = 0;
    connect(&bar, &TabBar::currentChanged, &bar, [&] {
        if (++calls > 1) {
            return;
        }
        if (removeAll) {
            while (bar.count() > 0) {
                bar.removeTab(0);
            }
        } else if (bar.count() > 1) {
            bar.removeTab(1);
        }
    });
    if (trigger == u"hide"_s) {
        bar.setTabVisible(1, false);
    } else if (trigger == u"disable"_s) {
        bar.setTabEnabled(1, false);
    } else {
        bar.removeTab(1);
    }
    QVERIFY(calls >= 1);
    QVERIFY(bar.count() < 5);
    QVERIFY(bar.currentIndex() < bar.count());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fixture.button || !fixture.button->isVisible());
    QVERIFY(!bar.grab().isNull());
}

void tst_TabBarBadInput::programCodeChangesTheTabsMidCall_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("tabBarClicked handler adds a wide tab before the clicked one") << u"click adds"_s;
    QTest::newRow("currentChanged handler of a disabled tab removes the first tab") << u"disable"_s;
    QTest::newRow("replaced side widget's hideEvent removes its tab") << u"replace, own tab"_s;
    QTest::newRow("replaced side widget's hideEvent removes an earlier tab") << u"replace, earlier tab"_s;
    QTest::newRow("hidden tab's side widget's hideEvent removes an earlier tab") << u"hide, earlier tab"_s;
    QTest::newRow("hidden tab's left widget's hideEvent deletes its right one") << u"hide, right deleted"_s;
    QTest::newRow("removed tab's left widget's hideEvent deletes its right one")
        << u"remove, right deleted"_s;
    QTest::newRow("side widget's showEvent in a layout removes the last tab") << u"layout shows"_s;
    QTest::newRow("side widgets' hideEvent in a layout removes their tabs") << u"layout hides"_s;
    QTest::newRow("tabLayoutChange adds tabs while a style option is made") << u"style option"_s;
    QTest::newRow("tabLayoutChange removes the tab whose place is read") << u"place"_s;
    QTest::newRow("tabLayoutChange removes the tab whose size hint is read") << u"size hint"_s;
    QTest::newRow("tabLayoutChange removes the tab whose smallest size is read") << u"minimum size hint"_s;
}

// A program's code that runs in the middle of a call (a handler, an event of a program's side widget, an
// overridden virtual) adds, removes or deletes under it: the call goes on with the tabs as they are then,
// the tab it was given where that tab still is, and reads nothing the change freed.
void tst_TabBarBadInput::programCodeChangesTheTabsMidCall() {
    QFETCH(QString, change);
    auto layoutWatching = std::make_unique<LayoutWatchingBar>();
    LayoutWatchingBar &bar = *layoutWatching;
    Fixture fixture;
    fixture.bar = std::move(layoutWatching);
    QVERIFY(fixture.show());
    const auto texts = [&bar] {
        QStringList all;
        for (int index = 0; index < bar.count(); ++index) {
            all << bar.tabText(index) + (bar.isTabVisible(index) ? QString() : u" (hidden)"_s);
        }
        return all.join(u", "_s);
    };
    const auto eventful = [&bar](int index, TabBar::ButtonPosition side) {
        auto *widget = new EventfulWidget;
        bar.setTabButton(index, side, widget);
        return QPointer<EventfulWidget>(widget);
    };

    if (change == u"click adds"_s) {
        // As QTabBar: the tab pressed is the one under the pointer once the handler is done. The bar has
        // room for all its tabs, so that none scrolls.
        bar.resize(1200, bar.height());
        const QPoint onFourth = bar.tabRect(3).center();
        connect(&bar, &TabBar::tabBarClicked, &bar,
                [&] { bar.insertTab(0, u"A tab far wider than all the others together"_s); });
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, onFourth);
        QCOMPARE(bar.tabAt(onFourth), 0);
        QCOMPARE(bar.currentIndex(), 0);
    } else if (change == u"disable"_s) {
        // The selection handed to the next tab stays there, as QTabBar leaves it.
        bar.setCurrentIndex(1);
        connect(
            &bar, &TabBar::currentChanged, &bar, [&] { bar.removeTab(0); }, Qt::SingleShotConnection);
        bar.setTabEnabled(1, false);
        QCOMPARE(texts(), u"Beta, Gamma, Delta, Epsilon"_s);
        QCOMPARE(bar.tabText(bar.currentIndex()), u"Gamma"_s);
    } else if (change == u"replace, own tab"_s || change == u"replace, earlier tab"_s) {
        const bool own = change == u"replace, own tab"_s;
        const QPointer<EventfulWidget> old = eventful(2, TabBar::LeftSide);
        QVERIFY(old->isVisible());
        old->onHide = [&bar, own] { bar.removeTab(own ? 2 : 0); };
        QPushButton replacement(u"r"_s);
        bar.setTabButton(2, TabBar::LeftSide, &replacement);
        if (own) {
            // The tab is gone: the widget meant for it stays the program's.
            QCOMPARE(texts(), u"Alpha, Beta, Delta, Epsilon"_s);
            QVERIFY(replacement.parent() == nullptr);
            for (int index = 0; index < bar.count(); ++index) {
                QCOMPARE(bar.tabButton(index, TabBar::LeftSide), nullptr);
            }
        } else {
            QCOMPARE(texts(), u"Beta, Gamma, Delta, Epsilon"_s);
            QCOMPARE(bar.tabButton(1, TabBar::LeftSide), &replacement);
            bar.setTabButton(1, TabBar::LeftSide, nullptr);
            replacement.setParent(nullptr);
        }
        delete old.data();
    } else if (change == u"hide, earlier tab"_s) {
        eventful(3, TabBar::LeftSide)->onHide = [&bar] { bar.removeTab(0); };
        bar.setTabVisible(3, false);
        // QTabBar hides the tab it was given before its widgets hear of it.
        QCOMPARE(texts(), u"Beta, Gamma, Delta (hidden), Epsilon"_s);
    } else if (change == u"hide, right deleted"_s || change == u"remove, right deleted"_s) {
        const QPointer<EventfulWidget> right = eventful(3, TabBar::RightSide);
        eventful(3, TabBar::LeftSide)->onHide = [right] { delete right.data(); };
        if (change == u"hide, right deleted"_s) {
            bar.setTabVisible(3, false);
            QCOMPARE(texts(), u"Alpha, Beta, Gamma, Delta (hidden), Epsilon"_s);
        } else {
            bar.removeTab(3);
            QCOMPARE(texts(), u"Alpha, Beta, Gamma, Epsilon"_s);
        }
        QVERIFY(!right);
    } else if (change == u"layout shows"_s) {
        auto *widget = new EventfulWidget;
        widget->onShow = [&bar] { bar.removeTab(bar.count() - 1); };
        bar.setTabButton(2, TabBar::LeftSide, widget);
        QCoreApplication::processEvents();
        QCOMPARE(texts(), u"Alpha, Beta, Gamma, Delta"_s);
        QVERIFY(widget->isVisible());
    } else if (change == u"layout hides"_s) {
        // The two last tabs go out of sight, and the layout hides their widgets, each of which removes its
        // tab as it is hidden: the other is hidden all the same.
        bar.setTabButton(1, TabBar::RightSide, nullptr);
        std::vector<QPointer<EventfulWidget>> widgets;
        for (const int index : {3, 4}) {
            widgets.push_back(eventful(index, TabBar::RightSide));
            QVERIFY(widgets.back()->isVisible());
            widgets.back()->onHide = [&bar, widget = widgets.back()] {
                for (int at = 0; at < bar.count(); ++at) {
                    if (bar.tabButton(at, TabBar::RightSide) == widget) {
                        bar.removeTab(at);
                    }
                }
            };
        }
        bar.resize(bar.tabRect(2).right(), bar.height());
        QCoreApplication::processEvents();
        QCOMPARE(texts(), u"Alpha, Beta, Gamma"_s);
        for (const QPointer<EventfulWidget> &widget : widgets) {
            QVERIFY(!widget || !widget->isVisible());
        }
    } else if (change == u"place"_s || change == u"size hint"_s || change == u"minimum size hint"_s) {
        bar.onLayoutChange = [&bar] { bar.removeTab(4); };
        bar.setTabText(4, u"Epsilon again"_s);
        if (change == u"place"_s) {
            QCOMPARE(bar.tabRect(4), QRect());
        } else if (change == u"size hint"_s) {
            QCOMPARE(bar.tabSizeHint(4), QSize());
        } else {
            QCOMPARE(bar.minimumTabSizeHint(4), QSize());
        }
        QCOMPARE(texts(), u"Alpha, Beta, Gamma, Delta"_s);
    } else {
        bar.onLayoutChange = [&bar] {
            for (int added = 0; added < 64; ++added) {
                bar.addTab(u"Added %1"_s.arg(added));
            }
        };
        bar.setTabText(4, u"Epsilon again"_s);
        QStyleOptionTab option;
        bar.initStyleOption(&option, 4);
        QCOMPARE(option.tabIndex, 4);
        QVERIFY(option.text.startsWith(u"Eps"_s));
        QCOMPARE(bar.count(), 69);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY(!bar.grab().isNull());
}

// A bar whose protected virtuals, which the bar calls while it lays out, measures and paints its tabs, do one
// hostile thing when `misbehaving` names them: throw, change the bar, or delete it (later, or at once).
class HostileBar : public TabBar {
public:
    enum class Act { Throw, Change, ChangeTheTabs, DeleteLater, DeleteAtOnce };
    QString misbehaving;
    Act act = Act::Throw;
    mutable int calls = 0;

protected:
    QSize tabSizeHint(int index) const override {
        misbehave(u"tabSizeHint"_s);
        return TabBar::tabSizeHint(index);
    }
    QSize minimumTabSizeHint(int index) const override {
        misbehave(u"minimumTabSizeHint"_s);
        return TabBar::minimumTabSizeHint(index);
    }
    void initStyleOption(QStyleOptionTab *option, int index) const override {
        TabBar::initStyleOption(option, index);
        misbehave(u"initStyleOption"_s);
    }
    void tabLayoutChange() override { misbehave(u"tabLayoutChange"_s); }
    void tabInserted(int) override { misbehave(u"tabInserted"_s); }
    void tabRemoved(int) override { misbehave(u"tabRemoved"_s); }

private:
    void misbehave(const QString &name) const {
        if (name != misbehaving) {
            return;
        }
        ++calls;
        auto *self = const_cast<HostileBar *>(this);
        switch (act) {
        case Act::Throw:
            throw std::runtime_error("the override failed");
        case Act::Change:
            // Once: a change that lays the bar out again, from inside its own layout.
            if (calls == 1) {
                self->setTabText(0, u"Changed from inside"_s);
            }
            break;
        case Act::ChangeTheTabs:
            // Once: a tab removed from under the tab being measured.
            if (calls == 1) {
                self->removeTab(self->count() - 1);
            }
            break;
        case Act::DeleteLater:
            self->deleteLater();
            break;
        case Act::DeleteAtOnce:
            delete self;
            break;
        }
    }
};

void tst_TabBarBadInput::overriddenVirtualMisbehaves_data() {
    QTest::addColumn<QString>("virtualName");
    QTest::addColumn<int>("act");
    const QStringList all{u"tabSizeHint"_s,     u"minimumTabSizeHint"_s, u"initStyleOption"_s,
                          u"tabLayoutChange"_s, u"tabInserted"_s,        u"tabRemoved"_s};
    for (const QString &name : all) {
        QTest::addRow("%s throws", qPrintable(name)) << name << int(HostileBar::Act::Throw);
        QTest::addRow("%s changes the bar", qPrintable(name)) << name << int(HostileBar::Act::Change);
        QTest::addRow("%s deletes the bar later", qPrintable(name))
            << name << int(HostileBar::Act::DeleteLater);
    }
    // Measuring runs these: the tabs cannot change under it, and a call that would change them is refused.
    for (const QString &name : {u"tabSizeHint"_s, u"minimumTabSizeHint"_s, u"initStyleOption"_s}) {
        QTest::addRow("%s removes a tab", qPrintable(name)) << name << int(HostileBar::Act::ChangeTheTabs);
    }
    // As in QTabBar, these two run last in the call that raises them: a bar deleted there is not touched
    // again.
    for (const QString &name : {u"tabInserted"_s, u"tabRemoved"_s}) {
        QTest::addRow("%s deletes the bar at once", qPrintable(name))
            << name << int(HostileBar::Act::DeleteAtOnce);
    }
}

// Whatever an override does, the bar goes on (or is gone when the override deleted it): nothing crashes, no
// exception leaves the call or the event handler, and a failure is reported.
void tst_TabBarBadInput::overriddenVirtualMisbehaves() {
    QFETCH(QString, virtualName);
    QFETCH(int, act);
    auto *hostile = new HostileBar;
    QPointer<TabBar> bar = hostile;
    // A check that fails does not leave the bar behind.
    const auto deleteBar = qScopeGuard([&bar] { delete bar.data(); });
    hostile->setElideMode(Qt::ElideRight);
    // Closable, so that laying the tabs out places their buttons through the style option too.
    hostile->setTabsClosable(true);
    hostile->addTab(u"Alpha"_s);
    hostile->addTab(u"Beta"_s);
    hostile->resize(300, 40);
    hostile->show();
    QVERIFY(QTest::qWaitForWindowExposed(hostile));
    hostile->act = HostileBar::Act(act);
    hostile->misbehaving = virtualName;
    if (HostileBar::Act(act) == HostileBar::Act::Throw) {
        // The report names the bar, not the engine it shares with TabControl.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^TabBar: .* failed: the override failed"_s));
    }
    if (HostileBar::Act(act) == HostileBar::Act::ChangeTheTabs) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^TabBar: removeTab\\(\\) is refused"_s));
    }
    // Every path that runs the virtuals: an insertion, a removal, a rename, a resize and a paint.
    const std::vector<std::function<void(HostileBar &)>> steps{
        [](HostileBar &b) { b.addTab(u"A long caption that may not fit"_s); },
        [](HostileBar &b) { b.removeTab(b.count() - 1); },
        [](HostileBar &b) { b.setTabText(1, u"Renamed"_s); },
        [](HostileBar &b) { b.resize(120, 40); },
        [](HostileBar &b) { b.repaint(); },
        [](HostileBar &b) { b.setCurrentIndex(1); }};
    for (const auto &step : steps) {
        if (!bar) {
            break;
        }
        step(*hostile);
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (HostileBar::Act(act) == HostileBar::Act::DeleteLater ||
        HostileBar::Act(act) == HostileBar::Act::DeleteAtOnce) {
        QVERIFY(!bar);
        return;
    }
    QVERIFY(bar);
    QVERIFY(hostile->calls >= 1);
    QCOMPARE(hostile->count(), 2);
    QCOMPARE(hostile->currentIndex(), 1);
    QVERIFY(!hostile->grab().isNull());
}

QTEST_MAIN(tst_TabBarBadInput)
void tst_TabBarBadInput::enumPropertyWrittenOutOfRange_data() {
    QTest::addColumn<bool>("onTabControl");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    for (const int value : {-1, 4, 5, 42, INT_MAX, INT_MIN}) {
        QTest::addRow("TabBar elideMode %d", value) << false << QByteArray("elideMode") << value;
        QTest::addRow("TabControl elideMode %d", value) << true << QByteArray("elideMode") << value;
    }
    for (const int value : {-1, 8, 1000}) {
        QTest::addRow("TabBar shape %d", value) << false << QByteArray("shape") << value;
    }
    for (const int value : {-1, 3, 7}) {
        QTest::addRow("TabBar selectionBehaviorOnRemove %d", value)
            << false << QByteArray("selectionBehaviorOnRemove") << value;
    }
}

// An enum property written by name with a number outside the enum, as a property editor or setProperty() can
// write it: refused with a warning naming the number, the property as it was, and (under the sanitizers) no
// value outside the enum ever formed.
void tst_TabBarBadInput::enumPropertyWrittenOutOfRange() {
    QFETCH(bool, onTabControl);
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    std::unique_ptr<QWidget> widget;
    if (onTabControl) {
        widget = std::make_unique<mervane::TabControl>();
    } else {
        widget = std::make_unique<TabBar>();
    }
    const QVariant before = widget->property(property.constData());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::number(value)));
    widget->setProperty(property.constData(), value);
    QCOMPARE(widget->property(property.constData()), before);
}

#include "tst_tabbarbadinput.moc"
