// The party's travellers: set-up for the visit, drawing, the travel button and walking.
#include "overlays/wmap/wmap_party_travel.h"

#include <cstdlib>

#include "cd/cd_queue.h"
#include "libgte.h"
#include "main/audio/sound_calls.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout.h"
#include "overlays/wmap/wmap_routes.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Loads, draws and walks the figures on the map. After wmap_init_party_travel has placed them,
// wmap_update_party_travel draws, reads the travel button and walks, in that order. One index t
// picks the same figure in g_wmap_travelers, g_wmap_sprite_actors and g_wmap_actor_animations. A
// press fills the hero's path arrays; wmap_update_travelers closes the gap between position and
// target, and reach_cell feeds in the next route entry until the destination is met.
// g_wmap_party_moving blocks a further press while a figure walks, and g_wmap_party_cell_dirty
// carries a new hero cell to the day change.
constexpr std::int32_t k_walk_sound = 21;
constexpr std::int32_t k_centre_pan = 128;
constexpr std::int32_t k_special_travel_land = 24;
constexpr std::int32_t k_second_traveler_land = 27;
constexpr std::int32_t k_third_traveler_land = 3;
constexpr std::int32_t k_hero_animation = 4297;
constexpr std::int32_t k_hero_image = 4298;
constexpr std::int32_t k_second_hero_image = 4299;
constexpr std::int32_t k_second_traveler_animation = 4300;
constexpr std::int32_t k_third_traveler_animation = 4301;
constexpr std::int32_t k_scripted_traveler = 3;
constexpr std::int32_t k_map_units = 81920;
constexpr std::int32_t k_depth_units = 24576;
constexpr std::int32_t k_depth_origin = 7057;
constexpr std::int32_t k_far_depth = 31;

std::uint8_t* bank(int t) {
    switch (t) {
    case 0: return g_wmap_travel_animation_buffer;
    case 1: return g_wmap_travel_second_animation_buffer;
    case 2: return g_wmap_travel_third_animation_buffer;
    default: return g_wmap_scripted_traveler_animation;
    }
}

// Cell 1 stands at 0 and cell 5 at 640, while cell 0 stands at -160, so a negative position is a
// valid one.
std::int16_t cell_position(std::int32_t cell) {
    return static_cast<std::int16_t>(wmap_travel_cell_units * cell - wmap_travel_cell_units);
}

// The step shrinks to the gap when less than a full step is left, so a walk ends exactly on its
// target and the equality tests for arrival hold. One cell of 160 units takes 40 steps of 4.
std::int16_t step_toward(std::int16_t from, std::int16_t to) {
    const std::int32_t gap = to - from;
    const std::int32_t step = std::abs(gap) < wmap_travel_speed ? std::abs(gap) : wmap_travel_speed;
    return static_cast<std::int16_t>(gap > 0 ? from + step : from - step);
}

// The finder names the cell's x first; a land not on the grid leaves the traveller where it was.
void place_on_land(std::int32_t traveler, std::int32_t land) {
    std::int32_t x = 0, y = 0;
    if (wmap_find_land_cell(land, &x, &y)) wmap_set_traveler_position(traveler, x, y);
}

// Scales the view's map pixels to position units (48 pixels to 160 units) before subtracting. With
// a scale of 24576, a view at 48 becomes 160, so a figure at 160 gives 0 and the constant term
// adds 491520 / 24576 = 20. The scale is a divisor twice and must not be 0.
std::int32_t view_offset(std::int32_t position, std::int32_t view, std::int32_t scale) {
    return ((position - view * k_map_units / scale) * k_depth_units + 491520) / scale;
}

void draw_on_map(int t, const WmapTraveler& traveler) {
    const std::int32_t scale = g_wmap_view.projection_scale;
    if (scale == 0) return;
    // RotTransPers projects with the matrices currently loaded, so the map camera has to be in
    // place before the call.
    wmap_load_map_camera();
    SVECTOR point{static_cast<short>(view_offset(traveler.position_x, g_wmap_view.x, scale)),
                  static_cast<short>(view_offset(traveler.position_y, g_wmap_view.y, scale)), 0, 0};
    sdk_long sxy = 0, p = 0, flag = 0;
    const std::int32_t otz = static_cast<std::int32_t>(RotTransPers(&point, &sxy, &p, &flag));
    // Turns position units back into map pixels: cell 2 stands at 160, which gives 48 + 48 = 96,
    // or 48 per cell.
    if (wmap_get_point_display_mode(3 * traveler.position_x / 10 + 48, 3 * traveler.position_y / 10 + 48, scale) == 0)
        return;
    // A smaller otz gives a larger depth: 7057 gives 0 + 42 = 42, and 6657 gives 100 + 42 = 142.
    // Values of g from -11 to 132 map to 31 to 174; outside that range the figure falls back to
    // 31.
    const std::int32_t g = (k_depth_origin - otz) / 4;
    const std::int32_t depth = g < -11 || g > 132 ? k_far_depth : g + 42;
    wmap_draw_actor_sprite(&g_wmap_sprite_actors[t], static_cast<std::uint32_t>(sxy), t, depth, 256 * (t + 1));
}

