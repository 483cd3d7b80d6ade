#pragma once
// The SDL side of the graphics layer: the window and its event pump, the video layout of the
// displayed framebuffers and their canvases, and the presentation of each frame.
#include <SDL3/SDL.h>

#include <atomic>
#include <cstdint>

#include "gpu/gpu_draw.h"

using SovOverlayEventCb = void (*)(const SDL_Event* event);
using SovOverlayFrameCb = void (*)(void);
using SovOverlayRenderCb = void (*)(SDL_GPUCommandBuffer* cmd, SDL_GPURenderPass* pass);
using SovOverlayInitCb = void (*)(SDL_Window* window, SDL_GPUDevice* device);
using SovOverlayDestroyCb = void (*)(void);

/// The window and what the event pump keeps.
struct SovPlatform {
    SDL_Window* sdl3_window;
    bool swapchain_ok;
    bool event_watch_installed;
    char window_title[256];
    int wnd_w, wnd_h;  // window size in pixels
    bool is_fullscreen;
    bool is_window_visible;
    void (*quit_hook)(void);
    SovOverlayEventCb overlay_event;
    SovOverlayFrameCb overlay_frame;
    SovOverlayRenderCb overlay_render;
    SovOverlayInitCb overlay_init;
    SovOverlayDestroyCb overlay_destroy;
};

extern SovPlatform g_platform;
extern std::atomic<int> g_resume_audio_on_foreground;
extern std::atomic<int> g_menu_resume_audio;
extern std::atomic<int> g_menu_pause_active;

// Window, device and event pump.
void ResetPlatform(void);
void PollEvents(void);
void PollEventsOnce(void);
bool Sdl3Common_AppEventWatch(void* userdata, SDL_Event* event);
void Ruze_SetTitle(const char* text);
void SetFullScreen(bool on);
/// Chooses between the driver's vertical sync and the frame limiter.
void ConfigureVSync(double target_fps);
SovOverlayEventCb Ruze_OverlayEvent_SDL3(SovOverlayEventCb cb);
SovOverlayFrameCb Ruze_OverlayFrameCB(SovOverlayFrameCb cb);
SovOverlayRenderCb Ruze_OverlayRender_SDL3GPU(SovOverlayRenderCb cb);
SovOverlayInitCb Ruze_OverlayInit_SDL3GPU(SovOverlayInitCb cb);
SovOverlayDestroyCb Ruze_OverlayDestroyCB(SovOverlayDestroyCb cb);

// Settings menu's view of the display.
int sov_native_display_filter(void);
int sov_native_display_resolution(void);
bool sov_native_display_fullscreen(void);
bool sov_native_display_pending(void);
const char* sov_native_display_error(void);
void sov_native_display_set(int filter, int resolution, bool fullscreen);

// Video layout.
struct RuzeSize {
    std::int32_t w, h;
};
/// End exclusive.
struct RuzeRect {
    std::int32_t sx, sy, ex, ey;
};
enum RuzeAnchor { RUZE_ANCHOR_CENTER = 0, RUZE_ANCHOR_LEFT = 1, RUZE_ANCHOR_TOP = 2, RUZE_ANCHOR_TOP_LEFT = 3 };
enum RuzeAspectMode { RUZE_ASPECT_DISPLAY = 0, RUZE_ASPECT_PIXEL = 1 };

struct VideoLayout {
    bool native;
    RuzeSize fb;
    RuzeSize canvas;
    RuzeRect screen;   // the canvas in framebuffer coordinates
    RuzeRect present;  // the picture in display pixels
};

struct FbOrigin {
    int x, y;
};

/// Marks a canvas that was not set up.
constexpr int kCanvasUnset = static_cast<int>(0x80000000u);

