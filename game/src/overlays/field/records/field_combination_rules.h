#pragma once
// The 64 rules that decide which golem logic block two inventory items make, and the recipe that
// tries them in order and works out the block's level and shape.
#include <cstdint>

#include "common/image_pointee_records.h"

constexpr int GOLEM_LOGIC_BLOCK_RULES = 64;

// Tables of the field image, zero until it is read from the disc.
/// The level factor of each rule.
extern std::uint8_t g_golem_logic_block_level_scale[GOLEM_LOGIC_BLOCK_RULES];
/// Rule n's operation at entry n.
extern GolemLogicBlockRecipe g_golem_logic_block_recipe_table[GOLEM_LOGIC_BLOCK_RULES];

/// Combined type of an item: weapons and category 3 by item type, armour from 11, instruments from 23.
std::int32_t field_combined_item_type(std::uint32_t category, std::uint32_t item_type);
/// 1 when rule `rule` (0-63) accepts the two inventory items `record_indices`[0] and [1], else 0.
std::int32_t equipment_combination_rule_accepts(std::int32_t rule, const std::int32_t* record_indices);
/// The block id of the first rule that accepts the pair (1-63) with its level and shape; 0 and
/// nothing written when none does.
std::int32_t golem_find_logic_block_recipe(std::int32_t* record_indices, std::int32_t* level, std::int32_t* shape);

// The rule operations as the field image's recipe table names them, each 1 when it accepts the pair.
#define SOV_COMBINATION_RULE(n) std::int32_t equipment_combination_rule_##n(std::int32_t* record_indices);
#include "overlays/field/records/field_combination_rule_list.h"
#undef SOV_COMBINATION_RULE
