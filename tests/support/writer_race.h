#pragma once
// Two programs saving the same file at once: each runs in a child process of its own while the
// test reads the file over and over, as a player's tools (or the other game) would.
#include <filesystem>
#include <functional>
#include <string>

namespace writer_race {

/// Starts writers 0 and 1 together, each calling `write(writer, round)` for rounds 0 to `rounds`
/// - 1 (every call must succeed), and reads `path` until both have finished; every text read is
/// given to `check`, which must accept it. `path` must hold a whole file before the race.
void race(const std::filesystem::path& path, int rounds, const std::function<bool(int writer, int round)>& write,
          const std::function<bool(const std::string& text)>& check);

}  // namespace writer_race
