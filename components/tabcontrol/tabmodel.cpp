#include "tabmodel.h"

#include "mervane/strip/failure.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <optional>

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

std::optional<DecimalReference> asDecimal(const QString &reference) {
    const QString trimmed = reference.trimmed();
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
    decimal.digits = trimmed.mid(at);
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

// "2, 5 and 7": the tabs a repeated key names. A long list shows its first few and how many more there are.
QString indexList(const std::vector<int> &indices) {
    constexpr std::size_t shown = 10;
    QStringList texts;
    for (std::size_t i = 0; i < indices.size() && i < shown; ++i) {
        texts << QString::number(indices[i]);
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

QString shownCaption(const QString &caption) {
    if (!caption.contains(QLatin1Char('&'))) {
        return caption;
    }
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i; // the marked character, or the second "&" of "&&"
        }
        shown += caption[i];
    }
    return shown;
}

void TabModel::checkIndex(int index, const QString &what) const {
    if (index < 1 || index > count()) {
        throwOutOfRange(what, QString::number(index), count());
    }
}

const Tab &TabModel::tab(int index, const QString &what) const {
    checkIndex(index, what);
    return at(index);
}

int TabModel::resolve(const QString &reference, const QString &what) const {
    if (const auto decimal = asDecimal(reference)) {
        const auto index = decimal->value();
        if (!index || *index < 1 || *index > count()) {
            throwOutOfRange(what, strip::shortenedText(decimal->text()), count());
        }
        return *index;
    }
    std::vector<int> named;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].key == reference) {
            named.push_back(static_cast<int>(i) + 1);
        }
    }
    if (named.empty()) {
        throw strip::Failure(QStringLiteral("%1: no tab has the key %2%3")
                                 .arg(what, strip::quotedText(reference),
                                      isEmpty() ? QStringLiteral(" (the strip has no tabs)") : QString()));
    }
    if (named.size() > 1) {
        // Taking the first would act on a tab the caller may not mean; only an index says which one.
        throw strip::Failure(
            QStringLiteral("%1: the key %2 names more than one tab (%3); give the tab's index")
                .arg(what, strip::quotedText(reference), indexList(named)));
    }
    return named.front();
}

bool TabModel::insert(int before, Tab tab, const QString &what) {
    if (before < 1 || before > count() + 1) {
        // count() + 1 is the place after the last tab.
        throwOutOfRange(what, QString::number(before), count() + 1);
    }
    m_tabs.insert(m_tabs.begin() + (before - 1), std::move(tab));
    if (m_selected == 0) {
        m_selected = 1;
        return true;
    }
    if (before <= m_selected) {
        ++m_selected;
        return true;
    }
    return false;
}

bool TabModel::remove(int index, const QString &what) {
    checkIndex(index, what);
    m_tabs.erase(m_tabs.begin() + (index - 1));
    if (index < m_selected) {
        --m_selected;
        return true;
    }
    if (index == m_selected) {
        m_selected = std::min(m_selected, count());
        return true;
    }
    return false;
}

bool TabModel::clear() {
    const bool hadSelection = m_selected != 0;
    m_tabs.clear();
    m_selected = 0;
    return hadSelection;
}

bool TabModel::select(int index, const QString &what) {
    checkIndex(index, what);
    if (index == m_selected) {
        return false;
    }
    m_selected = index;
    return true;
}

} // namespace tabcontrol
