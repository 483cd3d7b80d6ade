// The video layout: the displayed framebuffer, the canvas that may be larger than it, where the
// framebuffer lies on the canvas and where the picture goes in the display; the GP1 display
// settings; and the two framebuffer origins of the game's double buffering.
#include <algorithm>
#include <cmath>

#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"
#include "ruze/log.h"
#include "ruze/video_clock.h"

// Nearly all display state of this code lives in this one object. ResolveVideoLayout derives the
// whole layout from it at each call and stores nothing, so a setter just changes a field and the
// next call sees it.
SovVideo g_video{};

namespace {

constexpr int kMaxRequest = 8192;
constexpr int kStartWidth = 1280;
constexpr int kStartHeight = 960;
constexpr int kNtscLines = 263;
constexpr int kPalLines = 314;

// Rounds up to a multiple of 8: 426 becomes 432, while 432 stays.
int RoundUp8(int v) { return (v + 7) & ~7; }

// A simulated size wins over the window. The result can be zero in either dimension, and
// ResolveVideoLayout then does without a display.
RuzeSize DisplaySize() {
    if (g_video.simulated_display.w > 0 && g_video.simulated_display.h > 0) return g_video.simulated_display;
    return RuzeSize{g_platform.wnd_w, g_platform.wnd_h};
}

void InvalidateRgb24() { g_video.rgb24_valid = false; }

// Width the framebuffer should appear to have, in units of its own lines, rounded to nearest by
// the + 96. With 240 lines and a range of 256 this gives 240 × 256 / 192 = 320, also for a
// framebuffer 256 pixels wide. The result is at least 1 in this branch because the layout divides
// by it.
int ShownWidth(RuzeSize fb) {
    if (g_video.aspect_mode == RUZE_ASPECT_PIXEL) return fb.w;
    const int horiz = g_video.set_disp_horiz <= 0 ? 256 : g_video.set_disp_horiz;
    const long long product = static_cast<long long>(fb.h) * horiz + 96;
    return product < 192 ? 1 : static_cast<int>(product / 192);
}

// A new or replaced framebuffer starts with its canvas written back and not set up.
void TakeFramebuffer(int i, int x, int y) {
    // Must come first: the slot still holds its old origin, shift and dirty rectangle here, and
    // the lines below overwrite them.
    SyncCanvasToVram(i);
    g_video.canvas_dirty[i] = SovGpuRect{0, 0, 0, 0};
    g_video.canvas_shift[i] = FbOrigin{kCanvasUnset, 0};
    g_video.fb_origins[i] = FbOrigin{x, y};
    g_video.fb_last_index = i;
}

}  // namespace

void sov_video_reset_state(void) {
    // Both releases run before the assignment, which wipes the state along with settings such as
    // the resolution request, anchor and aspect mode.
    sov_present_backend_release();
    sov_video_release_canvases();
    g_video = SovVideo{};
}

