#pragma once

#include <SDL3/SDL.h>

/// Enables the settings service and the in-game menu with this preferences file (nullptr: the
/// service's own location).
void sov_native_menu_enable(const char* preferences_path);
/// Tells the menu which face button confirms.
void sov_native_menu_set_circle_confirms(bool circle_confirms);
/// True when the Circle-position button confirms in the menu.
bool sov_native_menu_circle_confirms(void);
/// The stored "Pause when unfocused" setting.
bool sov_native_menu_pause_unfocused(void);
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
/// Creates the in-game menu on the game window and GPU device.
void sov_native_menu_init(SDL_Window* window, SDL_GPUDevice* device, SDL_GPUTextureFormat format);
/// Destroys the menu (before the GPU device goes).
void sov_native_menu_destroy(void);
/// The menu runtime's per-frame update (after each event pump and before each present).
void sov_native_menu_update(void);
/// True while the in-game menu is open.
bool sov_native_menu_open(void);
/// True while the game must pause (menu open, or unfocused with the pause-when-unfocused setting).
bool sov_native_menu_paused(void);
/// A quit that needs no confirmation (a termination signal): saves the settings and lets the quit pass.
void sov_native_menu_quit_unconfirmed(void);
/// Routes one event to the menu; true when the menu consumed it.
bool sov_native_menu_event(const SDL_Event* event);
/// Draws the menu into the target in its own render pass (null target without a swapchain).
void sov_native_menu_draw(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 w, Uint32 h);
