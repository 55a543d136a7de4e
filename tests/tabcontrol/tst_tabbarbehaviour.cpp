// The behaviour of QTabBar that a program relies on when it swaps QTabBar for mervane::TabBar: its defaults
// and the style's say in them, the size hints, the selection as tabs come, go, hide, are disabled and move,
// the signals with their counts and arguments, the mouse, the keyboard and the wheel, the close and side
// buttons, the scroll buttons and where the view stays scrolled, drags, style sheets, the protected virtuals
// a subclass overrides, and every index-taking call given a bad index. Built against QTabBar, against TabBar
// on one line, and against TabBar in rows (where the checks about scrolling one line are skipped).

#include "tests/tabcontrol/tabbarbehaviour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTab>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

// A bar that shows its protected parts and counts the calls of its virtual notifications.
class ProbeBar : public Bar {
public:
    using Bar::Bar;
    using Bar::initStyleOption;
    using Bar::minimumTabSizeHint;
    using Bar::tabSizeHint;

    QList<int> inserted;
    QList<int> removed;
    int layoutChanges = 0;

protected:
    void tabInserted(int index) override {
        inserted << index;
        Bar::tabInserted(index);
    }
    void tabRemoved(int index) override {
        removed << index;
        Bar::tabRemoved(index);
    }
    void tabLayoutChange() override {
        ++layoutChanges;
        Bar::tabLayoutChange();
    }
};

// A bar whose subclass decides every tab's size: its preferred width grows with the index, and its
// smallest width is the same for every tab.
class SizedBar : public Bar {
public:
    using Bar::Bar;
    int minimumWidth = 24;

protected:
    QSize tabSizeHint(int index) const override { return {60 + 10 * index, 30}; }
    QSize minimumTabSizeHint(int) const override { return {minimumWidth, 30}; }
};

void addTabs(Bar &bar, int count, const QString &pattern = u"Tab %1"_s) {
    for (int i = 0; i < count; ++i) {
        bar.addTab(pattern.arg(i));
    }
}

// The tabs' texts in order: "Tab 1 Tab 0 Tab 2" reads as "1 0 2" for tabs made by addTabs.
QString order(const Bar &bar) {
    QStringList texts;
    for (int i = 0; i < bar.count(); ++i) {
        texts << bar.tabText(i).section(u' ', -1);
    }
    return texts.join(u' ');
}

// Shows a bar as a window of its own, `width` wide and as high as it asks to be.
bool showAt(Bar &bar, int width) {
    // A bar without tabs asks for no height; it still needs some to be shown.
    bar.resize(width, std::max(bar.sizeHint().height(), 20));
    bar.show();
    return QTest::qWaitForWindowExposed(&bar);
}

// The bar's scroll position as a program sees it: where the first tab lies.
int firstTabLeft(const Bar &bar) {
    return bar.tabRect(0).left();
}

// Ten wide tabs in a bar that shows about two and a half of them, scrolled three steps to the right with
// its scroll button while the first tab stays current.
struct ScrolledBar {
    std::unique_ptr<Bar> bar = makeBar();

    bool scroll() {
        bar->setElideMode(Qt::ElideNone);
        bar->setUsesScrollButtons(true);
        addTabs(*bar, 10, u"Tab number %1"_s);
        if (!showAt(*bar, 300)) {
            return false;
        }
        auto *right = bar->findChild<QAbstractButton *>(u"ScrollRightButton"_s);
        if (!right) {
            return false;
        }
        for (int step = 0; step < 3; ++step) {
            right->click();
        }
        return firstTabLeft(*bar) < 0 && bar->currentIndex() == 0;
    }
};

QIcon solidIcon(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

Bar::ButtonPosition closeSide(const Bar &bar) {
    return Bar::ButtonPosition(bar.style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &bar));
}

Bar::ButtonPosition otherSide(Bar::ButtonPosition side) {
    return side == Bar::LeftSide ? Bar::RightSide : Bar::LeftSide;
}

// The style sheet selector of the bar's class: a namespaced class is written with "--" for "::".
QString selectorOf(const Bar &bar) {
    return QString::fromLatin1(bar.metaObject()->className()).replace(u"::"_s, u"--"_s);
}

// Sends a key press straight to the bar and tells whether the bar kept it (true) or passed it on.
bool pressKey(Bar &bar, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &press);
    return press.isAccepted();
}

// Sends one notch of a plain mouse wheel (no pixel deltas) and tells whether the bar kept the event.
bool turnWheel(Bar &bar, QPoint angleDelta) {
    const QPointF at = QRectF(bar.rect()).center();
    QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&bar, &wheel);
    return wheel.isAccepted();
}

// Moves a pressed pointer from one point to another in small steps, as a hand does.
void dragThrough(QWidget &widget, QPoint from, QPoint to) {
    const int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(&widget, from + (to - from) * step / steps);
    }
}

} // namespace

class tst_TabBarBehaviour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void defaults();
    void shapeLaysTabsAlongItsEdge_data();
    void shapeLaysTabsAlongItsEdge();
    void iconSize_data();
    void iconSize();
    void elideModeDefaultsFromTheStyle_data();
    void elideModeDefaultsFromTheStyle();
    void elidedTextReachesTheStyle_data();
    void elidedTextReachesTheStyle();
    void usesScrollButtonsDefaultsFromTheStyle_data();
    void usesScrollButtonsDefaultsFromTheStyle();
    void sizeHintsFollowTabsElidingAndScrolling();
    void expandingStretchesTabsOverTheBar();

    void currentChanged_data();
    void currentChanged();
    void badCurrentIndexIsIgnored_data();
    void badCurrentIndexIsIgnored();
    void disabledAndHiddenTabsCanBeMadeCurrent();
    void insertAtCurrentIndexKeepsTheCurrentTab();
    void insertAfterCurrentIndexPositions();
    void insertAtABadIndexAppends_data();
    void insertAtABadIndexAppends();
    void removeTab_data();
    void removeTab();
    void removeLastTabReportsNoCurrent();
    void selectionBehaviorOnRemove_data();
    void selectionBehaviorOnRemove();
    void removeFromInsideCurrentChanged();
    void hideOrDisableTab_data();
    void hideOrDisableTab();
    void hideAllTabs();
    void moveTab_data();
    void moveTab();
    void moveTabCarriesItsButtons();

    void tabAttributes();
    void toolTipOfTheTabUnderThePointer();
    void badIndexAnswers_data();
    void badIndexAnswers();
    void badIndexChangesNothing_data();
    void badIndexChangesNothing();
    void tabAtAndTabRect();

    void tabBarClicked_data();
    void tabBarClicked();
    void clickOnDisabledTabSelectsNothing();
    void closeButtonRequestsClose();
    void closeButtonsComeAndGoWithTabsClosable();
    void middleClickRequestsCloseOfClosableTab();
    void middleClickDoesNotCloseWhenNotClosable();
    void tabButton_data();
    void tabButton();

    void keyboard_data();
    void keyboard();
    void rightKeySkipsHiddenTab();
    void wheel_data();
    void wheel();
    void wheelSkipsHiddenTab();
    void touchpadScrollsTheLineWithoutSelecting();

    void scrollButtons();
    void scrollButtonsHiddenWhenNotUsed();
    void scrollPositionKeptOnResize();
    void scrollPositionKeptOnRename();
    void scrollPositionKeptOnRemoval();

    void changeCurrentOnDrag_data();
    void changeCurrentOnDrag();
    void autoHide();
    void documentModeReachesTheStyle();
    void drawBaseDrawsTheBaseLine();
    void movableDragMovesTheTab_data();
    void movableDragMovesTheTab();
    void dragDoesNothingWhenNotMovable();

    void styleSheetSelectedTabFontGrowsTheTab();
    void subclassTabSizeHintSetsTabRect();
    void subclassMinimumTabSizeHintSetsMinimumSize();
    void virtualNotifications();
    void initStyleOption_data();
    void initStyleOption();
};

void tst_TabBarBehaviour::initTestCase() {
    // Both builds see the same style, whatever the desktop's is.
    QVERIFY(QApplication::setStyle(u"Fusion"_s));
}

void tst_TabBarBehaviour::defaults() {
    const auto bar = makeBar();
    QCOMPARE(bar->count(), 0);
    QCOMPARE(bar->currentIndex(), -1);
    QCOMPARE(bar->shape(), Bar::RoundedNorth);
    QVERIFY(bar->drawBase());
    QVERIFY(!bar->tabsClosable());
    QCOMPARE(bar->selectionBehaviorOnRemove(), Bar::SelectRightTab);
    QVERIFY(bar->expanding());
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->documentMode());
    QVERIFY(!bar->autoHide());
    QVERIFY(!bar->changeCurrentOnDrag());
    const int icon = bar->style()->pixelMetric(QStyle::PM_TabBarIconSize, nullptr, bar.get());
    QCOMPARE(bar->iconSize(), QSize(icon, icon));
    QCOMPARE(bar->property("count").toInt(), 0);
    QCOMPARE(bar->property("currentIndex").toInt(), -1);
}

void tst_TabBarBehaviour::shapeLaysTabsAlongItsEdge_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("RoundedNorth") << int(Bar::RoundedNorth) << false;
    QTest::newRow("RoundedSouth") << int(Bar::RoundedSouth) << false;
    QTest::newRow("RoundedWest") << int(Bar::RoundedWest) << true;
    QTest::newRow("RoundedEast") << int(Bar::RoundedEast) << true;
    QTest::newRow("TriangularNorth") << int(Bar::TriangularNorth) << false;
    QTest::newRow("TriangularSouth") << int(Bar::TriangularSouth) << false;
    QTest::newRow("TriangularWest") << int(Bar::TriangularWest) << true;
    QTest::newRow("TriangularEast") << int(Bar::TriangularEast) << true;
}

