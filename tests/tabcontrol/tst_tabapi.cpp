// The strip's Qt-style API: its properties and their change signals, the typed signals that name a tab, the
// per-tab attributes a tab bar has (tooltip, what's this, data, enabled, visible, colour, icon), icon size,
// elide modes, a strip without scroll buttons, the selection after a removal, closable and movable tabs; and
// the layout's invariants with hidden tabs and close buttons.

#include "components/tabcontrol/tablayout.h"
#include "components/tabcontrol/tabmodel.h"
#include "components/tabcontrol/tabstyleparts.h"
#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"
#include "tests/support/failureof.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using mervane::SelectionOnRemove;

using namespace Qt::StringLiterals;

namespace {

// A host window with a strip of plain tabs "T1".."Tn", keys "K1".."Kn".
struct Strip {
    QWidget host;
    mervane::TabControl *strip = nullptr;

    explicit Strip(int tabs = 6, QSize size = QSize(420, 200)) {
        host.resize(size.width() + 8, size.height() + 8);
        strip = new mervane::TabControl(&host);
        strip->setGeometry(4, 4, size.width(), size.height());
        for (int i = 1; i <= tabs; ++i) {
            strip->appendTab(QStringLiteral("T%1").arg(i), -1, QStringLiteral("K%1").arg(i));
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

    // The captions in order: "T1 T3 T2".
    QString order() const {
        QStringList texts;
        for (int i = 1; i <= strip->tabCount(); ++i) {
            texts << strip->tabText(i);
        }
        return texts.join(u' ');
    }

    QImage grab() const { return strip->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Records the click events, the right click and the close requests, in order.
struct EventLog {
    QStringList events;

    explicit EventLog(mervane::TabControl &strip) {
        QObject::connect(&strip, &mervane::TabControl::tabBeforeClick, &strip,
                         [this](int index, bool *) { events << QStringLiteral("before %1").arg(index); });
        QObject::connect(&strip, &mervane::TabControl::tabClicked, &strip,
                         [this](int index) { events << QStringLiteral("click %1").arg(index); });
        QObject::connect(&strip, &mervane::TabControl::tabRightClicked, &strip,
                         [this](int index) { events << QStringLiteral("right %1").arg(index); });
        QObject::connect(&strip, &mervane::TabControl::tabCloseRequested, &strip,
                         [this](int index) { events << QStringLiteral("close %1").arg(index); });
        QObject::connect(&strip, &mervane::TabControl::tabMoved, &strip, [this](int from, int to) {
            events << QStringLiteral("moved %1 %2").arg(from).arg(to);
        });
    }
};

// How many pixels of a colour lie in a rectangle of the image.
int pixelsOf(const QImage &image, const QRect &area, const QColor &colour) {
    int found = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            found += image.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return found;
}

QIcon solidIcon(const QColor &colour) {
    QPixmap pixmap(64, 64);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QString describe(const QRect &rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QPoint leftQuarter(const QRect &rect) {
    return {rect.left() + rect.width() / 4, rect.center().y()};
}

} // namespace

class tst_TabApi : public QObject {
    Q_OBJECT

private slots:
    void propertiesNotifyOnlyRealChanges_data();
    void propertiesNotifyOnlyRealChanges();
    void enumsAreKnownByName();
    void refusedValuesLeaveTheProperty_data();
    void refusedValuesLeaveTheProperty();
    void propertyWritesWarnInsteadOfThrowing();

    void rightClickTellsTheTabUnderThePointer();
    void currentChangedFollowsEverySelectionChange();

    void explicitToolTipWinsOverTheElidedCaption();
    void whatsThisIsAnsweredOverItsTab();
    void dataAndDecorationsFollowTheirTab();
    void perTabCallsRefuseABadIndex();
    void renamedTabTakesItsNewAccessKeyAndLength();

    void disabledTabRefusesClicksKeysAndAccessKeys();
    void disabledTabIsDrawnAndReportedDisabled();
    void disablingOrHidingTheSelectedTabMovesTheSelection();
    void hiddenTabTakesNoRoomAndIsSkipped();

    void textColourIsTheCaptions();
    void ownIconWinsOverTheIconList();
    void iconSizeGrowsTheRows();
    void elideModesCutTheCaption_data();
    void elideModesCutTheCaption();

    void selectionChangedHandlerThatSelectsAnotherTabIsToldOnce();
    void rowsLeaveThePageItsMinimumSize_data();
    void rowsLeaveThePageItsMinimumSize();
    void wheelAtTheEndOfTheRangeIsPassedOn_data();
    void wheelAtTheEndOfTheRangeIsPassedOn();
    void withoutScrollButtonsTheBandTakesTheWholeLength_data();
    void withoutScrollButtonsTheBandTakesTheWholeLength();

    void selectionAfterRemovalFollowsTheRule_data();
    void selectionAfterRemovalFollowsTheRule();

    void closeButtonAsksToCloseItsTab();
    void closeButtonIsReachableByAccessibility();

    void moveTabKeepsTheSelectionOnTheMovedTab_data();
    void moveTabKeepsTheSelectionOnTheMovedTab();
    void draggingReordersTabs_data();
    void draggingReordersTabs();
    void editedStripLaysOutAsOneBuiltAfresh_data();
    void editedStripLaysOutAsOneBuiltAfresh();

    void layoutWithHiddenTabsIsTheLayoutWithoutThem_data();
    void layoutWithHiddenTabsIsTheLayoutWithoutThem();
    void closeButtonsLieInTheirTabs_data();
    void closeButtonsLieInTheirTabs();
};

// --- properties ---

void tst_TabApi::propertiesNotifyOnlyRealChanges_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("other");

    QTest::newRow("multiLine") << QByteArray("multiLine") << QVariant(true);
    QTest::newRow("buttons") << QByteArray("buttons") << QVariant(true);
    QTest::newRow("flatButtons") << QByteArray("flatButtons") << QVariant(true);
    QTest::newRow("flatSeparators") << QByteArray("flatSeparators") << QVariant(true);
    QTest::newRow("hotTrack") << QByteArray("hotTrack") << QVariant(true);
    QTest::newRow("alignment") << QByteArray("alignment") << QVariant::fromValue(mervane::Edge::Right);
    QTest::newRow("drawStyle") << QByteArray("drawStyle") << QVariant::fromValue(mervane::DrawStyle::Flat);
    QTest::newRow("ownerDraw") << QByteArray("ownerDraw") << QVariant(true);
    QTest::newRow("currentIndex") << QByteArray("currentIndex") << QVariant(3);
    QTest::newRow("iconSize") << QByteArray("iconSize") << QVariant(QSize(24, 24));
    QTest::newRow("elideMode") << QByteArray("elideMode") << QVariant::fromValue(Qt::ElideMiddle);
    QTest::newRow("usesScrollButtons") << QByteArray("usesScrollButtons") << QVariant(false);
    QTest::newRow("tabsClosable") << QByteArray("tabsClosable") << QVariant(true);
    QTest::newRow("movable") << QByteArray("movable") << QVariant(true);
    QTest::newRow("selectionBehaviorOnRemove") << QByteArray("selectionBehaviorOnRemove")
                                               << QVariant::fromValue(SelectionOnRemove::SelectPreviousTab);
}

// Each option is a writable property whose NOTIFY signal is raised once, with the new value, for a change,
// and not at all for writing the value it already has.
void tst_TabApi::propertiesNotifyOnlyRealChanges() {
    QFETCH(QByteArray, name);
    QFETCH(QVariant, other);
    Strip fixture;
    mervane::TabControl &strip = *fixture.strip;
    const QMetaObject &meta = *strip.metaObject();
    const int at = meta.indexOfProperty(name.constData());
    QVERIFY2(at >= 0, name.constData());
    const QMetaProperty property = meta.property(at);
    QVERIFY(property.isWritable());
    // A form holds no tabs, so it has no tab to select.
    QCOMPARE(property.isDesignable(), name != "currentIndex");
    QVERIFY(property.hasNotifySignal());

    const QVariant original = property.read(&strip);
    QVERIFY(original.isValid());
    QVERIFY(original != other);
    QSignalSpy notified(&strip, property.notifySignal());

    QVERIFY(property.write(&strip, original));
    QCOMPARE(notified.count(), 0);
    QVERIFY(property.write(&strip, other));
    QCOMPARE(property.read(&strip), other);
    QCOMPARE(notified.count(), 1);
    QCOMPARE(notified.at(0).at(0), other);
    QVERIFY(property.write(&strip, other));
    QCOMPARE(notified.count(), 1);
    QVERIFY(property.write(&strip, original));
    QCOMPARE(property.read(&strip), original);
    QCOMPARE(notified.count(), 2);
}

// Designer lists an enum property's values by name: that needs the enums registered, with their keys.
void tst_TabApi::enumsAreKnownByName() {
    mervane::TabControl strip;
    const QMetaObject &meta = *strip.metaObject();
    const QMetaProperty alignment = meta.property(meta.indexOfProperty("alignment"));
    QVERIFY(alignment.isEnumType());
    QCOMPARE(QByteArray(alignment.enumerator().valueToKey(int(mervane::Edge::Left))), QByteArray("Left"));
    const QMetaProperty style = meta.property(meta.indexOfProperty("drawStyle"));
    QVERIFY(style.isEnumType());
    QCOMPARE(QByteArray(style.enumerator().valueToKey(int(mervane::DrawStyle::DevStudio))),
             QByteArray("DevStudio"));
    const QMetaProperty rule = meta.property(meta.indexOfProperty("selectionBehaviorOnRemove"));
    QVERIFY(rule.isEnumType());
    QCOMPARE(rule.enumerator().keyToValue("SelectLeftTab"), int(SelectionOnRemove::SelectLeftTab));
    QCOMPARE(QMetaEnum::fromType<mervane::Edge>().keyCount(), 4);

    // Written by key, as a form file stores it.
    QVERIFY(strip.setProperty("alignment", QStringLiteral("Bottom")));
    QCOMPARE(strip.alignment(), mervane::Edge::Bottom);
    QCOMPARE(strip.property("count").toInt(), 0);
    QSignalSpy count(&strip, &mervane::TabControl::countChanged);
    strip.appendTab(QStringLiteral("One"), -1, QString());
    strip.appendTab(QStringLiteral("Two"), -1, QString());
    strip.moveTab(1, 2);
    strip.removeAllTabs();
    QCOMPARE(count.count(), 3);
    QCOMPARE(count.at(1).at(0).toInt(), 2);
    QCOMPARE(count.at(2).at(0).toInt(), 0);
}

void tst_TabApi::refusedValuesLeaveTheProperty_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("expected");

    mervane::TabControl strip;
    QTest::newRow("icon size empty") << failureOf([&] { strip.setIconSize(QSize(0, 16)); })
                                     << QStringLiteral(
                                            "IconSize: 0 x 16 is not a size from 1 x 1 to 256 x 256 "
                                            "pixels");
    QTest::newRow("icon size too large") << failureOf([&] { strip.setIconSize(QSize(16, 257)); })
                                         << QStringLiteral("IconSize: 16 x 257 is not a size from 1 x 1 to "
                                                           "256 x 256 pixels");
    QTest::newRow("elide mode") << failureOf([&] { strip.setElideMode(static_cast<Qt::TextElideMode>(9)); })
                                << QStringLiteral("ElideMode: 9 is not a Qt::TextElideMode");
    QTest::newRow("selection rule") << failureOf([&] {
        strip.setSelectionBehaviorOnRemove(static_cast<SelectionOnRemove>(3));
    }) << QStringLiteral("SelectionBehaviorOnRemove: 3 is out of range 0 to 2 (0 right, 1 left, 2 previous)");
    QTest::newRow("alignment") << failureOf([&] { strip.setAlignment(static_cast<mervane::Edge>(4)); })
                               << QStringLiteral(
                                      "Align: 4 is out of range 0 to 3 (0 top, 1 left, 2 bottom, 3 "
                                      "right)");
    // Nothing changed on the way.
    QTest::newRow("state kept") << QStringLiteral("%1 %2 %3 %4")
                                       .arg(strip.iconSize().width())
                                       .arg(int(strip.elideMode()))
                                       .arg(int(strip.selectionBehaviorOnRemove()))
                                       .arg(int(strip.alignment()))
                                << QStringLiteral("16 1 0 0");
}

void tst_TabApi::refusedValuesLeaveTheProperty() {
    QFETCH(QString, failure);
    QFETCH(QString, expected);
    QCOMPARE(failure, expected);
}

// A property editor writes whatever is entered: written as a property, a refused value is a warning.
void tst_TabApi::propertyWritesWarnInsteadOfThrowing() {
    mervane::TabControl strip;
    strip.appendTab(QStringLiteral("One"), -1, QString());
    QTest::ignoreMessage(QtWarningMsg, "TabControl: writing the iconSize property failed: IconSize: 0 x 0 is "
                                       "not a size from 1 x 1 to 256 x 256 pixels");
    QVERIFY(strip.setProperty("iconSize", QSize(0, 0)));
    QTest::ignoreMessage(QtWarningMsg, "TabControl: writing the currentIndex property failed: "
                                       "SelectedTabIndex: tab index 2 is out of range 1 to 1");
    QVERIFY(strip.setProperty("currentIndex", 2));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("writing the alignment property "
                                                           "failed: Align: 9 is out of range")));
    QVERIFY(strip.setProperty("alignment", QVariant::fromValue(static_cast<mervane::Edge>(9))));
    QCOMPARE(strip.iconSize(), QSize(16, 16));
    QCOMPARE(strip.currentIndex(), 1);
    QCOMPARE(strip.alignment(), mervane::Edge::Top);
}

// --- typed signals ---

void tst_TabApi::rightClickTellsTheTabUnderThePointer() {
    Strip fixture;
    QVERIFY(fixture.show());
    EventLog log(*fixture.strip);
    QTest::mouseClick(fixture.strip, Qt::RightButton, {}, fixture.strip->tabRect(3).center());
    QTest::mouseClick(fixture.strip, Qt::RightButton, {}, fixture.strip->pageRect().center());
    QCOMPARE(log.events, (QStringList{QStringLiteral("right 3"), QStringLiteral("right 0")}));
    QCOMPARE(fixture.strip->selectedTabIndex(), 1);
}

void tst_TabApi::currentChangedFollowsEverySelectionChange() {
    Strip fixture;
    QVERIFY(fixture.show());
    mervane::TabControl &strip = *fixture.strip;
    QSignalSpy current(&strip, &mervane::TabControl::currentChanged);
    QSignalSpy selection(&strip, &mervane::TabControl::selectionChanged);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(4).center());   // 4
    QTest::keyClick(&strip, Qt::Key_End);                                       // 6
    strip.insertTab(QStringLiteral("1"), QStringLiteral("New"), -1, QString()); // 7, the same tab
    strip.removeTab(QStringLiteral("7"));                                       // 6, the new last one
    strip.setCurrentIndex(2);                                                   // 2
    strip.setCurrentIndex(2);                                                   // no change
    strip.removeAllTabs();                                                      // 0
    QList<int> told;
    for (const QList<QVariant> &arguments : current) {
        told << arguments.at(0).toInt();
    }
    QCOMPARE(told, (QList<int>{4, 6, 7, 6, 2, 0}));
    QCOMPARE(selection.count(), current.count());
}

// --- per-tab attributes ---

void tst_TabApi::explicitToolTipWinsOverTheElidedCaption() {
    Strip fixture(2, QSize(300, 200));
    mervane::TabControl &strip = *fixture.strip;
    const QString whole = QStringLiteral("A caption far longer than one tab can show ") + QString(100, u'x');
    strip.appendTab(whole, -1, QStringLiteral("LONG"));
    QVERIFY(fixture.show());
    const auto tipOver = [&](int index) {
        QToolTip::hideText();
        const QPoint at = strip.tabRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, strip.mapToGlobal(at));
        QCoreApplication::sendEvent(&strip, &help);
        return help.isAccepted() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipOver(3), whole);
    QCOMPARE(tipOver(1), QString());

