// Behind the map: two drifting layers of textured strips that fade with a level, or, faded out,
// a gradient whose corners glide toward target colours; and the interface panel that fades in and
// out as a whole between the backdrop and the map.
#include "gpu/draw_hooks.h"
#include "gpu/widescreen.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout.h"

namespace {

// Keeps the scenery behind the map moving and the interface panel fading, one small step per call.
// wmap_draw_backdrop moves the level by one toward its target and then draws either the strips or
// the gradient, never both in one call. wmap_update_screen_fade works independently and keeps its
// progress in the panel quad's own red byte. All progress lives in globals, so a changed target or
// mode takes over from wherever the last call stopped.
constexpr int k_backdrop_depth = 177;
constexpr int k_panel_depth = 176;
constexpr std::int32_t k_strip_bytes = 40;
constexpr std::int32_t k_gradient_bytes = 36;
constexpr std::int32_t k_scroll_wrap = 32768;
constexpr std::int32_t k_wrap_width = 640;
constexpr u_char k_opaque_strip = 0x2C, k_blended_strip = 0x2E;
constexpr int k_gradient_step = 8;
constexpr int k_panel_step = 4;
constexpr int k_panel_full = 128;

// Both fades end by themselves in HOLD, which keeps drawing the panel at its last brightness;
// REMOVE is the one mode that makes wmap_update_screen_fade return 0.
enum PanelMode : std::int32_t { PANEL_HOLD = 0, PANEL_FADE_IN = 1, PANEL_FADE_OUT = 2, PANEL_REMOVE = 3 };

// Loop positions 0 to 639 become left edges from -320 to 319: 0 gives a strip from -320 to -160,
// and 639 one from 319 to 479.
void place_strip(POLY_FT4& quad, std::int32_t at) {
    const auto left = static_cast<short>(at - 320), right = static_cast<short>(at - 160);
    quad.x0 = quad.x2 = left;
    quad.x1 = quad.x3 = right;
}

// One layer: two copies of each template 320 apart on a 640-pixel loop, each pair widened.
void draw_layer(const POLY_FT4* templates, const WmapColor3& colour, u_char code, std::int32_t offset_a,
                std::int32_t offset_b) {
    for (int t = 0; t < 4; ++t) {
        POLY_FT4 pair[2] = {templates[t], templates[t]};
        // The remainder keeps the sign of the sum, so the sum has to be non-negative or the strip
        // would land left of -320.
        place_strip(pair[0], (templates[t].x0 + offset_a) % k_wrap_width);
        place_strip(pair[1], (templates[t].x0 + offset_b) % k_wrap_width);
        for (POLY_FT4& quad : pair) {
            quad.r0 = colour.r, quad.g0 = colour.g, quad.b0 = colour.b;
            quad.code = code;
            wmap_add_packet(k_backdrop_depth, &quad, sizeof quad, k_strip_bytes);
        }
        wmap_widen_backdrop_strip(pair);
    }
}

void draw_strips(void) {
    // A level equal to the divisor shows the tint unchanged: a channel of 96 at level 8 gives 48
    // with the map controls active and 32 without.
    const std::int32_t divisor = g_wmap_map_controls_active != 0 ? 16 : 24;
    const WmapColor3 colour{static_cast<std::uint8_t>(g_wmap_backdrop_tint.r * g_wmap_backdrop_level / divisor),
                            static_cast<std::uint8_t>(g_wmap_backdrop_tint.g * g_wmap_backdrop_level / divisor),
                            static_cast<std::uint8_t>(g_wmap_backdrop_tint.b * g_wmap_backdrop_level / divisor)};
    if (g_wmap_map_controls_active != 0 && g_wmap_sequence_count == 0) {
        draw_layer(g_wmap_backdrop_front_quads, colour, k_blended_strip, g_wmap_backdrop_scroll + 320,
                   g_wmap_backdrop_scroll);
        // The back layer reads the same scroll, so it stands still too while this branch is not
        // taken.
        if (g_wmap_frame_count % 4 == 0) g_wmap_backdrop_scroll = (g_wmap_backdrop_scroll + 1) % k_scroll_wrap;
    }
    // The back layer runs the other way; the added 32,768 keeps the sum positive for any scroll.
    draw_layer(g_wmap_backdrop_back_quads, colour, k_opaque_strip, 33088 - g_wmap_backdrop_scroll,
               32768 - g_wmap_backdrop_scroll);
}

// Channel and target meet when they differ by a multiple of 8: 40 reaches 64 in three calls and
// then stays.
void glide(u_char& channel, std::uint8_t target) {
    if (target > channel) {
        channel = static_cast<u_char>(channel + k_gradient_step);
    } else if (target < channel) {
        channel = static_cast<u_char>(channel - k_gradient_step);
    }
}

void draw_gradient(void) {
    POLY_G4& g = g_wmap_backdrop_gradient;
    const WmapColor3* targets[4] = {&g_wmap_backdrop_target_color_0, &g_wmap_backdrop_target_color_1,
                                    &g_wmap_backdrop_target_color_2, &g_wmap_backdrop_target_color_3};
    u_char* corners[4][3] = {{&g.r0, &g.g0, &g.b0}, {&g.r1, &g.g1, &g.b1}, {&g.r2, &g.g2, &g.b2}, {&g.r3, &g.g3, &g.b3}};
    for (int c = 0; c < 4; ++c) {
        glide(*corners[c][0], targets[c]->r);
        glide(*corners[c][1], targets[c]->g);
        glide(*corners[c][2], targets[c]->b);
    }
    auto* copy = static_cast<POLY_G4*>(wmap_add_packet(k_backdrop_depth, &g, sizeof g, k_gradient_bytes));
    // Only the queued copy is stretched; stretching the global would carry the change into the
    // next frame.
    if (copy != nullptr) sov_native_widescreen_stretch(reinterpret_cast<std::uint32_t*>(&copy->r0), 4, 2);
}

void shift_strip(POLY_FT4 quad, std::int32_t dx) {
    quad.x0 = quad.x2 = static_cast<short>(quad.x0 + dx);
    quad.x1 = quad.x3 = static_cast<short>(quad.x1 + dx);
    wmap_add_packet(k_backdrop_depth, &quad, sizeof quad, k_strip_bytes);
}

}  // namespace

