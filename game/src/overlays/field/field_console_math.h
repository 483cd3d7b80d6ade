#pragma once
// The console's 32-bit integer arithmetic where C++'s signed arithmetic would overflow: the
// console's adds and multiplies wrap, and its division has one overflow of its own.
#include <cstdint>

/// The console's signed 32-bit division: truncating, with the one overflow giving the dividend.
inline std::int32_t field_console_divide(std::int32_t a, std::int32_t b) {
    return (b == -1 && a == INT32_MIN) ? a : a / b;
}
/// The console's 32-bit multiplication, wrapping.
inline std::int32_t field_console_multiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
/// The console's 32-bit addition and subtraction, wrapping.
inline std::int32_t field_console_add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t field_console_subtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
