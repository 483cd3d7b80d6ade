#pragma once
// The actors' drawing: the frame-wide effects their slot animations drive (hiding, camera shake,
// full-screen flashes, the colour scale), each present actor's sprite frame, and their render state.
#include <cstdint>

struct FieldRenderHalf;

/// Ordering-table entry that takes every actor primitive.
constexpr int field_actor_ot_entry = 16;

// field_prepare_actor_render_commands and field_render_actor_objects are declared with the host's
// scene calls (field_scene.h).
/// Tint and blending of the actor a selector names: 0, or -1 when it names none.
std::int32_t field_set_actor_render_state(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t color_flag,
                                          std::int32_t blend_mode, std::int32_t actor_selector);
/// The same for all 13 objects, present or not.
void field_set_all_actor_render_state(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t color_flag,
                                      std::int32_t blend_mode);

// What it calls of the effect records and the scene's colour scale.
void field_render_effects(FieldRenderHalf* render);
void field_set_color_scale(std::int32_t index_value, std::int32_t red_value, std::int32_t green_value,
                           std::int32_t blue_value);
