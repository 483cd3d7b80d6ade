// The crafting screens' run time: entering screens, moving along the sequence and the pad.
#include <algorithm>

#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

// Runs the crafting screens frame by frame: input first, then scrolling, then drawing. A byte
// sequence of screen ids sets the path, and entering a screen builds its rows, installs its
// handlers and creates its panels. Input goes to the dialog in element 0 while one is open,
// otherwise to the list, and is held back during transitions and scrolling. A handler that returns
// nonzero moves the sequence on or, from a choice dialog, ends it. Ending only closes the panels;
// g_gosub_finished follows once elements 0 and 1 are inactive.
constexpr std::uint32_t k_up = 0x1000;
constexpr std::uint32_t k_down = 0x4000;
constexpr std::uint32_t k_up_or_left = 0x9000;
constexpr std::uint32_t k_down_or_right = 0x6000;
// Two bits, tested together with &, so either button confirms.
constexpr std::uint32_t k_confirm = 0x220;
constexpr std::uint32_t k_cancel = 0x40;
constexpr std::uint32_t k_start = 0x800;
constexpr std::uint32_t k_page_up = 0x4;
constexpr std::uint32_t k_page_down = 0x8;
constexpr int k_sound_move = 125;
constexpr int k_sound_cancel = 127;
constexpr int k_pan_centre = 128;
constexpr std::int32_t k_scroll_frames = 4;

enum class Layout { none, list_with_desc, list_without_desc, equipment, golem_parts, block_components, companions,
                    logic_blocks };

/// One screen of the table: what a pick does, how many picks complete it, its panels and the
/// message shown instead when its list is empty (-1 none).
struct Screen {
    // Called with argument on entry, before the panels are made; it has to leave the row count and
    // window size set.
    void (*build)(std::int32_t argument);
    std::int32_t argument;
    // Checked by handle_list only when there is no select handler; with one, that handler decides
    // when the picks are complete.
    std::uint8_t required;
    GosubSelectHandler select;
    GosubSelectHandler finish;
    Layout layout;
    std::int32_t empty_message;
};

// These wrappers give the builders without a parameter the signature the table needs; the argument
// is ignored.
void primary(std::int32_t) { gosub_build_primary_material_list(); }
void secondary(std::int32_t) { gosub_build_secondary_material_list(); }
void coins(std::int32_t) { gosub_build_elemental_coin_list(); }
void colors(std::int32_t) { gosub_build_color_material_list(); }
void produce(std::int32_t) { gosub_build_produce_list(); }
void logic_blocks(std::int32_t) { gosub_build_logic_block_list(); }

// The position in the table is the screen id used in the sequence, so entries must not be
// reordered. A new one also needs the array size and the limit in gosub_enter_screen raised.
const Screen k_screens[20] = {
    {primary, 0, 1, gosub_select_row, gosub_publish_selection, Layout::list_with_desc, 20},
    {secondary, 0, 1, gosub_select_row, gosub_publish_selection, Layout::list_with_desc, 21},
    {gosub_build_equipment_list, 0, 1, gosub_select_row, gosub_publish_selection, Layout::equipment, 17},
    {gosub_build_equipment_list, 1, 1, gosub_select_row, gosub_publish_selection, Layout::equipment, 18},
    {gosub_build_equipment_list, 2, 1, gosub_select_row, gosub_publish_selection, Layout::equipment, 19},
    {gosub_build_equipment_list, 3, 1, gosub_select_row, gosub_publish_selection, Layout::equipment, 16},
    {gosub_build_equipment_type_list, 0, 1, gosub_select_row, gosub_publish_selection, Layout::list_with_desc, -1},
    {gosub_build_equipment_type_list, 1, 1, gosub_select_row, gosub_publish_selection, Layout::list_with_desc, -1},
    {gosub_build_equipment_type_list, 2, 1, gosub_select_row, gosub_publish_selection, Layout::list_with_desc, -1},
    {gosub_build_equipment_list, 4, 4, gosub_select_golem_part, gosub_publish_golem_parts, Layout::golem_parts, 15},
    {gosub_build_equipment_list, 3, 2, gosub_select_block_component, gosub_publish_block_components,
     Layout::block_components, -1},
    {logic_blocks, 0, 2, gosub_select_logic_block, gosub_publish_selection, Layout::logic_blocks, 13},
    {gosub_build_companion_list, 0, 1, gosub_select_companion_to_take, gosub_publish_selection, Layout::companions, 41},
    {gosub_build_companion_list, 1, 1, gosub_select_companion_to_take, gosub_publish_selection, Layout::companions, 42},
    {gosub_build_companion_list, 2, 1, gosub_select_row, gosub_publish_selection, Layout::companions, 43},
    {colors, 0, 1, gosub_select_row, gosub_publish_selection, Layout::list_with_desc, 47},
    {coins, 0, 1, gosub_select_row, gosub_publish_selection, Layout::list_without_desc, 46},
    {gosub_build_companion_list, 0, 1, gosub_select_row, gosub_publish_selection, Layout::companions, 41},
    {gosub_build_companion_list, 1, 1, gosub_select_row, gosub_publish_selection, Layout::companions, 42},
    {produce, 0, 1, gosub_select_row, gosub_publish_selection, Layout::list_with_desc, 54},
};
// These ids must match the positions in k_screens.
constexpr std::int32_t k_screen_block_components = 10;
constexpr std::int32_t k_screen_logic_blocks = 11;
constexpr std::int32_t k_message_blocks_full = 14;

