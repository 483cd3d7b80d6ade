// Graphics services that are not built yet: the rest of the game's GPU start-up, the presentation
// modes and filters, and the widescreen and HD movie layers. The frame is shown with a plain
// nearest-neighbour scale until the presentation modes exist.
#include <cstdio>
#include <cstring>

#include "core/pending.h"
#include "core/game_loop.h"
#include "gpu/crossfade.h"
#include "gpu/draw_labels.h"
#include "gpu/gpu_boundary.h"
#include "gpu/gpu_draw.h"
#include "gpu/gpu_platform.h"
#include "gpu/graphics_calls.h"
#include "gpu/present_modes.h"
#include "gpu/widescreen.h"
#include "ruze/video_clock.h"

SovPresentation g_presentation{};

namespace {

// SOV_NO_ERROR_DIALOG set, not empty and not exactly "0" (the launcher sets it).
bool ErrorDialogSuppressed() {
    const char* v = SDL_getenv("SOV_NO_ERROR_DIALOG");
    return v != nullptr && v[0] != '\0' && std::strcmp(v, "0") != 0;
}

}  // namespace

int sov_native_gpu_init(void) {
    if (InitPlatform()) {
        sov_native_not_built("the GPU start-up sequence");
        return 0;
    }
    std::fputs("[sov-native] GPU backend initialization failed.\n", stderr);
    if (ErrorDialogSuppressed()) return -1;
    char text[1024];
    std::snprintf(text, sizeof text,
                  "The game could not start its graphics.\n\nIt needs a graphics card and driver that support "
                  "Direct3D 12. Updating your graphics driver usually fixes this.\n\nDetails: %s",
                  SDL_GetError());
    if (!SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Song of Veyl Native", text, nullptr))
        std::fprintf(stderr, "[sov-native] Couldn't show the graphics error: %s\n", SDL_GetError());
    return -1;
}

void sov_native_gpu_shutdown(void) { ResetPlatform(); }
void sov_native_draw_labels_next_frame(void) {}
void sov_native_draw_labels_clear(void) {}
int sov_draw_fade(std::uint32_t*, int, int, int, int, int) { return 0; }

int sov_native_widescreen_margin(void) { return 0; }
void sov_native_widescreen_reset(void) {}

int sov_graphics_wait(int) { return 0; }
int sov_graphics_copy(RECT*, int, int) {
    sov_native_not_built("the graphics calls");
    return 0;
}
int sov_graphics_fill(RECT*, int, int, int) {
    sov_native_not_built("the graphics calls");
    return 0;
}
void sov_graphics_show(int) {}
DISPENV* sov_graphics_default_display(DISPENV* display, int, int, int, int) {
    sov_native_not_built("the graphics calls");
    return display;
}
DRAWENV* sov_graphics_default_drawing(DRAWENV* drawing, int, int, int, int) {
    sov_native_not_built("the graphics calls");
    return drawing;
}
void* sov_graphics_clear_list(void* list, int) {
    sov_native_not_built("the graphics calls");
    return list;
}

bool sov_present_event(SovPresentation*, const SDL_Event*) { return false; }
void sov_present_apply_resolution(SovPresentation*, int (*)(int), int (*)(void)) {}
void sov_present_request_resolution(SovPresentation* state, int resolution) {
    if (resolution != state->resolution) sov_native_not_built("the internal resolution choice");
}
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
void sov_native_gpu_present(void) {
    sov_native_not_built("the frame presentation");
    Ruze_VideoVSync(0);
    sov_native_frame_done();
}
int sov_native_widescreen_enabled(void) { return 0; }
int sov_native_widescreen_begin_frame(int) { return 0; }
int sov_crossfade_hold(void) { return 0; }
void sov_crossfade_release(void) {}
