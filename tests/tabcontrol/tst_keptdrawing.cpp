// The kept drawings of the styles: a drawing laid down from what is kept of it must be the drawing itself,
// pixel for pixel, at every size, ratio and place, whether the keeper stretches a nine-patch, keeps the
// drawing whole or draws it directly; and what it keeps stays small and bounded however many sizes and
// kinds it meets.

#include "components/tabcontrol/keptdrawing.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QRegion>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace tabcontrol;

namespace {

// What the image is cleared with before painting; no drawing uses it.
const QColor Clear(255, 0, 255);

enum class Drawing {
    FramedBox,     // a filled box with a border and a mark in each corner: the same all along its middle
    ShadedAcross,  // shaded from top to bottom, the same all along its width
    ShadedAlong,   // shaded from left to right: a different drawing at every width
    Striped,       // columns of two colours: its middle is not one column repeated
    MarkedMiddle,  // a framed box with a mark at its centre
    InkPastItsArea // a box that reaches a pixel past its area on every side
};

void drawFramedBox(QPainter &painter, const QRect &at) {
    painter.fillRect(at, QColor(30, 90, 160));
    painter.fillRect(QRect(at.topLeft(), QSize(at.width(), 1)), QColor(250, 250, 250));
    painter.fillRect(QRect(at.bottomLeft(), QSize(at.width(), 1)), QColor(10, 10, 10));
    painter.fillRect(QRect(at.topLeft(), QSize(1, at.height())), QColor(200, 200, 0));
    painter.fillRect(QRect(at.topRight(), QSize(1, at.height())), QColor(0, 200, 200));
    const QSize mark(3, 3);
    for (const QPoint corner : {at.topLeft() + QPoint(1, 1), at.topRight() + QPoint(-3, 1),
                                at.bottomLeft() + QPoint(1, -3), at.bottomRight() + QPoint(-3, -3)})
        painter.fillRect(QRect(corner, mark).intersected(at), QColor(220, 30, 30));
}

// Shaded line by line, from dark to light over the area's height (Qt::Vertical) or width: with solid
// lines, not a gradient brush, whose colours Qt rounds a level apart at different places on the device.
void drawShaded(QPainter &painter, const QRect &at, Qt::Orientation direction) {
    const int lines = direction == Qt::Vertical ? at.height() : at.width();
    for (int line = 0; line < lines; ++line) {
        const int level = 20 + 200 * line / std::max(1, lines - 1);
        const QRect rect = direction == Qt::Vertical ? QRect(at.left(), at.top() + line, at.width(), 1)
                                                     : QRect(at.left() + line, at.top(), 1, at.height());
        painter.fillRect(rect, QColor(level, 255 - level, 90));
    }
}

void drawStriped(QPainter &painter, const QRect &at) {
    for (int x = at.left(); x <= at.right(); ++x)
        painter.fillRect(QRect(x, at.top(), 1, at.height()),
                         (x - at.left()) % 2 ? QColor(10, 120, 10) : QColor(120, 10, 10));
}

KeptDrawings::Draw drawingOf(Drawing drawing, int *calls = nullptr) {
    return [drawing, calls](QPainter &painter, const QRect &at) {
        if (calls)
            ++*calls;
        switch (drawing) {
        case Drawing::FramedBox:
            drawFramedBox(painter, at);
            return;
        case Drawing::ShadedAcross:
            drawShaded(painter, at, Qt::Vertical);
            return;
        case Drawing::ShadedAlong:
            drawShaded(painter, at, Qt::Horizontal);
            return;
        case Drawing::Striped:
            drawStriped(painter, at);
            return;
        case Drawing::MarkedMiddle:
            drawFramedBox(painter, at);
            painter.fillRect(QRect(at.center(), QSize(1, 1)), QColor(0, 0, 0));
            return;
        case Drawing::InkPastItsArea:
            painter.fillRect(at.adjusted(-1, -1, 1, 1), QColor(90, 10, 90));
            painter.fillRect(at, QColor(10, 90, 90));
            return;
        }
    };
}

DrawingKey keyOf(Drawing drawing, qint64 variant = 0) {
    DrawingKey key;
    key.fields[0] = qint64(drawing);
    key.fields[1] = variant;
    return key;
}

QImage blankImage(QSize size, qreal ratio) {
    QImage image(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Clear);
    return image;
}

// The area painted in an image of this size: off the image's corner by an odd amount, with room around it
// for ink past the area.
constexpr QPoint AreaAt(3, 5);
QSize imageSizeFor(QSize area) {
    return area + QSize(2 * AreaAt.x(), 2 * AreaAt.y());
}

// The part of the area the shown tests lay down: all of it but a hole, as a page frame shows around its
// page.
QRegion aroundAHole(const QRect &area) {
    return QRegion(area).subtracted(QRegion(area.adjusted(4, 3, -5, -2)));
}

QString describe(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString firstDifference(const QImage &a, const QImage &b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("device pixel %1,%2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(a.pixel(x, y)).name(), QColor(b.pixel(x, y)).name());
    return {};
}

const QSize Sizes[] = {{1, 1},   {2, 5},   {16, 16}, {17, 17}, {18, 17},
                       {17, 40}, {40, 17}, {64, 9},  {33, 71}, {300, 200}};

} // namespace

Q_DECLARE_METATYPE(Drawing)

class KeptDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void laysDownWhatTheDrawingDraws_data();
    void laysDownWhatTheDrawingDraws();
    void aNinePatchIsOneSmallCopyAtEverySize_data();
    void aNinePatchIsOneSmallCopyAtEverySize();
    void aDrawingThatIsNoNinePatchStaysBounded_data();
    void aDrawingThatIsNoNinePatchStaysBounded();
    void manyKindsStayBoundedAndTheLatestAreKept_data();
    void manyKindsStayBoundedAndTheLatestAreKept();
    void drawsDirectlyWhereACopyWouldNotBeExact_data();
    void drawsDirectlyWhereACopyWouldNotBeExact();
    void keepsNothingWhenThePixmapCacheIsOff();
    void aNinePatchTooLargeAcrossIsDrawnDirectly();
};

void KeptDrawingTest::cleanup() {
    QPixmapCache::setCacheLimit(10240);
}

void KeptDrawingTest::laysDownWhatTheDrawingDraws_data() {
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<Qt::Orientations>("stretches");
    QTest::addColumn<bool>("onlyAroundAHole");
    QTest::addColumn<qreal>("ratio");
    const std::pair<Drawing, const char *> drawings[] = {
        {Drawing::FramedBox, "framed box"},       {Drawing::ShadedAcross, "shaded across"},
        {Drawing::ShadedAlong, "shaded along"},   {Drawing::Striped, "striped"},
        {Drawing::MarkedMiddle, "marked middle"}, {Drawing::InkPastItsArea, "ink past its area"}};
    const std::pair<Qt::Orientations, const char *> stretches[] = {
        {Qt::Horizontal | Qt::Vertical, "both ways"}, {Qt::Horizontal, "along"}, {{}, "no way"}};
    for (const auto &[drawing, drawingName] : drawings)
        for (const auto &[stretch, stretchName] : stretches)
            for (const bool aroundAHole : {false, true})
                for (const qreal ratio : {1.0, 2.0})
                    QTest::addRow("%s/%s/%s/x%.0f", drawingName, stretchName,
                                  aroundAHole ? "around a hole" : "whole", ratio)
                        << drawing << stretch << aroundAHole << ratio;
}

// Whichever way the keeper lays a drawing down (a nine-patch, a whole copy, directly), the image is the
// drawing's own, on the paint that keeps it and on the next, at sizes down to a pixel and smaller than the
// pieces.
void KeptDrawingTest::laysDownWhatTheDrawingDraws() {
    QFETCH(Drawing, drawing);
    QFETCH(Qt::Orientations, stretches);
    QFETCH(bool, onlyAroundAHole);
    QFETCH(qreal, ratio);
    KeptDrawings kept;
    const KeptDrawings::Draw draw = drawingOf(drawing);
    for (const QSize size : Sizes) {
        const QRect area(AreaAt, size);
        const QRegion shown = aroundAHole(area);
        QImage own = blankImage(imageSizeFor(size), ratio);
        {
            QPainter painter(&own);
            if (onlyAroundAHole)
                painter.setClipRegion(shown);
            draw(painter, area);
        }
        for (const char *paint : {"first", "second"}) {
            QImage image = blankImage(imageSizeFor(size), ratio);
            {
                QPainter painter(&image);
                if (onlyAroundAHole)
                    kept.paint(painter, area, shown, stretches, keyOf(drawing), draw);
                else
                    kept.paint(painter, area, stretches, keyOf(drawing), draw);
            }
            QVERIFY2(image == own,
                     qPrintable(QStringLiteral("%1, %2 paint: %3")
                                    .arg(describe(size), QLatin1String(paint), firstDifference(image, own))));
        }
    }
}

void KeptDrawingTest::aNinePatchIsOneSmallCopyAtEverySize_data() {
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<Qt::Orientations>("stretches");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("framed box, both ways, x%.0f", ratio)
            << Drawing::FramedBox << Qt::Orientations(Qt::Horizontal | Qt::Vertical) << ratio;
        QTest::addRow("shaded across, along, x%.0f", ratio)
            << Drawing::ShadedAcross << Qt::Orientations(Qt::Horizontal) << ratio;
    }
}

