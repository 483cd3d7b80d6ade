// Drawing the batch: one upload and one render pass on the VRAM image (or its upscaled image), with
// the blend pipeline each run of triangles needs.
#include <algorithm>
#include <cstring>

#include "gpu/gpu_draw.h"
#include "gpu/gpu_platform.h"
#include "ruze/log.h"

namespace {

// Turns the triangles gathered in g_gpu_batch into GPU work and then empties the batch.
// Draw_FlushBuffer picks a target (a framebuffer's canvas, the upscaled VRAM or VRAM itself),
// uploads the vertex data, refreshes the VRAM copy that shaders sample, and draws runs of
// triangles in their original order. A run is subtractive when its triangles' first vertices have
// alpha 0x80 and blend bits 5-6 equal to 2; those go through DrawSubtractiveRun, the others
// through one additive draw. Afterwards the touched area is recorded for later copies.
bool Subtractive(const Vertex& v) { return v.a == 0x80 && ((v.t >> 5) & 3) == 2; }
bool Textured(const Vertex& v) { return (v.t & 0x8000) == 0; }

// Compares index values, not positions: 0,1,2 and 1,3,2 share a vertex, while two quads that
// merely touch on screen do not.
bool SharesVertex(const std::uint16_t* a, const std::uint16_t* b) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (a[i] == b[j]) return true;
        }
    }
    return false;
}

// Counts in triangles: first 2 and count 3 draw nine indices starting at index 6.
void Draw(SDL_GPURenderPass* pass, BlendMode mode, int first_triangle, int triangles) {
    SDL_BindGPUGraphicsPipeline(pass, g_gpu.pipe_tri[mode]);
    SDL_DrawGPUIndexedPrimitives(pass, static_cast<Uint32>(triangles * 3), 1, static_cast<Uint32>(first_triangle * 3), 0, 0);
}

// Mode 2 (destination minus source) cannot be one blend state: each group is subtracted, and a
// textured group is drawn again so the texels the console keeps opaque are painted over.
void DrawSubtractiveRun(SDL_GPURenderPass* pass, int first, int end) {
    const SovGpuBatch& b = g_gpu_batch;
    int start = first;
    while (start < end) {
        const bool textured = Textured(b.vertex_buf[b.index_buf[start * 3]]);
        // A textured group grows only while each triangle shares a vertex with the one before, so
        // two separate quads form two groups. Were they merged, the opaque pass of the first quad
        // would come after the subtraction of the second and paint over it where they overlap.
        // Untextured triangles need no second pass and can go together.
        int next = start + 1;
        while (next < end && Textured(b.vertex_buf[b.index_buf[next * 3]]) == textured &&
               (!textured || SharesVertex(b.index_buf + (next - 1) * 3, b.index_buf + next * 3))) {
            ++next;
        }
        Draw(pass, BLEND_SUB, start, next - start);
        if (textured) Draw(pass, BLEND_SUB_OPAQUE, start, next - start);
        start = next;
    }
}

}  // namespace

