#pragma once
// The demo disc's lost battle and game over. The first room holds, at its back, a cursed
// monster: the battle with it fells the hero as it starts (the game's own defeat of a record the
// room's battle event names), so it is lost, and the room's battle event then starts the passage
// to the game-over screen. That screen (the GOVER image, resource 10) shows the demo's picture
// (resource 4092) while its own song (field song 1) and its effect bank's first effect (set 1)
// play; a button sends the game to the world map.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "demodisc/demo_field.h"

namespace demo_disc {

/// The cursed monster of the first room and its battle region, off the way to the exit.
inline constexpr demo_field::Point k_demo_cursed_monster_at{96, 300};
inline constexpr demo_field::Box k_demo_cursed_region{40, 250, 200, 336};
/// What the game-over screen is given: picture 0, field song 1, effect set 1.
inline constexpr int k_demo_gover_picture = 0;
inline constexpr int k_demo_gover_song = 1;
inline constexpr int k_demo_gover_effects = 1;
/// The song's id (the driver refuses the id of the song already playing).
inline constexpr std::uint16_t k_demo_gover_song_id = 5;

/// Places the cursed monster, its battle resource, its region and the room's battle event.
void add_demo_cursed_battle(demo_field::Room& room);
/// The GOVER image as the disc holds it (id word first, uncompressed).
std::vector<std::uint8_t> demo_gover_image(void);
/// Writes the GOVER image, its picture, its song and its effect bank below `disc_root`; false when
/// a file can't be written.
bool write_demo_gover(const std::filesystem::path& disc_root);

}  // namespace demo_disc