// Example with a 320 × 240 framebuffer, range 256, no anchor flags and a 426 × 240 request: k is
// 1, the canvas becomes 432 × 240 and the screen runs from x = -56 to 376. On a 1280 × 960 display
// m is 3, so the picture is 1296 × 720 and is presented from x = -8, y = 120.
VideoLayout ResolveVideoLayout(void) {
    VideoLayout l{};
    // Sizes start at 1 because they serve as divisors below.
    const RuzeSize fb{std::max(g_video.fb_size.w, 1), std::max(g_video.fb_size.h, 1)};
    l.fb = fb;
    RuzeSize picture = fb;
    int g = fb.w, u = fb.h;
    if (g_video.res_request.w > 0 && g_video.res_request.h > 0) {
        l.native = true;
        g = g_video.res_request.w;
        u = g_video.res_request.h;
        const int shown = ShownWidth(fb);
        // Largest whole scale at which the shown picture fits the request, but at least 1. A 1280
        // × 960 request for a 320 × 240 picture gives 4, so the canvas stays 320 × 240 and only
        // the picture grows.
        const int k = std::max(1, std::min(u / fb.h, g / shown));
        l.canvas.h = std::clamp(RoundUp8(u / k), 1, SOV_VRAM_HEIGHT);
        // Converts the requested width back into framebuffer pixels. The 64-bit value is capped
        // before it is narrowed to int, and the canvas is then held within the VRAM size.
        const long long wide = static_cast<long long>(fb.w) * g / (static_cast<long long>(shown) * k);
        l.canvas.w = static_cast<int>(std::clamp<long long>(RoundUp8(static_cast<int>(std::min<long long>(wide, 1 << 20))), 1,
                                                            SOV_VRAM_WIDTH));
        // Undoes the conversion for the rounded canvas, to the nearest pixel: a canvas 256 wide
        // that is shown as 320 gives a picture 320 wide at scale 1.
        const long long pw = (static_cast<long long>(shown) * k * l.canvas.w + fb.w / 2) / fb.w;
        picture = RuzeSize{static_cast<int>(pw), k * l.canvas.h};
    } else {
        l.canvas = fb;
    }
    const int anchor = g_video.video_anchor;
    // The screen rectangle is in framebuffer coordinates, so a larger canvas starts at a negative
    // position. An anchor flag pins that edge to 0 and puts the whole difference on the opposite
    // side. A canvas smaller than the framebuffer crops it instead.
    l.screen.sx = (anchor & RUZE_ANCHOR_LEFT) ? 0 : -((l.canvas.w - fb.w) >> 1);
    l.screen.sy = (anchor & RUZE_ANCHOR_TOP) ? 0 : -((l.canvas.h - fb.h) >> 1);
    l.screen.ex = l.screen.sx + l.canvas.w;
    l.screen.ey = l.screen.sy + l.canvas.h;

    const RuzeSize display = DisplaySize();
    RuzeSize area{g, u};
    if (display.w > 0 && display.h > 0) {
        area = display;
        // Whole-number enlargement is preferred; only a display smaller than the request takes the
        // fractional branches, where the tighter dimension sets the scale. A 320 × 240 picture on
        // 300 × 200 is limited by height and becomes 266 × 200.
        const int m = std::min(display.w / g, display.h / u);
        if (m >= 1) {
            picture = RuzeSize{picture.w * m, picture.h * m};
        } else if (static_cast<long long>(g) * display.h < static_cast<long long>(u) * display.w) {
            picture = RuzeSize{static_cast<int>(static_cast<long long>(picture.w) * display.h / u),
                               static_cast<int>(static_cast<long long>(picture.h) * display.h / u)};
        } else {
            picture = RuzeSize{static_cast<int>(static_cast<long long>(picture.w) * display.w / g),
                               static_cast<int>(static_cast<long long>(picture.h) * display.w / g)};
        }
    }
    // Centres the picture. The offsets turn negative when the rounded-up canvas makes it larger
    // than the area.
    l.present.sx = (area.w - picture.w) / 2;
    l.present.sy = (area.h - picture.h) / 2;
    l.present.ex = l.present.sx + picture.w;
    l.present.ey = l.present.sy + picture.h;
    return l;
}

// 0 × 0 withdraws the request; otherwise both sides must lie in 1 to 8192. A rejected size such as
// 0 × 240 returns -1 and leaves the earlier request in force.
int Ruze_VideoSetResolution(RuzeSize size) {
    const bool clear = size.w == 0 && size.h == 0;
    const bool valid = size.w >= 1 && size.w <= kMaxRequest && size.h >= 1 && size.h <= kMaxRequest;
    if (!clear && !valid) return -1;
    g_video.res_request = clear ? RuzeSize{0, 0} : size;
    return 0;
}

int Ruze_VideoSimulateDisplay(RuzeSize size) {
    const bool clear = size.w == 0 && size.h == 0;
    if (!clear && (size.w <= 0 || size.h <= 0)) return -1;
    g_video.simulated_display = size;
    return 0;
}

