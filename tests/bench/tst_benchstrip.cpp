// The bench window with its real strip and icon list: the design, the log of real clicks and keys, the tab
// commands' answers, the layout over the strip's real page area, the options, and the keyboard.

#include "scriptedprompts.h"

#include "bench/frmstripbench.h"
#include "bench/loglistbox.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/tabstrip.h"
#include "mervane/tabs/tabcontrol.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>

using Edge = mervane::Edge;

namespace {

struct InitialTab {
    QString text;
    int icon;
    QString key;
    int itemData;
};

const QList<InitialTab> &initialTabs() {
    static const QList<InitialTab> tabs{
        {QStringLiteral("Editor"), 0, QStringLiteral("EDITOR"), 1000},
        {QStringLiteral("Editor Format"), 1, QStringLiteral("FORMAT"), 2000},
        {QStringLiteral("General"), 2, QStringLiteral("GENERAL"), 3000},
        {QStringLiteral("Docking"), 3, QStringLiteral("DOCKING"), 4000},
        {QStringLiteral("Environment"), 4, QStringLiteral("ENVIRONMENT"), 5000},
        {QStringLiteral("Advanced"), 5, QStringLiteral("ADVANCED"), 6000},
    };
    return tabs;
}

QString describedTab(int index) {
    const InitialTab &tab = initialTabs()[index - 1];
    return QStringLiteral(" (Text: '%1', Image: %2, Key: %3, ItemData: %4)")
        .arg(tab.text)
        .arg(tab.icon)
        .arg(tab.key)
        .arg(tab.itemData);
}

// The bench with its real strip; only the prompts are scripted.
class RealBench {
public:
    RealBench()
        : window(frmStripBench::Parts{&prompts, {}}) {}

    template <typename Control>
    Control &control(const char *name) {
        auto *found = window.findChild<Control *>(QLatin1String(name));
        if (!found) {
            qFatal("the bench has no control %s of the expected kind", name);
        }
        return *found;
    }

    mervane::TabControl &strip() { return control<mervane::TabControl>("stripBench"); }

    bool showActive() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    QStringList logLines() {
        auto &log = control<LogListBox>("lstInfo");
        QStringList lines;
        for (qsizetype row = 0; row < log.count(); ++row) {
            lines.append(log.line(row));
        }
        return lines;
    }

    // The log without the focus lines, which depend on where the focus happened to be.
    QStringList eventLines() {
        QStringList lines = logLines();
        lines.removeIf([](const QString &line) {
            return line == QLatin1String("GotFocus") || line == QLatin1String("LostFocus");
        });
        return lines;
    }

    QStringList keys() {
        QStringList found;
        for (int i = 1; i <= strip().tabCount(); ++i) {
            found.append(strip().tabKey(i));
        }
        return found;
    }

    void clickTab(int index, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(&strip(), button, {}, strip().tabRect(index).center());
    }

    void press(const char *button) { QTest::mouseClick(&control<QAbstractButton>(button), Qt::LeftButton); }

    // The strip's page area in the window's pixels.
    QRect page() { return strip().pageRect().translated(strip().pos()); }

    ScriptedPrompts prompts;
    frmStripBench window;
};

QString captionOf(QWidget &control) {
    if (auto *button = qobject_cast<QAbstractButton *>(&control)) {
        return button->text();
    }
    if (auto *frame = qobject_cast<QGroupBox *>(&control)) {
        return frame->title();
    }
    if (auto *label = qobject_cast<QLabel *>(&control)) {
        return label->text();
    }
    return QString();
}

// What a reference strip holding the six initial tabs says about the answer: its failure's description, or
// empty text when it accepts it.
QString referenceFailure(bool insert, const QString &answer) {
    mervane::TabControl reference;
    strip::TabStrip tabs(&reference);
    for (const InitialTab &tab : initialTabs()) {
        tabs.addTab(tab.text, tab.icon, strip::TabStrip::appendAtEnd(), tab.key, tab.itemData);
    }
    try {
        if (insert) {
            tabs.addTab(QStringLiteral("Test1"), 0, answer, QStringLiteral("Test1"));
        } else {
            tabs.removeTab(answer);
        }
    } catch (const strip::Failure &failure) {
        return failure.description();
    }
    return QString();
}

} // namespace

