// The session base folder, pruning of old sessions and the copy of the memory cards.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "card/card_root.h"
#include "core/report_write.h"
#include "core/session.h"
#include "core/user_folders.h"

namespace {

constexpr std::size_t kMaxNames = 512;
constexpr int kKeepNewest = 19;  // the 20th newest and older go
// 50 MiB, counted from the newest session towards the oldest.
constexpr std::uint64_t kMaxTotalBytes = 52428800;

// Sizes of the regular files beneath a folder, without following symbolic links.
std::uint64_t tree_size(int dirfd) {
    std::uint64_t total = 0;
    DIR* dir = fdopendir(dirfd);
    if (!dir) {
        close(dirfd);
        return 0;
    }
    while (dirent* e = readdir(dir)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        struct stat st {};
        if (fstatat(dirfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode)) {
            total += static_cast<std::uint64_t>(st.st_size);
        } else if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW repeats the link check at the moment of opening, in case the entry
            // changed after fstatat. The recursive call closes `child`.
            const int child = openat(dirfd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) total += tree_size(child);
        }
    }
    closedir(dir);
    return total;
}

// Removes a folder's contents depth first; links are removed, never followed.
void remove_contents(int dirfd) {
    DIR* dir = fdopendir(dirfd);
    if (!dir) {
        close(dirfd);
        return;
    }
    while (dirent* e = readdir(dir)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        struct stat st {};
        if (fstatat(dirfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            const int child = openat(dirfd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) remove_contents(child);
            // Succeeds only on an empty folder, so one whose contents could not all be removed
            // stays, and so do its parents.
            unlinkat(dirfd, e->d_name, AT_REMOVEDIR);
        } else {
            unlinkat(dirfd, e->d_name, 0);
        }
    }
    closedir(dir);
}

int copy_file(const char* from, const char* to) {
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return -1;
    // O_EXCL makes the copy fail when the target already exists, so nothing is overwritten.
    const int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        close(in);
        return -1;
    }
    // Static, so the 16 KiB stay off the stack; two copies must not run at the same time.
    static char buf[16384];
    int result = 0;
    for (;;) {
        const ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = -1;
        // Zero is the end of the file and leaves the result at 0; a read error has already set it
        // to -1.
        if (n <= 0) break;
        if (!sov_report_write(out, buf, static_cast<std::size_t>(n))) {
            result = -1;
            break;
        }
    }
    close(in);
    // Some file systems report a failed write only at close, so this result counts too. A failed
    // copy leaves its partial target behind.
    if (close(out) != 0) result = -1;
    return result;
}

// Only names the recorder itself makes: "session-" YYYYMMDD "-" HHMMSS "-" process id.
bool is_session_name(const char* name) {
    if (std::strncmp(name, "session-", 8) != 0) return false;
    const char* p = name + 8;
    // Covers 8 digits, the dash at index 8 and 6 more digits. A name that ends early fails here on
    // its terminator, so the loop never reads past it.
    for (int i = 0; i < 15; ++i, ++p) {
        const bool dash = i == 8;
        if (dash ? *p != '-' : (*p < '0' || *p > '9')) return false;
    }
    // At least one digit must follow the second dash.
    if (*p++ != '-' || *p == '\0') return false;
    for (; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

}  // namespace

int sov_session_base_folder(char* base, std::size_t size) {
    const char* env = std::getenv("SOV_SESSION_DIR");
    // An empty variable counts as unset.
    if (env && *env) {
        const int n = std::snprintf(base, size, "%s", env);
        // A path that doesn't fit is an error rather than a shortened path, which would name
        // another folder.
        return n < 0 || static_cast<std::size_t>(n) >= size ? -1 : 0;
    }
    return sov_native_user_folder(SOV_NATIVE_USER_STATE, "sessions", base, size);
}

void sov_session_prune(const char* base) {
    DIR* dir = opendir(base);
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        if (names.size() >= kMaxNames) break;
        if (is_session_name(e->d_name)) names.emplace_back(e->d_name);
    }
    closedir(dir);
    // Date and time have a fixed width in the name, so text order is time order. Walking the list
    // in reverse starts at the newest.
    std::sort(names.begin(), names.end());
    std::uint64_t total = 0;
    int number = 0;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // Counted before the checks below, so a name that is skipped still uses up one of the kept
        // places.
        ++number;
        char path[4096];
        const int n = std::snprintf(path, sizeof path, "%s/%s", base, it->c_str());
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) continue;
        // Only real folders are weighed and removed: a link named like a session is left alone.
        struct stat st {};
        if (lstat(path, &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        const int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        total += tree_size(fd);
        // The newest session survives whatever its size. The total is not reduced after a removal,
        // so once it passes the limit the older folders go as well: with 30, 15 and 10 MiB from
        // newest to oldest, the third brings it to 55 MiB and is removed.
        if (number > kKeepNewest || (number > 1 && total > kMaxTotalBytes)) {
            // tree_size has closed the first descriptor, so the folder is opened again for the
            // removal.
            const int again = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (again >= 0) remove_contents(again);
            rmdir(path);
        }
    }
}

int sov_session_snapshot_card(const char* folder) {
    const char* root = sov_native_card_root();
    if (!root) return -1;
    for (int slot = 0; slot < 2; ++slot) {
        char from_dir[4096], to_dir[4096];
        std::snprintf(from_dir, sizeof from_dir, "%s/slot%d", root, slot);
        DIR* dir = opendir(from_dir);
        // A slot without a readable folder is skipped and is not a failure.
        if (!dir) continue;
        std::snprintf(to_dir, sizeof to_dir, "%s/card/slot%d", folder, slot);
        if (sov_native_make_folders(to_dir) != 0) {
            closedir(dir);
            return -1;
        }
        while (dirent* e = readdir(dir)) {
            // Leaves out "." and ".." and with them every hidden file.
            if (e->d_name[0] == '.') continue;
            char from[4400], to[4400];
            std::snprintf(from, sizeof from, "%s/%s", from_dir, e->d_name);
            std::snprintf(to, sizeof to, "%s/%s", to_dir, e->d_name);
            // The first file that fails ends the whole snapshot; files copied before it stay in
            // the session folder.
            if (copy_file(from, to) != 0) {
                closedir(dir);
                return -1;
            }
        }
        closedir(dir);
    }
    return 0;
}
