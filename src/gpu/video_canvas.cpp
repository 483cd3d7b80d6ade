// Framebuffer canvases: a texture per displayed framebuffer, larger than the framebuffer when a
// display resolution is requested, so that drawing outside the framebuffer's VRAM area still lands
// somewhere visible. Only the part over VRAM addresses is written back; margins stay on the canvas.
// Also the captured frames.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"
#include "ruze/log.h"

namespace {

// Keeps two canvases in step with VRAM. For each, canvas_shift added to a VRAM position gives the
// canvas position, and canvas_dirty holds, in VRAM coordinates, what was drawn there but not yet
// written back. PrepareCanvas makes a canvas ready, sov_video_canvas_drawn records drawing,
// SyncCanvasToVram writes it back and CopyVramToCanvas goes the other way. Rectangles stay in
// native pixels until a blit scales them. The capture functions read a canvas or VRAM into a new
// buffer.
SovGpuRect Cut(SovGpuRect a, SovGpuRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return SovGpuRect{0, 0, 0, 0};
    return SovGpuRect{x0, y0, x1 - x0, y1 - y0};
}

SovGpuRect Scale(SovGpuRect r, int n) { return SovGpuRect{r.x * n, r.y * n, r.w * n, r.h * n}; }
bool Empty(SovGpuRect r) { return r.w <= 0 || r.h <= 0; }

SDL_GPUTexture* MakeCanvas(int w, int h) {
    return sov_gpu_texture_create(SDL_GPU_TEXTURETYPE_2D, static_cast<Uint32>(w), static_cast<Uint32>(h), 1,
                                  SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET);
}

// kCanvasUnset marks a canvas without valid contents: the copies in both directions skip it, and
// PrepareCanvas sees a shift that differs and fills it afresh.
void ForgetCanvasState() {
    for (int i = 0; i < 2; ++i) {
        g_video.canvas_dirty[i] = SovGpuRect{0, 0, 0, 0};
        g_video.canvas_shift[i] = FbOrigin{kCanvasUnset, 0};
    }
    g_video.canvas_size = RuzeSize{0, 0};
    g_video.canvas_res = 0;
}

bool CanvasMissing() { return g_video.canvas_tex[0] == nullptr || g_video.canvas_tex[1] == nullptr; }

}  // namespace

// Drops what was drawn but not written back; sov_video_sync_canvases(true) saves it first.
void sov_video_release_canvases(void) {
    for (SDL_GPUTexture*& t : g_video.canvas_tex) {
        if (t != nullptr && g_gpu.device != nullptr) SDL_ReleaseGPUTexture(g_gpu.device, t);
        t = nullptr;
    }
    ForgetCanvasState();
}

void sov_video_sync_canvases(bool forget) {
    SyncCanvasToVram(0);
    SyncCanvasToVram(1);
    if (forget) sov_video_release_canvases();
}

// Makes canvas i exist at the layout's size and hold its framebuffer's picture. When size,
// resolution and shift are unchanged it returns at once and leaves the contents alone.
bool PrepareCanvas(const VideoLayout& layout, int i) {
    if (i < 0 || i >= g_video.fb_origin_count || g_gpu.device == nullptr) return false;
    const int res = std::max(g_gpu.internal_res, 1);
    if (CanvasMissing() || g_video.canvas_res != res || g_video.canvas_size.w != layout.canvas.w ||
        g_video.canvas_size.h != layout.canvas.h) {
        // Writes the old canvases back while their old size and shift still apply, since both
        // textures are about to be replaced.
        sov_video_sync_canvases(true);
        g_video.canvas_tex[0] = MakeCanvas(layout.canvas.w * res, layout.canvas.h * res);
        g_video.canvas_tex[1] = g_video.canvas_tex[0] ? MakeCanvas(layout.canvas.w * res, layout.canvas.h * res) : nullptr;
        if (CanvasMissing()) {
            RUZE_LOG(RUZE_LOG_ERROR, "canvas creation failed (%dx): %s", res, SDL_GetError());
            sov_video_release_canvases();
            return false;
        }
        g_video.canvas_res = res;
        g_video.canvas_size = layout.canvas;
    }
    const FbOrigin o = g_video.fb_origins[i];
    // With an origin of (0, 240) and a screen offset of (-53, 0) the shift is (53, -240), so VRAM
    // position (0, 240) lands at (53, 0) on the canvas and 53 columns of margin lie to its left.
    const FbOrigin shift{-o.x - layout.screen.sx, -o.y - layout.screen.sy};
    if (g_video.canvas_shift[i].x == shift.x && g_video.canvas_shift[i].y == shift.y) return true;
    // Must come before the shift changes, because the dirty rectangle is found on the canvas
    // through the old one.
    SyncCanvasToVram(i);
    const SovGpuRect whole{0, 0, layout.canvas.w * res, layout.canvas.h * res};
    // Blackens the margins too, which the copy from VRAM below does not reach.
    FillRect(g_video.canvas_tex[i], whole, whole, 0, 0, 0);
    g_video.canvas_dirty[i] = SovGpuRect{0, 0, 0, 0};
    // CopyVramToCanvas places its pixels with this shift and refuses an unset one, so it is stored
    // first.
    g_video.canvas_shift[i] = shift;
    CopyVramToCanvas(i, SovGpuRect{o.x, o.y, layout.fb.w, layout.fb.h});
    return true;
}

