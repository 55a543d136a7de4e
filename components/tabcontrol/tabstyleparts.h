#pragma once

// What the drawing styles share: the pixel grid, a tab's own frame of reference, colours, metrics taken from
// the font, and the painting of a tab's content (icon, caption, focus rectangle). Internal to the styles.

#include "components/tabcontrol/tabstyle.h"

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

// A tab's rectangle seen as if the tabs ran along the top: `along` runs from the tab's start to its end,
// `across` from its far side (away from the page, y = 0) to the side that faces the page (y = across()).
// Local rectangles map to widget rectangles the way the layout turns the strip: mirrored for the bottom,
// transposed for the left, transposed and mirrored for the right. A style draws a tab's shape once, in this
// frame, instead of once per edge.
class TabFrame {
public:
    TabFrame(const QRect &tabRect, Edge edge);

    int along() const { return m_along; }
    int across() const { return m_across; }
    // Widget coordinates of a local rectangle; it may lie outside the tab (a separator in the gap after it,
    // the part of the page frame under the selected tab).
    QRect toWidget(const QRect &local) const;

    // The whole tab, and the one-pixel lines along its far side, its start and its end.
    QRect whole() const { return toWidget({0, 0, m_along, m_across}); }
    QRect farLine() const { return toWidget({0, 0, m_along, 1}); }
    QRect startLine() const { return toWidget({0, 0, 1, m_across}); }
    QRect endLine() const { return toWidget({m_along - 1, 0, 1, m_across}); }
    // A strip `depth` pixels deep just beyond the side facing the page, `inset` short of the tab's start and
    // end: where the selected tab covers the page frame's line so that it opens into the page.
    QRect beyondPageSide(int depth, int inset) const {
        return toWidget({inset, m_across, m_along - 2 * inset, depth});
    }

private:
    QRect m_tab;
    Edge m_edge;
    int m_along = 0;
    int m_across = 0;
};

// The colour group the widget is drawn in: Disabled when it is disabled, Inactive when its window is not the
// active one.
QPalette::ColorGroup colourGroup(const QWidget &widget);
// `a` moved towards `b` by `amount` (0 keeps a, 1 gives b).
QColor mixed(const QColor &a, const QColor &b, qreal amount);

// The proportions of a style that sizes its tabs from the font rather than from the platform style.
struct FontProportions {
    int marginAcross = 4;   // above and below the caption or the icon, whichever is taller
    int minimumPadding = 6; // along the strip before the content and after it, for small fonts
    int selectedRaise = 2;  // tab mode
    int frameWidth = 1;     // tab mode
    int buttonGap = 3;      // leaves room for a one-pixel separator with a pixel of air on each side
    int buttonPageGap = 3;
    int arrowExtent = 17;
};
LayoutMetrics metricsFromFont(const QFont &font, const FontProportions &proportions);

// How a style wants a tab's content drawn.
struct ContentLook {
    QColor text;
    int paddingAlong = 6;
    QPoint shift; // widget coordinates; a pressed button's content moves with it
};

// The icon and the caption, centred in the tab, the icon first in reading order. On the left edge the
// caption reads from bottom to top, on the right from top to bottom, like a book's spine; the icon stays
// upright. A caption that does not fit is elided. The icon is painted by the image source straight into the
// painter, so it is drawn at device resolution. Returns the rectangle the icon and the caption's line take
// (widget coordinates, the content's shift included); empty when the tab shows neither.
QRect paintIconAndCaption(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                          const QFont &font, const strip::ImageSource *images, const ContentLook &content);

// Where the focus rectangle goes in a tab (widget coordinates): around the content that
// paintIconAndCaption() reported, kept inside the tab; a tab without content gets a rectangle just inside
// its border.
QRect focusRect(const TabPaintInfo &tab, Edge edge, const QRect &contentBox);

// A dotted one-pixel frame, every other pixel set, aligned to the pixel grid: the classic focus rectangle.
void paintDottedFrame(QPainter &painter, const QRect &rect, const QColor &colour);
// A one-pixel frame, its four sides drawn on the pixel grid.
void paintFrame(QPainter &painter, const QRect &rect, const QColor &colour);

} // namespace tabcontrol::parts
