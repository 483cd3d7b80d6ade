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
    const std::string text = sov_native_gpu_failure_text(error.c_str());
    if (!SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Song of Veyl Native", text.c_str(), nullptr)) {
        std::fprintf(stderr, "[sov-native] Couldn't show the graphics error: %s\n", SDL_GetError());
    }
}

// What the player's system needs, in the launcher's words for the same failure: SDL's GPU layer
// runs on Direct3D 12 on Windows, Metal on macOS and Vulkan elsewhere.
#if defined(_WIN32)
constexpr const char* kNeeds =
    "It needs a graphics card and driver that support Direct3D 12. Updating your graphics driver usually fixes this.";
#elif defined(__APPLE__)
constexpr const char* kNeeds = "It needs Metal, which every Apple Silicon Mac has.";
#else
constexpr const char* kNeeds =
    "It needs a graphics card and driver that support Vulkan. Updating your graphics driver usually fixes this.";
#endif
// A message box takes at most this many bytes of text.
constexpr std::size_t kMaxText = 1023;

}  // namespace

std::string sov_native_gpu_failure_text(const char* details) {
    std::string text = std::string("The game could not start its graphics.\n\n") + kNeeds + "\n\nDetails: " +
                       (details != nullptr ? details : "");
    if (text.size() <= kMaxText) return text;
    // Cut before a character that would not fit whole.
    std::size_t end = kMaxText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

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