void tst_TabBarBehaviour::shapeLaysTabsAlongItsEdge() {
    QFETCH(int, shape);
    QFETCH(bool, vertical);
    const auto bar = makeBar();
    addTabs(*bar, 3);
    bar->setShape(Bar::Shape(shape));
    QCOMPARE(int(bar->shape()), shape);
    QCOMPARE(bar->property("shape").toInt(), shape);
    bar->resize(bar->sizeHint());
    const QRect first = bar->tabRect(0);
    const QRect second = bar->tabRect(1);
    if (vertical) {
        QCOMPARE(second.left(), first.left());
        QVERIFY2(second.top() >= first.bottom(), "the next tab lies below");
        QVERIFY(bar->sizeHint().height() > bar->sizeHint().width());
    } else {
        QCOMPARE(second.top(), first.top());
        QVERIFY2(second.left() >= first.right(), "the next tab lies to the right");
        QVERIFY(bar->sizeHint().width() > bar->sizeHint().height());
    }
}

void tst_TabBarBehaviour::iconSize_data() {
    QTest::addColumn<int>("setTo");
    QTest::addColumn<int>("expected");
    QStyle *style = QApplication::style();
    const int standard = style->pixelMetric(QStyle::PM_TabBarIconSize);
    const int small = style->pixelMetric(QStyle::PM_SmallIconSize);
    const int large = style->pixelMetric(QStyle::PM_LargeIconSize);
    QTest::newRow("invalid means the style's") << -1 << standard;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("the style's") << standard << standard;
    QTest::newRow("small") << small << small;
    QTest::newRow("large") << large << large;
}

void tst_TabBarBehaviour::iconSize() {
    QFETCH(int, setTo);
    QFETCH(int, expected);
    const auto bar = makeBar();
    bar->setIconSize(QSize(setTo, setTo));
    QCOMPARE(bar->iconSize(), QSize(expected, expected));
}

void tst_TabBarBehaviour::elideModeDefaultsFromTheStyle_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    const int styles = QApplication::style()->styleHint(QStyle::SH_TabBar_ElideMode);
    QTest::newRow("unset, the style's") << false << 0 << styles;
    QTest::newRow("set to the style's") << true << styles << styles;
    QTest::newRow("none") << true << int(Qt::ElideNone) << int(Qt::ElideNone);
    QTest::newRow("left") << true << int(Qt::ElideLeft) << int(Qt::ElideLeft);
    QTest::newRow("middle") << true << int(Qt::ElideMiddle) << int(Qt::ElideMiddle);
    QTest::newRow("right") << true << int(Qt::ElideRight) << int(Qt::ElideRight);
}

void tst_TabBarBehaviour::elideModeDefaultsFromTheStyle() {
    QFETCH(bool, set);
    QFETCH(int, mode);
    QFETCH(int, expected);
    const auto bar = makeBar();
    if (set) {
        bar->setElideMode(Qt::TextElideMode(mode));
    }
    QCOMPARE(int(bar->elideMode()), expected);
    // A style sheet that says nothing of eliding leaves the mode as it was.
    bar->setStyleSheet(u"QWidget { background-color: #ABA8A6; }"_s);
    QCOMPARE(int(bar->elideMode()), expected);
}

void tst_TabBarBehaviour::elidedTextReachesTheStyle_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<QString>("ends");
    // How much of each end is kept depends on the font; these parts are kept by any font at this width.
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("none") << int(Qt::ElideNone) << u"A rather long caption"_s << u"for one tab"_s;
    QTest::newRow("left") << int(Qt::ElideLeft) << ellipsis << u"one tab"_s;
    QTest::newRow("middle") << int(Qt::ElideMiddle) << u"A r"_s << u"tab"_s;
    QTest::newRow("right") << int(Qt::ElideRight) << u"A rather"_s << ellipsis;
}

void tst_TabBarBehaviour::elidedTextReachesTheStyle() {
    QFETCH(int, mode);
    QFETCH(QString, starts);
    QFETCH(QString, ends);
    const QString caption = u"A rather long caption for one tab"_s;
    auto bar = makeBar<ProbeBar>();
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::TextElideMode(mode));
    bar->addTab(caption);
    QVERIFY(showAt(*bar, 120));
    QStyleOptionTab option;
    bar->initStyleOption(&option, 0);
    QVERIFY2(option.text.startsWith(starts) && option.text.endsWith(ends), qPrintable(option.text));
    if (mode == Qt::ElideNone) {
        QCOMPARE(option.text, caption);
    } else {
        QCOMPARE(option.text.count(QChar(0x2026)), 1);
        QVERIFY(option.text.size() < caption.size());
    }
    // Eliding is for drawing only: the tab keeps its whole text.
    QCOMPARE(bar->tabText(0), caption);
}

void tst_TabBarBehaviour::usesScrollButtonsDefaultsFromTheStyle_data() {
    QTest::addColumn<bool>("set");
    QTest::addColumn<bool>("uses");
    QTest::addColumn<bool>("expected");
    const bool styles = !QApplication::style()->styleHint(QStyle::SH_TabBar_PreferNoArrows);
    QTest::newRow("unset, the style's") << false << false << styles;
    QTest::newRow("set to the style's") << true << styles << styles;
    QTest::newRow("no") << true << false << false;
    QTest::newRow("yes") << true << true << true;
}

void tst_TabBarBehaviour::usesScrollButtonsDefaultsFromTheStyle() {
    QFETCH(bool, set);
    QFETCH(bool, uses);
    QFETCH(bool, expected);
    const auto bar = makeBar();
    if (set) {
        bar->setUsesScrollButtons(uses);
    }
    QCOMPARE(bar->usesScrollButtons(), expected);
    bar->setStyleSheet(u"QWidget { background-color: #ABA8A6; }"_s);
    QCOMPARE(bar->usesScrollButtons(), expected);
}

void tst_TabBarBehaviour::sizeHintsFollowTabsElidingAndScrolling() {
    SKIP_IN_ROWS("in rows the minimum width is not the width of one line of tabs");
    const auto bar = makeBar();
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideNone);
    bar->addTab(u"Tab number 0"_s);
    const int oneTab = bar->sizeHint().width();
    addTabs(*bar, 11, u"Tab number %1"_s);

    // Neither eliding nor scrolling: the bar must be as wide as all its tabs.
    QVERIFY(bar->sizeHint().width() > 10 * oneTab);
    QCOMPARE(bar->minimumSizeHint().width(), bar->sizeHint().width());
    const int allTabs = bar->sizeHint().width();

    // Scrolling: the minimum is about one tab, the preferred width is unchanged.
    bar->setUsesScrollButtons(true);
    QVERIFY(bar->minimumSizeHint().width() < 2 * oneTab);
    QCOMPARE(bar->sizeHint().width(), allTabs);

    // Eliding: the minimum shrinks below the preferred width, which is unchanged.
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideRight);
    const int elidedMinimum = bar->minimumSizeHint().width();
    QVERIFY(elidedMinimum < allTabs);
    QCOMPARE(bar->sizeHint().width(), allTabs);

    // A longer tab grows both.
    bar->addTab(u"This is a tab with a very long title indeed"_s);
    QVERIFY(bar->minimumSizeHint().width() > elidedMinimum);
    QVERIFY(bar->sizeHint().width() > allTabs);
}

void tst_TabBarBehaviour::expandingStretchesTabsOverTheBar() {
    SKIP_IN_ROWS("in rows expanding fills each row, not the one line this measures");
    const auto bar = makeBar();
    addTabs(*bar, 3);
    QVERIFY(showAt(*bar, 600));
    const QSize hint = bar->sizeHint();
    QVERIFY(hint.width() < bar->width() / 2);
    QVERIFY(bar->expanding());
    QCOMPARE(bar->tabRect(0).left(), 0);
    QCOMPARE(bar->tabRect(2).right(), bar->width() - 1);
    QCOMPARE(bar->tabRect(1).left(), bar->tabRect(0).right() + 1);

    // Not expanding, the tabs keep the widths they ask for, packed from the start.
    bar->setExpanding(false);
    QVERIFY(!bar->expanding());
    QCOMPARE(bar->tabRect(0).left(), 0);
    QCOMPARE(bar->tabRect(2).right() + 1, hint.width());
    // Expanding is about the room beyond the tabs; what the bar asks for stays the same.
    QCOMPARE(bar->sizeHint(), hint);
}

void tst_TabBarBehaviour::currentChanged_data() {
    QTest::addColumn<int>("select");
    QTest::addColumn<QList<int>>("signalled");
    QTest::newRow("another tab") << 1 << QList<int>{0, 1};
    QTest::newRow("the current tab") << 0 << QList<int>{0};
}

void tst_TabBarBehaviour::currentChanged() {
    QFETCH(int, select);
    QFETCH(QList<int>, signalled);
    const auto bar = makeBar();
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    addTabs(*bar, 2);
    QCOMPARE(bar->currentIndex(), 0);
    bar->setCurrentIndex(select);
    QCOMPARE(bar->currentIndex(), select);
    QList<int> arguments;
    for (const auto &change : changes) {
        arguments << change.at(0).toInt();
    }
    QCOMPARE(arguments, signalled);
}

void tst_TabBarBehaviour::badCurrentIndexIsIgnored_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << 3 << -1;
    QTest::newRow("count") << 3 << 3;
    QTest::newRow("INT_MAX") << 3 << INT_MAX;
    QTest::newRow("INT_MIN") << 3 << INT_MIN;
    QTest::newRow("0 of none") << 0 << 0;
    QTest::newRow("-1 of none") << 0 << -1;
}

void tst_TabBarBehaviour::badCurrentIndexIsIgnored() {
    QFETCH(int, tabs);
    QFETCH(int, index);
    const auto bar = makeBar();
    addTabs(*bar, tabs);
    if (tabs > 1) {
        bar->setCurrentIndex(1);
    }
    const int before = bar->currentIndex();
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    bar->setCurrentIndex(index);
    QCOMPARE(bar->currentIndex(), before);
    QCOMPARE(changes.count(), 0);
}

