#pragma once
// The field's screen fade (one full-screen rectangle drawn subtractive to darken or additive to
// brighten, stepping toward a target colour) and the queue of fading quads that dim by themselves.
// A channel of 256 is unchanged; 0 to 255 darken by 255 - value; 257 to 512 brighten by value - 257.
#include <cstdint>

#include "libgpu.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"

struct FieldRenderHalf;

struct FieldFadeColor {
    std::int16_t red, green, blue;
};
static_assert(sizeof(FieldFadeColor) == 6, "FieldFadeColor is the console's record");

/// The screen fade's two packets, in the order they lie in the arena.
struct ScreenFadePrimitive {
    TILE tile;
    DR_TPAGE mode;
};

constexpr int field_fade_prim_count = 256;

extern ScreenFade g_field_fade_current;
extern FieldFadeColor g_field_fade_restore_color;
extern POLY_FT4 g_field_fade_prims[field_fade_prim_count];
extern std::uint16_t g_field_fade_prim_depths[field_fade_prim_count];
/// The screen scroll of this frame in pixels (the camera keeps it).
extern FieldVec2s g_field_screen_scroll;

/// Target := the colour in `frames` frames, and the colour a restore goes back to.
void field_set_fade_target(int red, int green, int blue, int frames);
/// Target := the colour in `frames` frames; the restore colour stays.
void field_set_fade_target_only(int red, int green, int blue, int frames);
/// Target := the restore colour in 5 frames.
void field_restore_fade_target(void);
void field_restore_fade_target_with_duration(int frames);
/// A dimmed background: (192, 192, 192) in 5 frames.
void field_set_default_fade_target(void);
/// Red reduced by 47: (208, 256, 256) in 5 frames.
void field_set_cd_error_fade_target(void);
/// Black now: current and target (0, 0, 0), no steps left.
void field_reset_fade_state(void);
/// Steps the current colour one frame toward the target and draws the rectangle into the half.
void field_update_and_render_fade(FieldRenderHalf* render_half);
/// Queues a copy of the quad at ordering-table entry `depth`; dropped when the queue is full.
void field_add_fade_prim(const POLY_FT4* quad, int depth);
void field_clear_fade_prims(void);
/// Dims every queued quad by 16, moves it with the screen scroll and draws it.
void field_draw_fade_prims(FieldRenderHalf* render_half);