// A simulated size returns before the platform is touched; otherwise InitPlatform runs before the
// window size is read.
RuzeSize Ruze_VideoGetDisplaySize(void) {
    if (g_video.simulated_display.w > 0 && g_video.simulated_display.h > 0) return g_video.simulated_display;
    InitPlatform();
    return RuzeSize{g_platform.wnd_w, g_platform.wnd_h};
}

// Reflects a request made just before the call, which the wide frame depends on: it sets its
// resolution and then reads the area back to see whether the margin was granted.
RuzeRect Ruze_VideoGetDrawArea(void) {
    InitPlatform();
    return ResolveVideoLayout().screen;
}

int Ruze_VideoSetAnchor(int anchor) {
    if (anchor < 0 || anchor > RUZE_ANCHOR_TOP_LEFT) return -1;
    g_video.video_anchor = anchor;
    return 0;
}
int Ruze_VideoGetAnchor(void) { return g_video.video_anchor; }

// The mode matters only while a resolution request is set, since ShownWidth is used nowhere else.
int Ruze_VideoSetAspectMode(int mode) {
    if (mode < 0 || mode > RUZE_ASPECT_PIXEL) return -1;
    g_video.aspect_mode = mode;
    return 0;
}
int Ruze_VideoGetAspectMode(void) { return g_video.aspect_mode; }

// Translates a VRAM rectangle into canvas coordinates, stretching edges that reach the framebuffer
// border out to the canvas border. With the screen at -56 to 376, a full 320 × 240 clear covers
// all 432 × 240, while an inner x of 100 just moves to 156. On false, out is left untouched.
bool sov_video_extend_to_canvas(const VideoLayout& layout, int i, SovGpuRect r, SovGpuRect* out) {
    if (i < 0 || i >= g_video.fb_origin_count || r.w <= 0 || r.h <= 0) return false;
    const FbOrigin o = g_video.fb_origins[i];
    int x0 = r.x - o.x, y0 = r.y - o.y, x1 = x0 + r.w, y1 = y0 + r.h;
    if (x1 <= 0 || y1 <= 0 || x0 >= layout.fb.w || y0 >= layout.fb.h) return false;
    if (x0 <= 0) x0 = layout.screen.sx;
    if (y0 <= 0) y0 = layout.screen.sy;
    if (x1 >= layout.fb.w) x1 = layout.screen.ex;
    if (y1 >= layout.fb.h) y1 = layout.screen.ey;
    // Inner edges can still fall outside a canvas that is smaller than the framebuffer, so they
    // are clipped, possibly to nothing.
    x0 = std::max(x0, layout.screen.sx);
    y0 = std::max(y0, layout.screen.sy);
    x1 = std::min(x1, layout.screen.ex);
    y1 = std::min(y1, layout.screen.ey);
    if (x1 <= x0 || y1 <= y0) return false;
    *out = SovGpuRect{x0 - layout.screen.sx, y0 - layout.screen.sy, x1 - x0, y1 - y0};
    return true;
}

int sov_video_displayed_framebuffer(void) {
    for (int i = 0; i < g_video.fb_origin_count; ++i) {
        if (g_video.fb_origins[i].x == g_video.display_area.x && g_video.fb_origins[i].y == g_video.display_area.y) return i;
    }
    return -1;
}