void SyncCanvasToVram(int i) {
    if (i < 0 || i > 1 || g_video.canvas_tex[i] == nullptr || g_video.canvas_shift[i].x == kCanvasUnset) return;
    // Margins can lie outside VRAM and have no address there, so they are cut off.
    const SovGpuRect d = Cut(g_video.canvas_dirty[i], SovGpuRect{0, 0, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT});
    g_video.canvas_dirty[i] = SovGpuRect{0, 0, 0, 0};
    if (Empty(d)) return;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    const FbOrigin s = g_video.canvas_shift[i];
    // Uses the resolution the canvas was made at, as internal_res may have changed since then; the
    // scaled VRAM below uses internal_res.
    const SovGpuRect source = Scale(SovGpuRect{d.x + s.x, d.y + s.y, d.w, d.h}, g_video.canvas_res);
    BlitRect(cmd, g_video.canvas_tex[i], source, g_gpu.vram_render, d, false);
    const int n = g_gpu.internal_res;
    // Both VRAM images receive the drawing, so reads at either resolution agree.
    if (n > 1 && g_gpu.scaled_vram_render != nullptr) BlitRect(cmd, g_video.canvas_tex[i], source, g_gpu.scaled_vram_render, Scale(d, n), false);
    MarkVramDirty(d);
}

void CopyVramToCanvas(int i, SovGpuRect rect) {
    if (i < 0 || i > 1 || g_video.canvas_tex[i] == nullptr || g_video.canvas_shift[i].x == kCanvasUnset) return;
    const FbOrigin o = g_video.fb_origins[i];
    const FbOrigin s = g_video.canvas_shift[i];
    // Three limits apply in turn, all in VRAM coordinates: the framebuffer, the canvas, whose
    // corner lies at (-s.x, -s.y), and VRAM itself.
    rect = Cut(rect, SovGpuRect{o.x, o.y, std::max(g_video.fb_size.w, 1), std::max(g_video.fb_size.h, 1)});
    rect = Cut(rect, SovGpuRect{-s.x, -s.y, g_video.canvas_size.w, g_video.canvas_size.h});
    rect = Cut(rect, SovGpuRect{0, 0, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT});
    if (Empty(rect)) return;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    const bool scaled = g_gpu.internal_res >= 2 && g_gpu.scaled_vram_render != nullptr;
    // Prefers the scaled image, so that detail drawn at the higher resolution is kept.
    SDL_GPUTexture* source = scaled ? g_gpu.scaled_vram_render : g_gpu.vram_render;
    BlitRect(cmd, source, Scale(rect, scaled ? g_gpu.internal_res : 1), g_video.canvas_tex[i],
             Scale(SovGpuRect{rect.x + s.x, rect.y + s.y, rect.w, rect.h}, g_video.canvas_res), false);
}

