#include "tabreferences.h"

#include "mervane/strip/failure.h"

#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

namespace tabcontrol {

namespace {

// A reference that reads as a whole decimal number: its sign and its digits without leading zeros, kept as
// text so that a number too big for any integer type is still named exactly in a failure.
struct DecimalReference {
    bool negative = false;
    QString digits;

    QString text() const {
        return negative && digits != QLatin1String("0") ? QStringLiteral("-") + digits : digits;
    }

    // The value when it fits in 32 bits.
    std::optional<int> value() const {
        constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
        qint64 magnitude = 0;
        for (const QChar digit : digits) {
            magnitude = magnitude * 10 + (digit.unicode() - u'0');
            if (magnitude > limit) {
                return std::nullopt;
            }
        }
        const qint64 signedValue = negative ? -magnitude : magnitude;
        if (signedValue > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(signedValue);
    }
};

bool isAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Only ASCII spaces may stand around a number: a reference with any other white space around its digits (a
// no-break space, a tab, a line break) is a key, since tabs are keyed by exactly such text.
QStringView withoutAsciiSpaces(const QString &reference) {
    QStringView view(reference);
    while (!view.isEmpty() && view.front() == u' ') {
        view = view.sliced(1);
    }
    while (!view.isEmpty() && view.back() == u' ') {
        view.chop(1);
    }
    return view;
}

std::optional<DecimalReference> asDecimal(const QString &reference) {
    const QStringView trimmed = withoutAsciiSpaces(reference);
    qsizetype at = 0;
    DecimalReference decimal;
    if (at < trimmed.size() && (trimmed[at] == u'+' || trimmed[at] == u'-')) {
        decimal.negative = trimmed[at] == u'-';
        ++at;
    }
    if (at == trimmed.size()) {
        return std::nullopt;
    }
    for (qsizetype i = at; i < trimmed.size(); ++i) {
        if (!isAsciiDigit(trimmed[i])) {
            return std::nullopt;
        }
    }
    while (at < trimmed.size() - 1 && trimmed[at] == u'0') {
        ++at;
    }
    decimal.digits = trimmed.mid(at).toString();
    return decimal;
}

[[noreturn]] void throwOutOfRange(const QString &what, const QString &index, int count) {
    if (count == 0) {
        throw strip::Failure(
            QStringLiteral("%1: tab index %2 is out of range: the strip has no tabs").arg(what, index));
    }
    throw strip::Failure(
        QStringLiteral("%1: tab index %2 is out of range 1 to %3").arg(what, index).arg(count));
}

// "2, 5 and 7": the tabs a repeated key names, given 0-based and shown 1-based. A long list shows its first
// few and how many more there are.
QString indexList(const std::vector<int> &indices) {
    constexpr std::size_t shown = 10;
    QStringList texts;
    for (std::size_t i = 0; i < indices.size() && i < shown; ++i) {
        texts << QString::number(indices[i] + 1);
    }
    if (indices.size() > shown) {
        return QStringLiteral("tabs %1 and %2 more")
            .arg(texts.join(QStringLiteral(", ")))
            .arg(indices.size() - shown);
    }
    const QString last = texts.takeLast();
    return QStringLiteral("tabs %1 and %2").arg(texts.join(QStringLiteral(", ")), last);
}

} // namespace

int checkedIndex(const TabModel &model, int index, const QString &what) {
    if (index < 1 || index > model.count()) {
        throwOutOfRange(what, QString::number(index), model.count());
    }
    return index - 1;
}

int checkedPlace(const TabModel &model, int before, const QString &what) {
    if (before < 1 || before > model.count() + 1) {
        // count() + 1 is the place after the last tab.
        throwOutOfRange(what, QString::number(before), model.count() + 1);
    }
    return before - 1;
}

int resolveReference(const TabModel &model, const QString &reference, const QString &what) {
    if (const auto decimal = asDecimal(reference)) {
        const auto index = decimal->value();
        if (!index || *index < 1 || *index > model.count()) {
            throwOutOfRange(what, strip::shortenedText(decimal->text()), model.count());
        }
        return *index - 1;
    }
    const std::vector<int> named = model.tabsWithKey(reference);
    if (named.empty()) {
        throw strip::Failure(
            QStringLiteral("%1: no tab has the key %2%3")
                .arg(what, strip::quotedText(reference),
                     model.isEmpty() ? QStringLiteral(" (the strip has no tabs)") : QString()));
    }
    if (named.size() > 1) {
        // Taking the first would act on a tab the caller may not mean; only an index says which one.
        throw strip::Failure(
            QStringLiteral("%1: the key %2 names more than one tab (%3); give the tab's index")
                .arg(what, strip::quotedText(reference), indexList(named)));
    }
    return named.front();
}

} // namespace tabcontrol
