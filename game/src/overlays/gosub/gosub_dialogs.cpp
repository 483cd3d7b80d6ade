// The crafting screens' dialogs (confirmation prompt, message box, block actions, sort keys,
// discard) and text bars (title, description, headers and equipment details).
#include <algorithm>

#include "common/script_shared_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

constexpr int k_bright = GOSUB_COLOR_NORMAL;
constexpr int k_dim = GOSUB_COLOR_DIM;
constexpr int k_left = 0;
constexpr int k_right = 1;
constexpr int k_centre = 2;
constexpr std::int32_t k_message_in_use = 33;
constexpr std::int32_t k_scroll_frames = 4;

const std::uint8_t* message(std::int32_t n) { return gosub_text(GOSUB_TEXT_MESSAGES, n); }

// A null string draws nothing and hands the packet cursor back unchanged, so callers can chain
// draws without testing each pointer first.
std::uint8_t* text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* s, int colour, std::int32_t x, std::int32_t y,
                   int align) {
    if (s == nullptr) return prim;
    return field_draw_text(prim, ot, s, colour, x, y, align);
}

// Both coordinates are narrowed to 16 bits for the position record, so they must fit a signed
// short. The number takes the bright colour whatever the state of the dialog.
std::uint8_t* number(std::uint8_t* prim, OT_TYPE* ot, std::int32_t value, std::int32_t x, std::int32_t y) {
    const FieldVec2s at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    return field_draw_number(ot, prim, value, k_bright, &at, k_left);
}

// Dialogs take element 0 directly, a slot the search in gosub_allocate_element starts after. A
// dialog opened over another therefore replaces it. The choice goes back to 0, so the first option
// starts highlighted. The dialog handler isn't touched here; a caller that needs a different one
// sets it itself.
void open_dialog(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, GosubDrawHandler draw) {
    GosubElement& e = g_gosub_elements[0];
    e.state = GOSUB_ELEMENT_STATE_ENTERING;
    e.transition_step = 1;
    e.x = static_cast<std::uint64_t>(x);
    e.y = static_cast<std::uint64_t>(y);
    e.width = static_cast<std::uint64_t>(w);
    e.height = static_cast<std::uint64_t>(h);
    e.draw_handler = draw;
    g_gosub_dialog_choice = 0;
}

// An empty list fails this test for any cursor value, since the row count is then 0.
bool cursor_on_row(void) { return g_gosub_cursor_row >= 0 && g_gosub_cursor_row < g_gosub_row_count; }

// The value's column by entry kind: 1 (a sum), 0, and the others (followed by a name at x 96).
constexpr int k_sum_value_x = 96;
constexpr int k_single_value_x = SOV_JP ? 64 : 104;
constexpr int k_named_value_x = SOV_JP ? 48 : 56;

}  // namespace

// Only the lowest bit of the choice counts, so the highlight stays right if the choice runs past
// 1; 2 means the first answer again. The handlers test the same bit. The question is centred at
// 128, the middle of the 256-wide dialog, and the answers end at 120 and start at 136, which
// leaves a gap of 16 between them.
std::uint8_t* gosub_draw_confirmation_prompt(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    const bool first = (g_gosub_dialog_choice & 1) == 0;
    prim = text(prim, ot, message(6), k_bright, 128 - x_off, 2 - y_off, k_centre);
    prim = text(prim, ot, message(0), first ? k_bright : k_dim, 120 - x_off, 18 - y_off, k_right);
    return text(prim, ot, message(1), first ? k_dim : k_bright, 136 - x_off, 18 - y_off, k_left);
}

std::uint8_t* gosub_draw_message_dialog(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    return text(prim, ot, g_gosub_dialog_text, k_bright, 128 - x_off, 2 - y_off, k_centre);
}

std::uint8_t* gosub_draw_title(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    return text(prim, ot, g_gosub_title_text, k_bright, 132 - x_off, 2 - y_off, k_centre);
}

// The row is read only after the cursor test, so an empty list leaves the panel blank. The details
// go on a second line at y 18, which needs the 36-high panel rather than the 20-high one.
std::uint8_t* gosub_draw_row_description(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    if (!cursor_on_row()) return prim;
    prim = text(prim, ot, g_gosub_rows[g_gosub_cursor_row].desc, k_bright, 132 - x_off, 2 - y_off, k_centre);
    if (g_gosub_show_row_details != 0) prim = gosub_draw_equipment_details(prim, ot, x_off, y_off);
    return prim;
}

