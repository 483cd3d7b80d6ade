#pragma once
#include "core/game_status.h"

/// Starts the game: memory, disc root, graphics, SDK state, pads, sound and the game's start
/// routine. Returns 0 when the game is ready to be stepped, otherwise the failure status.
int sov_native_game_initialize(const char* disc_root);
/// Runs the game's start routine on a start-up context of its own: 0 when it returned, else the
/// status of a stop during it (the stop leaves the routine's frames behind by switching back).
int sov_native_game_run_start(void (*routine)(void));
/// Runs one host step of the game (one game frame); 0 while the game runs, else its final status.
int sov_native_game_step(void);
/// Shuts the game down; does nothing unless initialised.
void sov_native_game_shutdown(void);
/// Ends the game with a status from any depth: the active overlay guard first, the start-up
/// context during initialisation, else the game loop. Does not return.
[[noreturn]] void sov_native_game_stop(int status);
/// Installs (or with nullptr removes) the guard of the overlay run that is active.
void sov_native_game_set_guard(void (*abort)(int status));
/// Which face button confirms: 0 (Cross) for the NTSC-U disc, 1 (Circle) for the NTSC-J disc.
int sov_native_game_circle_confirms(void);
