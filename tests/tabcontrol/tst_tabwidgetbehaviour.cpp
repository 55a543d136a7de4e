// The behaviour of QTabWidget that a program relies on when it swaps QTabWidget for mervane::TabWidget: its
// defaults, pages coming and going (by the API and behind the widget's back), the current page and its
// signal, the per-tab attributes, the edges and shapes, the corner widgets, the size hints, the keyboard,
// the bar's signalCount reaching the widget, moving tabs, document mode and auto-hide, the frame the style
// draws and the rectangles it gives, the protected virtuals a subclass overrides, and bad input. Built
// against QTabWidget, against TabWidget, and against TabWidget in rows.

#include "tests/tabcontrol/tabwidgetbehaviour.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A tab widget that shows its protected parts and counts the calls of its virtual notifications.
class ProbeWidget : public TabWidget {
public:
    using TabWidget::initStyleOption;
    using TabWidget::setTabBar;
    using TabWidget::TabWidget;

    QList<int> inserted;
    QList<int> removed;

protected:
    void tabInserted(int index) override {
        inserted << index;
        TabWidget::tabInserted(index);
    }
    void tabRemoved(int index) override {
        removed << index;
        TabWidget::tabRemoved(index);
    }
};

// A page whose height depends on its width, as a page of wrapped text's does.
class WrappingPage : public QWidget {
public:
    WrappingPage() {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override { return {200, 200}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return 40000 / std::max(1, width); }
};

// A page that asks for a given size.
class SizedPage : public QWidget {
public:
    explicit SizedPage(QSize hint)
        : m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// A page that counts the times it is painted.
class PaintCountingPage : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// A style that remembers the tab widget frames it was asked to draw.
class FrameRecordingStyle : public QProxyStyle {
public:
    FrameRecordingStyle()
        : QProxyStyle(u"Fusion"_s) {}
    QList<QRect> frames;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element == PE_FrameTabWidget && qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option)) {
            const_cast<FrameRecordingStyle *>(this)->frames << option->rect;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// A style whose frames are wider than Fusion's and whose tabs overlap the page more.
class WideFrameStyle : public QProxyStyle {
public:
    WideFrameStyle()
        : QProxyStyle(u"Fusion"_s) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override {
        switch (metric) {
        case PM_DefaultFrameWidth:
            return 9;
        case PM_TabBarBaseOverlap:
            return 12;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// Adds `count` empty pages named "Page 0", "Page 1", ...; returns them.
QList<QWidget *> addPages(TabWidget &tabs, int count) {
    QList<QWidget *> pages;
    for (int i = 0; i < count; ++i) {
        auto *page = new QWidget;
        page->setObjectName(u"Page %1"_s.arg(i));
        tabs.addTab(page, u"Page %1"_s.arg(i));
        pages << page;
    }
    return pages;
}

// The pages' names in order, "Page 1 Page 0" read as "1 0".
QString order(const TabWidget &tabs) {
    QStringList names;
    for (int i = 0; i < tabs.count(); ++i) {
        names << (tabs.widget(i) ? tabs.widget(i)->objectName().section(u' ', -1) : u"-"_s);
    }
    return names.join(u' ');
}

bool showAt(TabWidget &tabs, QSize size) {
    tabs.resize(size);
    tabs.show();
    return QTest::qWaitForWindowExposed(&tabs);
}

QStackedWidget *stackOf(const TabWidget &tabs) {
    return tabs.findChild<QStackedWidget *>(u"qt_tabwidget_stackedwidget"_s);
}

// The widget's parts agree: one tab for each page, and the current page is the one at the current index.
bool consistent(const TabWidget &tabs) {
    return tabs.count() == tabs.tabBar()->count() && tabs.count() == stackOf(tabs)->count() &&
           tabs.currentWidget() == tabs.widget(tabs.currentIndex());
}

bool sendKey(TabWidget &tabs, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&tabs, &press);
    return press.isAccepted();
}

QIcon solidIcon(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

class tst_TabWidgetBehaviour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void defaults();
    void propertiesRoundTrip_data();
    void propertiesRoundTrip();
    void insertTabReturnsTheIndex_data();
    void insertTabReturnsTheIndex();
    void addTabWithIcon();
    void nullPageIsRefused();
    void pageAddedTwiceMovesToItsNewPlace();
    void pageOfAnotherWidgetIsTaken();

    void firstPageBecomesCurrent();
    void insertBeforeCurrentKeepsTheCurrentPage();
    void setCurrent_data();
    void setCurrent();
    void currentPageIsTheOneShown();
    void setCurrentBeforeShow();
    void switchingPaintsTheNewPageOnce();

    void removeTab_data();
    void removeTab();
    void removeLastPageReportsNoCurrent();
    void clearKeepsThePages();
    void pageDeletedBehindItsBack_data();
    void pageDeletedBehindItsBack();
    void pageGivenAnotherParentLeaves();
    void pageDeletedInCurrentChanged();
    void pagesDieWithTheWidget();

    void tabAttributes();
    void badIndexAnswers();
    void tabEnabledReachesThePage();
    void hidingTheCurrentTab();
    void showingATabWhenAllAreHidden();

    void tabPosition_data();
    void tabPosition();
    void tabShape_data();
    void tabShape();

    void cornerWidgets_data();
    void cornerWidgets();
    void cornerWidgetReplacedOrTakenAway();
    void cornerWidgetDeleted();

    void sizeHintTakesThePagesIntoAccount();
    void minimumSizeHintTakesThePagesIntoAccount();
    void autoHiddenBarTakesNoRoom();
    void heightForWidth_data();
    void heightForWidth();

    void keyboard_data();
    void keyboard();
    void ctrlTabFromInsideReachesTheWidget_data();
    void ctrlTabFromInsideReachesTheWidget();

    void tabBarClickedReachesTheWidget();
    void tabCloseRequestedOnlyWhenClosable();
    void movedTabTakesItsPage();
    void removeTabDuringDrag();
    void forwardedOptions();
    void documentMode();
    void tabBarAutoHide();

    void frameIsThePlatformStyles();
    void partsStandWhereTheStylePutsThem_data();
    void partsStandWhereTheStylePutsThem();
    void styleChangePlacesThePartsAgain();
    void initStyleOption();
    void virtualNotifications();
    void setTabBarReplacesTheBar();
};

void tst_TabWidgetBehaviour::initTestCase() {
    // Every build sees the same style, whatever the desktop's is.
    QVERIFY(QApplication::setStyle(u"Fusion"_s));
}

void tst_TabWidgetBehaviour::defaults() {
    const auto tabs = makeTabWidget();
    QCOMPARE(tabs->count(), 0);
    QCOMPARE(tabs->currentIndex(), -1);
    QCOMPARE(tabs->currentWidget(), nullptr);
    QCOMPARE(tabs->widget(0), nullptr);
    QCOMPARE(int(tabs->tabPosition()),
             tabs->style()->styleHint(QStyle::SH_TabWidget_DefaultTabPosition, nullptr, tabs.get()));
    QCOMPARE(tabs->tabShape(), TabWidget::Rounded);
    QVERIFY(!tabs->documentMode());
    QVERIFY(!tabs->tabsClosable());
    QVERIFY(!tabs->isMovable());
    QVERIFY(!tabs->tabBarAutoHide());
    QCOMPARE(tabs->usesScrollButtons(), tabs->tabBar()->usesScrollButtons());
    QCOMPARE(tabs->elideMode(), tabs->tabBar()->elideMode());
    const int icon = tabs->style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, tabs->tabBar());
    QCOMPARE(tabs->iconSize(), QSize(icon, icon));
    QCOMPARE(tabs->focusPolicy(), Qt::TabFocus);
    QCOMPARE(tabs->focusProxy(), tabs->tabBar());
    QCOMPARE(tabs->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(tabs->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(tabs->tabBar()->parentWidget(), tabs.get());
    QCOMPARE(tabs->tabBar()->objectName(), u"qt_tabwidget_tabbar"_s);
    QVERIFY(!tabs->tabBar()->drawBase());
    QVERIFY(tabs->tabBar()->expanding());
    QVERIFY(stackOf(*tabs));
    QCOMPARE(stackOf(*tabs)->frameWidth(), 0);
    QCOMPARE(tabs->property("count").toInt(), 0);
    QCOMPARE(tabs->property("currentIndex").toInt(), -1);
    QCOMPARE(tabs->property("tabPosition").toInt(), int(tabs->tabPosition()));
}

void tst_TabWidgetBehaviour::propertiesRoundTrip_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("tabPosition") << "tabPosition"_ba << QVariant::fromValue(TabWidget::West);
    QTest::newRow("tabShape") << "tabShape"_ba << QVariant::fromValue(TabWidget::Triangular);
    QTest::newRow("iconSize") << "iconSize"_ba << QVariant(QSize(32, 32));
    QTest::newRow("elideMode") << "elideMode"_ba << QVariant::fromValue(Qt::ElideLeft);
    QTest::newRow("usesScrollButtons") << "usesScrollButtons"_ba << QVariant(false);
    QTest::newRow("documentMode") << "documentMode"_ba << QVariant(true);
    QTest::newRow("tabsClosable") << "tabsClosable"_ba << QVariant(true);
    QTest::newRow("movable") << "movable"_ba << QVariant(true);
    QTest::newRow("tabBarAutoHide") << "tabBarAutoHide"_ba << QVariant(true);
    QTest::newRow("currentIndex") << "currentIndex"_ba << QVariant(2);
}

void tst_TabWidgetBehaviour::propertiesRoundTrip() {
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    const auto tabs = makeTabWidget();
    addPages(*tabs, 3);
    QVERIFY(tabs->setProperty(name.constData(), value));
    QVariant read = tabs->property(name.constData());
    if (value.metaType().flags() & QMetaType::IsEnumeration) {
        QCOMPARE(read.toInt(), value.toInt());
    } else {
        QCOMPARE(read, value);
    }
    // The widget's own setter reached the bar where the bar has the same option.
    if (name == "movable") {
        QVERIFY(tabs->tabBar()->isMovable());
    } else if (name == "tabsClosable") {
        QVERIFY(tabs->tabBar()->tabsClosable());
    } else if (name == "currentIndex") {
        QCOMPARE(tabs->tabBar()->currentIndex(), 2);
    }
}

void tst_TabWidgetBehaviour::insertTabReturnsTheIndex_data() {
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("order");
    QTest::newRow("first") << 0 << 0 << u"x 0 1 2"_s;
    QTest::newRow("middle") << 2 << 2 << u"0 1 x 2"_s;
    QTest::newRow("at the count") << 3 << 3 << u"0 1 2 x"_s;
    QTest::newRow("past the end appends") << 99 << 3 << u"0 1 2 x"_s;
    QTest::newRow("minus one appends") << -1 << 3 << u"0 1 2 x"_s;
    QTest::newRow("negative appends") << -7 << 3 << u"0 1 2 x"_s;
}

void tst_TabWidgetBehaviour::insertTabReturnsTheIndex() {
    QFETCH(int, at);
    QFETCH(int, expected);
    QFETCH(QString, order);
    const auto tabs = makeTabWidget();
    addPages(*tabs, 3);
    auto *page = new QWidget;
    page->setObjectName(u"Page x"_s);
    QCOMPARE(tabs->insertTab(at, page, u"Page x"_s), expected);
    QCOMPARE(::order(*tabs), order);
    QCOMPARE(tabs->tabText(expected), u"Page x"_s);
    QCOMPARE(tabs->indexOf(page), expected);
    QCOMPARE(tabs->widget(expected), page);
    QCOMPARE(page->parentWidget(), stackOf(*tabs));
    QVERIFY(consistent(*tabs));
}

void tst_TabWidgetBehaviour::addTabWithIcon() {
    const auto tabs = makeTabWidget();
    QCOMPARE(tabs->addTab(new QWidget, solidIcon(Qt::red), u"Red"_s), 0);
    QCOMPARE(tabs->insertTab(0, new QWidget, solidIcon(Qt::blue), u"Blue"_s), 0);
    QCOMPARE(tabs->tabText(0), u"Blue"_s);
    QVERIFY(!tabs->tabIcon(0).isNull());
    QCOMPARE(tabs->tabIcon(1).pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(tabs->tabBar()->tabIcon(0).pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

void tst_TabWidgetBehaviour::nullPageIsRefused() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 2);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    if (!widgetIsQTabWidget) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"null page"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"null page"_s));
    }
    QCOMPARE(tabs->addTab(nullptr, u"Nothing"_s), -1);
    QCOMPARE(tabs->insertTab(0, nullptr, solidIcon(Qt::red), u"Nothing"_s), -1);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(order(*tabs), u"0 1"_s);
    QCOMPARE(changes.count(), 0);
    QVERIFY(consistent(*tabs));
}

void tst_TabWidgetBehaviour::pageAddedTwiceMovesToItsNewPlace() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QCOMPARE(tabs->addTab(pages[0], u"Again"_s), 2);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(order(*tabs), u"1 2 0"_s);
    QCOMPARE(tabs->tabText(2), u"Again"_s);
    QCOMPARE(tabs->tabText(0), u"Page 1"_s);
    QVERIFY(consistent(*tabs));
}

void tst_TabWidgetBehaviour::pageOfAnotherWidgetIsTaken() {
    QWidget other;
    auto *page = new QWidget(&other);
    page->setObjectName(u"Page x"_s);
    const auto tabs = makeTabWidget();
    addPages(*tabs, 1);
    QCOMPARE(tabs->addTab(page, u"Taken"_s), 1);
    QCOMPARE(page->parentWidget(), stackOf(*tabs));
    QVERIFY(!other.children().contains(page));
    QCOMPARE(order(*tabs), u"0 x"_s);

    // A page of another tab widget leaves that one with its tab.
    const auto first = makeTabWidget();
    const QList<QWidget *> pages = addPages(*first, 2);
    QCOMPARE(tabs->addTab(pages[1], u"From the first"_s), 2);
    QCOMPARE(first->count(), 1);
    QCOMPARE(first->indexOf(pages[1]), -1);
    QVERIFY(consistent(*first));
    QVERIFY(consistent(*tabs));
}

void tst_TabWidgetBehaviour::firstPageBecomesCurrent() {
    const auto tabs = makeTabWidget();
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->currentWidget(), pages[0]);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 0);
}