// Puts an image already waiting in the upload buffer onto canvas i, cut to the canvas.
void CanvasUploadImage(const VideoLayout& layout, int i, SovGpuRect rect) {
    if (i < 0 || i > 1 || g_video.canvas_tex[i] == nullptr || g_video.canvas_shift[i].x == kCanvasUnset) return;
    const FbOrigin s = g_video.canvas_shift[i];
    const SovGpuRect moved{rect.x + s.x, rect.y + s.y, rect.w, rect.h};
    const SovGpuRect part = Cut(moved, SovGpuRect{0, 0, layout.canvas.w, layout.canvas.h});
    if (Empty(part)) return;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    const int res = g_video.canvas_res;
    // The upload buffer holds the whole rectangle, row after row, 4 bytes a pixel.
    SDL_GPUTextureTransferInfo src{};
    src.transfer_buffer = g_gpu.tex_upload_transfer;
    // Skips the pixels cut off at the top and left. A 64 pixel wide image moved to (-8, -2) starts
    // at (8 + 64 * 2) * 4 = 544 bytes.
    src.offset = static_cast<Uint32>(((part.x - moved.x) + rect.w * (part.y - moved.y)) * 4);
    src.pixels_per_row = static_cast<Uint32>(rect.w);
    src.rows_per_layer = static_cast<Uint32>(rect.h);
    SDL_GPUTextureRegion dst{};
    // An upload cannot enlarge, so above 1x the pixels first go to a corner of the sample texture
    // and a blit scales them from there.
    dst.texture = res == 1 ? g_video.canvas_tex[i] : g_gpu.vram_sample;
    dst.x = static_cast<Uint32>(res == 1 ? part.x : 0);
    dst.y = static_cast<Uint32>(res == 1 ? part.y : 0);
    dst.w = static_cast<Uint32>(part.w);
    dst.h = static_cast<Uint32>(part.h);
    dst.d = 1;
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
    SDL_UploadToGPUTexture(pass, &src, &dst, false);
    SDL_EndGPUCopyPass(pass);
    if (res == 1) return;
    const SovGpuRect corner{0, 0, part.w, part.h};
    BlitRect(cmd, g_gpu.vram_sample, corner, g_video.canvas_tex[i], Scale(part, res), false);
    // The sample copy's corner was used as scratch: it is refreshed before the next textured draw.
    MarkVramDirty(corner);
}

// Reads a 24-bit picture out of VRAM into a zeroed buffer that the caller frees. Parts outside
// VRAM stay black; a size out of range or a failed allocation of the buffer gives nullptr.
std::uint8_t* AllocRgb24Region(int x, int y, int w, int h) {
    if (w < 1 || w > SOV_VRAM_WIDTH || h < 1 || h > SOV_VRAM_HEIGHT) return nullptr;
    auto* out = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(w) * h, 3));
    if (out == nullptr) return nullptr;
    if (y >= SOV_VRAM_HEIGHT || y + h <= 0 || x > SOV_VRAM_WIDTH - 1 || x < 0) return out;
    // A 24-bit row packs 3 bytes a pixel into the 16-bit VRAM words.
    const int pixels = std::min((w * 3 + 1) / 2, SOV_VRAM_WIDTH - x);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, SOV_VRAM_HEIGHT);
    std::uint16_t* words = static_cast<std::uint16_t*>(std::malloc(static_cast<std::size_t>(pixels) * (y1 - y0) * 2));
    if (words == nullptr) return out;
    RECT area{static_cast<short>(x), static_cast<short>(y0), static_cast<short>(pixels), static_cast<short>(y1 - y0)};
    // Through the library, so that what the command queue still holds is drawn before the read.
    StoreImage(&area, reinterpret_cast<u_long*>(words));
    // StoreImage may only queue the transfer, so words is complete only after this wait.
    DrawSync(0);
    // A width of 5 needs 15 bytes but is read as 8 words, 16 bytes; the smaller count keeps the
    // spare byte out of the next row.
    const int bytes = std::min(2 * pixels, 3 * w);
    for (int row = y0; row < y1; ++row) {
        const std::uint16_t* in = words + static_cast<std::size_t>(row - y0) * pixels;
        std::uint8_t* dst = out + static_cast<std::size_t>(row - y) * w * 3;
        // The low byte of each word comes first: 0x3412 gives 0x12, then 0x34.
        for (int b = 0; b < bytes; ++b) dst[b] = static_cast<std::uint8_t>(in[b / 2] >> ((b & 1) * 8));
    }
    std::free(words);
    return out;
}

