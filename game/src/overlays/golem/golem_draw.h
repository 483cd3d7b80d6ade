#pragma once
// Packet helpers shared by the workshop's drawing files. Every packet of a frame stays inside the
// buffer's packet area, whatever the image asks for: a helper given no room at `end` links nothing
// and returns the cursor as it was.
#include <cstdint>

#include "libgpu.h"
#include "overlays/golem/golem.h"
#include "overlays/screens/screen_frame.h"

namespace golem_draw {

/// Palette row of the workshop picture's palettes.
constexpr int palette_row = 498;
constexpr std::uint32_t icon_mode = 0xE1000025;
/// The screen fade, drawn last, keeps the area's last bytes for its tile and draw mode, so that
/// its level moves on every frame however much the rest asks for.
constexpr std::size_t fade_room = screen_packet_bytes<TILE> + screen_packet_bytes<DR_TPAGE>;

inline std::uint16_t palette(int clut) { return static_cast<std::uint16_t>((palette_row << 6) | (clut & 0x3F)); }

/// Where the packets before the screen fade end in `frame`'s area.
inline const std::uint8_t* packets_end(const GolemRenderContext* frame) {
    return reinterpret_cast<const std::uint8_t*>(frame->packets) + sizeof frame->packets - fade_room;
}

/// A textured sprite linked at the head of `entry`; `rgb` has red in the low byte.
std::uint8_t* sprite(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, int x, int y, int w, int h, int u,
                     int v, std::uint16_t clut, std::uint32_t rgb, bool semi);
/// A draw-mode word linked at the head of `entry`.
std::uint8_t* mode(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, std::uint32_t word);
/// A drawing environment clipped to `clip` (VRAM), the offset of the buffer's own drawing.
std::uint8_t* environment(std::uint8_t* cursor, OT_TYPE* entry, const GolemRenderContext* frame, const RECT* clip);

}  // namespace golem_draw
