#pragma once
// The attack tests' suite: one demo disc written for all its cases, and each case the game
// program run on it with a mods folder that holds the one mod `attack`.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/demo_run.h"

namespace demo_mods {

/// The mod's id in every attack with one mod.
constexpr const char* k_attack_id = "attack";

/// The processor time a run may take, and what a run stopped by it may have had at most.
constexpr double k_time_limit_seconds = 5.0;
constexpr double k_most_seconds = k_time_limit_seconds + 0.5;

/// A game held this long has stalled: far longer than the 5 seconds of processor time a run may
/// take, even on a machine so busy with other work that they take eight times as long, and far
/// shorter than the minutes each attack would hold the game without the limits.
constexpr std::chrono::seconds k_hang_guard{90};

/// The id of attack mod `index` of several: "attack", "attack-2", "attack-3" and so on.
std::string attack_id(std::size_t index);

/// Writes the mods folder `mods` with one enabled mod for each script, in order, each with its
/// script as main.lua; the first is `attack`.
void write_attack_mods(const std::filesystem::path& mods, const std::vector<std::string>& scripts);

/// The processor time the game's main thread, where mods run, has had so far in seconds, or a
/// negative number when the system doesn't tell.
double main_thread_seconds(const RunningProcess& game);

/// Waits for `from` and then for `to` in the game's standard error and gives the processor time
/// the game's main thread had between the two, or none when either didn't come within
/// `k_hang_guard`.
std::optional<double> seconds_between(RunningProcess& game, const std::string& from, const std::string& to);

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

    /// Starts `program` on the demo disc in the run folder `name`, with one attack mod for each
    /// script (see write_attack_mods); `env` is added to the demo's environment.
    static std::unique_ptr<RunningProcess> start(const std::string& program, const std::string& name,
                                                 const std::vector<std::string>& scripts,
                                                 std::vector<std::string> env = {}) {
        const std::filesystem::path run = work_->root / name;
        write_attack_mods(run / "mods", scripts);
        env.push_back("SOV_MODS_DIR=" + (run / "mods").string());
        return std::make_unique<RunningProcess>(program, std::vector<std::string>{work_->disc().string()},
                                                demo_play::play_environment(*work_, name, {}, env), run.string(), true);
    }

    static inline std::unique_ptr<demo_play::DemoWork> work_;
    static inline std::string why_;
};

}  // namespace demo_mods
