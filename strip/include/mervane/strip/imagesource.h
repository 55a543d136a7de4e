#pragma once

#include <QObject>
#include <QRectF>

class QPainter;

namespace strip {

// What the strip needs of an icon list to draw tab icons: how many images there are, their size in
// device-independent pixels, and a way to paint one at device resolution into a painter.
class ImageSource {
public:
    virtual ~ImageSource() = default;

    virtual int imageCount() const = 0;
    virtual QSize imageSize() const = 0;
    // Paints image index (0-based) into target; an index outside 0..imageCount()-1 paints nothing.
    virtual void paintImage(QPainter &painter, int index, const QRectF &target) const = 0;
};

} // namespace strip

#define StripImageSource_iid "org.mervane.strip.ImageSource/1"
Q_DECLARE_INTERFACE(strip::ImageSource, StripImageSource_iid)
