// The workshop's pad input: browsing the block list, holding a block on the grid, leaving.
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/golem/golem.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

namespace pad {
constexpr std::uint32_t l2 = 0x1, r2 = 0x2, l1 = 0x4, r1 = 0x8, turn_next = 0x10, confirm = 0x20, cancel = 0x40,
                        turn_previous = 0x80, confirm_alt = 0x200, start = 0x800, up = 0x1000, right = 0x2000,
                        down = 0x4000, left = 0x8000;
}  // namespace pad

constexpr int k_sound_move = 125;
constexpr int k_sound_take = 126;
constexpr int k_sound_refuse = 120;
constexpr int k_sound_placed = 288;
constexpr int k_pan_centre = 128;
constexpr std::int32_t k_list_scroll_steps = 4;
constexpr std::uint32_t k_flash_frames = 3;
// Panel records that flash: the down arrow, the up arrow and the turn key.
constexpr int k_panel_down = 0;
constexpr int k_panel_up = 1;
constexpr int k_panel_turn = 3;

// Every sound of this screen goes through here, so all of them play at the same centred pan.
void play(int sound) { field_play_sound(sound, k_pan_centre); }

void flash(int panel) { golem_panel_set(g_golem_panel_records[panel], GolemPanelField::flash_frames, k_flash_frames); }

LogicBlock& block_at(std::int32_t index) { return g_saved_game_ctx->logic_blocks[index]; }

// Sets the flag the workshop's frame loop was given to watch, so the current frame still finishes.
// When golem_initialize_state swapped the field's slot in locals[0], the saved slot is put back
// here.
void leave(void) {
    g_golem_exit_requested = 1;
    if (g_golem_restore_slot_on_cancel != 0) g_field_runtime_context.locals[0] = g_golem_saved_logic_type_slot;
}

// The list moves by scroll position, not by setting a selection: golem_handle_input eases
// g_golem_scroll_y to this target and derives the selected block from it.
void scroll_to_row(std::int32_t row, int panel) {
    g_golem_scroll_target_y = row * golem_row_height;
    g_golem_scroll_steps = k_list_scroll_steps;
    flash(panel);
}

bool fits(std::int32_t x, std::int32_t y, std::int32_t rotation) {
    return golem_logic_block_fits_grid(g_golem_selected_block, rotation, x, y) != 0;
}

// The new cell is tested before it is stored, so a refused move leaves the held block where it
// was.
void move_held(std::int32_t dx, std::int32_t dy) {
    if (fits(g_golem_block_x + dx, g_golem_block_y + dy, g_golem_block_rotation)) {
        g_golem_block_x += dx;
        g_golem_block_y += dy;
        play(k_sound_move);
    } else {
        play(k_sound_refuse);
    }
}

// Directions are tested in turn and the first match ends the frame: up with left moves up only,
// and a direction held together with a turn or confirm key wins over it.
void handle_holding(std::uint32_t input) {
    if ((input & pad::up) != 0) return move_held(0, -1);
    if ((input & pad::down) != 0) return move_held(0, 1);
    if ((input & pad::left) != 0) return move_held(-1, 0);
    if ((input & pad::right) != 0) return move_held(1, 0);
    if ((input & (pad::turn_next | pad::turn_previous)) != 0) {
        // Adding 3 and masking with 3 is one turn back without going negative: from rotation 0, (0
        // + 3) & 3 gives 3.
        const std::int32_t turn = (input & pad::turn_next) != 0 ? 1 : 3;
        g_golem_block_rotation = (g_golem_block_rotation + turn) & 3;
        // A turn is never refused. When the turned block does not fit where it is, it keeps the
        // new rotation and jumps to its starting cell.
        if (!fits(g_golem_block_x, g_golem_block_y, g_golem_block_rotation)) golem_reset_block_position();
        play(k_sound_move);
        flash(k_panel_turn);
        return;
    }
    if ((input & (pad::confirm | pad::confirm_alt | pad::start)) != 0) {
        // A refusal returns with the block still held, so the player can move or turn it and try
        // again.
        if (golem_can_place_logic_block(g_golem_selected_block, g_golem_block_rotation, g_golem_block_x,
                                        g_golem_block_y) == 0) {
            play(k_sound_refuse);
            return;
        }
        golem_reset_cursor_motion();
        play(k_sound_placed);
        golem_place_logic_block(g_golem_selected_block, g_golem_block_rotation, g_golem_block_x, g_golem_block_y);
        g_golem_is_placing_block = 0;
        return;
    }
    if ((input & pad::cancel) != 0) {
        g_golem_is_placing_block = 0;
        golem_reset_cursor_motion();
        play(k_sound_refuse);
        // Cancelling does not return the block to the place it was taken from; it ends up
        // belonging to no golem.
        block_at(g_golem_selected_block).logic_type = SAVED_GAME_NO_GOLEM;
    }
}

