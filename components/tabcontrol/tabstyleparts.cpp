#include "tabstyleparts.h"

#include "mervane/strip/imagesource.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStaticText>
#include <QStyle>
#include <QStyleOption>
#include <QTransform>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace tabcontrol {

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

// The frame a caption's line is drawn in: x runs in reading order along the line, y across it. On the left
// edge the frame is turned a quarter counter-clockwise (text reads upwards), on the right a quarter
// clockwise.
QTransform readingFrame(const QRect &line, Edge edge) {
    QTransform frame;
    switch (edge) {
    case Edge::Left:
        frame.translate(line.left(), line.top() + line.height());
        frame.rotate(-90);
        break;
    case Edge::Right:
        frame.translate(line.left() + line.width(), line.top());
        frame.rotate(90);
        break;
    case Edge::Top:
    case Edge::Bottom:
        frame.translate(line.left(), line.top());
        break;
    }
    return frame;
}

bool hasAccessKeyMarks(const QString &text) {
    return text.contains(QLatin1Char('&'));
}

// A last "&" with nothing after it marks nothing and is shown, as the strip measured it; drawing with
// mnemonics would drop it, so it is doubled into a literal "&".
QString withLoneMarkShown(const QString &text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (i + 1 == text.size())
            return text + QLatin1Char('&');
        ++i; // the marked character, or the second "&" of "&&"
    }
    return text;
}

// Fits a tab's text into the room the layout gave its caption, unless `caption` already holds it fitted for
// the same text, font and room: eliding and laying the text out are what a repaint would otherwise spend
// most of its time on. Only a caption the layout found too long is elided; one that fits by the strip's
// whole-pixel measure is drawn whole, even where its exact advance runs a fraction of a pixel past its room.
const PreparedCaption &preparedCaption(PreparedCaption &caption, const TabPaintInfo &tab, const QFont &font) {
    const int room = std::max(0, tab.captionWidth);
    if (caption.room == room && caption.elided == tab.elided && caption.mode == tab.elideMode &&
        caption.source == tab.text && caption.font == font)
        return caption;
    caption.source = tab.text;
    caption.font = font;
    caption.room = room;
    caption.elided = tab.elided;
    caption.mode = tab.elideMode;
    caption.shown.clear();
    if (room > 0 && !tab.text.isEmpty()) {
        // Eliding with Qt::TextShowMnemonic measures the text without its marks and keeps them in what it
        // returns, so the access key stays marked in an elided caption.
        // Qt::ElideNone keeps the whole text, which the caption's line then cuts off.
        caption.shown =
            tab.elided && tab.elideMode != Qt::ElideNone
                ? QFontMetrics(font).elidedText(tab.text, tab.elideMode, room, Qt::TextShowMnemonic)
                : tab.text;
    }
    caption.text = QStaticText();
    if (hasAccessKeyMarks(caption.shown)) {
        caption.shown = withLoneMarkShown(caption.shown);
    } else {
        caption.text.setTextFormat(Qt::PlainText);
        caption.text.setText(caption.shown);
        caption.text.prepare(QTransform(), font);
    }
    return caption;
}

// How the platform style shows access keys: underlined, or hidden until asked for (then the mark is left out
// of the drawing altogether).
int accessKeyFlag(const QWidget &widget) {
    QStyleOption option;
    option.initFrom(&widget);
    return widget.style()->styleHint(QStyle::SH_UnderlineShortcut, &option, &widget) ? Qt::TextShowMnemonic
                                                                                     : Qt::TextHideMnemonic;
}

