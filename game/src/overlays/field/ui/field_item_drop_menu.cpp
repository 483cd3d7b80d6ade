// The item drop menu: a list of the carried items 96-143 with their counts; the one confirmed
// leaves the inventory and lies behind the leader as an item actor until it is picked up again.
#include <cstring>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/text/field_text_internal.h"
#include "overlays/field/world/field_contact_calls.h"
#include "overlays/field/ui/field_interface.h"
#include "overlays/field/ui/field_item_drop_menu.h"
#include "overlays/field/ui/field_pad_input.h"

namespace {

// Lets the player pick one carried item and drop it in the field. Opening copies the non-zero
// counts into a list and claims a window whose draw callback is field_draw_item_drop_list. Input
// is read inside that callback, so drawing the windows each frame is also what moves the cursor,
// cancels or confirms. A confirm closes the list first and then turns a free actor record into the
// item; picking that actor up reads the item back out of its animation byte. The open flag, list,
// count and cursor are the state these steps share.
constexpr int k_first_item = 96;
constexpr int k_last_item = 143;
constexpr int k_row = 16;
constexpr int k_page = 10;
constexpr int k_centre_pan = 128;
constexpr int k_refused_sound = 120;
constexpr int k_open_sound = 185;
constexpr int k_confirm_sound = 126;
constexpr int k_cancel_sound = 127;
constexpr int k_move_sound = 125;
constexpr std::uint32_t k_confirm = 0x0220;
constexpr std::uint32_t k_cancel = 0x0040;
constexpr std::uint32_t k_moves = 0xF00C;
constexpr std::uint32_t k_forward = 0x6000;  ///< Right or Down
constexpr std::uint32_t k_back = 0x9000;     ///< Up or Left
constexpr std::uint32_t k_page_forward = 0x0008;
constexpr std::uint32_t k_page_back = 0x0004;
constexpr int k_window_x = 44, k_window_y = 32, k_window_width = 232, k_window_height = 160;
constexpr int k_count_x = 202;
constexpr int k_name_style = 4;
constexpr std::uint32_t k_bar_page = 0xE1000005;  ///< semi-transparency mode 0
/// Item actors: the first free record from 12 down to 3 takes the dropped item.
constexpr int k_last_item_actor = 12;
constexpr int k_first_item_actor = 3;
constexpr std::int32_t k_item_key_base = 20;
constexpr std::int16_t k_command_lying = 186;
constexpr int k_lying_animation = 175;
/// The list's names: 16-bit offsets by item id from the table's start, then the names.
constexpr const char* k_names = "g_field_item_names";

std::uint8_t& item_count(int id) { return g_saved_game_ctx->item_counts[id]; }

void restart_repeat(void) { field_reset_input_repeat(); }

// Clears the open flag last; field_update_item_menu tests it again after drawing and then resets
// the text windows. The caller chooses whether the sound comes before or after the menu elements
// are reset: confirm plays it before, cancel after.
void close_list(int sound, bool sound_first) {
    restart_repeat();
    if (sound_first) field_play_sound(sound, k_centre_pan);
    field_reset_menu_elements();
    if (!sound_first) field_play_sound(sound, k_centre_pan);
    g_field_item_drop_menu_open = 0;
}

void place_dropped_item(int k, int item) {
    field_initialize_actor_record(k, 4);
    FieldActor& actor = g_field_actors[k];
    const FieldActor& leader = g_field_actors[0];
    actor.x = leader.x;
    actor.y = leader.y;
    actor.z = leader.z;
    // Thirty-two direction units share one table entry: direction 70 gives entry 2.
    const FieldDirectionOffset& d = g_field_direction_offsets[leader.direction >> 5];
    // The offset is negated so that the item moves from the leader's own position to the side
    // opposite the facing, with no vertical part.
    std::int32_t motion[3] = {-d.dx, 0, -d.dz};
    field_move_actor_position(&actor, motion);
    actor.presence = 0xFE;
    actor.animation_frame = 0;
    actor.script_index = 0;
    actor.animation_active = 1;
    actor.command = k_command_lying;
    actor.removal_delay = 2;
    actor.animation_state = 0xFE;
    // Replaces only the control mode bits with 2 and keeps the record's other control bits.
    actor.control = (actor.control & ~field_control_mode_mask) | 2;
    actor.script_busy = 1;
    // The low seven bits carry the item as an offset from 96, so item 100 is stored as 4 and item
    // 143 as 47. The top bit is copied from the leader. field_pick_up_item_actor depends on this
    // packing to find the item again.
    actor.animation = static_cast<std::uint8_t>((item - k_first_item) | (leader.animation & 0x80));
    FieldObjectState& state = g_field_object_states[k];
    // The key follows from the record index, so records 3 to 12 get keys 23 to 32 and no two
    // dropped items share one.
    state.key = k + k_item_key_base;
    state.interaction_kind = 1;
    state.enabled_events = 0;
    field_restart_actor_animation(&actor);
    field_spawn_item_record(state.key, item);
    // The lying animation is optional: with no free slot, or when it cannot start, the item is
    // still placed.
    const std::int32_t slot = field_find_free_actor_slot(k, 0);
    if (slot >= 0 && field_start_builtin_animation(k, slot, k_lying_animation) != 0)
        field_start_actor_animation(slot, 0, nullptr);
}

// The drop itself. A field whose item records are all taken keeps the item in the inventory.
void drop_selected(void) {
    // Runs after close_list, so it relies on the list and cursor still holding the confirmed
    // entry.
    const int item = g_field_item_list[g_field_item_list_cursor].item_id;
    for (int k = k_last_item_actor; k >= k_first_item_actor; --k) {
        if (g_field_actors[k].presence != field_actor_free) continue;
        // The count goes down only once a free record is found, so a refused drop costs nothing.
        --item_count(item);
        place_dropped_item(k, item);
        return;
    }
    field_play_sound(k_refused_sound, k_centre_pan);
}

// Single steps wrap round and page steps stop at the ends. With 12 entries, forward from 11 gives
// 0, a page forward from 5 gives 11 and a page back from 5 gives 0. The count must be at least 1,
// which the opener ensures by refusing an empty list. When several bits are set, the first test
// wins.
int moved_cursor(std::uint32_t input, int cursor, int count) {
    if (input & k_forward) return cursor + 1 >= count ? 0 : cursor + 1;
    if (input & k_back) return cursor == 0 ? count - 1 : cursor - 1;
    if (input & k_page_forward) return cursor + k_page < count ? cursor + k_page : count - 1;
    if (input & k_page_back) return cursor >= k_page ? cursor - k_page : 0;
    return cursor;
}

// Scrolls by the least amount that brings the cursor's row fully into view. With height 160 and
// target 0, cursor 12 is at row 192, beyond 144, so the target becomes 48. Input waits until the
// ticks set here have run out.
void follow_cursor(FieldMenuElement& element, int height) {
    const int row = static_cast<int>(g_field_item_list_cursor) * k_row;
    int target = element.scroll_target;
    if (row < target)
        target = row;
    else if (row > target + height - k_row)
        target = row - (height - k_row);
    if (target == element.scroll_target) return;
    element.scroll_target = static_cast<std::int16_t>(target);
    element.scroll_ticks = 4;
}

void handle_input(FieldMenuElement& element) {
    const std::uint32_t input = g_field_buffered_input;
    if (input & k_confirm) {
        close_list(k_confirm_sound, true);
        drop_selected();
    } else if (input & k_cancel) {
        close_list(k_cancel_sound, false);
    } else if (input & k_moves) {
        // The sound plays for each accepted move, even one that leaves the cursor in place, such
        // as a page forward on the last entry.
        field_play_sound(k_move_sound, k_centre_pan);
        g_field_item_list_cursor = static_cast<std::uint32_t>(moved_cursor(
            input, static_cast<int>(g_field_item_list_cursor), static_cast<int>(g_field_item_list_count)));
        follow_cursor(element, field_menu_fields(element).height);
    }
}

}  // namespace

