#include "components/tabcontrol/devstudiostyle.h"

#include "components/tabcontrol/tabstyleparts.h"

#include <QPainter>
#include <QWidget>

namespace tabcontrol {

using namespace parts;

namespace {

constexpr FontProportions Proportions{.marginAcross = 3};

// The band: the button colour made darker by this factor (QColor::darker, 100 keeps it).
constexpr int BandDarkness = 112;
// Unselected captions: the text colour moved this far towards the band, so they recede behind the selected.
constexpr qreal MutedText = 0.45;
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

LayoutMetrics DevStudioStyle::metrics(const QFont &font, const StripLook &) const {
    return metricsFromFont(font, Proportions);
}

void DevStudioStyle::paintBand(QPainter &painter, const TabLayout &layout, const StripLook &) const {
    fillOnGrid(painter, layout.band, bandColour());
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
    const TabFrame frame(tab.rect, look.edge);
    if (tab.selected) {
        // Raised in the window colour and open into the page: it covers the page frame's line under it,
        // between its lit start and its shadowed end. Light falls from the top left on every edge, as on the
        // buttons, so the far side is lit on the top and left edges and in shadow on the bottom and right.
        const QColor light = colour(QPalette::Light);
        const QColor shadow = colour(QPalette::Shadow);
        const bool farSideLit = look.edge == Edge::Top || look.edge == Edge::Left;
        fillOnGrid(painter, frame.whole(), colour(QPalette::Window));
        fillOnGrid(painter, frame.beyondPageSide(Proportions.frameWidth, 1), colour(QPalette::Window));
        fillOnGrid(painter, frame.farLine(), farSideLit ? light : shadow);
        fillOnGrid(painter, frame.startLine(), light);
        fillOnGrid(painter, frame.endLine(), shadow);
        return;
    }
    if (tab.hot)
        fillOnGrid(painter, frame.whole(), mixed(bandColour(), colour(QPalette::Window), HotLift));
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
        content.text = tab.selected || tab.hot ? text : mixed(text, bandColour(), MutedText);
    }
    content.paddingAlong = metricsFromFont(widget().font(), Proportions).paddingAlong;
    const QRect contentBox = paintIconAndCaption(painter, tab, look, widget().font(), images, content);
    if (tab.focused)
        paintDottedFrame(painter, focusRect(tab, look.edge, contentBox), content.text);
}

// An etched line, dark beside light, in the gap after the button.
void DevStudioStyle::paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    if (!look.buttons || !look.flatButtons || !look.flatSeparators || tab.rect.isEmpty())
        return;
    const TabFrame frame(tab.rect, look.edge);
    const int along = frame.along() + (Proportions.buttonGap - 2) / 2;
    const int length = frame.across() - 2 * SeparatorInset;
    fillOnGrid(painter, frame.toWidget({along, SeparatorInset, 1, length}), colour(QPalette::Dark));
    fillOnGrid(painter, frame.toWidget({along + 1, SeparatorInset, 1, length}), colour(QPalette::Light));
}

} // namespace tabcontrol