// The next block of the edited golem after (or before) the selected one, each block tried once.
std::int32_t find_golem_block(std::int32_t direction) {
    const std::int32_t count = g_golem_logic_block_count;
    for (std::int32_t tried = 1; tried <= count; ++tried) {
        // The second modulo keeps the index in range when stepping backwards: with 5 blocks, block
        // 0 and direction -1, -1 % 5 is -1, and (-1 + 5) % 5 gives 4. The last try comes back to
        // the selected block itself, so a golem's only block is still found.
        const std::int32_t i = ((g_golem_selected_block + direction * tried) % count + count) % count;
        if (static_cast<std::int32_t>(block_at(i).logic_type) == g_golem_active_logic_type) return i;
    }
    return -1;
}

void handle_browsing(std::uint32_t input) {
    const std::int32_t last_row = g_golem_logic_block_count - 1;
    const std::int32_t row = g_golem_scroll_target_y / golem_row_height;
    // L1 and R1 are three presses of up and down.
    const int repeats = (input & (pad::l1 | pad::r1)) != 0 ? 3 : 1;
    if ((input & (pad::up | pad::l1)) != 0) {
        std::int32_t to = row;
        for (int i = 0; i < repeats && to > 0; ++i) --to;
        // At the end of the list there is no scroll and no arrow flash, but the move sound plays
        // all the same. From row 2, L1 stops at row 0 instead of going to -1.
        if (to != row) scroll_to_row(to, k_panel_up);
        play(k_sound_move);
        return;
    }
    if ((input & (pad::down | pad::r1)) != 0) {
        std::int32_t to = row;
        for (int i = 0; i < repeats && to < last_row; ++i) ++to;
        if (to != row) scroll_to_row(to, k_panel_down);
        play(k_sound_move);
        return;
    }
    if ((input & (pad::r2 | pad::l2)) != 0) {
        const bool next = (input & pad::r2) != 0;
        const std::int32_t found = find_golem_block(next ? 1 : -1);
        // The arrow follows the key, not the movement: R2 flashes the down arrow even when the
        // search wraps round to a row higher up.
        if (found >= 0) scroll_to_row(found, next ? k_panel_down : k_panel_up);
        play(k_sound_move);
        return;
    }
    if ((input & (pad::confirm | pad::confirm_alt)) != 0) {
        if (g_golem_block_status[g_golem_selected_block].is_unavailable != 0) return;
        LogicBlock& block = block_at(g_golem_selected_block);
        g_golem_is_placing_block = 1;
        // A block already on the edited golem starts from its stored cell and rotation, and any
        // other from the starting cell, unturned. The stored values are read before
        // golem_remove_logic_block is called on the block.
        if (static_cast<std::int32_t>(block.logic_type) == g_golem_active_logic_type) {
            g_golem_block_x = block.grid_x;
            g_golem_block_y = block.grid_y;
            g_golem_block_rotation = static_cast<std::int32_t>(block.rotation);
        } else {
            golem_reset_block_position();
            g_golem_block_rotation = 0;
        }
        golem_remove_logic_block(g_golem_selected_block);
        play(k_sound_take);
        return;
    }
    if ((input & pad::cancel) != 0) leave();
}

}  // namespace

void golem_handle_input(void) {
    const std::uint32_t input = g_pad_input;
    // Tested ahead of the scrolling, so start leaves even while the list moves. With a block held
    // the same key places it, in handle_holding.
    if ((input & pad::start) != 0 && g_golem_is_placing_block == 0) {
        play(k_sound_move);
        leave();
        return;
    }
    if (g_golem_scroll_steps > 0) {
        // Dividing what is left by the steps left absorbs rounding: a distance of 18 over 4 steps
        // moves 4, 4, 5, 5. The last step divides by 1 and lands exactly on the target.
        g_golem_scroll_y += (g_golem_scroll_target_y - g_golem_scroll_y) / g_golem_scroll_steps;
        --g_golem_scroll_steps;
    } else {
        g_golem_scroll_y = g_golem_scroll_target_y;
    }
    g_golem_selected_block = g_golem_scroll_y / golem_row_height;
    // Input is dropped until the scroll has arrived, so browsing always starts from a settled row.
    // The frame that takes the last step already accepts input.
    if (g_golem_scroll_steps != 0) return;

    if (g_golem_is_placing_block != 0) return handle_holding(input);
    // Browsing needs at least one block, since it reads the selected block's records; with an
    // empty list only cancel and start do anything.
    if (g_golem_logic_block_count > 0) return handle_browsing(input);
    if ((input & pad::cancel) != 0) leave();
}