void Draw_DisplayArea(int x, int y) {
    if (x != g_video.display_area.x || y != g_video.display_area.y) InvalidateRgb24();
    g_video.display_area = FbOrigin{x, y};
    // Flushed before any slot changes, so buffered drawing still meets the old framebuffer
    // origins.
    Draw_FlushBuffer();
    if (g_video.fb_origin_count == 0) {
        g_video.fb_origin_count = 1;
        TakeFramebuffer(0, x, y);
        ApplyDisplayPendingChanges();
        return;
    }
    // Flipping between two known origins ends here, and neither canvas is reset.
    const int known = sov_video_displayed_framebuffer();
    if (known >= 0) {
        g_video.fb_last_index = known;
        ApplyDisplayPendingChanges();
        return;
    }
    int slot = 1;
    if (g_video.fb_origin_count == 1) {
        g_video.fb_origin_count = 2;
    } else {
        // With both slots taken, a third origin replaces the one not displayed last.
        slot = 1 - g_video.fb_last_index;
    }
    TakeFramebuffer(slot, x, y);
    ApplyDisplayPendingChanges();
}

void Draw_SetDisplayMode(std::uint32_t mode) {
    const bool pal = (mode & 0x08) != 0;
    if (mode & 0x20) {
        // Interlaced output has no fixed blank rate the clock could keep.
        Ruze_VideoMarkFailed();
    } else {
        Cadence_Configure(pal ? 50.0 : 59.94, pal ? kPalLines : kNtscLines);
    }
    const bool rgb24 = (mode & 0x10) != 0;
    if (mode & 0x80) RUZE_LOG(RUZE_LOG_WARN, "reverse mode not supported");
    static constexpr int kWidths[4] = {256, 320, 512, 640};
    const int w = (mode & 0x40) ? 384 : kWidths[mode & 3];
    const int h = (mode & 0x04) ? 480 : 240;
    // Compared before the new values are stored; afterwards a change could no longer be seen.
    if (rgb24 != g_video.display_rgb24 || w != g_video.display_size.w || h != g_video.display_size.h) InvalidateRgb24();
    g_video.display_rgb24 = rgb24;
    g_video.display_size = RuzeSize{w, h};
    g_video.fb_size = g_video.display_size;
    ApplyDisplayPendingChanges();
    const double rate = pal ? 50.0 : 59.94;
    // Also reached by interlaced modes, which skipped the configuration above; the clock's current
    // line count is kept.
    if (rate != Ruze_VideoTargetRate()) {
        Cadence_Configure(rate, Ruze_VideoClockLines());
        Ruze_VideoSetTargetRate(rate);
        if (g_gpu.is_platform_init_successful) ConfigureVSync(rate);
    }
}

void Draw_DisplayHorizontalRange(int start, int end) {
    // A span of 2560 gives 256. An empty or reversed range gives zero or less, which ShownWidth
    // replaces with 256.
    g_video.set_disp_horiz = (end - start) / 10;
    ApplyDisplayPendingChanges();
}

void Draw_DisplayEnable(int on) {
    g_video.disp_on = on != 0;
    if (g_video.disp_on) ApplyDisplayPendingChanges();
}

void ApplyDisplayPendingChanges(void) {
    if (!InitPlatform()) return;
    ApplyPendingInternalRes();
    // The pending resolution is applied at each call, but the window is set up just once, and not
    // at all without a window.
    if (g_platform.is_window_visible || g_platform.sdl3_window == nullptr) return;
    // The first display setting shows the window at 1280 × 960 pixels.
    float density = SDL_GetWindowPixelDensity(g_platform.sdl3_window);
    // SDL reports failure as 0, which must not become a divisor. Window sizes are in window
    // coordinates, so a density of 2 asks for 640 × 480.
    if (density <= 0.0f) density = 1.0f;
    SDL_SetWindowSize(g_platform.sdl3_window, static_cast<int>(std::lround(kStartWidth / density)),
                      static_cast<int>(std::lround(kStartHeight / density)));
    SDL_ShowWindow(g_platform.sdl3_window);
    // Window changes can be asynchronous; waiting here lets the pixel size read next reflect the
    // new size.
    SDL_SyncWindow(g_platform.sdl3_window);
    SDL_GetWindowSizeInPixels(g_platform.sdl3_window, &g_platform.wnd_w, &g_platform.wnd_h);
    g_platform.is_window_visible = true;
}
