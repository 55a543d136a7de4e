// Starts Qt with the bench window built from Qt's stock widgets (stockwindow.h), and exits after its first
// painted frame: the anchor for the bench's start.
#include "bench/benchicon.h"
#include "perf/firstframe.h"
#include "perf/stockwindow.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mervane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mervane"));
    QApplication::setWindowIcon(benchIcon());
    FirstFrameWatcher watcher;
    application.installEventFilter(&watcher);

    auto *window = new StockBenchWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return QApplication::exec();
}
