#pragma once

#include <QDesignerContainerExtension>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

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
    // The tab of a page taken out, kept until the page comes back or is deleted.
    struct RemovedTab {
        QPointer<QWidget> page;
        QString text;
        QIcon icon;
        QString toolTip;
        QString whatsThis;
    };

    // Gives the page just inserted at `index` the tab it had when it was taken out, if it was.
    void restoreTab(int index, QWidget *page);

    mervane::TabWidget *m_tabs;
    std::vector<RemovedTab> m_removed;
};
