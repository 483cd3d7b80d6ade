#pragma once
// The render buffers that the game's main loop hands to the overlays.
#include <cstddef>
#include <cstdint>

#include "libgpu.h"

constexpr int field_ordering_table_entries = 4112;
constexpr std::size_t field_primitive_arena_bytes = 15360;

/// One of the field's two double-buffered render halves.
struct FieldRenderHalf {
    OT_TYPE ordering_table[field_ordering_table_entries];
    DISPENV disp_env;
    DRAWENV draw_env;
    RECT display_rect;
    std::uint8_t* primitive_cursor;
    std::uint8_t primitive_arena[field_primitive_arena_bytes];
    DR_TPAGE draw_mode;
};
// 31,940 bytes on the console; the native record is wider (64-bit links and pointers).
static_assert(sizeof(FieldRenderHalf) == 81384);

constexpr int render_context_ordering_table_entries = 16;
/// Room for primitives: 6,144 words on the console, kept as 64-bit slots here since native packet
/// heads are wider.
constexpr int render_context_packet_slots = 6144;

/// One of the two render buffers of the screens with a frame loop of their own (name entry, ring
/// menu, workshop, encyclopedia).
struct RenderContext {
    OT_TYPE ot[render_context_ordering_table_entries];
    u_long packets[render_context_packet_slots];
    std::uint8_t* prim_cursor;
    RECT clear_rect;
    std::uint32_t frame_parity;  ///< 0 for buffer A (draws at VRAM y 240), 1 for B (draws near y 0)
    DISPENV disp_env;
    DRAWENV draw_env;
};
