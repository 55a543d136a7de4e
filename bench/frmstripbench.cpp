/*
 * Runs a window that exercises a tab strip and logs what the strip reports. Construction builds
 * the form, optionally swaps the strip's control, wraps it, connects the handlers and only then
 * loads the first tabs, so events raised by that load already have a receiver. Afterwards strip
 * events write log lines and switch between two panels, while the command buttons change the tabs
 * and lay the window out again where needed. Check boxes and alignment reach the strip only on
 * Rebuild, which finally reads the options back; a style choice is applied at once.
 */
#include "bench/frmstripbench.h"

#include "bench/benchicon.h"
#include "bench/designfonts.h"
#include "bench/rounding.h"
#include "mervane/strip/controlhost.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/iconlistref.h"
#include "mervane/strip/tabstrip.h"
#include "mervane/strip/values.h"

#include "ui_frmStripBench.h"

#include <QResizeEvent>
#include <QStyle>
#include <QStyleFactory>

#include <array>

namespace {

// The title of the window and of every input and message box.
QString applicationTitle() {
    return QStringLiteral("Mervane");
}

// One row of the start-up table. Form_Load reads both strings as Latin-1, so text outside that
// range would come out garbled.
struct InitialTab {
    const char *text;
    int icon;
    const char *key;
    int itemData;
};

constexpr std::array<InitialTab, 6> InitialTabs{{
    {"Editor", 0, "EDITOR", 1000},
    {"Editor Format", 1, "FORMAT", 2000},
    {"General", 2, "GENERAL", 3000},
    {"Docking", 3, "DOCKING", 4000},
    {"Environment", 4, "ENVIRONMENT", 5000},
    {"Advanced", 5, "ADVANCED", 6000},
}};

// A position in the alignment list is the strip's Align code.
const QStringList AlignNames{QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Bottom"),
                             QStringLiteral("Right")};

// Must match the button ids that completeDesign assigns, 0 to 2: selectedStyle looks up a button
// for each code below this count and uses it without a null check.
constexpr int StyleCount = 3;

QString insertPrompt() {
    return QStringLiteral("Insert Before Which Tab? (Enter 1 based index or key)");
}
QString removePrompt() {
    return QStringLiteral("Which Tab?");
}
QString removeAllQuestion() {
    return QStringLiteral("Are you sure you want to remove all tabs?");
}

// Only a box that is fully checked counts; unchecked and greyed do not.
bool isChecked(const QCheckBox &box) {
    return box.checkState() == Qt::Checked;
}

Qt::CheckState checkStateOf(bool on) {
    return on ? Qt::Checked : Qt::Unchecked;
}

// The layout runs each of its moves on its own: a move that fails is skipped and the next one still runs.
template <typename Move>
void skipIfFailing(Move &&move) {
    // Only strip::Failure is swallowed here. Any other exception passes through to runHandler and
    // ends the whole layout pass.
    try {
        move();
    } catch (const strip::Failure &) {
        // The control keeps its previous place and size.
    }
}

// A strip failure carries its text as a QString, so it is tried first; what() gives plain bytes,
// which are decoded with the system's 8-bit encoding.
QString failureText(const std::exception &failure) {
    if (const auto *stripFailure = dynamic_cast<const strip::Failure *>(&failure)) {
        return stripFailure->description();
    }
    return QString::fromLocal8Bit(failure.what());
}

QString unknownFailureText() {
    return QStringLiteral("An unexpected failure occurred");
}

} // namespace

// Qt's event dispatch is not built for exceptions passing through it, so they stop here. Because
// of noexcept, one that escaped would end the program, which is why showError has its own catch.
template <typename Handler>
void frmStripBench::runHandler(Handler &&handler) noexcept {
    try {
        handler();
    } catch (const std::exception &failure) {
        showError(failureText(failure));
    } catch (...) {
        showError(unknownFailureText());
    }
}

frmStripBench::frmStripBench(QWidget *parent)
    : frmStripBench(Parts{}, parent) {}