/// The display settings, the displayed framebuffers and their canvases, and the presented picture.
struct SovVideo {
    FbOrigin display_area;
    RuzeSize display_size{256, 240};
    RuzeSize fb_size{256, 240};
    bool display_rgb24;
    bool disp_on;
    int set_disp_horiz = 256;
    RuzeSize res_request;
    RuzeSize simulated_display;
    int video_anchor;
    int aspect_mode;
    FbOrigin fb_origins[2];
    int fb_origin_count;
    int fb_last_index;
    SDL_GPUTexture* canvas_tex[2];
    SovGpuRect canvas_dirty[2];
    FbOrigin canvas_shift[2]{{kCanvasUnset, 0}, {kCanvasUnset, 0}};
    RuzeSize canvas_size;
    int canvas_res;
    bool shown_once;
    // Presentation.
    SDL_GPUTexture* rgb24_texture;
    bool rgb24_valid;
    bool debug_show_vram;
    SDL_GPUFence* frame_fences[2];
    int frame_fence_idx;
};

extern SovVideo g_video;

/// Puts the display state back to its start (256 × 240, display off, no request, no canvases).
void sov_video_reset_state(void);
VideoLayout ResolveVideoLayout(void);
int Ruze_VideoSetResolution(RuzeSize size);
int Ruze_VideoSimulateDisplay(RuzeSize size);
RuzeSize Ruze_VideoGetDisplaySize(void);
RuzeRect Ruze_VideoGetDrawArea(void);
int Ruze_VideoSetAnchor(int anchor);
int Ruze_VideoGetAnchor(void);
int Ruze_VideoSetAspectMode(int mode);
int Ruze_VideoGetAspectMode(void);
void Draw_DisplayEnable(int on);
void Draw_DisplayArea(int x, int y);
void Draw_DisplayHorizontalRange(int start, int end);
void Draw_SetDisplayMode(std::uint32_t mode);
void ApplyDisplayPendingChanges(void);
/// Carries a VRAM rectangle onto framebuffer i's canvas (edge extension); false when it reaches
/// nothing. The result is in canvas pixels (before the internal resolution).
bool sov_video_extend_to_canvas(const VideoLayout& layout, int i, SovGpuRect vram_rect, SovGpuRect* out);
/// The framebuffer whose origin equals the display position, or -1.
int sov_video_displayed_framebuffer(void);

// Canvases.
bool PrepareCanvas(const VideoLayout& layout, int index);
void SyncCanvasToVram(int index);
void CopyVramToCanvas(int index, SovGpuRect rect);
void CanvasUploadImage(const VideoLayout& layout, int index, SovGpuRect rect);
/// Writes every canvas back into VRAM, and releases them too when `forget`.
void sov_video_sync_canvases(bool forget);
void sov_video_release_canvases(void);
/// The framebuffer whose area holds (x, y); the first one is registered there when none is known.
int sov_video_framebuffer_at(int x, int y);
/// Framebuffer i's area in VRAM.
SovGpuRect sov_video_framebuffer_rect(int i);
/// Writes back the canvases whose drawn area meets the rectangle.
void sov_video_sync_canvases_meeting(SovGpuRect rect);
bool sov_video_canvas_dirty_meets(SovGpuRect rect);
/// Fills every framebuffer canvas the VRAM rectangle meets, extended to the canvas edges.
void sov_video_fill_canvases(const VideoLayout& layout, SovGpuRect rect, std::uint8_t r, std::uint8_t g, std::uint8_t b);
/// Copies a VRAM rectangle into every canvas of a framebuffer it meets.
void sov_video_copy_to_canvases(SovGpuRect rect);
/// Uploads the rectangle in the upload buffer into every canvas it meets but `except`.
void sov_video_upload_to_canvases(const VideoLayout& layout, SovGpuRect rect, int except);
/// Records that the batch drew into canvas i within the VRAM clip rectangle.
void sov_video_canvas_drawn(int i, SovGpuRect vram_clip);
std::uint8_t* Ruze_VideoAllocCapturedFrame(int* w, int* h);
std::uint8_t* AllocRgb24Region(int x, int y, int w, int h);

// Presentation.
void PlatformBackend_Present(void);
SovGpuRect FitGameToWindow(double game_aspect, SovGpuRect window);
SovGpuRect GetCanvasPresentRect(const VideoLayout& layout, int window_w, int window_h);
bool WidescreenView(const VideoLayout& layout, SovGpuRect* view, double* aspect);
/// Releases the presentation's fences and 24-bit picture.
void sov_present_backend_release(void);
