// The modal window's contents: the two-option choice, the load prompt and the transfer window that
// follows it, the progress bar and the status dialogs.
#include "common/card_events.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "libgpu.h"

namespace {

// Draws what stands in the modal window and acts on the player's answer. The load prompt leads to
// the transfer window in the same element, and that ends either in a status dialog or in the
// closing of all windows. These functions run as draw callbacks from the frame driver, without a
// screen argument, so they fetch the bound screen and change its state while drawing. They share
// the pad word g_pad_input, and a handler that uses a press up clears it to keep later readers in
// the frame from seeing it.
constexpr std::uint32_t k_confirm = CARD_PAD_CONFIRM | CARD_PAD_CONFIRM_ALT;
constexpr std::int32_t k_bar_frames = 256;
constexpr std::int32_t k_bar_width = 288;
constexpr std::int32_t k_bar_height = 44;
constexpr std::int32_t k_continue_bar_height = 53;
constexpr std::int32_t k_fade_frames = 8;
// Indexed by dialog_state; 1 and 4 show the same text, and 4 is what the transfer window passes
// for a save that fails validation.
constexpr std::int32_t k_status_texts[5] = {30, 31, 32, 33, 31};

const CardScreenServices& services() { return card_screen_services(); }
bool pressed(std::uint32_t bits) { return (g_pad_input & bits) != 0; }

std::uint8_t* centred(CardScreen& s, std::uint8_t* prim, u_long* ot, std::int32_t n, std::int32_t x, std::int32_t y,
                      bool hd) {
    const std::uint8_t* text = card_text(s, n);
    if (!hd) return services().draw_text(prim, ot, text, CARD_COLOR_TEXT, x, y, CARD_ALIGN_CENTRE);
    return card_menu_field_text(prim, ot, text, CARD_COLOR_TEXT, x, y, CARD_ALIGN_CENTRE);
}

std::uint8_t* status_text(CardScreen& s, std::uint8_t* prim, u_long* ot, std::int32_t xo, std::int32_t yo) {
    const std::int32_t m = s.menu.dialog_state;
    // Outside 0-4 nothing is drawn, which keeps the table index in range.
    if (m < 0 || m > 4) return prim;
    return centred(s, prim, ot, k_status_texts[m], 128 - xo, -yo, true);
}

// A card taken out under the prompt, or a declined prompt: the prompt goes at once.
void drop_prompt(CardScreen& s) {
    card_close_modal(s);
    services().play_sound(CARD_SOUND_REFUSED, 128);
}

}  // namespace

void card_close_modal(CardScreen& screen) {
    card_menu_deactivate_primary_element(screen);
    services().reset_input_repeat();
    // The press that closed the window is used up: the list under it must not take it as well.
    g_pad_input = 0;
}

std::uint8_t* card_menu_draw_choice_prompt(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y) {
    CardScreen& s = card_screen_current();
    // Left and right do the same, since there are two options. Clearing the pad also drops a
    // confirm pressed in the same frame, so a changed answer is not taken at once.
    if (pressed(CARD_PAD_LEFT | CARD_PAD_RIGHT)) {
        s.menu.choice_toggle = s.menu.choice_toggle == 1 ? 0 : 1;
        services().play_sound(CARD_SOUND_CURSOR, 128);
        g_pad_input = 0;
    }
    const bool first = s.menu.choice_toggle == 1;
    prim = card_menu_field_text(prim, ot, card_field_ui_text(s, 27), first ? CARD_COLOR_ACTIVE : CARD_COLOR_TEXT,
                                x - 16, y, CARD_ALIGN_RIGHT);
    return card_menu_field_text(prim, ot, card_field_ui_text(s, 28), first ? CARD_COLOR_TEXT : CARD_COLOR_ACTIVE,
                                x + 8, y, CARD_ALIGN_LEFT);
}

std::uint8_t* card_menu_draw_load_prompt(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = card_screen_current();
    // The card is polled on each draw of the prompt, before the answer is looked at, so a load
    // cannot begin in a frame where the poll reported an error or timeout.
    const std::int32_t answer = poll_and_retry_card_info(s.kit);
    if (answer == CARD_EVENT_ERROR || answer == CARD_EVENT_TIMEOUT) {
        drop_prompt(s);
        // Marking the list unread and clearing the step lets the card sequence begin a fresh scan.
        s.kit.entry_state = CARD_ENTRY_UNREAD;
        card_reset_entry_ranks(s.kit);
        s.kit.step = nullptr;
        return prim;
    }
    prim = centred(s, prim, ot, 24, 144 - xo, -yo, true);
    // Must come before the answer is tested, because it may change the toggle and clear the pad.
    prim = card_menu_draw_choice_prompt(prim, ot, 144 - xo, 14 - yo);
    // The toggle is read by value: 1 (where every prompt opens) declines, 0 loads.
    if (pressed(CARD_PAD_CANCEL) || (pressed(k_confirm) && s.menu.choice_toggle == 1)) {
        drop_prompt(s);
        card_start_program(s, s.programs.card_info);
    } else if (pressed(k_confirm)) {
        services().play_sound(CARD_SOUND_ACCEPT, 128);
        card_start_program(s, s.programs.read_save);
        // Set before the window opens: the transfer window takes any value other than 1 as the end
        // of the read and would validate the buffer too early.
        s.menu.progress_active = 1;
        card_menu_open_element(s, CARD_MENU_MODAL, 16, 97, 288, 44, card_menu_draw_transfer_window);
    }
    return prim;
}

