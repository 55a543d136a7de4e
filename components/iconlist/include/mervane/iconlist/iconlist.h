#pragma once

#include "mervane/strip/dispatchable.h"
#include "mervane/strip/imagesource.h"

#include <QHash>
#include <QImage>
#include <QWidget>

// The icon list: six built-in images that a tab strip draws as its tab icons. It sits on a form like any
// other control but is never shown. It reports its image count through the late-bound entry point and is
// handed to the strip as a whole; the strip draws its images through strip::ImageSource, at device
// resolution.
class IconList : public QWidget, public strip::Dispatchable, public strip::ImageSource {
    Q_OBJECT
    Q_INTERFACES(strip::Dispatchable strip::ImageSource)

public:
    explicit IconList(QWidget *parent = nullptr);

    QVariant invoke(strip::Member member, strip::Access access, const QVariantList &arguments) override;

    int imageCount() const override;
    QSize imageSize() const override;
    void paintImage(QPainter &painter, int index, const QRectF &target) const override;

    // One image as a pixmap at the given device pixel ratio, for places that want a bitmap (window icons).
    QPixmap pixmap(int index, qreal devicePixelRatio) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paintVectors(QPainter &painter, int index, const QRectF &target) const;
    const QImage &imageAtDeviceSize(int index, QSize deviceSize) const;

    // Each image as drawn at a device size it was asked for: index and size -> the rendered image.
    mutable QHash<quint64, QImage> m_rendered;
};
