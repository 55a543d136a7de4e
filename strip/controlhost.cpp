#include "mervane/strip/controlhost.h"

#include "mervane/strip/failure.h"
#include "mervane/strip/twips.h"

#include <QWidget>

#include <cmath>

namespace strip {

namespace {

// One of a widget's pixel measures in twips, refused when it lies too far out for 32 bits.
int measureInTwips(const QWidget &widget, const char *measure, int pixels) {
    const QString name =
        widget.objectName().isEmpty() ? QLatin1String(widget.metaObject()->className()) : widget.objectName();
    return pixelsToTwips(pixels, QStringLiteral("%1 of %2").arg(QLatin1String(measure), name));
}

} // namespace

int controlLeft(const QWidget &control) {
    return measureInTwips(control, "Left", control.x());
}
int controlTop(const QWidget &control) {
    return measureInTwips(control, "Top", control.y());
}
int controlWidth(const QWidget &control) {
    return measureInTwips(control, "Width", control.width());
}
int controlHeight(const QWidget &control) {
    return measureInTwips(control, "Height", control.height());
}

int innerWidth(const QWidget &container) {
    return measureInTwips(container, "Inner width", container.contentsRect().width());
}
int innerHeight(const QWidget &container) {
    return measureInTwips(container, "Inner height", container.contentsRect().height());
}

namespace {

void checkPlace(const QWidget &control, const char *what, float value) {
    if (!std::isfinite(value)) {
        throw Failure(QStringLiteral("Move of %1: the %2 is not a finite number")
                          .arg(control.objectName(), QLatin1String(what)));
    }
}

void checkSize(const QWidget &control, const char *what, float value) {
    checkPlace(control, what, value);
    if (value < 0) {
        throw Failure(QStringLiteral("Move of %1: the %2 %3 is negative")
                          .arg(control.objectName(), QLatin1String(what))
                          .arg(static_cast<double>(value)));
    }
}

int pixelsOf(const QWidget &control, const char *what, float twips) {
    return twipsToPixels(twips,
                         QStringLiteral("Move of %1: the %2").arg(control.objectName(), QLatin1String(what)));
}

// Where a control ends, its place plus its size, must be an int as well: QRect adds the two up in int.
void checkFarEdge(const QWidget &control, const char *what, int place, int size) {
    const qint64 edge = qint64(place) + size;
    if (edge > INT32_MAX) {
        throw Failure(QStringLiteral("Move of %1: the %2 edge at %3 px does not fit in 32 bits")
                          .arg(control.objectName(), QLatin1String(what))
                          .arg(edge));
    }
}

} // namespace

void moveControl(QWidget &control, float left, float top, float width, float height) {
    checkPlace(control, "left", left);
    checkPlace(control, "top", top);
    checkSize(control, "width", width);
    checkSize(control, "height", height);
    // Every measure is converted and checked before the control moves, so that a refusal leaves it as it was.
    const int x = pixelsOf(control, "left", left);
    const int y = pixelsOf(control, "top", top);
    const int w = pixelsOf(control, "width", width);
    const int h = pixelsOf(control, "height", height);
    checkFarEdge(control, "right", x, w);
    checkFarEdge(control, "bottom", y, h);
    control.setGeometry(x, y, w, h);
}

} // namespace strip
