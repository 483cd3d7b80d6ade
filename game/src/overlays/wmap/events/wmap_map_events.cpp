// The map events: the starter that takes replayed land events one a call in a fixed priority, and
// the scripts of events 12, 13 (the view goes to a land and its effect plays), 15, 16 and 21 (a
// figure walks from one land to another) and 24 (the vehicle takes off from land 24).
#include "overlays/wmap/events/wmap_map_events.h"

#include "cd/cd_queue.h"
#include "main/audio/sound_calls.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/events/wmap_arrival_event.h"
#include "overlays/wmap/events/wmap_event_steps.h"
#include "overlays/wmap/events/wmap_special_travel.h"
#include "overlays/wmap/events/wmap_vehicle.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_party_travel.h"
#include "overlays/wmap/wmap_routes.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Starts one pending land event at a time and holds the step functions of the scripts that several
// of them run. Events of the same shape share their code: a constant record gives the lands, files
// and effect, and a macro makes the named step functions that pass the record on. The vehicle cell
// serves as the common target: a step looks a land up into it, then the scroll or the route reads
// it. Where a wait and the step after it do the same work, the wait moves on by 2 entries and the
// step by 1, so the work is done once.
constexpr std::int32_t k_centre_pan = 128;

// ---- The starter

constexpr std::int32_t k_vehicle_animation_0 = 4421;
constexpr std::int32_t k_vehicle_animation_1 = 4422;

/// The figures of an arrival byte: their animation bank and texture, and the land they fly to
/// (-1: all four sides toward land 4).
struct ArrivalFigures {
    // The two file numbers go to the disc queue and the texture loader; the land goes to the side
    // choice unless it is negative.
    std::int32_t animation, texture, land;
};
constexpr ArrivalFigures k_arrivals[5] = {
    {4425, 4426, -1}, {4318, 4319, 11}, {4312, 4313, 17}, {4316, 4317, 11}, {4314, 4315, 10}};
constexpr std::int32_t k_all_sides_land = 4;
constexpr int k_arrival_bytes = 8;

// Reads and clears in one go, so a pending event is started once and the flags not yet reached
// keep their value for later calls.
bool take(std::int32_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
}

// Bytes 5 to 7 have no entry in the table: they start the script with the figures and sides as
// they already stand.
void start_arrival(int byte) {
    if (byte < 5) {
        const ArrivalFigures& figures = k_arrivals[byte];
        // Bank 3 is the bank the arrival script gives its figures, so the file has to go there.
        cdrom_queue_read(figures.animation, wmap_animation_bank(3));
        // Waits for the animation to be read before the script that plays it can start.
        cdrom_wait_queue_empty();
        wmap_load_tim_file(figures.texture);
        if (figures.land < 0) {
            wmap_vehicle_cell_to_land(k_all_sides_land);
            // Both settings are needed: the four side flags make step 03 set up four figures,
            // while this one turns on the after-images and picks the sound and the length of the
            // approach.
            g_wmap_arrival_event_all_sides = 1;
            for (std::int32_t& side : g_wmap_arrival_event_sides) side = 1;
        } else {
            wmap_arrival_event_pick_sides(figures.land);
        }
    }
    wmap_start_sequence(wmap_arrival_event_run);
}

