// The artifact list behind the ring, the ring's turning, taking an artifact and dropping it on a
// cell, and handing the map back once the land's effect has run.
#include "overlays/wmap/wmap_artifact_carousel.h"

#include <algorithm>

#include "cd/cd_queue.h"
#include "main/audio/sound_calls.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout_internal.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_state.h"
#include "overlays/wmap/wmap_visit.h"
#include "overlays/wmap/wmap_visit_globals.h"

using namespace wmap_layout;

namespace {

// The list ends in as many -1 entries as the ring has slots, so the ring can stand wholly on empty
// entries.
constexpr std::int32_t k_fillers = wmap_carousel_slots;
// The pointer stands four entries past the list head, and that entry is the selected one.
constexpr std::int32_t k_pointer_slot = 4;
constexpr std::int32_t k_slot_frames = 4;
// A turn lasts as many frames as one slot spans, and each frame moves the ring by one, so it ends
// exactly one slot on.
constexpr std::int32_t k_turn_frames = 4;
constexpr std::int32_t k_turn_pan = 143;
constexpr std::int32_t k_centre_pan = 128;
constexpr std::uint32_t k_close_buttons = WMAP_BUTTON_BACK | WMAP_BUTTON_SQUARE;
constexpr std::uint32_t k_all_buttons = 0xFFFFFFFFu;
constexpr std::int32_t k_artifact_labels = 64;
/// Artifact 22 raises land record 16.
constexpr std::int32_t k_shared_artifact = 22;
constexpr std::int32_t k_shared_artifact_land = 16;
constexpr std::int32_t k_tier_images = 4302;
constexpr std::uint32_t k_neutral_tint = 0x808080;
constexpr std::int32_t k_backdrop_level = 16;

// The list end is the index of the last entry, not a count, and it shrinks as fillers are dropped.
std::int32_t wrap_list(std::int32_t index) { return wmap_wrap_index(index, 0, g_wmap_artifact_list_end); }
std::int32_t wrap_slot(std::int32_t index) { return wmap_wrap_index(index, 0, wmap_carousel_slots - 1); }

// Derives both tails from the heads, so it must follow each change of a head or of the list end.
void set_tails(void) {
    g_wmap_artifact_display_tail = wrap_slot(g_wmap_artifact_display_head + wmap_carousel_slots - 1);
    g_wmap_artifact_list_tail = wrap_list(g_wmap_artifact_list_head + wmap_carousel_slots - 1);
}

void show_ring_angle(void) {
    g_wmap_carousel_rotation.vy = static_cast<short>(g_wmap_carousel_angles[g_wmap_carousel_frame] & 0xFFFF);
}

// The pointer's path of cursor cell k = 3 x row + column; a cursor that an edited limit took off the
// 3 x 3 cells takes the path of the cell nearest to it, as the table holds only theirs.
std::int32_t cursor_path(void) { return 3 * std::clamp(g_wmap_cursor_row, 0, 2) + std::clamp(g_wmap_cursor_column, 0, 2); }

// The pointer runs the path of its cursor cell back from the ring to the map.
void run_path_back(void) {
    // Path k runs from bound k up to bound k + 1, less one. With bounds 10 and 20, open_ring plays
    // 10 to 19 and this plays 19 down to 10.
    const std::int32_t k = cursor_path();
    g_wmap_preview_travel_frame = g_wmap_preview_travel_frame_bounds[k + 1] - 1;
    g_wmap_preview_travel_end = g_wmap_preview_travel_frame_bounds[k];
}

void close_ring(void) {
    wmap_set_map_label(-1);
    g_wmap_selection_phase = WMAP_SELECTION_SHOW_MAP;
    g_wmap_input_locked = 1;
    run_path_back();
    wmap_start_mesh_transition(0);
    g_wmap_selected_artifact = -1;
    g_wmap_preview_artifact_visible = 0;
    wmap_play_sound(WMAP_SOUND_CLOSE_ARTIFACTS, k_centre_pan);
    wmap_clear_buttons();
}

// The list scrolls at once while the angle follows over the next frames in
// wmap_update_artifact_selection, which unlocks the input when the turn is done.
void turn_ring(std::int32_t step) {
    g_wmap_input_locked = 1;
    wmap_clear_buttons();
    wmap_play_sound(step > 0 ? WMAP_SOUND_TURN_RIGHT : WMAP_SOUND_TURN_LEFT, k_turn_pan);
    g_wmap_carousel_turn_step = step;
    g_wmap_carousel_turn_frames = k_turn_frames;
    wmap_scroll_artifact_list(step > 0, g_wmap_carousel_artifacts);
}

// Each cell's placement rule is worked out once for the artifact taken, and its highlight cleared.
void take_artifact(void) {
    g_wmap_selected_artifact = wmap_get_selected_artifact();
    g_wmap_preview_bob_frame = 0;
    const std::int32_t artifact = g_wmap_selected_artifact;
    // With no land record under the pointer the ring stays open and nothing is locked.
    if (!is_record(artifact)) return;
    g_wmap_artifact_placement_active = 1;
    for (int x = 0; x < wmap_grid_size; ++x) {
        for (int y = 0; y < wmap_grid_size; ++y) {
            // update_map reads this stored answer on each frame instead of working out the rule
            // again.
            g_wmap_cells[x][y].placement_allowed = static_cast<std::int16_t>(wmap_can_place_land(x, y, artifact));
            g_wmap_cell_effects[x][y].mode = 0;
        }
    }
    g_wmap_selection_phase = WMAP_SELECTION_SHOW_MAP;
    g_wmap_input_locked = 1;
    wmap_clear_buttons();
    // An artifact's frames end just before the next one's start, so the bounds need one entry more
    // than there are artifacts.
    g_wmap_artifact_transfer_frame = g_wmap_artifact_transfer_frame_bounds[artifact];
    g_wmap_artifact_transfer_end = g_wmap_artifact_transfer_frame_bounds[artifact + 1] - 1;
    run_path_back();
    wmap_start_mesh_transition(0);
    wmap_queue_effect_resources(artifact);
}

void update_ring(void) {
    // One button acts per frame, and closing wins over turning, turning over taking.
    const std::uint32_t buttons = g_wmap_buttons_repeat;
    if (buttons & k_close_buttons)
        close_ring();
    else if (buttons & WMAP_BUTTON_RIGHT)
        turn_ring(1);
    else if (buttons & WMAP_BUTTON_LEFT)
        turn_ring(-1);
    else if (buttons & WMAP_BUTTON_CONFIRM)
        take_artifact();
    // The button just handled may have closed the ring; without this test the label that
    // close_ring cleared would be set again.
    if (g_wmap_selection_phase == WMAP_SELECTION_ARTIFACTS) {
        const std::int32_t artifact = wmap_get_selected_artifact();
        // Artifact 5 shows label 69; an empty entry must stay -1, since adding the base would name
        // label 63.
        wmap_set_map_label(artifact != -1 ? artifact + k_artifact_labels : -1);
    }
}

void open_ring(void) {
    g_wmap_selection_phase = WMAP_SELECTION_SHOW_ARTIFACTS;
    g_wmap_input_locked = 1;
    wmap_clear_buttons();
    wmap_set_map_label(-1);
    const std::int32_t k = cursor_path();
    g_wmap_preview_travel_frame = g_wmap_preview_travel_frame_bounds[k];
    g_wmap_preview_travel_end = g_wmap_preview_travel_frame_bounds[k + 1] - 1;
    // The motion is chosen before the transition starts, because each step of the mesh reads the
    // chosen table.
    wmap_select_mesh_motion(0);
    wmap_start_mesh_transition(1);
    // Opening the ring ends any placement under way; take_artifact turns it on again with fresh
    // cell rules.
    g_wmap_artifact_placement_active = 0;
    g_wmap_artifact_transfer_frame = -1;
    wmap_play_sound(WMAP_SOUND_OPEN_ARTIFACTS, k_centre_pan);
}

void place_artifact(std::int32_t x, std::int32_t y) {
    const std::int32_t artifact = g_wmap_selected_artifact;
    g_wmap_focus_cell_x = x;
    g_wmap_focus_cell_y = y;
    g_wmap_input_locked = 1;
    wmap_clear_buttons();
    g_wmap_placement_preview_locked = 1;
    g_wmap_event_active = 1;
    sov_sound_fade_song_volume_from(wmap_music_handle(), 60, 127, 1);
    // The effect is started by the artifact's own number, while the land placed may be another
    // record: artifact 22 runs effect 22 and places land 16.
    wmap_start_land_effect(static_cast<std::uint32_t>(artifact));
    wmap_place_land(x, y, artifact == k_shared_artifact ? k_shared_artifact_land : artifact);
    // The rest waits in a callback, as wmap_begin_land_placement does nothing until the running
    // sequences have ended.
    wmap_install_callback(wmap_begin_land_placement);
}

// On the map: open the ring, start a drop, cancel it with the back button, or let it count down. A frame
// that handles a button does not count.
void update_map(void) {
    const std::uint32_t buttons = g_wmap_buttons_repeat;
    // A cell is 48 view units wide, so a view at x 96 with the cursor in column 1 points at cell
    // 3.
    const std::int32_t x = g_wmap_view.x / 48 + g_wmap_cursor_column;
    const std::int32_t y = g_wmap_view.y / 48 + g_wmap_cursor_row;
    // The grid test must come first, as it guards the index into the cells.
    const bool allowed = on_grid(x, y) && g_wmap_cells[x][y].placement_allowed != 0;
    const bool selected = g_wmap_selected_artifact != -1;
    // 0 means that no drop is under way; otherwise it counts up from 1.
    std::int32_t& drop = g_wmap_artifact_placement_frame;
    // With an artifact in hand the back button reopens the ring; with none, the square button
    // opens it.
    const bool opens = selected ? (buttons & WMAP_BUTTON_BACK) != 0 : (buttons & WMAP_BUTTON_SQUARE) != 0;
    // Without the test for 0, the back button during a drop would open the ring instead of
    // reaching the branch that cancels the drop.
    if (opens && !g_wmap_party_moving && drop == 0) {
        open_ring();
    } else if (g_wmap_artifact_placement_active && (buttons & WMAP_BUTTON_CONFIRM) && selected && allowed && drop == 0) {
        drop = 1;
        wmap_play_sound(WMAP_SOUND_PLACE_ARTIFACT, k_centre_pan);
        // Leaves only the back button for the length of the drop; cancelling restores the full
        // mask.
        g_wmap_map_button_mask = WMAP_BUTTON_BACK;
        wmap_clear_buttons();
    } else if ((buttons & WMAP_BUTTON_BACK) && drop != 0) {
        drop = 0;
        g_wmap_map_button_mask = k_all_buttons;
        cdrom_wait_queue_empty();
    } else if (allowed && drop >= 1 && drop < wmap_artifact_drop_frames) {
        if (++drop == wmap_artifact_drop_frames) place_artifact(x, y);
    }
}

}  // namespace

