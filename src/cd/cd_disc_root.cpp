// The extracted-disc root, the layer's last error and the calls that reset the layer.
#include "cd/cd_disc_root.h"

#include <cstdlib>
#include <cstring>

#include "cd/cd_disc.h"
#include "cd/cd_internal.h"

namespace {

constexpr std::size_t kMaxRootLength = 4095;
// The extra byte holds the terminator, so a root of exactly 4,095 characters still fits.
char g_disc_root[kMaxRootLength + 1] = "disc";
// take_root sets this for both of its callers, so a root taken from the environment also counts as
// chosen and a later cdrom_init does not read the variable again.
bool g_disc_root_explicit = false;
SovNativeCdError g_last_error = SOV_NATIVE_CD_ERROR_NONE;

// Trailing slashes are dropped while more than one character remains, so "/" stays "/".
std::size_t trimmed_length(const char* path) {
    std::size_t n = std::strlen(path);
    while (n > 1 && path[n - 1] == '/') --n;
    return n;
}

bool take_root(const char* path) {
    const std::size_t n = trimmed_length(path);
    // The test uses the trimmed length and comes before any write: 4,096 characters ending in one
    // slash are accepted as 4,095, and a refused path leaves the earlier root intact.
    if (n > kMaxRootLength) return false;
    std::memcpy(g_disc_root, path, n);
    g_disc_root[n] = '\0';
    g_disc_root_explicit = true;
    return true;
}

}  // namespace

namespace sov_cd {
void set_error(SovNativeCdError error) { g_last_error = error; }
}  // namespace sov_cd

int sov_native_cd_set_disc_root(const char* path) {
    if (!path || !*path) return -1;
    return take_root(path) ? 0 : -1;
}

// The pointer refers to the layer's own array, so its text changes when another root is taken.
const char* sov_native_cd_get_disc_root(void) { return g_disc_root; }

void cdrom_init(void) {
    sov_cd::empty_queue();
    if (!g_disc_root_explicit) {
        const char* env = std::getenv("SOV_DISC_PATH");
        if (env && *env) take_root(env);
    }
    g_last_error = SOV_NATIVE_CD_ERROR_NONE;
}

void cdrom_stop(void) { sov_cd::empty_queue(); }
void cdrom_reset(void) { sov_cd::empty_queue(); }

SovNativeCdError sov_native_cd_get_last_error(void) { return g_last_error; }
int cdrom_get_error_status(void) { return g_last_error != SOV_NATIVE_CD_ERROR_NONE ? 1 : 0; }
// Both arguments are ignored; clearing the last error is the whole effect.
void cdrom_load_resource_table(uint32_t, uint32_t) { g_last_error = SOV_NATIVE_CD_ERROR_NONE; }
void cdrom_verify_recovery(void) {}
void cdrom_defer_data_ready(void) {}
