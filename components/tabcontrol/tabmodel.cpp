#include "tabmodel.h"

#include "mervane/strip/failure.h"

#include <QStringList>

#include <algorithm>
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

TabDecoration &Tab::decorated() {
    if (!decoration) {
        decoration = std::make_unique<TabDecoration>();
    }
    return *decoration;
}

const TabDecoration &Tab::decorationOrNone() const {
    static const TabDecoration none;
    return decoration ? *decoration : none;
}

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

Tab &TabModel::editableTab(int index, const QString &what) {
    checkIndex(index, what);
    return m_tabs[static_cast<std::size_t>(index - 1)];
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
    m_tabs.insert(static_cast<std::size_t>(before - 1), std::move(tab));
    for (int &earlier : m_history) {
        earlier += earlier >= before ? 1 : 0;
    }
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

bool TabModel::remove(int index, const QString &what, SelectionOnRemove rule) {
    checkIndex(index, what);
    const bool wasSelected = index == m_selected;
    // Chosen while the indices are still those before the removal.
    const int successor = !wasSelected                   ? 0
                          : m_passesOverDisabledOnRemove ? selectableNear(index, rule, index)
                                                         : shownNear(index, rule);
    m_tabs.erase(static_cast<std::size_t>(index - 1));
    forgetInHistory(index);
    if (index < m_selected) {
        --m_selected;
        return true;
    }
    if (!wasSelected) {
        return false;
    }
    if (isEmpty()) {
        m_selected = 0;
    } else if (successor != 0) {
        m_selected = successor > index ? successor - 1 : successor;
    } else if (rule == SelectionOnRemove::SelectLeftTab) {
        m_selected = std::max(1, index - 1);
    } else {
        m_selected = std::min(index, count());
    }
    return true;
}

bool TabModel::clear() {
    const bool hadSelection = m_selected != 0;
    m_tabs.clear();
    m_history.clear();
    m_selected = 0;
    return hadSelection;
}

bool TabModel::select(int index, const QString &what) {
    checkIndex(index, what);
    if (index == m_selected) {
        return false;
    }
    remember(m_selected);
    m_selected = index;
    return true;
}

bool TabModel::move(int from, int to, const QString &what) {
    checkIndex(from, what);
    checkIndex(to, what);
    if (from == to) {
        return false;
    }
    const auto first = m_tabs.begin() + (from - 1);
    const auto last = m_tabs.begin() + (to - 1);
    if (from < to) {
        std::rotate(first, first + 1, last + 1);
    } else {
        std::rotate(last, first, first + 1);
    }
    // Every index that named a tab goes on naming it.
    const auto moved = [from, to](int index) {
        if (index == from) {
            return to;
        }
        if (from < to && index > from && index <= to) {
            return index - 1;
        }
        if (to < from && index >= to && index < from) {
            return index + 1;
        }
        return index;
    };
    for (int &earlier : m_history) {
        earlier = moved(earlier);
    }
    const int selected = moved(m_selected);
    const bool changed = selected != m_selected;
    m_selected = selected;
    return changed;
}

bool TabModel::setEnabled(int index, bool enabled, SelectionOnRemove rule, const QString &what) {
    editableTab(index, what).enabled = enabled;
    return !enabled && moveSelectionOff(index, rule, what);
}

bool TabModel::setVisible(int index, bool visible, SelectionOnRemove rule, const QString &what) {
    editableTab(index, what).visible = visible;
    return !visible && moveSelectionOff(index, rule, what);
}

bool TabModel::moveSelectionOff(int index, SelectionOnRemove rule, const QString &what) {
    if (index != m_selected) {
        return false;
    }
    const int successor = selectableNear(index, rule, index);
    return successor != 0 && select(successor, what);
}

int TabModel::selectableNear(int index, SelectionOnRemove rule, int except) const {
    const auto candidate = [&](int i) { return i != except && at(i).selectable(); };
    if (rule == SelectionOnRemove::SelectPreviousTab) {
        for (auto earlier = m_history.rbegin(); earlier != m_history.rend(); ++earlier) {
            if (*earlier >= 1 && *earlier <= count() && candidate(*earlier)) {
                return *earlier;
            }
        }
    }
    const int first = rule == SelectionOnRemove::SelectLeftTab ? -1 : +1;
    for (const int step : {first, -first}) {
        for (int i = index + step; i >= 1 && i <= count(); i += step) {
            if (candidate(i)) {
                return i;
            }
        }
    }
    return 0;
}

int TabModel::shownNear(int index, SelectionOnRemove rule) const {
    const auto candidate = [&](int i) { return i != index && i >= 1 && i <= count() && at(i).visible; };
    if (rule == SelectionOnRemove::SelectPreviousTab) {
        // The tab selected just before the removed one: the latest remembered but the removed tab itself
        // (which is remembered too when the selection came back to it through an earlier removal).
        const auto previous =
            std::find_if(m_history.rbegin(), m_history.rend(), [&](int i) { return i != index; });
        if (previous != m_history.rend() && candidate(*previous)) {
            return *previous;
        }
    }
    const int first = rule == SelectionOnRemove::SelectLeftTab ? -1 : +1;
    for (const int step : {first, -first}) {
        for (int i = index + step; i >= 1 && i <= count(); i += step) {
            if (candidate(i)) {
                return i;
            }
        }
    }
    return 0;
}

int TabModel::nextSelectable(int from, int step, bool wrap) const {
    const int n = count();
    int at = from;
    for (int tried = 0; tried < n; ++tried) {
        at += step;
        if (at < 1 || at > n) {
            if (!wrap) {
                return 0;
            }
            at = at < 1 ? n : 1;
        }
        if (at != from && this->at(at).selectable()) {
            return at;
        }
    }
    return 0;
}

void TabModel::remember(int selected) {
    if (selected == 0) {
        return;
    }
    std::erase(m_history, selected);
    if (m_history.size() >= static_cast<std::size_t>(SelectionHistoryDepth)) {
        m_history.erase(m_history.begin());
    }
    m_history.push_back(selected);
}

void TabModel::forgetInHistory(int removed) {
    std::erase(m_history, removed);
    for (int &earlier : m_history) {
        earlier -= earlier > removed ? 1 : 0;
    }
}

} // namespace tabcontrol
