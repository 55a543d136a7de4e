#pragma once

#include <QDesignerContainerExtension>
#include <QExtensionFactory>
#include <QObject>

namespace mervane {
class TabWidget;
}

// Designer's hold on a TabWidget's pages: it counts, shows, adds, inserts and removes them through this, as
// it does a QTabWidget's through its own. A page Designer adds gets an empty caption; the person names it in
// the property editor.
class TabWidgetContainerExtension : public QObject, public QDesignerContainerExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerContainerExtension)

public:
    TabWidgetContainerExtension(mervane::TabWidget *tabs, QObject *parent);

    int count() const override;
    QWidget *widget(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    bool canAddWidget() const override;
    void addWidget(QWidget *page) override;
    void insertWidget(int index, QWidget *page) override;
    bool canRemove(int index) const override;
    void remove(int index) override;

private:
    mervane::TabWidget *m_tabs;
};

// Makes the container extension for every TabWidget Designer asks about, and nothing for other widgets.
class TabWidgetContainerFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit TabWidgetContainerFactory(QExtensionManager *parent = nullptr);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};
