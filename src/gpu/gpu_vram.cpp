// The console's VRAM as an RGBA8 GPU texture: uploads, downloads, copies and fills, the sample copy
// that textured primitives read, and the upscaled image of internal resolutions above 1.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gpu/gpu_draw.h"
#include "gpu/gpu_pixels.h"
#include "gpu/gpu_platform.h"
#include "ruze/log.h"

namespace {

// An upload is converted in one go at four bytes a pixel, so the whole picture has to fit the
// transfer buffer.
constexpr std::uint32_t kMaxUploadPixels = SOV_GPU_TRANSFER_BYTES / 4;

// An empty overlap comes back as all zeros, so callers need to test just the width. Rectangles
// that merely share an edge do not overlap.
SovGpuRect Intersect(SovGpuRect a, SovGpuRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return SovGpuRect{0, 0, 0, 0};
    return SovGpuRect{x0, y0, x1 - x0, y1 - y0};
}

constexpr SovGpuRect kWholeVram{0, 0, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT};

// Nothing is clamped here: callers must pass coordinates inside the texture, since a negative one
// would wrap. The depth has to be 1, because a zero depth describes no pixels.
SDL_GPUTextureRegion Region(SDL_GPUTexture* texture, int x, int y, int w, int h) {
    SDL_GPUTextureRegion r{};
    r.texture = texture;
    r.x = static_cast<Uint32>(x);
    r.y = static_cast<Uint32>(y);
    r.w = static_cast<Uint32>(w);
    r.h = static_cast<Uint32>(h);
    r.d = 1;
    return r;
}

SDL_GPUTextureLocation Location(SDL_GPUTexture* texture, int x, int y) {
    SDL_GPUTextureLocation l{};
    l.texture = texture;
    l.x = static_cast<Uint32>(x);
    l.y = static_cast<Uint32>(y);
    return l;
}

// Opens and ends its own copy pass, so no other pass may be open on the command buffer. The
// destination is not cycled, which keeps its pixels outside the copied area.
void CopyTexture(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* src, int sx, int sy, SDL_GPUTexture* dst, int dx, int dy,
                 int w, int h) {
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
    SDL_GPUTextureLocation from = Location(src, sx, sy);
    SDL_GPUTextureLocation to = Location(dst, dx, dy);
    SDL_CopyGPUTextureToTexture(pass, &from, &to, static_cast<Uint32>(w), static_cast<Uint32>(h), 1, false);
    SDL_EndGPUCopyPass(pass);
}

// Automatic mode: as many times the canvas as the presented picture shows, when a display
// resolution is requested; 1 without one.
int AutomaticInternalRes(void) {
    const VideoLayout layout = ResolveVideoLayout();
    if (!layout.native || layout.canvas.w <= 0 || layout.canvas.h <= 0) return 1;
    // Whole multiples only, and the smaller one wins: a 1920x1080 picture of a 426x240 canvas
    // gives 4 across and 4 down. The clamp raises 0 to 1 when the picture is smaller than the
    // canvas.
    const int across = (layout.present.ex - layout.present.sx) / layout.canvas.w;
    const int down = (layout.present.ey - layout.present.sy) / layout.canvas.h;
    return std::clamp(std::min(across, down), 1, SOV_GPU_MAX_INTERNAL_RES);
}

}  // namespace

// The clear covers the whole target, not just d. An empty rectangle returns before anything is
// recorded, so then there is no clear either. Origins must not be negative, as they are cast to
// unsigned.
void BlitRect(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* src, SovGpuRect s, SDL_GPUTexture* dst, SovGpuRect d,
              bool clear) {
    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) return;
    SDL_GPUBlitInfo info{};
    info.source.texture = src;
    info.source.x = static_cast<Uint32>(s.x);
    info.source.y = static_cast<Uint32>(s.y);
    info.source.w = static_cast<Uint32>(s.w);
    info.source.h = static_cast<Uint32>(s.h);
    info.destination.texture = dst;
    info.destination.x = static_cast<Uint32>(d.x);
    info.destination.y = static_cast<Uint32>(d.y);
    info.destination.w = static_cast<Uint32>(d.w);
    info.destination.h = static_cast<Uint32>(d.h);
    info.load_op = clear ? SDL_GPU_LOADOP_CLEAR : SDL_GPU_LOADOP_LOAD;
    info.clear_color = SDL_FColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Nearest filtering repeats source pixels instead of blending them, so VRAM values reach the
    // upscaled image unchanged.
    info.filter = SDL_GPU_FILTER_NEAREST;
    SDL_BlitGPUTexture(cmd, &info);
}