void draw_travelers(void) {
    if (!g_wmap_party_visible) return;
    for (int t = 0; t < wmap_traveler_count; ++t) {
        WmapSpriteActor& actor = g_wmap_sprite_actors[t];
        if (actor.resource_index == -1) continue;
        // Steps before the view mode is looked at, so an animation runs on in views that draw no
        // figure; with the party hidden it stands still.
        wmap_step_actor_animation(&actor, &g_wmap_actor_animations[t]);
        const WmapTraveler& traveler = g_wmap_travelers[t];
        if (g_wmap_view_mode == WMAP_VIEW_MAP) {
            draw_on_map(t, traveler);
        } else if (g_wmap_view_mode == WMAP_VIEW_OVERVIEW) {
            // This view goes by the cell last reached, not the walking position, so a figure jumps
            // from cell to cell here.
            const std::int32_t index = wmap_cell_index(traveler.cell_x, traveler.cell_y);
            if (index < 0 || index >= wmap_cell_count) continue;
            const WmapCellScreenPosition& at = g_wmap_spirit_view_cell_positions[index];
            // Packs x in the low half and y in the high half, as RotTransPers does with sxy. The
            // 16-bit casts keep a negative x from spilling into y.
            const std::uint32_t packed = static_cast<std::uint16_t>(at.x + 14) |
                                         static_cast<std::uint32_t>(static_cast<std::uint16_t>(at.y + 28)) << 16;
            wmap_draw_actor_sprite(&actor, packed, t, k_far_depth, 256 * (t + 1));
        }
    }
}

// A route that holds the start alone (no chain of lands reaches the cell) leaves the hero standing.
void send_hero(std::int32_t x, std::int32_t y) {
    WmapTraveler& hero = g_wmap_travelers[0];
    if (wmap_build_route(hero.cell_x, hero.cell_y, x, y, hero.path_x, hero.path_y) < 2) return;
    hero.destination_x = x;
    hero.destination_y = y;
    hero.moving = 1;
    // Entry 0 is the cell the hero stands on, so walking starts with entry 1. On a route (1,1),
    // (2,1), (3,1) the first target is x 160, y 0.
    hero.path_index = 1;
    hero.next_cell_x = static_cast<std::int16_t>(hero.path_x[1]);
    hero.next_cell_y = static_cast<std::int16_t>(hero.path_y[1]);
    hero.target_x = cell_position(hero.next_cell_x);
    hero.target_y = cell_position(hero.next_cell_y);
}

void handle_travel_button(void) {
    // g_wmap_party_moving still holds the result of the previous walking update, and a walk by any
    // traveller blocks the button, not just the hero's.
    if (!(g_wmap_buttons_repeat & WMAP_BUTTON_CONFIRM) || g_wmap_party_moving || g_wmap_artifact_placement_active) return;
    // The cell under the cursor is the view's first column plus the cursor's: a view at 96 with
    // cursor column 1 gives 2 + 1 = 3.
    const std::int32_t x = g_wmap_view.x / 48 + g_wmap_cursor_column;
    const std::int32_t y = g_wmap_view.y / 48 + g_wmap_cursor_row;
    // Has to come before g_wmap_cells is indexed with x and y.
    if (x < 0 || y < 0 || x >= wmap_grid_size || y >= wmap_grid_size) return;
    if (!g_wmap_cells[x][y].travel_allowed || g_wmap_view_mode != WMAP_VIEW_MAP ||
        g_wmap_selection_phase != WMAP_SELECTION_MAP)
        return;
    const WmapTraveler& hero = g_wmap_travelers[0];
    // Confirming on the hero's own cell asks to leave the map rather than to walk; a press on
    // another allowed cell takes that request back.
    if (x == hero.cell_x && y == hero.cell_y) {
        g_wmap_exit_frame = 1;
        return;
    }
    g_wmap_exit_frame = 0;
    // Land 24 is not walked to: a sequence is started and the hero's route stays as it was.
    if (wmap_get_land_at_cell(x, y) == k_special_travel_land)
        wmap_start_sequence(wmap_run_special_travel);
    else
        send_hero(x, y);
}

