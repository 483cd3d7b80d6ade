// The world map's state at the start of a visit and after a placement or event hands control back,
// and the per-cell view of the grid.
#include "overlays/wmap/wmap_state.h"

#include <cstring>

#include "core/ps1_memory.h"
#include "main/audio/sound_calls.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit.h"

namespace {

// Land ids stored in a cell instead of 5 and 1 while the matching appearance override is set.
constexpr std::int32_t k_land_5 = 5, k_land_5_appearance = 35;
constexpr std::int32_t k_land_1 = 1, k_land_1_appearance = 36;
constexpr std::uint32_t k_all_buttons = 0xFFFFFFFFu;
// Must equal the size of `WmapMotion`, because the motions are reached below by byte offset and
// not through the struct.
constexpr std::size_t k_motion_bytes = 20;
constexpr std::int16_t k_actor_shade_step = 16;
constexpr std::int32_t k_spirit_shown = 128;

void reset_events_and_input(void) {
    g_wmap_special_land_event = 0;
    g_wmap_attract_1_requested = 0;
    g_wmap_attract_2_requested = 0;
    g_wmap_land_event_09_pending = 0;
    g_wmap_land_event_11_pending = 0;
    g_wmap_land_event_15_pending = 0;
    g_wmap_land_event_16_pending = 0;
    g_wmap_land_event_21_pending = 0;
    g_wmap_land_event_24_pending = 0;
    g_wmap_land_event_10_active = 0;
    g_wmap_special_return_pending = 0;
    g_wmap_pending_event_count = 0;
    g_wmap_input_script = 0;
    wmap_reset_input_script_notes();
    // Lets the message about an overlong packet be printed once more in this visit; without it the
    // note would stay silent after its first use in the process.
    wmap_reset_packet_note();
    g_wmap_script_word = 0;
    g_wmap_script_delay = 1;
    g_wmap_script_button_mask = k_all_buttons;
    g_wmap_map_button_mask = k_all_buttons;
    // Input stays locked after initialisation; in this file it is `wmap_reset_after_transition`
    // that unlocks it.
    g_wmap_input_locked = 1;
    g_wmap_vehicle_flap_sound_enabled = 1;
    g_wmap_second_traveler_enabled = 0;
    g_wmap_third_traveler_enabled = 0;
    g_wmap_party_visible = 1;
    g_wmap_forced_animated_land_id = -1;
}

void reset_resources_and_display(void) {
    g_wmap_exit_mode = 0;
    g_wmap_exit_frame = 0;
    g_wmap_cd_error = 0;
    g_wmap_last_effect_resource_set = -1;
    g_wmap_entry_music_enabled = 1;
    g_wmap_tint_blending = 0;
    g_wmap_entry_fade_level = 255;
    g_wmap_land_label_updates_enabled = 1;
    g_wmap_information_groups = 0;
    // Effect parameters live in the shared scratchpad memory, seen as 32-bit words. Nothing is
    // allocated here, so nothing is to be freed.
    g_wmap_effect_params = reinterpret_cast<std::int32_t*>(sov_native_scratchpad);
    g_wmap_artifact_shadows_enabled = 1;
    g_wmap_view_scroll_enabled = 1;
    g_wmap_auxiliary_label_mode = 0;
    g_wmap_auxiliary_label_draw_mode = 0;
    g_wmap_auxiliary_labels_hidden = 0;
    g_wmap_game_start_delay = 60;
    // Each frame must keep its own buffer: `wmap_add_packet` pairs frame 0 with buffer 0 and frame
    // 1 with buffer 1, and refuses a packet whose cursor lies outside that range.
    g_wmap_frames[0].packet_cursor = g_wmap_packet_buffer_0;
    g_wmap_frames[1].packet_cursor = g_wmap_packet_buffer_1;
    g_wmap_map_shadow_level = 64;
    // `wmap_init_sequences` frees the slots but leaves this count alone, so it has to be cleared
    // here, before new sequences add to it.
    g_wmap_sequence_count = 0;
}

void reset_view_and_selection(void) {
    g_wmap_backdrop_tint = {128, 128, 128};
    g_wmap_backdrop_level = 1;
    g_wmap_backdrop_target_level = 0;
    g_wmap_view = {0, 0, 0x6000};
    g_wmap_camera_rotation = {736, 0, 432, 0};
    g_wmap_camera_translation = {8, -24, 28000, 0};
    g_wmap_transition_mesh_hidden = 0;
    g_wmap_mesh_transition_frames = 0;
    g_wmap_mesh_previous_selection = 0;
    g_wmap_mesh_transition_selection = 0;
    g_wmap_mesh_transition_direction = 0;
    g_wmap_effect_camera_rotation_offset = {};
    g_wmap_effect_camera_translation_offset = {};
    g_wmap_selection_phase = WMAP_SELECTION_MAP;
    g_wmap_event_active = 0;
    g_wmap_placement_overlay_hidden = 0;
    g_wmap_view_scroll_mode = 0;
    g_wmap_cursor_column = 1;
    g_wmap_cursor_row = 1;
    // Frame and end take the same bound, so the preview starts at the end of its travel with no
    // distance left to cover.
    g_wmap_preview_travel_frame = g_wmap_preview_travel_frame_bounds[4];
    g_wmap_preview_travel_end = g_wmap_preview_travel_frame_bounds[4];
    g_wmap_screen_fade_mode = 0;
    g_wmap_carousel_mode = WMAP_CAROUSEL_VISIBLE;
    g_wmap_land_display_limit = 2;
    g_wmap_carousel_position = 0;
    // -1 means no artifact; 0 would be a valid land record.
    g_wmap_selected_artifact = -1;
    g_wmap_preview_artifact_visible = 0;
    g_wmap_artifact_transfer_frame = 0;
    g_wmap_artifact_transfer_end = 0;
    g_wmap_preview_shape = 0;
    g_wmap_preview_texture = 0;
    g_wmap_preview_draw_x = 0;
    g_wmap_preview_draw_y = 0;
    g_wmap_preview_x = 0;
    g_wmap_preview_y = 0;
    g_wmap_status_panel_mode = 0;
    g_wmap_tint = 0;
}

void reset_menu(void) {
    g_wmap_menu_page = 0;
    g_wmap_menu_cursor_y = 0;
    g_wmap_menu_selection = 1;
    // -1 differs from page 0 chosen above, so after a reset the loaded page never equals the
    // current one.
    g_wmap_loaded_menu_page = -1;
}

}  // namespace

