#pragma once
// The actor panels: a panel per present party member, the panels of the active battle group's
// enemies whose hit points are moving, and one boss panel. `field_draw_actor_hud` and the portrait
// emitter are declared with the frame's steps (field_steps.h).
#include <cstdint>

#include "libgpu.h"

struct FieldRenderHalf;

// Tables and state of the field image (the tables' contents come from the disc).
/// Y offset of a shaking panel per shake step (0-5 used).
extern std::int16_t g_field_hud_shake_offsets[8];
/// Hit-point bar colour by bar number (0x00BBGGRR; 0-3 used).
extern std::uint32_t g_field_hud_hp_colors[5];
/// Start and end colour (r, g, b, pad) of the gauge lines: technique, full technique, charge, golem.
extern std::uint8_t g_field_hud_status_colors[8];
extern std::uint8_t g_field_hud_full_status_colors[8];
extern std::uint8_t g_field_hud_effect_colors[8];
extern std::uint8_t g_field_hud_companion_status_colors[8];
/// Blink frame of each party panel's icon (0-6, resting at 6).
extern std::int32_t g_field_hud_blink_frames[3];
/// Bar geometry of the panel drawn last.
extern std::int32_t g_field_hud_bar_offset_x;
extern std::int32_t g_field_hud_bar_offset_y;
extern std::int32_t g_field_hud_bar_width;
extern std::int32_t g_field_hud_bar_height;

constexpr std::int32_t field_party_hp_per_bar = 100;
constexpr std::int32_t field_boss_hp_per_bar = 400;

/// One panel of object `slot` at (x, y); `hp_per_bar` hit points fill one bar.
void field_draw_actor_hud_panel(std::int32_t x, std::int32_t y, std::int32_t slot, FieldRenderHalf* render_half,
                                std::int32_t hp_per_bar);
/// Whether party member 2 is a golem (its character above 64).
bool field_member_is_golem(void);
/// Writes party member `index`'s portrait sprite and texture page at `at` into `ot`; the next packet.
/// With `checked`, each packet first asks for room in its arena.
std::uint8_t* field_write_actor_portrait(std::uint8_t* at, OT_TYPE* ot, std::int32_t index, std::int32_t x, std::int32_t y,
                                         bool checked);
