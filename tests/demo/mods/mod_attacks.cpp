#include "demo/mods/mod_attacks.h"

#include <signal.h>

#include <fstream>
#include <optional>

namespace demo_mods {

void write_attack_mod(const std::filesystem::path& mods, const std::string& script) {
    const std::filesystem::path folder = mods / k_attack_id;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "mod.json") << R"({"id": ")" << k_attack_id
                                       << R"(", "name": "Attack", "version": "1.0.0", "game": "SLUS-04729", )"
                                          R"("api": 6, "scripts": ["main.lua"]})";
    std::ofstream(folder / "main.lua", std::ios::binary) << script;
    std::ofstream(mods / "mods.ini") << k_attack_id << "\n";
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
