// The hero and weapon selection of a new game: two heroes on the first page, eleven weapons on
// each hero's page, written into the live saved game on confirm.
#include <cstring>
#include <initializer_list>

#include "core/frame_wait.h"
#include "core/game_random.h"
#include "gpu/draw_labels.h"
#include "gpu/graphics_calls.h"
#include "main/controller/controller.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/screens/screen_fade.h"
#include "overlays/screens/screen_sound.h"
#include "overlays/title/title_menu.h"
#include "overlays/title_frames.h"

namespace {

constexpr int k_weapon_count = 11;
// The slide target is 0 on the hero page, 160 on hero 0's weapon page and -160 on hero 1's; the
// sign tells the pages apart.
constexpr std::int32_t k_page_offset = 160;
constexpr std::int32_t k_slide_frames = 8;
constexpr std::int32_t k_scroll_frames = 4;
constexpr std::int32_t k_row_pixels = 16;
constexpr std::int32_t k_visible_rows = 7;
// (11 weapons - 7 visible rows) * 16 pixels = 64, the scroll at which the last weapon is on the
// bottom row.
constexpr std::int32_t k_scroll_end = 64;
constexpr std::int32_t k_bar_row = 64;
// Entry 0's texture origin (u and v as one word) on the hero page and on a weapon page.
constexpr std::uint32_t k_hero_page_origin = 16;
constexpr std::uint32_t k_weapon_page_origin = 0x100000;
constexpr int k_hero_0_highlight = 18;
constexpr int k_hero_1_highlight = 19;
constexpr int k_sound_cursor = 125;
constexpr int k_sound_accept = 126;
constexpr int k_sound_cancel = 127;
constexpr int k_centre = 128;
// Word 127 of the saved game's script words: bit 0 marks a game begun with the second hero.
constexpr int k_second_hero_word = 127;

SaveLayoutEntry& entry(int i) { return g_save_layout_table[i]; }

void set_origin_word(std::uint32_t word) {
    entry(0).u0 = static_cast<std::uint16_t>(word);
    entry(0).v0 = static_cast<std::uint16_t>(word >> 16);
}

void start_slide(std::int32_t x) {
    // The target is set first because reset_save_slot_panel reads it to choose the page to
    // prepare.
    g_slot_slide_x = x;
    g_slot_slide_frames = k_slide_frames;
    reset_save_slot_panel();
}

void confirm_weapon(void) {
    SavedGameLayout& game = g_saved_game.layout;
    const int hero = g_slot_slide_x > 0 ? 0 : 1;
    // Loaded before the rest, since it replaces the whole first character, including the kind and
    // weapon written below.
    load_hero_template(hero);
    game.characters[0].info.kind.type = static_cast<std::uint8_t>(hero);
    const auto r1 = static_cast<std::uint32_t>(sov_native_rand());
    const auto r2 = static_cast<std::uint32_t>(sov_native_rand());
    // Bits 0 to 14 come from r1 alone; r2 adds only its lowest bit, as bit 15, and the narrowing
    // drops the rest.
    game.identity.game_id = static_cast<std::uint16_t>(r1 | (r2 << 15));
    const int k = g_slot_selected_index;
    game.characters[0].equipment[0] = g_starting_weapon_records[k];
    for (int j = 0; j < k_weapon_count; ++j) {
        if (j != k) game.technique_bits[j] = 0;
    }
}

void hero_page_input(std::int32_t pressed) {
    if ((pressed & (MENU_PAD_LEFT | MENU_PAD_RIGHT)) != 0) {
        play_sfx(k_sound_cursor, k_centre);
        // An entry's type doubles as its visibility, 0 being hidden, so exactly one highlight
        // shows after a move.
        const bool first = entry(k_hero_0_highlight).type != 0;
        entry(k_hero_0_highlight).type = first ? 0 : 1;
        entry(k_hero_1_highlight).type = first ? 1 : 0;
    } else if ((pressed & MENU_PAD_CONFIRM) != 0) {
        play_sfx(k_sound_accept, k_centre);
        start_slide(entry(k_hero_0_highlight).type != 0 ? k_page_offset : -k_page_offset);
    } else if ((pressed & MENU_PAD_CANCEL) != 0) {
        play_sfx(k_sound_cancel, k_centre);
        // Any value but 0 ends run_save_slot_menu's loop and is returned: 2 for cancel, 1 for a
        // confirmed weapon.
        g_title_menu_exit_state = 2;
    }
}

void weapon_page_input(std::int32_t pressed) {
    if ((pressed & MENU_PAD_CONFIRM) != 0) {
        confirm_weapon();
        play_sfx(k_sound_accept, k_centre);
        g_title_menu_exit_state = 1;
    } else if ((pressed & MENU_PAD_CANCEL) != 0) {
        play_sfx(k_sound_cancel, k_centre);
        start_slide(0);
    } else if (g_weapon_list_scroll_frames == 0) {
        // Moves wait until the list has stopped scrolling; confirm and cancel do not.
        if ((pressed & MENU_PAD_UP) != 0) {
            play_sfx(k_sound_cursor, k_centre);
            g_slot_selected_index = g_slot_selected_index == 0 ? k_weapon_count - 1 : g_slot_selected_index - 1;
        }
        if ((pressed & MENU_PAD_DOWN) != 0) {
            play_sfx(k_sound_cursor, k_centre);
            g_slot_selected_index = g_slot_selected_index == k_weapon_count - 1 ? 0 : g_slot_selected_index + 1;
        }
    }
    // Runs after the input so the bar and scroll target follow the new row in the same frame.
    animate_save_slot_panel();
}

void set_list_entries(int first, std::uint8_t type) {
    // Entries first, first + 1 on hero 0's page and first + 7, first + 8 on hero 1's.
    for (int e : {first, first + 1, first + 7, first + 8}) entry(e).type = type;
}

void set_bar_row(std::int32_t row) {
    for (int e : {6, 13}) {
        entry(e).y = static_cast<std::int16_t>(row);
        entry(e).tile_y = static_cast<std::int16_t>(row);
    }
}

void set_list_scroll(std::int32_t scroll) {
    // The list scrolls by moving the texture window, not the entries; the second piece starts 32
    // texture rows below the first.
    for (int e : {2, 9}) entry(e).v0 = static_cast<std::uint16_t>(scroll);
    for (int e : {3, 10}) entry(e).v0 = static_cast<std::uint16_t>(scroll + 32);
}

}  // namespace

