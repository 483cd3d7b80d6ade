// Arrival events: the side choice, the figures and their after-images, and the script that flies
// them in, lets them close in on the land and fades them out.
#include "overlays/wmap/events/wmap_arrival_event.h"

#include <cstring>

#include "core/game_random.h"
#include "libgte.h"
#include "main/audio/sound_calls.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/events/wmap_event_steps.h"
#include "overlays/wmap/events/wmap_special_travel.h"
#include "overlays/wmap/events/wmap_vehicle.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit.h"

namespace {

// Flies the figures of an arrival in around land 4 as a script of steps. Setup steps prepare a
// phase and its timer, and the waits draw that phase until the timer runs out. The sides are
// chosen before the script starts, and step 03 turns each chosen side into a motion and a sprite
// actor of the same index, 20 to 23. Drawing a figure stores its screen position and depth in its
// motion, and the after-images copy them, so figures are drawn before trails.
const WmapScript k_script = WMAP_EFFECT_SCRIPT(arrival_event);

constexpr int k_sides = 4;
constexpr int k_first_figure = 20;
constexpr int k_first_trail = 40;
constexpr int k_trail_groups = 16;
/// Motions and slots 40 to 119 are cleared for the after-images.
constexpr int k_cleared_slots = 80;
constexpr std::int32_t k_figure_bank = 3;
constexpr std::int32_t k_figure_texture = 3;
constexpr std::int32_t k_figure_variant = 1024;
constexpr std::int32_t k_depth_origin = 7057;
constexpr std::int32_t k_no_land = 255;
constexpr std::int32_t k_destination_land = 4;
constexpr std::int32_t k_quiet_song = 48;
constexpr std::int32_t k_full_song = 127;
constexpr std::int32_t k_song_fade_ticks = 30;
constexpr std::int32_t k_all_sides_sound = 49;
constexpr std::int32_t k_one_side_sound = 21;
constexpr std::int32_t k_centre_pan = 128;

// Views the shared actor motions under this script's own layout. The sizes are asserted equal, so
// index i names the same slot either way.
WmapArrivalMotion& motion(int i) { return reinterpret_cast<WmapArrivalMotion*>(g_wmap_actor_motions)[i]; }

/// The after-image group to fill next; -1 stops new ones.
std::int32_t& trail_group() { return g_wmap_particle_velocity_min; }

bool all_sides() { return g_wmap_arrival_event_all_sides != 0; }

// The range tests come first, so a neighbour off the map, such as x = -1 beside column 0, is
// refused before it can index the cell table.
bool holds_land(std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < wmap_grid_size && y < wmap_grid_size && g_wmap_cells[x][y].land_id != k_no_land;
}

// Multiplies the radius by a sine or cosine in which 4096 stands for 1, which at full swing comes
// to radius / 512. Both factors lose low bits first to keep the product small: 90000 gives 11250 *
// 64 = 720000, and the shift leaves 175. For a wave of -4096 the unsigned product cast back is
// -720000, and the shift rounds down to -176.
std::int32_t circle_axis(std::int32_t radius, std::int32_t wave) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(radius >> 3) * static_cast<std::uint32_t>(wave >> 6)) >>
           12;
}

void figures(void) {
    wmap_set_effect_camera_transform();
    wmap_arrival_event_draw_sprites();
}

// From 90000 at 900 a call the radius would reach zero after 100 calls. It is not clamped, so the
// lengths of the phases decide where the figures stop.
void close_in(void) {
    for (int i = 0; i < k_sides; ++i) motion(k_first_figure + i).radius -= motion(k_first_figure + i).radius_step;
}

/// The figures, their after-images and the closing in, then the phase counted down.
void approach_frame(void) {
    figures();
    wmap_arrival_event_draw_trails();
    close_in();
    wmap_script_wait(k_script);
}

/// Sets the next phase's timer, advances and runs its first frame at once.
void next_phase(std::int32_t timer) {
    // The setup steps draw nothing themselves, so without the immediate run the figures would drop
    // out for a frame between two phases.
    wmap_script_next(k_script, timer);
    wmap_script_run_current(k_script);
}

