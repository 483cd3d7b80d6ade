#pragma once
// Services of the world map's other parts that the layout, state reset and runtime call.
#include <cstdint>

/// Makes transition-mesh motion table 1 (non-zero) or 0 current.
void wmap_select_mesh_motion(std::int32_t use_second);
/// Starts a mesh move toward shape `selection`; the previous selection.
std::int32_t wmap_start_mesh_transition(std::int32_t selection);
/// Prepares the map primitives of both frames.
void wmap_init_map_packets(void);
/// The initial land display state, all cell effects off.
void wmap_init_land_display(void);
/// Builds the artifact list for a carousel position; the count.
std::int32_t wmap_build_artifact_list(std::int32_t position);
/// Rebuilds the artifact list and turns the ring until an artifact sits under the pointer.
void wmap_reset_artifact_carousel(void);
/// The labels' sprites from their templates, all hidden.
void wmap_init_label_sprites(void);

// Used by the visit's entry and frame loop.
/// Builds the transition mesh's vertices and triangles for the visit.
void wmap_init_transition_mesh(void);
std::int32_t wmap_run_overlay_fade(std::int32_t reset);
/// The per-frame callback of special effect 34 (special land events 4-8).
std::int32_t wmap_special_effect_34_run(std::int32_t reset);
std::int32_t wmap_draw_backdrop(std::int32_t reset);
std::int32_t wmap_update_map_view(std::int32_t reset);
std::int32_t wmap_update_screen_fade(std::int32_t reset);
/// Installs the tint callback toward `color` (packed r, g, b); 1.
std::int32_t wmap_start_map_tint(std::uint32_t color);
/// Puts the travellers on their cells for the visit.
void wmap_init_party_travel(void);
void wmap_wait_for_script_event(void);
void wmap_step_input_script(void);
/// A new visit notes again the input scripts that the image lacks or that run past its end.
void wmap_reset_input_script_notes(void);
/// Chooses the entry scene and music of the land at the cell and writes the visit's results back.
void wmap_commit_land_entry(std::int32_t x, std::int32_t y);
void wmap_update_exit_panels(void);
void wmap_draw_exit_fade(void);
void wmap_draw_entry_fade(void);
void wmap_update_menu(void);
void wmap_update_artifact_selection(void);
void wmap_update_view_zoom(void);
void wmap_update_map_game(void);
void wmap_draw_lands(void);
void wmap_start_pending_event(void);
void wmap_set_map_label(std::int32_t selection);
void wmap_draw_status_panel(void);
void wmap_update_party_travel(void);
void wmap_update_map_display(void);
void wmap_update_land_preview(void);
void wmap_draw_artifact_carousel(void);
/// The artifact under the carousel's pointer; -1 for none.
std::int32_t wmap_get_selected_artifact(void);
void wmap_draw_transition_mesh(void);
