// The bench window's behaviour, driven against the strip double: the load step and option sync, the layout,
// the log and the page switch, the tab commands, the option panel, and what happens when the strip fails.

#include "benchfixture.h"

#include "mervane/strip/failure.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <climits>

using strip::Event;
using strip::Member;

using BenchAction = std::function<void(DoubleBench &)>;
using Prepare = DoubleBench::Prepare;
// Test data columns carry their values through Qt's meta-type system, so the types used in
// addColumn and QFETCH below are declared to it here. The two std::function aliases let a table
// row hold code to run, not just values.
Q_DECLARE_METATYPE(BenchAction)
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(strip::Event)
Q_DECLARE_METATYPE(Qt::CheckState)

namespace {

// The add calls expected from the load step, one line per tab: caption, icon, -1, key, item data.
// Icons count from 0 while tabs count from 1, so tab 2 has icon 1 and item data 2000. Other tests
// rely on these values, for instance in the log lines and the offered keys.
QStringList initialTabsTrace() {
    return {
        QStringLiteral("Call AddTab Editor 0 -1 EDITOR 1000"),
        QStringLiteral("Call AddTab Editor Format 1 -1 FORMAT 2000"),
        QStringLiteral("Call AddTab General 2 -1 GENERAL 3000"),
        QStringLiteral("Call AddTab Docking 3 -1 DOCKING 4000"),
        QStringLiteral("Call AddTab Environment 4 -1 ENVIRONMENT 5000"),
        QStringLiteral("Call AddTab Advanced 5 -1 ADVANCED 6000"),
    };
}

// The reads of one option sync, in order. Buttons is read once for its own box and once more after
// each flat setting, because a flat box is shown checked only when both are on. The second read
// happens even if the flat setting is off, so the sequence has the same eight lines whatever the
// strip holds.
QStringList syncOptionsTrace() {
    return {QStringLiteral("Read MultiLine"),      QStringLiteral("Read Buttons"),
            QStringLiteral("Read FlatSeparators"), QStringLiteral("Read Buttons"),
            QStringLiteral("Read FlatButtons"),    QStringLiteral("Read Buttons"),
            QStringLiteral("Read HotTrack"),       QStringLiteral("Read Align")};
}

// Joins the captions in tab order, so one string comparison catches an added, removed or moved
// tab.
QString tabCaptions(const StripDouble &strip) {
    QStringList captions;
    for (const auto &tab : strip.tabs) {
        captions.append(tab.text);
    }
    return captions.join(QLatin1Char('|'));
}

// QAbstractButton::click() works on a button whose panel is hidden, so tests can press the command
// buttons without switching pages first. It does nothing on a disabled button. The handler has run
// by the time it returns.
void click(DoubleBench &bench, const char *button) {
    bench.control<QAbstractButton>(button).click();
}

// Deletes a widget when the watched widget is hidden: the bench's tab click hides the log panel, so this
// deletes the strip while the bench is still handling the strip's own event.
class DeleteWhenHidden : public QObject {
public:
    // The filter does not own the victim. It must be destroyed before the watched widget's bench
    // goes away or simply outlive its use; Qt drops an event filter by itself when the filter
    // object is destroyed.
    DeleteWhenHidden(QWidget &watched, QWidget *victim)
        : m_victim(victim) {
        watched.installEventFilter(this);
    }

protected:
    // Qt delivers a Hide event only when a widget that was visible gets hidden, so the window has
    // to be on screen for this to fire. The event is then passed on, so the hiding itself
    // completes normally.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide && m_victim) {
            // Deleting clears the QPointer, so a second Hide event finds a null victim and does
            // nothing.
            delete m_victim.data();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A QPointer rather than a plain pointer, because the bench's window may also destroy the
    // victim.
    QPointer<QWidget> m_victim;
};

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with the suffix _data fills the
// table for the slot of the same name. Each test builds its own DoubleBench, so tabs, settings,
// log lines and prompts do not carry over from one row to the next.
class tst_BenchWindow : public QObject {
    Q_OBJECT

private slots:
    void loadStepRunsInItsOrder();
    void optionBoxesShowTheStripsSettings_data();
    void optionBoxesShowTheStripsSettings();
    void alignmentOutsideTheListIsReported_data();
    void alignmentOutsideTheListIsReported();

    void flatBoxesFollowTheButtonsBox_data();
    void flatBoxesFollowTheButtonsBox();
    void styleOptionActsAtOnce_data();
    void styleOptionActsAtOnce();
    void rebuildWritesEveryOptionInOrder_data();
    void rebuildWritesEveryOptionInOrder();

    void firstResizeFitsStripPanelsAndLog();
    void layoutFollowsTheWindowSize_data();
    void layoutFollowsTheWindowSize();
    void layoutSkipsAMoveThatFails_data();
    void layoutSkipsAMoveThatFails();

    void stripEventsAreLogged_data();
    void stripEventsAreLogged();
    void describeTabReadsInItsOrder();
    void tabClickSwitchesPageByParity_data();
    void tabClickSwitchesPageByParity();
    void focusIsLogged();

    void addTabAppendsANamedTabWithoutItemData();
    void addTabDrawsTheSameSequenceEveryRun();
    void newTabIconsCoverTheirRanges();
    void addTabRunsTheLayoutPass_data();
    void addTabRunsTheLayoutPass();
    void insertAndRemoveOfferTheSelectedKey_data();
    void insertAndRemoveOfferTheSelectedKey();
    void cancelledOrEmptyAnswerChangesNothing_data();
    void cancelledOrEmptyAnswerChangesNothing();
    void insertAndRemoveWarnWithTheDescription_data();
    void insertAndRemoveWarnWithTheDescription();
    void insertAndRemoveRunTheLayoutPassWhenNeeded_data();
    void insertAndRemoveRunTheLayoutPassWhenNeeded();
    void removeAllAsksFirst_data();
    void removeAllAsksFirst();

