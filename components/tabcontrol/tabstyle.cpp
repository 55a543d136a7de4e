#include "components/tabcontrol/tabstyle.h"

#include "components/tabcontrol/devstudiostyle.h"
#include "components/tabcontrol/flatstyle.h"
#include "components/tabcontrol/standardstyle.h"
#include "components/tabcontrol/tabstyleparts.h"
#include "strip/failure.h"
#include "strip/imagesource.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tabcontrol {

std::unique_ptr<TabStyle> makeTabStyle(DrawStyle style, const QWidget &widget) {
    switch (style) {
    case DrawStyle::Standard:
        return std::make_unique<StandardStyle>(widget);
    case DrawStyle::Flat:
        return std::make_unique<FlatStyle>(widget);
    case DrawStyle::DevStudio:
        return std::make_unique<DevStudioStyle>(widget);
    }
    throw strip::Failure(
        QStringLiteral("Unknown drawing style %1: the styles are 0 (standard), 1 (flat) and 2 (DevStudio)")
            .arg(static_cast<int>(style)));
}

QColor TabStyle::colour(QPalette::ColorRole role) const {
    return widget().palette().color(parts::colourGroup(widget()), role);
}

namespace parts {

SavedPainter::SavedPainter(QPainter &painter)
    : m_painter(painter) {
    m_painter.save();
}

SavedPainter::~SavedPainter() {
    m_painter.restore();
}

namespace {

// Rounds a rectangle's edges to device pixel boundaries. Only for transforms that keep edges parallel to the
// axes (translation and scale); anything else is left to the painter as it is.
QRectF snappedToDevicePixels(const QPainter &painter, const QRect &rect) {
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || !toDevice.isInvertible())
        return rect;
    const QRectF device = toDevice.mapRect(QRectF(rect));
    const qreal left = std::round(device.left());
    const qreal top = std::round(device.top());
    // A line thinner than a device pixel would vanish; keep it one device pixel thick.
    const qreal right = std::max(left + 1, std::round(device.right()));
    const qreal bottom = std::max(top + 1, std::round(device.bottom()));
    return toDevice.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
}

// The frame a tab's content is laid out in: x runs in reading order along the strip, y across it. On the left
// edge the frame is turned a quarter counter-clockwise (text reads upwards), on the right a quarter
// clockwise.
QTransform readingFrame(const QRect &tab, Edge edge) {
    QTransform frame;
    switch (edge) {
    case Edge::Left:
        frame.translate(tab.left(), tab.top() + tab.height());
        frame.rotate(-90);
        break;
    case Edge::Right:
        frame.translate(tab.left() + tab.width(), tab.top());
        frame.rotate(90);
        break;
    case Edge::Top:
    case Edge::Bottom:
        frame.translate(tab.left(), tab.top());
        break;
    }
    return frame;
}

// Fits a tab's text into `room` pixels, unless `caption` already holds it fitted for the same text, font and
// room: eliding and laying the text out are what a repaint would otherwise spend most of its time on.
const PreparedCaption &preparedCaption(PreparedCaption &caption, const QString &text, const QFont &font,
                                       int room) {
    if (caption.room == room && caption.source == text && caption.font == font)
        return caption;
    caption.source = text;
    caption.font = font;
    caption.room = room;
    caption.width = 0;
    QString shown;
    if (room > 0 && !text.isEmpty()) {
        const QFontMetrics fontMetrics(font);
        // The strip measures captions in whole pixels; a caption that fits by that measure is drawn whole,
        // even though its exact advance may run a fraction of a pixel into the padding.
        const int fullWidth = fontMetrics.horizontalAdvance(text);
        shown =
            fullWidth <= room ? text : fontMetrics.elidedText(text, Qt::ElideRight, room, Qt::TextSingleLine);
        caption.width = shown.isEmpty() ? 0 : std::min(room, fontMetrics.horizontalAdvance(shown));
    }
    caption.text.setTextFormat(Qt::PlainText);
    caption.text.setText(shown);
    caption.text.prepare(QTransform(), font);
    return caption;
}

// Where a caption's line starts across the tab: centred in the tab's thickness, as a single line of text
// aligned to the vertical centre of the tab is.
qreal captionTop(const QFont &font, int thickness) {
    const QFontMetricsF fontMetrics(font);
    return (thickness - (fontMetrics.ascent() + fontMetrics.descent())) / 2;
}

bool showsIcon(const TabPaintInfo &tab, const strip::ImageSource *images) {
    return images != nullptr && tab.iconIndex >= 0 && tab.iconIndex < images->imageCount();
}

} // namespace

