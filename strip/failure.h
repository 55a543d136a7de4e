#pragma once

#include <QString>

#include <exception>

namespace strip {

// The one failure type of the late-bound boundary: a component that refuses a call, a read or a write throws
// it, and the host side of a control throws it for a move it refuses. It carries a description meant for a
// person; callers show it as it stands.
class Failure : public std::exception {
public:
    explicit Failure(QString description)
        : m_description(std::move(description))
        , m_utf8(m_description.toUtf8()) {}

    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
};

} // namespace strip