void tst_TabWidgetBehaviour::insertBeforeCurrentKeepsTheCurrentPage() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    tabs->setCurrentIndex(1);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    tabs->insertTab(0, new QWidget, u"Before"_s);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(tabs->currentWidget(), pages[1]);
    // QTabWidget moves the index without a signal: the page shown did not change.
    QCOMPARE(changes.count(), 0);
}

void tst_TabWidgetBehaviour::setCurrent_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("byWidget");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("signalCount");
    QTest::newRow("by index") << 2 << false << 2 << 1;
    QTest::newRow("by widget") << 2 << true << 2 << 1;
    QTest::newRow("the current one again") << 0 << false << 0 << 0;
    QTest::newRow("minus one ignored") << -1 << false << 0 << 0;
    QTest::newRow("the count ignored") << 3 << false << 0 << 0;
    QTest::newRow("far past the end ignored") << 1000 << false << 0 << 0;
    QTest::newRow("no page ignored") << -1 << true << 0 << 0;
}

void tst_TabWidgetBehaviour::setCurrent() {
    QFETCH(int, index);
    QFETCH(bool, byWidget);
    QFETCH(int, expected);
    QFETCH(int, signalCount);
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    if (byWidget) {
        QWidget stranger;
        tabs->setCurrentWidget(index >= 0 ? pages[index] : &stranger);
        tabs->setCurrentWidget(index >= 0 ? pages[index] : nullptr);
    } else {
        tabs->setCurrentIndex(index);
    }
    QCOMPARE(tabs->currentIndex(), expected);
    QCOMPARE(tabs->currentWidget(), pages[expected]);
    QCOMPARE(tabs->tabBar()->currentIndex(), expected);
    QCOMPARE(changes.count(), signalCount);
    if (signalCount > 0) {
        QCOMPARE(changes.at(0).at(0).toInt(), expected);
    }
    QCOMPARE(tabs->property("currentIndex").toInt(), expected);
}

