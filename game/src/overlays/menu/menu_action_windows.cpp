// The ring menu's small action windows: a hero's skill slot and equipment slot, the compare window
// that keeps or undoes a change of equipment, and the item window of the bag's lists.
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_content_values.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_list_frame.h"

namespace {

using menu_list::row_height;
// Runs the small windows that open over a hero's skill and equipment slots and over an item of the
// bag. Each public callback is one frame of its window: it reads the pad, acts on the selected
// row, then draws, passing the primitive pointer through. A row that opens a page or list frees
// this window's slot and returns without drawing. Staged equipment is already worn while the
// compare window is open; g_item_slot_flags tells which records changed and g_item_slot_data where
// the replaced pieces lie, until the player keeps or undoes the change.
constexpr std::uint32_t k_confirm = menu_list::pad_confirm | menu_list::pad_confirm_alt;
constexpr std::uint32_t k_cancel = menu_list::pad_cancel;
constexpr int k_row_x = 48;
// The empty value 255 also has the instrument bit set, so the bit alone cannot tell an empty slot
// from an instrument; instruments are 128 to 254.
constexpr std::uint8_t k_empty_skill = 255, k_instrument_bit = 0x80;
constexpr std::int32_t k_bag_full_message = 86, k_techniques_lost_message = 29;
// Slot numbers 7 to 10 stand for equipment records 0 to 3: subtracting 7 turns armour slot 9 into
// record 2.
constexpr int k_first_equipment_slot = 7, k_first_armor_slot = 8, k_last_armor_slot = 10;
constexpr int k_equipment_records = 4;
constexpr int k_list_ot = 3;

bool confirmed(std::int32_t active) { return active != 0 && (g_pad_input & k_confirm) != 0; }
bool cancelled(std::int32_t active) { return active != 0 && (g_pad_input & k_cancel) != 0; }

void play(std::int32_t sound) { menu_play_se(sound, menu_sound_volume); }

// Cancel closes an action window; true when it did.
bool closed_by_cancel(ScrollListState& window, std::int32_t active) {
    if (!cancelled(active)) return false;
    play(MENU_SOUND_CANCEL);
    window.active = MENU_SLOT_CLOSING;
    return true;
}

// Frees every slot at once, without the closing state, the caller's own window included. A
// callback that gets here has to return without drawing its window again.
void close_all_slots(void) {
    for (MenuSlot& slot : g_menu_slots) slot.active = MENU_SLOT_FREE;
}

void set_node_page(int node, std::uint8_t content_index, std::uint8_t label) {
    g_menu_nodes[node].view.self_idx = content_index;
    g_menu_nodes[node].label_id = label;
}

std::uint32_t selected(const ScrollListState& state) { return menu_nav::selected(state.navigation); }

// The window's cursor and its rows, entries of text table 1 centred at x 48.
std::uint8_t* draw_rows(std::uint8_t* prim, OT_TYPE* ot, ScrollListState* state, MenuViewPos* origin,
                        std::int32_t active, const int* entries, int n) {
    // A message or page that took the window's place this frame draws instead.
    if (g_menu_draw_early_out != 0) return prim;
    prim = scroll_list_draw(prim, ot, state, g_menu_item_nav_entries, origin, active);
    const int rows = static_cast<int>(menu_nav::count(state->navigation));
    for (int r = 0; r < n && r < rows; ++r)
        prim = hd_text_draw(prim, ot, menu_text(1, entries[r]), 1, k_row_x - origin->x, r * row_height - origin->y, 2);
    return prim;
}

FieldItemRecord* equipment(void) { return g_menu_equipment_base; }

bool technique(std::uint8_t skill) { return (skill & k_instrument_bit) == 0; }

// Skill window rows.

void open_technique_list(ScrollListState& window) {
    window.active = MENU_SLOT_FREE;
    window.anim_frame = 0;
    const MenuSlotRect rect{64, 96, 240, 96};
    MenuSlot* list = menu_slot_alloc(k_list_ot, &rect);
    if (list != nullptr) {
        const std::int32_t built = menu_build_special_technique_nav_entries();
        // The builder packs two numbers into one: the row to select in the high half and the
        // number of rows in the low half. 0x00020005 selects row 2 of 5.
        const std::uint32_t row = static_cast<std::uint32_t>(built) >> 16;
        list->has_title = 1;
        list->anim_frame = 5;
        list->active = MENU_SLOT_OPEN;
        list->navigation = menu_nav::with_selected(
            menu_nav::with_count(list->navigation, static_cast<std::uint32_t>(built) & 0xFFFFu), row);
        list->lerp_cur_b = list->lerp_target_b = static_cast<std::uint16_t>(row_height * row);
        list->content_cb = menu_special_technique_list_callback;
    }
    g_menu_draw_early_out = 1;
}

void open_instrument_list(void) {
    close_all_slots();
    const int c = g_menu_char_slot;
    // Nodes go in steps of three per character slot, with the skill page at offset 2 and the
    // equipment page at offset 1: character slot 1 uses nodes 5 and 4.
    set_node_page(3 * c + 2, 41, g_menu_technique_page_label_ids[41]);
    g_menu_equipment_conflicts = 0;
    g_menu_content_ready = 1;
    menu_open_content_page(FIELD_ITEM_INSTRUMENT);
    g_menu_draw_early_out = 1;
    g_menu_item_ptr = g_menu_weapon_item = g_menu_armor_item = g_menu_instrument_item = nullptr;
}

void empty_skill_slot(ScrollListState& window) {
    std::uint8_t* slot = menu_action_slot_byte();
    if (slot == nullptr || *slot == k_empty_skill) return;
    // The byte is overwritten only once the instrument is back in the bag. With a full bag the
    // call fails and both slot and window stay as they are, so the instrument is not lost.
    if (!menu_return_instrument(slot)) return;
    *slot = k_empty_skill;
    window.active = MENU_SLOT_CLOSING;
}

void show_page(int node, std::uint8_t content_index, std::uint8_t label) {
    close_all_slots();
    set_node_page(node, content_index, label);
    menu_focus_active_content_item();
    g_menu_draw_early_out = 1;
}

// Equipment window rows.

void open_equipment_list(int s) {
    close_all_slots();
    const int c = g_menu_char_slot;
    const bool weapon = s == k_first_equipment_slot;
    if (weapon) set_node_page(3 * c + 1, 36, g_menu_list_page_label_ids[36]);
    else set_node_page(3 * c + 1, 39, g_menu_armor_page_label_ids[39]);
    // The slot about to be refilled is left out of the conflict mask, since its present piece
    // would come off. Slot 9 passes 2, which combines the conflict bytes of records 0, 1 and 3.
    g_menu_equipment_conflicts = menu_get_equipment_conflicts(s - k_first_equipment_slot);
    g_menu_content_ready = 1;
    menu_open_content_page(weapon ? FIELD_ITEM_WEAPON : FIELD_ITEM_ARMOR);
    g_menu_draw_early_out = 1;
}

// A null reference tells undo_changes that the armour slot was empty before. A pointer left from
// an earlier compare would make it swap with an unrelated record, so this runs before armour is
// staged.
void clear_armor_references(void) {
    for (int j = 1; j < k_equipment_records; ++j) g_item_slot_data[j] = nullptr;
}

void stage_best(int s) {
    std::int32_t staged;
    if (s == k_first_equipment_slot) {
        staged = menu_stage_best_weapon();
    } else {
        clear_armor_references();
        staged = menu_stage_best_armor();
    }
    // Nothing better for this slot: no compare window, the equipment window stays.
    if (staged != 0) menu_open_compare_window(2);
}

void stage_best_of_all(void) {
    clear_armor_references();
    menu_stage_best_weapon();
    for (int s = k_first_armor_slot; s <= k_last_armor_slot; ++s) {
        // menu_stage_best_armor takes no parameter and works on the slot named here. The loop
        // leaves the value at 10, whichever slot the player had opened.
        g_menu_active_subtype = s;
        menu_stage_best_armor();
    }
    menu_open_compare_window(menu_slot_count - 1);
}

void show_details(int s, FieldItemRecord& worn) {
    g_menu_item_ptr = &worn;
    const bool weapon = s == k_first_equipment_slot;
    if (weapon) g_menu_weapon_item = g_menu_saved_category0_item;
    else g_menu_armor_item = g_menu_saved_category1_item;
    const int c = g_menu_char_slot;
    show_page(3 * c + 1, weapon ? 20 : 23, weapon ? 18 : 21);
}

// The first armour piece of item type 0, which a member without a weapon cannot keep on.
FieldItemRecord* armor_needing_a_weapon(void) {
    for (int j = 1; j < k_equipment_records; ++j) {
        FieldItemRecord& piece = equipment()[j];
        if (piece.name[0] != 0 && piece.info.category == FIELD_ITEM_ARMOR && piece.info.item_type == 0) return &piece;
    }
    return nullptr;
}

// Takes a piece off into the bag. Armour leaves its slot empty; a weapon is replaced by bare
// hands, and if that changes the weapon type, a dependent piece of armour and the techniques go
// too. A full bag is either found before the first copy or rolled back, so a refused removal
// changes nothing.
void remove_piece(ScrollListState& window, int s, FieldItemRecord& worn) {
    FieldItemRecord* bag = field_find_free_inventory_record();
    if (bag == nullptr) {
        menu_show_message(k_bag_full_message);
        return;
    }
    // Bare hands are a record in the weapon slot too; removing them would put them into the bag as
    // an item.
    if (s == k_first_equipment_slot && menu_item_differs_from_bare_hands(&worn) == 0) {
        window.active = MENU_SLOT_CLOSING;
        return;
    }
    // Keeps the free record's former contents, so that a refused removal can put the bag back as
    // it was.
    FieldItemRecord unused;
    field_copy_inventory_record(&unused, bag);
    field_copy_inventory_record(bag, &worn);
    if (s != k_first_equipment_slot) {
        worn.name[0] = 0;
        field_compact_inventory();
        window.active = MENU_SLOT_CLOSING;
        return;
    }
    // This has to be worked out before the next copy overwrites worn; after it the two types are
    // equal.
    const bool type_changes = worn.info.item_type != g_field_bare_hands_item.info.item_type;
    field_copy_inventory_record(&worn, &g_field_bare_hands_item);
    if (!type_changes) {
        window.active = MENU_SLOT_CLOSING;
        return;
    }
    if (FieldItemRecord* piece = armor_needing_a_weapon(); piece != nullptr) {
        // The removed weapon already fills the first free record, so the armour needs another one.
        // Taking off a weapon can therefore use two places in the bag.
        FieldItemRecord* second = field_find_free_inventory_record();
        if (second == nullptr) {
            // The weapon stays on: nothing of the removal is kept.
            field_copy_inventory_record(&worn, bag);
            field_copy_inventory_record(bag, &unused);
            menu_show_message(k_bag_full_message);
            return;
        }
        field_copy_inventory_record(second, piece);
        piece->name[0] = 0;
        field_compact_inventory();
    }
    if (menu_remove_technique_skills() != 0) menu_show_message(k_techniques_lost_message);
    else window.active = MENU_SLOT_CLOSING;
}

// Compare window.

std::uint8_t item_type(const FieldItemRecord* record) {
    return static_cast<std::uint8_t>((record != nullptr ? *record : g_field_bare_hands_item).info.item_type);
}

// Reads the flags as bytes in memory, one per equipment record: byte 0 is the weapon, 1 to 3 the
// armour.
bool slot_changed(int j) { return reinterpret_cast<const std::uint8_t*>(&g_item_slot_flags)[j] != 0; }

// Techniques belong to the weapon type they were learned with. A technique in the third skill slot
// takes the fourth slot with it, whatever that one holds.
bool drop_techniques(std::uint8_t (&skills)[4]) {
    bool dropped = false;
    // The first two slots are judged singly. For example {3, 130, 5, 9} becomes {255, 130, 255,
    // 255}: the instrument 130 stays.
    for (int k = 0; k < 2; ++k) {
        if (!technique(skills[k])) continue;
        skills[k] = k_empty_skill;
        dropped = true;
    }
    if (technique(skills[2])) {
        skills[2] = skills[3] = k_empty_skill;
        return true;
    }
    if (technique(skills[3])) {
        skills[3] = k_empty_skill;
        return true;
    }
    return dropped;
}

// The new pieces are already on, so keeping them needs no copying. Only a changed weapon type has
// a consequence, the loss of techniques; the old type comes from the reference record, or from
// bare hands when there is none.
void keep_changes(void) {
    play(MENU_SOUND_CONFIRM);
    if (!slot_changed(0) || equipment() == nullptr) return;
    if (equipment()[0].info.item_type == item_type(g_item_slot_data[0])) return;
    FieldCharacterRecord* member = menu_shown_member();
    if (member != nullptr && drop_techniques(member->info.actions.skills))
        menu_show_message(k_techniques_lost_message);
}

void undo_changes(void) {
    play(MENU_SOUND_CANCEL);
    if (equipment() == nullptr) return;
    for (int j = 0; j < k_equipment_records; ++j) {
        if (!slot_changed(j)) continue;
        FieldItemRecord& worn = equipment()[j];
        if (FieldItemRecord* reference = g_item_slot_data[j]; reference != nullptr) {
            // The reference is the record that received the replaced piece, so one swap restores
            // both sides without needing a free place in the bag.
            menu_swap_item_records(&worn, reference);
            continue;
        }
        FieldItemRecord* bag = field_find_free_inventory_record();
        if (bag == nullptr) continue;
        field_copy_inventory_record(bag, &worn);
        if (j == 0) field_copy_inventory_record(&worn, &g_field_bare_hands_item);
        else worn.name[0] = 0;
    }
}

}  // namespace

