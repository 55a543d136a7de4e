#pragma once

#include "tabenums.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tabcontrol {

inline constexpr bool isVertical(Edge edge) {
    return edge == Edge::Left || edge == Edge::Right;
}

// Whether a right-to-left layout direction mirrors the strip along its length. Tabs along the top or the
// bottom start at the right, as Qt's own tab bars do; tabs down a side run from the top in either direction,
// because text direction says nothing about up and down.
inline constexpr bool mirrorsAlong(Edge edge, bool rightToLeft) {
    return rightToLeft && !isVertical(edge);
}

// On the left edge a caption reads from the bottom up, like a book's spine, so its reading order runs against
// the strip's own order (which runs from the top down).
inline constexpr bool readsAgainstAlong(Edge edge) {
    return edge == Edge::Left;
}

// The one turning between the strip's normalised frame and widget coordinates, used by the layout, the
// painters, input and accessibility alike.
//
// In the normalised frame of a box the tabs run along x from its start (0) to its end (`along()`), and y runs
// across from the far side (0, away from the page) to the side that faces the page (`across()`): a strip
// with its tabs along the top, read left to right. The box is a rectangle in widget coordinates: the whole
// strip, or one tab when a painter draws that tab's shape. A local rectangle maps to the widget as the
// strip's edge turns it: as it is for the top, mirrored top to bottom for the bottom, transposed for the
// left, transposed and mirrored left to right for the right; and, when `mirrored`, mirrored along first
// (right to left on the top and the bottom). Local rectangles may lie outside the box (a separator in the gap
// after a tab, the part of the page frame under the selected tab).
class EdgeTurn {
public:
    EdgeTurn(Edge edge, bool mirrored, const QRect &box)
        : m_edge(edge)
        , m_mirrored(mirrored)
        , m_box(box)
        , m_along(isVertical(edge) ? box.height() : box.width())
        , m_across(isVertical(edge) ? box.width() : box.height()) {}
    // The frame of a whole strip of the given size, its right-to-left mirroring decided by the edge.
    static EdgeTurn ofStrip(Edge edge, bool rightToLeft, QSize size) {
        return EdgeTurn(edge, mirrorsAlong(edge, rightToLeft), QRect(QPoint(0, 0), size));
    }

    Edge edge() const { return m_edge; }
    bool mirrored() const { return m_mirrored; }
    int along() const { return m_along; }
    int across() const { return m_across; }

    // Whether local and widget coordinates are the same: a top strip read left to right, at the origin.
    bool isIdentity() const { return m_edge == Edge::Top && !m_mirrored && m_box.topLeft().isNull(); }

    QRect toWidget(const QRect &local) const {
        if (m_edge == Edge::Top && !m_mirrored)
            return local.translated(m_box.topLeft());
        const int x = m_mirrored ? m_along - local.x() - local.width() : local.x();
        const int y = local.y();
        const int w = local.width();
        const int h = local.height();
        const QPoint o = m_box.topLeft();
        switch (m_edge) {
        case Edge::Top:
            return {o.x() + x, o.y() + y, w, h};
        case Edge::Bottom:
            return {o.x() + x, o.y() + m_across - y - h, w, h};
        case Edge::Left:
            return {o.x() + y, o.y() + x, h, w};
        case Edge::Right:
            return {o.x() + m_across - y - h, o.y() + x, h, w};
        }
        return {o.x() + x, o.y() + y, w, h};
    }

    // The inverse of toWidget.
    QRect toLocal(const QRect &widget) const {
        const QRect r = widget.translated(-m_box.topLeft());
        QRect local;
        switch (m_edge) {
        case Edge::Top:
            local = r;
            break;
        case Edge::Bottom:
            local = {r.x(), m_across - r.y() - r.height(), r.width(), r.height()};
            break;
        case Edge::Left:
            local = {r.y(), r.x(), r.height(), r.width()};
            break;
        case Edge::Right:
            local = {r.y(), m_across - r.x() - r.width(), r.height(), r.width()};
            break;
        }
        if (m_mirrored)
            local.moveLeft(m_along - local.x() - local.width());
        return local;
    }

    // A widget point in the local frame: the local pixel whose widget pixel is `point`.
    QPoint toLocal(const QPoint &point) const { return toLocal(QRect(point, QSize(1, 1))).topLeft(); }

private:
    Edge m_edge;
    bool m_mirrored;
    QRect m_box;
    int m_along;
    int m_across;
};

} // namespace tabcontrol
