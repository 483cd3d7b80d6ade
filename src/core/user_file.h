#pragma once
// Whole reads and replacements of the player's own small files (preferences, the mods list): a
// file is only ever replaced whole, by a temporary sibling that has reached the disk, and a file
// that is there but cannot be read is told apart from one that is missing, and one that cannot be
// made sense of is moved aside under a name of its own rather than written over.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace sov {

/// The system calls the two operations go through; tests put failing ones in their place.
struct UserFileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* data, size_t size);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    /// A rename that fails with EEXIST when anything is already at `to`.
    int (*rename_exclusive)(const char* from, const char* to);
};

/// The calls in use: the system's own unless a test installed others.
const UserFileCalls& user_file_calls();
/// The system's own calls, for a test's calls to fall back on.
const UserFileCalls& system_user_file_calls();
/// Installs `calls` (kept alive by the caller); null brings the system's back.
void use_user_file_calls(const UserFileCalls* calls);

enum class UserFileRead { Read, Missing, Failed };

/// Reads the whole regular file at `path` into `bytes` (left as it was unless `Read`). `Missing`
/// when nothing is there; `Failed`, with `reason`, for anything else that keeps it from being read
/// (a folder or a pipe in its place, an I/O error).
UserFileRead read_user_file(const std::string& path, std::string& bytes, std::string* reason = nullptr);

/// False when nothing is at `path` (the cases `read_user_file` calls `Missing`).
bool user_file_exists(const std::string& path);

/// Replaces the file at `path` with `bytes`: written whole to a temporary file of this write's own,
/// `stem` + "-" + process id + "-" + 8 lowercase hexadecimal digits, created exclusively, its
/// length checked and synced, then renamed over `path`, and the folder synced. Two programs saving
/// the same file at once therefore never write into each other's temporary file. Before that, the
/// temporary files of `stem` left by processes that are no longer running are removed. False, with
/// `reason`, when any step fails; `path` is then untouched and this write's temporary file removed.
bool replace_user_file(const std::string& path, const std::string& stem, std::string_view bytes,
                       std::string* reason = nullptr);

/// The process id in `name` when it is exactly one of `replace_user_file`'s temporary names for
/// the stem whose file name is `stem_name`.
std::optional<pid_t> user_file_temporary_owner(std::string_view name, std::string_view stem_name);

enum class UserFileAside { Moved, Missing, Failed };

/// Moves the file at `path` aside within its folder, to `path` + ".corrupt-" + `seconds`, or, when
/// that name is taken, the same followed by "-2", "-3" and so on: never over anything already
/// there. `Moved` gives the new path in `kept`; `Missing` when nothing was at `path`; `Failed`,
/// with `reason`, when it could not be moved (it is then where it was).
UserFileAside set_aside_user_file(const std::string& path, long long seconds, std::string* kept,
                                  std::string* reason = nullptr);

}  // namespace sov
