// The field's entry: the set-up once per entry into the field, the scene reset and the work-area
// set-up for a map object.
#include "overlays/field/runtime/field_entry.h"

#include "cd/cd_disc.h"
#include "cd/cd_stream.h"
#include "core/ps1_memory.h"
#include "field/reward_feed.h"
#include "field/field_music.h"
#include "gpu/graphics_calls.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "overlays/field/field_driver_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/ui/field_workspace.h"

namespace {

// Fixed console addresses, which place() turns into host pointers. The spacing limits the records:
// the workspace has 1,024 bytes before the map bounds begin, and the bounds have 128 bytes before
// the scene state. A record that grows past its gap would overlap the next one.
constexpr std::uint32_t k_cd_buffer = 0x80140000;
constexpr std::uint32_t k_actor_heap = 0x80158000;
constexpr std::uint32_t k_workspace = 0x801ED000;
constexpr std::uint32_t k_map_bounds = 0x801ED400;
constexpr std::uint32_t k_scene_state = 0x801ED480;
constexpr std::uint8_t k_no_land_song = 255;
// The text engine's four queued-open configurations.
constexpr std::size_t k_text_config_bytes = 128;

std::uint8_t* place(std::uint32_t address) { return static_cast<std::uint8_t*>(sov_native_fixed_address(address)); }

// Zero means idle for these words. The frame steps test them: a game-over countdown, modal state
// or timed panel left over from an earlier visit would hold back the actor runtime from the first
// frame on.
void reset_interface_words(void) {
    g_field_ring_menu_state = 0;
    g_field_gover_load_countdown = 0;
    g_field_dialog_screen_mode = 0;
    g_field_return_to_title_prompt_state = 0;
    g_field_return_to_title_prompt_delay = 0;
    g_field_hide_actor_panels = 0;
    g_field_actions_limited = 0;
    g_field_modal_state = 0;
    g_field_timed_panel_active = 0;
    g_field_niki_state = 0;
    g_field_gosub_state = 0;
    g_field_audio_timer = 0;
}

// The world map's song keeps playing into the field when the land has one.
bool keeps_world_map_song(void) {
    // The land number is checked against the table before the next line indexes it, so keep this
    // order. The sizeof counts bytes, which equals the number of entries only while each entry is
    // one byte wide.
    return g_previous_game_state == GAME_STATE_WORLD_MAP && g_current_land < sizeof g_land_songs &&
           g_land_songs[g_current_land] != k_no_land_song;
}

// Steps 1 to 6 of the work-area set-up.
void prepare_work_area(FieldRenderHalf* buffers, std::uint16_t object_index) {
    // Both halves' ordering tables are rewritten next, so the graphics must have finished with
    // them first.
    sov_graphics_wait(0);
    sov_graphics_clear_list(buffers[0].ordering_table, field_ordering_table_entries);
    sov_graphics_clear_list(buffers[1].ordering_table, field_ordering_table_entries);
    field_select_object(object_index, buffers);
    FieldWorkspace* workspace = field_workspace();
    // The text configurations take the first 128 bytes at the current top, and the top then moves
    // past them. This has to happen before field_size_work_buffer, which places the primitive
    // arenas above the top; otherwise they would share those bytes.
    workspace->text_configs = reinterpret_cast<FieldTextConfig*>(workspace->top);
    workspace->top += k_text_config_bytes;
    field_size_work_buffer();
    // The arena addresses are valid only once field_size_work_buffer has run, so the cursors are
    // set last.
    buffers[0].primitive_cursor = workspace->primitive_buffers[0];
    buffers[1].primitive_cursor = workspace->primitive_buffers[1];
}

}  // namespace

// A view of the fixed address, not an allocation: callers share one record, so the moved top in
// prepare_work_area is seen by whoever asks next.
FieldWorkspace* field_workspace(void) { return reinterpret_cast<FieldWorkspace*>(place(k_workspace)); }
FieldMapBounds* field_map_bounds(void) { return reinterpret_cast<FieldMapBounds*>(place(k_map_bounds)); }
SceneState* field_scene_state(void) { return reinterpret_cast<SceneState*>(place(k_scene_state)); }

// The buffer pointers are bound before the reset and load steps run. The render context kept here
// is also what field_update_gover_load later hands to the game-over program.
void field_initialize_subsystems(FieldRenderHalf* render_context) {
    g_field_cd_buffer = place(k_cd_buffer);
    g_field_actor_heap = place(k_actor_heap);
    g_field_card_clock_valid = 0;
    field_capture_card_clock();
    field_bind_saved_game_context();
    field_reset_actor_resource_slots();
    g_field_render_context = render_context;
    g_field_scene_mode_bit = 0;
    field_bind_builtin_animations();
    field_upload_common_texture();
    field_initialize_actor_slots();
    g_field_interaction_active = 0;
    g_field_party_routes_stale = 0;
    field_rebuild_party_actions(0);
    field_mark_entrance();
    field_clear_actor_slots();
    field_reset_draw_state();
    field_reset_actor_resources();
    field_reset_object_states();
    field_command_history_reset();
    field_pair_indicators_reset();
    field_reset_action_command_maps();
    field_reset_text_session();
    field_reset_fade_state();
    field_load_actor_sequence_data();
    g_field_actor_text_count = 0;
    field_clear_actor_texts();
    sov_reward_feed_clear();
    reset_interface_words();
    g_field_preserve_entry_music = keeps_world_map_song() ? 1 : 0;
    field_reset_battle_entry();
    field_reset_input_repeat();
    field_clear_fade_prims();
    sov_sound_reset_music_stream();
    field_reset_ring_selections();
    field_load_menu_frame_image();
}

// Clears the map id and object index that field_init_with_fmv reads, so they have to be written
// again before that entry if it is to load anything other than map 0 and object 0.
void field_scene_reset(FieldRenderHalf*) {
    SceneState* state = field_scene_state();
    state->map_id = 0;
    state->object_index = 0;
    state->pixel_lookup_selector = 0;
    field_workspace()->fade_mode = 0;
    field_text_init();
}

void field_init_ctx(FieldRenderHalf* buffers, std::uint16_t object_index) { prepare_work_area(buffers, object_index); }

void field_init_with_fmv(void*, FieldRenderHalf* buffers) {
    sov_graphics_wait(0);
    // The movie program is loaded at the address g_field_cd_buffer points to, so whatever that
    // buffer held is overwritten.
    cdrom_stream(CD_RES_MOVIE_BIN, place(k_cd_buffer));
    movie_play(0);
    SceneState* state = field_scene_state();
    // The map is loaded before the work area is prepared, because the arenas are sized from the
    // built scene.
    field_load_map(state->map_id);
    prepare_work_area(buffers, state->object_index);
    field_text_reset_windows();
}

// The pointer must lead to the first of two adjacent halves, as prepare_work_area indexes both.
void field_init_with_fmv_alloc(void) { field_init_with_fmv(nullptr, get_field_render_buffers()); }