// The caller has to end the pass before recording a copy, a blit or another pass. Without clear,
// the target's contents are loaded and drawn over.
SDL_GPURenderPass* sov_gpu_begin_pass(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, bool clear) {
    SDL_GPUColorTargetInfo color{};
    color.texture = target;
    color.clear_color = SDL_FColor{0.0f, 0.0f, 0.0f, 1.0f};
    color.load_op = clear ? SDL_GPU_LOADOP_CLEAR : SDL_GPU_LOADOP_LOAD;
    color.store_op = SDL_GPU_STOREOP_STORE;
    return SDL_BeginGPURenderPass(cmd, &color, 1, nullptr);
}

// Uploads, draws and copies share this one buffer, so the GPU sees them in the order they were
// recorded. It is acquired on first use, and whoever submits it must null pending_cmd. Callers
// have to handle null, which means no device or a failed acquisition.
SDL_GPUCommandBuffer* sov_gpu_command_buffer(void) {
    if (g_gpu.pending_cmd != nullptr) return g_gpu.pending_cmd;
    if (g_gpu.device == nullptr) return nullptr;
    g_gpu.pending_cmd = SDL_AcquireGPUCommandBuffer(g_gpu.device);
    if (g_gpu.pending_cmd == nullptr) RUZE_LOG(RUZE_LOG_ERROR, "SDL_AcquireGPUCommandBuffer: %s", SDL_GetError());
    return g_gpu.pending_cmd;
}

// Waits for the whole device to go idle, even when no buffer is pending.
void sov_gpu_submit_and_wait(void) {
    if (g_gpu.device == nullptr) return;
    if (g_gpu.pending_cmd != nullptr) {
        if (!SDL_SubmitGPUCommandBuffer(g_gpu.pending_cmd)) RUZE_LOG(RUZE_LOG_ERROR, "SDL_SubmitGPUCommandBuffer: %s", SDL_GetError());
        // Cleared after a failed submission too, because the buffer cannot be submitted again.
        g_gpu.pending_cmd = nullptr;
    }
    SDL_WaitForGPUIdle(g_gpu.device);
}

// Keeps one bounding box of the writes to VRAM. Adding (64,0 16x16) to (0,0 16x16) gives (0,0
// 80x16), including the untouched gap.
void MarkVramDirty(SovGpuRect rect) {
    rect = Intersect(rect, kWholeVram);
    if (rect.w == 0) return;
    // Passes on the clipped write itself, not the grown box, so a 24-bit picture is not rebuilt
    // for an unrelated area.
    sov_video_vram_written(rect);
    SovGpuRect& d = g_gpu.vram_dirty;
    // A box without width or height means nothing is dirty, so the new rectangle replaces it
    // instead of being merged.
    if (d.w == 0 || d.h == 0) {
        d = rect;
        return;
    }
    const int x0 = std::min(d.x, rect.x), y0 = std::min(d.y, rect.y);
    const int x1 = std::max(d.x + d.w, rect.x + rect.w), y1 = std::max(d.y + d.h, rect.y + rect.h);
    d = SovGpuRect{x0, y0, x1 - x0, y1 - y0};
}

// Repeats native pixels n times each way over the upscaled image: at n = 3, (10,20 8x8) lands on
// (30,60 24x24). Finer detail drawn there before is replaced. The caller must pass a rectangle
// already cut to VRAM.
void SyncNativeVramToScaled(int x, int y, int w, int h) {
    const int n = g_gpu.internal_res;
    if (n <= 1 || g_gpu.scaled_vram_render == nullptr || w <= 0 || h <= 0) return;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    BlitRect(cmd, g_gpu.vram_render, SovGpuRect{x, y, w, h}, g_gpu.scaled_vram_render, SovGpuRect{x * n, y * n, w * n, h * n}, false);
}

