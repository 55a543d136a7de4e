#pragma once

#include "preparedcaption.h"
#include "tablayout.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <memory>

class QFont;
class QPainter;
class QWidget;

namespace strip {
class ImageSource;
}

namespace tabcontrol {

// The strip-wide options a painter needs besides the tab itself.
struct StripLook {
    Edge edge = Edge::Top;
    bool mirrored = false; // right to left along a top or bottom strip (see mirrorsAlong)
    bool buttons = false;
    bool flatButtons = false;    // only meaningful with buttons
    bool flatSeparators = false; // only meaningful with buttons and flatButtons
    bool hasFocus = false;
    int iconExtent = 0;        // the icons' side, 0 for the style's own
    bool closeButtons = false; // each tab has a close button

    bool operator==(const StripLook &) const = default;
};

// One tab as the painter sees it: its parts as the layout placed them, and its state. Painters paint these
// parts where they lie and never work out a place or a size of their own.
struct TabPaintInfo {
    int index = 0; // 0-based
    // From the layout (TabParts), widget coordinates.
    QRect rect;           // the whole tab
    QRect iconRect;       // empty when no icon shows
    QRect captionRect;    // the caption's line; empty when no caption shows
    int captionWidth = 0; // the room along the caption's line that the caption is elided to
    bool elided = false;  // the caption is longer than its room and is shown cut, ending in an ellipsis
    QRect focusRect;
    QRect separatorRect; // empty when no separator follows
    QString text;        // the caption as given: "&" marks the access key, "&&" is a literal "&"
    int iconIndex = -1;  // an index outside the icon list draws no icon
    QIcon icon;          // the tab's own icon; drawn instead of the icon list's image when not null
    QColor textColour;   // the caption's colour; invalid for the style's own
    Qt::TextElideMode elideMode = Qt::ElideRight; // where an elided caption is cut; ElideNone clips it
    bool disabled = false;     // the tab cannot be selected: drawn greyed, as a disabled strip is
    QRect closeRect;           // the close button; empty when none
    bool closeHot = false;     // the pointer is over the close button
    bool closePressed = false; // the left button went down on the close button and is held
    bool selected = false;
    bool hot = false;     // under the pointer, with hot tracking on
    bool pressed = false; // the left button is held down on it
    bool focused = false; // the strip has the focus and this is its current tab: draw the focus rectangle
    int row = 0;          // 0 is the row next to the page
    bool firstInRow = false;
    bool lastInRow = false;
    bool selectedBefore = false; // the tab just before this one in its row is the selected one
    bool selectedAfter = false;  // the tab just after this one in its row is the selected one
    // Where the painter keeps the tab's prepared caption between paints; without one it prepares the caption
    // afresh on every paint.
    PreparedCaption *caption = nullptr;
};

// A tab's parts as the layout placed them and its place in its row (0-based index); the state is the
// strip's to fill in.
TabPaintInfo placedTab(const TabLayout &layout, int index);

// A drawing style: the metrics it lays out with and the painting of the band, the page frame and the tabs.
// Painting uses the widget's palette and font; icons come from the image source, drawn at device resolution.
class TabStyle {
public:
    virtual ~TabStyle() = default;

    virtual LayoutMetrics metrics(const QFont &font, const StripLook &look) const = 0;

    // The strip's background behind the tabs (the band) and the frame around the page (tab mode only).
    virtual void paintBand(QPainter &painter, const TabLayout &layout, const StripLook &look) const = 0;
    virtual void paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const = 0;

    // A tab's background and border only: what an owner-drawing handler paints on.
    virtual void paintTabBackground(QPainter &painter, const TabPaintInfo &tab,
                                    const StripLook &look) const = 0;
    // The icon, the caption (turned on the left and right edges) and the focus rectangle.
    virtual void paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                                 const strip::ImageSource *images) const = 0;
    // The thin line after a flat button (buttons, flat buttons and flat separators on).
    virtual void paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const = 0;
    // The close button of a closable tab, in its rectangle: the platform style's tab close indicator, raised
    // under the pointer and sunken while pressed.
    virtual void paintCloseButton(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;

protected:
    explicit TabStyle(const QWidget &widget)
        : m_widget(widget) {}
    const QWidget &widget() const { return m_widget; }
    // The colour group the widget is drawn in: Disabled when it is disabled, Inactive when its window is not
    // the active one.
    QPalette::ColorGroup colourGroup() const;
    // The widget's palette colour for the role, greyed while the widget is disabled.
    QColor colour(QPalette::ColorRole role) const;

private:
    const QWidget &m_widget;
};

} // namespace tabcontrol
