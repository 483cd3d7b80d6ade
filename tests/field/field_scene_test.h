#pragma once
// A small disc of field scene files and a runner that performs scene changes inside the field's
// guarded run, with the field's other parts recorded by the fakes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "field_scene_builder.h"
#include "field_world_fakes.h"

struct FieldRenderHalf;

namespace scene_test {

/// Scene ids the small disc maps (disc resource 1548 + id).
constexpr int k_scenes[] = {1, 2, 5, 317};
/// What `run_session` returns when the state machine ran one state to its end.
constexpr int k_session_done = 100;
/// Map ids it maps (disc resource 180 + id): up to 14 read through the queue, above streamed.
constexpr int k_maps[] = {3, 4, 20, 21};

class FieldSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    void write_scene(int id, const std::vector<std::uint8_t>& file);
    /// Writes map `id`, packed with the game's compression when it is streamed.
    void write_map(int id, const std::vector<std::uint8_t>& file);
    /// Requests scene `scene` with the given music words and performs the change inside a field run;
    /// the run's status (0, or -2 when the field stopped) with the stop's text in `stopped`.
    int change(int scene, int music = -1, int secondary = -1, int spawn = 0, int object = 0, int sound_bank = 3);
    /// Runs `entry` inside a field run: its status, with the stop's text in `stopped`.
    int run(int (*entry)(void));
    /// Enters the field through the game-state machine into scene `scene` (written beforehand) and
    /// runs frames until the runtime leaves for the world map after four updates: `k_session_done`
    /// when the state ended.
    int run_session(int scene);
    std::filesystem::path root;
    std::string stopped;
    FieldRenderHalf* halves = nullptr;
};

}  // namespace scene_test
