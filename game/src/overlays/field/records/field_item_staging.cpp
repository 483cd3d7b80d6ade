/*
 * Spends one pool of points on the staged item's level tracks and flags, and moves values along
 * its six slots before the scripts they select are run. The track, slot and flag code shares
 * `g_field_item_staging`, so a level or power flag paid for early leaves less for what follows.
 * Slot scripts are looked up in the item tables and started on the field script context, from slot
 * 5 down. The last pass settles flags and stat modifiers, and by the Japanese numbers it must buy
 * the pending levels before it looks at track levels or the pool.
 */
#include "overlays/field/records/field_item_staging.h"

#include <cstdlib>

#include "overlays/field/field_bytes.h"
#include "overlays/field/records/field_edition_numbers.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_item_creation.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

constexpr int k_tracks = 8;
constexpr int k_last_slot = 5;
constexpr int k_top_level = 14;
constexpr std::uint8_t k_empty_slot = 255;
constexpr std::uint32_t k_slot_class_mask = 15;
constexpr std::uint32_t k_keep_low_slot = 1u << 30;
constexpr std::uint32_t k_release_high_slot = 1u << 31;
// A threshold only: the pool is compared with it and it is not subtracted.
constexpr std::int32_t k_flag_charge = 16;
constexpr std::int32_t k_power_flag_price = 8;
constexpr int k_limit_pairs = 8;

FieldItemStaging& staging(void) { return *g_field_item_staging; }
std::uint8_t& track_cost(int k) { return field_staging_cost(staging(), k); }
std::uint8_t& track_level(int k) { return field_staging_level(staging(), k); }
std::int32_t pool(void) { return static_cast<std::int32_t>(staging().pool); }
// A negative amount subtracts, because the unsigned addition wraps: 20 plus -8 leaves 12.
void add_pool(std::int32_t amount) { staging().pool += static_cast<std::uint32_t>(amount); }

/// What the pool must hold for a charge of `cost`: nothing while the slot class is 0.
std::int32_t required(std::int32_t cost) { return (staging().flags & k_slot_class_mask) != 0 ? cost : 0; }
bool covers(std::int32_t cost) { return pool() >= required(cost); }

// A held value may not be written over by the slot before it. Values 81-87 are held until bit 31
// is set, values 62-75 only while bit 30 is set, and other values are not held.
bool held(std::uint8_t value) {
    const std::uint32_t flags = staging().flags;
    if (value >= 81 && value <= 87) return (flags & k_release_high_slot) == 0;
    if (value >= 62 && value <= 75) return (flags & k_keep_low_slot) != 0;
    return false;
}

/// Script word of the item tables' slot-value entry that slot `slot` (1-5) runs.
int slot_script_word(int slot) {
    // Slots 3 and 4 share word 2. Slot 0 has no script, so its -1 must not reach the address
    // calculation; the caller's loop stops at slot 1.
    static constexpr int k_words[k_last_slot + 1] = {-1, 0, 1, 2, 2, 3};
    return k_words[slot];
}

}  // namespace

// The price doubles with the level: a track of cost 3 pays 3 << 2 = 12 to go from level 2 to 3. If
// the pool holds less, nothing changes.
void field_raise_staged_level(std::int32_t index) {
    if (g_field_item_staging == nullptr || index < 0 || index >= k_tracks) return;
    const std::uint8_t level = track_level(index);
    // The Japanese disc's tracks have no top level.
    if (!SOV_JP && level > k_top_level) return;
    // A track of cost 0 is charged as if it cost 1, so its levels are not free.
    const std::uint32_t cost = track_cost(index) != 0 ? track_cost(index) : 1u;
    // The mask keeps the shift count below 32, which the shift needs, since levels have no upper
    // limit on the Japanese disc.
    const auto price = static_cast<std::int32_t>(cost << (level & 31));
    if (pool() < price) return;
    add_pool(-price);
    track_level(index) = static_cast<std::uint8_t>(level + 1);
}

void field_lower_staged_level(std::int32_t index) {
    if (g_field_item_staging == nullptr || index < 0 || index >= k_tracks) return;
    const std::uint8_t level = track_level(index);
    if (level == 0) return;
    track_level(index) = static_cast<std::uint8_t>(level - 1);
    // Refunds what the last raise took: from level 3 a track of cost 3 returns 3 << 2 = 12. The
    // `level` used is the one read before the decrement.
    add_pool(static_cast<std::int32_t>(track_cost(index)) << (level - 1));
}

void field_apply_pending_levels(void) {
    if (g_field_item_staging == nullptr) return;
    // Lower tracks draw on the pool first. The pending count runs down to 0 even when a raise is
    // refused, so unpaid levels are dropped and not kept for later.
    for (int k = 0; k < k_tracks; ++k)
        for (std::uint8_t& pending = staging().pending_levels[k]; pending != 0; --pending) field_raise_staged_level(k);
}

std::int32_t field_can_pay_staged_cost(std::int32_t cost) {
    return g_field_item_staging != nullptr && covers(cost) ? -1 : 0;
}

// The cost is only compared with the pool, not taken. Slots 4 to 2 are searched from the top and
// the first match alone is replaced; 255 reports both no match and a pool that is too small.
std::int32_t field_replace_slot_value(std::int32_t cost, std::int32_t value, std::int32_t replacement) {
    if (g_field_item_staging == nullptr || !covers(cost)) return k_empty_slot;
    for (int slot = 4; slot >= 2; --slot) {
        std::uint8_t& at = staging().slots[slot];
        if (at != static_cast<std::uint8_t>(value)) continue;
        at = static_cast<std::uint8_t>(replacement);
        return slot;
    }
    return k_empty_slot;
}

