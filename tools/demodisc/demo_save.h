#pragma once
// The demo disc's memory-card side: the continue screen's image and pictures, the card names the
// field image carries, a formatted empty card and saves laid out as the game writes them. Every
// byte is generated here: names, step lists, pictures and icons are plain synthetic data.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "overlays/field/records/saved_game_layout.h"
#include "support/unit_image.h"

namespace demo_disc {

/// Where a demo save puts the party: the demo land's second room, at its saved-position spawn.
struct DemoSavePlace {
    std::uint32_t land;
    std::uint16_t scene;
};

/// The demo land and its second room, scene 14 (the room of the talk and the battle).
inline constexpr DemoSavePlace k_demo_second_room{1, 14};
/// Resource of the continue screen's pictures and party icons.
inline constexpr int k_demo_cload_pictures_resource = 1508;
/// The overlay id words of the continue screen and of the in-game save screen.
inline constexpr std::uint32_t k_demo_cload_id = 18;
inline constexpr std::uint32_t k_demo_carda_id = 12;

/// The edition's save-file name prefix (12 significant characters).
std::string demo_save_prefix(bool japanese);
/// A save's card file name: the prefix, the serial in upper-case hex, '-' and the digit `number`.
std::string demo_save_name(bool japanese, std::uint32_t serial, int number);

/// Writes the card names (save, PocketStation, new-save row, temporary names) and the card-full
/// row's name into the field image.
void put_demo_card_names(TestUnitImage& field, bool japanese);
/// The continue screen's image: its id word and its card step lists.
TestUnitImage demo_cload_image(void);
/// The in-game save screen's image: its id word, its card step lists and its save title templates.
TestUnitImage demo_carda_image(void);
/// Resource 1508: three 8-bit pictures (backdrop and scroll arrows) and three 48 x 48 party icons.
std::vector<std::uint8_t> demo_cload_pictures(void);

/// A saved game with a party of hero, partner and an empty third place at `place`.
SavedGameLayout demo_saved_game(const DemoSavePlace& place, bool japanese);
/// The 16,384-byte card file of `game` as the save screen leaves it: header, title, the saved game
/// resuming at spawn point 6, checksum and magic.
std::vector<std::uint8_t> demo_save_file(const SavedGameLayout& game);

/// Makes `card_root` a card root whose card 1 ("slot0") is formatted and empty; card 2 is left out.
bool write_demo_card_folder(const std::filesystem::path& card_root);
/// Puts `file` on card 1 of `card_root` under `name`.
bool write_demo_card_file(const std::filesystem::path& card_root, const std::string& name,
                          const std::vector<std::uint8_t>& file);

/// Writes the continue and save screens' images and the continue screen's pictures below
/// `disc_root` (BIN/CLOAD.BIN, BIN/CARDA.BIN and resource 1508); false when a file can't be written.
bool write_demo_save(const std::filesystem::path& disc_root, bool japanese);

}  // namespace demo_disc
