// The tab strip as assistive technology sees it: a page tab list with one page tab per tab and the scroll
// arrows as buttons; names, roles, states, rectangles on screen, the press action, and the notifications
// sent as tabs come, go and are selected.

#include "components/tabcontrol/tabaccessible.h"
#include "mervane/iconlist/iconlist.h"
#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabcontrol.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <stdexcept>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

Q_DECLARE_METATYPE(mervane::TabControl::Edge)

using namespace Qt::StringLiterals;

namespace {

const QStringList BenchTabs{QStringLiteral("Editor"),      QStringLiteral("Editor Format"),
                            QStringLiteral("General"),     QStringLiteral("Docking"),
                            QStringLiteral("Environment"), QStringLiteral("Advanced")};

// A host window with the strip, its icon list and a neighbour that can take the focus; the bench's six tabs.
struct StripOnWindow {
    QWidget host;
    mervane::TabControl *strip = nullptr;
    QWidget *neighbour = nullptr;

    explicit StripOnWindow(QSize size = QSize(760, 700)) {
        host.resize(size.width() + 8, size.height() + 40);
        strip = new mervane::TabControl(&host);
        strip->setGeometry(4, 4, size.width(), size.height());
        strip->setIconList(new mervane::IconList(&host));
        neighbour = new QWidget(&host);
        neighbour->setGeometry(4, size.height() + 8, 40, 20);
        neighbour->setFocusPolicy(Qt::StrongFocus);
        for (int i = 0; i < BenchTabs.size(); ++i) {
            strip->appendTab(BenchTabs[i], i, BenchTabs[i].toUpper());
        }
    }

    bool show() {
        host.show();
        host.activateWindow();
        return QTest::qWaitForWindowActive(&host);
    }

    QAccessibleInterface *list() const { return QAccessible::queryAccessibleInterface(strip); }
    QAccessibleInterface *pageTab(int index) const { return list()->child(index - 1); }
    QToolButton *arrow(const char *name) const {
        return strip->findChild<QToolButton *>(QLatin1String(name));
    }
};

// The events sent about one strip while an instance lives, as "Type child name" lines; the name is read when
// the event is sent, so a destroyed tab is still named.
class AnnouncementRecorder {
public:
    explicit AnnouncementRecorder(const mervane::TabControl *strip) {
        s_strip = strip;
        s_lines.clear();
        m_previous = QAccessible::installUpdateHandler(&AnnouncementRecorder::record);
    }
    ~AnnouncementRecorder() {
        QAccessible::installUpdateHandler(m_previous);
        s_strip = nullptr;
    }
    AnnouncementRecorder(const AnnouncementRecorder &) = delete;
    AnnouncementRecorder &operator=(const AnnouncementRecorder &) = delete;

    QStringList lines() const { return s_lines; }
    void clear() { s_lines.clear(); }

private:
    static void record(QAccessibleEvent *event) {
        if (event->object() != s_strip) {
            return;
        }
        static const QList<QAccessible::Event> told{QAccessible::ObjectCreated, QAccessible::ObjectDestroyed,
                                                    QAccessible::ObjectReorder, QAccessible::Selection,
                                                    QAccessible::Focus,         QAccessible::NameChanged};
        if (!told.contains(event->type())) {
            return;
        }
        const QString type =
            QLatin1String(QMetaEnum::fromType<QAccessible::Event>().valueToKey(event->type()));
        if (event->child() < 0) {
            s_lines << type + QStringLiteral(" strip");
            return;
        }
        QAccessibleInterface *about = event->accessibleInterface();
        s_lines
            << QStringLiteral("%1 %2 %3").arg(type).arg(event->child()).arg(about->text(QAccessible::Name));
    }

    static inline const mervane::TabControl *s_strip = nullptr;
    static inline QStringList s_lines;
    QAccessible::UpdateHandler m_previous = nullptr;
};

QStringList stateWords(const QAccessible::State &state) {
    QStringList words;
    if (state.selected) {
        words << QStringLiteral("selected");
    }
    if (state.focused) {
        words << QStringLiteral("focused");
    }
    if (state.invisible) {
        words << QStringLiteral("invisible");
    }
    if (state.offscreen) {
        words << QStringLiteral("offscreen");
    }
    return words;
}

// The changes whose announcements are checked.
enum Change {
    Append,
    InsertFirst,
    RemoveThird,
    RemoveSelected,
    Select,
    SelectFocused,
    RemoveAll,
    FirstTab,
    Rename,
    MoveSelected,
    DisableSelected
};

QRect onScreen(const QWidget &widget, const QRect &local) {
    return QRect(widget.mapToGlobal(local.topLeft()), local.size());
}

// The tabs at least partly in sight, in order, as their page tabs tell it.
QList<int> tabsInSight(const StripOnWindow &shown) {
    QList<int> inSight;
    for (int index = 1; index <= shown.strip->tabCount(); ++index) {
        if (!shown.pageTab(index)->state().offscreen) {
            inSight << index;
        }
    }
    return inSight;
}

// Asks a strip's interface and one of its page tabs everything they answer while the strip is being
// destroyed: when the strip tells that it goes (connected before the interface exists, so before Qt's cache
// hears of it and deletes the interface), when the focus leaves it, each time one of its children goes, and
// each time Qt tells assistive technology about it. Once the strip's destruction has begun its own part is
// gone, so the interfaces must answer as empty without reading it; an answer that reads it is a use after
// free, which the sanitizer build reports.
class DestructionProbe {
public:
    explicit DestructionProbe(mervane::TabControl *strip) {
        s_probe = this;
        s_strip = strip;
        m_previous = QAccessible::installUpdateHandler(&DestructionProbe::onEvent);
        QObject::connect(strip, &QObject::destroyed, &m_context, [this] {
            m_stripGoing = true;
            probe();
        });
        QObject::connect(qApp, &QApplication::focusChanged, &m_context, [this, strip](QWidget *old) {
            if (old == strip) {
                probe();
            }
        });
        for (QToolButton *arrow : strip->findChildren<QToolButton *>()) {
            QObject::connect(arrow, &QObject::destroyed, &m_context, [this] { probe(); });
        }
    }
    ~DestructionProbe() {
        QAccessible::installUpdateHandler(m_previous);
        s_probe = nullptr;
    }
    DestructionProbe(const DestructionProbe &) = delete;
    DestructionProbe &operator=(const DestructionProbe &) = delete;

