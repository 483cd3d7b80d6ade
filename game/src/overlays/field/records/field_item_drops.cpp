/*
 * Decides what a defeated monster leaves and hands out what is collected. The roll picks a handler
 * and value pair from the monster's template and calls that handler, which returns the kind of
 * drop. Pickup counts are left in the fighter's state and items in its actor's `pickup` field.
 * Item rewards later read that field back through the owner's id, so it must still hold the
 * dropped item at that time.
 */
#include "overlays/field/records/field_item_drops.h"

#include <cstring>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "field/reward_feed.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_battle_resource.h"
#include "overlays/field/records/saved_game_records.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_sprite_text.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_bad_reward_kind = 300;
constexpr std::uint32_t k_boss_flag = 0x80;
// Modifier flags of a monster's status record that shape its drop.
constexpr std::uint32_t k_more_drop_slots = 1u << 26;
// With this bit set the first two coin tests always fail, which moves the roll on to later slots.
constexpr std::uint32_t k_favour_first_slots = 1u << 27;
constexpr std::uint32_t k_orbs_as_experience = 1u << 31;
constexpr int k_last_slot = FIELD_TEMPLATE_DROP_COUNT - 1;
// A four-byte key followed by the item record.
constexpr std::int32_t k_reward_entry_bytes = 68;
// Recipients 0-2 get a line in the reward feed; others still receive the award, but without a
// line.
constexpr std::int32_t k_pickup_recipients = 3;

/// The monster's template when its drop list lies inside the scene's battle resource.
const std::uint8_t* drop_template(const FieldStatusRecord& record) {
    const auto* templ = static_cast<const std::uint8_t*>(record.templ);
    if (templ == nullptr) return nullptr;
    const FieldBattleResource resource = field_battle_resource();
    if (resource.base == nullptr || resource.end == nullptr) return nullptr;
    // The pointer is compared with the start before the distance to the end is measured. The whole
    // list must fit, so later reads need no check of their own for any slot.
    if (templ < resource.base || resource.end - templ < FIELD_TEMPLATE_DROPS + 2 * FIELD_TEMPLATE_DROP_COUNT) return nullptr;
    return templ;
}

/// The drop slot: the first of up to `a` coin tests (two from `f`, then five from `r`) that comes up 1.
int drop_slot(int a, std::uint32_t r, std::uint32_t f) {
    if (a == 0) return 0;
    // `a` is the highest slot the roll can reach, kept within the list. With a = 3, and without
    // the favour flag, the slots 0 to 3 have chances of 1/2, 1/4, 1/8 and 1/8.
    const int limit = a < k_last_slot ? a : k_last_slot;
    for (int i = 0; i < limit; ++i) {
        const std::uint32_t bit = i < 2 ? (f >> i) & 1 : (r >> i) & 1;
        if (bit != 0) return i;
    }
    return limit;
}

/// The fighter's actor record (the default record when it has none).
FieldActorRecord* fighter_actor(const FieldStatusRecord& record) {
    return field_find_actor_record_or_default(field_status_id(record));
}

/// Experience of an orb for base monster level `level`: the level, beyond 10 by half.
std::int32_t orb_experience(std::int32_t level) { return level <= 10 ? level : (level - 10) / 2 + 10; }

bool feed_on(void) { return sov_native_switch(SOV_SWITCH_BATTLE_REWARDS_FEED) != 0; }

void grant_experience(std::int32_t recipient, std::int32_t amount) {
    field_award_experience(recipient, amount);
    if (feed_on() && recipient >= 0 && recipient < k_pickup_recipients)
        sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, amount);
}

void grant_money(std::int32_t recipient, std::int32_t amount) {
    field_add_money(recipient, static_cast<std::uint32_t>(amount));
    if (feed_on() && recipient >= 0 && recipient < k_pickup_recipients)
        sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, amount);
}

