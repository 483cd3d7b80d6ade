// Textures and quads of the HD renderer: they ride in the same batch as the console's primitives.
#include <cstring>

#include "gpu/gpu_draw.h"
#include "ruze/log.h"

namespace {

// Manages two texture-array slots and appends quads that sample them to the shared batch. A slot
// is created, filled layer by layer with uploads, optionally given mipmaps, and released. Batched
// triangles are drawn later with whatever the slots hold at that moment, so creating, uploading
// and releasing flush the batch first. An empty slot is a null pointer, which Draw_FlushBuffer
// replaces with a blank texture.
bool ValidSlot(int which) { return which == 0 || which == 1; }

}  // namespace

int sov_hd_texture_create(int which, int layers, int size, int levels) {
    if (!ValidSlot(which) || g_gpu.device == nullptr || layers <= 0 || size <= 0 || levels <= 0) return -1;
    Draw_FlushBuffer();
    sov_hd_texture_release(which);
    SDL_GPUTextureCreateInfo info{};
    info.type = SDL_GPU_TEXTURETYPE_2D_ARRAY;
    info.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    // SDL builds mipmaps by rendering into the smaller levels, so a texture with more than one
    // level must also be a color target.
    info.usage = SDL_GPU_TEXTUREUSAGE_SAMPLER | (levels >= 2 ? SDL_GPU_TEXTUREUSAGE_COLOR_TARGET : 0);
    info.width = static_cast<Uint32>(size);
    info.height = static_cast<Uint32>(size);
    info.layer_count_or_depth = static_cast<Uint32>(layers);
    info.num_levels = static_cast<Uint32>(levels);
    g_gpu.hd_textures[which] = SDL_CreateGPUTexture(g_gpu.device, &info);
    // On failure the slot stays null, so later uploads return -1 and mipmap calls do nothing.
    if (g_gpu.hd_textures[which] == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "HD texture %d (%d of %dx%d): %s", which, layers, size, size, SDL_GetError());
        return -1;
    }
    return 0;
}

// Expects tightly packed RGBA8 rows: a 16 by 8 region reads 16 * 8 * 4 = 512 bytes. Only level 0
// is written, so the smaller levels keep their old content until sov_hd_texture_mipmaps runs.
int sov_hd_texture_upload(int which, int layer, int x, int y, int w, int h, const void* pixels) {
    if (!ValidSlot(which) || g_gpu.hd_textures[which] == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0 || layer < 0) {
        return -1;
    }
    // Records the quads already batched ahead of this copy, so they still show the old pixels.
    Draw_FlushBuffer();
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd == nullptr) return -1;
    const Uint32 bytes = static_cast<Uint32>(w) * static_cast<Uint32>(h) * 4;
    SDL_GPUTransferBufferCreateInfo tinfo{};
    tinfo.usage = SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD;
    tinfo.size = bytes;
    SDL_GPUTransferBuffer* transfer = SDL_CreateGPUTransferBuffer(g_gpu.device, &tinfo);
    if (transfer == nullptr) return -1;
    void* out = SDL_MapGPUTransferBuffer(g_gpu.device, transfer, false);
    if (out == nullptr) {
        SDL_ReleaseGPUTransferBuffer(g_gpu.device, transfer);
        return -1;
    }
    std::memcpy(out, pixels, bytes);
    SDL_UnmapGPUTransferBuffer(g_gpu.device, transfer);
    SDL_GPUTextureTransferInfo src{};
    src.transfer_buffer = transfer;
    src.pixels_per_row = static_cast<Uint32>(w);
    src.rows_per_layer = static_cast<Uint32>(h);
    SDL_GPUTextureRegion dst{};
    dst.texture = g_gpu.hd_textures[which];
    dst.layer = static_cast<Uint32>(layer);
    dst.x = static_cast<Uint32>(x);
    dst.y = static_cast<Uint32>(y);
    dst.w = static_cast<Uint32>(w);
    dst.h = static_cast<Uint32>(h);
    dst.d = 1;
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
    SDL_UploadToGPUTexture(pass, &src, &dst, false);
    SDL_EndGPUCopyPass(pass);
    // Released now, freed by SDL once the command buffer that reads it has run.
    SDL_ReleaseGPUTransferBuffer(g_gpu.device, transfer);
    return 0;
}

void sov_hd_texture_mipmaps(int which) {
    if (!ValidSlot(which) || g_gpu.hd_textures[which] == nullptr) return;
    SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
    if (cmd != nullptr) SDL_GenerateMipmapsForGPUTexture(cmd, g_gpu.hd_textures[which]);
}

void sov_hd_texture_release(int which) {
    if (!ValidSlot(which) || g_gpu.hd_textures[which] == nullptr) return;
    // The flush must come while the slot still holds the texture, or waiting quads would be drawn
    // with the blank one.
    Draw_FlushBuffer();
    SDL_ReleaseGPUTexture(g_gpu.device, g_gpu.hd_textures[which]);
    g_gpu.hd_textures[which] = nullptr;
}

int sov_hd_quad(const std::int16_t* xy, const std::uint16_t* uv, std::uint32_t rgba, int tpage, std::uint16_t flags,
                std::uint16_t clut) {
    SovGpuBatch& b = g_gpu_batch;
    if (b.n_vertices > SOV_GPU_MAX_VERTICES - 4 || b.n_indices > SOV_GPU_MAX_INDICES - 6) {
        sov_gpu_batch_make_room(4, 6);
    }
    // Read after room is made, since that call may change the counts.
    const auto base = b.n_vertices;
    // A negative tpage takes the batch's current page. Otherwise the low nine bits are kept,
    // leaving the bits above to flags: 0x2C5 becomes 0x0C5.
    const auto page = static_cast<std::uint16_t>(tpage < 0 ? b.cur_tpage : (tpage & 0x1FF));
    for (int j = 0; j < 4; ++j) {
        Vertex v{};
        v.x = xy[j * 2];
        v.y = xy[j * 2 + 1];
        v.u = uv[j * 2];
        v.v = uv[j * 2 + 1];
        v.c = clut;
        v.t = static_cast<std::uint16_t>(flags | page);
        // Red is the top byte: 0x11223380 gives 0x11, 0x22, 0x33 and alpha 0x80. That alpha
        // together with page bits 5-6 equal to 2 sends the quad down the subtractive path.
        v.r = static_cast<std::uint8_t>(rgba >> 24);
        v.g = static_cast<std::uint8_t>(rgba >> 16);
        v.b = static_cast<std::uint8_t>(rgba >> 8);
        v.a = static_cast<std::uint8_t>(rgba);
        v.twin = b.cur_twin;
        b.vertex_buf[base + j] = v;
    }
    b.n_vertices = static_cast<std::uint16_t>(base + 4);
    // Both triangles use corners 1 and 2, which keeps a subtractive quad in one group. With base 8
    // the indices are 8, 9, 10, 9, 11, 10.
    const int order[6] = {0, 1, 2, 1, 3, 2};
    for (int j = 0; j < 6; ++j) b.index_buf[b.n_indices + j] = static_cast<std::uint16_t>(base + order[j]);
    b.n_indices += 6;
    return b.n_vertices;
}