    void uncaughtFailureIsShownAndTheWindowGoesOn_data();
    void uncaughtFailureIsShownAndTheWindowGoesOn();
    void stripDeletedByItsOwnEventHandler_data();
    void stripDeletedByItsOwnEventHandler();
};

// --- load step and option sync ---

void tst_BenchWindow::loadStepRunsInItsOrder() {
    // Building the bench already runs the load step, so everything below looks at its result
    // without showing the window.
    DoubleBench bench;

    const auto &align = bench.control<QComboBox>("cboAlign");
    QStringList alignItems;
    for (int i = 0; i < align.count(); ++i) {
        alignItems.append(align.itemText(i));
    }
    QCOMPARE(alignItems, (QStringList{QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Bottom"),
                                      QStringLiteral("Right")}));
    QCOMPARE(align.currentIndex(), 0);
    QCOMPARE(bench.control<QFrame>("picTab").frameShape(), QFrame::NoFrame);
    QCOMPARE(bench.control<QFrame>("picTestCtrl").frameShape(), QFrame::NoFrame);

    // The icon list is handed over first, then the six tabs, then the options are read back.
    QCOMPARE(trace(bench.strip()), QStringList{QStringLiteral("Write IconList ilsIcons")} +
                                       initialTabsTrace() + syncOptionsTrace());
    QCOMPARE(bench.strip().iconList, bench.window().findChild<QObject *>(QStringLiteral("ilsIcons")));

    // The design hides the command panel; the log starts empty; nothing was shown.
    QVERIFY(bench.control<QFrame>("picTestCtrl").isHidden());
    // isHidden() reports the panel's own flag. isVisible() would be false for both panels here,
    // since the window has not been shown.
    QVERIFY(!bench.control<QFrame>("picTab").isHidden());
    QVERIFY(bench.logLines().isEmpty());
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchWindow::optionBoxesShowTheStripsSettings_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("flatSeparators");
    QTest::addColumn<bool>("flatButtons");
    QTest::addColumn<bool>("hotTrack");
    QTest::addColumn<int>("align");

    QTest::newRow("fresh strip") << false << false << false << false << false << 0;
    // The strip holds its booleans as -1 for on and 0 for off. The rows combine the flat settings
    // with Buttons on and off, because the flat boxes depend on both.
    QTest::newRow("buttons with both flats") << false << true << true << true << false << 0;
    // Both flats are on in the strip but Buttons is off, so both flat boxes must come out
    // unchecked and disabled.
    QTest::newRow("flats without buttons") << false << false << true << true << false << 1;
    QTest::newRow("buttons, one flat") << false << true << false << true << false << 2;
    QTest::newRow("multi-line, hot track, right") << true << false << false << false << true << 3;
}

void tst_BenchWindow::optionBoxesShowTheStripsSettings() {
    QFETCH(bool, multiLine);
    QFETCH(bool, buttons);
    QFETCH(bool, flatSeparators);
    QFETCH(bool, flatButtons);
    QFETCH(bool, hotTrack);
    QFETCH(int, align);

    // The settings are put in through the prepare function, because the load step reads them while
    // the bench is being built. Setting them afterwards would be too late for the sync under test.
    DoubleBench bench([&](StripDouble &strip) {
        strip.settings[Member::MultiLine] = multiLine ? -1 : 0;
        strip.settings[Member::Buttons] = buttons ? -1 : 0;
        strip.settings[Member::FlatSeparators] = flatSeparators ? -1 : 0;
        strip.settings[Member::FlatButtons] = flatButtons ? -1 : 0;
        strip.settings[Member::HotTrack] = hotTrack ? -1 : 0;
        strip.settings[Member::Align] = align;
    });

    // The check state is compared rather than isChecked(), which is also true for a greyed box.
    auto state = [&](const char *name) { return bench.control<QCheckBox>(name).checkState(); };
    auto expected = [](bool on) { return on ? Qt::Checked : Qt::Unchecked; };
    QCOMPARE(state("chkMultiLine"), expected(multiLine));
    QCOMPARE(state("chkButtons"), expected(buttons));
    QCOMPARE(state("chkFlatSeparators"), expected(flatSeparators && buttons));
    QCOMPARE(state("chkFlatButtons"), expected(flatButtons && buttons));
    QCOMPARE(state("chkHotTrack"), expected(hotTrack));
    QCOMPARE(bench.control<QComboBox>("cboAlign").currentIndex(), align);
    // The enabling rule ran when the sync changed the Buttons box.
    QCOMPARE(bench.control<QCheckBox>("chkFlatSeparators").isEnabled(), buttons);
    QCOMPARE(bench.control<QCheckBox>("chkFlatButtons").isEnabled(), buttons);
    // Neither the style options nor Owner Draw are read back.
    QCOMPARE(bench.control<QButtonGroup>("optStyle").checkedId(), -1);
    QCOMPARE(state("chkOwnerDraw"), Qt::Unchecked);
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchWindow::alignmentOutsideTheListIsReported_data() {
    QTest::addColumn<QVariant>("reported");
    QTest::addColumn<QString>("description");

    // The list has positions 0 to 3, so 4 and -1 are the nearest values outside it on either side.
    QTest::newRow("past the last position")
        << QVariant(4)
        << QStringLiteral(
               "Align: the strip reports 4, which is not a position in the alignment list (0 to 3)");
    QTest::newRow("negative")
        << QVariant(-1)
        << QStringLiteral(
               "Align: the strip reports -1, which is not a position in the alignment list (0 to 3)");
    // This value fails earlier, at the conversion to 16 bits, and so gets a different message:
    // 70000 is above 32767 and never gets compared with the list.
    QTest::newRow("beyond 16 bits") << QVariant(70000)
                                    << QStringLiteral(
                                           "Align: 70000 does not fit in a 16-bit integer (-32768 to 32767)");
}

void tst_BenchWindow::alignmentOutsideTheListIsReported() {
    QFETCH(QVariant, reported);
    QFETCH(QString, description);

    DoubleBench bench([&](StripDouble &strip) {
        // The override changes only what the strip reports for Align.
        strip.readOverrides[Member::Align] = reported;
        // HotTrack is the read just before Align in the sync. Its box being checked afterwards
        // shows that the earlier steps took effect and were not rolled back.
        strip.settings[Member::HotTrack] = -1;
    });

    QCOMPARE(bench.prompts.messages().size(), 1);
    QCOMPARE(bench.prompts.messages()[0].text, description);
    QCOMPARE(bench.prompts.messages()[0].icon, Prompts::Icon::Error);
    // The boxes synced before the failure keep their new state; the list keeps its selection.
    QCOMPARE(bench.control<QCheckBox>("chkHotTrack").checkState(), Qt::Checked);
    QCOMPARE(bench.control<QComboBox>("cboAlign").currentIndex(), 0);
    // The tabs are added before the options are read, so the failing sync leaves all six in place.
    QCOMPARE(bench.strip().tabs.size(), 6);
}

// --- option panel and rebuild ---

void tst_BenchWindow::flatBoxesFollowTheButtonsBox_data() {
    QTest::addColumn<QList<Qt::CheckState>>("states");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("checked") << QList<Qt::CheckState>{Qt::Checked} << true;
    // The box is first checked and then changed, so the flat boxes have to be disabled again and
    // not merely stay as they were.
    QTest::newRow("checked, then unchecked") << QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked} << false;
    // Qt's isChecked() is true for a partially checked box as well, so a rule built on it would
    // leave the flat boxes enabled and fail this row.
    QTest::newRow("greyed counts as unchecked")
        << QList<Qt::CheckState>{Qt::Checked, Qt::PartiallyChecked} << false;
}

void tst_BenchWindow::flatBoxesFollowTheButtonsBox() {
    QFETCH(QList<Qt::CheckState>, states);
    QFETCH(bool, enabled);

    DoubleBench bench;
    auto &flatButtons = bench.control<QCheckBox>("chkFlatButtons");
    auto &flatSeparators = bench.control<QCheckBox>("chkFlatSeparators");
    // setChecked() also works on a disabled box, where click() would do nothing. One flat box is
    // checked and the other is not, so a rule that altered the check marks in either direction
    // would show.
    flatButtons.setChecked(true);
    for (Qt::CheckState state : states) {
        bench.control<QCheckBox>("chkButtons").setCheckState(state);
    }

    QCOMPARE(flatButtons.isEnabled(), enabled);
    QCOMPARE(flatSeparators.isEnabled(), enabled);
    // Their checked states are left alone, and nothing reaches the strip before Rebuild.
    QCOMPARE(flatButtons.checkState(), Qt::Checked);
    QCOMPARE(flatSeparators.checkState(), Qt::Unchecked);
    // One icon list write, six tabs and eight reads make 15 lines, all from the load step. A
    // sixteenth would mean that a box had touched the strip.
    QCOMPARE(trace(bench.strip()).size(), 1 + initialTabsTrace().size() + syncOptionsTrace().size());
}

void tst_BenchWindow::styleOptionActsAtOnce_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("writes");