std::uint8_t* menu_skill_action_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                         MenuViewPos* view_origin, std::int32_t active) {
    if (!closed_by_cancel(*state, active) && confirmed(active)) {
        play(MENU_SOUND_MOVE);
        const std::uint8_t* slot = menu_action_slot_byte();
        const bool instrument = slot != nullptr && !technique(*slot) && *slot != k_empty_skill &&
                                g_menu_active_equipped_item != nullptr && g_menu_active_equipped_item->name[0] != 0;
        switch (selected(*state)) {
        // Rows that hand over to a list or page return at once; emptying the slot goes on to draw,
        // since this window is still there.
        case 0: open_technique_list(*state); return prim_buf;
        case 1: open_instrument_list(); return prim_buf;
        case 2: empty_skill_slot(*state); break;
        case 3:
            if (!instrument) break;
            show_page(3 * g_menu_char_slot + 2, 26, 23);
            return prim_buf;
        default: break;
        }
    }
    static constexpr int k_rows[] = {61, 62, 67, 64};
    return draw_rows(prim_buf, ot, state, view_origin, active, k_rows, 4);
}

std::uint8_t* menu_equipment_action_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                             MenuViewPos* view_origin, std::int32_t active) {
    const std::int32_t s = g_menu_active_subtype;
    FieldItemRecord* worn = g_menu_active_equipped_item;
    // The active subtype can also name a skill or command slot, 1 to 6, which has no equipment
    // record. Confirm then does nothing, while cancel still works.
    const bool usable = s >= k_first_equipment_slot && s <= k_last_armor_slot && worn != nullptr;
    if (!closed_by_cancel(*state, active) && confirmed(active) && usable) {
        play(MENU_SOUND_MOVE);
        const bool present = worn->name[0] != 0;
        switch (selected(*state)) {
        case 0: open_equipment_list(s); return prim_buf;
        case 1: stage_best(s); break;
        case 2: stage_best_of_all(); break;
        case 3:
            if (!present) break;
            show_details(s, *worn);
            return prim_buf;
        case 4:
            if (present) remove_piece(*state, s, *worn);
            break;
        default: break;
        }
    }
    // A window opened over this slot draws itself.
    if (state->content_cb != menu_equipment_action_callback) return prim_buf;
    static constexpr int k_rows[] = {63, 65, 66, 64, 67};
    return draw_rows(prim_buf, ot, state, view_origin, active, k_rows, 5);
}

