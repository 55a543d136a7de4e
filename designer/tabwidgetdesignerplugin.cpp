#include "tabwidgetdesignerplugin.h"

#include "tabwidgetextensionfactory.h"
#include "tabwidgetpagesheet.h"

#include "mervane/tabs/tabwidget.h"

#include <QDesignerContainerExtension>
#include <QDesignerExtraInfoExtension>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>
#include <QExtensionManager>
#include <QPainter>
#include <QPalette>

namespace {

// The widget box's picture of the tab widget: three tabs over a framed page, the first raised as current.
void tabWidgetPicture(QPainter &painter, const QPalette &palette) {
    painter.drawRect(QRectF(1.5, 6.5, 19, 14)); // the page
    painter.drawRect(QRectF(8.5, 3.5, 6, 3));   // the second tab
    painter.drawRect(QRectF(14.5, 3.5, 6, 3));  // the third tab
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawRect(QRectF(1.5, 2.5, 7, 4)); // the current tab
}

StripWidgetPlugin::Description tabWidgetDescription() {
    StripWidgetPlugin::Description description;
    description.name = QStringLiteral("mervane::TabWidget");
    description.toolTip = QStringLiteral("Pages with tabs that wrap into rows");
    description.whatsThis = QStringLiteral(
        "A stack of pages with a tab for each, as QTabWidget has them, whose tabs can wrap into "
        "rows. Drop widgets on a page; add, remove and order pages from the widget's context menu.");
    description.includeFile = QStringLiteral("mervane/tabs/tabwidget.h");
    // No <addpagemethod>: uic would then add each page with addTab(page) alone, a call TabWidget does not
    // have, and drop the pages' titles. Extending QTabWidget, the pages are added as uic adds a QTabWidget's,
    // addTab(page, icon, text) with the title, icon, tooltip and "What's this?" of each.
    description.domXml = QStringLiteral(R"xml(<ui language="c++" displayname="Tab Widget (rows)">
 <widget class="mervane::TabWidget" name="tabWidget">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>320</width><height>240</height></rect>
  </property>
  <widget class="QWidget" name="tab">
   <attribute name="title">
    <string>Tab 1</string>
   </attribute>
  </widget>
  <widget class="QWidget" name="tab_2">
   <attribute name="title">
    <string>Tab 2</string>
   </attribute>
  </widget>
 </widget>
 <customwidgets>
  <customwidget>
   <class>mervane::TabWidget</class>
   <extends>QTabWidget</extends>
   <header>mervane/tabs/tabwidget.h</header>
   <container>1</container>
  </customwidget>
 </customwidgets>
</ui>
)xml");
    description.container = true;
    description.drawPicture = &tabWidgetPicture;
    return description;
}

} // namespace

TabWidgetDesignerPlugin::TabWidgetDesignerPlugin(QObject *parent)
    : StripWidgetPlugin(tabWidgetDescription(), parent) {}

QWidget *TabWidgetDesignerPlugin::createWidget(QWidget *parent) {
    auto *tabs = new mervane::TabWidget(parent);
    connect(tabs, &mervane::TabWidget::currentChanged, this, [this, tabs] { showCurrentPage(tabs); });
    return tabs;
}

void TabWidgetDesignerPlugin::showCurrentPage(QWidget *tabs) {
    // Outside a form (the widget box's preview, a test) there is nobody to tell.
    if (QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(tabs)) {
        form->emitSelectionChanged();
    }
}

void TabWidgetDesignerPlugin::initialize(QDesignerFormEditorInterface *core) {
    if (isInitialized()) {
        return;
    }
    // Without Designer's core (a plain QPluginLoader) there is no extension manager to register with.
    if (core != nullptr && core->extensionManager() != nullptr) {
        QExtensionManager *manager = core->extensionManager();
        auto *factory = new TabWidgetExtensionFactory(manager);
        manager->registerExtensions(factory, Q_TYPEID(QDesignerContainerExtension));
        manager->registerExtensions(factory, Q_TYPEID(QDesignerExtraInfoExtension));
        // The property editor's sheet for a TabWidget: Designer's own, with the current page's tab beside it.
        QDesignerPropertySheetFactory<mervane::TabWidget, TabWidgetPageSheet>::registerExtension(manager);
    }
    StripWidgetPlugin::initialize(core);
}
