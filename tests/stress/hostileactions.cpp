#include "hostileactions.h"

#include "hostileapi.h"
#include "hostileassist.h"
#include "hostilelog.h"
#include "hostilesurroundings.h"
#include "hostilevalues.h"
#include "hostileworld.h"

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/member.h"
#include "mervane/strip/twips.h"
#include "mervane/strip/values.h"
#include "mervane/tabs/tabcontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <limits>

using strip::Access;
using strip::Member;

namespace {

constexpr int SampleRefusals = 5;
constexpr Member Members[] = {
    Member::TabCount,         Member::TabKey,   Member::TabItemData,
    Member::TabIconIndex,     Member::TabText,  Member::PageHeight,
    Member::PageWidth,        Member::PageTop,  Member::PageLeft,
    Member::SelectedTabIndex, Member::IconList, Member::MultiLine,
    Member::FlatButtons,      Member::Buttons,  Member::HotTrack,
    Member::FlatSeparators,   Member::Align,    Member::Style,
    Member::OwnerDraw,        Member::AddTab,   Member::RemoveTab,
    Member::RemoveAllTabs,    Member::Rebuild,
};

mervane::TabControl &someStrip(Choices &choices, HostileWorld &world) {
    return choices.oneIn(2) ? world.bareStrip() : world.benchStrip();
}

// --- the late-bound entry point ---

struct Snapshot {
    int count;
    int selected;
    QStringList tabs;
    bool multiLine, buttons, flatButtons, flatSeparators, hotTrack, ownerDraw;
    int align, style;
    QObject *iconList;

    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(const mervane::TabControl &strip) {
    Snapshot s{strip.tabCount(),
               strip.selectedTabIndex(),
               {},
               strip.multiLine(),
               strip.buttons(),
               strip.flatButtons(),
               strip.flatSeparators(),
               strip.hotTrack(),
               strip.ownerDraw(),
               static_cast<int>(strip.alignment()),
               static_cast<int>(strip.drawStyle()),
               strip.iconList()};
    for (int i = 1; i <= s.count; ++i) {
        s.tabs.append(strip.tabText(i) + QChar(u'\x1f') + strip.tabKey(i) + QChar(u'\x1f') +
                      QString::number(strip.tabIconIndex(i)) + QChar(u'\x1f') +
                      QString::number(strip.tabItemData(i)));
    }
    return s;
}

// Invokes and checks that a refusal has a description and leaves the strip as it was.
void invokeChecked(mervane::TabControl &strip, Member member, Access access, const QVariantList &arguments,
                   ActionFigures &figures) {
    const Snapshot before = snapshot(strip);
    try {
        strip.invoke(member, access, arguments);
    } catch (const strip::Failure &failure) {
        if (failure.description().trimmed().isEmpty()) {
            throw BrokenInvariant("a refusal without a description");
        }
        if (!(snapshot(strip) == before)) {
            throw BrokenInvariant("a refused invocation changed the strip: " +
                                  strip::quotedText(failure.description()).toStdString());
        }
        noteRefusal(figures, failure.description());
    }
}

void invoke(Choices &choices, HostileWorld &world, ActionFigures &figures) {
    mervane::TabControl &strip = someStrip(choices, world);
    Member member = choices.pick(Members);
    if (choices.oneIn(16)) {
        member = static_cast<Member>(choices.oneIn(2) ? 0x68030000u + choices.below(64) : choices.bits32());
    }
    // Now and then an access that is none of the three.
    const auto access = static_cast<Access>(choices.oneIn(32) ? choices.below(256) : choices.below(3));
    QVariantList arguments;
    for (int i = choices.below(7); i > 0; --i) {
        arguments.append(hostileValue(choices, world));
    }
    invokeChecked(strip, member, access, arguments, figures);
}

void addCaption(Choices &choices, HostileWorld &world, ActionFigures &figures) {
    mervane::TabControl &strip = someStrip(choices, world);
    QVariantList arguments{hostileText(choices), choices.below(8) - 1,
                           choices.oneIn(3) ? QVariant(hostileText(choices)) : QVariant(-1),
                           choices.oneIn(2) ? hostileText(choices) : QString()};
    if (choices.oneIn(2)) {
        arguments.append(hostileValue(choices, world));
    }
    invokeChecked(strip, Member::AddTab, Access::Call, arguments, figures);
}

// --- the bench ---

// An answer to "Insert before which tab?" or "Which tab?": an index, a key the strip holds, nothing (cancel),
// or something hostile.
QString answerFor(Choices &choices, mervane::TabControl &strip) {
    const int count = strip.tabCount();
    switch (choices.below(6)) {
    case 0:
        return QString();
    case 1:
        return QString::number(choices.below(count + 3) - 1);
    case 2:
        return count > 0 ? strip.tabKey(1 + choices.below(count)) : QStringLiteral("EDITOR");
    case 3:
        return QStringLiteral(" %1 ").arg(1 + choices.below(std::max(1, count)));
    default:
        return hostileText(choices);
    }
}

void benchCommand(Choices &choices, HostileWorld &world) {
    // Adding more often than removing, so that the strip mostly has tabs to click.
    static const char *const commands[] = {"cmdAddTab",    "cmdAddTab",    "cmdAddTab",    "cmdInsertTab",
                                           "cmdInsertTab", "cmdRemoveTab", "cmdRemoveTab", "cmdRemoveAll",
                                           "cmdRebuild",   "cmdRebuild"};
    static const Prompts::Answer answers[] = {Prompts::Answer::Yes, Prompts::Answer::No, Prompts::Answer::No,
                                              Prompts::Answer::Ok};
    ScriptedPrompts &prompts = world.prompts;
    prompts.inputAnswers = {answerFor(choices, world.benchStrip())};
    prompts.messageAnswers = {choices.pick(answers)};
    prompts.inputBoxFails = choices.oneIn(16);
    world.control<QPushButton>(choices.pick(commands)).click();
    prompts.inputAnswers.clear();
    prompts.messageAnswers.clear();
    prompts.inputBoxFails = false;
}

void benchOption(Choices &choices, HostileWorld &world) {
    static const char *const boxes[] = {"chkMultiLine",   "chkButtons",  "chkFlatSeparators",
                                        "chkFlatButtons", "chkHotTrack", "chkOwnerDraw"};
    static const char *const styles[] = {"optStyle0", "optStyle1", "optStyle2"};
    switch (choices.below(4)) {
    case 0:
    case 1: {
        auto &box = world.control<QCheckBox>(choices.pick(boxes));
        if (choices.oneIn(8)) {
            box.setCheckState(Qt::PartiallyChecked); // greyed, as no person can make it
        } else {
            box.click();
        }
        return;
    }
    case 2:
        // -1 clears the list's choice; 4 is past its end.
        world.control<QComboBox>("cboAlign").setCurrentIndex(choices.below(6) - 1);
        return;
    default:
        world.control<QRadioButton>(choices.pick(styles)).click();
        return;
    }
}

// --- pointer and keys ---

// A point on a tab, anywhere in the strip, just outside it, or far away.
QPoint pointIn(Choices &choices, mervane::TabControl &strip) {
    const int count = strip.tabCount();
    switch (choices.below(8)) {
    case 0:
    case 1:
    case 2:
        if (count > 0) {
            const QRect shown = strip.visibleTabRect(1 + choices.below(count));
            if (!shown.isEmpty()) {
                return shown.center();
            }
        }
        [[fallthrough]];
    case 3:
    case 4:
        return QPoint(choices.below(std::min(strip.width(), 1 << 24) + 1),
                      choices.below(std::min(strip.height(), 1 << 24) + 1));
    case 5:
    case 6:
        return QPoint(choices.below(40) - 20, choices.below(40) - 20);
    default:
        return QPoint(static_cast<int>(choices.bits32()) / 2, static_cast<int>(choices.bits32()) / 2);
    }
}

// Where Qt Test presses for `point`: it takes the point (0, 0) for "none given" and presses at the widget's
// centre instead, so that is where the press lands and what it must be judged by.
QPoint pressedAt(const QPoint &point, const QWidget &widget) {
    return point.isNull() ? widget.rect().center() : point;
}

Qt::KeyboardModifiers modifiersOf(Choices &choices) {
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier,
                                                      Qt::NoModifier,
                                                      Qt::ControlModifier,
                                                      Qt::ShiftModifier,
                                                      Qt::ControlModifier | Qt::ShiftModifier,
                                                      Qt::AltModifier,
                                                      Qt::KeypadModifier,
                                                      Qt::MetaModifier};
    return choices.pick(modifiers);
}

// Whether a left press on a tab must select it: on the bench's strip always (its handlers keep the
// selection as it is); on the bare strip unless its sink sets the cancel flag True. A sink that answers with
// a value that is not a Boolean, clears the arguments or throws has given no answer: the click goes ahead.
bool clickSelects(HostileWorld &world, const mervane::TabControl &strip) {
    // Handlers on the strip's signals that add or remove tabs or change an option while the click goes on
    // move the selection, or the tabs under it, as they please.
    const Mischief onSignals = world.signalMischief.mode;
    if (onSignals == Mischief::ChangeTabs || onSignals == Mischief::ChangeOption) {
        return false;
    }
    if (&strip != &world.bareStrip()) {
        return true;
    }
    const HandlerMode &mode = world.sink.beforeClick;
    switch (mode.answer) {
    case HandlerMode::Answer::SetTrue:
        return false;
    case HandlerMode::Answer::BadValue:
        try {
            return !strip::toBoolean(mode.badValue, QString());
        } catch (const strip::Failure &) {
            return true;
        }
    default:
        return true;
    }
}

void press(Choices &choices, HostileWorld &world) {
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                              Qt::MiddleButton};
    mervane::TabControl &strip = someStrip(choices, world);
    const QPointer<mervane::TabControl> alive(&strip);
    const QPoint at = pressedAt(pointIn(choices, strip), strip);
    const Qt::MouseButton button = choices.pick(buttons);
    // A press on a close button selects nothing, so closable strips are left out; so do a disabled strip,
    // which Qt gives no press, and a disabled tab.
    int pressed =
        button == Qt::LeftButton && !strip.tabsClosable() && strip.isEnabled() ? strip.tabAt(at) : 0;
    if (pressed != 0 && !strip.isTabEnabled(pressed)) {
        pressed = 0;
    }
    QTest::mousePress(&strip, button, modifiersOf(choices), at);
    if (!alive) {
        return; // a handler deleted it
    }
    QTest::mouseRelease(alive, button, {}, at);
    if (pressed != 0 && alive && clickSelects(world, strip) && strip.selectedTabIndex() != pressed) {
        throw BrokenInvariant(QStringLiteral("a left press on tab %1 left tab %2 selected")
                                  .arg(pressed)
                                  .arg(strip.selectedTabIndex())
                                  .toStdString());
    }
}

