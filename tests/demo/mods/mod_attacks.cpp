#include "demo/mods/mod_attacks.h"

#include <signal.h>

#include <fstream>
#include <optional>

namespace demo_mods {

std::string attack_id(std::size_t index) {
    return index == 0 ? std::string(k_attack_id) : std::string(k_attack_id) + "-" + std::to_string(index + 1);
}

void write_attack_mods(const std::filesystem::path& mods, const std::vector<std::string>& scripts) {
    std::filesystem::create_directories(mods);
    std::ofstream list(mods / "mods.ini");
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const std::string id = attack_id(i);
        const std::filesystem::path folder = mods / id;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "mod.json") << R"({"id": ")" << id
                                           << R"(", "name": "Attack", "version": "1.0.0", "game": "SLUS-04729", )"
                                              R"("api": 6, "scripts": ["main.lua"]})";
        std::ofstream(folder / "main.lua", std::ios::binary) << scripts[i];
        list << id << "\n";
    }
}

double main_thread_seconds(const RunningProcess& game) {
    // The first number is the nanoseconds the thread has run.
    std::ifstream in("/proc/" + std::to_string(game.pid()) + "/task/" + std::to_string(game.pid()) + "/schedstat");
    unsigned long long nanoseconds = 0;
    if (!(in >> nanoseconds)) return -1;
    return static_cast<double>(nanoseconds) / 1e9;
}

std::optional<double> seconds_between(RunningProcess& game, const std::string& from, const std::string& to) {
    if (!game.wait_for_err(from, k_hang_guard)) return std::nullopt;
    const double start = main_thread_seconds(game);
    if (!game.wait_for_err(to, k_hang_guard)) return std::nullopt;
    return main_thread_seconds(game) - start;
}

int count_of(const std::string& err, const std::string& text) {
    int count = 0;
    for (std::size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + text.size())) ++count;
    return count;
}

void expect_quits_when_told(RunningProcess& game) {
    game.send(SIGTERM);
    const std::optional<int> exit_code = game.wait_exit(std::chrono::seconds(10));
    ASSERT_TRUE(exit_code.has_value()) << "still running 10 s after SIGTERM\n" << game.err();
    EXPECT_EQ(*exit_code, 0) << game.err();
}

}  // namespace demo_mods
