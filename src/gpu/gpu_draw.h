#pragma once
// The drawing back end of the graphics layer: the GPU device and its resources, the VRAM image and
// its transfers, and the primitive batcher.
#include <SDL3/SDL.h>

#include <cstdint>

#include "gpu/vram_size.h"
#include "libgpu.h"

constexpr int SOV_GPU_MAX_VERTICES = 4096;
constexpr int SOV_GPU_MAX_INDICES = 6144;
constexpr int SOV_GPU_MAX_INTERNAL_RES = 8;
constexpr int SOV_GPU_MAX_READBACKS = 16;
constexpr std::uint32_t SOV_GPU_TRANSFER_BYTES = 2u * 1024 * 1024;

/// One vertex as the primitive programs read it.
struct Vertex {
    std::int16_t x, y;
    std::uint16_t u, v;
    std::uint16_t c;  // CLUT attribute, 0xFFFF untextured; layer of HD quads
    std::uint16_t t;  // page bits 0-8, HD sampling 11-12, polygon 13, dither 14, untextured 15
    std::uint8_t r, g, b, a;
    std::uint32_t twin;
};
static_assert(sizeof(Vertex) == 20);

/// How the console steps one polygon triangle's r, g, b, u, v in 12-bit fixed point, kept with the
/// vertex the triangle is drawn from: the stepped value there (one half included), the steps per
/// pixel right and down, and the corners' lowest and highest values, which the steps never leave.
struct VertexSteps {
    std::int32_t at[5];
    std::int32_t dx[5];
    std::int32_t dy[5];
    std::uint8_t low[4], high[4];  // r, g, b, u
    std::uint8_t v_low, v_high;
    std::uint16_t unused;
};
static_assert(sizeof(VertexSteps) == 72);

enum BlendMode { BLEND_ADD = 0, BLEND_SUB = 1, BLEND_SUB_OPAQUE = 2 };
enum RuzeDitherMode { RUZE_DITHER_AUTO = 0, RUZE_DITHER_OFF = 1 };

struct SovGpuRect {
    int x, y, w, h;
};

struct Readback {
    std::uint32_t offset;
    int w, h;
    std::uint16_t* dst;
};

/// The GPU device and every resource made at start-up.
struct SovGpuDevice {
    SDL_GPUDevice* device;
    SDL_GPUTexture* vram_render;
    SDL_GPUTexture* vram_sample;
    SDL_GPUTexture* scaled_vram_render;
    SDL_GPUSampler* vram_sampler;
    SDL_GPUSampler* hd_sampler;
    SDL_GPUSampler* image_sampler;
    SDL_GPUTexture* hd_empty;
    SDL_GPUTexture* hd_textures[2];
    SDL_GPUBuffer* vbuf;
    SDL_GPUBuffer* sbuf;
    SDL_GPUBuffer* ibuf;
    SDL_GPUBuffer* clear_vbuf;
    SDL_GPUTransferBuffer* vtx_transfer;
    SDL_GPUTransferBuffer* tex_upload_transfer;
    SDL_GPUTransferBuffer* tex_download_transfer;
    SDL_GPUGraphicsPipeline* pipe_tri[3];
    SDL_GPUGraphicsPipeline* pipe_clear;
    SDL_GPUCommandBuffer* pending_cmd;
    Readback readbacks[SOV_GPU_MAX_READBACKS];
    int n_readbacks;
    std::uint32_t readback_used;
    SDL_GPUFence* readback_fence;
    SovGpuRect vram_dirty;
    int internal_res;
    int set_internal_res;
    bool internal_res_auto;
    bool is_platform_initialized;
    bool is_platform_init_successful;
};

/// The primitive batch and the drawing state the dispatcher sets.
struct SovGpuBatch {
    Vertex vertex_buf[SOV_GPU_MAX_VERTICES];
    VertexSteps steps_buf[SOV_GPU_MAX_VERTICES];  // set on the first vertex of each polygon triangle
    std::uint16_t index_buf[SOV_GPU_MAX_INDICES];
    std::uint16_t n_vertices;
    int n_indices;
    bool batch_has_texture;
    std::uint16_t cur_tpage;
    bool s_dither;
    std::uint32_t cur_twin;
    SovGpuRect draw_area_start;  // x, y only
    SovGpuRect draw_area_end;    // x, y only
    SovGpuRect scissor_rect;
    int draw_offset_x, draw_offset_y;
    RuzeDitherMode dither_mode;
    int draw_grid_source_width, draw_grid_target_width;
};

extern SovGpuDevice g_gpu;
extern SovGpuBatch g_gpu_batch;

