/*
 * Draws an icon with QPainter on demand instead of loading images. benchIcon hands a stateless
 * engine to QIcon; Qt then asks it either to paint straight into a rectangle or to render a
 * pixmap, and both paths end in paintIcon, which maps the drawing grid onto the target rectangle.
 */
#include "bench/benchicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// The drawing is made on a 32 x 32 grid and scaled to the size asked for.
constexpr qreal GridSize = 32;

const QColor PageFill(0xF4, 0xF8, 0xFF);
const QColor Outline(0x2B, 0x4C, 0x7E);
const QColor BackTabFill(0xB8, 0xC4, 0xD6);
const QColor LogLine(0x5A, 0x7D, 0xB0);

void paintTab(QPainter &painter, const QRectF &tab, const QColor &fill) {
    painter.setBrush(fill);
    painter.drawRoundedRect(tab, 1.5, 1.5);
}

// Works from back to front, so later shapes cover parts of earlier ones. The painter may belong to
// the caller, so save and restore bracket all changes to its transform, pen, brush and hints.
void paintIcon(QPainter &painter, const QRect &rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    // A 64 x 64 rectangle gives a factor of 2, which also turns the 1.5 unit outline into 3
    // pixels. The two axes scale separately, so a rectangle that is not square stretches the
    // drawing.
    painter.scale(rect.width() / GridSize, rect.height() / GridSize);

    QPen outline(Outline, 1.5);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);

    // Two tabs behind, then the page, then the selected tab joined to the page.
    paintTab(painter, QRectF(13.5, 6.5, 8, 6), BackTabFill);
    paintTab(painter, QRectF(21.5, 6.5, 8, 6), BackTabFill);
    painter.setBrush(PageFill);
    painter.drawRoundedRect(QRectF(2.5, 11.5, 27, 18), 1.5, 1.5);
    paintTab(painter, QRectF(2.5, 4.5, 11, 9), PageFill);
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(3.25, 10.5, 9.5, 2));

    // The log's lines on the page.
    painter.setPen(QPen(LogLine, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7, 17), QPointF(24, 17));
    painter.drawLine(QPointF(7, 21), QPointF(20, 21));
    painter.drawLine(QPointF(7, 25), QPointF(22, 25));
    painter.restore();
}

class BenchIconEngine : public QIconEngine {
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        (void)mode;
        (void)state;
        paintIcon(*painter, rect);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pixmap(size * scale);
        // A new QPixmap holds undefined pixels, and the drawing leaves parts of the square
        // uncovered.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        painter.end();
        // Set only after painting, so the drawing works in device pixels: 16 x 16 at scale 2 is
        // painted as 32 x 32 and then counts as 16 x 16.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }

    QIconEngine *clone() const override { return new BenchIconEngine; }
    QString key() const override { return QStringLiteral("mervane.bench"); }
};

} // namespace

QIcon benchIcon() {
    return QIcon(new BenchIconEngine);
}
