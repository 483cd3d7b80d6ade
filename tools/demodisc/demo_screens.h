#pragma once
// The demo disc's screens beyond the field and the world map: the new game's party, the shop, the
// encyclopedia, the crafting screens and the golem workshop.
#include <filesystem>

namespace demo_disc {

/// Writes their images and files below `disc_root` (the TITLE image must already be there);
/// false when a file can't be written.
bool write_demo_screens(const std::filesystem::path& disc_root);

}  // namespace demo_disc
