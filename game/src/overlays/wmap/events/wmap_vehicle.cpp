// The flying vehicle: its drawing callback, its turning and the flight between two cells, straight
// along a row, a column or an exact diagonal, otherwise first straight and then diagonal.
#include "overlays/wmap/events/wmap_vehicle.h"

#include <cstdlib>

#include "overlays/wmap/events/wmap_event_steps.h"

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"

namespace {

// A full circle of 4096 takes 128 steps. Scripts compare the heading with 512, 992 and 1024 for
// equality, so those values must stay multiples of this step or the waits on them never end.
constexpr std::int32_t k_turn_step = 32;
constexpr std::int32_t k_heading_mask = 0xFFF;
/// Headings of the far side of the circle (1025..3071) draw behind the map's labels when low.
constexpr std::int32_t k_far_side_start = 1025;
// Counts both ends of the range: 3071 - 1025 + 1 = 2047.
constexpr std::int32_t k_far_side_span = 2047;
constexpr std::int32_t k_far_depth = 61;
constexpr std::int32_t k_near_depth = 50;
constexpr std::int32_t k_low_height = 40;
constexpr std::int32_t k_turn_done_heading = 992;
constexpr std::int32_t k_flap_sound = 51;
constexpr std::int32_t k_flap_pan = 127;
// Scroll distance of one map cell; a flight of three cells scrolls the view by 144.
constexpr std::int32_t k_cell_scroll = 48;
constexpr std::int32_t k_climb_height = 100;
// The last index that still grows, so a climb can leave the scale index at 15.
constexpr std::int32_t k_largest_scale = 14;

std::int32_t sign(std::int32_t v) { return (v > 0) - (v < 0); }

WmapSpriteActor& vehicle_actor() { return g_wmap_sprite_actors[wmap_vehicle_actor]; }

// The heading turns in steps of 32; a route heading off that grid would never be met exactly, so
// the turn ends on the step that reaches or passes it.
bool turn_reaches(std::int32_t before, std::int32_t target) {
    // The mask takes the gap across the wrap: from 4064 to a target of 0 it is 32, which counts as
    // reached. A gap of 0 does not count, so a vehicle already on its route heading turns a full
    // circle first.
    const std::int32_t gap = (target - before) & k_heading_mask;
    return gap != 0 && gap <= k_turn_step;
}

/// Turns by one step; true when the heading reached the leg's route heading.
bool turn_toward_route(void) {
    // Must be read before the turn, because the test asks whether this step crosses the target.
    const std::int32_t before = wmap_vehicle_motion().heading;
    wmap_turn_vehicle(1);
    const std::int32_t route = g_wmap_vehicle_route;
    // Route -1 means none is chosen yet; the vehicle still turns, but the table of headings is not
    // read.
    if (route < 0 || route > 8) return false;
    return turn_reaches(before, g_wmap_route_headings[route]);
}

std::uint8_t* vehicle_bank(std::int32_t flipped) { return wmap_animation_bank(flipped != 0 ? 1 : 0); }

}  // namespace

// Numbers the nine directions row by row from 0 to 8, with 4 for no movement. For dx = 3, dy = -2
// it gives 2 + 3 * 0 = 2.
std::int32_t wmap_direction_index(std::int32_t dx, std::int32_t dy) { return (sign(dx) + 1) + 3 * (sign(dy) + 1); }

// With advance 0 the heading stays, while the sequence, bank and depth are still worked out again
// from it.
WmapSpriteActor* wmap_turn_vehicle(std::int32_t advance) {
    WmapVehicleMotion& motion = wmap_vehicle_motion();
    motion.heading = static_cast<std::int16_t>((motion.heading + (advance != 0 ? k_turn_step : 0)) & k_heading_mask);
    WmapSpriteActor& actor = vehicle_actor();
    // Eight sectors of 512 share four sequences in two banks. Heading 1024 gives 1536, sequence 3
    // of bank 0; heading 1536 gives 2048, sequence 0 of bank 1.
    const std::int32_t facing = motion.heading + 512;
    actor.sequence = static_cast<std::int16_t>((facing >> 9) & 3);
    const std::int32_t flipped = (facing & 0x800) != 0 ? 1 : 0;
    if (flipped != g_wmap_vehicle_bank_flipped) {
        // The same sequence number means other data in the other bank, so the previous number is
        // set to one that no sequence has.
        actor.previous_sequence = -1;
        g_wmap_actor_animations[wmap_vehicle_actor].data = vehicle_bank(flipped);
        g_wmap_vehicle_bank_flipped = flipped;
    }
    // The unsigned cast checks both ends at once: heading 1000 gives -25, which becomes 65511 and
    // fails.
    const bool far_side = static_cast<std::uint16_t>(motion.heading - k_far_side_start) < k_far_side_span;
    // Overwrites any depth a script stored in ot_index; only ot_override outlasts a turn.
    motion.ot_index = static_cast<std::int16_t>(far_side && motion.height < k_low_height ? k_far_depth : k_near_depth);
    return &actor;
}

