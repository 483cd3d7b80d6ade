// Termination signals end the game program promptly from any screen: the demo's scripted player
// holds still in the opening movie, at the title or in the first room, the test sends the signal,
// and the program is gone within 2 seconds (10 under the sanitizers), ended as a quit (exit code
// 0), with its temporary folder empty and the cards it was given unchanged. Nobody answers a quit
// confirmation here, so a signal that opened one would leave the program running.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "demo/demo_run.h"
#include "support/address_sanitizer.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct SignalCase {
    const char* name;
    const char* hold_at;  ///< the scripted player's step it stops at
    int signal;
    bool whole_group;  ///< sent to the program's process group, as a terminal's Ctrl+C is
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

// The movie's decoder is the program's child: Ctrl+C reaches it too.
const SignalCase k_cases[] = {
    {"movie_term", "opening movie", SIGTERM, false},
    {"title_term", "new game", SIGTERM, false},
    {"field_term", "look around", SIGTERM, false},
    {"movie_ctrl_c", "opening movie", SIGINT, true},
    {"title_hangup", "new game", SIGHUP, false},
};

// Only a guard against a run that stops getting anywhere: it counts from the last step the scripted
// player began (it says each on its way to the hold), so a loaded machine only makes the way longer.
// A step that never ends is the player's own to catch, in pad reads.
constexpr auto k_step_limit = 120s;
// The quit itself: at the program's next look at its quit flag, then its teardown. Under the
// sanitizers the teardown (the decoder's child and the leak check at exit) alone took up to 1.1 s
// on a loaded machine, so the limit there is five times as long.
constexpr auto k_quit_limit = 2s * (SOV_ADDRESS_SANITIZER ? 5 : 1);

int entries(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

bool has_movie_temp(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("sov-native-movie-", 0) == 0) return true;
    return false;
}

class DemoSignal : public testing::TestWithParam<SignalCase> {
protected:
    static void SetUpTestSuite() {
        work_ = std::make_unique<demo_play::DemoWork>(demo_play::us_edition(), "sov-demo-signal");
        if (!work_->write_disc(why_)) why_ = "the demo disc could not be written: " + why_;
    }
    static void TearDownTestSuite() { work_.reset(); }

    static std::unique_ptr<demo_play::DemoWork> work_;
    static std::string why_;
};

std::unique_ptr<demo_play::DemoWork> DemoSignal::work_;
std::string DemoSignal::why_;

TEST_P(DemoSignal, EndsTheProgramPromptlyAsAQuitAndLeavesNothingBehind) {
    ASSERT_TRUE(why_.empty()) << why_;
    const SignalCase& c = GetParam();
    const fs::path run = work_->root / c.name;
    const fs::path temp = run / "tmp";
    fs::create_directories(temp);
    const std::vector<std::string> env = demo_play::play_environment(
        *work_, c.name, {}, {"SOV_DEMO_HOLD_AT=" + std::string(c.hold_at), "TEMP=" + temp.string(), "TMPDIR=" + temp.string()});
    RunningProcess game(work_->edition.play, {work_->disc().string()}, env, run.string(), true);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.wait_for_err("demo: holding at step \"" + std::string(c.hold_at) + "\"", "demo: step \"", k_step_limit))
        << "no step began for " << k_step_limit.count() << " s, or the program ended\n"
        << game.err();
    // The movie plays from temporary files whose names went when their decoders started.
    if (std::string(c.hold_at) == "opening movie") EXPECT_FALSE(has_movie_temp(temp)) << "a movie file has a name";

    game.send(c.signal, c.whole_group);
    const std::optional<int> exit_code = game.wait_exit(k_quit_limit);
    ASSERT_TRUE(exit_code.has_value()) << "still running " << k_quit_limit.count() << " s after the signal\n" << game.err();
    EXPECT_EQ(*exit_code, 0) << game.err();
    EXPECT_EQ(demo_play::fault_lines(game.err()), std::vector<std::string>{}) << game.err();
    EXPECT_EQ(entries(temp), 0) << "files left in the temporary folder";
    for (const auto& card : fs::recursive_directory_iterator(work_->cards())) {
        if (!card.is_regular_file()) continue;
        const fs::path copy = run / "cards" / fs::relative(card.path(), work_->cards());
        EXPECT_TRUE(slurp(copy) == slurp(card.path())) << copy;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoSignal, testing::ValuesIn(k_cases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
