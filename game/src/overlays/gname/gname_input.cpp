// The name entry's input: the pad word of the frame, the cursor between buttons, tabs and grid,
// and the name editing they trigger.
#include "gpu/draw_hooks.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/screens/screen_field_calls.h"

// Turns the frame's pad word into hand movement, panel changes and edits of the active name.
// gname_read_input passes the direction and confirm bits to handle_navigation_input, which picks a
// handler by mode and returns the next mode; the other buttons edit the name or step the kanji
// category directly. The handlers set targets and step counts for the hand and the scroll, and the
// end of gname_read_input moves the current values towards them. The screen ends through
// g_overlay_result, which gname_run's loop polls.
extern std::uint32_t g_pad_input;

namespace {

constexpr std::int32_t k_pad_l2 = 0x01;
constexpr std::int32_t k_pad_r2 = 0x02;
constexpr std::int32_t k_pad_l1 = 0x04;
constexpr std::int32_t k_pad_r1 = 0x08;
constexpr std::int32_t k_pad_circle = 0x40;
constexpr std::int32_t k_pad_confirm = 0x220;  // Cross or L3
constexpr std::int32_t k_pad_start = 0x800;
constexpr std::int32_t k_pad_up = 0x1000;
constexpr std::int32_t k_pad_right = 0x2000;
constexpr std::int32_t k_pad_down = 0x4000;
constexpr std::int32_t k_pad_left = 0x8000;
// The four directions plus both confirm bits (0xF000 | 0x220); gname_read_input masks with it, so
// the mode handlers never see the other buttons.
constexpr std::int32_t k_pad_navigation = 0xF220;

constexpr int k_sound_refused = 120;
constexpr int k_sound_cursor = 125;
constexpr int k_sound_confirm = 126;
constexpr int k_sound_cancel = 127;

constexpr int k_row_cells = 10;
constexpr int k_cell_pixels = 16;
constexpr int k_grid_x = 84;
constexpr int k_grid_top = 104;
constexpr int k_grid_bottom = 168;
constexpr int k_cell_steps = 4;
constexpr int k_button_steps = 5;

// Counts glyphs, not bytes, so a two-byte character uses up one place of the typing limit.
bool full_name(void) { return gname_glyph_count(g_active_name) >= gname_max_typed_glyphs; }

// A blank name is refused with a sound and the screen goes on; otherwise the result set here makes
// gname_run leave its loop.
void try_to_end(void) {
    if (gname_name_blank(g_active_name)) {
        gname_sound(k_sound_refused);
        return;
    }
    gname_sound(k_sound_confirm);
    g_overlay_result = GNAME_CONFIRMED;
}

// Modes and cursor records are offset by two, because records 0 and 1 belong to the scroll arrows.
// The mode is handed back so that callers can return it as the next one.
std::int32_t hand_on_item(std::int32_t mode) {
    const GnameCursorRecord r = gname_cursor_record(mode + 2);
    g_cursor_x_target = r.x - 8;
    g_cursor_y_target = r.y;
    // The targets go in by address, so this hook can move them; it has to follow the two
    // assignments above.
    sov_draw_gname_cursor(mode + 2, &g_cursor_x_target, &g_cursor_y_target);
    g_cursor_lerp_steps = k_button_steps;
    gname_sound(k_sound_cursor);
    return mode;
}

// Cell 57 is row 5, column 7: unscrolled, y is 80 + 104 = 184, below the last visible row at 168,
// so the scroll target becomes 80 - 64 = 16 and the hand stops at 168, with x at 7 * 16 + 84 =
// 196.
std::int32_t hand_on_cell(int cell) {
    g_char_cursor = cell;
    const int row = cell / k_row_cells;
    int y = k_cell_pixels * row - g_scroll_pos + k_grid_top;
    if (y < k_grid_top) {
        g_scroll_target = k_cell_pixels * row;
        g_scroll_steps = k_cell_steps;
        y = k_grid_top;
    } else if (y > k_grid_bottom) {
        g_scroll_target = k_cell_pixels * row - (k_grid_bottom - k_grid_top);
        g_scroll_steps = k_cell_steps;
        y = k_grid_bottom;
    }
    g_cursor_x_target = k_cell_pixels * (cell % k_row_cells) + k_grid_x;
    g_cursor_y_target = y;
    g_cursor_lerp_steps = k_cell_steps;
    gname_sound(k_sound_cursor);
    return GNAME_MODE_GRID;
}

// The grid of a newly shown category: scroll and cursor back to its first cell.
void reset_kanji_grid(void) {
    // Position and target are cleared together, so the new grid appears unscrolled at once while
    // the hand still glides to the first cell.
    g_scroll_pos = g_scroll_target = g_scroll_steps = 0;
    g_char_cursor = 0;
    g_cursor_x_target = k_grid_x;
    g_cursor_y_target = k_grid_top;
    g_cursor_lerp_steps = k_cell_steps;
}

// A category cell of panel 3 opens its kanji on panel 4; unused categories do nothing.
void open_kanji_category(int cell) {
    if (!gname_kanji_category_used(cell)) return;
    // The cell number doubles as the category index; gname_panel_cells reads g_kanji_cat as soon
    // as panel 4 is selected.
    g_kanji_cat = cell;
    g_char_panel = gname_panel_kanji;
    reset_kanji_grid();
}

// g_activated_entry makes the next draw show the button pressed in. Deleting must report the
// change itself, while the two replacing cases do so inside gname_replace_name, which also empties
// the clipboard.
std::int32_t confirm_option(std::int32_t mode) {
    g_activated_entry = mode;
    switch (mode) {
    case GNAME_MODE_END:
        try_to_end();
        break;
    case GNAME_MODE_DELETE:
        gname_sound(k_sound_confirm);
        gname_remove_last_glyph(g_active_name, nullptr);
        gname_name_changed();
        break;
    case GNAME_MODE_DEFAULT:
        gname_sound(k_sound_confirm);
        gname_default_name();
        break;
    default:
        gname_sound(k_sound_confirm);
        gname_replace_name(g_initial_name, sizeof g_initial_name);
        break;
    }
    return mode;
}

std::int32_t option_buttons(std::int32_t mode, std::int32_t buttons) {
    if ((buttons & k_pad_confirm) != 0) return confirm_option(mode);
    // The option buttons form a ring: stepping back from End reaches Initial, and stepping on from
    // Initial reaches End.
    const std::int32_t previous = mode == GNAME_MODE_END ? GNAME_MODE_INITIAL : mode - 1;
    const std::int32_t next = mode == GNAME_MODE_INITIAL ? GNAME_MODE_END : mode + 1;
    if (sov_draw_gname_column() == 0) {
        if ((buttons & k_pad_down) != 0) return hand_on_cell(g_char_cursor);
        if ((buttons & k_pad_left) != 0) return hand_on_item(previous);
        if ((buttons & k_pad_right) != 0) return hand_on_item(next);
    } else {
        if ((buttons & k_pad_right) != 0) return hand_on_cell(g_char_cursor);
        if ((buttons & k_pad_left) != 0) return hand_on_item(GNAME_MODE_FIRST_TAB);
        if ((buttons & k_pad_up) != 0) return hand_on_item(previous);
        if ((buttons & k_pad_down) != 0) return hand_on_item(next);
    }
    // Reached when no direction applies, such as Up in the row layout or the empty button word
    // from gname_init; it aims the hand at the current item again.
    return hand_on_item(mode);
}

std::int32_t panel_tabs(std::int32_t mode, std::int32_t buttons) {
    const int panel = mode - GNAME_MODE_FIRST_TAB;
    if ((buttons & k_pad_confirm) != 0) {
        // Confirming the panel already shown keeps its scroll and cell. With kanji open the
        // current panel is 4, so confirming the category tab does go back to the categories.
        if (panel == g_char_panel) return hand_on_item(mode);
        g_activated_entry = mode;
        g_char_panel = panel;
        // Must precede hand_on_cell(0), which works out the hand's y from g_scroll_pos; a leftover
        // scroll would start a scroll animation instead of opening at the top.
        g_scroll_pos = g_scroll_target = g_scroll_steps = 0;
        gname_sound(k_sound_confirm);
        return hand_on_cell(0);
    }
    if ((buttons & k_pad_right) != 0)
        return sov_draw_gname_column() == 0 ? hand_on_cell(g_char_cursor) : hand_on_item(GNAME_MODE_END);
    if ((buttons & k_pad_up) != 0) return hand_on_item(mode == GNAME_MODE_FIRST_TAB ? GNAME_MODE_LAST_TAB : mode - 1);
    if ((buttons & k_pad_down) != 0) return hand_on_item(mode == GNAME_MODE_LAST_TAB ? GNAME_MODE_FIRST_TAB : mode + 1);
    return hand_on_item(mode);
}

// The last row and column come from the most recent grid drawing, which gname_tick runs before the
// input. With 43 cells they are 4 and 2, so cell 42 can be confirmed and 45 is ignored; an empty
// panel leaves 0 and -1, which rejects every cell.
std::int32_t character_grid(std::int32_t buttons) {
    const int c = g_char_cursor;
    const int column = c % k_row_cells;
    if ((buttons & k_pad_confirm) != 0) {
        // A Down from the row above a short last row can leave the hand past the panel's last cell.
        if (c > k_row_cells * g_char_last_row + g_char_last_col) return GNAME_MODE_GRID;
        if (g_char_panel == gname_panel_kanji_categories) {
            open_kanji_category(c);
            return GNAME_MODE_GRID;
        }
        if (full_name()) {
            gname_sound(k_sound_refused);
            return GNAME_MODE_GRID;
        }
        int first = 0, count = 0;
        gname_panel_cells(g_char_panel, &first, &count);
        gname_append_text(g_active_name, gname_name_room(), gname_table_text(GNAME_TABLE_PANEL, first + c));
        gname_name_changed();
        // Restarts the glyph animation from its first frame; the drawing counts the timer down,
        // and a timer of 0 would leave it standing still.
        g_glyph_append_anim_frame = 0;
        g_glyph_append_anim_timer = 2;
        gname_sound(k_sound_cursor);
        return GNAME_MODE_GRID;
    }
    if ((buttons & k_pad_up) != 0)
        return c >= k_row_cells ? hand_on_cell(c - k_row_cells) : hand_on_item(GNAME_MODE_END);
    if ((buttons & k_pad_left) != 0) {
        // Leaving the grid on the left depends on the layout: the tabs lie there in the row
        // layout, the End button in the column layout.
        if (column != 0) return hand_on_cell(c - 1);
        return hand_on_item(sov_draw_gname_column() == 0 ? GNAME_MODE_FIRST_TAB : GNAME_MODE_END);
    }
    if ((buttons & k_pad_down) != 0)
        return c / k_row_cells != g_char_last_row ? hand_on_cell(c + k_row_cells) : GNAME_MODE_GRID;
    if ((buttons & k_pad_right) != 0) return column != k_row_cells - 1 ? hand_on_cell(c + 1) : GNAME_MODE_GRID;
    return GNAME_MODE_GRID;
}

// value += (target - value) / steps while steps remain, else value = target.
void approach(std::int32_t& value, std::int32_t target, std::int32_t steps) {
    // Dividing what remains by the steps left gives an even glide that lands exactly: from 0 to
    // 100 in 4 steps the values are 25, 50, 75, 100, the last one dividing by 1.
    value = steps != 0 ? value + (target - value) / steps : target;
}

}  // namespace

