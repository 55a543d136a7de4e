#pragma once

#include "tabstyle.h"

#include <QColor>
#include <QPalette>

namespace tabcontrol {

// The classic IDE look: a flat band in a darker shade of the button colour; the selected tab raised in the
// window colour, lit from the top left like the buttons (its outer side lit on the top and left edges,
// shadowed on the bottom and right); the other tabs flat on the band with muted captions, parted by thin
// lines; a one-pixel page frame. Buttons are classic one-pixel bevels.
class DevStudioStyle final : public TabStyle {
public:
    explicit DevStudioStyle(const QWidget &widget);

    LayoutMetrics metrics(const QFont &font, const StripLook &look) const override;

    void paintBand(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintTabBackground(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;
    void paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                         const strip::ImageSource *images) const override;
    void paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;

private:
    QColor bandColour() const;
    void paintTab(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintButton(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
};

} // namespace tabcontrol