std::uint8_t* gosub_draw_golem_parts_header(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    prim = text(prim, ot, message(2), k_bright, 132 - x_off, 2 - y_off, k_centre);
    return text(prim, ot, message(3), k_bright, 132 - x_off, 18 - y_off, k_centre);
}

// The heading is drawn even when the cursor is on no row; only the details line depends on a valid
// row.
std::uint8_t* gosub_draw_block_components_header(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off,
                                                 std::int32_t y_off) {
    prim = text(prim, ot, message(4), k_bright, 132 - x_off, 2 - y_off, k_centre);
    if (g_gosub_show_row_details != 0 && cursor_on_row()) prim = gosub_draw_equipment_details(prim, ot, x_off, y_off);
    return prim;
}

std::uint8_t* gosub_draw_block_action_dialog(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    const bool first = (g_gosub_dialog_choice & 1) == 0;
    prim = text(prim, ot, message(7), first ? k_bright : k_dim, 64 - x_off, 2 - y_off, k_centre);
    return text(prim, ot, message(8), first ? k_dim : k_bright, 64 - x_off, 18 - y_off, k_centre);
}

// The choice is reduced modulo 3 just as in gosub_handle_sort_dialog, so the bright line is the
// key that will be used. The lines fall at y 2, 18 and 34, inside the dialog's height of 52.
std::uint8_t* gosub_draw_sort_dialog(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off) {
    for (int i = 0; i < 3; ++i)
        prim = text(prim, ot, message(9 + i), i == g_gosub_dialog_choice % 3 ? k_bright : k_dim, 64 - x_off,
                    2 + 16 * i - y_off, k_centre);
    return prim;
}

// The cursor row is read without a range check, so a caller must first make sure the cursor is on
// a row, as both draw handlers above do.
std::uint8_t* gosub_draw_equipment_details(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x_off, std::int32_t y_off) {
    const GosubListRow& row = g_gosub_rows[g_gosub_cursor_row];
    const std::int32_t y = 18 - y_off;
    switch (row.equipment_kind) {
    case 1: {
        // For this kind the shown value is the total of four stats: 10, 5, 0 and 3 print as 18.
        const std::int32_t sum = row.stats[0] + row.stats[1] + row.stats[2] + row.stats[3];
        prim = text(prim, ot, gosub_field_ui_text(22), k_bright, 16 - x_off, y, k_left);
        return number(prim, ot, sum, k_sum_value_x - x_off, y);
    }
    case 0:
        prim = text(prim, ot, gosub_field_ui_text(21), k_bright, 16 - x_off, y, k_left);
        return number(prim, ot, row.primary_value, k_single_value_x - x_off, y);
    default:
        prim = text(prim, ot, gosub_field_ui_text(23), k_bright, 16 - x_off, y, k_left);
        prim = number(prim, ot, row.primary_value, k_named_value_x - x_off, y);
        // Here stats[0] isn't a quantity but the entry number in the spell text table, and the
        // name found there follows the value.
        return text(prim, ot, gosub_text(GOSUB_TEXT_SPELLS, row.stats[0]), k_bright, 96 - x_off, y, k_left);
    }
}

// Only the pointer is kept, so the text must stay valid for as long as the dialog is drawn. The
// dialog handler in force stays in place, and the result count is cleared.
void gosub_open_message_dialog(const std::uint8_t* message_text) {
    g_gosub_dialog_text = message_text;
    open_dialog(32, 112, 256, 20, gosub_draw_message_dialog);
    g_gosub_dialog_accepting_input = 1;
    g_gosub_suppress_dialog_sound = 0;
    field_reset_input_repeat();
    g_gosub_result_count = 0;
}

void gosub_open_block_action_dialog(void) {
    open_dialog(128, 112, 128, 36, gosub_draw_block_action_dialog);
    g_gosub_dialog_handler = gosub_handle_block_action_dialog;
    field_reset_input_repeat();
}

void gosub_open_sort_dialog(void) {
    open_dialog(128, 112, 128, 52, gosub_draw_sort_dialog);
    g_gosub_dialog_handler = gosub_handle_sort_dialog;
    field_reset_input_repeat();
}