// Builds the whole state for a visit. The order matters near the end: the cells are refreshed last
// because they depend on the selection that `reset_view_and_selection` clears.
void wmap_init_state(void) {
    reset_events_and_input();
    reset_resources_and_display();
    wmap_select_mesh_motion(0);
    wmap_init_actor_display_states();
    wmap_init_spirit_animation();
    wmap_init_map_packets();
    g_wmap_frame_count = 0;
    g_wmap_party_cell_dirty = -1;
    wmap_init_land_image_cache();
    wmap_map_display_stub_1();
    wmap_init_land_display();
    wmap_init_sequences();
    wmap_reset_artifact_carousel();
    // Brightness starts at 0 with its target at 128. The reset after a transition sets only the
    // target, so there the present brightness carries on.
    g_wmap_spirit_brightness = 0;
    g_wmap_spirit_target_brightness = k_spirit_shown;
    g_wmap_map_controls_active = 1;
    g_wmap_script_prompt_visible = 0;
    reset_menu();
    wmap_init_label_sprites();
    wmap_start_mesh_transition(0);
    // Runs after `wmap_start_mesh_transition`, so the mesh transition fields cleared in this
    // helper leave it at zero whatever that call put in them.
    reset_view_and_selection();
    g_wmap_travel_day = wmap_get_day();
    wmap_refresh_cells();
}

