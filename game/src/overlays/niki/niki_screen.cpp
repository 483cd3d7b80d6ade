// The item-exchange screen's start, frame, list hooks and details window.
#include "overlays/niki/niki.h"

#include <cstring>

#include "common/card_edition_layout.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "field/field_host.h"
#include "gpu/draw_hooks.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/niki/card_transfer.h"

namespace {

// The hooks and entry points below work on this one static object, so settings from an earlier
// opening of the screen persist until niki_init and niki_build_ui_elements write them again.
CardScreen s_screen;
GlyphCache s_glyphs;

const CardScreenServices& services() { return card_screen_services(); }

void cancel(CardScreen& s) {
    g_field_niki_addhero_state = 3;
    services().play_sound(CARD_SOUND_REFUSED, 128);
    card_menu_close_all_elements(s);
}

void switch_slot(CardScreen&) { niki_switch_card_slot(); }

// Only another game's save holding pending items, of a tag the running game accepts.
bool accepts_row(CardScreen& s, std::int32_t) {
    return card_transfer_other_game(s) && card_screen_header(s)[SAVE_AT_PENDING_COUNT] != 0;
}

// Runs as the save_loaded hook and reads g_niki_save_blob, the buffer niki_init binds to the
// screen. What the field needs is copied out into g_field_ globals: the partner's ids, the card
// slot, the save path and the pending items.
void collected(CardScreen& s) {
    const std::uint8_t* file = g_niki_save_blob.bytes;
    g_field_niki_state = 1;
    g_field_niki_partner_game_id = card_transfer_u16(file, SAVE_AT_GAME_ID);
    g_field_niki_partner_save_id = card_transfer_u16(file, SAVE_AT_SAVE_ID);
    g_field_niki_card_slot = s.kit.slot;
    // The copy has a fixed length, so a destination of another size would be overrun or left
    // partly stale; the build stops instead.
    static_assert(sizeof g_field_niki_save_path == CARD_PATH_BYTES);
    std::memcpy(g_field_niki_save_path, s.kit.selected_save_path, CARD_PATH_BYTES);
    // A path that fills the whole buffer would arrive without a terminator, so the last byte is
    // forced to zero.
    g_field_niki_save_path[CARD_PATH_BYTES - 1] = '\0';
    // The item block is copied whole, whatever the pending count says.
    sov_native_save_copy(file + SAVE_AT_PENDING_ITEMS, g_field_shared_items, SAVE_PENDING_ITEM_BYTES);
}

void second_dialog(CardScreen&, std::int32_t message) { niki_open_secondary_status_dialog(message); }

const std::uint8_t* save_note(CardScreen& s, const std::uint8_t* game) {
    return card_transfer_save_note(s, game, true);
}

// niki_row_note tests the same tag set and uses the same save_note, so the details window and the
// list row agree about a save; change them together.
const CardDetailsStyle k_details = {CARD_COLOR_TEXT, CARD_TAGS_RUNNING_ANY, save_note};

void place(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
           CardMenuElementDrawFunc draw) {
    card_transfer_open_window(s_screen, index, x, y, w, h, draw);
}

}  // namespace

CardScreen& niki_screen(void) { return s_screen; }

void niki_switch_card_slot(void) { card_transfer_switch_slot(s_screen); }

