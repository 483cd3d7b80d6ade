// Start-up, per-frame presentation and shutdown of the graphics layer, as the host runtime drives
// them.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/diagnostics.h"
#include "core/game_loop.h"
#include "gpu/gpu_boundary.h"
#include "gpu/gpu_draw.h"
#include "gpu/gpu_platform.h"
#include "libetc.h"
#include "libgpu.h"
#include "ruze/video_clock.h"
#include "ruze/vsync.h"

namespace {

// The launcher starts the game with this set: it reports the failure itself.
bool ErrorDialogSuppressed() {
    const char* value = std::getenv("SOV_NO_ERROR_DIALOG");
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

void ReportFailure() {
    const std::string error = SDL_GetError();
    std::fprintf(stderr, "[sov-native] GPU backend initialization failed.\n");
    sov_native_diagnostics_describe_graphics_failure(error.c_str());
    if (ErrorDialogSuppressed()) return;
    std::string text =
        "The game could not start its graphics.\n\nIt needs a graphics card and driver that support Direct3D 12. "
        "Updating your graphics driver usually fixes this.\n\nDetails: " +
        error;
    if (text.size() > 1023) text.resize(1023);
    if (!SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Song of Veyl Native", text.c_str(), nullptr)) {
        std::fprintf(stderr, "[sov-native] Couldn't show the graphics error: %s\n", SDL_GetError());
    }
}

}  // namespace

int sov_native_gpu_init(void) {
    if (!InitPlatform()) {
        ReportFailure();
        return -1;
    }
    ResetGraph(0);
    SetVideoMode(0);
    DISPENV display;
    DRAWENV drawing;
    SetDefDispEnv(&display, 0, 0, 320, 240);
    SetDefDrawEnv(&drawing, 0, 0, 320, 240);
    drawing.dtd = 0;
    RECT vram{0, 0, 1024, 512};
    ClearImage(&vram, 0, 0, 0);
    DrawSync(0);
    PutDispEnv(&display);
    PutDrawEnv(&drawing);
    SetDispMask(1);
    return 0;
}

void sov_native_gpu_present(void) {
    // A replay recorded under the legacy timing paces itself through the library's VSync.
    if (Ruze_LegacyVSyncReplayProfileActive()) {
        VSync(0);
    } else {
        Ruze_VideoVSync(0);
    }
    sov_native_frame_done();
}

void sov_native_gpu_shutdown(void) { ResetPlatform(); }