void paintCaption(QPainter &painter, const TabPaintInfo &tab, const StripLook &look, const QWidget &widget,
                  const ContentLook &content) {
    if (tab.captionRect.isEmpty() || tab.captionWidth <= 0 || tab.text.isEmpty())
        return;
    const QFont font = widget.font();
    PreparedCaption unkept;
    const PreparedCaption &caption = preparedCaption(tab.caption ? *tab.caption : unkept, tab, font);
    if (caption.shown.isEmpty())
        return;
    const QRect line = tab.captionRect.translated(content.shift);
    const bool vertical = isVertical(look.edge);
    const int along = vertical ? line.height() : line.width();
    const int across = vertical ? line.width() : line.height();
    // The line is as thick as the font is high; the text sits centred in it, as a single line of text aligned
    // to the vertical centre does.
    const QFontMetricsF fontMetrics(font);
    const qreal top = (across - (fontMetrics.ascent() + fontMetrics.descent())) / 2;

    const SavedPainter saved(painter);
    if (tab.elided && tab.elideMode == Qt::ElideNone)
        painter.setClipRect(line, Qt::IntersectClip);
    painter.setTransform(readingFrame(line, look.edge), true);
    painter.setFont(font);
    painter.setPen(content.text);
    if (hasAccessKeyMarks(caption.shown)) {
        // A caption with an access key: drawn by the text engine, which underlines or hides the mark.
        painter.drawText(QRectF(0, top, along, across - top),
                         Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
                             Qt::TextDontClip | accessKeyFlag(widget),
                         caption.shown);
    } else {
        painter.drawStaticText(QPointF(0, top), caption.text);
    }
}

// The icon drawn into a pixmap at the device's resolution, then made into its disabled version by the
// platform style, as a disabled tool button's icon is.
// The drawing is at most LargestDisabledIcon device pixels on its longer side: an icon drawn larger (a
// delegate's rectangle, a painter scaled up) is drawn from that and scaled, rather than from a pixmap as
// large as the painter's scale makes it.
constexpr qreal LargestDisabledIcon = 1024;

void paintDisabledIcon(QPainter &painter, const QWidget &widget, const strip::ImageSource &images, int index,
                       const QRectF &target) {
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    const qreal longest = std::max(target.width(), target.height()) * (scale > 0 ? scale : 1);
    const qreal ratio =
        (scale > 0 ? scale : 1) * (longest > LargestDisabledIcon ? LargestDisabledIcon / longest : 1);
    QPixmap drawing(QSize(qCeil(target.width() * ratio), qCeil(target.height() * ratio)));
    if (drawing.isNull())
        return;
    drawing.setDevicePixelRatio(ratio);
    drawing.fill(Qt::transparent);
    {
        QPainter onDrawing(&drawing);
        images.paintImage(onDrawing, index, QRectF(QPointF(0, 0), target.size()));
    }
    QStyleOption option;
    option.initFrom(&widget);
    QPixmap disabled = widget.style()->generatedIconPixmap(QIcon::Disabled, drawing, &option);
    disabled.setDevicePixelRatio(ratio);
    painter.drawPixmap(target, disabled, QRectF(disabled.rect()));
}

void paintIcon(QPainter &painter, const TabPaintInfo &tab, const QWidget &widget,
               const strip::ImageSource *images, const ContentLook &content) {
    const bool enabled = widget.isEnabled() && !tab.disabled;
    if (!tab.icon.isNull()) {
        // The tab's own icon wins over the icon list's image.
        if (!tab.iconRect.isEmpty())
            tab.icon.paint(&painter, tab.iconRect.translated(content.shift), Qt::AlignCenter,
                           enabled ? QIcon::Normal : QIcon::Disabled);
        return;
    }
    if (images == nullptr || tab.iconRect.isEmpty() || tab.iconIndex < 0 ||
        tab.iconIndex >= images->imageCount())
        return;
    const QRectF target(tab.iconRect.translated(content.shift));
    if (enabled)
        images->paintImage(painter, tab.iconIndex, target);
    else
        paintDisabledIcon(painter, widget, *images, tab.iconIndex, target);
}

