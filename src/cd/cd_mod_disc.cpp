// Mods' read-only access to the disc folder. Paths are checked part by part, and nothing is read
// or listed whose real location (after symbolic links) lies outside the disc root.
#include "cd/cd_mod_disc.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cd/cd_decompress.h"
#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "cd/cd_internal.h"

namespace {

constexpr std::size_t kModPathMax = 255;
constexpr int kListDepthMax = 16;
constexpr int kSceneMax = 63987;

// Explicit ASCII ranges keep the answer independent of the C locale.
bool part_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

// Refusing "." and ".." as whole parts stops a path from climbing by its text alone; dots inside a
// name, as in "a..b", are allowed.
bool accepted_part(const char* part, std::size_t n) {
    if (n == 0 || (n == 1 && part[0] == '.') || (n == 2 && part[0] == '.' && part[1] == '.')) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!part_char(part[i])) return false;
    return true;
}

bool accepted_path(const char* path) {
    const std::size_t n = std::strlen(path);
    if (n == 0 || n > kModPathMax || path[0] == '/') return false;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final part is checked too. Empty
    // parts fail: "a//b" has one between the slashes, and "a/" has one at the end.
    for (std::size_t i = 0; i <= n; ++i) {
        if (i == n || path[i] == '/') {
            if (!accepted_part(path + start, i - start)) return false;
            start = i + 1;
        }
    }
    return true;
}

bool join(const char* base, const char* name, char (&out)[sov_cd::kPathBytes]) {
    const int n = std::snprintf(out, sizeof out, "%s/%s", base, name);
    // snprintf returns the length the full text needs, so a result equal to the buffer size
    // already means the path was cut.
    return n >= 0 && std::size_t(n) < sizeof out;
}

// The real disc root, resolved once per call so a moved root is followed.
bool real_root(std::string& root) {
    char resolved[PATH_MAX];
    if (!realpath(sov_native_cd_get_disc_root(), resolved)) return false;
    root = resolved;
    return true;
}

// True when path, with every symbolic link resolved, still lies inside root.
bool inside_root(const std::string& root, const char* path, std::string* resolved_out) {
    char resolved[PATH_MAX];
    // realpath needs an existing target, so a missing file or a broken link counts as outside.
    if (!realpath(path, resolved)) return false;
    const std::size_t n = root.size();
    // A matching prefix is not enough: with root "/a/disc", the path "/a/disc2/x" matches all 7
    // characters but continues with '2' and is refused. Root "/" needs its own case because the
    // slash is already part of the prefix.
    const bool inside = std::strncmp(resolved, root.c_str(), n) == 0 &&
                        (resolved[n] == '/' || resolved[n] == '\0' || (n == 1 && root[0] == '/'));
    if (inside && resolved_out) *resolved_out = resolved;
    return inside;
}

// The root must be the resolved one from real_root, since inside_root compares it with realpath
// output.
struct Lister {
    std::string root;
    void (*found)(const char*, void*);
    void* context;
};

void list_mod_folder(const Lister& lister, const char* full, const char* relative, int depth) {
    DIR* dir = opendir(full);
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // This skips "." and "..", which would lead the recursion back into the same or the parent
        // folder, along with names that sov_native_mod_disc_read would refuse.
        if (!accepted_part(name, std::strlen(name))) continue;
        char child[sov_cd::kPathBytes];
        char child_relative[sov_cd::kPathBytes];
        if (!join(full, name, child)) continue;
        // At the disc root the relative path is empty; joining it would give "/name", which
        // accepted_path refuses because of the leading slash.
        if (*relative) {
            if (!join(relative, name, child_relative)) continue;
        } else {
            std::snprintf(child_relative, sizeof child_relative, "%s", name);
        }
        struct stat st;
        // lstat describes the link itself, so links can be recognised. Only they need the costlier
        // realpath check, after which stat replaces the details with those of the target.
        if (lstat(child, &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            if (!inside_root(lister.root, child, nullptr) || stat(child, &st) != 0) continue;
        }
        if (S_ISREG(st.st_mode)) {
            // The path passed on lives in this call's stack buffer, so the callback must copy it
            // if it wants to keep it.
            lister.found(child_relative, lister.context);
        } else if (S_ISDIR(st.st_mode) && depth + 1 <= kListDepthMax) {
            list_mod_folder(lister, child, child_relative, depth + 1);
        }
    }
    closedir(dir);
}

}  // namespace

