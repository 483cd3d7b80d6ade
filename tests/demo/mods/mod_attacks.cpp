#include "demo/mods/mod_attacks.h"

#include <signal.h>

#include <fstream>
#include <optional>

namespace demo_mods {

std::string attack_id(std::size_t index) {
    return index == 0 ? std::string(k_attack_id) : std::string(k_attack_id) + "-" + std::to_string(index + 1);
}

void write_attack_mods(const std::filesystem::path& mods, const std::vector<AttackMod>& attacks) {
    std::filesystem::create_directories(mods);
    std::ofstream list(mods / "mods.ini");
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        const AttackMod& attack = attacks[i];
        const std::string id = attack_id(i);
        const std::filesystem::path folder = mods / id;
        std::filesystem::create_directories(folder);
        std::string scripts = R"("main.lua")";
        std::ofstream(folder / "main.lua", std::ios::binary) << attack.main;
        for (const auto& [name, text] : attack.scripts) {
            scripts += R"(, ")" + name + R"(")";
            std::ofstream(folder / name, std::ios::binary) << text;
        }
        for (const auto& [path, bytes] : attack.files) {
            std::filesystem::create_directories((folder / path).parent_path());
            std::ofstream(folder / path, std::ios::binary) << bytes;
        }
        std::ofstream(folder / "mod.json") << R"({"id": ")" << id
                                           << R"(", "name": "Attack", "version": "1.0.0", "game": "SLUS-04729", )"
                                              R"("api": 6, "scripts": [)"
                                           << scripts << "]}";
        list << id << "\n";
    }
}

std::string or_chain() {
    std::string source = "local a x = a";
    for (int i = 0; i < 100000; ++i) source += " or a";
    return source + "\n";
}

std::string scene_script(const char* entries, const char* code) {
    return std::string("local entries, code = ") + entries + ", " + code +
           "\n"
           "local events = string.pack('<I2', 2 * entries):rep(entries) .. code\n"
           "events = events .. ('\\0'):rep(-#events % 4)\n"
           "local scene = string.pack('<I4I4', 40, 44) .. string.pack('<I4', 44 + #events):rep(8) .. "
           "string.pack('<I4', 0) .. events\n";
}

const char* const k_nested_closes =
    "local function nest(n, k) if n == 0 then return k() end ('x'):gsub('x', function() nest(n - 1, k) end) end\n"
    "co = false\n"
    "for i = 1, 35 do\n"
    "  local prev = co\n"
    "  co = coroutine.create(function()\n"
    "    local c <close> = setmetatable({}, {__close = function() if prev then nest(150, function() coroutine.close(prev) end) end end})\n"
    "    coroutine.yield()\n"
    "  end)\n"
    "  coroutine.resume(co)\n"
    "end\n";

const char* const k_ephemeron_chain =
    "local K = {} for i = 1, 100000 do K[i] = {} end sov.random(1):shuffle(K)\n"
    "chain = setmetatable({}, {__mode = 'k'}) for i = 1, #K - 1 do chain[K[i]] = K[i + 1] end\n"
    "first = K[1] K = nil\n";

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
