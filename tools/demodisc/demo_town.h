#pragma once
// The demo disc's town corner of the second room: four people in a row below the villager, each
// opening a screen of the game when the leader talks to them (the shopkeeper and the bookshelf from
// any side; the workbench and the statue, drawn in the room's picture, from beside or before them:
// a block of the walk mesh stands behind each):
// - a shopkeeper: the shop to buy from (a list of the room's), then the shop to sell to;
// - a bookshelf: the encyclopedia's first category;
// - a workbench: the crafting screens that make a weapon from a kind and a material, then the list
//   of colour materials;
// - a golem statue: the golem workshop on the new game's golem.
// The room also carries what those screens read: the shop's lists and item templates, and the
// names and tables the crafting uses.
#include <cstdint>
#include <vector>

#include "demodisc/demo_field.h"
#include "overlays/field/records/saved_game_records.h"

struct TestUnitImage;

namespace demo_disc {

/// Where the people stand (x across, z along the room's depth) and the row the leader walks along
/// to reach them, above them and behind the furniture's blocks.
inline constexpr demo_field::Point k_demo_shopkeeper{72, 96};
inline constexpr demo_field::Point k_demo_bookshelf{136, 96};
inline constexpr demo_field::Point k_demo_workbench{200, 96};
inline constexpr demo_field::Point k_demo_golem_statue{264, 96};
inline constexpr int k_demo_town_row_z = 158;
/// The widths of their pictures, which are their bodies' (the extents talks and walks test); the
/// workbench and the statue stand on the save stone's body and are as wide as it is. Their
/// pictures' colours (a figure's outline is darker and its face band lighter).
inline constexpr int k_demo_shopkeeper_width = 16;
inline constexpr int k_demo_bookshelf_width = 24;
inline constexpr int k_demo_furniture_width = 16;
inline constexpr std::uint16_t k_demo_shopkeeper_colour = 22 | 14 << 5 | 6 << 10;
inline constexpr std::uint16_t k_demo_bookshelf_colour = 14 | 8 << 5 | 4 << 10;
inline constexpr std::uint16_t k_demo_golem_statue_colour = 12 | 14 << 5 | 18 << 10;
inline constexpr int k_demo_golem_statue_height = 28;

/// The shop's list: a stack the shop sells without limit and a template record.
inline constexpr int k_demo_tonic_kind = 101;
inline constexpr int k_demo_tonic_price = 30;
inline constexpr int k_demo_cap_price = 60;
/// What the shop pays for one of the new game's produce (its sell price table).
inline constexpr int k_demo_produce_sell_price = 12;
/// The field interface text the shop's sell title names.
inline constexpr int k_demo_sell_title = 3;
/// The template record the shop offers.
FieldItemRecord demo_shop_cap(void);

/// The encyclopedia category the bookshelf opens.
inline constexpr int k_demo_encyclopedia_category = 0;

/// The name the crafting gives the weapon it makes of the new game's material, as the room's item
/// names compose it: the material's name, a space, the kind's (the first weapon kind).
inline constexpr const char* k_demo_forged_name = "Iron Sword";

/// The field image's menu operations the scripts run (by their slot) and the crafting sequence.
inline constexpr int k_demo_op_choose_equipment = 0;
inline constexpr int k_demo_op_edit_golem = 1;
inline constexpr int k_demo_op_choose_colour = 2;
/// Puts the menu operations, the crafting sequence and the golem's shape tables into the field image.
void put_demo_town_tables(TestUnitImage& field);

/// The walk mesh's block behind a piece of furniture drawn in the room's picture: across its
/// picture, from the back of its body to as far back as its picture reaches up the screen.
demo_field::Box furniture_block(const demo_field::RoomActor& furniture);

/// Places the four people, their scripts and the room's shop and crafting resources in `room`.
void add_demo_town(demo_field::Room& room);

}  // namespace demo_disc
