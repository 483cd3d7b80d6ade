#pragma once
// An extracted-disc folder on which the game program plays the opening movie and reaches the
// title: the resident image with the sound driver's fixture tables, the field font, the MOVIE
// overlay, the opening movie (every frame, with sound), the fixture TITLE image and the two sound
// files the title reads.
#include <filesystem>

namespace title_test {

/// Writes the folder's files below `root`; false when a file can't be written.
bool write_title_disc(const std::filesystem::path& root);

}  // namespace title_test