frmStripBench::frmStripBench(Parts parts, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::frmStripBench>())
    , m_dialogs(this)
    , m_prompts(parts.prompts ? parts.prompts : &m_dialogs) {
    registerDesignFontSubstitutes();
    // The window's font comes before its controls, which inherit it: controls laid out first in Qt's default
    // font would load that font only to measure them again in the design's.
    setFont(designFont(tahomaFamily()));
    ui->setupUi(this);
    m_stripControl = ui->stripBench;
    // The swap has to precede completeDesign and the wrapper: both take whatever m_stripControl
    // points to, so the replacement gets the design font and the wrapper never sees the deleted
    // control.
    if (parts.makeStrip) {
        replaceStrip(parts.makeStrip);
    }
    completeDesign();

    // Both wrappers must exist before connectHandlers, which connects to m_strip's signals, and
    // before Form_Load, which uses the two of them.
    m_strip = std::make_unique<strip::TabStrip>(m_stripControl);
    m_icons = std::make_unique<strip::IconListRef>(ui->ilsIcons);
    connectHandlers();

    // A failure while loading is shown in an error box and construction still completes, leaving
    // the window with whatever was set up by then.
    runHandler([this] { Form_Load(); });
}

// The wrapper, a member, detaches from the strip before QWidget's destructor deletes the strip.
frmStripBench::~frmStripBench() = default;

// What the form file cannot hold: fractional point sizes (the window's own is set before its controls are
// made), the frame's style, the option buttons' indices and the drawn icon.
void frmStripBench::completeDesign() {
    setWindowIcon(benchIcon());
    m_stripControl->setFont(designFont(tahomaFamily()));
    ui->picTab->setFont(designFont(msSansSerifFamily()));

    // The design's frame carries its caption on its border, its contents starting 12 pixels below its top.
    // Fusion draws the caption above the border instead, which would run the border through the first row of
    // check boxes; the Windows style draws the frame as designed.
    if (QStyle *frameStyle = QStyleFactory::create(QStringLiteral("Windows"))) {
        // setStyle does not take ownership, so the window becomes the style's parent and deletes
        // it. If the factory returns null, the frame stays in the application's style.
        frameStyle->setParent(this);
        ui->fraStyle->setStyle(frameStyle);
    }

    // Without explicit ids QButtonGroup would hand out negative ones. These numbers are the codes
    // that selectedStyle returns and that go to the strip's setStyle.
    ui->optStyle->setId(ui->optStyle0, 0);
    ui->optStyle->setId(ui->optStyle1, 1);
    ui->optStyle->setId(ui->optStyle2, 2);
}

// Takes over name, geometry, stacking and tab order while the designed control still exists to
// copy from, then deletes it. makeStrip must return a widget, as the result is used at once, and
// it must be a sibling of picTab, because stackUnder works only among siblings.
void frmStripBench::replaceStrip(const std::function<QWidget *(QWidget *)> &makeStrip) {
    QWidget *designed = m_stripControl;
    QWidget *replacement = makeStrip(this);
    replacement->setObjectName(designed->objectName());
    replacement->setGeometry(designed->geometry());
    replacement->stackUnder(ui->picTab);
    setTabOrder(replacement, ui->lstInfo);
    delete designed;
    // The form's pointer would otherwise dangle. m_stripControl, a QPointer, was cleared by the
    // delete and now gets the replacement.
    ui->stripBench = nullptr;
    m_stripControl = replacement;
}

void frmStripBench::connectHandlers() {
    // The member pointer is captured by value because the click comes long after this function has
    // returned; the inner lambda runs immediately and may capture by reference.
    auto onClick = [this](QAbstractButton *button, void (frmStripBench::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { runHandler([&] { (this->*handler)(); }); });
    };
    onClick(ui->cmdAddTab, &frmStripBench::cmdAddTab_Click);
    onClick(ui->cmdInsertTab, &frmStripBench::cmdInsertTab_Click);
    onClick(ui->cmdRemoveTab, &frmStripBench::cmdRemoveTab_Click);
    onClick(ui->cmdRemoveAll, &frmStripBench::cmdRemoveAll_Click);
    onClick(ui->cmdRebuild, &frmStripBench::cmdRebuild_Click);

    // Every change of state counts, whether the person made it or SyncOptions did.
    connect(ui->chkButtons, &QCheckBox::stateChanged, this,
            [this] { runHandler([&] { chkButtons_Click(); }); });
    // idClicked follows clicks, not setChecked, so checking an option button from code applies no
    // style.
    connect(ui->optStyle, &QButtonGroup::idClicked, this,
            [this](int index) { runHandler([&] { optStyle_Click(index); }); });

    strip::TabStrip *tabs = m_strip.get();
    connect(tabs, &strip::TabStrip::TabBeforeClick, this, [this](int index, bool *cancel) {
        runHandler([&] { stripBench_TabBeforeClick(index, cancel); });
    });
    connect(tabs, &strip::TabStrip::TabClick, this,
            [this](int index) { runHandler([&] { stripBench_TabClick(index); }); });
    connect(tabs, &strip::TabStrip::TabRightClick, this,
            [this] { runHandler([&] { stripBench_TabRightClick(); }); });
    // The handler answers by writing through drawDefault during the emission, so the connection
    // has to stay direct; a queued call would write too late. The eight other arguments are not
    // needed.
    connect(tabs, &strip::TabStrip::TabFlagEvent, this,
            [this](int, int, int, int, int, bool, bool, bool, bool *drawDefault) {
                runHandler([&] { stripBench_TabFlagEvent(drawDefault); });
            });
    connect(tabs, &strip::TabStrip::GotFocus, this, [this] { runHandler([&] { stripBench_GotFocus(); }); });
    connect(tabs, &strip::TabStrip::LostFocus, this, [this] { runHandler([&] { stripBench_LostFocus(); }); });

    // Lets the window see the panel's resizes without a subclass; eventFilter answers them by
    // fitting the log list to the panel.
    ui->picTab->installEventFilter(this);
}

