#pragma once
// The demo disc's field ring menus: an icon sheet for each of the nine menu numbers (resources 3048
// to 3056, ANA/RINGDATA), each a 4-bit TIM of 32 x 32 icons with one palette an icon and the word
// at byte 500 that describes it (icon size, count and ring radius); and the villager's talk that
// puts two of them up once the villager has been met.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace demo_disc {

inline constexpr int k_demo_ring_menus = 9;
inline constexpr int k_demo_ring_icon_size = 32;
/// Icons on the sheet of menu `menu`: menu 0 has five, menu 1 four, the others three to seven.
int demo_ring_icon_count(int menu);
/// The ring's radius of menu `menu` in pixels (a multiple of 8).
int demo_ring_radius(int menu);

/// The icon sheet of menu `menu` as the disc holds it (plain: the field reads it through the queue).
std::vector<std::uint8_t> demo_ring_sheet(int menu);
/// Writes the nine sheets below `disc_root`; false when a file can't be written.
bool write_demo_ring_sheets(const std::filesystem::path& disc_root);

/// The saved flag (a one-bit script variable in the saved game's words) the villager's first talk sets.
inline constexpr std::uint16_t k_demo_villager_met = 100 << 5 | 3;
/// The villager's talk: `first_talk` (a script ending in its return) the first time, after which
/// the flag is set; every later time `greeting` (the same), then the rings of menus 0 and 1 one
/// after the other, after which the party may drop items.
std::vector<std::uint8_t> demo_ring_talk(std::vector<std::uint8_t> first_talk, std::vector<std::uint8_t> greeting);

}  // namespace demo_disc