void fillOnGrid(QPainter &painter, const QRect &rect, const QColor &colour) {
    if (rect.isEmpty())
        return;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(snappedToDevicePixels(painter, rect), colour);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

TabFrame::TabFrame(const QRect &tabRect, Edge edge)
    : m_tab(tabRect)
    , m_edge(edge)
    , m_along(isVertical(edge) ? tabRect.height() : tabRect.width())
    , m_across(isVertical(edge) ? tabRect.width() : tabRect.height()) {}

QRect TabFrame::toWidget(const QRect &local) const {
    const QPoint origin = m_tab.topLeft();
    switch (m_edge) {
    case Edge::Top:
        return local.translated(origin);
    case Edge::Bottom:
        return {origin.x() + local.x(), origin.y() + m_across - local.y() - local.height(), local.width(),
                local.height()};
    case Edge::Left:
        return {origin.x() + local.y(), origin.y() + local.x(), local.height(), local.width()};
    case Edge::Right:
        return {origin.x() + m_across - local.y() - local.height(), origin.y() + local.x(), local.height(),
                local.width()};
    }
    return local.translated(origin);
}

QPalette::ColorGroup colourGroup(const QWidget &widget) {
    if (!widget.isEnabled())
        return QPalette::Disabled;
    return widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

QColor mixed(const QColor &a, const QColor &b, qreal amount) {
    const qreal keep = 1 - amount;
    return QColor::fromRgbF(static_cast<float>(a.redF() * keep + b.redF() * amount),
                            static_cast<float>(a.greenF() * keep + b.greenF() * amount),
                            static_cast<float>(a.blueF() * keep + b.blueF() * amount),
                            static_cast<float>(a.alphaF() * keep + b.alphaF() * amount));
}

LayoutMetrics metricsFromFont(const QFont &font, const FontProportions &proportions) {
    const QFontMetrics fontMetrics(font);
    const int contentThickness = std::max(fontMetrics.height(), IconExtent);
    LayoutMetrics m;
    m.rowThickness = contentThickness + 2 * proportions.marginAcross;
    // Half a line of space at each end keeps captions from crowding their borders at every font size.
    m.paddingAlong = std::max(proportions.minimumPadding, fontMetrics.height() / 2);
    m.iconExtent = IconExtent;
    m.iconGap = IconGap;
    // A tab without caption or icon still shows as a square.
    m.minimumTabExtent = m.rowThickness;
    m.selectedRaise = proportions.selectedRaise;
    m.frameWidth = proportions.frameWidth;
    m.buttonGap = proportions.buttonGap;
    m.buttonPageGap = proportions.buttonPageGap;
    m.arrowExtent = proportions.arrowExtent;
    return m;
}

QRect paintIconAndCaption(QPainter &painter, const TabPaintInfo &tab, const StripLook &look,
                          const QFont &font, const strip::ImageSource *images, const ContentLook &content) {
    if (tab.rect.isEmpty())
        return {};
    const SavedPainter saved(painter);
    painter.translate(content.shift);

    const bool vertical = isVertical(look.edge);
    const int length = vertical ? tab.rect.height() : tab.rect.width();
    const int thickness = vertical ? tab.rect.width() : tab.rect.height();
    const bool icon = showsIcon(tab, images);
    const int iconPart = icon ? IconExtent + IconGap : 0;
    const int captionRoom = length - 2 * std::max(0, content.paddingAlong) - iconPart;

    const QFontMetrics fontMetrics(font);
    PreparedCaption unkept;
    const PreparedCaption &caption =
        preparedCaption(tab.caption ? *tab.caption : unkept, tab.text, font, std::max(0, captionRoom));
    const int captionWidth = caption.width;
    const int contentLength =
        (icon ? IconExtent : 0) + (icon && captionWidth > 0 ? IconGap : 0) + captionWidth;
    const int start = std::max(0, (length - contentLength) / 2);

    const QTransform frame = readingFrame(tab.rect, look.edge);
    QRect box; // reading frame
    if (icon) {
        // Mapped to the widget but painted upright, straight into this painter: the image source draws it at
        // the device's own resolution.
        const QRect local(start, (thickness - IconExtent) / 2, IconExtent, IconExtent);
        images->paintImage(painter, tab.iconIndex, frame.mapRect(QRectF(local)));
        box = local;
    }
    if (captionWidth > 0) {
        const int captionStart = start + (icon ? IconExtent + IconGap : 0);
        box |=
            QRect(captionStart, (thickness - fontMetrics.height()) / 2, captionWidth, fontMetrics.height());
        painter.setTransform(frame, true);
        painter.setFont(font);
        painter.setPen(content.text);
        painter.drawStaticText(QPointF(captionStart, captionTop(font, thickness)), caption.text);
    }
    if (box.isEmpty())
        return {};
    return frame.mapRect(QRectF(box)).toRect().translated(content.shift);
}

QRect focusRect(const TabPaintInfo &tab, Edge edge, const QRect &contentBox) {
    const QRect room = tab.rect.adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset);
    if (!room.isValid())
        return {};
    if (contentBox.isEmpty())
        return room;
    const int sideways = isVertical(edge) ? FocusPaddingAcross : FocusPaddingAlong;
    const int upDown = isVertical(edge) ? FocusPaddingAlong : FocusPaddingAcross;
    return contentBox.adjusted(-sideways, -upDown, sideways, upDown).intersected(room);
}

void paintDottedFrame(QPainter &painter, const QRect &rect, const QColor &colour) {
    if (rect.isEmpty())
        return;
    const SavedPainter saved(painter);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    // Through the pixel centres, so that a one-pixel pen covers exactly one row of logical pixels.
    const QRectF centres = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawLine(centres.topLeft(), centres.topRight());
    painter.drawLine(centres.topRight(), centres.bottomRight());
    painter.drawLine(centres.bottomRight(), centres.bottomLeft());
    painter.drawLine(centres.bottomLeft(), centres.topLeft());
}

void paintFrame(QPainter &painter, const QRect &rect, const QColor &colour) {
    if (rect.isEmpty())
        return;
    fillOnGrid(painter, {rect.left(), rect.top(), rect.width(), 1}, colour);
    fillOnGrid(painter, {rect.left(), rect.bottom(), rect.width(), 1}, colour);
    fillOnGrid(painter, {rect.left(), rect.top(), 1, rect.height()}, colour);
    fillOnGrid(painter, {rect.right(), rect.top(), 1, rect.height()}, colour);
}

} // namespace parts
} // namespace tabcontrol
