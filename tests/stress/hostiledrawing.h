#pragma once

#include "choices.h"

#include "mervane/strip/imagesource.h"
#include "mervane/tabs/tabdelegate.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSize>

namespace mervane {
class TabControl;
} // namespace mervane

// Host code the strip calls while it lays out or draws, misbehaving as a mode says: a tab delegate, the
// engine of a tab's own icon, an icon list of the host's own, and handlers on every signal of a strip.

// What the host's code does when the strip calls it.
enum class Mischief {
    None,         // draws as asked, or nothing
    OddRects,     // a delegate: has the default drawing draw parts far away, as large as int goes, negative
    Throw,        // throws strip::Failure
    OpenPainter,  // opens a QPainter of its own on the strip
    LeaveSaved,   // saves the painter's state and leaves it saved
    OddPainter,   // leaves the painter scaled, clipped to nothing, half transparent
    ChangeTabs,   // adds a tab, or removes one when there are many
    ChangeOption, // turns an option over (multi-line, buttons, the edge, the icon size)
    DeleteStrip,  // deletes the strip, later (as Qt asks of a handler that deletes the sender)
    OtherTab,     // a delegate: asks the default drawing for another tab, or with no painter
};
inline constexpr int MischiefCount = static_cast<int>(Mischief::OtherTab) + 1;

Mischief hostileMischief(Choices &choices);

// Does what `mischief` says to `strip`, for the kinds that change or delete it; the others do nothing here.
// Only the bare strip is deleted: the bench cannot go on without its own.
void changeOrDelete(Mischief mischief, mervane::TabControl *strip);

// A tab delegate that paints as its mode says.
class HostileDelegate : public mervane::TabDelegate {
public:
    void paint(QPainter *painter, const mervane::TabDrawInfo &tab) const override;

    Mischief mode = Mischief::None;
    std::uint32_t salt = 0; // varies the odd rectangles
};

// An icon list of the host's own: its count and image size as set, changing on every read when fickle, and
// painting as its mode says.
class HostileImages : public QObject, public strip::ImageSource {
    Q_OBJECT
    Q_INTERFACES(strip::ImageSource)

public:
    int imageCount() const override;
    QSize imageSize() const override;
    void paintImage(QPainter &painter, int index, const QRectF &target) const override;

    Mischief mode = Mischief::None;
    int count = 6;
    QSize size{16, 16};
    bool fickle = false;
    QPointer<mervane::TabControl> strip; // what the mischief acts on

private:
    mutable int m_reads = 0;
};

// A tab's own icon, drawn by an engine that misbehaves as `mode` says while the strip draws it.
QIcon hostileIcon(Mischief mode, mervane::TabControl *strip);

// Handlers on every signal of a strip: each signal the strip raises does what `mode` says, once at a time
// (a handler that changes the strip raises more signals, which this one then lets pass).
class SignalMischief : public QObject {
    Q_OBJECT

public:
    // Connects every signal of `strip` to poke().
    void watch(mervane::TabControl &strip);

    Mischief mode = Mischief::None;
    qint64 raised = 0;

public slots:
    void poke();

private:
    bool m_inside = false;
};
