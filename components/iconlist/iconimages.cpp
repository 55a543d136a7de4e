#include "iconimages.h"

#include <QPainter>
#include <QPainterPath>

namespace iconimages {

namespace {

const QColor Ink(0x20, 0x28, 0x38);

// A sheet of paper with lines of text: the editor.
void paintPage(QPainter &p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(0x2F, 0x6F, 0xD0), 1));
    for (double y = 4.5; y < 13; y += 2) {
        p.drawLine(QPointF(5, y), QPointF(11, y));
    }
}

// A painter's palette: formatting.
void paintPalette(QPainter &p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(0xE8, 0xC8, 0x90));
    p.drawEllipse(QRectF(1.5, 2.5, 13, 11));
    const QColor dots[] = {QColor(0xD0, 0x30, 0x30), QColor(0x30, 0x90, 0x30), QColor(0x30, 0x50, 0xD0),
                           QColor(0xF0, 0xC0, 0x10)};
    const QPointF centres[] = {{5, 6}, {8.5, 5}, {11.5, 7}, {10.5, 10.5}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(dots[i]);
        p.drawEllipse(centres[i], 1.5, 1.5);
    }
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(QPointF(5.5, 10), 1.5, 1.5);
}

// A gear: general settings.
void paintGear(QPainter &p) {
    QPainterPath teeth;
    const QPointF centre(8, 8);
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(i * 45.0);
        teeth.addPolygon(turn.map(QPolygonF(QRectF(-1.5, -7, 3, 3))));
    }
    teeth.addEllipse(centre, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x60, 0x70, 0x88));
    p.drawPath(teeth.simplified());
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawEllipse(centre, 2, 2);
}

// A window with a panel docked on its left: docking.
void paintDock(QPainter &p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x6F, 0xD0));
    p.drawRect(QRectF(2, 3, 12, 2));
    p.setBrush(QColor(0x9C, 0xC4, 0xF0));
    p.drawRect(QRectF(2, 5, 4, 8));
}

// A globe: the environment.
void paintGlobe(QPainter &p) {
    const QRectF ball(1.5, 1.5, 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x90, 0xE0));
    p.drawEllipse(ball);
    QPainterPath land;
    land.moveTo(4, 4);
    land.cubicTo(7, 3, 8, 6, 6, 8);
    land.cubicTo(5, 10, 7, 12, 5, 13);
    land.cubicTo(3, 11, 2, 7, 4, 4);
    land.moveTo(10, 6);
    land.cubicTo(13, 6, 14, 9, 12, 11);
    land.cubicTo(10, 12, 9, 9, 10, 6);
    p.setBrush(QColor(0x38, 0xA0, 0x48));
    // The land is cut to the ball within whatever clip the caller set, which stays as it was afterwards.
    p.save();
    p.setClipRegion(QRegion(ball.toAlignedRect(), QRegion::Ellipse), Qt::IntersectClip);
    p.drawPath(land);
    p.restore();
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ball);
}

// A lightning bolt: advanced settings.
void paintBolt(QPainter &p) {
    const QPolygonF bolt{{{9.5, 0.5}, {3, 9}, {7.5, 9}, {6, 15.5}, {13, 6.5}, {8.5, 6.5}, {9.5, 0.5}}};
    p.setPen(QPen(QColor(0x90, 0x60, 0x00), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xF8, 0xC8, 0x20));
    p.drawPolygon(bolt);
}

} // namespace

void paint(QPainter &painter, int index) {
    using Painter = void (*)(QPainter &);
    static constexpr Painter painters[Count] = {paintPage, paintPalette, paintGear,
                                                paintDock, paintGlobe,   paintBolt};
    if (index < 0 || index >= Count) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painters[index](painter);
    painter.restore();
}

} // namespace iconimages