namespace {

// The display area of a VRAM image n times VRAM's size, read at n times `size`; the part that lies
// past VRAM's right or bottom edge is left black.
std::uint8_t* CaptureDisplayArea(SDL_GPUTexture* texture, int n, RuzeSize size) {
    const SovGpuRect want{g_video.display_area.x * n, g_video.display_area.y * n, size.w * n, size.h * n};
    if (Empty(want)) return nullptr;
    const SovGpuRect part = Cut(want, SovGpuRect{0, 0, SOV_VRAM_WIDTH * n, SOV_VRAM_HEIGHT * n});
    // An area wholly inside VRAM needs no black border, so it is read straight into the result.
    if (part.x == want.x && part.y == want.y && part.w == want.w && part.h == want.h)
        return AllocRgb888Region(texture, want.x, want.y, want.w, want.h);
    auto* out = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(want.w) * want.h, 3));
    if (out == nullptr || Empty(part)) return out;
    std::uint8_t* in = AllocRgb888Region(texture, part.x, part.y, part.w, part.h);
    if (in == nullptr) {
        std::free(out);
        return nullptr;
    }
    const std::size_t row_bytes = static_cast<std::size_t>(part.w) * 3;
    for (int row = 0; row < part.h; ++row) {
        // The two buffers have rows of different width, so each row is copied on its own to its
        // place in the wanted rectangle.
        const std::size_t at = (static_cast<std::size_t>(part.y - want.y + row) * want.w + (part.x - want.x)) * 3;
        std::memcpy(out + at, in + row * row_bytes, row_bytes);
    }
    std::free(in);
    return out;
}

}  // namespace

// Returns the shown picture as 3 bytes a pixel, from the canvas if one serves the display and from
// VRAM otherwise. The sizes are not written when there is no device, so the result has to be
// checked before w and h are used.
std::uint8_t* Ruze_VideoAllocCapturedFrame(int* w, int* h) {
    if (g_gpu.device == nullptr) return nullptr;
    const VideoLayout layout = ResolveVideoLayout();
    const int displayed = sov_video_displayed_framebuffer();
    if (layout.native && !g_video.display_rgb24 && displayed >= 0 && PrepareCanvas(layout, displayed)) {
        int x0 = 0, cw = layout.canvas.w;
        const int margin = sov_native_widescreen_margin();
        // Cuts a canvas wider than the widescreen picture down to it. With margin 53, sx -60, a
        // 320 wide framebuffer and a 440 wide canvas, 433 columns are needed, so the capture
        // starts at column 7 and is 426 wide.
        if (margin != 0 && margin + layout.screen.sx <= 0 && layout.canvas.w >= layout.fb.w + 2 * margin - (margin + layout.screen.sx)) {
            x0 = -(margin + layout.screen.sx);
            cw = layout.fb.w + 2 * margin;
        }
        const int res = g_video.canvas_res;
        *w = cw * res;
        *h = layout.canvas.h * res;
        // Drawing still held in the batch must reach the texture before it is read.
        Draw_FlushBuffer();
        return AllocRgb888Region(g_video.canvas_tex[displayed], x0 * res, 0, *w, *h);
    }
    // What exists only on the canvases goes to VRAM first, as the reads below take the picture
    // from there.
    sov_video_sync_canvases(!layout.native);
    const RuzeSize size = g_video.display_size;
    const int n = g_gpu.internal_res;
    // A 24-bit picture is packed across the 16-bit words, so it is read at native size and not
    // from the scaled image.
    if (n == 1 || g_gpu.scaled_vram_render == nullptr || g_video.display_rgb24) {
        *w = size.w;
        *h = size.h;
        if (g_video.display_rgb24) return AllocRgb24Region(g_video.display_area.x, g_video.display_area.y, size.w, size.h);
        Draw_FlushBuffer();
        return CaptureDisplayArea(g_gpu.vram_render, 1, size);
    }
    Draw_FlushBuffer();
    *w = size.w * n;
    *h = size.h * n;
    return CaptureDisplayArea(g_gpu.scaled_vram_render, n, size);
}

