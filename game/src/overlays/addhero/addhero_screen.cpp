// The partner-hero screen: its start and frame, the list hooks of the add, and the return page.
#include "overlays/addhero/addhero.h"

#include <cstring>

#include "common/card_edition_layout.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "field/field_host.h"
#include "main/render_buffers.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/niki/card_transfer.h"

namespace {

// Runs a two-way hero transfer on one static card screen. Init binds the hooks, presets the result
// to 3 and builds the windows, so it must come before the first frame step. Each step then returns
// 0 until card_menu_update_frame reports the end, and g_addhero_result after that. In mode 0 the
// list hooks lead to added(), which copies the other save's hero over character 1. In mode 1 the
// list window draws k_page instead, whose callbacks write that character back into its origin
// save.
CardScreen s_screen;
GlyphCache s_glyphs;

const CardScreenServices& services() { return card_screen_services(); }
std::uint8_t* partner_record(void) {
    return reinterpret_cast<std::uint8_t*>(&card_transfer_running_game().characters[1]);
}

// Writes the field's own cancel global and leaves g_addhero_result alone, which still holds the 3
// preset by init when nothing was transferred.
void cancelled(CardScreen&) { g_field_addhero_cancel_result = 3; }

void cancel(CardScreen& s) {
    cancelled(s);
    services().play_sound(CARD_SOUND_REFUSED, 128);
    card_menu_close_all_elements(s);
}

void switch_slot(CardScreen&) { addhero_reset_state(); }

// Another game's save, of a tag the running game accepts.
bool accepts_row(CardScreen& s, std::int32_t) { return card_transfer_other_game(s); }

// The other save's hero becomes the partner; the running partner keeps whether the pad controls it.
void added(CardScreen&) {
    const auto* file = reinterpret_cast<const std::uint8_t*>(&g_addhero_save_file);
    std::uint8_t* partner = partner_record();
    // Read before the copy, because memcpy overwrites the whole partner record, info byte
    // included.
    const std::uint8_t pad = partner[SAVE_CHARACTER_INFO_AT] & SAVE_PAD_CONTROLLED;
    std::memcpy(partner, file + SAVE_AT_HERO_RECORD, SAVE_CHARACTER_BYTES);
    // The mask drops bit 7 of the incoming info byte before the kept flag is merged: 0x85 with pad
    // 0 becomes 0x05.
    partner[SAVE_CHARACTER_INFO_AT] = static_cast<std::uint8_t>((partner[SAVE_CHARACTER_INFO_AT] & 0x7F) | pad);
    SavedGameLayout& game = card_transfer_running_game();
    // These two ids name the save the partner came from; guest_origin() packs them for the return
    // page.
    game.guest_origin = {card_transfer_u16(file, SAVE_AT_GAME_ID), card_transfer_u16(file, SAVE_AT_SAVE_ID)};
    game.guest_loaded = 1;
    g_addhero_result = 1;
}

void second_dialog(CardScreen&, std::int32_t message) { addhero_open_exit_dialog(message); }

const CardDetailsStyle k_details = {CARD_COLOR_TEXT, CARD_TAGS_RUNNING_ANY,
                                    [](CardScreen& s, const std::uint8_t* game) {
                                        return card_transfer_save_note(s, game, false);
                                    }};

std::uint32_t guest_origin(void) {
    const SaveIdentity id = card_transfer_running_game().guest_origin;
    // The game id fills the low 16 bits and the save id the high ones: game 0x0002 and save 0x1234
    // give 0x12340002. The cast comes before the shift so that a save id with its top bit set does
    // not run into the sign bit of an int.
    return id.game_id | static_cast<std::uint32_t>(id.save_id) << 16;
}

// The partner goes back as the origin save's hero, controlled by the pad.
void store_partner(SaveFile& file) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&file);
    // Only the file buffer changes here. The running game's record stays whole until returned(),
    // so a failed write loses nothing.
    std::memcpy(bytes + SAVE_AT_HERO_RECORD, partner_record(), SAVE_CHARACTER_BYTES);
    bytes[SAVE_AT_HERO_RECORD + SAVE_CHARACTER_INFO_AT] |= SAVE_PAD_CONTROLLED;
}

// Only once the save is written does the running game let the partner go.
void returned(CardScreen&) {
    // Clears just the first byte of the record; the bytes after it keep their values.
    partner_record()[0] = 0;
    g_addhero_result = 2;
}

// Reached only through addhero_draw_transfer_status, so mode 0 never uses it. The lambda sets the
// screen's result to 3, while cancelled() marks the field's cancel global.
const CardTransferPage k_page = {
    guest_origin,
    55,
    54,
    store_partner,
    returned,
    [](CardScreen&) { g_addhero_result = 3; },
    cancelled,
    switch_slot,
};

