// The card list as four HD rows of the remastered edition's card art: each row's save summary is
// read from the save's first 640 bytes once, when the row's name or slot changes.
#include <cstdio>
#include <cstring>

#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"

namespace {

// Vertical step between places: the four places start at 0, 35, 70 and 105, and the offsets inside
// a place are added to that.
constexpr std::int32_t k_place_height = 35;
// Play time counts 60 frames a second, so an hour is 60 * 60 * 60 = 216000 and a minute 3600.
constexpr std::int32_t k_frames_per_hour = 216000;
constexpr std::int32_t k_frames_per_minute = 3600;
constexpr std::size_t k_saved_game = offsetof(SaveFile, saved_game);
constexpr std::uint8_t k_any_game = 255;
constexpr std::size_t k_row_text_bytes = 64;

const CardScreenServices& services() { return card_screen_services(); }

// Copies the bytes because a field inside the file buffer need not be aligned for a 32-bit load;
// the value is taken in the host's byte order.
std::uint32_t read32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Fills the cached summary of entry r. The slot and name are the cache key, so the file is opened
// only when one of them differs from the last call. The caller must pass an r that is below the
// current row count.
void refresh_row(CardScreen& s, std::int32_t r) {
    CardMenuRowSummary& row = s.menu.rows[r];
    const std::int32_t slot = s.kit.slot == 1 ? 1 : 0;
    const char* name = s.kit.entries[slot][r].name;
    // The comparison is bounded by the field's width because the name is copied below without
    // adding a terminator.
    if (row.slot == slot && std::strncmp(row.name, name, sizeof row.name) == 0) return;
    // The key is stored before the checks that can fail. A foreign entry, a failed read or a wrong
    // tag therefore leaves a blank summary with `known` at 0, and the file is not tried again on
    // the next frame.
    row = {};
    std::memcpy(row.name, name, sizeof row.name);
    row.slot = slot;
    if (!card_name_has_prefix(name, s.kit.names.save_prefix, CARD_PREFIX_COMPARED)) return;
    char path[CARD_PATH_BYTES];
    card_slot_path(path, slot, name, sizeof row.name);
    // A short read counts as a failure. `row_file` is one buffer shared by the rows, so what is
    // needed from it must be copied into `row` before the next row is refreshed.
    if (card_file_services().peek(path, s.menu.row_file, CARD_HEADER_READ_BYTES) != CARD_HEADER_READ_BYTES) return;
    const std::uint8_t* game = s.menu.row_file + k_saved_game;
    // A save is shown when its tag equals the running game's tag or is 255, which matches whatever
    // that tag is.
    const std::uint8_t tag = game[offsetof(SavedGameLayout, compatibility_tag)];
    if (tag != k_any_game && tag != g_save_compatibility_tag) return;
    row.known = 1;
    // The top 7 bits of the spawn word, so 0x02000000 gives 1. Drawing only tells zero from
    // nonzero.
    row.hero = static_cast<std::int32_t>(read32(game + offsetof(SavedGameLayout, spawn)) >> 25);
    row.play_time = static_cast<std::int32_t>(read32(game + offsetof(SavedGameLayout, play_time)));
    // The low 18 bits of the location word, used later as an index into the location names.
    row.land = static_cast<std::int32_t>(read32(game + offsetof(SavedGameLayout, location)) & 0x3FFFF);
    // Copies one byte less than the field holds so that the terminator always fits, even when the
    // stored name fills its space.
    std::memcpy(row.player, game + offsetof(SavedGameLayout, summary_name), sizeof row.player - 1);
    row.player[sizeof row.player - 1] = '\0';
}

// One HD text, or the field's text 10 pixels higher (colour 4, outlined) when the HD side refuses it.
std::uint8_t* row_text(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t x, std::int32_t y,
                       std::int32_t align) {
    // On refusal `prim` has not moved, so the fallback text is built over the packet that was
    // offered.
    const CardHdRequest hd = card_hd_text(prim, ot, text, x, y, align, SOV_CARDS_TEXT_ROW);
    if (hd.accepted) return hd.next;
    return services().draw_text(prim, ot, text, CARD_COLOR_TEXT, x, y - 10, align | CARD_TEXT_OUTLINE);
}

std::uint8_t* picture(std::uint8_t* prim, u_long* ot, std::int32_t which, std::int32_t x, std::int32_t y,
                      std::int32_t w, std::int32_t h) {
    // card_hd_packet takes `prim` by reference and moves it past the sprite, so the value returned
    // below is already the next free position.
    std::uint32_t* code = card_hd_packet(prim, ot, x, y, w, h);
    services().cards_picture(code, which, x, y, w, h);
    return prim;
}

// Card text 23, a space unless it ends with one, and the save number with at least two digits.
void numbered_label(const std::uint8_t* label, std::int32_t number, std::uint8_t (&out)[k_row_text_bytes]) {
    // The label is cut at 48 bytes, which leaves 16 for the space, the number and the terminator.
    // A label "No" with number 7 becomes "No 07"; "No " gives the same, as no second space is
    // added.
    const std::size_t n = strnlen(reinterpret_cast<const char*>(label), k_row_text_bytes - 16);
    std::memcpy(out, label, n);
    std::size_t at = n;
    if (n == 0 || label[n - 1] != ' ') out[at++] = ' ';
    std::snprintf(reinterpret_cast<char*>(out + at), k_row_text_bytes - at, "%02d", number);
}

// Draws one place of the list. `r` is the entry's index in the whole list and `y` the offset of
// the place on screen; an `r` at or past `rows` is an empty place that gets at most the dark band.
std::uint8_t* draw_place(CardScreen& s, std::uint8_t* prim, u_long* ot, std::int32_t r, std::int32_t rows,
                         std::int32_t y) {
    const std::int32_t slot = s.kit.slot == 1 ? 1 : 0;
    if (r < rows) {
        refresh_row(s, r);
        const char* name = s.kit.entries[slot][r].name;
        const std::int32_t rank = s.kit.entry_ranks[r];
        // A negative rank means the entry has no save number, so a text for its kind is shown
        // instead; 4 is the one used when neither prefix matches.
        if (rank < 0) {
            std::int32_t kind = 4;
            if (card_name_has_prefix(name, s.kit.names.pocketstation_prefix, CARD_PREFIX_COMPARED))
                kind = 29;
            else if (card_name_has_prefix(name, s.kit.names.new_save_prefix, CARD_NEW_SAVE_COMPARED))
                kind = 10;
            prim = row_text(prim, ot, card_text(s, kind), 81, y + 60, CARD_ALIGN_LEFT);
        } else {
            std::uint8_t label[k_row_text_bytes] = {};
            numbered_label(card_text(s, 23), s.kit.entry_suffix_values[r], label);
            prim = row_text(prim, ot, label, 24, y + 60, CARD_ALIGN_RIGHT);
            // The last rank is tested first. With five ranked saves, rank 4 gets text 27, ranks 0
            // and 1 get 28, and 2 and 3 get nothing; a single save has rank 0 and gets 27.
            const std::int32_t age = rank == s.kit.rank_count - 1 ? 27 : rank <= 1 ? 28 : -1;
            if (age >= 0) prim = row_text(prim, ot, card_text(s, age), 303, y + 50, CARD_ALIGN_RIGHT);
            if (card_entry_mark(name) == '+')
                prim = row_text(prim, ot, card_text(s, 88), 303, y + 66, CARD_ALIGN_RIGHT);
        }
        const CardMenuRowSummary& row = s.menu.rows[r];
        // Without a summary the row still has its label and marks; only time, place, player name
        // and face are left out.
        if (row.known) {
            const std::int32_t hours = row.play_time / k_frames_per_hour;
            // Total minutes less those already counted as hours: 450000 frames are 2 hours and 125
            // minutes in total, so 125 - 120 = 5 and the text is "02:05".
            const std::int32_t minutes = row.play_time / k_frames_per_minute - hours * 60;
            char time[k_row_text_bytes];
            std::snprintf(time, sizeof time, "%02d:%02d", hours, minutes);
            prim = row_text(prim, ot, reinterpret_cast<const std::uint8_t*>(time), 81, y + 50, CARD_ALIGN_LEFT);
            // The lookup hands the table back unchanged, so card_menu_text treats it as the
            // image's own and checks its size. A location number from a save that lies past the
            // table gives an empty text.
            prim = row_text(prim, ot, card_menu_text(s.location_names, [](const void* t) { return t; }, row.land), 140,
                            y + 50, CARD_ALIGN_LEFT);
            prim = row_text(prim, ot, reinterpret_cast<const std::uint8_t*>(row.player), 81, y + 66, CARD_ALIGN_LEFT);
            prim = picture(prim, ot, row.hero == 0 ? SOV_CARDS_FACE_HERO : SOV_CARDS_FACE_HEROINE, 26, y + 40, 31, 31);
        }
        // The hook is optional, and may return null for a row that has no note.
        const std::uint8_t* note = s.hooks.row_note ? s.hooks.row_note(s, r) : nullptr;
        if (note != nullptr) prim = row_text(prim, ot, note, 140, y + 66, CARD_ALIGN_LEFT);
    }
    // Selection wins over the band. The band goes by the entry's index, not the place, so it moves
    // with the entries when the list scrolls.
    if (r == s.kit.selected_row && r < rows)
        prim = picture(prim, ot, SOV_CARDS_ROW_SELECTED, -9, y + 38, 344, k_place_height);
    else if (r % 2 == 1)
        prim = picture(prim, ot, SOV_CARDS_ROW_DARK, -9, y + 38, 344, k_place_height);
    return prim;
}

}  // namespace