void niki_build_ui_elements(void) {
    CardKit& kit = s_screen.kit;
    // With position and target equal and no frames left, no scroll from an earlier opening carries
    // on, and the selection starts at the first row.
    kit.scroll_y = kit.scroll_target_y = kit.scroll_frames = kit.selected_row = 0;
    services().set_menu_frame_style(32);
    // The mode comes from the screen object, so niki_init calls this only after
    // card_transfer_begin has received the mode.
    if (s_screen.menu.mode == 0) {
        const bool hd = services().cards_on() != 0;
        place(CARD_MENU_LIST, 28, 50, 264, 88, card_menu_draw_entry_list);
        place(2, hd ? 40 : 36, hd ? 6 : 10, 240, 16, card_menu_draw_mode_title);
        // The list covers y 50 to 138. The slot labels sit above it at y 30, or below it at y 186
        // when the cards service is on.
        place(3, (hd ? 28 : 24) + CARD_SLOT0_LABEL_SHIFT, hd ? 186 : 30, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot0_label);
        place(4, hd ? 164 : 160, hd ? 186 : 30, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot1_label);
        place(5, 30, 142, 260, 52, niki_draw_selected_entry_details);
    } else {
        place(CARD_MENU_LIST, 16, 97, 288, 44, niki_draw_state_page);
        // Element numbers have no fixed meaning across modes: 2 is the title in mode 0 but the
        // first slot label here, and 4 and 5 are not placed.
        place(2, 24 + CARD_SLOT0_LABEL_SHIFT, 77, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot0_label);
        place(3, 160, 77, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot1_label);
    }
}

void niki_init(void*, int mode) {
    // Only mode 0 begins card drawing; niki_update_frame_unchecked ends it in the frame where the
    // menu reports that it has finished.
    if (mode == 0)
        sov_draw_cards_begin();
    else
        sov_draw_cards_end();
    CardScreen& s = s_screen;
    card_transfer_bind(s, CARD_SCREEN_ITEM_EXCHANGE, "niki", g_niki_entry_file, &g_niki_save_blob.file);
    s.glyphs = &s_glyphs;
    // The hooks are filled in after the bind and before card_transfer_begin, so they are in place
    // once the screen starts.
    s.hooks.cancel = cancel;
    s.hooks.switch_slot = switch_slot;
    s.hooks.accepts_row = accepts_row;
    s.hooks.save_loaded = collected;
    s.hooks.second_dialog = second_dialog;
    s.hooks.window_frame = niki_draw_element_frame;
    s.hooks.row_note = [](CardScreen&, std::int32_t row) { return niki_row_note(row); };
    card_transfer_begin(s, mode);
    niki_build_ui_elements();
}

// Dereferences the frame without a test, so the caller must pass a valid one; niki_update_frame
// makes that check first.
int niki_update_frame_unchecked(FieldRenderHalf* frame) {
    const std::int32_t ended = card_menu_update_frame(s_screen, *frame);
    if (ended) sov_draw_cards_end();
    return ended;
}

int niki_update_frame(FieldRenderHalf* frame) {
    if (frame == nullptr || frame->primitive_cursor == nullptr)
        sov_native_field_fail("NIKI frame or cursor missing");
    // The call returns the y value that is written back to display_rect after the update, so a
    // change made for this screen's frame does not outlast it, even when the screen ends.
    const std::int16_t before = card_transfer_enter_frame(*frame);
    const int ended = niki_update_frame_unchecked(frame);
    frame->display_rect.y = before;
    return ended;
}

std::uint8_t* niki_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return card_menu_draw_selected_details(s_screen, ot, prim, xo, yo, k_details);
}

std::uint8_t* niki_draw_element_frame(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                      std::int32_t h, std::int32_t display_y, std::int32_t modal) {
    return card_menu_draw_list_frame(s_screen, prim, ot, x, y, w, h, display_y, modal);
}

const std::uint8_t* niki_row_note(int row) {
    const CardKit& kit = s_screen.kit;
    // The header accessor takes no row: it describes one save at a time. A note is therefore given
    // only for the selected row, once its header has been read and no scan is running; any other
    // row gets null.
    if (row != kit.selected_row || kit.selection_status != CARD_SELECTION_HEADER_READ || kit.entry_scan_active != 0 ||
        kit.entry_state > CARD_ENTRY_LIST_LIMIT || !card_transfer_is_this_games_save(s_screen, row))
        return nullptr;
    const std::uint8_t* game = card_screen_header(s_screen) + offsetof(SaveFile, saved_game);
    // A save whose compatibility tag is refused shows text 42 in place of its usual note.
    if (!card_tag_accepted(CARD_TAGS_RUNNING_ANY, game[offsetof(SavedGameLayout, compatibility_tag)]))
        return card_text(s_screen, 42);
    return save_note(s_screen, game);
}