class tst_BenchStrip : public QObject {
    Q_OBJECT

private slots:
    void designPlacesEveryControl_data();
    void designPlacesEveryControl();
    void startsWithTheSixTabs();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();

    void clickingATabLogsAndSwitchesPages_data();
    void clickingATabLogsAndSwitchesPages();
    void rightClickLogsWithoutAnIndex();
    void addedTabLogsItsNameAsTextAndKey();
    void ownerDrawAsksForTheDefaultDrawing();

    void answersToInsertAndRemove_data();
    void answersToInsertAndRemove();

    void firstLayoutLeavesAnEvenMargin();
    void panelsFollowThePageAfterRebuild_data();
    void panelsFollowThePageAfterRebuild();
    void removingEveryTabLaysOutAgain();
    void manyTabsLeaveTheCommandsPressable_data();
    void manyTabsLeaveTheCommandsPressable();

    void uncheckedButtonsKeepsTheStripsFlats();
    void styleOptionChangesTheStripAtOnce_data();
    void styleOptionChangesTheStripAtOnce();

    void accessKeysWorkWithAlt_data();
    void accessKeysWorkWithAlt();
    void tabMovesInReadingOrder_data();
    void tabMovesInReadingOrder();
    void styleOptionsFollowTheArrowKeys();
};

// --- design ---

void tst_BenchStrip::designPlacesEveryControl_data() {
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");

    auto row = [](const char *name, const char *container, const char *caption, QRect twips) {
        QTest::newRow(name) << QString::fromLatin1(container) << QString::fromLatin1(caption) << twips;
    };
    row("picTestCtrl", "frmStripBench", "", {1020, 600, 3975, 4095});
    row("fraStyle", "picTestCtrl", "&Style", {60, 780, 3795, 3195});
    row("picOptHolder", "fraStyle", "", {60, 180, 3675, 2895});
    row("chkOwnerDraw", "picOptHolder", "&Owner Draw", {0, 1320, 1215, 315});
    row("cmdRebuild", "picOptHolder", "&Rebuild it...", {2340, 0, 1215, 375});
    row("cboAlign", "picOptHolder", "", {540, 2580, 1575, 315});
    row("chkFlatButtons", "picOptHolder", "&Flat Buttons", {240, 780, 1455, 255});
    row("chkFlatSeparators", "picOptHolder", "&Flat Separators", {240, 540, 1455, 255});
    row("chkHotTrack", "picOptHolder", "&Hot Track", {0, 1080, 2955, 255});
    row("chkButtons", "picOptHolder", "&Buttons", {0, 300, 1155, 255});
    row("chkMultiLine", "picOptHolder", "&Multi Line", {0, 60, 1095, 255});
    row("optStyle0", "picOptHolder", "&Standard", {240, 1620, 2295, 255});
    row("optStyle1", "picOptHolder", "&Flat", {240, 1860, 2295, 255});
    row("optStyle2", "picOptHolder", "&DevStudio", {240, 2100, 2295, 255});
    row("lblAlign", "picOptHolder", "Align:", {0, 2640, 495, 195});
    row("cmdRemoveAll", "picTestCtrl", "Remove A&ll", {1200, 420, 1095, 315});
    row("cmdRemoveTab", "picTestCtrl", "&Remove Tab", {1200, 60, 1095, 315});
    row("cmdAddTab", "picTestCtrl", "&Add Tab", {60, 60, 1095, 315});
    row("cmdInsertTab", "picTestCtrl", "&Insert Tab", {60, 420, 1095, 315});
    row("picTab", "frmStripBench", "", {900, 3900, 1035, 735});
    row("lstInfo", "picTab", "", {60, 60, 915, 450});
    row("stripBench", "frmStripBench", "", {60, 60, 6315, 3795});
}