void build_elements(Layout layout) {
    switch (layout) {
    case Layout::list_with_desc: gosub_build_list_screen_elements(1); break;
    case Layout::list_without_desc: gosub_build_list_screen_elements(0); break;
    case Layout::equipment: gosub_build_equipment_screen_elements(); break;
    case Layout::golem_parts: gosub_build_golem_parts_elements(); break;
    case Layout::block_components: gosub_build_block_components_elements(); break;
    case Layout::companions: gosub_build_companion_list_elements(); break;
    case Layout::logic_blocks: gosub_build_logic_block_list_elements(); break;
    case Layout::none: break;
    }
}

// The screen's message when it cannot be used: its list is empty, or for the components screen
// the saved game already holds 40 logic blocks.
std::int32_t refusal_message(std::int32_t screen_id) {
    if (screen_id == k_screen_block_components)
        return g_saved_game_ctx->logic_block_count >= gosub_max_logic_blocks ? k_message_blocks_full : -1;
    if (screen_id == k_screen_logic_blocks) return g_saved_game_ctx->logic_block_count == 0 ? 13 : -1;
    const std::int32_t message = k_screens[screen_id].empty_message;
    return message >= 0 && g_gosub_row_count == 0 ? message : -1;
}

void end_sequence(void) {
    field_restore_fade_target();
    gosub_close_elements();
}

void play(int sound) { field_play_sound(sound, k_pan_centre); }

bool list_is_scrolling(void) { return g_gosub_scroll_frames_remaining != 0; }

// Needs at least one pick. With rows 3 and 7 picked, the count drops to 1 and the cursor returns
// to row 7. The select handler runs so that it can follow the smaller count; its result is
// ignored, as taking back does not advance the sequence.
void take_back_last_pick(void) {
    --g_gosub_selection_count;
    g_gosub_cursor_row = g_gosub_selected_rows[g_gosub_selection_count];
    gosub_scroll_to_cursor();
    if (g_gosub_select_handler != nullptr) g_gosub_select_handler();
}