void tst_TabBarBehaviour::disabledAndHiddenTabsCanBeMadeCurrent() {
    // Only the user is kept off a disabled or hidden tab; a program may select either.
    const auto bar = makeBar();
    addTabs(*bar, 4);
    bar->setTabEnabled(2, false);
    bar->setTabVisible(3, false);
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    bar->setCurrentIndex(2);
    QCOMPARE(bar->currentIndex(), 2);
    bar->setCurrentIndex(3);
    QCOMPARE(bar->currentIndex(), 3);
    QCOMPARE(changes.count(), 2);
}

void tst_TabBarBehaviour::insertAtCurrentIndexKeepsTheCurrentTab() {
    const auto bar = makeBar();
    bar->addTab(u"Tab 1"_s);
    QCOMPARE(bar->currentIndex(), 0);
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    bar->insertTab(0, u"Tab 2"_s);
    QCOMPARE(bar->currentIndex(), 1);
    bar->insertTab(0, u"Tab 3"_s);
    QCOMPARE(bar->currentIndex(), 2);
    bar->insertTab(2, u"Tab 4"_s);
    QCOMPARE(bar->currentIndex(), 3);
    bar->insertTab(4, u"Tab 5"_s);
    QCOMPARE(bar->currentIndex(), 3);
    QCOMPARE(bar->tabText(bar->currentIndex()), u"Tab 1"_s);
    // The same tab stays current, so nothing is said.
    QCOMPARE(changes.count(), 0);
}

void tst_TabBarBehaviour::insertAfterCurrentIndexPositions() {
    auto bar = makeBar<ProbeBar>();
    bar->resize(800, 40);
    const auto positions = [&bar] {
        QList<int> found;
        for (int i = 0; i < bar->count(); ++i) {
            QStyleOptionTab option;
            bar->initStyleOption(&option, i);
            found << int(option.position);
        }
        return found;
    };
    const int beginning = QStyleOptionTab::Beginning;
    const int middle = QStyleOptionTab::Middle;
    const int end = QStyleOptionTab::End;
    bar->addTab(u"Tab 10"_s);
    QCOMPARE(positions(), QList<int>{int(QStyleOptionTab::OnlyOneTab)});
    bar->addTab(u"Tab 20"_s);
    QCOMPARE(positions(), (QList<int>{beginning, end}));
    bar->insertTab(1, u"Tab 15"_s);
    QCOMPARE(positions(), (QList<int>{beginning, middle, end}));
    bar->insertTab(3, u"Tab 30"_s);
    QCOMPARE(positions(), (QList<int>{beginning, middle, middle, end}));
    bar->insertTab(3, u"Tab 25"_s);
    QCOMPARE(positions(), (QList<int>{beginning, middle, middle, middle, end}));
    QCOMPARE(order(*bar), u"10 15 20 25 30"_s);
}

void tst_TabBarBehaviour::insertAtABadIndexAppends_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count + 1") << 4;
    QTest::newRow("INT_MAX") << INT_MAX;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void tst_TabBarBehaviour::insertAtABadIndexAppends() {
    QFETCH(int, index);
    const auto bar = makeBar();
    addTabs(*bar, 3);
    QCOMPARE(bar->insertTab(index, u"Tab 9"_s), 3);
    QCOMPARE(order(*bar), u"0 1 2 9"_s);
    QCOMPARE(bar->insertTab(index, solidIcon(Qt::red), u"Tab 8"_s), 4);
    QCOMPARE(order(*bar), u"0 1 2 9 8"_s);
    QVERIFY(!bar->tabIcon(4).isNull());
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_TabBarBehaviour::removeTab_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("remove");
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<int>("expected");
    QTest::newRow("the last, first current") << 0 << 2 << 0 << 0;
    QTest::newRow("the last and current") << 2 << 2 << 1 << 1;
    QTest::newRow("the middle, last current") << 2 << 1 << 1 << 1;
    QTest::newRow("the middle and current") << 1 << 1 << 1 << 1;
    QTest::newRow("the first, last current") << 2 << 0 << 1 << 1;
    QTest::newRow("-1") << 1 << -1 << 0 << 1;
    QTest::newRow("count") << 1 << 3 << 0 << 1;
    QTest::newRow("INT_MAX") << 1 << INT_MAX << 0 << 1;
}

void tst_TabBarBehaviour::removeTab() {
    QFETCH(int, current);
    QFETCH(int, remove);
    QFETCH(int, signalCount);
    QFETCH(int, expected);
    const auto bar = makeBar();
    addTabs(*bar, 3);
    bar->setCurrentIndex(current);
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    bar->removeTab(remove);
    QCOMPARE(changes.count(), signalCount);
    if (signalCount > 0) {
        QCOMPARE(changes.last().at(0).toInt(), expected);
    }
    QCOMPARE(bar->currentIndex(), expected);
}

void tst_TabBarBehaviour::removeLastTabReportsNoCurrent() {
    const auto bar = makeBar();
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    const int index = bar->addTab(u"Tab 0"_s);
    QCOMPARE(index, 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().at(0).toInt(), 0);
    bar->removeTab(index);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().at(0).toInt(), -1);
    QCOMPARE(bar->currentIndex(), -1);
    QCOMPARE(bar->count(), 0);
}

void tst_TabBarBehaviour::selectionBehaviorOnRemove_data() {
    QTest::addColumn<int>("behavior");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QList<int>>("select");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<QList<int>>("remove");
    QTest::addColumn<int>("expected");
    const int left = Bar::SelectLeftTab;
    const int right = Bar::SelectRightTab;
    const int previous = Bar::SelectPreviousTab;
    using L = QList<int>;

    QTest::newRow("left: first, current") << left << 3 << L{0} << L{} << L{} << L{0} << 0;
    QTest::newRow("left: not current") << left << 3 << L{0} << L{} << L{} << L{1} << 0;
    QTest::newRow("left: before current") << left << 3 << L{1} << L{} << L{} << L{0} << 0;
    QTest::newRow("left: middle, current") << left << 3 << L{1} << L{} << L{} << L{1} << 0;
    QTest::newRow("left: after current") << left << 3 << L{1} << L{} << L{} << L{2} << 1;
    QTest::newRow("left: last, current") << left << 3 << L{2} << L{} << L{} << L{2} << 1;
    QTest::newRow("left: left one hidden") << left << 5 << L{1} << L{0} << L{} << L{1} << 1;
    QTest::newRow("left: left one disabled") << left << 5 << L{1} << L{} << L{0} << L{1} << 0;
    QTest::newRow("left: right one hidden") << left << 5 << L{2} << L{3} << L{} << L{2} << 1;

    QTest::newRow("right: first, current") << right << 3 << L{0} << L{} << L{} << L{0} << 0;
    QTest::newRow("right: not current") << right << 3 << L{0} << L{} << L{} << L{2} << 0;
    QTest::newRow("right: before current") << right << 3 << L{1} << L{} << L{} << L{0} << 0;
    QTest::newRow("right: middle, current") << right << 3 << L{1} << L{} << L{} << L{1} << 1;
    QTest::newRow("right: last, current") << right << 3 << L{2} << L{} << L{} << L{2} << 1;
    QTest::newRow("right: right one hidden") << right << 5 << L{3} << L{4} << L{} << L{3} << 2;
    QTest::newRow("right: right one disabled") << right << 5 << L{3} << L{} << L{4} << L{3} << 3;
    QTest::newRow("right: left one hidden") << right << 5 << L{2} << L{1} << L{} << L{2} << 2;

    QTest::newRow("previous: none before") << previous << 3 << L{} << L{} << L{} << L{0} << 0;
    QTest::newRow("previous: not current") << previous << 3 << L{} << L{} << L{} << L{1} << 0;
    QTest::newRow("previous: before current") << previous << 3 << L{2} << L{} << L{} << L{0} << 1;
    QTest::newRow("previous: back to the first") << previous << 3 << L{2} << L{} << L{} << L{2} << 0;
    QTest::newRow("previous: back one") << previous << 4 << L{0, 2, 3, 1} << L{} << L{} << L{1} << 2;
    QTest::newRow("previous: back two") << previous << 4 << L{0, 2, 3, 1} << L{} << L{} << L{1, 2} << 1;
    QTest::newRow("previous: back three") << previous << 4 << L{0, 2, 3, 1} << L{} << L{} << L{1, 2, 1} << 0;
    QTest::newRow("previous: from the middle")
        << previous << 4 << L{0, 2, 3, 1} << L{} << L{} << L{2, 1} << 1;
    QTest::newRow("previous: every other") << previous << 7 << L{0, 2, 4, 6} << L{} << L{} << L{6, 4} << 2;
    QTest::newRow("previous: previous removed first") << previous << 4 << L{3} << L{} << L{} << L{2, 2} << 0;
    QTest::newRow("previous: previous hidden") << previous << 5 << L{4, 1} << L{4} << L{} << L{1} << 1;
    QTest::newRow("previous: previous disabled") << previous << 5 << L{4, 1} << L{} << L{4} << L{1} << 3;
}

void tst_TabBarBehaviour::selectionBehaviorOnRemove() {
    QFETCH(int, behavior);
    QFETCH(int, tabs);
    QFETCH(QList<int>, select);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, disabled);
    QFETCH(QList<int>, remove);
    QFETCH(int, expected);
    const auto bar = makeBar();
    bar->setSelectionBehaviorOnRemove(Bar::SelectionBehavior(behavior));
    QCOMPARE(int(bar->selectionBehaviorOnRemove()), behavior);
    addTabs(*bar, tabs);
    QCOMPARE(bar->currentIndex(), 0);
    for (int index : select) {
        bar->setCurrentIndex(index);
    }
    for (int index : hidden) {
        bar->setTabVisible(index, false);
    }
    for (int index : disabled) {
        bar->setTabEnabled(index, false);
    }
    for (int index : remove) {
        bar->removeTab(index);
    }
    QVERIFY(bar->count() > 0);
    QCOMPARE(bar->currentIndex(), expected);
}

