#pragma once

/// Host side of one step: runs the game fiber until it ends a frame; 0 while the game runs,
/// otherwise the game's final status (returned again by every later call).
int sov_native_game_loop_step(int (*step)(void));
/// Ends the current game frame: switches back to the host when called on the game fiber.
void sov_native_frame_done(void);
/// Ends the game loop with a status. Outside the fiber the program exits with code 3.
[[noreturn]] void sov_native_game_loop_finish(int status);
/// True while the game fiber runs inside a host step.
bool sov_native_game_loop_inside(void);
/// Forgets a finished or never-started game loop so that a new one can start (tests).
void sov_native_game_loop_reset(void);
