// The BIOS's file and directory calls on host folders. Memory-card device paths ("bu00:NAME")
// become a folder named after the device holding the file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "libcard.h"
#include "libsys.h"
#include "ruze/log.h"

namespace {

// Maps console paths to host paths and carries out file calls on them. Ruze_AdjustPath does the
// mapping for opening, erasing and listing; it leaves an empty string when it refuses a name. A
// listing is read and sorted in full by firstfile and then stepped through by nextfile, both using
// one shared listing, so a new search ends the previous one. Opening, closing, reading and writing
// also notify the card layer through its descriptor calls.
constexpr std::size_t kMaxNameLength = 19;
constexpr char kSeparator = '/';

// A snapshot of file names; sizes are looked up when an entry is handed out.
struct DirectoryListing {
    std::vector<std::string> filenames;
    std::size_t current_index = 0;
    char base_dir[1024] = {};
};

DirectoryListing s_listing;
RuzeAdjustPathHook s_adjust_path_cb = nullptr;

// A name part that is a plain file name: no separators and no "." or ".." of its own.
bool plain_name(const char* name) {
    if (!*name || !std::strcmp(name, ".") || !std::strcmp(name, "..")) return false;
    return !std::strchr(name, '/') && !std::strchr(name, '\\');
}

// Cuts the last path component to 19 characters.
void cut_last_component(char* path) {
    // Starting at the path itself covers names without a separator. A path that ends in a
    // separator has an empty last part and is left as it is.
    char* last = path;
    for (char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') last = p + 1;
    if (std::strlen(last) > kMaxNameLength) last[kMaxNameLength] = '\0';
}

// Returns false when the joined path is too long or the file can't be examined, for instance
// because it was deleted after the listing; current_entry then moves on to the next name.
bool fill_entry(DIRENTRY* entry, const std::string& name) {
    char path[2048];
    const int n = std::snprintf(path, sizeof path, "%s%c%s", s_listing.base_dir, kSeparator, name.c_str());
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof path) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to join '%s' and '%s': strings are too large", s_listing.base_dir, name.c_str());
        return false;
    }
    struct stat st {};
    if (stat(path, &st) != 0) {
        RUZE_LOG(RUZE_LOG_ERROR, "failed to stat '%s'", path);
        return false;
    }
    if (name.size() >= 20) RUZE_LOG(RUZE_LOG_WARN, "'%s' will be truncated", name.c_str());
    // Clearing the field first supplies the terminator, since at most 19 characters are copied.
    std::memset(entry->name, 0, sizeof entry->name);
    std::memcpy(entry->name, name.c_str(), std::min(name.size(), kMaxNameLength));
    entry->attr = 0x50;
    entry->size = static_cast<sdk_long>(st.st_size);
    entry->next = nullptr;
    entry->system[0] = 0;
    return true;
}

// The index stays on the entry returned, and nextfile advances it before calling. At the end the
// listing is emptied, which makes further nextfile calls return null.
DIRENTRY* current_entry(DIRENTRY* entry) {
    while (s_listing.current_index < s_listing.filenames.size()) {
        if (fill_entry(entry, s_listing.filenames[s_listing.current_index])) return entry;
        ++s_listing.current_index;
    }
    s_listing = DirectoryListing{};
    return nullptr;
}

}  // namespace

void Ruze_AdjustPathCB(RuzeAdjustPathHook hook) { s_adjust_path_cb = hook; }

void Ruze_AdjustPath(char* destination, const char* source, std::size_t capacity) {
    if (!destination || capacity == 0) return;
    destination[0] = '\0';
    if (!source) return;
    // A negative result from the hook falls through to the built-in mapping. An accepted path
    // still has its last part cut.
    if (s_adjust_path_cb && s_adjust_path_cb(destination, source, capacity) >= 0) {
        cut_last_component(destination);
        return;
    }
    const std::size_t length = std::strlen(source);
    // The length check comes first so that the fifth character exists. "bu00:NAME" becomes
    // "bu00/NAME".
    if (length > 4 && source[0] == 'b' && source[1] == 'u' && source[4] == ':') {
        const char* name = source + 5;
        const char device[5] = {source[0], source[1], source[2], source[3], '\0'};
        // The folder is created on first use, for lookups as well as writes. The result is ignored
        // because the folder usually exists already.
        mkdir(device, 0755);
        // An empty name or a lone star stands for the whole card, so the folder itself is
        // returned.
        if (!*name || !std::strcmp(name, "*")) {
            std::snprintf(destination, capacity, "%s%c", device, kSeparator);
            return;
        }
        // A card file name never leaves its device folder.
        if (!plain_name(name)) return;
        std::snprintf(destination, capacity, "%s%c%s", device, kSeparator, name);
    } else {
        std::snprintf(destination, capacity, "%s", source);
    }
    cut_last_component(destination);
}

// Drops separators on both sides of the joint and adds one: "data/" and "/x" give "data/x". Null
// means there was no room to begin; a right part that is too long is cut.
char* Ruze_JoinPath(char* left, const char* right, std::size_t capacity) {
    std::size_t n = std::strlen(left);
    if (n + 1 >= capacity) return nullptr;
    while (n > 0 && (left[n - 1] == '/' || left[n - 1] == '\\')) left[--n] = '\0';
    while (*right == '/' || *right == '\\') ++right;
    std::snprintf(left + n, capacity - n, "%c%s", kSeparator, right);
    return left;
}