    // The interfaces to ask, and a point on the page tab, on screen.
    void watch(QAccessible::Id list, QAccessible::Id tab, QPoint onTab) {
        m_list = list;
        m_tab = tab;
        m_onTab = onTab;
    }
    // The strip is about to be deleted: from here on every probe counts.
    void stripGoes() { m_stripGoing = true; }

    // One line per probe from the moment the strip goes: "gone" once Qt deleted the interface, else what the
    // interfaces still told ("nothing" while they answer as empty).
    QStringList lines() const { return m_lines; }

private:
    static void onEvent(QAccessibleEvent *event) {
        if (s_probe && event->object() == s_strip) {
            s_probe->probe();
        }
    }

    void probe() {
        if (!m_stripGoing) {
            return;
        }
        QAccessibleInterface *list = QAccessible::accessibleInterface(m_list);
        if (!list) {
            m_lines << QStringLiteral("gone");
            return;
        }
        QAccessibleInterface *tab = QAccessible::accessibleInterface(m_tab);
        QStringList told;
        auto unless = [&](bool empty, const char *answer) {
            if (!empty) {
                told << QLatin1String(answer);
            }
        };
        unless(!list->isValid(), "list valid");
        unless(list->childCount() == 0, "children");
        unless(!list->child(0), "first child");
        unless(!list->focusChild(), "focus child");
        unless(!list->childAt(m_onTab.x(), m_onTab.y()), "child at a tab");
        unless(!tab || list->indexOfChild(tab) == -1, "index of the page tab");
        unless(static_cast<TabStripAccessible *>(list)->visibleTabRect(2).isNull(), "visible tab rectangle");
        if (tab) {
            unless(!tab->isValid(), "page tab valid");
            unless(tab->state().invalid, "page tab state");
            unless(tab->text(QAccessible::Name).isEmpty(), "page tab name");
            unless(tab->rect().isNull(), "page tab rectangle");
            unless(!tab->window(), "page tab window");
            tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        m_lines << (told.isEmpty() ? QStringLiteral("nothing") : told.join(QStringLiteral(", ")));
    }

    static inline DestructionProbe *s_probe = nullptr;
    static inline const QObject *s_strip = nullptr;
    QAccessible::Id m_list = 0;
    QAccessible::Id m_tab = 0;
    QPoint m_onTab;
    bool m_stripGoing = false;
    QStringList m_lines;
    QAccessible::UpdateHandler m_previous = nullptr;
    QObject m_context; // the connections end with the probe
};

} // namespace

class tst_TabAccessible : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void stripIsAPageTabListOfItsTabsThenItsArrows();
    void tabBarIsAPageTabListInItsOwnNumbering();
    void pageTabStatesFollowSelectionAndFocus();
    void pageTabNameIsTheWholeCaptionWithoutAccessKeyMarks_data();
    void pageTabNameIsTheWholeCaptionWithoutAccessKeyMarks();
    void pageTabRectIsTheTabOnScreen_data();
    void pageTabRectIsTheTabOnScreen();
    void scrolledOutTabsAreOffscreenAndArrowsScroll();
    void pageTabsOnShowAreWhereTheStripHitsThem_data();
    void pageTabsOnShowAreWhereTheStripHitsThem();

    void pressActionClicksTheTab_data();
    void pressActionClicksTheTab();
    void pressActionHandlerRemovingTheTabIsSafe();

    void pageTabFollowsItsTabAcrossInsertAndRemove();
    void pageTabsOfRemovedTabsAreDeleted();
    void tenThousandTabsAreAnsweredByIndex();
    void interfaceFirstMadeDuringARemovalFollowsTheStrip_data();
    void interfaceFirstMadeDuringARemovalFollowsTheStrip();
    void interfacesEndWithTheStrip_data();
    void interfacesEndWithTheStrip();

    void changesAreAnnounced_data();
    void changesAreAnnounced();
    void focusingTheStripAnnouncesItsSelectedTab();
};