// A drawing that is a nine-patch is kept once, small, whatever sizes it is painted at, and is laid down
// from that copy without being drawn again.
void KeptDrawingTest::aNinePatchIsOneSmallCopyAtEverySize() {
    QFETCH(Drawing, drawing);
    QFETCH(Qt::Orientations, stretches);
    QFETCH(qreal, ratio);
    KeptDrawings kept;
    int calls = 0;
    const KeptDrawings::Draw draw = drawingOf(drawing, &calls);
    constexpr int Across = 24;
    constexpr int Sizes = 200;
    QImage image = blankImage(QSize(17 + Sizes + 10, 17 + Sizes + 10), ratio);
    QPainter painter(&image);
    const auto sizeAt = [&](int step) {
        return QSize(17 + step, stretches.testFlag(Qt::Vertical) ? 17 + (step * 7) % Sizes : Across);
    };
    kept.paint(painter, QRect(AreaAt, sizeAt(0)), stretches, keyOf(drawing), draw);
    const KeptDrawings::Holding first = kept.holding();
    const int callsToKeep = calls;
    for (int step = 1; step < Sizes; ++step)
        kept.paint(painter, QRect(AreaAt, sizeAt(step)), stretches, keyOf(drawing), draw);
    QCOMPARE(kept.holding().copies, 1);
    QCOMPARE(kept.holding().bytes, first.bytes);
    QCOMPARE(calls, callsToKeep);
    // The nine-patch, its margin included, is a few pieces long whatever the sizes painted.
    const int longest = 2 * KeptDrawings::PieceLength + KeptDrawings::WidenedMiddle + 4;
    QVERIFY2(first.bytes <= qint64(longest) * std::max(longest, Across + 4) * 4 * qRound(ratio * ratio),
             qPrintable(QString::number(first.bytes)));
}