DIRENTRY* firstfile(const char* pattern, DIRENTRY* entry) {
    char folder[1024];
    Ruze_AdjustPath(folder, pattern, sizeof folder);
    s_listing = DirectoryListing{};
    std::size_t n = std::strlen(folder);
    while (n > 1 && (folder[n - 1] == '/' || folder[n - 1] == '\\')) folder[--n] = '\0';
    std::snprintf(s_listing.base_dir, sizeof s_listing.base_dir, "%s", folder);
    DIR* dir = opendir(folder);
    if (!dir || !entry) {
        if (dir) closedir(dir);
        return nullptr;
    }
    while (dirent* e = readdir(dir)) {
        // Skips "." and ".." along with other names that start with a dot.
        if (e->d_name[0] == '.') continue;
        char path[2048];
        std::snprintf(path, sizeof path, "%s%c%s", folder, kSeparator, e->d_name);
        struct stat st {};
        // Only proven directories are dropped; a name that can't be examined is kept and tried
        // again in fill_entry.
        if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) continue;
        s_listing.filenames.emplace_back(e->d_name);
    }
    closedir(dir);
    // readdir has no defined order, so sorting makes the listing the same on every host.
    std::sort(s_listing.filenames.begin(), s_listing.filenames.end());
    return current_entry(entry);
}

DIRENTRY* nextfile(DIRENTRY* entry) {
    if (!entry || s_listing.filenames.empty()) return nullptr;
    ++s_listing.current_index;
    return current_entry(entry);
}

// Success is 1 and failure 0, unlike unlink. The check for an empty path covers names that the
// mapping refused.
int erase(const char* path) {
    char host[1024];
    Ruze_AdjustPath(host, path, sizeof host);
    return host[0] && unlink(host) == 0 ? 1 : 0;
}

int format(const char*) { return 0; }
int ruze_undelete(const char*) { return 0; }
int ruze_get_errno(void) { return 0; }

int ruze_open(const char* path, int flags) {
    char host[1024];
    Ruze_AdjustPath(host, path, sizeof host);
    if (!host[0]) return -1;
    const bool reads = flags & 0x1;
    // The create flag implies writing: 0x200 alone opens write-only, and 0x201 opens for both
    // reading and writing.
    const bool writes = (flags & 0x2) || (flags & 0x200);
    int host_flags = O_CLOEXEC;
    host_flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    if (flags & 0x400) host_flags |= O_TRUNC;
    if (flags & 0x100) host_flags |= O_APPEND;
    bool created = false;
    if (flags & 0x200) {
        struct stat st {};
        // Has to be found out before the open, which would create the file.
        created = stat(host, &st) != 0;
        host_flags |= O_CREAT;
    } else {
        struct stat st {};
        if (stat(host, &st) != 0) {
            RUZE_LOG(RUZE_LOG_WARN, "path '%s' mapped from '%s' not found", host, path);
            return -1;
        }
        // Without the create flag the target must already exist as a regular file, so folders and
        // devices are refused before the open.
        if (S_ISDIR(st.st_mode)) {
            RUZE_LOG(RUZE_LOG_WARN, "path '%s' mapped as '%s' is a directory", path, host);
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            RUZE_LOG(RUZE_LOG_WARN, "path '%s' mapped as '%s' is not a file", path, host);
            return -1;
        }
    }
    // The permission bits matter only when the file is created.
    const int fd = open(host, host_flags, 0600);
    if (fd < 0) return -1;
    // A newly created file is reported to the card layer with the write flag added, even if the
    // caller passed just the create flag.
    open_card_fd(fd, path, created ? (flags | 0x2) : flags);
    return fd;
}

int ruze_close(int fd) {
    // Comes before the close, because the host may reuse the descriptor number as soon as it is
    // free.
    close_card_fd(fd);
    return close(fd);
}

long ruze_lseek(int fd, long offset, int whence) { return static_cast<long>(lseek(fd, offset, whence)); }

int ruze_read(int fd, void* buffer, int count) {
    // A negative count becomes 0 instead of a huge unsigned size.
    const ssize_t n = read(fd, buffer, static_cast<std::size_t>(count > 0 ? count : 0));
    // Raised after a failed read as well, so code waiting for the end of the transfer isn't left
    // hanging; the return value carries the failure.
    raise_card_io_end(fd);
    return static_cast<int>(n);
}

int ruze_write(int fd, const void* buffer, int count) {
    const ssize_t n = write(fd, buffer, static_cast<std::size_t>(count > 0 ? count : 0));
    // As with reads, the end is signalled whether or not the write succeeded.
    raise_card_io_end(fd);
    return static_cast<int>(n);
}

int ruze_ioctl(int, int, int) { return -1; }

void SystemError(char kind, int number) { RUZE_LOG(RUZE_LOG_ERROR, "SystemError('%c', 0x%X)", kind, number); }

namespace {
std::uint32_t s_rand_state = 0;
}

int ruze_rand(void) {
    // Unsigned arithmetic wraps modulo 2^32, which the sequence depends on. Seed 1 gives the state
    // 1103527590 and the result 16838; results lie between 0 and 32767.
    s_rand_state = s_rand_state * 1103515245u + 12345u;
    return static_cast<int>((s_rand_state >> 16) & 0x7FFFu);
}

void ruze_srand(unsigned int seed) { s_rand_state = seed; }
