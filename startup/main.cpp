#include "bench/benchicon.h"
#include "mervane/strip/failure.h"
#include "startup/mmain.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mervane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mervane"));
    QApplication::setWindowIcon(benchIcon());
    // Lets desktop shells match the window to the launcher entry that cmake --install puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral("mervane"));

    try {
        mMain::Main();
    } catch (const strip::Failure &failure) {
        qCritical("Mervane cannot open its window: %s", failure.what());
        return 1;
    }
    return QApplication::exec();
}
