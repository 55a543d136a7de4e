#include "components/tabcontrol/tabstyle.h"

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

} // namespace tabcontrol
