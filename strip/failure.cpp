#include "mervane/strip/failure.h"

namespace strip {

namespace {

// The readable prefix of a long text and the note of its length, or the text itself when it is short.
// `quote` goes around the prefix, before the note.
QString cutText(const QString &text, const QString &quote) {
    if (text.size() <= QuotedTextLimit) {
        return quote + text + quote;
    }
    qsizetype cut = QuotedTextLimit;
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) {
        --cut; // keep the pair whole by leaving it out
    }
    // Joined, not formatted: the text may hold "%1" of its own.
    return quote + text.left(cut) + QChar(0x2026) + quote +
           QStringLiteral(" (%1 characters)").arg(text.size());
}

} // namespace

QString quotedText(const QString &text) {
    return cutText(text, QStringLiteral("\""));
}

QString shortenedText(const QString &text) {
    return cutText(text, QString());
}

} // namespace strip