void field_reset_item_menu(void) {
    g_field_item_drop_enabled = 0;
    g_field_item_list_count = 0;
    g_field_item_drop_menu_open = 0;
    g_field_item_list_cursor = 0;
}

void field_open_item_drop_menu(void) {
    if (g_saved_game_ctx == nullptr) return;
    field_reset_menu_elements();
    int count = 0;
    // The range holds 48 ids, exactly FIELD_ITEM_LIST_CAPACITY, so the list cannot overflow even
    // when every item is carried.
    for (int id = k_first_item; id <= k_last_item; ++id) {
        if (item_count(id) == 0) continue;
        g_field_item_list[count++] = {static_cast<std::uint8_t>(id), item_count(id)};
    }
    g_field_item_list_count = static_cast<std::uint32_t>(count);
    if (count == 0) {
        field_play_sound(k_refused_sound, k_centre_pan);
        return;
    }
    g_field_item_drop_menu_open = 1;
    field_play_sound(k_open_sound, k_centre_pan);
    FieldMenuElement& element = *field_claim_menu_element();
    FieldMenuFields f = field_menu_fields(element);
    // A window freed while open keeps its last step: the zoom starts over from the first.
    f.step = 1;
    f.x = k_window_x;
    f.y = k_window_y;
    f.width = k_window_width;
    f.height = k_window_height;
    f.scroll_mode = 2;
    f.content_height = k_row * count;
    field_menu_set_fields(element, f);
    element.draw = field_draw_item_drop_list;
    // The cursor is kept from the previous opening, and the list may have become shorter since.
    // The count is not zero here, so subtracting 1 cannot wrap.
    if (g_field_item_list_cursor >= g_field_item_list_count) g_field_item_list_cursor = g_field_item_list_count - 1;
    // Puts the selected row at the bottom of the window, or leaves the list at the top if the row
    // fits there: cursor 12 gives 192 - 144 = 48, cursor 5 gives -64 and so 0.
    const int target = static_cast<int>(g_field_item_list_cursor) * k_row - (k_window_height - k_row);
    element.scroll_target = static_cast<std::int16_t>(target > 0 ? target : 0);
    element.scroll = element.scroll_target;
    element.scroll_ticks = 0;
    restart_repeat();
}

