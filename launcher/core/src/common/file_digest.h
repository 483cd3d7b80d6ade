#pragma once
// SHA-256 of one file, read in 1 MiB chunks with progress and cancellation.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/progress.h"

namespace sov::launcher {

enum class FileDigestStatus { Ok = 0, Unreadable = 1, Cancelled = 2 };

/// Hashes `path` through the files provider. `done` is the caller's running byte count across
/// files and grows by what was read; `total` is passed through to every report; `sha256` is set
/// only on Ok.
FileDigestStatus sha256_file(const std::filesystem::path& path, const Progress& progress, Progress::Stage stage,
                             std::uint64_t& done, std::uint64_t total, std::string& sha256);

}  // namespace sov::launcher
