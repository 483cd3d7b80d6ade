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

/// A render context of the name entry, the menus and the field's renderers.
struct RenderContext;
