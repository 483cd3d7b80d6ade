// The rules behind the menu's item windows: conflicts between a member's pieces, the best gear in
// the bag and its staging for the compare window, the technique skills a weapon change drops, and
// small record helpers.
#include <cstring>

#include "common/script_shared_globals.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_content_values.h"
#include "overlays/menu/menu_globals.h"


namespace {

// Record 0 holds the weapon and records 1 to 3 hold armour; the menu's subtypes 8 to 10 reach the
// armour records by subtracting 7.
constexpr int k_equipment_records = 4;
constexpr int k_first_armor_slot = 8, k_last_armor_slot = 10, k_first_equipment_slot = 7;
// Subtypes 3 to 6 stand for skills[0] to skills[3]; subtypes 1 and 2, below them, stand for the
// two commands.
constexpr int k_first_skill_slot = 3, k_last_skill_slot = 6, k_skill_slots = 4;
constexpr std::uint8_t k_empty_skill = 255;
// The empty value 255 also has this bit set, so code looking for instruments has to rule out 255
// separately.
constexpr std::uint8_t k_instrument_bit = 0x80;
constexpr std::int32_t k_bag_full_message = 86;
constexpr int k_slot_item = 5, k_action_item = 15;
constexpr int k_compare_ot = 0;
constexpr int k_compare_rows = 2;

// A record is emptied by zeroing just the first byte of its name, so its other fields can hold old
// data; test this before using them.
bool present(const FieldItemRecord& record) { return record.name[0] != 0; }

FieldItemRecord* equipment(void) { return g_menu_equipment_base; }

std::int32_t weapon_value(const FieldItemRecord& record) { return record.derived.weapon.power; }

// Summing in 32 bits keeps several large 16-bit values from wrapping.
std::int32_t armor_value(const FieldItemRecord& record) {
    std::int32_t sum = 0;
    for (const std::uint16_t v : record.derived.armor_values) sum += v;
    return sum;
}

// The bag record of `category` above `best` that the mask allows; the first of equal values wins.
FieldItemRecord* best_in_bag(int category, std::int32_t best, std::uint8_t mask) {
    FieldItemRecord* candidate = nullptr;
    for (FieldItemRecord& item : g_saved_game_ctx->items) {
        if (!present(item) || static_cast<int>(item.info.category) != category) continue;
        // One shared bit is enough to rule a piece out, so a mask of 0 allows the whole category.
        if ((menu_item_conflict_byte(item) & mask) != 0) continue;
        const std::int32_t value = category == FIELD_ITEM_WEAPON ? weapon_value(item) : armor_value(item);
        // The strict test keeps the first of equals and passes over pieces no better than the worn
        // one: from a best of 10, bag values 10, 14, 14 give the first 14.
        if (value <= best) continue;
        candidate = &item;
        best = value;
    }
    return candidate;
}

// Equipment slot `slot` (0-3) takes `candidate`: an empty slot receives a copy and the bag record
// is emptied (no reference), else the two trade places (the reference holds the previous piece).
void stage(int slot, FieldItemRecord* candidate, bool slot_empty) {
    // The worn record is written without a null check; both staging functions get here only after
    // their search has found equipment and a candidate.
    FieldItemRecord& worn = equipment()[slot];
    FieldItemRecord* reference = candidate;
    if (slot_empty) {
        field_copy_inventory_record(&worn, candidate);
        // The copy must come before this. The record becomes a gap in the bag, and counts that
        // stop at the first empty record end here until it is closed.
        candidate->name[0] = 0;
        reference = nullptr;
    } else {
        menu_swap_item_records(&worn, candidate);
    }
    // After a swap this address inside the bag holds the previous piece, so bag records must not
    // be shifted while it is in use.
    g_item_slot_data[slot] = reference;
    menu_set_compare_flag(slot, true);
}

}  // namespace

// Weapons and other pieces number their types separately, so the category picks the table;
// whatever is not a weapon is looked up as armour.
std::uint8_t menu_item_conflict_byte(const FieldItemRecord& record) {
    const std::uint32_t type = record.info.item_type;
    return record.info.category == FIELD_ITEM_WEAPON ? g_field_weapon_type_conflicts[type]
                                                     : g_field_armor_type_conflicts[type];
}