    strip.setTabToolTip(3, QStringLiteral("Long one"));
    strip.setTabToolTip(1, QStringLiteral("First"));
    QCOMPARE(tipOver(3), QStringLiteral("Long one"));
    QCOMPARE(tipOver(1), QStringLiteral("First"));
    // Cleared, the elided caption's tooltip is back.
    strip.setTabToolTip(3, QString());
    QCOMPARE(tipOver(3), whole);
    QToolTip::hideText();
}

void tst_TabApi::whatsThisIsAnsweredOverItsTab() {
    Strip fixture;
    QVERIFY(fixture.show());
    mervane::TabControl &strip = *fixture.strip;
    strip.setTabWhatsThis(2, QStringLiteral("The second tab"));
    const auto answers = [&](int index) {
        const QPoint at = strip.tabRect(index).center();
        QHelpEvent query(QEvent::QueryWhatsThis, at, strip.mapToGlobal(at));
        query.ignore();
        QCoreApplication::sendEvent(&strip, &query);
        return query.isAccepted();
    };
    QVERIFY(answers(2));
    QVERIFY(!answers(1));
    QCOMPARE(strip.tabWhatsThis(2), QStringLiteral("The second tab"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&strip)->child(1)->text(QAccessible::Help),
             QStringLiteral("The second tab"));
}

