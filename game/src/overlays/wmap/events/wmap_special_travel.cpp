// The special travel and return. Both spawn the vehicle over a land, let it climb for 60 frames,
// fly it to the hero or the destination, turn it while the hero is picked up or set down, finish
// its turn, let it fly off to the left for 120 frames and close the map toward the hero's land.
#include "overlays/wmap/events/wmap_special_travel.h"

#include "cd/cd_queue.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/events/wmap_event_steps.h"
#include "overlays/wmap/events/wmap_vehicle.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout.h"
#include "overlays/wmap/wmap_party_travel.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

const WmapScript k_travel = WMAP_EFFECT_SCRIPT(special_travel);
const WmapScript k_return = WMAP_EFFECT_SCRIPT(special_return);

constexpr std::int32_t k_vehicle_animation_0 = 4421;
constexpr std::int32_t k_vehicle_animation_1 = 4422;
constexpr std::int32_t k_vehicle_texture_0 = 4423;
constexpr std::int32_t k_vehicle_texture_1 = 4424;
constexpr std::int32_t k_pick_up_land = 2;
constexpr std::int32_t k_special_land = 24;
constexpr std::int32_t k_home_land = 0;
constexpr std::int32_t k_climb_frames = 60;
constexpr std::int32_t k_climb_radius_step = 4;
constexpr std::int32_t k_climb_radius_limit = 480;
constexpr std::int32_t k_pick_up_frames = 299;
constexpr std::int32_t k_set_down_frames = 119;
constexpr std::int32_t k_fly_away_frames = 120;
constexpr std::int16_t k_hide_heading = 512;
constexpr std::int16_t k_show_heading = 1024;
constexpr std::int32_t k_travel_fly_away_step = 6;
constexpr std::int32_t k_return_fly_away_step = 4;
constexpr std::int32_t k_waiting_depth = 59;

void go_to(const WmapScript& script, std::uint32_t entry) { *script.step = entry; }

/// Locks the map for the flight and queues the vehicle's banks and textures.
void begin(void) {
    g_wmap_special_travel_pending = 0;
    g_wmap_input_locked = 1;
    g_wmap_vehicle_bank_flipped = 0;
    g_wmap_event_active = 1;
    wmap_set_map_label(-1);
    g_wmap_land_label_updates_enabled = 0;
    g_wmap_saved_view = g_wmap_view;
    cdrom_queue_read(k_vehicle_animation_0, wmap_animation_bank(0));
    cdrom_queue_read(k_vehicle_animation_1, wmap_animation_bank(1));
    wmap_queue_effect_texture_0(k_vehicle_texture_0);
    wmap_queue_effect_texture_1(k_vehicle_texture_1);
}

void spawn(void) {
    cdrom_wait_queue_empty();
    wmap_upload_tim(g_wmap_effect_texture_buffer_0);
    wmap_upload_tim(g_wmap_effect_texture_buffer_1);
    wmap_place_vehicle(0);
}

/// Spawns the vehicle and runs the first climb frame, which counts toward the climb's 60.
void spawn_and_climb(const WmapScript& script, std::uint32_t climb_entry) {
    spawn();
    *script.timer = k_climb_frames;
    go_to(script, climb_entry);
    wmap_script_run_current(script);
}

void climb(const WmapScript& script) {
    wmap_climb_vehicle(k_climb_radius_step, k_climb_radius_limit);
    wmap_script_wait(script);
}

/// Sends the vehicle to the land with the hero on board; a flight that is over at once (its
/// callback found no free slot) goes straight on to the wait's work after it.
void fly_with_hero(const WmapScript& script, std::int32_t land) {
    wmap_find_land_cell(land, &g_wmap_vehicle_target_x, &g_wmap_vehicle_target_y);
    wmap_set_traveler_position(0, g_wmap_vehicle_target_x, g_wmap_vehicle_target_y);
    g_wmap_vehicle_flying = 1;
    wmap_install_callback(wmap_start_vehicle_flight);
    wmap_script_advance(script);
    if (g_wmap_vehicle_flying == 0) wmap_script_run_current(script);
}

void turn_showing_hero(void) {
    wmap_turn_vehicle(1);
    if (wmap_vehicle_motion().heading == k_show_heading) g_wmap_sprite_actors[0].resource_index = 0;
}

/// After the flight: the first set-down turn, then 119 frames of turning at the entry after next.
void set_down(const WmapScript& script, std::uint32_t entry) {
    go_to(script, entry);
    turn_showing_hero();
    *script.timer = k_set_down_frames;
}

void finish_turn(const WmapScript& script) {
    g_wmap_vehicle_phase = 1;
    wmap_start_sequence(wmap_finish_vehicle_turn);
    wmap_script_advance(script);
}

/// The vehicle's callback ends and it flies off drawn by the script, first frame at once.
void leave(const WmapScript& script, std::uint32_t fly_away_entry) {
    wmap_vehicle_motion().active = 0;
    *script.timer = k_fly_away_frames;
    go_to(script, fly_away_entry);
    wmap_script_run_current(script);
}

void close_map(const WmapScript& script) {
    g_wmap_exit_frame = 1;
    wmap_script_advance(script);
}

// ---- The special travel's pick-up