void tst_TabBarBehaviour::removeFromInsideCurrentChanged() {
    // A slot of currentChanged that removes a tab must leave the bar whole.
    const auto bar = makeBar();
    addTabs(*bar, 2);
    Bar *raw = bar.get();
    QObject::connect(
        raw, &Bar::currentChanged, raw, [raw] { raw->removeTab(0); }, Qt::SingleShotConnection);
    bar->setCurrentIndex(1);
    QCOMPARE(bar->count(), 1);
    QCOMPARE(bar->currentIndex(), 0);
    QCOMPARE(bar->tabText(0), u"Tab 1"_s);
}

void tst_TabBarBehaviour::hideOrDisableTab_data() {
    QTest::addColumn<bool>("hide");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("change");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<int>("expected");
    using L = QList<int>;
    for (bool hide : {true, false}) {
        const char *what = hide ? "hide" : "disable";
        QTest::addRow("%s the last", what) << hide << 0 << 2 << L{} << 0 << 0;
        QTest::addRow("%s the last and current", what) << hide << 2 << 2 << L{} << 1 << 1;
        QTest::addRow("%s the middle", what) << hide << 2 << 1 << L{} << 0 << 2;
        QTest::addRow("%s the middle and current", what) << hide << 1 << 1 << L{} << 1 << 2;
        QTest::addRow("%s the first", what) << hide << 2 << 0 << L{} << 0 << 2;
        QTest::addRow("%s the first and current", what) << hide << 0 << 0 << L{} << 1 << 1;
        QTest::addRow("%s current, next disabled", what) << hide << 1 << 1 << L{2} << 1 << 3;
        QTest::addRow("%s the last current, one before disabled", what) << hide << 3 << 3 << L{2} << 1 << 1;
        QTest::addRow("%s -1", what) << hide << 1 << -1 << L{} << 0 << 1;
        QTest::addRow("%s count", what) << hide << 1 << 4 << L{} << 0 << 1;
        QTest::addRow("%s INT_MAX", what) << hide << 1 << INT_MAX << L{} << 0 << 1;
    }
}

void tst_TabBarBehaviour::hideOrDisableTab() {
    QFETCH(bool, hide);
    QFETCH(int, current);
    QFETCH(int, change);
    QFETCH(QList<int>, disabled);
    QFETCH(int, signalCount);
    QFETCH(int, expected);
    const auto bar = makeBar();
    // Three tabs, and a fourth only where a row needs it.
    addTabs(*bar, current == 3 || !disabled.isEmpty() ? 4 : 3);
    bar->setCurrentIndex(current);
    for (int index : disabled) {
        bar->setTabEnabled(index, false);
    }
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    if (hide) {
        bar->setTabVisible(change, false);
        if (change >= 0 && change < bar->count()) {
            QVERIFY(!bar->isTabVisible(change));
        }
    } else {
        bar->setTabEnabled(change, false);
        if (change >= 0 && change < bar->count()) {
            QVERIFY(!bar->isTabEnabled(change));
        }
    }
    QCOMPARE(changes.count(), signalCount);
    QCOMPARE(bar->currentIndex(), expected);
}

void tst_TabBarBehaviour::hideAllTabs() {
    auto bar = makeBar<ProbeBar>();
    bar->resize(800, 40);
    addTabs(*bar, 3);
    const auto positions = [&bar] {
        QList<int> found;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabVisible(i)) {
                QStyleOptionTab option;
                bar->initStyleOption(&option, i);
                found << int(option.position);
            }
        }
        return found;
    };
    const int beginning = QStyleOptionTab::Beginning;
    const int end = QStyleOptionTab::End;
    QCOMPARE(positions(), (QList<int>{beginning, int(QStyleOptionTab::Middle), end}));

    QSize before = bar->sizeHint();
    bar->setTabVisible(3, false);
    QCOMPARE(bar->sizeHint(), before);
    QCOMPARE(bar->currentIndex(), 0);

    bar->setTabVisible(1, false);
    QCOMPARE(positions(), (QList<int>{beginning, end}));
    QCOMPARE(bar->currentIndex(), 0);
    QVERIFY(bar->sizeHint().width() < before.width());
    before = bar->sizeHint();

    bar->setTabVisible(2, false);
    QCOMPARE(positions(), QList<int>{int(QStyleOptionTab::OnlyOneTab)});
    QCOMPARE(bar->currentIndex(), 0);
    QVERIFY(bar->sizeHint().width() < before.width());
    before = bar->sizeHint();

    // With no tab left to go to, the hidden tab stays current.
    bar->setTabVisible(0, false);
    QCOMPARE(bar->currentIndex(), 0);
    QVERIFY(bar->sizeHint().width() < before.width());
    QCOMPARE(bar->tabAt(QPoint(2, 2)), -1);
}

void tst_TabBarBehaviour::moveTab_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("expectedCurrent");
    QTest::addColumn<bool>("signalled");
    const int north = Bar::RoundedNorth;
    const int east = Bar::RoundedEast;
    QTest::newRow("none") << north << 0 << -1 << -1 << -1 << QString() << -1 << false;
    QTest::newRow("one onto itself") << east << 1 << 0 << 0 << 0 << u"0"_s << 0 << false;
    QTest::newRow("two, forward") << north << 2 << 0 << 0 << 1 << u"1 0"_s << 1 << true;
    QTest::newRow("two, back") << north << 2 << 0 << 1 << 0 << u"1 0"_s << 1 << true;
    QTest::newRow("forward over the current") << north << 5 << 2 << 1 << 3 << u"0 2 3 1 4"_s << 1 << true;
    QTest::newRow("back over the current") << north << 5 << 2 << 3 << 1 << u"0 3 1 2 4"_s << 3 << true;
    QTest::newRow("the current to the end") << north << 5 << 0 << 0 << 4 << u"1 2 3 4 0"_s << 4 << true;
    QTest::newRow("after the current") << north << 5 << 0 << 3 << 4 << u"0 1 2 4 3"_s << 0 << true;
    QTest::newRow("vertical") << east << 5 << 4 << 4 << 0 << u"4 0 1 2 3"_s << 0 << true;
    QTest::newRow("from -1") << north << 3 << 1 << -1 << 2 << u"0 1 2"_s << 1 << false;
    QTest::newRow("to -1") << north << 3 << 1 << 0 << -1 << u"0 1 2"_s << 1 << false;
    QTest::newRow("from count") << north << 3 << 1 << 3 << 0 << u"0 1 2"_s << 1 << false;
    QTest::newRow("to count") << north << 3 << 1 << 0 << 3 << u"0 1 2"_s << 1 << false;
    QTest::newRow("to INT_MAX") << north << 3 << 1 << 0 << INT_MAX << u"0 1 2"_s << 1 << false;
    QTest::newRow("onto itself") << north << 3 << 1 << 1 << 1 << u"0 1 2"_s << 1 << false;
}

void tst_TabBarBehaviour::moveTab() {
    QFETCH(int, shape);
    QFETCH(int, tabs);
    QFETCH(int, current);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    QFETCH(int, expectedCurrent);
    QFETCH(bool, signalled);
    const auto bar = makeBar();
    bar->setShape(Bar::Shape(shape));
    addTabs(*bar, tabs);
    bar->setCurrentIndex(current);
    QSignalSpy moves(bar.get(), &Bar::tabMoved);
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    bar->moveTab(from, to);
    QCOMPARE(::order(*bar), order);
    QCOMPARE(bar->currentIndex(), expectedCurrent);
    QCOMPARE(moves.count(), signalled ? 1 : 0);
    if (signalled) {
        QCOMPARE(moves.at(0).at(0).toInt(), from);
        QCOMPARE(moves.at(0).at(1).toInt(), to);
    }
    // The current tab stays current; where its index changes, the bar says so once.
    if (expectedCurrent == current) {
        QCOMPARE(changes.count(), 0);
    } else {
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), expectedCurrent);
    }
}

void tst_TabBarBehaviour::moveTabCarriesItsButtons() {
    const auto bar = makeBar();
    addTabs(*bar, 2, u"A rather long tab %1"_s);
    auto *first = new QPushButton(u"a"_s);
    auto *second = new QPushButton(u"b"_s);
    bar->setTabButton(0, Bar::RightSide, first);
    bar->setTabButton(1, Bar::RightSide, second);
    QVERIFY(showAt(*bar, 600));
    QTRY_VERIFY(bar->tabRect(0).contains(first->geometry()));
    QTRY_VERIFY(bar->tabRect(1).contains(second->geometry()));
    bar->moveTab(0, 1);
    QCOMPARE(bar->tabButton(1, Bar::RightSide), first);
    QCOMPARE(bar->tabButton(0, Bar::RightSide), second);
    QTRY_VERIFY(bar->tabRect(1).contains(first->geometry()));
    QTRY_VERIFY(bar->tabRect(0).contains(second->geometry()));
}

void tst_TabBarBehaviour::tabAttributes() {
    const auto bar = makeBar();
    addTabs(*bar, 3);
    QCOMPARE(bar->tabData(1), QVariant());
    QCOMPARE(bar->tabToolTip(1), QString());
    QCOMPARE(bar->tabWhatsThis(1), QString());
    QCOMPARE(bar->tabTextColor(1), QColor());
    QVERIFY(bar->tabIcon(1).isNull());
    QCOMPARE(bar->accessibleTabName(1), QString());
    QVERIFY(bar->isTabEnabled(1));
    QVERIFY(bar->isTabVisible(1));

    bar->setTabData(1, QVariant::fromValue(42));
    bar->setTabToolTip(1, u"A tip"_s);
    bar->setTabWhatsThis(1, u"What it is"_s);
    bar->setTabTextColor(1, QColor(Qt::red));
    bar->setTabIcon(1, solidIcon(Qt::blue));
    bar->setAccessibleTabName(1, u"Second"_s);
    bar->setTabText(1, u"Renamed"_s);
    QCOMPARE(bar->tabData(1), QVariant::fromValue(42));
    QCOMPARE(bar->tabToolTip(1), u"A tip"_s);
    QCOMPARE(bar->tabWhatsThis(1), u"What it is"_s);
    QCOMPARE(bar->tabTextColor(1), QColor(Qt::red));
    QVERIFY(!bar->tabIcon(1).isNull());
    QCOMPARE(bar->accessibleTabName(1), u"Second"_s);
    QCOMPARE(bar->tabText(1), u"Renamed"_s);

    // Each attribute belongs to its tab and goes with it when it moves.
    QCOMPARE(bar->tabData(0), QVariant());
    QCOMPARE(bar->tabToolTip(2), QString());
    bar->moveTab(1, 0);
    QCOMPARE(bar->tabData(0), QVariant::fromValue(42));
    QCOMPARE(bar->tabToolTip(0), u"A tip"_s);
    QCOMPARE(bar->accessibleTabName(0), u"Second"_s);
    QCOMPARE(bar->tabTextColor(1), QColor());

    // Cleared again, each reads as unset.
    bar->setTabIcon(0, QIcon());
    bar->setTabTextColor(0, QColor());
    bar->setTabData(0, QVariant());
    QVERIFY(bar->tabIcon(0).isNull());
    QCOMPARE(bar->tabTextColor(0), QColor());
    QCOMPARE(bar->tabData(0), QVariant());
}

