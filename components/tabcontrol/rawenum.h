#pragma once

#include <QtGlobal>

#include <cstring>
#include <optional>
#include <type_traits>

namespace tabcontrol {

// The number an enum property's writer was handed, read without forming the enum: a property editor or
// setProperty() can hand it any number, and a value outside an enum without a fixed type is not one of its
// values (reading it as the enum is undefined). The writers take the value by reference and check this number
// before they make the enum of it.
template <typename Enum>
int rawEnumValue(const Enum &value) {
    std::underlying_type_t<Enum> raw;
    static_assert(sizeof(raw) == sizeof(Enum));
    std::memcpy(&raw, &value, sizeof(raw));
    return static_cast<int>(raw);
}

// What a writer of an enum property whose values run from first to last was handed, as the enum when it is
// one of them. Any other number is refused with a warning that names the setter, the property and the number,
// and gives no value, so that the writer changes nothing.
template <typename Enum>
std::optional<Enum> writtenEnum(const Enum &value, Enum first, Enum last, const char *setter,
                                const char *property, const char *typeName) {
    const int code = rawEnumValue(value);
    if (code < static_cast<int>(first) || code > static_cast<int>(last)) {
        qWarning("%s: %s written as %d, which is not a %s; left as it was", setter, property, code, typeName);
        return std::nullopt;
    }
    return static_cast<Enum>(code);
}

} // namespace tabcontrol
