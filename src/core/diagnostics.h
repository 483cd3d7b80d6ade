#pragma once
#include <cstdint>

struct SDL_GPUDevice;

/// Chooses the report prefix (`SOV_REPORT_PREFIX`, else "game-<UTC time>" in the "logs" data
/// folder) and installs the crash handlers.
void sov_native_diagnostics_start(void);
/// Lets crash reports show the game state (u32), the current land (u16) and the field scene (s32).
void sov_native_diagnostics_watch_state(const void* game_state, const void* land, const void* field_scene);
/// Writes the system report up to the settings section.
void sov_native_diagnostics_describe_system(const char* disc_root, const char* settings_path);
/// Appends graphics, displays, audio and controllers to the system report.
void sov_native_diagnostics_describe_platform(SDL_GPUDevice* device);
/// Appends the graphics section for a window or GPU device that failed to start.
void sov_native_diagnostics_describe_graphics_failure(const char* error);

/// The system report's path, or nullptr.
const char* sov_native_diagnostics_system_path(void);
/// Name of a game state in crash reports ("other" above 10).
const char* sov_native_diagnostics_state_name(std::uint32_t state);
