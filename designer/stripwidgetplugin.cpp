#include "stripwidgetplugin.h"

#include <QIcon>
#include <QPainter>
#include <QPen>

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

QPixmap StripWidgetPlugin::picture(int size) const {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 22.0, size / 22.0);
    const QPalette palette;
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1.0));
    painter.setBrush(palette.color(QPalette::Base));
    m_description.drawPicture(painter, palette);
    return picture;
}

QIcon StripWidgetPlugin::icon() const {
    QIcon icon;
    if (m_description.drawPicture != nullptr) {
        icon.addPixmap(picture(22));
        icon.addPixmap(picture(44));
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
