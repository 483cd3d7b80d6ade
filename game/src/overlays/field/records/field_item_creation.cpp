/*
 * Makes and tempers weapons and armour, makes instruments, and prices items. Each craft fills one
 * shared staging record, lets item scripts change it, and then writes it into the inventory record
 * chosen by target(). Forging and tempering meet in field_generate_staged_item, which runs the
 * scripts in a fixed order, writes the record and derives its values. Instruments run at most one
 * script and set their derived values themselves. The table pointer, the script pointer and the
 * target are globals shared with the scripts, so they must be set before a script or a write
 * depends on them.
 */
#include "overlays/field/records/field_item_creation.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/game_random.h"
#include "core/unit.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_edition_numbers.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_item_staging.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_sprite_text.h"

// Clearing the staging record leaves this pointer on the last target. The cleared record_word is
// what then stops field_write_staged_item until target() runs again.
FieldItemRecord* g_field_item_staging_record = nullptr;

namespace {

constexpr int k_tracks = 8;
constexpr int k_slots = 6;
constexpr std::uint8_t k_empty_slot = 255;
constexpr std::uint8_t k_neutral_stat = 4;
// Low four bits of the staging flags. The same number is the highest slot id that counts as a
// class, and the class used when no slot holds one.
constexpr std::uint32_t k_slot_class_mask = 15;
/// The NTSC-U disc caps derived values at 999; the Japanese disc's are uncapped.
constexpr bool k_capped_values = !SOV_JP;
constexpr std::int32_t k_max_value = 999;
// The largest product that still gives 999 after the division by 64: 63,999 / 64 is 999, while
// 64,000 / 64 would be 1000.
constexpr std::uint32_t k_armor_product_max = 63'999;
constexpr int k_name_room = sizeof(FieldItemRecord::name);
// String indices in the names resource: type names start at 2 with 16 to a category, material
// names start at 38.
constexpr int k_type_names = 2;
constexpr int k_material_names = 38;
constexpr int k_properties = 46;

SavedGameLayout& game(void) { return g_saved_game.layout; }

// The pointer is bound to the runtime's staging record on first use, so g_field_runtime must be
// set by then. A pointer already set elsewhere is kept.
FieldItemStaging& staging(void) {
    if (g_field_item_staging == nullptr) g_field_item_staging = &g_field_runtime->item_staging;
    return *g_field_item_staging;
}
std::uint8_t& track_cost(int k) { return field_staging_cost(staging(), k); }
std::uint8_t& track_level(int k) { return field_staging_level(staging(), k); }
std::uint8_t& stat_byte(int k) { return field_staging_stat(staging(), k); }
std::uint8_t& property(int k) { return field_staging_bytes(staging())[k_properties + k]; }

using Resource = FieldSceneResource;

Resource resource(std::int32_t kind) { return field_scene_resource(kind); }

/// Makes the resource of `kind` the one the item scripts address.
Resource use_tables(std::int32_t kind) {
    const Resource r = resource(kind);
    // The pointer stays set after the return. Instruments point it at the grid resource, so
    // field_generate_staged_item has to set it to the equipment tables again before it runs
    // scripts.
    g_field_item_tables = reinterpret_cast<FieldItemTables*>(const_cast<std::uint8_t*>(r.base));
    return r;
}

/// Item scripts run on the field runtime's event record 0 while one of these is alive.
class ItemScriptContext {
public:
    // Saves whatever script was current and restores it at the end of the scope, on early returns
    // too, so the script that asked for the craft goes on with its own state.
    ItemScriptContext() : saved_(g_field_script) { g_field_script = &g_field_runtime->events[0].script; }
    ~ItemScriptContext() { g_field_script = saved_; }
    // A copy would restore the saved pointer a second time, possibly in the middle of another
    // script.
    ItemScriptContext(const ItemScriptContext&) = delete;
    ItemScriptContext& operator=(const ItemScriptContext&) = delete;

private:
    FieldScriptState* saved_;
};

/// The type entry of the weapon table (category 0) or the armour table; null past 16 types.
const std::uint8_t* type_entry(const Resource& tables, std::uint32_t category, std::uint32_t item_type) {
    // A record's item type has six bits but the tables hold 16 entries. Callers take null as zero
    // factors and no script.
    if (item_type >= 16) return nullptr;
    const int table = category == FIELD_ITEM_WEAPON ? FIELD_ITEM_WEAPON_TYPES : FIELD_ITEM_ARMOR_TYPES;
    return tables.at(table + FIELD_ITEM_TYPE_ENTRY * item_type, FIELD_ITEM_TYPE_ENTRY);
}

// Only item kinds 64-255 have an entry. Kind 70, for example, is the seventh, at byte 1668 + 4 * 6
// = 1692.
const std::uint8_t* secondary_entry(const Resource& tables, std::uint32_t item) {
    if (item < FIELD_ITEM_FIRST_SECONDARY || item >= FIELD_ITEM_FIRST_SECONDARY + FIELD_ITEM_SECONDARY_COUNT) return nullptr;
    return tables.at(FIELD_ITEM_SECONDARIES + 4 * (item - FIELD_ITEM_FIRST_SECONDARY), 4);
}

// Copies the bytes because a table offset need not be aligned for a 16-bit read.
std::uint16_t u16_at(const std::uint8_t* p) {
    std::uint16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// A clash needs both key halves equal in a record that is present. The search covers the inventory
// and what characters[0] has equipped; other characters are not searched.
bool key_in_use(const FieldItemKey& key) {
    const auto same = [&key](const FieldItemRecord& item) {
        return field_item_present(item) && item.key.first == key.first && item.key.second == key.second;
    };
    if (std::any_of(std::begin(game().items), std::end(game().items), same)) return true;
    const FieldCharacterRecord& hero = game().characters[0];
    return std::any_of(std::begin(hero.equipment), std::end(hero.equipment), same) ||
           std::any_of(std::begin(hero.instruments), std::end(hero.instruments), same);
}

/// Bytes of the next character of a name: codes 29-31 take the following byte with them.
int character_bytes(const std::uint8_t* text, int left) {
    // A code 29-31 on the last readable byte counts as one byte, so the copy never reads past the
    // resource.
    return text[0] >= 29 && text[0] <= 31 && left > 1 ? 2 : 1;
}

/// Appends string `index` of the names resource at `length`; the new length. A name longer than
/// the record's field is cut before the character that would not fit with the terminator.
int append_name(std::uint8_t* name, int length, const Resource& names, int index) {
    // The offset table starts at byte 4 and its offsets count from there too. String 40 has its
    // entry at byte 84, and an entry of 200 puts the text at byte 204.
    const std::uint8_t* table = names.at(4 + 2 * static_cast<std::size_t>(index), 2);
    if (table == nullptr) return length;
    const std::size_t start = 4 + static_cast<std::size_t>(u16_at(table));
    for (std::size_t at = start; at < names.size && names.base[at] != 0;) {
        const int left = static_cast<int>(std::min<std::size_t>(names.size - at, 2));
        const int bytes = character_bytes(names.base + at, left);
        // One byte is held back for the terminator. A two-byte character is copied whole or not at
        // all, since half of one would change how the text after it is read.
        if (length + bytes > k_name_room - 1) break;
        std::memcpy(name + length, names.base + at, static_cast<std::size_t>(bytes));
        length += bytes;
        at += static_cast<std::size_t>(bytes);
    }
    // The returned length leaves out the terminator, so the next append overwrites it and the two
    // parts join.
    name[length] = 0;
    return length;
}

// The material's string comes first, then the type's. Material 3 with category 1 and type 5 joins
// strings 38 + 3 = 41 and 2 + 16 + 5 = 23. A missing string adds nothing.
void make_name(FieldItemRecord& record) {
    const Resource names = resource(FIELD_RESOURCE_ITEM_NAMES);
    const FieldItemStaging& s = staging();
    std::memset(record.name, 0, sizeof record.name);
    int length = append_name(record.name, 0, names, k_material_names + s.material);
    append_name(record.name, length, names, k_type_names + 16 * s.category + s.item_type);
}

std::uint32_t guest_origin_word(void) {
    std::uint32_t word;
    std::memcpy(&word, &game().guest_origin, sizeof word);
    return word;
}

void target(FieldItemRecord* record) {
    g_field_item_staging_record = record;
    // The console address where the record lies in a loaded image; scripts only test it for 0.
    const std::uint32_t address = sov_unit_ps1_address(record);
    // A record_word of 0 means no target to field_write_staged_item, so a record whose address
    // comes out as 0 is given 1.
    staging().record_word = address != 0 ? address : 1;
}


// Holds only for records inside the inventory array; a pointer to equipped gear gives a
// meaningless index.
std::int32_t inventory_index(const FieldItemRecord* record) { return static_cast<std::int32_t>(record - game().items); }

// `values` holds the item type, the material and the secondary item. The free record is looked up
// before anything is consumed, so a full inventory costs the player no items.
std::int32_t make_instrument(const std::int32_t* values) {
    FieldItemRecord* record = field_find_free_inventory_record();
    if (record == nullptr) return FIELD_CRAFT_INVENTORY_FULL;
    const std::int32_t material = values[1];
    const std::int32_t secondary = values[2];
    field_consume_item(material);
    field_consume_item(secondary);
    FieldItemStaging& s = staging();
    s.category = FIELD_ITEM_INSTRUMENT;
    s.item_type = static_cast<std::uint8_t>(values[0]);
    s.material = static_cast<std::uint8_t>(material);
    s.secondary_item = static_cast<std::uint8_t>(secondary);
    // Only the low nibble is set to neutral; the high nibble of each stat byte is kept.
    for (int k = 0; k < k_tracks; ++k) stat_byte(k) = static_cast<std::uint8_t>((stat_byte(k) & 0xF0) | k_neutral_stat);
    std::fill(std::begin(s.slots), std::end(s.slots), k_empty_slot);
    const Resource grid = use_tables(FIELD_RESOURCE_ITEM_GRID);
    std::uint8_t spell = 0;
    if (grid.base != nullptr) {
        // Eight bytes per material, two per type: material 10 with type 2 reads the pair at 68 +
        // 80 + 4 = 152. Without a pair the properties keep their staged values.
        const std::uint8_t* pair = s.material < 64 && s.item_type < 4
                                       ? grid.at(FIELD_ITEM_GRID_PAIRS + 8 * s.material + 2 * s.item_type, 2)
                                       : nullptr;
        if (pair != nullptr) {
            // The first byte packs the grid column in its low three bits and the row above them,
            // and the second byte is the power. A first byte of 43 gives column 3 and row 5.
            property(1) = pair[0] & 7;
            property(2) = pair[0] >> 3;
            property(3) = pair[1];
        }
        const int index = s.secondary_item - FIELD_ITEM_FIRST_SECONDARY;
        if (index >= 0 && index < FIELD_ITEM_SECONDARY_COUNT)
            if (const std::uint8_t* script = grid.at(FIELD_ITEM_GRID_SECONDARIES + 2 * static_cast<std::size_t>(index), 2)) {
                const ItemScriptContext context;
                field_run_item_script(u16_at(script));
            }
    }
    // The target is set only after the script has run, and the write needs it. The write gives the
    // record its key and name but no derived values, so those are stored afterwards.
    target(record);
    field_write_staged_item();
    if (grid.base != nullptr) {
        // Read after the script so that its changes to row and column count. Five bits of row can
        // reach 31, so both are clamped to the 8 x 8 grid. Row 5, column 3 is byte 4 + 40 + 3 =
        // 47.
        const int row = std::clamp<int>(property(2), 0, 7);
        const int column = std::clamp<int>(property(1), 0, 7);
        if (const std::uint8_t* cell = grid.at(FIELD_ITEM_GRID + 8 * row + column, 1)) spell = *cell;
    }
    record->derived.instrument.spirit = property(0);
    record->derived.instrument.spell = spell;
    record->derived.instrument.power = property(3);
    return inventory_index(record);
}

}  // namespace

// Kind 3 tempers the inventory record at values[0], kind 2 makes an instrument, and other kinds
// are forged with the kind as category. The script variable is set on every path: an inventory
// index, 254 for a full inventory, or 255 when there were no chosen values or the index was out of
// range.
void field_create_item_from_gosub_unchecked(std::int32_t kind) {
    g_field_gosub_state = 0;
    // Pool, flags and levels add to or build on what is already staged, so leftovers from the
    // previous craft would leak into this one.
    std::memset(&staging(), 0, sizeof(FieldItemStaging));
    std::int32_t result = FIELD_CRAFT_NOTHING;
    const std::int32_t* values = g_gosub_result_values;
    if (g_gosub_result_count != 0) {
        if (kind == 3) {
            if (values[0] >= 0 && values[0] < SAVED_GAME_ITEMS) {
                field_temper_item(&game().items[values[0]], values[1]);
                result = values[0];
            }
        } else if (kind == 2) {
            result = make_instrument(values);
        } else if (FieldItemRecord* record = field_find_free_inventory_record()) {
            field_create_equipment_item(record, kind, values[0], values[1]);
            result = inventory_index(record);
        } else {
            result = FIELD_CRAFT_INVENTORY_FULL;
        }
    }
    field_set_script_var(0, FIELD_VAR_CRAFT_RESULT, result);
}

// Sets only part of the staging record. Pool, levels and the upper flags are taken as found, so a
// caller should clear the record first, as the gosub path does.
void field_create_equipment_item(FieldItemRecord* record, std::int32_t category, std::int32_t item_type, std::int32_t material) {
    field_consume_item(material);
    FieldItemStaging& s = staging();
    target(record);
    s.category = static_cast<std::uint8_t>(category);
    s.item_type = static_cast<std::uint8_t>(item_type);
    s.material = static_cast<std::uint8_t>(material);
    s.secondary_item = k_empty_slot;
    for (int k = 0; k < k_tracks; ++k) {
        field_staging_base_stat(staging(), k) = k_neutral_stat;
        stat_byte(k) = static_cast<std::uint8_t>((stat_byte(k) & 0xF0) | k_neutral_stat);
    }
    std::fill(std::begin(s.slots), std::end(s.slots), k_empty_slot);
    // Type 3 gives t = 48 and the properties 48, 60, 61, 62, 63 and 255. The mask keeps t within a
    // byte.
    const int t = (item_type * 16) & 0xFF;
    const int properties[k_slots] = {t, t | 12, t + 13, t + 14, t | 15, 255};
    for (int k = 0; k < k_slots; ++k) property(k) = static_cast<std::uint8_t>(properties[k]);
    field_generate_staged_item();
}

// Loads the item's stored state back into staging and runs the whole generation again, so the new
// levels and properties build on the old ones. The record keeps its place in the inventory.
void field_temper_item(FieldItemRecord* record, std::int32_t secondary_item) {
    const Resource tables = use_tables(FIELD_RESOURCE_ITEM_TABLE);
    field_consume_item(secondary_item);
    FieldItemStaging& s = staging();
    target(record);
    s.category = static_cast<std::uint8_t>(record->info.category);
    s.item_type = static_cast<std::uint8_t>(record->info.item_type);
    s.material = static_cast<std::uint8_t>(record->info.material);
    s.secondary_item = static_cast<std::uint8_t>(secondary_item);
    // The bonus is read as signed, so a secondary item can also shrink the pool.
    if (const std::uint8_t* entry = secondary_entry(tables, s.secondary_item))
        s.pool += static_cast<std::int16_t>(u16_at(entry));
    for (int k = 0; k < k_tracks; ++k) {
        track_level(k) = static_cast<std::uint8_t>(record->bonus_nibbles.get(k));
        stat_byte(k) = static_cast<std::uint8_t>((stat_byte(k) & 0xF0) | record->stat_nibbles.get(k));
        field_staging_base_stat(staging(), k) = k_neutral_stat;
    }
    s.effect_index = static_cast<std::uint8_t>(record->effect_index);
    // Slots 0 and 5 have no place in the item record and start empty. The order of the other four
    // mirrors field_write_staged_item; changing one without the other would shuffle the properties
    // at each tempering.
    s.slots[0] = k_empty_slot;
    s.slots[5] = k_empty_slot;
    s.slots[1] = record->special_ids[3];
    s.slots[2] = record->special_ids[0];
    s.slots[3] = record->special_ids[1];
    s.slots[4] = record->special_ids[2];
    // Without the Japanese numbers, armour element flags and weapon power flags restart at zero,
    // so only those set again during generation remain. Armour status flags carry over either way.
    const bool japanese = field_japanese_numbers();
    if (s.category == FIELD_ITEM_ARMOR) {
        s.element_flags = japanese ? record->element_flags : 0;
        s.immunity_flags = record->status_flags;
    } else if (s.category == FIELD_ITEM_WEAPON) {
        for (int k = 0; k < k_slots; ++k) property(k) = record->derived.bytes[2 + k];
        s.power_flags = japanese ? record->status_flags : 0;
    }
    field_generate_staged_item();
}

// Material values are loaded before any script so that the scripts work on them. The order is
// type, material, secondary item, slots, pending levels, then the type's second script, which thus
// sees the results of the others. A material of 64 or more loads nothing and runs no script.
void field_generate_staged_item(void) {
    const ItemScriptContext context;
    const Resource tables = use_tables(FIELD_RESOURCE_ITEM_TABLE);
    FieldItemStaging& s = staging();
    if (const std::uint8_t* m = s.material < 64 ? tables.at(FIELD_ITEM_MATERIALS + FIELD_ITEM_MATERIAL_ENTRY * s.material, FIELD_ITEM_MATERIAL_ENTRY) : nullptr) {
        s.divisor = u16_at(m + 2);
        std::memcpy(s.weights, m + 4, sizeof s.weights);
        std::memcpy(s.multipliers, m + 8, sizeof s.multipliers);
        for (int k = 0; k < k_tracks; ++k) track_cost(k) = m[12 + k];
    }
    // Levels left pending by an earlier run would otherwise be applied again.
    std::fill(std::begin(s.pending_levels), std::end(s.pending_levels), std::uint8_t{0});
    std::uint32_t slot_class = k_slot_class_mask;
    // The last of slots 1-4 with an id up to 15 decides the class: ids 255, 7, 255, 12 give 12,
    // and four empty slots leave 15.
    for (int k = 1; k <= 4; ++k)
        if (s.slots[k] <= k_slot_class_mask) slot_class = s.slots[k];
    s.flags = (s.flags & ~k_slot_class_mask) | slot_class;

    const std::uint8_t* type = type_entry(tables, s.category, s.item_type);
    if (type != nullptr) field_run_item_script(u16_at(type));
    if (const std::uint8_t* m = s.material < 64 ? tables.at(FIELD_ITEM_MATERIALS + FIELD_ITEM_MATERIAL_ENTRY * s.material, 2) : nullptr)
        field_run_item_script(u16_at(m));
    if (const std::uint8_t* entry = secondary_entry(tables, s.secondary_item)) field_run_item_script(u16_at(entry + 2));
    field_run_slot_scripts();
    if (!field_japanese_numbers()) field_apply_pending_levels();
    if (type != nullptr) field_run_item_script(u16_at(type + 2));
    field_finish_staged_item();

    field_write_staged_item();
    FieldItemRecord* record = g_field_item_staging_record;
    if (record == nullptr) return;
    if (s.category == FIELD_ITEM_WEAPON) field_derive_weapon_values(record);
    if (s.category == FIELD_ITEM_ARMOR) field_derive_armor_values(record);
}

// A new record gets a key and a name. A present one with an all-zero key gets only a key, and any
// other keeps both, so tempering does not change an item's identity. Without a target nothing is
// written.
void field_write_staged_item(void) {
    FieldItemRecord* record = g_field_item_staging_record;
    const FieldItemStaging& s = staging();
    if (record == nullptr || s.record_word == 0) return;
    if (!field_item_present(*record)) {
        field_generate_item_key(guest_origin_word(), record);
        make_name(*record);
    } else if (record->key.first == 0 && record->key.second == 0) {
        field_generate_item_key(guest_origin_word(), record);
    }
    record->info.category = s.category & 3;
    record->info.item_type = s.item_type & 63;
    record->info.material = s.material & 63;
    for (int k = 0; k < k_tracks; ++k) {
        // A nibble holds at most 15; a higher level would wrap and lose the item's bonus.
        record->bonus_nibbles.set(k, std::min<std::uint32_t>(track_level(k), 15));
        record->stat_nibbles.set(k, stat_byte(k) & 15u);
    }
    record->special_ids[0] = s.slots[2];
    record->special_ids[1] = s.slots[3];
    record->special_ids[2] = s.slots[4];
    record->special_ids[3] = s.slots[1];
    // Zero marks the sale value as not yet worked out, so field_cache_inventory_values computes it
    // again for the changed item.
    record->value = 0;
}

// Power is the sum of weight times type factor, scaled by (divisor + levels) / divisor and divided
// by 128. With a sum of 6400, a divisor of 20 and 5 levels: 6400 * 25 / 20 = 8000, and 8000 / 128
// gives 62; with no levels it would be 50.
void field_derive_weapon_values(FieldItemRecord* record) {
    const FieldItemStaging& s = staging();
    const Resource tables = resource(FIELD_RESOURCE_ITEM_TABLE);
    const std::uint8_t* type = type_entry(tables, FIELD_ITEM_WEAPON, s.item_type);
    std::uint32_t q = 0;
    std::uint32_t n = s.divisor;
    for (int j = 0; j < 4; ++j) q += std::uint32_t{s.weights[j]} * (type != nullptr ? type[4 + j] : 0u);
    for (int k = 0; k < k_tracks; ++k) n += track_level(k);
    // A material without a divisor would divide by zero; such a weapon has no power.
    const std::uint32_t p = s.divisor != 0 ? q * n / s.divisor : 0;
    const auto power = static_cast<std::uint16_t>(p / 128);
    record->derived.weapon.power = k_capped_values && power > k_max_value ? k_max_value : power;
    for (int k = 0; k < k_slots; ++k) record->derived.weapon.stats[k] = s.properties[k];
    record->status_flags = s.power_flags;
    record->effect_index = s.effect_index;
    // Multipliers count in 64ths: 64 leaves the type's factor as it is, and 96 turns a factor of
    // 10 into 15.
    for (int i = 0; i < 4; ++i)
        record->attributes[i] = static_cast<std::uint8_t>(s.multipliers[i] * (type != nullptr ? type[8 + i] : 0) / 64);
}

// Unlike weapon power, these values do not use the track levels directly; they come from the
// multipliers and the type's factors alone.
void field_derive_armor_values(FieldItemRecord* record) {
    const FieldItemStaging& s = staging();
    const Resource tables = resource(FIELD_RESOURCE_ITEM_TABLE);
    const std::uint8_t* type = type_entry(tables, FIELD_ITEM_ARMOR, s.item_type);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t x = std::uint32_t{s.multipliers[i]} * (type != nullptr ? type[4 + i] : 0u);
        // The cap is tested on the product before the division: 64,000 or more becomes 999,
        // anything lower is divided by 64.
        record->derived.armor_values[i] = static_cast<std::uint16_t>(k_capped_values && x > k_armor_product_max ? k_max_value : x / 64);
        record->attributes[i] = static_cast<std::uint8_t>(s.multipliers[i] * (type != nullptr ? type[8 + i] : 0) / 64);
    }
    record->status_flags = s.immunity_flags;
    record->element_flags = s.element_flags;
    record->effect_index = s.effect_index;
}

