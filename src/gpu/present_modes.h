#pragma once
// The presentation modes, the internal resolution requests and the HD movie layer as the frame
// presentation calls them.
#include <SDL3/SDL.h>

#include "gpu/widescreen.h"

/// The presentation state: the mode (0-3), the resolution choice and its request, and the
/// softened picture behind the menu.
struct SovPresentation {
    int mode;
    int resolution;
    bool pending;
    bool soften;
    char error[128];
};

/// Handles the presentation keys; true when the event was used.
bool sov_present_event(SovPresentation* state, const SDL_Event* event);
/// Applies a pending resolution request through the library's setter and getter.
void sov_present_apply_resolution(SovPresentation* state, int (*set)(int), int (*get)(void));
/// Hands a resolution choice to the state; it is applied at the next present.
void sov_present_request_resolution(SovPresentation* state, int resolution);
/// Draws `source` of the game picture into `fitted` on the target with the state's mode.
void sov_present_blit(SovPresentation* state, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd,
                      const SDL_GPUBlitRegion* source, SDL_GPUTexture* target, SDL_Rect fitted, double aspect,
                      int source_scale);
/// Releases the state's GPU resources.
void sov_present_release(SovPresentation* state, SDL_GPUDevice* device);
/// Draws the HD movie layer over the game picture.
void sov_hd_movie_present(SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 w, Uint32 h);

/// The one presentation state.
extern SovPresentation g_presentation;