// Data, tooltip and colour are the tab's: they move with it when tabs are inserted before it or it is moved,
// and a removed tab takes them along.
void tst_TabApi::dataAndDecorationsFollowTheirTab() {
    Strip fixture(4);
    mervane::TabControl &strip = *fixture.strip;
    QCOMPARE(strip.tabData(2), QVariant());
    strip.setTabData(2, QVariantMap{{QStringLiteral("path"), QStringLiteral("/tmp/a")}});
    strip.setTabData(3, QSize(3, 4));
    strip.setTabToolTip(2, QStringLiteral("two"));
    strip.setTabTextColor(2, Qt::red);
    strip.insertTab(QStringLiteral("1"), QStringLiteral("New"), -1, QStringLiteral("NEW"));
    QCOMPARE(strip.tabData(3).toMap().value(QStringLiteral("path")).toString(), QStringLiteral("/tmp/a"));
    QCOMPARE(strip.tabToolTip(3), QStringLiteral("two"));
    QCOMPARE(strip.tabTextColor(3), QColor(Qt::red));
    QCOMPARE(strip.tabData(4), QVariant(QSize(3, 4)));
    QCOMPARE(strip.tabItemData(3), 0);

    strip.moveTab(3, 5);
    QCOMPARE(fixture.order(), QStringLiteral("New T1 T3 T4 T2"));
    QCOMPARE(strip.tabToolTip(5), QStringLiteral("two"));
    QCOMPARE(strip.tabData(3), QVariant(QSize(3, 4)));
    QVERIFY(!strip.tabTextColor(3).isValid());

    strip.removeTab(QStringLiteral("K3"));
    QCOMPARE(strip.tabData(3), QVariant());
    QCOMPARE(strip.tabToolTip(4), QStringLiteral("two"));
}

void tst_TabApi::perTabCallsRefuseABadIndex() {
    Strip fixture(2);
    mervane::TabControl &strip = *fixture.strip;
    QCOMPARE(failureOf([&] { strip.setTabData(3, 1); }),
             QStringLiteral("TabData: tab index 3 is out of range 1 to 2"));
    QCOMPARE(failureOf([&] { strip.setTabEnabled(0, false); }),
             QStringLiteral("TabEnabled: tab index 0 is out of range 1 to 2"));
    QCOMPARE(failureOf([&] { strip.setTabVisible(-1, false); }),
             QStringLiteral("TabVisible: tab index -1 is out of range 1 to 2"));
    QCOMPARE(failureOf([&] { strip.moveTab(1, 3); }),
             QStringLiteral("MoveTab: tab index 3 is out of range 1 to 2"));
    QCOMPARE(failureOf([&] { strip.tabIcon(9); }),
             QStringLiteral("TabIcon: tab index 9 is out of range 1 to 2"));
    QCOMPARE(failureOf([&] { strip.requestTabClose(3); }),
             QStringLiteral("Close: tab index 3 is out of range 1 to 2"));
    QCOMPARE(fixture.order(), QStringLiteral("T1 T2"));
    QVERIFY(strip.isTabEnabled(1) && strip.isTabVisible(1));
}