// Arrived on the next cell: stop at the destination, else take the route's next entry. A route
// never reaches past its 32 cells: a traveller at its last entry stops there.
void reach_cell(int t, WmapTraveler& traveler) {
    // A standing traveller is at its target too, so this runs for it on each update. Without the
    // comparison of next and current cell, a hero at rest would pass a day every time.
    if (t == 0 && (traveler.next_cell_x != traveler.cell_x || traveler.next_cell_y != traveler.cell_y))
        g_wmap_party_cell_dirty = 1;
    traveler.cell_x = traveler.next_cell_x;
    traveler.cell_y = traveler.next_cell_y;
    const bool arrived = traveler.cell_x == traveler.destination_x && traveler.cell_y == traveler.destination_y;
    if (arrived || traveler.path_index + 1 >= wmap_route_capacity) {
        traveler.moving = 0;
        g_wmap_sprite_actors[t].sequence = WMAP_TRAVEL_IDLE;
        if (t == k_scripted_traveler) g_wmap_scripted_travel_active = 0;
        return;
    }
    ++traveler.path_index;
    traveler.next_cell_x = static_cast<std::int16_t>(traveler.path_x[traveler.path_index]);
    traveler.next_cell_y = static_cast<std::int16_t>(traveler.path_y[traveler.path_index]);
    traveler.target_x = cell_position(traveler.next_cell_x);
    traveler.target_y = cell_position(traveler.next_cell_y);
    // The map scrolls along with the scripted traveller, 48 pixels per cell. A leg from (2,3) to
    // (2,2) sets 0 across and -48 down, before the first step of that leg is taken.
    if (t == k_scripted_traveler && g_wmap_scripted_travel_active) {
        g_wmap_scroll_remaining_x = 48 * (traveler.next_cell_x - traveler.cell_x);
        g_wmap_scroll_remaining_y = 48 * (traveler.next_cell_y - traveler.cell_y);
        g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
    }
    traveler.moving = 1;
}

// Turns a figure only when exactly one axis still has a gap. With gaps on both axes, or none, the
// sequence stays as it was.
void face_way(int t, const WmapTraveler& traveler) {
    std::int16_t& sequence = g_wmap_sprite_actors[t].sequence;
    if (traveler.position_x == traveler.target_x && traveler.position_y != traveler.target_y)
        sequence = traveler.position_y < traveler.target_y ? WMAP_TRAVEL_DOWN : WMAP_TRAVEL_UP;
    else if (traveler.position_y == traveler.target_y && traveler.position_x != traveler.target_x)
        sequence = traveler.position_x < traveler.target_x ? WMAP_TRAVEL_RIGHT : WMAP_TRAVEL_LEFT;
}

}  // namespace

// Leaves the moving flag alone. As position equals target and the cell equals the destination, the
// next wmap_update_travelers counts it as an arrival and clears the flag; next and current cell
// agree, so no day passes. An index out of range is ignored.
void wmap_set_traveler_position(std::int32_t index, std::int32_t x, std::int32_t y) {
    if (index < 0 || index >= wmap_traveler_count) return;
    WmapTraveler& traveler = g_wmap_travelers[index];
    traveler.cell_x = traveler.destination_x = x;
    traveler.cell_y = traveler.destination_y = y;
    traveler.next_cell_x = static_cast<std::int16_t>(x);
    traveler.next_cell_y = static_cast<std::int16_t>(y);
    traveler.position_x = traveler.target_x = cell_position(x);
    traveler.position_y = traveler.target_y = cell_position(y);
}

void wmap_advance_travel_day(void) {
    // Growth runs first, so the day copied below is the one that holds after it.
    wmap_update_travel_growth();
    g_wmap_travel_day = wmap_get_day();
}

