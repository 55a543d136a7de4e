#pragma once

#include "tabstyle.h"

#include <QColor>
#include <QPalette>

namespace tabcontrol {

// Single-pixel lines, no bevels, no gradients: tabs outlined in the palette's mid and dark colours, the
// selected one filled with the window colour and open towards a one-pixel page frame; buttons as one-pixel
// rectangles, the selected one filled darker.
class FlatStyle final : public TabStyle {
public:
    explicit FlatStyle(const QWidget &widget);

    LayoutMetrics metrics(const QFont &font, const StripLook &look) const override;

    void paintBand(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintTabBackground(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;
    void paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                         const strip::ImageSource *images) const override;
    void paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;

private:
    void paintTab(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintButton(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
};

} // namespace tabcontrol
