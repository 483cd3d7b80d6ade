// Graphics services that are not built yet: the presentation modes and filters, and the
// widescreen and HD movie layers. The frame is shown with a plain nearest-neighbour scale until
// the presentation modes exist.
#include "core/pending.h"
#include "gpu/crossfade.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_draw.h"
#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"
#include "gpu/widescreen.h"

// Gives the rest of the renderer neutral answers: the queries return zero, null or false, and most
// of the actions do nothing. Only sov_present_blit draws, by passing its rectangles on to
// BlitRect, and only sov_present_request_resolution looks at the presentation state.
SovPresentation g_presentation{};

void sov_native_draw_labels_next_frame(void) {}
void sov_native_draw_labels_clear(void) {}
int sov_draw_fade(std::uint32_t*, int, int, int, int, int) { return 0; }

const SovDrawLabel* sov_native_draw_label_find(const void*) { return nullptr; }
// Returns 0 without writing through the two pointers, so a caller must not read them after a 0.
int sov_draw_field_room_extent(int, int, int*, int*) { return 0; }
int sov_draw_field_layer_shift(int, int, int, int) { return 0; }

int sov_native_widescreen_margin(void) { return 0; }
void sov_native_widescreen_reset(void) {}

// PollEventsOnce ignores this result, so the event still goes on to the overlay and HandleEvent.
bool sov_present_event(SovPresentation*, const SDL_Event*) { return false; }
void sov_present_apply_resolution(SovPresentation*, int (*)(int), int (*)(void)) {}
// Asking for the resolution already in the state is silent; only a different one is reported.
void sov_present_request_resolution(SovPresentation* state, int resolution) {
    if (resolution != state->resolution) sov_native_not_built("the internal resolution choice");
}
// Uses just the texture and rectangle of the source; its mip level and layer are not passed on.
void sov_present_blit(SovPresentation*, SDL_GPUDevice*, SDL_GPUCommandBuffer* cmd, const SDL_GPUBlitRegion* source,
                      SDL_GPUTexture* target, SDL_Rect fitted, double, int) {
    BlitRect(cmd, source->texture,
             SovGpuRect{static_cast<int>(source->x), static_cast<int>(source->y), static_cast<int>(source->w),
                        static_cast<int>(source->h)},
             target, SovGpuRect{fitted.x, fitted.y, fitted.w, fitted.h}, true);
}
void sov_present_release(SovPresentation*, SDL_GPUDevice*) {}
void sov_hd_movie_present(SDL_GPUDevice*, SDL_GPUCommandBuffer*, SDL_GPUTexture*, Uint32, Uint32) {}
void sov_native_draw_labels_check(const char*, OT_TYPE*) {}
void sov_draw_cards_end(void) {}
int sov_native_widescreen_enabled(void) { return 0; }
int sov_native_widescreen_begin_frame(int) { return 0; }
int sov_crossfade_hold(void) { return 0; }
void sov_crossfade_release(void) {}
