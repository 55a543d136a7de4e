#pragma once

#include <QString>
#include <QtGlobal>

#include <exception>

namespace tabcontrol {

// The one way the strip reports a failure it recovers from: a warning that names where it happened and says
// what went wrong. Everything the strip catches, from its own code or from a handler, goes through here,
// once.
inline void reportFailure(const QString &where, const QString &description) noexcept {
    qWarning("TabControl: %s failed: %s", qUtf8Printable(where), qUtf8Printable(description));
}

// The description of the exception being handled; call it only inside a catch block.
inline QString currentFailure() {
    try {
        throw;
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("an unknown exception");
    }
}

// Runs the body of a function that Qt calls (an event handler, a slot) so that no exception reaches Qt's
// event loop: a failure, ours or one from a connected handler, is reported and dropped.
template <typename Body>
void guarded(const char *where, Body &&body) noexcept {
    try {
        body();
    } catch (...) {
        reportFailure(QString::fromUtf8(where), currentFailure());
    }
}

} // namespace tabcontrol