void load_saved_game_template(int) {
    g_field_entry_scene = 13;
    g_current_land = 0;
    g_field_music_id = 0;
    // The whole layout and the two words behind it.
    std::memcpy(g_saved_game.bytes, g_new_game_template, SAVED_GAME_SNAPSHOT_BYTES);
}

// Must follow load_saved_game_template, whose copy covers the whole layout and would undo the
// character and the second-hero bit.
void load_hero_template(int hero_type) {
    SavedGameLayout& game = g_saved_game.layout;
    if (hero_type != 0) {
        game.words[k_second_hero_word] |= 1;
        game.characters[0] = g_hero_template_type_1;
    } else {
        game.characters[0] = g_hero_template_type_0;
    }
}

void reset_save_slot_panel(void) {
    // Going back to the hero page changes only the origin, so the weapon list keeps its look while
    // it slides out; it is reset when a weapon page next opens.
    if (g_slot_slide_x == 0) {
        set_origin_word(k_hero_page_origin);
        return;
    }
    g_slot_selected_index = 0;
    g_weapon_list_scroll = g_weapon_list_scroll_target = g_weapon_list_scroll_frames = 0;
    set_list_entries(7, 0);
    set_bar_row(k_bar_row);
    set_list_entries(4, 1);
    set_list_scroll(0);
    set_origin_word(k_weapon_page_origin);
}

