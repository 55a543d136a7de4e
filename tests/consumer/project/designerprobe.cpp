// Loads an installed Designer plugin as Designer does and creates every widget it offers: designerprobe
// PLUGIN. Exits 0 when the plugin loads (with the library it needs, found from where it is installed) and
// creates each of its widgets; prints what failed otherwise. It links no library of ours, so the plugin finds
// its own.

#include <QApplication>
#include <QDesignerCustomWidgetCollectionInterface>
#include <QDesignerCustomWidgetInterface>
#include <QPluginLoader>
#include <QWidget>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: designerprobe PLUGIN\n");
        return 2;
    }
    QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
    if (!loader.load()) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    if (collection == nullptr || collection->customWidgets().isEmpty()) {
        std::fprintf(stderr, "FAIL: the plugin offers no widgets\n");
        return 1;
    }
    for (QDesignerCustomWidgetInterface *widget : collection->customWidgets()) {
        const std::unique_ptr<QWidget> created(widget->createWidget(nullptr));
        if (created == nullptr || widget->name() != QString::fromLatin1(created->metaObject()->className())) {
            std::fprintf(stderr, "FAIL: %s does not create its widget\n", qPrintable(widget->name()));
            return 1;
        }
        std::printf("%s creates %s\n", qPrintable(widget->name()), created->metaObject()->className());
    }
    return 0;
}
