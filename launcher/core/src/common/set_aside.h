#pragma once
// Keeping a file that could not be read out of the way of the next save: it is renamed to
// "<name>.corrupt-<seconds>", with "-2", "-3", ... added when that name is taken, and never over
// another file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace sov::launcher {

inline constexpr std::string_view corrupt_marker = ".corrupt-";
/// Names tried for one second before giving up (a thousand files set aside in one second).
inline constexpr int max_set_aside_names = 1000;

/// Renames `path` to the first free name of its series for `seconds`; the new path, or nothing
/// with `code` set (the file then stays where it was).
std::optional<std::filesystem::path> set_aside(const std::filesystem::path& path, std::int64_t seconds,
                                               std::error_code& code);

}  // namespace sov::launcher
