#pragma once
#include <cstdint>

// Globals of the resident image that the host watches.
extern std::uint32_t g_game_state;
extern std::uint16_t g_current_land;
extern std::int32_t g_field_entry_scene;

/// The game's start routine, run once during initialisation.
void main_game_start(void);
/// Runs one state of the game-state machine.
void main_game_run_state(void);