    QTest::newRow("standard") << QList<int>{0} << QStringList{QStringLiteral("Write Style 0")};
    QTest::newRow("flat") << QList<int>{1} << QStringList{QStringLiteral("Write Style 1")};
    QTest::newRow("DevStudio") << QList<int>{2} << QStringList{QStringLiteral("Write Style 2")};
    // Clicking the radio button that is already selected does not toggle it, yet the write is
    // expected again. The handler therefore has to react to clicks and not to changes of state.
    QTest::newRow("the selected one again writes again")
        << QList<int>{2, 2} << QStringList{QStringLiteral("Write Style 2"), QStringLiteral("Write Style 2")};
    QTest::newRow("one after another")
        << QList<int>{1, 0} << QStringList{QStringLiteral("Write Style 1"), QStringLiteral("Write Style 0")};
}

void tst_BenchWindow::styleOptionActsAtOnce() {
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, writes);

    DoubleBench bench;
    // Checked before the first click, so that the later check proves the click turned the
    // background fill on.
    QVERIFY(!bench.window().autoFillBackground());
    // Drops the load step's entries, so the trace below holds only what the clicks caused.
    bench.strip().forgetInvocations();

    const auto &group = bench.control<QButtonGroup>("optStyle");
    for (int index : clicks) {
        // The ids in the group are the style numbers themselves: button 2 writes Style 2.
        group.button(index)->click();
    }

    QCOMPARE(trace(bench.strip()), writes);
    // The style takes effect through the write alone; no Rebuild call goes with it.
    QCOMPARE(bench.strip().rebuilds, 0);
    // The window's background becomes the system's button-face colour, by role.
    QVERIFY(bench.window().autoFillBackground());
    QCOMPARE(bench.window().backgroundRole(), QPalette::Button);

    // A later Rebuild does not write the style, so the chosen one stays.
    bench.strip().forgetInvocations();
    click(bench, "cmdRebuild");
    QVERIFY(!trace(bench.strip()).join(QLatin1Char('\n')).contains(QStringLiteral("Style")));
    QCOMPARE(bench.strip().settings.value(Member::Style).toInt(), clicks.last());
}

void tst_BenchWindow::rebuildWritesEveryOptionInOrder_data() {
    QTest::addColumn<Qt::CheckState>("buttonsBox");
    QTest::addColumn<bool>("buttonsStayOff");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<bool>("flatsShownChecked");

    // The part that is the same in each row. The values match the boxes set in the test:
    // multi-line checked gives -1, hot track untouched gives 0, the third list entry gives Align
    // 2.
    const QStringList rest{QStringLiteral("Write MultiLine -1"), QStringLiteral("Write HotTrack 0"),
                           QStringLiteral("Write Align 2"), QStringLiteral("Write OwnerDraw -1"),
                           QStringLiteral("Call Rebuild")};
    const QStringList flats{QStringLiteral("Write FlatButtons -1"), QStringLiteral("Write FlatSeparators 0")};

    // Buttons is written first and then read back, and the answer of the strip decides whether the
    // flat settings are written. That is why the read stands between the writes.
    QTest::newRow("buttons on") << Qt::Checked << false
                                << QStringList{QStringLiteral("Write Buttons -1"),
                                               QStringLiteral("Read Buttons")} +
                                       flats + rest
                                << true;
    QTest::newRow("buttons off: the flats are not written")
        << Qt::Unchecked << false
        << QStringList{QStringLiteral("Write Buttons 0"), QStringLiteral("Read Buttons")} + rest << false;
    QTest::newRow("greyed buttons box counts as off")
        << Qt::PartiallyChecked << false
        << QStringList{QStringLiteral("Write Buttons 0"), QStringLiteral("Read Buttons")} + rest << false;
    // The box is checked and -1 is written, but the strip still reports Buttons as off. The flats
    // are left out, which shows that the decision rests on the value read back and not on the box.
    QTest::newRow("strip keeps Buttons off: the flats are not written")
        << Qt::Checked << true
        << QStringList{QStringLiteral("Write Buttons -1"), QStringLiteral("Read Buttons")} + rest << false;
}

void tst_BenchWindow::rebuildWritesEveryOptionInOrder() {
    QFETCH(Qt::CheckState, buttonsBox);
    QFETCH(bool, buttonsStayOff);
    QFETCH(QStringList, writes);
    QFETCH(bool, flatsShownChecked);

    // The prepare function runs before the load step, so buttonsStayOff already applies while the
    // bench is being built.
    DoubleBench bench([&](StripDouble &strip) {
        strip.buttonsStayOff = buttonsStayOff;
        // Earlier values that a rebuild without Buttons must leave alone.
        strip.settings[Member::FlatSeparators] = -1;
    });
    // Buttons is switched on before the flats are set and brought to the row's state last. The
    // flat boxes therefore enter the rebuild with the same marks in each row, and only Buttons
    // decides what gets written.
    bench.control<QCheckBox>("chkButtons").setCheckState(Qt::Checked);
    bench.control<QCheckBox>("chkFlatButtons").setChecked(true);
    bench.control<QCheckBox>("chkFlatSeparators").setChecked(false);
    bench.control<QCheckBox>("chkButtons").setCheckState(buttonsBox);
    bench.control<QCheckBox>("chkMultiLine").setChecked(true);
    bench.control<QCheckBox>("chkOwnerDraw").setChecked(true);
    bench.control<QComboBox>("cboAlign").setCurrentIndex(2);
    bench.strip().forgetInvocations();

    click(bench, "cmdRebuild");

    // After the Rebuild call comes a layout pass and then a full option sync, in that order. The
    // sync is what makes the boxes match the strip again.
    QCOMPARE(trace(bench.strip()), writes + layoutPassTrace() + syncOptionsTrace());
    QCOMPARE(bench.strip().rebuilds, 1);
    // In these rows the seeded -1 must survive. With Buttons on, the unchecked box writes 0 over
    // it.
    if (!flatsShownChecked) {
        QCOMPARE(bench.strip().settings.value(Member::FlatSeparators), QVariant(-1));
    }
    // The panel shows what the strip now holds; Owner Draw shows what the person left in it.
    const bool stripButtons = buttonsBox == Qt::Checked && !buttonsStayOff;
    QCOMPARE(bench.control<QCheckBox>("chkButtons").isChecked(), stripButtons);
    // With Buttons off, the sync unchecks this box although it was checked before the click, since
    // a flat box is shown checked only together with Buttons.
    QCOMPARE(bench.control<QCheckBox>("chkFlatButtons").isChecked(), flatsShownChecked);
    QCOMPARE(bench.control<QCheckBox>("chkFlatButtons").isEnabled(), stripButtons);
    QCOMPARE(bench.control<QCheckBox>("chkFlatSeparators").isEnabled(), stripButtons);
    // Owner Draw is written by a rebuild but is not among the values read back, so its box keeps
    // its mark.
    QCOMPARE(bench.control<QCheckBox>("chkOwnerDraw").checkState(), Qt::Checked);
    QCOMPARE(bench.control<QComboBox>("cboAlign").currentIndex(), 2);
    QVERIFY(bench.prompts.shown.isEmpty());
}

// --- layout ---