// Draws on its install call too: the vehicle shows from the frame it is placed.
std::int32_t wmap_draw_vehicle(std::int32_t) {
    WmapVehicleMotion& motion = wmap_vehicle_motion();
    wmap_set_effect_camera_transform();
    // Both factors drop four bits before the product and six after it, so the offset is about a
    // quarter of the radius: 480 at heading 0 gives 30 * 256 >> 6 = 120.
    const std::int32_t r = motion.radius >> 4;
    const std::int32_t x = static_cast<std::int32_t>(static_cast<std::uint32_t>(r) *
                                                     static_cast<std::uint32_t>(rcos(motion.heading) >> 4)) >> 6;
    const std::int32_t y = static_cast<std::int32_t>(static_cast<std::uint32_t>(r) *
                                                     static_cast<std::uint32_t>(rsin(motion.heading) >> 4)) >> 6;
    const std::uint32_t at = wmap_effect_project(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), motion.height);
    const std::int32_t frame =
        wmap_step_actor_animation(&vehicle_actor(), &g_wmap_actor_animations[wmap_vehicle_actor]);
    if (g_wmap_vehicle_flap_sound_enabled != 0 && (frame == 0 || frame == 12 || frame == 22))
        wmap_play_sound(k_flap_sound, k_flap_pan);
    // Kept so that wmap_fly_vehicle_away can carry on from the last drawn spot once this callback
    // has ended.
    g_wmap_vehicle_screen_position = static_cast<std::int32_t>(at);
    const std::int32_t depth = motion.ot_override != 0 ? motion.ot_override : motion.ot_index;
    wmap_draw_actor_sprite(&vehicle_actor(), at, wmap_vehicle_texture, depth, wmap_vehicle_variant);
    return motion.active;
}

// Clears the phase when done, which the travel scripts poll; the caller sets it to 1 beforehand.
std::int32_t wmap_finish_vehicle_turn(std::int32_t reset) {
    if (reset != 0) return 1;
    wmap_turn_vehicle(1);
    if (wmap_vehicle_motion().heading != k_turn_done_heading) return 1;
    g_wmap_vehicle_phase = 0;
    return 0;
}

std::int32_t wmap_start_vehicle_flight(std::int32_t) {
    g_wmap_vehicle_route = -1;
    g_wmap_vehicle_phase = 0;
    const std::int32_t dx = g_wmap_vehicle_target_x - g_wmap_vehicle_cell_x;
    const std::int32_t dy = g_wmap_vehicle_target_y - g_wmap_vehicle_cell_y;
    // These cases need a single leg. Its scroll distance is set later by wmap_fly_vehicle, after
    // the turn.
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) {
        g_wmap_vehicle_route = wmap_direction_index(dx, dy);
        g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
        wmap_install_callback(wmap_fly_vehicle);
        return 0;
    }
    if (std::abs(dy) > std::abs(dx)) {
        // Flies the surplus straight so that an exact diagonal is left. For dx = 2, dy = -5 the
        // move is -3, the scroll -144, and 2 by -2 remains.
        const std::int32_t move = (std::abs(dy) - std::abs(dx)) * sign(dy);
        // The cell moves to the corner before the leg is flown, as the second leg is measured from
        // there.
        g_wmap_vehicle_cell_y += move;
        g_wmap_scroll_remaining_x = 0;
        g_wmap_scroll_remaining_y = k_cell_scroll * move;
        g_wmap_vehicle_route = dy < 0 ? wmap_direction_index(0, -1) : wmap_direction_index(0, 1);
    } else {
        const std::int32_t move = (std::abs(dx) - std::abs(dy)) * sign(dx);
        g_wmap_vehicle_cell_x += move;
        g_wmap_scroll_remaining_x = k_cell_scroll * move;
        g_wmap_scroll_remaining_y = 0;
        g_wmap_vehicle_route = dx < 0 ? wmap_direction_index(-1, 0) : wmap_direction_index(1, 0);
    }
    wmap_install_callback(wmap_fly_vehicle_first_leg);
    return 0;
}

