#include "mervane/strip/values.h"

#include "mervane/strip/failure.h"

#include <limits>

namespace strip {

namespace {

// The whole-number value of an integral variant, if it fits in 64 bits.
std::optional<long long> wholeNumber(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        return static_cast<long long>(value.toULongLong());
    case QMetaType::ULongLong: {
        const auto unsignedValue = value.toULongLong();
        if (unsignedValue > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
            return std::numeric_limits<long long>::max();
        }
        return static_cast<long long>(unsignedValue);
    }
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
    if (*number < std::numeric_limits<Int>::min() || *number > std::numeric_limits<Int>::max()) {
        throw Failure(QStringLiteral("%1: %2 does not fit in %3 (%4 to %5)")
                          .arg(what)
                          .arg(*number)
                          .arg(QLatin1String(kind))
                          .arg(std::numeric_limits<Int>::min())
                          .arg(std::numeric_limits<Int>::max()));
    }
    return static_cast<Int>(*number);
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
    if (*number != -1 && *number != 0) {
        throw Failure(
            QStringLiteral("%1: %2 is not a Boolean; use -1 for True or 0 for False").arg(what).arg(*number));
    }
    return *number == -1;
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
