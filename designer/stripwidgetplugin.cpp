#include "stripwidgetplugin.h"

#include <QIcon>

StripWidgetPlugin::StripWidgetPlugin(Description description, QObject *parent)
    : QObject(parent)
    , m_description(std::move(description)) {}

QString StripWidgetPlugin::name() const {
    return m_description.name;
}

QString StripWidgetPlugin::group() const {
    return QStringLiteral("Mervane");
}

QString StripWidgetPlugin::toolTip() const {
    return m_description.toolTip;
}

QString StripWidgetPlugin::whatsThis() const {
    return m_description.whatsThis;
}

QString StripWidgetPlugin::includeFile() const {
    return m_description.includeFile;
}

QIcon StripWidgetPlugin::icon() const {
    QIcon icon;
    if (m_description.picture != nullptr) {
        icon.addPixmap(m_description.picture(22));
        icon.addPixmap(m_description.picture(44));
    }
    return icon;
}

bool StripWidgetPlugin::isContainer() const {
    return m_description.container;
}

bool StripWidgetPlugin::isInitialized() const {
    return m_initialized;
}

void StripWidgetPlugin::initialize(QDesignerFormEditorInterface *core) {
    Q_UNUSED(core);
    m_initialized = true;
}

QString StripWidgetPlugin::domXml() const {
    return m_description.domXml;
}
