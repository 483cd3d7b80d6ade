#pragma once
// The demo disc's battle: the second room's battle resource (scene resource kind 1) with the one
// monster the room places. The room builder adds the resource to the room's records section and
// places an actor whose state names the template and whose trigger group starts the battle; the
// room's own battle event ends the battle once it is won. A save stone in the same room opens the
// save screen and then returns to the title.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "demodisc/demo_field.h"

namespace demo_disc {

/// The scene resource kind of a room's battle resource.
inline constexpr std::uint16_t k_demo_battle_resource_kind = 1;
/// The template id of the demo monster.
inline constexpr std::uint8_t k_demo_monster_template = 1;
/// Its hit points at any level (no growth), few enough for a handful of the hero's blows.
inline constexpr std::uint16_t k_demo_monster_hp = 12;

/// The battle group the monster belongs to and that the room's battle region starts.
inline constexpr std::uint16_t k_demo_battle_group = 1;
/// Where the monster stands: up the second room, above the villager.
inline constexpr demo_field::Point k_demo_monster_at{200, 296};
/// The monster's layout record in the second room (after the villager's).
inline constexpr int k_demo_monster_record = 2;
/// The battle region: the back of the second room. The leader walks up into it from before the
/// villager, and the battle of the monster's group starts.
inline constexpr demo_field::Box k_demo_battle_region{120, 232, 304, 336};
/// A save stone near the second room's spawn: talking to it opens the save screen and, when that
/// closes, returns to the title.
inline constexpr demo_field::Point k_demo_save_stone{40, 176};
/// The stone's layout record (after the monster's).
inline constexpr int k_demo_save_stone_record = 3;

/// The battle resource: its kind word, the offset of the template table, no reward table (-1),
/// then the table (a count and an offset per template, from the table's start) and the template.
std::vector<std::uint8_t> demo_battle_resource(void);

/// Places the monster, its battle resource, the battle region and the room's battle event (which
/// ends the battle once it is won or lost) in `room`.
void add_demo_battle(demo_field::Room& room);
/// Writes the party's battle forms below `disc_root`; false when a file can't be written.
bool write_demo_battle(const std::filesystem::path& disc_root, bool japanese);
/// Places the save stone and its talk script in `room`.
void add_demo_save_stone(demo_field::Room& room);

}  // namespace demo_disc
