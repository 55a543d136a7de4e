#include "startup/mmain.h"

#include "bench/benchicon.h"
#include "bench/frmstripbench.h"

#include <QApplication>

namespace mMain {

void Main() {
    // Qt needs no registration of common control classes before the first window, so showing the window
    // is all there is to do.
    auto *window = new frmStripBench;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void describeApplication() {
    QApplication::setApplicationName(QStringLiteral("Mervane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Mervane"));
    QApplication::setWindowIcon(benchIcon());
    // Lets desktop shells match the window to the launcher entry that cmake --install puts in place.
    QGuiApplication::setDesktopFileName(QStringLiteral("mervane"));
}

} // namespace mMain
