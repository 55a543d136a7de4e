#pragma once

#include "stripwidgetplugin.h"

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The tab widget as Qt Designer's widget box offers it: a container of pages, which Designer adds, removes
// and orders through the container extension this plugin registers, and which a form's code creates as `new
// mervane::TabWidget(parent)` with a `addTab()` for each page.
class TabWidgetDesignerPlugin : public StripWidgetPlugin {
    Q_OBJECT

public:
    explicit TabWidgetDesignerPlugin(QObject *parent = nullptr);

    QWidget *createWidget(QWidget *parent) override;
    // Registers the container extension and the property sheet of the current page's tab.
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    // Tells the form the widget is on that its selection changed, so that the property editor shows the page
    // now current.
    void showCurrentPage(QWidget *tabs);
};
