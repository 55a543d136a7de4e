#pragma once

#include "keptdrawing.h"
#include "tabstyle.h"

#include <QStyle>

#include <functional>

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

    // Whether the platform style draws a tab under the pointer other than one without it.
    bool showsHoverOnTabs() const { return probe().tabsShowHover; }

    // The copies of the platform style's drawings this style keeps.
    const KeptDrawings &keptDrawings() const { return m_kept; }

private:
    // Where the platform style's tool bar separator draws its line in a sample SeparatorSampleAlong pixels
    // long: from `offset` for `width` pixels along the strip; no width when it draws none.
    struct SeparatorInk {
        int offset = 0;
        int width = 0;
    };
    // What the strip needs to know of the platform style that its metrics do not say, found out once per
    // QStyle by painting samples: whether the style itself shows the pointer over a tab (where it does not,
    // the strip adds its own light wash, so that hot tracking is visible in every theme), and where its
    // separators' lines fall between buttons side by side and one above the other.
    struct StyleProbe {
        const QStyle *style = nullptr;
        bool tabsShowHover = false;
        SeparatorInk sideBySide;
        SeparatorInk stacked;
    };

    const QStyle &style() const;
    int pixelMetric(QStyle::PixelMetric metric) const;
    int paddingAlong(const StripLook &look) const;
    int pageFrameWidth() const;
    const StyleProbe &probe() const;
    const SeparatorInk &separatorInk(Edge edge) const;
    static SeparatorInk findSeparatorInk(const QStyle &style, const QWidget &widget, bool sideBySide);

    void paintTabShape(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintButtonPanel(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintHotWash(QPainter &painter, const TabPaintInfo &tab) const;

    // Paints `draw(painter, rect)` over `rect`, clipped to it, with the painter's origin moved to its corner;
    // a shape too large to draw whole is drawn over drawnPartOf() instead.
    static void paintShape(QPainter &painter, const QRect &rect,
                           const std::function<void(QPainter &, const QRect &)> &draw);
    // The part of `rect` the platform style is given to draw: all of it, but for a shape of more than
    // LargestWholeShape pixels (platform styles, Fusion among them, draw a shape into an image of its whole
    // size, which for a tab millions of pixels long takes gigabytes), the part the painter can reach, with a
    // margin that keeps the edges of the cut out of sight.
    static QRect drawnPartOf(const QPainter &painter, const QRect &rect);
    static constexpr qint64 LargestWholeShape = qint64(1) << 24;
    static constexpr int ShapeCutMargin = 16;

    // paintShape() from the copies kept under `key`, stretched along `stretches` where that is exact.
    void paintKeptShape(QPainter &painter, const QRect &rect, Qt::Orientations stretches,
                        const DrawingKey &key,
                        const std::function<void(QPainter &, const QRect &)> &draw) const;

    // The platform style's drawings the strip keeps copies of.
    enum class Drawing { PageFrame, TabShape, ButtonPanel };
    template <typename... Own>
    DrawingKey keyOf(Drawing drawing, const QStyleOption &option, Own... own) const;

    mutable StyleProbe m_probe;
    mutable KeptDrawings m_kept;
};

} // namespace tabcontrol