void tst_TabApi::renamedTabTakesItsNewAccessKeyAndLength() {
    QWidget window;
    auto *strip = new mervane::TabControl(&window);
    strip->setGeometry(0, 0, 400, 100);
    strip->appendTab(QStringLiteral("&One"), -1, QString());
    strip->appendTab(QStringLiteral("&Two"), -1, QString());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const int before = strip->tabRect(2).width();
    QSignalSpy changed(strip, &mervane::TabControl::tabChanged);
    strip->setTabText(2, QStringLiteral("A much longer &caption"));
    strip->setTabText(2, QStringLiteral("A much longer &caption"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(strip->tabRect(2).width() > before);
    QCOMPARE(QAccessible::queryAccessibleInterface(strip)->child(1)->text(QAccessible::Name),
             QStringLiteral("A much longer caption"));
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(strip->selectedTabIndex(), 1);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(strip->selectedTabIndex(), 2);
}

void tst_TabApi::disabledTabRefusesClicksKeysAndAccessKeys() {
    QWidget window;
    auto *strip = new mervane::TabControl(&window);
    strip->setGeometry(0, 0, 400, 100);
    for (const char *caption : {"&One", "&Two", "T&hree", "&Four"}) {
        strip->appendTab(QLatin1String(caption), -1, QString());
    }
    strip->setTabEnabled(2, false);
    strip->setTabEnabled(4, false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    strip->setFocus();
    EventLog log(*strip);

    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(2).center());
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    strip->clickTab(4);
    QCOMPARE(strip->selectedTabIndex(), 1);
    QVERIFY(log.events.isEmpty());

    // The keys pass over the disabled tabs: Right goes to 3, End stays on 3 (4 is disabled), Ctrl+Tab wraps
    // to 1.
    QTest::keyClick(strip, Qt::Key_Right);
    QCOMPARE(strip->selectedTabIndex(), 3);
    QTest::keyClick(strip, Qt::Key_End);
    QCOMPARE(strip->selectedTabIndex(), 3);
    QTest::keyClick(strip, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(strip->selectedTabIndex(), 1);
    QCOMPARE(log.events, (QStringList{QStringLiteral("before 3"), QStringLiteral("click 3"),
                                      QStringLiteral("before 1"), QStringLiteral("click 1")}));

    // Enabled again, it is clicked as any tab.
    strip->setTabEnabled(2, true);
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(strip->selectedTabIndex(), 2);
    // A program may still select a disabled tab.
    strip->setSelectedTabIndex(4);
    QCOMPARE(strip->selectedTabIndex(), 4);
}

// Drawn in the palette's disabled text colour, which the test makes pure red; told as disabled, without
// actions, to assistive technology.
void tst_TabApi::disabledTabIsDrawnAndReportedDisabled() {
    Strip fixture(3);
    mervane::TabControl &strip = *fixture.strip;
    QPalette palette = strip.palette();
    const QColor red(255, 0, 0);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, red);
    strip.setPalette(palette);
    strip.setTabEnabled(2, false);
    QVERIFY(fixture.show());
    const QImage image = fixture.grab();
    QVERIFY(pixelsOf(image, strip.tabRect(2), red) > 0);
    QCOMPARE(pixelsOf(image, strip.tabRect(3), red), 0);

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    QAccessibleInterface *second = list->child(1);
    QVERIFY(second->state().disabled);
    QVERIFY(!second->state().selectable);
    QVERIFY(!list->child(2)->state().disabled);
    QVERIFY(second->actionInterface()->actionNames().isEmpty());
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(strip.selectedTabIndex(), 1);
}

void tst_TabApi::disablingOrHidingTheSelectedTabMovesTheSelection() {
    Strip fixture(4);
    mervane::TabControl &strip = *fixture.strip;
    QSignalSpy current(&strip, &mervane::TabControl::currentChanged);
    strip.setCurrentIndex(2);
    strip.setTabEnabled(2, false);
    QCOMPARE(strip.currentIndex(), 3);
    strip.setTabVisible(3, false);
    QCOMPARE(strip.currentIndex(), 4);
    strip.setSelectionBehaviorOnRemove(SelectionOnRemove::SelectPreviousTab);
    strip.setTabVisible(4, false);
    QCOMPARE(strip.currentIndex(), 1); // 3 and 2 before it are neither shown nor enabled
    // With no other tab to take it, the selection stays.
    strip.setTabEnabled(1, false);
    QCOMPARE(strip.currentIndex(), 1);
    QCOMPARE(current.count(), 4);
}

void tst_TabApi::hiddenTabTakesNoRoomAndIsSkipped() {
    for (const bool buttons : {false, true}) {
        Strip fixture(5);
        mervane::TabControl &strip = *fixture.strip;
        strip.setButtons(buttons);
        QVERIFY(fixture.show());
        const QRect second = strip.tabRect(2);
        const int gap = strip.tabRect(3).left() - second.right() - 1;
        strip.setTabVisible(3, false);
        QVERIFY(strip.tabRect(3).isEmpty());
        QVERIFY(strip.visibleTabRect(3).isEmpty());
        QCOMPARE(strip.tabRect(4).left(), second.right() + 1 + gap);
        QCOMPARE(strip.tabAt(strip.tabRect(4).center()), 4);
        QVERIFY(!QAccessible::queryAccessibleInterface(&strip)->child(2)->state().disabled);
        QVERIFY(QAccessible::queryAccessibleInterface(&strip)->child(2)->state().invisible);

        strip.setCurrentIndex(2);
        QTest::keyClick(&strip, Qt::Key_Right);
        QCOMPARE(strip.currentIndex(), 4);
        QTest::keyClick(&strip, Qt::Key_Left);
        QCOMPARE(strip.currentIndex(), 2);
        strip.clickTab(3);
        QCOMPARE(strip.currentIndex(), 2);

        strip.setTabVisible(3, true);
        QCOMPARE(strip.tabRect(3).left(), second.right() + 1 + gap);
    }
}

void tst_TabApi::textColourIsTheCaptions() {
    Strip fixture(3);
    mervane::TabControl &strip = *fixture.strip;
    const QColor blue(0, 0, 255);
    strip.setTabTextColor(2, blue);
    QVERIFY(fixture.show());
    QImage image = fixture.grab();
    QVERIFY(pixelsOf(image, strip.tabRect(2), blue) > 0);
    QCOMPARE(pixelsOf(image, strip.tabRect(3), blue), 0);
    strip.setTabTextColor(2, QColor());
    image = fixture.grab();
    QCOMPARE(pixelsOf(image, strip.tabRect(2), blue), 0);
}

// A tab's own icon shows without an icon list, and in place of the list's image where the tab has one.
void tst_TabApi::ownIconWinsOverTheIconList() {
    Strip fixture(0);
    mervane::TabControl &strip = *fixture.strip;
    mervane::IconList icons;
    strip.setIconList(&icons);
    strip.appendTab(QStringLiteral("Listed"), 0, QString());
    strip.appendTab(QStringLiteral("Own"), -1, QString());
    strip.appendTab(QStringLiteral("Both"), 1, QString());
    const QColor green(0, 255, 0);
    const int plainWidth = strip.tabRect(2).width();
    strip.setTabIcon(2, solidIcon(green));
    strip.setTabIcon(3, solidIcon(green));
    QVERIFY(strip.tabRect(2).width() > plainWidth);
    QVERIFY(fixture.show());
    const QImage image = fixture.grab();
    const QRect icon(0, 0, 16, 16);
    for (const int index : {2, 3}) {
        const QRect tab = strip.tabRect(index);
        QVERIFY2(pixelsOf(image, tab, green) >= icon.width() * icon.height(),
                 qPrintable(QString::number(index)));
    }
    QCOMPARE(pixelsOf(image, strip.tabRect(1), green), 0);
    // Cleared, the list's image is back and the tab without one shrinks again.
    strip.setTabIcon(2, QIcon());
    QCOMPARE(strip.tabRect(2).width(), plainWidth);
    QVERIFY(strip.tabIcon(2).isNull());
}

void tst_TabApi::iconSizeGrowsTheRows() {
    Strip fixture(0);
    mervane::TabControl &strip = *fixture.strip;
    strip.appendTab(QStringLiteral("Own"), -1, QString());
    strip.setTabIcon(1, solidIcon(QColor(0, 255, 0)));
    strip.appendTab(QStringLiteral("Plain"), -1, QString());
    QVERIFY(fixture.show());
    const QSize before = strip.tabRect(2).size();
    QCOMPARE(strip.iconSize(), QSize(16, 16));
    strip.setIconSize(QSize(40, 32));
    QCOMPARE(strip.iconSize(), QSize(40, 40));
    QVERIFY(strip.tabRect(2).height() >= before.height() + 24);
    QCOMPARE(strip.tabRect(2).width(), before.width());
    const QImage image = fixture.grab();
    QVERIFY(pixelsOf(image, strip.tabRect(1), QColor(0, 255, 0)) >= 40 * 40);
    strip.resetIconSize();
    QCOMPARE(strip.tabRect(2).size(), before);
}

void tst_TabApi::elideModesCutTheCaption_data() {
    QTest::addColumn<Qt::TextElideMode>("mode");
    QTest::addColumn<QString>("shape");
    QTest::newRow("right") << Qt::ElideRight << QStringLiteral("Begin…");
    QTest::newRow("left") << Qt::ElideLeft << QStringLiteral("…End");
    QTest::newRow("middle") << Qt::ElideMiddle << QStringLiteral("Begin…End");
    QTest::newRow("none") << Qt::ElideNone << QStringLiteral("BeginEnd");
}

// What the painter fits into a caption too long for its tab: the text cut where the mode says, with an
// ellipsis; or, without eliding, the whole text, which the caption's line cuts off.
void tst_TabApi::elideModesCutTheCaption() {
    QFETCH(Qt::TextElideMode, mode);
    QFETCH(QString, shape);
    QWidget widget;
    const QString text = QStringLiteral("Begin") + QString(200, u'x') + QStringLiteral("End");
    tabcontrol::TabPaintInfo tab;
    tab.rect = QRect(0, 0, 120, 24);
    tab.captionRect = QRect(6, 4, 100, 16);
    tab.captionWidth = 100;
    tab.elided = true;
    tab.text = text;
    tab.elideMode = mode;
    tabcontrol::PreparedCaption caption;
    tab.caption = &caption;
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    tabcontrol::parts::paintContent(painter, tab, tabcontrol::StripLook{}, widget, nullptr, {Qt::black, {}});
    painter.end();

    QString seen = caption.shown;
    seen.remove(u'x');
    QCOMPARE(seen, shape);
    // Nothing is drawn past the caption's line.
    QCOMPARE(pixelsOf(image, QRect(107, 0, 93, 40), Qt::white), 93 * 40);
}

// Without scroll buttons the band keeps the strip's whole length: no arrows, the selected tab still
// scrolled into sight, the wheel still scrolling.
void tst_TabApi::withoutScrollButtonsTheBandTakesTheWholeLength_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("single line") << false;
    QTest::newRow("rows") << true;
}

void tst_TabApi::withoutScrollButtonsTheBandTakesTheWholeLength() {
    QFETCH(bool, multiLine);
    Strip fixture(80, QSize(400, 200));
    mervane::TabControl &strip = *fixture.strip;
    strip.setMultiLine(multiLine);
    strip.setUsesScrollButtons(false);
    QVERIFY(fixture.show());
    for (auto *arrow : strip.findChildren<QToolButton *>()) {
        QVERIFY(!arrow->isVisible());
    }
    // Some tab reaches the strip's far end, where the arrows would be.
    int furthest = 0;
    for (int index = 1; index <= strip.tabCount(); ++index) {
        furthest = std::max(furthest, strip.visibleTabRect(index).right());
    }
    QCOMPARE(furthest, strip.width() - 1);
    strip.setCurrentIndex(80);
    QVERIFY(!strip.visibleTabRect(80).isEmpty());
    QVERIFY(strip.rect().contains(strip.tabRect(80)));

    // Back towards the first tabs on one line; on to the other rows, on several.
    const QRect before = strip.tabRect(80);
    QWheelEvent wheel(QPointF(strip.tabRect(80).center()),
                      strip.mapToGlobal(QPointF(strip.tabRect(80).center())), {},
                      QPoint(0, multiLine ? -120 : 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&strip, &wheel);
    QVERIFY(strip.tabRect(80) != before);

    strip.setUsesScrollButtons(true);
    strip.rebuild();
    QVERIFY(strip.findChild<QToolButton *>(QStringLiteral("scrollBack"))->isVisible());
}

// A selectionChanged handler that moves the selection on: the tab it selects is told once by each signal,
// and currentChanged does not follow with the change that was replaced.
void tst_TabApi::selectionChangedHandlerThatSelectsAnotherTabIsToldOnce() {
    Strip fixture(6);
    mervane::TabControl &strip = *fixture.strip;
    QStringList told;
    QObject::connect(&strip, &mervane::TabControl::selectionChanged, &strip, [&](int index) {
        told << QStringLiteral("selection %1").arg(index);
        if (index == 4) {
            strip.setSelectedTabIndex(2);
        }
    });
    QObject::connect(&strip, &mervane::TabControl::currentChanged, &strip,
                     [&](int index) { told << QStringLiteral("current %1").arg(index); });
    strip.setSelectedTabIndex(4);
    QCOMPARE(told, (QStringList{u"selection 4"_s, u"selection 2"_s, u"current 2"_s}));
    QCOMPARE(strip.selectedTabIndex(), 2);
}

// With a minimum page size the rows in sight are as many as leave the page that much across, instead of a
// fifth of the strip; maximumRows caps them further; an empty size goes back to the fifth.
void tst_TabApi::rowsLeaveThePageItsMinimumSize_data() {
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("maximumRows");
    using Edge = mervane::TabControl::Edge;
    QTest::newRow("top, a short page") << Edge::Top << QSize(400, 400) << QSize(100, 120) << 0;
    QTest::newRow("top, a tall page") << Edge::Top << QSize(400, 400) << QSize(100, 300) << 0;
    QTest::newRow("bottom, capped") << Edge::Bottom << QSize(400, 400) << QSize(100, 100) << 2;
    QTest::newRow("left, a narrow page") << Edge::Left << QSize(500, 300) << QSize(150, 100) << 0;
    QTest::newRow("right, a wide page") << Edge::Right << QSize(500, 300) << QSize(380, 100) << 0;
    QTest::newRow("top, no room for the page") << Edge::Top << QSize(400, 100) << QSize(100, 300) << 0;
}

void tst_TabApi::rowsLeaveThePageItsMinimumSize() {
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(QSize, strip);
    QFETCH(QSize, page);
    QFETCH(int, maximumRows);
    Strip fixture(60, strip);
    mervane::TabControl &tabs = *fixture.strip;
    tabs.setAlignment(edge);
    tabs.setMultiLine(true);
    QVERIFY(fixture.show());
    const bool vertical = edge == mervane::TabControl::Edge::Left || edge == mervane::TabControl::Edge::Right;
    const auto across = [&](QSize size) { return vertical ? size.width() : size.height(); };
    const int fifthPage = across(tabs.pageRect().size());

    QSignalSpy changes(&tabs, &mervane::TabControl::minimumPageSizeChanged);
    tabs.setMinimumPageSize(page);
    tabs.setMaximumRows(maximumRows);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(tabs.minimumPageSize(), page);
    const int pageAcross = across(tabs.pageRect().size());
    const int rowAcross = across(tabs.tabRect(tabs.selectedTabIndex()).size());
    if (across(strip) >= across(page) + 2 * rowAcross) {
        // The page keeps its minimum, and no row that would still leave it that much is held back.
        QVERIFY2(pageAcross >= across(page), qPrintable(u"page %1 px across"_s.arg(pageAcross)));
        const bool rowsScroll = tabs.findChild<QToolButton *>(u"scrollBack"_s)->isVisible();
        if (maximumRows == 0 && rowsScroll) {
            QVERIFY2(pageAcross < across(page) + rowAcross + 8,
                     qPrintable(u"page %1 px across, a row %2 px"_s.arg(pageAcross).arg(rowAcross)));
        }
    } else {
        // Too small for the page and a row: one row all the same.
        QVERIFY(rowAcross > 0);
    }
    QVERIFY(!tabs.visibleTabRect(tabs.selectedTabIndex()).isEmpty());
    if (maximumRows > 0) {
        QVERIFY(across(strip) - pageAcross <= maximumRows * (rowAcross + 4) + 8);
    }

    // Back to the fifth.
    tabs.setMaximumRows(0);
    tabs.setMinimumPageSize(QSize());
    QCOMPARE(across(tabs.pageRect().size()), fifthPage);
}

// A strip whose tabs overflow keeps a wheel turn only while it can scroll that way; at the end of its range
// the turn goes on to the parent, so that a scroll area around the strip still scrolls.
void tst_TabApi::wheelAtTheEndOfTheRangeIsPassedOn_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("towardsStart"); // the angle that scrolls back towards the first tabs
    QTest::newRow("single line") << false << 120;
    QTest::newRow("rows") << true << 120;
}

void tst_TabApi::wheelAtTheEndOfTheRangeIsPassedOn() {
    QFETCH(bool, multiLine);
    QFETCH(int, towardsStart);
    Strip fixture(80, QSize(400, 200));
    mervane::TabControl &strip = *fixture.strip;
    strip.setMultiLine(multiLine);
    QVERIFY(fixture.show());
    const auto turn = [&](int angle) {
        const QPointF at(strip.rect().center());
        QWheelEvent wheel(at, strip.mapToGlobal(at), {}, QPoint(0, angle), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&strip, &wheel);
        return wheel.isAccepted();
    };
    // At the start: nothing further back, so the turn is passed on; forward is kept.
    QVERIFY(!turn(towardsStart));
    QVERIFY(turn(-towardsStart));
    // Scrolled all the way on, the forward turn is passed on and the way back kept.
    for (int step = 0; step < 200 && turn(-towardsStart); ++step) {
    }
    QVERIFY(!turn(-towardsStart));
    QVERIFY(turn(towardsStart));
}

// --- selection after a removal ---

void tst_TabApi::selectionAfterRemovalFollowsTheRule_data() {
    QTest::addColumn<SelectionOnRemove>("rule");
    QTest::addColumn<QString>("script");   // selections, then "-N" removes tab N (in the indices of the time)
    QTest::addColumn<QString>("disabled"); // tabs disabled before the removal, by caption
    QTest::addColumn<QString>("selected"); // the selected tab's caption afterwards

    const auto right = SelectionOnRemove::SelectRightTab;
    const auto left = SelectionOnRemove::SelectLeftTab;
    const auto previous = SelectionOnRemove::SelectPreviousTab;
    QTest::newRow("right: the one taking its place")
        << right << QStringLiteral("3 -3") << QString() << QStringLiteral("T4");
    QTest::newRow("right: last removed, new last")
        << right << QStringLiteral("6 -6") << QString() << QStringLiteral("T5");
    QTest::newRow("right: skips disabled")
        << right << QStringLiteral("3 -3") << QStringLiteral("T4 T5") << QStringLiteral("T6");
    QTest::newRow("right: none enabled after, goes left")
        << right << QStringLiteral("5 -5") << QStringLiteral("T6") << QStringLiteral("T4");
    QTest::newRow("left: the one before")
        << left << QStringLiteral("3 -3") << QString() << QStringLiteral("T2");
    QTest::newRow("left: first removed, new first")
        << left << QStringLiteral("1 -1") << QString() << QStringLiteral("T2");
    QTest::newRow("left: skips disabled")
        << left << QStringLiteral("4 -4") << QStringLiteral("T3") << QStringLiteral("T2");
    QTest::newRow("previous: the one selected before")
        << previous << QStringLiteral("5 2 -2") << QString() << QStringLiteral("T5");
    QTest::newRow("previous: history follows removals before it")
        << previous << QStringLiteral("5 2 -1 -1") << QString() << QStringLiteral("T5");
    QTest::newRow("previous: skips removed and disabled")
        << previous << QStringLiteral("4 5 6 3 -5 -3") << QStringLiteral("T6") << QStringLiteral("T4");
    QTest::newRow("previous: no history, the right one")
        << previous << QStringLiteral("-1") << QString() << QStringLiteral("T2");
    QTest::newRow("any: all disabled, by position")
        << right << QStringLiteral("2 -2") << QStringLiteral("T1 T3 T4 T5 T6") << QStringLiteral("T3");
    QTest::newRow("any: removing another keeps it")
        << left << QStringLiteral("4 -2") << QString() << QStringLiteral("T4");
}

void tst_TabApi::selectionAfterRemovalFollowsTheRule() {
    QFETCH(SelectionOnRemove, rule);
    QFETCH(QString, script);
    QFETCH(QString, disabled);
    QFETCH(QString, selected);
    Strip fixture(6);
    mervane::TabControl &strip = *fixture.strip;
    strip.setSelectionBehaviorOnRemove(rule);
    const QStringList steps = script.split(u' ');
    bool disabledYet = false;
    for (const QString &step : steps) {
        if (step.startsWith(u'-')) {
            if (!disabledYet) {
                for (const QString &caption : disabled.split(u' ', Qt::SkipEmptyParts)) {
                    strip.setTabEnabled(strip.findTab(QStringLiteral("K") + caption.mid(1)), false);
                }
                disabledYet = true;
            }
            strip.removeTab(step.mid(1));
        } else {
            strip.setCurrentIndex(step.toInt());
        }
    }
    QCOMPARE(strip.tabText(strip.currentIndex()), selected);
}

// --- closable tabs ---

void tst_TabApi::closeButtonAsksToCloseItsTab() {
    Strip fixture(4);
    mervane::TabControl &strip = *fixture.strip;
    QVERIFY(fixture.show());
    QVERIFY(strip.tabCloseButtonRect(2).isEmpty());
    const int plainWidth = strip.tabRect(2).width();
    strip.setTabsClosable(true);
    QVERIFY(strip.tabRect(2).width() > plainWidth);
    const QRect close = strip.tabCloseButtonRect(2);
    QVERIFY(!close.isEmpty());
    QVERIFY(strip.tabRect(2).contains(close));
    EventLog log(strip);

    QTest::mouseClick(&strip, Qt::LeftButton, {}, close.center());
    QCOMPARE(log.events, QStringList{QStringLiteral("close 2")});
    QCOMPARE(strip.currentIndex(), 1);
    QCOMPARE(strip.tabCount(), 4); // the owner decides

    // Pressed on the button and released elsewhere: nothing.
    log.events.clear();
    QTest::mousePress(&strip, Qt::LeftButton, {}, close.center());
    QTest::mouseMove(&strip, strip.tabRect(3).center());
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, strip.tabRect(3).center());
    QVERIFY(log.events.isEmpty());
    // Beside the button, the tab is clicked as usual.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, leftQuarter(strip.tabRect(2)));
    QCOMPARE(log.events, (QStringList{QStringLiteral("before 2"), QStringLiteral("click 2")}));
    // A disabled tab's button asks nothing.
    log.events.clear();
    strip.setTabEnabled(3, false);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabCloseButtonRect(3).center());
    QVERIFY(log.events.isEmpty());
    // The buttons are drawn: the button's square is not plain tab background.
    const QImage image = fixture.grab();
    const QRect button = strip.tabCloseButtonRect(4);
    const QColor background = image.pixelColor(button.left() - 1, button.center().y());
    QVERIFY(pixelsOf(image, button, background) < button.width() * button.height());
}

