// The in-game save screen's modal window: the save, overwrite and load prompts, the progress panels
// that follow them, the "saved" notice, the failure dialogs and the format flow.
#include <cstring>

#include "card/card_host.h"
#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "main/main_globals.h"
#include "overlays/carda/carda_private.h"

namespace {

// Runs the modal window as a chain of draw functions: each draws its texts, then reads the pad and
// the kit's state, and may start a card program or open the next panel in the same slot. A
// confirmed prompt raises a flag, starts a program and hands over to a progress panel, which waits
// for that flag to fall before it shows the saved notice or takes in the loaded game. Failures
// enter through the two dialog openers, which in modes 2 and 3 set an entry state and open no
// window. The format flow counts its own frames and then joins the write path.
constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT;
constexpr std::uint32_t k_acknowledge = k_confirm | CARD_PAD_CANCEL;
// Values of the format panel's frame counter. Frames 0 to 11 only draw, so the panel is visible
// before the formatting begins at 12; the write follows at 13.
constexpr std::int32_t k_format_at = 12;
constexpr std::int32_t k_write_at = 13;
constexpr std::int32_t k_fade_frames = 8;
constexpr std::int32_t k_bar_height = 72;
// Texts of status dialogs 0 to 5 (-1: no second line).
constexpr std::int32_t k_dialog_texts[6][2] = {{30, 43}, {31, 43}, {32, -1}, {33, -1}, {31, 46}, {50, 43}};

const CardScreenServices& services() { return card_screen_services(); }
CardaScreen& carda() { return carda_screen(); }
CardScreen& screen() { return carda_screen().card.screen; }
CardMenuElement& modal() { return screen().menu.elements[CARD_MENU_MODAL]; }

// The save and load panels take a 0 in write_in_progress or progress_active as the end of their
// work.
void clear_flags(CardScreen& s) {
    s.menu.write_in_progress = 0;
    s.menu.progress_active = 0;
    s.kit.selection_status = 0;
    s.kit.io_busy = 0;
}

void reset_ranks() { carda_reset_entry_ranks(carda().card); }

// The card went away under a prompt: the prompt goes and the slot is scanned again.
bool card_taken_out() {
    // Called by the prompts on each frame they draw. Any answer other than an error or a timeout
    // counts as the card still being there.
    const std::int32_t answer = poll_and_retry_card_info(screen().kit);
    return answer == CARD_EVENT_ERROR || answer == CARD_EVENT_TIMEOUT;
}

void start(const CardProgram& program) { card_start_program(screen(), program); }

std::uint8_t* prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo, std::int32_t question) {
    CardScreen& s = screen();
    CardaCard& card = carda().card;
    prim = carda_centred(prim, ot, question, 144 - xo, -yo);
    prim = card_menu_draw_choice_prompt(prim, ot, 144 - xo, 14 - yo);
    // Tested before the buttons, so a confirm in the very frame the card goes away starts no read
    // or write.
    if (card_taken_out()) {
        card_menu_deactivate_primary_element(s);
        services().play_sound(CARD_SOUND_REFUSED, 128);
        s.kit.entry_state = CARD_ENTRY_UNREAD;
        reset_ranks();
        s.kit.step = nullptr;
        // Question 24 is the load prompt. In modes 2 and 3 it starts a new scan; in the other
        // cases the step stays null.
        if (question == 24 && s.menu.mode >= 2) start(s.programs.initial_scan);
        return prim;
    }
    // The toggle is read by value: 1 (where every prompt opens) declines.
    if (carda_pressed(CARD_PAD_CANCEL) || (carda_pressed(k_confirm) && s.menu.choice_toggle == 1)) {
        card_close_modal(s);
        services().play_sound(CARD_SOUND_REFUSED, 128);
        start(s.programs.card_info);
        return prim;
    }
    if (!carda_pressed(k_confirm)) return prim;
    services().play_sound(CARD_SOUND_ACCEPT, 128);
    const bool pocketstation = s.menu.mode >= 2;
    if (question == 24) {
        start(card.programs.load_selected_save);
        carda_open_element(CARD_MENU_MODAL, 16, 90, 288, 44, carda_draw_load_progress);
        // Must be 1 before the panel is next drawn: carda_draw_load_progress would take 0 as
        // "loaded" and check the buffer at once.
        s.menu.progress_active = 1;
        return prim;
    }
    s.kit.progress_bar_active = 0;
    s.menu.write_in_progress = 1;
    carda_open_element(CARD_MENU_MODAL, 16, 90, 288, 44, carda_draw_save_progress);
    // Question and mode together pick one of four write programs. Question 11 (save) in mode 0
    // runs write_save_keep_handles, while question 12 (overwrite) in mode 2 runs
    // scan_and_write_alt_save.
    if (question == 11)
        start(pocketstation ? card.programs.write_alt_save : card.programs.write_save_keep_handles);
    else
        start(pocketstation ? card.programs.scan_and_write_alt_save : card.programs.write_save);
    return prim;
}

