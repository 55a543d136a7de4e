#pragma once

#include <QObject>

// Ends the application's event loop once a top-level window has painted for the first time, so that a start
// can be timed as a whole process: from exec to the first frame on screen, plus the exit. Install it on the
// application before the first window is shown, then run QApplication::exec().
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher();

    // What exec() returns when no window painted within the time limit.
    static constexpr int NoFrameExitCode = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_painted = false;
};

// The start executables' platform: offscreen unless QT_QPA_PLATFORM names another.
void useOffscreenUnlessChosen();
