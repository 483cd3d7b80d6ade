// The program's own stops through exit, with the window and GPU device up and the driver still at
// work on the last frames: each ends the process with its exit code and message, never with a
// signal or a hold, and what the exit handlers do is done: a setting changed in the frame before
// is in the preferences file, and the recorded session's end file and log are complete. The
// driver's threads race the exit only now and then, so every stop runs many times, several
// children at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

struct Stop {
    const char* name;
    int exit_code;
    const char* says;
    const char* end_file;
};

constexpr Stop kStops[] = {
    {"field", 3, "[sov-native] FIELD stopped: a test stop\n", "field-stop: a test stop\n"},
    {"loop", 3, "[sov-native] the game stopped (-2) outside its coroutine\n", "exit\n"},
    {"clock", 3, "[sov-native] native video clock failed\n", "exit\n"},
    {"quitting", 0, "[sov-native] The video clock stopped while quitting; quitting.\n", "quit\n"},
    {"matrix", 3, "[sov-native] MatrixNormal signed ADD overflow at 0x8001ce2c\n", "exit\n"},
};
// 120 stops: a fault of one stop in 15 is missed with a chance of about 1 in 4,000.
constexpr int kRunsPerStop = 24;
constexpr int kAtOnce = 4;
// Far beyond a run's second or so: a child still running then is held up in its exit.
constexpr auto kHoldLimit = std::chrono::seconds(60);

struct ChildRun {
    const Stop* stop;
    fs::path folder;
    std::unique_ptr<RunningProcess> process;
    std::chrono::steady_clock::time_point started;
};

ChildRun start(const Stop& stop, const fs::path& folder) {
    fs::create_directories(folder);
    const std::vector<std::string> env = {"SDL_VIDEO_DRIVER=offscreen", "SDL_AUDIO_DRIVER=dummy", "SOV_RECORD=1",
                                          "SOV_SESSION_DIR=" + (folder / "sessions").string(),
                                          "SOV_CARD_ROOT=" + (folder / "cards").string()};
    auto process = std::make_unique<RunningProcess>(
        EXIT_STOP_CHILD, std::vector<std::string>{stop.name, (folder / "preferences.ini").string()}, env);
    return ChildRun{&stop, folder, std::move(process), std::chrono::steady_clock::now()};
}

fs::path session_folder(const fs::path& sessions) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sessions, error))
        if (entry.path().filename().string().rfind("session-", 0) == 0) return entry.path();
    return {};
}

// What went wrong with one finished (or held) run; empty when it ended as it should.
std::string fault_of(const ChildRun& run, std::optional<int> code) {
    if (!code) return "still running after " + std::to_string(kHoldLimit.count()) + " s";
    if (*code == -1) return "ended by a signal";
    if (*code != run.stop->exit_code) return "exit code " + std::to_string(*code);
    if (run.process->err().find(run.stop->says) == std::string::npos) return "no message";
    if (slurp(run.folder / "preferences.ini").find("\nfilter=1\n") == std::string::npos)
        return "the changed setting was not saved";
    const fs::path session = session_folder(run.folder / "sessions");
    if (session.empty()) return "no session folder";
    if (slurp(session / "end") != run.stop->end_file) return "end file \"" + slurp(session / "end") + "\"";
    if (slurp(session / "log.txt").find(run.stop->says) == std::string::npos) return "the log misses the message";
    return {};
}

TEST(ExitStops, EndWithTheirCodeAndMessageAndWhatTheExitHandlersSave) {
    const auto folder = fresh_test_folder("exit_stops");
    std::vector<const Stop*> queue;
    for (int i = 0; i < kRunsPerStop; ++i)
        for (const Stop& stop : kStops) queue.push_back(&stop);

    std::vector<ChildRun> running;
    std::size_t next = 0;
    int faults = 0;
    while (next < queue.size() || !running.empty()) {
        while (next < queue.size() && running.size() < kAtOnce) {
            running.push_back(start(*queue[next], folder / ("run-" + std::to_string(next))));
            ++next;
            ASSERT_TRUE(running.back().process->started());
        }
        for (auto it = running.begin(); it != running.end();) {
            const std::optional<int> code = it->process->wait_exit(std::chrono::milliseconds(5));
            const bool held = !code && std::chrono::steady_clock::now() - it->started > kHoldLimit;
            if (!code && !held) {
                ++it;
                continue;
            }
            const std::string fault = fault_of(*it, code);
            if (!fault.empty()) {
                ++faults;
                ADD_FAILURE() << "stop " << it->stop->name << ": " << fault << "\n" << it->process->err();
            }
            it = running.erase(it);
        }
    }
    EXPECT_EQ(faults, 0) << "of " << queue.size() << " stops";
    fs::remove_all(folder);
}

}  // namespace
