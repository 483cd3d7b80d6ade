/*
 * Sets up and launches the game program for the demo tests and the benchmark. An edition supplies
 * the program, disc tool and fixtures, and a DemoWork holds the temporary folder where the tool
 * writes the disc, cards and mods. The disc must be written before a run, because each run copies
 * its cards from there into a folder of its own. The error text a run returns can then be sifted
 * for fault lines.
 */
#include "demo/demo_run.h"

#include <fstream>
#include <sstream>

#include "support/test_files.h"
#include "title/title_probe_run.h"

namespace demo_play {

namespace fs = std::filesystem;

Edition us_edition(void) { return {SOV_DEMO_PLAY, SOV_DEMO_DISC_TOOL, fs::path(SOV_SOURCE_DIR) / "tests/fixtures/demo", ""}; }
Edition jp_edition(void) {
    return {SOV_JP_DEMO_PLAY, SOV_JP_DEMO_DISC_TOOL, fs::path(SOV_SOURCE_DIR) / "tests/fixtures/demo/jp", ""};
}
namespace {
// The game-over session of an edition: its own recording and pictures.
Edition game_over_of(Edition e) {
    // The edition came in by value, so these changes leave the caller's alone; the Japanese
    // fixtures become tests/fixtures/demo/jp/game_over.
    e.fixtures /= "game_over";
    e.session = "game_over";
    return e;
}
}  // namespace
Edition us_game_over_edition(void) { return game_over_of(us_edition()); }
Edition jp_game_over_edition(void) { return game_over_of(jp_edition()); }

DemoWork::DemoWork(const Edition& e, const std::string& prefix) : edition(e), root(fresh_test_folder(prefix)) {}

DemoWork::~DemoWork() {
    std::error_code error;
    // The error_code overload reports a failed removal without throwing, which matters in a
    // destructor.
    fs::remove_all(root, error);
}

bool DemoWork::write_disc(std::string& why) const {
    const ProcessResult r = run_process(edition.tool, {"--movie", SOV_DEMO_CLIP_RGB, SOV_DEMO_CLIP_PCM,
                                                            disc().string(), cards().string(), mods().string()});
    why = r.err;
    return r.exit_code == 0;
}

// The name picks the run's folder, whose cards are deleted and copied anew, so runs going on at
// the same time need different names, as replay0 and replay1 have.
std::vector<std::string> play_environment(const DemoWork& work, const std::string& name, const fs::path& inputs,
                                          const std::vector<std::string>& env) {
    const fs::path run = work.root / name;
    fs::create_directories(run / "out");
    // Every run starts from the same cards: a copy of the folder the tool wrote.
    fs::remove_all(run / "cards");
    fs::copy(work.cards(), run / "cards", fs::copy_options::recursive);
    // Card 2 holds a note that is no card file (its size is not a whole number of blocks): a card
    // that can't be read.
    fs::create_directories(run / "cards" / "slot1");
    std::ofstream(run / "cards" / "slot1" / "NOTES.TXT", std::ios::binary) << std::string(1000, 'n');
    std::vector<std::string> all = title_test::headless_environment(run);
    const fs::path home = run / "home";
    all.insert(all.end(), {"SOV_DISC_PATH=", "XDG_CONFIG_HOME=" + (home / "config").string(), "TMPDIR=" + run.string(),
                           "SOV_CARD_ROOT=" + (run / "cards").string(), "SOV_MODS_DIR=" + work.mods().string(),
                           "SOV_DEMO_OUT=" + (run / "out").string()});
    // An empty inputs path means the scripted player plays and is recorded; otherwise that session
    // is replayed.
    if (inputs.empty()) {
        all.push_back("SOV_RECORD=1");
        all.push_back("SOV_SESSION_DIR=" + (run / "sessions").string());
    } else {
        all.push_back("SOV_DEMO_REPLAY=" + inputs.string());
    }
    if (!work.edition.session.empty()) all.push_back("SOV_DEMO_SESSION=" + work.edition.session);
    // The caller's entries go last, after the defaults: the benchmark's empty SOV_DEMO_OUT follows
    // the folder set above.
    all.insert(all.end(), env.begin(), env.end());
    return all;
}

ProcessResult run_play(const DemoWork& work, const std::string& name, const fs::path& inputs,
                       const std::vector<std::string>& env) {
    // This call also creates the run's folder and cards, so it has to come before the launch.
    const std::vector<std::string> all = play_environment(work, name, inputs, env);
    return run_process(work.edition.play, {work.disc().string()}, all, (work.root / name).string());
}

std::vector<std::string> read_lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> fault_lines(const std::string& err) {
    // What the program says on a clean run.
    static const char* const k_informational[] = {
        "[sov-native] Prepared SoV STR: ",
        "[sov-native] session recorded: ",
        "[sov-native] mods: loaded ",
    };
    std::vector<std::string> faults;
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line)) {
        // Tested before the tag, so such a line is a fault even without "[sov-native]" in it.
        if (line.find("not built yet") != std::string::npos) {
            faults.push_back(line);
            continue;
        }
        if (line.find("[sov-native]") == std::string::npos) continue;
        bool known = false;
        // The text must start the line: "[sov-native] mods: loaded 2" is known, but the same words
        // after other output count as a fault.
        for (const char* text : k_informational) known = known || line.rfind(text, 0) == 0;
        if (!known) faults.push_back(line);
    }
    return faults;
}

}  // namespace demo_play
