// The game window and the GPU device: start-up, shutdown, full screen, the title, and the choice
// between the driver's vertical sync and the frame limiter.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/gpu_boundary.h"
#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"
#include "ruze/gpu.h"
#include "ruze/log.h"
#include "ruze/os.h"
#include "ruze/video_clock.h"
#include "settings/settings_menu.h"

// Opens and closes the SDL video subsystem, the GPU device and the window, and decides whether
// frames are paced by the swapchain or by the frame limiter. InitPlatform builds everything in
// dependency order, and QuitPlatform takes it down again, also after a start that broke off
// halfway. Window state lives in g_platform and device state in g_gpu; the flags there decide
// whether a start is attempted and what a shutdown undoes. ConfigureVSync runs once during
// start-up and again whenever the host table's configure entry is called. Overlay callbacks are
// only stored here, so they must be set before InitPlatform for their init to run.
SovPlatform g_platform{nullptr, false, false, "Song of Veyl Native"};
// InitPlatform and QuitPlatform both clear this, so a value left by one run does not carry into
// the next.
std::atomic<int> g_resume_audio_on_foreground{0};
std::atomic<int> g_menu_resume_audio{0};
std::atomic<int> g_menu_pause_active{0};

namespace {

constexpr double kNtscRate = 59.94;
// These are window units, not pixels. On a high-density display the window can hold more pixels,
// which is why ReadWindowSize asks for the pixel size instead of reusing them.
constexpr int kStartWidth = 1280;
constexpr int kStartHeight = 960;

void HostPresent() { PlatformBackend_Present(); }
void HostPump() { PollEvents(); }
void HostConfigure() { ConfigureVSync(Ruze_VideoTargetRate()); }
bool HostStarted() { return g_gpu.is_platform_init_successful; }
// The entries are positional and must follow the field order of RuzeVideoHost. The table is
// static, so its address stays valid after InitPlatform hands it over.
const RuzeVideoHost kHost = {HostPresent, HostPump, HostConfigure, HostStarted};

void ReadWindowSize() {
    if (g_platform.sdl3_window == nullptr) return;
    SDL_GetWindowSizeInPixels(g_platform.sdl3_window, &g_platform.wnd_w, &g_platform.wnd_h);
}

// Leaves `size` untouched when it returns false, so the caller's value survives bad input.
bool ParseDisplaySize(const char* text, RuzeSize* size) {
    if (text == nullptr) return false;
    int w = 0, h = 0;
    char tail = 0;
    // The extra %c catches trailing text: "1920x1080" converts two items and passes, "1920x1080p"
    // converts three and "1920" only one, so both are rejected.
    if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return false;
    *size = RuzeSize{w, h};
    return true;
}

// Present immediately when the window can, else by mailbox, else with vertical sync.
void PresentWithoutDriverPacing() {
    // Needs a window claimed by the device, so callers test swapchain_ok first.
    SDL_GPUDevice* d = g_gpu.device;
    SDL_Window* w = g_platform.sdl3_window;
    // Vertical sync is the fallback because SDL supports it on every claimed window, while the
    // other two modes must be queried.
    SDL_GPUPresentMode mode = SDL_GPU_PRESENTMODE_VSYNC;
    if (SDL_WindowSupportsGPUPresentMode(d, w, SDL_GPU_PRESENTMODE_IMMEDIATE)) {
        mode = SDL_GPU_PRESENTMODE_IMMEDIATE;
    } else if (SDL_WindowSupportsGPUPresentMode(d, w, SDL_GPU_PRESENTMODE_MAILBOX)) {
        mode = SDL_GPU_PRESENTMODE_MAILBOX;
    }
    SDL_SetGPUSwapchainParameters(d, w, SDL_GPU_SWAPCHAINCOMPOSITION_SDR, mode);
}

// The result matters: on false the callers must not report driver pacing, or nothing would hold
// the frame rate.
bool UseDriverVsync() {
    return SDL_SetGPUSwapchainParameters(g_gpu.device, g_platform.sdl3_window, SDL_GPU_SWAPCHAINCOMPOSITION_SDR,
                                         SDL_GPU_PRESENTMODE_VSYNC);
}

// A failed start stays failed: later calls give false without trying again.
bool FailStart() {
    QuitPlatform();
    // Must come after QuitPlatform, which resets the whole of g_gpu and would wipe this flag.
    g_gpu.is_platform_initialized = true;
    return false;
}

}  // namespace

