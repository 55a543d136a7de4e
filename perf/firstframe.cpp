#include "perf/firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// A start that has not painted after this long is broken, not slow; the process ends instead of hanging.
constexpr int FirstFrameTimeLimitMs = 30'000;

} // namespace

FirstFrameWatcher::FirstFrameWatcher() {
    QTimer::singleShot(FirstFrameTimeLimitMs, this, [] {
        std::fputs("no window painted within the time limit\n", stderr);
        QCoreApplication::exit(NoFrameExitCode);
    });
}

bool FirstFrameWatcher::eventFilter(QObject *watched, QEvent *event) {
    if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow()) {
        m_painted = true;
        // Quit once this paint, its children's and the flush to the screen are done.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}

void useOffscreenUnlessChosen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
