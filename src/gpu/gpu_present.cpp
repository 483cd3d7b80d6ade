// Frame presentation: the displayed framebuffer (its canvas, the VRAM image at native or internal
// resolution, or a picture rebuilt from 24-bit display data) fitted into the window at the game's
// aspect, with the HD movie layer, the settings menu and the overlays on top; then the frame's
// command buffer is submitted.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"
#include "ruze/log.h"
#include "ruze/video_clock.h"
#include "settings/settings_menu.h"

namespace {

// The 4:3 shape of a console television picture. GameAspect yields exactly this when
// set_disp_horiz is 256.
constexpr double kConsoleAspect = 4.0 / 3.0;

// Blit regions are unsigned, so a negative value would wrap to a huge one; it becomes 0 here
// instead. VramPicture relies on this: a display lying past VRAM's edge gives a negative width,
// which arrives as 0 and is then treated as nothing to show.
SDL_GPUBlitRegion Region(SDL_GPUTexture* texture, int x, int y, int w, int h) {
    SDL_GPUBlitRegion r{};
    r.texture = texture;
    r.x = static_cast<Uint32>(std::max(x, 0));
    r.y = static_cast<Uint32>(std::max(y, 0));
    r.w = static_cast<Uint32>(std::max(w, 0));
    r.h = static_cast<Uint32>(std::max(h, 0));
    return r;
}

SDL_Rect ToSdl(SovGpuRect r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// In pixel mode the shape follows the size, so 320x240 gives 1.333 and 512x240 gives 2.133; a zero
// height falls back to 4:3. Otherwise the size is ignored and set_disp_horiz stretches the 4:3
// picture, with 320 giving 320 / 256 * 4 / 3 = 1.667.
double GameAspect(RuzeSize size) {
    if (g_video.aspect_mode == RUZE_ASPECT_PIXEL) {
        return size.h == 0 ? kConsoleAspect : static_cast<double>(size.w) / size.h;
    }
    return g_video.set_disp_horiz / 256.0 * kConsoleAspect;
}

// Rebuilds the picture of a 24-bit display when VRAM or the display changed.
void UpdateRgb24() {
    // sov_video_vram_written clears the flag when a write touches the display. The early returns
    // below leave this test failing, so the next presented frame tries again.
    if (g_video.rgb24_valid && g_video.rgb24_texture != nullptr) return;
    const RuzeSize size = g_video.display_size;
    // This function owns the returned buffer, and each way out below has to free it.
    std::uint8_t* rgb = AllocRgb24Region(g_video.display_area.x, g_video.display_area.y, size.w, size.h);
    if (rgb == nullptr) return;
    if (g_video.rgb24_texture == nullptr) {
        // The texture is as large as VRAM so that it can be kept when the display size changes.
        // The picture fills its top-left corner, which is where VramPicture reads it.
        g_video.rgb24_texture = sov_gpu_texture_create(SDL_GPU_TEXTURETYPE_2D, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT, 1,
                                                       SDL_GPU_TEXTUREUSAGE_SAMPLER);
        if (g_video.rgb24_texture == nullptr) {
            RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUTexture: %s", SDL_GetError());
            std::free(rgb);
            return;
        }
    }
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    auto* out = cmd ? static_cast<std::uint8_t*>(SDL_MapGPUTransferBuffer(g_gpu.device, g_gpu.tex_upload_transfer, true))
                    : nullptr;
    if (out == nullptr) {
        std::free(rgb);
        return;
    }
    const int n = size.w * size.h;
    // Widens three bytes to four with an opaque alpha: pixel 2 is read from bytes 6 to 8 and
    // written to bytes 8 to 11.
    for (int i = 0; i < n; ++i) {
        out[i * 4] = rgb[i * 3];
        out[i * 4 + 1] = rgb[i * 3 + 1];
        out[i * 4 + 2] = rgb[i * 3 + 2];
        out[i * 4 + 3] = 255;
    }
    SDL_UnmapGPUTransferBuffer(g_gpu.device, g_gpu.tex_upload_transfer);
    std::free(rgb);
    SDL_GPUTextureTransferInfo src{};
    src.transfer_buffer = g_gpu.tex_upload_transfer;
    src.pixels_per_row = static_cast<Uint32>(size.w);
    src.rows_per_layer = static_cast<Uint32>(size.h);
    SDL_GPUTextureRegion dst{};
    dst.texture = g_video.rgb24_texture;
    dst.w = static_cast<Uint32>(size.w);
    dst.h = static_cast<Uint32>(size.h);
    dst.d = 1;
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
    // Cycling the texture lets earlier GPU work go on sampling the old picture. What lies outside
    // the uploaded region may be lost, which does no harm because the blit source is cut to the
    // display size.
    SDL_UploadToGPUTexture(pass, &src, &dst, true);
    SDL_EndGPUCopyPass(pass);
    g_video.rgb24_valid = true;
}

// The pass draws nothing: its clear load operation is what turns the target black.
void ClearTarget(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target) {
    SDL_GPURenderPass* pass = sov_gpu_begin_pass(cmd, target, true);
    if (pass != nullptr) SDL_EndGPURenderPass(pass);
}

// What the game shows in the window: a source region, where it goes, and how it is drawn.
struct GamePicture {
    SDL_GPUBlitRegion source{};  // no texture: nothing is shown
    SovGpuRect rect{};
    // Stays 0 for a canvas shown by plain blit, which has no use for it.
    double aspect = 0.0;
    int scale = 1;              // source pixels per console pixel
    bool through_modes = true;  // the presentation modes draw it; else a plain blit
};

// A widescreen view is cut out of the canvas and fitted to the window through the presentation
// modes. Failing that, the whole canvas goes where the layout puts it, as a plain blit.
GamePicture CanvasPicture(const VideoLayout& layout, int canvas, SovGpuRect window) {
    const int res = g_video.canvas_res;
    GamePicture p;
    p.scale = res;
    SovGpuRect view{};
    // WidescreenView writes its outputs on success alone, so the aspect is still 0 after a
    // refusal. The view is in canvas pixels and the texture is res times larger, hence the
    // multiplications.
    if (WidescreenView(layout, &view, &p.aspect)) {
        p.source = Region(g_video.canvas_tex[canvas], view.x * res, view.y * res, view.w * res, view.h * res);
        p.rect = FitGameToWindow(p.aspect, window);
        return p;
    }
    p.source = Region(g_video.canvas_tex[canvas], 0, 0, layout.canvas.w * res, layout.canvas.h * res);
    p.rect = GetCanvasPresentRect(layout, window.w, window.h);
    p.through_modes = false;
    return p;
}

GamePicture VramPicture(SovGpuRect window) {
    const int n = std::max(g_gpu.internal_res, 1);
    // Falls back to native VRAM when there is no upscaled image. Multiplying the coordinates by
    // scale lets the code below address either texture in the same way.
    const bool scaled = n >= 2 && g_gpu.scaled_vram_render != nullptr;
    SDL_GPUTexture* vram = scaled ? g_gpu.scaled_vram_render : g_gpu.vram_render;
    const int scale = scaled ? n : 1;
    GamePicture p;
    // This shape serves the view of the whole VRAM; the display branch replaces it.
    p.aspect = 2.0;
    if (g_video.debug_show_vram) {
        p.source = Region(vram, 0, 0, SOV_VRAM_WIDTH * scale, SOV_VRAM_HEIGHT * scale);
    } else {
        const RuzeSize size = g_video.display_size;
        p.aspect = GameAspect(size);
        if (g_video.display_rgb24) {
            // If UpdateRgb24 could not create its texture, this source has none and DrawPicture
            // just clears the window.
            p.source = Region(g_video.rgb24_texture, 0, 0, size.w, size.h);
        } else {
            // The display may reach past VRAM's right or bottom edge; only what exists is shown.
            const int x = g_video.display_area.x, y = g_video.display_area.y;
            // With VRAM 1024 pixels wide, a 320-pixel display starting at x = 800 keeps 224 of
            // them. The aspect still comes from the full display size.
            const int w = std::min(size.w, SOV_VRAM_WIDTH - x), h = std::min(size.h, SOV_VRAM_HEIGHT - y);
            p.source = Region(vram, x * scale, y * scale, w * scale, h * scale);
        }
    }
    if (p.source.w == 0 || p.source.h == 0) p.source.texture = nullptr;
    p.rect = FitGameToWindow(p.aspect, window);
    // The 24-bit picture is rebuilt at native size, so its scale is 1 whatever the internal
    // resolution.
    p.scale = g_video.display_rgb24 && !g_video.debug_show_vram ? 1 : scale;
    return p;
}

void DrawPicture(SDL_GPUCommandBuffer* cmd, const GamePicture& p, SDL_GPUTexture* target) {
    if (p.source.texture == nullptr) {
        ClearTarget(cmd, target);
    } else if (p.through_modes) {
        sov_present_blit(&g_presentation, g_gpu.device, cmd, &p.source, target, ToSdl(p.rect), p.aspect, p.scale);
    } else {
        // The clear flag blackens the bars around p.rect, which the blit itself does not cover.
        BlitRect(cmd, p.source.texture, SovGpuRect{int(p.source.x), int(p.source.y), int(p.source.w), int(p.source.h)},
                 target, p.rect, true);
    }
}

// Drawn from bottom to top: movie, menu, overlay. overlay_frame runs even without a render
// callback, and before the pass opens. That pass loads the target instead of clearing it, so the
// picture underneath survives.
void DrawOverlays(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 w, Uint32 h) {
    sov_hd_movie_present(g_gpu.device, cmd, target, w, h);
    sov_native_menu_draw(cmd, target, w, h);
    if (g_platform.overlay_frame) g_platform.overlay_frame();
    if (g_platform.overlay_render == nullptr) return;
    SDL_GPURenderPass* pass = sov_gpu_begin_pass(cmd, target, false);
    if (pass == nullptr) return;
    g_platform.overlay_render(cmd, pass);
    SDL_EndGPURenderPass(pass);
}

// Without a swapchain nothing paces the GPU: at most two frames are in flight.
void SubmitHeadless(SDL_GPUCommandBuffer* cmd) {
    // The index alternates between 0 and 1, so the third frame waits for the fence of the first.
    // The reference makes the changes below land in the array itself.
    SDL_GPUFence*& slot = g_video.frame_fences[g_video.frame_fence_idx];
    if (slot != nullptr) {
        SDL_WaitForGPUFences(g_gpu.device, true, &slot, 1);
        SDL_ReleaseGPUFence(g_gpu.device, slot);
        slot = nullptr;
    }
    // A failed submission leaves the slot null, and the wait is skipped when this slot comes round
    // again.
    slot = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    if (slot == nullptr) RUZE_LOG(RUZE_LOG_ERROR, "SDL_SubmitGPUCommandBufferAndAcquireFence: %s", SDL_GetError());
    g_video.frame_fence_idx ^= 1;
}

}  // namespace

void sov_video_vram_written(SovGpuRect rect) {
    if (!g_video.display_rgb24 || !g_video.rgb24_valid) return;
    // A 24-bit display of w pixels covers w × 3 / 2 VRAM pixels of each row.
    const int x = g_video.display_area.x, y = g_video.display_area.y;
    // The sum is rounded up: 320 pixels cover 480 VRAM pixels, and 321 cover 481.5, counted as
    // 482.
    const int w = (g_video.display_size.w * 3 + 1) / 2, h = g_video.display_size.h;
    // Edges are half-open, so a write that merely touches the display's border does not force a
    // rebuild.
    if (rect.x < x + w && x < rect.x + rect.w && rect.y < y + h && y < rect.y + rect.h) g_video.rgb24_valid = false;
}

// Resolution changes come first because they may replace the upscaled texture that VramPicture
// picks later. Queued drawing is flushed next, then the source is brought up to date, and after
// that the window is drawn and the command buffer submitted.
void PlatformBackend_Present(void) {
    if (!InitPlatform()) return;
    // The finish time is marked although nothing is shown. A command buffer that is already open
    // stays pending and is not submitted here.
    if (Ruze_VideoInBackground()) {
        Ruze_VideoMarkFinishTime();
        return;
    }
    sov_present_apply_resolution(&g_presentation, Ruze_VideoSetInternalResolution, Ruze_VideoGetInternalResolution);
    // Needed on each frame for the automatic mode, whose multiplier follows the current layout.
    ApplyPendingInternalRes();
    sov_native_menu_update();

    Draw_FlushBuffer();
    const VideoLayout layout = ResolveVideoLayout();
    const bool canvas_path = layout.native && !g_video.debug_show_vram && !g_video.display_rgb24 && g_video.disp_on;
    int canvas = -1;
    if (canvas_path) {
        canvas = sov_video_displayed_framebuffer();
        // No displayed framebuffer and a failed preparation both end as -1, which shows black
        // below.
        if (canvas >= 0 && !PrepareCanvas(layout, canvas)) canvas = -1;
    } else {
        // The picture will be read from VRAM, so the canvases are synced before that.
        sov_video_sync_canvases(!layout.native);
    }
    // Records its upload on the shared command buffer, ahead of the blit that samples the texture.
    if (g_video.display_rgb24 && !g_video.debug_show_vram && g_video.disp_on) UpdateRgb24();

    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    SDL_GPUTexture* target = nullptr;
    Uint32 tw = 0, th = 0;
    // The call can succeed and still give no texture, for example for a minimized window. Drawing
    // is then skipped, but the buffer is still submitted because it also carries the VRAM work
    // recorded since the last submission.
    if (g_platform.swapchain_ok &&
        !SDL_WaitAndAcquireGPUSwapchainTexture(cmd, g_platform.sdl3_window, &target, &tw, &th)) {
        RUZE_LOG(RUZE_LOG_WARN, "SDL_WaitAndAcquireGPUSwapchainTexture: %s", SDL_GetError());
        target = nullptr;
    }
    if (target != nullptr) {
        const SovGpuRect window{0, 0, static_cast<int>(tw), static_cast<int>(th)};
        GamePicture picture;
        if ((canvas_path && canvas < 0) || (!g_video.disp_on && !g_video.debug_show_vram)) {
            picture.source.texture = nullptr;
        } else if (canvas_path) {
            picture = CanvasPicture(layout, canvas, window);
        } else {
            picture = VramPicture(window);
        }
        if (sov_native_menu_open()) {
            // The frame shown as the menu opened stays its backdrop until the menu closes.
            if (!g_presentation.backdrop_kept)
                sov_present_keep_backdrop(&g_presentation, g_gpu.device, cmd,
                                          picture.source.texture != nullptr ? &picture.source : nullptr,
                                          ToSdl(picture.rect), picture.scale);
            sov_present_draw_backdrop(&g_presentation, g_gpu.device, cmd, target, ToSdl(window));
        } else {
            // Lets the next opening of the menu capture a new frame.
            g_presentation.backdrop_kept = false;
            DrawPicture(cmd, picture, target);
        }
        DrawOverlays(cmd, target, tw, th);
    } else if (!g_platform.swapchain_ok) {
        // Without a swapchain the menu and the overlay still get their calls each frame, with no
        // target to draw on.
        sov_native_menu_draw(cmd, nullptr, 0, 0);
        if (g_platform.overlay_frame) g_platform.overlay_frame();
    }
    Ruze_VideoMarkFinishTime();
    // A submitted command buffer must not be used again. Clearing the shared pointer makes
    // sov_gpu_command_buffer acquire a new one.
    g_gpu.pending_cmd = nullptr;
    if (g_platform.swapchain_ok) {
        if (!SDL_SubmitGPUCommandBuffer(cmd)) RUZE_LOG(RUZE_LOG_ERROR, "SDL_SubmitGPUCommandBuffer: %s", SDL_GetError());
    } else {
        SubmitHeadless(cmd);
    }
}

// Has to run while the device still exists. Pointers are nulled as they are released, so a second
// call does nothing.
void sov_present_backend_release(void) {
    if (g_gpu.device == nullptr) return;
    for (SDL_GPUFence*& f : g_video.frame_fences) {
        if (f != nullptr) SDL_ReleaseGPUFence(g_gpu.device, f);
        f = nullptr;
    }
    if (g_video.rgb24_texture != nullptr) SDL_ReleaseGPUTexture(g_gpu.device, g_video.rgb24_texture);
    g_video.rgb24_texture = nullptr;
    g_video.rgb24_valid = false;
}

// Largest centred rectangle of the given shape. In a 1920x1080 window, 4:3 gives 1440x1080 at x =
// 240, and 2.0 gives 1920x960 at y = 60. An empty window or an aspect of 0 returns the window
// unchanged and avoids a division by zero.
SovGpuRect FitGameToWindow(double aspect, SovGpuRect window) {
    if (window.h == 0 || window.w <= 0 || aspect <= 0.0) return window;
    int w = window.w, h = window.h;
    if (aspect < static_cast<double>(window.w) / window.h) {
        w = static_cast<int>(std::lround(h * aspect));
    } else {
        h = static_cast<int>(std::lround(w / aspect));
    }
    return SovGpuRect{window.x + (window.w - w) / 2, window.y + (window.h - h) / 2, w, h};
}

// Maps layout.present from simulated display pixels to window pixels; with no simulated display it
// is used as it is. A 1280x720 display in a 1920x1080 window gets k = 1 and sits at (320,180).
SovGpuRect GetCanvasPresentRect(const VideoLayout& layout, int w, int h) {
    const RuzeRect p = layout.present;
    const RuzeSize sim = g_video.simulated_display;
    if (sim.w <= 0 || sim.h <= 0) return SovGpuRect{p.sx, p.sy, p.ex - p.sx, p.ey - p.sy};
    const int k = std::min(w / sim.w, h / sim.h);
    long long pw = 0, ph = 0;
    if (k >= 1) {
        pw = static_cast<long long>(sim.w) * k;
        ph = static_cast<long long>(sim.h) * k;
    } else if (static_cast<long long>(w) * sim.h < static_cast<long long>(h) * sim.w) {
        pw = w;
        ph = static_cast<long long>(w) * sim.h / sim.w;
    } else {
        ph = h;
        pw = static_cast<long long>(h) * sim.w / sim.h;
    }
    const long long px = (w - pw) / 2, py = (h - ph) / 2;
    // Both corners are scaled and the size is taken from their difference, so edges that meet in
    // the layout also meet in the window.
    const long long x0 = px + p.sx * pw / sim.w, y0 = py + p.sy * ph / sim.h;
    const long long x1 = px + p.ex * pw / sim.w, y1 = py + p.ey * ph / sim.h;
    return SovGpuRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// The view is the framebuffer plus m pixels on either side, starting at canvas x = -(m + sx). It
// is refused when there is no margin, when it would start left of the canvas, or when the canvas
// is too narrow. With fb.w = 320, m = 53 and sx = -60 it starts at 7, is 426 wide and needs a
// canvas of 433.
bool WidescreenView(const VideoLayout& layout, SovGpuRect* view, double* aspect) {
    const int m = sov_native_widescreen_margin();
    const int sx = layout.screen.sx;
    if (m == 0 || m + sx >= 1) return false;
    if (layout.canvas.w < layout.fb.w + 2 * m - (m + sx)) return false;
    if (layout.fb.w <= 0 || layout.canvas.h <= 0) return false;
    *view = SovGpuRect{-(m + sx), 0, layout.fb.w + 2 * m, layout.canvas.h};
    // Keeps the framebuffer's pixel shape while the view gets wider: at 320x240 and 4:3 with m =
    // 53, 426 * 1.333 / 320 gives 1.775. The factor fb.h / canvas.h corrects for a canvas of
    // another height.
    const double a = GameAspect(layout.fb);
    *aspect = layout.fb.h * ((layout.fb.w + 2.0 * m) * a / layout.fb.w) / layout.canvas.h;
    return true;
}
