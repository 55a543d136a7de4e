#pragma once

#include <QtGlobal>

#include <exception>

namespace tabcontrol {

// Runs the body of a function that Qt calls (an event handler, a slot) so that no exception reaches Qt's
// event loop: a failure, ours or one from a connected handler, is reported with qWarning and dropped.
template <typename Body>
void guarded(const char *where, Body &&body) noexcept {
    try {
        body();
    } catch (const std::exception &failure) {
        qWarning("TabControl: %s failed: %s", where, failure.what());
    } catch (...) {
        qWarning("TabControl: %s failed with an unknown exception", where);
    }
}

} // namespace tabcontrol