std::int32_t wmap_build_artifact_list(std::int32_t position) {
    std::int32_t count = 0;
    for (std::int32_t& entry : g_wmap_artifact_list) entry = -1;
    for (std::int32_t record = 0; record < wmap_land_records; ++record) {
        if (land(record).artifact_order == 0 || land(record).flags.placed) continue;
        std::int32_t i = count++;
        // Insertion sort with the highest order first: records 0, 1 and 2 with orders 3, 7 and 5
        // are listed as 1, 2, 0. Equal orders keep their record order, because the comparison is
        // strict.
        for (; i > 0 && land(g_wmap_artifact_list[i - 1]).artifact_order < land(record).artifact_order; --i)
            g_wmap_artifact_list[i] = g_wmap_artifact_list[i - 1];
        g_wmap_artifact_list[i] = record;
    }
    g_wmap_artifact_list_end = count + k_fillers - 1;
    g_wmap_artifact_list_count = count;
    g_wmap_artifact_display_head = wrap_slot(position + 3);
    // The head starts on the first filler, just past the artifacts; wmap_reset_artifact_carousel
    // then turns the ring until one is under the pointer.
    g_wmap_artifact_list_head = count;
    set_tails();
    return count;
}

// A filler is dropped from a list longer than the ring when the ring passes one: moving forward
// the head then already stands on the next entry.
void wmap_scroll_artifact_list(std::int32_t forward, std::int32_t* visible) {
    // The entry that leaves the ring is the head when moving forward and the tail when moving
    // back.
    const std::int32_t passed = forward ? g_wmap_artifact_list_head : g_wmap_artifact_list_tail;
    const bool drop = g_wmap_artifact_list_end + 1 > wmap_carousel_slots &&
                      g_wmap_artifact_list[g_wmap_artifact_list_end] == -1 && g_wmap_artifact_list[passed] == -1;
    if (drop) --g_wmap_artifact_list_end;
    g_wmap_artifact_display_head += forward ? 1 : -1;
    if (!forward) --g_wmap_artifact_list_head;
    else if (!drop) ++g_wmap_artifact_list_head;
    g_wmap_artifact_display_head = wrap_slot(g_wmap_artifact_display_head);
    // Wrapped only after the list end may have shrunk, so the head cannot stay on the dropped
    // entry.
    g_wmap_artifact_list_head = wrap_list(g_wmap_artifact_list_head);
    set_tails();
    // The output is indexed by ring slot, not by list order: entry list head + i goes to slot
    // display head + i, both wrapped.
    for (std::int32_t i = 0; i < wmap_carousel_slots; ++i)
        visible[wrap_slot(g_wmap_artifact_display_head + i)] = g_wmap_artifact_list[wrap_list(g_wmap_artifact_list_head + i)];
}

