#pragma once
// An extracted-disc folder on which the game program plays the opening movie and reaches the
// title: the resident image with the sound driver's fixture tables, the field font, the MOVIE
// overlay, the opening movie (every frame, with sound), the fixture TITLE image and the two sound
// files the title reads.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace title_test {

/// A sample bank with no articulations and one silent ADPCM block that ends and repeats; `key`
/// names the bank.
std::vector<std::uint8_t> silent_bank(std::uint32_t key);
/// A song whose channel mask is empty: it plays nothing.
std::vector<std::uint8_t> silent_song(void);
/// A song file (a sequence and its sample bank) that plays nothing; `bank_key` names its bank.
std::vector<std::uint8_t> silent_song_file(std::uint32_t bank_key);

/// The fixture TITLE image with its menu pictures, as the folder holds it (uncompressed).
std::vector<std::uint8_t> title_disc_image(void);
/// Writes the folder's files below `root`; false when a file can't be written.
bool write_title_disc(const std::filesystem::path& root);

}  // namespace title_test