// Phase 0 turns toward the route and phase 1 waits for the scroll; the phase returns to 0 so that
// wmap_fly_vehicle begins with its own turn.
std::int32_t wmap_fly_vehicle_first_leg(std::int32_t) {
    if (g_wmap_vehicle_phase == 0) {
        if (turn_toward_route()) {
            g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
            g_wmap_vehicle_phase = 1;
        }
        return 1;
    }
    if (wmap_view_scrolling()) return 1;
    g_wmap_vehicle_phase = 0;
    g_wmap_vehicle_route = wmap_direction_index(g_wmap_vehicle_target_x - g_wmap_vehicle_cell_x,
                                                g_wmap_vehicle_target_y - g_wmap_vehicle_cell_y);
    wmap_install_callback(wmap_fly_vehicle);
    return 0;
}

std::int32_t wmap_fly_vehicle(std::int32_t) {
    if (g_wmap_vehicle_phase == 0) {
        if (turn_toward_route()) {
            g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
            g_wmap_scroll_remaining_x = k_cell_scroll * (g_wmap_vehicle_target_x - g_wmap_vehicle_cell_x);
            g_wmap_scroll_remaining_y = k_cell_scroll * (g_wmap_vehicle_target_y - g_wmap_vehicle_cell_y);
            g_wmap_vehicle_phase = 1;
        }
        return 1;
    }
    if (wmap_view_scrolling()) return 1;
    // Releases the scripts waiting on the flight; the target then becomes the cell from which the
    // next flight is measured.
    g_wmap_vehicle_flying = 0;
    g_wmap_vehicle_cell_x = g_wmap_vehicle_target_x;
    g_wmap_vehicle_cell_y = g_wmap_vehicle_target_y;
    return 0;
}

void wmap_place_vehicle(std::int32_t ot_override) {
    // Loads bank 0 without touching g_wmap_vehicle_bank_flipped, so the caller must have cleared
    // that flag or the next turn may miss a needed swap.
    g_wmap_actor_animations[wmap_vehicle_actor].data = vehicle_bank(0);
    WmapSpriteActor& actor = vehicle_actor();
    actor.resource_index = 0;
    actor.scale_index = 0;
    actor.sequence = 0;
    actor.previous_sequence = -1;
    actor.shade_step = 0;
    actor.shade = actor.target_shade = 128;
    WmapVehicleMotion& motion = wmap_vehicle_motion();
    motion.active = 1;
    // Starting at 0 keeps every later heading on the grid of 32.
    motion.heading = 0;
    motion.ot_override = ot_override;
    motion.radius = 200;
    motion.height = 10;
    motion.ot_index = 60;
    wmap_install_callback(wmap_draw_vehicle);
}

// Call once per frame. Sixty calls with a step of 4 take the radius from 200 to 440 and the height
// from 10 to 70, both short of their limits.
void wmap_climb_vehicle(std::int32_t radius_step, std::int32_t radius_limit) {
    wmap_turn_vehicle(1);
    WmapVehicleMotion& motion = wmap_vehicle_motion();
    if (motion.height < k_climb_height) ++motion.height;
    if (motion.radius < radius_limit) motion.radius += radius_step;
    WmapSpriteActor& actor = vehicle_actor();
    if (g_wmap_frame_count % 4 == 0 && actor.scale_index <= k_largest_scale) ++actor.scale_index;
}

// Draws first and moves afterwards, so the first frame shows the vehicle where it was last
// projected.
void wmap_fly_vehicle_away(std::int32_t step, std::int32_t depth) {
    wmap_turn_vehicle(0);
    WmapSpriteActor& actor = vehicle_actor();
    wmap_step_actor_animation(&actor, &g_wmap_actor_animations[wmap_vehicle_actor]);
    wmap_draw_actor_sprite(&actor, static_cast<std::uint32_t>(g_wmap_vehicle_screen_position), wmap_vehicle_texture, depth,
                           wmap_vehicle_variant);
    // The screen x is the packed position's low half; y is left as it is.
    const auto at = static_cast<std::uint32_t>(g_wmap_vehicle_screen_position);
    // Works on the low half alone, so going below zero cannot borrow from y: x = 2 with step 6
    // becomes 0xFFFC, which is -4.
    const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(at & 0xFFFF) - step);
    g_wmap_vehicle_screen_position = static_cast<std::int32_t>((at & 0xFFFF0000u) | x);
}
