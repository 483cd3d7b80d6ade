/*
 * Decides which logic block two inventory items make by reducing each item to a combined type and
 * looking the pair up in a symmetric matrix built at compile time. The finder walks the recipe
 * table from entry 0 and stops at the first operation that accepts. The generated operations pass
 * their own number to one shared check, so the pair list is the single place where a rule's pairs
 * are set. Level and shape come from the items themselves once a rule is found.
 */
#include "overlays/field/records/field_combination_rules.h"

#include <algorithm>
#include <array>

#include "common/image_pointee_records.h"
#include "main/main_globals.h"
#include "overlays/field/records/saved_game.h"

namespace {

// Types 0-26 index both sides of the matrix; the last, 26, is instrument type 3 (3 + 23).
constexpr int k_combined_types = 27;
// Lies outside the rule numbers 0-63, so an unlisted pair equals no rule that is asked for.
constexpr std::uint8_t k_no_rule = 255;
/// Beyond 9 the strength of a pair no longer raises the block's level.
constexpr std::int32_t k_level_factor_max = 9;
// The factor is the strength sum divided by 17 and rounded down, so it reaches its ceiling of 9 at
// 153.
constexpr std::int32_t k_strength_step = 17;
// The shape is the remainder of the two material numbers' sum, 0-10: materials 7 and 6 give 13 %
// 11 = 2.
constexpr std::int32_t k_shapes = 11;

// One row serves both orders of the pair. Rules 0-3, 5, 34 and 58-63 have no row and so accept
// nothing.
struct RulePair {
    std::uint8_t rule, first, second;
};

// Each rule's unordered pairs of combined types; no pair stands in two rows.
constexpr RulePair k_rule_pairs[] = {
    {4, 18, 19},
    {6, 13, 13},
    {7, 12, 13},
    {8, 18, 23},
    {8, 19, 23},
    {9, 15, 15},
    {9, 15, 21},
    {9, 21, 21},
    {10, 15, 18},
    {10, 15, 19},
    {10, 18, 21},
    {10, 19, 21},
    {11, 1, 1},
    {11, 1, 2},
    {11, 2, 2},
    {12, 0, 1},
    {12, 0, 2},
    {12, 1, 6},
    {12, 1, 7},
    {12, 2, 6},
    {12, 2, 7},
    {13, 1, 26},
    {13, 2, 26},
    {14, 3, 3},
    {14, 3, 4},
    {14, 4, 4},
    {15, 1, 3},
    {15, 1, 4},
    {15, 2, 3},
    {15, 2, 4},
    {16, 3, 15},
    {16, 3, 21},
    {16, 4, 15},
    {16, 4, 21},
    {17, 5, 5},
    {17, 5, 9},
    {17, 9, 9},
    {18, 5, 8},
    {18, 8, 9},
    {19, 5, 12},
    {19, 5, 13},
    {19, 9, 12},
    {19, 9, 13},
    {20, 5, 15},
    {20, 5, 21},
    {20, 9, 15},
    {20, 9, 21},
    {21, 0, 0},
    {21, 6, 6},
    {21, 6, 7},
    {21, 7, 7},
    {22, 0, 8},
    {22, 6, 8},
    {22, 7, 8},
    {23, 0, 23},
    {23, 6, 23},
    {23, 7, 23},
    {24, 8, 8},
    {25, 8, 14},
    {25, 8, 20},
    {26, 8, 23},
    {27, 10, 10},
    {28, 10, 26},
    {29, 10, 11},
    {29, 10, 16},
    {30, 14, 14},
    {30, 14, 20},
    {30, 20, 20},
    {31, 14, 26},
    {31, 20, 26},
    {32, 12, 14},
    {32, 12, 20},
    {32, 13, 14},
    {32, 13, 20},
    {33, 5, 17},
    {33, 5, 22},
    {33, 9, 17},
    {33, 9, 22},
    {35, 23, 23},
    {36, 23, 24},
    {37, 12, 23},
    {37, 13, 23},
    {38, 25, 25},
    {39, 10, 25},
    {40, 15, 26},
    {40, 24, 25},
    {41, 14, 18},
    {41, 14, 19},
    {41, 18, 20},
    {41, 19, 20},
    {42, 12, 24},
    {42, 13, 24},
    {43, 13, 26},
    {44, 26, 26},
    {45, 24, 24},
    {46, 24, 26},
    {47, 12, 25},
    {47, 13, 25},
    {48, 20, 24},
    {49, 20, 25},
    {50, 12, 12},
    {51, 11, 12},
    {51, 11, 13},
    {51, 11, 16},
    {51, 12, 16},
    {51, 13, 16},
    {52, 11, 24},
    {52, 16, 24},
    {53, 25, 26},
    {54, 11, 14},
    {54, 11, 20},
    {54, 14, 16},
    {54, 16, 20},
    {55, 17, 17},
    {55, 17, 22},
    {55, 22, 22},
    {56, 10, 17},
    {56, 10, 22},
    {57, 15, 17},
    {57, 15, 22},
    {57, 17, 21},
    {57, 21, 22},
};

using RuleMatrix = std::array<std::array<std::uint8_t, k_combined_types>, k_combined_types>;

constexpr RuleMatrix build_matrix(void) {
    RuleMatrix matrix{};
    // Without this fill the unlisted cells would stay 0 and read as pairs of rule 0.
    for (auto& row : matrix) row.fill(k_no_rule);
    for (const RulePair& p : k_rule_pairs) {
        // A cell holds one rule, so a pair listed twice would keep only the later row. {4, 18, 19}
        // writes 4 to [18][19] and to [19][18].
        matrix[p.first][p.second] = p.rule;
        matrix[p.second][p.first] = p.rule;
    }
    return matrix;
}

/// The rule that accepts each ordered pair of combined types, 255 for none.
constexpr RuleMatrix k_rule_by_pair = build_matrix();

/// The inventory record at `index`, or null: the indices come from the crafting screens' lists.
const FieldItemRecord* inventory_item(std::int32_t index) {
    if (index < 0 || index >= SAVED_GAME_ITEMS) return nullptr;
    return &g_saved_game.layout.items[index];
}

std::int32_t combined_type(const FieldItemRecord& item) {
    return field_combined_item_type(item.info.category, item.info.item_type);
}

/// The strength an item adds to a block: weapon power, the armour's four values or instrument power.
std::int32_t item_strength(const FieldItemRecord& item) {
    // Other categories add nothing, yet they can still take part in a rule, since acceptance looks
    // at the types alone.
    switch (item.info.category) {
        case FIELD_ITEM_WEAPON:
            return item.derived.weapon.power;
        case FIELD_ITEM_ARMOR: {
            std::int32_t sum = 0;
            for (const std::uint16_t value : item.derived.armor_values) sum += value;
            return sum;
        }
        case FIELD_ITEM_INSTRUMENT:
            return item.derived.instrument.power;
        default:
            return 0;
    }
}

}  // namespace