/// A pick-up turn: at heading 512 the hero boards and the script goes on to the second flight.
void pick_up_turn(void) {
    wmap_turn_vehicle(1);
    if (wmap_vehicle_motion().heading != k_hide_heading) return;
    g_wmap_sprite_actors[0].resource_index = -1;
    g_wmap_special_travel_timer = -1;
    go_to(k_travel, 11);
}

void start_pick_up(void) {
    go_to(k_travel, 10);
    g_wmap_special_travel_timer = k_pick_up_frames;
    pick_up_turn();
}

}  // namespace

std::int32_t wmap_run_special_travel(std::int32_t reset) { return wmap_run_script(k_travel, reset); }
std::int32_t wmap_run_special_return(std::int32_t reset) { return wmap_run_script(k_return, reset); }

void wmap_special_travel_reset(void) { wmap_script_reset(k_travel); }

void wmap_special_travel_step_01(void) {
    g_wmap_vehicle_flap_sound_enabled = 1;
    begin();
    wmap_script_next(k_travel, 1);
}

void wmap_special_travel_wait_02(void) { wmap_script_wait(k_travel); }

void wmap_special_travel_step_03(void) {
    wmap_vehicle_cell_to_land(k_pick_up_land);
    wmap_scroll_view_to_cell(g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    wmap_script_advance(k_travel);
    wmap_script_run_current(k_travel);
}

void wmap_special_travel_wait_04(void) {
    if (wmap_view_scrolling()) return;
    spawn_and_climb(k_travel, 6);
}

void wmap_special_travel_step_05(void) { spawn_and_climb(k_travel, 6); }

void wmap_special_travel_wait_06(void) { climb(k_travel); }

void wmap_special_travel_step_07(void) {
    wmap_vehicle_motion().ot_index = k_waiting_depth;
    const WmapTraveler& hero = g_wmap_travelers[0];
    if (wmap_get_land_at_cell(hero.cell_x, hero.cell_y) == k_pick_up_land) {
        start_pick_up();
        return;
    }
    g_wmap_vehicle_target_x = hero.cell_x;
    g_wmap_vehicle_target_y = hero.cell_y;
    g_wmap_vehicle_flying = 1;
    wmap_install_callback(wmap_start_vehicle_flight);
    wmap_script_advance(k_travel);
    if (g_wmap_vehicle_flying == 0) wmap_script_run_current(k_travel);
}

void wmap_special_travel_wait_08(void) {
    if (g_wmap_vehicle_flying != 0) return;
    start_pick_up();
}

void wmap_special_travel_step_09(void) { start_pick_up(); }

void wmap_special_travel_wait_10(void) {
    pick_up_turn();
    if (g_wmap_special_travel_step == 10) wmap_script_wait(k_travel);
}

void wmap_special_travel_step_11(void) { fly_with_hero(k_travel, k_special_land); }

void wmap_special_travel_wait_12(void) {
    if (g_wmap_vehicle_flying != 0) return;
    set_down(k_travel, 14);
}

void wmap_special_travel_step_13(void) { set_down(k_travel, 14); }

void wmap_special_travel_wait_14(void) {
    turn_showing_hero();
    wmap_script_wait(k_travel);
}

void wmap_special_travel_step_15(void) { finish_turn(k_travel); }

void wmap_special_travel_wait_16(void) {
    if (g_wmap_vehicle_phase != 0) return;
    leave(k_travel, 18);
}

void wmap_special_travel_step_17(void) { leave(k_travel, 18); }

void wmap_special_travel_wait_18(void) {
    wmap_fly_vehicle_away(k_travel_fly_away_step, wmap_vehicle_motion().ot_index);
    wmap_script_wait(k_travel);
}

void wmap_special_travel_end(void) { close_map(k_travel); }

// ---- The special return

void wmap_special_return_reset(void) { wmap_script_reset(k_return); }

void wmap_special_return_step_01(void) {
    begin();
    wmap_vehicle_cell_to_land(k_special_land);
    wmap_scroll_view_to_cell(g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    wmap_script_advance(k_return);
    wmap_script_run_current(k_return);
}

void wmap_special_return_wait_02(void) {
    if (wmap_view_scrolling()) return;
    spawn_and_climb(k_return, 4);
}

void wmap_special_return_step_03(void) { spawn_and_climb(k_return, 4); }

void wmap_special_return_wait_04(void) { climb(k_return); }

void wmap_special_return_step_05(void) { fly_with_hero(k_return, k_home_land); }

void wmap_special_return_wait_06(void) {
    if (g_wmap_vehicle_flying != 0) return;
    set_down(k_return, 8);
}

void wmap_special_return_step_07(void) { set_down(k_return, 8); }

void wmap_special_return_wait_08(void) {
    turn_showing_hero();
    wmap_script_wait(k_return);
}

void wmap_special_return_step_09(void) { finish_turn(k_return); }

void wmap_special_return_wait_10(void) {
    if (g_wmap_vehicle_phase != 0) return;
    leave(k_return, 12);
}

void wmap_special_return_step_11(void) { leave(k_return, 12); }

void wmap_special_return_wait_12(void) {
    wmap_fly_vehicle_away(k_return_fly_away_step, wmap_vehicle_motion().ot_index);
    wmap_script_wait(k_return);
}

void wmap_special_return_end(void) { close_map(k_return); }
