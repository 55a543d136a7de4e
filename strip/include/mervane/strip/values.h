#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace strip {

// Conversions between C++ values and the boundary's QVariants. Booleans are -1 (True) and 0 (False); integers
// are whole-number variants in range; texts are strings. Each reader is strict and throws strip::Failure that
// starts with `what` (for example "TabKey: argument 1 (index)") and says what was wrong.

QVariant booleanValue(bool value);

bool toBoolean(const QVariant &value, const QString &what);
std::int32_t toInt32(const QVariant &value, const QString &what);
std::int16_t toInt16(const QVariant &value, const QString &what);
QString toText(const QVariant &value, const QString &what);

bool isWholeNumber(const QVariant &value);

// How failures name a value's type: "text", "a 32-bit integer", "nothing", ...
QString describeType(const QVariant &value);

} // namespace strip
