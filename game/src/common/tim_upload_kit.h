#pragma once
// Where a screen puts the pixels and palette of its TIM pictures.
#include <cstdint>

/// Where a TIM's pixels and palette go in VRAM.
struct TimUploadDestination {
    std::int16_t pixel_x, pixel_y;
    std::int16_t clut_x, clut_y;
};