void ConfigureVSync(double target_fps) {
    const bool swapchain = g_platform.swapchain_ok;
    // Becomes true only once the swapchain has accepted vertical sync; without a swapchain it
    // stays false whatever the mode.
    bool driver = false;
    const int mode = Ruze_VideoGetVsyncMode();
    const char* video_driver = SDL_GetCurrentVideoDriver();
    if (mode == RUZE_VSYNC_ON) {
        driver = swapchain && UseDriverVsync();
        RUZE_LOG(RUZE_LOG_INFO, "vsync forced ON (driver VSync)");
    } else if (mode == RUZE_VSYNC_OFF || mode == RUZE_VSYNC_LIMITLESS) {
        if (swapchain) PresentWithoutDriverPacing();
        RUZE_LOG(RUZE_LOG_INFO, mode == RUZE_VSYNC_OFF ? "vsync forced OFF (frame limiter)"
                                                       : "vsync forced OFF, internal frame limiter disabled");
    } else if (video_driver != nullptr && std::strcmp(video_driver, "offscreen") == 0) {
        if (swapchain) PresentWithoutDriverPacing();
        RUZE_LOG(RUZE_LOG_INFO, "offscreen video, use frame limiter");
    } else {
        SDL_DisplayID display = g_platform.sdl3_window ? SDL_GetDisplayForWindow(g_platform.sdl3_window) : 0;
        if (display == 0) display = SDL_GetPrimaryDisplay();
        const SDL_DisplayMode* current = display ? SDL_GetCurrentDisplayMode(display) : nullptr;
        // An unknown refresh rate counts as 60 Hz, which lies within the tolerance of the 59.94
        // start-up target and so selects driver sync.
        const double refresh = current != nullptr && current->refresh_rate > 0 ? current->refresh_rate : 60.0;
        // Compares frame times, allowing 5% of the target's. At 59.94 a frame lasts 16.68 ms and
        // the margin is 0.83 ms: a 60 Hz monitor is 0.02 ms off and matches, a 75 Hz one is 3.35
        // ms off and does not. UseDriverVsync stands last because it changes the swapchain; if it
        // is refused, the limiter branch takes over.
        if (std::fabs(1.0 / refresh - 1.0 / target_fps) < 0.05 * (1.0 / target_fps) && swapchain && UseDriverVsync()) {
            driver = true;
            RUZE_LOG(RUZE_LOG_INFO, "detected %.2f Hz monitor, use driver VSync", refresh);
        } else {
            if (swapchain) PresentWithoutDriverPacing();
            RUZE_LOG(RUZE_LOG_INFO, "detected %.2f Hz monitor but targeting %.2f, use frame limiter", refresh, target_fps);
        }
    }
    Ruze_VideoSetDriverVsync(driver);
}

