#pragma once
// The save-layout textures of the title image: 16 bytes on the console, 24 natively.
#include <cstdint>

struct SaveLayoutTex {
    std::uint16_t tex_x, tex_y;
    std::uint16_t clut_x, clut_y;
    const std::uint8_t* src;  ///< a TIM inside the title image
    std::uint32_t control;    ///< SaveLayoutTexControl bits: mode, width, height
};
static_assert(sizeof(SaveLayoutTex) == 24, "native SaveLayoutTex");