// The two progress panels: three lines and the bar.
std::uint8_t* progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo, std::int32_t first) {
    // 144 is the middle of the 288-wide panel, so the three lines are centred in it.
    prim = carda_lines(prim, ot, 144 - xo, -yo, {first, 15, 89});
    return carda_draw_progress_bar(ot, prim, xo, yo);
}

void take_loaded_save(CardScreen& s) {
    std::size_t size = 0;
    const std::uint8_t* file = carda_save_buffer(carda().card, size);
    // The size is tested first, so validate_save_file never gets a buffer shorter than a whole
    // save. Either failure opens dialog 4 and leaves the running game untouched.
    if (size < SAVE_FILE_BYTES || !validate_save_file(file)) {
        carda_open_status_dialog(4);
        return;
    }
    services().play_sound(CARD_SOUND_LOADED, 128);
    // The 8 bytes behind the saved game receive the file's checksum and magic words.
    sov_native_save_copy(file + offsetof(SaveFile, saved_game), g_saved_game.bytes,
                         static_cast<std::int32_t>(SAVED_GAME_SNAPSHOT_BYTES));
    g_playtime_vsync_origin = static_cast<std::uint32_t>(services().frames());
    services().restore_fade_target();
    // Closes every window in use, not just the modal. Free slots are skipped, since moving them to
    // the closing state would bring unused elements back into play. The count of 8 matches
    // k_fade_frames, so windows and picture go together.
    for (CardMenuElement& e : s.menu.elements)
        if (card_element_state(e) != CARD_ELEMENT_FREE) card_element_set_state(e, CARD_ELEMENT_CLOSING, 8);
    carda_field_services().set_fade_target(0, 0, 0, k_fade_frames);
}

// Mode 2 gives 6 and mode 3 gives 7; modes 0 and 1 both give 3.
std::int32_t leave_value(std::int32_t mode) { return mode == 2 ? 6 : mode == 3 ? 7 : 3; }

}  // namespace

std::uint8_t* carda_draw_save_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return prompt(ot, prim, xo, yo, 11);
}

std::uint8_t* carda_draw_overwrite_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return prompt(ot, prim, xo, yo, 12);
}

std::uint8_t* carda_draw_load_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return prompt(ot, prim, xo, yo, 24);
}

std::uint8_t* carda_draw_progress_bar(u_long* ot, std::uint8_t* prim, std::int32_t, std::int32_t) {
    CardScreen& s = screen();
    if (s.kit.progress_bar_active == 0) return prim;
    // Modes 0 and 1 pass the raw tick count to the bar. In modes 2 and 3, 90 ticks become 1440 in
    // state 244 and 30 in any other state.
    std::int32_t elapsed = services().frames() - s.menu.progress_start_tick;
    // The PocketStation transfers run their bar at their own pace.
    if (s.menu.mode >= 2) elapsed = s.kit.entry_state == 244 ? elapsed * 16 : elapsed / 3;
    return card_menu_draw_progress_quad(prim, ot, elapsed, k_bar_height);
}

std::uint8_t* carda_draw_save_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    prim = progress(ot, prim, xo, yo, 14);
    // Nothing here finishes the write; the panel only watches the flag. Once it is 0, the notice
    // takes over the modal slot and the entry state goes back to unread.
    if (s.menu.write_in_progress != 0) return prim;
    services().play_sound(CARD_SOUND_WRITTEN, 128);
    carda_open_element(CARD_MENU_MODAL, 16, 104, 288, 16, carda_draw_save_complete);
    s.kit.entry_state = CARD_ENTRY_UNREAD;
    return prim;
}

std::uint8_t* carda_draw_load_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    prim = progress(ot, prim, xo, yo, 25);
    if (s.menu.progress_active != 0) return prim;
    // Must come before take_loaded_save, which may open a failure dialog in the modal slot;
    // deactivating afterwards would take that dialog down again.
    card_menu_deactivate_primary_element(s);
    take_loaded_save(s);
    return prim;
}