void tst_TabApi::closeButtonIsReachableByAccessibility() {
    Strip fixture(3);
    mervane::TabControl &strip = *fixture.strip;
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(&strip)->child(1);
    QVERIFY(!second->actionInterface()->actionNames().contains(QStringLiteral("Close")));
    strip.setTabsClosable(true);
    QCOMPARE(second->actionInterface()->actionNames(),
             (QStringList{QAccessibleActionInterface::pressAction(), QStringLiteral("Close")}));
    EventLog log(strip);
    second->actionInterface()->doAction(QStringLiteral("Close"));
    QCOMPARE(log.events, QStringList{QStringLiteral("close 2")});
}

// --- movable tabs ---

void tst_TabApi::moveTabKeepsTheSelectionOnTheMovedTab_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("selectedAfter");

    QTest::newRow("moved tab selected, forward") << 2 << 2 << 4 << QStringLiteral("T1 T3 T4 T2 T5") << 4;
    QTest::newRow("moved tab selected, back") << 4 << 4 << 1 << QStringLiteral("T4 T1 T2 T3 T5") << 1;
    QTest::newRow("selected shifts back") << 3 << 1 << 5 << QStringLiteral("T2 T3 T4 T5 T1") << 2;
    QTest::newRow("selected shifts forward") << 3 << 5 << 2 << QStringLiteral("T1 T5 T2 T3 T4") << 4;
    QTest::newRow("selected beyond the move") << 5 << 1 << 3 << QStringLiteral("T2 T3 T1 T4 T5") << 5;
    QTest::newRow("onto itself") << 2 << 3 << 3 << QStringLiteral("T1 T2 T3 T4 T5") << 2;
}