void frmStripBench::showError(const QString &description) noexcept {
    try {
        m_prompts->messageBox(description, applicationTitle(), Prompts::Icon::Error, Prompts::Buttons::Ok);
    } catch (...) {
        // Last resort when the message box itself throws: the text goes to Qt's warning output,
        // and the noexcept promise holds.
        qWarning("%s: %s", qUtf8Printable(applicationTitle()), qUtf8Printable(description));
    }
}

// Unlike showError this may throw. Its callers are catch blocks inside handlers, so such a failure
// travels on to runHandler and ends in an error box.
void frmStripBench::showWarning(const QString &description) {
    m_prompts->messageBox(description, applicationTitle(), Prompts::Icon::Warning, Prompts::Buttons::Ok);
}

void frmStripBench::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    runHandler([this] { Form_Resize(); });
}

bool frmStripBench::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui->picTab && event->type() == QEvent::Resize) {
        runHandler([this] { picTab_Resize(); });
    }
    // The resize is only observed: passing it to the base class lets the panel go on to handle it
    // itself.
    return QWidget::eventFilter(watched, event);
}

void frmStripBench::appendLog(const QString &line) {
    ui->lstInfo->appendLine(line);
}

// --- load step and option sync ---

void frmStripBench::Form_Load() {
    // The names must be in the list before SyncOptions runs, because it checks the strip's
    // alignment against the list's count and would reject every value while the list is empty.
    ui->cboAlign->addItems(AlignNames);
    ui->cboAlign->setCurrentIndex(0);

    ui->picTab->setFrameShape(QFrame::NoFrame);
    ui->picTestCtrl->setFrameShape(QFrame::NoFrame);

    // Precedes the tabs, whose icon numbers refer to this list.
    m_strip->setIconList(m_icons->object());

    for (const InitialTab &tab : InitialTabs) {
        m_strip->addTab(QLatin1String(tab.text), tab.icon, strip::TabStrip::appendAtEnd(),
                        QLatin1String(tab.key), tab.itemData);
    }

    SyncOptions();
}

// Copies the strip's settings into the option panel. A check box whose state really changes emits
// stateChanged, so setting chkButtons can also enable or disable the two flat options through
// chkButtons_Click.
void frmStripBench::SyncOptions() {
    ui->chkMultiLine->setCheckState(checkStateOf(m_strip->multiLine()));
    ui->chkButtons->setCheckState(checkStateOf(m_strip->buttons()));

    const bool flatSeparators = m_strip->flatSeparators();
    const bool buttonsForSeparators = m_strip->buttons();
    // Shown as checked only while button style is on too: a strip that reports flat separators
    // without buttons leaves the box unchecked. The flat buttons below follow the same rule.
    ui->chkFlatSeparators->setCheckState(checkStateOf(flatSeparators && buttonsForSeparators));

    const bool flatButtons = m_strip->flatButtons();
    const bool buttonsForFlatButtons = m_strip->buttons();
    ui->chkFlatButtons->setCheckState(checkStateOf(flatButtons && buttonsForFlatButtons));

    ui->chkHotTrack->setCheckState(checkStateOf(m_strip->hotTrack()));

    const int align = strip::toInt16(m_strip->align(), QStringLiteral("Align"));
    // With four names, 0 to 3 pass while -1 and 4 throw. Without the check setCurrentIndex would
    // leave nothing selected, and the next Rebuild would send -1 to the strip.
    if (align < 0 || align >= ui->cboAlign->count()) {
        throw strip::Failure(QStringLiteral("Align: the strip reports %1, which is not a position in the "
                                            "alignment list (0 to %2)")
                                 .arg(align)
                                 .arg(ui->cboAlign->count() - 1));
    }
    ui->cboAlign->setCurrentIndex(align);
}