// Cancel with no pick: the first step ends the sequence, a later one goes back a step.
void step_back(void) {
    if (g_gosub_screen_sequence_index == 0) {
        // A result count of 0 leaves no choices behind when the player backs out of the first
        // step.
        g_gosub_result_count = 0;
        end_sequence();
        return;
    }
    --g_gosub_screen_sequence_index;
    // Entering resets cursor and scroll to 0, so the earlier position can be restored only after
    // this call.
    gosub_enter_screen(g_gosub_screen_sequence[g_gosub_screen_sequence_index]);
    if (g_gosub_result_count > 0) --g_gosub_result_count;
    // The count, now lowered by one, is the index of the result made on the screen being returned
    // to; the clamp keeps it inside the array.
    const std::int32_t back = std::clamp(g_gosub_result_count, 0, gosub_result_capacity - 1);
    g_gosub_cursor_row = g_gosub_result_rows[back];
    // The furthest scroll that still fills the window. With 20 rows of 16 and a height of 132 it
    // is 192, so row 15 scrolls to 192 and not 240, while row 5 scrolls to 80. Lists shorter than
    // the window give a negative value, which the next line raises to 0.
    const std::int32_t bottom = g_gosub_row_height * g_gosub_row_count - g_gosub_window_height + 4;
    g_gosub_scroll_y = std::max(0, std::min(bottom, g_gosub_cursor_row * g_gosub_row_height));
    // Equal positions and no frames left make the list appear in place without a scroll.
    g_gosub_scroll_target_y = g_gosub_scroll_y;
    g_gosub_scroll_frames_remaining = 0;
}

void advance(void) {
    if (gosub_advance_screen_sequence() != 0) end_sequence();
}

void handle_dialog(std::uint32_t pad) {
    // In this mode the dialog is a plain message that confirm or cancel dismisses; otherwise it is
    // a choice that the arrows move through.
    if (g_gosub_dialog_accepting_input != 0) {
        if ((pad & (k_confirm | k_cancel)) == 0) return;
        if (g_gosub_suppress_dialog_sound == 0) {
            play(k_sound_move);
            end_sequence();
        } else {
            // Removes only the message and lets the screen beneath carry on. The element skips its
            // closing steps, which would otherwise clear the flag, so it is cleared here.
            g_gosub_elements[0].state = GOSUB_ELEMENT_STATE_INACTIVE;
            g_gosub_dialog_accepting_input = 0;
        }
        return;
    }
    if ((pad & k_up_or_left) != 0) {
        play(k_sound_move);
        if (--g_gosub_dialog_choice < 0) g_gosub_dialog_choice = gosub_dialog_choices - 1;
    } else if ((pad & k_down_or_right) != 0) {
        play(k_sound_move);
        if (++g_gosub_dialog_choice >= gosub_dialog_choices) g_gosub_dialog_choice = 0;
    }
    std::int32_t result = 0;
    if ((pad & k_confirm) != 0) {
        play(k_sound_move);
        // The handler gets 0 for confirm and 1 for cancel, and the highlighted choice stays in
        // g_gosub_dialog_choice. A nonzero result ends the sequence.
        result = g_gosub_dialog_handler(0);
    } else if ((pad & k_cancel) != 0) {
        play(k_sound_move);
        result = g_gosub_dialog_handler(1);
    } else {
        return;
    }
    if (result != 0) end_sequence();
}

void move_cursor(void) {
    std::uint32_t pad = g_pad_input;
    int steps = 1;
    if ((pad & k_page_down) != 0) {
        // Paging becomes repeated single steps. The value is stored back in g_pad_input, so a
        // confirm, start or cancel pressed together with a page button is dropped before
        // handle_list reads the pad.
        pad = k_down;
        steps = g_gosub_visible_row_count;
    } else if ((pad & k_page_up) != 0) {
        pad = k_up;
        steps = g_gosub_visible_row_count;
    }
    g_pad_input = pad;
    const std::int32_t last = g_gosub_row_count - 1;
    if ((pad & (k_up | k_down)) == 0) return;
    // A page ends at the first or last row, and a step that wraps round ends it too: a page up
    // from the first row lands on the last.
    for (int i = 0; i < steps; ++i) {
        if ((pad & k_up) != 0) {
            const bool wrap = g_gosub_cursor_row <= 0;
            g_gosub_cursor_row = wrap ? last : g_gosub_cursor_row - 1;
            if (wrap || g_gosub_cursor_row == 0) break;
        } else {
            const bool wrap = g_gosub_cursor_row >= last;
            g_gosub_cursor_row = wrap ? 0 : g_gosub_cursor_row + 1;
            if (wrap || g_gosub_cursor_row == last) break;
        }
    }
    // In an empty list last is -1, and moving up would leave the cursor there.
    if (g_gosub_cursor_row < 0) g_gosub_cursor_row = 0;
    play(k_sound_move);
    gosub_scroll_to_cursor();
}

