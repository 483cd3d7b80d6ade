#pragma once
// Records of the title image: the hero screen's layout parts, its texture slots and picture
// rectangles.
#include <cstddef>
#include <cstdint>

#include "overlays/screens/screen_tim.h"

/// A texture of the hero screen: 16 bytes on the console, 24 natively.
struct SaveLayoutTex {
    std::uint16_t tex_x, tex_y;
    std::uint16_t clut_x, clut_y;
    const std::uint8_t* src;  ///< a TIM inside the title image
    std::uint32_t control;    ///< SaveLayoutTexControl bits: mode, width, height
};
static_assert(sizeof(SaveLayoutTex) == 24, "native SaveLayoutTex");

/// `SaveLayoutTexControl`: the pixel mode (bits 0-2), width in halfwords (3-12) and height (13-22).
constexpr std::uint32_t save_layout_tex_control(std::uint32_t mode, std::uint32_t width, std::uint32_t height) {
    return (mode & 7) | (width & 1023) << 3 | (height & 1023) << 13;
}
constexpr std::uint32_t save_layout_tex_mode(std::uint32_t control) { return control & 7; }

/// One part of the hero screen (24 bytes).
struct SaveLayoutEntry {
    std::uint8_t flags;     ///< bit 0 follows the slide (strips), bit 1 semi-transparent, bits 2-3 blend mode
    std::uint8_t type;      ///< 0 hidden, 2 bar, 3 mirrored quad, 4 sprite, 1 and others a strip
    std::uint8_t tex_slot;  ///< index into the texture slots
    std::uint8_t pad;
    std::int16_t x, y;
    std::int16_t tile_x, tile_y;
    std::uint16_t u0, v0;
    std::uint16_t width, height;
    std::uint32_t reserved;
};
static_assert(sizeof(SaveLayoutEntry) == 24);

/// A picture rectangle in units of 8 pixels, with its drawing offset.
struct SlotUvRect {
    std::uint8_t u, v, w, h, ox, oy;
};
static_assert(sizeof(SlotUvRect) == 6);

/// Bytes from a pointer into the loaded title image (its globals or its image) to their end; 0
/// for a pointer outside it.
inline std::size_t title_image_bytes_left(const void* host) { return screen_image_bytes_left("title", host); }
