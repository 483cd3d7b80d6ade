#pragma once
// The last picture of the old room, kept while the field changes rooms quickly and faded out over
// the new room.
#include <SDL3/SDL.h>

#include <cstdint>

/// Keeps this frame's picture (the source region) unless a hold or fade runs.
void sov_crossfade_capture(SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, const SDL_GPUBlitRegion* source,
                           SDL_Rect placed);
/// Starts holding the kept picture; 0 when refused (hold or fade running, no fresh picture).
int sov_crossfade_hold(void);
/// Asks a running hold to start fading.
void sov_crossfade_release(void);
/// True during a hold.
bool sov_crossfade_holding(void);
/// The texture to draw over this frame with its rectangle and opacity, or nullptr.
SDL_GPUTexture* sov_crossfade_overlay(SDL_Rect* placed, float* alpha);
/// Frees the kept picture and goes back to idle.
void sov_crossfade_shutdown(SDL_GPUDevice* device);
/// Replaces the millisecond clock (nullptr: SDL's tick counter); for tests.
void sov_crossfade_set_clock(std::uint64_t (*now_ms)(void));
