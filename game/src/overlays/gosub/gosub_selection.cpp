// What a pick does on each crafting screen: single picks, companions, golem parts, logic-block
// components and the logic-block list, and the results they publish to the field.
#include <algorithm>

#include "common/script_shared_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

// These three are entry numbers in the GOSUB_TEXT_MESSAGES table, passed to gosub_text.
constexpr std::int32_t k_message_egg = 49;
constexpr std::int32_t k_message_grazing = 56;
constexpr std::int32_t k_message_blocks_full = 14;
constexpr std::uint8_t k_weapon_kind = 0;
constexpr std::uint32_t k_free_logic_type = 3;

// Does no range check: k must be below both the selection count and gosub_pick_capacity.
const GosubListRow& picked(int k) { return g_gosub_rows[g_gosub_selected_rows[k]]; }

// Writes from result slot 0 and so replaces earlier results, where gosub_select_row appends to
// them.
void publish_picks(void) {
    const int count = std::min<int>(g_gosub_selection_count, gosub_pick_capacity);
    g_gosub_result_count = count;
    for (int k = 0; k < count; ++k) {
        g_gosub_result_values[k] = picked(k).index;
        g_gosub_result_rows[k] = g_gosub_selected_rows[k];
    }
}

bool is_weapon(const GosubListRow& row) { return row.equipment_kind == k_weapon_kind; }

// Only dims and never brings a colour back, so the caller resets the rows first.
void grey_unpicked(bool weapons) {
    for (std::int32_t r = 0; r < g_gosub_row_count; ++r) {
        GosubListRow& row = g_gosub_rows[r];
        if (is_weapon(row) == weapons && gosub_is_row_unselected(r) != 0) row.text_color = GOSUB_COLOR_DIM;
    }
}

// Appends at index logic_block_count without a bounds check, so the caller must make sure there is
// room. Result values 0 and 1 must already hold the item records of the two components.
void write_new_block(void) {
    SavedGameLayout& saved = *g_saved_game_ctx;
    LogicBlock& block = saved.logic_blocks[saved.logic_block_count];
    block = LogicBlock{};
    // The masks keep 6 bits of the id and 4 each of level and shape: an id of 70 would be stored
    // as 6.
    block.id = static_cast<std::uint32_t>(g_gosub_block_id) & 63;
    block.level = static_cast<std::uint32_t>(g_gosub_block_level) & 15;
    block.shape = static_cast<std::uint32_t>(g_gosub_block_shape) & 15;
    block.logic_type = k_free_logic_type;
    ++saved.logic_block_count;
    // Both records are emptied before the inventory is compacted, because the record numbers in
    // the results only hold while the items stay in place.
    for (int k = 0; k < 2; ++k) {
        const std::int32_t record = g_gosub_result_values[k];
        if (record >= 0 && record < SAVED_GAME_ITEMS) saved.items[record].name[0] = 0;
    }
    field_compact_inventory();
}

}  // namespace

// Appends the cursor's row, not the stored picks: with 2 results present it fills slot 2 and the
// count becomes 3. Returns 1 even when nothing was added.
std::int32_t gosub_select_row(void) {
    if (g_gosub_selection_count == 0) return 1;
    const std::int32_t at = g_gosub_result_count;
    if (at < 0 || at >= gosub_result_capacity) return 1;  // the field's results hold 16 values
    g_gosub_result_values[at] = g_gosub_rows[g_gosub_cursor_row].index;
    g_gosub_result_rows[at] = g_gosub_cursor_row;
    g_gosub_result_count = at + 1;
    return 1;
}

// An egg or grazing companion is refused with a message, the egg message winning when both flags
// are set. A refusal drops the pick and returns 0; otherwise the row is appended as a result.
std::int32_t gosub_select_companion_to_take(void) {
    const GosubListRow& row = g_gosub_rows[g_gosub_cursor_row];
    std::int32_t message = -1;
    if ((row.flags & GOSUB_ROW_EGG) != 0) message = k_message_egg;
    else if ((row.flags & GOSUB_ROW_GRAZING) != 0) message = k_message_grazing;
    if (message < 0) return gosub_select_row();
    const std::int32_t results = g_gosub_result_count;
    gosub_open_message_dialog(gosub_text(GOSUB_TEXT_MESSAGES, message));
    g_gosub_result_count = results;  // the message only closes: earlier steps keep their results
    g_gosub_suppress_dialog_sound = 1;
    g_gosub_selection_count = 0;
    return 0;
}

std::int32_t gosub_publish_selection(void) {
    if (g_gosub_selection_count == 0) return 0;
    publish_picks();
    return 1;
}

std::int32_t gosub_publish_golem_parts(void) { return gosub_publish_selection(); }

// Recolours the list from scratch after each change of picks and finishes once a weapon and three
// other parts are picked. With one weapon and two armour parts, the other weapons go dim and it
// returns 0; a third armour part dims the remaining rows, publishes the four picks and returns 1.
std::int32_t gosub_select_golem_part(void) {
    // Comes before the empty check, so that taking back the last pick also lights the rows again.
    for (std::int32_t r = 0; r < g_gosub_row_count; ++r) g_gosub_rows[r].text_color = GOSUB_COLOR_NORMAL;
    if (g_gosub_selection_count == 0) return 0;
    int weapons = 0, armour = 0;
    for (int k = 0; k < g_gosub_selection_count && k < gosub_pick_capacity; ++k) (is_weapon(picked(k)) ? weapons : armour)++;
    if (weapons != 0) grey_unpicked(true);
    if (armour == 3) {
        grey_unpicked(false);
        if (weapons != 0) {
            publish_picks();
            return 1;
        }
    }
    return 0;
}

