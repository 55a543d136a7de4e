#pragma once

#include <cstring>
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

} // namespace tabcontrol
