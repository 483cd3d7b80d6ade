#pragma once
// The demo disc's world map: the WMAP program image, one land layout with the home land and the
// map's pictures, sound banks and music. A new game starts with the home land placed on the map
// and the hero standing on it; Cross on the hero's cell leaves the map for the land's entry scene,
// the field's first room.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace demo_wmap {

/// The world chosen on the home-land screen, whose cursor starts on cell 200 (row 10, column 10 of
/// its 19-cell rows): the layout read is resource 4842 + this, its picture 5342 + this.
inline constexpr int k_world = 200;
/// The home land (record 0) and its cell on the 6 by 6 grid; the hero starts there.
inline constexpr int k_home_land = 0;
inline constexpr int k_home_x = 2;
inline constexpr int k_home_y = 2;
/// The field scene that entering the home land leads to, and the field music it names.
inline constexpr int k_home_scene = 13;
inline constexpr int k_home_music = 0;

/// The land layout file (resource 4842 + world): the home land's entry scenes and music, the
/// starting cell and a plain terrain.
std::vector<std::uint8_t> land_layout(void);

/// The WMAP program image as the disc holds it (id word first, uncompressed).
std::vector<std::uint8_t> wmap_image(void);

/// The map's picture (resource 5342 + world): a 4-bit TIM of the map's texture pages at VRAM
/// (576, 0) with its palette at (576, 384): sea in cells of 48 map pixels, the home land's cell
/// green.
std::vector<std::uint8_t> map_picture(void);

/// A 16-bit TIM of `w` x `h` pixels at VRAM (x, y), a plain pattern in `colour` with a darker grid
/// every `cell` pixels (0: none).
std::vector<std::uint8_t> plain_picture(int x, int y, int w, int h, std::uint16_t colour, int cell);

/// Puts the home land on the map in the new game's template of a TITLE image (uncompressed):
/// land 0 obtained and placed on the home cell (the placed-land count stays 0, so no tutorial runs).
void place_home_land(std::vector<std::uint8_t>& title_image);

/// Writes the world map's files below `disc_root` and places the home land in the new game of the
/// TITLE image already there, laid out by the unit tables this tool is linked with. False when a
/// file can't be read or written.
bool write_demo_wmap(const std::filesystem::path& disc_root, bool japanese);

}  // namespace demo_wmap
