#include "mervane/strip/iconlistref.h"

#include "mervane/strip/dispatchable.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/values.h"

namespace strip {

IconListRef::IconListRef(QObject *component)
    : m_object(component)
    , m_entry(qobject_cast<Dispatchable *>(component)) {
    if (!m_entry) {
        throw Failure(QStringLiteral("The icon list does not offer a late-bound entry point"));
    }
}

Dispatchable &IconListRef::entry() const {
    if (!m_object) {
        throw Failure(QStringLiteral("The icon list no longer exists"));
    }
    return *m_entry;
}

int IconListRef::imageCount() const {
    return toInt16(entry().invoke(Member::ImageCount, Access::Read, {}), QStringLiteral("ImageCount"));
}

} // namespace strip
