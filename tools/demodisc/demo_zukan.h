#pragma once
// The demo disc's encyclopedia: the ZUKAN image (resource 8) with its archive (the hint art, the
// page frame's art, entry and category names), its tables (category 0 owns four entries, always
// known), its interface sprites, and the four entry pages (resources 3069 to 3072): twelve text
// lines and a picture each.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace demo_disc {

/// The entries of category 0 in list order: entry index k (1 to 4) has value k, its page resource
/// 3068 + k and its name `demo_zukan_entry_name(k)`.
inline constexpr int k_demo_zukan_entries = 4;
std::string demo_zukan_entry_name(int index);
std::string demo_zukan_category_name(int category);
/// Line `line` (0-11) of entry `index`'s page.
std::string demo_zukan_page_line(int index, int line);

/// The ZUKAN image as the disc holds it (uncompressed).
std::vector<std::uint8_t> demo_zukan_image(void);
/// Writes the image and the entry pages below `disc_root`; false when a file can't be written.
bool write_demo_zukan(const std::filesystem::path& disc_root);

}  // namespace demo_disc
