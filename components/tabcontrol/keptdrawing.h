#pragma once

// Copies of what a platform style draws, kept and laid down again on later paints: a style's tab shape or
// page frame costs far more to draw (most styles stroke and fill it antialiased) than to copy, and it looks
// the same on every repaint until its size or look changes. Internal to the styles.
//
// What is kept does not grow with the widget. A drawing that is the same all along its middle (a frame, a
// tab) is kept once, drawn small, and laid down at any size as a nine-patch: its corners and ends as they
// are, its middle row and column repeated as far as the size needs. Whether a kind of drawing really is such
// a nine-patch is found out once, when it is first kept, by drawing it at other sizes and comparing those
// with the pieces laid down; a kind that is not, and a size too small for the pieces, is kept whole per size
// while a copy is small, and drawn directly otherwise. The copies are the keeper's own, in a store of bounded
// count and bytes, not in the application's shared pixmap cache.

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <functional>
#include <optional>
#include <span>

class QPainter;

namespace tabcontrol {

// Everything a drawing depends on but its size, as numbers: which primitive, the style, the palette and
// the style option's fields. Two drawings with the same description and size look the same.
struct DrawingKey {
    static constexpr std::size_t FieldCount = 20;
    std::array<qint64, FieldCount> fields{};
    friend bool operator==(const DrawingKey &, const DrawingKey &) = default;
};

size_t qHash(const DrawingKey &key, size_t seed = 0) noexcept;

class KeptDrawings {
public:
    // Draws `draw(target, at)` at `area` in target's coordinates; `at` is where the drawing's area lies in
    // `target`, and has `area`'s size except where the drawing is laid down from a smaller one.
    using Draw = std::function<void(QPainter &target, const QRect &at)>;

    // The most copies a keeper holds, and the most bytes of pixels they take together (never more than
    // the application lets its pixmap cache take, so that a program that turns that cache off gets every
    // drawing made directly). A copy of a whole drawing is kept only while it takes at most
    // MostWholeCopyBytes.
    static constexpr qsizetype MostCopies = 64;
    static constexpr qint64 MostBytes = qint64(2) << 20;
    static constexpr qint64 MostWholeCopyBytes = MostBytes / 8;
    // The length in logical pixels of a nine-patch's corner and end pieces, margin not counted: room for a
    // platform style's rounded corners, frame lines and end caps.
    static constexpr int PieceLength = 8;
    // A nine-patch is kept with its middle this long in each direction it stretches in, and laid down in
    // plain copies of its pieces, the middle repeated as often as needed: a pixel stretched by the painter
    // costs many times more to lay down, through the clip of a widget's repaint above all.
    static constexpr int WidenedMiddle = 48;

    // Draws `draw` into `painter` over `area`, from a kept copy where a copy composites exactly as the
    // drawing itself would. `stretches` says in which directions the drawing may be the same at every
    // length (the sizes in the other directions are part of what it depends on); the check on first
    // keeping decides whether it is.
    void paint(QPainter &painter, const QRect &area, Qt::Orientations stretches, const DrawingKey &key,
               const Draw &draw);
    // The same, but only the part `shown` of the drawing reaches the painter: `key` must tell apart drawings
    // whose shown part lies differently around their area. A copy is laid down rectangle by rectangle,
    // which costs far less than laying all of it down through a clip of that shape.
    void paint(QPainter &painter, const QRect &area, const QRegion &shown, Qt::Orientations stretches,
               const DrawingKey &key, const Draw &draw);

    // What the keeper holds now: its copies (with its verdicts on kinds that do not stretch) and their
    // bytes of pixels.
    struct Holding {
        qsizetype copies = 0;
        qint64 bytes = 0;
    };
    Holding holding() const;

    // The logical rectangle that paint can reach on the painter (the region of a widget being repainted,
    // the painter's own clip), or none where nothing bounds it. It lies within 2^30 of the origin whatever
    // the painter's transform, so that it can be grown without overflow.
    static std::optional<QRect> paintableReach(const QPainter &painter);
    // The rectangle's aligned cover, cut to 2^30 around the origin; empty for one that is not finite. A
    // painter's transform may map its device to any size.
    static QRect boundedAlignedRect(const QRectF &rect);

private:
    // Which copy: a kind's nine-patch (size holds only the lengths that do not stretch, 0 for the others)
    // or a whole drawing of one size, at `scale` device pixels to a logical pixel.
    struct CopyKey {
        DrawingKey drawing;
        int scale = 1;
        QSize size;
        bool whole = false;
        friend bool operator==(const CopyKey &, const CopyKey &) = default;
        friend size_t qHash(const CopyKey &key, size_t seed = 0) noexcept {
            return qHashMulti(seed, key.drawing, key.scale, key.size.width(), key.size.height(), key.whole);
        }
    };
    // A kept copy; a null pixmap records that a kind is no nine-patch. `used` orders the copies by their
    // last use, so that the longest unused goes first when room is needed.
    struct Copy {
        QPixmap pixmap;
        quint64 used = 0;
    };
    // The device pixels to a logical pixel at which a copy composites exactly as the drawing would on this
    // painter, or 0 where none does.
    static int exactCopyScale(const QPainter &painter);
    // The bytes of pixels the keeper may hold now.
    static qint64 budget();
    static QRect withMargin(const QRect &area);
    static qint64 bytesOf(QSize copySize, int scale);
    // The drawing of `area`'s size made into a transparent copy (the area with its margin), at `scale`;
    // only its part `shown` (in the coordinates where the copy's area is `area`) when given.
    static QPixmap drawnCopy(const QRect &area, int scale, const QRegion *shown, const Draw &draw);
    // Lays `copy` down over `target` (the area with its margin), the pieces of a nine-patch stretched along
    // `stretches`, only over the parts of `over` and within `reach` (anywhere without one).
    static void layDown(QPainter &painter, const QPixmap &copy, const QRect &target,
                        Qt::Orientations stretches, std::span<const QRect> over,
                        const std::optional<QRect> &reach = std::nullopt);
    // A kind's nine-patch, drawn at its smallest and checked against the drawing at other sizes; a null
    // pixmap when the drawing is not the same all along its middle.
    static QPixmap checkedNinePatch(QSize size, Qt::Orientations stretches, int scale, const Draw &draw);
    // The nine-patch of a one-pixel middle laid down with its middle WidenedMiddle long.
    static QPixmap widened(const QPixmap &ninePatch, Qt::Orientations stretches);
    // Whether an area this large can be laid down from a nine-patch stretched along `stretches`.
    static bool fitsNinePatch(QSize size, Qt::Orientations stretches);

    void paintFromCopies(QPainter &painter, const QRect &area, const QRegion *shown,
                         Qt::Orientations stretches, const DrawingKey &key, const Draw &draw);
    static void paintDirectly(QPainter &painter, const QRect &area, const QRegion *shown, const Draw &draw);
    // The copy kept under `key`, or none; marks it used.
    const Copy *find(const CopyKey &key);
    // Keeps `pixmap` under `key`, making room by forgetting the longest unused copies; false when it cannot
    // be kept at all.
    bool keep(const CopyKey &key, QPixmap pixmap);

    QHash<CopyKey, Copy> m_copies;
    qint64 m_bytes = 0;
    quint64 m_uses = 0;
};

} // namespace tabcontrol
