// The menu's input besides the tree cursor: page moves on the shoulder buttons, the content
// cursor's moves between items, and the items' actions (list and action windows, the button order,
// options and the rename requests that end the menu).
#include <cstring>
#include <utility>

#include "common/script_shared_globals.h"
#include "main/audio/sound_calls.h"
#include "main/controller/controller.h"
#include "main/controller/controller_types.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"

namespace {

constexpr std::uint32_t k_l2 = 0x1, k_r2 = 0x2, k_l1 = 0x4, k_r1 = 0x8, k_shoulders = 0xF;
constexpr std::uint32_t k_restore = 0x10, k_confirm = 0x20 | 0x200, k_cancel = 0x40;
// The order matches an item's `params`: entry `d` is the target for direction bit `d`.
constexpr std::uint32_t k_directions[4] = {0x1000, 0x2000, 0x4000, 0x8000};
constexpr int k_last_character_page = 16;
// Items 17 to 24 of the button page stand for actions 0 to 7; subtracting 17 converts one to the
// other.
constexpr int k_first_button_item = 17, k_button_slots = 8;
constexpr int k_slot_item = 5, k_action_item = 15;
constexpr std::uint8_t k_no_pick = 255, k_to_tree = 255;
constexpr std::uint8_t k_no_pad = 255;
constexpr int k_text_item_names = 33, k_material_names = 36;
constexpr int k_rename_room = 32;
constexpr std::uint8_t k_vibration_pulse = 128;
constexpr int k_window_ot = 3;

void play(std::int32_t sound) { menu_play_se(sound, menu_sound_volume); }

SavedGameLayout& saved(void) { return *g_saved_game_ctx; }

bool is_item_status_page(std::int32_t n) { return n == 20 || n == 21 || n == 23 || n == 24 || n == 26 || n == 27; }

bool is_character_page(std::int32_t n) { return n >= 0 && n <= k_last_character_page; }

// The cursor start of a page move in tree mode: the content cursor waits at the tree cursor's node.
void place_cursor_start(void) {
    if (g_menu_cursor_mode == 0) menu_snap_view_to_cursor();
}

// Page and tree cursor are set together, since the layout and cursor helpers read the active node
// while the content lookup reads the scene type.
void show_node(std::int32_t n) {
    g_menu_scene_type = n;
    g_menu_active_node = n;
}

// Held items of the shown category, walked one record either way with wrap-around; the record
// stays when the category has no other.
void walk_items(int step) {
    FieldItemRecord* items = saved().items;
    std::int32_t index = g_menu_inventory_index;
    for (int seen = 0; seen < SAVED_GAME_ITEMS; ++seen) {
        // Adding the array size keeps the dividend from going negative: a step of -1 from index 0
        // gives the last index. The final pass reaches the starting record again, which is how a
        // lone record stays picked.
        index = (index + step + SAVED_GAME_ITEMS) % SAVED_GAME_ITEMS;
        FieldItemRecord& item = items[index];
        if (item.name[0] == 0 || static_cast<std::int32_t>(item.info.category) != g_menu_active_item_category) continue;
        g_menu_inventory_index = index;
        // Both the general pointer and the one of the record's category must follow, because pages
        // read either of them.
        g_menu_item_ptr = &item;
        if (item.info.category == FIELD_ITEM_WEAPON) g_menu_weapon_item = &item;
        else if (item.info.category == FIELD_ITEM_ARMOR) g_menu_armor_item = &item;
        else if (item.info.category == FIELD_ITEM_INSTRUMENT) g_menu_instrument_item = &item;
        break;
    }
    // The position shown by the list counter is kept apart from the inventory index and has to
    // wrap in the same direction. With one record it stays 0.
    const std::int32_t pages = g_menu_page_count;
    if (pages <= 0) return;
    if (step < 0) g_script_repeat_last = g_script_repeat_last <= 0 ? pages - 1 : g_script_repeat_last - 1;
    else g_script_repeat_last = g_script_repeat_last + 1 >= pages ? 0 : g_script_repeat_last + 1;
}

void item_status_page_move(std::uint32_t pad) {
    play(MENU_SOUND_MOVE);
    if (pad & (k_l1 | k_r1)) {
        const std::int32_t n = g_menu_scene_type;
        // The pages come in pairs, 20 and 21, 23 and 24, 26 and 27. The remainder tells which half
        // is shown, so L1 and R1 both switch to the other: 20 % 3 is 2 and goes to 21, 21 goes
        // back to 20.
        show_node(n % 3 == 2 ? n + 1 : n - 1);
        place_cursor_start();
        menu_set_active_node();
        menu_focus_active_content_item();
    } else if (g_menu_item_ptr != nullptr) {
        walk_items(pad & k_l2 ? -1 : 1);
    }
}

// Pages 0 to 8 form three rows of three: L1 and R1 wrap inside a row (2 goes to 0 on R1), L2 and
// R2 step between rows (1 goes to 7 on L2). From 9 on a row has two pages, such as 9 and 10, and
// L2 and R2 answer -1.
std::int32_t next_page(std::int32_t n, std::uint32_t pad) {
    if (pad & k_l1) return n % 3 == 0 ? (n < 9 ? n + 2 : n + 1) : n - 1;
    if (pad & k_r1) {
        if (n <= 8) return n % 3 == 2 ? n - 2 : n + 1;
        return n % 3 == 1 ? n - 1 : n + 1;
    }
    if (n > 8) return -1;
    if (pad & k_l2) return n < 3 ? n + 6 : n - 3;
    return n >= 6 ? n - 6 : n + 3;
}

// Walks the ring of character pages until one has an item the cursor can land on. Tried pages are
// really made current, as the helpers read the globals, so a failed walk has to put the start
// back.
void character_page_move(std::uint32_t pad) {
    play(MENU_SOUND_MOVE);
    const std::int32_t start = g_menu_scene_type;
    MenuNodeCoordinateView& view = g_menu_nodes[start].view;
    const std::uint8_t index = view.self_idx;
    if (index == 20 || index == 23 || index == 26 || index == 21 || index == 24 || index == 27) {
        // The node is showing an item page in place of its own, so only its view's index switches,
        // 26 to 27 for example; node and tree cursor stay.
        view.self_idx = static_cast<std::uint8_t>(index % 3 == 2 ? index + 1 : index - 1);
        menu_focus_active_content_item();
        return;
    }
    if (index >= 33 && index <= 41) return;
    // L1 and R1 stay within one row, so only L2 and R2 need the tree laid out again.
    const bool runs_layout = (pad & (k_l1 | k_r1)) == 0;
    std::int32_t n = start;
    // Every page of the ring is tried once; a ring without a selectable item leaves the page as it was.
    for (int moves = 0; moves < menu_node_count; ++moves) {
        n = next_page(n, pad);
        if (n < 0 || n >= menu_node_count || n == start) break;
        show_node(n);
        if (runs_layout) menu_set_active_node();
        // A row is open to the cursor only if its first page's node is active: page 7 is judged by
        // node 6.
        if (!g_menu_nodes[n / 3 * 3].active) continue;
        // This comes before the focus call, which sets only the glide's target; the hand then
        // starts from the new page's node.
        place_cursor_start();
        if (menu_find_active_content_item() < 0) continue;
        menu_focus_active_content_item();
        menu_reset_slots();
        menu_update_active_slot();
        return;
    }
    show_node(start);
    if (runs_layout) menu_set_active_node();
}

// The caller must have checked `index` against the page's count. `glide` is the number of frames
// the hand takes.
void focus_item(const MenuContentItem* items, int index, std::int32_t glide) {
    g_menu_hit_item_idx = index;
    g_content_view_x = items[index].x;
    g_content_view_y = items[index].y - 8;
    g_menu_suppress_cursor = glide;
}

void leave_to_tree(bool jump_to_default) {
    if (jump_to_default) {
        menu_reset_content_view();
        return;
    }
    // The same fly-back without the jump to the default view.
    const std::int32_t x = g_content_cursor_x, y = g_content_cursor_y;
    // The reset moves the cursor to the default position, so the coordinates saved above are put
    // back afterwards and the glide starts where the hand stood.
    menu_reset_content_view();
    g_content_cursor_x = x;
    g_content_cursor_y = y;
}

FieldCharacterRecord& button_owner(void) { return saved().characters[g_menu_scene_type == 43 ? 1 : 0]; }

// The button-order page's keys; the pad word without the ones it took.
std::uint32_t button_order_input(std::uint32_t pad, int focused) {
    // Cancel works in two stages. With a button picked it only drops the pick and is taken out of
    // the pad word, so the page stays open; with none it leaves for the tree and returns 0, which
    // ends the pass for the remaining keys.
    MenuSwapMarker& marker = g_menu_button_swap_marker;
    if (pad & k_cancel) {
        pad &= ~k_cancel;
        if (marker.selected_idx == k_no_pick) {
            play(MENU_SOUND_MOVE);
            leave_to_tree(true);
            return 0;
        }
        marker.selected_idx = k_no_pick;
    }
    std::uint8_t* slots = button_owner().button_actions;
    if ((pad & k_confirm) == 0) {
        if (pad & k_restore) {
            play(MENU_SOUND_CONFIRM);
            // Restores the plain order, in which each button holds the action of its own number. A
            // confirm in the same pass takes precedence.
            for (int k = 0; k < k_button_slots; ++k) slots[k] = static_cast<std::uint8_t>(k);
        }
        return pad;
    }
    if (focused < k_first_button_item || focused >= k_first_button_item + k_button_slots) return pad;
    int count = 0;
    const MenuContentItem* items = menu_shown_items(&count);
    if (marker.selected_idx == k_no_pick) {
        play(MENU_SOUND_MOVE);
        // The pick is stored as an item index, 17 to 24, and not as a button number; 255 means
        // none.
        marker.selected_idx = static_cast<std::uint8_t>(focused);
        marker.x = static_cast<std::uint8_t>((items[focused].x & 0xFF) - 2);
        marker.y = static_cast<std::uint8_t>(items[focused].y - 8);
        return 0;
    }
    if (marker.selected_idx == focused) {
        play(MENU_SOUND_CANCEL);
    } else {
        play(MENU_SOUND_CONFIRM);
        // `slots` is searched by action, as the items stand for actions. Picking item 19 and then
        // 22 finds the buttons holding 2 and 5 and exchanges them. If either value is not found
        // the order stays unchanged.
        std::uint8_t* a = static_cast<std::uint8_t*>(std::memchr(slots, marker.selected_idx - k_first_button_item, 8));
        std::uint8_t* b = static_cast<std::uint8_t*>(std::memchr(slots, focused - k_first_button_item, 8));
        if (a != nullptr && b != nullptr) std::swap(*a, *b);
    }
    marker.selected_idx = k_no_pick;
    return 0;
}

void open_window(std::uint16_t x, std::uint16_t y, std::uint16_t w, std::uint16_t h, MenuContentCallback callback,
                 std::int32_t rows, bool list) {
    const MenuSlotRect rect{x, y, w, h};
    MenuSlot* slot = menu_slot_alloc(k_window_ot, &rect);
    if (slot == nullptr) return;
    slot->content_cb = callback;
    slot->has_title = 1;
    if (list) {
        slot->navigation = menu_nav::with_count(slot->navigation, static_cast<std::uint32_t>(rows));
        return;
    }
    // Action windows share one entry array, which must be filled before the scroll target is
    // computed from it. List windows skip this, as their builder has already run to give `rows`.
    menu_init_item_nav_entries(rows);
    slot->navigation = menu_nav::with_count(slot->navigation, static_cast<std::uint32_t>(rows));
    scroll_list_update_target(slot, g_menu_item_nav_entries);
}

void rename_item(void) {
    const std::int32_t page = g_menu_scene_type;
    FieldItemRecord* item = g_menu_item_ptr;
    if (!(page == 1 || page == 2 || page >= 18) || item == nullptr || item->name[0] == 0) return;
    g_field_rename_script_index = static_cast<std::int32_t>(item->info.category);
    field_copy_name_sized(g_field_rename_initial_name, k_rename_room, item->name);
    g_field_rename_custom_name[0] = 0;
    g_field_rename_target = reinterpret_cast<std::uint8_t*>(item);
    // Compares contents and not addresses, so a copy of the bare-hands record is refused too. The
    // request fields are already filled by then, but without a load request the menu goes on.
    if (std::memcmp(item, &g_field_bare_hands_item, sizeof *item) == 0) return;
    const int category = static_cast<int>(item->info.category);
    // One text table holds the kinds of all categories in runs that start at 0, 16 and 32, with
    // the materials from 36: armor type 3 is entry 19 and material 2 is entry 38.
    const int kind = static_cast<int>(item->info.item_type) + (category == 1 ? 16 : category >= 2 ? 32 : 0);
    menu_concat_encoded_text(g_field_rename_custom_name,
                             menu_text(k_text_item_names, k_material_names + static_cast<int>(item->info.material)),
                             menu_text(k_text_item_names, kind), k_rename_room);
    g_field_rename_source = g_script_repeat_last;
    g_menu_transition_code = page == 2 ? MENU_SCREEN_RENAME_ARMOR_PAGE
                             : page == 1 ? MENU_SCREEN_RENAME_WEAPON_PAGE
                                         : MENU_SCREEN_RENAME_ITEM;
    g_menu_load_request = 1;
}

void slot_item_action(const MenuContentItem& item) {
    g_menu_active_subtype = item.action_type;
    const int action = item.action_type;
    // Items 1 to 10 open windows only for the first character; for the others they can be focused
    // but do nothing.
    if (action >= 1 && action <= 10 && g_menu_char_slot != 0) return;
    FieldCharacterRecord& hero = saved().characters[g_menu_char_slot];
    if (action == 1 || action == 2) {
        play(MENU_SOUND_MOVE);
        open_window(64, 96, 240, 96, menu_ability_list_callback, menu_build_ability_nav_entries(), true);
    } else if (action >= 3 && action <= 6) {
        play(MENU_SOUND_MOVE);
        const int k = action - 3;
        // Read as a signed byte, 128 to 254 become -128 to -2 and 255 becomes -1. The test
        // therefore picks out places holding an instrument, whose window has a fourth row; a skill
        // or an empty place gets three.
        const bool tall = static_cast<std::int8_t>(hero.info.actions.skills[k]) < -1;
        FieldItemRecord* instrument = &hero.instruments[k];
        // The window's pointers are all set to the one record before it opens, the general and
        // per-category ones included.
        g_menu_item_ptr = g_menu_weapon_item = g_menu_armor_item = g_menu_instrument_item = instrument;
        g_menu_active_equipped_item = g_menu_saved_category0_item = g_menu_saved_category1_item = instrument;
        g_menu_saved_equipment_item = instrument;
        open_window(176, 96, 112, tall ? 80 : 64, menu_skill_action_callback, tall ? 4 : 3, false);
    } else if (action >= 7 && action <= 10) {
        play(MENU_SOUND_MOVE);
        FieldItemRecord* piece = &hero.equipment[action - 7];
        g_menu_active_equipped_item = g_menu_saved_category0_item = g_menu_saved_category1_item = piece;
        g_menu_saved_equipment_item = piece;
        open_window(176, 48, 112, 96, menu_equipment_action_callback, 5, false);
    } else if (action == 15) {
        play(MENU_SOUND_MOVE);
        rename_item();
    }
}

void rename_character(void) {
    const std::int32_t slot = g_menu_char_slot;
    if (slot < 0 || slot >= SAVED_GAME_PARTY_SLOTS) return;
    FieldCharacterRecord& character = saved().characters[slot];
    if (character.name[0] == 0) return;
    // Adding 128 sets golems apart from other characters of the same variant: variant 3 becomes
    // 131.
    g_field_rename_source = character.info.actions.variant + (character.info.kind.type == FIELD_CHARACTER_GOLEM ? 128 : 0);
    field_copy_name_sized(g_field_rename_initial_name, k_rename_room, character.name);
    g_field_rename_target = reinterpret_cast<std::uint8_t*>(&character);
    std::int32_t before = 0;
    // Counts the lower slots whose head has bit 0 set, so the index does not depend on gaps. With
    // both earlier slots set, slot 2 gets 3 + 2 = 5.
    for (std::int32_t i = 0; i < slot; ++i) before += g_field_player_records[i].head & 1;
    g_field_rename_script_index = 3 + before;
    g_menu_transition_code = MENU_SCREEN_RENAME_CHARACTER;
    g_menu_load_request = 1;
}

void group_action(const MenuContentItem& item) {
    const std::uint8_t index = menu_node_content_index(g_menu_scene_type);
    // A group owns 8 codes: group 3 with action index 2 reads entry 26. Code 0, which an entry
    // past the table also gives, ends the call without a sound.
    const int group = index < menu_node_count ? g_menu_content_group_ids[index] : 0;
    const int code = group * 8 + item.action_index < static_cast<int>(sizeof g_menu_content_action_codes)
                         ? g_menu_content_action_codes[group * 8 + item.action_index]
                         : 0;
    if (code == 0) return;
    play(MENU_SOUND_CONFIRM);
    SavedGameLayout& game = saved();
    ControllerPortState* ports = sov_input_ports();
    switch (code) {
    case 1: rename_character(); break;
    case 6:
        game.options.stereo = 1;
        sov_sound_set_mono(0);
        break;
    case 7:
        game.options.stereo = 0;
        sov_sound_set_mono(1);
        break;
    case 8:
        game.options.vibration = 1;
        ports[0].actuators_enabled = 1;
        ports[0].small_motor_command = k_vibration_pulse;
        // Switching vibration on also gives the small motor a command, and the second pad joins in
        // only if it controls the second character. Switching off covers both ports in any case.
        if (game.characters[1].info.kind.pad_controlled) {
            ports[1].actuators_enabled = 1;
            ports[1].small_motor_command = k_vibration_pulse;
        }
        break;
    case 9:
        game.options.vibration = 0;
        ports[0].actuators_enabled = 0;
        ports[1].actuators_enabled = 0;
        break;
    case 10:
        // Without a pad in the second port the option stays as it was and page 7 opens with two
        // message lines instead.
        if (ports[1].published_sample.device_type == k_no_pad) {
            g_menu_message_line1 = const_cast<std::uint8_t*>(menu_text(1, 101));
            g_menu_message_line2 = const_cast<std::uint8_t*>(menu_text(1, 102));
            menu_reset_slots();
            menu_open_content_page(7);
            break;
        }
        game.characters[1].info.kind.pad_controlled = 1;
        // The second character's button page, node 43, is a child only while a pad controls it.
        // The layout has to run after the child changes.
        g_menu_nodes[30].children[1] = 43;
        menu_set_active_node();
        break;
    case 11:
        game.characters[1].info.kind.pad_controlled = 0;
        g_menu_nodes[30].children[1] = menu_no_node;
        menu_set_active_node();
        break;
    default: break;
    }
}

void content_cancel(void) {
    play(MENU_SOUND_CANCEL);
    const std::int32_t page = g_menu_scene_type;
    if (!is_character_page(page)) {
        leave_to_tree(true);
        return;
    }
    const std::uint8_t index = menu_node_content_index(page);
    const std::int32_t slot = g_menu_char_slot;
    // Indices 20 to 27 mean the character's node is showing an item page. Cancel then returns to
    // the node's own page and not to the tree; outside that range it goes to the tree.
    if (index < 20 || index >= 28) {
        menu_reset_content_view();
    } else if (index <= 24 || index >= 26) {
        const bool equipment = index <= 24;
        // For slot 0 the equipment case gives node 1, index 1 and label 3, the other case node 2,
        // index 2 and label 2. The index must be restored before the focus call, which looks up
        // the page through it.
        MenuNode& node = g_menu_nodes[slot * 3 + (equipment ? 1 : 2)];
        node.view.self_idx = equipment ? 1 : 2;
        node.label_id = static_cast<std::uint8_t>(slot * 3 + (equipment ? 3 : 2));
        menu_focus_active_content_item();
    }
}

void content_move(std::uint32_t pad, int focused) {
    int count = 0;
    MenuContentItem* items = menu_shown_items(&count);
    if (items == nullptr || focused < 0 || focused >= count) return;
    for (int d = 0; d < 4; ++d) {
        if ((pad & k_directions[d]) == 0) continue;
        play(MENU_SOUND_MOVE);
        // The item itself names the target for each direction: 0 stays, 255 leaves for the tree
        // and other values are item indices. The sound plays in all three cases, and only the
        // first direction held is followed.
        const std::uint8_t to = items[focused].params[d];
        const std::int32_t page = g_menu_scene_type;
        const std::uint8_t index = menu_node_content_index(page);
        if (to == 0) return;
        if (to == k_to_tree) {
            // An item page shown inside a character's node ignores the exit; cancel is its way
            // back.
            if (!(is_character_page(page) && index >= 20 && index <= 27)) leave_to_tree(false);
            return;
        }
        // The table value is checked here because `focus_item` indexes the page with it.
        if (to >= count) return;
        if (is_character_page(page) && index <= 16 && items[focused].type == k_slot_item)
            g_menu_item_ptr = g_menu_weapon_item = g_menu_armor_item = g_menu_instrument_item = nullptr;
        focus_item(items, to, 3);
        return;
    }
}

}  // namespace

