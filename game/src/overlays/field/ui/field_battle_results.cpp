// The battle results screens: the unlock list, the item list, the party's totals and the
// experience ranking, and the confirm presses that lead from one to the next.
#include "overlays/field/ui/field_battle_results.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "cd/cd_queue.h"
#include "common/encoded_text.h"
#include "common/script_shared_globals.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/field_world.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/records/field_progression.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/runtime/field_frame_services.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_duel_panels.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_frame.h"

namespace {

// Runs the results as a chain of screens held in g_field_dialog_screen_mode: unlocks, items, then
// totals with the ranking, with empty lists left out. Opening a screen closes the old windows and
// claims new ones with a draw callback. field_update_battle_results_input moves on when confirm is
// pressed and the windows are still. Closing also depends on the party reload: the totals drawer
// holds the last frame of its wait until reading ends, and the closing mode polls for the same
// thing.
constexpr int k_centre_pan = 128;
constexpr int k_unlock_sound = 161;
constexpr int k_open_sound = 185;
// Two button bits; either one counts as confirm.
constexpr std::uint32_t k_confirm = 0x0220;
constexpr int k_style = 4;
constexpr int k_left = 0, k_right = 1, k_centred = 2;
constexpr int k_row = 16;
constexpr int k_open_wait = 4;
constexpr int k_window_x = 32, k_window_width = 256;
constexpr int k_unlock_max_height = 160, k_unlock_scroll_y = 32, k_screen_centre_y = 112;
constexpr int k_item_x = 64, k_item_width = 192;
constexpr int k_totals_y = 48, k_totals_height = 32;
constexpr int k_ranking_y = 88, k_ranking_row = 28;
constexpr std::int16_t k_command_results_pose = 142;
// Field UI texts.
constexpr int k_text_currency = 0, k_text_ranking = 1, k_text_abilities = 4, k_text_techniques = 5;
constexpr int k_text_totals = 9, k_text_items = 10, k_text_first_counter = 11, k_text_second_counter = 13;
// The icons' texture: 4-bit page at VRAM (384, 0) with its palette.
constexpr std::uint16_t k_icon_palette = 0x7A87;
constexpr std::uint16_t k_icon_page = 38;
// Runs the picture up to 3 and back, then rests at 0 for two more steps.
constexpr std::array<std::int32_t, 8> k_blink = {0, 1, 2, 3, 2, 1, 0, 0};

SavedGameLayout& game(void) { return *g_saved_game_ctx; }
bool active(int k) { return (g_field_player_records[k].head & 1) != 0; }
bool named(int k) { return game().characters[k].name[0] != 0; }
/// Frame of an eight-frame animation; `phase` sets it apart from the screen's other animations.
int frame(int phase) { return static_cast<int>((g_frame_counter / 4 + static_cast<std::uint32_t>(phase)) & 7); }

// Writes the quad at the cursor and returns the address behind it; room is not checked here.
std::uint8_t* icon(std::uint8_t* cursor, OT_TYPE* ot, int x0, int y0, int x1, int y1, int u0, int v0, int u1, int v1) {
    auto* quad = reinterpret_cast<POLY_FT4*>(cursor);
    screen_textured_quad(quad, x0, y0, x1, y1, u0, v0, u1, v1);
    quad->clut = k_icon_palette;
    quad->tpage = k_icon_page;
    AddPrim(ot, quad);
    return reinterpret_cast<std::uint8_t*>(quad + 1);
}

std::uint8_t* text(std::uint8_t* cursor, OT_TYPE* ot, int n, int x, int y, int flags = k_left) {
    return field_draw_text(cursor, ot, field_ui_text(n), k_style, x, y, flags);
}

std::uint8_t* number(std::uint8_t* cursor, OT_TYPE* ot, std::int32_t value, int x, int y, int flags = k_left) {
    const FieldVec2s at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    return field_draw_number(ot, cursor, value, k_style, &at, flags);
}

bool is_technique(std::int16_t entry) { return (static_cast<std::uint16_t>(entry) & FIELD_UNLOCK_TECHNIQUE) != 0; }

// One row per unlock plus a header row for each kind present: 3 abilities and 2 techniques give 16
// * 7 = 112. It must agree with the rows field_draw_unlock_list lays out, or the scrolling would
// end in the wrong place.
int unlock_content_height(void) {
    bool abilities = false, techniques = false;
    for (int i = 0; i < g_field_progression_unlock_count; ++i)
        (is_technique(g_field_progression_unlocks[i]) ? techniques : abilities) = true;
    return k_row * (g_field_progression_unlock_count + (abilities ? 1 : 0) + (techniques ? 1 : 0));
}

/// Bytes of the unlock names that the last read left in the disc buffer; 0 when it failed.
std::size_t s_unlock_names_bytes = 0;

void open_unlock_list(void) {
    const std::int32_t read = cdrom_queue_read(FIELD_UNLOCK_NAMES_RESOURCE, g_field_cd_buffer);
    // Waits here because the list's drawer reads the names straight from the buffer.
    cdrom_wait_queue_empty();
    // A failed read or a missing buffer leaves 0 bytes, which makes unlock_name answer with an
    // empty name before it touches the pointer.
    s_unlock_names_bytes = read > 0 && g_field_cd_buffer != nullptr ? static_cast<std::size_t>(read) : 0;
    field_play_sound(k_unlock_sound, k_centre_pan);
    g_field_dialog_screen_mode = FIELD_DIALOG_UNLOCKS;
    // The old windows are closed before the new one is claimed, so that the new one is not closed
    // with them.
    field_close_menu_elements();
    FieldMenuElement& e = *field_claim_dialog_window(k_window_x, 0, k_window_width, 0, field_draw_unlock_list);
    // f is a copy, so the changes below take effect with field_menu_set_fields.
    FieldMenuFields f = field_menu_fields(e);
    f.blink = true;
    f.content_height = unlock_content_height();
    // Up to 160 pixels the window is centred on y 112, so 112 pixels of content start at y 56.
    // Taller content gets a fixed window with scrolling from the top.
    if (f.content_height > k_unlock_max_height) {
        f.y = k_unlock_scroll_y;
        f.height = k_unlock_max_height;
        f.scroll_mode = 1;
        e.scroll = e.scroll_target = e.scroll_ticks = 0;
    } else {
        f.y = k_screen_centre_y - f.content_height / 2;
        f.height = f.content_height;
    }
    field_menu_set_fields(e, f);
}

void open_totals(void) {
    field_close_menu_elements();
    g_field_dialog_screen_mode = FIELD_DIALOG_TOTALS;
    field_play_sound(k_open_sound, k_centre_pan);
    field_claim_dialog_window(k_window_x, k_totals_y, k_window_width, k_totals_height, field_draw_party_totals);
    int records = 0;
    for (int k = 0; k < 3; ++k) records += active(k) ? 1 : 0;
    // One header row plus 28 pixels per active member: three of them give 100 pixels.
    field_claim_dialog_window(k_window_x, k_ranking_y, k_window_width, k_ranking_row * records + k_row,
                              field_draw_experience_ranking);
}

/// The name of an unlock in resource 1503: word 1 locates the ability names, word 2 the techniques'.
/// A missing, short or edited file names nothing rather than send the drawing outside what was read.
const std::uint8_t* unlock_name(std::int16_t entry) {
    static const std::uint8_t k_no_name[1] = {0};
    const std::uint8_t* file = g_field_cd_buffer;
    const std::size_t size = s_unlock_names_bytes;
    const std::size_t word = 4 * (is_technique(entry) ? 2 : 1);
    // The size is checked before the word is read; with no data loaded the function leaves here.
    if (word + 4 > size) return k_no_name;
    const std::size_t table = field_u32_at(file + word);
    // The low 15 bits are an index into 16-bit offsets: entry 5 lies 10 bytes into its table.
    const std::size_t at = 2 * static_cast<std::size_t>(static_cast<std::uint16_t>(entry) & 0x7FFF);
    // Testing the table against the size first keeps size - table from wrapping below 0.
    if (table > size || at + 2 > size - table) return k_no_name;
    // The name's offset counts from the start of its table, not of the file.
    const std::size_t name = table + field_u16_at(file + table + at);
    // The drawer's walk over the name must end inside the file (a code at its end may take the
    // terminator along as its operand).
    if (name >= size || field_text_bytes(file + name, file + size) == 0) return k_no_name;
    return file + name;
}

// Experience now minus the snapshot in g_field_experience_snapshot.
std::int32_t gain(int k) {
    return static_cast<std::int32_t>(game().characters[k].progress.experience) - g_field_experience_snapshot[k];
}

// Adds one pickup counter over the members who have a name; unnamed slots are left out.
std::int32_t sum_counter(int counter) {
    std::int32_t sum = 0;
    for (int k = 0; k < 3; ++k)
        if (named(k)) sum += g_field_player_records[k].pickup_counts[counter];
    return sum;
}

}  // namespace