// Expects the full picture of rect, tightly packed, in the upload transfer buffer, and sends the
// part inside clip.
void UploadVramPart(SovGpuRect rect, SovGpuRect clip) {
    const SovGpuRect part = Intersect(rect, clip);
    if (part.w == 0) return;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    const int sx = part.x - rect.x, sy = part.y - rect.y;
    SDL_GPUTextureTransferInfo src{};
    src.transfer_buffer = g_gpu.tex_upload_transfer;
    // Skips the pixels cut off at the top and left. For a 32-pixel-wide picture at x = -8, sx is
    // 8, so reading starts at byte 32. The row length stays that of the full picture, or the
    // following rows would shear.
    src.offset = static_cast<Uint32>((sx + rect.w * sy) * 4);
    src.pixels_per_row = static_cast<Uint32>(rect.w);
    src.rows_per_layer = static_cast<Uint32>(rect.h);
    SDL_GPUTextureRegion dst = Region(g_gpu.vram_render, part.x, part.y, part.w, part.h);
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
    // Not cycled, because the rest of VRAM has to keep its contents.
    SDL_UploadToGPUTexture(pass, &src, &dst, false);
    SDL_EndGPUCopyPass(pass);
    MarkVramDirty(part);
    SyncNativeVramToScaled(part.x, part.y, part.w, part.h);
}

// Converts the picture once into the transfer buffer, then uploads from there. With a native
// layout it goes to VRAM and to the canvases as well; otherwise to VRAM alone.
void Draw_LoadImage(const PS1_RECT* rect, const std::uint16_t* pixels) {
    const int x = rect->x, y = rect->y, w = rect->w, h = rect->h;
    if (w <= 0 || h <= 0) return;
    if (static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h) > kMaxUploadPixels) {
        RUZE_LOG(RUZE_LOG_WARN, "rect (%d,%d %dx%d) is too large, skipping upload", x, y, w, h);
        return;
    }
    if (!InitPlatform()) return;
    const VideoLayout layout = ResolveVideoLayout();
    if (!layout.native) {
        // The canvases are synced before the upload is recorded. Out-of-range pictures get a
        // warning here, and UploadVramPart does the clipping.
        sov_video_sync_canvases(true);
        if (x < 0 || y < 0 || x + w > SOV_VRAM_WIDTH || y + h > SOV_VRAM_HEIGHT) {
            RUZE_LOG(RUZE_LOG_WARN, "rect (%d,%d %dx%d) is out of bound %dx%d, clamping upload", x, y, w, h,
                     SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT);
        }
    }
    // The previous upload may still be queued on the open command buffer: cycling gives a fresh
    // buffer instead of overwriting pixels the GPU has not copied yet.
    auto* out = static_cast<std::uint8_t*>(SDL_MapGPUTransferBuffer(g_gpu.device, g_gpu.tex_upload_transfer, true));
    if (out == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_MapGPUTransferBuffer: %s", SDL_GetError());
        return;
    }
    const int n = w * h;
    // Turns the 16-bit console pixels into four bytes each, in the same row order and without
    // padding.
    for (int i = 0; i < n; ++i) sov_gpu_pixel_to_rgba(pixels[i], out + i * 4);
    SDL_UnmapGPUTransferBuffer(g_gpu.device, g_gpu.tex_upload_transfer);
    const SovGpuRect area{x, y, w, h};
    if (!layout.native) {
        UploadVramPart(area, kWholeVram);
        return;
    }
    // Under a display resolution the part of a picture outside the framebuffer lands only on the
    // framebuffer's canvas, in its margins.
    const SovGpuRect& clip = g_gpu_batch.scissor_rect;
    // The corner of the current scissor rectangle tells which framebuffer the game is drawing to.
    // A negative index means there is none at that point.
    const int fb = sov_video_framebuffer_at(clip.x, clip.y);
    if (fb >= 0 && Intersect(area, sov_video_framebuffer_rect(fb)).w != 0) {
        // VRAM gets just the part inside the framebuffer, so the overhang does not overwrite its
        // neighbours. The canvas upload receives the uncut area, because its margins are where the
        // overhang belongs.
        UploadVramPart(area, Intersect(sov_video_framebuffer_rect(fb), kWholeVram));
        if (PrepareCanvas(layout, fb)) CanvasUploadImage(layout, fb, area);
        return;
    }
    UploadVramPart(area, kWholeVram);
    sov_video_upload_to_canvases(layout, area, -1);
}

