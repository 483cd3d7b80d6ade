#pragma once
// The demo disc's battle: the second room's battle resource (scene resource kind 1) with the one
// monster the room places. The room builder adds the resource to the room's records section and
// places an actor whose state names the template and whose trigger group starts the battle.
#include <cstdint>
#include <vector>

namespace demo_disc {

/// The scene resource kind of a room's battle resource.
inline constexpr std::uint16_t k_demo_battle_resource_kind = 1;
/// The template id of the demo monster.
inline constexpr std::uint8_t k_demo_monster_template = 1;
/// Its hit points at any level (no growth), few enough for a handful of the hero's blows.
inline constexpr std::uint16_t k_demo_monster_hp = 12;

/// The battle resource: its kind word, the offset of the template table, no reward table (-1),
/// then the table (a count and an offset per template, from the table's start) and the template.
std::vector<std::uint8_t> demo_battle_resource(void);

}  // namespace demo_disc
