#pragma once
// What the host's field loop calls of the field world, actors and effects.
#include <cstdint>

struct FieldImageReq;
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
/// Frame bodies run since the field image was loaded.
extern std::uint32_t g_frame_counter;

/// Restores the field's entry music state before a field or name-entry session.
void field_restore_entry_music(void);
/// Resets the field's scene state (`halves` is not used and may be none).
void field_scene_reset(FieldRenderHalf* halves);
/// The field's set-up, once per entry into the field, before the first scene.
void field_initialize_subsystems(FieldRenderHalf* halves);
/// Requests a change to another scene, performed at the start of the next frame.
void field_set_scene_parameters(int scene_id, int object_id, int spawn_id, int music_id, int sound_bank_id,
                                int secondary_music_id);
/// Performs a requested scene change; nothing else.
void field_update_scene(void);
#if SOV_JP
/// Clears the walk-mesh nodes' motion and, unless paused, advances the map animations.
void field_clear_node_accumulators(int update_mode);
#else
/// Clears the walk-mesh nodes' motion and, unless paused or unscaled, advances the map animations.
void field_clear_node_accumulators(int update_mode, int force_unscaled);
#endif
/// The frame body: input, menus, runtime, actors and the per-frame screens, into the half.
void field_build_frame_commands(FieldRenderHalf* current, int half);
/// Draws the background and the text into the half's ordering table, advancing its primitive cursor.
#if SOV_JP
void field_draw_frame(int half, FieldRenderHalf* current, int update_mode);
#else
void field_draw_frame(int half, FieldRenderHalf* current, int update_mode, int force_unscaled);
#endif
void field_flush_vram_uploads(void);
/// Puts `request` at the head of the scene's upload list; it and its pixels stay valid until the flush.
void field_queue_vram_upload(FieldImageReq* request);
void field_stop_song(void);
/// Sets the screen fade's target colour (256 per channel is neutral) and the frames to reach it.
void field_set_fade_target(int red, int green, int blue, int duration);
/// The field's per-frame battle start, suspend or end handling.
void field_skip_battle(void);
/// Loads a picture resource into VRAM (field_image_upload.h); the resource's word at byte 500, 0 when
/// the read delivered less or the picture was refused.
std::int32_t field_load_vram_resource(int resource, RECT* rect, int mode);
