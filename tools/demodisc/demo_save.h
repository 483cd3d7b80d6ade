#pragma once
// The demo disc's memory-card side: the continue screen's image and pictures, the card names the
// field image carries and a formatted empty card. Every
// byte is generated here: names, step lists, pictures and icons are plain synthetic data.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/unit_image.h"

namespace demo_disc {

/// Resource of the continue screen's pictures and party icons.
inline constexpr int k_demo_cload_pictures_resource = 1508;
/// The overlay id words of the continue screen and of the in-game save screen.
inline constexpr std::uint32_t k_demo_cload_id = 18;
inline constexpr std::uint32_t k_demo_carda_id = 12;

/// The edition's save-file name prefix (12 significant characters).
std::string demo_save_prefix(bool japanese);

/// Writes the card names (save, PocketStation, new-save row, temporary names) and the card-full
/// row's name into the field image.
void put_demo_card_names(TestUnitImage& field, bool japanese);
/// The continue screen's image: its id word, its card step lists and its messages.
TestUnitImage demo_cload_image(void);
/// The in-game save screen's image: its id word, its card step lists, its messages and its save
/// title templates.
TestUnitImage demo_carda_image(void);
/// Resource 1508: three 8-bit pictures (backdrop and scroll arrows) and three 48 x 48 party icons.
std::vector<std::uint8_t> demo_cload_pictures(void);

/// The save icon every save of the demo disc carries (icon set 0 of the save screen's image, the
/// one a game with fewer than three placed lands takes): its palette and its two 16 x 16 frames.
std::vector<std::uint8_t> demo_save_icon_palette(void);
std::vector<std::uint8_t> demo_save_icon_frame(int frame);
/// The land names the card screens show for a save, by land number.
inline constexpr const char* k_demo_home_land_name = "Home Vale";

/// Makes `card_root` a card root whose card 1 ("slot0") is formatted and empty; card 2 is left out.
bool write_demo_card_folder(const std::filesystem::path& card_root);

/// Writes the continue and save screens' images and the continue screen's pictures below
/// `disc_root` (BIN/CLOAD.BIN, BIN/CARDA.BIN and resource 1508); false when a file can't be written.
bool write_demo_save(const std::filesystem::path& disc_root, bool japanese);

}  // namespace demo_disc