void handle_list(void) {
    // No input is taken while the list slides, so cursor and scroll position cannot run apart.
    if (list_is_scrolling()) return;
    move_cursor();
    const std::uint32_t pad = g_pad_input;
    std::int32_t done = 0;
    if ((pad & k_confirm) != 0) {
        play(k_sound_move);
        const bool on_row = g_gosub_cursor_row >= 0 && g_gosub_cursor_row < g_gosub_row_count;
        // A row drawn in another colour cannot be picked, although the sound has already been
        // played.
        if (!on_row || g_gosub_rows[g_gosub_cursor_row].text_color != GOSUB_COLOR_NORMAL) return;
        // Nonzero means the row is a new pick to be added here; 0 means it was picked before and
        // has just been removed.
        if (gosub_toggle_cursor_selection() != 0) {
            if (g_gosub_selection_count < gosub_pick_capacity)
                g_gosub_selected_rows[g_gosub_selection_count++] = static_cast<std::uint8_t>(g_gosub_cursor_row);
            if (g_gosub_select_handler != nullptr) done = g_gosub_select_handler();
            else if (g_gosub_selection_count >= g_gosub_required_selection_count && g_gosub_finish_handler != nullptr)
                done = g_gosub_finish_handler();
        } else if (g_gosub_select_handler != nullptr) {
            // The handler also runs after a removal, so it can update what depends on the picks.
            done = g_gosub_select_handler();
        }
    } else if ((pad & k_start) != 0) {
        play(k_sound_move);
        // Start finishes without checking the number of picks here; with no finish handler the
        // screen counts as done.
        done = g_gosub_finish_handler != nullptr ? g_gosub_finish_handler() : 1;
    } else if ((pad & k_cancel) != 0) {
        play(k_sound_cancel);
        if (g_gosub_selection_count != 0) take_back_last_pick();
        else step_back();
        // Cancel has already changed the screen or the picks, so it must not reach advance.
        return;
    }
    if (done != 0) advance();
}

}  // namespace

// Resets the list state, builds the rows and then the panels. An id outside the table only gets
// the reset. The pick count is not touched here.
void gosub_enter_screen(std::int32_t screen_id) {
    g_gosub_scroll_frames_remaining = 0;
    g_gosub_scroll_target_y = 0;
    g_gosub_scroll_y = 0;
    g_gosub_cursor_row = 0;
    g_gosub_block_shape = 0;
    g_gosub_block_id = 0;
    g_gosub_block_level = 0;
    g_gosub_allow_duplicate_selection = 0;
    g_gosub_show_row_details = 0;
    if (screen_id < 0 || screen_id >= 20) return;
    const Screen& screen = k_screens[screen_id];
    gosub_close_elements();
    screen.build(screen.argument);
    g_gosub_required_selection_count = screen.required;
    g_gosub_select_handler = screen.select;
    g_gosub_finish_handler = screen.finish;
    // Has to follow the build, because the equipment builder has just set 8 rows and a height of
    // 132. Here 6 rows of 16 plus 4 make 100.
    if (screen_id == k_screen_block_components) {
        g_gosub_show_row_details = 1;
        g_gosub_visible_row_count = 6;
        g_gosub_row_height = 16;
        g_gosub_window_width = 232;
        g_gosub_window_height = 100;
        g_gosub_dialog_handler = gosub_handle_make_block_dialog;
    }
    if (screen_id == k_screen_logic_blocks) g_gosub_allow_duplicate_selection = 1;
    build_elements(screen.layout);
    // Checked last, since it depends on the built rows. A refused screen has its new panels closed
    // and a message opened instead.
    const std::int32_t message = refusal_message(screen_id);
    if (message >= 0) {
        gosub_close_elements();
        gosub_open_message_dialog(gosub_text(GOSUB_TEXT_MESSAGES, message));
    }
}

