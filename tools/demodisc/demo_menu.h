#pragma once
// The demo disc's pause menu: the MENU image (resource 6), which the field streams when the player
// presses Start in a room. It is the menu tests' hand-filled image (node records and scripts) with
// the demo's own picture (a grid of tiles, emblems as the icons, the windows' frames and insides),
// its pages and its texts (demo_menu_pages.h), laid out by the unit tables this tool is linked with.
// Everything else the menu shows when it opens (the party, its portraits and the field font) is
// already in memory from the field.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/unit_image.h"

namespace demo_menu {

/// The MENU image as the disc holds it (id word first, uncompressed).
std::vector<std::uint8_t> menu_image(void);
/// The same image with the unit table it is laid out by.
TestUnitImage menu_unit_image(void);

/// Writes the MENU image below `disc_root`; false when the file can't be written.
bool write_demo_menu(const std::filesystem::path& disc_root);

}  // namespace demo_menu