bool InitPlatform(void) {
    // Repeated calls return the first outcome. Only QuitPlatform clears both flags and so allows a
    // new attempt.
    if (g_gpu.is_platform_initialized) return g_gpu.is_platform_init_successful;
    g_gpu.is_platform_initialized = true;
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_Init: %s", SDL_GetError());
        return FailStart();
    }
    // The shipped device is made for compiled shader programs of one kind only; here that kind is
    // SPIR-V, which selects Vulkan.
    g_gpu.device = SDL_CreateGPUDevice(SDL_GPU_SHADERFORMAT_SPIRV, false, nullptr);
    if (g_gpu.device == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUDevice: %s", SDL_GetError());
        return FailStart();
    }
    RUZE_LOG(RUZE_LOG_INFO, "SDL_GPU with driver %s", SDL_GetGPUDeviceDriver(g_gpu.device));
    g_platform.sdl3_window = SDL_CreateWindow(g_platform.window_title, kStartWidth, kStartHeight,
                                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY);
    if (g_platform.sdl3_window == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateWindow: %s", SDL_GetError());
        return FailStart();
    }
    // Failing to claim the window is not fatal: the start goes on, and swapchain_ok keeps later
    // code away from swapchain calls.
    g_platform.swapchain_ok = SDL_ClaimWindowForGPUDevice(g_gpu.device, g_platform.sdl3_window);
    if (!g_platform.swapchain_ok) RUZE_LOG(RUZE_LOG_WARN, "no swapchain, presentation disabled: %s", SDL_GetError());
    ReadWindowSize();
    g_gpu.internal_res = 1;
    g_gpu.set_internal_res = 1;
    if (!sov_gpu_create_resources()) return FailStart();
    sov_gpu_batch_reset_state();
    sov_gpu_install_backend();

    // Ends the pause that QuitPlatform begins, so a restart after a shutdown does not stay paused.
    Ruze_VideoPauseEnd(RUZE_VIDEO_PAUSE_APP);
    Ruze_VideoRestartFrameTiming();
    Ruze_VideoClearFlags();
    g_resume_audio_on_foreground.store(0);
    // The flag prevents a second registration; QuitPlatform removes the watch and clears it.
    if (!g_platform.event_watch_installed) {
        g_platform.event_watch_installed = SDL_AddEventWatch(Sdl3Common_AppEventWatch, nullptr);
        if (!g_platform.event_watch_installed)
            RUZE_LOG(RUZE_LOG_WARN, "failed to install SDL lifecycle event watch: %s", SDL_GetError());
    }
    Ruze_VideoSetHost(&kHost);
    Cadence_Configure(kNtscRate, Ruze_VideoClockLines());
    Ruze_VideoSetTargetRate(kNtscRate);
    ConfigureVSync(kNtscRate);
    // Set before the overlay and the menu are initialised, since QuitPlatform tears those two down
    // only when it is true. Until this line HostStarted reports false.
    g_gpu.is_platform_init_successful = true;
    // The program's own stops end the process through exit; the driver's workers may still be
    // compiling the last frame's shaders, so the device is released and idle first, as at a quit.
    Ruze_OsSetExitHook(QuitPlatform);

    RuzeSize simulated{};
    if (ParseDisplaySize(SDL_getenv("RUZE_VIDEO_DISPLAY"), &simulated)) Ruze_VideoSimulateDisplay(simulated);
    if (g_platform.overlay_init) g_platform.overlay_init(g_platform.sdl3_window, g_gpu.device);
    // With no swapchain there is no format to query, so the menu gets a plain 8-bit RGBA one.
    const SDL_GPUTextureFormat format = g_platform.swapchain_ok
                                            ? SDL_GetGPUSwapchainTextureFormat(g_gpu.device, g_platform.sdl3_window)
                                            : SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    sov_native_menu_init(g_platform.sdl3_window, g_gpu.device, format);
    return true;
}