void tst_TabBarBehaviour::toolTipOfTheTabUnderThePointer() {
    const auto bar = makeBar();
    bar->setExpanding(false);
    addTabs(*bar, 3);
    bar->setTabToolTip(1, u"The second tab"_s);
    QVERIFY(showAt(*bar, 400));
    const QPoint over = bar->tabRect(1).center();
    QHelpEvent ask(QEvent::ToolTip, over, bar->mapToGlobal(over));
    QCoreApplication::sendEvent(bar.get(), &ask);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"The second tab"_s);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // A tab without a tip shows none.
    const QPoint overFirst = bar->tabRect(0).center();
    QHelpEvent askFirst(QEvent::ToolTip, overFirst, bar->mapToGlobal(overFirst));
    QCoreApplication::sendEvent(bar.get(), &askFirst);
    QVERIFY(!QToolTip::isVisible());
}

void tst_TabBarBehaviour::badIndexAnswers_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << 3;
    QTest::newRow("INT_MAX") << INT_MAX;
    QTest::newRow("INT_MIN") << INT_MIN;
}

void tst_TabBarBehaviour::badIndexAnswers() {
    QFETCH(int, index);
    auto bar = makeBar<ProbeBar>();
    addTabs(*bar, 3);
    bar->setTabsClosable(true);
    QCOMPARE(bar->tabText(index), QString());
    QVERIFY(!bar->isTabEnabled(index));
    QVERIFY(!bar->isTabVisible(index));
    QCOMPARE(bar->tabTextColor(index), QColor());
    QVERIFY(bar->tabIcon(index).isNull());
    QCOMPARE(bar->tabToolTip(index), QString());
    QCOMPARE(bar->tabWhatsThis(index), QString());
    QCOMPARE(bar->tabData(index), QVariant());
    QCOMPARE(bar->accessibleTabName(index), QString());
    QCOMPARE(bar->tabRect(index), QRect());
    QCOMPARE(bar->tabButton(index, Bar::LeftSide), nullptr);
    QCOMPARE(bar->tabButton(index, Bar::RightSide), nullptr);
    QCOMPARE(bar->tabSizeHint(index), QSize());
    QStyleOptionTab option;
    bar->initStyleOption(&option, index);
    QCOMPARE(option.text, QString());
}

void tst_TabBarBehaviour::badIndexChangesNothing_data() {
    badIndexAnswers_data();
}

void tst_TabBarBehaviour::badIndexChangesNothing() {
    QFETCH(int, index);
    const auto bar = makeBar();
    addTabs(*bar, 3);
    bar->setCurrentIndex(1);
    const QSize hint = bar->sizeHint();
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    QSignalSpy moves(bar.get(), &Bar::tabMoved);

    bar->setTabText(index, u"Wrong"_s);
    bar->setTabEnabled(index, false);
    bar->setTabVisible(index, false);
    bar->setTabTextColor(index, QColor(Qt::red));
    bar->setTabIcon(index, solidIcon(Qt::red));
    bar->setTabToolTip(index, u"Wrong"_s);
    bar->setTabWhatsThis(index, u"Wrong"_s);
    bar->setTabData(index, 7);
    bar->setAccessibleTabName(index, u"Wrong"_s);
    auto *button = new QPushButton(u"x"_s);
    bar->setTabButton(index, Bar::RightSide, button);
    bar->removeTab(index);
    bar->moveTab(index, 0);
    bar->moveTab(0, index);
    bar->setCurrentIndex(index);

    QCOMPARE(bar->count(), 3);
    QCOMPARE(order(*bar), u"0 1 2"_s);
    QCOMPARE(bar->currentIndex(), 1);
    QCOMPARE(bar->sizeHint(), hint);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(moves.count(), 0);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(bar->isTabEnabled(i));
        QVERIFY(bar->isTabVisible(i));
        QCOMPARE(bar->tabTextColor(i), QColor());
        QVERIFY(bar->tabIcon(i).isNull());
        QCOMPARE(bar->tabToolTip(i), QString());
        QCOMPARE(bar->tabData(i), QVariant());
        QCOMPARE(bar->tabButton(i, Bar::RightSide), nullptr);
    }
    // The bar did not take the button it could not place.
    QVERIFY(button->parent() != bar.get());
    delete button;
}

void tst_TabBarBehaviour::tabAtAndTabRect() {
    const auto bar = makeBar();
    QCOMPARE(bar->tabAt(QPoint(5, 5)), -1);
    QCOMPARE(bar->tabRect(0), QRect());
    addTabs(*bar, 3);
    QVERIFY(showAt(*bar, 500));
    for (int i = 0; i < 3; ++i) {
        const QRect rect = bar->tabRect(i);
        QVERIFY(!rect.isEmpty());
        QCOMPARE(bar->tabAt(rect.center()), i);
        QCOMPARE(bar->tabAt(rect.topLeft()), i);
        QCOMPARE(bar->tabAt(rect.bottomRight()), i);
    }
    QVERIFY(!bar->tabRect(0).intersects(bar->tabRect(1)));
    QCOMPARE(bar->tabAt(QPoint(-5, 5)), -1);
    QCOMPARE(bar->tabAt(QPoint(5, -5)), -1);
    QCOMPARE(bar->tabAt(QPoint(5, bar->height() + 5)), -1);
    // A hidden tab takes no room and cannot be hit.
    const QRect middle = bar->tabRect(1);
    bar->setTabVisible(1, false);
    QCOMPARE(bar->tabRect(1), QRect());
    QVERIFY(bar->tabAt(middle.center()) != 1);
}

void tst_TabBarBehaviour::tabBarClicked_data() {
    QTest::addColumn<int>("button");
    for (int button = Qt::LeftButton; button <= int(Qt::MaxMouseButton); button <<= 1) {
        QTest::addRow("button %x", button) << button;
    }
}

void tst_TabBarBehaviour::tabBarClicked() {
    QFETCH(int, button);
    const auto bar = makeBar();
    bar->setExpanding(false);
    addTabs(*bar, 2);
    QVERIFY(showAt(*bar, 400));
    QSignalSpy clicks(bar.get(), &Bar::tabBarClicked);
    QSignalSpy doubleClicks(bar.get(), &Bar::tabBarDoubleClicked);
    const auto mouse = Qt::MouseButton(button);

    const QPoint onTab = bar->tabRect(1).center();
    QTest::mouseClick(bar.get(), mouse, {}, onTab);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.takeFirst().at(0).toInt(), 1);
    QCOMPARE(doubleClicks.count(), 0);
    // Only the left button selects.
    QCOMPARE(bar->currentIndex(), mouse == Qt::LeftButton ? 1 : 0);

    QTest::mouseDClick(bar.get(), mouse, {}, onTab);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.takeFirst().at(0).toInt(), 1);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(doubleClicks.takeFirst().at(0).toInt(), 1);
    QTest::mouseRelease(bar.get(), mouse, {}, onTab);

    const QPoint offTabs(bar->tabRect(1).right() + 20, bar->tabRect(1).center().y());
    QCOMPARE(bar->tabAt(offTabs), -1);
    QTest::mouseClick(bar.get(), mouse, {}, offTabs);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.takeFirst().at(0).toInt(), -1);
    QCOMPARE(doubleClicks.count(), 0);

    QTest::mouseDClick(bar.get(), mouse, {}, offTabs);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.takeFirst().at(0).toInt(), -1);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(doubleClicks.takeFirst().at(0).toInt(), -1);
    QTest::mouseRelease(bar.get(), mouse, {}, offTabs);
    QCOMPARE(bar->currentIndex(), mouse == Qt::LeftButton ? 1 : 0);
}

void tst_TabBarBehaviour::clickOnDisabledTabSelectsNothing() {
    const auto bar = makeBar();
    bar->setExpanding(false);
    addTabs(*bar, 3);
    bar->setTabEnabled(1, false);
    QVERIFY(showAt(*bar, 400));
    QSignalSpy clicks(bar.get(), &Bar::tabBarClicked);
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->tabRect(1).center());
    // tabAt finds the disabled tab, but a click on it counts as a click on no tab and selects nothing.
    QCOMPARE(bar->tabAt(bar->tabRect(1).center()), 1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), -1);
    QCOMPARE(bar->currentIndex(), 0);
    QCOMPARE(changes.count(), 0);
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(bar->currentIndex(), 2);
    QCOMPARE(changes.count(), 1);
}

