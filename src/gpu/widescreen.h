#pragma once
// The 426 × 240 wide frame of the screens that support it, and the HD movie layer drawn over the
// game's picture.
#include <SDL3/SDL.h>

#include <cstdint>

/// Pixels the wide frame adds on each side: 426 = 320 + 2 × 53.
constexpr int SOV_WIDESCREEN_MARGIN = 53;

/// Stores the widescreen option (non-zero as 1); returns it.
int sov_native_widescreen_set_enabled(int enabled);
/// The widescreen option.
int sov_native_widescreen_enabled(void);
/// Decides whether this frame runs wide; the margin (53) or 0.
int sov_native_widescreen_begin_frame(int wide);
/// The widescreen margin in pixels on each side: 53 while the wide frame is active, else 0.
int sov_native_widescreen_margin(void);
/// Ends the wide frame when it is active.
void sov_native_widescreen_reset(void);
/// Moves the x of edge vertices (x ≤ 0 or x ≥ 320) outwards by the margin while the frame is wide.
void sov_native_widescreen_stretch(std::uint32_t* words, int points, int stride);

/// Starts the movie layer at width × height; 0, or -1 for a zero size or no memory.
int sov_hd_movie_begin(int width, int height);
/// Copies one RGBA frame (top row first) into the layer.
void sov_hd_movie_frame(const void* rgba);
/// Ends the movie layer.
void sov_hd_movie_end(void);
/// True while the movie layer is active.
bool sov_hd_movie_active(void);
/// Draws the movie over the window picture; 1 when drawn.
int sov_hd_movie_present(SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 w, Uint32 h);
/// Frees the movie's GPU texture and upload buffer.
void sov_hd_movie_release(SDL_GPUDevice* device);
/// The 16:9 movie rectangle inside the game frame fitted into the window.
void sov_hd_movie_fit(int window_w, int window_h, int wide, SDL_Rect* rect);
