#pragma once
// Reading a whole JSON file with the messages every launcher file reports.
#include <filesystem>
#include <optional>
#include <string>

#include "common/json.h"

namespace sov::launcher {

/// The parsed file; on failure nothing, with the reading error of AtomicFile::read or the file's
/// name, ": " and the reader's message in `error`.
std::optional<Json> read_json_file(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace sov::launcher