void tst_BenchStrip::designPlacesEveryControl() {
    QFETCH(QString, container);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);

    // Before the window is first shown, nothing has been laid out yet.
    RealBench bench;
    auto &control = bench.control<QWidget>(QTest::currentDataTag());
    QCOMPARE(control.parentWidget()->objectName(), container);
    QCOMPARE(captionOf(control), caption);
    QCOMPARE(control.geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

void tst_BenchStrip::startsWithTheSixTabs() {
    RealBench bench;
    mervane::TabControl &strip = bench.strip();

    QCOMPARE(strip.tabCount(), 6);
    for (int i = 1; i <= 6; ++i) {
        const InitialTab &tab = initialTabs()[i - 1];
        QCOMPARE(strip.tabText(i), tab.text);
        QCOMPARE(strip.tabIconIndex(i), tab.icon);
        QCOMPARE(strip.tabKey(i), tab.key);
        QCOMPARE(strip.tabItemData(i), tab.itemData);
    }
    QCOMPARE(strip.selectedTabIndex(), 1);
    QCOMPARE(strip.iconList(), bench.window.findChild<QObject *>(QStringLiteral("ilsIcons")));
    QCOMPARE(bench.control<QComboBox>("cboAlign").currentText(), QStringLiteral("Top"));
    QVERIFY(!bench.control<QComboBox>("cboAlign").isEditable());
    for (const char *box : {"chkMultiLine", "chkButtons", "chkFlatSeparators", "chkFlatButtons",
                            "chkHotTrack", "chkOwnerDraw"}) {
        QVERIFY2(!bench.control<QCheckBox>(box).isChecked(), box);
    }
    QVERIFY(!bench.control<QCheckBox>("chkFlatButtons").isEnabled());
    QVERIFY(!bench.control<QCheckBox>("chkFlatSeparators").isEnabled());
    QCOMPARE(bench.control<QButtonGroup>("optStyle").checkedId(), -1);

    QCOMPARE(bench.window.windowTitle(), QStringLiteral("Mervane"));
    QVERIFY(!bench.window.windowIcon().isNull());
    QCOMPARE(bench.window.size(), QSize(435, 355));
    QVERIFY(bench.window.findChild<QWidget *>(QStringLiteral("ilsIcons"))->isHidden());
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchStrip::captionsFitTheirBoxes_data() {
    QTest::addColumn<QString>("family");

    for (const char *name : {"chkOwnerDraw", "chkFlatButtons", "chkFlatSeparators", "chkHotTrack",
                             "chkButtons", "chkMultiLine", "optStyle0", "optStyle1", "optStyle2",
                             "cmdRebuild", "cmdRemoveAll", "cmdRemoveTab", "cmdAddTab", "cmdInsertTab"}) {
        QTest::newRow(name) << QStringLiteral("Tahoma");
    }
    QTest::newRow("lstInfo") << QStringLiteral("MS Sans Serif");
}

void tst_BenchStrip::captionsFitTheirBoxes() {
    QFETCH(QString, family);

    RealBench bench;
    auto &control = bench.control<QWidget>(QTest::currentDataTag());
    QCOMPARE(control.font().family(), family);
    QCOMPARE(control.font().pointSizeF(), 8.25);
    // Neither family ships with Debian; they resolve to a stand-in with their widths, not to DejaVu Sans.
    const QStringList standIns{QStringLiteral("Tahoma"),          QStringLiteral("MS Sans Serif"),
                               QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                               QStringLiteral("Arial"),           QStringLiteral("Helvetica")};
    QVERIFY2(standIns.contains(QFontInfo(control.font()).family()),
             qPrintable(QFontInfo(control.font()).family()));

    if (auto *button = qobject_cast<QPushButton *>(&control)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const QString text = button->text().remove(QLatin1Char('&'));
        QVERIFY2(button->fontMetrics().horizontalAdvance(text) + 2 * margin <= button->width(),
                 qPrintable(text));
    } else if (auto *box = qobject_cast<QAbstractButton *>(&control)) {
        // The indicator, the spacing after it, then the caption, which must end inside the box.
        const bool option = qobject_cast<QRadioButton *>(box) != nullptr;
        const int indicator = box->style()->pixelMetric(
            option ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, box);
        const int spacing = box->style()->pixelMetric(
            option ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        const QString text = box->text().remove(QLatin1Char('&'));
        const int needed = indicator + spacing + box->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= box->width(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels").arg(text).arg(needed)));
    }
}

// --- log and page switch ---

void tst_BenchStrip::clickingATabLogsAndSwitchesPages_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("logPanel");

    QTest::newRow("first, already selected") << 1 << true;
    QTest::newRow("second") << 2 << false;
    QTest::newRow("third") << 3 << true;
    QTest::newRow("fourth") << 4 << false;
}

void tst_BenchStrip::clickingATabLogsAndSwitchesPages() {
    QFETCH(int, index);
    QFETCH(bool, logPanel);

    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(index);

    QCOMPARE(bench.eventLines(),
             (QStringList{QStringLiteral("Tab_BeforeClick:%1 ").arg(index) + describedTab(index),
                          QStringLiteral("Tab_Click:%1 ").arg(index) + describedTab(index)}));
    QCOMPARE(bench.strip().selectedTabIndex(), index);
    QCOMPARE(bench.control<QFrame>("picTab").isVisible(), logPanel);
    QCOMPARE(bench.control<QFrame>("picTestCtrl").isVisible(), !logPanel);

    // The keyboard selects the way a click does: End goes to the last tab, an even one.
    bench.strip().setFocus();
    QTest::keyClick(&bench.strip(), Qt::Key_End);
    QCOMPARE(bench.eventLines().last(), QStringLiteral("Tab_Click:6 ") + describedTab(6));
    QVERIFY(bench.control<QFrame>("picTestCtrl").isVisible());
}

void tst_BenchStrip::rightClickLogsWithoutAnIndex() {
    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(3, Qt::RightButton);
    QCOMPARE(bench.eventLines(), QStringList{QStringLiteral("TabRightClick")});
    QCOMPARE(bench.strip().selectedTabIndex(), 1);
}

void tst_BenchStrip::addedTabLogsItsNameAsTextAndKey() {
    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(2);
    bench.press("cmdAddTab");
    QCOMPARE(bench.strip().tabCount(), 7);

    bench.strip().clickTab(7);
    const QString line = bench.eventLines().last();
    const QRegularExpression expected(QStringLiteral(
        "^Tab_Click:7  \\(Text: '(Test[0-9]+)', Image: -?[0-9], Key: (Test[0-9]+), ItemData: -?[0-9]+\\)$"));
    const auto match = expected.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    QCOMPARE(match.captured(1), match.captured(2));
}

void tst_BenchStrip::ownerDrawAsksForTheDefaultDrawing() {
    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(2);
    bench.control<QCheckBox>("chkOwnerDraw").setChecked(true);
    bench.press("cmdRebuild");
    QVERIFY(bench.strip().ownerDraw());
    QVERIFY(bench.control<QCheckBox>("chkOwnerDraw").isChecked());
    const QStringList before = bench.eventLines();

    // The bench answers every owner-draw event with "draw it the default way", and logs none of them: the
    // strip looks as it does without owner draw.
    const QImage ownerDrawn = bench.strip().grab().toImage();
    bench.strip().setOwnerDraw(false);
    QCOMPARE(ownerDrawn, bench.strip().grab().toImage());
    QCOMPARE(bench.eventLines(), before);
}

// --- tab commands ---

void tst_BenchStrip::answersToInsertAndRemove_data() {
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QStringList>("answers"); // empty: the box is cancelled
    QTest::addColumn<int>("position");        // where the tab is inserted or removed; 0 for no change

    const QString longText(10000, QLatin1Char('x'));
    for (bool insert : {true, false}) {
        const char *command = insert ? "insert" : "remove";
        auto row = [&](const char *name, const QStringList &answers, int position) {
            QTest::addRow("%s: %s", command, name) << insert << answers << position;
        };
        row("cancelled", {}, 0);
        row("empty", {QString()}, 0);
        row("spaces only", {QStringLiteral("   ")}, 0);
        row("0", {QStringLiteral("0")}, 0);
        row("-1", {QStringLiteral("-1")}, 0);
        row("2147483648", {QStringLiteral("2147483648")}, 0);
        row("1.5", {QStringLiteral("1.5")}, 0);
        row("abc", {QStringLiteral("abc")}, 0);
        row("key in another letter case", {QStringLiteral("general")}, 0);
        row("10,000 characters", {longText}, 0);
        row("non-ASCII", {QStringLiteral("Éditeur 編集")}, 0);
        row("index", {QStringLiteral("3")}, 3);
        row("index with spaces", {QStringLiteral(" 2 ")}, 2);
        row("key", {QStringLiteral("DOCKING")}, 4);
        row("the offered key", {QStringLiteral("EDITOR")}, 1);
        row("count + 1", {QStringLiteral("7")}, 0);
        row("last", {QStringLiteral("6")}, 6);
    }
}

void tst_BenchStrip::answersToInsertAndRemove() {
    QFETCH(bool, insert);
    QFETCH(QStringList, answers);
    QFETCH(int, position);

    RealBench bench;
    const QStringList before = bench.keys();
    bench.prompts.inputAnswers = answers;
    bench.control<QPushButton>(insert ? "cmdInsertTab" : "cmdRemoveTab").click();

    QCOMPARE(bench.prompts.inputs().size(), 1);
    QCOMPARE(bench.prompts.inputs()[0].defaultAnswer, QStringLiteral("EDITOR"));

    const QString answer = answers.value(0);
    const QString refusal = answer.isEmpty() ? QString() : referenceFailure(insert, answer);
    QCOMPARE(refusal.isEmpty(), position != 0 || answer.isEmpty());
    if (refusal.isEmpty()) {
        QVERIFY(bench.prompts.messages().isEmpty());
    } else {
        // The strip's own description, exactly, in a warning box.
        QCOMPARE(bench.prompts.messages().size(), 1);
        QCOMPARE(bench.prompts.messages()[0].text, refusal);
        QCOMPARE(bench.prompts.messages()[0].icon, Prompts::Icon::Warning);
        QCOMPARE(bench.prompts.messages()[0].buttons, Prompts::Buttons::Ok);
        QCOMPARE(bench.prompts.messages()[0].title, QStringLiteral("Mervane"));
    }

    QStringList expected = before;
    if (position != 0 && insert) {
        const QString added = bench.strip().tabKey(position);
        QVERIFY2(QRegularExpression(QStringLiteral("^Test[0-9]+$")).match(added).hasMatch(),
                 qPrintable(added));
        QCOMPARE(bench.strip().tabText(position), added);
        expected.insert(position - 1, added);
    } else if (position != 0) {
        expected.removeAt(position - 1);
    }
    QCOMPARE(bench.keys(), expected);
}

// --- layout ---

void tst_BenchStrip::firstLayoutLeavesAnEvenMargin() {
    RealBench bench;
    QVERIFY(bench.showActive());

    QCOMPARE(bench.strip().geometry(), QRect(4, 4, 427, 347));
    QCOMPARE(bench.control<QFrame>("picTab").geometry(), bench.page());
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), bench.page());
    QCOMPARE(bench.control<LogListBox>("lstInfo").geometry(), bench.control<QFrame>("picTab").rect());

    // Minimising and restoring gives the same layout.
    bench.window.showMinimized();
    bench.window.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&bench.window));
    QCOMPARE(bench.strip().geometry(), QRect(4, 4, 427, 347));
    QCOMPARE(bench.control<QFrame>("picTab").geometry(), bench.page());
}