// Queues a readback and returns before the pixels arrive. Draw_ExequeSync writes them, so the
// destination must stay valid until that call. An out-of-range rectangle is skipped whole and
// leaves the destination untouched.
void Draw_StoreImage(const PS1_RECT* rect, std::uint16_t* pixels) {
    const int x = rect->x, y = rect->y, w = rect->w, h = rect->h;
    if (w == 0 || h == 0) return;
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > SOV_VRAM_WIDTH || y + h > SOV_VRAM_HEIGHT) {
        RUZE_LOG(RUZE_LOG_WARN, "rect (%d,%d %dx%d) is out of bound %dx%d, skipping download", x, y, w, h, SOV_VRAM_WIDTH,
                      SOV_VRAM_HEIGHT);
        return;
    }
    if (g_gpu.device == nullptr) return;
    const std::uint32_t bytes = static_cast<std::uint32_t>(w * h * 4);
    // With no free entry or too little room left, the queued readbacks are completed first, which
    // resets both counters.
    if (g_gpu.n_readbacks == SOV_GPU_MAX_READBACKS || g_gpu.readback_used + bytes > SOV_GPU_TRANSFER_BYTES) {
        Draw_ExequeSync();
    }
    // Queued drawing goes first, then the canvases that meet the area, so that the download sees
    // what has been drawn so far.
    Draw_FlushBuffer();
    sov_video_sync_canvases_meeting(SovGpuRect{x, y, w, h});
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    SDL_GPUTextureRegion src = Region(g_gpu.vram_render, x, y, w, h);
    SDL_GPUTextureTransferInfo dst{};
    dst.transfer_buffer = g_gpu.tex_download_transfer;
    dst.offset = g_gpu.readback_used;
    dst.pixels_per_row = static_cast<Uint32>(w);
    dst.rows_per_layer = static_cast<Uint32>(h);
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
    SDL_DownloadFromGPUTexture(pass, &src, &dst);
    SDL_EndGPUCopyPass(pass);
    // One fence is kept, that of the newest submission, and Draw_ExequeSync waits on it before
    // reading the queue.
    if (g_gpu.readback_fence != nullptr) SDL_ReleaseGPUFence(g_gpu.device, g_gpu.readback_fence);
    g_gpu.readback_fence = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    g_gpu.pending_cmd = nullptr;
    if (g_gpu.readback_fence == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_SubmitGPUCommandBufferAndAcquireFence: %s", SDL_GetError());
        return;
    }
    // Registered after a successful submission only, so a failed one is never copied out.
    g_gpu.readbacks[g_gpu.n_readbacks++] = Readback{g_gpu.readback_used, w, h, pixels};
    // Rounds the next offset up to a multiple of 512: a 10x10 area takes 400 bytes and moves it on
    // by 512.
    g_gpu.readback_used += (bytes + 511) & ~511u;
}

