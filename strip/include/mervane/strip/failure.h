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

// How a description shows a text given from outside (a key, a reference, an answer): a short one as it
// stands, a long one cut to its first QuotedTextLimit characters, then "…" and its full length, so that a
// failure stays readable whatever it was given. The cut never splits a surrogate pair.
inline constexpr qsizetype QuotedTextLimit = 80;

// In double quotes: "Editor", or "Test…" (100000 characters).
QString quotedText(const QString &text);
// Without quotes, for a text that is shown bare (the digits of a reference read as an index).
QString shortenedText(const QString &text);

} // namespace strip