void tst_BenchWindow::firstResizeFitsStripPanelsAndLog() {
    DoubleBench bench;
    // Showing the window brings on the first resize and with it the layout pass. Until then the
    // widgets stand where the design put them.
    QVERIFY(bench.show());

    // A margin of 60 twips (4 pixels) on every side of the 435 x 355 inner area.
    QCOMPARE(bench.strip().geometry(), QRect(4, 4, 427, 347));
    // Both panels get the strip's page area, including the hidden one, so a later page switch
    // needs no layout of its own.
    QCOMPARE(bench.control<QFrame>("picTab").geometry(), bench.strip().pageRect());
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), bench.strip().pageRect());
    // rect() is in the panel's own coordinates and starts at (0, 0), which is the system the list
    // box inside it is placed in.
    QCOMPARE(bench.control<LogListBox>("lstInfo").geometry(), bench.control<QFrame>("picTab").rect());
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchWindow::layoutFollowsTheWindowSize_data() {
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QRect>("strip");

    QTest::newRow("larger") << QList<QSize>{{640, 480}} << QRect(4, 4, 632, 472);
    QTest::newRow("smaller") << QList<QSize>{{200, 150}} << QRect(4, 4, 192, 142);
    // 8 - 2 * 4 = 0 is still a valid size, so the strip does move and becomes empty.
    QTest::newRow("exactly twice the margin") << QList<QSize>{{8, 8}} << QRect(4, 4, 0, 0);
    // 7 - 2 * 4 = -1 would be a negative width, so the whole move is skipped and the strip keeps
    // 292 x 192 from the 300 x 200 step. The first size is there to give the strip a last valid
    // place that differs from the design.
    QTest::newRow("narrower than twice the margin keeps the last valid size")
        << QList<QSize>{{300, 200}, {7, 200}} << QRect(4, 4, 292, 192);
    // The same for the height: 5 - 2 * 4 = -3.
    QTest::newRow("lower than twice the margin keeps the last valid size")
        << QList<QSize>{{300, 200}, {300, 5}} << QRect(4, 4, 292, 192);
    QTest::newRow("back to the design size") << QList<QSize>{{640, 480}, {435, 355}} << QRect(4, 4, 427, 347);
}

void tst_BenchWindow::layoutFollowsTheWindowSize() {
    QFETCH(QList<QSize>, sizes);
    QFETCH(QRect, strip);

    DoubleBench bench;
    QVERIFY(bench.show());
    for (const QSize &size : sizes) {
        bench.window().resize(size);
    }
    // The window system may apply a new size with a delay, so the test waits for the last one
    // before it looks at the geometry.
    QTRY_COMPARE(bench.window().size(), sizes.last());

    QCOMPARE(bench.strip().geometry(), strip);
    // The panels follow the strip's current page area, whichever of them is visible.
    QCOMPARE(bench.control<QFrame>("picTab").geometry(), bench.strip().pageRect());
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), bench.strip().pageRect());
    QCOMPARE(bench.control<LogListBox>("lstInfo").geometry(), bench.control<QFrame>("picTab").rect());
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchWindow::layoutSkipsAMoveThatFails_data() {
    QTest::addColumn<Member>("failing");

    // Reading the page area takes several reads, and a failure in either of these must cancel the
    // whole move. A panel with a new position but its old height would fail the test.
    QTest::newRow("page left") << Member::PageLeft;
    QTest::newRow("page height") << Member::PageHeight;
}

void tst_BenchWindow::layoutSkipsAMoveThatFails() {
    QFETCH(Member, failing);

    // The load step does not read the page area, so these failures first matter in the layout
    // pass.
    DoubleBench bench([&](StripDouble &strip) { strip.failingReads.insert(failing); });
    // Taken before the window is shown, while the panel still has its designed place.
    const QRect designedLogPanel = bench.control<QFrame>("picTab").geometry();
    QVERIFY(bench.show());

    // The strip still moves; both panels keep their places; nothing is shown.
    QCOMPARE(bench.strip().geometry(), QRect(4, 4, 427, 347));
    QCOMPARE(bench.control<QFrame>("picTab").geometry(), designedLogPanel);
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), QRect(68, 40, 265, 273));
    QVERIFY(bench.prompts.shown.isEmpty());
}

// --- log and page switch ---

void tst_BenchWindow::stripEventsAreLogged_data() {
    QTest::addColumn<Event>("event");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QVariantList>("argumentsAfter");

    // The index counts from 1, so tab 2 is the one added with icon 1 and item data 2000. The
    // event's second argument must come back as it went in.
    QTest::newRow("before click on the second tab")
        << Event::TabBeforeClick << QVariantList{2, 0}
        << QStringList{QStringLiteral(
               "Tab_BeforeClick:2  (Text: 'Editor Format', Image: 1, Key: FORMAT, ItemData: 2000)")}
        << QVariantList{2, 0};
    QTest::newRow("click on the second tab")
        << Event::TabClick << QVariantList{2}
        << QStringList{QStringLiteral(
               "Tab_Click:2  (Text: 'Editor Format', Image: 1, Key: FORMAT, ItemData: 2000)")}
        << QVariantList{2};
    QTest::newRow("click on the last tab")
        << Event::TabClick << QVariantList{6}
        << QStringList{QStringLiteral(
               "Tab_Click:6  (Text: 'Advanced', Image: 5, Key: ADVANCED, ItemData: 6000)")}
        << QVariantList{6};
    // The caption itself contains %1. If the line were built by chained arg() calls, the next call
    // would put its value into the caption, so this row requires the values to be filled in
    // without rescanning. The quotes are not escaped and a missing key leaves its place empty.
    QTest::newRow("placeholders, quotes, no key, negative numbers")
        << Event::TabClick << QVariantList{7}
        << QStringList{QStringLiteral("Tab_Click:7  (Text: '50% %1 'x'', Image: -1, Key: , ItemData: -5)")}
        << QVariantList{7};
    QTest::newRow("non-ASCII caption and key")
        << Event::TabBeforeClick << QVariantList{8, 0}
        << QStringList{QStringLiteral(
               "Tab_BeforeClick:8  (Text: 'Über → 編集', Image: 3, Key: ÉDIT, ItemData: 0)")}
        << QVariantList{8, 0};
    // The index is only passed on to the strip, which decides whether such a tab exists; the
    // handler does no range check of its own.
    QTest::newRow("negative index") << Event::TabClick << QVariantList{-3}
                                    << QStringList{QStringLiteral(
                                           "Tab_Click:-3  (Text: 'Phantom', Image: 0, Key: PH, ItemData: 1)")}
                                    << QVariantList{-3};
    QTest::newRow("right click") << Event::TabRightClick << QVariantList{}
                                 << QStringList{QStringLiteral("TabRightClick")} << QVariantList{};
    // The handler changes only the last argument, from 0 to -1, and writes no log line.
    QTest::newRow("flag event leaves no trace and asks for the default drawing")
        << Event::TabFlagEvent << QVariantList{1, 60, 60, 900, 300, -1, 0, 0, 0} << QStringList{}
        << QVariantList{1, 60, 60, 900, 300, -1, 0, 0, -1};
}

