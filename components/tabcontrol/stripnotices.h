#pragma once

// What the strip's engine tells its observers inside the library (the accessibility bridge), whichever face
// the strip has: every change to the tabs, the selection and the focus, with the engine's 0-based indices.
// Raised before the face raises its own signals, so that an observer here sees the change as it was made,
// before a program's handler changes the strip again.

#include <QObject>

namespace tabcontrol {

class StripNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void tabInserted(int index);
    void tabAboutToBeRemoved(int index);
    void tabsAboutToBeCleared();
    void tabMoved(int from, int to);
    void tabChanged(int index);
    void tabsChanged();
    void selectionChanged(int index);
    void focusChanged(bool focused);
};

} // namespace tabcontrol