void tst_BenchStrip::panelsFollowThePageAfterRebuild_data() {
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("buttons");

    QTest::newRow("top") << 0 << false << false;
    QTest::newRow("left") << 1 << false << false;
    QTest::newRow("bottom") << 2 << false << false;
    QTest::newRow("right") << 3 << false << false;
    QTest::newRow("left, multi-line") << 1 << true << false;
    QTest::newRow("bottom, buttons") << 2 << false << true;
    QTest::newRow("right, multi-line buttons") << 3 << true << true;
}

void tst_BenchStrip::panelsFollowThePageAfterRebuild() {
    QFETCH(int, align);
    QFETCH(bool, multiLine);
    QFETCH(bool, buttons);

    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(2);
    const QRect topPage = bench.page();
    bench.control<QComboBox>("cboAlign").setCurrentIndex(align);
    bench.control<QCheckBox>("chkMultiLine").setChecked(multiLine);
    bench.control<QCheckBox>("chkButtons").setChecked(buttons);
    bench.press("cmdRebuild");

    QCOMPARE(static_cast<int>(bench.strip().alignment()), align);
    QCOMPARE(bench.strip().multiLine(), multiLine);
    QCOMPARE(bench.strip().buttons(), buttons);
    if (align != 0) {
        QVERIFY(bench.page() != topPage);
    }
    // Both panels, the hidden log panel too, lie on the new page area.
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), bench.page());
    QCOMPARE(bench.control<QFrame>("picTab").geometry(), bench.page());
    QCOMPARE(bench.control<QComboBox>("cboAlign").currentIndex(), align);

    // Adding tabs to a multi-line strip can add rows: the panels follow.
    for (int i = 0; i < 12; ++i) {
        bench.press("cmdAddTab");
    }
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), bench.page());
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchStrip::removingEveryTabLaysOutAgain() {
    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(2);
    bench.prompts.messageAnswers = {Prompts::Answer::Yes};
    bench.press("cmdRemoveAll");

    QCOMPARE(bench.strip().tabCount(), 0);
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), bench.page());

    // With no tab selected there is no key to offer: the strip's refusal is shown, and no input box.
    bench.press("cmdInsertTab");
    bench.press("cmdRemoveTab");
    QVERIFY(bench.prompts.inputs().isEmpty());
    QCOMPARE(bench.prompts.messages().size(), 3);
    QCOMPARE(bench.prompts.messages()[1].icon, Prompts::Icon::Warning);
    QVERIFY(!bench.prompts.messages()[1].text.isEmpty());
    QCOMPARE(bench.prompts.messages()[2].text, bench.prompts.messages()[1].text);

    // Add Tab on the empty strip lays out again, single line as it is.
    bench.press("cmdAddTab");
    QCOMPARE(bench.strip().tabCount(), 1);
    QCOMPARE(bench.control<QFrame>("picTestCtrl").geometry(), bench.page());
    QCOMPARE(bench.control<QFrame>("picTab").geometry(), bench.page());
}

