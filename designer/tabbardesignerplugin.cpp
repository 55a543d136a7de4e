#include "tabbardesignerplugin.h"

#include "mervane/tabs/tabbar.h"

#include <QPainter>
#include <QPalette>

namespace {

// The widget box's picture of the tab bar: two rows of tabs on a base line, the lower row's first current.
void tabBarPicture(QPainter &painter, const QPalette &palette) {
    painter.drawRect(QRectF(1.5, 5.5, 9, 5));   // the upper row
    painter.drawRect(QRectF(10.5, 5.5, 10, 5)); //
    painter.drawRect(QRectF(11.5, 10.5, 9, 5)); // the lower row
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawRect(QRectF(1.5, 10.5, 10, 5)); // the current tab
    painter.drawLine(QPointF(0.5, 15.5), QPointF(21.5, 15.5));
}

StripWidgetPlugin::Description tabBarDescription() {
    StripWidgetPlugin::Description description;
    description.name = QStringLiteral("mervane::TabBar");
    description.toolTip = QStringLiteral("QTabBar's tabs, in rows");
    description.whatsThis = QStringLiteral(
        "A tab bar with QTabBar's API whose tabs can wrap into rows. It holds tabs, not pages: "
        "the program adds its tabs in code and shows what the current one stands for.");
    description.includeFile = QStringLiteral("mervane/tabs/tabbar.h");
    description.domXml = QStringLiteral(R"xml(<ui language="c++" displayname="Tab Bar (rows)">
 <widget class="mervane::TabBar" name="tabBar">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>240</width><height>30</height></rect>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>mervane::TabBar</class>
   <extends>QWidget</extends>
   <header>mervane/tabs/tabbar.h</header>
  </customwidget>
 </customwidgets>
</ui>
)xml");
    description.container = false;
    description.drawPicture = &tabBarPicture;
    return description;
}

} // namespace

TabBarDesignerPlugin::TabBarDesignerPlugin(QObject *parent)
    : StripWidgetPlugin(tabBarDescription(), parent) {}

QWidget *TabBarDesignerPlugin::createWidget(QWidget *parent) {
    return new mervane::TabBar(parent);
}