// Draws the visible part of the list and stores the new primitive cursor. The first visible row is
// kept in `rows_top` between calls and adjusted here to follow the selection.
void card_menu_draw_hd_list(CardScreen& s, FieldRenderHalf& render) {
    u_long* ot = reinterpret_cast<u_long*>(render.ordering_table);
    std::uint8_t* prim = render.primitive_cursor;
    const std::int32_t state = s.kit.entry_state;
    // `entry_state` is a row count only from 1 to the limit; other values are treated as no rows,
    // as is a list whose scan is still running.
    const std::int32_t rows = state >= 1 && state <= CARD_ENTRY_LIST_LIMIT && s.kit.entry_scan_active == 0 ? state : 0;
    // Slot -1 matches neither 0 nor 1, so the next refresh reads the files again. Without this, a
    // save rewritten under the same name would keep its old summary after a rescan.
    if (rows == 0)
        for (CardMenuRowSummary& row : s.menu.rows) row.slot = -1;
    std::int32_t& top = s.menu.rows_top;
    const std::int32_t selected = s.kit.selected_row;
    // Moves the window just far enough to include the selection: with top 2 and row 6 selected,
    // top becomes 3.
    if (selected < top) top = selected;
    if (selected >= top + CARD_HD_PLACES) top = selected - (CARD_HD_PLACES - 1);
    // Largest first row that still fills the four places: 6 for ten rows, 0 for four or fewer. A
    // list that has shrunk is pulled back by this limit.
    const std::int32_t last_top = rows < CARD_HD_PLACES + 1 ? 0 : rows - CARD_HD_PLACES;
    if (top > last_top) top = last_top;
    // Guards the row index against a negative selection, which the first test would have copied
    // into `top`.
    if (top < 0) top = 0;
    for (std::int32_t i = 0; i < CARD_HD_PLACES; ++i) prim = draw_place(s, prim, ot, top + i, rows, i * k_place_height);
    if (top > 0) prim = picture(prim, ot, SOV_CARDS_ARROW_UP, 152, 28, 16, 9);
    if (top + CARD_HD_PLACES < rows) prim = picture(prim, ot, SOV_CARDS_ARROW_DOWN, 152, 177, 16, 9);
    if (s.kind != CARD_SCREEN_CONTINUE) {
        // Linked last because AddPrim puts a primitive ahead of those already in its entry, so the
        // background is drawn first and the rows lie over it.
        std::uint32_t* code = card_hd_packet(prim, ot, 0, 0, 320, 224);
        services().cards_background(code, 32, 1);
    }
    // Later drawing in this frame starts from this cursor; leaving it unchanged would let that
    // drawing overwrite the packets linked above.
    render.primitive_cursor = prim;
}
