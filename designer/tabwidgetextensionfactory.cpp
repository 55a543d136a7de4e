#include "tabwidgetextensionfactory.h"

#include "tabwidgetcontainer.h"
#include "tabwidgetpageattributes.h"

#include "mervane/tabs/tabwidget.h"

#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>

TabWidgetExtensionFactory::TabWidgetExtensionFactory(QExtensionManager *parent)
    : QExtensionFactory(parent) {}

QObject *TabWidgetExtensionFactory::createExtension(QObject *object, const QString &iid,
                                                    QObject *parent) const {
    auto *tabs = qobject_cast<mervane::TabWidget *>(object);
    if (tabs == nullptr) {
        return nullptr;
    }
    if (iid == QLatin1String(Q_TYPEID(QDesignerContainerExtension))) {
        return new TabWidgetContainerExtension(tabs, parent);
    }
    if (iid == QLatin1String(Q_TYPEID(QDesignerExtraInfoExtension))) {
        QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(tabs);
        return new TabWidgetPageAttributes(tabs, form != nullptr ? form->core() : nullptr, parent);
    }
    return nullptr;
}