// The order of the tests is the priority. The first event found returns at once, so with events 24
// and 12 both pending, 24 starts now and 12 waits for a later call.
void start_first_pending(void) {
    if (take(g_wmap_land_event_27_pending)) return wmap_start_sequence(wmap_effect35_run);
    if (take(g_wmap_special_travel_pending)) return wmap_start_sequence(wmap_run_special_travel);
    if (take(g_wmap_land_event_24_pending)) {
        cdrom_queue_read(k_vehicle_animation_0, wmap_animation_bank(0));
        cdrom_queue_read(k_vehicle_animation_1, wmap_animation_bank(1));
        cdrom_wait_queue_empty();
        return wmap_start_sequence(wmap_land_event_24_run);
    }
    if (take(g_wmap_special_return_pending)) return wmap_start_sequence(wmap_run_special_return);
    // Event 10 stays active for the whole visit: it is event 9's flag that this start clears.
    if (g_wmap_land_event_10_active != 0) {
        g_wmap_land_event_09_pending = 0;
        return wmap_start_sequence(wmap_land_event_00_b_run_sequence_1);
    }
    if (take(g_wmap_land_event_09_pending)) return wmap_start_sequence(wmap_land_event_00_a_run);
    // The flag and the script have different numbers here: flag 11 starts script 17.
    if (take(g_wmap_land_event_11_pending)) return wmap_start_sequence(wmap_land_event_17_run);
    if (take(g_wmap_land_event_16_pending)) return wmap_start_sequence(wmap_land_event_16_run);
    if (take(g_wmap_land_event_21_pending)) return wmap_start_sequence(wmap_land_event_21_run);
    if (take(g_wmap_land_event_15_pending)) return wmap_start_sequence(wmap_land_event_15_run);
    if (take(g_wmap_land_event_13_pending)) return wmap_start_sequence(wmap_land_event_13_run);
    if (take(g_wmap_land_event_12_pending)) return wmap_start_sequence(wmap_land_event_12_run);
    // The lowest byte wins and only that one is cleared, so two arrivals set together take two
    // calls.
    for (int byte = 0; byte < k_arrival_bytes; ++byte) {
        if (g_wmap_pending_arrival_events[byte] == 0) continue;
        g_wmap_pending_arrival_events[byte] = 0;
        return start_arrival(byte);
    }
}

// ---- Events 12 and 13: the view goes to a land and its effect plays

struct FocusEvent {
    WmapScript script;
    std::int32_t land;    ///< the land the view goes to
    std::int32_t effect;  ///< the land effect that plays there
};
// The land comes first, then the effect: event 12 plays effect 22 at land 23.
const FocusEvent k_event_12 = {WMAP_EFFECT_SCRIPT(land_event_12), 23, 22};
// The 23 here is an effect, played at land 16, and not the land 23 of event 12.
const FocusEvent k_event_13 = {WMAP_EFFECT_SCRIPT(land_event_13), 16, 23};

