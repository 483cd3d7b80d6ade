#pragma once
// The presentation modes with their scaling filters, the internal resolution requests and the HD
// movie layer as the frame presentation calls them.
#include <SDL3/SDL.h>

#include "gpu/widescreen.h"

/// The xBR upscaling pass.
struct SovXbr {
    SDL_GPUGraphicsPipeline* pipeline;
    SDL_GPUSampler* sampler;
    SDL_GPUTexture* output;
    Uint32 width, height;
    bool failed;  // not tried again until the presentation is released
};

/// The presentation state: the scaling mode, the internal resolution choice and its request, the
/// scaling textures, and the menu's backdrop: the game's last frame, kept while the menu is open and
/// shown softened.
struct SovPresentation {
    int mode;  // 0 Sharp, 1 Integer, 2 Smooth, 3 xBR
    int resolution;  // requested index: 0 (1×), 1 (2×), 2 (4×)
    Uint32 applied_resolution;  // factor in force; 0 before the first application
    bool resolution_pending;
    char resolution_error[128];
    SovXbr xbr;
    SDL_GPUTexture* stage;
    Uint32 stage_w, stage_h;
    bool soften;
    SDL_GPUTexture* soft[4];
    Uint32 soft_w[4], soft_h[4];
    bool backdrop_kept;
    SDL_GPUTexture* backdrop;  // the kept frame, as its source pixels
    Uint32 backdrop_w, backdrop_h, backdrop_tw, backdrop_th;
    double backdrop_aspect;  // of the rectangle the frame took; 0: nothing was shown
    int backdrop_scale;      // source pixels per console pixel
};

constexpr int SOV_PRESENT_SHARP = 0;
constexpr int SOV_PRESENT_INTEGER = 1;
constexpr int SOV_PRESENT_SMOOTH = 2;
constexpr int SOV_PRESENT_XBR = 3;

/// "Sharp", "Integer", "Smooth" or "xBR"; "Sharp" for anything else.
const char* sov_present_name(int mode);
/// Hands a resolution choice (0-2) to the state; it is applied at the next present.
void sov_present_request_resolution(SovPresentation* state, int resolution);
/// True while a request waits or nothing was applied yet.
bool sov_present_resolution_pending(const SovPresentation* state);
/// Handles F5 (next mode) and F7 (next resolution); true when the event was used.
bool sov_present_event(SovPresentation* state, const SDL_Event* event);
/// Applies a pending resolution request through the library's setter and getter.
void sov_present_apply_resolution(SovPresentation* state, int (*set)(int), int (*get)(void));
/// The Integer mode's picture inside `fitted`; false when no whole factor fits.
bool sov_present_integer_rect(int source_w, int source_h, double aspect, SDL_Rect fitted, SDL_Rect* output);
/// Draws `source` of the game picture into `fitted` on the target with the state's mode.
void sov_present_blit(SovPresentation* state, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd,
                      const SDL_GPUBlitRegion* source, SDL_GPUTexture* target, SDL_Rect fitted, double aspect,
                      int source_scale);
/// Makes sure the staging texture exists at w × h.
bool sov_present_stage(SovPresentation* state, SDL_GPUDevice* device, Uint32 w, Uint32 h);
/// Keeps the game's frame as the menu's backdrop: `source` (null when nothing is shown), which was
/// presented in `placed`, `source_scale` of its pixels to a console pixel.
void sov_present_keep_backdrop(SovPresentation* state, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd,
                               const SDL_GPUBlitRegion* source, SDL_Rect placed, int source_scale);
/// Draws the kept backdrop softened, at its frame's aspect as large as fits the `window` rectangle of
/// the target, black around it.
void sov_present_draw_backdrop(SovPresentation* state, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd,
                               SDL_GPUTexture* target, SDL_Rect window);
/// Releases the state's GPU resources and forgets the applied resolution.
void sov_present_release(SovPresentation* state, SDL_GPUDevice* device);
/// Renders the xBR upscale of `source` (source_w × source_h) into the pass's output texture.
bool sov_xbr_draw(SovXbr* xbr, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* source,
                  Uint32 source_w, Uint32 source_h, Uint32 width, Uint32 height);
/// Frees the xBR pass and clears its state.
void sov_xbr_release(SovXbr* xbr, SDL_GPUDevice* device);
/// A 2-D RGBA8 texture usable for sampling and as a colour target, or nullptr.
SDL_GPUTexture* sov_present_texture(SDL_GPUDevice* device, Uint32 w, Uint32 h);
/// A blit with the given filter; `clear` first clears the target to opaque black.
void sov_present_copy(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* source, SDL_Rect from, SDL_GPUTexture* target,
                      SDL_Rect to, SDL_GPUFilter filter, bool clear);

/// The one presentation state.
extern SovPresentation g_presentation;
