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

    // Whether a copy of `size` composites exactly as the drawing would on this painter: one logical pixel
    // is one whole device pixel, the painter lays the copy down as it is, and the pixmap cache can keep it
    // (a huge strip's page frame would take gigabytes).
    static bool copiesExactly(const QPainter &painter, QSize size);

private:
    // The kept copy for `key`, drawn now (only its part `shown`, if given) if the cache has none; `copyArea`
    // is the area with the margin.
    QPixmap copyFor(const QRect &area, const QRect &copyArea, const QRegion *shown, const DrawingKey &key,
                    const std::function<void(QPainter &, QPoint)> &draw);

    // The cache's handles of the copies made so far; a handle whose copy the cache dropped is made again.
    QHash<DrawingKey, QPixmapCache::Key> m_copies;
};

} // namespace tabcontrol
