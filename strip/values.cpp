#include "mervane/strip/values.h"

#include "mervane/strip/failure.h"

#include <limits>

namespace strip {

namespace {

// The value of an integral variant as a sign and a magnitude, so that every integer any variant holds, from
// the least 64-bit signed one to the greatest unsigned one, is kept exactly and can be named in a failure.
struct WholeNumber {
    bool negative = false;
    unsigned long long magnitude = 0;

    bool is(long long wanted) const { return negative == (wanted < 0) && magnitude == magnitudeOf(wanted); }

    template <typename Int>
    bool fitsIn() const {
        return negative ? magnitude <= magnitudeOf(std::numeric_limits<Int>::min())
                        : magnitude <= static_cast<unsigned long long>(std::numeric_limits<Int>::max());
    }

    // The value, for a number that fitsIn<Int>().
    template <typename Int>
    Int as() const {
        return negative ? static_cast<Int>(-static_cast<long long>(magnitude - 1) - 1)
                        : static_cast<Int>(magnitude);
    }

    QString text() const {
        return negative ? QStringLiteral("-") + QString::number(magnitude) : QString::number(magnitude);
    }

    static unsigned long long magnitudeOf(long long number) {
        // Computed in unsigned arithmetic, where the least long long has a magnitude too.
        return number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                          : static_cast<unsigned long long>(number);
    }
};

std::optional<WholeNumber> wholeNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char: {
        const long long number = value.toLongLong();
        return WholeNumber{number < 0, WholeNumber::magnitudeOf(number)};
    }
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
        return WholeNumber{false, value.toULongLong()};
    default:
        return std::nullopt;
    }
}

template <typename Int>
Int toRangedInteger(const QVariant &value, const QString &what, const char *kind) {
    const auto number = wholeNumber(value);
    if (!number) {
        throw Failure(
            QStringLiteral("%1 must be %2, not %3").arg(what, QLatin1String(kind), describeType(value)));
    }
    if (!number->fitsIn<Int>()) {
        throw Failure(QStringLiteral("%1: %2 does not fit in %3 (%4 to %5)")
                          .arg(what, number->text(), QLatin1String(kind))
                          .arg(std::numeric_limits<Int>::min())
                          .arg(std::numeric_limits<Int>::max()));
    }
    return number->as<Int>();
}

} // namespace

QVariant booleanValue(bool value) {
    return QVariant(value ? -1 : 0);
}

bool isWholeNumber(const QVariant &value) {
    return wholeNumber(value).has_value();
}

bool toBoolean(const QVariant &value, const QString &what) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    const auto number = wholeNumber(value);
    if (!number) {
        throw Failure(
            QStringLiteral("%1 must be a Boolean (-1 or 0), not %2").arg(what, describeType(value)));
    }
    if (!number->is(-1) && !number->is(0)) {
        throw Failure(QStringLiteral("%1: %2 is not a Boolean; use -1 for True or 0 for False")
                          .arg(what, number->text()));
    }
    return number->is(-1);
}

std::int32_t toInt32(const QVariant &value, const QString &what) {
    return toRangedInteger<std::int32_t>(value, what, "a 32-bit integer");
}

std::int16_t toInt16(const QVariant &value, const QString &what) {
    return toRangedInteger<std::int16_t>(value, what, "a 16-bit integer");
}

QString toText(const QVariant &value, const QString &what) {
    if (value.typeId() != QMetaType::QString) {
        throw Failure(QStringLiteral("%1 must be text, not %2").arg(what, describeType(value)));
    }
    return value.toString();
}

QString describeType(const QVariant &value) {
    if (!value.isValid()) {
        return QStringLiteral("nothing");
    }
    if (value.typeId() == QMetaType::QString) {
        return QStringLiteral("text");
    }
    if (value.typeId() == QMetaType::Bool) {
        return QStringLiteral("a bool");
    }
    if (wholeNumber(value)) {
        return QStringLiteral("an integer");
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return QStringLiteral("a floating-point number");
    }
    if (value.typeId() == QMetaType::QObjectStar) {
        return QStringLiteral("an object");
    }
    return QStringLiteral("a value of type %1").arg(QLatin1String(value.typeName()));
}

} // namespace strip