// A clock of its own for double clicks, far ahead of Qt Test's, so that its presses are close enough in time.
quint64 doubleClickClock = quint64(1) << 40;

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               quint64 time) {
    if (!widget) {
        return;
    }
    QMouseEvent event(type, at, widget->mapToGlobal(QPointF(at)), button, held, {});
    event.setTimestamp(time);
    QApplication::sendEvent(widget, &event);
}

void doubleClick(Choices &choices, HostileWorld &world) {
    mervane::TabControl &strip = someStrip(choices, world);
    const QPointer<mervane::TabControl> alive(&strip);
    const QPoint at = pointIn(choices, strip);
    const Qt::MouseButton button = choices.oneIn(4) ? Qt::RightButton : Qt::LeftButton;
    // The second press lands a little away now and then, or too late.
    const QPoint second = choices.oneIn(4) ? at + QPoint(choices.below(9) - 4, choices.below(9) - 4) : at;
    const quint64 late = choices.oneIn(8) ? 5000 : 0;
    const quint64 t = doubleClickClock += 100000;
    sendMouse(alive, QEvent::MouseButtonPress, at, button, button, t);
    sendMouse(alive, QEvent::MouseButtonRelease, at, button, Qt::NoButton, t + 1);
    sendMouse(alive, QEvent::MouseButtonPress, second, button, button, t + 2 + late);
    sendMouse(alive, QEvent::MouseButtonDblClick, second, button, button, t + 2 + late);
    sendMouse(alive, QEvent::MouseButtonRelease, second, button, Qt::NoButton, t + 3 + late);
}

