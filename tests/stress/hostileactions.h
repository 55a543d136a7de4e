#pragma once

#include "choices.h"
#include "warningpolicy.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class HostileWorld;

// The vocabulary of hostile actions that the fuzzer and the stress tool share: what a person can do to the
// bench and a host can do to a strip, with values chosen to hurt.
enum class ActionKind {
    Invoke,       // a late-bound read, write or call with hostile arguments, on either strip
    AddCaption,   // AddTab with an extreme caption (up to 100,000 characters, lone surrogates, NULs, marks)
    BenchCommand, // Add, Insert, Remove, Remove All or Rebuild, with scripted answers, good and bad
    BenchOption,  // an option box, the alignment list or a style button
    Press,        // a mouse press and release at a point in or around a strip
    DoubleClick,  // press, release, press, double click, release
    Drag,         // a press on a tab, a move with the button held, a release: moves a tab on a movable strip
    Wheel,        // a wheel turn of any angle
    ScrollArrow,  // a click on a scroll arrow that is shown
    Key,          // a navigation key, PageUp/PageDown, Tab, or an access key
    Hover,        // the pointer moves over a strip or leaves it
    Place,        // moves or sizes a strip or the bench window, from 0 to beyond 2^27 px
    Paint,        // renders part of a strip or the window
    HandlerMode,  // changes what the owner-draw handler and the bare strip's sink answer, and the bare
                  // strip's closable and movable tabs
    Focus,        // moves the keyboard focus
    ToolTip,      // asks a strip for the tooltip at a point
    Events,    // lets queued events, repaints and deferred deletions run (not timers: they follow the clock)
    TypedCall, // a getter or setter of the typed API with a hostile index or value (see hostileapi.h)
    Property,  // a property read or written by name with a hostile QVariant
    HostCode,  // what the delegate, the host's icon list, the icons' engines and the signal handlers do
    Surroundings, // the font, the platform style, the layout direction, enabled or not
    LogList,      // the log list box: mouse, keys, wheel, selection, copy, scrolling, rows out of range
    Assist,       // accessible interfaces, What's This, access keys, size hints (see hostileassist.h)
    Bars,         // the library's TabBar and TabWidget: their API, input and handlers (see hostilebars.h)
};
inline constexpr int ActionKindCount = static_cast<int>(ActionKind::Bars) + 1;

QString actionName(ActionKind kind);

// What a run of actions did.
struct ActionFigures {
    std::array<std::int64_t, ActionKindCount> perKind{};
    std::int64_t actions = 0;
    ActionKind current = ActionKind::Events; // the action under way, or the last one taken
    // Bad arguments and answers refused with a description: by a strip's entry point, or shown by the bench
    // in a warning or error box.
    std::int64_t refused = 0;
    // Every warning printed: the strip's reports of failed handlers and paints, those of Qt's the actions
    // are expected to bring, and any other (a finding).
    WarningTally warnings;
    QStringList refusalSamples; // the 1st, 10th, 100th... description, to show what refusals look like
};

// Counts a refusal with its description, and keeps the 1st, 10th, 100th... as samples.
void noteRefusal(ActionFigures &figures, const QString &description);

// Takes one action, chosen by `choices`, and checks that a refused invocation changed nothing (throws
// BrokenInvariant if it did). Does not check the world's invariants; the caller does, after every action.
ActionKind performAction(Choices &choices, HostileWorld &world, ActionFigures &figures);
