/*
 * Supplies what the drawing styles share: palette lookup by the widget's current state, the close
 * button, and the step from layout to painter's descriptor. placedTab fills in only geometry and
 * row position; the strip adds text, selection and pointer state before a style paints from the
 * result. Nothing is cached here, so each call reflects the widget and layout as they are then.
 */
#include "tabstyle.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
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

void TabStyle::paintCloseButton(QPainter &painter, const TabPaintInfo &tab, const StripLook &) const {
    if (tab.closeRect.isEmpty())
        return;
    QStyleOption option;
    option.initFrom(&m_widget);
    option.rect = tab.closeRect;
    // initFrom describes the whole strip, so its hover and focus would otherwise show on every
    // close button at once.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (m_widget.isEnabled() && !tab.disabled) {
        option.state |= QStyle::State_Enabled;
        if (tab.closeHot)
            option.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        if (tab.closePressed)
            option.state |= QStyle::State_Sunken;
    } else {
        // Needed for a disabled tab in an enabled strip, where initFrom has set the flag.
        option.state &= ~QStyle::State_Enabled;
    }
    if (tab.selected)
        option.state |= QStyle::State_Selected;
    m_widget.style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, &m_widget);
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
    tab.closeRect = content.closeButton;
    // parts.row indexes layout.rows; the descriptor takes that row's slot, counted from the page.
    tab.row = row.slot;
    // The neighbours are the nearest shown tabs of the row: hidden ones, of no length, are passed over.
    int before = index - 1;
    // With a row of 3 to 6 (end 7), index 5 and tab 4 hidden, before stops at 3; with 3 hidden too
    // it ends at 2, making tab 5 first.
    while (before >= row.begin && layout.tabs[static_cast<std::size_t>(before)].rect.isEmpty())
        --before;
    int after = index + 1;
    while (after < row.end && layout.tabs[static_cast<std::size_t>(after)].rect.isEmpty())
        ++after;
    tab.firstInRow = before < row.begin;
    tab.lastInRow = after >= row.end;
    // At a row's start, before may be a tab of another row, so firstInRow is ruled out first.
    tab.selectedBefore = !tab.firstInRow && before == layout.selected;
    tab.selectedAfter = !tab.lastInRow && after == layout.selected;
    return tab;
}

} // namespace tabcontrol
