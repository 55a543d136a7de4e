#pragma once

// The options of the strip that name more than on and off, registered with Qt's meta-object system so that
// properties of these types can be read and written by name (QMetaEnum) and edited in Qt Designer's
// property editor.

#include "mervane/mervanetabs_export.h"

#include <QtCore/qobjectdefs.h>

/// The tab strip and the icon list, with the options of the strip that name more than on and off.
namespace mervane {
Q_NAMESPACE_EXPORT(MERVANE_TABS_EXPORT)

/// The edge of the strip along which the tabs run; the values are the late-bound interface's Align codes.
enum class Edge {
    Top = 0,    ///< Along the top, the page below.
    Left = 1,   ///< Down the left side, captions read from the bottom up.
    Bottom = 2, ///< Along the bottom, the page above.
    Right = 3,  ///< Down the right side, captions read from the top down.
};
Q_ENUM_NS(Edge)

/// The look the strip is drawn in; the values are the late-bound interface's Style codes.
enum class DrawStyle {
    Standard = 0,  ///< The desktop theme's own tab shapes.
    Flat = 1,      ///< Single-pixel lines, no bevels.
    DevStudio = 2, ///< The selected tab raised on a darker band.
};
Q_ENUM_NS(DrawStyle)

/// Which tab is selected when the selected tab is removed (or disabled, or hidden). Disabled and hidden tabs
/// are passed over in the direction the rule names, then in the other; when no tab can be selected, the tab
/// the rule names is selected all the same, since a strip with tabs always has a selected one.
enum class SelectionOnRemove {
    SelectRightTab = 0, ///< The tab that takes its place, or the new last tab (the default).
    SelectLeftTab = 1,  ///< The tab before it, or the new first tab.
    /// The tab selected before it, as far as the strip remembers (the last 32 selections); the right tab
    /// when none of those is left.
    SelectPreviousTab = 2,
};
Q_ENUM_NS(SelectionOnRemove)

} // namespace mervane
