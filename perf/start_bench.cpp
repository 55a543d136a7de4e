// Starts the program as its main() does, opening the bench window through mMain::Main, and exits after the
// window's first painted frame.
#include "bench/benchicon.h"
#include "mervane/strip/failure.h"
#include "perf/firstframe.h"
#include "startup/mmain.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    useOffscreenUnlessChosen();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mervane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mervane"));
    QApplication::setWindowIcon(benchIcon());
    FirstFrameWatcher watcher;
    application.installEventFilter(&watcher);

    try {
        mMain::Main();
    } catch (const strip::Failure &failure) {
        std::fprintf(stderr, "the bench window could not be opened: %s\n", failure.what());
        return 1;
    }
    return QApplication::exec();
}
