#pragma once

#include <string>

/// Starts the graphics layer: window, GPU device, the graphics library and a black, shown 320 x 240
/// display. 0 on success, -1 when graphics are unavailable (after telling the player).
int sov_native_gpu_init(void);
/// The message the player sees when graphics are unavailable, naming the graphics interface of the
/// platform the program is built for, with `details` (SDL's error) at its end; at most 1,023 bytes.
std::string sov_native_gpu_failure_text(const char* details);
void sov_native_gpu_shutdown(void);
/// True once the window has asked to quit.
bool sov_native_gpu_quit_requested(void);
/// Called by the event pump instead of exiting when quit is requested; nullptr removes it.
void sov_native_ruze_set_quit_hook(void (*hook)(void));
/// The quit hook in place, or nullptr.
void (*sov_native_ruze_quit_hook(void))(void);
/// Ends a game frame: presents and paces it, then ends the host step.
void sov_native_gpu_present(void);
