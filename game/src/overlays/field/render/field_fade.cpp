/*
 * Steps a screen fade colour toward a target and keeps a fixed queue of textured quads that darken
 * until their slot is free again. The setters only store a target; field_update_and_render_fade
 * moves the current colour and draws it, so it has to run once per frame for a fade to progress.
 * The restore colour is written by field_set_fade_target alone, which lets temporary targets be
 * undone later. Quads enter through field_add_fade_prim, and field_draw_fade_prims changes the
 * stored quad before copying it into the half's packets.
 */
#include "overlays/field/render/field_fade.h"

#include <algorithm>
#include <cstring>

#include "main/render_buffers.h"
#include "overlays/field/render/field_packet_room.h"
#include "overlays/screens/screen_fade.h"

namespace {

constexpr int k_fade_entry = 16;
constexpr int k_restore_frames = 5;
constexpr std::int16_t k_unchanged = 256;  ///< a colour channel the fade leaves as it is
/// The most a fade colour writes: a tile and its blend mode (or one sprite).
constexpr std::size_t k_fade_bytes = std::max(sizeof(TILE) + sizeof(DR_TPAGE), sizeof(SPRT));

// Divides the remaining distance by the remaining steps, so truncation corrects itself and the
// last step lands exactly on the target. From 0 to 192 in 5 steps gives 38, 76, 114, 153, 192.
// steps must not be 0.
std::int16_t step(std::int16_t current, std::int16_t target, std::int16_t steps) {
    return static_cast<std::int16_t>(current + (target - current) / steps);
}

// Puts the packet at the head of the entry's list, ahead of those linked there earlier. The old
// head must be saved in the packet before the entry is overwritten.
void link(OT_TYPE* entry, void* packet) {
    static_cast<OT_TYPE*>(packet)->tag = entry->tag;
    entry->tag = reinterpret_cast<u_long>(packet);
}

}  // namespace

void field_set_fade_target_only(int red, int green, int blue, int frames) {
    g_field_fade_target = {static_cast<std::int16_t>(red), static_cast<std::int16_t>(green),
                           static_cast<std::int16_t>(blue), static_cast<std::int16_t>(frames)};
}

void field_set_fade_target(int red, int green, int blue, int frames) {
    field_set_fade_target_only(red, green, blue, frames);
    g_field_fade_restore_color = {static_cast<std::int16_t>(red), static_cast<std::int16_t>(green),
                                  static_cast<std::int16_t>(blue)};
}

void field_restore_fade_target_with_duration(int frames) {
    const FieldFadeColor c = g_field_fade_restore_color;
    field_set_fade_target_only(c.red, c.green, c.blue, frames);
}

void field_restore_fade_target(void) { field_restore_fade_target_with_duration(k_restore_frames); }
// Leaves the restore colour alone, so field_restore_fade_target can undo this dimming.
void field_set_default_fade_target(void) { field_set_fade_target_only(192, 192, 192, k_restore_frames); }
void field_set_cd_error_fade_target(void) { field_set_fade_target_only(208, 256, 256, k_restore_frames); }

void field_reset_fade_state(void) {
    g_field_fade_current = {0, 0, 0, 0};
    g_field_fade_target = {0, 0, 0, 0};
}

void field_update_and_render_fade(FieldRenderHalf* half) {
    ScreenFade& target = g_field_fade_target;
    ScreenFade c = g_field_fade_current;
    // With no steps left the colour is copied from the target, so a target set with 0 frames takes
    // effect on the next update.
    if (target.steps_remaining != 0) {
        c.red = step(c.red, target.red, target.steps_remaining);
        c.green = step(c.green, target.green, target.steps_remaining);
        c.blue = step(c.blue, target.blue, target.steps_remaining);
        --target.steps_remaining;
    } else {
        c.red = target.red, c.green = target.green, c.blue = target.blue;
    }
    g_field_fade_current = c;
    if (c.red != k_unchanged || c.green != k_unchanged || c.blue != k_unchanged) {
        const FieldPacketArena arena(half);
        field_require_packet_room(half->primitive_cursor, k_fade_bytes);
    }
    draw_fade_colour(&half->ordering_table[k_fade_entry], half->primitive_cursor, c.red, c.green, c.blue);
}

void field_add_fade_prim(const POLY_FT4* quad, int depth) {
    // A slot is free when its quad's r0 is 0, so a quad queued with r0 of 0 does not hold its
    // slot.
    for (int i = 0; i < field_fade_prim_count; ++i) {
        if (g_field_fade_prims[i].r0 != 0) continue;
        g_field_fade_prims[i] = *quad;
        g_field_fade_prim_depths[i] = static_cast<std::uint16_t>(depth);
        return;
    }
}

void field_clear_fade_prims(void) {
    for (POLY_FT4& quad : g_field_fade_prims) quad.r0 = 0;
}

void field_draw_fade_prims(FieldRenderHalf* half) {
    const FieldPacketArena arena(half);
    const short dx = g_field_screen_scroll.x;
    const short dy = g_field_screen_scroll.y;
    for (int i = 0; i < field_fade_prim_count; ++i) {
        POLY_FT4& quad = g_field_fade_prims[i];
        if (quad.r0 == 0) continue;
        // Red drives all three channels, turning the quad grey. An r0 of 40 is drawn at 24, 8 and
        // 0, and the slot is free after that last black draw.
        const auto level = static_cast<std::uint8_t>(std::max(quad.r0 - 16, 0));
        quad.r0 = quad.g0 = quad.b0 = level;
        quad.code |= 2;
        // The moved corners stay in the queue, so scroll adds up from frame to frame.
        quad.x0 = static_cast<short>(quad.x0 + dx), quad.y0 = static_cast<short>(quad.y0 + dy);
        quad.x1 = static_cast<short>(quad.x1 + dx), quad.y1 = static_cast<short>(quad.y1 + dy);
        quad.x2 = static_cast<short>(quad.x2 + dx), quad.y2 = static_cast<short>(quad.y2 + dy);
        quad.x3 = static_cast<short>(quad.x3 + dx), quad.y3 = static_cast<short>(quad.y3 + dy);
        field_require_packet_room(half->primitive_cursor, sizeof(POLY_FT4));
        // The list links a copy in the arena, because the queued quad is changed again on the next
        // draw.
        auto* copy = reinterpret_cast<POLY_FT4*>(half->primitive_cursor);
        *copy = quad;
        // Depths are the callers' ordering-table entries: keep them inside the half's table.
        const int entry = std::min<int>(g_field_fade_prim_depths[i], field_ordering_table_entries - 1);
        link(&half->ordering_table[entry], copy);
        half->primitive_cursor += sizeof(POLY_FT4);
    }
}
