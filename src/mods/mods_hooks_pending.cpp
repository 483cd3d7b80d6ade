/*
 * Gives the game start and hook entry points empty bodies.
 */
#include "mods/mods_host.h"

void sov_native_mods_game_start(std::uint32_t, std::uint32_t) {}
void sov_native_mods_hook(int, int) {}
