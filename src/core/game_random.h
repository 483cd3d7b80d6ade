#pragma once
#include <cstdint>

/// The game's 32-bit linear congruential generator, shared by the game code and the mods.
/// Returns 0 to 32,767.
int sov_native_rand(void);
void sov_native_srand(std::uint32_t seed);
