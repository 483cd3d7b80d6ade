// The value items of the content pages: the selected inventory record, the compare page and the
// shown party member's status with the changes of the equipment being tried on.
#include "overlays/menu/menu_content_values.h"

#include <cstdlib>
#include <cstring>

#include "common/script_shared_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_frame.h"

namespace {

// 0xC600 is 99 << 9 (99 * 512 = 50688), the first raw stat that shows as 99. Without this ceiling
// the top raw value, 0xFFFF, would show as 127.
constexpr std::uint16_t k_stat_ceiling_raw = 0xC600;
// Slot 0 is left out because it holds the weapon, whose power is compared separately.
constexpr int k_armor_slots[] = {1, 2, 3};

// A record counts as empty when the first byte of its name is zero, so a null pointer and a
// nameless record are treated alike.
bool present(const FieldItemRecord* record) { return record != nullptr && record->name[0] != 0; }

// Old and new `derived` value `value` summed over the changed armour slots; false when none changed.
bool armor_change(int value, std::int32_t* change) {
    FieldCharacterRecord* member = menu_shown_member();
    bool any = false;
    *change = 0;
    if (member == nullptr) return false;
    for (int k : k_armor_slots) {
        // Unchanged slots add nothing, and `any` records that at least one slot changed. Swapping
        // pieces of equal value therefore returns true with a change of 0, which still gets drawn.
        if (!menu_compare_changed(k)) continue;
        any = true;
        const FieldItemRecord& now = member->equipment[k];
        // A slot that was emptied counts as 0, so taking off a piece worth 12 gives -12 instead of
        // reading values left in a nameless record.
        const std::int32_t fresh = now.name[0] != 0 ? now.derived.armor_values[value] : 0;
        *change += fresh - menu_compare_old(k).derived.armor_values[value];
    }
    return any;
}

// The old total of `derived` value `value` over armour slots 1-3.
std::int32_t armor_old_total(int value) {
    FieldCharacterRecord* member = menu_shown_member();
    std::int32_t total = 0;
    if (member == nullptr) return 0;
    for (int k : k_armor_slots) {
        const FieldItemRecord& piece = menu_compare_changed(k) ? menu_compare_old(k) : member->equipment[k];
        // A changed slot counts even when its old record has no name, because `armor_change`
        // subtracts that same record. This keeps the two in step: old total plus change equals the
        // sum over the pieces now worn.
        if (piece.name[0] != 0 || menu_compare_changed(k)) total += piece.derived.armor_values[value];
    }
    return total;
}

// The stat modifier of a record's 4-bit stat code `k`, as a signed byte.
std::int32_t modifier(const FieldItemRecord* record, int k) {
    // A null record has modifier 0, so comparing against no equipped item yields the whole
    // modifier of the selected one.
    return record != nullptr ? g_field_stat_modifier_values[record->stat_nibbles.get(k)] : 0;
}

// The joined golem; null when none (or out of range).
const GolemRecord* joined_golem(void) {
    const std::int32_t golem = g_saved_game_ctx->joined_golem;
    // The range check has to come before the address is formed, since a negative index also means
    // that no golem has joined.
    return golem >= 0 && golem < SAVED_GAME_GOLEMS ? &g_saved_game_ctx->golem_records[golem] : nullptr;
}

std::uint8_t* text(std::uint8_t* cursor, OT_TYPE* ot, const std::uint8_t* t, const MenuContentItem& item,
                   std::int32_t colour = 1) {
    return menu_draw_content_text(cursor, ot, t, colour, &item);
}

// The `menu_draw` helpers advance `cursor` by reference, but here it is a local copy, so the
// caller must carry on from the returned value. Member 0 uses the picture at (208, 32), member 1
// the one at (208, 80) and member 2 the one at (160, 80); adding 64 per member moves the palette
// one VRAM row down.
std::uint8_t* portrait(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item, int m) {
    const int x = item.x, y = item.y - 8;
    menu_draw::sprite(cursor, ot, x + 2, y + 2, 48, 48, m == 2 ? 160 : 208, m == 0 ? 32 : 80,
                      static_cast<std::uint16_t>(30225 + 64 * m), menu_draw::Tint::shadow);
    menu_draw::sprite(cursor, ot, x, y, 48, 48, m == 2 ? 160 : 208, m == 0 ? 32 : 80,
                      static_cast<std::uint16_t>(30225 + 64 * m));
    // Linked last so that it is processed first: the texture page must be set before either sprite
    // is drawn.
    menu_draw::draw_mode(cursor, ot, menu_draw::font_draw_mode_word);
    return cursor;
}

}  // namespace