void animate_save_slot_panel(void) {
    if (g_weapon_list_scroll_frames != 0) {
        // Remaining distance over remaining frames: 0 to 16 in 4 frames goes 4, 8, 12, 16, and the
        // last division by 1 lands exactly.
        g_weapon_list_scroll += (g_weapon_list_scroll_target - g_weapon_list_scroll) / g_weapon_list_scroll_frames;
        --g_weapon_list_scroll_frames;
    } else {
        g_weapon_list_scroll = g_weapon_list_scroll_target;
    }
    // The cursor stays inside a window of seven rows.
    const std::int32_t k = g_slot_selected_index;
    // Measured on the target rather than the moving scroll, so a scroll under way is not started
    // again each frame.
    const std::int32_t top = g_weapon_list_scroll_target / k_row_pixels;
    if (k < top) {
        g_weapon_list_scroll_target = k_row_pixels * k;
        g_weapon_list_scroll_frames = k_scroll_frames;
    } else if (k > top + k_visible_rows - 1) {
        // Row 7 with top 0 gives 16 * (7 - 7 + 1) = 16; wrapping from row 0 up to row 10 gives 64.
        g_weapon_list_scroll_target = k_row_pixels * (k - k_visible_rows + 1);
        g_weapon_list_scroll_frames = k_scroll_frames;
    }
    const std::int32_t scroll = g_weapon_list_scroll;
    set_list_scroll(scroll);
    set_list_entries(4, scroll != k_scroll_end ? 1 : 0);
    set_list_entries(7, scroll != 0 ? 1 : 0);
    std::int32_t offset = k_row_pixels * k - scroll;
    // While the list catches up the cursor can be out of view: row 7 at scroll 0 gives 112, held
    // at 96, the seventh row, until the scroll arrives.
    offset = offset < 0 ? 0 : (offset > 96 ? 96 : offset);
    set_bar_row(k_bar_row + offset);
}

void handle_save_slot_input(void) {
    // The pad is not read during a slide, and neither page's input runs, so the target cannot
    // change midway.
    if (g_slot_slide_frames != 0) {
        g_slot_slide_x_lerped += (g_slot_slide_x - g_slot_slide_x_lerped) / g_slot_slide_frames;
        g_slot_slide_y_lerped += (g_slot_slide_y - g_slot_slide_y_lerped) / g_slot_slide_frames;
        --g_slot_slide_frames;
        return;
    }
    g_slot_slide_x_lerped = g_slot_slide_x;
    g_slot_slide_y_lerped = g_slot_slide_y;
    update_menu_input(title_menu_input());
    const std::int32_t pressed = title_menu_input().debounced_input;
    if (g_slot_slide_x == 0) hero_page_input(pressed);
    else weapon_page_input(pressed);
}

void init_save_slot_menu(void) {
    init_pad_repeat(title_menu_input());
    g_slot_slide_x = g_slot_slide_y = 0;
    g_slot_slide_x_lerped = g_slot_slide_y_lerped = 0;
    g_slot_slide_frames = 0;
    g_slot_selected_index = 0;
    g_weapon_list_scroll = g_weapon_list_scroll_target = g_weapon_list_scroll_frames = 0;
    upload_save_layout_textures();
}

void render_save_slot_menu(ScreenFrame* frame) {
    // Drawn before the input is handled, so a press shows from the next frame.
    frame->primitive_cursor =
        render_save_layout_prims(frame->primitive_cursor, screen_packets_end(*frame), frame->ordering_table);
    handle_save_slot_input();
}

int run_save_slot_menu(TitleMenuContext* ctx_base) {
    init_save_slot_menu();
    screen_transition(0);
    set_fade_target(256, 256, 256, 20);
    title_open_frames(ctx_base, true);
    // The exit state has to be 0 on entry, or the loop is skipped and the old value returned.
    for (int current = 0; g_title_menu_exit_state == 0; current ^= 1) {
        ScreenFrame& frame = ctx_base->frames[current];
        ScreenFrame& other = ctx_base->frames[current ^ 1];
        sov_native_title_ClearOTagR(frame.ordering_table, screen_ordering_table_entries);
        sov_native_title_begin_frame(0);
        // Each pass rebuilds its frame's packets from the start; the two frames take turns, so the
        // other's packets stay intact meanwhile.
        frame.primitive_cursor = reinterpret_cast<std::uint8_t*>(frame.primitives);
        sov_time_wait(1);
        update_and_draw_fade(&frame);
        render_save_slot_menu(&frame);
        sov_native_draw_label_part("TITLE save slots", 0, frame.primitives, frame.primitive_cursor);
        // The frame that ends the screen is drawn too.
        title_draw_frame(&frame, &other);
    }
    reset_controller_vsync_state();
    sov_time_wait(0);
    return g_title_menu_exit_state;
}
