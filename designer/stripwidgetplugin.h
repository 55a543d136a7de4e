#pragma once

#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QPainter;

// One of the library's widgets as Qt Designer's widget box offers it, from a description of it: its class's
// full name (which Designer writes into forms and uic makes `new` of), the texts the widget box shows, its
// header, the entry a form starts from, and its picture. The plugins for each widget say only what differs.
class StripWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    struct Description {
        QString name;
        QString toolTip;
        QString whatsThis;
        QString includeFile;
        QString domXml;
        bool container = false;
        // Draws the widget box's picture, rather than shipping one, on a square 22 units wide, with the
        // palette's text colour as the pen and its base colour as the brush.
        void (*drawPicture)(QPainter &painter, const QPalette &palette) = nullptr;
    };

    StripWidgetPlugin(Description description, QObject *parent);

    QString name() const override;
    // Every widget of the library is in one group of the widget box.
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    // The picture at the widget box's size and twice it.
    QIcon icon() const override;
    bool isContainer() const override;
    bool isInitialized() const override;
    // Marks the plugin ready; a plugin with extensions to register does that first.
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    Description m_description;
    bool m_initialized = false;

    // The picture at a side of `size` pixels.
    QPixmap picture(int size) const;
};
