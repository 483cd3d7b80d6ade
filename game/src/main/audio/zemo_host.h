#pragma once

/// Loads the resident image and starts the SPU, the sound driver's tick and the audio output.
/// 0 on success.
int sov_native_zemo_initialize(const char* disc_root);
void sov_native_zemo_shutdown(void);
/// Pauses (true) or resumes (false) the audio stream of the menu's movie.
void sov_native_menu_pause_movie(bool paused);
