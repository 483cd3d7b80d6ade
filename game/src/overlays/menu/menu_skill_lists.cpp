// The lists opened for a member's action slot: learned abilities for a command slot and learned
// techniques for a skill slot, where an instrument in the slot goes back to the bag first.
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_list_frame.h"
#include "overlays/menu/menu_pages.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

using menu_list::pad_cancel;
constexpr std::uint32_t k_confirm = menu_list::pad_confirm | menu_list::pad_confirm_alt;
constexpr std::uint8_t k_empty_slot = 255;
// A technique id is type * 24 + index, so id 50 is technique 2 of weapon type 2.
constexpr int k_techniques_per_type = 24;
constexpr int k_first_skill_slot = 3;

}  // namespace

std::uint8_t* menu_ability_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                         MenuViewPos* view_origin, std::int32_t active) {
    if (active != 0 && (g_pad_input & pad_cancel) != 0) {
        menu_list::close_list(*state);
        // With the pad word emptied, the drawing below neither moves the cursor nor confirms a row
        // in the frame that cancels.
        g_pad_input = 0;
    }
    // Runs before the confirm test, so a move and a confirm in the same frame choose the row the
    // cursor has just reached.
    prim_buf = scroll_list_draw(prim_buf, ot, state, g_menu_scroll_nav_entries, view_origin, active);
    std::int32_t ids[96];
    const int rows = menu_ability_rows(ids);
    prim_buf = menu_list::each_row_in_view(prim_buf, *state, *view_origin, ids, rows,
                                           [&](std::uint8_t* prim, std::int32_t id, int y) {
        return hd_text_draw(prim, ot, menu_text(3, id), 1, 16 - view_origin->x, y, 0);
    });
    if (active != 0 && (g_pad_input & k_confirm) != 0) {
        // With no rows the slot is emptied.
        const int id = rows > 0 ? ids[menu_list::selected_row(*state, rows)] : k_empty_slot;
        // Without a slot byte nothing is stored, yet the window still closes with the confirm
        // sound.
        if (std::uint8_t* slot = menu_action_slot_byte(); slot != nullptr) *slot = static_cast<std::uint8_t>(id);
        menu_play_se(MENU_SOUND_CONFIRM, menu_sound_volume);
        state->active = MENU_SLOT_CLOSING;
    }
    menu_list::set_help(*state, ids, rows, 14);
    return prim_buf;
}

std::uint8_t* menu_special_technique_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                                   MenuViewPos* view_origin, std::int32_t active) {
    if (active != 0 && (g_pad_input & pad_cancel) != 0) {
        menu_list::close_list(*state);
        // Unlike the ability list, a cancelled frame ends here and draws no contents.
        return prim_buf;
    }
    std::int32_t ids[menu_list_row_capacity];
    const int rows = menu_technique_rows(ids);
    const int weapon_type = menu_equipped_weapon_type();
    // Confirm is tested before the list handles movement, so it takes the row selected at the end
    // of the last frame. An empty list ignores the button instead of emptying the slot.
    if (active != 0 && rows > 0 && (g_pad_input & k_confirm) != 0) {
        const int id = ids[menu_list::selected_row(*state, rows)];
        std::uint8_t* slot = menu_action_slot_byte();
        // Refuses a technique of another weapon type, a missing slot byte and the slots below 3.
        // Without a weapon the type is -1, which no row's id matches, so every row is refused.
        if (id / k_techniques_per_type != weapon_type || slot == nullptr ||
            g_menu_active_subtype < k_first_skill_slot) {
            menu_play_se(MENU_SOUND_REFUSE, menu_sound_volume);
        } else {
            // This has to come before the store, which overwrites the instrument held in the slot
            // byte. On failure the slot keeps its value, the window stays open and this frame
            // draws no contents.
            if (!menu_return_instrument(slot)) return prim_buf;
            *slot = static_cast<std::uint8_t>(id % k_techniques_per_type);
            menu_play_se(MENU_SOUND_CONFIRM, menu_sound_volume);
            state->active = MENU_SLOT_CLOSING;
        }
    }
    prim_buf = scroll_list_draw(prim_buf, ot, state, g_menu_scroll_nav_entries, view_origin, active);
    prim_buf = menu_list::each_row_in_view(prim_buf, *state, *view_origin, ids, rows,
                                           [&](std::uint8_t* prim, std::int32_t id, int y) {
        // The same type test as for confirm, so rows of other weapon types stand out by colour
        // before they are refused.
        const int colour = id / k_techniques_per_type == weapon_type ? 1 : 3;
        return hd_text_draw(prim, ot, menu_text(7, id), colour, 16 - view_origin->x, y, 0);
    });
    menu_list::set_help(*state, ids, rows, 6);
    return prim_buf;
}