// Returns 1 at the end of the sequence and 0 otherwise. For a sequence of 0, 1 and the end mark,
// the first call enters screen 1 and the second returns 1. The confirm mark opens a dialog without
// entering another screen.
std::int32_t gosub_advance_screen_sequence(void) {
    ++g_gosub_screen_sequence_index;
    const std::uint8_t id = g_gosub_screen_sequence[g_gosub_screen_sequence_index % gosub_sequence_capacity];
    if (id == gosub_sequence_end) return 1;
    if (id == gosub_sequence_confirm) {
        gosub_open_confirmation_dialog();
        return 0;
    }
    gosub_enter_screen(id);
    return 0;
}

void gosub_update_screen(FieldRenderHalf* render) {
    gosub_handle_input();
    // Once finished, nothing more is scrolled or drawn.
    if (g_gosub_finished != 0) return;
    if (g_gosub_scroll_frames_remaining > 0) {
        // Dividing by the frames left makes the last step land exactly on the target: a distance
        // of 50 is covered in 12, 12, 13 and 13.
        g_gosub_scroll_y += (g_gosub_scroll_target_y - g_gosub_scroll_y) / g_gosub_scroll_frames_remaining;
        --g_gosub_scroll_frames_remaining;
    } else {
        g_gosub_scroll_y = g_gosub_scroll_target_y;
    }
    gosub_update_and_render_elements(render);
}

void gosub_handle_input(void) {
    if (g_gosub_elements[1].state == GOSUB_ELEMENT_STATE_INACTIVE &&
        g_gosub_elements[0].state == GOSUB_ELEMENT_STATE_INACTIVE) {
        g_gosub_finished = 1;
        return;
    }
    // Waiting for transitions to end keeps a button press from acting on a panel that is still
    // opening or closing.
    if (gosub_are_elements_idle() == 0) return;
    if (g_gosub_elements[0].state != GOSUB_ELEMENT_STATE_INACTIVE) {
        handle_dialog(g_pad_input);
        return;
    }
    handle_list();
}

std::int32_t gosub_are_elements_idle(void) {
    for (const GosubElement& e : g_gosub_elements)
        if (e.state == GOSUB_ELEMENT_STATE_ENTERING || e.state == GOSUB_ELEMENT_STATE_EXITING) return 0;
    return 1;
}

void gosub_scroll_to_cursor(void) {
    const std::int32_t y = g_gosub_cursor_row * g_gosub_row_height;
    // Scrolls only when the cursor row leaves the window. With rows of 16, 8 visible, height 132
    // and scroll 0, row 7 (112) still fits within 116, but row 8 (128) sets the target to 16 and
    // so becomes the bottom row.
    if (y - g_gosub_scroll_y > g_gosub_window_height - g_gosub_row_height) {
        g_gosub_scroll_target_y = g_gosub_row_height * (g_gosub_cursor_row - g_gosub_visible_row_count + 1);
        g_gosub_scroll_frames_remaining = k_scroll_frames;
    } else if (y - g_gosub_scroll_y < 0) {
        g_gosub_scroll_target_y = y;
        g_gosub_scroll_frames_remaining = k_scroll_frames;
    }
}

// Despite its name it only removes: a 1 tells the caller to add the row itself. Where duplicates
// are allowed it returns 1 at once, so confirming a row twice picks it twice.
std::int32_t gosub_toggle_cursor_selection(void) {
    if (g_gosub_allow_duplicate_selection != 0 || g_gosub_selection_count == 0) return 1;
    const int count = std::min<int>(g_gosub_selection_count, gosub_pick_capacity);
    for (int i = 0; i < count; ++i) {
        if (g_gosub_selected_rows[i] != g_gosub_cursor_row) continue;
        // Closes the gap and keeps the order of the picks: 2, 5, 9 with the cursor on 5 becomes 2,
        // 9.
        for (int j = i; j + 1 < count; ++j) g_gosub_selected_rows[j] = g_gosub_selected_rows[j + 1];
        --g_gosub_selection_count;
        return 0;
    }
    return 1;
}
