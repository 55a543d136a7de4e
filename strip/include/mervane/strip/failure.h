#pragma once

#include "mervane/mervanetabs_export.h"

#include <QString>

#include <exception>

namespace strip {

/// \brief The one failure type of the components and their late-bound boundary.
///
/// A component that refuses a call, a read or a write throws it (the typed API of mervane::TabControl too),
/// and the host side of a control throws it for a move it refuses. It carries a description meant for a
/// person; callers show it as it stands.
class MERVANE_TABS_EXPORT Failure : public std::exception {
public:
    /// A failure that tells \p description.
    explicit Failure(QString description)
        : m_description(std::move(description))
        , m_utf8(m_description.toUtf8()) {}

    /// What was refused and why, for a person to read.
    const QString &description() const noexcept { return m_description; }
    /// The description in UTF-8.
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_description;
    QByteArray m_utf8;
};

/// How a description shows a text given from outside (a key, a reference, an answer): a short one as it
/// stands, a long one cut to its first QuotedTextLimit characters, then "…" and its full length, so that a
/// failure stays readable whatever it was given. The cut never splits a surrogate pair.
inline constexpr qsizetype QuotedTextLimit = 80;

/// \p text in double quotes, shortened: "Editor", or "Test…" (100000 characters).
MERVANE_TABS_EXPORT QString quotedText(const QString &text);
/// \p text shortened without quotes, for a text that is shown bare (the digits of a reference read as an
/// index).
MERVANE_TABS_EXPORT QString shortenedText(const QString &text);

} // namespace strip
