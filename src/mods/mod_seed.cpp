/*
 * Keeps one flag and one seed in a file-level store that the functions below share until the reset
 * empties it.
 */
#include "mods/mod_seed.h"

namespace {

struct SeedStore {
    int wanted = 0;
    // Kept apart from the value, so 0 counts as a real seed.
    bool has_current = false;
    std::uint32_t current = 0;
};

SeedStore s_seed;

}  // namespace

void sov_native_mod_seed_reset(void) { s_seed = SeedStore{}; }

void sov_native_mod_seed_set_wanted(int wanted) { s_seed.wanted = wanted != 0 ? 1 : 0; }

int sov_native_mod_seed_wanted(void) { return s_seed.wanted; }

void sov_native_mod_seed_set_current(std::uint32_t seed) {
    s_seed.current = seed;
    s_seed.has_current = true;
}

int sov_native_mod_seed_current(std::uint32_t* seed) {
    if (!s_seed.has_current) return 0;
    if (seed) *seed = s_seed.current;
    return 1;
}