// Qt delivers accessibility events only while its platform bridge is active, which it is on a desktop once a
// screen reader runs. The offscreen platform has a bridge that does nothing; turning it on lets the update
// handler see every event, as Qt's own accessibility tests do.
// A TabBar is seen as a TabControl is: its tabs as page tabs in its order, named by their accessible names
// where they have one, pressed and closed as the bar's own input does it, and followed as tabs come and go.
void tst_TabAccessible::tabBarIsAPageTabListInItsOwnNumbering() {
    QWidget host;
    host.resize(400, 60);
    auto *bar = new mervane::TabBar(&host);
    bar->setGeometry(0, 0, 400, 40);
    for (const QString &caption : {u"&Editor"_s, u"Format"_s, u"General"_s}) {
        bar->addTab(caption);
    }
    bar->setAccessibleTabName(1, u"Text format"_s);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->childCount(), 3 + 2); // the tabs, then the two scroll arrows
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface *tab = list->child(i);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(list->indexOfChild(tab), i);
        names << tab->text(QAccessible::Name);
    }
    QCOMPARE(names, (QStringList{u"Editor"_s, u"Text format"_s, u"General"_s}));
    QVERIFY(list->child(0)->state().selected);
    QCOMPARE(list->childAt(bar->mapToGlobal(bar->tabRect(2).center()).x(),
                           bar->mapToGlobal(bar->tabRect(2).center()).y()),
             list->child(2));

    // Pressed as a click selects: currentChanged in the bar's numbering.
    QSignalSpy current(bar, &mervane::TabBar::currentChanged);
    list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(bar->currentIndex(), 2);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(0).toInt(), 2);
    QVERIFY(list->child(2)->state().selected);

    // Close is offered only while the bar's tabs are closable, and asks as the close button does.
    QVERIFY(!list->child(0)->actionInterface()->actionNames().contains(PageTabAccessible::closeAction()));
    bar->setTabsClosable(true);
    QSignalSpy closes(bar, &mervane::TabBar::tabCloseRequested);
    list->child(0)->actionInterface()->doAction(PageTabAccessible::closeAction());
    QCOMPARE(closes.count(), 1);
    QCOMPARE(closes.at(0).at(0).toInt(), 0);

    // A removed tab takes its page tab with it; the others follow.
    QAccessibleInterface *general = list->child(2);
    const QAccessible::Id generalId = QAccessible::uniqueId(general);
    bar->removeTab(0);
    QCOMPARE(list->childCount(), 2 + 2);
    QCOMPARE(list->child(1), QAccessible::accessibleInterface(generalId));
    QCOMPARE(list->child(1)->text(QAccessible::Name), u"General"_s);
}

void tst_TabAccessible::initTestCase() {
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY2(platform, "this platform has no accessibility bridge");
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
}

void tst_TabAccessible::stripIsAPageTabListOfItsTabsThenItsArrows() {
    StripOnWindow shown;
    QAccessibleInterface *list = shown.list();
    QVERIFY(list && list->isValid());
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->childCount(), BenchTabs.size() + 2);

    for (int i = 0; i < BenchTabs.size(); ++i) {
        QAccessibleInterface *tab = list->child(i);
        QVERIFY(tab && tab->isValid());
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), BenchTabs[i]);
        QCOMPARE(tab->parent(), list);
        QCOMPARE(list->indexOfChild(tab), i);
        QCOMPARE(tab->childCount(), 0);
        QCOMPARE(list->child(i), tab); // made once, then found again
        const QAccessible::State state = tab->state();
        QVERIFY(state.focusable);
        QVERIFY(state.selectable);
        QVERIFY(tab->actionInterface());
        QCOMPARE(tab->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }

    const QList<QPair<const char *, QString>> arrows{{"scrollBack", QStringLiteral("Scroll back")},
                                                     {"scrollForward", QStringLiteral("Scroll forward")}};
    for (int i = 0; i < arrows.size(); ++i) {
        QAccessibleInterface *arrow = list->child(BenchTabs.size() + i);
        QVERIFY(arrow);
        QCOMPARE(arrow->object(), shown.arrow(arrows[i].first));
        QCOMPARE(arrow->role(), QAccessible::Button);
        QCOMPARE(arrow->text(QAccessible::Name), arrows[i].second);
        QCOMPARE(arrow->parent(), list);
        QCOMPARE(list->indexOfChild(arrow), BenchTabs.size() + i);
        QVERIFY(arrow->state().invisible); // six tabs fit: no scrolling
    }

    QCOMPARE(list->child(-1), nullptr);
    QCOMPARE(list->child(BenchTabs.size() + 2), nullptr);
    QCOMPARE(list->indexOfChild(nullptr), -1);
    QCOMPARE(list->indexOfChild(QAccessible::queryAccessibleInterface(shown.neighbour)), -1);
}