void tst_TabApi::moveTabKeepsTheSelectionOnTheMovedTab() {
    QFETCH(int, selected);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    QFETCH(int, selectedAfter);
    Strip fixture(5);
    mervane::TabControl &strip = *fixture.strip;
    strip.setCurrentIndex(selected);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    QAccessibleInterface *movedTab = list->child(from - 1);
    QSignalSpy moved(&strip, &mervane::TabControl::tabMoved);
    QSignalSpy current(&strip, &mervane::TabControl::currentChanged);
    strip.moveTab(from, to);
    QCOMPARE(fixture.order(), order);
    QCOMPARE(strip.currentIndex(), selectedAfter);
    QCOMPARE(current.count(), selected == selectedAfter ? 0 : 1);
    QCOMPARE(moved.count(), from == to ? 0 : 1);
    // The keys and the accessible names followed their tabs.
    for (int index = 1; index <= 5; ++index) {
        QCOMPARE(strip.findTab(QStringLiteral("K") + strip.tabText(index).mid(1)), index);
        QCOMPARE(list->child(index - 1)->text(QAccessible::Name), strip.tabText(index));
    }
    QCOMPARE(movedTab->text(QAccessible::Name), QStringLiteral("T%1").arg(from));
}

void tst_TabApi::editedStripLaysOutAsOneBuiltAfresh_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QSize>("size");
    // One line long enough never to scroll: the edited strip's scroll position is its own history's.
    QTest::newRow("one line") << false << false << QSize(12000, 200);
    QTest::newRow("rows") << true << false << QSize(420, 300);
    QTest::newRow("rows of buttons") << true << true << QSize(420, 300);
}