// The last wait passes 2 to step over the end entry, which does the same work and passes 1.
void finish(std::uint32_t entries) {
    g_wmap_input_locked = 0;
    g_wmap_event_active = 0;
    g_wmap_land_label_updates_enabled = 1;
    g_wmap_arrival_event_step += entries;
}

}  // namespace

void wmap_arrival_event_pick_sides(std::int32_t land_id) {
    wmap_vehicle_cell_to_land(land_id);
    g_wmap_arrival_event_all_sides = 0;
    for (std::int32_t& side : g_wmap_arrival_event_sides) side = 0;
    const std::int32_t x = g_wmap_vehicle_cell_x, y = g_wmap_vehicle_cell_y;
    const std::int32_t neighbours[k_sides][2] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
    for (int side = 0; side < k_sides; ++side) {
        if (!holds_land(neighbours[side][0], neighbours[side][1])) continue;
        g_wmap_arrival_event_sides[side] = 1;
        return;
    }
    // Reached when none of the four neighbours holds a land. The low two bits give 0 to 3, so one
    // side is still set.
    g_wmap_arrival_event_sides[sov_native_rand() & 3] = 1;
}

// The camera transform has to be loaded first, as figures() does, because RotTransPers projects
// with the matrix the geometry engine holds.
void wmap_arrival_event_draw_sprites(void) {
    for (int i = 0; i < k_sides; ++i) {
        WmapArrivalMotion& m = motion(k_first_figure + i);
        SVECTOR point{static_cast<short>(circle_axis(m.radius, rcos(m.angle))),
                      static_cast<short>(circle_axis(m.radius, rsin(m.angle))), m.height, 0};
        sdk_long sxy = 0, p = 0, flag = 0;
        const auto otz = static_cast<std::int32_t>(RotTransPers(&point, &sxy, &p, &flag));
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_first_figure + i];
        wmap_step_actor_animation(&actor, &g_wmap_actor_animations[k_first_figure + i]);
        m.screen = static_cast<std::uint32_t>(sxy);
        // A smaller otz gives a larger depth: 7057 gives 42, and 6657 gives 400 / 4 + 42 = 142.
        m.depth = static_cast<std::int16_t>((k_depth_origin - otz) / 4 + 42);
        wmap_draw_actor_sprite(&actor, m.screen, k_figure_texture, m.depth, k_figure_variant);
    }
}

void wmap_arrival_event_draw_trails(void) {
    if (!all_sides()) return;
    for (int i = k_first_trail; i < k_first_trail + k_trail_groups * k_sides; ++i) {
        const WmapArrivalMotion& m = motion(i);
        if (m.active == 0) continue;
        wmap_step_actor_animation(&g_wmap_sprite_actors[i], &g_wmap_actor_animations[i]);
        wmap_draw_actor_sprite(&g_wmap_sprite_actors[i], m.screen, k_figure_texture, m.depth + 1, k_figure_variant);
    }
    if (g_wmap_frame_count % 10 != 0 || trail_group() == -1) return;
    // Group 0 starts at slot 40 and group 15 at slot 100, so the last copy sits at 103.
    const int first = k_first_trail + k_sides * trail_group();
    for (int i = 0; i < k_sides; ++i) {
        // The copy carries the active flag and this frame's screen position and depth, so the
        // image stays where the figure was and is not projected again.
        motion(first + i) = motion(k_first_figure + i);
        WmapSpriteActor& copy = g_wmap_sprite_actors[first + i];
        std::memcpy(&copy, &g_wmap_sprite_actors[k_first_figure + i], sizeof copy);
        // From shade 128, 2 a frame reaches 0 in 64 frames. A group is refilled only after 16 * 10
        // = 160 frames, so its old images have faded by then.
        copy.target_shade = 0;
        copy.shade_step = 2;
    }
    trail_group() = (trail_group() + 1) % k_trail_groups;
}

std::int32_t wmap_arrival_event_run(std::int32_t reset) { return wmap_run_script(k_script, reset); }

void wmap_arrival_event_reset(void) { wmap_script_reset(k_script); }