void tst_TabWidgetBehaviour::currentPageIsTheOneShown() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QVERIFY(showAt(*tabs, {400, 300}));
    QVERIFY(pages[0]->isVisible());
    QVERIFY(!pages[1]->isVisible());
    tabs->setCurrentIndex(2);
    QVERIFY(pages[2]->isVisible());
    QVERIFY(!pages[0]->isVisible());
    // The page fills the stack, inside the frame.
    QCOMPARE(pages[2]->geometry(), stackOf(*tabs)->rect());
    QVERIFY(tabs->rect().contains(stackOf(*tabs)->geometry()));
}

void tst_TabWidgetBehaviour::setCurrentBeforeShow() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    tabs->setCurrentIndex(1);
    QVERIFY(showAt(*tabs, {400, 300}));
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(pages[1]->isVisible());
    QVERIFY(!pages[0]->isVisible());
    QVERIFY(tabs->tabBar()->tabRect(1).isValid());
}

void tst_TabWidgetBehaviour::switchingPaintsTheNewPageOnce() {
    const auto tabs = makeTabWidget();
    auto *first = new PaintCountingPage;
    auto *second = new PaintCountingPage;
    tabs->addTab(first, u"First"_s);
    tabs->addTab(second, u"Second"_s);
    QVERIFY(showAt(*tabs, {400, 300}));
    QTRY_VERIFY(first->paints > 0);
    // What the first show left to do is done before the switch.
    QTest::qWait(100);
    QCOMPARE(second->paints, 0);
    tabs->setCurrentIndex(1);
    QTRY_COMPARE(second->paints, 1);
    // Nothing paints it again while nothing changes.
    QTest::qWait(50);
    QCOMPARE(second->paints, 1);
}

void tst_TabWidgetBehaviour::removeTab_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("remove");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("currentPage");
    QTest::addColumn<int>("signalCount");
    QTest::newRow("the current one, the next takes its place") << 1 << 1 << u"0 2 3"_s << u"2"_s << 1;
    QTest::newRow("the current last one, the one before") << 3 << 3 << u"0 1 2"_s << u"2"_s << 1;
    QTest::newRow("one before the current") << 2 << 0 << u"1 2 3"_s << u"2"_s << 1;
    QTest::newRow("one after the current") << 1 << 3 << u"0 1 2"_s << u"1"_s << 0;
    QTest::newRow("minus one ignored") << 1 << -1 << u"0 1 2 3"_s << u"1"_s << 0;
    QTest::newRow("the count ignored") << 1 << 4 << u"0 1 2 3"_s << u"1"_s << 0;
}

void tst_TabWidgetBehaviour::removeTab() {
    QFETCH(int, current);
    QFETCH(int, remove);
    QFETCH(QString, order);
    QFETCH(QString, currentPage);
    QFETCH(int, signalCount);
    ProbeWidget tabs;
    const QList<QWidget *> pages = addPages(tabs, 4);
    tabs.setCurrentIndex(current);
    QSignalSpy changes(&tabs, &TabWidget::currentChanged);
    tabs.removed.clear();
    tabs.removeTab(remove);
    QCOMPARE(::order(tabs), order);
    QCOMPARE(tabs.currentWidget()->objectName(), u"Page "_s + currentPage);
    QCOMPARE(changes.count(), signalCount);
    QVERIFY(consistent(tabs));
    if (remove >= 0 && remove < pages.size()) {
        // The page is taken out, not deleted: it stays with the stack, hidden.
        QCOMPARE(tabs.removed, QList<int>{remove});
        QCOMPARE(pages[remove]->parentWidget(), stackOf(tabs));
        QVERIFY(pages[remove]->isHidden());
        QCOMPARE(tabs.indexOf(pages[remove]), -1);
    } else {
        QVERIFY(tabs.removed.isEmpty());
    }
}

