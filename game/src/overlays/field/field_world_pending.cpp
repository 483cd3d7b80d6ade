// The field world is not built yet: its session globals live here and its calls do nothing, so
// a field run shows an empty frame until the window is closed.
#include "core/pending.h"
#include "overlays/field/field_world.h"

std::int32_t g_pending_game_state = 0;
std::int32_t g_field_scene_request_pending = 0;
std::int32_t g_field_draw_count = 0;
std::int32_t g_field_secondary_music_id = 0;
FieldRenderHalf* g_field_render_half = nullptr;

void field_restore_entry_music(void) {}
void field_scene_reset(FieldRenderHalf*) {}
void field_initialize_subsystems(FieldRenderHalf*) { sov_native_not_built("the field world"); }
void field_set_scene_parameters(int, int, int, int, int, int) {}
void field_update_scene(void) {}
void field_clear_node_accumulators(int, int) {}
void field_build_frame_commands(FieldRenderHalf*, int) {}
void field_draw_frame(int, FieldRenderHalf*, int, int) {}
void field_flush_vram_uploads(void) {}
void field_stop_song(void) {}
void field_set_fade_target(int, int, int, int) {}
void field_skip_battle(void) {}
void field_load_vram_resource(int, RECT*, int) {}