void drag(Choices &choices, HostileWorld &world) {
    mervane::TabControl &strip = someStrip(choices, world);
    const QPointer<mervane::TabControl> alive(&strip);
    const QPoint from = pointIn(choices, strip);
    QTest::mousePress(&strip, Qt::LeftButton, {}, from);
    for (int step = 1 + choices.below(4); step > 0 && alive; --step) {
        const QPoint to = pointIn(choices, strip);
        QMouseEvent move(QEvent::MouseMove, to, strip.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(alive, &move);
    }
    if (alive) {
        QTest::mouseRelease(alive, Qt::LeftButton, {}, pointIn(choices, strip));
    }
}

void wheel(Choices &choices, HostileWorld &world) {
    static const int angles[] = {120,
                                 -120,
                                 1,
                                 -1,
                                 240,
                                 0,
                                 119,
                                 std::numeric_limits<int>::max(),
                                 std::numeric_limits<int>::min(),
                                 -std::numeric_limits<int>::max()};
    mervane::TabControl &strip = someStrip(choices, world);
    const int angle = choices.oneIn(4) ? static_cast<int>(choices.bits32()) : choices.pick(angles);
    const QPoint delta = choices.oneIn(3) ? QPoint(angle, 0) : QPoint(0, angle);
    const QPointF at = pointIn(choices, strip);
    QWheelEvent event(at, strip.mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiersOf(choices),
                      Qt::NoScrollPhase, choices.oneIn(8));
    QApplication::sendEvent(&strip, &event);
}

void scrollArrow(Choices &choices, HostileWorld &world) {
    mervane::TabControl &strip = someStrip(choices, world);
    auto *arrow = strip.findChild<QToolButton *>(choices.oneIn(2) ? QStringLiteral("scrollBack")
                                                                  : QStringLiteral("scrollForward"));
    if (arrow && !arrow->isHidden()) {
        arrow->click();
    }
}

void key(Choices &choices, HostileWorld &world) {
    static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Up,     Qt::Key_Down,
                                   Qt::Key_Home,   Qt::Key_End,     Qt::Key_PageUp, Qt::Key_PageDown,
                                   Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Return,
                                   Qt::Key_Escape, Qt::Key_E,       Qt::Key_G,      Qt::Key_A};
    mervane::TabControl &strip = someStrip(choices, world);
    const QPointer<mervane::TabControl> alive(&strip);
    Qt::Key which = choices.pick(keys);
    Qt::KeyboardModifiers modifiers = modifiersOf(choices);
    if (choices.oneIn(4)) {
        // An access key: Alt and a letter.
        which = static_cast<Qt::Key>(Qt::Key_A + choices.below(26));
        modifiers = Qt::AltModifier;
    }
    QTest::keyPress(&strip, which, modifiers);
    if (alive) {
        QTest::keyRelease(alive, which, modifiers);
    }
}

