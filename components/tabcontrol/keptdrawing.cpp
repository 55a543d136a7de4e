#include "keptdrawing.h"

#include "tabstyleparts.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tabcontrol {

namespace {

// How far past its area a copy reaches. Some platform styles (Fusion among them) set a clip of their own a
// pixel past a tab's rectangle and draw up to it, over the tab's neighbours; the copy has room for that ink,
// so that the neighbours get the same from the copy as from the style.
constexpr int CopyMargin = 2;
// A nine-patch's drawing is made this long in each direction it stretches in: its two end pieces and a
// middle of one pixel.
constexpr int NinePatchLength = 2 * KeptDrawings::PieceLength + 1;
// The sizes, beyond the nine-patch's own, that a kind's drawing is compared with its pieces laid down at,
// before the nine-patch is trusted: a middle longer by a pixel or two, by a few and by many, differently in
// the two directions, so that a drawing that changes with its length in either shows it.
constexpr QSize CheckGrowths[] = {{1, 2}, {12, 7}, {120, 90}};

// One stretch of a copy's pieces along one direction as laid down: `length` logical pixels from `at` in the
// target, taken from `from` in the copy, one pixel stretched over the whole length where `stretched`.
struct Segment {
    int at = 0;
    int length = 0;
    int from = 0;
    bool stretched = false;
};

using Segments = QVarLengthArray<Segment, 8>;

// The segments that lay a copy `copyLength` long down over `targetLength`, leaving out those wholly outside
// the part from `from` to `to` that can be seen: the whole copy as it is; or, for a nine-patch, its start
// piece with as much of its middle as the target needs, the rest of the target's middle in lengths of the
// copy's (or, where the copy's middle is one pixel, that pixel stretched), and its end piece. Only the
// lengths of the middle that can be seen are counted out, so that a strip as long as a widget can be costs
// no more than one in sight.
Segments segmentsAlong(bool stretched, int copyLength, int targetLength, int from, int to) {
    Segments segments;
    const auto add = [&](const Segment &segment) {
        if (segment.at < to && segment.at + segment.length > from)
            segments.append(segment);
    };
    if (!stretched) {
        add(Segment{0, targetLength, 0, false});
        return segments;
    }
    const int end = CopyMargin + KeptDrawings::PieceLength;
    const int copyMiddle = copyLength - 2 * end;
    const int middleEnd = targetLength - end;
    int at = std::min(middleEnd, end + copyMiddle);
    add(Segment{0, at, 0, false});
    if (copyMiddle == 1 && at < middleEnd) {
        add(Segment{at, middleEnd - at, end, true});
    } else if (at < middleEnd) {
        if (from > at)
            at += (from - at) / copyMiddle * copyMiddle;
        for (; at < middleEnd && at < to; at += copyMiddle)
            add(Segment{at, std::min(copyMiddle, middleEnd - at), end, false});
    }
    add(Segment{middleEnd, end, copyLength - end, false});
    return segments;
}

// The part of `segment`'s source (device pixels) that lies under the part of the target from `offset` for
// `length` logical pixels.
std::pair<int, int> sourceOf(const Segment &segment, int offset, int length, int scale) {
    if (segment.stretched)
        return {segment.from * scale, 1};
    return {(segment.from + offset) * scale, length * scale};
}

} // namespace

size_t qHash(const DrawingKey &key, size_t seed) noexcept {
    return qHashRange(key.fields.begin(), key.fields.end(), seed);
}

// A copy is exact where a logical pixel is a whole number of whole device pixels (the device's own ratio,
// with no scaling or rotation of the painter's) and the painter lays the copy down as it is.
int KeptDrawings::exactCopyScale(const QPainter &painter) {
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = painter.device()->devicePixelRatio();
    const auto whole = [](qreal value) { return value == std::round(value); };
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio ||
        !whole(ratio) || ratio < 1 || !whole(toDevice.dx()) || !whole(toDevice.dy()) ||
        painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    return int(ratio);
}