std::int32_t wmap_get_selected_artifact(void) {
    return g_wmap_artifact_list[wrap_list(g_wmap_artifact_list_head + k_pointer_slot)];
}

void wmap_reset_artifact_carousel(void) {
    // Four frames make a slot, so frame 10 is position 2 and the display head starts at slot 5.
    g_wmap_artifact_list_count = wmap_build_artifact_list(g_wmap_carousel_frame / k_slot_frames);
    for (std::int32_t& slot : g_wmap_carousel_artifacts) slot = -1;
    // The bound ends the search when no artifact is left to find.
    for (int turn = 0; turn < wmap_carousel_slots + 1; ++turn) {
        if (wmap_get_selected_artifact() != -1) return;
        // Jumps a whole slot with each list step, so the ring and its list stay aligned without a
        // visible turn.
        g_wmap_carousel_frame = (g_wmap_carousel_frame + k_slot_frames) % wmap_carousel_frames;
        wmap_scroll_artifact_list(1, g_wmap_carousel_artifacts);
        show_ring_angle();
    }
}

void wmap_update_artifact_selection(void) {
    // A running turn takes the whole update, so no button is handled until it ends.
    if (g_wmap_carousel_turn_frames != 0) {
        g_wmap_carousel_frame += g_wmap_carousel_turn_step;
        // The step is one frame either way, so a single wrap at each end is enough.
        if (g_wmap_carousel_frame < 0) g_wmap_carousel_frame = wmap_carousel_frames - 1;
        if (g_wmap_carousel_frame >= wmap_carousel_frames) g_wmap_carousel_frame = 0;
        show_ring_angle();
        if (--g_wmap_carousel_turn_frames == 0) {
            g_wmap_input_locked = 0;
            // Drops a press held over from the turn, which would otherwise act as soon as the
            // input is unlocked.
            g_wmap_buttons_repeat = 0;
        }
        return;
    }
    // Relies on the order of the phase values: those from opening to showing the map belong to the
    // ring.
    if (g_wmap_selection_phase >= WMAP_SELECTION_OPENING && g_wmap_selection_phase <= WMAP_SELECTION_SHOW_MAP)
        update_ring();
    else if (g_wmap_selection_phase == WMAP_SELECTION_MAP)
        update_map();
}