std::uint8_t* menu_equipment_compare_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                              MenuViewPos* view_origin, std::int32_t active) {
    const bool confirm = confirmed(active), cancel = cancelled(active);
    if (confirm || cancel) {
        g_menu_compare_window_active = 0;
        state->active = MENU_SLOT_CLOSING;
        // Keeping takes a confirm on row 0. Confirm on row 1 and cancel on either row undo the
        // change.
        if (confirm && selected(*state) == 0) keep_changes();
        else undo_changes();
        // Compaction can move bag records, so it waits until the undo has finished with the
        // pointers in g_item_slot_data. The flags are cleared after keep and undo because both
        // read them.
        field_compact_inventory();
        g_item_slot_flags = 0;
    }
    static constexpr int k_rows[] = {72, 73};
    return draw_rows(prim_buf, ot, state, view_origin, active, k_rows, 2);
}

std::uint8_t* menu_item_action_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                        MenuViewPos* view_origin, std::int32_t active) {
    if (!closed_by_cancel(*state, active) && confirmed(active)) {
        play(MENU_SOUND_MOVE);
        if (selected(*state) == 1) {
            state->active = MENU_SLOT_CLOSING;
            // An empty name marks the record as unused, which discards the item without a copy;
            // compaction then closes the gap.
            if (g_menu_item_ptr != nullptr) g_menu_item_ptr->name[0] = 0;
            field_compact_inventory();
            g_menu_pending_item_row = 255;
        } else if (g_menu_scene_type + 1 < menu_node_count) {
            g_menu_scene_type = g_menu_active_node = g_menu_scene_type + 1;
            close_all_slots();
            menu_focus_active_content_item();
            return prim_buf;
        } else {
            // No node follows the last one.
            state->active = MENU_SLOT_CLOSING;
        }
    }
    static constexpr int k_rows[] = {68, 69};
    return draw_rows(prim_buf, ot, state, view_origin, active, k_rows, 2);
}
