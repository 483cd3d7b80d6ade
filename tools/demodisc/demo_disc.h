#pragma once
// The demo disc: a complete extracted-disc folder made by the project itself (generated pictures,
// tones and texts), on which the game program runs from the opening movie to a saved game.
#include <filesystem>

namespace demo_disc {

/// Writes the demo disc below `root` (made when missing); false when a file can't be written.
bool write(const std::filesystem::path& root);
/// Makes `card_root` a memory-card folder (the program's SOV_CARD_ROOT) whose card 1 is formatted
/// and empty; false when it can't be written.
bool write_cards(const std::filesystem::path& card_root);

}  // namespace demo_disc