// Returns 1 with nothing changed when the dialog result is 0 and the first answer is chosen. Any
// other outcome steps back one screen. The sequence index is an unsigned byte and is lowered
// without a test, so it must be at least 1 on that path.
std::int32_t gosub_handle_backtrack_dialog(std::int32_t dialog_result) {
    if (dialog_result == 0 && (g_gosub_dialog_choice & 1) == 0) return 1;
    // A complete set of picks loses its last one, for example 3 of 3 becomes 2. The test against 0
    // keeps the unsigned count from wrapping to 255 when the required count is 0 too.
    if (g_gosub_selection_count == g_gosub_required_selection_count && g_gosub_selection_count > 0)
        --g_gosub_selection_count;
    --g_gosub_screen_sequence_index;
    // The select handler runs after the sequence index has moved back but before the result count
    // drops, so it sees the earlier screen together with the old count.
    if (g_gosub_select_handler != nullptr) g_gosub_select_handler();
    if (g_gosub_result_count > 0) --g_gosub_result_count;
    g_gosub_elements[0].state = GOSUB_ELEMENT_STATE_EXITING;
    g_gosub_elements[0].transition_step = 8;
    return 0;
}

// A non-zero result drops the pick and closes the dialog. Otherwise the first action leads to the
// sort dialog and the second to the discard prompt, each reusing element 0 and installing its own
// handler, so the next answer goes there.
std::int32_t gosub_handle_block_action_dialog(std::int32_t dialog_result) {
    if (dialog_result != 0) {
        g_gosub_selection_count = 0;
        g_gosub_elements[0].state = GOSUB_ELEMENT_STATE_INACTIVE;
        return 0;
    }
    if ((g_gosub_dialog_choice & 1) == 0) {
        gosub_open_sort_dialog();
        return 0;
    }
    // The in-use test looks at the picked row, while gosub_handle_discard_dialog deletes the row
    // under the cursor. The cursor must therefore still be on the picked row when the prompt is
    // answered.
    if ((g_gosub_rows[g_gosub_selected_rows[0]].flags & GOSUB_ROW_IN_USE) != 0) {
        gosub_open_message_dialog(message(k_message_in_use));
        g_gosub_selection_count = 0;
        // This has to follow the opening call, which clears the flag.
        g_gosub_suppress_dialog_sound = 1;
        return 0;
    }
    open_dialog(32, 112, 256, 36, gosub_draw_confirmation_prompt);
    g_gosub_dialog_handler = gosub_handle_discard_dialog;
    return 0;
}

// Cancelling leaves one row picked, whereas a completed sort clears the pick, because the rows
// have moved and the stored position may now belong to another block.
std::int32_t gosub_handle_sort_dialog(std::int32_t dialog_result) {
    g_gosub_elements[0].state = GOSUB_ELEMENT_STATE_INACTIVE;
    if (dialog_result != 0) {
        g_gosub_selection_count = 1;
        return 0;
    }
    // The direction goes into bit 7 and the key into the low bits. With key 2, flag 0 gives mode
    // 2, which sorts downwards, and flag 1 gives 130, which sorts upwards. The flag flips after
    // each sort whichever key was used, so it must stay 0 or 1.
    gosub_sort_logic_blocks(g_gosub_sort_ascending * 128 + g_gosub_dialog_choice % 3);
    g_gosub_sort_ascending ^= 1;
    g_gosub_selection_count = 0;
    return 0;
}

// Deletes the block only on a zero result with the first answer, and returns 1 when that empties
// the list. Cancelling keeps the row picked.
std::int32_t gosub_handle_discard_dialog(std::int32_t dialog_result) {
    g_gosub_elements[0].state = GOSUB_ELEMENT_STATE_INACTIVE;
    if (dialog_result != 0 || (g_gosub_dialog_choice & 1) != 0) {
        g_gosub_selection_count = 1;
        return 0;
    }
    if (!cursor_on_row()) return 0;
    // The record goes first because its number is read from the row, and removing the row shifts
    // the following ones into its place and renumbers them.
    gosub_delete_logic_block(g_gosub_rows[g_gosub_cursor_row].index);
    gosub_delete_list_row(g_gosub_cursor_row);
    g_gosub_selection_count = 0;
    if (g_gosub_row_count == 0) return 1;
    // Deleting the last of five rows leaves the cursor at 4 with four rows, so it's pulled back to
    // 3.
    g_gosub_cursor_row = std::min(g_gosub_cursor_row, g_gosub_row_count - 1);
    // Keeps the scroll from ending below the shortened list. Ten rows of 16 in a window of 100
    // give a limit of 64, so a scroll of 80 is brought to 64. With three rows the limit is -48 and
    // the target becomes 0.
    const std::int32_t bottom = g_gosub_row_count * g_gosub_row_height - g_gosub_window_height + 4;
    g_gosub_scroll_target_y = std::max(0, std::min(bottom, g_gosub_scroll_y));
    g_gosub_scroll_frames_remaining = k_scroll_frames;
    return 0;
}
