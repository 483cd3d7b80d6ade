/*
 * Defines the state globals with an empty start routine, and stops the game when a state is run.
 */
#include "core/game_lifecycle.h"
#include "core/pending.h"
#include "main/game_state.h"

std::uint32_t g_game_state = 0;
std::uint16_t g_current_land = 0;
std::int32_t g_field_entry_scene = 0;

void main_game_start(void) {}

void main_game_run_state(void) {
    sov_native_not_built("the game-state machine");
    sov_native_game_stop(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}
