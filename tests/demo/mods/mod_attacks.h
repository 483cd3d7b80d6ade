#pragma once
// The attack tests' suite: one demo disc written for all its cases, and each case the game
// program run on it with a mods folder that holds the one mod `attack`.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_run.h"
#include "support/address_sanitizer.h"

namespace demo_mods {

/// The mod's id in every attack with one mod.
constexpr const char* k_attack_id = "attack";

/// The processor time a run may take, and what a run stopped by it may have had at most.
constexpr double k_time_limit_seconds = 5.0;
constexpr double k_most_seconds = k_time_limit_seconds + 0.5;

/// How many times slower than the optimised build, whose times the charges are, this build runs
/// the sandbox's own code. Ordinary scripts are held to a share of the limit times this.
constexpr double k_build_slowdown = sov_build::k_slowdown;

/// A game held this long has stalled: far longer than the 5 seconds of processor time a run may
/// take, even on a machine so busy with other work that they take eight times as long, and far
/// shorter than the minutes each attack would hold the game without the limits.
constexpr std::chrono::seconds k_hang_guard{90};

/// The id of attack mod `index` of several: "attack", "attack-2", "attack-3" and so on.
std::string attack_id(std::size_t index);

/// One attack mod: its main.lua, the scripts its manifest lists after it (name and text), and
/// other files of its folder (path and bytes).
struct AttackMod {
    AttackMod(std::string main_script, std::vector<std::pair<std::string, std::string>> more_scripts = {},
              std::vector<std::pair<std::string, std::string>> other_files = {})
        : main(std::move(main_script)), scripts(std::move(more_scripts)), files(std::move(other_files)) {}

    std::string main;
    std::vector<std::pair<std::string, std::string>> scripts;
    std::vector<std::pair<std::string, std::string>> files;
};

/// Writes the mods folder `mods` with one enabled mod for each attack, in order; the first is
/// `attack`.
void write_attack_mods(const std::filesystem::path& mods, const std::vector<AttackMod>& attacks);

/// A source the compiler takes seconds over: `local a x = a or a or ...`, 500 KB.
std::string or_chain();

/// Lua lines that make the local `scene`, a scene file whose `entries` (a Lua expression)
/// directory entries all start `code` (a Lua expression of bytes).
std::string scene_script(const char* entries, const char* code);

/// Code of the scene scripts: a thousand one-byte instructions, then a scene change a branch may
/// jump over (a Lua expression).
#define DEMO_MODS_WALKS \
    "string.char(0x06):rep(1000) .. string.char(0x04, 0x0B, 0x00, 0x85, 0x01, 0x00, 0x05, 0x00, 0x01, 0x02, 0x03)"

/// Thirty-five coroutines whose closing handlers each close the one before from deep inside gsub
/// calls, left in `co`.
extern const char* const k_nested_closes;

/// The global weak-keyed table `chain` linking 100,000 shuffled keys, each to the next, from `first`.
extern const char* const k_ephemeron_chain;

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

    /// Starts `program` on the demo disc in the run folder `name`, with the attack mods (see
    /// write_attack_mods); `env` is added to the demo's environment.
    static std::unique_ptr<RunningProcess> start(const std::string& program, const std::string& name,
                                                 const std::vector<AttackMod>& attacks,
                                                 std::vector<std::string> env = {}) {
        const std::filesystem::path run = work_->root / name;
        write_attack_mods(run / "mods", attacks);
        env.push_back("SOV_MODS_DIR=" + (run / "mods").string());
        return std::make_unique<RunningProcess>(program, std::vector<std::string>{work_->disc().string()},
                                                demo_play::play_environment(*work_, name, {}, env), run.string(), true);
    }

    static inline std::unique_ptr<demo_play::DemoWork> work_;
    static inline std::string why_;
};

}  // namespace demo_mods
