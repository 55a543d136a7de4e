#include "tabsdesignerplugin.h"

#include "tabbardesignerplugin.h"
#include "tabwidgetdesignerplugin.h"

#include "mervane/tabs/tabcontrol.h"

#include <QPainter>
#include <QPalette>

namespace {

// The widget box's picture of the strip: two tabs over a page, the left one raised as the selected tab.
void stripPicture(QPainter &painter, const QPalette &palette) {
    painter.drawRect(QRectF(1.5, 7.5, 19, 13)); // the page
    painter.drawRect(QRectF(11.5, 4.5, 8, 3));  // the other tab
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawRect(QRectF(1.5, 2.5, 9, 5)); // the selected tab
}

StripWidgetPlugin::Description tabControlDescription() {
    StripWidgetPlugin::Description description;
    // The class's full name: Designer writes it into forms, and uic makes `new mervane::TabControl` of it.
    description.name = QStringLiteral("mervane::TabControl");
    description.toolTip = QStringLiteral("Tab strip in rows along any edge");
    description.whatsThis =
        QStringLiteral("A tab strip whose tabs wrap into rows or scroll on one, along the top, bottom, left "
                       "or right, drawn as tabs or buttons in one of three styles. It reports the page area "
                       "beside its tabs; the form places its pages there.");
    description.includeFile = QStringLiteral("mervane/tabs/tabcontrol.h");
    description.domXml = QStringLiteral(R"(<ui language="c++" displayname="Tab Strip">
 <widget class="mervane::TabControl" name="tabStrip">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>320</width><height>240</height></rect>
  </property>
 </widget>
</ui>
)");
    description.container = false;
    description.drawPicture = &stripPicture;
    return description;
}

} // namespace

TabControlDesignerPlugin::TabControlDesignerPlugin(QObject *parent)
    : StripWidgetPlugin(tabControlDescription(), parent) {}

QWidget *TabControlDesignerPlugin::createWidget(QWidget *parent) {
    // Exactly what a form's generated code creates, so that Designer shows what the program will.
    return new mervane::TabControl(parent);
}

TabsDesignerPlugins::TabsDesignerPlugins(QObject *parent)
    : QObject(parent)
    , m_widgets{new TabControlDesignerPlugin(this), new TabWidgetDesignerPlugin(this),
                new TabBarDesignerPlugin(this)} {}

QList<QDesignerCustomWidgetInterface *> TabsDesignerPlugins::customWidgets() const {
    return m_widgets;
}
