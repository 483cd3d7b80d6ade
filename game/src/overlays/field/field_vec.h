#pragma once
// Small records shared by the field's areas.
#include <cstdint>

/// A position in 24.8 fixed point.
struct Vec3i {
    std::int32_t x, y, z;
};
