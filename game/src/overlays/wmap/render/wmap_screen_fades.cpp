// Full-screen darkening over the map: the entry fade, the events' overlay fade and the two exits
// (a plain fade, or two panels carrying the last map picture spinning apart). Each is a grey
// quad drawn with the subtractive blend rate.
#include "gpu/widescreen.h"
#include "libgte.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

constexpr std::int32_t k_fade_depth = 1;
/// Texture page word whose blend rate subtracts the quad from what lies under it.
constexpr std::int32_t k_subtract_page = 64;
constexpr std::int32_t k_panel_fill_page = 320;
constexpr std::int32_t k_entry_fade_step = 8;
// The entry fade draws its last fill at this level or just above it and stops once the level is
// lower.
constexpr std::int32_t k_entry_fade_end = 4;
constexpr std::int32_t k_overlay_fade_step = 2;
constexpr std::int32_t k_exit_fade_level = 8;
constexpr std::int32_t k_panel_fade_level = 16;

// The quad comes by value, so the shared template is never altered. Only the low byte of the level
// is kept and goes to all three channels.
void add_fill(POLY_F4 quad, std::int32_t level, std::int32_t depth, std::int32_t page) {
    quad.len = 5;
    quad.r0 = quad.g0 = quad.b0 = static_cast<u_char>(level);
    // 0x2A is the flat quad code with the semi-transparency bit; without that bit the fill would
    // cover the picture with grey instead of blending.
    quad.code = 0x2A;
    auto* copy = static_cast<POLY_F4*>(wmap_add_packet(depth, &quad, sizeof quad, 24));
    // The stretch works on the packet that was added, not on the local quad, and is left out when
    // no packet was returned.
    if (copy != nullptr) sov_native_widescreen_stretch(reinterpret_cast<std::uint32_t*>(&copy->r0), 4, 1);
    // A flat quad carries no page word, so its blend rate has to come from this page queued at the
    // same depth.
    wmap_queue_texture_page(page, depth);
}

void add_screen_fill(std::int32_t level, std::int32_t depth, std::int32_t page) {
    add_fill(g_wmap_fill_quad_template, level, depth, page);
}

// Leaves the panel's transform in the GTE, where wmap_project_exit_panel_corners picks it up. Each
// call replaces the previous transform, so a panel must be projected before the next is loaded.
void load_panel_transform(SVECTOR& rotation, VECTOR& position) {
    MATRIX transform{};
    RotMatrix(&rotation, &transform);
    TransMatrix(&transform, &position);
    SetRotMatrix(&transform);
    SetTransMatrix(&transform);
}

// Corners come in the order left top, right top, left bottom, right bottom, as the GPU expects for
// a quad. Their depth is dropped: x and y are used directly as screen coordinates.
void add_panel_quad(const VECTOR& a, const VECTOR& b, const VECTOR& c, const VECTOR& d, std::uint8_t right_u,
                    std::uint16_t page) {
    POLY_FT4 quad{};
    quad.len = 9;
    quad.code = 0x2E;
    const std::uint32_t colour = g_wmap_exit_panel_color;
    quad.r0 = static_cast<u_char>(colour), quad.g0 = static_cast<u_char>(colour >> 8);
    quad.b0 = static_cast<u_char>(colour >> 16);
    quad.x0 = static_cast<short>(a.vx), quad.y0 = static_cast<short>(a.vy);
    quad.x1 = static_cast<short>(b.vx), quad.y1 = static_cast<short>(b.vy);
    quad.x2 = static_cast<short>(c.vx), quad.y2 = static_cast<short>(c.vy);
    quad.x3 = static_cast<short>(d.vx), quad.y3 = static_cast<short>(d.vy);
    quad.u0 = quad.u2 = 0, quad.u1 = quad.u3 = right_u;
    quad.v0 = quad.v1 = 0, quad.v2 = quad.v3 = 240;
    quad.tpage = page;
    wmap_add_packet(k_fade_depth, &quad, sizeof quad, 40);
}

// The result wraps at 16 bits. A turn is 4096 units in libgte, so the wrap is a whole 16 turns and
// the rotation carries on smoothly.
void add_vectors(SVECTOR& to, const SVECTOR& step, int sign) {
    to.vx = static_cast<short>(to.vx + sign * step.vx);
    to.vy = static_cast<short>(to.vy + sign * step.vy);
    to.vz = static_cast<short>(to.vz + sign * step.vz);
}

