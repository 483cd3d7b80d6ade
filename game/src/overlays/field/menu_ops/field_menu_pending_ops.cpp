// The menu operations on the saved game's four pending records and the four shared records the
// card screens exchange: adding, taking back, setting aside, restoring, compacting, describing.
// A record is free (no name, no value), held (a name and a value) or away (no name but a value;
// its first name byte kept in `special_ids` byte 0).
#include <cstring>

#include "core/game_diagnostic.h"
#include "overlays/field/field_session.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/niki/card_transfer.h"

using namespace field_menu;

namespace {

// Each operation hands its own code to the index check, so a diagnostic tells which of them got
// the bad index.
constexpr std::int32_t k_code_add = 62;
constexpr std::int32_t k_code_describe_shared = 70;
constexpr std::int32_t k_code_take = 72;
constexpr std::int32_t k_code_describe_pending = 74;
constexpr std::int32_t k_code_set_aside = 85;
constexpr int k_records = 4;
/// Local byte 25 + k of this value keeps shared record k away.
constexpr std::int32_t k_stay_away = 250;
// Left in local byte 2 when no away record was found; it lies outside the indexes 0-3.
constexpr std::int32_t k_none = 255;
// Sixteen nibbles are summed against this: a sum of 40 is low, 41 is not.
constexpr std::int32_t k_low_nibble_sum = 41;

using Records = FieldItemRecord[k_records];

Records& pending(void) { return game().pending_items; }

/// Record `index` (0-3) of `records`; null after diagnostic (0x8002, `code`, index, 0) otherwise.
FieldItemRecord* record(Records& records, std::int32_t index, std::int32_t code) {
    if (index >= 0 && index < k_records) return &records[index];
    record_game_diagnostic(BAD_OP, code, index, 0);
    return nullptr;
}

// The first name byte alone decides this, so setting an item aside needs no more than moving that
// one byte.
bool named(const FieldItemRecord& r) { return r.name[0] != 0; }
bool away(const FieldItemRecord& r) { return !named(r) && r.value != 0; }
bool no_key(const FieldItemKey& key) { return key.first == 0 && key.second == 0; }
bool same_key(const FieldItemKey& a, const FieldItemKey& b) { return a.first == b.first && a.second == b.second; }

// Clears just the two fields that the state tests read. Key, info and the rest of the name stay
// behind, so a reader must test `named` before it uses them.
void free_record(FieldItemRecord& r) {
    r.name[0] = 0;
    r.value = 0;
}

// The array length is deduced, so one search serves the pending, shared, inventory and character
// arrays alike.
template <std::size_t N>
bool key_in(const FieldItemRecord (&set)[N], const FieldItemKey& key) {
    // The name test comes with the key test because a freed record still carries its old key.
    for (const FieldItemRecord& r : set)
        if (named(r) && same_key(r.key, key)) return true;
    return false;
}

/// The key is known in the inventory or among the first character's eight records.
bool key_known(const FieldItemKey& key) {
    const FieldCharacterRecord& hero = game().characters[0];
    return key_in(game().items, key) || key_in(hero.equipment, key) || key_in(hero.instruments, key);
}

std::int32_t named_count(const Records& records) {
    std::int32_t n = 0;
    for (const FieldItemRecord& r : records) n += named(r) ? 1 : 0;
    return n;
}

// Moves the held records to the front in their order, around the away ones, which keep their
// index. With A, free, away, B the result is A, B, away, free. A named record with value 0 counts
// as neither held nor away and is freed.
void compact(Records& records) {
    FieldItemRecord held[k_records];
    int held_count = 0;
    bool stays[k_records];
    // The held records are copied out before any is written back, since the second loop overwrites
    // entries that it would otherwise still have to read.
    for (int e = 0; e < k_records; ++e) {
        stays[e] = away(records[e]);
        if (named(records[e]) && records[e].value != 0) held[held_count++] = records[e];
    }
    int next = 0;
    for (int e = 0; e < k_records; ++e) {
        if (stays[e]) continue;
        if (next < held_count) records[e] = held[next++];
        else free_record(records[e]);
    }
}

/// Publishes a record that is not known elsewhere: its category, row and material.
void describe_unknown(const FieldItemRecord& r) {
    publish(0, r.name);
    set_byte(4, static_cast<std::int32_t>(r.info.category));
    set_byte(5, item_row(r));
    publish(1, item_name(static_cast<std::int32_t>(r.info.material)));
}

// Divides by ten until one digit is left: 9 gives 1, 10 gives 2, 250 gives 3. Zero counts as one
// digit.
std::int32_t decimal_digits(std::int32_t value) {
    std::int32_t digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

}  // namespace

void field_menu_count_free_pending_items(void) { set_byte(31, k_records - named_count(pending())); }

// Moves the chosen inventory item into the first unnamed pending record. Local byte 31 tells the
// outcome: 0 for no choice or no room, 1 for added, 2 for an item without a key, 3 for a key
// already pending. A bad inventory index leaves the byte as it was.
void field_menu_add_pending_record(void) {
    if (result_count() == 0) {
        set_byte(31, 0);
        return;
    }
    const std::int32_t index = first_result();
    const FieldItemRecord* item = inventory(index, k_code_add);
    if (item == nullptr) return;
    if (no_key(item->key)) return set_byte(31, 2);
    // Tested before the search for room, so a duplicate reports 3 even when the four records are
    // full.
    if (key_in(pending(), item->key)) return set_byte(31, 3);
    FieldItemRecord* slot = nullptr;
    for (FieldItemRecord& r : pending())
        if (!named(r)) {
            slot = &r;
            break;
        }
    if (slot == nullptr) return set_byte(31, 0);
    *slot = *item;
    // Discarded after the copy is made, and just on the path where a record was found, so a
    // refused item stays in the inventory.
    field_discard_item(index);
    // A named record with value 0 would be dropped by the next `compact`, so a new one starts at
    // 1.
    if (slot->value == 0) slot->value = 1;
    set_byte(31, 1);
}

void field_menu_compact_pending_items(void) { compact(pending()); }

// Gives the pending item of local byte 2 back to the inventory and closes the gap: taking index 1
// of A, B, C leaves A, C.
void field_menu_take_pending_item(void) {
    FieldItemRecord* r = record(pending(), byte(2), k_code_take);
    if (r == nullptr) return;
    // With the inventory full the item stays pending.
    FieldItemRecord* free = field_find_free_inventory_record();
    if (free == nullptr) return;
    *free = *r;
    // Freed before compacting; otherwise `compact` would still see it as held and the item would
    // exist twice.
    free_record(*r);
    compact(pending());
}

// Brings back one away record per call, the lowest index first, with its index in local byte 2 and
// its value in local word 8. A caller repeats it until byte 2 reads 255; that last call compacts
// the records.
void field_menu_restore_pending_item(void) {
    set_byte(2, k_none);
    for (int p = 0; p < k_records; ++p) {
        FieldItemRecord& r = pending()[p];
        if (!away(r)) continue;
        // The first name byte must be back before the name is published, or the text would be
        // empty.
        r.name[0] = r.special_ids[0];
        publish(0, r.name);
        set_byte(2, p);
        set_word(8, r.value);
        // Once its value has moved to word 8 the record is named with value 0, so the closing
        // `compact` frees it unless it has been given a value by then.
        r.value = 0;
        return;
    }
    set_word(8, 0);
    compact(pending());
}

// Local byte 3 tells which description was given: 0 for a full one, 1 for a record without a name,
// 2 for an item whose key is already known, where the name alone is published.
void field_menu_describe_pending_item(void) {
    const FieldItemRecord* r = record(pending(), byte(2), k_code_describe_pending);
    if (r == nullptr) return;
    set_byte(6, named_count(pending()));
    set_byte(3, 0);
    if (!named(*r)) return set_byte(3, 1);
    if (key_known(r->key)) {
        publish(0, r->name);
        return set_byte(3, 2);
    }
    describe_unknown(*r);
}

void field_menu_clear_shared_items(void) {
    // Clearing the value as well as the name frees away records too, not just held ones.
    for (FieldItemRecord& r : g_field_shared_items) free_record(r);
}

void field_menu_set_aside_shared_item(void) {
    const std::int32_t s = byte(2);
    FieldItemRecord* r = record(g_field_shared_items, s, k_code_set_aside);
    if (r == nullptr) return;
    // The order matters: the `special_ids` byte is put in a local byte before the name's first
    // byte replaces it, and the name is cleared last.
    set_byte(24 + s, r->special_ids[0]);
    r->special_ids[0] = r->name[0];
    r->name[0] = 0;
    // A non-zero word 8 is what marks the record as away; with 0 it would read as free.
    r->value = word(8);
}

void field_menu_sync_shared_items(void) {
    const std::int32_t mode = byte(30);
    const std::int32_t diary = g_field_niki_state;
    // Local byte 30 holds the state seen at the last call, so the branches act on a change. Going
    // from 1 to 0 names the away records again and copies them to the inventory; going from 0 to 1
    // prepares the held ones.
    if (mode == 1 && diary == 0) {
        for (int k = 0; k < k_records; ++k) {
            FieldItemRecord& r = g_field_shared_items[k];
            if (!away(r) || byte(25 + k) == k_stay_away) continue;
            r.name[0] = r.special_ids[0];
            r.special_ids[0] = static_cast<std::uint8_t>(byte(25 + k));
            // With the inventory full nothing is copied, but the shared record has its name back.
            // A copied record also stays in the shared array.
            if (FieldItemRecord* free = field_find_free_inventory_record()) *free = r;
        }
    } else if (mode == 0 && diary == 1) {
        for (FieldItemRecord& r : g_field_shared_items)
            if (named(r) && r.value == 0) r.value = 1;
        return set_byte(30, 1);
    }
    set_byte(30, diary);
}

// Reports through local byte 3 as `field_menu_describe_pending_item` does, but also treats an item
// already pending as known and adds a strength figure and the value.
void field_menu_describe_shared_item(void) {
    const FieldItemRecord* r = record(g_field_shared_items, byte(2), k_code_describe_shared);
    if (r == nullptr) return;
    set_byte(3, 0);
    if (!named(*r)) return set_byte(3, 1);
    if (key_known(r->key) || key_in(pending(), r->key)) {
        publish(0, r->name);
        return set_byte(3, 2);
    }
    const FieldItemDerived& d = r->derived;
    // Stays 0 for a category that is neither instrument, weapon nor armour.
    std::uint32_t figure = 0;
    bool low;
    std::uint8_t special;  // the Japanese disc's own byte; the English one folds it into the figure
    if (r->info.category == FIELD_ITEM_INSTRUMENT) {
        figure = d.instrument.power;
        low = d.instrument.spirit == 0;
        special = d.instrument.spirit;
    } else {
        if (r->info.category == FIELD_ITEM_WEAPON) figure = d.weapon.power;
        // Armour has several values instead of one power, so their sum serves as the figure.
        if (r->info.category == FIELD_ITEM_ARMOR)
            for (const std::uint16_t v : d.armor_values) figure += v;
        std::uint32_t nibbles = 0;
        // Adds eight bonus and eight stat nibbles, at most 16 * 15 = 240.
        for (int k = 0; k < 8; ++k) nibbles += r->bonus_nibbles.get(k) + r->stat_nibbles.get(k);
        low = nibbles < k_low_nibble_sum;
        special = low ? 0 : 1;
    }
    describe_unknown(*r);
    if (SOV_JP) {
        set_byte(6, static_cast<std::int32_t>(figure & 0xFFu));
        set_byte(7, special);
    } else {
        // The top bit of the half carries the "not low" mark: a figure of 120 is stored as 120
        // when low and as 120 + 32768 = 32888 otherwise. The Japanese branch keeps the figure's
        // low byte and puts the mark in a byte of its own.
        set_half(6, static_cast<std::int32_t>((low ? figure : figure + 0x8000u) & 0xFFFFu));
    }
    set_word(8, r->value);
    // The digit count goes along with the value: 1500 in word 8 gives 4 here.
    set_byte(12, decimal_digits(r->value));
}