void tst_TabWidgetBehaviour::removeLastPageReportsNoCurrent() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 1);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    tabs->removeTab(0);
    QCOMPARE(tabs->count(), 0);
    QCOMPARE(tabs->currentIndex(), -1);
    QCOMPARE(tabs->currentWidget(), nullptr);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), -1);
}

void tst_TabWidgetBehaviour::clearKeepsThePages() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 4);
    tabs->setCurrentIndex(2);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    tabs->clear();
    QCOMPARE(tabs->count(), 0);
    QCOMPARE(tabs->tabBar()->count(), 0);
    QCOMPARE(tabs->currentIndex(), -1);
    QVERIFY(!changes.isEmpty());
    QCOMPARE(changes.last().at(0).toInt(), -1);
    for (QWidget *page : pages) {
        QCOMPARE(page->parentWidget(), stackOf(*tabs));
    }
    tabs->clear();
    QCOMPARE(tabs->count(), 0);
}

void tst_TabWidgetBehaviour::pageDeletedBehindItsBack_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("currentPage");
    QTest::newRow("the current page") << 1 << 1 << u"0 2"_s << u"2"_s;
    QTest::newRow("another page") << 1 << 0 << u"1 2"_s << u"1"_s;
    QTest::newRow("the last current page") << 2 << 2 << u"0 1"_s << u"1"_s;
}

void tst_TabWidgetBehaviour::pageDeletedBehindItsBack() {
    QFETCH(int, current);
    QFETCH(int, deleted);
    QFETCH(QString, order);
    QFETCH(QString, currentPage);
    ProbeWidget tabs;
    const QList<QWidget *> pages = addPages(tabs, 3);
    tabs.setCurrentIndex(current);
    QVERIFY(showAt(tabs, {400, 300}));
    tabs.removed.clear();
    delete pages[deleted];
    QCOMPARE(::order(tabs), order);
    QCOMPARE(tabs.currentWidget()->objectName(), u"Page "_s + currentPage);
    QCOMPARE(tabs.removed, QList<int>{deleted});
    QVERIFY(tabs.currentWidget()->isVisible());
    QVERIFY(consistent(tabs));
}

void tst_TabWidgetBehaviour::pageGivenAnotherParentLeaves() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QWidget elsewhere;
    pages[1]->setParent(&elsewhere);
    QCOMPARE(order(*tabs), u"0 2"_s);
    QCOMPARE(tabs->indexOf(pages[1]), -1);
    QVERIFY(consistent(*tabs));
}

void tst_TabWidgetBehaviour::pageDeletedInCurrentChanged() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 4);
    QVERIFY(showAt(*tabs, {400, 300}));
    QPointer<QWidget> doomed = pages[2];
    QObject::connect(tabs.get(), &TabWidget::currentChanged, tabs.get(), [&](int index) {
        if (index >= 0 && tabs->widget(index) == doomed) {
            delete doomed;
        }
    });
    tabs->setCurrentIndex(2);
    QVERIFY(doomed.isNull());
    QCOMPARE(tabs->count(), 3);
    QVERIFY(tabs->currentIndex() >= 0);
    QVERIFY(consistent(*tabs));
    QVERIFY(tabs->currentWidget()->isVisible());
}

void tst_TabWidgetBehaviour::pagesDieWithTheWidget() {
    auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QPointer<QWidget> kept = pages[1];
    QPointer<QWidget> removed = pages[2];
    tabs->removeTab(2);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    tabs.reset();
    QVERIFY(kept.isNull());
    QVERIFY(removed.isNull());
}

void tst_TabWidgetBehaviour::tabAttributes() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 3);
    tabs->setTabText(1, u"Renamed"_s);
    tabs->setTabIcon(1, solidIcon(Qt::green));
    tabs->setTabToolTip(1, u"Tip"_s);
    tabs->setTabWhatsThis(1, u"What"_s);
    QCOMPARE(tabs->tabText(1), u"Renamed"_s);
    QCOMPARE(tabs->tabBar()->tabText(1), u"Renamed"_s);
    QCOMPARE(tabs->tabIcon(1).pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));
    QCOMPARE(tabs->tabToolTip(1), u"Tip"_s);
    QCOMPARE(tabs->tabBar()->tabToolTip(1), u"Tip"_s);
    QCOMPARE(tabs->tabWhatsThis(1), u"What"_s);
    QCOMPARE(tabs->tabBar()->tabWhatsThis(1), u"What"_s);
    QCOMPARE(tabs->tabText(0), u"Page 0"_s);
    QVERIFY(tabs->tabIcon(0).isNull());
}

void tst_TabWidgetBehaviour::badIndexAnswers() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 2);
    for (int bad : {-1, 2, 100}) {
        tabs->setTabText(bad, u"X"_s);
        tabs->setTabIcon(bad, solidIcon(Qt::red));
        tabs->setTabToolTip(bad, u"X"_s);
        tabs->setTabWhatsThis(bad, u"X"_s);
        tabs->setTabEnabled(bad, false);
        tabs->setTabVisible(bad, false);
        QCOMPARE(tabs->tabText(bad), QString());
        QVERIFY(tabs->tabIcon(bad).isNull());
        QCOMPARE(tabs->tabToolTip(bad), QString());
        QCOMPARE(tabs->tabWhatsThis(bad), QString());
        QVERIFY(!tabs->isTabEnabled(bad));
        QVERIFY(!tabs->isTabVisible(bad));
        QCOMPARE(tabs->widget(bad), nullptr);
    }
    QCOMPARE(tabs->indexOf(nullptr), -1);
    QWidget stranger;
    QCOMPARE(tabs->indexOf(&stranger), -1);
    QCOMPARE(tabs->tabText(0), u"Page 0"_s);
    QCOMPARE(tabs->tabText(1), u"Page 1"_s);
    QVERIFY(tabs->isTabEnabled(0) && tabs->isTabEnabled(1));
    QVERIFY(tabs->isTabVisible(0) && tabs->isTabVisible(1));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(consistent(*tabs));
}

void tst_TabWidgetBehaviour::tabEnabledReachesThePage() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    tabs->setTabEnabled(1, false);
    QVERIFY(!tabs->isTabEnabled(1));
    QVERIFY(!tabs->tabBar()->isTabEnabled(1));
    QVERIFY(!pages[1]->isEnabled());
    QVERIFY(pages[0]->isEnabled());
    tabs->setTabEnabled(1, true);
    QVERIFY(tabs->isTabEnabled(1));
    QVERIFY(pages[1]->isEnabled());
}

