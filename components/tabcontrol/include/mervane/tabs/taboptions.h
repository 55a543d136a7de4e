#pragma once

// The options the strip takes that are not classes of their own, registered with Qt's meta-object system so
// that properties of these types can be read and written by name (QMetaEnum) and edited in Qt Designer's
// property editor.

#include <QtCore/qobjectdefs.h>

/// The tab strip's types that are not classes of their own.
namespace tabcontrol {
Q_NAMESPACE

/// The edge of the strip along which the tabs run; the values are the late-bound interface's Align codes.
enum class Edge {
    Top = 0,    ///< tabs along the top, the page below
    Left = 1,   ///< tabs down the left side, captions read from the bottom up
    Bottom = 2, ///< tabs along the bottom, the page above
    Right = 3,  ///< tabs down the right side, captions read from the top down
};
Q_ENUM_NS(Edge)

/// The look the strip is drawn in; the values are the late-bound interface's Style codes.
enum class DrawStyle {
    Standard = 0,  ///< the platform style's tab shapes and push buttons
    Flat = 1,      ///< single-pixel lines, no bevels
    DevStudio = 2, ///< the selected tab raised on a darker band
};
Q_ENUM_NS(DrawStyle)

/// Which tab is selected when the selected tab is removed (or hidden). Disabled and hidden tabs are passed
/// over in the direction the rule names, then in the other; when no tab can be selected, the tab the rule
/// names is selected all the same, since a strip with tabs always has a selected one.
enum class SelectionOnRemove {
    SelectRightTab = 0, ///< the tab that takes its place, or the new last tab (the default)
    SelectLeftTab = 1,  ///< the tab before it, or the new first tab
    /// The tab selected before it, as far as the strip remembers (the last 32 selections); the right tab
    /// when none of those is left.
    SelectPreviousTab = 2,
};
Q_ENUM_NS(SelectionOnRemove)

} // namespace tabcontrol