qint64 KeptDrawings::budget() {
    return std::min(MostBytes, qint64(QPixmapCache::cacheLimit()) * 1024);
}

QRect KeptDrawings::withMargin(const QRect &area) {
    return area.marginsAdded(QMargins(CopyMargin, CopyMargin, CopyMargin, CopyMargin));
}

qint64 KeptDrawings::bytesOf(QSize copySize, int scale) {
    return qint64(copySize.width()) * copySize.height() * scale * scale * 4;
}

KeptDrawings::Holding KeptDrawings::holding() const {
    return {m_copies.size(), m_bytes};
}

QPixmap KeptDrawings::drawnCopy(const QRect &area, int scale, const QRegion *shown, const Draw &draw) {
    const QRect copyArea = withMargin(area);
    QPixmap copy(copyArea.size() * scale);
    copy.setDevicePixelRatio(scale);
    copy.fill(Qt::transparent);
    QPainter onCopy(&copy);
    const QRect at = area.translated(-copyArea.topLeft());
    if (!shown) {
        draw(onCopy, at);
        return copy;
    }
    // Only what is shown is drawn, a rectangle at a time: a style that fills all of a large area (as a page
    // frame's pane) would otherwise fill pixels that are never laid down, and Qt paints through a clip of
    // many rectangles with worker threads, which cost more to wake than the drawing itself.
    for (const QRect &part : shown->translated(-copyArea.topLeft())) {
        onCopy.setClipRect(part);
        draw(onCopy, at);
    }
    return copy;
}

QRect KeptDrawings::boundedAlignedRect(const QRectF &rect) {
    // Far inside int's range, and far beyond any widget: what is cut off is never painted.
    constexpr qreal Bound = qreal(1 << 30);
    const QRectF bounded = rect.intersected(QRectF(-Bound, -Bound, 2 * Bound, 2 * Bound));
    const bool finite = std::isfinite(bounded.left()) && std::isfinite(bounded.top()) &&
                        std::isfinite(bounded.right()) && std::isfinite(bounded.bottom());
    return finite && !bounded.isEmpty() ? bounded.toAlignedRect() : QRect();
}

std::optional<QRect> KeptDrawings::paintableReach(const QPainter &painter) {
    std::optional<QRect> reach;
    if (const QPaintEngine *engine = painter.paintEngine()) {
        const QRegion systemClip = engine->systemClip();
        if (!systemClip.isEmpty())
            reach = boundedAlignedRect(
                painter.deviceTransform().inverted().mapRect(QRectF(systemClip.boundingRect())));
    }
    if (painter.hasClipping()) {
        const QRect clip = boundedAlignedRect(painter.clipBoundingRect());
        reach = reach ? clip.intersected(*reach) : clip;
    }
    return reach;
}

void KeptDrawings::layDown(QPainter &painter, const QPixmap &copy, const QRect &target,
                           Qt::Orientations stretches, std::span<const QRect> over,
                           const std::optional<QRect> &reach) {
    const int scale = int(copy.devicePixelRatio());
    const QSize copySize = copy.size() / scale;
    QRect seen;
    for (const QRect &part : over)
        seen |= part;
    seen = seen.intersected(reach ? target.intersected(*reach) : target);
    if (seen.isEmpty())
        return;
    seen.translate(-target.topLeft());
    const Segments across = segmentsAlong(stretches.testFlag(Qt::Horizontal), copySize.width(),
                                          target.width(), seen.left(), seen.right() + 1);
    const Segments down = segmentsAlong(stretches.testFlag(Qt::Vertical), copySize.height(), target.height(),
                                        seen.top(), seen.bottom() + 1);
    // A stretched pixel must be repeated as it is, not blended with its neighbours in the copy.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth && stretches)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Segment &row : down) {
        for (const Segment &column : across) {
            const QRect piece(target.x() + column.at, target.y() + row.at, column.length, row.length);
            for (const QRect &part : over) {
                const QRect onPiece = piece.intersected(part).intersected(seen.translated(target.topLeft()));
                if (onPiece.isEmpty())
                    continue;
                const auto [x, width] = sourceOf(column, onPiece.x() - piece.x(), onPiece.width(), scale);
                const auto [y, height] = sourceOf(row, onPiece.y() - piece.y(), onPiece.height(), scale);
                painter.drawPixmap(onPiece, copy, QRect(x, y, width, height));
            }
        }
    }
    if (smooth && stretches)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