// Points into the live saved game, not at a copy. The null result is what guards the callers when
// no valid party slot is selected.
FieldCharacterRecord* menu_shown_member(void) {
    if (g_menu_char_slot < 0 || g_menu_char_slot >= SAVED_GAME_PARTY_SLOTS) return nullptr;
    return &g_saved_game_ctx->characters[g_menu_char_slot];
}

bool menu_compare_changed(int slot) {
    // The flags are read as four consecutive bytes, one per slot, and any nonzero byte means
    // changed. The range test runs first, so a bad slot reads nothing and reports unchanged.
    return slot >= 0 && slot < 4 && reinterpret_cast<const std::uint8_t*>(&g_item_slot_flags)[slot] != 0;
}

// `slot` is not checked here, so callers must pass 0-3. A null or nameless reference is replaced
// by the bare-hands record, which lets callers read the values of the result without testing it.
const FieldItemRecord& menu_compare_old(int slot) {
    const FieldItemRecord* reference = g_item_slot_data[slot];
    return present(reference) ? *reference : g_field_bare_hands_item;
}

void menu_compose_item_name(std::uint8_t* out, const FieldItemRecord& record) {
    // Type descriptions run weapons, then 11 armour kinds, then the rest.
    const int category = static_cast<int>(record.info.category);
    // Turns category and type into one index into text table 25: category 1 starts at entry 11 and
    // every category above it at 23. Type 2 of category 1 is entry 13.
    const int type = static_cast<int>(record.info.item_type) + (category == 0 ? 0 : category == 1 ? 11 : 23);
    // Compares the whole record byte for byte, so a copy of the bare-hands record matches too,
    // while one differing byte makes it an ordinary item with material and joiner.
    const bool bare = std::memcmp(&record, &g_field_bare_hands_item, sizeof record) == 0;
    menu_join_item_kind(out, menu_item_name_room, bare ? nullptr : menu_text(11, static_cast<int>(record.info.material)),
                        bare ? nullptr : menu_text(1, 90), menu_text(25, type));
}

std::uint8_t* menu_draw_sign(std::uint8_t* cursor, OT_TYPE* ot, std::int32_t value, const MenuContentItem& item) {
    std::uint8_t label[32];
    menu_copy_sign_label(label, value);
    return text(cursor, ot, label, item);
}

std::uint8_t* menu_draw_item_number(std::uint8_t* cursor, OT_TYPE* ot, std::int32_t value, const MenuContentItem& item,
                                    bool clamp) {
    MenuViewPos at{static_cast<std::int16_t>(item.x), static_cast<std::int16_t>(item.y - 8)};
    if (clamp) return menu_draw_clamped_number(ot, cursor, value, 1, &at, item.action_index);
    return hd_text_number(ot, cursor, value, 1, &at, item.action_index);
}

