#pragma once
// The screen point of a field position (1/256 pixel): the view offsets, half the depth upward and
// the screen's centre at (160, 112). Each division truncates toward zero, as the console's did.
#include <cstdint>

#include "overlays/field/field_scene.h"

struct FieldScreenPoint {
    std::int16_t x, y;
};

inline FieldScreenPoint field_screen_point(std::int32_t x, std::int32_t y, std::int32_t z) {
    return {static_cast<std::int16_t>(g_field_view_offset_x / 256 + x / 256 + 160),
            static_cast<std::int16_t>(g_field_view_offset_y / 256 - g_field_view_offset_z / 512 + y / 256 - z / 512 + 112)};
}
