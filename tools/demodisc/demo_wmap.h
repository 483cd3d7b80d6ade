#pragma once
// The demo disc's world map: the WMAP program image, one land layout and the map's pictures,
// sound banks, music and effects. A new game opens the map with the home land, land 10 and land
// 31 placed and land 3's artifact on the ring: the first-land tutorial shows its prompt after the
// arrival event that the new game has pending, the player places land 3 (its land effect plays),
// walks the party there over land 31 and enters it, which leads to the field's first room.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "demo_wmap_places.h"

namespace demo_wmap {

/// The world chosen on the home-land screen, whose cursor starts on cell 200 (row 10, column 10 of
/// its 19-cell rows): the layout read is resource 4842 + this, its picture 5342 + this.
inline constexpr int k_world = 200;
/// The field scene that entering a land leads to, and the field music it names.
inline constexpr int k_land_scene = 13;
inline constexpr int k_land_music = 0;
/// The new game's pending land events: the first-land tutorial (flag bit 1, input script 2) and
/// the arrival of spirits at land 10 (flag bit 20).
inline constexpr int k_tutorial_event = 1;
inline constexpr int k_arrival_event = 20;

/// The land layout file (resource 4842 + world): every land's entry scenes and music, the
/// starting cell and a plain terrain.
std::vector<std::uint8_t> land_layout(void);

/// Places the map's lands in a saved game's bytes (its layout) as place_lands does in the new
/// game's template.
void place_lands_in_game(std::uint8_t* game);

/// A file the map reads besides its image: read as it is (a queued read) or streamed, which the
/// disc stores compressed.
struct MapFile {
    int resource;
    std::vector<std::uint8_t> bytes;
    bool streamed;
};
/// Every file the map reads besides its image, as the demo disc holds them (the streamed ones not
/// compressed yet).
std::vector<MapFile> map_files(void);

/// Puts the map's lands in the new game's template of a TITLE image (uncompressed): the home land,
/// land 10 and land 31 placed (31 and 10 cleared, so that lands may be placed beside them), land
/// 3's artifact obtained, and the two pending events.
void place_lands(std::vector<std::uint8_t>& title_image);

/// Writes the world map's files below `disc_root` and places the lands in the new game of the
/// TITLE image already there, laid out by the unit tables this tool is linked with. False when a
/// file can't be read or written.
bool write_demo_wmap(const std::filesystem::path& disc_root, bool japanese);

}  // namespace demo_wmap
