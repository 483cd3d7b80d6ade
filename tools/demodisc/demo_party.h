#pragma once
// The demo disc's new game: the hero's two templates, the starting weapons and what the new game's
// saved game holds besides the home land (the bag, the stacks, the money and a golem with one free
// logic block). The menus, the shop and the workshops of the play-through work on these records,
// and its checks compare the saved game with them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "overlays/field/records/saved_game_records.h"

namespace demo_disc {

/// The hero's name as the new game offers it on the name entry.
inline constexpr const char* k_demo_hero_name = "Hero";
/// The hero's weapon (every starting weapon is this record) and the bag's first records: a
/// stronger weapon, an armour and an instrument.
FieldItemRecord demo_hero_weapon(void);
FieldItemRecord demo_bag_weapon(void);
FieldItemRecord demo_bag_armor(void);
FieldItemRecord demo_bag_instrument(void);
inline constexpr int k_demo_bag_weapon_record = 0;
inline constexpr int k_demo_bag_armor_record = 1;
inline constexpr int k_demo_bag_instrument_record = 2;

/// Stackable kinds the new game holds: a primary material the crafting screen takes, and a
/// produce the shop buys back.
inline constexpr int k_demo_material_kind = 5;
inline constexpr int k_demo_material_count = 2;
inline constexpr int k_demo_produce_kind = 100;
inline constexpr int k_demo_produce_count = 3;
inline constexpr std::uint32_t k_demo_money = 500;

/// The golem of the new game (record 0, workshop slot 0) with a 4 by 4 grid, not in the party, and
/// its one logic block, free and not placed.
inline constexpr const char* k_demo_golem_name = "Golem";
inline constexpr int k_demo_golem_grid = 4;
inline constexpr int k_demo_logic_block_id = 1;
inline constexpr int k_demo_logic_block_level = 2;
inline constexpr int k_demo_logic_block_shape = 0;

/// Puts the demo's hero templates, starting weapons and new game into a TITLE image.
void put_demo_party(std::vector<std::uint8_t>& title_image);
/// Puts the party, the new game and the title screens' pictures (demo_title.h) into the TITLE
/// image already on the disc below `disc_root`; false when the image can't be read or written.
bool write_demo_party(const std::filesystem::path& disc_root);

}  // namespace demo_disc
