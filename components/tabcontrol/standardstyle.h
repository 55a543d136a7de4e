#pragma once

#include "components/tabcontrol/tabstyle.h"

#include <QStyle>

namespace tabcontrol {

// The strip drawn through the platform style's own tab, tab-frame, push-button and focus primitives, so that
// it follows the desktop theme; its metrics come from the style's pixel metrics and the font.
class StandardStyle final : public TabStyle {
public:
    explicit StandardStyle(const QWidget &widget);

    LayoutMetrics metrics(const QFont &font, const StripLook &look) const override;

    void paintBand(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintTabBackground(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;
    void paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                         const strip::ImageSource *images) const override;
    void paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;

private:
    // Whether the platform style itself shows the pointer over a tab or a button; where it does not, the
    // strip adds its own light wash so that hot tracking is visible in every theme. Found out once per
    // QStyle.
    struct HoverSupport {
        const QStyle *style = nullptr;
        bool tabs = false;
        bool buttons = false;
    };

    const QStyle &style() const;
    int pixelMetric(QStyle::PixelMetric metric) const;
    int paddingAlong(const StripLook &look) const;
    int pageFrameWidth() const;
    const HoverSupport &hoverSupport() const;

    void paintTabShape(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintButtonPanel(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintHotWash(QPainter &painter, const TabPaintInfo &tab) const;

    mutable HoverSupport m_hover;
};

} // namespace tabcontrol