void tst_TabBarBehaviour::closeButtonRequestsClose() {
    const auto bar = makeBar();
    QVERIFY(!bar->tabsClosable());
    bar->setTabsClosable(true);
    QVERIFY(bar->tabsClosable());
    addTabs(*bar, 3);
    QVERIFY(showAt(*bar, 500));
    const Bar::ButtonPosition side = closeSide(*bar);
    QSignalSpy requests(bar.get(), &Bar::tabCloseRequested);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(bar->tabButton(i, otherSide(side)), nullptr);
        auto *button = qobject_cast<QAbstractButton *>(bar->tabButton(i, side));
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), bar.get());
        QVERIFY(button->isVisible());
        QVERIFY(bar->tabRect(i).contains(button->geometry()));
        button->click();
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.takeFirst().at(0).toInt(), i);
    }
    // Asking is all the bar does: the program closes the tab.
    QCOMPARE(bar->count(), 3);

    // A click on the close button of a tab that moved asks to close it at its new place.
    bar->moveTab(0, 2);
    qobject_cast<QAbstractButton *>(bar->tabButton(2, side))->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.takeFirst().at(0).toInt(), 2);
}

void tst_TabBarBehaviour::closeButtonsComeAndGoWithTabsClosable() {
    const auto bar = makeBar();
    addTabs(*bar, 2);
    const Bar::ButtonPosition side = closeSide(*bar);
    QCOMPARE(bar->tabButton(0, side), nullptr);
    bar->setTabsClosable(true);
    QVERIFY(bar->tabButton(0, side));
    bar->addTab(u"Tab 2"_s);
    QVERIFY(bar->tabButton(2, side));
    bar->setTabsClosable(false);
    QCOMPARE(bar->tabButton(0, side), nullptr);
    QCOMPARE(bar->tabButton(2, side), nullptr);
}