/// The reward table's entry whose key is `key`; the table's count is kept within the resource.
const std::uint8_t* find_reward(std::int32_t key) {
    const FieldBattleResource resource = field_battle_resource();
    const auto* table = static_cast<const std::uint8_t*>(resource.rewards);
    if (table == nullptr || resource.end - table < 4) return nullptr;
    std::uint16_t count;
    std::memcpy(&count, table + 2, sizeof count);
    const std::uint8_t* entry = table + 4;
    // Stops at the table's count or at the last entry that fits whole, whichever comes first. Keys
    // are copied out since entries need not be aligned.
    for (std::uint32_t i = 0; i < count && resource.end - entry >= k_reward_entry_bytes; ++i, entry += k_reward_entry_bytes) {
        std::int32_t entry_key;
        std::memcpy(&entry_key, entry, sizeof entry_key);
        if (entry_key == key) return entry;
    }
    return nullptr;
}

}  // namespace

// Returns the handler's drop kind, or -1 when there is no state, no usable template or no handler
// for the chosen slot.
std::int32_t field_roll_defeat_drop(FieldStatusRecord* record) {
    if (record == nullptr || record->state == nullptr) return -1;
    // The low byte of `hud` falls into eight bands of 32: a value of 100 uses table entry 3.
    const std::uint32_t level_slot = (record->state->hud & 0xFF) / 32;
    int a = g_field_drop_slots_by_level[level_slot];
    if ((record->modifier_flags & k_more_drop_slots) != 0) a += 2;
    // One random number supplies all the coin tests. It is drawn before the template is checked,
    // so the random sequence advances even when nothing drops.
    const auto r = static_cast<std::uint32_t>(sov_native_rand());
    const std::uint32_t f = (record->modifier_flags & k_favour_first_slots) != 0 ? r & ~3u : r;
    const int slot = drop_slot(a, r, f);
    const std::uint8_t* templ = drop_template(*record);
    if (templ == nullptr) return -1;
    const std::uint8_t handler = templ[FIELD_TEMPLATE_DROPS + 2 * slot];
    const std::uint8_t value = templ[FIELD_TEMPLATE_DROPS + 2 * slot + 1];
    if (handler >= FIELD_DROP_HANDLERS || g_field_drop_handlers[handler] == nullptr) return -1;
    // The table stores its handlers without their type, so each one must have the FieldDropHandler
    // signature.
    return reinterpret_cast<FieldDropHandler>(g_field_drop_handlers[handler])(handler, value, record);
}

// The value packs two counts: 0x23 gives a = 3 and b = 2, or a = 5 and b = 0 when orbs become
// experience. Two modifier bits add up to 3 to each. The record's state must not be null; the roll
// has checked that.
std::int32_t field_drop_pickups(std::int32_t, std::int32_t value, FieldStatusRecord* record) {
    const std::uint32_t m = record->modifier_flags;
    const bool as_experience = (m & k_orbs_as_experience) != 0;
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint32_t a = (v & 15) + (as_experience ? v >> 4 : 0) + ((m >> 28) & 3);
    const std::uint32_t b = (as_experience ? 0 : v >> 4) + ((m >> 24) & 3);
    const auto* templ = static_cast<const std::uint8_t*>(record->templ);
    const bool boss = templ != nullptr && (templ[FIELD_TEMPLATE_FLAGS] & k_boss_flag) != 0;
    std::uint8_t* counters = record->state->signal;
    // Bosses fill counters 0 and 2, other monsters 1 and 3. The unused pair is zeroed so that no
    // older counts remain. A monster without a template counts as no boss.
    counters[0] = static_cast<std::uint8_t>(boss ? b : 0);
    counters[1] = static_cast<std::uint8_t>(boss ? 0 : b);
    counters[2] = static_cast<std::uint8_t>(boss ? a : 0);
    counters[3] = static_cast<std::uint8_t>(boss ? 0 : a);
    return FIELD_DROP_PICKUPS;
}

