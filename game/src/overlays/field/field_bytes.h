#pragma once
// Little-endian words of map and package data at any alignment.
#include <cstdint>
#include <cstring>

inline std::uint32_t field_u32_at(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::uint16_t field_u16_at(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