// Works from any stage of a start, because each handle or flag is tested before its part is
// undone. The title, the overlay callbacks and the quit hook stay in g_platform for a later start.
void QuitPlatform(void) {
    // Dropped first, so that an exit during or after the shutdown does not run it again.
    Ruze_OsSetExitHook(nullptr);
    Ruze_VideoPauseBegin(RUZE_VIDEO_PAUSE_APP);
    if (g_platform.event_watch_installed) SDL_RemoveEventWatch(Sdl3Common_AppEventWatch, nullptr);
    g_platform.event_watch_installed = false;
    Ruze_VideoSetBackground(false);
    g_resume_audio_on_foreground.store(0);
    // The menu and overlay were given the window and device, so they go while both still exist.
    if (g_gpu.is_platform_init_successful) {
        sov_native_menu_destroy();
        if (g_platform.overlay_destroy) g_platform.overlay_destroy();
    }
    Ruze_VideoSetHost(nullptr);
    if (g_gpu.device != nullptr) {
        // The GPU must have finished with the resources before the calls below release them.
        sov_gpu_submit_and_wait();
        sov_present_backend_release();
        sov_present_release(&g_presentation, g_gpu.device);
        sov_video_release_canvases();
        sov_gpu_release_resources();
        // The window has to leave the device while both are alive; destroying either first would
        // make this call invalid.
        if (g_platform.swapchain_ok) SDL_ReleaseWindowFromGPUDevice(g_gpu.device, g_platform.sdl3_window);
        SDL_DestroyGPUDevice(g_gpu.device);
    }
    if (g_platform.sdl3_window != nullptr) SDL_DestroyWindow(g_platform.sdl3_window);
    g_platform.sdl3_window = nullptr;
    g_platform.swapchain_ok = false;
    g_platform.is_window_visible = false;
    g_platform.is_fullscreen = false;
    g_video.shown_once = false;
    Ruze_GpuSetDrawBackend(nullptr);
    // Clears both start flags, so the next InitPlatform begins afresh.
    g_gpu = SovGpuDevice{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Puts the texture page mode and the internal resolution back before the teardown. As QuitPlatform
// clears the start flags, this also lifts a failed start.
void ResetPlatform(void) {
    Draw_SetTexpageMode(0xE1000000u);
    Ruze_VideoSetInternalResolution(1);
    QuitPlatform();
}

void Ruze_SetTitle(const char* text) {
    // Longer titles are cut to the buffer and null becomes an empty title. Before the window
    // exists the text is only stored, and InitPlatform uses it when creating the window.
    std::snprintf(g_platform.window_title, sizeof g_platform.window_title, "%s", text ? text : "");
    if (g_platform.sdl3_window != nullptr) SDL_SetWindowTitle(g_platform.sdl3_window, g_platform.window_title);
}

void SetFullScreen(bool on) {
    SDL_Window* window = g_platform.sdl3_window;
    // A request made before the window exists is dropped, not remembered.
    if (window == nullptr || on == g_platform.is_fullscreen) return;
    if (on) {
        SDL_DisplayID display = SDL_GetDisplayForWindow(window);
        if (display == 0) display = SDL_GetPrimaryDisplay();
        const SDL_DisplayMode* desktop = display ? SDL_GetDesktopDisplayMode(display) : nullptr;
        SDL_DisplayMode closest{};
        // Looks for an exclusive mode nearest to the desktop's size and rate; a null mode makes
        // SDL use borderless desktop full screen instead.
        bool exclusive = desktop != nullptr &&
                         SDL_GetClosestFullscreenDisplayMode(display, desktop->w, desktop->h, desktop->refresh_rate,
                                                             true, &closest);
        if (!SDL_SetWindowFullscreenMode(window, exclusive ? &closest : nullptr)) exclusive = false;
        if (!SDL_SetWindowFullscreen(window, true)) {
            RUZE_LOG(RUZE_LOG_WARN, "failed to enter fullscreen: %s", SDL_GetError());
            // is_fullscreen is still false here, so a later call tries again.
            return;
        }
        g_platform.is_fullscreen = true;
        RUZE_LOG(RUZE_LOG_INFO, "entered %s fullscreen", exclusive ? "exclusive" : "borderless desktop");
    } else {
        SDL_SetWindowFullscreen(window, false);
        g_platform.is_fullscreen = false;
        RUZE_LOG(RUZE_LOG_INFO, "returned to windowed mode");
    }
    // SDL may apply window changes asynchronously. Waiting here lets ReadWindowSize see the new
    // size rather than the old one.
    SDL_SyncWindow(window);
    ReadWindowSize();
}

namespace {

// Each overlay slot holds one callback; setting one gives back the previous.
template <typename Callback>
Callback Replace(Callback& slot, Callback cb) {
    const Callback previous = slot;
    slot = cb;
    return previous;
}

}  // namespace

// The previous callback is returned so that a caller can chain to it or restore it later.
SovOverlayEventCb Ruze_OverlayEvent_SDL3(SovOverlayEventCb cb) { return Replace(g_platform.overlay_event, cb); }
SovOverlayFrameCb Ruze_OverlayFrameCB(SovOverlayFrameCb cb) { return Replace(g_platform.overlay_frame, cb); }
SovOverlayRenderCb Ruze_OverlayRender_SDL3GPU(SovOverlayRenderCb cb) { return Replace(g_platform.overlay_render, cb); }
SovOverlayInitCb Ruze_OverlayInit_SDL3GPU(SovOverlayInitCb cb) { return Replace(g_platform.overlay_init, cb); }
SovOverlayDestroyCb Ruze_OverlayDestroyCB(SovOverlayDestroyCb cb) { return Replace(g_platform.overlay_destroy, cb); }

bool sov_native_gpu_quit_requested(void) { return Ruze_QuitRequested(); }
void sov_native_ruze_set_quit_hook(void (*hook)(void)) { g_platform.quit_hook = hook; }
void (*sov_native_ruze_quit_hook(void))(void) { return g_platform.quit_hook; }

int sov_native_display_filter(void) { return g_presentation.mode; }
int sov_native_display_resolution(void) { return g_presentation.resolution; }
bool sov_native_display_fullscreen(void) { return g_platform.is_fullscreen; }
bool sov_native_display_pending(void) { return sov_present_resolution_pending(&g_presentation); }
const char* sov_native_display_error(void) { return g_presentation.resolution_error; }
// A filter outside 0 to 3 keeps the current one. The resolution is only requested, and its
// progress shows through the pending and error queries, whereas full screen is switched before
// this returns.
void sov_native_display_set(int filter, int resolution, bool fullscreen) {
    if (filter >= 0 && filter <= 3) g_presentation.mode = filter;
    sov_present_request_resolution(&g_presentation, resolution);
    SetFullScreen(fullscreen);
}
