#pragma once
// The per-run files of the game program in the logs folder: naming a new run's log and keeping
// only the newest runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace sov::launcher {

inline constexpr std::string_view game_log_prefix = "game-";
/// Qt date-time format of a run's start time, taken in UTC.
inline constexpr std::string_view game_log_time_format = "yyyyMMdd-HHmmss";
inline constexpr std::string_view game_log_suffix = ".log";
inline constexpr std::size_t kept_game_logs = 10;

/// The log file of a run started at `now` (Unix seconds): "game-" + UTC start time + ".log". A run
/// whose name another run in the folder already has gets "-002", "-003"... so that no two runs
/// share their log and reports; the names still sort in start order.
std::filesystem::path new_game_log(const std::filesystem::path& logs_directory, std::int64_t now);
/// Removes every file of the runs older than the newest `kept` runs; other files stay. Errors are
/// ignored.
void prune_game_logs(const std::filesystem::path& directory, std::size_t kept = kept_game_logs);

}  // namespace sov::launcher
