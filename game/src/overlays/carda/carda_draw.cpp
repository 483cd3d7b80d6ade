// The in-game save screen's windows: its title, the card list with its state messages, the details
// of the file under the cursor and the window frames.
#include <cstring>

#include "common/card_listing.h"
#include "common/card_menu_private.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "libgpu.h"
#include "overlays/carda/carda_private.h"

namespace {

// Draws the save screen's windows, each function taking the next free primitive position and
// returning the advanced one, which the caller must pass on. The list window first lets
// state_message turn the kit's entry state into a text, and draws rows only if that declines and
// the HD cards are off. The title depends on the mode and tries the HD text first when the cards
// are on.
const CardScreenServices& services() { return card_screen_services(); }
CardScreen& screen() { return carda_screen().card.screen; }

// The list window's message for a state that shows no rows; false when the rows are to be drawn.
bool state_message(std::uint8_t*& prim, u_long* ot, std::int32_t xo, std::int32_t yo) {
    const CardScreen& s = screen();
    const std::int32_t state = s.kit.entry_state;
    const bool modal_open = card_element_state(s.menu.elements[CARD_MENU_MODAL]) != CARD_ELEMENT_FREE;
    // Draws and returns true in one go, so each case below can be a single return. It moves prim
    // by reference, which is how the new position reaches the caller.
    auto lines = [&](std::initializer_list<std::int32_t> slots, std::int32_t step) {
        prim = carda_lines(prim, ot, 150 - xo, -yo, slots, step);
        return true;
    };
    // A state in the row range still counts as checking while the scan is active, so a half-read
    // list is never shown.
    const bool checking = state == CARD_ENTRY_UNREAD || (state <= CARD_LIST_ROWS && s.kit.entry_scan_active != 0);
    if (checking) return modal_open ? true : lines({0, 15, 89}, 14);
    // These states keep quiet behind an open modal window; 246 and 247 draw their text even then.
    if (state >= 248 && state <= 253 && modal_open) return true;
    switch (state) {
    case 246: return lines({33}, 0);
    case 247: return lines({1, 48, 49}, 16);
    case 248: return lines({26}, 0);
    case 249: return lines({90}, 0);
    case 250: return lines({1, 45}, 16);
    case 251: return lines({8}, 0);
    case 252: return lines({9}, 0);
    case 253: return lines({2}, 0);
    case 254: return true;
    // Only 0 to CARD_LIST_ROWS lets the rows be drawn. Any other state without a case leaves the
    // window blank.
    default: return state < 0 || state > CARD_LIST_ROWS;
    }
}

}  // namespace

std::uint8_t* carda_draw_title(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    if (carda_mode() >= 2) return carda_centred(prim, ot, 78, 128 - xo, -yo);
    return carda_draw_title_text(ot, prim, xo, yo);
}

std::uint8_t* carda_draw_title_text(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    const std::uint8_t* text = card_text(screen(), carda_mode() == 1 ? 22 : 5);
    if (!services().cards_on())
        return card_menu_field_text(prim, ot, text, CARD_COLOR_TEXT, 56 - xo, -yo, CARD_ALIGN_CENTRE);
    const CardHdRequest hd = card_hd_text(prim, ot, text, 56 - xo, 12 - yo, CARD_ALIGN_CENTRE, SOV_CARDS_TEXT_TITLE);
    // If the HD request is refused, its result is dropped and the plain text is drawn from the
    // unchanged prim, at y 2 instead of 12.
    if (hd.accepted) return hd.next;
    return services().draw_text(prim, ot, text, 1, 56 - xo, 2 - yo, CARD_ALIGN_CENTRE);
}

std::uint8_t* carda_draw_entry_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    // state_message has to run first, since its text is wanted even when the HD cards are on and
    // the rows are left out here.
    if (state_message(prim, ot, xo, yo) || services().cards_on()) return prim;
    return card_menu_draw_entry_rows(screen(), ot, prim, xo, yo,
                                     {214, 268, CARD_ALIGN_RIGHT, 300, carda_screen().names.card_full});
}

std::uint8_t* carda_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    // The nullptr stands where the partner-hero screen passes its note callback; this screen has
    // none.
    return card_menu_draw_selected_details(screen(), ot, prim, xo, yo,
                                           {CARD_COLOR_TEXT, CARD_TAGS_EITHER_ANY, nullptr});
}

std::uint8_t* carda_draw_element_frame(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                       std::int32_t h, std::int32_t display_y, std::int32_t modal) {
    // Takes prim before ot, the opposite of the window draw functions above.
    return card_menu_draw_list_frame(screen(), prim, ot, x, y, w, h, display_y, modal);
}