qreal relativeLuminance(const QColor &colour) {
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// A colour as an eight-bit image stores it, which is what contrast is judged on.
QColor inEightBits(const QColor &colour) {
    return QColor(colour.rgb());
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

QColor mixed(const QColor &a, const QColor &b, qreal amount) {
    const qreal keep = 1 - amount;
    return QColor::fromRgbF(static_cast<float>(a.redF() * keep + b.redF() * amount),
                            static_cast<float>(a.greenF() * keep + b.greenF() * amount),
                            static_cast<float>(a.blueF() * keep + b.blueF() * amount),
                            static_cast<float>(a.alphaF() * keep + b.alphaF() * amount));
}

qreal contrastRatio(const QColor &a, const QColor &b) {
    const qreal first = relativeLuminance(a);
    const qreal second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor recededText(const QColor &text, const QColor &background, qreal amount, qreal minimumContrast) {
    // Judged on the colour one step of an eight-bit channel closer to the background still, which is as far
    // as the rasteriser's rounding may move the pen's colour on its way into the pixels.
    const auto enough = [&](qreal towards) {
        const QColor mix = inEightBits(mixed(text, background, towards));
        const auto stepCloser = [](int channel, int target) {
            return channel + (target > channel) - (target < channel);
        };
        const QColor closer(stepCloser(mix.red(), background.red()),
                            stepCloser(mix.green(), background.green()),
                            stepCloser(mix.blue(), background.blue()));
        return contrastRatio(closer, background) >= minimumContrast;
    };
    if (enough(amount))
        return inEightBits(mixed(text, background, amount));
    if (!enough(0))
        return text;
    // The furthest mix that still has the contrast, to well under one step of an eight-bit channel.
    qreal kept = 0;
    qreal refused = amount;
    for (int step = 0; step < 16; ++step) {
        const qreal middle = (kept + refused) / 2;
        (enough(middle) ? kept : refused) = middle;
    }
    return inEightBits(mixed(text, background, kept));
}

void setSharedMetrics(LayoutMetrics &metrics, const QFont &font, const StripLook &look, int separatorWidth) {
    metrics.iconExtent = iconExtentOf(look);
    metrics.closeButtonExtent = CloseButtonExtent;
    metrics.iconGap = IconGap;
    metrics.captionHeight = QFontMetrics(font).height();
    metrics.focusPaddingAlong = FocusPaddingAlong;
    metrics.focusPaddingAcross = FocusPaddingAcross;
    metrics.focusInset = FocusInset;
    metrics.separatorWidth = separatorWidth;
    metrics.separatorInset = SeparatorInset;
    // The separator is centred in the gap after its button, with air on both sides of it.
    if (showsSeparators(look))
        metrics.buttonGap = std::max(metrics.buttonGap, separatorWidth + 2 * SeparatorAir);
}

namespace {

// What a close button needs across the tab: nothing when the tabs have none.
int closeSide(const StripLook &look) {
    return look.closeButtons ? CloseButtonExtent : 0;
}

} // namespace

LayoutMetrics metricsFromFont(const QFont &font, const StripLook &look, const FontProportions &proportions) {
    const QFontMetrics fontMetrics(font);
    const int contentThickness = std::max({fontMetrics.height(), iconExtentOf(look), closeSide(look)});
    LayoutMetrics m;
    m.rowThickness = contentThickness + 2 * proportions.marginAcross;
    // Half a line of space at each end keeps captions from crowding their borders at every font size.
    m.paddingAlong = std::max(proportions.minimumPadding, fontMetrics.height() / 2);
    // A tab without caption or icon still shows as a square.
    m.minimumTabExtent = m.rowThickness;
    m.selectedRaise = proportions.selectedRaise;
    m.frameWidth = proportions.frameWidth;
    m.buttonGap = proportions.buttonGap;
    m.buttonPageGap = proportions.buttonPageGap;
    m.arrowExtent = proportions.arrowExtent;
    setSharedMetrics(m, font, look, proportions.separatorWidth);
    return m;
}

void paintContent(QPainter &painter, const TabPaintInfo &tab, const StripLook &look, const QWidget &widget,
                  const strip::ImageSource *images, const ContentLook &content) {
    // A tab of its own colour keeps it; a disabled tab is greyed as a disabled strip's text is.
    ContentLook own = content;
    if (tab.disabled)
        own.text = widget.palette().color(QPalette::Disabled,
                                          look.buttons ? QPalette::ButtonText : QPalette::WindowText);
    else if (tab.textColour.isValid())
        own.text = tab.textColour;
    // The caption first: the icon may be drawn by a program's own code (an icon engine, an icon list) that
    // changes the strip, after which the caption the strip prepared may be gone.
    paintCaption(painter, tab, look, widget, own);
    paintIcon(painter, tab, widget, images, own);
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