// The strip keeps its layout through edits of one tab at a time: after each rename, new or dropped icon,
// hiding, showing, move, insertion and removal, every tab lies where it lies in a strip given the same tabs
// at once.
void tst_TabApi::editedStripLaysOutAsOneBuiltAfresh() {
    QFETCH(bool, multiLine);
    QFETCH(bool, buttons);
    QFETCH(QSize, size);
    const auto setUp = [&](mervane::TabControl &strip) {
        strip.setMultiLine(multiLine);
        strip.setButtons(buttons);
        strip.setTabsClosable(true);
    };
    Strip fixture(40, size);
    mervane::TabControl &edited = *fixture.strip;
    setUp(edited);
    const QIcon red = solidIcon(Qt::red);
    const auto sameAsAfresh = [&]() -> QString {
        Strip afresh(0, size);
        mervane::TabControl &fresh = *afresh.strip;
        setUp(fresh);
        for (int i = 1; i <= edited.tabCount(); ++i) {
            fresh.appendTab(edited.tabText(i), -1, edited.tabKey(i));
            fresh.setTabIcon(i, edited.tabIcon(i));
            fresh.setTabVisible(i, edited.isTabVisible(i));
        }
        fresh.setCurrentIndex(edited.currentIndex());
        for (int i = 1; i <= edited.tabCount(); ++i) {
            if (edited.tabRect(i) != fresh.tabRect(i)) {
                return QStringLiteral("tab %1: %2 edited, %3 afresh")
                    .arg(i)
                    .arg(describe(edited.tabRect(i)), describe(fresh.tabRect(i)));
            }
        }
        return {};
    };
    QRandomGenerator random(7);
    for (int step = 0; step < 120; ++step) {
        const int count = edited.tabCount();
        const int at = 1 + random.bounded(count);
        QString what;
        switch (random.bounded(7)) {
        case 0:
            what = QStringLiteral("rename %1").arg(at);
            edited.setTabText(at, QString(1 + random.bounded(12), u'W'));
            break;
        case 1:
            what = QStringLiteral("icon on %1").arg(at);
            edited.setTabIcon(at, edited.tabIcon(at).isNull() ? red : QIcon());
            break;
        case 2:
            what = QStringLiteral("hide or show %1").arg(at);
            edited.setTabVisible(at, !edited.isTabVisible(at));
            break;
        case 3: {
            const int to = 1 + random.bounded(count);
            what = QStringLiteral("move %1 to %2").arg(at).arg(to);
            edited.moveTab(at, to);
            break;
        }
        case 4:
            what = QStringLiteral("insert before %1").arg(at);
            edited.insertTab(edited.tabKey(at), QStringLiteral("New %1").arg(step), -1,
                             QStringLiteral("N%1").arg(step));
            break;
        case 5:
            what = QStringLiteral("remove %1").arg(at);
            if (count > 1) {
                edited.removeTab(edited.tabKey(at));
            }
            break;
        default:
            what = QStringLiteral("select %1").arg(at);
            edited.setCurrentIndex(at);
            break;
        }
        const QString fault = sameAsAfresh();
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(what, fault)));
    }
}

void tst_TabApi::draggingReordersTabs_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("onto");
    QTest::addColumn<QString>("order");

    QTest::newRow("along the line") << false << true << 1 << 3 << QStringLiteral("T2 T3 T1 T4 T5 T6");
    QTest::newRow("back along the line") << false << true << 5 << 2 << QStringLiteral("T1 T5 T2 T3 T4 T6");
    QTest::newRow("not movable") << false << false << 1 << 3 << QStringLiteral("T1 T2 T3 T4 T5 T6");
    QTest::newRow("to another row") << true << true << 2 << 16 << QString();
    QTest::newRow("from another row back") << true << true << 16 << 2 << QString();
}

// A press on a tab of a movable strip selects it; moved further than the drag distance, the tab goes where
// the pointer is, in its row or another one, and stays selected.
void tst_TabApi::draggingReordersTabs() {
    QFETCH(bool, multiLine);
    QFETCH(bool, movable);
    QFETCH(int, dragged);
    QFETCH(int, onto);
    QFETCH(QString, order);
    Strip fixture(multiLine ? 18 : 6, QSize(420, 400));
    mervane::TabControl &strip = *fixture.strip;
    strip.setMultiLine(multiLine);
    strip.setMovable(movable);
    QVERIFY(fixture.show());
    if (multiLine) {
        QVERIFY(strip.tabRect(dragged).top() != strip.tabRect(onto).top());
    }
    const QString draggedText = strip.tabText(dragged);
    QSignalSpy moved(&strip, &mervane::TabControl::tabMoved);

    QTest::mousePress(&strip, Qt::LeftButton, {}, strip.tabRect(dragged).center());
    const QPoint start = strip.tabRect(dragged).center();
    // The target's place is read as the strip is when the pointer gets there: rows move as the tab does.
    QPoint end = strip.tabRect(onto).center();
    for (int step = 1; step <= 8; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(start + (end - start) * step / 8),
                         strip.mapToGlobal(QPointF(start + (end - start) * step / 8)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(&strip, &move);
    }
    const int underThePointer = strip.tabAt(end);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, end);

    if (!order.isEmpty()) {
        QCOMPARE(fixture.order(), order);
    }
    if (!movable) {
        QCOMPARE(moved.count(), 0);
        return;
    }
    QVERIFY(moved.count() > 0);
    const int now = strip.findTab(QStringLiteral("K") + draggedText.mid(1));
    QCOMPARE(strip.currentIndex(), now);
    QVERIFY(now != dragged);
    QCOMPARE(underThePointer, now);
    // The signals told every step: replaying them on the first order gives the last.
    QStringList replay;
    for (int i = 1; i <= strip.tabCount(); ++i) {
        replay << QStringLiteral("T%1").arg(i);
    }
    for (const QList<QVariant> &step : moved) {
        replay.move(step.at(0).toInt() - 1, step.at(1).toInt() - 1);
    }
    QCOMPARE(replay.join(u' '), fixture.order());
}

