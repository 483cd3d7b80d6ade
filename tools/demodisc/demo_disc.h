#pragma once
// The demo disc: a complete extracted-disc folder made by the project itself (generated pictures,
// tones and texts), on which the game program runs from the opening movie to a saved game.
#include <filesystem>

namespace demo_disc {

struct Options {
    /// ffmpeg's raw clip of the opening movie (RGB24 frames and 16-bit stereo PCM); when empty,
    /// the movie is flat grey frames.
    std::filesystem::path movie_rgb;
    std::filesystem::path movie_pcm;
};

/// Writes the demo disc below `root` (made when missing) for the edition this writer is built
/// for; false when a file can't be written.
bool write(const std::filesystem::path& root, const Options& options = {});
/// The game beyond the title: the field with its rooms and battle, the pause menu, the world map
/// with one land, the continue and save screens; false when a file can't be written.
bool write_game(const std::filesystem::path& root);
/// Makes `card_root` a memory-card folder (the program's SOV_CARD_ROOT) whose card 1 is formatted
/// and empty; false when it can't be written.
bool write_cards(const std::filesystem::path& card_root);
/// The id of the one mod in the demo's mods folder: it turns on the battle switch that lists the
/// rewards picked up in a battle as they are taken (the battles themselves are won by fighting).
inline constexpr const char* k_demo_mod_id = "demo.battle-switches";
/// Makes `mods_root` a mods folder (the program's SOV_MODS_DIR) with that mod enabled; false when
/// it can't be written.
bool write_mods(const std::filesystem::path& mods_root);

}  // namespace demo_disc