void tst_BenchStrip::manyTabsLeaveTheCommandsPressable_data() {
    QTest::addColumn<bool>("buttons");
    QTest::newRow("tabs") << false;
    QTest::newRow("buttons") << true;
}

// A person pressing Add Tab for a minute on a multi-line strip: the rows stop growing before they reach the
// command panel, which keeps its buttons where the pointer can press them, and the selected tab stays in
// sight.
void tst_BenchStrip::manyTabsLeaveTheCommandsPressable() {
    QFETCH(bool, buttons);
    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(2);
    bench.control<QCheckBox>("chkMultiLine").setChecked(true);
    bench.control<QCheckBox>("chkButtons").setChecked(buttons);
    bench.press("cmdRebuild");

    const int added = 200;
    for (int i = 0; i < added; ++i) {
        bench.press("cmdAddTab");
    }
    QCOMPARE(bench.strip().tabCount(), 6 + added);

    auto &panel = bench.control<QFrame>("picTestCtrl");
    QVERIFY(panel.isVisible());
    QCOMPARE(panel.geometry(), bench.page());
    for (const char *name : {"cmdAddTab", "cmdRemoveTab", "cmdInsertTab", "cmdRemoveAll", "cmdRebuild"}) {
        auto &button = bench.control<QAbstractButton>(name);
        // Wholly on the panel, and the topmost control where the pointer would press it.
        QVERIFY2(panel.rect().contains(QRect(button.mapTo(&panel, QPoint()), button.size())), name);
        const QPoint centre = button.mapTo(&bench.window, button.rect().center());
        QVERIFY2(bench.window.childAt(centre) == &button, name);
    }
    const QRect selected = bench.strip().tabRect(bench.strip().selectedTabIndex());
    QVERIFY(bench.strip().rect().contains(selected));

    // And a press on Add Tab still adds one.
    bench.press("cmdAddTab");
    QCOMPARE(bench.strip().tabCount(), 7 + added);
}

