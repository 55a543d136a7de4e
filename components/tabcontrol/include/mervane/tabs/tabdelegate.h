#pragma once

#include "mervane/mervanetabs_export.h"
#include "mervane/tabs/taboptions.h"

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

/// @file
/// Owner draw with a painter: a delegate object that paints the strip's tabs, in the manner of
/// QStyledItemDelegate.

namespace mervane {

class TabControl;

/// A part of a tab that the strip can draw the default way, each on its own.
enum class TabDrawPart : unsigned {
    Background = 0x01, ///< The tab's face and border (a button's panel in button mode).
    Icon = 0x02,       ///< The icon, in TabDrawInfo::iconRect.
    Caption = 0x04, ///< The caption, in TabDrawInfo::captionRect, elided where the layout found it too long.
    Focus = 0x08,   ///< The focus rectangle, in TabDrawInfo::focusRect; drawn only on a focused tab.
    Separator =
        0x10, ///< The line after a flat button, in TabDrawInfo::separatorRect, where the strip shows one.
    CloseButton = 0x20, ///< The close button, in TabDrawInfo::closeButtonRect, where tabs are closable.
    All = 0x3f,         ///< Every part: the tab exactly as the strip draws it without a delegate.
};
/// A set of TabDrawPart values.
Q_DECLARE_FLAGS(TabDrawParts, TabDrawPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(TabDrawParts)

/// One tab as a delegate paints it: its parts where the strip's layout placed them, and its state. All
/// rectangles are in the strip's widget coordinates; an empty one means the tab shows no such part. A
/// delegate may paint anywhere in TabDrawInfo::rect (the painter is clipped to the band of tabs).
struct MERVANE_TABS_EXPORT TabDrawInfo {
    int index = 0;           ///< The tab: 1-based on a TabControl, 0-based on a TabBar, as in their APIs.
    QRect rect;              ///< The whole tab as drawn; the selected tab's includes its raise.
    QRect iconRect;          ///< The icon's square; empty when the tab shows no icon.
    QRect captionRect;       ///< The caption's line; empty when no caption shows.
    int captionWidth = 0;    ///< The room along the caption's line that the caption is elided to.
    bool elided = false;     ///< The caption is longer than its room and is shown cut, ending in "…".
    QRect focusRect;         ///< Where the focus rectangle goes.
    QRect separatorRect;     ///< The flat separator after the tab; empty when none follows it.
    QRect closeButtonRect;   ///< The close button; empty when the strip's tabs are not closable.
    QString text;            ///< The caption as given: "&" marks the access key, "&&" is a literal "&".
    int iconIndex = -1;      ///< The tab's index into the strip's icon list.
    bool selected = false;   ///< The tab is the selected one.
    bool hot = false;        ///< The pointer is over the tab, with hot tracking on.
    bool pressed = false;    ///< The left button is held down on the tab.
    bool focused = false;    ///< The strip has the focus and this tab carries the focus rectangle.
    bool enabled = true;     ///< The tab can be clicked (false while the strip or the tab is disabled).
    int row = 0;             ///< The tab's row counted from the page outwards: 0 touches the page.
    bool firstInRow = false; ///< No tab comes before this one in its row.
    bool lastInRow = false;  ///< No tab comes after this one in its row.
    Edge edge = Edge::Top;   ///< The edge of the strip the tabs run along.
    bool mirrored = false;   ///< A top or bottom strip laid out right to left.
    bool buttons = false;    ///< The strip shows its tabs as push buttons.
    /// The strip being painted (a TabControl or a TabBar): its palette and font are the delegate's to read,
    /// and through qobject_cast the rest of its API.
    QPointer<const QWidget> strip;
};

/// Paints the tabs of a TabControl (see TabControl::setTabDelegate). Override paint() to draw a tab, or parts
/// of it, your own way, and call drawDefault() for the parts the strip should draw as it always does; the
/// base class draws everything the default way.
///
/// paint() runs inside the strip's paint event, once for each tab that needs repainting, the selected tab
/// last. It paints with the painter it is given: a QPainter opened on the strip itself while it paints is
/// refused (it would share the strip's own painter and leave its state behind). What paint() changes on the
/// painter (pen, clip, transform) is undone after each tab; a save() it makes it must restore() itself. An
/// exception thrown from paint() is reported as a warning and the tab is drawn the default way; the other
/// tabs are painted all the same. A delegate that changes the strip from paint() (adds or removes tabs,
/// changes an option) ends that paint; the strip paints again from its new layout. A delegate that changes
/// the strip on every paint gets a few more frames and one warning, and then no further frame for those
/// changes. paint() must not delete the strip (Qt goes on with a widget after its paint event): call the
/// strip's deleteLater() instead.
class MERVANE_TABS_EXPORT TabDelegate : public QObject {
    Q_OBJECT

public:
    /// Creates a delegate; `parent` owns it, as with any QObject.
    explicit TabDelegate(QObject *parent = nullptr);
    ~TabDelegate() override;

    /// Paints one tab with `painter`. The default draws every part the strip's way (TabDrawPart::All).
    virtual void paint(QPainter *painter, const TabDrawInfo &tab) const;

    /// Draws `parts` of `tab` with `painter` as the strip's drawing style does, where `tab` places them (a
    /// delegate may pass a copy with a part moved). Valid only from paint() for the tab being painted; a call
    /// at any other time draws nothing and gives a warning. The painter's state is left as it was.
    void drawDefault(QPainter *painter, const TabDrawInfo &tab, TabDrawParts parts) const;
};

} // namespace mervane