std::uint8_t* carda_draw_save_complete(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    prim = carda_centred(prim, ot, 16, 144 - xo, -yo);
    if (carda_pressed(k_acknowledge)) {
        services().play_sound(CARD_SOUND_CURSOR, 128);
        // As the status dialogs: the press that closes the notice does nothing to the list.
        card_close_modal(s);
    } else if (s.kit.entry_state == CARD_ENTRY_CARD_ERROR) {
        // A card error removes the notice without a press or a sound.
        card_menu_deactivate_primary_element(s);
    }
    return prim;
}

std::uint8_t* carda_draw_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    const std::int32_t d = s.menu.dialog_state;
    // Guards the table index. A dialog number outside 0 to 5 draws no text but still answers the
    // confirm buttons.
    if (d >= 0 && d <= 5)
        for (std::int32_t line = 0; line < 2; ++line)
            if (k_dialog_texts[d][line] >= 0) prim = carda_centred(prim, ot, k_dialog_texts[d][line], 128 - xo, line * 16 - yo);
    // Confirming stores the screen's result for the field before the window closes. Cancel does
    // nothing here, unlike in the saved notice. Dialog 3 also closes by itself on a card error,
    // and then no result is stored.
    if (carda_pressed(k_confirm)) {
        g_field_card_overlay_mode = leave_value(s.menu.mode);
        card_close_modal(s);
    } else if (d == 3 && s.kit.entry_state == CARD_ENTRY_CARD_ERROR) {
        card_close_modal(s);
    }
    return prim;
}

void carda_open_status_dialog(std::int32_t d) {
    CardScreen& s = screen();
    // A repeated call for the dialog already on show returns early, so it does not replay the
    // sound, wait again or restart the scan.
    if (card_element_state(modal()) != CARD_ELEMENT_FREE && modal().draw == carda_draw_status_dialog &&
        s.menu.dialog_state == d)
        return;
    clear_flags(s);
    reset_ranks();
    s.menu.dialog_state = d;
    card_file_services().wait(s.kit.slot == 1 ? 1 : 0);
    services().play_sound(CARD_SOUND_REFUSED, 128);
    if (s.menu.mode >= 2) {
        // Dialogs 0 to 5 become states 240 down to 235; dialog 4, for example, gives 236. No
        // window opens, and the null step stops the running card program.
        s.kit.entry_state = 240 - d;
        s.kit.step = nullptr;
        return;
    }
    // Dialogs 2 and 3 have -1 as their second text, so their window is 20 high instead of 36. Keep
    // this test in line with k_dialog_texts.
    const bool two_lines = d != 2 && d != 3;
    carda_open_element(CARD_MENU_MODAL, 32, two_lines ? 96 : 112, 256, two_lines ? 36 : 20, carda_draw_status_dialog);
    services().reset_input_repeat();
    clear_flags(s);
    s.kit.entry_state = CARD_ENTRY_UNREAD;
    reset_ranks();
    start(s.programs.initial_scan);
}

void carda_open_save_status_dialog(std::int32_t d) {
    CardScreen& s = screen();
    services().play_sound(CARD_SOUND_REFUSED, 128);
    services().reset_input_repeat();
    clear_flags(s);
    reset_ranks();
    s.kit.step = nullptr;
    s.menu.dialog_state = d;
    // Modes 0 and 1 put this dialog in the list's slot, not the modal one. The step stays null, so
    // no scan runs behind it.
    if (s.menu.mode >= 2)
        s.kit.entry_state = 240 - d;
    else
        carda_open_element(CARD_MENU_LIST, 32, 112, 256, 20, card_menu_draw_save_status_dialog);
}

void carda_open_format_prompt(void) {
    CardScreen& s = screen();
    carda().format_declined = 0;
    carda_open_element(CARD_MENU_MODAL, 16, 76, 288, 72, carda_draw_format_prompt);
    s.menu.choice_toggle = CARD_CHOICE_START;
    // The prompt polls the card from its first frame through card_taken_out, so the sequence is
    // started afresh here.
    restart_card_sequence(s.kit);
}