void tst_TabWidgetBehaviour::hidingTheCurrentTab() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QVERIFY(showAt(*tabs, {400, 300}));
    tabs->setCurrentIndex(1);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    tabs->setTabVisible(1, false);
    QVERIFY(!tabs->isTabVisible(1));
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(!pages[1]->isVisible());
    QVERIFY(pages[2]->isVisible());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 2);
    QVERIFY(tabs->tabBar()->tabRect(1).isEmpty());
}

void tst_TabWidgetBehaviour::showingATabWhenAllAreHidden() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 3);
    QVERIFY(showAt(*tabs, {400, 300}));
    for (int i = 0; i < 3; ++i) {
        tabs->setTabVisible(i, false);
    }
    for (QWidget *page : pages) {
        QVERIFY(!page->isVisible());
    }
    tabs->setTabVisible(0, true);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(pages[0]->isVisible());
}

void tst_TabWidgetBehaviour::tabPosition_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shape");
    QTest::newRow("North") << int(TabWidget::North) << int(Bar::RoundedNorth);
    QTest::newRow("South") << int(TabWidget::South) << int(Bar::RoundedSouth);
    QTest::newRow("West") << int(TabWidget::West) << int(Bar::RoundedWest);
    QTest::newRow("East") << int(TabWidget::East) << int(Bar::RoundedEast);
}

void tst_TabWidgetBehaviour::tabPosition() {
    QFETCH(int, position);
    QFETCH(int, shape);
    const auto tabs = makeTabWidget();
    addPages(*tabs, 3);
    tabs->setTabPosition(TabWidget::TabPosition(position));
    QCOMPARE(int(tabs->tabPosition()), position);
    QCOMPARE(int(tabs->tabBar()->shape()), shape);
    QVERIFY(showAt(*tabs, {400, 300}));
    const QRect bar = tabs->tabBar()->geometry();
    const QRect pages = stackOf(*tabs)->geometry();
    switch (TabWidget::TabPosition(position)) {
    case TabWidget::North:
        QVERIFY(bar.bottom() <= pages.top());
        break;
    case TabWidget::South:
        QVERIFY(bar.top() >= pages.bottom());
        break;
    case TabWidget::West:
        QVERIFY(bar.right() <= pages.left());
        break;
    case TabWidget::East:
        QVERIFY(bar.left() >= pages.right());
        break;
    }
    QVERIFY(!bar.isEmpty());
}

void tst_TabWidgetBehaviour::tabShape_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shape");
    QTest::newRow("North") << int(TabWidget::North) << int(Bar::TriangularNorth);
    QTest::newRow("South") << int(TabWidget::South) << int(Bar::TriangularSouth);
    QTest::newRow("West") << int(TabWidget::West) << int(Bar::TriangularWest);
    QTest::newRow("East") << int(TabWidget::East) << int(Bar::TriangularEast);
}

void tst_TabWidgetBehaviour::tabShape() {
    QFETCH(int, position);
    QFETCH(int, shape);
    const auto tabs = makeTabWidget();
    tabs->setTabShape(TabWidget::Triangular);
    tabs->setTabPosition(TabWidget::TabPosition(position));
    QCOMPARE(tabs->tabShape(), TabWidget::Triangular);
    QCOMPARE(int(tabs->tabBar()->shape()), shape);
    QCOMPARE(tabs->property("tabShape").toInt(), int(TabWidget::Triangular));
    tabs->setTabShape(TabWidget::Rounded);
    QCOMPARE(int(tabs->tabBar()->shape()), shape - int(Bar::TriangularNorth));
}

void tst_TabWidgetBehaviour::cornerWidgets_data() {
    QTest::addColumn<int>("corner");
    QTest::addColumn<bool>("right");
    QTest::newRow("top right") << int(Qt::TopRightCorner) << true;
    QTest::newRow("bottom right") << int(Qt::BottomRightCorner) << true;
    QTest::newRow("top left") << int(Qt::TopLeftCorner) << false;
    QTest::newRow("bottom left") << int(Qt::BottomLeftCorner) << false;
}

void tst_TabWidgetBehaviour::cornerWidgets() {
    QFETCH(int, corner);
    QFETCH(bool, right);
    const auto tabs = makeTabWidget();
    addPages(*tabs, 2);
    auto *button = new QPushButton(u"Corner"_s);
    tabs->setCornerWidget(button, Qt::Corner(corner));
    QCOMPARE(button->parentWidget(), tabs.get());
    // The top and the bottom corner on one side name the same widget.
    QCOMPARE(tabs->cornerWidget(Qt::Corner(corner)), button);
    QCOMPARE(tabs->cornerWidget(right ? Qt::TopRightCorner : Qt::TopLeftCorner), button);
    QCOMPARE(tabs->cornerWidget(right ? Qt::BottomRightCorner : Qt::BottomLeftCorner), button);
    QCOMPARE(tabs->cornerWidget(right ? Qt::TopLeftCorner : Qt::TopRightCorner), nullptr);
    QVERIFY(showAt(*tabs, {400, 300}));
    const QRect bar = tabs->tabBar()->geometry();
    const QRect place = button->geometry();
    QVERIFY(!place.isEmpty());
    QVERIFY2(!place.intersects(bar), "the corner widget stands beside the tabs");
    QVERIFY(right ? place.left() >= bar.right() : place.right() <= bar.left());
    QVERIFY(place.bottom() <= stackOf(*tabs)->geometry().top());
}

void tst_TabWidgetBehaviour::cornerWidgetReplacedOrTakenAway() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 2);
    auto *first = new QPushButton(u"First"_s);
    auto *second = new QPushButton(u"Second"_s);
    tabs->setCornerWidget(first);
    QVERIFY(showAt(*tabs, {400, 300}));
    first->show();
    const int withCorner = tabs->sizeHint().width();
    tabs->setCornerWidget(second);
    QCOMPARE(tabs->cornerWidget(), second);
    QVERIFY(first->isHidden());
    QCOMPARE(first->parentWidget(), tabs.get());
    tabs->setCornerWidget(nullptr);
    QCOMPARE(tabs->cornerWidget(), nullptr);
    QVERIFY(tabs->sizeHint().width() < withCorner);
}

void tst_TabWidgetBehaviour::cornerWidgetDeleted() {
    SKIP_IN_QTABWIDGET("Qt 6.4's QTabWidget keeps a dangling corner widget and crashes when it paints");
    const auto tabs = makeTabWidget();
    addPages(*tabs, 2);
    auto *button = new QPushButton(u"Corner"_s);
    tabs->setCornerWidget(button, Qt::TopLeftCorner);
    QVERIFY(showAt(*tabs, {400, 300}));
    const int barLeft = tabs->tabBar()->x();
    QVERIFY(barLeft > 0);
    delete button;
    QCOMPARE(tabs->cornerWidget(Qt::TopLeftCorner), nullptr);
    QTRY_COMPARE(tabs->tabBar()->x(), 0);
    QVERIFY(!tabs->grab().isNull());
    QVERIFY(tabs->sizeHint().isValid());
}