// --- option panel ---

void tst_BenchStrip::uncheckedButtonsKeepsTheStripsFlats() {
    RealBench bench;
    auto &buttons = bench.control<QCheckBox>("chkButtons");
    auto &flatButtons = bench.control<QCheckBox>("chkFlatButtons");
    auto &flatSeparators = bench.control<QCheckBox>("chkFlatSeparators");

    buttons.setChecked(true);
    bench.press("cmdRebuild");
    QVERIFY(bench.strip().buttons());
    // A Flat box has no effect until Rebuild.
    flatButtons.setChecked(true);
    flatSeparators.setChecked(true);
    QVERIFY(!bench.strip().flatButtons());
    bench.press("cmdRebuild");
    QVERIFY(bench.strip().flatButtons());
    QVERIFY(bench.strip().flatSeparators());

    buttons.setChecked(false);
    bench.press("cmdRebuild");
    QVERIFY(!bench.strip().buttons());
    QVERIFY(bench.strip().flatButtons());
    QVERIFY(bench.strip().flatSeparators());
    QVERIFY(!flatButtons.isChecked() && !flatButtons.isEnabled());
    QVERIFY(!flatSeparators.isChecked() && !flatSeparators.isEnabled());
    QVERIFY(bench.prompts.shown.isEmpty());
}