void gname_sound(int id) { field_play_sound(id, 128); }

std::int32_t handle_navigation_input(std::int32_t mode, std::int32_t buttons) {
    if (mode == GNAME_MODE_GRID) return character_grid(buttons);
    if (mode >= GNAME_MODE_FIRST_TAB) return panel_tabs(mode, buttons);
    return option_buttons(mode, buttons);
}

// One action is taken a frame, by priority: directions and confirm, then L2, R2, L1 or R1, and
// Circle last. The glides run after it, so a new target already moves the hand in the same frame.
void gname_read_input(void) {
    const auto p = static_cast<std::int32_t>(g_pad_input);
    ++g_frame_counter;
    if (g_startup_delay != 0) {
        --g_startup_delay;
    } else {
        // Clears last frame's pressed button before a handler can set a new one, so a press is
        // shown for one drawing.
        g_activated_entry = gname_no_entry;
        if ((p & k_pad_navigation) != 0) {
            g_navigation_mode = handle_navigation_input(g_navigation_mode, p & k_pad_navigation);
        } else if ((p & k_pad_l2) != 0) {
            gname_clipboard_cut();
            gname_sound(k_sound_cursor);
        } else if ((p & k_pad_r2) != 0) {
            if (full_name()) {
                gname_sound(k_sound_refused);
            } else if (g_name_clipboard[0] == 0) {
                gname_sound(k_sound_cursor);
            } else {
                gname_clipboard_paste();
                gname_sound(k_sound_cursor);
            }
        } else if ((p & (k_pad_l1 | k_pad_r1)) != 0 && g_navigation_mode == GNAME_MODE_GRID &&
                   g_char_panel == gname_panel_kanji) {
            gname_sound(k_sound_cursor);
            // R1 is tested first, so with both shoulder buttons down the category steps forward.
            g_kanji_cat = gname_step_kanji_category(g_kanji_cat, (p & k_pad_r1) != 0 ? 1 : -1);
            reset_kanji_grid();
        } else if ((p & k_pad_circle) != 0) {
            gname_sound(k_sound_cancel);
            // Tests for a truly empty name, not a blank one: a name of spaces is first deleted
            // glyph by glyph.
            if (g_allow_empty_cancel != 0 && g_active_name[0] == 0) {
                g_overlay_result = GNAME_BACK;
            } else {
                gname_remove_last_glyph(g_active_name, nullptr);
                gname_name_changed();
            }
        }
        // Both axes must divide by the same step count, so it is lowered only after x and y have
        // moved.
        const bool hand_moving = g_cursor_lerp_steps != 0;
        approach(g_cursor_x, g_cursor_x_target, g_cursor_lerp_steps);
        approach(g_cursor_y, g_cursor_y_target, g_cursor_lerp_steps);
        if (hand_moving) --g_cursor_lerp_steps;
        const bool scrolling = g_scroll_steps != 0;
        approach(g_scroll_pos, g_scroll_target, g_scroll_steps);
        if (scrolling) --g_scroll_steps;
        if (g_strip_width_steps != 0) {
            const std::int32_t steps = g_strip_width_steps--;
            g_strip_width += (g_strip_width_target - g_strip_width) / steps;
        } else {
            g_strip_width = g_strip_width_target;
        }
    }
    // Start alone ends the screen even while input is still held back.
    if (p == k_pad_start) try_to_end();
}
