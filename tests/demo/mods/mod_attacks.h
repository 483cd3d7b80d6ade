#pragma once
// The attack tests' suite: one demo disc written for all its cases, and each case the game
// program run on it with a mods folder that holds the one mod `attack`.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_run.h"

namespace demo_mods {

/// The mod's id in every attack.
constexpr const char* k_attack_id = "attack";

/// A game held this long has stalled: far longer than the 5 seconds of processor time a run may
/// take, even on a machine so busy with other work that they take four times as long, and far
/// shorter than the minutes each attack would hold the game without the limits.
constexpr std::chrono::seconds k_hang_guard{45};

/// Writes the mods folder `mods` with the one enabled mod `attack`, whose main.lua is `script`.
void write_attack_mod(const std::filesystem::path& mods, const std::string& script);

/// How many times `err` holds `text`.
int count_of(const std::string& err, const std::string& text);

/// Ends the game as a terminal's kill does and expects it to quit as asked.
void expect_quits_when_told(RunningProcess& game);

template <typename Case>
class AttackSuite : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        work_ = std::make_unique<demo_play::DemoWork>(demo_play::us_edition(), "sov-mod-attacks");
        if (!work_->write_disc(why_)) why_ = "the demo disc could not be written: " + why_;
    }
    static void TearDownTestSuite() { work_.reset(); }

    /// Starts `program` on the demo disc in the run folder `name`, `script` the attack mod's
    /// main.lua; `env` is added to the demo's environment.
    static std::unique_ptr<RunningProcess> start(const std::string& program, const std::string& name,
                                                 const std::string& script, std::vector<std::string> env = {}) {
        const std::filesystem::path run = work_->root / name;
        write_attack_mod(run / "mods", script);
        env.push_back("SOV_MODS_DIR=" + (run / "mods").string());
        // Under the sanitizers the shipped program lacks the test programs' leak-checker defaults
        // (support/gpu_sanitizer_options.cpp): the software Vulkan driver's own leaks, whose frames
        // can't be symbolised once it is unloaded, would end it with the leak checker's status.
        env.push_back("LSAN_OPTIONS=detect_leaks=0");
        return std::make_unique<RunningProcess>(program, std::vector<std::string>{work_->disc().string()},
                                                demo_play::play_environment(*work_, name, {}, env), run.string(), true);
    }

    static inline std::unique_ptr<demo_play::DemoWork> work_;
    static inline std::string why_;
};

}  // namespace demo_mods