// Picks the first screen that has something to show and ends with the totals. The party reload is
// requested after that, once any unlock names have been read and waited for.
void field_open_battle_results(void) {
    field_reset_menu_elements();
    g_field_results_wait_frames = k_open_wait;
    field_reset_input_repeat();
    if (g_field_progression_unlock_count != 0)
        open_unlock_list();
    else if (g_field_dialog_item_count != 0)
        field_open_item_list();
    else
        open_totals();
    field_request_party_reload(0);
}

// Returns 1 when the screens are skipped. Pending unlocks prevent that, so they are still shown;
// the closing mode set here lets field_update_battle_results_input finish once the reload has been
// read.
std::int32_t field_skip_battle_results(void) {
    if (sov_native_switch(SOV_SWITCH_SKIP_BATTLE_RESULTS) == 0 || g_field_progression_unlock_count != 0) return 0;
    field_reset_menu_elements();
    field_request_party_reload(0);
    g_field_dialog_screen_mode = FIELD_DIALOG_CLOSING;
    return 1;
}

void field_open_duel_results(void) {
    field_reset_input_repeat();
    field_request_party_reload(0);
    field_begin_duel_result();
}

void field_open_item_list(void) {
    g_field_dialog_screen_mode = FIELD_DIALOG_ITEMS;
    field_play_sound(k_open_sound, k_centre_pan);
    field_close_menu_elements();
    // One row for the heading plus one per item. The y below keeps the window centred on 112: 3
    // items give 4 rows, y 80 and height 64.
    const int m = (g_field_dialog_item_count + 1) & 15;
    field_claim_dialog_window(k_item_x, 8 * (14 - m), k_item_width, k_row * m, field_draw_item_list);
}