// Gives the index of the framebuffer holding the point, the lowest one if several do, or -1. While
// none is known, the point itself becomes the origin of the first.
int sov_video_framebuffer_at(int x, int y) {
    if (g_video.fb_origin_count == 0) {
        g_video.fb_origin_count = 1;
        g_video.fb_origins[0] = FbOrigin{x, y};
        g_video.fb_last_index = 0;
        g_video.canvas_shift[0] = FbOrigin{kCanvasUnset, 0};
        g_video.canvas_dirty[0] = SovGpuRect{0, 0, 0, 0};
        return 0;
    }
    for (int i = 0; i < g_video.fb_origin_count; ++i) {
        if (!Empty(Cut(SovGpuRect{x, y, 1, 1}, sov_video_framebuffer_rect(i)))) return i;
    }
    return -1;
}

SovGpuRect sov_video_framebuffer_rect(int i) {
    const FbOrigin o = g_video.fb_origins[i];
    // At least 1x1, so the origin still lies inside its framebuffer when the size is 0.
    return SovGpuRect{o.x, o.y, std::max(g_video.fb_size.w, 1), std::max(g_video.fb_size.h, 1)};
}

void sov_video_sync_canvases_meeting(SovGpuRect rect) {
    for (int i = 0; i < 2; ++i) {
        // The whole dirty rectangle is written back, not only the part that meets rect.
        if (!Empty(Cut(g_video.canvas_dirty[i], rect))) SyncCanvasToVram(i);
    }
}

bool sov_video_canvas_dirty_meets(SovGpuRect rect) {
    return !Empty(Cut(g_video.canvas_dirty[0], rect)) || !Empty(Cut(g_video.canvas_dirty[1], rect));
}

void sov_video_fill_canvases(const VideoLayout& layout, SovGpuRect rect, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int i = 0; i < g_video.fb_origin_count; ++i) {
        // PrepareCanvas comes before the fill, since it may clear and reload the canvas.
        if (Empty(Cut(rect, sov_video_framebuffer_rect(i))) || !PrepareCanvas(layout, i)) continue;
        SovGpuRect area{};
        if (!sov_video_extend_to_canvas(layout, i, rect, &area)) continue;
        const int res = g_video.canvas_res;
        FillRect(g_video.canvas_tex[i], SovGpuRect{0, 0, layout.canvas.w * res, layout.canvas.h * res}, Scale(area, res),
                 r, g, b);
    }
}

void sov_video_copy_to_canvases(SovGpuRect rect) {
    for (int i = 0; i < g_video.fb_origin_count; ++i) {
        if (!Empty(Cut(rect, sov_video_framebuffer_rect(i)))) CopyVramToCanvas(i, rect);
    }
}

void sov_video_upload_to_canvases(const VideoLayout& layout, SovGpuRect rect, int except) {
    for (int i = 0; i < g_video.fb_origin_count; ++i) {
        // `except` leaves out one canvas; -1 leaves out none.
        if (i != except && !Empty(Cut(rect, sov_video_framebuffer_rect(i)))) CanvasUploadImage(layout, i, rect);
    }
}

// Records drawing on canvas i as waiting for write-back, limited to the framebuffer and to the
// part the canvas covers.
void sov_video_canvas_drawn(int i, SovGpuRect vram_clip) {
    const FbOrigin s = g_video.canvas_shift[i];
    SovGpuRect drawn = Cut(vram_clip, sov_video_framebuffer_rect(i));
    drawn = Cut(drawn, SovGpuRect{-s.x, -s.y, g_video.canvas_size.w, g_video.canvas_size.h});
    if (Empty(drawn)) return;
    SovGpuRect& d = g_video.canvas_dirty[i];
    if (Empty(d)) {
        d = drawn;
        return;
    }
    // Grows to the box around both rectangles: (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0, 30,
    // 15). Pixels between them are written back as well, so the canvas must hold the current VRAM
    // contents there.
    const int x0 = std::min(d.x, drawn.x), y0 = std::min(d.y, drawn.y);
    const int x1 = std::max(d.x + d.w, drawn.x + drawn.w), y1 = std::max(d.y + d.h, drawn.y + drawn.h);
    d = SovGpuRect{x0, y0, x1 - x0, y1 - y0};
}