// `action_type` selects the value, and within a range the offset from its first number is the
// index of the slot, stat or nibble. The ranges do not overlap. When the record a value needs is
// missing, control falls through to the end and the cursor comes back unchanged, with nothing
// drawn.
std::uint8_t* menu_draw_record_value(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item) {
    const int a = item.action_type;
    const FieldItemRecord* record = g_menu_item_ptr;
    const FieldItemRecord* weapon = g_menu_weapon_item;
    const FieldItemRecord* armor = g_menu_armor_item;
    const FieldItemRecord* instrument = g_menu_instrument_item;
    FieldCharacterRecord* member = menu_shown_member();
    if (a == 1 && record != nullptr) return text(cursor, ot, record->name, item);
    if (a == 2 && record != nullptr) {
        std::uint8_t name[menu_item_name_room];
        menu_compose_item_name(name, *record);
        return text(cursor, ot, name, item);
    }
    // Eight 4-bit bonuses are packed in one word, lowest first. For a word of 0x4321, action 5
    // shifts by 8 and shows 3.
    if (a >= 3 && a <= 10 && record != nullptr)
        return menu_draw_item_number(cursor, ot, record->bonus_nibbles.word >> (4 * (a - 3)) & 15, item);
    if (a >= 11 && a <= 13 && record != nullptr) return text(cursor, ot, menu_text(22, record->special_ids[a - 11]), item);
    if (a >= 14 && a <= 16 && weapon != nullptr)
        return text(cursor, ot, menu_text(24, weapon->derived.bytes[4 + a - 14]), item);
    if (a == 17 && weapon != nullptr) return menu_draw_item_number(cursor, ot, weapon->derived.weapon.power, item);
    if (a == 18 && armor != nullptr) return menu_draw_item_number(cursor, ot, armor->derived.armor_values[0], item, true);
    if (a >= 19 && a <= 22 && instrument != nullptr) {
        const auto& v = instrument->derived.instrument;
        // Table 16 holds 14 spell entries per spirit, so spirit 2 with spell 3 is entry 31.
        if (a == 19) return text(cursor, ot, menu_text(16, 14 * v.spirit + v.spell), item);
        if (a == 20) return text(cursor, ot, menu_text(9, v.spirit), item);
        if (a == 21) return text(cursor, ot, menu_text(13, v.spell), item);
        return menu_draw_item_number(cursor, ot, v.power, item);
    }
    if (a >= 23 && a <= 30 && member != nullptr) {
        // Two runs of four share the slot number: 23-26 draw the size of the change and 27-30 its
        // sign. Action 28 gives 5 % 4 = 1, the sign for slot 1.
        const int k = (a - 23) % 4;
        if (!menu_compare_changed(k)) return cursor;
        const FieldItemRecord& now = member->equipment[k];
        const std::int32_t change =
            (now.name[0] != 0 ? now.derived.armor_values[0] : 0) - menu_compare_old(k).derived.armor_values[0];
        return a <= 26 ? menu_draw_item_number(cursor, ot, std::abs(change), item) : menu_draw_sign(cursor, ot, change, item);
    }
    if (a >= 31 && a <= 38 && record != nullptr) return menu_draw_sign(cursor, ot, modifier(record, a - 31), item);
    if (a >= 39 && a <= 46 && record != nullptr) return menu_draw_item_number(cursor, ot, modifier(record, a - 39), item);
    // Sign of the selected record's modifier minus the equipped one's: 2 against 3 gives -1, a
    // minus. Equal modifiers give 0, which counts as plus.
    if (a >= 47 && a <= 54 && record != nullptr)
        return menu_draw_sign(cursor, ot, modifier(record, a - 47) - modifier(g_menu_active_equipped_item, a - 47), item);
    if (a >= 55 && a <= 62) return menu_draw_item_number(cursor, ot, 0, item);
    if (a >= 63 && a <= 66 && armor != nullptr)
        return menu_draw_item_number(cursor, ot, armor->derived.armor_values[a - 63], item, true);
    std::int32_t change = 0;
    // The range test must stay ahead of `armor_change`, because `a - 67` is used as an array index
    // and is only 0-3 inside the range.
    if (a >= 67 && a <= 70 && armor_change(a - 67, &change)) return menu_draw_sign(cursor, ot, change, item);
    if (a >= 71 && a <= 74 && armor_change(a - 71, &change))
        return menu_draw_item_number(cursor, ot, std::abs(change), item, true);
    return cursor;
}

