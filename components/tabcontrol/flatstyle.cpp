#include "flatstyle.h"

#include "tabstyleparts.h"

#include <QPainter>
#include <QWidget>

namespace tabcontrol {

using namespace parts;

namespace {

constexpr FontProportions Proportions{};

// How far the fills move from their base colour: an unselected tab a little towards the mid colour, a hot
// one a little towards the highlight, the selected button well towards the dark colour.
constexpr qreal UnselectedTabShade = 0.25;
constexpr qreal HotTint = 0.15;
constexpr qreal PressedShade = 0.35;

} // namespace

FlatStyle::FlatStyle(const QWidget &widget)
    : TabStyle(widget) {}

LayoutMetrics FlatStyle::metrics(const QFont &font, const StripLook &look) const {
    return metricsFromFont(font, look, Proportions);
}

void FlatStyle::paintBand(QPainter &painter, const TabLayout &layout, const StripLook &) const {
    fillOnGrid(painter, layout.band, colour(QPalette::Window));
}

void FlatStyle::paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const {
    if (look.buttons)
        return;
    paintFrame(painter, layout.pageFrame, colour(QPalette::Dark));
}

void FlatStyle::paintTabBackground(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    if (tab.rect.isEmpty())
        return;
    if (look.buttons)
        paintButton(painter, tab, look);
    else
        paintTab(painter, tab, look);
}

// Neighbouring tabs share one line: each draws its far side and its end, and only the first of a row its
// start. The selected tab, drawn last and standing out over its neighbours, draws all three in the dark
// colour and covers the page frame's line under it, so that it opens into the page.
void FlatStyle::paintTab(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    const EdgeTurn frame = tabTurn(tab, look);
    if (tab.selected) {
        const QColor line = colour(QPalette::Dark);
        fillOnGrid(painter, tab.rect, colour(QPalette::Window));
        fillOnGrid(painter, beyondPageSide(frame, Proportions.frameWidth, 1), colour(QPalette::Window));
        fillOnGrid(painter, farLine(frame), line);
        fillOnGrid(painter, startLine(frame), line);
        fillOnGrid(painter, endLine(frame), line);
        return;
    }
    const QColor plain = mixed(colour(QPalette::Window), colour(QPalette::Mid), UnselectedTabShade);
    const QColor line = colour(QPalette::Mid);
    fillOnGrid(painter, tab.rect, tab.hot ? mixed(plain, colour(QPalette::Highlight), HotTint) : plain);
    fillOnGrid(painter, farLine(frame), line);
    fillOnGrid(painter, endLine(frame), line);
    if (tab.firstInRow)
        fillOnGrid(painter, startLine(frame), line);
}

void FlatStyle::paintButton(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    const bool down = tab.selected || tab.pressed;
    if (look.flatButtons && !down && !tab.hot)
        return;
    QColor fill = colour(QPalette::Button);
    QColor line = colour(QPalette::Mid);
    if (down) {
        fill = mixed(fill, colour(QPalette::Dark), PressedShade);
        line = colour(QPalette::Dark);
    } else if (tab.hot) {
        fill = mixed(fill, colour(QPalette::Highlight), HotTint);
        line = colour(QPalette::Dark);
    }
    fillOnGrid(painter, tab.rect, fill);
    paintFrame(painter, tab.rect, line);
}

void FlatStyle::paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                                const strip::ImageSource *images) const {
    if (tab.rect.isEmpty())
        return;
    ContentLook content;
    content.text = colour(look.buttons ? QPalette::ButtonText : QPalette::WindowText);
    paintContent(painter, tab, look, widget(), images, content);
    if (tab.focused)
        paintDottedFrame(painter, tab.focusRect, content.text);
}

void FlatStyle::paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const {
    if (!showsSeparators(look))
        return;
    fillOnGrid(painter, tab.separatorRect, colour(QPalette::Mid));
}

} // namespace tabcontrol
