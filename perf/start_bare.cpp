// Starts Qt with one bare window of the bench window's inner size, and exits after its first painted frame:
// the floor under any start of a Qt window. It draws no text and loads no font, so the bench is held to the
// window of stock widgets (start_stock.cpp) more closely than to this one.
#include "perf/firstframe.h"

#include <QApplication>
#include <QWidget>

namespace {

// The bench window's inner area, 6525 x 5325 twips at 15 twips per pixel.
constexpr QSize BenchInnerSize{435, 355};

} // namespace

int main(int argc, char *argv[]) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    FirstFrameWatcher watcher;
    application.installEventFilter(&watcher);

    QWidget window;
    window.resize(BenchInnerSize);
    window.show();
    return QApplication::exec();
}