std::uint8_t* field_draw_item_drop_list(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t scroll_x,
                                        std::int32_t scroll_y, std::int32_t, FieldMenuElement* element) {
    const FieldMenuFields f = field_menu_fields(*element);
    // Input is ignored while the window is not fully open or a scroll is in progress. It is
    // handled before the rows are drawn, so the bar already shows the new cursor in this frame.
    if (g_field_item_drop_menu_open != 0 && f.state == FIELD_MENU_OPEN && element->scroll_ticks == 0)
        handle_input(*element);
    for (int i = 0; i < static_cast<int>(g_field_item_list_count); ++i) {
        const int y = k_row * i - scroll_y;
        // A row is 16 high, so at -15 its last line is still inside the window and at -16 nothing
        // is.
        if (y < -15 || y >= f.height) continue;
        const FieldItemListEntry& entry = g_field_item_list[i];
        cursor = field_draw_text(cursor, ot, field_image_text(k_names, entry.item_id), k_name_style, -scroll_x, y, 0);
        std::uint8_t number[16];
        field_format_number(number, entry.count);
        cursor = field_draw_text(cursor, ot, number, k_name_style, k_count_x - scroll_x, y, 1);
    }
    auto* bar = reinterpret_cast<TILE*>(cursor);
    SetTile(bar);
    SetSemiTrans(bar, 1);
    bar->r0 = 0xF0;
    bar->g0 = 0x80;
    bar->b0 = 0xF0;
    bar->x0 = 0;
    bar->y0 = static_cast<short>(k_row * static_cast<int>(g_field_item_list_cursor) - scroll_y);
    bar->w = k_window_width;
    bar->h = 14;
    AddPrim(ot, bar);
    // The bar is built in place at the packet cursor, so the next free packet starts directly
    // after it.
    return field_text::link_page(bar + 1, ot, k_bar_page);
}

// Undoes place_dropped_item: the item returns to the inventory, and the freed record can take
// another drop. The state's key must still be the one set at the drop, as it selects the item
// record to change.
void field_pick_up_item_actor(std::int32_t actor_index) {
    FieldActor& actor = g_field_actors[actor_index];
    FieldObjectState& state = g_field_object_states[actor_index];
    ++item_count(k_first_item + (actor.animation & 0x7F));
    field_spawn_item_record(state.key, 255);
    actor.presence = field_actor_free;
    state.interaction_kind = 0;
}

void field_update_item_menu(FieldRenderHalf* render_half) {
    // The list's frame: the windows are reset only when the list closes during it.
    if (g_field_item_drop_menu_open == 0) return;
    field_text_reset_scratch();
    field_draw_menu_elements(render_half);
    field_text_upload_immediate_cache();
    if (g_field_item_drop_menu_open == 0) field_text_reset_windows();
}
