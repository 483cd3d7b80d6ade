// fake-sov: stands in for the game program in the launcher's tests. It keeps the game's side of
// the start contract: one optional argument (the extracted disc folder), the usage and invalid
// folder exits, the system report under SOV_REPORT_PREFIX, a recorded session when SOV_RECORD asks
// for one, and the exit code, which the disc folder's file "fake-exit-code" chooses (default 0).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string utc_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A session folder like the game's: inputs, end, log, manifest and a copy of the cards.
std::string record_session(int exit_code) {
    const std::string record = env("SOV_RECORD");
    if (record.empty() || record == "0" || env("SOV_SESSION_DIR").empty()) {
        return "not recording";
    }
    const fs::path session =
        fs::path(env("SOV_SESSION_DIR")) / ("session-" + utc_stamp() + "-" + std::to_string(getpid()));
    std::error_code code;
    fs::create_directories(session / "card" / "slot0", code);
    fs::create_directories(session / "card" / "slot1", code);
    if (code) {
        std::fprintf(stderr, "[sov-native] session recording unavailable: %s\n", code.message().c_str());
        return "not recording";
    }
    write(session / "inputs.bin", "SOVSESS1");
    write(session / "end", exit_code == 0 ? "quit\n" : "error " + std::to_string(exit_code) + "\n");
    write(session / "log.txt", "fake-sov session log\n");
    write(session / "manifest.json", "{\"schema\": 1}\n");
    return session.string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [extracted-disc-root]\n", argv[0]);
        return 2;
    }
    const fs::path disc = argc == 2 ? fs::path(argv[1]) : fs::path(env("SOV_DISC_PATH").empty() ? "disc" : env("SOV_DISC_PATH"));
    std::error_code code;
    if (!fs::is_directory(disc, code)) {
        std::fprintf(stderr, "[sov-native] Invalid extracted-disc root: %s\n", disc.string().c_str());
        return 1;
    }
    int exit_code = 0;
    std::ifstream(disc / "fake-exit-code") >> exit_code;

    std::printf("fake-sov: disc %s, cards %s\n", disc.string().c_str(), env("SOV_CARD_ROOT").c_str());
    std::fflush(stdout);
    const std::string session = record_session(exit_code);
    const std::string prefix = env("SOV_REPORT_PREFIX");
    if (!prefix.empty()) {
        const bool graphics = exit_code != 4;
        write(prefix + "-system.txt",
              "[build]\nprogram: fake-sov\n[system]\nos: FakeOS 1.0 build 7\nsession: " + session +
                  "\n[audio]\nplayback device: Fake Speakers\n[graphics]\ndevice: " +
                  (graphics ? "Fake GPU 3000" : "not available to the report") + "\n");
    }
    if (exit_code == 4) {
        std::fprintf(stderr, "[sov-native] GPU backend initialization failed.\n");
    }
    return exit_code;
}
