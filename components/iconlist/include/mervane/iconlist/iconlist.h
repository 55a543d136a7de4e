#pragma once

#include "mervane/mervanetabs_export.h"
#include "mervane/strip/dispatchable.h"
#include "mervane/strip/imagesource.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace mervane {

/// \brief The icon list: six built-in images that a tab strip draws as its tab icons.
///
/// It sits on a form like any other control but is never shown. It reports its image count through the
/// late-bound entry point and is handed to the strip as a whole (TabControl::setIconList()); the strip draws
/// its images through strip::ImageSource, at device resolution.
class MERVANE_TABS_EXPORT IconList : public QWidget, public strip::Dispatchable, public strip::ImageSource {
    Q_OBJECT
    Q_INTERFACES(strip::Dispatchable strip::ImageSource)

public:
    /// The six images, hidden.
    explicit IconList(QWidget *parent = nullptr);

    /// The late-bound entry point: reads the image count (see strip::Dispatchable).
    QVariant invoke(strip::Member member, strip::Access access, const QVariantList &arguments) override;

    /// The number of images: six.
    int imageCount() const override;
    /// The size of every image in device-independent pixels.
    QSize imageSize() const override;
    /// Paints image \p index (0-based) into \p target at the painter's device resolution; an index outside
    /// 0..imageCount()-1 paints nothing.
    void paintImage(QPainter &painter, int index, const QRectF &target) const override;

    /// One image as a pixmap at the given device pixel ratio, for places that want a bitmap (window icons).
    QPixmap pixmap(int index, qreal devicePixelRatio) const;

protected:
    /// Hides the list again: it is never shown, whatever the form asks.
    void showEvent(QShowEvent *event) override;

private:
    void paintVectors(QPainter &painter, int index, const QRectF &target) const;
    const QImage &imageAtDeviceSize(int index, QSize deviceSize) const;

    // Each image as drawn at a device size it was asked for: index and size -> the rendered image.
    mutable QHash<quint64, QImage> m_rendered;
};

} // namespace mervane
