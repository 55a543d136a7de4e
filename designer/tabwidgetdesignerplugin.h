#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// The tab widget as Qt Designer's widget box offers it: a container of pages, which Designer adds, removes
// and orders through the container extension this plugin registers, and which a form's code creates as `new
// mervane::TabWidget(parent)` with a `addTab()` for each page.
class TabWidgetDesignerPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TabWidgetDesignerPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    // Tells the form the widget is on that its selection changed, so that the property editor shows the page
    // now current.
    void showCurrentPage(QWidget *tabs);

    bool m_initialized = false;
};