void tst_BenchWindow::stripEventsAreLogged() {
    QFETCH(Event, event);
    QFETCH(QVariantList, arguments);
    QFETCH(QStringList, lines);
    QFETCH(QVariantList, argumentsAfter);

    // Indexes 7, 8 and -3 lie outside the six loaded tabs. The details reported for them are
    // supplied here, since the handler asks the strip for the tab it was told about.
    DoubleBench bench([](StripDouble &strip) {
        strip.reportedTabs[7] = {QStringLiteral("50% %1 'x'"), -1, QString(), -5};
        strip.reportedTabs[8] = {QStringLiteral("Über → 編集"), 3, QStringLiteral("ÉDIT"), 0};
        strip.reportedTabs[-3] = {QStringLiteral("Phantom"), 0, QStringLiteral("PH"), 1};
    });

    // raise() hands back the arguments as the handler left them, which is how a value set by the
    // handler becomes visible.
    QCOMPARE(bench.strip().raise(event, arguments), argumentsAfter);
    QCOMPARE(bench.logLines(), lines);
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchWindow::describeTabReadsInItsOrder() {
    DoubleBench bench;
    bench.strip().forgetInvocations();
    bench.strip().raise(Event::TabBeforeClick, {3, 0});
    // The comparison covers the whole trace, so it also shows that the event causes no other call,
    // write or read on the strip.
    QCOMPARE(trace(bench.strip()),
             (QStringList{QStringLiteral("Read TabText 3"), QStringLiteral("Read TabIconIndex 3"),
                          QStringLiteral("Read TabKey 3"), QStringLiteral("Read TabItemData 3")}));
}

void tst_BenchWindow::tabClickSwitchesPageByParity_data() {
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("logPanel");

    // The rule is index % 2 == 1: the log panel for such tabs, the command panel for the others.
    // For tab 1 the remainder is 1.
    QTest::newRow("first tab") << QList<int>{1} << true << true;
    QTest::newRow("second tab") << QList<int>{2} << true << false;
    // Tab 2 hides the log panel and 5 % 2 = 1 brings it back, so this row covers the way back as
    // well.
    QTest::newRow("second, then fifth") << QList<int>{2, 5} << true << true;
    QTest::newRow("sixth") << QList<int>{6} << true << false;
    QTest::newRow("zero") << QList<int>{0} << true << false;
    // In C++ the remainder takes the sign of the dividend, so -3 % 2 is -1 and not 1. A test for
    // \"not equal to 0\" would show the log here and fail the row.
    QTest::newRow("negative odd gives -1 and hides the log") << QList<int>{-3} << true << false;
    QTest::newRow("negative even") << QList<int>{-2} << true << false;
    // INT_MAX is odd and INT_MIN is even; the two ends of the range follow the same rule without a
    // special case.
    QTest::newRow("largest index") << QList<int>{INT_MAX} << true << true;
    QTest::newRow("smallest index") << QList<int>{INT_MIN} << true << false;
    // While the window is hidden nothing is on screen; the panels' own flags decide.
    QTest::newRow("window hidden, second tab") << QList<int>{2} << false << false;
    QTest::newRow("window hidden, second, then third") << QList<int>{2, 3} << false << true;
}

void tst_BenchWindow::tabClickSwitchesPageByParity() {
    QFETCH(QList<int>, clicks);
    QFETCH(bool, shown);
    QFETCH(bool, logPanel);

    DoubleBench bench([](StripDouble &strip) {
        // The click handler reads the tab's details for the log, and a failed read ends it before
        // the page switch. These indexes therefore need details, or no page would change.
        for (int index : {0, -3, -2, INT_MAX, INT_MIN}) {
            strip.reportedTabs[index] = {QStringLiteral("Elsewhere"), 0, QStringLiteral("ELSEWHERE"), 0};
        }
    });
    if (shown) {
        QVERIFY(bench.show());
    }
    for (int index : clicks) {
        bench.strip().raise(Event::TabClick, {index});
    }

    const auto &log = bench.control<QFrame>("picTab");
    const auto &commands = bench.control<QFrame>("picTestCtrl");
    // Exactly one panel is unhidden after each click, which holds whether or not the window is on
    // screen.
    QCOMPARE(log.isHidden(), !logPanel);
    QCOMPARE(commands.isHidden(), logPanel);
    if (shown) {
        QCOMPARE(log.isVisible(), logPanel);
        QCOMPARE(commands.isVisible(), !logPanel);
    }
    // Each click leaves one line, including the clicks that do not change the page.
    QCOMPARE(bench.logLines().filter(QStringLiteral("Tab_Click:")).size(), clicks.size());
}

void tst_BenchWindow::focusIsLogged() {
    DoubleBench bench;
    QVERIFY(bench.show());
    bench.window().activateWindow();
    // Only an active window can give a widget the keyboard focus, so the test waits for activation
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&bench.window()));
    bench.strip().setFocus();
    QTRY_VERIFY(bench.strip().hasFocus());
    QCOMPARE(bench.logLines(), QStringList{QStringLiteral("GotFocus")});

    // Clicking the second tab shows the command panel, whose button then takes the focus.
    bench.strip().raise(Event::TabClick, {2});
    auto &addTab = bench.control<QPushButton>("cmdAddTab");
    // The button can take the focus only because the click on tab 2 has just made its panel
    // visible.
    addTab.setFocus();
    QTRY_VERIFY(addTab.hasFocus());
    bench.strip().setFocus();
    QTRY_VERIFY(bench.strip().hasFocus());

    QCOMPARE(
        bench.logLines().filter(QStringLiteral("Focus")),
        (QStringList{QStringLiteral("GotFocus"), QStringLiteral("LostFocus"), QStringLiteral("GotFocus")}));
}

// --- tab commands ---

void tst_BenchWindow::addTabAppendsANamedTabWithoutItemData() {
    DoubleBench bench;
    bench.strip().forgetInvocations();
    click(bench, "cmdAddTab");

    const auto added = bench.strip().invocationsOf(Member::AddTab);
    QCOMPARE(added.size(), 1);
    const QVariantList &arguments = added[0].arguments;
    // The calls of the load step have a fifth argument, the item data; this one leaves it out.
    QCOMPARE(arguments.size(), 4);
    const QString name = arguments[0].toString();
    const auto match = QRegularExpression(QStringLiteral("^Test([0-9]+)$")).match(name);
    QVERIFY2(match.hasMatch(), qPrintable(name));
    // The number is 1 plus a draw scaled to 101 values, which gives 1 to 101 with both ends
    // included.
    QVERIFY(match.captured(1).toInt() >= 1 && match.captured(1).toInt() <= 101);
    QCOMPARE(arguments[2], QVariant(-1));
    // Name and key are the same string, so the new tab can be found by its caption in the insert
    // and remove prompts.
    QCOMPARE(arguments[3].toString(), name);
    QCOMPARE(bench.strip().tabs.size(), 7);
    QCOMPARE(bench.strip().tabs.last().text, name);
    QCOMPARE(bench.strip().tabs.last().key, name);

    // Its click logs the same name as text and key.
    bench.strip().raise(Event::TabClick, {7});
    // The comparison stops before the item data, because the call gave none. The two-value form of
    // arg() fills both values in at once, and %1 goes in as text and as key.
    QVERIFY2(bench.logLines().last().startsWith(
                 QStringLiteral("Tab_Click:7  (Text: '%1', Image: %2, Key: %1, ItemData: ")
                     .arg(name, arguments[1].toString())),
             qPrintable(bench.logLines().last()));
}