void tst_TabBarBehaviour::middleClickRequestsCloseOfClosableTab() {
    // Qt 6.4 asks nothing on a middle click; Qt 6.11 asks to close the closable tab under the pointer.
    const auto bar = makeBar();
    bar->setTabsClosable(true);
    addTabs(*bar, 3);
    QVERIFY(showAt(*bar, 500));
    QSignalSpy requests(bar.get(), &Bar::tabCloseRequested);
    QTest::mouseClick(bar.get(), Qt::MiddleButton, {}, bar->tabRect(1).center());
    EXPECT_FAIL_IN_QTABBAR("Qt 6.4 does not ask to close a tab on a middle click; Qt 6.11 does");
    QCOMPARE(requests.count(), 1);
    if (requests.count() == 1) {
        QCOMPARE(requests.at(0).at(0).toInt(), 1);
    }
    QCOMPARE(bar->count(), 3);
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_TabBarBehaviour::middleClickDoesNotCloseWhenNotClosable() {
    const auto bar = makeBar();
    addTabs(*bar, 3);
    QVERIFY(showAt(*bar, 500));
    QSignalSpy requests(bar.get(), &Bar::tabCloseRequested);
    QTest::mouseClick(bar.get(), Qt::MiddleButton, {}, bar->tabRect(1).center());
    QCOMPARE(requests.count(), 0);
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_TabBarBehaviour::tabButton_data() {
    QTest::addColumn<int>("side");
    QTest::newRow("left") << int(Bar::LeftSide);
    QTest::newRow("right") << int(Bar::RightSide);
}

void tst_TabBarBehaviour::tabButton() {
    QFETCH(int, side);
    const auto position = Bar::ButtonPosition(side);
    const auto bar = makeBar();
    bar->setExpanding(false);
    QVERIFY(showAt(*bar, 500));

    bar->setTabButton(-1, position, nullptr);
    QCOMPARE(bar->tabButton(-1, position), nullptr);
    QCOMPARE(bar->tabButton(0, position), nullptr);

    bar->addTab(u"A tab with room"_s);
    bar->setTabButton(0, position, nullptr);
    QCOMPARE(bar->tabButton(0, position), nullptr);
    const int withoutButton = bar->tabRect(0).width();

    auto *button = new QPushButton(u"hi"_s);
    button->resize(10, 10);
    bar->setTabButton(0, position, button);
    QCOMPARE(bar->tabButton(0, position), button);
    QCOMPARE(bar->tabButton(0, otherSide(position)), nullptr);
    QCOMPARE(button->parentWidget(), bar.get());
    QTRY_VERIFY(button->isVisible());
    QVERIFY(button->pos() != QPoint(0, 0));
    const QRect tab = bar->tabRect(0);
    QVERIFY(tab.contains(button->geometry()));
    // The button sits on its own side of the tab.
    if (position == Bar::LeftSide) {
        QVERIFY(button->geometry().center().x() < tab.center().x());
    } else {
        QVERIFY(button->geometry().center().x() > tab.center().x());
    }
    // The tab grew to hold the button.
    QVERIFY(bar->tabRect(0).width() > withoutButton);

    auto *replacement = new QPushButton;
    bar->setTabButton(0, position, replacement);
    QCOMPARE(bar->tabButton(0, position), replacement);
    QVERIFY(button->isHidden());

    // A hidden tab hides its button with it.
    bar->addTab(u"Tab 1"_s);
    bar->setTabVisible(0, false);
    QTRY_VERIFY(replacement->isHidden());
    bar->setTabVisible(0, true);
    QTRY_VERIFY(replacement->isVisible());

    bar->setTabButton(0, position, nullptr);
    QCOMPARE(bar->tabButton(0, position), nullptr);
    QCOMPARE(bar->tabRect(0).width(), withoutButton);
}

void tst_TabBarBehaviour::keyboard_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("kept");
    const int north = Bar::RoundedNorth;
    const int west = Bar::RoundedWest;
    using L = QList<int>;
    QTest::newRow("right") << north << false << 1 << L{} << int(Qt::Key_Right) << 2 << true;
    QTest::newRow("left") << north << false << 1 << L{} << int(Qt::Key_Left) << 0 << true;
    QTest::newRow("right at the end") << north << false << 4 << L{} << int(Qt::Key_Right) << 4 << true;
    QTest::newRow("left at the start") << north << false << 0 << L{} << int(Qt::Key_Left) << 0 << true;
    QTest::newRow("right over disabled") << north << false << 1 << L{2, 3} << int(Qt::Key_Right) << 4 << true;
    QTest::newRow("left over disabled") << north << false << 3 << L{1, 2} << int(Qt::Key_Left) << 0 << true;
    QTest::newRow("right, all after disabled")
        << north << false << 2 << L{3, 4} << int(Qt::Key_Right) << 2 << true;
    QTest::newRow("right to left: right") << north << true << 2 << L{} << int(Qt::Key_Right) << 1 << true;
    QTest::newRow("right to left: left") << north << true << 2 << L{} << int(Qt::Key_Left) << 3 << true;
    QTest::newRow("vertical: right") << west << false << 2 << L{} << int(Qt::Key_Right) << 3 << true;
    QTest::newRow("vertical: down") << west << false << 2 << L{} << int(Qt::Key_Down) << 2 << false;
    QTest::newRow("up") << north << false << 2 << L{} << int(Qt::Key_Up) << 2 << false;
    QTest::newRow("down") << north << false << 2 << L{} << int(Qt::Key_Down) << 2 << false;
    QTest::newRow("home") << north << false << 2 << L{} << int(Qt::Key_Home) << 2 << false;
    QTest::newRow("end") << north << false << 2 << L{} << int(Qt::Key_End) << 2 << false;
    QTest::newRow("a letter") << north << false << 2 << L{} << int(Qt::Key_A) << 2 << false;
}

void tst_TabBarBehaviour::keyboard() {
    QFETCH(int, shape);
    QFETCH(bool, rightToLeft);
    QFETCH(int, current);
    QFETCH(QList<int>, disabled);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(bool, kept);
    const auto bar = makeBar();
    bar->setShape(Bar::Shape(shape));
    bar->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    addTabs(*bar, 5);
    bar->setCurrentIndex(current);
    for (int index : disabled) {
        bar->setTabEnabled(index, false);
    }
    QSignalSpy changes(bar.get(), &Bar::currentChanged);
    QCOMPARE(pressKey(*bar, Qt::Key(key)), kept);
    QCOMPARE(bar->currentIndex(), expected);
    QCOMPARE(changes.count(), expected == current ? 0 : 1);
}

void tst_TabBarBehaviour::rightKeySkipsHiddenTab() {
    const auto bar = makeBar();
    addTabs(*bar, 4);
    bar->setTabVisible(1, false);
    QVERIFY(pressKey(*bar, Qt::Key_Right));
    EXPECT_FAIL_IN_QTABBAR("Qt 6.4 selects a hidden tab with the arrow keys; later Qt (6.5) skips it");
    QCOMPARE(bar->currentIndex(), 2);
    bar->setCurrentIndex(3);
    bar->setTabVisible(2, false);
    QVERIFY(pressKey(*bar, Qt::Key_Left));
    EXPECT_FAIL_IN_QTABBAR("Qt 6.4 selects a hidden tab with the arrow keys; later Qt (6.5) skips it");
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_TabBarBehaviour::wheel_data() {
    QTest::addColumn<bool>("documentMode");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("kept");
    using L = QList<int>;
    const QPoint away(0, -120);
    const QPoint toward(0, 120);
    for (bool document : {false, true}) {
        const char *mode = document ? "document mode" : "plain";
        QTest::addRow("%s: down goes to the next", mode) << document << 1 << L{} << away << 2 << true;
        QTest::addRow("%s: up goes to the one before", mode) << document << 1 << L{} << toward << 0 << true;
        QTest::addRow("%s: over disabled", mode) << document << 0 << L{1, 2} << away << 3 << true;
        QTest::addRow("%s: left, sideways", mode) << document << 2 << L{} << QPoint(120, 0) << 1 << true;
        QTest::addRow("%s: right, sideways", mode) << document << 2 << L{} << QPoint(-120, 0) << 3 << true;
        // With no tab to go to, the bar passes the wheel on.
        QTest::addRow("%s: down at the end", mode) << document << 3 << L{} << away << 3 << false;
        QTest::addRow("%s: up at the start", mode) << document << 0 << L{} << toward << 0 << false;
        QTest::addRow("%s: all after disabled", mode) << document << 1 << L{2, 3} << away << 1 << false;
    }
}

void tst_TabBarBehaviour::wheel() {
    QFETCH(bool, documentMode);
    QFETCH(int, current);
    QFETCH(QList<int>, disabled);
    QFETCH(QPoint, angle);
    QFETCH(int, expected);
    QFETCH(bool, kept);
    const auto bar = makeBar();
    QVERIFY(bar->style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, bar.get()));
    bar->setDocumentMode(documentMode);
    addTabs(*bar, 4);
    bar->setCurrentIndex(current);
    for (int index : disabled) {
        bar->setTabEnabled(index, false);
    }
    QVERIFY(showAt(*bar, 400));
    QCOMPARE(turnWheel(*bar, angle), kept);
    QCOMPARE(bar->currentIndex(), expected);
}

void tst_TabBarBehaviour::wheelSkipsHiddenTab() {
    const auto bar = makeBar();
    addTabs(*bar, 4);
    bar->setTabVisible(1, false);
    QVERIFY(showAt(*bar, 400));
    QVERIFY(turnWheel(*bar, QPoint(0, -120)));
    EXPECT_FAIL_IN_QTABBAR("Qt 6.4 selects a hidden tab with the wheel; later Qt (6.5) skips it");
    QCOMPARE(bar->currentIndex(), 2);
}

void tst_TabBarBehaviour::touchpadScrollsTheLineWithoutSelecting() {
    SKIP_IN_ROWS("in rows no tab is scrolled out of sight on one line");
    const auto bar = makeBar();
    bar->setElideMode(Qt::ElideNone);
    addTabs(*bar, 10, u"Tab number %1"_s);
    QVERIFY(showAt(*bar, 300));
    QPointingDevice touchpad(u"touchpad"_s, 4242, QInputDevice::DeviceType::TouchPad,
                             QPointingDevice::PointerType::Finger,
                             QInputDevice::Capability::Position | QInputDevice::Capability::Scroll |
                                 QInputDevice::Capability::PixelScroll,
                             1, 0);
    const auto swipe = [&](QPoint pixels) {
        const QPointF at(50, 5);
        QWheelEvent wheel(at, bar->mapToGlobal(at), pixels, pixels * 3, Qt::NoButton, Qt::NoModifier,
                          Qt::ScrollUpdate, false, Qt::MouseEventNotSynthesized, &touchpad);
        QCoreApplication::sendEvent(bar.get(), &wheel);
        return wheel.isAccepted();
    };
    // A swipe along the line scrolls it by the swipe's pixels and keeps the event.
    QVERIFY(swipe(QPoint(-40, 0)));
    QCOMPARE(firstTabLeft(*bar), -40);
    QVERIFY(swipe(QPoint(-40, 0)));
    QCOMPARE(firstTabLeft(*bar), -80);
    QVERIFY(swipe(QPoint(30, 0)));
    QCOMPARE(firstTabLeft(*bar), -50);
    QCOMPARE(bar->currentIndex(), 0);
    // A swipe across the line, or past its start, moves nothing and is passed on.
    QVERIFY(!swipe(QPoint(0, -40)));
    QCOMPARE(firstTabLeft(*bar), -50);
    QVERIFY(swipe(QPoint(400, 0)));
    QCOMPARE(firstTabLeft(*bar), 0);
    QVERIFY(!swipe(QPoint(40, 0)));
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_TabBarBehaviour::scrollButtons() {
    SKIP_IN_ROWS("in rows no tab is scrolled out of sight on one line");
    const auto bar = makeBar();
    bar->setElideMode(Qt::ElideNone);
    bar->setUsesScrollButtons(true);
    addTabs(*bar, 5, u"Tab %1 with a really long name to need the arrows"_s);
    QVERIFY(showAt(*bar, bar->minimumSizeHint().width()));
    auto *left = bar->findChild<QToolButton *>(u"ScrollLeftButton"_s);
    auto *right = bar->findChild<QToolButton *>(u"ScrollRightButton"_s);
    QVERIFY(left);
    QVERIFY(right);
    QVERIFY(left->isVisible());
    QVERIFY(right->isVisible());
    QVERIFY(!left->isEnabled());
    QVERIFY(right->isEnabled());
    QVERIFY(!bar->tabRect(1).intersects(bar->rect()));

    int index = 0;
    for (; index < bar->count(); ++index) {
        QCOMPARE(left->isEnabled(), index > 0);
        QCOMPARE(right->isEnabled(), index < bar->count() - 1);
        QVERIFY(bar->tabRect(index).intersects(bar->rect()));
        QCOMPARE(bar->tabAt(bar->rect().center()), index);
        if (right->isEnabled()) {
            right->click();
        }
    }
    for (--index; index >= 0; --index) {
        QCOMPARE(right->isEnabled(), index < bar->count() - 1);
        QVERIFY(bar->tabRect(index).intersects(bar->rect()));
        if (left->isEnabled()) {
            left->click();
        }
    }
    QVERIFY(!left->isEnabled());
    // Scrolling shows tabs; it does not select them.
    QCOMPARE(bar->currentIndex(), 0);

    // The current tab made current from outside is scrolled into sight.
    QVERIFY(!bar->tabRect(3).intersects(bar->rect()));
    bar->setCurrentIndex(3);
    QVERIFY(bar->tabRect(3).intersects(bar->rect()));
    QVERIFY(left->isEnabled());
}

void tst_TabBarBehaviour::scrollButtonsHiddenWhenNotUsed() {
    SKIP_IN_ROWS("in rows no tab is scrolled out of sight on one line");
    const auto bar = makeBar();
    bar->setElideMode(Qt::ElideNone);
    addTabs(*bar, 5, u"Tab %1 with a really long name to need the arrows"_s);
    bar->setUsesScrollButtons(false);
    QVERIFY(showAt(*bar, 300));
    auto *left = bar->findChild<QToolButton *>(u"ScrollLeftButton"_s);
    auto *right = bar->findChild<QToolButton *>(u"ScrollRightButton"_s);
    QVERIFY(!left || !left->isVisible());
    QVERIFY(!right || !right->isVisible());

    // A bar wide enough for every tab needs no arrows either.
    bar->setUsesScrollButtons(true);
    bar->resize(bar->sizeHint().width() + 10, bar->height());
    QVERIFY(left && !left->isVisible());
    QVERIFY(right && !right->isVisible());
}

void tst_TabBarBehaviour::scrollPositionKeptOnResize() {
    SKIP_IN_ROWS("in rows no tab is scrolled out of sight on one line");
    ScrolledBar scrolled;
    QVERIFY(scrolled.scroll());
    const int left = firstTabLeft(*scrolled.bar);
    scrolled.bar->resize(scrolled.bar->width() + 10, scrolled.bar->height());
    EXPECT_FAIL_IN_QTABBAR(
        "Qt 6.4 scrolls back to the current tab on a resize; later Qt (6.5) keeps the view");
    QCOMPARE(firstTabLeft(*scrolled.bar), left);
}

void tst_TabBarBehaviour::scrollPositionKeptOnRename() {
    SKIP_IN_ROWS("in rows no tab is scrolled out of sight on one line");
    ScrolledBar scrolled;
    QVERIFY(scrolled.scroll());
    const int left = firstTabLeft(*scrolled.bar);
    scrolled.bar->setTabText(6, u"Tab number X"_s);
    EXPECT_FAIL_IN_QTABBAR(
        "Qt 6.4 scrolls back to the current tab on a rename; later Qt (6.5) keeps the view");
    QCOMPARE(firstTabLeft(*scrolled.bar), left);
}

void tst_TabBarBehaviour::scrollPositionKeptOnRemoval() {
    SKIP_IN_ROWS("in rows no tab is scrolled out of sight on one line");
    ScrolledBar scrolled;
    QVERIFY(scrolled.scroll());
    const int left = firstTabLeft(*scrolled.bar);
    scrolled.bar->removeTab(9);
    EXPECT_FAIL_IN_QTABBAR(
        "Qt 6.4 scrolls back to the current tab on a removal; later Qt (6.6) keeps the view");
    QCOMPARE(firstTabLeft(*scrolled.bar), left);
}

void tst_TabBarBehaviour::changeCurrentOnDrag_data() {
    QTest::addColumn<bool>("change");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void tst_TabBarBehaviour::changeCurrentOnDrag() {
    QFETCH(bool, change);
    const auto bar = makeBar();
    bar->setChangeCurrentOnDrag(change);
    QCOMPARE(bar->changeCurrentOnDrag(), change);
    // As QTabBar's documentation says, the bar must take drops for a drag over it to reach it at all.
    bar->setAcceptDrops(true);
    addTabs(*bar, 3);
    QVERIFY(showAt(*bar, 400));
    QMimeData data;
    data.setText(u"dragged"_s);
    const QPoint over = bar->tabRect(2).center();
    QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.get(), &enter);
    QDragMoveEvent move(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.get(), &move);
    if (change) {
        // The tab under a dragged thing becomes current after the style's delay.
        QTRY_COMPARE(bar->currentIndex(), 2);
    } else {
        QTest::qWait(2 * bar->style()->styleHint(QStyle::SH_TabBar_ChangeCurrentDelay, nullptr, bar.get()));
        QCOMPARE(bar->currentIndex(), 0);
    }
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(bar.get(), &leave);
}

void tst_TabBarBehaviour::autoHide() {
    const auto bar = makeBar();
    QVERIFY(!bar->autoHide());
    QVERIFY(!bar->isVisible());
    bar->show();
    QVERIFY(bar->isVisible());
    bar->addTab(u"Tab 0"_s);
    QVERIFY(bar->isVisible());
    bar->removeTab(0);
    QVERIFY(bar->isVisible());

    bar->setAutoHide(true);
    QVERIFY(bar->autoHide());
    QVERIFY(!bar->isVisible());
    bar->addTab(u"Tab 0"_s);
    QVERIFY(!bar->isVisible());
    bar->addTab(u"Tab 1"_s);
    QVERIFY(bar->isVisible());
    bar->removeTab(0);
    QVERIFY(!bar->isVisible());
    bar->removeTab(0);
    QVERIFY(!bar->isVisible());

    bar->setAutoHide(false);
    QVERIFY(bar->isVisible());
}

void tst_TabBarBehaviour::documentModeReachesTheStyle() {
    auto bar = makeBar<ProbeBar>();
    addTabs(*bar, 2);
    QStyleOptionTab option;
    bar->initStyleOption(&option, 0);
    QVERIFY(!option.documentMode);
    bar->setDocumentMode(true);
    QVERIFY(bar->documentMode());
    bar->initStyleOption(&option, 0);
    QVERIFY(option.documentMode);
    bar->setDocumentMode(false);
    bar->initStyleOption(&option, 1);
    QVERIFY(!option.documentMode);
}

void tst_TabBarBehaviour::drawBaseDrawsTheBaseLine() {
    const auto bar = makeBar();
    bar->setExpanding(false);
    addTabs(*bar, 2);
    QVERIFY(showAt(*bar, 400));
    QVERIFY(bar->drawBase());
    const QImage withBase = bar->grab().toImage();
    bar->setDrawBase(false);
    QVERIFY(!bar->drawBase());
    const QImage withoutBase = bar->grab().toImage();
    QVERIFY2(withBase != withoutBase, "the base line beside the tabs is drawn only with drawBase");
    // The base runs beside the tabs, so the empty part of the bar is where the pictures differ.
    const QRect empty(bar->tabRect(1).right() + 10, 0, 50, bar->height());
    QVERIFY(withBase.copy(empty) != withoutBase.copy(empty));
    bar->setDrawBase(true);
    QCOMPARE(bar->grab().toImage(), withBase);
}

void tst_TabBarBehaviour::movableDragMovesTheTab_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("signalled");
    // While the dragged tab passes a neighbour, the bar says the neighbour moved the other way.
    QTest::newRow("forward one") << 0 << 1 << u"1 0 2 3"_s << u"1>0"_s;
    QTest::newRow("forward to the end") << 0 << 3 << u"1 2 3 0"_s << u"1>0 2>1 3>2"_s;
    QTest::newRow("back to the start") << 3 << 0 << u"3 0 1 2"_s << u"2>3 1>2 0>1"_s;
    QTest::newRow("middle back one") << 2 << 1 << u"0 2 1 3"_s << u"1>2"_s;
}

void tst_TabBarBehaviour::movableDragMovesTheTab() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    QFETCH(QString, signalled);
    const auto bar = makeBar();
    bar->setMovable(true);
    QVERIFY(bar->isMovable());
    bar->setExpanding(false);
    addTabs(*bar, 4);
    QVERIFY(showAt(*bar, 500));
    QSignalSpy moves(bar.get(), &Bar::tabMoved);
    const QPoint start = bar->tabRect(from).center();
    const QPoint end = bar->tabRect(to).center();
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, start);
    QCOMPARE(bar->currentIndex(), from);
    dragThrough(*bar, start, end);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, end);
    QTRY_COMPARE(::order(*bar), order);
    QStringList steps;
    for (const auto &move : moves) {
        steps << u"%1>%2"_s.arg(move.at(0).toInt()).arg(move.at(1).toInt());
    }
    QCOMPARE(steps.join(u' '), signalled);
    QCOMPARE(bar->currentIndex(), to);
    QCOMPARE(bar->tabText(bar->currentIndex()), u"Tab %1"_s.arg(from));
}