// --- layout ---

QWidget &frmStripBench::stripControl() const {
    if (!m_stripControl) {
        throw strip::Failure(QStringLiteral("The strip under test is gone"));
    }
    return *m_stripControl;
}

// Order matters: the strip is resized first, because the panels are then placed on the page area
// it reports.
void frmStripBench::Form_Resize() {
    skipIfFailing([&] {
        QWidget &strip = stripControl();
        const float left = static_cast<float>(strip::controlLeft(strip));
        const float top = static_cast<float>(strip::controlTop(strip));
        // Leaves the same margin on the right as on the left: a left of 8 in a window 600 wide
        // gives 600 - 16 = 584. The height mirrors the top margin likewise.
        const double width = static_cast<double>(strip::innerWidth(*this)) - 2.0 * static_cast<double>(left);
        const double height = static_cast<double>(strip::innerHeight(*this)) - 2.0 * static_cast<double>(top);
        strip::moveControl(strip, left, top, static_cast<float>(width), static_cast<float>(height));
    });

    // Both panels lie on the strip's page area, whichever of them is visible.
    auto moveToPage = [this](QWidget &panel) {
        // All four values are read before the panel moves, so a failed read leaves it untouched
        // instead of half placed.
        const int left = m_strip->pageLeft();
        const int top = m_strip->pageTop();
        const int width = m_strip->pageWidth();
        const int height = m_strip->pageHeight();
        strip::moveControl(panel, static_cast<float>(left), static_cast<float>(top),
                           static_cast<float>(width), static_cast<float>(height));
    };
    skipIfFailing([&] { moveToPage(*ui->picTab); });
    skipIfFailing([&] { moveToPage(*ui->picTestCtrl); });
}

void frmStripBench::picTab_Resize() {
    skipIfFailing([this] {
        strip::moveControl(*ui->lstInfo, 0, 0, static_cast<float>(strip::innerWidth(*ui->picTab)),
                           static_cast<float>(strip::innerHeight(*ui->picTab)));
    });
}

// --- notification log and page switch ---

QString frmStripBench::DescribeTab(int index) {
    const QString text = m_strip->tabText(index);
    const int icon = m_strip->tabIconIndex(index);
    const QString key = m_strip->tabKey(index);
    const int itemData = m_strip->tabItemData(index);
    return QStringLiteral(" (Text: '") + text + QStringLiteral("', Image: ") + QString::number(icon) +
           QStringLiteral(", Key: ") + key + QStringLiteral(", ItemData: ") + QString::number(itemData) +
           QStringLiteral(")");
}

// Leaves cancel as the strip set it, so this handler never vetoes a click.
void frmStripBench::stripBench_TabBeforeClick(int index, bool *cancel) {
    (void)cancel;
    appendLog(QStringLiteral("Tab_BeforeClick:") + QString::number(index) + QStringLiteral(" ") +
              DescribeTab(index));
}

// Tab 1 brings up the log panel, tab 2 the test panel, and so on alternately. The description
// comes first, so if it fails the panels stay as they were.
void frmStripBench::stripBench_TabClick(int index) {
    appendLog(QStringLiteral("Tab_Click:") + QString::number(index) + QStringLiteral(" ") +
              DescribeTab(index));

    // C++'s remainder takes the sign of the index, so a negative odd index gives -1 and hides the log panel.
    ui->picTab->setVisible(index % 2 == 1);
    // The log panel's own flag, not whether it is on screen (it is not while the window is hidden).
    ui->picTestCtrl->setVisible(ui->picTab->isHidden());
}

void frmStripBench::stripBench_TabRightClick() {
    appendLog(QStringLiteral("TabRightClick"));
}

void frmStripBench::stripBench_TabFlagEvent(bool *drawDefault) {
    *drawDefault = true;
}

void frmStripBench::stripBench_GotFocus() {
    appendLog(QStringLiteral("GotFocus"));
}

void frmStripBench::stripBench_LostFocus() {
    appendLog(QStringLiteral("LostFocus"));
}

// --- tab commands ---

QString frmStripBench::newTabName() {
    return QStringLiteral("Test") + QString::number(roundToInt32(m_random.next() * 100 + 1));
}

