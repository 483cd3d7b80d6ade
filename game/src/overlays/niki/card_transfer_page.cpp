// The transfer page of the item-exchange and partner-hero screens' second mode: finds the partner
// save again by its identity, reads and checks it, asks, stores the screen's records into it and
// writes it back in one piece.
#include <cstring>

#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "overlays/niki/card_transfer.h"


namespace {

constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT;
constexpr std::uint32_t k_switch_slot = CARD_PAD_LEFT | CARD_PAD_RIGHT | CARD_PAD_SELECT;
// The page keeps its state in kit.entry_state, which also holds the number of listed rows. Values
// below 243 are therefore still the search; from here on they are steps of the page.
constexpr std::int32_t k_give_up = 243;
constexpr std::int32_t k_deliver = 244;
constexpr std::int32_t k_writing = 245;
constexpr std::int32_t k_reading = 246;
// card_transfer_search_next stores this same 247 as a plain number, so the two must be changed
// together.
constexpr std::int32_t k_not_found = 247;
constexpr std::int32_t k_fade_frames = 8;

const CardScreenServices& services() { return card_screen_services(); }
bool pressed(std::uint32_t bits) { return (g_pad_input & bits) != 0; }

// Card texts of each page state; -1 ends a list.
void page_texts(const CardTransferPage& p, std::int32_t state, std::int32_t (&out)[3]) {
    out[0] = out[1] = out[2] = -1;
    if (state < k_give_up || state == CARD_ENTRY_UNREAD) out[0] = 0, out[1] = 15, out[2] = 89;
    else if (state == k_give_up) out[0] = p.give_up_text;
    else if (state == k_deliver) out[0] = 53, out[1] = p.choice_text;
    else if (state == k_writing) out[0] = 14, out[1] = 15, out[2] = 89;
    else if (state == k_reading) out[0] = 25, out[1] = 15, out[2] = 89;
    else if (state == k_not_found) out[0] = 52;
    else if (state >= 248 && state <= 250) out[0] = 26;
    else if (state == 251) out[0] = 8;
    else if (state == 252) out[0] = 9;
    else if (state == 253) out[0] = 2;
}

// The row and its header may be judged just when no scan or card access is running and the current
// step is neither the directory scan nor opcode 7.
bool searching_idle(const CardScreen& s) {
    const std::int32_t op = card_current_opcode(s);
    return s.kit.entry_scan_active == 0 && s.kit.io_busy == 0 && op != CARD_STEP_SCAN_DIRECTORY && op != 7;
}

// Called once per frame while searching, and does at most one thing: waits, moves to the next row,
// or starts reading the save it found.
void search(CardScreen& s, const CardTransferPage& p) {
    CardKit& kit = s.kit;
    if (!searching_idle(s) || kit.entry_state > CARD_ENTRY_LIST_LIMIT) return;
    // Waits for rows with this game's name prefix. Other rows need no header, as their name
    // already rules them out, and fall through to be skipped below.
    if (kit.selection_status != CARD_SELECTION_HEADER_READ && kit.entry_state > 0 &&
        card_transfer_is_this_games_save(s, kit.selected_row))
        return;  // the row's header is still to be read
    const std::uint32_t wanted = p.wanted();
    // The name is tested before the identity, so a header is not compared for a row of another
    // kind. Both must fit, or the search moves on.
    if (!card_transfer_is_this_games_save(s, kit.selected_row) ||
        card_transfer_header_identity(card_screen_header(s)) != wanted) {
        card_transfer_search_next(s);
        return;
    }
    s.menu.progress_start_tick = services().frames();
    // Set before the program starts, since page_input takes a zero here in the reading state to
    // mean that the read is done.
    s.menu.progress_active = 1;
    card_start_program(s, s.programs.read_saved_copy);
    kit.entry_state = k_reading;
}

// The order matters: the records go into the save, the seal then covers them with its checksum,
// and the write starts last. Records stored after the seal would not match the checksum.
void deliver(CardScreen& s, const CardTransferPage& p) {
    p.fill(card_screen_save(s));
    card_transfer_seal(card_screen_save(s));
    s.menu.write_in_progress = 1;
    card_start_program(s, s.programs.write_save);
    s.kit.entry_state = k_writing;
}

void finish(CardScreen& s) {
    card_menu_clear_elements(s);
    services().restore_fade_target_with_duration(k_fade_frames);
}

// Runs one frame of the page's state. The value in state is taken before the search, while the
// reading test looks at kit.entry_state again, so a read that the search has just started is
// waited for in the same call.
void page_input(CardScreen& s, const CardTransferPage& p) {
    CardKit& kit = s.kit;
    const std::int32_t state = kit.entry_state;
    if (state < k_give_up || state == CARD_ENTRY_UNREAD) search(s, p);
    if (kit.entry_state == k_reading) {
        if (s.menu.progress_active != 0) return;
        // The whole file is checked before the player is asked, so a save that fails opens the
        // status dialog and does not reach deliver.
        if (!validate_save_file(reinterpret_cast<const std::uint8_t*>(&card_screen_save(s)))) {
            card_open_status_dialog(s, 4);
            return;
        }
        services().play_sound(CARD_SOUND_LOADED, 128);
        kit.entry_state = k_deliver;
        s.menu.choice_toggle = CARD_CHOICE_START;
        return;
    }
    if (state == k_deliver) {
        // A choice_toggle of 1 is the refusing answer, so confirming on it acts like cancel. Both
        // lead to the give-up question rather than straight out of the page.
        if (pressed(CARD_PAD_CANCEL) || (pressed(k_confirm) && s.menu.choice_toggle == 1)) {
            s.menu.choice_toggle = CARD_CHOICE_START;
            kit.entry_state = k_give_up;
            services().play_sound(CARD_SOUND_REFUSED, 128);
        } else if (pressed(k_confirm)) {
            services().play_sound(CARD_SOUND_ACCEPT, 128);
            deliver(s, p);
        }
        // The press is used up here, so code that reads the pad later does not act on it a second
        // time.
        g_pad_input = 0;
        return;
    }
    if (state == k_writing) {
        if (s.menu.write_in_progress != 0) return;
        // The outcome is handed over first, then the windows are cleared and the fade restored by
        // finish.
        p.written(s);
        services().play_sound(CARD_SOUND_WRITTEN, 128);
        finish(s);
        return;
    }
    if (state == k_give_up) {
        // Here 0 confirms giving up. Cancel, or confirming the other choice, returns to the
        // delivery question; the save is still in the buffer and is not read again.
        if (pressed(k_confirm) && s.menu.choice_toggle == 0) {
            services().play_sound(CARD_SOUND_CURSOR, 128);
            p.gave_up(s);
            finish(s);
            services().reset_input_repeat();
        } else if (pressed(CARD_PAD_CANCEL | k_confirm)) {
            services().play_sound(CARD_SOUND_REFUSED, 128);
            s.menu.choice_toggle = CARD_CHOICE_START;
            kit.entry_state = k_deliver;
        }
        g_pad_input = 0;
        return;
    }
    // Reached while searching and in the states without a branch of their own, such as not found.
    // Leaving or changing the slot has to wait until the card is idle.
    if (kit.io_busy != 0) return;
    if (pressed(CARD_PAD_CANCEL)) {
        p.cancelled(s);
        services().play_sound(CARD_SOUND_REFUSED, 128);
        card_menu_close_all_elements(s);
    } else if (pressed(k_switch_slot) && kit.entry_state != CARD_ENTRY_UNREAD) {
        // The slot is switched before the scan starts, so the scan works on the new one. An unread
        // list is excluded, which keeps a press from switching again before the listing is in.
        services().play_sound(CARD_SOUND_CURSOR, 128);
        p.switch_slot(s);
        kit.progress_bar_active = 0;
        card_start_program(s, s.programs.initial_scan);
    }
}

}  // namespace

