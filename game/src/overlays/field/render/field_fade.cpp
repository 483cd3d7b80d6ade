#include "overlays/field/render/field_fade.h"

#include <algorithm>
#include <cstring>

#include "gpu/draw_hooks.h"
#include "gpu/widescreen.h"
#include "main/render_buffers.h"

namespace {

constexpr std::int16_t k_unchanged = 256;
constexpr int k_fade_entry = 16;
constexpr int k_restore_frames = 5;
constexpr std::uint32_t k_subtractive_mode = 0xE1000045;
constexpr std::uint32_t k_additive_mode = 0xE1000025;

std::int16_t step(std::int16_t current, std::int16_t target, std::int16_t steps) {
    return static_cast<std::int16_t>(current + (target - current) / steps);
}

void link(OT_TYPE* entry, void* packet) {
    static_cast<OT_TYPE*>(packet)->tag = entry->tag;
    entry->tag = reinterpret_cast<u_long>(packet);
}

// The tile colour: when red is at most 256 every channel subtracts 255 - c (256 subtracts
// nothing); above 256 every channel adds c - 1 in 8 bits, so a channel of exactly 256 adds 255.
std::uint8_t tile_channel(std::int16_t c, bool additive) {
    if (additive) return static_cast<std::uint8_t>((c & 0xFF) - 1);
    return c == k_unchanged ? 0 : static_cast<std::uint8_t>(255 - c);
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
void field_set_default_fade_target(void) { field_set_fade_target_only(192, 192, 192, k_restore_frames); }
void field_set_cd_error_fade_target(void) { field_set_fade_target_only(208, 256, 256, k_restore_frames); }

void field_reset_fade_state(void) {
    g_field_fade_current = {0, 0, 0, 0};
    g_field_fade_target = {0, 0, 0, 0};
}

void field_update_and_render_fade(FieldRenderHalf* half) {
    ScreenFade& target = g_field_fade_target;
    ScreenFade c = g_field_fade_current;
    if (target.steps_remaining != 0) {
        c.red = step(c.red, target.red, target.steps_remaining);
        c.green = step(c.green, target.green, target.steps_remaining);
        c.blue = step(c.blue, target.blue, target.steps_remaining);
        --target.steps_remaining;
    } else {
        c.red = target.red, c.green = target.green, c.blue = target.blue;
    }
    g_field_fade_current = c;
    if (c.red == k_unchanged && c.green == k_unchanged && c.blue == k_unchanged) return;

    const int m = sov_native_widescreen_margin();
    const auto x = static_cast<short>(-m);
    const auto w = static_cast<short>(320 + 2 * m);
    OT_TYPE* entry = &half->ordering_table[k_fade_entry];
    if (c.red == c.green && c.green == c.blue && c.red <= 255) {
        // The remastered edition may draw its own fade picture over a grey level.
        auto* sprite = reinterpret_cast<SPRT*>(half->primitive_cursor);
        SetSprt(sprite);
        sprite->r0 = sprite->g0 = sprite->b0 = 128;
        sprite->x0 = x, sprite->y0 = 0, sprite->w = w, sprite->h = 240;
        if (sov_draw_fade(reinterpret_cast<std::uint32_t*>(&sprite->r0), c.red, x, 0, w, 240) != 0) {
            link(entry, sprite);
            half->primitive_cursor += sizeof(SPRT);
            return;
        }
    }
    auto* fade = reinterpret_cast<ScreenFadePrimitive*>(half->primitive_cursor);
    const bool additive = c.red > k_unchanged;
    SetTile(&fade->tile);
    SetSemiTrans(&fade->tile, 1);
    fade->tile.r0 = tile_channel(c.red, additive);
    fade->tile.g0 = tile_channel(c.green, additive);
    fade->tile.b0 = tile_channel(c.blue, additive);
    fade->tile.x0 = x, fade->tile.y0 = 0, fade->tile.w = w, fade->tile.h = 240;
    fade->mode.len = 1;
    fade->mode.code[0] = additive ? k_additive_mode : k_subtractive_mode;
    link(entry, &fade->tile);
    link(entry, &fade->mode);
    half->primitive_cursor += sizeof(ScreenFadePrimitive);
}

void field_add_fade_prim(const POLY_FT4* quad, int depth) {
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
    const short dx = g_field_screen_scroll.x;
    const short dy = g_field_screen_scroll.y;
    for (int i = 0; i < field_fade_prim_count; ++i) {
        POLY_FT4& quad = g_field_fade_prims[i];
        if (quad.r0 == 0) continue;
        const auto level = static_cast<std::uint8_t>(std::max(quad.r0 - 16, 0));
        quad.r0 = quad.g0 = quad.b0 = level;
        quad.code |= 2;
        quad.x0 = static_cast<short>(quad.x0 + dx), quad.y0 = static_cast<short>(quad.y0 + dy);
        quad.x1 = static_cast<short>(quad.x1 + dx), quad.y1 = static_cast<short>(quad.y1 + dy);
        quad.x2 = static_cast<short>(quad.x2 + dx), quad.y2 = static_cast<short>(quad.y2 + dy);
        quad.x3 = static_cast<short>(quad.x3 + dx), quad.y3 = static_cast<short>(quad.y3 + dy);
        auto* copy = reinterpret_cast<POLY_FT4*>(half->primitive_cursor);
        *copy = quad;
        // Depths are the callers' ordering-table entries: keep them inside the half's table.
        const int entry = std::min<int>(g_field_fade_prim_depths[i], field_ordering_table_entries - 1);
        link(&half->ordering_table[entry], copy);
        half->primitive_cursor += sizeof(POLY_FT4);
    }
}