void frmStripBench::cmdAddTab_Click() {
    const QString name = newTabName();
    const int imageCount = m_icons->imageCount();
    // With 6 images a draw of 0.5 gives icon 2, and a draw of 0 gives -1, which is no position in
    // the list.
    const int icon = roundToInt32(m_random.next() * imageCount - 1);
    m_strip->addTab(name, icon, strip::TabStrip::appendAtEnd(), name);

    const int count = m_strip->tabCount();
    const bool multiLine = m_strip->multiLine();
    // The first tab, or another one in a strip that may wrap into more rows, can change the page
    // area, so the panels are placed again.
    if (multiLine || count == 1) {
        Form_Resize();
    }
}

// Has its own catch blocks so that a mistyped index or key ends in a warning box; without them
// runHandler would show an error box.
void frmStripBench::cmdInsertTab_Click() {
    try {
        const QString selectedKey = m_strip->tabKey(m_strip->selectedTabIndex());
        const QString answer = m_prompts->inputBox(insertPrompt(), applicationTitle(), selectedKey);
        // Leaves before any random number is drawn, so an empty answer changes neither the strip
        // nor the sequence of later names.
        if (answer.isEmpty()) {
            return;
        }
        const QString name = newTabName();
        const int imageCount = m_icons->imageCount();
        const int icon = roundToInt32(m_random.next() * imageCount);
        m_strip->addTab(name, icon, answer, name);
        if (m_strip->multiLine()) {
            Form_Resize();
        }
    } catch (const std::exception &failure) {
        showWarning(failureText(failure));
    } catch (...) {
        showWarning(unknownFailureText());
    }
}

void frmStripBench::cmdRemoveTab_Click() {
    try {
        const QString selectedKey = m_strip->tabKey(m_strip->selectedTabIndex());
        const QString answer = m_prompts->inputBox(removePrompt(), applicationTitle(), selectedKey);
        if (answer.isEmpty()) {
            return;
        }
        // The answer is passed on as typed; the strip works out which tab it means and throws if
        // it cannot, which the catch blocks below turn into a warning.
        m_strip->removeTab(answer);
        if (m_strip->tabCount() == 0) {
            Form_Resize();
        }
    } catch (const std::exception &failure) {
        showWarning(failureText(failure));
    } catch (...) {
        showWarning(unknownFailureText());
    }
}

void frmStripBench::cmdRemoveAll_Click() {
    const auto answer = m_prompts->messageBox(removeAllQuestion(), applicationTitle(),
                                              Prompts::Icon::Question, Prompts::Buttons::YesNo);
    // Any answer except Yes keeps the tabs.
    if (answer != Prompts::Answer::Yes) {
        return;
    }
    m_strip->removeAllTabs();
    if (m_strip->tabCount() == 0) {
        Form_Resize();
    }
}

// --- option panel and rebuild ---

void frmStripBench::chkButtons_Click() {
    // Touches the panel alone. The flat options keep their check marks while disabled, and the
    // strip learns of the change only on Rebuild.
    const bool buttons = isChecked(*ui->chkButtons);
    ui->chkFlatSeparators->setEnabled(buttons);
    ui->chkFlatButtons->setEnabled(buttons);
}

int frmStripBench::selectedStyle() const {
    for (int code = 0; code < StyleCount; ++code) {
        if (ui->optStyle->button(code)->isChecked()) {
            return code;
        }
    }
    return -1;
}

// Asks the group which button is checked instead of relying on the id of the click; with none
// checked, nothing changes.
void frmStripBench::optStyle_Click(int index) {
    (void)index;
    const int style = selectedStyle();
    if (style < 0) {
        return;
    }
    m_strip->setStyle(style);
    // The system's button-face colour, named by its role so that it follows the system's palette.
    setBackgroundRole(QPalette::Button);
    // A child widget paints its background role only when this is on.
    setAutoFillBackground(true);
}

void frmStripBench::cmdRebuild_Click() {
    m_strip->setButtons(isChecked(*ui->chkButtons));
    // Tests what the strip now reports, not the check box, so the flat options are sent only if
    // button style really took effect.
    if (m_strip->buttons()) {
        m_strip->setFlatButtons(isChecked(*ui->chkFlatButtons));
        m_strip->setFlatSeparators(isChecked(*ui->chkFlatSeparators));
    }
    m_strip->setMultiLine(isChecked(*ui->chkMultiLine));
    m_strip->setHotTrack(isChecked(*ui->chkHotTrack));
    m_strip->setAlign(ui->cboAlign->currentIndex());
    m_strip->setOwnerDraw(isChecked(*ui->chkOwnerDraw));
    m_strip->rebuild();
    // Alignment and row count may have moved the page area, so layout follows the rebuild.
    // SyncOptions comes last and replaces the requested options with those the strip reports.
    Form_Resize();
    SyncOptions();
}