void add_vectors(VECTOR& to, const VECTOR& step, int sign) {
    to.vx += sign * step.vx;
    to.vy += sign * step.vy;
    to.vz += sign * step.vz;
}

}  // namespace

// Draws first and steps afterwards: from 20 the fills are 20, 12 and 4, then the level is -4 and
// further calls do nothing until it is set again.
void wmap_draw_entry_fade(void) {
    if (g_wmap_entry_fade_level < k_entry_fade_end) return;
    add_screen_fill(g_wmap_entry_fade_level, k_fade_depth, k_subtract_page);
    g_wmap_entry_fade_level -= k_entry_fade_step;
}

// Keeps no level: each call subtracts the same 8, so the screen only gets darker when calls repeat
// over a picture that is kept.
void wmap_draw_exit_fade(void) { add_screen_fill(k_exit_fade_level, k_fade_depth, k_subtract_page); }

// A whole step every frame: a level an odd distance from its target swings about it for good
// (255 toward 0 runs ..., 1, -1, 1, -1, a full fill every other frame), as the game draws it.
std::int32_t wmap_run_overlay_fade(std::int32_t) {
    if (g_wmap_overlay_fade_level < g_wmap_overlay_fade_target) {
        g_wmap_overlay_fade_level += k_overlay_fade_step;
    } else if (g_wmap_overlay_fade_level > g_wmap_overlay_fade_target) {
        g_wmap_overlay_fade_level -= k_overlay_fade_step;
    }
    // Tested after the step, so the call that reaches zero already adds no fill.
    if (g_wmap_overlay_fade_level != 0)
        add_screen_fill(g_wmap_overlay_fade_level & 0xFF, g_wmap_overlay_fade_depth, k_subtract_page);
    // The result is 1 whether or not the target is reached, so a caller cannot use it to detect
    // the end of the fade.
    return 1;
}

// Model B's rotation and position serve as the step per call: panel C adds it and panel D
// subtracts it, which drives them apart in opposite directions.
void wmap_update_exit_panels(void) {
    add_vectors(g_wmap_effect_model_c_rotation, g_wmap_effect_model_b_rotation, 1);
    add_vectors(g_wmap_effect_model_c_position, g_wmap_effect_model_b_position, 1);
    add_vectors(g_wmap_effect_model_d_rotation, g_wmap_effect_model_b_rotation, -1);
    add_vectors(g_wmap_effect_model_d_position, g_wmap_effect_model_b_position, -1);
    VECTOR corners[6]{};
    load_panel_transform(g_wmap_effect_model_c_rotation, g_wmap_effect_model_c_position);
    wmap_project_exit_panel_corners(&corners[0], &corners[1], &corners[2], &corners[3], &corners[4], &corners[5]);
    // The corners can be reused because the first panel's quads are already queued; the array is
    // only scratch space here.
    load_panel_transform(g_wmap_effect_model_d_rotation, g_wmap_effect_model_d_position);
    wmap_project_exit_panel_corners(&corners[0], &corners[1], &corners[2], &corners[3], &corners[4], &corners[5]);
    POLY_F4 screen{};
    screen.x0 = 0, screen.y0 = 0, screen.x1 = 320, screen.y1 = 0;
    screen.x2 = 0, screen.y2 = 240, screen.x3 = 320, screen.y3 = 240;
    add_fill(screen, k_panel_fade_level, k_fade_depth, k_panel_fill_page);
}

// The panel is 320 x 240 about its centre, cut at x = 95 into widths of 255 and 65. A texture
// coordinate is one byte and cannot span 320 texels, so two quads with different pages are needed.
// They share the projected centre corners and therefore meet at every angle.
void wmap_project_exit_panel_corners(VECTOR* left_top, VECTOR* center_top, VECTOR* left_bottom, VECTOR* center_bottom,
                                     VECTOR* right_top, VECTOR* right_bottom) {
    SVECTOR points[6] = {{-160, -120, 0, 0}, {95, -120, 0, 0}, {-160, 120, 0, 0},
                         {95, 120, 0, 0},    {160, -120, 0, 0}, {160, 120, 0, 0}};
    VECTOR* out[6] = {left_top, center_top, left_bottom, center_bottom, right_top, right_bottom};
    for (int i = 0; i < 6; ++i) {
        sdk_long flag = 0;
        RotTrans(&points[i], out[i], &flag);
    }
    add_panel_quad(*left_top, *center_top, *left_bottom, *center_bottom, 248, 293);
    add_panel_quad(*center_top, *right_top, *center_bottom, *right_bottom, 63, 297);
}
