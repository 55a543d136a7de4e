#include "devstudiostyle.h"

#include "tabstyleparts.h"

#include <QPainter>
#include <QWidget>

namespace tabcontrol {

using namespace parts;

namespace {

// The separator is an etched pair of lines, dark beside light.
constexpr FontProportions Proportions{.marginAcross = 3, .separatorWidth = 2};

// The band: the button colour made darker by this factor (QColor::darker, 100 keeps it).
constexpr int BandDarkness = 112;
// Unselected captions: the text colour moved up to this far towards the band, so they recede behind the
// selected; but never so far that they drop below the contrast body text needs to stay readable (4.5 to 1,
// as the web's accessibility guidelines ask of it).
constexpr qreal MutedText = 0.45;
constexpr qreal MinimumTextContrast = 4.5;
// A hot tab lifts halfway from the band towards the window colour.
constexpr qreal HotLift = 0.5;
// The selected (checked) button: its face moved this far towards the light colour, as a checked tool button.
constexpr qreal CheckedLight = 0.5;
// A hot button's face: moved this far towards the highlight colour.
constexpr qreal HotTint = 0.15;

// One-pixel bevel of a button, lit from the top left whatever the edge: raised, or sunken when `down`.
void paintBevel(QPainter &painter, const QRect &rect, const QColor &light, const QColor &shadow, bool down) {
    const QColor &topLeft = down ? shadow : light;
    const QColor &bottomRight = down ? light : shadow;
    fillOnGrid(painter, {rect.left(), rect.top(), rect.width(), 1}, topLeft);
    fillOnGrid(painter, {rect.left(), rect.top(), 1, rect.height()}, topLeft);
    fillOnGrid(painter, {rect.left(), rect.bottom(), rect.width(), 1}, bottomRight);
    fillOnGrid(painter, {rect.right(), rect.top(), 1, rect.height()}, bottomRight);
}

} // namespace

DevStudioStyle::DevStudioStyle(const QWidget &widget)
    : TabStyle(widget) {}

QColor DevStudioStyle::bandColour() const {
    return colour(QPalette::Button).darker(BandDarkness);
}

LayoutMetrics DevStudioStyle::metrics(const QFont &font, const StripLook &look) const {
    return metricsFromFont(font, look, Proportions);
}

// With more than one row in sight, a thin line runs between neighbouring rows, so that the rows of flat
// tabs on one band read as rows: on the far side of each row that has another beyond it, in the middle of
// the gap between button rows.
void DevStudioStyle::paintBand(QPainter &painter, const TabLayout &layout, const StripLook &look) const {
    fillOnGrid(painter, layout.band, bandColour());
    if (layout.visibleRows < 2)
        return;
    const auto slotRect = [&](std::size_t slot) { return layout.slotRects[static_cast<std::size_t>(slot)]; };
    for (std::size_t slot = 0; slot + 1 < layout.rowInSlot.size(); ++slot) {
        const QRect nearer = slotRect(slot);
        const QRect further = slotRect(slot + 1);
        if (nearer.isEmpty() || further.isEmpty())
            continue;
        // In the nearer row's frame the further row lies above it (towards the far edge), `gap` pixels off.
        const EdgeTurn row(look.edge, look.mirrored, nearer);
        const int gap = std::max(0, -1 - row.toLocal(further).bottom());
        fillOnGrid(painter, row.toWidget({0, -(gap + 1) / 2, row.along(), 1}), colour(QPalette::Dark));
    }
}

void DevStudioStyle::paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const {
    if (look.buttons)
        return;
    paintFrame(painter, layout.pageFrame, colour(QPalette::Dark));
}

void DevStudioStyle::paintTabBackground(QPainter &painter, const TabPaintInfo &tab,
                                        const StripLook &look) const {
    if (tab.rect.isEmpty())
        return;
    if (look.buttons)
        paintButton(painter, tab, look);
    else
        paintTab(painter, tab, look);
}

void DevStudioStyle::paintTab(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    const EdgeTurn frame = tabTurn(tab, look);
    if (tab.selected) {
        // Raised in the window colour and open into the page: it covers the page frame's line under it,
        // between its lit start and its shadowed end. Light falls from the top left on every edge, as on the
        // buttons, so the far side is lit on the top and left edges and in shadow on the bottom and right.
        const QColor light = colour(QPalette::Light);
        const QColor shadow = colour(QPalette::Shadow);
        // Mirrored right to left, a tab starts at its right, which the light does not reach.
        const bool farSideLit = look.edge == Edge::Top || look.edge == Edge::Left;
        const bool startLit = !frame.mirrored();
        fillOnGrid(painter, tab.rect, colour(QPalette::Window));
        fillOnGrid(painter, beyondPageSide(frame, Proportions.frameWidth, 1), colour(QPalette::Window));
        fillOnGrid(painter, farLine(frame), farSideLit ? light : shadow);
        fillOnGrid(painter, startLine(frame), startLit ? light : shadow);
        fillOnGrid(painter, endLine(frame), startLit ? shadow : light);
        return;
    }
    if (tab.hot)
        fillOnGrid(painter, tab.rect, mixed(bandColour(), colour(QPalette::Window), HotLift));
    // The thin line that parts it from the next tab; the last of a row has no neighbour to part from, and
    // the selected tab covers the line of the tab before it.
    if (!tab.lastInRow) {
        const QRect parting(frame.along() - 1, SeparatorInset, 1, frame.across() - 2 * SeparatorInset);
        fillOnGrid(painter, frame.toWidget(parting), colour(QPalette::Dark));
    }
}

void DevStudioStyle::paintButton(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    const bool down = tab.selected || tab.pressed;
    if (look.flatButtons && !down && !tab.hot)
        return;
    QColor face = colour(QPalette::Button);
    if (tab.selected)
        face = mixed(face, colour(QPalette::Light), CheckedLight);
    else if (tab.hot)
        face = mixed(face, colour(QPalette::Highlight), HotTint);
    fillOnGrid(painter, tab.rect, face);
    paintBevel(painter, tab.rect, colour(QPalette::Light), colour(QPalette::Shadow), down);
}

void DevStudioStyle::paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                                     const strip::ImageSource *images) const {
    if (tab.rect.isEmpty())
        return;
    ContentLook content;
    if (look.buttons) {
        content.text = colour(QPalette::ButtonText);
        // A pressed-in button's face moves a pixel down and to the right, as its bevel says it does.
        if (tab.selected || tab.pressed)
            content.shift = QPoint(1, 1);
    } else {
        const QColor text = colour(QPalette::WindowText);
        content.text =
            tab.selected || tab.hot ? text : recededText(text, bandColour(), MutedText, MinimumTextContrast);
    }
    paintContent(painter, tab, look, widget(), images, content);
    if (tab.focused)
        paintDottedFrame(painter, tab.focusRect, content.text);
}

// An etched line where the layout put the separator: its dark half on the side the light comes from (the
// left or the top), its light half beside it.
void DevStudioStyle::paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    const QRect line = tab.separatorRect;
    if (!showsSeparators(look) || line.isEmpty())
        return;
    QRect dark = line;
    QRect light = line;
    if (isVertical(look.edge)) {
        dark.setHeight(line.height() / 2);
        light.setTop(dark.bottom() + 1);
    } else {
        dark.setWidth(line.width() / 2);
        light.setLeft(dark.right() + 1);
    }
    fillOnGrid(painter, dark, colour(QPalette::Dark));
    fillOnGrid(painter, light, colour(QPalette::Light));
}

} // namespace tabcontrol