void field_generate_item_key(std::uint32_t seed, FieldItemRecord* out) {
    FieldItemKey key;
    do {
        const auto r1 = static_cast<std::uint32_t>(sov_native_rand());
        const auto r2 = static_cast<std::uint32_t>(sov_native_rand());
        const std::uint32_t a = r1 + 65536u * r2;
        // Seed and random nibbles alternate, and the halves take opposite ones, so together they
        // hold the whole seed. Seed 0x12345678 with a = 0xABCDEF01 gives 0x1B3D5F71 and
        // 0xA2C4E608. A key already in use is drawn again.
        key.first = static_cast<std::int32_t>((seed & 0xF0F0F0F0u) | (a & 0x0F0F0F0Fu));
        key.second = static_cast<std::int32_t>((seed & 0x0F0F0F0Fu) | (a & 0xF0F0F0F0u));
    } while (key_in_use(key));
    out->key = key;
}

// Type value times material value, plus the value of each special property: 20 * 15 with one
// property worth 50 is 350. Id 255 is an empty slot and lies past the table's 255 entries. The
// result is not stored here.
std::int32_t field_get_item_value(FieldItemRecord* item) {
    const Resource values = resource(FIELD_RESOURCE_ITEM_VALUES);
    const std::uint32_t category = item->info.category;
    const std::uint32_t type = item->info.item_type;
    std::int32_t value = values.u16(FIELD_ITEM_TYPE_VALUES + 2 * (16 * category + type)) *
                         values.u16(FIELD_ITEM_SUBTYPE_VALUES + 2 * std::size_t{item->info.material});
    for (const std::uint8_t id : item->special_ids)
        if (id != k_empty_slot) value += values.u16(FIELD_ITEM_SPECIAL_VALUES + 2 * std::size_t{id});
    return value;
}

// An item whose true value is 0 looks the same as one not yet priced, so it is computed again on
// each call.
void field_cache_inventory_values(void) {
    for (FieldItemRecord& item : game().items)
        if (field_item_present(item) && item.value == 0) item.value = field_get_item_value(&item);
}
