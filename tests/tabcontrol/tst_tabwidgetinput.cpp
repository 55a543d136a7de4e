// Input that QTabWidget takes and then crashes on, or leaves in a broken state: TabWidget refuses it with a
// warning that names what was wrong, and nothing changes.

#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabwidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using mervane::TabBar;
using mervane::TabWidget;
using namespace Qt::StringLiterals;

namespace {

class ProbeWidget : public TabWidget {
public:
    using TabWidget::setTabBar;
    using TabWidget::TabWidget;
};

// A tab widget in a window, with two pages and a corner widget.
struct Fixture {
    QWidget window;
    ProbeWidget *tabs = new ProbeWidget(&window);
    QWidget *first = new QWidget;
    QWidget *second = new QWidget;
    QPushButton *corner = new QPushButton(u"Corner"_s);

    Fixture() {
        tabs->addTab(first, u"First"_s);
        tabs->addTab(second, u"Second"_s);
        tabs->setCornerWidget(corner);
    }

    bool unchanged() const {
        return tabs->count() == 2 && tabs->widget(0) == first && tabs->widget(1) == second &&
               tabs->tabBar()->count() == 2 && tabs->cornerWidget() == corner &&
               corner->parentWidget() == tabs && tabs->currentIndex() == 0;
    }
};

} // namespace

class tst_TabWidgetInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QApplication::setStyle(u"Fusion"_s)); }
    void refusedPages_data();
    void refusedPages();
    void refusedCornerWidgets_data();
    void refusedCornerWidgets();
    void refusedTabBars();
    void cornerWidgetGivenAnotherParentLeavesItsCorner();
    void valuesOutsideTheEnums();
    void clearWhileAHandlerAddsPages();
    void pageDeletedByAHandlerWhileItsTabChanges_data();
    void pageDeletedByAHandlerWhileItsTabChanges();
    void widgetDeletedByAHandlerOfCurrentChanged_data();
    void widgetDeletedByAHandlerOfCurrentChanged();
};

void tst_TabWidgetInput::refusedPages_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("the tab widget itself") << u"itself"_s;
    QTest::newRow("its window") << u"window"_s;
    QTest::newRow("its tab bar") << u"bar"_s;
    QTest::newRow("its corner widget") << u"corner"_s;
}

void tst_TabWidgetInput::refusedPages() {
    QFETCH(QString, which);
    Fixture fixture;
    QWidget *page = which == u"itself"_s   ? static_cast<QWidget *>(fixture.tabs)
                    : which == u"window"_s ? &fixture.window
                    : which == u"bar"_s    ? static_cast<QWidget *>(fixture.tabs->tabBar())
                                           : static_cast<QWidget *>(fixture.corner);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^TabWidget::insertTab: .*cannot"_s));
    QCOMPARE(fixture.tabs->addTab(page, u"Page"_s), -1);
    QVERIFY(fixture.unchanged());
}

void tst_TabWidgetInput::refusedCornerWidgets_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("a page") << u"page"_s;
    QTest::newRow("the tab widget itself") << u"itself"_s;
    QTest::newRow("its tab bar") << u"bar"_s;
}

void tst_TabWidgetInput::refusedCornerWidgets() {
    QFETCH(QString, which);
    Fixture fixture;
    QWidget *widget = which == u"page"_s     ? fixture.second
                      : which == u"itself"_s ? static_cast<QWidget *>(fixture.tabs)
                                             : static_cast<QWidget *>(fixture.tabs->tabBar());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^TabWidget::setCornerWidget: "_s));
    fixture.tabs->setCornerWidget(widget);
    QVERIFY(fixture.unchanged());
}

void tst_TabWidgetInput::refusedTabBars() {
    Fixture fixture;
    QPointer<TabBar> bar = fixture.tabs->tabBar();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^TabWidget::setTabBar: a null"_s));
    fixture.tabs->setTabBar(nullptr);
    // Its own bar again changes nothing and deletes nothing.
    fixture.tabs->setTabBar(bar);
    QVERIFY(!bar.isNull());
    QCOMPARE(fixture.tabs->tabBar(), bar.data());
    // Another tab widget's bar would be deleted twice.
    TabWidget other;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^TabWidget::setTabBar: the tab bar of another"_s));
    fixture.tabs->setTabBar(other.tabBar());
    QCOMPARE(other.tabBar()->parentWidget(), &other);
    QVERIFY(fixture.unchanged());
}

void tst_TabWidgetInput::cornerWidgetGivenAnotherParentLeavesItsCorner() {
    // QTabWidget goes on placing such a widget inside its new parent, at the place of its old corner.
    Fixture fixture;
    fixture.window.resize(400, 300);
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QWidget elsewhere;
    fixture.corner->setParent(&elsewhere);
    fixture.corner->setGeometry(5, 6, 70, 20);
    QCOMPARE(fixture.tabs->cornerWidget(), nullptr);
    fixture.tabs->resize(350, 250);
    QCoreApplication::processEvents();
    QCOMPARE(fixture.corner->geometry(), QRect(5, 6, 70, 20));
    QCOMPARE(fixture.tabs->tabBar()->x(), 0);
}

