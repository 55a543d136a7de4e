#pragma once

#include <QPointer>

namespace strip {

class Dispatchable;

// The icon list as the bench sees it: a handle on the component that reports its image count and can be
// handed to the strip as a whole.
class IconListRef {
public:
    // Throws strip::Failure when the object does not implement the late-bound entry point.
    explicit IconListRef(QObject *component);

    // ImageCount, taken as a 16-bit integer.
    int imageCount() const;

    QObject *object() const { return m_object; }

private:
    Dispatchable &entry() const;

    QPointer<QObject> m_object;
    Dispatchable *m_entry;
};

} // namespace strip
