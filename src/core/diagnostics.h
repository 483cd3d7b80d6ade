#pragma once

struct SDL_GPUDevice;

/// Installs crash reporting.
void sov_native_diagnostics_start(void);
/// Lets crash reports show the game state, the current land and the field scene.
void sov_native_diagnostics_watch_state(const void* game_state, const void* land, const void* field_scene);
/// Writes the system report.
void sov_native_diagnostics_describe_system(const char* disc_root, const char* settings_path);
/// Adds the GPU device to the system report.
void sov_native_diagnostics_describe_platform(SDL_GPUDevice* device);