void tst_TabAccessible::pageTabStatesFollowSelectionAndFocus() {
    StripOnWindow shown;
    QVERIFY(shown.show());
    shown.neighbour->setFocus();
    QAccessibleInterface *list = shown.list();

    auto states = [&] {
        QStringList all;
        for (int index = 1; index <= shown.strip->tabCount(); ++index) {
            all << QStringLiteral("%1: %2").arg(index).arg(
                stateWords(shown.pageTab(index)->state()).join(u' '));
        }
        return all;
    };
    QCOMPARE(states(),
             (QStringList{QStringLiteral("1: selected"), QStringLiteral("2: "), QStringLiteral("3: "),
                          QStringLiteral("4: "), QStringLiteral("5: "), QStringLiteral("6: ")}));
    QCOMPARE(list->focusChild(), nullptr);

    shown.strip->setFocus();
    QTRY_VERIFY(shown.strip->hasFocus());
    shown.strip->setSelectedTabIndex(4);
    QCOMPARE(states(), (QStringList{QStringLiteral("1: "), QStringLiteral("2: "), QStringLiteral("3: "),
                                    QStringLiteral("4: selected focused"), QStringLiteral("5: "),
                                    QStringLiteral("6: ")}));
    QCOMPARE(list->focusChild(), shown.pageTab(4));

    shown.host.hide();
    QVERIFY(shown.pageTab(4)->state().invisible);
    QVERIFY(shown.pageTab(4)->state().offscreen);
}

void tst_TabAccessible::pageTabNameIsTheWholeCaptionWithoutAccessKeyMarks_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessKey"); // as assistive technology is told it
    const QString none;
    QTest::newRow("no marks") << QStringLiteral("Docking") << QStringLiteral("Docking") << none;
    QTest::newRow("access key") << QStringLiteral("&File") << QStringLiteral("File")
                                << QStringLiteral("Alt+F");
    QTest::newRow("access key inside")
        << QStringLiteral("E&xit") << QStringLiteral("Exit") << QStringLiteral("Alt+X");
    QTest::newRow("doubled mark") << QStringLiteral("&&") << QStringLiteral("&") << none;
    QTest::newRow("doubled mark and access key")
        << QStringLiteral("Save && E&xit") << QStringLiteral("Save & Exit") << QStringLiteral("Alt+X");
    QTest::newRow("doubled mark before an access key")
        << QStringLiteral("&&&x") << QStringLiteral("&x") << QStringLiteral("Alt+X");
    QTest::newRow("mark at the end") << QStringLiteral("Fish &") << QStringLiteral("Fish &") << none;
    QTest::newRow("too long to show whole")
        << QStringLiteral("A &caption far longer than this narrow strip can show in one tab")
        << QStringLiteral("A caption far longer than this narrow strip can show in one tab")
        << QStringLiteral("Alt+C");
}

void tst_TabAccessible::pageTabNameIsTheWholeCaptionWithoutAccessKeyMarks() {
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(QString, accessKey);
    StripOnWindow shown(QSize(200, 120));
    shown.strip->insertTab(QStringLiteral("2"), caption, 0, QStringLiteral("TESTED"));
    QVERIFY(shown.show());
    QAccessibleInterface *tab = shown.pageTab(2);
    QCOMPARE(tab->text(QAccessible::Name), name);
    QCOMPARE(tab->text(QAccessible::Accelerator), accessKey);
    const QStringList bindings =
        tab->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(bindings, accessKey.isEmpty() ? QStringList() : QStringList{accessKey});
    QCOMPARE(shown.pageTab(3)->text(QAccessible::Name), BenchTabs[1]);
}

void tst_TabAccessible::pageTabRectIsTheTabOnScreen_data() {
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("top") << mervane::TabControl::Edge::Top << false;
    QTest::newRow("left") << mervane::TabControl::Edge::Left << false;
    QTest::newRow("bottom") << mervane::TabControl::Edge::Bottom << false;
    QTest::newRow("right") << mervane::TabControl::Edge::Right << false;
    QTest::newRow("top, buttons") << mervane::TabControl::Edge::Top << true;
}

void tst_TabAccessible::pageTabRectIsTheTabOnScreen() {
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(bool, buttons);
    StripOnWindow shown;
    shown.strip->setAlignment(edge);
    shown.strip->setButtons(buttons);
    QVERIFY(shown.show());
    QAccessibleInterface *list = shown.list();

    for (int index = 1; index <= shown.strip->tabCount(); ++index) {
        const QRect expected = onScreen(*shown.strip, shown.strip->tabRect(index));
        QAccessibleInterface *tab = shown.pageTab(index);
        QCOMPARE(tab->rect(), expected);
        QVERIFY(!tab->state().offscreen);
        QCOMPARE(list->childAt(expected.center().x(), expected.center().y()), tab);
    }
    const QPoint page = shown.strip->mapToGlobal(shown.strip->pageRect().center());
    QCOMPARE(list->childAt(page.x(), page.y()), nullptr);
}