void wmap_init_party_travel(void) {
    cdrom_queue_read(k_hero_animation, g_wmap_travel_animation_buffer);
    cdrom_wait_queue_empty();
    for (int t = 0; t < wmap_traveler_count; ++t) {
        WmapTraveler& traveler = g_wmap_travelers[t];
        // Cell 1 stands at position 0, so these defaults agree with one another. A second or third
        // traveller whose land is not on the grid stays here.
        traveler.cell_x = traveler.destination_x = 1;
        traveler.cell_y = traveler.destination_y = 1;
        traveler.next_cell_x = traveler.next_cell_y = 1;
        traveler.position_x = traveler.position_y = traveler.target_x = traveler.target_y = 0;
        traveler.moving = 0;
        WmapSpriteActor& actor = g_wmap_sprite_actors[t];
        actor.scale_index = 15;
        actor.previous_sequence = -1;
        actor.shade = actor.target_shade = 128;
        g_wmap_actor_animations[t].data = bank(t);
    }
    // Must come before the land 24 case below, which sets it to -1 again to hide the hero.
    g_wmap_sprite_actors[0].resource_index = 0;

    WmapTraveler& hero = g_wmap_travelers[0];
    // Only the hero's cell pair is written by this call; wmap_set_traveler_position then brings
    // the next cell, destination, position and target into line with it.
    g_wmap_hero_type = wmap_get_starting_cell(&hero.cell_x, &hero.cell_y);
    wmap_set_traveler_position(0, hero.cell_x, hero.cell_y);
    // A visit that starts on land 24 opens with input locked and the hero hidden, since
    // draw_travelers skips a resource index of -1. Clearing the buttons keeps a press already
    // registered from reaching handle_travel_button.
    if (wmap_get_land_at_cell(hero.cell_x, hero.cell_y) == k_special_travel_land) {
        g_wmap_input_locked = 1;
        g_wmap_buttons_held = 0;
        g_wmap_buttons_repeat = 0;
        g_wmap_status_panel_mode = 3;
        g_wmap_carousel_mode = WMAP_CAROUSEL_HIDDEN;
        g_wmap_special_return_pending = 1;
        g_wmap_sprite_actors[0].resource_index = -1;
        ++g_wmap_pending_event_count;
    }
    wmap_load_tim_file(g_wmap_hero_type == 0 ? k_hero_image : k_second_hero_image);
    if (g_wmap_second_traveler_enabled) {
        cdrom_queue_read(k_second_traveler_animation, bank(1));
        g_wmap_sprite_actors[1].resource_index = 1;
        place_on_land(1, k_second_traveler_land);
        // Waits so that the animation bank is filled before the figure can be drawn from it.
        cdrom_wait_queue_empty();
    }
    if (g_wmap_third_traveler_enabled) {
        cdrom_queue_read(k_third_traveler_animation, bank(2));
        g_wmap_sprite_actors[2].resource_index = 2;
        place_on_land(2, k_third_traveler_land);
        cdrom_wait_queue_empty();
    }
}

void wmap_update_party_travel(void) {
    // Drawing comes first and so shows the positions of the last update. The button comes before
    // the walk, so a confirmed route takes its first step in the same call.
    draw_travelers();
    handle_travel_button();
    wmap_update_travelers();
}

void wmap_update_travelers(void) {
    bool any_moving = false;
    for (int t = 0; t < wmap_traveler_count; ++t) {
        WmapTraveler& traveler = g_wmap_travelers[t];
        // Both axes may move in one update, each by its own step.
        if (traveler.position_x != traveler.target_x) {
            traveler.position_x = step_toward(traveler.position_x, traveler.target_x);
            if (traveler.position_y != traveler.target_y)
                traveler.position_y = step_toward(traveler.position_y, traveler.target_y);
        } else if (traveler.position_y != traveler.target_y) {
            traveler.position_y = step_toward(traveler.position_y, traveler.target_y);
        }
        // Tested after the step, so a new leg is set up in the update that ends the old one and
        // the figure walks on without a pause.
        if (traveler.position_x == traveler.target_x && traveler.position_y == traveler.target_y)
            reach_cell(t, traveler);
        // Comes after reach_cell, so a figure turns toward its new target at once.
        if (traveler.moving) face_way(t, traveler);
        any_moving = any_moving || traveler.moving != 0;
    }
    g_wmap_party_moving = any_moving ? 1 : 0;
    // Acts only when walking and sound disagree, so the sound is started once per walk. While a
    // sequence runs, the sound is held back and its flag stays 0, so the start is tried again on
    // each update.
    if (g_wmap_party_moving != g_wmap_travel_sound_active) {
        if (g_wmap_party_moving) {
            if (g_wmap_sequence_count == 0) {
                wmap_play_sound(k_walk_sound, k_centre_pan);
                g_wmap_travel_sound_active = 1;
            }
        } else {
            sov_sound_release_all_effects();
            g_wmap_travel_sound_active = 0;
        }
    }
    // Waits for the end of the loop, when the hero's new cell is stored, and passes at most one
    // day per update.
    if (g_wmap_party_cell_dirty) {
        wmap_advance_travel_day();
        g_wmap_party_cell_dirty = 0;
    }
}
