/*
 * Finds the root under which per-user files go and creates folders on request. A "user" folder
 * beside the program wins over the environment, which is then tried in the order XDG variable,
 * LOCALAPPDATA, HOME. The portable decision is made on the first request and kept in one static
 * record, whose buffer the returned pointer refers to. Asking for a path creates no folder except
 * that portable one.
 */
#include "core/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct PortableState {
    bool decided = false;
    const char* folder = nullptr;
    char buffer[4096] = {};
};

PortableState s_portable;

bool is_folder(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// Creating a folder that is already there counts as success; a file in its place does not.
bool make_one_folder(const char* path) {
    if (mkdir(path, 0755) == 0) return true;
    return is_folder(path);
}

const char* decide_portable_folder() {
    // Room is left for "user" and the terminator.
    char program[4096 - 5];
    const ssize_t n = readlink("/proc/self/exe", program, sizeof program);
    // readlink adds no terminator, and a result that fills the buffer may have been cut short, so
    // it is refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof program) return nullptr;
    program[n] = '\0';
    char* last = std::strrchr(program, '/');
    if (!last) return nullptr;
    // The slash stays, so file names can be appended directly: "/opt/game/bin" becomes
    // "/opt/game/".
    last[1] = '\0';

    char marker[sizeof program + 16];
    std::snprintf(marker, sizeof marker, "%s%s", program, "portable.txt");
    struct stat st {};
    if (stat(marker, &st) != 0) return nullptr;

    std::snprintf(s_portable.buffer, sizeof s_portable.buffer, "%s%s", program, "user");
    // Something already there counts only when it is a folder.
    if (mkdir(s_portable.buffer, 0755) == 0) return s_portable.buffer;
    // Saved first because the stat in is_folder can overwrite errno.
    const int error = errno;
    if (is_folder(s_portable.buffer)) return s_portable.buffer;
    std::fprintf(stderr, "[sov-native] portable.txt is next to the game, but %s can't be made: %s\n",
                 s_portable.buffer, std::strerror(error == EEXIST ? ENOTDIR : error));
    return nullptr;
}

const char* nonempty_env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// snprintf returns the length it wanted, without the terminator: 10 characters need a size of 11,
// so n equal to size is already too long.
int fits(int n, std::size_t size) { return n < 0 || static_cast<std::size_t>(n) >= size ? -1 : 0; }

}  // namespace

const char* sov_native_portable_folder(void) {
    if (!s_portable.decided) {
        // Decided before the check runs, so a failed check is not retried.
        s_portable.decided = true;
        s_portable.folder = decide_portable_folder();
    }
    return s_portable.folder;
}

int sov_native_user_folder(SovNativeUserFolder kind, const char* name, char* path, std::size_t size) {
    if (!path || size == 0) return -1;
    if (const char* portable = sov_native_portable_folder())
        return fits(std::snprintf(path, size, "%s/%s", portable, name), size);
    // Only the XDG and HOME roots tell state from data; the portable and LOCALAPPDATA roots hold
    // both kinds together.
    const bool state = kind == SOV_NATIVE_USER_STATE;
    if (const char* xdg = nonempty_env(state ? "XDG_STATE_HOME" : "XDG_DATA_HOME"))
        return fits(std::snprintf(path, size, "%s/sov-native/%s", xdg, name), size);
    if (const char* local = nonempty_env("LOCALAPPDATA"))
        return fits(std::snprintf(path, size, "%s/sov-native/%s", local, name), size);
    if (const char* home = nonempty_env("HOME"))
        return fits(std::snprintf(path, size, "%s/%s/sov-native/%s", home, state ? ".local/state" : ".local/share", name),
                    size);
    return -1;
}

int sov_native_make_folders(const char* path) {
    char buffer[4096];
    if (!path) return -1;
    const std::size_t n = std::strlen(path);
    if (n == 0 || n > sizeof buffer - 1) return -1;
    std::memcpy(buffer, path, n + 1);
    // From the second character on, so a leading separator is not an empty component.
    for (std::size_t i = 1; i < n; ++i) {
        // Each separator is briefly replaced by a terminator, so "a/b/c" makes "a", then "a/b";
        // the last component is made after the loop.
        if (buffer[i] != '/' && buffer[i] != '\\') continue;
        const char saved = buffer[i];
        buffer[i] = '\0';
        if (!make_one_folder(buffer)) return -1;
        buffer[i] = saved;
    }
    return make_one_folder(buffer) ? 0 : -1;
}