void hover(Choices &choices, HostileWorld &world) {
    mervane::TabControl &strip = someStrip(choices, world);
    if (choices.oneIn(6)) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&strip, &leave);
        return;
    }
    const QPoint at = pointIn(choices, strip);
    QMouseEvent move(QEvent::MouseMove, at, strip.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&strip, &move);
}

// --- places and sizes ---

void place(Choices &choices, HostileWorld &world) {
    switch (choices.below(5)) {
    case 0:
    case 1:
        // The window stays small enough to paint: its layout pass places the strip and the panels.
        world.bench().resize(choices.below(1400), choices.below(1100));
        return;
    case 2: {
        mervane::TabControl &strip = world.benchStrip();
        if (choices.oneIn(2)) {
            strip.move(hostilePlace(choices), hostilePlace(choices));
        } else {
            strip.resize(hostileSize(choices), hostileSize(choices));
        }
        return;
    }
    case 3:
        world.bareStrip().setGeometry(hostilePlace(choices), hostilePlace(choices), hostileSize(choices),
                                      hostileSize(choices));
        return;
    default:
        world.bareHost().resize(choices.below(800), choices.below(600));
        return;
    }
}

void paint(Choices &choices, HostileWorld &world) {
    QWidget *target = nullptr;
    switch (choices.below(3)) {
    case 0:
        target = &world.bareStrip();
        break;
    case 1:
        target = &world.benchStrip();
        break;
    default:
        target = &world.bench();
        break;
    }
    if (choices.oneIn(4)) {
        target->repaint();
        return;
    }
    // A piece of the widget, wherever it lies, into a small picture: a huge strip is never drawn whole.
    QPixmap picture(1 + choices.below(320), 1 + choices.below(240));
    const QRect piece(choices.below(std::min(target->width(), 1 << 24) + 1),
                      choices.below(std::min(target->height(), 1 << 24) + 1), picture.width(),
                      picture.height());
    target->render(&picture, QPoint(), QRegion(piece));
}

