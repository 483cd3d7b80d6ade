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

// Two runs started within one second must not share their log and reports: the later one gets
// "-002", "-003"... after the time, and the names still sort in start order.
/// The log file of a run started at `now` (Unix seconds): "game-" + UTC start time + ".log".
std::filesystem::path new_game_log(const std::filesystem::path& logs_directory, std::int64_t now);
/// Removes every file of the runs older than the newest `kept` runs; other files and errors are left.
void prune_game_logs(const std::filesystem::path& directory, std::size_t kept = kept_game_logs);

}  // namespace sov::launcher
