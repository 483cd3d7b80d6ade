#pragma once
// What a won battle teaches: the fighters' weapon and command-ability proficiencies grow, and the
// two rule tables of the field image turn grown values into new abilities and weapon techniques.
#include <cstdint>

/// Most unlocks one battle lists (the Japanese image keeps room for 32); the bits of further unlocks
/// are still set.
constexpr int FIELD_PROGRESSION_UNLOCK_CAPACITY = SOV_JP ? 32 : 48;
/// A technique entry of the unlock list: this bit plus group x 24 + the technique's bit.
constexpr std::uint16_t FIELD_UNLOCK_TECHNIQUE = 0x8000;
constexpr int FIELD_TECHNIQUE_RULES = 227;
constexpr int FIELD_TECHNIQUE_RULE_BYTES = 11;

// Globals of the field image.
/// Abilities by number and techniques as FIELD_UNLOCK_TECHNIQUE + number, abilities first.
extern std::int16_t g_field_progression_unlocks[FIELD_PROGRESSION_UNLOCK_CAPACITY];
extern std::uint16_t g_field_progression_unlock_count;
/// 227 rules of 11 bytes: four {ability, proficiency} requirements, group and weapon type, the
/// technique's bit (bit 7: learned silently) and the weapon proficiency needed.
extern std::uint8_t g_field_technique_unlock_rules[2500];

/// Grows the fighters' proficiencies and learns what the rules then allow; fills the unlock list.
void field_advance_ability_progression(void);