// --- handlers, focus and the event loop ---

void handlerMode(Choices &choices, HostileWorld &world) {
    using Answer = HandlerMode::Answer;
    static const Answer ownerDrawAnswers[] = {Answer::Default,    Answer::SetTrue, Answer::LeaveFalse,
                                              Answer::ChangeTabs, Answer::Resize,  Answer::Throw};
    static const Answer sinkAnswers[] = {Answer::Default,  Answer::SetTrue,    Answer::LeaveFalse,
                                         Answer::BadValue, Answer::BadValue,   Answer::ClearArguments,
                                         Answer::Throw,    Answer::DeleteStrip};
    switch (choices.below(6)) {
    case 4:
        world.bareStrip().setTabsClosable(choices.oneIn(2));
        return;
    case 5:
        world.bareStrip().setMovable(choices.oneIn(2));
        return;
    case 0:
        world.ownerDraw.answer = choices.pick(ownerDrawAnswers);
        return;
    case 1:
        world.sink.beforeClick = {choices.pick(sinkAnswers), hostileValue(choices, world)};
        return;
    case 2:
        world.sink.flagEvent = {choices.pick(sinkAnswers), hostileValue(choices, world)};
        return;
    default:
        world.bareStrip().setOwnerDraw(choices.oneIn(2));
        return;
    }
}

void focus(Choices &choices, HostileWorld &world) {
    switch (choices.below(5)) {
    case 0:
        world.bench().activateWindow();
        world.benchStrip().setFocus();
        return;
    case 1:
        world.bareHost().activateWindow();
        world.bareStrip().setFocus();
        return;
    case 2:
        world.control<QPushButton>("cmdAddTab").setFocus();
        return;
    case 3:
        world.benchStrip().clearFocus();
        return;
    default:
        world.bareStrip().clearFocus();
        return;
    }
}

// Timers are left out: whether one is due depends on the clock, and a run must do the same on every machine.
void events(Choices &choices) {
    if (choices.oneIn(4)) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

// What the pointer resting on a strip brings, without waiting for the timer that would bring it.
void toolTip(Choices &choices, HostileWorld &world) {
    mervane::TabControl &strip = someStrip(choices, world);
    const QPoint at = pointIn(choices, strip);
    QHelpEvent help(QEvent::ToolTip, at, strip.mapToGlobal(at));
    QApplication::sendEvent(&strip, &help);
}

} // namespace

void noteRefusal(ActionFigures &figures, const QString &description) {
    ++figures.refused;
    // The 1st, 10th, 100th... refusal: a spread of them, not the first few of one kind.
    std::int64_t sampled = 1;
    for (qsizetype i = 0; i < figures.refusalSamples.size(); ++i) {
        sampled *= 10;
    }
    if (figures.refused == sampled && figures.refusalSamples.size() < SampleRefusals) {
        figures.refusalSamples.append(strip::quotedText(description));
    }
}

QString actionName(ActionKind kind) {
    static const char *const names[ActionKindCount] = {
        "invoke",   "add caption",  "bench command", "bench option", "press",  "double click",
        "drag",     "wheel",        "scroll arrow",  "key",          "hover",  "place",
        "paint",    "handler mode", "focus",         "tooltip",      "events", "typed call",
        "property", "host code",    "surroundings",  "log list",     "assist", "bars"};
    const int at = static_cast<int>(kind);
    return at >= 0 && at < ActionKindCount ? QLatin1String(names[at]) : QStringLiteral("action %1").arg(at);
}