// --- the layout ---

namespace {

// A seeded table of strips: sizes, counts and options up to the extremes, each with some tabs hidden.
void addLayoutRows() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 60; ++seed) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
}

struct RandomStrip {
    std::vector<tabcontrol::TabMeasure> tabs;
    QSize size;
    tabcontrol::LayoutOptions options;
    tabcontrol::LayoutMetrics metrics;
};

RandomStrip randomStrip(quint32 seed) {
    QRandomGenerator random(seed);
    RandomStrip s;
    static const int counts[] = {1, 2, 5, 20, 200, 3000};
    const int count = counts[random.bounded(int(std::size(counts)))];
    for (int i = 0; i < count; ++i) {
        tabcontrol::TabMeasure tab;
        tab.textWidth = random.bounded(4) == 0 ? 0 : random.bounded(400);
        tab.hasIcon = random.bounded(2) == 0;
        tab.hidden = random.bounded(3) == 0;
        s.tabs.push_back(tab);
    }
    static const int lengths[] = {1, 30, 200, 640, 2000, 8000};
    const int along = lengths[random.bounded(int(std::size(lengths)))];
    const int across = lengths[random.bounded(int(std::size(lengths)))];
    s.options.edge = static_cast<mervane::Edge>(random.bounded(4));
    s.size = tabcontrol::isVertical(s.options.edge) ? QSize(across, along) : QSize(along, across);
    s.options.rightToLeft = random.bounded(2) == 0;
    s.options.multiLine = random.bounded(2) == 0;
    s.options.buttons = random.bounded(2) == 0;
    s.options.separators = s.options.buttons && random.bounded(2) == 0;
    s.options.scrollButtons = random.bounded(3) != 0;
    s.options.closeButtons = random.bounded(2) == 0;
    // A shown tab is selected, as the strip keeps it whenever one is shown.
    std::vector<int> shown;
    for (int i = 0; i < count; ++i) {
        if (!s.tabs[static_cast<std::size_t>(i)].hidden) {
            shown.push_back(i);
        }
    }
    if (shown.empty()) {
        s.tabs.front().hidden = false;
        shown.push_back(0);
    }
    s.options.selected = shown[static_cast<std::size_t>(random.bounded(int(shown.size())))];
    return s;
}

} // namespace

void tst_TabApi::layoutWithHiddenTabsIsTheLayoutWithoutThem_data() {
    addLayoutRows();
}

// Hiding tabs is the same as leaving them out: every shown tab lies where it would lie without them, the
// band, the page and the arrows alike; a hidden tab is never in sight nor hit.
void tst_TabApi::layoutWithHiddenTabsIsTheLayoutWithoutThem() {
    QFETCH(quint32, seed);
    const RandomStrip s = randomStrip(seed);
    std::vector<tabcontrol::TabMeasure> shown;
    std::vector<int> indexOfShown;
    tabcontrol::LayoutOptions without = s.options;
    for (std::size_t i = 0; i < s.tabs.size(); ++i) {
        if (!s.tabs[i].hidden) {
            if (static_cast<int>(i) == s.options.selected) {
                without.selected = static_cast<int>(shown.size());
            }
            shown.push_back(s.tabs[i]);
            indexOfShown.push_back(static_cast<int>(i));
        }
    }
    const tabcontrol::TabLayout with = tabcontrol::computeLayout(s.tabs, s.size, s.options, s.metrics);
    const tabcontrol::TabLayout plain = tabcontrol::computeLayout(shown, s.size, without, s.metrics);

    QCOMPARE(describe(with.band), describe(plain.band));
    QCOMPARE(describe(with.page), describe(plain.page));
    QCOMPARE(describe(with.arrows), describe(plain.arrows));
    QCOMPARE(with.scrolls, plain.scrolls);
    QCOMPARE(with.visibleRows, plain.visibleRows);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const auto i = static_cast<std::size_t>(indexOfShown[k]);
        QCOMPARE(describe(with.tab(static_cast<int>(i)).rect), describe(plain.tab(static_cast<int>(k)).rect));
        QCOMPARE(with.tab(static_cast<int>(i)).visible(), plain.tab(static_cast<int>(k)).visible());
        QCOMPARE(describe(with.contentOf(static_cast<int>(i)).closeButton),
                 describe(plain.contentOf(static_cast<int>(k)).closeButton));
    }
    for (std::size_t i = 0; i < s.tabs.size(); ++i) {
        if (s.tabs[i].hidden) {
            QVERIFY(!with.tab(static_cast<int>(i)).visible());
            QVERIFY(with.tab(static_cast<int>(i)).rect.isEmpty());
        }
    }
    // Hit testing and the search for a repaint agree with the plain layout.
    QRandomGenerator random(seed);
    for (int probe = 0; probe < 50; ++probe) {
        const QPoint point(random.bounded(std::max(1, s.size.width())),
                           random.bounded(std::max(1, s.size.height())));
        const int hit = tabcontrol::tabAt(with, point);
        const int plainHit = tabcontrol::tabAt(plain, point);
        QCOMPARE(hit, plainHit < 0 ? -1 : indexOfShown[static_cast<std::size_t>(plainHit)]);
    }
    std::vector<int> met;
    for (const int k : tabcontrol::tabsMeeting(plain, with.stripRect)) {
        met.push_back(indexOfShown[static_cast<std::size_t>(k)]);
    }
    QCOMPARE(tabcontrol::tabsMeeting(with, with.stripRect), met);
}

void tst_TabApi::closeButtonsLieInTheirTabs_data() {
    addLayoutRows();
}

// Each tab in sight has a close button inside it, clear of its icon and caption, that hit testing finds; none
// without close buttons, and the tabs grow by the button's room.
void tst_TabApi::closeButtonsLieInTheirTabs() {
    QFETCH(quint32, seed);
    RandomStrip s = randomStrip(seed);
    s.options.closeButtons = true;
    const tabcontrol::TabLayout layout = tabcontrol::computeLayout(s.tabs, s.size, s.options, s.metrics);
    for (std::size_t i = 0; i < s.tabs.size(); ++i) {
        const tabcontrol::TabParts tab = layout.tab(static_cast<int>(i));
        const tabcontrol::TabContent &content = layout.contentOf(static_cast<int>(i));
        if (content.closeButton.isEmpty()) {
            continue;
        }
        QVERIFY(tab.visible());
        QVERIFY(tab.rect.contains(content.closeButton));
        QCOMPARE(content.closeButton.width(), s.metrics.closeButtonExtent);
        QCOMPARE(content.closeButton.height(), s.metrics.closeButtonExtent);
        QVERIFY(!content.closeButton.intersects(content.icon));
        QVERIFY(!content.closeButton.intersects(content.caption));
        const QPoint centre = content.closeButton.center();
        if ((layout.band & tab.rect).contains(centre) && tabcontrol::tabAt(layout, centre) == int(i)) {
            QCOMPARE(tabcontrol::closeButtonAt(layout, centre), int(i));
        }
    }
    tabcontrol::TabMeasure one;
    one.textWidth = 40;
    QCOMPARE(tabcontrol::tabExtent(one, s.metrics, true),
             tabcontrol::tabExtent(one, s.metrics) + s.metrics.closeButtonExtent + s.metrics.iconGap);

    s.options.closeButtons = false;
    const tabcontrol::TabLayout plain = tabcontrol::computeLayout(s.tabs, s.size, s.options, s.metrics);
    for (std::size_t i = 0; i < s.tabs.size(); ++i) {
        QVERIFY(plain.contentOf(static_cast<int>(i)).closeButton.isEmpty());
    }
}

QTEST_MAIN(tst_TabApi)
#include "tst_tabapi.moc"