void tst_TabWidgetBehaviour::sizeHintTakesThePagesIntoAccount() {
    const auto tabs = makeTabWidget();
    tabs->addTab(new SizedPage({100, 80}), u"Small"_s);
    const QSize small = tabs->sizeHint();
    tabs->addTab(new SizedPage({500, 400}), u"Large"_s);
    const QSize large = tabs->sizeHint();
    QVERIFY(large.width() >= 500);
    QVERIFY(large.height() >= 400 + tabs->tabBar()->sizeHint().height());
    QVERIFY(large.width() > small.width() && large.height() > small.height());
    // A hidden tab's page asks for no room.
    tabs->setTabVisible(1, false);
    QCOMPARE(tabs->sizeHint(), small);
}

void tst_TabWidgetBehaviour::minimumSizeHintTakesThePagesIntoAccount() {
    const auto tabs = makeTabWidget();
    auto *page = new QWidget;
    page->setMinimumSize(300, 250);
    tabs->addTab(page, u"Page"_s);
    const QSize minimum = tabs->minimumSizeHint();
    QVERIFY(minimum.width() >= 300);
    QVERIFY(minimum.height() >= 250 + tabs->tabBar()->minimumSizeHint().height());
    tabs->setTabPosition(TabWidget::West);
    const QSize west = tabs->minimumSizeHint();
    QVERIFY(west.width() >= 300 + tabs->tabBar()->minimumSizeHint().width());
    QVERIFY(west.height() >= 250);
}

void tst_TabWidgetBehaviour::autoHiddenBarTakesNoRoom() {
    const auto tabs = makeTabWidget();
    tabs->addTab(new SizedPage({200, 150}), u"Only"_s);
    const QSize withBar = tabs->sizeHint();
    tabs->setTabBarAutoHide(true);
    QVERIFY(tabs->sizeHint().height() < withBar.height());
    QVERIFY(tabs->minimumSizeHint().height() < withBar.height());
    tabs->addTab(new SizedPage({200, 150}), u"Second"_s);
    QCOMPARE(tabs->sizeHint(), withBar);
}

void tst_TabWidgetBehaviour::heightForWidth_data() {
    QTest::addColumn<int>("position");
    QTest::newRow("North") << int(TabWidget::North);
    QTest::newRow("West") << int(TabWidget::West);
}

void tst_TabWidgetBehaviour::heightForWidth() {
    QFETCH(int, position);
    const auto tabs = makeTabWidget();
    tabs->setTabPosition(TabWidget::TabPosition(position));
    tabs->addTab(new QWidget, u"Plain"_s);
    if (!widgetInRows || position != TabWidget::North) {
        QVERIFY(!tabs->hasHeightForWidth());
    }
    tabs->addTab(new WrappingPage, u"Wrapping"_s);
    // The stack answers for its current page.
    if (!widgetInRows || position != TabWidget::North) {
        QVERIFY(!tabs->hasHeightForWidth());
    }
    tabs->setCurrentIndex(1);
    QVERIFY(tabs->hasHeightForWidth());
    const int narrow = tabs->heightForWidth(200);
    const int wide = tabs->heightForWidth(400);
    QVERIFY2(narrow > wide, "a narrower widget wraps its page higher");
    // The page's height for the width left to it, plus the tabs and the frame.
    QVERIFY(wide >= 40000 / 400 + tabs->tabBar()->sizeHint().height() * (position == TabWidget::North));
}

void tst_TabWidgetBehaviour::keyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("expected");
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Tab: next") << int(Qt::Key_Tab) << ctrl << 0 << -1 << -1 << true << 1;
    QTest::newRow("Ctrl+Tab wraps") << int(Qt::Key_Tab) << ctrl << 3 << -1 << -1 << true << 0;
    QTest::newRow("Ctrl+Shift+Tab: previous") << int(Qt::Key_Tab) << ctrlShift << 2 << -1 << -1 << true << 1;
    QTest::newRow("Ctrl+Backtab: previous")
        << int(Qt::Key_Backtab) << ctrlShift << 2 << -1 << -1 << true << 1;
    QTest::newRow("Ctrl+Shift+Tab wraps") << int(Qt::Key_Tab) << ctrlShift << 0 << -1 << -1 << true << 3;
    QTest::newRow("Ctrl+Tab passes a disabled tab") << int(Qt::Key_Tab) << ctrl << 0 << 1 << -1 << true << 2;
    QTest::newRow("Ctrl+Shift+Tab passes a disabled tab")
        << int(Qt::Key_Tab) << ctrlShift << 2 << 1 << -1 << true << 0;
    QTest::newRow("Ctrl+Tab passes a hidden tab") << int(Qt::Key_Tab) << ctrl << 0 << -1 << 1 << true << 2;
    QTest::newRow("Ctrl+PageDown is not the widget's")
        << int(Qt::Key_PageDown) << ctrl << 0 << -1 << -1 << false << 0;
    QTest::newRow("Ctrl+PageUp is not the widget's")
        << int(Qt::Key_PageUp) << ctrl << 1 << -1 << -1 << false << 1;
    QTest::newRow("Alt+Tab is not the widget's")
        << int(Qt::Key_Tab) << int(Qt::AltModifier) << 0 << -1 << -1 << false << 0;
}

void tst_TabWidgetBehaviour::keyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, disabled);
    QFETCH(int, hidden);
    QFETCH(bool, taken);
    QFETCH(int, expected);
    const auto tabs = makeTabWidget();
    addPages(*tabs, 4);
    tabs->setCurrentIndex(from);
    if (disabled >= 0) {
        tabs->setTabEnabled(disabled, false);
    }
    if (hidden >= 0) {
        tabs->setTabVisible(hidden, false);
    }
    QCOMPARE(sendKey(*tabs, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), taken);
    if (hidden >= 0) {
        EXPECT_FAIL_IN_QTABWIDGET("Qt 6.4's QTabWidget shows a hidden tab's page on Ctrl+Tab");
    }
    QCOMPARE(tabs->currentIndex(), expected);
}

void tst_TabWidgetBehaviour::ctrlTabFromInsideReachesTheWidget_data() {
    QTest::addColumn<bool>("fromTheBar");
    QTest::newRow("the tab bar") << true;
    QTest::newRow("a line edit on the page") << false;
}

