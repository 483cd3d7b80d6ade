/*
 * Answers yes-or-no questions about the save screen and the continue screen by reading the game's
 * own records, which it leaves unchanged. The screen tests check g_field_modal_state or
 * g_game_state along with the list and window states. The bare cursor and answer tests don't, so
 * they mean something only beside a test that does. Two things are kept between calls: a count
 * shared by the "looked at" tests, and a flag that note_continue_screen must keep up to date, or
 * save_listed stays false.
 */
#include "demo/save/save_predicates.h"

#include <cstdint>

#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_steps.h"
#include "main/game_state.h"
#include "overlays/carda/carda_private.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/field/ui/field_pad_input.h"

namespace save_script {

namespace {

CardScreen& carda(void) { return carda_screen().card.screen; }
const CardMenuElement& carda_modal(void) { return carda().menu.elements[CARD_MENU_MODAL]; }
// The screen's windows share one menu element, so its open state can't tell the question from the
// notice; the draw function it holds does.
bool carda_window_open(CardMenuElementDrawFunc draw) {
    return g_field_modal_state == FIELD_MODAL_CARDA && card_element_state(carda_modal()) == CARD_ELEMENT_OPEN &&
           carda_modal().draw == draw;
}

}  // namespace

bool carda_listed(void) {
    const CardScreen& s = carda();
    return g_field_modal_state == FIELD_MODAL_CARDA && s.kit.entry_state > 0 && s.kit.entry_state <= 15 &&
           card_element_state(s.menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN &&
           card_element_state(carda_modal()) == CARD_ELEMENT_FREE && s.kit.io_busy == 0 && s.kit.entry_scan_active == 0;
}
bool carda_listed_on_card_1(void) { return carda_listed() && carda().kit.slot == 0; }
// Unlike carda_listed, this leaves io_busy and entry_scan_active out, so it can hold while the
// card is still being accessed.
bool carda_card_error(void) {
    const CardScreen& s = carda();
    return g_field_modal_state == FIELD_MODAL_CARDA && s.kit.slot == 1 && s.kit.entry_state == CARD_ENTRY_ACCESS_FAILED &&
           card_element_state(s.menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN &&
           card_element_state(carda_modal()) == CARD_ELEMENT_FREE;
}
bool carda_on_new_save(void) {
    const CardScreen& s = carda();
    const std::int32_t row = s.kit.selected_row;
    // The range test must come first: a row of -1 or CARD_LIST_ROWS ends here as false instead of
    // indexing outside entries. Any slot other than 1 reads the first card's entries.
    return row >= 0 && row < CARD_LIST_ROWS &&
           card_name_has_prefix(s.kit.entries[s.kit.slot == 1 ? 1 : 0][row].name, s.kit.names.new_save_prefix,
                                CARD_NEW_SAVE_COMPARED);
}
bool carda_listed_on_new_save(void) { return carda_listed() && carda_on_new_save(); }
bool save_prompt_open(void) { return carda_window_open(carda_draw_save_prompt); }
// A choice_toggle of 0 is Yes. The value is read whether or not a question is open, hence the
// pairing in save_prompt_on_yes.
bool carda_prompt_on_yes(void) { return carda().menu.choice_toggle == 0; }
bool save_prompt_on_yes(void) { return save_prompt_open() && carda_prompt_on_yes(); }
bool save_written(void) { return carda_window_open(carda_draw_save_complete); }
bool after_notice(void) { return carda_listed(); }
bool carda_closed(void) { return g_field_modal_state != FIELD_MODAL_CARDA; }

namespace {

// Pad reads a screen is looked at once it shows what is waited for.
constexpr int k_look_reads = 30;
// One count serves every "looked at" test, and only a false reading sets it back to zero. Polling
// two of them in turn would mix their counts.
int s_looked = 0;
// Needs an unbroken run of true readings: with k_look_reads at 30, the 31st in a row is the first
// to return true, and one false reading starts the count over.
bool look(bool showing) {
    if (!showing) {
        s_looked = 0;
        return false;
    }
    return ++s_looked > k_look_reads;
}

}  // namespace

bool carda_card_error_looked_at(void) { return look(carda_card_error()); }
bool carda_save_looked_at(void) {
    return look(carda_listed() && carda().kit.selection_status == CARD_SELECTION_HEADER_READ &&
                carda().kit.selected_entry_extended == 1);
}

namespace {

CardScreen& cload(void) { return cload_screen(); }
const CardMenuElement& cload_modal(void) { return cload().menu.elements[CARD_MENU_MODAL]; }
bool s_cload_read_seen = false;
std::uint32_t s_state = 0xFFFFFFFF;

}  // namespace

void note_continue_screen(void) {
    // The flag is cleared before the unread test below, so a call that first sees the load menu
    // with its entries unread can still set it. The other order would lose that reading.
    if (g_game_state != s_state) {
        s_state = g_game_state;
        s_cload_read_seen = false;
    }
    if (g_game_state == GAME_STATE_LOAD_MENU && cload().kit.entry_state == CARD_ENTRY_UNREAD) s_cload_read_seen = true;
}

// s_cload_read_seen keeps out a list left from an earlier visit, which could otherwise pass the
// remaining tests before the card is read again.
bool save_listed(void) {
    const CardScreen& s = cload();
    const CardMenuElement& list = s.menu.elements[CARD_MENU_LIST];
    return g_game_state == GAME_STATE_LOAD_MENU && s_cload_read_seen && s.kit.entry_state > 0 && s.kit.entry_state <= 15 &&
           s.kit.selection_status == CARD_SELECTION_HEADER_READ && card_element_state(list) == CARD_ELEMENT_OPEN &&
           card_element_state(cload_modal()) == CARD_ELEMENT_FREE && s.kit.io_busy == 0;
}
namespace {
bool continue_on_card_2(std::int32_t state) {
    const CardScreen& s = cload();
    return g_game_state == GAME_STATE_LOAD_MENU && s.kit.slot == 1 && s.kit.entry_state == state &&
           card_element_state(s.menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN &&
           card_element_state(cload_modal()) == CARD_ELEMENT_FREE;
}
}  // namespace
bool continue_card_error(void) { return continue_on_card_2(CARD_ENTRY_ACCESS_FAILED); }
bool continue_no_card(void) { return continue_on_card_2(CARD_ENTRY_CARD_ERROR); }
bool save_listed_on_card_1(void) { return save_listed() && cload().kit.slot == 0; }
bool load_prompt_open(void) {
    return g_game_state == GAME_STATE_LOAD_MENU && card_element_state(cload_modal()) == CARD_ELEMENT_OPEN &&
           cload_modal().draw == cload_draw_load_prompt;
}
bool continue_prompt_on_yes(void) { return cload().menu.choice_toggle == 0; }
bool load_prompt_on_yes(void) { return load_prompt_open() && continue_prompt_on_yes(); }
bool save_looked_at(void) { return look(save_listed()); }
bool continue_card_error_looked_at(void) { return look(continue_card_error()); }
bool continue_no_card_looked_at(void) { return look(continue_no_card()); }

}  // namespace save_script
