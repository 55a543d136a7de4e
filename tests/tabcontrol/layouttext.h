#pragma once

// Readable text of layouts for the layout's suites, and the round metrics their tables are written in.

#include "components/tabcontrol/tablayout.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace layouttext {

using tabcontrol::LayoutMetrics;
using tabcontrol::TabLayout;

// Metrics with round numbers and no padding or minimum, so that a tab's extent is its text width.
inline LayoutMetrics plainMetrics() {
    LayoutMetrics m;
    m.longestTabFloor = 1000; // no tab in these tables is capped unless a row says so
    m.rowThickness = 20;
    m.paddingAlong = 0;
    m.iconExtent = 16;
    m.iconGap = 4;
    m.minimumTabExtent = 0;
    m.selectedRaise = 2;
    m.frameWidth = 2;
    m.buttonGap = 3;
    m.buttonPageGap = 3;
    m.arrowExtent = 10; // the pair is 20 long
    return m;
}

inline QString rectText(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString scrollText(const TabLayout &layout) {
    QStringList parts;
    if (layout.canScrollBack)
        parts << QStringLiteral("back");
    if (layout.canScrollForward)
        parts << QStringLiteral("forward");
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char(' '));
}

} // namespace layouttext