void tst_TabWidgetInput::valuesOutsideTheEnums() {
    Fixture fixture;
    fixture.tabs->setTabPosition(TabWidget::East);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(u"^TabWidget::setTabPosition: 9 is no tab position"_s));
    fixture.tabs->setTabPosition(TabWidget::TabPosition(9));
    QCOMPARE(fixture.tabs->tabPosition(), TabWidget::East);
    QCOMPARE(fixture.tabs->tabBar()->shape(), TabBar::RoundedEast);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^TabWidget::setTabShape: -1 is no tab shape"_s));
    fixture.tabs->setTabShape(TabWidget::TabShape(-1));
    QCOMPARE(fixture.tabs->tabShape(), TabWidget::Rounded);
    QVERIFY(fixture.unchanged());
}

// A handler that adds a page whenever the current one changes: QTabWidget's clear() removes page after page
// until none is left, and so never returns. TabWidget removes the pages it had and keeps those added
// meanwhile.
void tst_TabWidgetInput::clearWhileAHandlerAddsPages() {
    Fixture fixture;
    int added = 0;
    QObject::connect(fixture.tabs, &TabWidget::currentChanged, fixture.tabs, [&] {
        if (added < 1000) {
            ++added;
            fixture.tabs->addTab(new QWidget, u"Added %1"_s.arg(added));
        }
    });
    const QPointer<QWidget> first = fixture.first;
    const QPointer<QWidget> second = fixture.second;

    fixture.tabs->clear();

    QVERIFY(added < 1000);
    QCOMPARE(fixture.tabs->count(), added);
    QCOMPARE(fixture.tabs->tabBar()->count(), added);
    QCOMPARE(fixture.tabs->indexOf(first), -1);
    QCOMPARE(fixture.tabs->indexOf(second), -1);
    // Removed, not deleted, as QTabWidget leaves them.
    QVERIFY(first && second);
    for (int index = 0; index < added; ++index) {
        QCOMPARE(fixture.tabs->tabText(index), u"Added %1"_s.arg(index + 1));
    }
}

void tst_TabWidgetInput::pageDeletedByAHandlerWhileItsTabChanges_data() {
    QTest::addColumn<bool>("hide");
    QTest::newRow("current tab hidden") << true;
    QTest::newRow("current tab disabled") << false;
}

// Hiding or disabling the current tab makes another current; a handler of that deletes the page of the tab
// that changed. Nothing of the deleted page is touched after it (QTabWidget's setTabVisible() goes on with
// it), and the page that takes its index is left as it was.
void tst_TabWidgetInput::pageDeletedByAHandlerWhileItsTabChanges() {
    QFETCH(bool, hide);
    Fixture fixture;
    const QPointer<QWidget> first = fixture.first;
    QObject::connect(fixture.tabs, &TabWidget::currentChanged, fixture.tabs, [&] { delete first.data(); });

    if (hide) {
        fixture.tabs->setTabVisible(0, false);
    } else {
        fixture.tabs->setTabEnabled(0, false);
    }

    QVERIFY(!first);
    QCOMPARE(fixture.tabs->count(), 1);
    QCOMPARE(fixture.tabs->widget(0), fixture.second);
    QVERIFY(fixture.second->isEnabled());
    QVERIFY(fixture.tabs->isTabEnabled(0));
    QVERIFY(fixture.tabs->isTabVisible(0));
}

void tst_TabWidgetInput::widgetDeletedByAHandlerOfCurrentChanged_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("the first page added") << u"first page"_s;
    QTest::newRow("a tab shown when all were hidden") << u"shown again"_s;
    QTest::newRow("Ctrl+Tab with the focus nowhere") << u"ctrl tab"_s;
}

// A handler of currentChanged deletes the tab widget at once from a call that raises it before it is done
// (QTabWidget goes on with its freed self): the call touches nothing of it afterwards.
void tst_TabWidgetInput::widgetDeletedByAHandlerOfCurrentChanged() {
    QFETCH(QString, trigger);
    QWidget window;
    QPointer<TabWidget> tabs = new TabWidget(&window);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (trigger != u"first page"_s) {
        for (const QString &title : {u"First"_s, u"Second"_s}) {
            tabs->addTab(new QWidget, title);
        }
    }
    if (trigger == u"shown again"_s) {
        tabs->setTabVisible(0, false);
        tabs->setTabVisible(1, false);
    }
    QObject::connect(tabs, &TabWidget::currentChanged, tabs, [&tabs] { delete tabs.data(); });

    if (trigger == u"first page"_s) {
        const QPointer<QWidget> page = new QWidget;
        tabs->addTab(page, u"First"_s);
        QVERIFY(!page);
    } else if (trigger == u"shown again"_s) {
        tabs->setTabVisible(0, true);
    } else {
        // Nothing has the focus, so the tab widget goes on to give it to its bar.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(tabs, &press);
    }

    QVERIFY(!tabs);
}

QTEST_MAIN(tst_TabWidgetInput)
#include "tst_tabwidgetinput.moc"