std::uint8_t* card_menu_draw_transfer_window(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = card_screen_current();
    // The partner and hero screen keeps its texts in the field's own font path; the others may get
    // HD texts.
    const bool hd = s.kind != CARD_SCREEN_PARTNER_HERO;
    prim = centred(s, prim, ot, 25, 144 - xo, -yo, hd);
    prim = centred(s, prim, ot, 15, 144 - xo, 14 - yo, hd);
    prim = centred(s, prim, ot, 89, 144 - xo, 28 - yo, hd);
    prim = card_menu_draw_progress_bar(prim, ot);
    if (s.menu.progress_active == 1) return prim;
    // Freed before the outcome is handled, since the status dialog opens in this same element and
    // would be removed if the order were reversed.
    card_menu_deactivate_primary_element(s);
    // A save that fails the check never reaches the save_loaded hook.
    if (!validate_save_file(reinterpret_cast<const std::uint8_t*>(&card_screen_save(s)))) {
        card_menu_open_status_dialog(s, 4);
        return prim;
    }
    services().play_sound(CARD_SOUND_LOADED, 128);
    if (s.hooks.save_loaded) s.hooks.save_loaded(s);
    // Skips free windows, among them the modal just released, so it is not revived. Once the list
    // window has run through closing and closed to free, the input handler requests the exit.
    for (CardMenuElement& e : s.menu.elements)
        if (card_element_state(e) != CARD_ELEMENT_FREE) card_element_set_state(e, CARD_ELEMENT_CLOSING, 8);
    services().restore_fade_target_with_duration(k_fade_frames);
    return prim;
}

std::uint8_t* card_menu_draw_progress_bar(std::uint8_t* quad, u_long* ot) {
    CardScreen& s = card_screen_current();
    if (s.kit.progress_bar_active == 0) return quad;
    return card_menu_draw_progress_quad(quad, ot, services().frames() - s.menu.progress_start_tick,
                                        s.kind == CARD_SCREEN_CONTINUE ? k_continue_bar_height : k_bar_height);
}

// The bar follows time, not data moved: 128 frames give 128 * 288 / 256 = 144 pixels. Clamping to
// 0-256 keeps the width from growing past 288 during a long transfer or going negative.
std::uint8_t* card_menu_draw_progress_quad(std::uint8_t* quad, u_long* ot, std::int32_t elapsed, std::int32_t height) {
    if (elapsed > k_bar_frames) elapsed = k_bar_frames;
    if (elapsed < 0) elapsed = 0;
    const auto w = static_cast<short>(elapsed * k_bar_width / k_bar_frames);
    auto* p = reinterpret_cast<POLY_G4*>(quad);
    SetPolyG4(p);
    // Vertices run top left, top right, bottom left, bottom right; the GPU blends the four corner
    // colours across the quad.
    p->x0 = p->x2 = 0;
    p->x1 = p->x3 = w;
    p->y0 = p->y1 = 0;
    p->y2 = p->y3 = static_cast<short>(height);
    p->r0 = 255, p->g0 = 0, p->b0 = 0;
    p->r1 = 255, p->g1 = 255, p->b1 = 0;
    p->r2 = 0, p->g2 = 255, p->b2 = 255;
    p->r3 = 0, p->g3 = 0, p->b3 = 255;
    AddPrim(ot, p);
    return quad + sizeof(POLY_G4);
}

// Confirm removes just this window and leaves the list below in use, unlike the save version,
// which ends the screen.
std::uint8_t* card_menu_draw_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = card_screen_current();
    prim = status_text(s, prim, ot, xo, yo);
    if (pressed(k_confirm)) card_close_modal(s);
    return prim;
}

std::uint8_t* card_menu_draw_save_status_dialog(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = card_screen_current();
    prim = status_text(s, prim, ot, xo, yo);
    if (pressed(k_confirm)) {
        // Freeing the list window along with the rest is what makes the input handler end the
        // screen.
        card_menu_clear_elements(s);
        services().restore_fade_target_with_duration(k_fade_frames);
        services().reset_input_repeat();
    }
    return prim;
}

// Reads no input, so nothing in here closes the window.
std::uint8_t* card_menu_draw_cant_hold_more(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = card_screen_current();
    return card_menu_field_text(prim, ot, card_field_ui_text(s, 6), CARD_COLOR_ACTIVE, 128 - xo, -yo,
                                CARD_ALIGN_CENTRE);
}

void card_menu_open_status_dialog(CardScreen& screen, std::int32_t message_id) {
    services().play_sound(CARD_SOUND_REFUSED, 128);
    card_menu_open_element(screen, CARD_MENU_MODAL, 32, 112, 256, 20, card_menu_draw_status_dialog);
    services().reset_input_repeat();
    // A failed transfer may leave these set. They are cleared because io_busy would keep list
    // input blocked after the dialog is gone, and the old selection would still show details.
    screen.menu.write_in_progress = 0;
    screen.menu.progress_active = 0;
    screen.kit.selection_status = 0;
    screen.kit.io_busy = 0;
    // Rescan once the dialog has gone.
    screen.kit.entry_state = CARD_ENTRY_UNREAD;
    card_reset_entry_ranks(screen.kit);
    screen.kit.step = nullptr;
    screen.menu.dialog_state = message_id;
}