// The slot being refilled is excluded so that its present piece can't bar its own replacement.
// With bytes 0x02 and 0x04 in slots 1 and 2, excluding slot 0 gives 0x06; without equipment the
// mask is 0.
std::uint8_t menu_get_equipment_conflicts(std::int32_t excluded_slot) {
    std::uint8_t mask = 0;
    if (equipment() == nullptr) return 0;
    for (int j = 0; j < k_equipment_records; ++j)
        if (j != excluded_slot && present(equipment()[j])) mask |= menu_item_conflict_byte(equipment()[j]);
    return mask;
}

FieldItemRecord* menu_find_best_weapon(void) {
    if (equipment() == nullptr) return nullptr;
    const FieldItemRecord& weapon = equipment()[0];
    // An empty slot starts the search at 0, so a weapon with no power is not offered even then.
    return best_in_bag(FIELD_ITEM_WEAPON, present(weapon) ? weapon_value(weapon) : 0, menu_get_equipment_conflicts(0));
}

FieldItemRecord* menu_find_best_armor(void) {
    const std::int32_t s = g_menu_active_subtype;
    // The range check has to precede the subtraction below, which would otherwise index outside
    // the armour records; subtype 9 gives slot 2.
    if (equipment() == nullptr || s < k_first_armor_slot || s > k_last_armor_slot) return nullptr;
    const int slot = s - k_first_equipment_slot;
    const FieldItemRecord& worn = equipment()[slot];
    return best_in_bag(FIELD_ITEM_ARMOR, present(worn) ? armor_value(worn) : 0, menu_get_equipment_conflicts(slot));
}

std::int32_t menu_stage_best_weapon(void) {
    FieldItemRecord* candidate = menu_find_best_weapon();
    if (candidate == nullptr) return 0;
    // A weapon slot counts as empty when it holds the bare-hands record, so bare hands are
    // overwritten and do not land in the bag.
    stage(0, candidate, menu_item_differs_from_bare_hands(&equipment()[0]) == 0);
    return 1;
}

std::int32_t menu_stage_best_armor(void) {
    FieldItemRecord* candidate = menu_find_best_armor();
    if (candidate == nullptr) return 0;
    const int slot = g_menu_active_subtype - k_first_equipment_slot;
    // A piece staged out of another armour slot earlier in this compare now goes on here: that
    // slot's undo trades with this slot.
    for (int j = 1; j < k_equipment_records; ++j)
        if (g_item_slot_data[j] == candidate) g_item_slot_data[j] = &equipment()[slot];
    // This runs after the loop above, because it sets this slot's own reference and must have the
    // last word on it.
    stage(slot, candidate, !present(equipment()[slot]));
    return 1;
}

std::int32_t menu_remove_technique_skills(void) {
    FieldCharacterRecord* member = menu_shown_member();
    if (member == nullptr) return 0;
    std::int32_t removed = 0;
    for (std::uint8_t& skill : member->info.actions.skills) {
        // Instruments and already empty skills both carry the bit, so the result is 1 only if a
        // technique was really dropped.
        if ((skill & k_instrument_bit) != 0) continue;
        skill = k_empty_skill;
        removed = 1;
    }
    return removed;
}

std::int32_t menu_item_differs_from_bare_hands(const FieldItemRecord* item_record) {
    // The whole record is compared byte by byte, so only an exact copy of the bare-hands record
    // gives 0.
    return std::memcmp(item_record, &g_field_bare_hands_item, sizeof *item_record) != 0 ? 1 : 0;
}

void menu_swap_item_records(FieldItemRecord* first_item, FieldItemRecord* second_item) {
    FieldItemRecord held;
    field_copy_inventory_record(&held, first_item);
    field_copy_inventory_record(first_item, second_item);
    field_copy_inventory_record(second_item, &held);
}

std::int32_t menu_count_inventory_items(void) {
    // Counts the unbroken run from the start; records behind a gap are not included.
    std::int32_t n = 0;
    while (n < SAVED_GAME_ITEMS && present(g_saved_game_ctx->items[n])) ++n;
    return n;
}

std::int32_t menu_lookup_item_nibble(const FieldItemRecord* item, std::uint32_t index) {
    // An index of 8 or more, including a negative one turned unsigned, reads as code 0, which
    // still goes through the modifier table.
    const std::uint32_t code = index < 8 ? item->stat_nibbles.get(static_cast<int>(index)) : 0;
    return g_field_stat_modifier_values[code];
}

