#pragma once
// Packet helpers shared by the workshop's drawing files.
#include <cstdint>

#include "libgpu.h"
#include "overlays/golem/golem.h"

namespace golem_draw {

/// Palette row of the workshop picture's palettes.
constexpr int palette_row = 498;
constexpr std::uint32_t icon_mode = 0xE1000025;

inline std::uint16_t palette(int clut) { return static_cast<std::uint16_t>((palette_row << 6) | (clut & 0x3F)); }

/// A textured sprite linked at the head of `entry`; `rgb` has red in the low byte.
std::uint8_t* sprite(std::uint8_t* cursor, OT_TYPE* entry, int x, int y, int w, int h, int u, int v,
                     std::uint16_t clut, std::uint32_t rgb, bool semi);
/// A draw-mode word linked at the head of `entry`.
std::uint8_t* mode(std::uint8_t* cursor, OT_TYPE* entry, std::uint32_t word);
/// A drawing environment clipped to `clip` (VRAM), the offset of the buffer's own drawing.
std::uint8_t* environment(std::uint8_t* cursor, OT_TYPE* entry, const GolemRenderContext* frame, const RECT* clip);

}  // namespace golem_draw