void tst_TabAccessible::scrolledOutTabsAreOffscreenAndArrowsScroll() {
    StripOnWindow shown(QSize(260, 160));
    for (int i = 1; i <= 6; ++i) {
        shown.strip->appendTab(QStringLiteral("More %1").arg(i), i % 6, QStringLiteral("MORE%1").arg(i));
    }
    // The selected tab is drawn raised, a little wider than its place, so the edge of a selected first tab
    // stays on show over its neighbour after one step; the tab that scrolls out here is an ordinary one.
    shown.strip->setSelectedTabIndex(2);
    QVERIFY(shown.show());
    QAccessibleInterface *list = shown.list();
    QToolButton *back = shown.arrow("scrollBack");
    QToolButton *forward = shown.arrow("scrollForward");
    QVERIFY(forward->isVisible());

    const QList<int> inSight = tabsInSight(shown);
    QVERIFY(!inSight.isEmpty());
    QCOMPARE(inSight.first(), 1);
    QVERIFY(inSight.last() < shown.strip->tabCount());
    const QRect arrows = onScreen(*shown.strip, back->geometry() | forward->geometry());
    for (int index = 1; index <= shown.strip->tabCount(); ++index) {
        QAccessibleInterface *tab = shown.pageTab(index);
        if (inSight.contains(index)) {
            QVERIFY(!tab->rect().isEmpty());
            QVERIFY2(!tab->rect().intersects(arrows), qPrintable(tab->text(QAccessible::Name)));
            QVERIFY(onScreen(*shown.strip, shown.strip->rect()).contains(tab->rect()));
        } else {
            QCOMPARE(stateWords(tab->state()),
                     (QStringList{QStringLiteral("invisible"), QStringLiteral("offscreen")}));
            QCOMPARE(tab->rect(), QRect());
        }
    }

    QAccessibleInterface *forwardButton = list->child(shown.strip->tabCount() + 1);
    QCOMPARE(forwardButton->object(), forward);
    QVERIFY(!forwardButton->state().invisible);
    const QPoint onArrow = forward->mapToGlobal(forward->rect().center());
    QCOMPARE(list->childAt(onArrow.x(), onArrow.y()), forwardButton);
    forwardButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(shown.pageTab(1)->state().offscreen);
    QCOMPARE(tabsInSight(shown).first(), 2);
}

void tst_TabAccessible::pageTabsOnShowAreWhereTheStripHitsThem_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("forwardSteps");
    QTest::newRow("one line") << false << mervane::TabControl::Edge::Top << false << 3;
    QTest::newRow("one line, right to left") << false << mervane::TabControl::Edge::Top << true << 3;
    QTest::newRow("one line, left edge") << false << mervane::TabControl::Edge::Left << false << 3;
    QTest::newRow("rows") << true << mervane::TabControl::Edge::Top << false << 1;
    QTest::newRow("rows, bottom edge") << true << mervane::TabControl::Edge::Bottom << false << 1;
    QTest::newRow("rows, right edge") << true << mervane::TabControl::Edge::Right << false << 1;
}

// Wherever the strip has scrolled, a page tab is on show exactly where the strip draws and hits its tab:
// inside the strip, off the arrows, and found there by childAt; a tab out of sight has no rectangle.
void tst_TabAccessible::pageTabsOnShowAreWhereTheStripHitsThem() {
    QFETCH(bool, multiLine);
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(bool, rightToLeft);
    QFETCH(int, forwardSteps);
    // Rows may take a fifth of the strip across: room for several in sight on every edge, so that scrolling
    // shows others.
    StripOnWindow shown(QSize(600, 600));
    for (int i = 1; i <= 24; ++i) {
        shown.strip->appendTab(QStringLiteral("More %1").arg(i), i % 6, QStringLiteral("MORE%1").arg(i));
    }
    shown.strip->setMultiLine(multiLine);
    shown.strip->setAlignment(edge);
    shown.strip->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    shown.strip->setSelectedTabIndex(3);
    QVERIFY(shown.show());
    QAccessibleInterface *list = shown.list();
    QToolButton *back = shown.arrow("scrollBack");
    QToolButton *forward = shown.arrow("scrollForward");
    QVERIFY(forward->isVisible());
    const QRect strip = onScreen(*shown.strip, shown.strip->rect());

    QList<int> shownBefore;
    for (int step = 0; step <= forwardSteps; ++step) {
        if (step > 0) {
            forward->click();
        }
        const QRect arrows = onScreen(*shown.strip, back->geometry() | forward->geometry());
        QList<int> onShow;
        for (int index = 1; index <= shown.strip->tabCount(); ++index) {
            QAccessibleInterface *tab = shown.pageTab(index);
            const QRect rect = tab->rect();
            const QString what = QStringLiteral("step %1, tab %2").arg(step).arg(index);
            QCOMPARE(tab->state().offscreen, rect.isEmpty());
            if (rect.isEmpty()) {
                continue;
            }
            onShow << index;
            QVERIFY2(strip.contains(rect), qPrintable(what));
            QVERIFY2(!rect.intersects(arrows), qPrintable(what));
            // The selected tab is drawn over its neighbours, a little wider than its place.
            const int hit = shown.strip->tabAt(shown.strip->mapFromGlobal(rect.center()));
            QVERIFY2(hit == index || hit == shown.strip->selectedTabIndex(), qPrintable(what));
            QCOMPARE(list->childAt(rect.center().x(), rect.center().y()), shown.pageTab(hit));
        }
        QVERIFY(!onShow.isEmpty());
        QVERIFY(onShow.size() < shown.strip->tabCount());
        QVERIFY(onShow != shownBefore); // the arrow scrolled
        shownBefore = onShow;
    }
}

