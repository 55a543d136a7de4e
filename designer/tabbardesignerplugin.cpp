#include "tabbardesignerplugin.h"

#include "mervane/tabs/tabbar.h"

#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace {

// The widget box's picture of the tab bar: two rows of tabs on a base line, the lower row's first current.
QPixmap tabBarPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 22.0, size / 22.0);
    const QPalette palette;
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1.0));
    painter.setBrush(palette.color(QPalette::Base));
    painter.drawRect(QRectF(1.5, 5.5, 9, 5));   // the upper row
    painter.drawRect(QRectF(10.5, 5.5, 10, 5)); //
    painter.drawRect(QRectF(11.5, 10.5, 9, 5)); // the lower row
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawRect(QRectF(1.5, 10.5, 10, 5)); // the current tab
    painter.drawLine(QPointF(0.5, 15.5), QPointF(21.5, 15.5));
    return picture;
}

} // namespace

TabBarDesignerPlugin::TabBarDesignerPlugin(QObject *parent)
    : QObject(parent) {}

QString TabBarDesignerPlugin::name() const {
    return QStringLiteral("mervane::TabBar");
}

QString TabBarDesignerPlugin::group() const {
    return QStringLiteral("Mervane");
}

QString TabBarDesignerPlugin::toolTip() const {
    return QStringLiteral("QTabBar's tabs, in rows");
}

QString TabBarDesignerPlugin::whatsThis() const {
    return QStringLiteral(
        "A tab bar with QTabBar's API whose tabs can wrap into rows. It holds tabs, not pages: "
        "the program adds its tabs in code and shows what the current one stands for.");
}

QString TabBarDesignerPlugin::includeFile() const {
    return QStringLiteral("mervane/tabs/tabbar.h");
}

QIcon TabBarDesignerPlugin::icon() const {
    QIcon icon;
    icon.addPixmap(tabBarPicture(22));
    icon.addPixmap(tabBarPicture(44));
    return icon;
}

bool TabBarDesignerPlugin::isContainer() const {
    return false;
}

QWidget *TabBarDesignerPlugin::createWidget(QWidget *parent) {
    return new mervane::TabBar(parent);
}

bool TabBarDesignerPlugin::isInitialized() const {
    return m_initialized;
}

void TabBarDesignerPlugin::initialize(QDesignerFormEditorInterface *core) {
    (void)core;
    m_initialized = true;
}

QString TabBarDesignerPlugin::domXml() const {
    return QStringLiteral(R"xml(<ui language="c++" displayname="Tab Bar (rows)">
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
}