// Shoulder buttons move pages even when `process_actions` is 0. Focus and scene type are read
// after that, as a page move changes both.
void menu_handle_input(std::int32_t process_actions) {
    std::uint32_t pad = g_pad_input;
    const std::int32_t page = g_menu_scene_type;
    if (pad & k_shoulders) {
        if (is_item_status_page(page)) item_status_page_move(pad);
        else if (is_character_page(page)) character_page_move(pad);
    }
    if (process_actions == 0) return;
    const int focused = g_menu_hit_item_idx;
    // The button page sees the pad first and removes the keys it took, so that a confirm or cancel
    // is not handled a second time below.
    if (g_menu_scene_type == 31 || g_menu_scene_type == 43) pad = button_order_input(pad, focused);
    int count = 0;
    const MenuContentItem* items = menu_shown_items(&count);
    if (items != nullptr && focused >= 0 && focused < count && (pad & k_confirm)) {
        const MenuContentItem& item = items[focused];
        if (item.type == k_slot_item) slot_item_action(item);
        else if (item.type == k_action_item) group_action(item);
    }
    // An action above may have sent the cursor back to the tree, so the mode is checked only now.
    if (g_menu_cursor_mode != 1) return;
    if (pad & k_cancel) {
        content_cancel();
        return;
    }
    content_move(pad, focused);
}