// Delivers the queued readbacks to their callers' buffers and empties the queue. Without queued
// entries it returns without waiting.
void Draw_ExequeSync(void) {
    if (g_gpu.n_readbacks == 0) return;
    if (g_gpu.readback_fence != nullptr) {
        SDL_WaitForGPUFences(g_gpu.device, true, &g_gpu.readback_fence, 1);
        SDL_ReleaseGPUFence(g_gpu.device, g_gpu.readback_fence);
        g_gpu.readback_fence = nullptr;
    }
    // Mapped without cycling, since a fresh buffer would not hold the downloaded pixels. If
    // mapping fails, the queue is still reset and its destinations are left unwritten.
    const auto* in = static_cast<const std::uint8_t*>(SDL_MapGPUTransferBuffer(g_gpu.device, g_gpu.tex_download_transfer, false));
    if (in == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_MapGPUTransferBuffer: %s", SDL_GetError());
    } else {
        for (int k = 0; k < g_gpu.n_readbacks; ++k) {
            const Readback& r = g_gpu.readbacks[k];
            const std::uint8_t* p = in + r.offset;
            for (int i = 0; i < r.w * r.h; ++i) r.dst[i] = sov_gpu_rgba_to_pixel(p + i * 4);
        }
        SDL_UnmapGPUTransferBuffer(g_gpu.device, g_gpu.tex_download_transfer);
    }
    g_gpu.n_readbacks = 0;
    g_gpu.readback_used = 0;
}

// Copies within VRAM. A copy onto its own position is a no-op and returns before anything is
// flushed.
void Draw_MoveImage(const PS1_RECT* rect, int x, int y) {
    if (x == rect->x && y == rect->y) return;
    // Drawing queued before the move may have changed the source, so it has to be recorded first.
    Draw_FlushBuffer();
    const int sx0 = rect->x, sy0 = rect->y, w0 = rect->w, h0 = rect->h;
    const int sx = std::clamp(sx0, 0, SOV_VRAM_WIDTH - 1), sy = std::clamp(sy0, 0, SOV_VRAM_HEIGHT - 1);
    const int dx = std::clamp(x, 0, SOV_VRAM_WIDTH - 1), dy = std::clamp(y, 0, SOV_VRAM_HEIGHT - 1);
    // The size is cut until both source and destination fit: 64 pixels moved to x = 1000 in a VRAM
    // 1024 wide become 24.
    const int w = std::min({std::max(w0, 0), SOV_VRAM_WIDTH - sx, SOV_VRAM_WIDTH - dx});
    const int h = std::min({std::max(h0, 0), SOV_VRAM_HEIGHT - sy, SOV_VRAM_HEIGHT - dy});
    if (sx != sx0 || sy != sy0 || dx != x || dy != y || w != w0 || h != h0) {
        RUZE_LOG(RUZE_LOG_WARN, "params out of bounds: src=(%d,%d,%d,%d)->(%d,%d,%d,%d) dst=(%d,%d)->(%d,%d)", sx0, sy0, w0, h0, sx,
                      sy, w, h, x, y, dx, dy);
    }
    if (w == 0 || h == 0) {
        RUZE_LOG(RUZE_LOG_WARN, "nothing to copy");
        return;
    }
    const bool native = ResolveVideoLayout().native;
    // With a native layout, the canvases that meet the source are enough, as nothing else is read
    // from VRAM here.
    if (native) {
        sov_video_sync_canvases_meeting(SovGpuRect{sx, sy, w, h});
    } else {
        sov_video_sync_canvases(true);
    }
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    const bool overlap = Intersect(SovGpuRect{sx, sy, w, h}, SovGpuRect{dx, dy, w, h}).w != 0;
    // A GPU image cannot be copied onto itself, so every copy goes through the sample copy as
    // scratch. Overlapping copies go row by row from the top, as the console's GPU reads them.
    if (overlap) {
        // A row may be read after an earlier step has overwritten it. Moving an area down by one
        // row therefore repeats its first row all the way down, and copying the block in one piece
        // would give another result.
        for (int row = 0; row < h; ++row) {
            CopyTexture(cmd, g_gpu.vram_render, sx, sy + row, g_gpu.vram_sample, sx, sy + row, w, 1);
            CopyTexture(cmd, g_gpu.vram_sample, sx, sy + row, g_gpu.vram_render, dx, dy + row, w, 1);
        }
    } else {
        // The scratch pixels sit at the source position, where the sample copy then holds the same
        // as VRAM. That is why marking the destination dirty below is enough.
        CopyTexture(cmd, g_gpu.vram_render, sx, sy, g_gpu.vram_sample, sx, sy, w, h);
        CopyTexture(cmd, g_gpu.vram_sample, sx, sy, g_gpu.vram_render, dx, dy, w, h);
    }
    MarkVramDirty(SovGpuRect{dx, dy, w, h});
    SyncNativeVramToScaled(dx, dy, w, h);
    // Comes after the VRAM copy, so the canvases are updated from a finished destination.
    if (native) sov_video_copy_to_canvases(SovGpuRect{dx, dy, w, h});
}

