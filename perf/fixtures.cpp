#include "perf/fixtures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace perf {

bool showAndSettle(QWidget &widget) {
    widget.show();
    const bool exposed = QTest::qWaitForWindowExposed(&widget);
    QCoreApplication::processEvents();
    return exposed;
}

EventCounter::EventCounter(QWidget &widget, QEvent::Type type)
    : QObject(&widget)
    , m_type(type) {
    widget.installEventFilter(this);
}

bool EventCounter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == m_type)
        ++m_count;
    return QObject::eventFilter(watched, event);
}

std::int64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

std::int64_t residentBytes() {
    // The second figure of /proc/self/statm is the resident set in pages.
    std::ifstream statm("/proc/self/statm");
    std::int64_t totalPages = 0;
    std::int64_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return -1;
    return residentPages * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

QString logLine(std::int64_t n) {
    // Mostly before-click and click pairs, as clicking tabs writes them, with the short event lines between.
    const auto tab = QString::number(n % 997 + 1);
    const auto name = QStringLiteral("Test") + QString::number(n % 101 + 1);
    const auto description = QStringLiteral("  (Text: '") + name + QStringLiteral("', Image: ") +
                             QString::number(n % 7 - 1) + QStringLiteral(", Key: ") + name +
                             QStringLiteral(", ItemData: 0)");
    switch (n % 8) {
    case 6:
        return QStringLiteral("TabRightClick");
    case 7:
        return n % 16 == 7 ? QStringLiteral("GotFocus") : QStringLiteral("LostFocus");
    default:
        return (n % 2 == 0 ? QStringLiteral("Tab_BeforeClick:") : QStringLiteral("Tab_Click:")) + tab +
               description;
    }
}

bool checkPainted(benchmark::State &state, const PaintCounter &counter) {
    if (counter.count() >= static_cast<std::int64_t>(state.iterations()))
        return true;
    state.SkipWithError("the measured steps did not paint the widget");
    return false;
}

} // namespace perf