// Accepts a pair only when g_gosub_block_id is not 0. Otherwise the second pick is dropped and the
// first stays, so another partner can be tried.
std::int32_t gosub_select_block_component(void) {
    if (g_gosub_selection_count == 0) return 0;
    if (g_gosub_selection_count < 2) return 0;
    if (g_gosub_block_id != 0) {
        g_gosub_result_count = 2;
        g_gosub_result_values[0] = picked(0).index;
        g_gosub_result_values[1] = picked(1).index;
        return 1;
    }
    g_gosub_selection_count = 1;
    return 0;
}

std::int32_t gosub_publish_block_components(void) {
    if (g_gosub_selection_count != 2) return 0;
    g_gosub_result_count = 2;
    g_gosub_result_values[0] = picked(0).index;
    g_gosub_result_values[1] = picked(1).index;
    return 1;
}

// Acts on the second pick: the same row twice opens the action dialog, two different rows trade
// places. The row numbers also index the saved blocks, so row r must stand for block r.
std::int32_t gosub_select_logic_block(void) {
    if (g_gosub_selection_count != 2) return 0;
    const int a = g_gosub_selected_rows[0], b = g_gosub_selected_rows[1];
    if (a == b) {
        g_gosub_selection_count = 1;
        gosub_open_block_action_dialog();
        return 0;
    }
    LogicBlock* blocks = g_saved_game_ctx->logic_blocks;
    LogicBlock block;
    gosub_copy_logic_block(&block, &blocks[a]);
    gosub_copy_logic_block(&blocks[a], &blocks[b]);
    gosub_copy_logic_block(&blocks[b], &block);
    GosubListRow row;
    gosub_copy_list_row(&row, &g_gosub_rows[a]);
    gosub_copy_list_row(&g_gosub_rows[a], &g_gosub_rows[b]);
    gosub_copy_list_row(&g_gosub_rows[b], &row);
    // The copied rows brought their old index along. After swapping rows 1 and 4, row 1 holds
    // index 4 and must get 1 again to match its block.
    g_gosub_rows[a].index = static_cast<std::int16_t>(a);
    g_gosub_rows[b].index = static_cast<std::int16_t>(b);
    g_gosub_selection_count = 0;
    return 0;
}

std::int32_t gosub_is_row_unselected(std::int32_t row) {
    for (int k = 0; k < g_gosub_selection_count && k < gosub_pick_capacity; ++k)
        if (g_gosub_selected_rows[k] == row) return 0;
    return 1;
}

// A nonzero dialog result or an odd choice backs out: the last pick is removed and the screen
// sequence goes back one step. Otherwise the block is made, and the screen starts over for another
// pair, closes or reports a full list.
std::int32_t gosub_handle_make_block_dialog(std::int32_t dialog_result) {
    if (dialog_result != 0 || (g_gosub_dialog_choice & 1) != 0) {
        if (g_gosub_selection_count > 0) --g_gosub_selection_count;
        --g_gosub_screen_sequence_index;
        g_gosub_elements[0].state = GOSUB_ELEMENT_STATE_INACTIVE;
        return 0;
    }
    if (g_saved_game_ctx->logic_block_count < gosub_max_logic_blocks) write_new_block();
    // Tested again because write_new_block raises the count: the block that takes the last free
    // place is stored, then the full message appears.
    if (g_saved_game_ctx->logic_block_count < gosub_max_logic_blocks) {
        g_gosub_scroll_frames_remaining = 0;
        g_gosub_scroll_target_y = 0;
        g_gosub_scroll_y = 0;
        g_gosub_cursor_row = 0;
        g_gosub_allow_duplicate_selection = 0;
        // Built after the write, so the list reflects the inventory without the two used items.
        gosub_build_equipment_list(3);
        g_gosub_visible_row_count = 6;
        g_gosub_row_height = 16;
        g_gosub_window_width = 232;
        g_gosub_window_height = 100;
        g_gosub_block_shape = 0;
        // With the id back at 0, gosub_select_block_component refuses a pair until a new id is
        // set.
        g_gosub_block_id = 0;
        g_gosub_block_level = 0;
        g_gosub_required_selection_count = 2;
        g_gosub_selection_count = 0;
        g_gosub_elements[0].state = GOSUB_ELEMENT_STATE_INACTIVE;
        --g_gosub_screen_sequence_index;
        // Rows left to pick from keep the screen open; an empty list closes it and returns 1.
        if (g_gosub_row_count != 0) return 0;
        g_field_gosub_state = 0;
        field_restore_fade_target();
        gosub_close_elements();
        return 1;
    }
    gosub_close_elements();
    g_field_gosub_state = 0;
    gosub_open_message_dialog(gosub_text(GOSUB_TEXT_MESSAGES, k_message_blocks_full));
    return 0;
}
