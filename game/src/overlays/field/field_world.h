#pragma once
// What the host's field loop calls of the field world, actors and effects.
#include <cstdint>

struct FieldRenderHalf;
struct RECT;

// Globals of the field session that the host loop reads or writes.
/// 0 while the field runs; otherwise the state the field asked for.
extern std::int32_t g_pending_game_state;
/// The field asked for a scene change this frame.
extern std::int32_t g_field_scene_request_pending;
/// 0 while the field runs, 1 while the input layer pauses it.
extern std::int32_t g_field_draw_count;
extern std::int32_t g_field_secondary_music_id;
/// The half being built.
extern FieldRenderHalf* g_field_render_half;

/// Restores the field's entry music state before a field or name-entry session.
void field_restore_entry_music(void);
/// Resets the field's scene state (`halves` may be none).
void field_scene_reset(FieldRenderHalf* halves);
void field_initialize_subsystems(FieldRenderHalf* halves);
/// Sets up the next scene of the session.
void field_set_scene_parameters(int entry_scene, int object_id, int spawn_id, int music_id, int sound_bank_id,
                                int secondary_music_id);
/// Advances the field by one frame; may set `g_pending_game_state` and the scene request.
void field_update_scene(void);
void field_clear_node_accumulators(int draw_count, int force_two_primitives);
void field_build_frame_commands(FieldRenderHalf* current, int half);
/// Draws the frame's primitives into the half's ordering table, advancing its primitive cursor.
void field_draw_frame(int half, FieldRenderHalf* current, int draw_count, int force_two_primitives);
void field_flush_vram_uploads(void);
void field_stop_song(void);
/// Sets the screen fade's target colour (256 per channel is neutral) and the frames to reach it.
void field_set_fade_target(int red, int green, int blue, int duration);
/// The field's per-frame battle start, suspend or end handling.
void field_skip_battle(void);
/// Loads a picture resource into VRAM.
void field_load_vram_resource(int resource, RECT* rect, int mode);