void Draw_FlushBuffer(void) {
    SovGpuBatch& b = g_gpu_batch;
    if (b.n_vertices == 0) return;
    if (b.n_indices == 0 || g_gpu.device == nullptr) {
        Draw_ResetBuffer();
        return;
    }
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return;
    // Under a display resolution the batch draws into the canvas of the framebuffer that holds the
    // clip's corner, so that what falls beside the framebuffer still shows in the margins.
    const SovGpuRect& clip = b.scissor_rect;
    const VideoLayout layout = ResolveVideoLayout();
    int canvas = -1;
    SovGpuRect canvas_clip{};
    if (layout.native) {
        const int fb = sov_video_framebuffer_at(clip.x, clip.y);
        if (fb >= 0 && PrepareCanvas(layout, fb)) {
            if (!sov_video_extend_to_canvas(layout, fb, clip, &canvas_clip)) {
                // The clip reaches nothing on the canvas, so the batch has nothing to show and is
                // dropped.
                Draw_ResetBuffer();
                return;
            }
            canvas = fb;
        }
    }
    if (canvas < 0) {
        // Canvases may hold newer pixels than VRAM, so they are written back before VRAM is drawn
        // on. This has to precede the copy pass below, since SDL allows one open pass per command
        // buffer.
        if (layout.native) {
            sov_video_sync_canvases_meeting(clip);
        } else {
            sov_video_sync_canvases(true);
        }
    }
    // Cycling (true) gives fresh memory if earlier commands still read this buffer, so a previous
    // flush in the same frame keeps its data.
    auto* out = static_cast<std::uint8_t*>(SDL_MapGPUTransferBuffer(g_gpu.device, g_gpu.vtx_transfer, true));
    if (out == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_MapGPUTransferBuffer: %s", SDL_GetError());
        return;
    }
    const Uint32 vertex_bytes = b.n_vertices * static_cast<Uint32>(sizeof(Vertex));
    const Uint32 index_bytes = static_cast<Uint32>(b.n_indices) * 2;
    const Uint32 steps_bytes = b.n_vertices * static_cast<Uint32>(sizeof(VertexSteps));
    // The three sections start at fixed places sized for a full batch, so they cannot overlap
    // however many vertices are in use.
    constexpr Uint32 kIndexOffset = SOV_GPU_MAX_VERTICES * sizeof(Vertex);
    constexpr Uint32 kStepsOffset = kIndexOffset + SOV_GPU_MAX_INDICES * 2;
    std::memcpy(out, b.vertex_buf, vertex_bytes);
    std::memcpy(out + kIndexOffset, b.index_buf, index_bytes);
    std::memcpy(out + kStepsOffset, b.steps_buf, steps_bytes);
    SDL_UnmapGPUTransferBuffer(g_gpu.device, g_gpu.vtx_transfer);

    SDL_GPUCopyPass* copy = SDL_BeginGPUCopyPass(cmd);
    SDL_GPUTransferBufferLocation vsrc{g_gpu.vtx_transfer, 0};
    SDL_GPUBufferRegion vdst{g_gpu.vbuf, 0, vertex_bytes};
    SDL_UploadToGPUBuffer(copy, &vsrc, &vdst, false);
    SDL_GPUTransferBufferLocation isrc{g_gpu.vtx_transfer, kIndexOffset};
    SDL_GPUBufferRegion idst{g_gpu.ibuf, 0, index_bytes};
    SDL_UploadToGPUBuffer(copy, &isrc, &idst, false);
    SDL_GPUTransferBufferLocation ssrc{g_gpu.vtx_transfer, kStepsOffset};
    SDL_GPUBufferRegion sdst{g_gpu.sbuf, 0, steps_bytes};
    SDL_UploadToGPUBuffer(copy, &ssrc, &sdst, false);
    SovGpuRect& dirty = g_gpu.vram_dirty;
    // A texture cannot be sampled while it is the render target, so shaders read a second image.
    // Only the area changed since the last copy is brought over, and only for textured batches;
    // otherwise the dirty rectangle waits for a later flush.
    if (b.batch_has_texture && dirty.w > 0 && dirty.h > 0) {
        SDL_GPUTextureLocation from{g_gpu.vram_render, 0, 0, static_cast<Uint32>(dirty.x), static_cast<Uint32>(dirty.y), 0};
        SDL_GPUTextureLocation to{g_gpu.vram_sample, 0, 0, static_cast<Uint32>(dirty.x), static_cast<Uint32>(dirty.y), 0};
        SDL_CopyGPUTextureToTexture(copy, &from, &to, static_cast<Uint32>(dirty.w), static_cast<Uint32>(dirty.h), 1, false);
        dirty = SovGpuRect{0, 0, 0, 0};
    }
    SDL_EndGPUCopyPass(copy);

    const int res = g_gpu.internal_res;
    const bool scaled = canvas < 0 && res > 1 && g_gpu.scaled_vram_render != nullptr;
    SDL_GPUTexture* target = canvas >= 0 ? g_video.canvas_tex[canvas] : scaled ? g_gpu.scaled_vram_render : g_gpu.vram_render;
    SDL_GPURenderPass* pass = sov_gpu_begin_pass(cmd, target, false);
    if (pass == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_BeginGPURenderPass: %s", SDL_GetError());
        return;
    }
    const int n = canvas >= 0 ? g_video.canvas_res : scaled ? res : 1;
    const int target_w = canvas >= 0 ? layout.canvas.w : SOV_VRAM_WIDTH;
    const int target_h = canvas >= 0 ? layout.canvas.h : SOV_VRAM_HEIGHT;
    const int offset_x = b.draw_offset_x + (canvas >= 0 ? g_video.canvas_shift[canvas].x : 0);
    const int offset_y = b.draw_offset_y + (canvas >= 0 ? g_video.canvas_shift[canvas].y : 0);
    const float ratio = static_cast<float>(b.draw_grid_target_width) / static_cast<float>(b.draw_grid_source_width);
    SDL_GPUViewport viewport{};
    // Narrows the picture around the draw offset's column, which stays in place. With ratio 0.5,
    // offset 320 and n 2, x is 320, and column 640 lands on 320 + 640 * 0.5 = 640 again. A ratio
    // of 1 gives x = 0.
    viewport.x = (1.0f - ratio) * static_cast<float>(offset_x * n);
    viewport.w = static_cast<float>(target_w * n) * ratio;
    viewport.h = static_cast<float>(target_h * n);
    viewport.max_depth = 1.0f;
    SDL_SetGPUViewport(pass, &viewport);
    const SovGpuRect& cut = canvas >= 0 ? canvas_clip : clip;
    SDL_Rect scissor{cut.x * n, cut.y * n, cut.w * n, cut.h * n};
    SDL_SetGPUScissor(pass, &scissor);
    const SDL_GPUBufferBinding vb[2] = {{g_gpu.vbuf, 0}, {g_gpu.sbuf, 0}};
    SDL_BindGPUVertexBuffers(pass, 0, vb, 2);
    SDL_GPUBufferBinding ib{g_gpu.ibuf, 0};
    SDL_BindGPUIndexBuffer(pass, &ib, SDL_GPU_INDEXELEMENTSIZE_16BIT);
    // SDL needs a texture in each sampler slot, so an unused HD slot gets the empty one.
    SDL_GPUTextureSamplerBinding samplers[3] = {
        {g_gpu.vram_sample, g_gpu.vram_sampler},
        {g_gpu.hd_textures[0] ? g_gpu.hd_textures[0] : g_gpu.hd_empty, g_gpu.hd_sampler},
        {g_gpu.hd_textures[1] ? g_gpu.hd_textures[1] : g_gpu.hd_empty, g_gpu.image_sampler},
    };
    SDL_BindGPUFragmentSamplers(pass, 0, samplers, 3);
    // The third and fourth values are half a target pixel in unscaled units: ratio 0.5 and n 2
    // give 0.5 across and 0.25 down.
    const float params[6] = {static_cast<float>(offset_x), static_cast<float>(offset_y),
                             0.5f / (ratio * static_cast<float>(n)), 0.5f / static_cast<float>(n),
                             static_cast<float>(target_w), static_cast<float>(target_h)};
    SDL_PushGPUVertexUniformData(cmd, 0, params, sizeof params);

    const int triangles = b.n_indices / 3;
    int start = 0;
    while (start < triangles) {
        // Blending depends on order, so only neighbours are joined: additive, additive,
        // subtractive, additive makes three runs.
        const bool sub = Subtractive(b.vertex_buf[b.index_buf[start * 3]]);
        int end = start + 1;
        while (end < triangles && Subtractive(b.vertex_buf[b.index_buf[end * 3]]) == sub) ++end;
        if (sub) {
            DrawSubtractiveRun(pass, start, end);
        } else {
            Draw(pass, BLEND_ADD, start, end - start);
        }
        start = end;
    }
    SDL_EndGPURenderPass(pass);

    if (canvas >= 0) {
        // VRAM is not marked dirty here, because these pixels reach it only when the canvas is
        // written back.
        sov_video_canvas_drawn(canvas, clip);
    } else if (scaled) {
        // The VRAM image stays the console-sized truth that downloads and sampling read.
        const int x0 = std::clamp(b.draw_area_start.x, 0, SOV_VRAM_WIDTH);
        const int y0 = std::clamp(b.draw_area_start.y, 0, SOV_VRAM_HEIGHT);
        // The draw area's end is inclusive: 319 becomes the exclusive edge 320.
        const int x1 = std::clamp(b.draw_area_end.x + 1, 0, SOV_VRAM_WIDTH);
        const int y1 = std::clamp(b.draw_area_end.y + 1, 0, SOV_VRAM_HEIGHT);
        if (x1 > x0 && y1 > y0) {
            SDL_GPUBlitInfo blit{};
            blit.source = {g_gpu.scaled_vram_render, 0, 0, static_cast<Uint32>(x0 * n), static_cast<Uint32>(y0 * n),
                           static_cast<Uint32>((x1 - x0) * n), static_cast<Uint32>((y1 - y0) * n)};
            blit.destination = {g_gpu.vram_render, 0, 0, static_cast<Uint32>(x0), static_cast<Uint32>(y0),
                                static_cast<Uint32>(x1 - x0), static_cast<Uint32>(y1 - y0)};
            // Keeps the VRAM pixels outside the destination rectangle.
            blit.load_op = SDL_GPU_LOADOP_LOAD;
            blit.filter = SDL_GPU_FILTER_NEAREST;
            SDL_BlitGPUTexture(cmd, &blit);
            // Lets the next textured batch copy this area into the sampled image.
            MarkVramDirty(SovGpuRect{x0, y0, x1 - x0, y1 - y0});
        }
    } else {
        MarkVramDirty(clip);
    }
    Draw_ResetBuffer();
}
