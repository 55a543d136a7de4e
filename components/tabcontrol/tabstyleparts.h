#pragma once

// What the drawing styles share: the pixel grid, the lines of a tab's shape in its own frame, colours,
// metrics taken from the font, and the painting of a tab's content (icon, caption, focus rectangle) where
// the layout placed it. Internal to the styles.

#include "tabgeometry.h"
#include "tablayout.h"
#include "tabstyle.h"

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QRect>

class QFont;
class QPainter;
class QWidget;

namespace strip {
class ImageSource;
}

namespace tabcontrol::parts {

// Icons are drawn into a square of this side, in device-independent pixels, whatever the icon list's own
// size.
inline constexpr int IconExtent = 16;
// A close button's side, where the platform style does not say.
inline constexpr int CloseButtonExtent = 14;
// The icons' side for a strip: its own when it sets one, IconExtent otherwise.
inline int iconExtentOf(const StripLook &look) {
    return look.iconExtent > 0 ? look.iconExtent : IconExtent;
}
// Between the icon and the caption along the strip.
inline constexpr int IconGap = 4;
// The focus rectangle frames the icon and the caption with this much room around them (a little more along
// the strip, where a caption's last glyph ends flush with its advance), as a tab bar's does, and never comes
// closer than FocusInset to the tab's own border, so that it reads as a mark on the tab rather than as a
// second outline of it.
inline constexpr int FocusPaddingAlong = 3;
inline constexpr int FocusPaddingAcross = 2;
inline constexpr int FocusInset = 2;
// How far a separator line stops short of the row's two sides.
inline constexpr int SeparatorInset = 3;
// The empty band a separator keeps on each side of its line, so that it reads as a line between two buttons
// rather than as the border of one.
inline constexpr int SeparatorAir = 2;

// Saves the painter's state on construction and restores it on destruction, so that no painting function
// leaves a pen, a clip or a transform behind for the next one.
class SavedPainter {
public:
    explicit SavedPainter(QPainter &painter);
    ~SavedPainter();
    SavedPainter(const SavedPainter &) = delete;
    SavedPainter &operator=(const SavedPainter &) = delete;

private:
    QPainter &m_painter;
};

// Fills a rectangle whose edges are moved to the nearest device pixel boundary, with antialiasing off: a
// one-pixel line is solid and exactly one logical pixel wide at any integer device pixel ratio, and at a
// fractional one it covers whole device pixels instead of blurring across two. Every solid line the styles
// draw themselves goes through here.
void fillOnGrid(QPainter &painter, const QRect &rect, const QColor &colour);

// A tab's own frame: the strip's turning (EdgeTurn) over the tab's rectangle, so that a style draws a tab's
// shape once, as if the tabs ran along the top and read left to right, instead of once per edge and
// direction.
inline EdgeTurn tabTurn(const TabPaintInfo &tab, const StripLook &look) {
    return EdgeTurn(look.edge, look.mirrored, tab.rect);
}
// The one-pixel lines along a tab's far side, its start and its end, in widget coordinates.
inline QRect farLine(const EdgeTurn &tab) {
    return tab.toWidget({0, 0, tab.along(), 1});
}
inline QRect startLine(const EdgeTurn &tab) {
    return tab.toWidget({0, 0, 1, tab.across()});
}
inline QRect endLine(const EdgeTurn &tab) {
    return tab.toWidget({tab.along() - 1, 0, 1, tab.across()});
}
// A strip `depth` pixels deep just beyond the side facing the page, `inset` short of the tab's start and end:
// where the selected tab covers the page frame's line so that it opens into the page.
inline QRect beyondPageSide(const EdgeTurn &tab, int depth, int inset) {
    return tab.toWidget({inset, tab.across(), tab.along() - 2 * inset, depth});
}

// `a` moved towards `b` by `amount` (0 keeps a, 1 gives b).
QColor mixed(const QColor &a, const QColor &b, qreal amount);
// The contrast ratio of two opaque colours by their relative luminance, as the web's accessibility
// guidelines define it: 1 for equal colours, 21 for black on white.
qreal contrastRatio(const QColor &a, const QColor &b);
// `text` moved towards `background` by up to `amount`, but no further than keeps the contrast ratio between
// them at `minimumContrast`; `text` itself when even that has less.
QColor recededText(const QColor &text, const QColor &background, qreal amount, qreal minimumContrast);

// The proportions of a style that sizes its tabs from the font rather than from the platform style.
struct FontProportions {
    int marginAcross = 4;   // above and below the caption or the icon, whichever is taller
    int minimumPadding = 6; // along the strip before the content and after it, for small fonts
    int selectedRaise = 2;  // tab mode
    int frameWidth = 1;     // tab mode
    int buttonGap = 3;      // between buttons without separators
    int buttonPageGap = 3;
    int arrowExtent = 17;
    int separatorWidth = 1; // the separator line's thickness along the strip
};
LayoutMetrics metricsFromFont(const QFont &font, const StripLook &look, const FontProportions &proportions);

// Whether the strip shows separators between its buttons: flat buttons with flat separators.
inline bool showsSeparators(const StripLook &look) {
    return look.buttons && look.flatButtons && look.flatSeparators;
}
// The metrics every style shares: the icon and the focus rectangle's room, the caption's line from the font,
// the separator's place, and the gap between buttons, widened to leave air beside a separator.
void setSharedMetrics(LayoutMetrics &metrics, const QFont &font, const StripLook &look, int separatorWidth);

// How a style wants a tab's content drawn.
struct ContentLook {
    QColor text;
    QPoint shift; // widget coordinates; a pressed button's icon and caption move with it
};

// The icon and the caption where the layout placed them. The icon stays upright and is painted by the image
// source straight into the painter, at device resolution; on a disabled strip it is drawn as the platform
// style draws a disabled icon. The caption is drawn in its line's reading frame (on the left edge from
// bottom to top, on the right from top to bottom, like a book's spine), elided at its end when the layout
// found it too long, its access key underlined as the platform style shows them.
void paintContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look, const QWidget &widget,
                  const strip::ImageSource *images, const ContentLook &content);

// A dotted one-pixel frame, every other pixel set, aligned to the pixel grid: the classic focus rectangle.
void paintDottedFrame(QPainter &painter, const QRect &rect, const QColor &colour);
// A one-pixel frame, its four sides drawn on the pixel grid.
void paintFrame(QPainter &painter, const QRect &rect, const QColor &colour);

} // namespace tabcontrol::parts
