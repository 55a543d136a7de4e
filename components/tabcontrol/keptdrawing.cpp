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

int KeptDrawings::exactCopyScale(const QPainter &painter, QSize size) {
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = painter.device()->devicePixelRatio();
    const auto whole = [](qreal value) { return value == std::round(value); };
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio ||
        !whole(ratio) || ratio < 1 || !whole(toDevice.dx()) || !whole(toDevice.dy()) ||
        painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    const int scale = int(ratio);
    const qint64 copyBytes = qint64(size.width()) * size.height() * scale * scale * 4;
    return copyBytes <= qint64(QPixmapCache::cacheLimit()) * 1024 ? scale : 0;
}

QPixmap KeptDrawings::copyFor(const QRect &area, const QRect &copyArea, int scale, const QRegion *shown,
                              const DrawingKey &key, const std::function<void(QPainter &, QPoint)> &draw) {
    QPixmap copy;
    const auto known = m_copies.constFind({key, scale});
    if (known != m_copies.constEnd() && QPixmapCache::find(*known, &copy))
        return copy;
    copy = QPixmap(copyArea.size() * scale);
    copy.setDevicePixelRatio(scale);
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
    m_copies.insert({key, scale}, QPixmapCache::insert(copy));
    return copy;
}

QRect KeptDrawings::withMargin(const QRect &area) {
    return area.marginsAdded(QMargins(CopyMargin, CopyMargin, CopyMargin, CopyMargin));
}

void KeptDrawings::paint(QPainter &painter, const QRect &area, const DrawingKey &key,
                         const std::function<void(QPainter &, QPoint)> &draw) {
    const QRect copyArea = withMargin(area);
    const int scale = exactCopyScale(painter, copyArea.size());
    if (scale == 0) {
        draw(painter, area.topLeft());
        return;
    }
    painter.drawPixmap(copyArea.topLeft(), copyFor(area, copyArea, scale, nullptr, key, draw));
}

void KeptDrawings::paint(QPainter &painter, const QRect &area, const QRegion &shown, const DrawingKey &key,
                         const std::function<void(QPainter &, QPoint)> &draw) {
    const QRect copyArea = withMargin(area);
    const int scale = exactCopyScale(painter, copyArea.size());
    if (scale == 0) {
        const parts::SavedPainter saved(painter);
        painter.setClipRegion(shown, Qt::IntersectClip);
        draw(painter, area.topLeft());
        return;
    }
    const QPixmap copy = copyFor(area, copyArea, scale, &shown, key, draw);
    // The source rectangle is in the copy's own pixels.
    for (const QRect &part : shown.intersected(copyArea)) {
        const QRect inCopy = part.translated(-copyArea.topLeft());
        painter.drawPixmap(part, copy, QRect(inCopy.topLeft() * scale, inCopy.size() * scale));
    }
}

} // namespace tabcontrol