bool KeptDrawings::fitsNinePatch(QSize size, Qt::Orientations stretches) {
    return (!stretches.testFlag(Qt::Horizontal) || size.width() >= NinePatchLength) &&
           (!stretches.testFlag(Qt::Vertical) || size.height() >= NinePatchLength);
}

QPixmap KeptDrawings::checkedNinePatch(QSize size, Qt::Orientations stretches, int scale, const Draw &draw) {
    QPixmap ninePatch = drawnCopy(QRect(QPoint(), size), scale, nullptr, draw);
    const auto laysDownAs = [&](const QImage &drawing, QSize drawingSize) {
        QPixmap laid(drawing.size());
        laid.setDevicePixelRatio(scale);
        laid.fill(Qt::transparent);
        {
            QPainter onLaid(&laid);
            const QRect target = withMargin(QRect(QPoint(), drawingSize));
            const QRect whole = target.translated(-target.topLeft());
            layDown(onLaid, ninePatch, whole, stretches, std::span(&whole, 1));
        }
        return laid.toImage() == drawing;
    };
    // Its own size first: the stretched middle pixel must be the same over all its device pixels. Then the
    // other sizes, from the copy that is kept: the nine-patch with its middle widened.
    if (!laysDownAs(ninePatch.toImage(), size))
        return {};
    ninePatch = widened(ninePatch, stretches);
    for (const QSize growth : CheckGrowths) {
        const QSize checked = size + QSize(stretches.testFlag(Qt::Horizontal) ? growth.width() : 0,
                                           stretches.testFlag(Qt::Vertical) ? growth.height() : 0);
        if (!laysDownAs(drawnCopy(QRect(QPoint(), checked), scale, nullptr, draw).toImage(), checked))
            return {};
    }
    return ninePatch;
}

QPixmap KeptDrawings::widened(const QPixmap &ninePatch, Qt::Orientations stretches) {
    const int scale = int(ninePatch.devicePixelRatio());
    const QSize growth(stretches.testFlag(Qt::Horizontal) ? WidenedMiddle - 1 : 0,
                       stretches.testFlag(Qt::Vertical) ? WidenedMiddle - 1 : 0);
    const QRect whole(QPoint(), ninePatch.size() / scale + growth);
    QPixmap wide(whole.size() * scale);
    wide.setDevicePixelRatio(scale);
    wide.fill(Qt::transparent);
    QPainter onWide(&wide);
    layDown(onWide, ninePatch, whole, stretches, std::span(&whole, 1));
    return wide;
}

const KeptDrawings::Copy *KeptDrawings::find(const CopyKey &key) {
    const auto found = m_copies.find(key);
    if (found == m_copies.end())
        return nullptr;
    found->used = ++m_uses;
    return &*found;
}

bool KeptDrawings::keep(const CopyKey &key, QPixmap pixmap) {
    const qint64 bytes = pixmap.isNull() ? 0 : bytesOf(pixmap.size(), 1);
    const qint64 limit = budget();
    if (bytes > limit)
        return false;
    if (const auto kept = m_copies.constFind(key); kept != m_copies.constEnd()) {
        m_bytes -= kept->pixmap.isNull() ? 0 : bytesOf(kept->pixmap.size(), 1);
        m_copies.erase(kept);
    }
    while (!m_copies.isEmpty() && (m_copies.size() >= MostCopies || m_bytes + bytes > limit)) {
        const auto longestUnused =
            std::min_element(m_copies.constBegin(), m_copies.constEnd(),
                             [](const Copy &a, const Copy &b) { return a.used < b.used; });
        m_bytes -= longestUnused->pixmap.isNull() ? 0 : bytesOf(longestUnused->pixmap.size(), 1);
        m_copies.erase(longestUnused);
    }
    m_copies.insert(key, Copy{std::move(pixmap), ++m_uses});
    m_bytes += bytes;
    return true;
}