std::uint8_t* menu_draw_member_value(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item) {
    FieldCharacterRecord* member = menu_shown_member();
    // Past this check `m` is a valid party slot, which the later uses of it as an index rely on.
    if (member == nullptr) return cursor;
    const int a = item.action_type;
    const int m = g_menu_char_slot;
    const FieldItemRecord& weapon = member->equipment[0];
    const bool has_weapon = weapon.name[0] != 0;
    const std::int32_t experience = static_cast<std::int32_t>(member->progress.experience);
    switch (a) {
    case 1: return portrait(cursor, ot, item, m);
    case 2: return text(cursor, ot, member->name, item);
    case 3: return menu_draw_item_number(cursor, ot, member->progress.level, item, true);
    // Current HP comes from the member's field object, whereas action 5 reads the HP kept in the
    // saved record.
    case 4: return menu_draw_item_number(cursor, ot, static_cast<std::int32_t>(g_field_object_states[m].current_hp), item);
    case 5: return menu_draw_item_number(cursor, ot, member->hp, item);
    case 6: return menu_draw_item_number(cursor, ot, experience, item);
    // Colour 2 marks equipment being tried on; unchanged equipment keeps colour 1. The armour
    // names in actions 20-22 follow the same rule.
    case 15:
        return has_weapon ? text(cursor, ot, weapon.name, item, menu_compare_changed(0) ? 2 : 1) : cursor;
    // While a weapon is being tried on this shows the old power, since the change has its own
    // items: 63 for the sign and 68 for the size.
    case 19:
        return menu_draw_item_number(cursor, ot,
                                     menu_compare_changed(0) ? menu_compare_old(0).derived.weapon.power
                                                             : weapon.derived.weapon.power,
                                     item);
    // Experience still missing: with 900 gained and the next level at 1000, it shows 100.
    case 25: return menu_draw_item_number(cursor, ot, field_get_next_level_experience(m) - experience, item);
    case 31: return text(cursor, ot, menu_text(18, member->info.actions.variant), item);
    case 73: return text(cursor, ot, menu_text(28, member->companion_ability), item);
    default: break;
    }
    if (a >= 74 && a <= 77) {
        const GolemRecord* golem = joined_golem();
        if (golem == nullptr) return cursor;
        if (a == 74) return text(cursor, ot, menu_text(31, golem->logic_layout.logic_class), item);
        if (a == 75) return text(cursor, ot, menu_text(30, golem->logic_layout.grid_bound), item);
        if (a == 76) return menu_draw_item_number(cursor, ot, golem->failure_rate, item);
        return text(cursor, ot, menu_text(27, golem->palette), item);
    }
    if (a >= 7 && a <= 14) {
        std::uint16_t raw;
        // Copying two bytes reads the stat as unsigned whatever the element's declared type, so
        // values from 0x8000 up do not turn negative.
        std::memcpy(&raw, &member->stats[a - 7], sizeof raw);
        // The shown stat is the upper seven bits of the raw value: 0x2A00 >> 9 is 21.
        return menu_draw_item_number(cursor, ot, raw >= k_stat_ceiling_raw ? 99 : raw >> 9, item);
    }
    // `a - 12` gives bytes 4-6, the same three that the record page shows for a weapon.
    if (a >= 16 && a <= 18)
        return has_weapon ? text(cursor, ot, menu_text(24, weapon.derived.bytes[a - 12]), item) : cursor;
    if (a >= 20 && a <= 22) {
        const FieldItemRecord& piece = member->equipment[a - 19];
        return piece.name[0] != 0 ? text(cursor, ot, piece.name, item, menu_compare_changed(a - 19) ? 2 : 1) : cursor;
    }
    if (a == 23 || a == 24) return text(cursor, ot, menu_text(3, member->info.actions.commands[a - 23]), item);
    if (a >= 27 && a <= 30) {
        // A skill byte has several meanings: below 128 it is a skill of the weapon's type, 128-131
        // select instruments 0-3, and anything higher, including 255, draws nothing.
        const std::uint8_t v = member->info.actions.skills[a - 27];
        if (v == 255) return cursor;
        if (v >= 128 && v <= 131) return text(cursor, ot, member->instruments[v - 128].name, item);
        if (v > 131) return cursor;
        // Table 7 holds 24 skills per weapon type, so type 2 with skill 5 is entry 53.
        return text(cursor, ot, menu_text(7, 24 * weapon.info.item_type + v), item);
    }
    // Old armour totals, so that actions 64-67 and 69-72 can show the sign and size of the change
    // beside them.
    if (a >= 32 && a <= 35) return menu_draw_item_number(cursor, ot, armor_old_total(a - 32), item);
    // Can be computed even when nothing changed, as `menu_compare_old` always yields a record; the
    // result is drawn only if slot 0 is flagged.
    const std::int32_t power_change = weapon.derived.weapon.power - menu_compare_old(0).derived.weapon.power;
    if (a == 63 && menu_compare_changed(0)) return menu_draw_sign(cursor, ot, power_change, item);
    if (a == 68 && menu_compare_changed(0)) return menu_draw_item_number(cursor, ot, std::abs(power_change), item);
    std::int32_t change = 0;
    if (a >= 64 && a <= 67 && armor_change(a - 64, &change)) return menu_draw_sign(cursor, ot, change, item);
    if (a >= 69 && a <= 72 && armor_change(a - 69, &change))
        return menu_draw_item_number(cursor, ot, std::abs(change), item, true);
    // Same packing as on the record page, but taken from the equipped weapon: action 80 shifts by
    // 8 and shows the third nibble.
    if (a >= 78 && a <= 85) return menu_draw_item_number(cursor, ot, weapon.bonus_nibbles.word >> (4 * (a - 78)) & 15, item);
    return cursor;
}
