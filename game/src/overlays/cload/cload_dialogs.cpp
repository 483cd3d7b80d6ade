// The continue screen's modal window: the load prompt, the load progress that checks the save and
// makes it the running game, and the status dialogs.
#include <cstring>

#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "core/frame_wait.h"
#include "main/main_globals.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"

namespace {

constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT;
constexpr std::int32_t k_text_colour = 1;
// Both offsets name byte 207 of the saved game, here counted from the start of the file and below
// from the start of the game data.
constexpr std::size_t k_tag_in_header = offsetof(SaveFile, saved_game) + 207;
constexpr std::size_t k_tag_in_save = 207;
constexpr std::uint8_t k_any_edition = 255;

const CardScreenServices& services() { return card_screen_services(); }
bool pressed(std::uint32_t bits) { return (g_pad_input & bits) != 0; }
CardScreen& screen() { return cload_screen(); }

std::uint8_t* centred(std::uint8_t* prim, u_long* ot, std::int32_t n, std::int32_t x, std::int32_t y) {
    return card_menu_field_text(prim, ot, card_text(screen(), n), k_text_colour, x, y, CARD_ALIGN_CENTRE);
}

void reopen_modal(CardMenuElementDrawFunc draw, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    card_element_set_flag(card_menu_open_element(screen(), CARD_MENU_MODAL, x, y, w, h, draw), true);
}

// The save passed its check: it becomes the running saved game and the play time runs on from it.
void take_loaded_save(CardScreen& s) {
    const auto* file = reinterpret_cast<const std::uint8_t*>(&card_screen_save(s));
    // The 8 bytes behind the saved game receive the file's checksum and magic words.
    sov_native_save_copy(file + offsetof(SaveFile, saved_game), g_saved_game.bytes,
                         static_cast<std::int32_t>(SAVED_GAME_SNAPSHOT_BYTES));
    // Must follow the copy, since the tag comes from the game just loaded.
    g_save_compatibility_tag = g_saved_game.bytes[k_tag_in_save];
    g_playtime_vsync_origin = static_cast<std::uint32_t>(services().frames());
    s.menu.exit_requested = 1;
}

}  // namespace

// Ignores the row number and judges the header held by the screen, so the header of the row in
// question must have been read before. With a current tag of 3, tags 3 and 255 pass and 4 is
// refused.
bool cload_accepts_row(CardScreen& s, std::int32_t) {
    const std::uint8_t tag = card_screen_header(s)[k_tag_in_header];
    return tag == k_any_edition || tag == g_save_compatibility_tag;
}

std::uint8_t* cload_draw_load_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    // Prompts and the windows that reuse element 0 are drawn filled.
    card_element_set_flag(s.menu.elements[CARD_MENU_MODAL], true);
    // The card is polled on every frame of the prompt, so an error or timeout closes it before any
    // answer is taken. The rows count as unread from then on, and the null pointer stops the
    // program.
    const std::int32_t answer = poll_and_retry_card_info(s.kit);
    if (answer == CARD_EVENT_ERROR || answer == CARD_EVENT_TIMEOUT) {
        card_menu_deactivate_primary_element(s);
        services().play_sound(CARD_SOUND_REFUSED, 128);
        s.kit.entry_state = CARD_ENTRY_UNREAD;
        card_reset_entry_ranks(s.kit);
        s.kit.step = nullptr;
        return prim;
    }
    prim = centred(prim, ot, 24, 144 - xo, -yo);
    prim = card_menu_draw_choice_prompt(prim, ot, 144 - xo, 14 - yo);
    // The toggle is read by value: 1 (where the prompt opens) declines, 0 loads.
    if (pressed(CARD_PAD_CANCEL) || (pressed(k_confirm) && s.menu.choice_toggle == 1)) {
        card_menu_deactivate_primary_element(s);
        services().play_sound(CARD_SOUND_REFUSED, 128);
        // Declining goes back to the card info program, so the card work continues behind the
        // closed prompt.
        card_start_program(s, s.programs.card_info);
    } else if (pressed(k_confirm)) {
        services().play_sound(CARD_SOUND_ACCEPT, 128);
        card_start_program(s, s.programs.read_save);
        // Has to be set before the progress window draws: cload_draw_load_progress takes 0 as the
        // end of the read and would check the buffer too early.
        s.menu.progress_active = 1;
        reopen_modal(cload_draw_load_progress, 16, 91, 288, 43);
    }
    return prim;
}

std::uint8_t* cload_draw_load_progress(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    // 144 is half the window's width of 288, and the three lines stand 14 apart.
    prim = centred(prim, ot, 25, 144 - xo, -yo);
    prim = centred(prim, ot, 15, 144 - xo, 14 - yo);
    prim = centred(prim, ot, 89, 144 - xo, 28 - yo);
    prim = card_menu_draw_progress_bar(prim, ot);
    if (s.menu.progress_active != 0) return prim;
    // Reached only once the read has ended. A file that fails the check leaves the running saved
    // game untouched, because take_loaded_save comes after this test.
    if (!validate_save_file(reinterpret_cast<const std::uint8_t*>(&card_screen_save(s)))) {
        cload_open_status_dialog(4);
        return prim;
    }
    services().play_sound(CARD_SOUND_LOADED, 128);
    card_menu_deactivate_primary_element(s);
    take_loaded_save(s);
    return prim;
}

std::uint8_t* cload_draw_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = screen();
    // Text numbers of the first and second line for each message, -1 for no line. Message 4 shows
    // text 31 at height 0 and text 46 at 16, message 2 only text 32.
    static constexpr std::int32_t k_lines[5][2] = {{30, 43}, {31, 43}, {32, -1}, {33, -1}, {31, 46}};
    const std::int32_t m = s.menu.dialog_state;
    // A state outside 0 to 4 draws no text, yet the window can still be closed with confirm.
    if (m >= 0 && m < 5)
        for (std::int32_t line = 0; line < 2; ++line)
            if (k_lines[m][line] >= 0) prim = centred(prim, ot, k_lines[m][line], 128 - xo, line * 16 - yo);
    if (pressed(k_confirm)) card_close_modal(s);
    return prim;
}

void cload_open_status_dialog(std::int32_t message) {
    CardScreen& s = screen();
    card_menu_open_status_dialog(s, message);
    // Two-line messages get the taller window; every dialog is drawn filled.
    const bool two_lines = message != 2 && message != 3;
    CardMenuElement& e = s.menu.elements[CARD_MENU_MODAL];
    // Placement and draw function are set after the shared opening, so that this screen's values
    // are the ones that last. The second line starts at 16 and so needs the height of 31; the
    // width of 256 matches the text centre at 128.
    card_element_place(e, 32, two_lines ? 96 : 112, 256, two_lines ? 31 : 15);
    card_element_set_flag(e, true);
    e.draw = cload_draw_status_dialog;
}