// Recurses to the far end first, so a value moves only after the next slot has been freed. With
// 10, 20, empty in slots 0-2, slot 1 hands 20 to slot 2, then slot 0 hands 10 to slot 1. An empty
// slot ends the recursion, and slots behind it are untouched.
std::int32_t field_shift_slot_chain(std::int32_t slot) {
    if (g_field_item_staging == nullptr || slot < 0 || slot > k_last_slot) return 0;
    std::uint8_t* slots = staging().slots;
    const std::uint8_t v = slots[slot];
    if (v == k_empty_slot) return -1;
    if (slot == k_last_slot) return 0;
    // A held value in slot 4 stays there even when slot 5 is empty.
    if (slot == 4 && held(v)) return 0;
    if (field_shift_slot_chain(slot + 1) == -1) {
        slots[slot + 1] = v;
        slots[slot] = k_empty_slot;
        return -1;
    }
    // The value could not move on. Unless it is held, -1 lets the caller write over it, so it is
    // lost when the slot before has a value to pass.
    return held(v) ? 0 : -1;
}

void field_run_slot_scripts(void) {
    if (g_field_item_staging == nullptr) return;
    // The chain must move first, since a value's slot decides which of its scripts runs.
    field_shift_slot_chain(0);
    const auto* tables = reinterpret_cast<const std::uint8_t*>(g_field_item_tables);
    const std::uint8_t* end = tables != nullptr ? field_script_resource_end(tables) : nullptr;
    for (int slot = k_last_slot; slot >= 1; --slot) {
        // Read anew on each pass, so a change that an earlier script made to a lower slot counts.
        // The empty value 255 is past the 160 table rows and is skipped below.
        const std::uint8_t v = staging().slots[slot];
        if (v >= FIELD_ITEM_SLOT_SCRIPT_VALUES || end == nullptr) continue;
        // Eight bytes per value, two per word: value 10 in slot 5 reads its offset at 0x984 + 80 +
        // 6 = 0x9DA.
        const std::size_t at = FIELD_ITEM_SLOT_SCRIPTS + 8u * v + 2u * static_cast<unsigned>(slot_script_word(slot));
        if (at + 2 > static_cast<std::size_t>(end - tables)) continue;
        field_run_item_script(field_u16_at(tables + at));
    }
}

void field_run_item_script(std::int32_t offset) {
    FieldScriptState* context = g_field_script;
    const auto* tables = reinterpret_cast<const std::uint8_t*>(g_field_item_tables);
    if (context == nullptr || tables == nullptr) return;
    const std::uint8_t* end = field_script_resource_end(tables);
    if (end == nullptr) return;
    // A context that already has a script needs an event frame pushed before the new one starts;
    // if the push fails, the item script is not run.
    if (field_script_has_script(context) &&
        !field_script_push_event_frame(context, field_script_status_owner(context), offset))
        return;
    // The offset counts from the start of the tables and is cut to 16 bits.
    field_script_start_frame(context, tables + static_cast<std::uint16_t>(offset), 0, tables, end);
    field_script_run(context);
}

void field_finish_staged_item(void) {
    if (g_field_item_staging == nullptr) return;
    FieldItemStaging& s = staging();
    const bool japanese = field_japanese_numbers();
    if (japanese) field_apply_pending_levels();
    for (int k = 0; k < k_tracks; ++k) {
        const auto bit = static_cast<std::uint8_t>(1u << k);
        if ((s.power_flag_mask & bit) == 0 || track_level(k) == 0) continue;
        // By the Japanese numbers a flag costs 8, but while the slot class is not 0 the pool must
        // hold 16. From 20 points the first flag leaves 12 and a second is refused; with slot
        // class 0 both are bought and 4 remain.
        if (!japanese) {
            s.power_flags |= bit;
        } else if ((s.power_flags & bit) == 0 && pool() >= k_power_flag_price && covers(k_flag_charge)) {
            add_pool(-k_power_flag_price);
            s.power_flags |= bit;
        }
    }
    // Element flags are rebuilt from their mask, while power flags already set are kept. The
    // 16-point test sees what the power flags left and takes nothing.
    s.element_flags = 0;
    for (int k = 0; k < 8; ++k) {
        const auto bit = static_cast<std::uint8_t>(1u << k);
        if ((s.element_flag_mask & bit) != 0 && (!japanese || covers(k_flag_charge))) s.element_flags |= bit;
    }
    for (int k = 0; k < k_tracks; ++k) {
        // The low nibble is an index into the modifier values. The stat's own index or the base's
        // wins by the larger absolute value, and a tie keeps the stat's own.
        std::uint8_t& stat = field_staging_stat(s, k);
        const std::uint8_t own = stat & 15;
        const std::uint8_t base = field_staging_base_stat(s, k) & 15;
        std::uint8_t m =
            std::abs(g_field_stat_modifier_values[own]) >= std::abs(g_field_stat_modifier_values[base]) ? own : base;
        // Bounds nibbles past the table's eight pairs select no limit.
        const int bounds = stat >> 4;
        if (bounds < k_limit_pairs) {
            const std::uint8_t lo = g_field_stat_modifier_limits[2 * bounds];
            const std::uint8_t hi = g_field_stat_modifier_limits[2 * bounds + 1];
            // Limits compare indices, not modifier values: with limits 3 and 9, index 1 becomes 3
            // and index 12 becomes 9.
            m = m < lo ? lo : m >= hi ? hi : m;
        }
        // The bounds nibble is written back unchanged.
        stat = static_cast<std::uint8_t>((stat & 0xF0) | (m & 15));
    }
}
