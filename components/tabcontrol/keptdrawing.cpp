#include "keptdrawing.h"

#include "tabstyleparts.h"

#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <cmath>

namespace tabcontrol {

namespace {

// How far past its area a copy reaches. Some platform styles (Fusion among them) set a clip of their own a
// pixel past a tab's rectangle and draw up to it, over the tab's neighbours; the copy has room for that ink,
// so that the neighbours get the same from the copy as from the style.
constexpr int CopyMargin = 2;
// Drawings of this many kinds (sizes, states, palettes) are remembered before the handles are forgotten
// and found again; the cache itself decides how many copies it keeps.
constexpr qsizetype MostHandles = 1024;

} // namespace

size_t qHash(const DrawingKey &key, size_t seed) noexcept {
    return qHashRange(key.fields.begin(), key.fields.end(), seed);
}

bool KeptDrawings::copiesExactly(const QPainter &painter, QSize size) {
    const qint64 copyBytes = qint64(size.width()) * size.height() * 4;
    const QTransform toDevice = painter.deviceTransform();
    return toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == std::round(toDevice.dx()) &&
           toDevice.dy() == std::round(toDevice.dy()) && painter.device()->devicePixelRatio() == 1 &&
           painter.opacity() == 1 && painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           copyBytes <= qint64(QPixmapCache::cacheLimit()) * 1024;
}

QPixmap KeptDrawings::copyFor(const QRect &area, const QRect &copyArea, const QRegion *shown,
                              const DrawingKey &key, const std::function<void(QPainter &, QPoint)> &draw) {
    QPixmap copy;
    const auto known = m_copies.constFind(key);
    if (known != m_copies.constEnd() && QPixmapCache::find(*known, &copy))
        return copy;
    copy = QPixmap(copyArea.size());
    copy.fill(Qt::transparent);
    {
        QPainter onCopy(&copy);
        // Only what is shown is drawn, a rectangle at a time: a style that fills all of a large area (as a
        // page frame's pane) would otherwise fill pixels that are never laid down, and Qt paints through a
        // clip of many rectangles with worker threads, which cost more to wake than the drawing itself.
        const QPoint origin = area.topLeft() - copyArea.topLeft();
        if (!shown) {
            draw(onCopy, origin);
        } else {
            for (const QRect &part : shown->translated(-copyArea.topLeft())) {
                onCopy.setClipRect(part);
                draw(onCopy, origin);
            }
        }
    }
    if (m_copies.size() >= MostHandles)
        m_copies.clear();
    m_copies.insert(key, QPixmapCache::insert(copy));
    return copy;
}

void KeptDrawings::paint(QPainter &painter, const QRect &area, const DrawingKey &key,
                         const std::function<void(QPainter &, QPoint)> &draw) {
    const QRect copyArea = area.marginsAdded(QMargins(CopyMargin, CopyMargin, CopyMargin, CopyMargin));
    if (!copiesExactly(painter, copyArea.size())) {
        draw(painter, area.topLeft());
        return;
    }
    painter.drawPixmap(copyArea.topLeft(), copyFor(area, copyArea, nullptr, key, draw));
}

void KeptDrawings::paint(QPainter &painter, const QRect &area, const QRegion &shown, const DrawingKey &key,
                         const std::function<void(QPainter &, QPoint)> &draw) {
    const QRect copyArea = area.marginsAdded(QMargins(CopyMargin, CopyMargin, CopyMargin, CopyMargin));
    if (!copiesExactly(painter, copyArea.size())) {
        const parts::SavedPainter saved(painter);
        painter.setClipRegion(shown, Qt::IntersectClip);
        draw(painter, area.topLeft());
        return;
    }
    const QPixmap copy = copyFor(area, copyArea, &shown, key, draw);
    for (const QRect &part : shown.intersected(copyArea))
        painter.drawPixmap(part, copy, part.translated(-copyArea.topLeft()));
}

} // namespace tabcontrol