void tst_TabBarBehaviour::dragDoesNothingWhenNotMovable() {
    const auto bar = makeBar();
    bar->setExpanding(false);
    addTabs(*bar, 4);
    QVERIFY(showAt(*bar, 500));
    QSignalSpy moves(bar.get(), &Bar::tabMoved);
    const QPoint start = bar->tabRect(0).center();
    const QPoint end = bar->tabRect(3).center();
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, start);
    dragThrough(*bar, start, end);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, end);
    QCOMPARE(order(*bar), u"0 1 2 3"_s);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(bar->currentIndex(), 0);
}

void tst_TabBarBehaviour::styleSheetSelectedTabFontGrowsTheTab() {
    auto bar = makeBar<ProbeBar>();
    bar->setStyleSheet(u"%1::tab:selected { font-size: 24pt; }"_s.arg(selectorOf(*bar)));
    bar->setExpanding(false);
    for (int i = 0; i < 3; ++i) {
        bar->addTab(u"Same text"_s);
    }
    QVERIFY(showAt(*bar, 800));
    QVERIFY2(bar->tabSizeHint(0).width() > bar->tabSizeHint(1).width(),
             "the selected tab asks for the larger font");
    QVERIFY(bar->tabSizeHint(0).height() > bar->tabSizeHint(1).height());
    QCOMPARE(bar->tabSizeHint(1), bar->tabSizeHint(2));
    QVERIFY2(bar->tabRect(0).width() > bar->tabRect(1).width(),
             "the selected tab is laid out in the larger font");
    QCOMPARE(bar->tabRect(1).width(), bar->tabRect(2).width());
    const QList<QRect> before{bar->tabRect(0), bar->tabRect(1), bar->tabRect(2)};
    bar->setCurrentIndex(1);
    const QList<QRect> after{bar->tabRect(0), bar->tabRect(1), bar->tabRect(2)};
    QVERIFY(before != after);
    QVERIFY(bar->tabRect(1).width() > bar->tabRect(0).width());
}

void tst_TabBarBehaviour::subclassTabSizeHintSetsTabRect() {
    SKIP_IN_ROWS("in rows tabs are stretched to fill each row; on one line they keep their hinted width");
    auto bar = makeBar<SizedBar>();
    bar->setExpanding(false);
    addTabs(*bar, 4);
    QVERIFY(showAt(*bar, 600));
    int left = 0;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(bar->tabRect(i).size(), QSize(60 + 10 * i, 30));
        QCOMPARE(bar->tabRect(i).left(), left);
        left += 60 + 10 * i;
    }
    QCOMPARE(bar->sizeHint(), QSize(left, 30));
}

void tst_TabBarBehaviour::subclassMinimumTabSizeHintSetsMinimumSize() {
    SKIP_IN_ROWS("in rows the minimum width is not the width of one line of tabs");
    auto bar = makeBar<SizedBar>();
    bar->setUsesScrollButtons(false);
    bar->setElideMode(Qt::ElideRight);
    addTabs(*bar, 4);
    const int narrow = bar->minimumSizeHint().width();
    bar->minimumWidth = 44;
    bar->setTabText(0, u"Tab 0"_s); // any change makes the bar measure its tabs again
    bar->addTab(u"Tab 4"_s);
    bar->removeTab(4);
    QCOMPARE(bar->minimumSizeHint().width(), narrow + 4 * 20);

    // Squeezed below its preferred width, every tab gives up room but none goes below its minimum.
    QVERIFY(showAt(*bar, bar->minimumSizeHint().width()));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(bar->tabRect(i).width() >= 44);
        QVERIFY(bar->tabRect(i).width() <= 60 + 10 * i);
    }
}

void tst_TabBarBehaviour::virtualNotifications() {
    auto bar = makeBar<ProbeBar>();
    addTabs(*bar, 3);
    bar->insertTab(1, u"Tab 9"_s);
    QCOMPARE(bar->inserted, (QList<int>{0, 1, 2, 1}));
    bar->removeTab(2);
    bar->removeTab(0);
    QCOMPARE(bar->removed, (QList<int>{2, 0}));
    bar->removeTab(-1);
    bar->removeTab(5);
    QCOMPARE(bar->removed, (QList<int>{2, 0}));

    bar->layoutChanges = 0;
    QVERIFY(showAt(*bar, 400));
    bar->addTab(u"Tab 3"_s);
    bar->resize(300, bar->height());
    QTRY_VERIFY(bar->layoutChanges > 0);
}

void tst_TabBarBehaviour::initStyleOption_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("selectedPosition");
    QTest::addColumn<bool>("selected");
    QTest::newRow("before the current")
        << 0 << int(QStyleOptionTab::Beginning) << int(QStyleOptionTab::NextIsSelected) << false;
    QTest::newRow("the current") << 1 << int(QStyleOptionTab::Middle) << int(QStyleOptionTab::NotAdjacent)
                                 << true;
    QTest::newRow("after the current")
        << 2 << int(QStyleOptionTab::Middle) << int(QStyleOptionTab::PreviousIsSelected) << false;
    QTest::newRow("last, not adjacent")
        << 3 << int(QStyleOptionTab::End) << int(QStyleOptionTab::NotAdjacent) << false;
}

void tst_TabBarBehaviour::initStyleOption() {
    QFETCH(int, index);
    QFETCH(int, position);
    QFETCH(int, selectedPosition);
    QFETCH(bool, selected);
    auto bar = makeBar<ProbeBar>();
    bar->setShape(Bar::RoundedSouth);
    addTabs(*bar, 4);
    bar->setCurrentIndex(1);
    bar->setTabIcon(index, solidIcon(Qt::green));
    bar->setTabTextColor(index, QColor(Qt::darkMagenta));
    bar->setTabEnabled(3, false);
    QVERIFY(showAt(*bar, 600));

    QStyleOptionTab option;
    bar->initStyleOption(&option, index);
    QCOMPARE(option.text, u"Tab %1"_s.arg(index));
    QVERIFY(!option.icon.isNull());
    QCOMPARE(option.iconSize, bar->iconSize());
    QCOMPARE(option.shape, Bar::RoundedSouth);
    QCOMPARE(option.rect, bar->tabRect(index));
    QCOMPARE(int(option.position), position);
    QCOMPARE(int(option.selectedPosition), selectedPosition);
    QCOMPARE(bool(option.state & QStyle::State_Selected), selected);
    QCOMPARE(bool(option.state & QStyle::State_Enabled), index != 3);
    QCOMPARE(option.documentMode, false);
    // The tab's own text colour reaches the style as the colour of its caption.
    QCOMPARE(option.palette.color(bar->foregroundRole()), QColor(Qt::darkMagenta));
}

QTEST_MAIN(tst_TabBarBehaviour)
#include "tst_tabbarbehaviour.moc"