// Restores control and the default display without the full setup of `wmap_init_state`: view,
// camera, cursor cell, sequences and the pending event flags are not reset directly here.
void wmap_reset_after_transition(void) {
    g_wmap_forced_animated_land_id = -1;
    wmap_init_actor_display_states();
    wmap_refresh_cells();
    g_wmap_input_locked = 0;
    g_wmap_auxiliary_labels_hidden = 0;
    g_wmap_preview_artifact_visible = 0;
    g_wmap_artifact_placement_active = 0;
    g_wmap_selected_artifact = -1;
    g_wmap_preview_texture = 0;
    g_wmap_preview_shape = 0;
    wmap_reset_artifact_carousel();
    g_wmap_placement_preview_locked = 0;
    wmap_start_mesh_transition(0);
    g_wmap_land_display_limit = 2;
    g_wmap_placement_overlay_hidden = 0;
    g_wmap_spirit_target_brightness = k_spirit_shown;
    // Only the target moves, to 16 where the start of a visit sets 0; the present level is left as
    // it is.
    g_wmap_backdrop_target_level = 16;
    g_wmap_artifact_placement_frame = 0;
    reset_menu();
    g_wmap_map_button_mask = k_all_buttons;
    sov_sound_fade_song_volume_from(wmap_music_handle(), 30, 1, 127);
    g_wmap_artifact_shadows_enabled = 1;
    g_wmap_tint_speed = 4;
    g_wmap_last_effect_resource_set = -1;
}

// Rebuilds the cached view of each grid cell from the land layout. The cache does not follow later
// changes, so this must run again when a land is placed or the selected artifact changes.
void wmap_refresh_cells(void) {
    for (std::int32_t y = 0; y < wmap_grid_size; ++y) {
        for (std::int32_t x = 0; x < wmap_grid_size; ++x) {
            // Cells are indexed column first, `[x][y]`, although the outer loop walks the rows.
            WmapCell& cell = g_wmap_cells[x][y];
            std::int32_t land = wmap_get_land_at_cell(x, y);
            // Only the stored id changes: with the override set, land 5 is kept as 35. The travel,
            // spirit and placement queries below take the coordinates and still see the real land.
            if (land == k_land_5 && g_wmap_land_5_appearance_override) land = k_land_5_appearance;
            if (land == k_land_1 && g_wmap_land_1_appearance_override) land = k_land_1_appearance;
            cell.land_id = land;
            cell.travel_allowed = static_cast<std::int16_t>(wmap_is_other_land_cell(x, y));
            wmap_get_cell_spirit_sprites(x, y, cell.spirit_sprites);
            // The answer holds for the artifact selected at this moment, which may be -1 for none.
            cell.placement_allowed = static_cast<std::int16_t>(wmap_can_place_land(x, y, g_wmap_selected_artifact));
            // A refresh also drops whatever effect mode the cell had.
            g_wmap_cell_effects[x][y].mode = 0;
        }
    }
}

void wmap_init_actor_display_states(void) {
    for (WmapSpriteActor& actor : g_wmap_sprite_actors) actor.shade_step = k_actor_shade_step;
    for (int i = 0; i < wmap_actor_count; ++i) {
        const std::int16_t free = 0;
        // `state` is the first two bytes of a motion, and 0 marks it free; actor 3's lies at byte
        // 3 * 20 = 60. The remaining 18 bytes keep their old values, so whoever takes a free
        // motion must fill them.
        std::memcpy(g_wmap_actor_motions + i * k_motion_bytes, &free, sizeof free);
    }
}

void wmap_init_spirit_animation(void) {
    for (int i = 0; i < wmap_spirit_count; ++i) {
        g_wmap_spirit_timers[i] = 1;
        // Spirit 0 starts at bound 1, spirit 1 at bound 2 and so on; bound 0 is not used as a
        // start here, and the table needs at least one entry more than there are spirits.
        g_wmap_spirit_frames[i] = g_wmap_spirit_sequence_bounds[1 + i];
    }
}

void wmap_map_display_stub_1(void) {}
// Reports 1 on each call and changes no state.
std::int32_t wmap_map_display_stub_2(void) { return 1; }
void wmap_map_display_stub_3(void) {}
void wmap_land_preview_stub(void) {}