void field_update_battle_results_input(void) {
    // Closes without a press as soon as the party has been read.
    if (g_field_dialog_screen_mode == FIELD_DIALOG_CLOSING) {
        if (field_party_reload_reading() == 0) field_close_battle_results();
        return;
    }
    // A press during a window animation is dropped, not remembered.
    if (field_menu_elements_animating() || (g_pad_input & k_confirm) == 0) return;
    switch (g_field_dialog_screen_mode) {
    case FIELD_DIALOG_UNLOCKS:
        // With the skip switch on, the unlock list is the last screen shown.
        if (sov_native_switch(SOV_SWITCH_SKIP_BATTLE_RESULTS) != 0) {
            field_close_menu_elements();
            g_field_dialog_screen_mode = FIELD_DIALOG_CLOSING;
        } else if (g_field_dialog_item_count != 0) {
            field_open_item_list();
        } else {
            open_totals();
        }
        break;
    case FIELD_DIALOG_ITEMS: open_totals(); break;
    case FIELD_DIALOG_TOTALS:
        // The wait is counted down by field_draw_party_totals, so a press before it reaches 0 does
        // nothing.
        if (g_field_results_wait_frames == 0) field_close_battle_results();
        break;
    default: break;
    }
}

void field_close_battle_results(void) {
    g_field_text_session_active = 0;
    // Just the results pose is ended; another command keeps running.
    for (int k = 0; k < 3; ++k)
        if (active(k) && g_field_actors[k].command == k_command_results_pose) g_field_actors[k].command = 0;
    field_close_dialog_screen();
    // Unlike the pose, these bits are cleared for all three slots, active or not.
    for (int k = 0; k < 3; ++k) {
        g_field_object_states[k].flags = 0;
        g_field_object_states[k].contact &= ~field_contact_no_hit_test;
    }
    g_field_dialog_item_count = 0;
}