void tst_TabWidgetBehaviour::ctrlTabFromInsideReachesTheWidget() {
    QFETCH(bool, fromTheBar);
    const auto tabs = makeTabWidget();
    auto *page = new QWidget;
    auto *edit = new QLineEdit(page);
    tabs->addTab(page, u"Edit"_s);
    addPages(*tabs, 2);
    QVERIFY(showAt(*tabs, {400, 300}));
    QWidget *target = fromTheBar ? static_cast<QWidget *>(tabs->tabBar()) : edit;
    QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(tabs->tabBar(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 0);
}

void tst_TabWidgetBehaviour::tabBarClickedReachesTheWidget() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 3);
    QVERIFY(showAt(*tabs, {400, 300}));
    QSignalSpy clicked(tabs.get(), &TabWidget::tabBarClicked);
    QSignalSpy doubleClicked(tabs.get(), &TabWidget::tabBarDoubleClicked);
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    const QPoint second = tabs->tabBar()->tabRect(1).center();
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, second);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(changes.count(), 1);
    QTest::mouseDClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).toInt(), 2);
}

void tst_TabWidgetBehaviour::tabCloseRequestedOnlyWhenClosable() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 3);
    QSignalSpy requests(tabs.get(), &TabWidget::tabCloseRequested);
    emit tabs->tabBar()->tabCloseRequested(1);
    QCOMPARE(requests.count(), 0);
    tabs->setTabsClosable(true);
    QVERIFY(tabs->tabsClosable());
    QVERIFY(tabs->tabBar()->tabsClosable());
    QVERIFY(showAt(*tabs, {400, 300}));
    const auto side = Bar::ButtonPosition(
        tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs->tabBar()));
    QWidget *close = tabs->tabBar()->tabButton(2, side);
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toInt(), 2);
    // Asking is all: the page stays until the program removes it.
    QCOMPARE(tabs->count(), 3);
    tabs->setTabsClosable(false);
    emit tabs->tabBar()->tabCloseRequested(1);
    QCOMPARE(requests.count(), 1);
}

void tst_TabWidgetBehaviour::movedTabTakesItsPage() {
    const auto tabs = makeTabWidget();
    const QList<QWidget *> pages = addPages(*tabs, 4);
    QVERIFY(showAt(*tabs, {400, 300}));
    tabs->setMovable(true);
    QVERIFY(tabs->isMovable());
    QVERIFY(tabs->tabBar()->isMovable());
    QSignalSpy changes(tabs.get(), &TabWidget::currentChanged);
    tabs->tabBar()->moveTab(0, 2);
    QCOMPARE(order(*tabs), u"1 2 0 3"_s);
    QCOMPARE(tabs->tabText(2), u"Page 0"_s);
    QCOMPARE(tabs->currentIndex(), 2);
    QCOMPARE(tabs->currentWidget(), pages[0]);
    QVERIFY(pages[0]->isVisible());
    QVERIFY(consistent(*tabs));
    tabs->tabBar()->moveTab(3, 0);
    QCOMPARE(order(*tabs), u"3 1 2 0"_s);
    QCOMPARE(tabs->currentWidget(), pages[0]);
    // The current page stays; its index moves, and the widget tells of each move.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toInt(), 2);
    QCOMPARE(changes.at(1).at(0).toInt(), 3);
}

void tst_TabWidgetBehaviour::removeTabDuringDrag() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 4);
    tabs->setMovable(true);
    QVERIFY(showAt(*tabs, {500, 300}));
    Bar *bar = tabs->tabBar();
    const QPoint start = bar->tabRect(0).center();
    const QPoint end = bar->tabRect(2).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(bar, start + (end - start) * step / 12);
    }
    // The drag may have moved the tabs already: whatever page is first now goes.
    const QString removedName = tabs->widget(0)->objectName();
    tabs->removeTab(0);
    for (int step = 7; step <= 12; ++step) {
        QTest::mouseMove(bar, start + (end - start) * step / 12);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
    QCOMPARE(tabs->count(), 3);
    QVERIFY(consistent(*tabs));
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) {
        texts << tabs->tabText(i);
        QCOMPARE(tabs->tabText(i), tabs->widget(i)->objectName());
    }
    QVERIFY(!texts.contains(removedName));
}

void tst_TabWidgetBehaviour::forwardedOptions() {
    SKIP_IN_ROWS("scroll buttons belong to a single scrolling line");
    const auto tabs = makeTabWidget();
    tabs->setElideMode(Qt::ElideMiddle);
    QCOMPARE(tabs->elideMode(), Qt::ElideMiddle);
    QCOMPARE(tabs->tabBar()->elideMode(), Qt::ElideMiddle);
    tabs->setIconSize({24, 24});
    QCOMPARE(tabs->iconSize(), QSize(24, 24));
    QCOMPARE(tabs->tabBar()->iconSize(), QSize(24, 24));
    tabs->setUsesScrollButtons(false);
    QVERIFY(!tabs->usesScrollButtons());
    QVERIFY(!tabs->tabBar()->usesScrollButtons());
    tabs->setUsesScrollButtons(true);
    QVERIFY(tabs->tabBar()->usesScrollButtons());
    tabs->setProperty("elideMode", QVariant::fromValue(Qt::ElideRight));
    QCOMPARE(tabs->tabBar()->elideMode(), Qt::ElideRight);
}

void tst_TabWidgetBehaviour::documentMode() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 2);
    tabs->setDocumentMode(true);
    QVERIFY(tabs->documentMode());
    QVERIFY(tabs->tabBar()->documentMode());
    QVERIFY(tabs->tabBar()->drawBase());
    QVERIFY(!tabs->tabBar()->expanding());
    ProbeWidget probe;
    probe.setDocumentMode(true);
    QStyleOptionTabWidgetFrame option;
    probe.initStyleOption(&option);
    QCOMPARE(option.lineWidth, 0);
    tabs->setDocumentMode(false);
    QVERIFY(!tabs->tabBar()->documentMode());
    QVERIFY(!tabs->tabBar()->drawBase());
    QVERIFY(tabs->tabBar()->expanding());
    QVERIFY(showAt(*tabs, {300, 200}));
    QVERIFY(!tabs->grab().isNull());
}

void tst_TabWidgetBehaviour::tabBarAutoHide() {
    const auto tabs = makeTabWidget();
    addPages(*tabs, 1);
    tabs->setTabBarAutoHide(true);
    QVERIFY(tabs->tabBarAutoHide());
    QVERIFY(tabs->tabBar()->autoHide());
    QVERIFY(showAt(*tabs, {300, 200}));
    QVERIFY(!tabs->tabBar()->isVisible());
    addPages(*tabs, 1);
    QVERIFY(tabs->tabBar()->isVisible());
    tabs->removeTab(1);
    QVERIFY(!tabs->tabBar()->isVisible());
    // The page takes the bar's room.
    QTRY_VERIFY(stackOf(*tabs)->geometry().top() < tabs->tabBar()->sizeHint().height());
}