std::int32_t field_combined_item_type(std::uint32_t category, std::uint32_t item_type) {
    // Offsets keep the categories apart in one number range: armour type 2 becomes 13 and
    // instrument type 1 becomes 24. These numbers are what the pair list is written in, so
    // changing an offset shifts the meaning of its rows.
    switch (category) {
        case FIELD_ITEM_ARMOR:
            return static_cast<std::int32_t>(item_type) + 11;
        case FIELD_ITEM_INSTRUMENT:
            return static_cast<std::int32_t>(item_type) + 23;
        default:
            return static_cast<std::int32_t>(item_type);
    }
}

std::int32_t equipment_combination_rule_accepts(std::int32_t rule, const std::int32_t* record_indices) {
    const FieldItemRecord* first = inventory_item(record_indices[0]);
    const FieldItemRecord* second = inventory_item(record_indices[1]);
    // An index outside the inventory makes the rule refuse the pair instead of reading beyond the
    // item array.
    if (first == nullptr || second == nullptr) return 0;
    const std::int32_t a = combined_type(*first);
    const std::int32_t b = combined_type(*second);
    // Weapon types above 37 or instrument types above 3 have no combined type the rules know.
    if (a >= k_combined_types || b >= k_combined_types) return 0;
    // Armour types 7 and 8 become 18 and 19, whose cell holds 4, so only rule 4 answers 1, in
    // either order.
    return k_rule_by_pair[a][b] == rule ? 1 : 0;
}

// Pasting a 1 in front lets the list use two-digit numbers with a leading zero: 07 becomes 107 -
// 100 = 7. Used directly, 08 would be an invalid octal literal. A number in the list without its
// two digits would give the wrong rule.
#define SOV_COMBINATION_RULE(n)                                                  \
    std::int32_t equipment_combination_rule_##n(std::int32_t* record_indices) {  \
        return equipment_combination_rule_accepts(1##n - 100, record_indices); \
    }
#include "overlays/field/records/field_combination_rule_list.h"
#undef SOV_COMBINATION_RULE

std::int32_t golem_find_logic_block_recipe(std::int32_t* record_indices, std::int32_t* level, std::int32_t* shape) {
    std::int32_t rule = 0;
    // Null entries are skipped, which also covers a table that has not been read from the disc
    // yet.
    while (rule < GOLEM_LOGIC_BLOCK_RULES) {
        const GolemLogicBlockRecipe accepts = g_golem_logic_block_recipe_table[rule];
        if (accepts != nullptr && accepts(record_indices) != 0) break;
        ++rule;
    }
    // Returning 0 for no match does not clash with a found rule, because rule 0 has no pairs in
    // the list.
    if (rule == GOLEM_LOGIC_BLOCK_RULES) return 0;
    // The recipe only answers yes or no, so the records are looked up again here, and both are
    // checked before level or shape is written.
    const FieldItemRecord* first_item = inventory_item(record_indices[0]);
    const FieldItemRecord* second_item = inventory_item(record_indices[1]);
    if (first_item == nullptr || second_item == nullptr) return 0;
    const FieldItemRecord& first = *first_item;
    const FieldItemRecord& second = *second_item;
    *shape = static_cast<std::int32_t>(first.info.material + second.info.material) % k_shapes;
    // Strengths 60 and 50 give 110 / 17 = 6, which a level scale of 2 turns into level 12. A sum
    // below 17 gives level 0, and the rule is still returned.
    const std::int32_t sum = item_strength(first) + item_strength(second);
    *level = g_golem_logic_block_level_scale[rule] * std::min(sum / k_strength_step, k_level_factor_max);
    return rule;
}