void tst_BenchWindow::addTabDrawsTheSameSequenceEveryRun() {
    // Each call builds a new bench in the same process. Equal results therefore mean that the
    // sequence starts afresh with each window and does not run on from the last one.
    auto drawn = [] {
        DoubleBench bench;
        for (int i = 0; i < 25; ++i) {
            click(bench, "cmdAddTab");
        }
        QStringList tabs;
        // Skips the six tabs of the load step.
        for (const auto &tab : bench.strip().tabs.mid(6)) {
            tabs.append(QStringLiteral("%1/%2").arg(tab.text).arg(tab.icon));
        }
        return tabs;
    };
    const QStringList first = drawn();
    QCOMPARE(drawn(), first);
    // The generator's fixed start: its first two draws are 0.42458... and 0.99737...
    QCOMPARE(first.first(), QStringLiteral("Test43/5"));
}

void tst_BenchWindow::newTabIconsCoverTheirRanges() {
    DoubleBench bench;
    QSet<int> addIcons;
    QSet<int> insertIcons;
    QSet<int> numbers;
    // The sequence is fixed, so these 400 rounds give the same draws in each run, and the coverage
    // checks below cannot fail by chance.
    for (int i = 0; i < 400; ++i) {
        click(bench, "cmdAddTab");
        addIcons.insert(bench.strip().tabs.last().icon);
        // Cuts off the four letters of \"Test\" to leave the number.
        numbers.insert(bench.strip().tabs.last().text.mid(4).toInt());

        // The answer \"1\" puts the new tab in front of the first one, which is why it is read
        // back with first().
        bench.prompts.inputAnswers = {QStringLiteral("1")};
        click(bench, "cmdInsertTab");
        insertIcons.insert(bench.strip().tabs.first().icon);
        numbers.insert(bench.strip().tabs.first().text.mid(4).toInt());
    }
    // Add draws from -1 to 5 and Insert from 0 to 6: seven values each, shifted by one. Comparing
    // whole sets catches a value outside the range as well as one that never comes.
    QCOMPARE(addIcons, (QSet<int>{-1, 0, 1, 2, 3, 4, 5}));
    QCOMPARE(insertIcons, (QSet<int>{0, 1, 2, 3, 4, 5, 6}));
    QVERIFY(*std::min_element(numbers.begin(), numbers.end()) >= 1);
    QVERIFY(*std::max_element(numbers.begin(), numbers.end()) <= 101);
    // 800 names from 101 numbers must repeat, so keys repeat too. The empty message list shows
    // that the double takes them without an error.
    QVERIFY(bench.prompts.messages().isEmpty());
}

void tst_BenchWindow::addTabRunsTheLayoutPass_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("layout");

    // A new tab needs a layout pass when the strip is multi-line or when it is the first tab. In
    // the other cases the page area is taken to be unchanged.
    QTest::newRow("single line, six tabs: no layout") << false << false << false;
    QTest::newRow("multi-line, six tabs") << true << false << true;
    QTest::newRow("single line, first tab") << false << true << true;
    QTest::newRow("multi-line, first tab") << true << true << true;
}

void tst_BenchWindow::addTabRunsTheLayoutPass() {
    QFETCH(bool, multiLine);
    QFETCH(bool, empty);
    QFETCH(bool, layout);

    DoubleBench bench;
    // Set on the strip directly, after the load step, because the handler asks the strip and not
    // the box.
    bench.strip().settings[Member::MultiLine] = multiLine ? -1 : 0;
    if (empty) {
        bench.strip().tabs.clear();
        // The selection is cleared with the tabs, as index 0 stands for no selected tab.
        bench.strip().selected = 0;
    }
    bench.strip().forgetInvocations();
    click(bench, "cmdAddTab");

    // MultiLine is read in each row, even when a count of 1 already settles the question. The name
    // and icon are the first two draws of the sequence.
    QStringList expected{QStringLiteral("Call AddTab Test43 5 -1 Test43"), QStringLiteral("Read TabCount"),
                         QStringLiteral("Read MultiLine")};
    if (layout) {
        expected += layoutPassTrace();
    }
    QCOMPARE(trace(bench.strip()), expected);
}

void tst_BenchWindow::insertAndRemoveOfferTheSelectedKey_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("offered");

    const QString insert = QStringLiteral("Insert Before Which Tab? (Enter 1 based index or key)");
    const QString remove = QStringLiteral("Which Tab?");
    QTest::newRow("insert, first tab selected")
        << QByteArray("cmdInsertTab") << insert << 1 << QStringLiteral("EDITOR");
    // The selection counts from 1, so 3 is the third tab, whose key is GENERAL. The key is
    // offered, not the index.
    QTest::newRow("insert, third tab selected")
        << QByteArray("cmdInsertTab") << insert << 3 << QStringLiteral("GENERAL");
    QTest::newRow("remove, first tab selected")
        << QByteArray("cmdRemoveTab") << remove << 1 << QStringLiteral("EDITOR");
    QTest::newRow("remove, last tab selected")
        << QByteArray("cmdRemoveTab") << remove << 6 << QStringLiteral("ADVANCED");
}

void tst_BenchWindow::insertAndRemoveOfferTheSelectedKey() {
    QFETCH(QByteArray, button);
    QFETCH(QString, prompt);
    QFETCH(int, selected);
    QFETCH(QString, offered);

    DoubleBench bench;
    bench.strip().selected = selected;
    // No answer has been scripted, so the box returns empty text and the command stops there. Only
    // the question matters in this test.
    click(bench, button.constData());

    QCOMPARE(bench.prompts.inputs().size(), 1);
    QCOMPARE(bench.prompts.inputs()[0].text, prompt);
    QCOMPARE(bench.prompts.inputs()[0].title, QStringLiteral("Mervane"));
    QCOMPARE(bench.prompts.inputs()[0].defaultAnswer, offered);
}

void tst_BenchWindow::cancelledOrEmptyAnswerChangesNothing_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("insert") << QByteArray("cmdInsertTab");
    QTest::newRow("remove") << QByteArray("cmdRemoveTab");
}

void tst_BenchWindow::cancelledOrEmptyAnswerChangesNothing() {
    QFETCH(QByteArray, button);

    DoubleBench bench;
    const QString before = tabCaptions(bench.strip());
    bench.strip().forgetInvocations();
    // A cancelled box and a cleared answer both come back as empty text.
    click(bench, button.constData());

    QCOMPARE(tabCaptions(bench.strip()), before);
    // The two reads serve the offered key and come before the question. Nothing follows them: no
    // call, no layout pass.
    QCOMPARE(trace(bench.strip()),
             (QStringList{QStringLiteral("Read SelectedTabIndex"), QStringLiteral("Read TabKey 1")}));
    QCOMPARE(bench.prompts.inputs().size(), 1);
    QVERIFY(bench.prompts.messages().isEmpty());

    // Nothing was drawn either: the next Add Tab gets the sequence's first name.
    click(bench, "cmdAddTab");
    QCOMPARE(bench.strip().tabs.last().text, QStringLiteral("Test43"));
}

