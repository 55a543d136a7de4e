#include "startup/mmain.h"

#include "bench/frmstripbench.h"

namespace mMain {

void Main() {
    // Qt needs no registration of common control classes before the first window, so showing the window
    // is all there is to do.
    auto *window = new frmStripBench;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace mMain
