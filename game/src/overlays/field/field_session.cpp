// The field session's globals that native field code defines: those of the field image that the
// host loop shares, and the scene request and state that only the native field keeps.
#include "overlays/field/field_session.h"

#include "overlays/field/field_world.h"

std::int32_t g_pending_game_state = 0;
std::int32_t g_field_scene_request_pending = 0;
std::int32_t g_field_draw_count = 0;
std::int32_t g_field_secondary_music_id = 0;
FieldRenderHalf* g_field_render_half = nullptr;
std::uint32_t g_frame_counter = 0;

std::int32_t g_field_action_context = 0;
std::uint8_t g_field_movie_video_active = 0;

std::int32_t g_field_pending_spawn_id = 0;
std::int32_t g_field_pending_music_id = 0;
std::int32_t g_field_pending_secondary_music_id = 0;

std::int32_t g_field_scene_mode_bit = 0;
std::int32_t g_field_preserve_entry_music = 0;
std::int32_t g_field_song_volume = 0;
std::int32_t g_field_previous_song_volume = 0;
std::int32_t g_field_last_actor_multi_image = 0;
std::int32_t g_field_scene_data_size = 0;