void tst_TabAccessible::pressActionClicksTheTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("selected");
    QTest::newRow("another tab") << 3 << false
                                 << QStringList{QStringLiteral("before 3"), QStringLiteral("click 3")} << 3;
    QTest::newRow("the selected tab")
        << 1 << false << QStringList{QStringLiteral("before 1"), QStringLiteral("click 1")} << 1;
    QTest::newRow("cancelled") << 5 << true << QStringList{QStringLiteral("before 5")} << 1;
}

void tst_TabAccessible::pressActionClicksTheTab() {
    QFETCH(int, tab);
    QFETCH(bool, cancel);
    QFETCH(QStringList, events);
    QFETCH(int, selected);
    StripOnWindow shown;
    QStringList raised;
    connect(shown.strip, &mervane::TabControl::tabBeforeClick, shown.strip, [&](int index, bool *cancelIt) {
        raised << QStringLiteral("before %1").arg(index);
        *cancelIt = cancel;
    });
    connect(shown.strip, &mervane::TabControl::tabClicked, shown.strip,
            [&](int index) { raised << QStringLiteral("click %1").arg(index); });

    QAccessibleActionInterface *actions = shown.pageTab(tab)->actionInterface();
    actions->doAction(QStringLiteral("no such action"));
    QVERIFY(raised.isEmpty());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(raised, events);
    QCOMPARE(shown.strip->selectedTabIndex(), selected);
    QCOMPARE(shown.pageTab(selected)->state().selected, true);
}

// A press from assistive technology whose handler removes the pressed tab (and with it the page tab that
// was pressed) must neither touch the deleted interface nor let the failure of a handler escape.
void tst_TabAccessible::pressActionHandlerRemovingTheTabIsSafe() {
    StripOnWindow shown;
    connect(shown.strip, &mervane::TabControl::tabBeforeClick, shown.strip,
            [&](int index, bool *) { shown.strip->removeTab(QString::number(index)); });
    QAccessibleInterface *pressed = shown.pageTab(2);
    const QAccessible::Id id = QAccessible::uniqueId(pressed);
    pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(QAccessible::accessibleInterface(id), nullptr);
    QCOMPARE(shown.strip->tabCount(), BenchTabs.size() - 1);
    QCOMPARE(shown.pageTab(2)->text(QAccessible::Name), QStringLiteral("General"));

    disconnect(shown.strip, &mervane::TabControl::tabBeforeClick, nullptr, nullptr);
    connect(shown.strip, &mervane::TabControl::tabBeforeClick, shown.strip,
            [](int, bool *) { throw std::runtime_error("handler failed"); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("handler failed")));
    shown.pageTab(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A handler that fails has not cancelled the press.
    QCOMPARE(shown.strip->selectedTabIndex(), 3);
}

void tst_TabAccessible::pageTabFollowsItsTabAcrossInsertAndRemove() {
    StripOnWindow shown;
    QAccessibleInterface *list = shown.list();
    QAccessibleInterface *docking = shown.pageTab(4);

    shown.strip->insertTab(QStringLiteral("1"), QStringLiteral("First"), 0, QStringLiteral("FIRST"));
    QCOMPARE(list->indexOfChild(docking), 4);
    QCOMPARE(list->child(4), docking);
    QCOMPARE(docking->text(QAccessible::Name), QStringLiteral("Docking"));
    QCOMPARE(shown.pageTab(1)->text(QAccessible::Name), QStringLiteral("First"));

    shown.strip->removeTab(QStringLiteral("GENERAL"));
    shown.strip->removeTab(QStringLiteral("FIRST"));
    QCOMPARE(list->indexOfChild(docking), 2);
    QCOMPARE(docking->text(QAccessible::Name), QStringLiteral("Docking"));

    // A tab added after it leaves it where it is.
    shown.strip->appendTab(QStringLiteral("Last"), 0, QStringLiteral("LAST"));
    QCOMPARE(list->indexOfChild(docking), 2);
    QCOMPARE(list->childCount(), BenchTabs.size() + 2);
}

void tst_TabAccessible::pageTabsOfRemovedTabsAreDeleted() {
    StripOnWindow shown;
    QAccessibleInterface *list = shown.list();
    const QAccessible::Id general = QAccessible::uniqueId(shown.pageTab(3));
    const QAccessible::Id advanced = QAccessible::uniqueId(shown.pageTab(6));

    shown.strip->removeTab(QStringLiteral("3"));
    QCOMPARE(QAccessible::accessibleInterface(general), nullptr);
    QVERIFY(QAccessible::accessibleInterface(advanced));
    QCOMPARE(list->indexOfChild(QAccessible::accessibleInterface(advanced)), 4);

    shown.strip->removeAllTabs();
    QCOMPARE(QAccessible::accessibleInterface(advanced), nullptr);
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(0)->object(), shown.arrow("scrollBack"));
    QCOMPARE(list->focusChild(), nullptr);
}