void tst_TabWidgetBehaviour::frameIsThePlatformStyles() {
    FrameRecordingStyle style;
    const auto tabs = makeTabWidget<ProbeWidget>();
    tabs->setStyle(&style);
    addPages(*tabs, 2);
    QVERIFY(showAt(*tabs, {300, 200}));
    style.frames.clear();
    tabs->repaint();
    QVERIFY(!style.frames.isEmpty());
    QStyleOptionTabWidgetFrame option;
    tabs->initStyleOption(&option);
    QCOMPARE(style.frames.last(), style.subElementRect(QStyle::SE_TabWidgetTabPane, &option, tabs.get()));
    // Document mode draws no frame.
    tabs->setDocumentMode(true);
    style.frames.clear();
    tabs->repaint();
    QVERIFY(style.frames.isEmpty());
    tabs->setStyle(nullptr);
}

void tst_TabWidgetBehaviour::partsStandWhereTheStylePutsThem_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("documentMode");
    QTest::newRow("North") << int(TabWidget::North) << false;
    QTest::newRow("South") << int(TabWidget::South) << false;
    QTest::newRow("West") << int(TabWidget::West) << false;
    QTest::newRow("East") << int(TabWidget::East) << false;
    QTest::newRow("North, document mode") << int(TabWidget::North) << true;
    QTest::newRow("East, document mode") << int(TabWidget::East) << true;
}

void tst_TabWidgetBehaviour::partsStandWhereTheStylePutsThem() {
    QFETCH(int, position);
    QFETCH(bool, documentMode);
    const auto tabs = makeTabWidget<ProbeWidget>();
    addPages(*tabs, 3);
    tabs->setTabPosition(TabWidget::TabPosition(position));
    tabs->setDocumentMode(documentMode);
    auto *left = new QPushButton(u"L"_s);
    auto *right = new QPushButton(u"R"_s);
    tabs->setCornerWidget(left, Qt::TopLeftCorner);
    tabs->setCornerWidget(right, Qt::TopRightCorner);
    QVERIFY(showAt(*tabs, {420, 320}));
    QStyleOptionTabWidgetFrame option;
    tabs->initStyleOption(&option);
    QStyle *style = tabs->style();
    QCOMPARE(tabs->tabBar()->geometry(),
             style->subElementRect(QStyle::SE_TabWidgetTabBar, &option, tabs.get()));
    QCOMPARE(stackOf(*tabs)->geometry(),
             style->subElementRect(QStyle::SE_TabWidgetTabContents, &option, tabs.get()));
    QCOMPARE(left->geometry(), style->subElementRect(QStyle::SE_TabWidgetLeftCorner, &option, tabs.get()));
    QCOMPARE(right->geometry(), style->subElementRect(QStyle::SE_TabWidgetRightCorner, &option, tabs.get()));
}

void tst_TabWidgetBehaviour::styleChangePlacesThePartsAgain() {
    WideFrameStyle style;
    const auto tabs = makeTabWidget<ProbeWidget>();
    addPages(*tabs, 3);
    QVERIFY(showAt(*tabs, {400, 300}));
    const QRect before = stackOf(*tabs)->geometry();
    tabs->setStyle(&style);
    QStyleOptionTabWidgetFrame option;
    tabs->initStyleOption(&option);
    QCOMPARE(option.lineWidth, 9);
    QTRY_COMPARE(stackOf(*tabs)->geometry(),
                 style.subElementRect(QStyle::SE_TabWidgetTabContents, &option, tabs.get()));
    QVERIFY(stackOf(*tabs)->geometry() != before);
    tabs->setStyle(nullptr);
}

void tst_TabWidgetBehaviour::initStyleOption() {
    ProbeWidget tabs;
    addPages(tabs, 3);
    tabs.setTabPosition(TabWidget::South);
    tabs.setTabShape(TabWidget::Triangular);
    auto *corner = new QPushButton(u"Corner"_s);
    tabs.setCornerWidget(corner);
    tabs.setCurrentIndex(1);
    QVERIFY(showAt(tabs, {400, 300}));
    QStyleOptionTabWidgetFrame option;
    tabs.initStyleOption(&option);
    QCOMPARE(option.shape, QTabBar::TriangularSouth);
    QCOMPARE(option.lineWidth, tabs.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &tabs));
    QCOMPARE(option.tabBarRect, tabs.tabBar()->geometry());
    QCOMPARE(option.selectedTabRect, tabs.tabBar()->tabRect(1).translated(tabs.tabBar()->pos()));
    QCOMPARE(option.rightCornerWidgetSize.width(), corner->sizeHint().width());
    QVERIFY(option.rightCornerWidgetSize.height() <= corner->sizeHint().height());
    QCOMPARE(option.leftCornerWidgetSize, QSize(0, 0));
    QCOMPARE(option.rect, tabs.rect());
    if (!widgetInRows) {
        QCOMPARE(option.tabBarSize, tabs.tabBar()->sizeHint());
    }
    tabs.initStyleOption(nullptr);
}

void tst_TabWidgetBehaviour::virtualNotifications() {
    ProbeWidget tabs;
    addPages(tabs, 3);
    QCOMPARE(tabs.inserted, (QList<int>{0, 1, 2}));
    tabs.insertTab(1, new QWidget, u"Inserted"_s);
    QCOMPARE(tabs.inserted.last(), 1);
    tabs.removeTab(2);
    QCOMPARE(tabs.removed, QList<int>{2});
    delete tabs.widget(0);
    QCOMPARE(tabs.removed, (QList<int>{2, 0}));
    tabs.clear();
    QCOMPARE(tabs.removed, (QList<int>{2, 0, 0, 0}));
}

void tst_TabWidgetBehaviour::setTabBarReplacesTheBar() {
    ProbeWidget tabs;
    QPointer<Bar> original = tabs.tabBar();
    auto *bar = new Bar;
    bar->setObjectName(u"mine"_s);
    bar->setTabsClosable(true);
    tabs.setTabBar(bar);
    QVERIFY(original.isNull());
    QCOMPARE(tabs.tabBar(), bar);
    QCOMPARE(bar->parentWidget(), &tabs);
    QCOMPARE(tabs.focusProxy(), bar);
    const QList<QWidget *> pages = addPages(tabs, 3);
    QCOMPARE(bar->count(), 3);
    QSignalSpy changes(&tabs, &TabWidget::currentChanged);
    QSignalSpy requests(&tabs, &TabWidget::tabCloseRequested);
    bar->setCurrentIndex(2);
    QCOMPARE(tabs.currentWidget(), pages[2]);
    QCOMPARE(changes.count(), 1);
    // A closable bar's requests reach the widget.
    emit bar->tabCloseRequested(0);
    QCOMPARE(requests.count(), 1);
}

QTEST_MAIN(tst_TabWidgetBehaviour)
#include "tst_tabwidgetbehaviour.moc"
