#pragma once

#include "mervane/mervanetabs_export.h"

#include <QObject>
#include <QRectF>

class QPainter;

namespace strip {

/// \brief What the strip needs of an icon list to draw tab icons.
///
/// How many images there are, their size in device-independent pixels, and a way to paint one at device
/// resolution into a painter. Any QObject that implements it (and names it in Q_INTERFACES) can be handed
/// to mervane::TabControl::setIconList().
class MERVANE_TABS_EXPORT ImageSource {
public:
    virtual ~ImageSource() = default;

    /// The number of images.
    virtual int imageCount() const = 0;
    /// The size of every image in device-independent pixels.
    virtual QSize imageSize() const = 0;
    /// Paints image \p index (0-based) into \p target; an index outside 0..imageCount()-1 paints nothing.
    /// The tab strip calls it while it paints: it may change the strip (the paint ends and starts again from
    /// the new state) but must not delete it; an exception thrown here costs only the tab being drawn.
    virtual void paintImage(QPainter &painter, int index, const QRectF &target) const = 0;
};

} // namespace strip

/// The interface identifier by which qobject_cast reaches strip::ImageSource.
#define StripImageSource_iid "org.mervane.strip.ImageSource/1"
Q_DECLARE_INTERFACE(strip::ImageSource, StripImageSource_iid)