void tst_TabAccessible::tenThousandTabsAreAnsweredByIndex() {
    mervane::TabControl strip;
    constexpr int Count = 10000;
    for (int i = 1; i <= Count; ++i) {
        strip.appendTab(QStringLiteral("Tab %1").arg(i), -1, QString());
    }
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    QCOMPARE(list->childCount(), Count + 2);
    QAccessibleInterface *last = list->child(Count - 1);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("Tab 10000"));
    QCOMPARE(list->indexOfChild(last), Count - 1);
    QCOMPARE(list->child(Count)->object(), strip.findChild<QToolButton *>(QStringLiteral("scrollBack")));

    strip.removeTab(QStringLiteral("1"));
    QCOMPARE(list->indexOfChild(last), Count - 2);
    QCOMPARE(list->child(Count - 2), last);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("Tab 2"));
}

// An interface that another observer of the strip makes while the strip tells of a removal misses that
// signal (Qt calls no connection made during the emission). Its page tabs must not live on naming other
// tabs, nor its slots stay one out of step with the tabs, once the removal is done.
void tst_TabAccessible::interfaceFirstMadeDuringARemovalFollowsTheStrip_data() {
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("announced");
    QTest::newRow("remove a tab") << false << QStringList{QStringLiteral("ObjectReorder strip")};
    QTest::newRow("remove all tabs") << true << QStringList{QStringLiteral("ObjectReorder strip")};
}

void tst_TabAccessible::interfaceFirstMadeDuringARemovalFollowsTheStrip() {
    QFETCH(bool, all);
    QFETCH(QStringList, announced);
    StripOnWindow shown; // nobody has looked at it yet: it has no interface
    QList<QPair<QAccessible::Id, QString>> madeThen;
    auto lookAtEveryTab = [&] {
        QAccessibleInterface *list = shown.list();
        for (int i = 0; i < shown.strip->tabCount(); ++i) {
            QAccessibleInterface *tab = list->child(i);
            madeThen << qMakePair(QAccessible::uniqueId(tab), tab->text(QAccessible::Name));
        }
    };
    connect(shown.strip, &mervane::TabControl::tabAboutToBeRemoved, shown.strip, lookAtEveryTab);
    connect(shown.strip, &mervane::TabControl::tabsAboutToBeCleared, shown.strip, lookAtEveryTab);

    AnnouncementRecorder recorder(shown.strip);
    if (all) {
        shown.strip->removeAllTabs();
    } else {
        shown.strip->removeTab(QStringLiteral("2"));
    }
    QCOMPARE(recorder.lines(), announced);
    disconnect(shown.strip, nullptr, shown.strip, nullptr);
    shown.strip->appendTab(QStringLiteral("Last"), 0, QStringLiteral("LAST"));

    QCOMPARE(madeThen.size(), BenchTabs.size());
    for (const auto &[id, name] : std::as_const(madeThen)) {
        QAccessibleInterface *tab = QAccessible::accessibleInterface(id);
        QVERIFY2(!tab || !tab->isValid() || tab->text(QAccessible::Name) == name, qPrintable(name));
    }
    QAccessibleInterface *list = shown.list();
    QCOMPARE(list->childCount(), shown.strip->tabCount() + 2);
    for (int index = 1; index <= shown.strip->tabCount(); ++index) {
        QAccessibleInterface *tab = list->child(index - 1);
        QCOMPARE(tab->text(QAccessible::Name), shown.strip->tabText(index));
        QCOMPARE(list->indexOfChild(tab), index - 1);
    }
}

// The ways a strip goes while its interface and a page tab exist.
enum Ending { WindowClosed, StripDeleted, FocusedStripDeleted };

void tst_TabAccessible::interfacesEndWithTheStrip_data() {
    QTest::addColumn<int>("ending");
    QTest::newRow("window closed") << int(WindowClosed);
    QTest::newRow("strip deleted") << int(StripDeleted);
    // The strip is told of the focus and its selected tab is yet to be named when it goes.
    QTest::newRow("strip deleted with the focus") << int(FocusedStripDeleted);
}

void tst_TabAccessible::interfacesEndWithTheStrip() {
    QFETCH(int, ending);
    auto shown = std::make_unique<StripOnWindow>();
    auto probe = std::make_unique<DestructionProbe>(shown->strip);
    QVERIFY(shown->show());
    shown->neighbour->setFocus();
    QCoreApplication::processEvents();
    const QAccessible::Id list = QAccessible::uniqueId(shown->list());
    const QAccessible::Id tab = QAccessible::uniqueId(shown->pageTab(2));
    probe->watch(list, tab, shown->strip->mapToGlobal(shown->strip->tabRect(2).center()));
    if (ending == FocusedStripDeleted) {
        shown->strip->setFocus();
        QVERIFY(shown->strip->hasFocus());
    }

    const mervane::TabControl *gone = shown->strip;
    if (ending == WindowClosed) {
        shown.reset();
    } else {
        probe->stripGoes();
        delete shown->strip;
    }
    const QStringList probed = probe->lines();
    probe.reset();
    QCOMPARE(QAccessible::accessibleInterface(tab), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(list), nullptr);
    QVERIFY2(probed.contains(QStringLiteral("nothing")), qPrintable(probed.join(u'|')));
    for (const QString &line : std::as_const(probed)) {
        QVERIFY2(line == QStringLiteral("nothing") || line == QStringLiteral("gone"), qPrintable(line));
    }

    // Nothing is left to run for the strip that went: the focused tab's announcement went with it.
    AnnouncementRecorder recorder(gone);
    QCoreApplication::processEvents();
    QCOMPARE(recorder.lines(), QStringList());
}