void field_draw_dialog_windows(FieldRenderHalf* render_half) { field_draw_menu_elements(render_half); }

// Places a window and returns it so that the caller can refine it, as open_unlock_list does with
// its height and scrolling.
FieldMenuElement* field_claim_dialog_window(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                            FieldMenuDrawFn draw) {
    FieldMenuElement* e = field_claim_menu_element();
    FieldMenuFields f = field_menu_fields(*e);
    f.step = 1;
    f.x = x;
    f.y = y;
    f.width = width;
    f.height = height;
    field_menu_set_fields(*e, f);
    e->draw = draw;
    return e;
}

std::uint8_t* field_draw_unlock_list(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y,
                                     std::int32_t viewport_height, FieldMenuElement*) {
    bool ability_header = false, technique_header = false;
    int row = 0;
    // Rows are 16 pixels high, so one starting at -15 still shows its last line. With y = 20 and a
    // viewport of 160, row 0 at -20 is left out, rows 1 to 11 are drawn, and row 12 at 172 is left
    // out.
    const auto visible = [&](int r) {
        const int at = r * k_row - y;
        return at >= -15 && at < viewport_height;
    };
    for (int i = 0; i < g_field_progression_unlock_count; ++i) {
        const std::int16_t entry = g_field_progression_unlocks[i];
        // A reference to the flag of this entry's kind: its heading appears above the first entry
        // of that kind and not again.
        bool& header = is_technique(entry) ? technique_header : ability_header;
        if (!header) {
            header = true;
            if (visible(row))
                cursor = text(cursor, ot, is_technique(entry) ? k_text_techniques : k_text_abilities, 32 - x,
                              row * k_row - y);
            // Rows are counted even when out of view; otherwise the later ones would shift while
            // scrolling.
            ++row;
        }
        if (visible(row))
            cursor = field_draw_text(cursor, ot, unlock_name(entry), k_style, 128 - x, row * k_row - y, k_centred);
        ++row;
    }
    return cursor;
}

std::uint8_t* field_draw_item_list(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y, std::int32_t,
                                   FieldMenuElement*) {
    cursor = text(cursor, ot, k_text_items, 32 - x, -y);
    for (int i = 0; i < g_field_dialog_item_count && i < FIELD_DIALOG_ITEM_CAPACITY; ++i) {
        // Row 0 is the heading, so item i stands one row lower.
        const int row_y = k_row * i + k_row - y;
        cursor = field_draw_text(cursor, ot, g_field_dialog_item_texts[i], k_style, 16 - x, row_y, k_left);
        // A quantity of 0 prints the text without a number.
        if (g_field_dialog_item_quantities[i] != 0)
            cursor = number(cursor, ot, g_field_dialog_item_quantities[i], 176 - x, row_y, k_right);
    }
    return cursor;
}

