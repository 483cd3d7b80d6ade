// The help line at the bottom of the menu, split in two when it is too wide, the menu's text
// tables, and the one- and two-line message windows.
#include <cstring>

#include "common/script_shared_globals.h"
#include "gpu/draw_hooks.h"
#include "overlays/field/field_world.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_frame.h"
#include "remaster/remaster_text.h"
#include "remaster/remaster_text_glyphs.h"

namespace {

constexpr std::uint8_t k_empty_text[1] = {0};
constexpr int k_text_tables = 34;
constexpr int k_help_colour = 0;
constexpr int k_help_y = 202, k_help_first_y = 196, k_help_second_y = 208;
// The HD text hook draws on the baseline, 10 lower.
constexpr int k_hd_baseline = 10;
// Help texts this long or longer stay one line.
constexpr std::size_t k_split_limit = 256;
constexpr std::uint8_t k_space = 0x20;
constexpr std::uint32_t k_close_buttons = 0x260;
// Help lines centre on x 160 and split past 300 pixels; beside the remastered menu columns they
// start at x 71 and split past 291, or on the Japanese disc centre on x 212.
constexpr int k_help_x = 160, k_help_limit = 300;
constexpr int k_columns_help_x = SOV_JP ? 212 : 71;
constexpr int k_columns_help_align = SOV_JP ? 2 : 0;
constexpr int k_columns_help_limit = SOV_JP ? 300 : 291;

bool revised_texts(void) { return g_menu_state_ptr != nullptr && g_menu_state_ptr != g_menu_state_data; }

// Bytes of the character at `text`: 0x19-0x1F lead two-byte codes, 0x1F hi (hi 0x20 or more) a
// three-byte one while a remastered language supplies the texts.
std::size_t char_bytes(const std::uint8_t* text) {
    if (text[0] < 0x19 || text[0] > 0x1F) return 1;
    if (text[0] == 0x1F && text[1] >= 0x20 && sov_native_text_in_use() != 0) return text[2] == 0 ? 2 : 3;
    return 2;
}

// The byte length of a text, a code's second byte never ending it; at most `limit`.
std::size_t text_bytes(const std::uint8_t* text, std::size_t limit) {
    std::size_t n = 0;
    while (n < limit && text[n] != 0) n += char_bytes(text + n);
    return n < limit ? n : limit;
}

int glyph_width(std::uint8_t* scratch, const std::uint8_t* text) {
    const int count = field_text_build_sprites(scratch, text, k_help_colour);
    int width = 0;
    for (int i = 0; i < count; ++i) width += reinterpret_cast<const SPRT*>(scratch + i * sizeof(SPRT))->w;
    return width;
}

std::uint8_t* help_line(std::uint8_t* cursor, OT_TYPE* ot, const std::uint8_t* text, int x, int y, int align) {
    if (sov_draw_menu_hd() != 0) {
        std::uint8_t* at = cursor;
        SPRT* marker = screen_take<SPRT>(at);
        SetSprt(marker);
        marker->r0 = marker->g0 = marker->b0 = 0x80;
        if (sov_draw_menu_text(screen_code(marker), reinterpret_cast<const char*>(text), k_help_colour, x,
                               y + k_hd_baseline, align, 0, 0) != 0) {
            AddPrim(ot, marker);
            return at;
        }
    }
    return field_draw_text(cursor, ot, text, k_help_colour, x, y, align);
}

// Where a wide help text is cut: the space nearest its middle (the earlier on a tie), else the
// first character boundary at or past the middle. Returns the cut and whether a space is skipped.
std::size_t split_at(const std::uint8_t* text, std::size_t length, bool* skip_space) {
    const std::size_t half = length / 2;
    std::size_t best = 0, best_distance = 0;
    bool found = false;
    std::size_t boundary = length;
    for (std::size_t i = 0; i < length; i += char_bytes(text + i)) {
        if (boundary == length && i >= half) boundary = i;
        if (i == 0 || text[i] != k_space) continue;
        const std::size_t distance = i > half ? i - half : half - i;
        if (!found || distance < best_distance) {
            best = i;
            best_distance = distance;
            found = true;
        }
    }
    *skip_space = found;
    return found ? best : boundary;
}

std::uint8_t* message(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim, MenuViewPos* origin, std::int32_t active,
                      bool two_lines) {
    if (active != 0 && (g_pad_input & k_close_buttons) != 0) {
        state->active = MENU_SLOT_FREE;
        menu_update_active_slot();
        menu_play_se(MENU_SOUND_MOVE, menu_sound_volume);
    }
    const int x = 136 - origin->x;
    prim = hd_text_draw(prim, ot, g_menu_message_line1, 1, x, -origin->y, 2);
    if (two_lines) prim = hd_text_draw(prim, ot, g_menu_message_line2, 1, x, 16 - origin->y, 2);
    return prim;
}

}  // namespace