void tst_BenchWindow::insertAndRemoveWarnWithTheDescription_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<Prepare>("fault");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("asked");

    // These are typed as Prepare and not left as plain lambdas, because a table cell must have
    // exactly the type of its column.
    const Prepare emptyStrip = [](StripDouble &strip) {
        strip.tabs.clear();
        strip.selected = 0;
    };
    const Prepare selectionUnreadable = [](StripDouble &strip) {
        strip.failingReads.insert(Member::SelectedTabIndex);
    };
    const Prepare nothing = [](StripDouble &) {};
    const Prepare addRefused = [](StripDouble &strip) { strip.failingCalls.insert(Member::AddTab); };

    for (const char *button : {"cmdInsertTab", "cmdRemoveTab"}) {
        const QByteArray name(button);
        // With no tabs the selected index is 0, and reading the key of tab 0 fails. That happens
        // while the default answer is being fetched, so the question does not appear at all.
        QTest::addRow("%s: empty strip", button)
            << name << emptyStrip << QString() << QStringLiteral("There is no tab 0") << false;
        QTest::addRow("%s: selection unreadable", button)
            << name << selectionUnreadable << QString() << QStringLiteral("SelectedTabIndex cannot be read")
            << false;
        QTest::addRow("%s: unknown key", button) << name << nothing << QStringLiteral("NOPE")
                                                 << QStringLiteral("No tab has the key 'NOPE'") << true;
        // The description contains what the person typed. It must arrive in the box with its angle
        // brackets, neither stripped nor escaped.
        QTest::addRow("%s: markup is shown as text", button)
            << name << nothing << QStringLiteral("<b>x</b>")
            << QStringLiteral("No tab has the key '<b>x</b>'") << true;
    }
    // The answer \"2\" is a valid position, so the failure comes from the add call itself.
    QTest::newRow("insert: the strip refuses the tab")
        << QByteArray("cmdInsertTab") << addRefused << QStringLiteral("2") << QStringLiteral("AddTab failed")
        << true;
}

void tst_BenchWindow::insertAndRemoveWarnWithTheDescription() {
    QFETCH(QByteArray, button);
    QFETCH(Prepare, fault);
    QFETCH(QString, answer);
    QFETCH(QString, warning);
    QFETCH(bool, asked);

    DoubleBench bench;
    // Applied after the load step has finished. A strip that refuses AddTab from the start would
    // already produce an error box of its own.
    fault(bench.strip());
    // Taken after the fault, because the fault itself may have emptied the strip.
    const QString before = tabCaptions(bench.strip());
    bench.prompts.inputAnswers = {answer};
    click(bench, button.constData());

    QCOMPARE(bench.prompts.inputs().size(), asked ? 1 : 0);
    QCOMPARE(bench.prompts.messages().size(), 1);
    const ScriptedPrompts::Shown box = bench.prompts.messages()[0];
    QCOMPARE(box.text, warning);
    QCOMPARE(box.title, QStringLiteral("Mervane"));
    // Insert and Remove catch their own failures and show a warning. Failures in the other
    // commands are shown with the Error icon instead.
    QCOMPARE(box.icon, Prompts::Icon::Warning);
    QCOMPARE(box.buttons, Prompts::Buttons::Ok);
    QCOMPARE(tabCaptions(bench.strip()), before);
}

void tst_BenchWindow::insertAndRemoveRunTheLayoutPassWhenNeeded_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("layout");

    QTest::newRow("insert, single line") << QByteArray("cmdInsertTab") << false << 6 << false;
    QTest::newRow("insert, multi-line") << QByteArray("cmdInsertTab") << true << 6 << true;
    // Unlike adding, removing does not look at multi-line: as long as tabs are left, there is no
    // layout pass.
    QTest::newRow("remove, tabs left") << QByteArray("cmdRemoveTab") << true << 6 << false;
    // Cut down to one tab, the strip is empty after the removal, and that calls for a layout pass.
    QTest::newRow("remove the last tab") << QByteArray("cmdRemoveTab") << false << 1 << true;
}

void tst_BenchWindow::insertAndRemoveRunTheLayoutPassWhenNeeded() {
    QFETCH(QByteArray, button);
    QFETCH(bool, multiLine);
    QFETCH(int, tabs);
    QFETCH(bool, layout);

    DoubleBench bench;
    bench.strip().settings[Member::MultiLine] = multiLine ? -1 : 0;
    bench.strip().tabs = bench.strip().tabs.mid(0, tabs);
    bench.prompts.inputAnswers = {QStringLiteral("1")};
    bench.strip().forgetInvocations();
    click(bench, button.constData());

    const QStringList lines = trace(bench.strip());
    QVERIFY(bench.prompts.messages().isEmpty());
    QCOMPARE(lines.endsWith(layoutPassTrace().last()), layout);
    // A layout pass reads the page area once for each of the two panels, so PageLeft appears
    // twice. A count of 4 would mean that the pass ran twice.
    QCOMPARE(lines.count(QStringLiteral("Read PageLeft")), layout ? 2 : 0);
}

void tst_BenchWindow::removeAllAsksFirst_data() {
    QTest::addColumn<Prompts::Answer>("answer");
    QTest::addColumn<int>("tabsLeft");

    QTest::newRow("yes") << Prompts::Answer::Yes << 0;
    QTest::newRow("no") << Prompts::Answer::No << 6;
}

void tst_BenchWindow::removeAllAsksFirst() {
    QFETCH(Prompts::Answer, answer);
    QFETCH(int, tabsLeft);

    DoubleBench bench;
    bench.prompts.messageAnswers = {answer};
    bench.strip().forgetInvocations();
    click(bench, "cmdRemoveAll");

    QCOMPARE(bench.prompts.messages().size(), 1);
    const ScriptedPrompts::Shown box = bench.prompts.messages()[0];
    QCOMPARE(box.text, QStringLiteral("Are you sure you want to remove all tabs?"));
    QCOMPARE(box.title, QStringLiteral("Mervane"));
    QCOMPARE(box.icon, Prompts::Icon::Question);
    QCOMPARE(box.buttons, Prompts::Buttons::YesNo);
    QCOMPARE(bench.strip().tabs.size(), tabsLeft);
    if (answer == Prompts::Answer::Yes) {
        // The tab count is read after the removal and is 0 then, which leads to the layout pass.
        QCOMPARE(trace(bench.strip()),
                 QStringList({QStringLiteral("Call RemoveAllTabs"), QStringLiteral("Read TabCount")}) +
                     layoutPassTrace());
    } else {
        // The question comes before any contact with the strip, so a No leaves the trace empty.
        QVERIFY(trace(bench.strip()).isEmpty());
    }
}

// --- no failure ends the program ---

