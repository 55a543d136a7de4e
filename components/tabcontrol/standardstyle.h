#pragma once

#include "components/tabcontrol/tabstyle.h"

#include <QPixmap>
#include <QStyle>

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>

namespace tabcontrol {

// The strip drawn through the platform style's own tab, tab-frame, push-button and focus primitives, so that
// it follows the desktop theme; its metrics come from the style's pixel metrics and the font.
class StandardStyle final : public TabStyle {
public:
    // Up to `shapeCacheCapacity` drawings of tab shapes and button panels are kept for reuse; 0 draws every
    // one afresh.
    static constexpr std::size_t DefaultShapeCacheCapacity = 256;
    explicit StandardStyle(const QWidget &widget, std::size_t shapeCacheCapacity = DefaultShapeCacheCapacity);

    LayoutMetrics metrics(const QFont &font, const StripLook &look) const override;

    void paintBand(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintPageFrame(QPainter &painter, const TabLayout &layout, const StripLook &look) const override;
    void paintTabBackground(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;
    void paintTabContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                         const strip::ImageSource *images) const override;
    void paintSeparator(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const override;

public:
    // Where the platform style's tool bar separator draws its line in a sample SeparatorSampleAlong pixels
    // long: from `offset` for `width` pixels along the strip; no width when it draws none.
    struct SeparatorInk {
        int offset = 0;
        int width = 0;
    };

private:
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

    void paintTabShape(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintButtonPanel(QPainter &painter, const TabPaintInfo &tab, const StripLook &look) const;
    void paintHotWash(QPainter &painter, const TabPaintInfo &tab) const;

    // What a tab's shape or a button's panel looks like depends on nothing but these: two tabs that agree on
    // all of them are drawn with the same pixels, so a drawing made once can be copied for the other.
    struct ShapeKey {
        int kind = 0; // tab shape or button panel; 0 for a drawing that is never kept
        QSize devicePixels;
        qreal ratio = 1;
        int shape = 0;
        int position = 0;
        int selectedPosition = 0;
        int row = 0;
        unsigned state = 0;
        int direction = 0;
        qint64 paletteKey = 0;
        const QStyle *style = nullptr;
        bool operator==(const ShapeKey &) const = default;
    };
    struct ShapeKeyHash {
        std::size_t operator()(const ShapeKey &key) const noexcept;
    };
    // The platform style's drawings of tab shapes and button panels at device resolution, the least recently
    // used dropped first once it holds `capacity` of them. Drawing a shape (antialiased rounded outlines and
    // gradients in most styles) costs far more than copying its pixels.
    class ShapeCache {
    public:
        explicit ShapeCache(std::size_t capacity);
        const QPixmap *find(const ShapeKey &key);
        const QPixmap &insert(const ShapeKey &key, QPixmap pixmap);
        void clear();
        std::size_t size() const { return m_index.size(); }
        std::size_t capacity() const { return m_capacity; }

    private:
        using Entry = std::pair<ShapeKey, QPixmap>;
        std::size_t m_capacity;
        std::list<Entry> m_entries; // the most recently used first
        std::unordered_map<ShapeKey, std::list<Entry>::iterator, ShapeKeyHash> m_index;
    };

    // Paints `draw(painter, rect)` over `rect`: from a cached drawing copied one to one onto whole device
    // pixels where the rectangle lies on them, otherwise straight into the painter.
    void paintCached(QPainter &painter, ShapeKey key, const QRect &rect,
                     const std::function<void(QPainter &, const QRect &)> &draw) const;

    mutable StyleProbe m_probe;
    mutable ShapeCache m_shapes;
};

} // namespace tabcontrol