void tst_BenchStrip::styleOptionChangesTheStripAtOnce_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<mervane::TabControl::DrawStyle>("style");

    QTest::newRow("standard") << 0 << mervane::TabControl::DrawStyle::Standard;
    QTest::newRow("flat") << 1 << mervane::TabControl::DrawStyle::Flat;
    QTest::newRow("DevStudio") << 2 << mervane::TabControl::DrawStyle::DevStudio;
}

void tst_BenchStrip::styleOptionChangesTheStripAtOnce() {
    QFETCH(int, index);
    QFETCH(mervane::TabControl::DrawStyle, style);

    RealBench bench;
    bench.control<QButtonGroup>("optStyle").button(index)->click();
    QCOMPARE(bench.strip().drawStyle(), style);
    bench.press("cmdRebuild");
    QCOMPARE(bench.strip().drawStyle(), style);
}

// --- keyboard ---

using KeyEffect = std::function<bool(RealBench &)>;
Q_DECLARE_METATYPE(KeyEffect)

void tst_BenchStrip::accessKeysWorkWithAlt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<KeyEffect>("effect");

    auto checked = [](const char *box) {
        return KeyEffect([box](RealBench &bench) { return bench.control<QCheckBox>(box).isChecked(); });
    };
    auto focused = [](QStringList names) {
        return KeyEffect([names](RealBench &) {
            return QApplication::focusWidget() && names.contains(QApplication::focusWidget()->objectName());
        });
    };
    auto question = [](const QString &text) {
        return KeyEffect([text](RealBench &bench) {
            return !bench.prompts.shown.isEmpty() && bench.prompts.shown.last().text == text;
        });
    };

    QTest::newRow("Alt+A adds a tab")
        << int(Qt::Key_A) << KeyEffect([](RealBench &bench) { return bench.strip().tabCount() == 7; });
    QTest::newRow("Alt+I asks where to insert")
        << int(Qt::Key_I)
        << question(QStringLiteral("Insert Before Which Tab? (Enter 1 based index or key)"));
    QTest::newRow("Alt+L asks to remove all")
        << int(Qt::Key_L) << question(QStringLiteral("Are you sure you want to remove all tabs?"));
    QTest::newRow("Alt+M checks Multi Line") << int(Qt::Key_M) << checked("chkMultiLine");
    QTest::newRow("Alt+B checks Buttons") << int(Qt::Key_B) << checked("chkButtons");
    QTest::newRow("Alt+H checks Hot Track") << int(Qt::Key_H) << checked("chkHotTrack");
    QTest::newRow("Alt+O checks Owner Draw") << int(Qt::Key_O) << checked("chkOwnerDraw");
    QTest::newRow("Alt+D chooses DevStudio") << int(Qt::Key_D) << KeyEffect([](RealBench &bench) {
        return bench.strip().drawStyle() == mervane::TabControl::DrawStyle::DevStudio;
    });
    QTest::newRow("Alt+S enters the style frame")
        << int(Qt::Key_S) << focused({QStringLiteral("chkMultiLine")});
    // Two captions share R and three share F: the key moves the focus among them and clicks none.
    QTest::newRow("Alt+R is shared") << int(Qt::Key_R)
                                     << focused(
                                            {QStringLiteral("cmdRemoveTab"), QStringLiteral("cmdRebuild")});
    QTest::newRow("Alt+F is shared") << int(Qt::Key_F)
                                     << focused({QStringLiteral("chkFlatSeparators"),
                                                 QStringLiteral("chkFlatButtons"),
                                                 QStringLiteral("optStyle1")});
}

