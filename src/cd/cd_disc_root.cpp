#include "cd/cd_disc_root.h"

#include <cstdlib>
#include <cstring>

#include "core/pending.h"

namespace {

constexpr std::size_t kMaxRootLength = 4095;
char g_disc_root[kMaxRootLength + 1] = "disc";
bool s_root_explicit = false;

// Trailing slashes are dropped while more than one character remains.
std::size_t trimmed_length(const char* path) {
    std::size_t n = std::strlen(path);
    while (n > 1 && path[n - 1] == '/') --n;
    return n;
}

bool take_root(const char* path) {
    const std::size_t n = trimmed_length(path);
    if (n > kMaxRootLength) return false;
    std::memcpy(g_disc_root, path, n);
    g_disc_root[n] = '\0';
    s_root_explicit = true;
    return true;
}

}  // namespace

int sov_native_cd_set_disc_root(const char* path) {
    if (!path || !*path) return -1;
    return take_root(path) ? 0 : -1;
}

const char* sov_native_cd_get_disc_root(void) { return g_disc_root; }

void cdrom_init(void) {
    sov_native_not_built("the disc read queue");
    if (!s_root_explicit) {
        const char* env = std::getenv("SOV_DISC_PATH");
        if (env && *env) take_root(env);
    }
}
