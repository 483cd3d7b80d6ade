#pragma once

struct SDL_GPUDevice;
struct SDL_AudioStream;

/// Enables the settings service and the in-game menu with this preferences file (nullptr: the
/// service's own location).
void sov_native_menu_enable(const char* preferences_path);
/// Tells the menu which face button confirms.
void sov_native_menu_set_circle_confirms(bool circle_confirms);
/// The settings file in use, or nullptr.
const char* sov_native_menu_settings_path(void);
/// The GPU device the menu draws with, or nullptr.
SDL_GPUDevice* sov_native_menu_gpu_device(void);
/// Remembers the game's output stream (nullptr when it is gone) and applies the master volume.
void sov_native_menu_audio_stream(SDL_AudioStream* stream);
/// True while the in-game menu takes the input (open, unfocused and paused, or a release gate).
bool sov_native_menu_blocks_input(void);
/// Runs the menu's per-poll update of a binding capture before the pads are read.
void sov_native_menu_refresh_capture(void);