void tst_TabAccessible::changesAreAnnounced_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("append") << int(Append) << QStringList{QStringLiteral("ObjectCreated 6 New")};
    // The selected tab stays the same one, at a new index: nothing to tell of the selection.
    QTest::newRow("insert before the selected tab")
        << int(InsertFirst) << QStringList{QStringLiteral("ObjectCreated 0 New")};
    QTest::newRow("remove a tab") << int(RemoveThird)
                                  << QStringList{QStringLiteral("ObjectDestroyed 2 General")};
    QTest::newRow("remove the selected tab") << int(RemoveSelected)
                                             << QStringList{QStringLiteral("ObjectDestroyed 0 Editor"),
                                                            QStringLiteral("Selection 0 Editor Format")};
    QTest::newRow("select") << int(Select)
                            << QStringList{QStringLiteral("Selection 0 Editor"),
                                           QStringLiteral("Selection 3 Docking")};
    QTest::newRow("select while focused")
        << int(SelectFocused)
        << QStringList{QStringLiteral("Selection 0 Editor"), QStringLiteral("Selection 3 Docking"),
                       QStringLiteral("Focus 3 Docking")};
    // Only the page tabs somebody asked for (here the second and the fifth) are named.
    QTest::newRow("remove all") << int(RemoveAll)
                                << QStringList{QStringLiteral("ObjectDestroyed 1 Editor Format"),
                                               QStringLiteral("ObjectDestroyed 4 Environment")};
    QTest::newRow("first tab of an empty strip")
        << int(FirstTab)
        << QStringList{QStringLiteral("ObjectCreated 0 New"), QStringLiteral("Selection 0 New")};
    QTest::newRow("rename") << int(Rename) << QStringList{QStringLiteral("NameChanged 2 Renamed")};
    // The selected tab moved with its page tab: the order changed, the selection did not.
    QTest::newRow("move the selected tab")
        << int(MoveSelected) << QStringList{QStringLiteral("ObjectReorder strip")};
    QTest::newRow("disable the selected tab")
        << int(DisableSelected)
        << QStringList{QStringLiteral("NameChanged 0 Editor"), QStringLiteral("Selection 0 Editor"),
                       QStringLiteral("Selection 1 Editor Format")};
}

void tst_TabAccessible::changesAreAnnounced() {
    QFETCH(int, change);
    QFETCH(QStringList, announced);
    StripOnWindow shown;
    QVERIFY(shown.show());
    shown.neighbour->setFocus();
    shown.list()->child(1);
    shown.list()->child(4);
    if (change == FirstTab) {
        shown.strip->removeAllTabs();
    }
    if (change == SelectFocused) {
        shown.strip->setFocus();
        QTRY_VERIFY(shown.strip->hasFocus());
        QCoreApplication::processEvents();
    }

    AnnouncementRecorder recorder(shown.strip);
    switch (change) {
    case Append:
    case FirstTab:
        shown.strip->appendTab(QStringLiteral("New"), 0, QStringLiteral("NEW"));
        break;
    case InsertFirst:
        shown.strip->insertTab(QStringLiteral("1"), QStringLiteral("New"), 0, QStringLiteral("NEW"));
        break;
    case RemoveThird:
        shown.strip->removeTab(QStringLiteral("3"));
        break;
    case RemoveSelected:
        shown.strip->removeTab(QStringLiteral("1"));
        break;
    case Select:
    case SelectFocused:
        shown.strip->setSelectedTabIndex(4);
        break;
    case RemoveAll:
        shown.strip->removeAllTabs();
        break;
    case Rename:
        shown.strip->setTabText(3, QStringLiteral("Renamed"));
        break;
    case MoveSelected:
        shown.strip->moveTab(1, 3);
        QCOMPARE(shown.pageTab(3)->text(QAccessible::Name), QStringLiteral("Editor"));
        QCOMPARE(shown.pageTab(1)->text(QAccessible::Name), QStringLiteral("Editor Format"));
        break;
    case DisableSelected:
        shown.strip->setTabEnabled(1, false);
        break;
    }
    QCOMPARE(recorder.lines(), announced);
}

// Qt announces the strip itself when it gains the focus; the selected tab is announced after it, so that a
// screen reader lands on the tab.
void tst_TabAccessible::focusingTheStripAnnouncesItsSelectedTab() {
    StripOnWindow shown;
    shown.strip->setSelectedTabIndex(2);
    QVERIFY(shown.show());
    shown.neighbour->setFocus();
    shown.list();

    AnnouncementRecorder recorder(shown.strip);
    shown.strip->setFocus();
    QTRY_COMPARE(recorder.lines(),
                 (QStringList{QStringLiteral("Focus strip"), QStringLiteral("Focus 1 Editor Format")}));
}

QTEST_MAIN(tst_TabAccessible)
#include "tst_tabaccessible.moc"