void wmap_arrival_event_step_01(void) {
    g_wmap_special_travel_pending = 0;
    trail_group() = 0;
    g_wmap_input_locked = 1;
    g_wmap_event_active = 1;
    g_wmap_saved_view = g_wmap_view;
    // This replaces the vehicle cell, so a side that depends on the neighbours of another land
    // must be picked before the script runs.
    wmap_vehicle_cell_to_land(k_destination_land);
    wmap_scroll_view_to_cell(g_wmap_vehicle_cell_x, g_wmap_vehicle_cell_y);
    wmap_script_advance(k_script);
}

void wmap_arrival_event_wait_02(void) {
    if (!wmap_view_scrolling()) wmap_script_advance_and_run(k_script);
}

void wmap_arrival_event_step_03(void) {
    wmap_effect_free_motions(k_first_trail, k_cleared_slots);
    wmap_effect_set_banks(k_first_trail, k_cleared_slots, k_figure_bank);
    for (int i = 0; i < k_sides; ++i) {
        if (g_wmap_arrival_event_sides[i] == 0) continue;
        const int figure = k_first_figure + i;
        wmap_effect_set_banks(figure, 1, k_figure_bank);
        WmapSpriteActor& actor = g_wmap_sprite_actors[figure];
        actor.scale_index = 15;
        actor.sequence = static_cast<std::int16_t>(i + 1);
        actor.previous_sequence = -1;
        // 128 levels at 2 a frame take 64 frames, the length of the phase set below; change them
        // together.
        actor.target_shade = 128;
        actor.shade = 0;
        actor.shade_step = 2;
        actor.resource_index = 0;
        WmapArrivalMotion& m = motion(figure);
        m.active = 1;
        // Quarter turns: side 1 gets 1024, where the sine is at its peak, so that figure starts
        // toward positive y like the (x, y + 1) neighbour.
        m.angle = static_cast<std::int16_t>(1024 * i);
        m.radius_step = 900;
        m.radius = 90000;
        m.height = 0;
    }
    sov_sound_fade_song_volume_from(wmap_music_handle(), k_song_fade_ticks, k_full_song, k_quiet_song);
    wmap_play_sound(all_sides() ? k_all_sides_sound : k_one_side_sound, k_centre_pan);
    next_phase(64);
}

void wmap_arrival_event_wait_04(void) {
    figures();
    wmap_script_wait(k_script);
}

void wmap_arrival_event_step_05(void) {
    g_wmap_land_label_updates_enabled = 0;
    next_phase(30);
}

void wmap_arrival_event_wait_06(void) { approach_frame(); }

void wmap_arrival_event_step_07(void) {
    wmap_set_map_label(-1);
    // Together with the 30 frames before, four figures close in for about 80 frames, from 90000 to
    // about 18000, and a single one for about 100, which brings it to about the centre.
    next_phase(all_sides() ? 50 : 70);
}

void wmap_arrival_event_wait_08(void) { approach_frame(); }

void wmap_arrival_event_step_09(void) {
    if (!all_sides()) sov_sound_release_all_effects();
    for (int i = 0; i < k_sides; ++i) g_wmap_sprite_actors[k_first_figure + i].sequence = 0;
    // Images already left behind go on fading during the next wait. The drawing code tests for -1
    // before it works out a slot, since -1 would lead to slot 36.
    trail_group() = -1;
    next_phase(40);
}

void wmap_arrival_event_wait_10(void) {
    figures();
    wmap_arrival_event_draw_trails();
    wmap_script_wait(k_script);
}

void wmap_arrival_event_step_11(void) {
    for (int i = 0; i < k_sides; ++i) g_wmap_sprite_actors[k_first_figure + i].target_shade = 0;
    next_phase(64);
}

void wmap_arrival_event_wait_12(void) {
    figures();
    wmap_script_wait(k_script);
}

void wmap_arrival_event_step_13(void) {
    sov_sound_fade_song_volume_from(wmap_music_handle(), k_song_fade_ticks, k_quiet_song, k_full_song);
    wmap_scroll_view_back();
    wmap_script_advance(k_script);
}

void wmap_arrival_event_wait_14(void) {
    if (!wmap_view_scrolling()) finish(2);
}

void wmap_arrival_event_end(void) { finish(1); }
