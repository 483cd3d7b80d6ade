#pragma once
// Whether a loaded mod asks for a per-game random seed, and the seed of the game in progress.
#include <cstdint>

void sov_native_mod_seed_reset(void);
void sov_native_mod_seed_set_wanted(int wanted);
/// Non-zero when a loaded mod asks for a seed.
int sov_native_mod_seed_wanted(void);
void sov_native_mod_seed_set_current(std::uint32_t seed);
/// 1 and the current game's seed in `seed`; 0 (and `seed` untouched) when no game has one.
int sov_native_mod_seed_current(std::uint32_t* seed);