// Fills by drawing a quad, since a clear load operation would wipe the whole target and not just
// the area. The quad's corners are in target pixels, and target_size goes to the vertex shader
// along with them.
void FillRect(SDL_GPUTexture* target, SovGpuRect target_size, SovGpuRect area, std::uint8_t r, std::uint8_t g,
              std::uint8_t b) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    // Cycled because vertices written earlier may still wait in the open command buffer.
    auto* out = static_cast<Vertex*>(SDL_MapGPUTransferBuffer(g_gpu.device, g_gpu.vtx_transfer, true));
    if (out == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_MapGPUTransferBuffer: %s", SDL_GetError());
        return;
    }
    // Corners run top left, top right, bottom left, bottom right.
    const int xs[4] = {area.x, area.x + area.w, area.x, area.x + area.w};
    const int ys[4] = {area.y, area.y, area.y + area.h, area.y + area.h};
    for (int i = 0; i < 4; ++i) {
        out[i] = Vertex{};
        out[i].x = static_cast<std::int16_t>(xs[i]);
        out[i].y = static_cast<std::int16_t>(ys[i]);
        out[i].r = r;
        out[i].g = g;
        out[i].b = b;
    }
    SDL_UnmapGPUTransferBuffer(g_gpu.device, g_gpu.vtx_transfer);
    // The vertex upload needs a copy pass of its own, ended before the render pass begins, because
    // passes cannot overlap on a command buffer.
    SDL_GPUCopyPass* copy = SDL_BeginGPUCopyPass(cmd);
    SDL_GPUTransferBufferLocation from{g_gpu.vtx_transfer, 0};
    SDL_GPUBufferRegion to{g_gpu.clear_vbuf, 0, 4 * sizeof(Vertex)};
    SDL_UploadToGPUBuffer(copy, &from, &to, false);
    SDL_EndGPUCopyPass(copy);

    SDL_GPURenderPass* pass = sov_gpu_begin_pass(cmd, target, false);
    if (pass == nullptr) return;
    SDL_BindGPUGraphicsPipeline(pass, g_gpu.pipe_clear);
    SDL_GPUBufferBinding vb{g_gpu.clear_vbuf, 0};
    SDL_BindGPUVertexBuffers(pass, 0, &vb, 1);
    const float size[2] = {static_cast<float>(target_size.w), static_cast<float>(target_size.h)};
    SDL_PushGPUVertexUniformData(cmd, 0, size, sizeof size);
    SDL_DrawGPUPrimitives(pass, 4, 1, 0, 0);
    SDL_EndGPURenderPass(pass);
}

// Fills VRAM, then repeats the fill on what is derived from it: the dirty box, the upscaled image
// and, with a native layout, the canvases.
void Draw_ClearImage(const PS1_RECT* rect, int r, int g, int b) {
    if (rect->w == 0 || rect->h == 0) return;
    if (!InitPlatform()) return;
    // The console stores 5 bits a channel: fill with exactly what it would keep.
    const std::uint8_t r8 = sov_gpu_expand5(static_cast<std::uint32_t>(r & 0xFF) / 8);
    // Dividing by 8 leaves 0 to 31, so 200 and 207 both become step 25 and fill with the same
    // shade.
    const std::uint8_t g8 = sov_gpu_expand5(static_cast<std::uint32_t>(g & 0xFF) / 8);
    const std::uint8_t b8 = sov_gpu_expand5(static_cast<std::uint32_t>(b & 0xFF) / 8);
    const SovGpuRect area{rect->x, rect->y, rect->w, rect->h};
    const VideoLayout layout = ResolveVideoLayout();
    if (!layout.native) sov_video_sync_canvases(true);
    FillRect(g_gpu.vram_render, kWholeVram, area, r8, g8, b8);
    // The GPU drops the parts of the quad outside the target, but the upscaling blit needs
    // coordinates inside VRAM, so the area is cut for it.
    const SovGpuRect cut = Intersect(area, kWholeVram);
    MarkVramDirty(cut);
    SyncNativeVramToScaled(cut.x, cut.y, cut.w, cut.h);
    if (layout.native) sov_video_fill_canvases(layout, area, r8, g8, b8);
}

