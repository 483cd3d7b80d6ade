#pragma once
// A temporary extracted-disc folder with tiny compressed overlays whose first word is the overlay
// id, and a runner that steps the game fiber through one state of the game-state machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace game_test {

/// An overlay image of `size` bytes whose first word is `id`, compressed as on the disc.
std::vector<std::uint8_t> overlay_file(std::uint32_t id, std::size_t size = 64);

/// Status of a state that ran to its end without stopping the game.
constexpr int k_state_done = 100;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Writes a file below the disc root.
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    void remove(const std::string& relative);
    /// Runs `state` once on the game fiber: `k_state_done`, or the status that stopped the game.
    int run_state(std::uint32_t state);
    /// Puts a loaded game into the saved game: id, hero name, options and position.
    void save_game(std::uint16_t id, const char* hero, std::uint32_t options = 0);
    std::filesystem::path root;
};

}  // namespace game_test
