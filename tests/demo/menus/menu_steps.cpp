#include "demo/menus/menu_steps.h"

#include <cstring>

#include "core/unit.h"
#include "demodisc/demo_menu_pages.h"
#include "demodisc/demo_party.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_globals.h"

namespace demo_play {

namespace {

constexpr int k_equipment_node = 1, k_skill_node = 2, k_items_node = 18, k_weapons_node = 19, k_weapon_status_node = 20;
// The equipment page's slot items (the weapon's first) and the skill page's first skill slot.
constexpr int k_weapon_item = 1, k_first_armour_item = 2, k_first_skill_item = 1;
// Rows of the equipment and skill windows.
constexpr std::uint32_t k_row_equip = 0, k_row_details = 3, k_row_instrument = 1;

bool running(void) { return g_game_state == GAME_STATE_FIELD && sov_unit_is_loaded("menu") != 0; }
const FieldCharacterRecord& hero(void) { return g_saved_game.layout.characters[0]; }
bool named(const FieldItemRecord& record, const FieldItemRecord& as) {
    return std::memcmp(record.name, as.name, sizeof record.name) == 0;
}

// The window slot whose contents `callback` draws, when it is open; none otherwise.
const MenuSlot* open_slot(MenuContentCallback callback) {
    for (const MenuSlot& slot : g_menu_slots)
        if (slot.active == MENU_SLOT_OPEN && slot.content_cb == callback) return &slot;
    return nullptr;
}
bool no_slot_open(void) {
    for (const MenuSlot& slot : g_menu_slots)
        if (slot.active != MENU_SLOT_FREE) return false;
    return true;
}
std::uint32_t selected_row(MenuContentCallback callback) {
    const MenuSlot* slot = open_slot(callback);
    return slot != nullptr ? menu_nav::selected(slot->navigation) : 0xFFFFFFFF;
}

// The content cursor rests on item `item` of the shown page, with no window over it.
bool resting_on(int item) {
    return running() && g_menu_cursor_mode == 1 && g_menu_hit_item_idx == item && g_menu_suppress_cursor == 0 &&
           g_active_slot == -1;
}
template <int node>
bool tree_on(void) {
    return running() && g_menu_cursor_mode == 0 && g_menu_active_node == node && g_menu_suppress_cursor == 0;
}
template <int node>
bool page_shown(void) {
    return tree_on<node>() && g_menu_scene_type == node;
}
bool on_weapon(void) { return resting_on(k_weapon_item); }
bool on_first_armour(void) { return resting_on(k_first_armour_item); }
bool on_first_skill(void) { return resting_on(k_first_skill_item); }
bool equipment_window(void) { return running() && open_slot(menu_equipment_action_callback) != nullptr; }
bool equipment_window_on_details(void) { return selected_row(menu_equipment_action_callback) == k_row_details; }
bool equipment_window_on_equip(void) { return equipment_window() && selected_row(menu_equipment_action_callback) == k_row_equip; }
bool weapon_details(void) {
    return running() && g_menu_nodes[k_equipment_node].view.self_idx == demo_menu::k_weapon_details_page &&
           g_menu_cursor_mode == 1 && g_menu_suppress_cursor == 0;
}
bool back_on_equipment(void) {
    return on_weapon() && g_menu_nodes[k_equipment_node].view.self_idx == demo_menu::k_equipment_page;
}
bool list_open(void) {
    const MenuSlot* slot = open_slot(menu_inventory_list_callback);
    return running() && slot != nullptr && g_menu_suppress_cursor == 0;
}
bool comparing(void) {
    return running() && g_menu_compare_window_active == 1 && open_slot(menu_equipment_compare_callback) != nullptr;
}
// The effects of a press show at once; the windows then close over a few frames, which a step
// waits for without pressing (a press would act on the page again).
bool weapon_back(void) {
    return running() && g_menu_compare_window_active == 0 && named(hero().equipment[0], demo_disc::demo_hero_weapon());
}
bool armour_kept(void) {
    return running() && g_menu_compare_window_active == 0 && named(hero().equipment[1], demo_disc::demo_bag_armor());
}
bool windows_closed(void) { return running() && no_slot_open() && g_menu_suppress_cursor == 0; }
bool skill_window(void) { return running() && open_slot(menu_skill_action_callback) != nullptr; }
bool skill_window_on_instrument(void) { return selected_row(menu_skill_action_callback) == k_row_instrument; }
bool instrument_in_slot(void) {
    // Skill slot 3 (the first) holds instrument 0 of the hero: its byte is 125 + 3.
    return running() && hero().info.actions.skills[0] == 128 && named(hero().instruments[0], demo_disc::demo_bag_instrument());
}
bool tree_again(void) { return running() && g_menu_cursor_mode == 0 && g_menu_suppress_cursor == 0; }
// The bag's weapon list: the taps stop at the first sign of each press, and the next step waits for
// the cursor to settle.
bool in_list(void) { return list_open() && g_menu_cursor_mode == 1; }
bool list_settled(void) { return in_list() && g_menu_suppress_cursor == 0; }
bool marked(void) { return running() && g_menu_pending_item_row != 255; }
bool item_window(void) { return running() && open_slot(menu_item_action_callback) != nullptr; }
bool item_window_settled(void) { return item_window() && g_menu_suppress_cursor == 0; }
bool item_status(void) {
    return running() && g_menu_scene_type == k_weapon_status_node && g_menu_active_node == k_weapon_status_node;
}
bool item_status_settled(void) { return item_status() && g_menu_cursor_mode == 1 && g_menu_suppress_cursor == 0; }

// A short look once the menu's windows have come to rest.
int s_looked = 0;
bool looked_at(void) { return after_reads(s_looked, true, 24); }

const Step k_steps[] = {
    // The equipment page and the weapon's details.
    {.name = "menu: to the equipment", .buttons = CONTROLLER_DOWN, .tap = true, .over = tree_on<k_equipment_node>,
     .limit = 400},
    {.name = "menu: show the equipment", .buttons = k_confirm, .tap = true, .over = page_shown<k_equipment_node>,
     .limit = 400},
    {.name = "menu: look at the equipment", .over = looked_at, .snapshot = "menu_equipment"},
    {.name = "menu: enter the equipment", .buttons = k_confirm, .tap = true, .over = on_weapon, .limit = 400},
    {.name = "menu: the weapon's window", .buttons = k_confirm, .tap = true, .over = equipment_window, .limit = 400},
    {.name = "menu: to details", .buttons = CONTROLLER_DOWN, .tap = true, .over = equipment_window_on_details,
     .limit = 400, .snapshot = "menu_equipment_window"},
    {.name = "menu: the weapon's details", .buttons = k_confirm, .tap = true, .over = weapon_details, .limit = 400},
    {.name = "menu: look at the details", .over = looked_at, .snapshot = "menu_weapon_details"},
    {.name = "menu: back from the details", .buttons = k_cancel, .tap = true, .over = back_on_equipment, .limit = 400},
    // Another weapon equipped and undone in the compare window.
    {.name = "menu: the weapon's window again", .buttons = k_confirm, .tap = true, .over = equipment_window_on_equip,
     .limit = 400},
    {.name = "menu: the weapons", .buttons = k_confirm, .tap = true, .over = list_open, .limit = 400},
    {.name = "menu: look at the weapons", .ready = list_settled, .over = looked_at, .snapshot = "menu_weapon_list"},
    {.name = "menu: equip the bag's weapon", .buttons = k_confirm, .tap = true, .over = comparing, .limit = 400},
    {.name = "menu: look at the comparison", .over = looked_at, .snapshot = "menu_compare"},
    {.name = "menu: undo", .buttons = k_cancel, .tap = true, .over = weapon_back, .limit = 400},
    {.name = "menu: the compare window closes", .over = windows_closed, .limit = 400},
    // An armour equipped and kept.
    {.name = "menu: to the first armour", .buttons = CONTROLLER_DOWN, .tap = true, .over = on_first_armour, .limit = 400},
    {.name = "menu: the armour's window", .buttons = k_confirm, .tap = true, .over = equipment_window_on_equip,
     .limit = 400},
    {.name = "menu: the armours", .buttons = k_confirm, .tap = true, .over = list_open, .limit = 400},
    {.name = "menu: equip the bag's armour", .buttons = k_confirm, .tap = true, .over = comparing, .limit = 400},
    {.name = "menu: keep", .buttons = k_confirm, .tap = true, .over = armour_kept, .limit = 400},
    {.name = "menu: the compare window closes again", .over = windows_closed, .limit = 400},
    // The armour's elements light up among the element icons.
    {.name = "menu: look at the armour worn", .over = looked_at, .snapshot = "menu_armour_worn"},
    {.name = "menu: leave the equipment", .buttons = k_cancel, .tap = true, .over = tree_again, .limit = 400},
    // The bag's instrument used in the first skill slot.
    {.name = "menu: to the skills", .buttons = CONTROLLER_DOWN, .tap = true, .over = tree_on<k_skill_node>, .limit = 400},
    {.name = "menu: show the skills", .buttons = k_confirm, .tap = true, .over = page_shown<k_skill_node>, .limit = 400},
    {.name = "menu: enter the skills", .buttons = k_confirm, .tap = true, .over = on_first_skill, .limit = 400},
    {.name = "menu: the skill's window", .buttons = k_confirm, .tap = true, .over = skill_window, .limit = 400},
    {.name = "menu: to the instrument", .buttons = CONTROLLER_DOWN, .tap = true, .over = skill_window_on_instrument,
     .limit = 400},
    {.name = "menu: the instruments", .buttons = k_confirm, .tap = true, .over = list_open, .limit = 400},
    {.name = "menu: use the bag's instrument", .buttons = k_confirm, .tap = true, .over = instrument_in_slot,
     .limit = 400},
    // The confirm that put the instrument in closes the list at once, and the same frame's content
    // input reads it again on the skill slot under the cursor: its window opens anew.
    {.name = "menu: the skill's window again", .over = skill_window, .limit = 400},
    {.name = "menu: close it", .buttons = k_cancel, .tap = true, .over = windows_closed, .limit = 400},
    {.name = "menu: look at the skills", .over = looked_at, .snapshot = "menu_skills"},
    // The bag: its weapon list, a weapon chosen twice for its window, and the window's first row,
    // the weapon's status page.
    {.name = "menu: back to the tree", .buttons = k_cancel, .tap = true, .over = tree_again, .limit = 400},
    {.name = "menu: to the items", .buttons = CONTROLLER_DOWN, .tap = true, .over = tree_on<k_items_node>, .limit = 400},
    {.name = "menu: show the items", .buttons = k_confirm, .tap = true, .over = page_shown<k_items_node>, .limit = 400},
    {.name = "menu: to the weapons", .buttons = CONTROLLER_DOWN, .tap = true, .over = tree_on<k_weapons_node>, .limit = 400},
    {.name = "menu: show the weapons", .buttons = k_confirm, .tap = true, .over = page_shown<k_weapons_node>, .limit = 400},
    {.name = "menu: enter the weapons", .buttons = k_confirm, .tap = true, .over = in_list, .limit = 400},
    {.name = "menu: mark the weapon", .ready = list_settled, .buttons = k_confirm, .tap = true, .over = marked, .limit = 400},
    {.name = "menu: the weapon's window", .ready = list_settled, .buttons = k_confirm, .tap = true, .over = item_window, .limit = 400},
    {.name = "menu: look at the window", .ready = item_window_settled, .over = looked_at, .snapshot = "menu_item_window"},
    {.name = "menu: its status", .buttons = k_confirm, .tap = true, .over = item_status, .limit = 400},
    {.name = "menu: look at its status", .ready = item_status_settled, .over = looked_at, .snapshot = "menu_item_status"},
    {.name = "menu: back to the tree again", .buttons = k_cancel, .tap = true, .over = tree_again, .limit = 400},
};

}  // namespace

const Step* menu_steps(void) { return k_steps; }
int menu_step_count(void) { return static_cast<int>(sizeof k_steps / sizeof k_steps[0]); }

}  // namespace demo_play
