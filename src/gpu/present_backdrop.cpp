// The settings menu's backdrop: the game is paused while the menu is open, so the frame it last
// presented is kept when the menu opens and shown softened behind it. Kept apart from the canvases
// and the VRAM image, it survives what the menu changes (the wide frame, the internal resolution);
// fitted to the window at every present, at the aspect of the rectangle it took, it follows the
// window's size and fullscreen without being squeezed.
#include <algorithm>

#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"

void sov_present_keep_backdrop(SovPresentation* state, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd,
                               const SDL_GPUBlitRegion* source, SDL_Rect placed, int source_scale) {
    state->backdrop_kept = true;
    state->backdrop_aspect = 0.0;
    if (source == nullptr || source->texture == nullptr || source->w == 0 || source->h == 0 || placed.w <= 0 ||
        placed.h <= 0)
        return;
    if (state->backdrop == nullptr || state->backdrop_tw != source->w || state->backdrop_th != source->h) {
        if (state->backdrop != nullptr) SDL_ReleaseGPUTexture(device, state->backdrop);
        state->backdrop = sov_present_texture(device, source->w, source->h);
        state->backdrop_tw = state->backdrop != nullptr ? source->w : 0;
        state->backdrop_th = state->backdrop != nullptr ? source->h : 0;
        if (state->backdrop == nullptr) return;
    }
    sov_present_copy(cmd, source->texture,
                     SDL_Rect{int(source->x), int(source->y), int(source->w), int(source->h)}, state->backdrop,
                     SDL_Rect{0, 0, int(source->w), int(source->h)}, SDL_GPU_FILTER_NEAREST, false);
    state->backdrop_w = source->w;
    state->backdrop_h = source->h;
    state->backdrop_aspect = static_cast<double>(placed.w) / placed.h;
    state->backdrop_scale = std::max(source_scale, 1);
}

void sov_present_draw_backdrop(SovPresentation* state, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd,
                               SDL_GPUTexture* target, SDL_Rect window) {
    SDL_GPUBlitRegion source{};
    source.texture = state->backdrop_aspect > 0.0 ? state->backdrop : nullptr;
    source.w = source.texture != nullptr ? state->backdrop_w : 0;
    source.h = source.texture != nullptr ? state->backdrop_h : 0;
    const SovGpuRect fitted =
        FitGameToWindow(state->backdrop_aspect, SovGpuRect{window.x, window.y, window.w, window.h});
    state->soften = true;
    sov_present_blit(state, device, cmd, &source, target, SDL_Rect{fitted.x, fitted.y, fitted.w, fitted.h},
                     state->backdrop_aspect, state->backdrop_scale);
    state->soften = false;
}