std::uint8_t* card_transfer_draw_page(CardScreen& s, const CardTransferPage& p, u_long* ot, std::uint8_t* prim,
                                      std::int32_t xo, std::int32_t yo) {
    std::int32_t texts[3];
    page_texts(p, s.kit.entry_state, texts);
    // The list ends at the first -1, and the lines are 14 apart: 0, 14, 28. The choice prompt
    // below also sits at 28, which is free because the two states that ask have at most two texts.
    for (std::int32_t i = 0; i < 3 && texts[i] >= 0; ++i)
        prim = services().draw_text(prim, ot, card_text(s, texts[i]), CARD_COLOR_TEXT, 144 - xo, 14 * i - yo,
                                    CARD_ALIGN_CENTRE);
    const std::int32_t state = s.kit.entry_state;
    if (state == k_give_up || state == k_deliver) prim = card_menu_draw_choice_prompt(prim, ot, 144 - xo, 28 - yo);
    if (state == k_writing || state == k_reading) prim = card_menu_draw_progress_bar(prim, ot);
    // Input is taken after drawing, so a new state shows its texts on the next call. It waits
    // until the list window has finished opening and no modal window is in use.
    if (card_element_state(s.menu.elements[CARD_MENU_LIST]) == CARD_ELEMENT_OPEN &&
        card_element_state(s.menu.elements[CARD_MENU_MODAL]) == CARD_ELEMENT_FREE)
        page_input(s, p);
    return prim;
}

// Reuses the list window's element for the dialog. The busy flags, ranks and current step are
// cleared with it, so no earlier card work carries on behind the message.
void card_transfer_open_second_dialog(CardScreen& s, CardMenuElementDrawFunc draw, std::int32_t message) {
    services().play_sound(CARD_SOUND_REFUSED, 128);
    card_menu_open_element(s, CARD_MENU_LIST, 32, 112, 256, 20, draw);
    services().reset_input_repeat();
    s.menu.write_in_progress = s.menu.progress_active = 0;
    s.kit.selection_status = s.kit.io_busy = 0;
    card_reset_entry_ranks(s.kit);
    s.kit.step = nullptr;
    s.menu.dialog_state = message;
}
