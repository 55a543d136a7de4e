#pragma once

#include "stripwidgetplugin.h"

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The tab bar (QTabBar's API with rows) as Qt Designer's widget box offers it: a widget of its own, not a
// container; a form's code creates it as `new mervane::TabBar(parent)` and adds its tabs in code.
class TabBarDesignerPlugin : public StripWidgetPlugin {
    Q_OBJECT

public:
    explicit TabBarDesignerPlugin(QObject *parent = nullptr);

    QWidget *createWidget(QWidget *parent) override;
};