// Fills the focus cell as well as the vehicle cell with the land's position. Unlike the walks, it
// does not save the view, and these steps do not scroll back.
void focus_go(const FocusEvent& e) {
    wmap_select_mesh_motion(1);
    wmap_start_mesh_transition(1);
    wmap_vehicle_cell_to_land(e.land);
    wmap_find_land_cell(e.land, &g_wmap_focus_cell_x, &g_wmap_focus_cell_y);
    wmap_scroll_view_to_cell(g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    wmap_script_advance(e.script);
}

// The resources are queued before the effect that uses them is started. The index moves by 2 so
// that the wait passes over the end entry, which would start the same effect again.
void focus_start_effect(const FocusEvent& e) {
    wmap_queue_effect_resources(e.effect);
    wmap_start_land_effect(static_cast<std::uint32_t>(e.effect));
    *e.script.step += 2;
}

void focus_wait(const FocusEvent& e) {
    if (!wmap_view_scrolling()) focus_start_effect(e);
}

// ---- Events 15, 16 and 21: a figure walks from one land to another

struct WalkEvent {
    WmapScript script;
    std::int32_t start_land, destination_land;
    std::int32_t animation, texture;
    // Chooses whether the walk and fade-out sounds play, and whether effects are released at the
    // pause.
    bool sounds;
};
// Reads as: from land 1 to land 18, animation file 4630, texture 4631, with sounds.
const WalkEvent k_event_15 = {WMAP_EFFECT_SCRIPT(land_event_15), 1, 18, 4630, 4631, true};
const WalkEvent k_event_16 = {WMAP_EFFECT_SCRIPT(land_event_16), 12, 16, 4322, 4323, false};
const WalkEvent k_event_21 = {WMAP_EFFECT_SCRIPT(land_event_21), 1, 2, 4320, 4321, false};

// The same index is used for the walker's sprite actor and for its traveler record.
constexpr std::int32_t k_walker = 3;
constexpr std::int32_t k_fade_in_frames = 16;
constexpr std::int32_t k_pause_frames = 60;
constexpr std::int32_t k_fade_out_frames = 30;
constexpr std::int32_t k_walk_sound = 50;
constexpr std::int32_t k_fade_out_sound = 57;

// The view is saved before the scroll begins, because walk_back returns to it. The walker is
// placed on the start land's cell while the vehicle cell still holds it; walk_go later puts the
// destination there.
void walk_begin(const WalkEvent& e) {
    g_wmap_saved_view = g_wmap_view;
    g_wmap_event_active = 1;
    wmap_vehicle_cell_to_land(e.start_land);
    cdrom_queue_read(e.animation, g_wmap_scripted_traveler_animation);
    wmap_load_tim_file(e.texture);
    wmap_set_traveler_position(k_walker, g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    wmap_scroll_view_to_cell(g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    wmap_script_advance(e.script);
}

/// The walker fades in over 16 frames from the entry after next.
void walk_show(const WalkEvent& e, std::uint32_t entries) {
    WmapSpriteActor& walker = g_wmap_sprite_actors[k_walker];
    walker.scale_index = 15;
    walker.target_shade = 128;
    walker.resource_index = 0;
    walker.sequence = 0;
    // Differs from the sequence set above, so the two do not compare equal on the first frame.
    walker.previous_sequence = -1;
    walker.shade = 0;
    // 128 / 8 = 16 frames, which is k_fade_in_frames; a smaller step would let the walk begin
    // before the walker is fully shown.
    walker.shade_step = 8;
    *e.script.timer = k_fade_in_frames;
    *e.script.step += entries;
}

// Plans the route from the walker's own cell to the destination and aims it at the first leg. The
// record is complete before the travel flag is raised, so the walk does not begin on a half-filled
// route.
void walk_go(const WalkEvent& e) {
    wmap_vehicle_cell_to_land(e.destination_land);
    WmapTraveler& walker = g_wmap_travelers[k_walker];
    wmap_build_route(walker.cell_x, walker.cell_y, g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y, walker.path_x,
                     walker.path_y);
    walker.destination_x = g_wmap_vehicle_cell_x;
    walker.destination_y = g_wmap_vehicle_cell_y;
    walker.moving = 1;
    // The walk heads for path entry 1 first, so the index, the next cell and the target below must
    // all refer to that entry.
    walker.path_index = 1;
    walker.next_cell_x = static_cast<std::int16_t>(walker.path_x[1]);
    walker.next_cell_y = static_cast<std::int16_t>(walker.path_y[1]);
    // Positions run one cell behind the cell number: cell 5 has its target at 4 *
    // wmap_travel_cell_units.
    walker.target_x = static_cast<std::int16_t>(wmap_travel_cell_units * walker.next_cell_x - wmap_travel_cell_units);
    walker.target_y = static_cast<std::int16_t>(wmap_travel_cell_units * walker.next_cell_y - wmap_travel_cell_units);
    // Wait 06 holds the script until this flag is back at 0, which marks the end of the walk.
    g_wmap_scripted_travel_active = 1;
    if (e.sounds) wmap_play_sound(k_walk_sound, k_centre_pan);
    wmap_script_advance(e.script);
}

// Runs once the walk is over. The vehicle cell still holds the destination from walk_go, so the
// view catches up with the walker there.
void walk_follow(const WalkEvent& e, std::uint32_t entries) {
    wmap_scroll_view_to_cell(g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    *e.script.step += entries;
}

void walk_pause(const WalkEvent& e, std::uint32_t entries) {
    // Ends the walk sound started in walk_go. The call releases all effects, not just that one, so
    // silent events skip it.
    if (e.sounds) sov_sound_release_all_effects();
    *e.script.timer = k_pause_frames;
    *e.script.step += entries;
}

void walk_fade_out(const WalkEvent& e) {
    // The shade step of 8 from walk_show still applies, so 128 levels fade in 16 frames, well
    // inside the 30 frames of the wait.
    g_wmap_sprite_actors[k_walker].target_shade = 0;
    if (e.sounds) wmap_play_sound(k_fade_out_sound, k_centre_pan);
    wmap_script_next(e.script, k_fade_out_frames);
}

void walk_back(const WalkEvent& e) {
    wmap_scroll_view_back();
    wmap_script_advance(e.script);
}

// Clears the active flag raised in walk_begin and the input lock, which the starter set before the
// script ran.
void walk_end(const WalkEvent& e, std::uint32_t entries) {
    g_wmap_input_locked = 0;
    g_wmap_event_active = 0;
    *e.script.step += entries;
}

// ---- Event 24: the vehicle takes off from land 24

const WmapScript k_event_24 = WMAP_EFFECT_SCRIPT(land_event_24);
constexpr std::int32_t k_vehicle_land = 24;
constexpr std::int32_t k_vehicle_effect = 33;
// Used both to place the vehicle and to fly it away, so the two agree on depth.
constexpr std::int32_t k_takeoff_depth = 2;
constexpr std::int32_t k_climb_frames = 366;
constexpr std::int32_t k_climb_radius_step = 30;
constexpr std::int32_t k_climb_radius_limit = 1000;
constexpr std::int32_t k_glide_frames = 120;
constexpr std::int32_t k_glide_step = 4;

// The timer is set before the entry is run, because the glide wait counts it down in this same
// frame. From wait 06, adding 2 leads to wait 08, the entry that step 07 reaches by adding 1.
void takeoff_glide(std::uint32_t entries) {
    wmap_vehicle_motion().active = 0;
    g_wmap_land_event_24_timer = k_glide_frames;
    g_wmap_land_event_24_step += entries;
    wmap_script_run_current(k_event_24);
}

}  // namespace

// Does nothing while a sequence is running, so events play one after another. Call it only while
// an event is pending: it locks input and lowers the count without checking that something was
// started.
void wmap_start_pending_event(void) {
    if (g_wmap_sequence_count != 0) return;
    g_wmap_input_locked = 1;
    // Clears the buttons along with the lock, so that a press from before the event is not acted
    // on during it.
    g_wmap_buttons_held = 0;
    g_wmap_buttons_repeat = 0;
    start_first_pending();
    --g_wmap_pending_event_count;
}

// The number is pasted into both the function names and the record name, so a further event needs
// a k_event_ record with the same number and its functions in the script's step table.
#define WMAP_FOCUS_EVENT_STEPS(n)                                                                     \
    std::int32_t wmap_land_event_##n##_run(std::int32_t reset) { return wmap_run_script(k_event_##n.script, reset); } \
    void wmap_land_event_##n##_reset(void) { wmap_script_reset(k_event_##n.script); }                 \
    void wmap_land_event_##n##_step_01(void) { focus_go(k_event_##n); }                              \
    void wmap_land_event_##n##_wait_02(void) { focus_wait(k_event_##n); }                            \
    void wmap_land_event_##n##_end(void) { focus_start_effect(k_event_##n); }

WMAP_FOCUS_EVENT_STEPS(12)
WMAP_FOCUS_EVENT_STEPS(13)

#define WMAP_WALK_EVENT_STEPS(n)                                                                                   \
    std::int32_t wmap_land_event_##n##_run(std::int32_t reset) { return wmap_run_script(k_event_##n.script, reset); } \
    void wmap_land_event_##n##_reset(void) { wmap_script_reset(k_event_##n.script); }                              \
    void wmap_land_event_##n##_step_01(void) { walk_begin(k_event_##n); }                                         \
    void wmap_land_event_##n##_wait_02(void) {                                                                     \
        if (!wmap_view_scrolling()) walk_show(k_event_##n, 2);                                                    \
    }                                                                                                              \
    void wmap_land_event_##n##_step_03(void) { walk_show(k_event_##n, 1); }                                       \
    void wmap_land_event_##n##_wait_04(void) { wmap_script_wait(k_event_##n.script); }                            \
    void wmap_land_event_##n##_step_05(void) { walk_go(k_event_##n); }                                            \
    void wmap_land_event_##n##_wait_06(void) {                                                                     \
        if (g_wmap_scripted_travel_active == 0) walk_follow(k_event_##n, 2);                                      \
    }                                                                                                              \
    void wmap_land_event_##n##_step_07(void) { walk_follow(k_event_##n, 1); }                                     \
    void wmap_land_event_##n##_wait_08(void) {                                                                     \
        if (!wmap_view_scrolling()) walk_pause(k_event_##n, 2);                                                   \
    }                                                                                                              \
    void wmap_land_event_##n##_step_09(void) { walk_pause(k_event_##n, 1); }                                      \
    void wmap_land_event_##n##_wait_10(void) { wmap_script_wait(k_event_##n.script); }                            \
    void wmap_land_event_##n##_step_11(void) { walk_fade_out(k_event_##n); }                                      \
    void wmap_land_event_##n##_wait_12(void) { wmap_script_wait(k_event_##n.script); }                            \
    void wmap_land_event_##n##_step_13(void) { walk_back(k_event_##n); }                                          \
    void wmap_land_event_##n##_wait_14(void) {                                                                     \
        if (!wmap_view_scrolling()) walk_end(k_event_##n, 2);                                                     \
    }                                                                                                              \
    void wmap_land_event_##n##_end(void) { walk_end(k_event_##n, 1); }

WMAP_WALK_EVENT_STEPS(15)
WMAP_WALK_EVENT_STEPS(16)
WMAP_WALK_EVENT_STEPS(21)

std::int32_t wmap_land_event_24_run(std::int32_t reset) { return wmap_run_script(k_event_24, reset); }

void wmap_land_event_24_reset(void) { wmap_script_reset(k_event_24); }

// Points the vehicle, focus and scroll at land 24. The effect's resources are queued already here,
// so that loading can go on while the view scrolls, ahead of the start in step 03.
void wmap_land_event_24_step_01(void) {
    g_wmap_vehicle_flap_sound_enabled = 0;
    g_wmap_forced_animated_land_id = k_vehicle_land;
    g_wmap_land_display_limit = 0;
    wmap_vehicle_cell_to_land(k_vehicle_land);
    wmap_find_land_cell(k_vehicle_land, &g_wmap_focus_cell_x, &g_wmap_focus_cell_y);
    wmap_scroll_view_to_cell(g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    wmap_queue_effect_resources(k_vehicle_effect);
    wmap_script_advance(k_event_24);
    if (!wmap_view_scrolling()) wmap_script_advance_and_run(k_event_24);
}

void wmap_land_event_24_wait_02(void) {
    if (!wmap_view_scrolling()) wmap_script_advance_and_run(k_event_24);
}

// The vehicle is put in place before its effect starts, and the first climb frame runs at once, so
// it does not stand still for a frame.
void wmap_land_event_24_step_03(void) {
    wmap_place_vehicle(k_takeoff_depth);
    wmap_start_land_effect(k_vehicle_effect);
    wmap_script_next(k_event_24, k_climb_frames);
    wmap_script_run_current(k_event_24);
}

// The climb comes before the countdown, so the frame that ends the phase still moves the vehicle.
void wmap_land_event_24_wait_04(void) {
    wmap_climb_vehicle(k_climb_radius_step, k_climb_radius_limit);
    wmap_script_wait(k_event_24);
}

void wmap_land_event_24_step_05(void) {
    // Must be set before the turn is started, since the turn reports its end by a phase of 0;
    // setting it afterwards could wipe out that report and leave wait 06 waiting.
    g_wmap_vehicle_phase = 1;
    wmap_start_sequence(wmap_finish_vehicle_turn);
    wmap_script_advance(k_event_24);
    // If the turn is already over, wait 06 runs now and goes through takeoff_glide into the first
    // glide frame, all in this call.
    if (g_wmap_vehicle_phase == 0) wmap_script_run_current(k_event_24);
}

void wmap_land_event_24_wait_06(void) {
    if (g_wmap_vehicle_phase == 0) takeoff_glide(2);
}

void wmap_land_event_24_step_07(void) { takeoff_glide(1); }

// Keeps the vehicle gliding for the 120 frames set in takeoff_glide, again moving it before
// counting.
void wmap_land_event_24_wait_08(void) {
    wmap_fly_vehicle_away(k_glide_step, k_takeoff_depth);
    wmap_script_wait(k_event_24);
}

// Only moves the script past its last entry; unlike walk_end it leaves the input lock and the view
// as they are.
void wmap_land_event_24_end(void) { wmap_script_advance(k_event_24); }