std::uint8_t* field_draw_party_totals(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y, std::int32_t,
                                      FieldMenuElement*) {
    // Drawing advances the wait, and just while the window is drawn with no offset in x or y.
    if (x == 0 && y == 0 && g_field_results_wait_frames != 0) {
        // The wait runs 4, 3, 2, 1 and reaches 0 when reading is over; until then it is put back
        // to 1 and the confirm press stays without effect.
        const std::int32_t was = g_field_results_wait_frames--;
        // The last frame of the wait holds until the party's packages have been read.
        if (was == 1 && field_party_reload_reading() != 0) g_field_results_wait_frames = 1;
    }
    cursor = text(cursor, ot, k_text_totals, 16 - x, -y);
    const int row_y = 16 - y;
    // The phases 3, 2 and 1 used on these screens keep the three animations from moving in step.
    const int k = frame(3);
    const int marker_x = g_field_marker_x_offsets[k] + 24 - x;
    const int marker_u = g_field_marker_u_offsets[k], marker_width = g_field_marker_widths[k];
    // Screen width and texture width are the same, so the marker is not stretched as its frames
    // change width.
    cursor = icon(cursor, ot, marker_x, 13 - y, marker_x + marker_width, 29 - y, marker_u, 128, marker_u + marker_width,
                  144);
    cursor = number(cursor, ot, sum_counter(2), 40 - x, row_y);
    cursor = text(cursor, ot, k_text_first_counter, 64 - x, row_y);
    // The table turns the animation step into a picture number; pictures are 8 pixels wide from u
    // 32, so number 2 covers u 48 to 56.
    const int s = g_field_small_icon_frames[frame(2)];
    cursor = icon(cursor, ot, 80 - x, row_y + 2, 88 - x, row_y + 10, 8 * s + 32, 120, 8 * s + 40, 128);
    cursor = number(cursor, ot, sum_counter(3), 96 - x, row_y);
    cursor = text(cursor, ot, k_text_second_counter, 128 - x, row_y);
    const auto earned = static_cast<std::int32_t>(game().money - g_field_money_snapshot);
    // The gain is right-aligned at 208, so larger sums grow to the left and leave the text at 240
    // alone.
    cursor = number(cursor, ot, earned, 208 - x, row_y, k_right);
    return text(cursor, ot, k_text_currency, 240 - x, row_y, k_right);
}

std::uint8_t* field_draw_experience_ranking(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x, std::int32_t y,
                                            std::int32_t, FieldMenuElement*) {
    cursor = text(cursor, ot, k_text_ranking, 16 - x, -y);
    std::array<int, 3> order{};
    int count = 0;
    // Collects the slots of named members; `count` marks how much of `order` is valid, and the
    // sort stops there.
    for (int k = 0; k < 3; ++k)
        if (named(k)) order[count++] = k;
    // Highest gain first; the stable sort leaves members with equal gains in slot order.
    std::stable_sort(order.begin(), order.begin() + count, [](int a, int b) { return gain(a) > gain(b); });
    const int t = k_blink[frame(1)];
    for (int r = 0; r < count; ++r) {
        const int k = order[r];
        // b is the bottom of the row: the first row's portrait fills 16 to 40, below the 16-pixel
        // heading, and each further row lies 28 lower.
        const int b = 40 - y + k_ranking_row * r;
        const FieldVec2s portrait{static_cast<std::int16_t>(24 - x), static_cast<std::int16_t>(b - 24)};
        // k is the member's slot, not the rank, so the portrait and the numbers of a row belong
        // together.
        cursor = field_emit_actor_portrait(cursor, ot, k, &portrait);
        cursor = icon(cursor, ot, 56 - x, b - 24, 68 - x, b, 12 * t + 32, 96, 12 * t + 44, 120);
        cursor = number(cursor, ot, g_field_player_records[k].pickup_counts[0], 72 - x, b - 16);
        cursor = text(cursor, ot, k_text_first_counter, 104 - x, b - 16);
        cursor = icon(cursor, ot, 120 - x, b - 16, 128 - x, b, (8 * t + 184) & 255, 64, (8 * t + 192) & 255, 80);
        cursor = number(cursor, ot, g_field_player_records[k].pickup_counts[1], 136 - x, b - 16);
        cursor = text(cursor, ot, k_text_second_counter, 168 - x, b - 16);
        cursor = number(cursor, ot, gain(k), 224 - x, b - 16, k_right);
    }
    return cursor;
}