const std::uint8_t* menu_text(int table, int entry) {
    const std::uint8_t* block = g_menu_state_ptr != nullptr ? g_menu_state_ptr : g_menu_state_data;
    if (table < 0 || table >= k_text_tables || entry < 0) return k_empty_text;
    // The image's own block is checked against its size; a revised block comes whole from its reader.
    const bool own = block == g_menu_state_data;
    std::int32_t table_offset;
    std::memcpy(&table_offset, block + 4 + 4 * table, sizeof table_offset);
    const std::size_t limit = menu_text_block_bytes;
    if (own && (table_offset < 0 || static_cast<std::size_t>(table_offset) + 2 * (entry + 1) > limit))
        return k_empty_text;
    std::uint16_t offset;
    std::memcpy(&offset, block + table_offset + 2 * entry, sizeof offset);
    if (own && static_cast<std::size_t>(table_offset) + offset >= limit) return k_empty_text;
    return block + table_offset + offset;
}

std::uint8_t* menu_draw_help(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, const std::uint8_t* text) {
    if (text == nullptr) return packet_cursor;
    const bool columns = sov_draw_menu_columns() != 0;
    std::uint8_t* cursor = packet_cursor;
    if (!columns && !revised_texts()) {
        cursor = help_line(cursor, ot_entry, text, k_help_x, k_help_y, 2);
    } else if (text[0] != 0) {
        const int x = columns ? k_columns_help_x : k_help_x;
        const int align = columns ? k_columns_help_align : 2;
        const int limit = columns ? k_columns_help_limit : k_help_limit;
        const std::size_t length = text_bytes(text, k_split_limit);
        if (glyph_width(cursor, text) <= limit || length >= k_split_limit) {
            cursor = help_line(cursor, ot_entry, text, x, k_help_y, align);
        } else {
            bool skip_space = false;
            const std::size_t cut = split_at(text, length, &skip_space);
            std::uint8_t first[k_split_limit] = {};
            std::uint8_t second[k_split_limit] = {};
            std::memcpy(first, text, cut);
            const std::size_t rest = cut + (skip_space ? 1 : 0);
            std::memcpy(second, text + rest, length - rest);
            cursor = help_line(cursor, ot_entry, first, x, k_help_first_y, align);
            cursor = help_line(cursor, ot_entry, second, x, k_help_second_y, align);
        }
    }
    menu_draw::draw_mode(cursor, ot_entry, menu_draw::font_draw_mode_word);
    return cursor;
}

void menu_show_message(std::int32_t message_id) {
    g_menu_message_line1 = const_cast<std::uint8_t*>(menu_text(1, message_id));
    for (int i = 1; i < menu_slot_count; ++i) g_menu_slots[i].active = MENU_SLOT_FREE;
    g_menu_pending_item_row = 255;
    MenuSlot& slot = g_menu_slots[0];
    slot.active = MENU_SLOT_OPEN;
    slot.index = 0;
    slot.anim_frame = 5;
    slot.x = 16;
    slot.y = 96;
    slot.w = 288;
    slot.h = 32;
    slot.navigation = menu_nav::with_ot_entry(menu_nav::with_count(0, 1), 3);
    slot.has_title = 0;
    slot.lerp_steps = 0;
    slot.tick_cb = nullptr;
    slot.content_cb = menu_message_callback;
    g_active_slot = 0;
    g_menu_item_nav_entries[0] = 0;
    g_menu_draw_early_out = 1;
}

std::uint8_t* menu_message_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                    MenuViewPos* view_origin, std::int32_t active) {
    return message(ot, state, prim_buf, view_origin, active, false);
}

std::uint8_t* menu_two_line_message_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                             MenuViewPos* view_origin, std::int32_t active) {
    return message(ot, state, prim_buf, view_origin, active, true);
}
