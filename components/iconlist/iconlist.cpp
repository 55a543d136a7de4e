#include "components/iconlist/iconlist.h"

#include "components/iconlist/iconimages.h"
#include "strip/memberspec.h"

#include <QPainter>
#include <QPixmap>

namespace {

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

void IconList::paintImage(QPainter &painter, int index, const QRectF &target) const {
    if (index < 0 || index >= iconimages::Count || target.isEmpty()) {
        return;
    }
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / iconimages::GridSize, target.height() / iconimages::GridSize);
    iconimages::paint(painter, index);
    painter.restore();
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
