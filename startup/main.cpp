#include "mervane/strip/failure.h"
#include "startup/mmain.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    mMain::describeApplication();

    try {
        mMain::Main();
    } catch (const strip::Failure &failure) {
        qCritical("Mervane cannot open its window: %s", failure.what());
        return 1;
    }
    return QApplication::exec();
}
