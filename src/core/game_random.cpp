/*
 * Steps one shared state modulo 2^32; from the initial 1 the first result is 16838.
 */
#include "core/game_random.h"

namespace {
std::uint32_t s_state = 1;
}

int sov_native_rand(void) {
    s_state = s_state * 1103515245u + 12345u;
    return static_cast<int>((s_state >> 16) & 0x7FFFu);
}

void sov_native_srand(std::uint32_t seed) { s_state = seed; }