// Start-up and shutdown of the window, the device and its resources.
bool InitPlatform(void);
void QuitPlatform(void);
bool sov_gpu_create_resources(void);
/// An RGBA8 texture of one mip level on the device.
SDL_GPUTexture* sov_gpu_texture_create(SDL_GPUTextureType type, Uint32 w, Uint32 h, Uint32 layers,
                                       SDL_GPUTextureUsageFlags usage);
/// A SPIR-V program of the device with entry "main"; logs and gives nullptr on failure.
SDL_GPUShader* sov_gpu_shader_create(const unsigned char* code, size_t size, SDL_GPUShaderStage stage, Uint32 samplers,
                                     Uint32 uniforms);
/// A sampler with the given filter, clamped to the edges, without mipmaps.
SDL_GPUSampler* sov_gpu_sampler_create(SDL_GPUFilter filter);
/// Begins a render pass on the target, keeping its contents or clearing it to opaque black.
SDL_GPURenderPass* sov_gpu_begin_pass(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, bool clear);
void sov_gpu_release_resources(void);
/// Installs this back end below the SDK's command queue.
void sov_gpu_install_backend(void);

// VRAM image and transfers.
/// The open command buffer all GPU work of a frame is recorded into; nullptr after logging.
SDL_GPUCommandBuffer* sov_gpu_command_buffer(void);
/// Submits the open command buffer, if any, and waits until the GPU is idle.
void sov_gpu_submit_and_wait(void);
void Draw_LoadImage(const PS1_RECT* rect, const std::uint16_t* pixels);
void Draw_StoreImage(const PS1_RECT* rect, std::uint16_t* pixels);
void Draw_ExequeSync(void);
void Draw_MoveImage(const PS1_RECT* rect, int x, int y);
void Draw_ClearImage(const PS1_RECT* rect, int r, int g, int b);
void FillRect(SDL_GPUTexture* target, SovGpuRect target_size, SovGpuRect area, std::uint8_t r, std::uint8_t g,
              std::uint8_t b);
void MarkVramDirty(SovGpuRect rect);
/// Tells the presentation that VRAM changed (a displayed 24-bit picture goes stale).
void sov_video_vram_written(SovGpuRect rect);
/// Nearest-filter blit; `clear` first clears the target to opaque black. Empty rectangles do nothing.
void BlitRect(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* source, SovGpuRect source_rect, SDL_GPUTexture* target,
              SovGpuRect target_rect, bool clear);
void SyncNativeVramToScaled(int x, int y, int w, int h);
void UploadVramPart(SovGpuRect rect, SovGpuRect clip);
int Ruze_VideoSetInternalResolution(int multiplier);
int Ruze_VideoGetInternalResolution(void);
void ApplyPendingInternalRes(void);
/// The whole VRAM as RGB bytes (caller frees); sets w = 1024, h = 512.
std::uint8_t* Ruze_VideoAllocVramDump(int* w, int* h);
/// A region of a texture as RGB bytes (caller frees); nullptr on failure.
std::uint8_t* AllocRgb888Region(SDL_GPUTexture* texture, int x, int y, int w, int h);

// Batching and drawing.
int Draw_PushPrim(const std::uint64_t* entries, int count);
void Draw_FlushBuffer(void);
void Draw_ResetBuffer(void);
/// Draws the batch when `vertices` and `indices` more would not fit, or drops it when it cannot be drawn.
void sov_gpu_batch_make_room(int vertices, int indices);
/// Empties the batch and puts the drawing state back to its start values.
void sov_gpu_batch_reset_state(void);
void Draw_SetTexpageMode(std::uint32_t word);
void Draw_SetTextureWindow(std::uint32_t mask_x, std::uint32_t mask_y, std::uint32_t off_x, std::uint32_t off_y);
void Draw_SetAreaStart(int x, int y);
void Draw_SetAreaEnd(int x, int y);
void Draw_SetOffset(int x, int y);
void Draw_SetMask(int set_mask, int check_mask);
int Draw_SetHorizontalGrid(int source_width, int target_width);
int Ruze_VideoSetDitheringMode(int mode);
int Ruze_VideoGetDitheringMode(void);

// Textures and quads of the HD renderer.
int sov_hd_texture_create(int which, int layers, int size, int levels);
int sov_hd_texture_upload(int which, int layer, int x, int y, int w, int h, const void* pixels);
void sov_hd_texture_mipmaps(int which);
void sov_hd_texture_release(int which);
int sov_hd_quad(const std::int16_t* xy, const std::uint16_t* uv, std::uint32_t rgba, int tpage, std::uint16_t flags,
                std::uint16_t clut);
