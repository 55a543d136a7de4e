#pragma once

#include <QExtensionFactory>

// Makes Designer's extensions for a TabWidget: the container extension through which Designer adds, removes
// and orders its pages, and the page attributes extension that saves and reads the pages' titles. Other
// widgets get none.
class TabWidgetExtensionFactory : public QExtensionFactory {
    Q_OBJECT

public:
    explicit TabWidgetExtensionFactory(QExtensionManager *parent);

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};
