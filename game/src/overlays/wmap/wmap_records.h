#pragma once
// Native records of the world-map image whose layout differs from the console's: every console
// address word becomes a 64-bit pointer, so the members behind it move and the records grow.
#include <cstddef>
#include <cstdint>

#include "libgpu.h"

/// One step of a world-map script (an entry of a step table).
using WmapSequenceStep = void (*)(void);
/// A sequence or per-frame callback: non-zero `reset` restarts it; 0 returned ends it.
using WmapSequenceCallback = std::int32_t (*)(std::int32_t reset);

struct WmapAnimationSlot {
    std::int32_t index;
    std::uint8_t* data;
};

struct WmapCacheEntry {
    std::int32_t slot_index;
    std::int32_t resource_id;
    std::uint32_t loaded_frame;
    std::int32_t busy;
    std::uint8_t* animation_data;
};

// The pad members are named after their console offset.
struct WmapLandDisplay {
    std::int16_t object_id;
    std::int16_t resource_id;
    std::uint8_t display_mode;
    std::uint8_t transition;
    std::uint8_t scale_frame;
    std::uint8_t pad07[7];
    std::int16_t animation_index;
    std::int16_t previous_animation_index;
    std::uint8_t pad12[2];
    std::uint8_t* animation_cursor;
    std::uint8_t* animation_start;
    std::int8_t* quad_data;
    std::int16_t frame_timer;
    std::uint8_t pad22[6];
    std::int16_t game_timer;
    std::uint8_t pad2a[2];
};

struct WmapSpriteActor {
    std::int16_t index;
    std::int16_t resource_index;
    std::int8_t scale_index;
    std::int16_t sequence;
    std::int16_t previous_sequence;
    std::uint8_t* cursor;
    std::uint8_t* sequence_start;
    std::uint8_t* frame_data;
    std::int16_t remaining;
    std::int16_t target_shade;
    std::int16_t shade;
    std::int16_t shade_step;
    std::uint8_t pad20[12];
};

/// The menu's and the transition mesh's Gouraud triangles: `POLY_G3` with unsigned coordinates.
struct WmapGouraudTriangle {
    u_long tag, len;
    u_char r0, g0, b0, code;
    std::uint16_t x0, y0;
    u_char r1, g1, b1, pad1;
    std::uint16_t x1, y1;
    u_char r2, g2, b2, pad2;
    std::uint16_t x2, y2;
};

/// A particle's motion (20 bytes, one per sprite actor); `state` 0 marks it free.
struct WmapMotion {
    std::int16_t state;
    std::int16_t angle;
    std::int32_t velocity;
    std::int32_t radius;
    std::int16_t lifetime;
    std::int16_t z;
    std::int32_t angular_velocity;
};

struct WmapCellScreenPosition {
    std::int16_t x;
    std::int16_t y;
};

/// One of the two frame buffers: environments, a 179-entry ordering table, the packet cursor and
/// the map's own primitives.
struct WmapFrame {
    DRAWENV draw_env;
    DISPENV disp_env;
    OT_TYPE ordering_table[179];
    std::uint8_t* packet_cursor;
    POLY_FT4 tiles[26][26];
    POLY_F4 shadow[184];
    POLY_FT3 tpage_select;
};

static_assert(sizeof(WmapAnimationSlot) == 16 && offsetof(WmapAnimationSlot, data) == 8);
static_assert(sizeof(WmapCacheEntry) == 24 && offsetof(WmapCacheEntry, animation_data) == 16);
static_assert(offsetof(WmapLandDisplay, pad12) == 18 && offsetof(WmapLandDisplay, animation_cursor) == 24);
static_assert(offsetof(WmapLandDisplay, quad_data) == 40 && offsetof(WmapLandDisplay, game_timer) == 56);
static_assert(sizeof(WmapLandDisplay) == 64);
static_assert(offsetof(WmapSpriteActor, cursor) == 16 && offsetof(WmapSpriteActor, remaining) == 40);
static_assert(sizeof(WmapSpriteActor) == 64);
static_assert(sizeof(WmapMotion) == 20 && offsetof(WmapMotion, lifetime) == 12);
static_assert(offsetof(WmapGouraudTriangle, r0) == 16 && sizeof(WmapGouraudTriangle) == 40);
static_assert(offsetof(WmapFrame, ordering_table) == 192 && offsetof(WmapFrame, tiles) == 3064);
static_assert(sizeof(WmapFrame) == 48328);