std::int32_t menu_item_has_action(void) {
    int count = 0;
    const MenuContentItem* items = menu_shown_items(&count);
    const int i = g_menu_hit_item_idx;
    if (items == nullptr || i < 0 || i >= count) return 0;
    // In these two scenes items 17 to 24 count as actions whatever their type, and the active
    // subtype stays as it was.
    if ((g_menu_scene_type == 31 || g_menu_scene_type == 43) && i >= 17 && i <= 24) return 1;
    const MenuContentItem& item = items[i];
    if (item.type == k_slot_item) {
        if (item.action_type >= 1 && item.action_type <= 10 && g_menu_char_slot == 0) {
            // This query has a side effect: the subtype set here is what the armour search and
            // menu_action_slot_byte read afterwards.
            g_menu_active_subtype = item.action_type;
            return 1;
        }
        return item.action_type == 15 ? 1 : 0;
    }
    if (item.type == k_action_item) {
        const std::uint8_t index = menu_node_content_index(g_menu_scene_type);
        const int group = index < menu_node_count ? g_menu_content_group_ids[index] : 0;
        // Each group owns eight consecutive codes: group 3 with action index 2 reads code 26. A
        // position past the table counts as code 0, no action.
        const int at = group * 8 + item.action_index;
        const int code = at < static_cast<int>(sizeof g_menu_content_action_codes) ? g_menu_content_action_codes[at] : 0;
        return code == 1 || (code >= 6 && code <= 11) ? 1 : 0;
    }
    return 0;
}

std::uint8_t* menu_action_slot_byte(void) {
    const std::int32_t s = g_menu_active_subtype;
    FieldCharacterRecord* member = menu_shown_member();
    if (s < 1 || s > k_last_skill_slot || member == nullptr) return nullptr;
    FieldCharacterActions& actions = member->info.actions;
    // The pointer leads into the member's own record, so writing through it changes the member;
    // subtype 2 gives commands[1] and subtype 5 gives skills[2].
    return s < k_first_skill_slot ? &actions.commands[s - 1] : &actions.skills[s - k_first_skill_slot];
}

// False means the bag is full and nothing has moved. The slot byte itself is not changed here, and
// the active subtype must still name the slot it came from.
bool menu_return_instrument(std::uint8_t* slot_byte) {
    // 128-254 name an instrument; techniques and the empty 255 have nothing to return.
    if (*slot_byte < k_instrument_bit || *slot_byte == k_empty_skill) return true;
    const int k = g_menu_active_subtype - k_first_skill_slot;
    FieldCharacterRecord* member = menu_shown_member();
    if (member == nullptr || k < 0 || k >= k_skill_slots) return true;
    FieldItemRecord& instrument = member->instruments[k];
    FieldItemRecord* free_record = field_find_free_inventory_record();
    if (free_record == nullptr) {
        menu_show_message(k_bag_full_message);
        return false;
    }
    field_copy_inventory_record(free_record, &instrument);
    // Cleared after the copy, so the instrument exists in one place only.
    instrument.name[0] = 0;
    field_compact_inventory();
    return true;
}

void menu_set_compare_flag(int slot, bool changed) {
    if (slot < 0 || slot >= k_equipment_records) return;
    // The four flags are the bytes of one variable; writing a single byte leaves the other slots'
    // flags alone.
    reinterpret_cast<std::uint8_t*>(&g_item_slot_flags)[slot] = changed ? 1 : 0;
}

void menu_open_compare_window(int last_closed) {
    // Windows from 1 up are freed at once, with no closing animation; window 0 is reused below.
    for (int i = 1; i <= last_closed && i < menu_slot_count; ++i) g_menu_slots[i].active = MENU_SLOT_FREE;
    MenuSlot& slot = g_menu_slots[0];
    slot.x = 176;
    slot.y = 64;
    slot.w = 112;
    slot.h = 48;
    slot.active = MENU_SLOT_OPENING;
    slot.index = 0;
    slot.anim_frame = 0;
    slot.has_title = 0;
    slot.navigation = menu_nav::with_ot_entry(menu_nav::with_count(0, k_compare_rows), k_compare_ot);
    slot.lerp_cur_a = slot.lerp_cur_b = slot.lerp_target_a = slot.lerp_target_b = 0;
    slot.lerp_steps = 0;
    slot.tick_cb = nullptr;
    slot.content_cb = menu_equipment_compare_callback;
    g_active_slot = 0;
    g_menu_compare_window_active = 1;
    // The ring must have as many rows as the count packed into the window's navigation above.
    menu_init_item_nav_entries(k_compare_rows);
}