void tst_BenchStrip::accessKeysWorkWithAlt() {
    QFETCH(int, key);
    QFETCH(KeyEffect, effect);

    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(2);
    // The Flat boxes take part only while Buttons is checked.
    if (key == Qt::Key_F) {
        bench.control<QCheckBox>("chkButtons").setChecked(true);
    }
    QVERIFY(!effect(bench));
    const qsizetype boxesBefore = bench.prompts.shown.size();

    QTest::keyClick(&bench.window, Qt::Key(key), Qt::AltModifier);
    // A button's access key clicks it after showing it pressed for a moment.
    QTRY_VERIFY2(effect(bench), qPrintable(QApplication::focusWidget()->objectName()));
    if (key == Qt::Key_R || key == Qt::Key_F) {
        QCOMPARE(bench.prompts.shown.size(), boxesBefore);
        QCOMPARE(bench.control<QCheckBox>("chkFlatButtons").isChecked(), false);
        QCOMPARE(bench.control<QCheckBox>("chkFlatSeparators").isChecked(), false);
    }
}

void tst_BenchStrip::tabMovesInReadingOrder_data() {
    QTest::addColumn<bool>("commandPanel");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("log panel") << false << false
                               << QStringList{QStringLiteral("stripBench"), QStringLiteral("lstInfo")};
    const QStringList top{QStringLiteral("stripBench"),   QStringLiteral("cmdAddTab"),
                          QStringLiteral("cmdRemoveTab"), QStringLiteral("cmdInsertTab"),
                          QStringLiteral("cmdRemoveAll"), QStringLiteral("chkMultiLine"),
                          QStringLiteral("cmdRebuild"),   QStringLiteral("chkButtons")};
    const QStringList bottom{QStringLiteral("chkHotTrack"), QStringLiteral("chkOwnerDraw"),
                             QStringLiteral("optStyle0"), QStringLiteral("cboAlign")};
    QTest::newRow("command panel") << true << false << top + bottom;
    QTest::newRow("command panel with Buttons")
        << true << true
        << top + QStringList{QStringLiteral("chkFlatSeparators"), QStringLiteral("chkFlatButtons")} + bottom;
}

void tst_BenchStrip::tabMovesInReadingOrder() {
    QFETCH(bool, commandPanel);
    QFETCH(bool, buttons);
    QFETCH(QStringList, order);

    RealBench bench;
    QVERIFY(bench.showActive());
    if (commandPanel) {
        bench.clickTab(2);
    }
    bench.control<QCheckBox>("chkButtons").setChecked(buttons);
    bench.strip().setFocus();

    QStringList visited;
    for (int step = 0; step <= order.size(); ++step) {
        visited.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.first()});

    // Shift+Tab goes back the same way.
    bench.strip().setFocus();
    QStringList back;
    for (int step = 0; step <= order.size(); ++step) {
        back.prepend(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QCOMPARE(back, order + QStringList{order.first()});
}

void tst_BenchStrip::styleOptionsFollowTheArrowKeys() {
    RealBench bench;
    QVERIFY(bench.showActive());
    bench.clickTab(2);
    auto &standard = bench.control<QRadioButton>("optStyle0");
    standard.setFocus();

    QTest::keyClick(&standard, Qt::Key_Space);
    QTRY_COMPARE(bench.control<QButtonGroup>("optStyle").checkedId(), 0);
    QTest::keyClick(&standard, Qt::Key_Down);
    QCOMPARE(bench.control<QButtonGroup>("optStyle").checkedId(), 1);
    QCOMPARE(bench.strip().drawStyle(), mervane::TabControl::DrawStyle::Flat);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(bench.strip().drawStyle(), mervane::TabControl::DrawStyle::DevStudio);
}

QTEST_MAIN(tst_BenchStrip)
#include "tst_benchstrip.moc"
