#pragma once
// Runs the demo play-through as the tests and the benchmark do: the demo disc written by the
// tool into a work folder, the program with its own home folders, headless.
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace demo_play {

/// One disc edition's programs and kept session: the play-through program, the disc writer and
/// the folder of the recorded session, its marks and golden pictures; `session` names the session
/// the scripted player plays ("" the play-through, "game_over" the session that loses a battle).
struct Edition {
    const char* play;
    const char* tool;
    std::filesystem::path fixtures;
    std::string session;
};
Edition us_edition(void);
Edition jp_edition(void);
Edition us_game_over_edition(void);
Edition jp_game_over_edition(void);

/// A work folder holding the demo disc ("disc"), its card and mods folders and the runs' home and
/// output folders.
struct DemoWork {
    Edition edition;
    std::filesystem::path root;
    DemoWork(const Edition& edition, const std::string& prefix);
    ~DemoWork();
    std::filesystem::path disc() const { return root / "disc"; }
    std::filesystem::path cards() const { return root / "cards"; }
    std::filesystem::path mods() const { return root / "mods"; }
    /// Writes the demo disc and its card and mods folders with the tool; false with the tool's
    /// output in `why`.
    bool write_disc(std::string& why) const;
};

/// The environment of a run in `work.root / name` as `run_play` makes it (the folder prepared);
/// `env` comes last, so it overrides.
std::vector<std::string> play_environment(const DemoWork& work, const std::string& name,
                                          const std::filesystem::path& inputs, const std::vector<std::string>& env);
/// Runs the program once in `work.root / name` ("out" holds its results, "cards" a fresh copy of
/// the work's card folder): replaying `inputs` when given, else recording the scripted player
/// (the session folder is "sessions").
ProcessResult run_play(const DemoWork& work, const std::string& name, const std::filesystem::path& inputs,
                       const std::vector<std::string>& env = {});

/// The lines of the text file at `path` (none when it can't be read).
std::vector<std::string> read_lines(const std::filesystem::path& path);

/// The "[sov-native]" lines of a run's standard error that report a fault (the informational
/// ones removed), and the lines that name a service that is not built yet.
std::vector<std::string> fault_lines(const std::string& err);

}  // namespace demo_play
