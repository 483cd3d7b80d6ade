#pragma once
// The double-buffered frame of the title and new-game screens and the packet helpers they share.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "libgpu.h"

constexpr int screen_ordering_table_entries = 4096;
/// Room for primitives: 6,144 words on the console, kept as 64-bit slots here since native packet
/// heads are wider.
constexpr int screen_primitive_slots = 6144;

/// One buffer of a screen: its ordering table, environments, clear rectangle and primitive area.
struct ScreenFrame {
    OT_TYPE ordering_table[screen_ordering_table_entries];
    DISPENV disp_env;
    DRAWENV draw_env;
    RECT clear_rect;
    u_long primitives[screen_primitive_slots];
    std::uint8_t* primitive_cursor;
};

/// The console's packet area of a screen buffer (6,144 words) and the console's sizes of the
/// packets that fill it, tag word included; the native packets are larger (a sprite 32 bytes, a
/// draw mode 24), so a screen that fits the console's area is measured in these.
constexpr std::size_t screen_console_packet_bytes = 6144 * 4;
constexpr std::size_t screen_console_sprite_bytes = 20;
constexpr std::size_t screen_console_mode_bytes = 8;

/// Bytes a packet of type T takes from a primitive cursor.
template <class T>
constexpr std::size_t screen_packet_bytes = (sizeof(T) + 7) & ~std::size_t{7};

/// Takes a zeroed packet of type T at a primitive cursor and moves the cursor past it.
template <class T>
T* screen_take(std::uint8_t*& cursor) {
    auto* packet = reinterpret_cast<T*>(cursor);
    *packet = T{};
    cursor += screen_packet_bytes<T>;
    return packet;
}
/// True when `bytes` more fit between the cursor and `end`.
inline bool screen_has_room(const std::uint8_t* cursor, const std::uint8_t* end, std::size_t bytes) {
    return cursor <= end && static_cast<std::size_t>(end - cursor) >= bytes;
}
/// The same within a packet area ending at `end`: null, and the cursor left, when T doesn't fit.
template <class T>
T* screen_take(std::uint8_t*& cursor, const std::uint8_t* end) {
    return screen_has_room(cursor, end, screen_packet_bytes<T>) ? screen_take<T>(cursor) : nullptr;
}
template <class T>
T* screen_take(ScreenFrame& frame) {
    return screen_take<T>(frame.primitive_cursor);
}
/// The end of a buffer's packet area.
inline const std::uint8_t* screen_packets_end(const ScreenFrame& frame) {
    return reinterpret_cast<const std::uint8_t*>(frame.primitives) + sizeof frame.primitives;
}

/// A palette's attribute word for a palette at VRAM (x, y).
inline std::uint16_t screen_clut(int x, int y) { return static_cast<std::uint16_t>((y << 6) | ((x >> 4) & 0x3F)); }

/// A little-endian word of disc data at any alignment.
inline std::uint32_t screen_u32_at(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/// The 32-bit command word of a primitive (its colour and code), as the draw hooks take it.
inline std::uint32_t* screen_code(void* packet) {
    return reinterpret_cast<std::uint32_t*>(&static_cast<P_TAG*>(packet)->r0);
}

/// A draw-mode packet with a raw texture-page word (0xE1000000 already added).
inline DR_TPAGE* screen_draw_mode(std::uint8_t*& cursor, std::uint32_t word) {
    DR_TPAGE* mode = screen_take<DR_TPAGE>(cursor);
    mode->len = 1;
    mode->code[0] = word;
    return mode;
}

/// A textured quad over (x0, y0)-(x1, y1) showing texture (u0, v0)-(u1, v1), neutral colour.
inline void screen_textured_quad(POLY_FT4* quad, int x0, int y0, int x1, int y1, int u0, int v0, int u1, int v1) {
    SetPolyFT4(quad);
    quad->r0 = quad->g0 = quad->b0 = 0x80;
    quad->x0 = quad->x2 = static_cast<short>(x0);
    quad->x1 = quad->x3 = static_cast<short>(x1);
    quad->y0 = quad->y1 = static_cast<short>(y0);
    quad->y2 = quad->y3 = static_cast<short>(y1);
    quad->u0 = quad->u2 = static_cast<u_char>(u0);
    quad->u1 = quad->u3 = static_cast<u_char>(u1);
    quad->v0 = quad->v1 = static_cast<u_char>(v0);
    quad->v2 = quad->v3 = static_cast<u_char>(v1);
}

/// The screens' two buffers: A shows {0, 0, 320, 240} and draws into {0, 240, 320, 224}, B shows
/// {0, 232, 320, 240} and draws into {0, 8, 320, 224}; dithering off in both.
void screen_set_up_environments(DISPENV* display_a, DRAWENV* drawing_a, DISPENV* display_b, DRAWENV* drawing_b);