const char* sov_native_mod_disc_scene_path(int scene) {
    // The range is checked before the base is added, so a negative or huge number never reaches
    // the table.
    if (scene < 0 || scene > kSceneMax) return nullptr;
    return sov_native_cd_resource_name(CD_RES_FIELD_SCENE_BASE + scene);
}

void* sov_native_mod_disc_read(const char* path, std::size_t* size) {
    if (!path || !size || !accepted_path(path)) return nullptr;
    char full[sov_cd::kPathBytes];
    std::string root;
    std::string resolved;
    if (!join(sov_native_cd_get_disc_root(), path, full) || !real_root(root) || !inside_root(root, full, &resolved))
        return nullptr;
    // The resolved path is opened, not the one that was asked for, so the links already followed
    // are not followed anew. O_NOFOLLOW makes the open fail if the last part has become a link
    // since the check.
    const int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return nullptr;
    struct stat st;
    // fstat asks about the open descriptor, so type and size belong to the very file that is read
    // below.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || st.st_size > INT32_MAX) {
        close(fd);
        return nullptr;
    }
    const std::size_t length = std::size_t(st.st_size);
    // malloc(0) may return null, which would look like a failure; asking for one byte lets an
    // empty file return a buffer with size 0.
    auto* buffer = static_cast<uint8_t*>(std::malloc(length ? length : 1));
    std::size_t got = 0;
    while (buffer && got < length) {
        // read may deliver less than was asked, so the loop goes on until the length is reached.
        // An error or an early end leaves got short, and the whole read then fails.
        const ssize_t n = read(fd, buffer + got, length - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    close(fd);
    if (!buffer || got != length) {
        std::free(buffer);
        return nullptr;
    }
    *size = length;
    return buffer;
}

int sov_native_mod_disc_list(const char* folder, void (*found)(const char* path, void* context), void* context) {
    if (!folder || !found) return -1;
    Lister lister{{}, found, context};
    if (!real_root(lister.root)) return -1;
    char full[sov_cd::kPathBytes];
    // accepted_path refuses an empty path, so the root itself is handled apart from the named
    // folders.
    if (*folder) {
        if (!accepted_path(folder) || !join(sov_native_cd_get_disc_root(), folder, full) ||
            !inside_root(lister.root, full, nullptr))
            return -1;
    } else {
        std::snprintf(full, sizeof full, "%s", sov_native_cd_get_disc_root());
    }
    struct stat st;
    if (stat(full, &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    // The folder is passed as the starting relative path, so results are relative to the disc
    // root: listing "a" reports "a/b". Subfolders that cannot be opened are skipped and the result
    // is still 0.
    list_mod_folder(lister, full, folder, 0);
    return 0;
}

void* sov_native_mod_disc_unpack(const void* data, std::size_t size, std::size_t* unpacked_size) {
    if (!data || !unpacked_size || size <= 1) return nullptr;
    const auto* file = static_cast<const uint8_t*>(data);
    std::size_t length = 0;
    if (decompressed_length(file, size, &length) != 0) return nullptr;
    // The extra byte keeps the request above zero, while sov_cd_unpack is still given only length
    // as its room.
    auto* out = static_cast<uint8_t*>(std::malloc(length + 1));
    if (!out) return nullptr;
    if (sov_cd_unpack(file, size, out, length, unpacked_size) != 0) {
        std::free(out);
        return nullptr;
    }
    return out;
}