ActionKind performAction(Choices &choices, HostileWorld &world, ActionFigures &figures) {
    // Weighted: the entry point and the pointer most, the event loop and the handlers' modes less.
    static const ActionKind weighted[] = {
        ActionKind::Invoke,      ActionKind::Invoke,       ActionKind::Invoke,       ActionKind::Invoke,
        ActionKind::AddCaption,  ActionKind::AddCaption,   ActionKind::BenchCommand, ActionKind::BenchCommand,
        ActionKind::BenchOption, ActionKind::Press,        ActionKind::Press,        ActionKind::Press,
        ActionKind::DoubleClick, ActionKind::Drag,         ActionKind::Wheel,        ActionKind::ScrollArrow,
        ActionKind::Key,         ActionKind::Key,          ActionKind::Hover,        ActionKind::Place,
        ActionKind::Place,       ActionKind::Paint,        ActionKind::Paint,        ActionKind::HandlerMode,
        ActionKind::Focus,       ActionKind::ToolTip,      ActionKind::Events,       ActionKind::Events,
        ActionKind::TypedCall,   ActionKind::TypedCall,    ActionKind::TypedCall,    ActionKind::Property,
        ActionKind::HostCode,    ActionKind::Surroundings, ActionKind::LogList,      ActionKind::LogList,
        ActionKind::Assist,      ActionKind::Bars,         ActionKind::Bars,
    };
    const ActionKind kind = choices.pick(weighted);
    figures.current = kind;
    const qsizetype boxesBefore = world.prompts.shown.size();
    switch (kind) {
    case ActionKind::Invoke:
        invoke(choices, world, figures);
        break;
    case ActionKind::AddCaption:
        addCaption(choices, world, figures);
        break;
    case ActionKind::BenchCommand:
        benchCommand(choices, world);
        break;
    case ActionKind::BenchOption:
        benchOption(choices, world);
        break;
    case ActionKind::Press:
        press(choices, world);
        break;
    case ActionKind::DoubleClick:
        doubleClick(choices, world);
        break;
    case ActionKind::Drag:
        drag(choices, world);
        break;
    case ActionKind::Wheel:
        wheel(choices, world);
        break;
    case ActionKind::ScrollArrow:
        scrollArrow(choices, world);
        break;
    case ActionKind::Key:
        key(choices, world);
        break;
    case ActionKind::Hover:
        hover(choices, world);
        break;
    case ActionKind::Place:
        place(choices, world);
        break;
    case ActionKind::Paint:
        paint(choices, world);
        break;
    case ActionKind::HandlerMode:
        handlerMode(choices, world);
        break;
    case ActionKind::Focus:
        focus(choices, world);
        break;
    case ActionKind::ToolTip:
        toolTip(choices, world);
        break;
    case ActionKind::Events:
        events(choices);
        break;
    case ActionKind::TypedCall:
        typedCall(choices, world, figures);
        break;
    case ActionKind::Property:
        propertyByName(choices, world, figures);
        break;
    case ActionKind::HostCode:
        hostCodeMode(choices, world);
        break;
    case ActionKind::Surroundings:
        surroundingsChange(choices, world);
        break;
    case ActionKind::LogList:
        logAction(choices, world);
        break;
    case ActionKind::Assist:
        assistAction(choices, world);
        break;
    case ActionKind::Bars:
        world.bars.act(choices);
        break;
    }
    // The bench's warning and error boxes are its refusals: each says what was wrong.
    for (qsizetype box = boxesBefore; box < world.prompts.shown.size(); ++box) {
        const ScriptedPrompts::Shown &shown = world.prompts.shown.at(box);
        if (shown.icon == Prompts::Icon::Warning || shown.icon == Prompts::Icon::Error) {
            noteRefusal(figures, shown.text);
        }
    }
    ++figures.perKind[static_cast<std::size_t>(kind)];
    ++figures.actions;
    return kind;
}