std::int32_t wmap_begin_land_placement(std::int32_t reset) {
    // Returns 1 with nothing changed while it has to wait, and 0 once the map has been handed
    // back.
    if (reset != 0 || g_wmap_sequence_count != 0) return 1;
    wmap_load_tim_file(k_tier_images + wmap_get_land_count_tier());
    wmap_start_map_tint(k_neutral_tint);
    g_wmap_land_display_limit = 2;
    g_wmap_screen_fade_mode = 1;
    g_wmap_carousel_mode = WMAP_CAROUSEL_SLIDE_IN;
    g_wmap_transition_mesh_hidden = 0;
    g_wmap_status_panel_mode = 2;
    g_wmap_backdrop_target_level = k_backdrop_level;
    // Has no effect if the mesh is already on selection 0, where take_artifact sent it.
    wmap_start_mesh_transition(0);
    g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
    g_wmap_view_mode = WMAP_VIEW_MAP;
    g_wmap_event_active = 0;
    // Shade 128 is the texture's own brightness, and wmap_draw_actor_sprite steps the actor toward
    // it.
    g_wmap_sprite_actors[0].target_shade = 128;
    // Back by the focus scroll, which was none for a cursor off the cells.
    const std::int16_t* offset = wmap_cursor_focus_offset();
    // The offset is negated to undo the scroll: an offset of (48, -48) leaves (-48, 48) to go.
    g_wmap_scroll_remaining_x = offset != nullptr ? -offset[0] : 0;
    g_wmap_scroll_remaining_y = offset != nullptr ? -offset[1] : 0;
    wmap_reset_after_transition();
    return 0;
}
