#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <utility>

namespace tabcontrol {

// The one way the strip reports a failure it recovers from: a warning that names where it happened and says
// what went wrong. Everything the strip catches, from its own code or from a handler, goes through here,
// once.
// The warning starts with the class of the widget it happened in (`component`, "TabBar" for a
// mervane::TabBar); see componentOf().
inline void reportFailure(const QString &where, const QString &description,
                          const char *component = "TabControl") noexcept {
    qWarning("%s: %s failed: %s", component, qUtf8Printable(where), qUtf8Printable(description));
}

// The name a report gives a widget of the library: its class without the namespace ("TabBar", "TabWidget",
// "TabControl"), or TabControl's for any other.
inline const char *componentOf(const QObject &widget) noexcept {
    const char *name = widget.metaObject()->className();
    constexpr char Namespace[] = "mervane::";
    return qstrncmp(name, Namespace, sizeof(Namespace) - 1) == 0 ? name + sizeof(Namespace) - 1
                                                                 : "TabControl";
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
void guarded(const char *component, const char *where, Body &&body) noexcept {
    try {
        body();
    } catch (...) {
        reportFailure(QString::fromUtf8(where), currentFailure(), component);
    }
}

template <typename Body>
void guarded(const char *where, Body &&body) noexcept {
    guarded("TabControl", where, std::forward<Body>(body));
}

} // namespace tabcontrol
