#pragma once
// Whole-file reads with a size cap, and replacement of a file through a temporary sibling and a
// rename, so readers see either the old or the new contents, never a partial file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

class AtomicFile {
public:
    /// The largest file that `read` accepts (64 MiB).
    static constexpr std::uint64_t max_read_bytes = 67'108'864;
    /// Joins the target name and the random numbers of a temporary sibling.
    static constexpr std::string_view temporary_marker = ".tmp-";

    /// Replaces the file at `path` with `contents`, creating missing parent folders.
    static bool write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
    /// The whole file, or nothing with a message in `error`.
    static std::optional<std::string> read(const std::filesystem::path& path, std::string* error = nullptr);
    /// Pushes a written file's data to the disk; false only on a real I/O failure.
    static bool sync(const std::filesystem::path& path);
    /// Like `read` without a message; `bytes` is left unchanged on failure.
    static bool read_bytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
};

}  // namespace sov::launcher