void KeptDrawingTest::aDrawingThatIsNoNinePatchStaysBounded_data() {
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("shaded along, x%.0f", ratio) << Drawing::ShadedAlong << ratio;
        QTest::addRow("striped, x%.0f", ratio) << Drawing::Striped << ratio;
    }
}

// A drawing that changes with its length is kept whole per size, and a drag through many sizes forgets
// the oldest: the keeper never holds more than its bound, and what it lays down stays the drawing's own.
void KeptDrawingTest::aDrawingThatIsNoNinePatchStaysBounded() {
    QFETCH(Drawing, drawing);
    QFETCH(qreal, ratio);
    KeptDrawings kept;
    const KeptDrawings::Draw draw = drawingOf(drawing);
    for (int step = 0; step < 200; ++step) {
        const QRect area(AreaAt, QSize(40 + step, 30 + step % 13));
        QImage image = blankImage(imageSizeFor(area.size()), ratio);
        QImage own = image;
        {
            QPainter painter(&image);
            kept.paint(painter, area, Qt::Horizontal, keyOf(drawing), draw);
        }
        {
            QPainter painter(&own);
            draw(painter, area);
        }
        QVERIFY2(image == own,
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(firstDifference(image, own))));
        QVERIFY2(kept.holding().copies <= KeptDrawings::MostCopies, qPrintable(QString::number(step)));
        QVERIFY2(kept.holding().bytes <= KeptDrawings::MostBytes, qPrintable(QString::number(step)));
    }
    QVERIFY(kept.holding().copies > 1);
}

void KeptDrawingTest::manyKindsStayBoundedAndTheLatestAreKept_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Qt::Orientations>("stretches");
    QTest::addColumn<qreal>("ratio");
    // Small whole copies meet the bound on their number first, nine-patches the bound on their bytes.
    QTest::newRow("small whole copies") << QSize(4, 4) << Qt::Orientations() << 1.0;
    for (const qreal ratio : {1.0, 2.0})
        QTest::addRow("nine-patches, x%.0f", ratio)
            << QSize(40, 40) << Qt::Orientations(Qt::Horizontal | Qt::Vertical) << ratio;
}

