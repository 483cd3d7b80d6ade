#pragma once
// The demo disc's crafting screens: the GOSUB image (resource 13) with its text archive (item
// names and descriptions, equipment types, logic blocks, the screens' messages), the equipment
// type groups, the panel corners' font texture and a small interface picture.
#include <cstdint>
#include <string>
#include <vector>

namespace demo_disc {

/// Equipment types of group 0 the crafting lists (the weapons): types 0 to 2 of the equipment
/// type names (Sword, Axe, Spear).
inline constexpr int k_demo_weapon_kinds = 3;
/// The screens' messages (text table 7) by number.
std::vector<std::string> demo_gosub_messages(void);
/// The colour name (text table 11) that the image's colour table gives the colour material `item`
/// (96-132).
std::string demo_item_colour_name(int item);

/// The GOSUB image as the disc holds it (id word first, uncompressed).
std::vector<std::uint8_t> demo_gosub_image(void);

}  // namespace demo_disc
