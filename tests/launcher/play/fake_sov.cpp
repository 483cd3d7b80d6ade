// fake-sov: stands in for the game program in the launcher's tests. It keeps the game's side of
// the start contract: one optional argument (the extracted disc folder), the usage and invalid
// folder exits, the system report under SOV_REPORT_PREFIX, a recorded session when SOV_RECORD asks
// for one, and the exit code, which the disc folder's file "fake-exit-code" chooses (default 0).
// Files in the disc folder steer a run further: "fake-hold" keeps it running until the file is
// removed, "fake-crash" makes it abort at the end; every run writes "fake-start.txt" there with
// its argument count, argument, working folder and the SOV_* and SDL_* variables it got.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <vector>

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

void record_start(const fs::path& disc, int argc, char** argv) {
    std::string text = "argc=" + std::to_string(argc - 1) + "\n";
    text += std::string("arg=") + (argc > 1 ? argv[1] : "") + "\n";
    std::error_code code;
    text += "cwd=" + fs::current_path(code).string() + "\n";
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("SOV_", 0) == 0 || variable.rfind("SDL_", 0) == 0) {
            variables.push_back(variable);
        }
    }
    std::sort(variables.begin(), variables.end());
    for (const std::string& variable : variables) {
        text += "env " + variable + "\n";
    }
    write(disc / "fake-start.txt", text);
}

void hold_while(const fs::path& marker) {
    std::error_code code;
    for (int i = 0; i < 6000 && fs::exists(marker, code); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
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
    record_start(disc, argc, argv);
    hold_while(disc / "fake-hold");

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
    if (fs::exists(disc / "fake-crash", code)) {
        std::fflush(stderr);
        // A crash on purpose: no core file in the test's folders.
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
    return exit_code;
}