std::int32_t field_drop_restore(std::int32_t, std::int32_t value, FieldStatusRecord*) {
    // The large kind comes up with a chance of value / 256: 64 means one in four, and 0 never.
    return (sov_native_rand() & 0xFF) < value ? FIELD_DROP_RESTORE_LARGE : FIELD_DROP_RESTORE_SMALL;
}

std::int32_t field_drop_counter(std::int32_t, std::int32_t value, FieldStatusRecord* record) {
    fighter_actor(*record)->pickup = static_cast<std::uint16_t>(value | FIELD_PICKUP_STACKABLE);
    return FIELD_DROP_ITEM;
}

std::int32_t field_drop_template_item(std::int32_t, std::int32_t value, FieldStatusRecord* record) {
    const auto* templ = static_cast<const std::uint8_t*>(record->templ);
    const std::int32_t id = templ != nullptr ? templ[FIELD_TEMPLATE_ID] : 0;
    // This is the key find_reward looks up later: value 3 of template id 5 is 83. Values up to 15
    // keep the keys of different ids apart.
    fighter_actor(*record)->pickup = static_cast<std::uint16_t>(value + 16 * id);
    return FIELD_DROP_ITEM;
}

void field_grant_reward(std::int32_t recipient, std::int32_t owner, std::int32_t kind) {
    const auto level = static_cast<std::int32_t>(g_field_battle_context.state & 0xFF);
    switch (kind) {
        case 0:
            // At level 25 an orb is worth (25 - 10) / 2 + 10 = 17, so this kind gives 170 and the
            // next one 17.
            grant_experience(recipient, 10 * orb_experience(level));
            return;
        case 1:
            grant_experience(recipient, orb_experience(level));
            return;
        case 2:
            grant_money(recipient, 50);
            return;
        case 3:
            grant_money(recipient, 10);
            return;
        case 4: {
            // The item grant returns nothing, so a grown dialog count is the sign that an item
            // arrived. The capacity test keeps the read of the newest line inside the arrays.
            const std::int32_t before = g_field_dialog_item_count;
            field_grant_actor_pickup(0, owner);
            const std::int32_t after = g_field_dialog_item_count;
            if (feed_on() && after > before && after <= FIELD_DIALOG_ITEM_CAPACITY)
                sov_reward_feed_add(SOV_REWARD_FEED_ITEM, g_field_dialog_item_texts[after - 1],
                                    g_field_dialog_item_quantities[after - 1]);
            return;
        }
        case 5:
            field_restore_actor_capacity_fraction(recipient, 64);
            return;
        case 6:
            field_restore_actor_capacity_fraction(recipient, 128);
            return;
        default:
            // An unknown kind is recorded with its owner and gives nothing.
            record_game_diagnostic(k_bad_data, k_bad_reward_kind, owner, kind);
    }
}

void field_grant_actor_pickup(std::int32_t, std::int32_t owner_id) {
    const std::uint16_t pickup = field_find_actor_record_or_default(owner_id)->pickup;
    // With the flag set, the low byte is an item kind to count up; without it, the whole number is
    // the key of a complete item record in the reward table.
    if ((pickup & FIELD_PICKUP_STACKABLE) != 0) {
        const std::int32_t kind = pickup & 0xFF;
        field_receive_item(kind);
        field_append_dialog_item(field_item_name(kind), 1);
        return;
    }
    const std::uint8_t* entry = find_reward(pickup);
    // An unknown key or a full inventory ends the grant with no dialog line, so field_grant_reward
    // shows nothing in the feed either.
    if (entry == nullptr) return;
    FieldItemRecord* record = field_find_free_inventory_record();
    if (record == nullptr) return;
    // The record is copied whole from behind the entry's key, including its item key and name;
    // none are generated here.
    std::memcpy(record, entry + 4, sizeof *record);
    field_append_dialog_item(record->name, 0);
}
