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

    /// Where the temporary file of `write` lies: beside the target ("<name>.tmp-<n>-<n>"), or hidden
    /// (".<name>.tmp-<n>-<n>"), which nothing that lists the folder takes for a file of its own:
    /// the game skips names that begin with "." and no save can have one.
    enum class Temporary { Beside, Hidden };

    /// Replaces the file at `path` with `contents`, creating missing parent folders.
    static bool write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr,
                      Temporary temporary = Temporary::Beside);
    /// The whole file, or nothing with a message in `error`.
    static std::optional<std::string> read(const std::filesystem::path& path, std::string* error = nullptr);
    /// Pushes a written file's data (or a folder's entries) to the disk; false only on a real I/O
    /// failure.
    static bool sync(const std::filesystem::path& path);
    /// Pushes a folder's entries to the disk after a rename in it; failures are not reported.
    static void sync_folder(const std::filesystem::path& folder);
    /// The call behind `sync`; tests put one of their own in its place to watch or fail it.
    using SyncCall = bool (*)(const std::filesystem::path& path);
    /// Installs `call` behind `sync` (null: the disk's own).
    static void use_sync_call(SyncCall call);

    /// The name of the file that a temporary file named `name` was to replace (with its leading
    /// "." when hidden), when `name` is exactly one of `write`'s temporary names.
    static std::optional<std::string> temporary_target(std::string_view name);
    /// Like `read` without a message; `bytes` is left unchanged on failure.
    static bool read_bytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
};

}  // namespace sov::launcher