void place(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
           CardMenuElementDrawFunc draw) {
    card_transfer_open_window(s_screen, index, x, y, w, h, draw);
}

}  // namespace

CardScreen& addhero_screen(void) { return s_screen; }

void addhero_reset_state(void) {
    card_transfer_switch_slot(s_screen);
    services().reset_input_repeat();
    // Clears the press that caused the switch, so code that reads the pad later in the same frame
    // does not act on it again.
    g_pad_input = 0;
}

void addhero_clear_elements(void) { card_menu_clear_elements(s_screen); }

void addhero_build_ui_elements(void) {
    CardKit& kit = s_screen.kit;
    kit.scroll_y = kit.scroll_target_y = kit.scroll_frames = kit.selected_row = 0;
    services().set_menu_frame_style(32);
    // Window indexes 2 and 3 mean different things in the two modes: 2 is the title in mode 0 but
    // the first slot label in mode 1. The return page draws in the list's own slot, so mode 1
    // needs three windows instead of five.
    if (s_screen.menu.mode == 0) {
        place(CARD_MENU_LIST, 28, 50, 264, 88, card_menu_draw_entry_list);
        card_element_set_flag(s_screen.menu.elements[CARD_MENU_LIST], true);  // with scroll arrows
        place(2, 36, 10, 240, 16, card_menu_draw_mode_title);
        place(3, 24 + CARD_SLOT0_LABEL_SHIFT, 30, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot0_label);
        place(4, 160, 30, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot1_label);
        place(5, 30, 142, 260, 52, addhero_draw_selected_entry_details);
    } else {
        place(CARD_MENU_LIST, 16, 97, 288, 44, addhero_draw_transfer_status);
        place(2, 24 + CARD_SLOT0_LABEL_SHIFT, 77, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot0_label);
        place(3, 160, 77, CARD_SLOT_LABEL_WIDTH, 16, card_menu_draw_card_slot1_label);
    }
}

// The order matters: the screen is bound before its hooks are filled in, and the windows are built
// last because their layout depends on the menu's mode. The work pointer is ignored, as the
// buffers are static.
void addhero_init_unchecked(void*, int mode) {
    CardScreen& s = s_screen;
    card_transfer_bind(s, CARD_SCREEN_PARTNER_HERO, "addhero", g_addhero_entry_file, &g_addhero_save_file);
    s.glyphs = &s_glyphs;
    s.hooks.cancel = cancel;
    s.hooks.switch_slot = switch_slot;
    s.hooks.accepts_row = accepts_row;
    s.hooks.save_loaded = added;
    s.hooks.second_dialog = second_dialog;
    // The default for any ending that neither adds nor returns a partner; added() and returned()
    // replace it with 1 or 2.
    g_addhero_result = 3;
    card_transfer_begin(s, mode);
    addhero_build_ui_elements();
}

void sov_native_addhero_init(void* work, int mode) { addhero_init_unchecked(work, mode); }

int addhero_state_step_unchecked(FieldRenderHalf* frame) {
    // The result is 1, 2 or 3 once init has run, so a 0 can only mean that the screen is still
    // running.
    return card_menu_update_frame(s_screen, *frame) ? g_addhero_result : 0;
}

int addhero_state_step(FieldRenderHalf* frame) {
    if (frame == nullptr || frame->primitive_cursor == nullptr)
        sov_native_field_fail("ADDHERO frame or cursor missing");
    const std::int16_t before = card_transfer_enter_frame(*frame);
    const int result = addhero_state_step_unchecked(frame);
    // Puts back the value that card_transfer_enter_frame returned, so a change to display_rect.y
    // lasts only for this step and the caller gets its own rectangle back.
    frame->display_rect.y = before;
    return result;
}

std::uint8_t* addhero_draw_transfer_status(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return card_transfer_draw_page(s_screen, k_page, ot, prim, xo, yo);
}

std::uint8_t* addhero_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return card_menu_draw_selected_details(s_screen, ot, prim, xo, yo, k_details);
}

void addhero_open_exit_dialog(int message) {
    card_transfer_open_second_dialog(s_screen, addhero_draw_exit_dialog, message);
}

std::uint8_t* addhero_draw_exit_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    // Input is read inside the draw function: either confirm button sets the result to 3. The
    // screen does not end here; the value is reported when card_menu_update_frame says it has
    // finished.
    if ((g_pad_input & (CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT)) != 0) g_addhero_result = 3;
    return card_menu_draw_save_status_dialog(ot, prim, xo, yo);
}