void KeptDrawings::paintDirectly(QPainter &painter, const QRect &area, const QRegion *shown,
                                 const Draw &draw) {
    if (!shown) {
        draw(painter, area);
        return;
    }
    const parts::SavedPainter saved(painter);
    painter.setClipRegion(*shown, Qt::IntersectClip);
    draw(painter, area);
}

void KeptDrawings::paintFromCopies(QPainter &painter, const QRect &area, const QRegion *shown,
                                   Qt::Orientations stretches, const DrawingKey &key, const Draw &draw) {
    const int scale = exactCopyScale(painter);
    if (scale == 0 || budget() == 0) {
        paintDirectly(painter, area, shown, draw);
        return;
    }
    const QRect copyArea = withMargin(area);
    // Where the copy is laid down: what is shown of it, or all of it.
    const QRegion shownPart = shown ? shown->intersected(copyArea) : QRegion();
    const std::span<const QRect> over =
        shown ? std::span<const QRect>(shownPart.begin(), shownPart.end()) : std::span(&copyArea, 1);
    const bool alongWidth = stretches.testFlag(Qt::Horizontal);
    const bool alongHeight = stretches.testFlag(Qt::Vertical);
    if (stretches && fitsNinePatch(area.size(), stretches)) {
        const CopyKey kind{key, scale, QSize(alongWidth ? 0 : area.width(), alongHeight ? 0 : area.height())};
        const Copy *ninePatch = find(kind);
        if (!ninePatch) {
            const QSize size(alongWidth ? NinePatchLength : area.width(),
                             alongHeight ? NinePatchLength : area.height());
            // Stretched one way only, a nine-patch is as long across as the area: one too large to keep is
            // never drawn into a copy (a tab millions of pixels high would take gigabytes to check).
            if (bytesOf(withMargin(QRect(QPoint(), size)).size(), scale) <= budget() &&
                keep(kind, checkedNinePatch(size, stretches, scale, draw)))
                ninePatch = find(kind);
        }
        if (ninePatch && !ninePatch->pixmap.isNull()) {
            layDown(painter, ninePatch->pixmap, copyArea, stretches, over, paintableReach(painter));
            return;
        }
    }
    // No nine-patch: a copy of the whole drawing at this size, while it is small.
    if (bytesOf(copyArea.size(), scale) > std::min(MostWholeCopyBytes, budget())) {
        paintDirectly(painter, area, shown, draw);
        return;
    }
    const CopyKey wholeKey{key, scale, area.size(), true};
    const Copy *whole = find(wholeKey);
    if (!whole && keep(wholeKey, drawnCopy(area, scale, shown, draw)))
        whole = find(wholeKey);
    if (!whole) {
        paintDirectly(painter, area, shown, draw);
        return;
    }
    layDown(painter, whole->pixmap, copyArea, {}, over, paintableReach(painter));
}

void KeptDrawings::paint(QPainter &painter, const QRect &area, Qt::Orientations stretches,
                         const DrawingKey &key, const Draw &draw) {
    paintFromCopies(painter, area, nullptr, stretches, key, draw);
}

void KeptDrawings::paint(QPainter &painter, const QRect &area, const QRegion &shown,
                         Qt::Orientations stretches, const DrawingKey &key, const Draw &draw) {
    paintFromCopies(painter, area, &shown, stretches, key, draw);
}

} // namespace tabcontrol