// Drawings of many kinds (as many palettes or states) keep the keeper within its bound, and the ones used
// last are the ones it still holds.
void KeptDrawingTest::manyKindsStayBoundedAndTheLatestAreKept() {
    QFETCH(QSize, size);
    QFETCH(Qt::Orientations, stretches);
    QFETCH(qreal, ratio);
    KeptDrawings kept;
    int calls = 0;
    const KeptDrawings::Draw draw = drawingOf(Drawing::FramedBox, &calls);
    QImage image = blankImage(imageSizeFor(size), ratio);
    QPainter painter(&image);
    const QRect area(AreaAt, size);
    constexpr int Kinds = 3 * KeptDrawings::MostCopies;
    for (int kind = 0; kind < Kinds; ++kind) {
        kept.paint(painter, area, stretches, keyOf(Drawing::FramedBox, kind), draw);
        QVERIFY2(kept.holding().copies <= KeptDrawings::MostCopies &&
                     kept.holding().bytes <= KeptDrawings::MostBytes,
                 qPrintable(QString::number(kind)));
    }
    const qsizetype held = kept.holding().copies;
    QVERIFY(held > 1);
    if (!stretches)
        QCOMPARE(held, KeptDrawings::MostCopies);
    const int callsBefore = calls;
    for (int kind = Kinds - int(held); kind < Kinds; ++kind)
        kept.paint(painter, area, stretches, keyOf(Drawing::FramedBox, kind), draw);
    QCOMPARE(calls, callsBefore);
    kept.paint(painter, area, stretches, keyOf(Drawing::FramedBox, 0), draw);
    QVERIFY(calls > callsBefore);
    QCOMPARE(kept.holding().copies, held);
}

void KeptDrawingTest::drawsDirectlyWhereACopyWouldNotBeExact_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<std::function<void(QPainter &)>>("prepare");
    using Prepare = std::function<void(QPainter &)>;
    QTest::newRow("fractional ratio") << 1.5 << Prepare([](QPainter &) {});
    QTest::newRow("scaled painter") << 1.0 << Prepare([](QPainter &painter) { painter.scale(2, 2); });
    QTest::newRow("rotated painter") << 1.0 << Prepare([](QPainter &painter) { painter.rotate(90); });
    QTest::newRow("half a pixel off")
        << 2.0 << Prepare([](QPainter &painter) { painter.translate(0.25, 0); });
    QTest::newRow("translucent") << 1.0 << Prepare([](QPainter &painter) { painter.setOpacity(0.5); });
    QTest::newRow("another composition")
        << 1.0
        << Prepare([](QPainter &painter) { painter.setCompositionMode(QPainter::CompositionMode_Plus); });
}

// Where a copy laid down would not be what the drawing makes on this painter, the keeper draws directly
// every time and keeps nothing.
void KeptDrawingTest::drawsDirectlyWhereACopyWouldNotBeExact() {
    QFETCH(qreal, ratio);
    QFETCH(std::function<void(QPainter &)>, prepare);
    KeptDrawings kept;
    int calls = 0;
    const KeptDrawings::Draw draw = drawingOf(Drawing::FramedBox, &calls);
    QImage image = blankImage(QSize(100, 100), ratio);
    QPainter painter(&image);
    prepare(painter);
    for (int paint = 1; paint <= 2; ++paint) {
        kept.paint(painter, QRect(AreaAt, QSize(30, 30)), Qt::Horizontal | Qt::Vertical,
                   keyOf(Drawing::FramedBox), draw);
        QCOMPARE(calls, paint);
    }
    QCOMPARE(kept.holding().copies, 0);
}

// A program that turns the pixmap cache off gets every drawing drawn directly.
void KeptDrawingTest::keepsNothingWhenThePixmapCacheIsOff() {
    QPixmapCache::setCacheLimit(0);
    KeptDrawings kept;
    int calls = 0;
    const KeptDrawings::Draw draw = drawingOf(Drawing::FramedBox, &calls);
    QImage image = blankImage(QSize(100, 100), 1);
    QPainter painter(&image);
    for (const Qt::Orientations stretches :
         {Qt::Orientations(Qt::Horizontal | Qt::Vertical), Qt::Orientations()})
        kept.paint(painter, QRect(AreaAt, QSize(30, 30)), stretches, keyOf(Drawing::FramedBox), draw);
    QCOMPARE(calls, 2);
    QCOMPARE(kept.holding().copies, 0);
    QCOMPARE(kept.holding().bytes, 0);
}

// A drawing stretched along only, in an area far thicker across than any copy the keeper may hold (a tab
// made millions of pixels high): drawn directly, once, and never into a copy, which would be as thick.
void KeptDrawingTest::aNinePatchTooLargeAcrossIsDrawnDirectly() {
    KeptDrawings kept;
    int calls = 0;
    const KeptDrawings::Draw draw = drawingOf(Drawing::ShadedAcross, &calls);
    const QRect area(AreaAt, QSize(40, 100000));
    QImage image = blankImage(QSize(60, 60), 1.0);
    QImage own = image;
    {
        QPainter painter(&image);
        kept.paint(painter, area, Qt::Horizontal, keyOf(Drawing::ShadedAcross), draw);
    }
    {
        QPainter painter(&own);
        draw(painter, area);
    }
    QCOMPARE(calls, 2); // once by the keeper, once for the comparison
    QCOMPARE(kept.holding().copies, 0);
    QVERIFY2(image == own, qPrintable(firstDifference(image, own)));
}

QTEST_MAIN(KeptDrawingTest)
#include "tst_keptdrawing.moc"