std::int32_t wmap_draw_backdrop(std::int32_t reset) {
    if (reset != 0) return 1;
    if (g_wmap_backdrop_level < g_wmap_backdrop_target_level) {
        ++g_wmap_backdrop_level;
    } else if (g_wmap_backdrop_level > g_wmap_backdrop_target_level) {
        --g_wmap_backdrop_level;
    }
    if (g_wmap_backdrop_level > 0) {
        draw_strips();
    } else {
        draw_gradient();
    }
    return 1;
}

// Needs a placed pair 320 apart. Copies at -220 and 100 gain two more at -540 and 420, which
// continues the spacing on both sides.
void wmap_widen_backdrop_strip(const POLY_FT4* pair) {
    if (sov_native_widescreen_margin() <= 0) return;
    const bool first_left = pair[0].x0 <= pair[1].x0;
    shift_strip(pair[first_left ? 0 : 1], -320);
    shift_strip(pair[first_left ? 1 : 0], 320);
}

std::int32_t wmap_update_screen_fade(std::int32_t reset) {
    // Tested before reset, so a removed panel returns 0 even on a reset call.
    if (g_wmap_screen_fade_mode == PANEL_REMOVE) return 0;
    if (reset != 0) return 1;
    POLY_FT4& quad = g_wmap_screen_fade_quad;
    std::int32_t brightness = quad.r0;
    if (g_wmap_screen_fade_mode == PANEL_FADE_IN) {
        brightness += k_panel_step;
        if (brightness >= k_panel_full) brightness = k_panel_full, g_wmap_screen_fade_mode = PANEL_HOLD;
    } else if (g_wmap_screen_fade_mode == PANEL_FADE_OUT) {
        brightness -= k_panel_step;
        if (brightness <= 0) brightness = 0, g_wmap_screen_fade_mode = PANEL_HOLD;
    }
    quad.r0 = quad.g0 = quad.b0 = static_cast<u_char>(brightness);
    if (brightness == 0) return 1;
    // The panel blends during a fade and turns opaque at 128, which a fade from 0 reaches after 32
    // calls.
    quad.code = static_cast<u_char>(brightness == k_panel_full ? quad.code & ~2u : quad.code | 2u);
    auto* copy = static_cast<POLY_FT4*>(wmap_add_packet(k_panel_depth, &quad, sizeof quad, k_strip_bytes));
    if (copy != nullptr) sov_draw_wmap_panel(reinterpret_cast<std::uint32_t*>(&copy->r0), wmap_get_land_count_tier());
    return 1;
}
