#pragma once
// The demo disc's battle: the second room's battle resource (scene resource kind 1) with the two
// monsters the room places, and the field image's tables that turn their defeat into rewards. The
// room builder adds the resource to the room's records section and places actors whose states name
// the templates and whose trigger group starts the battle; the room's own battle event takes a toll
// as it starts and ends the battle once it is won. While the battle is on, each monster's own
// battle event has it slam the ground now and then, hitting a hero who stands close. Each monster
// drops what its template's drop list names; the party picks the drops up, and the results show
// what the battle gave and taught. A save stone in the same room opens the save screen and then
// returns to the title.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "demodisc/demo_field.h"
#include "support/unit_image.h"

namespace demo_disc {

/// The scene resource kind of a room's battle resource.
inline constexpr std::uint16_t k_demo_battle_resource_kind = 1;
/// The template ids of the demo's two monsters: the first drops an item, the second a pickup of
/// experience.
inline constexpr std::uint8_t k_demo_monster_template = 1;
inline constexpr std::uint8_t k_demo_orb_monster_template = 2;
/// Their hit points at any level (no growth), few enough for a handful of the hero's blows; their
/// power and each of their stats, also at any level.
inline constexpr std::uint16_t k_demo_monster_hp = 12;
inline constexpr std::uint16_t k_demo_monster_power = 3;
inline constexpr std::uint8_t k_demo_monster_stat = 4;
/// The first monster's drop: handler 2 (a stackable item) of kind 6 ("Silver" in the stackable
/// items' names; a material after the demo's iron in the crafting screen's list); the second's: handler 0 (pickups), value 0x10: one small experience pickup.
inline constexpr std::uint8_t k_demo_item_drop_handler = 2;
inline constexpr std::uint8_t k_demo_dropped_item = 6;
inline constexpr std::uint8_t k_demo_pickup_drop_handler = 0;
inline constexpr std::uint8_t k_demo_pickup_drop_value = 0x10;
/// The base monster level of the second room: its opening sets the lowest level to 5 and the
/// highest to 99, and the level-by-rank table of the demo's field image is all 0, so every battle
/// there has base level 5 (a small experience pickup is worth that much).
inline constexpr int k_demo_base_monster_level = 5;
/// The lucre the room's battle event takes as the battle starts, so that the results' lucre total
/// is negative.
inline constexpr std::uint8_t k_demo_battle_toll = 30;
/// The ability the party learns from its first battle (the first rule of the field image's
/// ability rules needs nothing), and its name in the unlock names file (resource 1503).
inline constexpr std::uint8_t k_demo_unlocked_ability = 5;
inline constexpr const char* k_demo_unlocked_ability_name = "Quick Step";

/// The battle group the monsters belong to and that the room's battle region starts.
inline constexpr std::uint16_t k_demo_battle_group = 1;
/// Where the monsters stand: up the second room, side by side either side of the line the leader
/// walks up from before the villager, with room to stand before, behind and beside each.
inline constexpr demo_field::Point k_demo_monster_at{160, 280};
inline constexpr demo_field::Point k_demo_orb_monster_at{240, 280};
/// The first monster's layout record in the second room (after the villager's; the second monster's
/// follows it).
inline constexpr int k_demo_monster_record = 2;
/// The battle region: the back of the second room. The leader walks up into it from before the
/// villager, and the battle of the monsters' group starts.
inline constexpr demo_field::Box k_demo_battle_region{120, 232, 304, 336};
/// A save stone near the second room's spawn: talking to it opens the save screen and, when that
/// closes, returns to the title.
inline constexpr demo_field::Point k_demo_save_stone{40, 176};
/// The stone's layout record (after the monsters').
inline constexpr int k_demo_save_stone_record = 4;

/// The battle resource: its kind word, the offset of the template table, no reward table (-1),
/// then the table (a count and an offset per template, from the table's start) and the templates.
std::vector<std::uint8_t> demo_battle_resource(void);

/// Places the monsters with their battle event and slam, their battle resource, the battle region,
/// the room's battle event (which takes the toll as the battle starts and ends the battle once it is
/// won or lost) and the monster level range in `room`.
void add_demo_battle(demo_field::Room& room);
/// A battle form's sprite has one side: mirrored (the animation's bit 7) it faces right.
inline constexpr std::uint8_t k_demo_faces_right = 0x80;
/// The battle form starts on the side the leader faced in the field (the side of its last step
/// along x): `watcher`, an actor of `room` that stays in it, notes the side every frame and queues
/// the battle entry's change that turns the leader's form to it.
void track_leader_side(demo_field::Room& room, demo_field::RoomActor& watcher);
/// The monsters strike back: while a battle is on, each slams the ground every `k_demo_slam_wait`
/// frames it stands idle. A slam hops for `k_demo_slam_landing` frames; as the monster lands, a ring
/// of dust (the field's builtin animation `k_demo_slam_effect`) spreads around it for
/// `k_demo_slam_frames` frames and hits a party member whose body it reaches: one standing less
/// than `k_demo_slam_reach` units from the monster's feet plus half its own footprint. The blow is
/// action 0 of the monster's template, of power `k_demo_slam_power`.
inline constexpr int k_demo_slam_wait = 80;
inline constexpr std::uint8_t k_demo_slam_landing = 8;
inline constexpr int k_demo_slam_effect = 120;
inline constexpr int k_demo_slam_frames = 18;
inline constexpr int k_demo_slam_reach = 32;
inline constexpr std::uint8_t k_demo_slam_power = 24;
/// A monster's picture, as wide as its footprint. A hero's blow reaches it less than seven eighths
/// of its footprint deeper than the hero (35 units, 17 screen rows), where the blade held 18 rows
/// above the hero's feet touches the monster's lowest row from in front and, 4 rows high, its top
/// row from behind; from the side the blade's tip reaches its edge from 39 units away.
inline constexpr int k_demo_monster_width = 40;
inline constexpr int k_demo_monster_height = 32;
inline constexpr int k_demo_monster_footprint = k_demo_monster_width;
/// A monster of the demo's battle group and template `templ` at `at`: 40 x 32 on its footprint, of
/// `colour`, with no scripts of its own (it does not strike back).
demo_field::RoomActor demo_monster_actor(demo_field::Point at, std::uint8_t templ, std::uint16_t colour);
/// Writes the party's battle forms and the unlock names (resource 1503) below `disc_root`; false
/// when a file can't be written.
bool write_demo_battle(const std::filesystem::path& disc_root, bool japanese);

/// The field image's battle tables: the drop slots and drop handlers, the ability rules and the
/// builtin animations that show the drops (31 pickups, 32 an item; 175 an item dropped from the
/// field's item drop list) and the monsters' slam, with their frame tables.
void put_demo_battle_tables(TestUnitImage& field);
/// The field image's tables of the party's blows: the attack button's binding and command codes,
/// the action bank's weapon table and the action handlers.
void put_demo_battle_actions(TestUnitImage& field);
/// The handler slot of the action handlers' modify form, and an operation past the four it knows:
/// an action of that handler and operation changes nothing but the hit points.
inline constexpr std::uint8_t k_demo_modify_handler = 5;
inline constexpr std::uint32_t k_demo_no_operation = 255u << 8;
/// The power of the hero's blow (the action bank's entry for the demo's sword).
inline constexpr std::uint8_t k_demo_blow_power = 6;
/// The unlock names file: the ability and technique name tables.
std::vector<std::uint8_t> unlock_names(void);
/// Places the save stone and its talk script in `room`.
void add_demo_save_stone(demo_field::Room& room);

}  // namespace demo_disc
