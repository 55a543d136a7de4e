#pragma once

// Copies of what a platform style draws, kept in the pixmap cache and laid down again on later paints:
// a style's tab shape or page frame costs far more to draw (most styles stroke and fill it antialiased) than
// to copy, and it looks the same on every repaint until its size or look changes. Internal to the styles.

#include <QHash>
#include <QPixmapCache>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <array>
#include <functional>
#include <utility>

class QPainter;
class QPixmap;

namespace tabcontrol {

// Everything a drawing depends on, as numbers: which primitive, the style, the palette, the style option's
// fields and the size. Two drawings with the same description look the same.
struct DrawingKey {
    static constexpr std::size_t FieldCount = 20;
    std::array<qint64, FieldCount> fields{};
    friend bool operator==(const DrawingKey &, const DrawingKey &) = default;
};

size_t qHash(const DrawingKey &key, size_t seed = 0) noexcept;

class KeptDrawings {
public:
    // Draws `draw(target, origin)` into `painter` over `area`: `origin` is where the area's top left corner
    // is in `target`'s coordinates. Where a copy composites as the drawing itself would, the drawing is made
    // once into a copy kept under `key` and the copy is laid down; elsewhere it is drawn directly, at origin
    // (0, 0).
    void paint(QPainter &painter, const QRect &area, const DrawingKey &key,
               const std::function<void(QPainter &target, QPoint origin)> &draw);
    // The same, but only the part `shown` of the drawing reaches the painter, and only that part is kept:
    // `key` must tell apart drawings that show different parts. A copy is laid down rectangle by rectangle,
    // which costs far less than laying all of it down through a clip of that shape.
    void paint(QPainter &painter, const QRect &area, const QRegion &shown, const DrawingKey &key,
               const std::function<void(QPainter &target, QPoint origin)> &draw);

private:
    // The device pixels to a logical pixel at which a copy of `size` composites exactly as the drawing would
    // on this painter, or 0 where none does. A copy is exact where a logical pixel is a whole number of whole
    // device pixels (the device's own ratio, with no scaling or rotation of the painter's), the painter lays
    // the copy down as it is, and the pixmap cache can keep it (a huge strip's page frame would take
    // gigabytes).
    static int exactCopyScale(const QPainter &painter, QSize size);
    // The area and the margin a copy of it has around it.
    static QRect withMargin(const QRect &area);
    // The kept copy for `key` at `scale` device pixels to a logical pixel, drawn now (only its part `shown`,
    // if given) if the cache has none; `copyArea` is the area with the margin.
    QPixmap copyFor(const QRect &area, const QRect &copyArea, int scale, const QRegion *shown,
                    const DrawingKey &key, const std::function<void(QPainter &, QPoint)> &draw);

    // The cache's handles of the copies made so far, by drawing and scale; a copy the cache dropped is made
    // again.
    QHash<std::pair<DrawingKey, int>, QPixmapCache::Key> m_copies;
};

} // namespace tabcontrol