// 0 selects the automatic mode, and negative values count as 1. A multiplier above the maximum
// returns -1 and leaves the current setting alone.
int Ruze_VideoSetInternalResolution(int multiplier) {
    if (multiplier > SOV_GPU_MAX_INTERNAL_RES) {
        RUZE_LOG(RUZE_LOG_WARN, "internal resolution %dx exceeds maximum value of %dx", multiplier, SOV_GPU_MAX_INTERNAL_RES);
        return -1;
    }
    g_gpu.internal_res_auto = multiplier == 0;
    g_gpu.set_internal_res = std::max(multiplier, 1);
    // Before start-up the request is just stored; PlatformBackend_Present applies it once the
    // platform runs.
    if (g_gpu.is_platform_init_successful) ApplyPendingInternalRes();
    return 0;
}

int Ruze_VideoGetInternalResolution(void) { return g_gpu.internal_res; }

// Replaces the upscaled image when the wanted multiplier differs from the current one. At 1 there
// is no such image, and VRAM itself is shown.
void ApplyPendingInternalRes(void) {
    int want = g_gpu.internal_res_auto ? AutomaticInternalRes() : std::clamp(g_gpu.set_internal_res, 1, SOV_GPU_MAX_INTERNAL_RES);
    if (want == g_gpu.internal_res) return;
    // Drawing queued under the old multiplier is recorded before its texture is released.
    Draw_FlushBuffer();
    if (g_gpu.scaled_vram_render != nullptr) {
        SDL_ReleaseGPUTexture(g_gpu.device, g_gpu.scaled_vram_render);
        g_gpu.scaled_vram_render = nullptr;
    }
    if (want > 1) {
        g_gpu.scaled_vram_render = sov_gpu_texture_create(
            SDL_GPU_TEXTURETYPE_2D, static_cast<Uint32>(SOV_VRAM_WIDTH * want), static_cast<Uint32>(SOV_VRAM_HEIGHT * want),
            1, SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET);
        // A missing texture and a missing command buffer take the same failure path, since an
        // image that cannot be filled is of no use.
        SDL_GPUCommandBuffer* cmd = g_gpu.scaled_vram_render ? sov_gpu_command_buffer() : nullptr;
        if (cmd == nullptr) {
            RUZE_LOG(RUZE_LOG_ERROR, "scaled VRAM texture creation failed (%dx): %s", want, SDL_GetError());
            if (g_gpu.scaled_vram_render != nullptr) SDL_ReleaseGPUTexture(g_gpu.device, g_gpu.scaled_vram_render);
            g_gpu.scaled_vram_render = nullptr;
            // The stored request is reset as well; otherwise the creation would be tried again on
            // each presented frame.
            g_gpu.internal_res_auto = false;
            g_gpu.set_internal_res = 1;
            want = 1;
        } else {
            // The new image starts from native VRAM, so the screen stays complete, but finer
            // detail from the previous multiplier is gone until it is redrawn.
            BlitRect(cmd, g_gpu.vram_render, kWholeVram, g_gpu.scaled_vram_render,
                     SovGpuRect{0, 0, SOV_VRAM_WIDTH * want, SOV_VRAM_HEIGHT * want}, false);
        }
    }
    // Set last, so that the multiplier and the texture's size agree from here on.
    // SyncNativeVramToScaled scales its coordinates by this value.
    g_gpu.internal_res = want;
    RUZE_LOG(RUZE_LOG_INFO, "internal resolution set to %dx (%dx%d)", want, SOV_VRAM_WIDTH * want, SOV_VRAM_HEIGHT * want);
}

