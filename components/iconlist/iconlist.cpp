#include "mervane/iconlist/iconlist.h"

#include "iconimages.h"
#include "mervane/strip/memberspec.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace mervane {

namespace {

// Larger images are drawn from their vectors each time rather than kept.
constexpr int MaxCachedSide = 256;

constexpr strip::MemberSpec Members[] = {
    {strip::Member::ImageCount, "ImageCount", true, false, false, 0, 0},
};

} // namespace

IconList::IconList(QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_DontShowOnScreen);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void IconList::showEvent(QShowEvent *event) {
    // Never shown at run time, whatever the form asks.
    QWidget::showEvent(event);
    hide();
}

QVariant IconList::invoke(strip::Member member, strip::Access access, const QVariantList &arguments) {
    const auto &spec = strip::checkInvocation(Members, QStringLiteral("IconList"), member, access, arguments);
    switch (spec.member) {
    case strip::Member::ImageCount:
        return imageCount();
    default:
        break;
    }
    return {};
}

int IconList::imageCount() const {
    return iconimages::Count;
}

QSize IconList::imageSize() const {
    return {iconimages::GridSize, iconimages::GridSize};
}

// Drawing an image's vectors costs as much as the rest of a tab, and a strip draws the same few images over
// and over. So where the image lands on whole device pixels with no rotation, it is rendered once at exactly
// that device size and then copied: pixel for pixel as sharp as the vectors. Anywhere else (a fractional
// place at 150 %, a turned painter) the vectors are drawn directly.
void IconList::paintImage(QPainter &painter, int index, const QRectF &target) const {
    if (index < 0 || index >= iconimages::Count || target.isEmpty()) {
        return;
    }
    const QTransform transform = painter.deviceTransform();
    const QRectF device = transform.mapRect(target);
    const QRectF snapped(QPointF(std::round(device.x()), std::round(device.y())),
                         QSizeF(std::round(device.width()), std::round(device.height())));
    constexpr qreal Tolerance = 1e-3;
    const bool onWholePixels = transform.type() <= QTransform::TxScale && transform.m11() > 0 &&
                               transform.m22() > 0 && std::abs(device.x() - snapped.x()) < Tolerance &&
                               std::abs(device.y() - snapped.y()) < Tolerance &&
                               std::abs(device.width() - snapped.width()) < Tolerance &&
                               std::abs(device.height() - snapped.height()) < Tolerance;
    if (!onWholePixels || snapped.width() > MaxCachedSide || snapped.height() > MaxCachedSide) {
        paintVectors(painter, index, target);
        return;
    }
    const QImage &image = imageAtDeviceSize(index, snapped.size().toSize());
    painter.drawImage(target, image);
}

void IconList::paintVectors(QPainter &painter, int index, const QRectF &target) const {
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / iconimages::GridSize, target.height() / iconimages::GridSize);
    iconimages::paint(painter, index);
    painter.restore();
}

const QImage &IconList::imageAtDeviceSize(int index, QSize deviceSize) const {
    const quint64 key =
        (quint64(index) << 32) | (quint64(deviceSize.width()) << 16) | quint64(deviceSize.height());
    auto found = m_rendered.find(key);
    if (found == m_rendered.end()) {
        QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintVectors(painter, index, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
        painter.end();
        found = m_rendered.insert(key, image);
    }
    return *found;
}

QPixmap IconList::pixmap(int index, qreal devicePixelRatio) const {
    const int side = qRound(iconimages::GridSize * devicePixelRatio);
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintImage(painter, index, QRectF(0, 0, iconimages::GridSize, iconimages::GridSize));
    return pixmap;
}

} // namespace mervane
