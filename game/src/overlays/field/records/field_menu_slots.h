#pragma once
// The saved game's four slot groups (a result rolled per slot from the group's items, ripening as
// the slot's counters grow on travel days) and the pets' pending effects on their growth, flags
// and gear. `field_classify_menu_slots` and `field_apply_pending_region_effects` are declared with
// what event scripts call.
#include <cstdint>

// Scene resources by kind.
constexpr std::int32_t FIELD_RESOURCE_SLOT_EFFECTS = 11;
constexpr std::int32_t FIELD_RESOURCE_RIPENESS = 16;
constexpr std::int32_t FIELD_RESOURCE_PET_EFFECTS = 18;

/// Gives slot `slot_index` of group `group_index` a result rolled from the group's items and
/// zero counters.
void field_roll_menu_slot_effect(std::int32_t group_index, std::int32_t slot_index);
