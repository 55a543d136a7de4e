#include "tabstyle.h"

#include <QWidget>

namespace tabcontrol {

QPalette::ColorGroup TabStyle::colourGroup() const {
    if (!m_widget.isEnabled())
        return QPalette::Disabled;
    return m_widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

QColor TabStyle::colour(QPalette::ColorRole role) const {
    return m_widget.palette().color(colourGroup(), role);
}

TabPaintInfo placedTab(const TabLayout &layout, int index) {
    const TabParts &parts = layout.tabs[static_cast<std::size_t>(index)];
    const RowParts &row = layout.rows[static_cast<std::size_t>(parts.row)];
    const TabContent &content = layout.contentOf(index);
    TabPaintInfo tab;
    tab.index = index;
    tab.rect = parts.rect;
    tab.iconRect = content.icon;
    tab.captionRect = content.caption;
    tab.captionWidth = content.captionWidth;
    tab.elided = content.elided;
    tab.focusRect = content.focus;
    tab.separatorRect = content.separator;
    tab.row = row.slot;
    tab.firstInRow = row.begin == index;
    tab.lastInRow = row.end == index + 1;
    tab.selectedBefore = !tab.firstInRow && index - 1 == layout.selected;
    tab.selectedAfter = !tab.lastInRow && index + 1 == layout.selected;
    return tab;
}

} // namespace tabcontrol
