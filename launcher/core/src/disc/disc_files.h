#pragma once
// File access of the disc readers, kept in one place so that every query goes the same way.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher::disc_files {

/// True when the path names an existing entry.
bool exists(const std::filesystem::path& path);
/// True when the path is a regular file (links followed).
bool is_regular(const std::filesystem::path& path);
/// Size of a regular file, or nothing.
std::optional<std::uint64_t> size(const std::filesystem::path& path);
/// Last-write time, or nothing.
std::optional<std::filesystem::file_time_type> modified(const std::filesystem::path& path);
/// A byte-exact input stream; failed state when the file cannot be opened.
std::unique_ptr<std::istream> open(const std::filesystem::path& path);
/// Names of the direct entries of a folder; empty when it cannot be listed.
std::vector<std::filesystem::path> entry_names(const std::filesystem::path& folder);
/// The whole file, or nothing with the reason in `error`.
std::optional<std::string> read_all(const std::filesystem::path& path, std::string* error);
/// Copy with a-z turned into A-Z.
std::string upper(std::string_view text);
/// UTF-8 text of a path or of its last component.
std::string utf8(const std::filesystem::path& path);
/// Path from UTF-8 text.
std::filesystem::path from_utf8(std::string_view text);

}  // namespace sov::launcher::disc_files
