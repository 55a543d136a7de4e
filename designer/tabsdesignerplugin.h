#pragma once

#include "stripwidgetplugin.h"

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The tab strip as Qt Designer's widget box offers it: a widget one drops on a form, whose properties the
// property editor edits, and which a form's code creates as `new mervane::TabControl(parent)`.
class TabControlDesignerPlugin : public StripWidgetPlugin {
    Q_OBJECT

public:
    explicit TabControlDesignerPlugin(QObject *parent = nullptr);

    QWidget *createWidget(QWidget *parent) override;
};

// The library's entry for Designer: every widget it puts in the widget box.
class TabsDesignerPlugins : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TabsDesignerPlugins(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};
