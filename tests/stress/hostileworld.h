#pragma once

#include "hostiledrawing.h"
#include "tests/bench/scriptedprompts.h"

#include "bench/frmstripbench.h"
#include "mervane/strip/dispatchable.h"

#include "hostilebars.h"
#include <QObject>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QStyle>

#include <memory>
#include <stdexcept>
#include <vector>

class LogListBox;

namespace mervane {
class IconList;
class TabControl;
} // namespace mervane

// Thrown when an invariant of the strip or the bench does not hold; the message says which and how.
class BrokenInvariant : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a hostile handler does when the strip raises an event at it: leave the by-reference flag as it came,
// set it True or False, answer with a value that is not a Boolean, clear the argument list, throw, change the
// strip, or delete it (the world then makes a new one).
struct HandlerMode {
    enum class Answer {
        Default,
        SetTrue,
        LeaveFalse,
        BadValue,
        ClearArguments,
        Throw,
        ChangeTabs,
        Resize,
        DeleteStrip
    };
    Answer answer = Answer::Default;
    QVariant badValue; // what BadValue writes into the by-reference argument
};

// Raised at by the bare strip: answers its events as the current mode says.
class HostileSink : public strip::EventSink {
public:
    void raiseEvent(strip::Event event, QVariantList &arguments) override;

    HandlerMode beforeClick;
    HandlerMode flagEvent;
    QPointer<QWidget> strip; // what DeleteStrip deletes
    qint64 raised = 0;
};

// Everything the hostile actions drive, shown on the offscreen platform:
//  - the bench window with its real strip and icon list, its input and message boxes answered by a script;
//  - a bare strip in a host window of its own, raising its events at a hostile sink, with an icon list.
// Both strips have an owner-draw handler of the actions' choosing connected after every other one.
class HostileWorld {
public:
    HostileWorld();
    ~HostileWorld();
    HostileWorld(const HostileWorld &) = delete;
    HostileWorld &operator=(const HostileWorld &) = delete;

    frmStripBench &bench() { return *m_bench; }
    mervane::TabControl &benchStrip();
    LogListBox &log();
    QWidget &bareHost() { return m_bareHost; }
    // The bare strip; made again when a handler deleted it.
    mervane::TabControl &bareStrip();
    mervane::IconList &icons() { return *m_icons; }
    QObject &notAnIconList() { return m_notAnIconList; }

    template <typename Control>
    Control &control(const char *name) {
        auto *found = m_bench->findChild<Control *>(QLatin1String(name));
        if (!found) {
            throw BrokenInvariant(std::string("the bench has no control ") + name);
        }
        return *found;
    }

    // Checks the strips' and the bench's invariants; throws BrokenInvariant for the first that fails.
    void checkInvariants();

    // The platform styles the actions hand the strips, made once per world and kept until both strips are
    // gone: a widget must not outlive its style.
    QStyle *style(int which);
    static constexpr int StyleCount = 4;

    // Declared first, so that they go last: the strips hold them until they are deleted themselves.
    std::vector<std::unique_ptr<QStyle>> styles;
    HostileImages images;                   // an icon list of the host's own, for the bare strip
    HostileDelegate delegate;               // set on either strip or neither
    SignalMischief signalMischief;          // on every signal of both strips
    Mischief iconMischief = Mischief::None; // what the engines of the tab icons made from now on do

    ScriptedPrompts prompts;
    HostileSink sink;
    HandlerMode ownerDraw; // what both strips' owner-draw handler does
    BarWorld bars;         // the library's TabBar and TabWidget, in a window of their own
    qint64 stripsMade = 0;

private:
    void makeBareStrip();
    void connectOwnerDraw(mervane::TabControl &strip);
    void checkStrip(mervane::TabControl &strip, const char *which);
    void checkBench();

    std::unique_ptr<frmStripBench> m_bench;
    QWidget m_bareHost;
    QPointer<mervane::TabControl> m_bareStrip;
    mervane::IconList *m_icons = nullptr;
    QObject m_notAnIconList;
    qsizetype m_logRows = 0;
    qsizetype m_boxesSeen = 0;
};