// Reads a texture area back as packed RGB and blocks until the GPU has finished. The caller owns
// the result of w * h * 3 bytes and releases it with std::free; null means failure or an empty
// area. The area must lie inside the texture.
std::uint8_t* AllocRgb888Region(SDL_GPUTexture* texture, int x, int y, int w, int h) {
    if (g_gpu.device == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "GPU device not initialized");
        return nullptr;
    }
    if (w <= 0 || h <= 0) return nullptr;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    auto* rgb = static_cast<std::uint8_t*>(std::malloc(n * 3));
    if (rgb == nullptr) return nullptr;
    // Queued readbacks live in the download buffer that is about to be overwritten from offset 0,
    // so they are delivered first.
    Draw_ExequeSync();
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) {
        std::free(rgb);
        return nullptr;
    }
    SDL_GPUTransferBuffer* buffer = g_gpu.tex_download_transfer;
    SDL_GPUTransferBuffer* temporary = nullptr;
    // An area too large for the shared buffer gets a temporary one, released at the end.
    if (n * 4 > SOV_GPU_TRANSFER_BYTES) {
        SDL_GPUTransferBufferCreateInfo info{};
        info.usage = SDL_GPU_TRANSFERBUFFERUSAGE_DOWNLOAD;
        info.size = static_cast<Uint32>(n * 4);
        temporary = SDL_CreateGPUTransferBuffer(g_gpu.device, &info);
        if (temporary == nullptr) {
            RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUTransferBuffer: %s", SDL_GetError());
            std::free(rgb);
            return nullptr;
        }
        buffer = temporary;
    }
    SDL_GPUTextureRegion src = Region(texture, x, y, w, h);
    SDL_GPUTextureTransferInfo dst{};
    dst.transfer_buffer = buffer;
    dst.pixels_per_row = static_cast<Uint32>(w);
    dst.rows_per_layer = static_cast<Uint32>(h);
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
    SDL_DownloadFromGPUTexture(pass, &src, &dst);
    SDL_EndGPUCopyPass(pass);
    SDL_GPUFence* fence = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    // The pending buffer went out with the download, together with the work recorded before it, so
    // the next user needs a new one.
    g_gpu.pending_cmd = nullptr;
    if (fence != nullptr) {
        SDL_WaitForGPUFences(g_gpu.device, true, &fence, 1);
        SDL_ReleaseGPUFence(g_gpu.device, fence);
    }
    const auto* in = static_cast<const std::uint8_t*>(SDL_MapGPUTransferBuffer(g_gpu.device, buffer, false));
    if (in == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_MapGPUTransferBuffer: %s", SDL_GetError());
        std::free(rgb);
        rgb = nullptr;
    } else {
        // Drops the alpha byte: pixel 2 goes from bytes 8 to 10 of the download to bytes 6 to 8 of
        // the result.
        for (std::size_t i = 0; i < n; ++i) std::memcpy(rgb + i * 3, in + i * 4, 3);
        SDL_UnmapGPUTransferBuffer(g_gpu.device, buffer);
    }
    if (temporary != nullptr) SDL_ReleaseGPUTransferBuffer(g_gpu.device, temporary);
    return rgb;
}

// Returns the whole VRAM at native resolution as packed RGB, to be freed by the caller. The size
// is written even when the result is null.
std::uint8_t* Ruze_VideoAllocVramDump(int* w, int* h) {
    *w = SOV_VRAM_WIDTH;
    *h = SOV_VRAM_HEIGHT;
    // The canvases are synced before the read, so that what was drawn on them is part of the dump.
    if (ResolveVideoLayout().native) {
        Draw_FlushBuffer();
        sov_video_sync_canvases(false);
    } else {
        sov_video_sync_canvases(true);
    }
    return AllocRgb888Region(g_gpu.vram_render, 0, 0, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT);
}
