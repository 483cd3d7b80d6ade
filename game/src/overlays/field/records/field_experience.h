#pragma once
// Experience from defeated monsters, level-ups of party members and pets (in the party or kept at
// home), the reset of the party to a level, and the saved game's money. `field_apply_pet_level_ups`
// is declared with what event scripts call.
#include <cstdint>

constexpr std::int32_t FIELD_MAX_EXPERIENCE = 9'999'999;
constexpr std::uint32_t FIELD_MAX_MONEY = 10'000'000;
constexpr int FIELD_MAX_HP = 999;

// Rule tables of the field image, zero until it is read from the disc.
/// Per weapon item type: nibble k is the growth of stat k per level.
extern std::uint32_t g_field_item_type_stat_growth[64];

/// The slope of the experience curve: the Japanese disc's curve is steeper.
constexpr std::int32_t field_experience_slope = SOV_JP ? 25 : 20;
/// The experience that ends level `level`: (slope level - 10) level.
constexpr std::int32_t field_level_threshold(std::int32_t level) { return (field_experience_slope * level - 10) * level; }

/// Gives `amount` experience for the fighter of status record `record_index` (0-2).
void field_award_experience(std::int32_t record_index, std::int32_t amount);
/// One level for party slot `index` when its experience reaches the curve; -1 then, else 0.
std::int32_t field_try_character_level_up(std::int32_t index, std::int32_t notify);
/// Every level party slot `index` has earned.
void field_apply_character_level_ups(std::int32_t index, std::int32_t notify);
/// The experience that ends party slot `index`'s level (its experience from level 99 on).
std::int32_t field_get_next_level_experience(std::int32_t index);
/// Puts the three party slots at level `level` with the stats that level grows.
void field_reset_party_to_level(std::int32_t level);
/// `value` + `increase`; flags bit 0 counts an increase beyond 5 half, bit 1 caps the result at 999.
std::int32_t field_add_stat_increase(std::int32_t value, std::int32_t increase, std::int32_t flags);
/// Adds money for a party member (recipient 0-2), up to the ceiling.
void field_add_money(std::int32_t recipient, std::uint32_t amount);
/// Adds money up to the ceiling; 1.
std::int32_t field_receive_money(std::uint32_t amount);
/// Pays `amount` when more than that is held: 1, else 0 and nothing changes.
std::int32_t field_spend_money(std::uint32_t amount);
