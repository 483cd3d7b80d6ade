// Proficiency growth after a won battle and the abilities and techniques it unlocks.
#include "overlays/field/records/field_progression.h"

#include <algorithm>

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/saved_game_layout.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_bad_ability = 150;
constexpr std::int32_t k_bad_technique_group = 151;
constexpr int k_ability_rules = 18;
constexpr int k_ability_rule_bytes = 5;
constexpr std::uint8_t k_none = 255;
constexpr std::uint8_t k_full = 100;
/// While a scene's actors share one multi-part image (the training scenes) each battle adds four.
constexpr int k_boosted_growth = 4;
constexpr int k_abilities = 88;
constexpr int k_ability_bit_words = 3;
constexpr int k_ability_bits = 32 * k_ability_bit_words;
constexpr int k_technique_groups = 11;
constexpr int k_weapon_types = 11;
constexpr int k_technique_group_span = 24;
constexpr std::uint8_t k_silent = 0x80;

SavedGameLayout& game(void) { return *g_saved_game_ctx; }

// Values at or above the cap are left as they are, and the sum is formed as an int and clamped
// before narrowing: 98 with a step of 4 gives 100, not 102.
void grow(std::uint8_t& value) {
    if (value >= k_full) return;
    const int step = g_field_last_actor_multi_image != 0 ? k_boosted_growth : 1;
    value = static_cast<std::uint8_t>(std::min<int>(value + step, k_full));
}

// Does no range check, so callers must first make sure the number is 0-95. Ability 40, for
// example, is bit 8 of word 1.
bool ability_known(int ability) {
    return (game().ability_bits[ability / 32] >> (ability % 32) & 1u) != 0;
}

/// The proficiency byte of an ability: the saved layout puts the weapon proficiencies straight after
/// the 88 abilities', and abilities 88-95 (which have bits) read and grow those.
std::uint8_t* proficiency(int ability) {
    if (ability < 0 || ability >= k_ability_bits) return nullptr;
    return ability < k_abilities ? &game().ability_proficiency[ability]
                                 : &game().weapon_proficiency[ability - k_abilities];
}

// `pair` is an ability number and the least proficiency it needs; 255 as the ability means no
// requirement. The null test has to come before `ability_known`, because a number of 96-254 would
// index past the three bit words; such a requirement does not hold. High proficiency alone is not
// enough, the ability must also be known.
bool requirement_holds(const std::uint8_t* pair) {
    const int ability = pair[0];
    if (ability == k_none) return true;
    const std::uint8_t* value = proficiency(ability);
    return value != nullptr && ability_known(ability) && *value >= pair[1];
}

/// A fighting character: an active player record whose character is a hero (type 0 or 1).
bool fights(int k) {
    return (g_field_player_records[k].head & 1) != 0 && (game().characters[k].info.kind.type & 0x7E) == 0;
}

// The item type is a 6-bit field (0-63), so the result must be checked against the 11 weapon types
// before it indexes the proficiencies.
int weapon_type(int k) { return static_cast<int>(game().characters[k].equipment[0].info.item_type); }

// A full list drops the entry without a report. Technique entries have bit 15 set and so turn
// negative in the 16-bit list: group 2, bit 5 is 0x8000 + 2 * 24 + 5 = 0x8035.
void append_unlock(int entry) {
    if (g_field_progression_unlock_count >= FIELD_PROGRESSION_UNLOCK_CAPACITY) return;
    g_field_progression_unlocks[g_field_progression_unlock_count++] = static_cast<std::int16_t>(entry);
}

void grow_command_ability(int ability) {
    // Past the 96 ability bits a command number names no ability.
    std::uint8_t* value = proficiency(ability);
    if (value == nullptr) {
        record_game_diagnostic(k_bad_data, k_bad_ability, ability, 0);
        return;
    }
    grow(*value);
}

// The proficiencies belong to the saved game, not to a character, so two fighters with the same
// weapon type raise the same byte twice in one battle. The same goes for a command that is
// assigned twice.
void grow_fighters(void) {
    for (int k = 0; k < 3; ++k) {
        if (!fights(k)) continue;
        const int w = weapon_type(k);
        if (w < k_weapon_types) grow(game().weapon_proficiency[w]);
        grow_command_ability(game().characters[k].info.actions.commands[0]);
        grow_command_ability(game().characters[k].info.actions.commands[1]);
    }
}

// A rule is two requirement pairs followed by the ability granted. Bits are set during the pass,
// so a later rule can build on an ability learned just before, while an earlier rule has to wait
// for the next call.
void learn_abilities(void) {
    for (int r = 0; r < k_ability_rules; ++r) {
        const std::uint8_t* rule = g_field_ability_unlock_rules + r * k_ability_rule_bytes;
        const int granted = rule[4];
        if (granted >= k_ability_bits) {
            record_game_diagnostic(k_bad_data, k_bad_ability, granted, r);
            continue;
        }
        if (ability_known(granted)) continue;
        if (!requirement_holds(rule) || !requirement_holds(rule + 2)) continue;
        game().ability_bits[granted / 32] |= 1u << (granted % 32);
        append_unlock(granted);
    }
}

// Besides the four requirements, a fighter must hold the rule's weapon type, and that type's
// shared proficiency must reach `rule[10]`.
void learn_techniques(void) {
    for (int r = 0; r < FIELD_TECHNIQUE_RULES; ++r) {
        const std::uint8_t* rule = g_field_technique_unlock_rules + r * FIELD_TECHNIQUE_RULE_BYTES;
        const int group = rule[8] >> 4;
        const int weapon = rule[8] & 0xF;
        const std::uint32_t bit = 1u << (rule[9] & 31);
        // Only 11 group words exist; a larger group would set bits of the abilities behind them.
        if (group >= k_technique_groups) {
            record_game_diagnostic(k_bad_data, k_bad_technique_group, group, r);
            continue;
        }
        std::uint32_t& word = game().technique_bits[group];
        if ((word & bit) != 0) continue;
        if (!requirement_holds(rule) || !requirement_holds(rule + 2) || !requirement_holds(rule + 4) ||
            !requirement_holds(rule + 6))
            continue;
        for (int k = 0; k < 3; ++k) {
            // The low nibble can hold 0-15, so values of 11 and up are rejected here, before the
            // next line uses it as an index.
            if (!fights(k) || weapon_type(k) != weapon || weapon >= k_weapon_types) continue;
            // The bit is tested again because `word` is a reference changed inside this loop: a
            // second fighter with the same weapon must not list the technique twice.
            if (game().weapon_proficiency[weapon] < rule[10] || (word & bit) != 0) continue;
            word |= bit;
            if ((rule[9] & k_silent) == 0)
                append_unlock(FIELD_UNLOCK_TECHNIQUE + group * k_technique_group_span + (rule[9] & 0x7F));
        }
    }
}

}  // namespace

void field_advance_ability_progression(void) {
    // Growth comes first so that this battle's gains already count in the rules. The count is
    // cleared before either pass appends, and abilities precede techniques because technique
    // requirements may name an ability learned in this same call.
    grow_fighters();
    g_field_progression_unlock_count = 0;
    learn_abilities();
    learn_techniques();
}
