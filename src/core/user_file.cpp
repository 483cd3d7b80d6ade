#include "core/user_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace sov {

namespace {

constexpr mode_t k_file_mode = 0644;
// Names tried for one set-aside copy before giving up: a folder full of them is not ours to clear.
constexpr int k_aside_names = 1000;
// Names tried for one write's temporary file: a name is only taken by another write of this very
// process id, so a second try almost never happens.
constexpr int k_temporary_names = 16;
// The random part of a temporary name: 8 lowercase hexadecimal digits.
constexpr std::size_t k_random_digits = 8;

int rename_exclusive(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    // A file system without that rename: a second name, which only a free name takes, then the
    // first one goes.
    if (::link(from, to) != 0) return -1;
    if (::unlink(from) != 0) {
        const int error = errno;
        ::unlink(to);
        errno = error;
        return -1;
    }
    return 0;
}

const UserFileCalls k_system_calls = {
    [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
    ::read, ::write, ::fsync, ::close, ::rename, rename_exclusive,
};
std::atomic<const UserFileCalls*> s_calls{nullptr};

bool fail(std::string* reason, const char* step, const std::string& path, int error) {
    if (reason) *reason = std::string(step) + " " + path + ": " + std::strerror(error);
    errno = error;
    return false;
}

// EINVAL: a file system that has no sync to offer, which is not a failure of this write.
int sync_retry(const UserFileCalls& calls, int fd) {
    int result;
    do {
        result = calls.fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

// A zero-byte write that reports no error would loop forever; it is taken as the device failing.
bool write_all(const UserFileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Best effort: a folder that cannot be synced has the new name all the same.
void sync_folder(const UserFileCalls& calls, const std::string& path) {
    const int folder = calls.open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
        sync_retry(calls, folder);
        calls.close(folder);
    }
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint32_t random_part() {
    std::uint32_t value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) return value;
    // No entropy to be had yet (early at boot): the clock and a count still differ from try to
    // try, and the name is created exclusively whatever it is.
    static std::atomic<std::uint32_t> count{0};
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_nsec) ^ (count.fetch_add(1) * 2654435761u);
}

std::string temporary_name(const std::string& stem) {
    char part[48];
    std::snprintf(part, sizeof part, "-%ld-%08x", static_cast<long>(::getpid()), static_cast<unsigned>(random_part()));
    return stem + part;
}

// A process that is there but not ours to signal (EPERM) is running all the same.
bool process_running(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// What a write of a process that died before its rename left: only regular files of the exact
// name, whose process is gone, so that a write still going on in another program keeps its file.
void remove_dead_temporaries(const std::string& stem) {
    DIR* folder = ::opendir(folder_of(stem).c_str());
    if (!folder) return;
    const std::string stem_name = name_of(stem);
    const int fd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::optional<pid_t> owner = user_file_temporary_owner(entry->d_name, stem_name);
        if (!owner || process_running(*owner)) continue;
        struct stat info{};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(folder);
}

}  // namespace

std::optional<pid_t> user_file_temporary_owner(std::string_view name, std::string_view stem_name) {
    if (stem_name.empty() || name.size() <= stem_name.size() || name.substr(0, stem_name.size()) != stem_name ||
        name[stem_name.size()] != '-')
        return std::nullopt;
    const std::string_view rest = name.substr(stem_name.size() + 1);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pid = rest.substr(0, dash);
    const std::string_view random = rest.substr(dash + 1);
    if (pid.empty() || pid.size() > 10 || pid[0] == '0' || random.size() != k_random_digits) return std::nullopt;
    long long value = 0;
    for (const char c : pid) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    for (const char c : random)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    if (value > INT_MAX) return std::nullopt;
    return static_cast<pid_t>(value);
}

const UserFileCalls& user_file_calls() {
    const UserFileCalls* calls = s_calls.load();
    return calls ? *calls : k_system_calls;
}

const UserFileCalls& system_user_file_calls() { return k_system_calls; }

void use_user_file_calls(const UserFileCalls* calls) { s_calls.store(calls); }

UserFileRead read_user_file(const std::string& path, std::string& bytes, std::string* reason) {
    const UserFileCalls& calls = user_file_calls();
    // Non-blocking, so that a pipe put in the file's place cannot stall the game.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return UserFileRead::Missing;
        fail(reason, "open", path, error);
        return UserFileRead::Failed;
    }
    struct stat info{};
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (error) {
        calls.close(fd);
        fail(reason, "read", path, error);
        return UserFileRead::Failed;
    }
    std::string content;
    char chunk[4096];
    for (;;) {
        const ssize_t n = calls.read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            calls.close(fd);
            fail(reason, "read", path, error);
            return UserFileRead::Failed;
        }
        if (n == 0) break;
        content.append(chunk, static_cast<std::size_t>(n));
    }
    calls.close(fd);
    bytes = std::move(content);
    return UserFileRead::Read;
}

bool user_file_exists(const std::string& path) {
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool replace_user_file(const std::string& path, const std::string& stem, std::string_view bytes,
                       std::string* reason) {
    const UserFileCalls& calls = user_file_calls();
    remove_dead_temporaries(stem);
    // Exclusive: whatever is already at a name (another write's file, a link, a folder) is not
    // ours to write through or remove.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < k_temporary_names && fd < 0; ++attempt) {
        temporary = temporary_name(stem);
        fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, k_file_mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(reason, "create", temporary, errno);
    const char* step = nullptr;
    struct stat info{};
    if (!write_all(calls, fd, bytes)) {
        step = "write";
    } else if (::fstat(fd, &info) != 0) {
        step = "write";
    } else if (static_cast<std::size_t>(info.st_size) != bytes.size()) {
        // A write that claimed more than reached the file.
        errno = EIO;
        step = "write";
    } else if (sync_retry(calls, fd) != 0 && errno != EINVAL) {
        step = "sync";
    }
    if (step) {
        const int error = errno;
        calls.close(fd);
        ::unlink(temporary.c_str());
        return fail(reason, step, temporary, error);
    }
    // A delayed write error can still come with the close; the file is gone from the table either way.
    const int closed = calls.close(fd);
    if (closed != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(reason, "close", temporary, error);
    }
    if (calls.rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(reason, "rename", temporary, error);
    }
    // The new name must reach the disk too. By now the file holds the new bytes whatever the sync
    // of its folder says, so that sync cannot turn the replacement into a failure.
    sync_folder(calls, path);
    return true;
}

UserFileAside set_aside_user_file(const std::string& path, long long seconds, std::string* kept,
                                  std::string* reason) {
    const UserFileCalls& calls = user_file_calls();
    const std::string base = path + ".corrupt-" + std::to_string(seconds);
    int error = EEXIST;
    for (int n = 1; n <= k_aside_names && error == EEXIST; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        if (calls.rename_exclusive(path.c_str(), name.c_str()) == 0) {
            sync_folder(calls, path);
            if (kept) *kept = name;
            return UserFileAside::Moved;
        }
        error = errno;
        if (error == ENOENT && !user_file_exists(path)) return UserFileAside::Missing;
    }
    fail(reason, "rename", path, error);
    return UserFileAside::Failed;
}

}  // namespace sov