void tst_BenchWindow::uncaughtFailureIsShownAndTheWindowGoesOn_data() {
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<BenchAction>("action");
    QTest::addColumn<QString>("description");

    const Prepare none = [](StripDouble &) {};
    const BenchAction nothing = [](DoubleBench &) {};

    // In the load step rows the failure happens while the bench is being built, so their action
    // has nothing left to do.
    QTest::newRow("load step: a read fails")
        << Prepare([](StripDouble &strip) { strip.failingReads.insert(Member::MultiLine); }) << nothing
        << QStringLiteral("MultiLine cannot be read");
    // The strip would refuse each of the six tabs, but only one box is expected: the load step
    // ends at the first failure.
    QTest::newRow("load step: a tab is refused")
        << Prepare([](StripDouble &strip) { strip.failingCalls.insert(Member::AddTab); }) << nothing
        << QStringLiteral("AddTab failed");
    QTest::newRow("Add Tab: the strip refuses the tab") << none << BenchAction([](DoubleBench &bench) {
        // Set in the action and not in the prepare function, because the load step adds tabs too
        // and would fail first.
        bench.strip().failingCalls.insert(Member::AddTab);
        click(bench, "cmdAddTab");
    }) << QStringLiteral("AddTab failed");
    QTest::newRow("Remove All: the strip fails") << Prepare([](StripDouble &strip) {
        strip.failingCalls.insert(Member::RemoveAllTabs);
    }) << BenchAction([](DoubleBench &bench) {
        bench.prompts.messageAnswers = {Prompts::Answer::Yes};
        click(bench, "cmdRemoveAll");
    }) << QStringLiteral("RemoveAllTabs failed");
    // The alignment list still stands at its first entry, so the rebuild writes 0.
    QTest::newRow("Rebuild: the strip refuses a value")
        << Prepare([](StripDouble &strip) { strip.refusedWrites.insert(Member::Align); })
        << BenchAction([](DoubleBench &bench) { click(bench, "cmdRebuild"); })
        << QStringLiteral("Align refuses 0");
    QTest::newRow("Rebuild: reading the options back fails") << none << BenchAction([](DoubleBench &bench) {
        // HotTrack is also read by the load step, so its failure is switched on only once the
        // bench is up. The rebuild's writes succeed, and the sync that follows them fails.
        bench.strip().failingReads.insert(Member::HotTrack);
        click(bench, "cmdRebuild");
    }) << QStringLiteral("HotTrack cannot be read");
    QTest::newRow("style option: the strip refuses the style")
        << Prepare([](StripDouble &strip) { strip.refusedWrites.insert(Member::Style); })
        << BenchAction([](DoubleBench &bench) { click(bench, "optStyle2"); })
        << QStringLiteral("Style refuses 2");
    QTest::newRow("tab click: a read fails")
        << Prepare([](StripDouble &strip) { strip.failingReads.insert(Member::TabText); })
        << BenchAction([](DoubleBench &bench) { bench.strip().raise(Event::TabClick, {2}); })
        << QStringLiteral("TabText cannot be read");
    // The load step made six tabs, so the first detail read for tab 9 fails.
    QTest::newRow("before click: the strip has no such tab") << none << BenchAction([](DoubleBench &bench) {
        bench.strip().raise(Event::TabBeforeClick, {9, 0});
    }) << QStringLiteral("There is no tab 9");
}

void tst_BenchWindow::uncaughtFailureIsShownAndTheWindowGoesOn() {
    QFETCH(Prepare, prepare);
    QFETCH(BenchAction, action);
    QFETCH(QString, description);

    DoubleBench bench(prepare);
    // Writes one log line before the action, which also shows that the window still handles events
    // after a failed load step.
    bench.strip().raise(Event::TabRightClick, {});
    // Remembered so that the tab click row can prove that tab 2, which would normally show the
    // command panel, did not.
    const bool commandPanelHidden = bench.control<QFrame>("picTestCtrl").isHidden();
    action(bench);

    // Exactly one error box, besides the question Remove All asks.
    QList<ScriptedPrompts::Shown> errors;
    for (const auto &box : bench.prompts.messages()) {
        if (box.icon != Prompts::Icon::Question) {
            errors.append(box);
        }
    }
    QCOMPARE(errors.size(), 1);
    const auto &box = errors[0];
    QCOMPARE(box.text, description);
    QCOMPARE(box.title, QStringLiteral("Mervane"));
    QCOMPARE(box.icon, Prompts::Icon::Error);
    QCOMPARE(box.buttons, Prompts::Buttons::Ok);
    // The failing handler ended where it failed: a failing click switched no page.
    QCOMPARE(bench.control<QFrame>("picTestCtrl").isHidden(), commandPanelHidden);

    // The window goes on, with its log.
    bench.strip().raise(Event::TabRightClick, {});
    // One line from before the action and one from after it. A failing tab event adds none, since
    // its line needs the details that could not be read.
    QCOMPARE(bench.logLines(),
             (QStringList{QStringLiteral("TabRightClick"), QStringLiteral("TabRightClick")}));
}

void tst_BenchWindow::stripDeletedByItsOwnEventHandler_data() {
    QTest::addColumn<BenchAction>("action");
    QTest::addColumn<QList<Prompts::Icon>>("boxes");

    // Layout swallows its failures, so a missing strip means no box at all. The commands do report
    // it, each in its usual way.
    QTest::newRow("layout pass skips every move")
        << BenchAction([](DoubleBench &bench) { bench.window().resize(640, 480); }) << QList<Prompts::Icon>{};
    QTest::newRow("Add Tab shows an error")
        << BenchAction([](DoubleBench &bench) { click(bench, "cmdAddTab"); })
        << QList<Prompts::Icon>{Prompts::Icon::Error};
    // Reading the selected key fails before the question is asked, so the warning is the only box.
    QTest::newRow("Insert Tab warns") << BenchAction([](DoubleBench &bench) { click(bench, "cmdInsertTab"); })
                                      << QList<Prompts::Icon>{Prompts::Icon::Warning};
    // The question does not depend on the strip, so it still appears; the error follows once Yes
    // leads to the removal.
    QTest::newRow("Remove All shows an error after the question") << BenchAction([](DoubleBench &bench) {
        bench.prompts.messageAnswers = {Prompts::Answer::Yes};
        click(bench, "cmdRemoveAll");
    }) << QList<Prompts::Icon>{Prompts::Icon::Question, Prompts::Icon::Error};
    QTest::newRow("Rebuild shows an error")
        << BenchAction([](DoubleBench &bench) { click(bench, "cmdRebuild"); })
        << QList<Prompts::Icon>{Prompts::Icon::Error};
}

void tst_BenchWindow::stripDeletedByItsOwnEventHandler() {
    QFETCH(BenchAction, action);
    QFETCH(QList<Prompts::Icon>, boxes);

    DoubleBench bench;
    // The panel must really be visible, or hiding it would send no Hide event and the strip would
    // survive.
    QVERIFY(bench.show());
    auto &logPanel = bench.control<QFrame>("picTab");
    auto &commandPanel = bench.control<QFrame>("picTestCtrl");
    // Declared after the bench, so it is destroyed first and never outlives the panel it watches.
    const DeleteWhenHidden deleter(logPanel, &bench.strip());
    // After the click, bench.strip() must no longer be used. This pointer is the means to tell
    // that the strip is gone.
    const QPointer<QWidget> strip(&bench.strip());

    // An even tab hides the log panel, and with it goes the strip.
    bench.strip().raise(Event::TabClick, {2});
    QVERIFY(strip.isNull());
    // The page switch took full effect although the strip vanished during its own event.
    QVERIFY(!commandPanel.isHidden());
    const QRect logPanelPlace = logPanel.geometry();
    const QRect commandPanelPlace = commandPanel.geometry();

    action(bench);

    QList<Prompts::Icon> icons;
    for (const auto &box : bench.prompts.messages()) {
        icons.append(box.icon);
        if (box.icon != Prompts::Icon::Question) {
            QCOMPARE(box.text, QStringLiteral("The tab strip no longer exists"));
        }
    }
    // Compares number, kind and order of the boxes; the loop above has checked the text of each
    // one that is not a question.
    QCOMPARE(icons, boxes);
    // Nothing follows a page area that is gone.
    QCOMPARE(logPanel.geometry(), logPanelPlace);
    QCOMPARE(commandPanel.geometry(), commandPanelPlace);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the test class is declared in this source file and not in a header.
QTEST_MAIN(tst_BenchWindow)
#include "tst_benchwindow.moc"