std::uint8_t* carda_draw_format_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    const bool pocketstation = s.menu.mode >= 2;
    if (SOV_JP) {
        // Outside the pet flow the first line is text 17 of the image's own table.
        const std::uint8_t* first =
            pocketstation ? carda_text(62) : card_menu_text(s.card_texts, [](const void* t) { return t; }, 17);
        prim = card_menu_field_text(prim, ot, first, CARD_COLOR_TEXT, 144 - xo, -yo, CARD_ALIGN_CENTRE);
        prim = carda_lines(prim, ot, 144 - xo, 14 - yo, {90, 91});
    } else {
        if (pocketstation)
            prim = carda_lines(prim, ot, 144 - xo, -yo, {62, 18});
        else
            prim = carda_centred(prim, ot, 90, 144 - xo, -yo);
        // Stays at 28 whether one or two lines come before it, which keeps the choice row at 42 in
        // place.
        prim = carda_centred(prim, ot, 19, 144 - xo, 28 - yo);
    }
    prim = card_menu_draw_choice_prompt(prim, ot, 144 - xo, 42 - yo);
    if (card_taken_out()) {
        services().play_sound(CARD_SOUND_CURSOR, 128);
        card_menu_deactivate_primary_element(s);
        s.kit.entry_state = CARD_ENTRY_UNREAD;
        reset_ranks();
        if (pocketstation)
            start(s.programs.card_info);
        else
            s.kit.step = nullptr;
        return prim;
    }
    if (carda_pressed(CARD_PAD_CANCEL) || (carda_pressed(k_confirm) && s.menu.choice_toggle == 1)) {
        carda().format_declined = 1;
        services().play_sound(CARD_SOUND_CURSOR, 128);
        card_close_modal(s);
        reset_ranks();
        s.kit.entry_state = CARD_ENTRY_NO_CARD;
        // The reverse of the card-removed branch above: a refusal stops the card steps in modes 2
        // and 3 and starts card_info in modes 0 and 1.
        if (pocketstation)
            s.kit.step = nullptr;
        else
            start(s.programs.card_info);
        return prim;
    }
    if (!carda_pressed(k_confirm)) return prim;
    services().play_sound(CARD_SOUND_ACCEPT, 128);
    reset_ranks();
    // Must be 0 before the progress panel is drawn, because its work hangs on exact counter
    // values.
    carda().format_frames = 0;
    carda_open_element(CARD_MENU_MODAL, 16, pocketstation ? 76 : 90, 288, pocketstation ? 72 : 44,
                       carda_draw_format_progress);
    return prim;
}

std::uint8_t* carda_draw_format_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardaScreen& c = carda();
    CardScreen& s = screen();
    const bool pocketstation = s.menu.mode >= 2;
    // Yields the count before the increment, so the first drawn frame is 0. The equality tests
    // below then each match once, however long the panel stays up.
    const std::int32_t frame = c.format_frames++;
    const std::int32_t first = frame < k_write_at ? 44 : pocketstation ? 81 : 14;
    prim = carda_lines(prim, ot, 144 - xo, -yo, {first, pocketstation ? 61 : 15, 89});
    if (frame == k_format_at) {
        carda_format_card(c.card);
        start(c.card.programs.card_check);
    } else if (frame == k_write_at) {
        if (!pocketstation) {
            // A card just formatted holds no files, so the save takes row 0 with suffix 1. Both
            // are set before the save file is built.
            s.kit.selected_row = 0;
            s.kit.entry_suffix_values[0] = 1;
            carda_build_save_file();
            s.kit.progress_bar_active = 0;
            s.menu.write_in_progress = 1;
            CardMenuElement& e = carda_open_element(CARD_MENU_MODAL, 16, 90, 288, 44, carda_draw_save_progress);
            // Set straight to open with a count of 0, because this panel takes over the exact
            // rectangle of the format panel (16, 90, 288, 44).
            card_element_set_state(e, CARD_ELEMENT_OPEN, 0);
            start(c.card.programs.write_save_keep_handles);
        } else {
            c.transfer.received_item_count = 0;
            g_gosub_result_values[0] = 5;
            // Marks that the formatted card has no PocketStation file yet, before
            // carda_store_active_record prepares the transfer.
            c.transfer.new_save_file = 1;
            carda_store_active_record();
            // State 243 waits for this flag to fall: without it the write would count as done at once.
            s.menu.write_in_progress = 1;
            start(c.card.programs.write_alt_save);
            // From here on the entry state follows the write in place of a panel, so the modal is
            // closed right after.
            s.kit.entry_state = 243;
            card_menu_deactivate_primary_element(s);
        }
    }
    return prim;
}
