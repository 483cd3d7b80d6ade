#pragma once
// What a defeated monster leaves: the drop roll over its template's drop list, the four drop
// handlers and the rewards its pickups grant. The stackable item counters, template items, game
// flags and land operations that event scripts call are declared with the script commands.
#include <cstdint>

struct FieldStatusRecord;

constexpr int FIELD_DROP_HANDLERS = 4;
/// What the defeat effect shows for a drop.
constexpr std::int32_t FIELD_DROP_PICKUPS = 31;
constexpr std::int32_t FIELD_DROP_ITEM = 32;
constexpr std::int32_t FIELD_DROP_RESTORE_SMALL = 33;
constexpr std::int32_t FIELD_DROP_RESTORE_LARGE = 34;
/// A monster template's drop list: eight {handler, value} pairs from this byte.
constexpr int FIELD_TEMPLATE_DROPS = 64;
constexpr int FIELD_TEMPLATE_DROP_COUNT = 8;
/// Bit 15 of an actor record's `pickup`: a stackable item kind in the low byte, else a reward key.
constexpr std::uint16_t FIELD_PICKUP_STACKABLE = 0x8000;

using FieldDropHandler = std::int32_t (*)(std::int32_t handler, std::int32_t value, FieldStatusRecord* record);

// Tables of the field image, zero until it is read from the disc.
/// Drop slots a monster may reach, by its level / 16.
extern std::uint8_t g_field_drop_slots_by_level[8];
/// Pickups, restore, counter and template item, in that order.
extern void* g_field_drop_handlers[FIELD_DROP_HANDLERS];
/// 18 rules of 5 bytes: two {ability, proficiency} prerequisites and the combined ability.
extern std::uint8_t g_field_ability_unlock_rules[90];

/// The defeat effect's result for the monster of `record`: 31-34, or -1 without a record or handler.
std::int32_t field_roll_defeat_drop(FieldStatusRecord* record);
/// Sets the monster's four reward counters (experience and money orbs); 31.
std::int32_t field_drop_pickups(std::int32_t handler, std::int32_t value, FieldStatusRecord* record);
/// 34 when the next random byte is below `value`, else 33.
std::int32_t field_drop_restore(std::int32_t handler, std::int32_t value, FieldStatusRecord* record);
/// The fighter's actor record holds stackable item kind `value`; 32.
std::int32_t field_drop_counter(std::int32_t handler, std::int32_t value, FieldStatusRecord* record);
/// The fighter's actor record holds the reward key `value` + 16 x the template id; 32.
std::int32_t field_drop_template_item(std::int32_t handler, std::int32_t value, FieldStatusRecord* record);

/// The reward of touching a pickup of `kind` (experience, money, an item or healing) for `recipient`.
void field_grant_reward(std::int32_t recipient, std::int32_t owner, std::int32_t kind);
/// Grants the pickup that actor record `owner_id` holds (a missing record reads the default one).
void field_grant_actor_pickup(std::int32_t unused, std::int32_t owner_id);
/// The name of stackable item `kind` (0-254) in the game's encoding.
const std::uint8_t* field_item_name(std::int32_t kind);
