/*
 * Answers yes or no questions about the world map's current state by reading its globals; nothing
 * here changes the game. Each answer passes through on_world_map first, directly or through
 * another predicate, so values left in the map's globals count for nothing while another game
 * state runs. The answers hold only for the moment of the call, except in tutorial_prompt, which
 * keeps a count between calls and so has to be asked once a frame.
 */
#include "demo/wmap/wmap_predicates.h"

#include "demo_wmap.h"
#include "main/game_state.h"
#include "overlays/wmap/effects/wmap_land_effect_03.h"
#include "overlays/wmap/events/wmap_arrival_event.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace wmap_script {

namespace {

// The arrival event's figures close in from its entry 5 to its entry 8; entry 8 is the last 50
// or 70 frames' wait.
constexpr unsigned k_arrival_closing_entry = 8;
// Entry 4 waits its 64 frames while the figures fade in (their shade 2 brighter a frame).
constexpr unsigned k_arrival_fading_entry = 4;
constexpr unsigned k_timeline_midway_entry = 9;
constexpr int k_placed_column = 2, k_placed_row = 2;

const WmapTraveler& hero(void) { return g_wmap_travelers[0]; }
bool hero_on(int x, int y) { return hero().cell_x == x && hero().cell_y == y; }

}  // namespace

bool on_world_map(void) { return g_game_state == GAME_STATE_WORLD_MAP && g_wmap_frame_count > 0; }

bool map_takes_input(void) {
    // The frame count passes from 40 on. The <= relies on the order of the selection phases: every
    // phase up to the ring's is accepted.
    return on_world_map() && g_wmap_frame_count > 39 && g_wmap_input_script == 0 && g_wmap_input_locked == 0 &&
           g_wmap_selection_phase <= WMAP_SELECTION_ARTIFACTS && g_wmap_mesh_transition_frames == 0 &&
           g_wmap_view_scroll_mode == 0 && g_wmap_sequence_count == 0;
}

bool party_moving(void) { return on_world_map() && g_wmap_party_moving != 0; }

bool arrival_fading_in(void) {
    // Of the entry's 64 frames, 16 are gone when the timer is down to 48, so the shade has risen
    // by 2 * 16 = 32, a quarter of 128.
    return on_world_map() && g_wmap_sequence_count > 0 && g_wmap_arrival_event_step == k_arrival_fading_entry &&
           g_wmap_arrival_event_timer <= 48;
}

bool arrival_closing_in(void) {
    return on_world_map() && g_wmap_sequence_count > 0 && g_wmap_arrival_event_step == k_arrival_closing_entry &&
           g_wmap_arrival_event_timer <= 35;
}

// The prompt has been drawn for a few frames.
bool tutorial_prompt(void) {
    static int shown = 0;
    // Counts calls in a row that find the prompt up: the fifth is the first to answer true, and
    // one miss starts again from 0.
    shown = on_world_map() && g_wmap_script_prompt_visible != 0 && g_wmap_input_script == 2 ? shown + 1 : 0;
    return shown > 4;
}
bool tutorial_over(void) { return on_world_map() && g_wmap_input_script == 0 && g_wmap_input_locked == 0; }

bool ring_open(void) { return on_world_map() && g_wmap_selection_phase == WMAP_SELECTION_ARTIFACTS && g_wmap_input_locked == 0; }

bool carrying_artifact(void) {
    return on_world_map() && g_wmap_selection_phase == WMAP_SELECTION_MAP && g_wmap_selected_artifact == demo_wmap::k_placed_land &&
           g_wmap_input_locked == 0;
}

// Only the column is compared, so any row passes; cursor_on_placed_cell adds the row.
bool cursor_right_done(void) { return on_world_map() && g_wmap_cursor_column == k_placed_column; }
bool cursor_on_placed_cell(void) { return cursor_right_done() && g_wmap_cursor_row == k_placed_row; }

bool dropping(void) { return on_world_map() && g_wmap_artifact_placement_frame != 0; }

bool land_effect_midway(void) {
    // The step compared is 10, one past the midway entry, unlike the arrival event's steps, which
    // are compared with the entry itself.
    return on_world_map() && g_wmap_sequence_count > 0 && g_wmap_land_effect_03_timeline_step == k_timeline_midway_entry + 1 &&
           g_wmap_land_effect_03_timeline_timer <= 40;
}

bool map_handed_back(void) {
    // The land check tells this state from the equally quiet map before the drop.
    return on_world_map() && g_wmap_sequence_count == 0 && g_wmap_event_active == 0 && g_wmap_input_locked == 0 &&
           g_wmap_view_scroll_mode == 0 && g_wmap_cells[demo_wmap::k_placed_x][demo_wmap::k_placed_y].land_id == demo_wmap::k_placed_land;
}

bool party_halfway(void) {
    // The moving flag is required, so a party standing still on this cell doesn't count.
    return on_world_map() && g_wmap_party_moving != 0 && hero_on(demo_wmap::k_resident_x, demo_wmap::k_resident_y);
}

bool party_arrived(void) {
    return on_world_map() && g_wmap_party_moving == 0 && hero_on(demo_wmap::k_placed_x, demo_wmap::k_placed_y);
}

}  // namespace wmap_script
