// The resources of the VRAM image and the batcher. The device takes SPIR-V
// programs, compiled from GLSL at build time.
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "clear.frag.spv.h"
#include "clear.vert.spv.h"
#include "gpu/gpu_draw.h"
#include "prim.frag.spv.h"
#include "prim.vert.spv.h"
#include "ruze/gpu.h"
#include "ruze/log.h"

// Makes the GPU objects that the VRAM image and the primitive batcher work with, and releases them
// again. The handles live in g_gpu, which starts zeroed, so a null handle means the object was not
// made. g_gpu.device must be set before sov_gpu_create_resources runs, since the helpers here
// create on that device. Creation stops at the first failed group and leaves what it already made
// in g_gpu; sov_gpu_release_resources skips null handles and so also cleans up after such a
// partial start.
SovGpuDevice g_gpu{};

// Gives nullptr on failure without logging, so the caller must check and report SDL_GetError. The
// format has to stay the same as the colour target format in MakePipeline, or those pipelines
// cannot draw into these textures.
SDL_GPUTexture* sov_gpu_texture_create(SDL_GPUTextureType type, Uint32 w, Uint32 h, Uint32 layers,
                                       SDL_GPUTextureUsageFlags usage) {
    SDL_GPUTextureCreateInfo info{};
    info.type = type;
    info.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    info.usage = usage;
    info.width = w;
    info.height = h;
    info.layer_count_or_depth = layers;
    info.num_levels = 1;
    return SDL_CreateGPUTexture(g_gpu.device, &info);
}

namespace {

// min_lod stays 0 from the zeroed struct, so max_lod alone sets how far down the mip chain
// sampling may go; 0 pins it to the base level.
SDL_GPUSampler* MakeSampler(SDL_GPUFilter filter, SDL_GPUSamplerMipmapMode mip, float max_lod) {
    SDL_GPUSamplerCreateInfo info{};
    info.min_filter = filter;
    info.mag_filter = filter;
    info.mipmap_mode = mip;
    info.address_mode_u = SDL_GPU_SAMPLERADDRESSMODE_CLAMP_TO_EDGE;
    info.address_mode_v = SDL_GPU_SAMPLERADDRESSMODE_CLAMP_TO_EDGE;
    info.address_mode_w = SDL_GPU_SAMPLERADDRESSMODE_CLAMP_TO_EDGE;
    info.max_lod = max_lod;
    return SDL_CreateGPUSampler(g_gpu.device, &info);
}

SDL_GPUBuffer* MakeBuffer(SDL_GPUBufferUsageFlags usage, Uint32 size) {
    SDL_GPUBufferCreateInfo info{};
    info.usage = usage;
    info.size = size;
    return SDL_CreateGPUBuffer(g_gpu.device, &info);
}

SDL_GPUTransferBuffer* MakeTransfer(SDL_GPUTransferBufferUsage usage, Uint32 size) {
    SDL_GPUTransferBufferCreateInfo info{};
    info.usage = usage;
    info.size = size;
    return SDL_CreateGPUTransferBuffer(g_gpu.device, &info);
}

// The sampler and uniform buffer counts must match what the SPIR-V program declares, because SDL
// sets up the bindings from these numbers and not from the code.
SDL_GPUShader* MakeShader(const unsigned char* code, size_t size, SDL_GPUShaderStage stage, Uint32 samplers,
                          Uint32 uniforms) {
    SDL_GPUShaderCreateInfo info{};
    info.code = code;
    info.code_size = size;
    info.entrypoint = "main";
    info.format = SDL_GPU_SHADERFORMAT_SPIRV;
    info.stage = stage;
    info.num_samplers = samplers;
    info.num_uniform_buffers = uniforms;
    SDL_GPUShader* shader = SDL_CreateGPUShader(g_gpu.device, &info);
    if (shader == nullptr) RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUShader: %s", SDL_GetError());
    return shader;
}

// Works out how a drawn pixel meets the one already in the target. The alpha factors have no
// visible effect, because MakePipeline masks alpha writes out.
SDL_GPUColorTargetBlendState BlendFor(BlendMode mode) {
    SDL_GPUColorTargetBlendState b{};
    b.enable_blend = true;
    switch (mode) {
        case BLEND_ADD:
            // Result is source + target * (1 - alpha), so the source colour is not scaled by its
            // alpha here. Source 0.25 with alpha 0.5 over 0.5 gives 0.25 + 0.25 = 0.5; alpha 1
            // replaces the target.
            b.src_color_blendfactor = SDL_GPU_BLENDFACTOR_ONE;
            b.dst_color_blendfactor = SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            b.color_blend_op = SDL_GPU_BLENDOP_ADD;
            b.src_alpha_blendfactor = SDL_GPU_BLENDFACTOR_ONE;
            b.dst_alpha_blendfactor = SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            b.alpha_blend_op = SDL_GPU_BLENDOP_ADD;
            break;
        case BLEND_SUB:
            // Reverse subtract gives target - source * (1 - alpha). Alpha 0 takes the full source
            // away, and alpha 1 leaves the target untouched.
            b.src_color_blendfactor = SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            b.dst_color_blendfactor = SDL_GPU_BLENDFACTOR_ONE;
            b.color_blend_op = SDL_GPU_BLENDOP_REVERSE_SUBTRACT;
            b.src_alpha_blendfactor = SDL_GPU_BLENDFACTOR_ZERO;
            b.dst_alpha_blendfactor = SDL_GPU_BLENDFACTOR_ONE;
            b.alpha_blend_op = SDL_GPU_BLENDOP_ADD;
            break;
        case BLEND_SUB_OPAQUE:
            // Result is source * alpha + target * (1 - alpha). At alpha 1 it replaces the target
            // and at alpha 0 it changes nothing, so it affects just those pixels that BLEND_SUB
            // leaves alone.
            b.src_color_blendfactor = SDL_GPU_BLENDFACTOR_SRC_ALPHA;
            b.dst_color_blendfactor = SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            b.color_blend_op = SDL_GPU_BLENDOP_ADD;
            b.src_alpha_blendfactor = SDL_GPU_BLENDFACTOR_SRC_ALPHA;
            b.dst_alpha_blendfactor = SDL_GPU_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            b.alpha_blend_op = SDL_GPU_BLENDOP_ADD;
            break;
    }
    return b;
}

// Builds either a primitive pipeline, fed by Vertex and VertexSteps, or the clear pipeline, fed by
// Vertex alone. The attribute offsets repeat the layout of the two structs by hand, so a change to
// a struct must be carried over here and into the shader inputs.
SDL_GPUGraphicsPipeline* MakePipeline(SDL_GPUShader* vs, SDL_GPUShader* fs, bool clear, BlendMode mode) {
    SDL_GPUVertexBufferDescription vb[2]{};
    vb[0].slot = 0;
    vb[0].pitch = sizeof(Vertex);
    vb[0].input_rate = SDL_GPU_VERTEXINPUTRATE_VERTEX;
    // Slot 1 also advances per vertex, so one index fetches the same entry from both buffers. That
    // is why PushPolygon stores a triangle's steps at the position of its first index.
    vb[1].slot = 1;
    vb[1].pitch = sizeof(VertexSteps);
    vb[1].input_rate = SDL_GPU_VERTEXINPUTRATE_VERTEX;
    SDL_GPUVertexAttribute attrs[13]{};
    attrs[0] = {0, 0, SDL_GPU_VERTEXELEMENTFORMAT_SHORT2, 0};
    if (clear) {
        attrs[1] = {1, 0, SDL_GPU_VERTEXELEMENTFORMAT_UBYTE4_NORM, 12};
    } else {
        // One attribute carries u, v, c and t, the four 16-bit fields at bytes 4 to 11.
        attrs[1] = {1, 0, SDL_GPU_VERTEXELEMENTFORMAT_USHORT4, 4};
        attrs[2] = {2, 0, SDL_GPU_VERTEXELEMENTFORMAT_UBYTE4_NORM, 12};
        // The 32-bit twin is read as four separate bytes, lowest first on a little-endian host:
        // 0x0000FFFF arrives as 255, 255, 0, 0.
        attrs[3] = {3, 0, SDL_GPU_VERTEXELEMENTFORMAT_UBYTE4, 16};
        // Each of at, dx, dy: r, g, b then u, v.
        for (Uint32 i = 0; i < 3; ++i) {
            // Each array of five 32-bit values takes 20 bytes and is split because an attribute
            // holds at most four components. For dx (i = 1), location 6 reads r, g, b at byte 20
            // and location 7 reads u, v at byte 32.
            attrs[4 + i * 2] = {4 + i * 2, 1, SDL_GPU_VERTEXELEMENTFORMAT_INT3, i * 20};
            attrs[5 + i * 2] = {5 + i * 2, 1, SDL_GPU_VERTEXELEMENTFORMAT_INT2, i * 20 + 12};
        }
        attrs[10] = {10, 1, SDL_GPU_VERTEXELEMENTFORMAT_UBYTE4, offsetof(VertexSteps, low)};
        attrs[11] = {11, 1, SDL_GPU_VERTEXELEMENTFORMAT_UBYTE4, offsetof(VertexSteps, high)};
        attrs[12] = {12, 1, SDL_GPU_VERTEXELEMENTFORMAT_UBYTE2, offsetof(VertexSteps, v_low)};
    }
    SDL_GPUColorTargetDescription target{};
    target.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    // The clear pipeline keeps the zeroed blend state: no blending and no write mask, so it
    // overwrites all four channels, alpha included.
    if (!clear) {
        // Drawing never forces the mask bit (the alpha channel): only colour is written, so the
        // mask bits of uploads and fills stay as the console keeps them.
        target.blend_state = BlendFor(mode);
        target.blend_state.enable_color_write_mask = true;
        target.blend_state.color_write_mask =
            SDL_GPU_COLORCOMPONENT_R | SDL_GPU_COLORCOMPONENT_G | SDL_GPU_COLORCOMPONENT_B;
    }

    SDL_GPUGraphicsPipelineCreateInfo info{};
    info.vertex_shader = vs;
    info.fragment_shader = fs;
    info.vertex_input_state.vertex_buffer_descriptions = vb;
    info.vertex_input_state.num_vertex_buffers = clear ? 1 : 2;
    info.vertex_input_state.vertex_attributes = attrs;
    info.vertex_input_state.num_vertex_attributes = clear ? 2 : 13;
    // A strip turns the four vertices of a clear into two triangles without indices; batches use a
    // list because their triangles are indexed one by one.
    info.primitive_type = clear ? SDL_GPU_PRIMITIVETYPE_TRIANGLESTRIP : SDL_GPU_PRIMITIVETYPE_TRIANGLELIST;
    info.rasterizer_state.fill_mode = SDL_GPU_FILLMODE_FILL;
    // Console primitives come with either winding, so culling would lose some of them.
    info.rasterizer_state.cull_mode = SDL_GPU_CULLMODE_NONE;
    info.target_info.color_target_descriptions = &target;
    info.target_info.num_color_targets = 1;
    SDL_GPUGraphicsPipeline* pipe = SDL_CreateGPUGraphicsPipeline(g_gpu.device, &info);
    if (pipe == nullptr) RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUGraphicsPipeline: %s", SDL_GetError());
    return pipe;
}

}  // namespace

// Returns false after logging when something could not be made. The scaled VRAM image and the HD
// textures are not made here.
bool sov_gpu_create_resources(void) {
    // Both images can be sampled and drawn to. A texture cannot be both in one render pass, so
    // having two lets a pass read one while it draws into the other.
    const auto vram_usage = SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET;
    g_gpu.vram_render = sov_gpu_texture_create(SDL_GPU_TEXTURETYPE_2D, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT, 1, vram_usage);
    g_gpu.vram_sample = sov_gpu_texture_create(SDL_GPU_TEXTURETYPE_2D, SOV_VRAM_WIDTH, SOV_VRAM_HEIGHT, 1, vram_usage);
    if (g_gpu.vram_render == nullptr || g_gpu.vram_sample == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUTexture: %s", SDL_GetError());
        return false;
    }
    // VRAM texels can hold packed palette indices, which linear filtering would blend into
    // meaningless values.
    g_gpu.vram_sampler = MakeSampler(SDL_GPU_FILTER_NEAREST, SDL_GPU_SAMPLERMIPMAPMODE_NEAREST, 0.0f);
    if (g_gpu.vram_sampler == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUSampler: %s", SDL_GetError());
        return false;
    }
    g_gpu.hd_sampler = MakeSampler(SDL_GPU_FILTER_LINEAR, SDL_GPU_SAMPLERMIPMAPMODE_NEAREST, 0.0f);
    // A max_lod of 4 allows levels 0 to 4, down to a sixteenth of the full size.
    g_gpu.image_sampler = MakeSampler(SDL_GPU_FILTER_LINEAR, SDL_GPU_SAMPLERMIPMAPMODE_LINEAR, 4.0f);
    // SDL needs a texture bound to each sampler a shader declares; this single-layer 1 x 1 array
    // can fill an array slot.
    g_gpu.hd_empty = sov_gpu_texture_create(SDL_GPU_TEXTURETYPE_2D_ARRAY, 1, 1, 1, SDL_GPU_TEXTUREUSAGE_SAMPLER);
    if (g_gpu.hd_sampler == nullptr || g_gpu.image_sampler == nullptr || g_gpu.hd_empty == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "HD page resources: %s", SDL_GetError());
        return false;
    }
    g_gpu.vbuf = MakeBuffer(SDL_GPU_BUFFERUSAGE_VERTEX, SOV_GPU_MAX_VERTICES * sizeof(Vertex));
    g_gpu.sbuf = MakeBuffer(SDL_GPU_BUFFERUSAGE_VERTEX, SOV_GPU_MAX_VERTICES * sizeof(VertexSteps));
    // Two bytes per index, matching the 16-bit index_buf; 4,096 vertices stay well within that
    // range.
    g_gpu.ibuf = MakeBuffer(SDL_GPU_BUFFERUSAGE_INDEX, SOV_GPU_MAX_INDICES * 2);
    g_gpu.clear_vbuf = MakeBuffer(SDL_GPU_BUFFERUSAGE_VERTEX, 4 * sizeof(Vertex));
    if (g_gpu.vbuf == nullptr || g_gpu.sbuf == nullptr || g_gpu.ibuf == nullptr || g_gpu.clear_vbuf == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUBuffer: %s", SDL_GetError());
        return false;
    }
    // Holds one full batch, with vertices, steps and indices together: 4,096 * (20 + 72) + 6,144 *
    // 2 = 389,120 bytes.
    g_gpu.vtx_transfer = MakeTransfer(SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD,
                                      SOV_GPU_MAX_VERTICES * (sizeof(Vertex) + sizeof(VertexSteps)) + SOV_GPU_MAX_INDICES * 2);
    // 2 MiB is exactly one whole 1024 x 512 image at four bytes per pixel.
    g_gpu.tex_upload_transfer = MakeTransfer(SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD, SOV_GPU_TRANSFER_BYTES);
    g_gpu.tex_download_transfer = MakeTransfer(SDL_GPU_TRANSFERBUFFERUSAGE_DOWNLOAD, SOV_GPU_TRANSFER_BYTES);
    if (g_gpu.vtx_transfer == nullptr || g_gpu.tex_upload_transfer == nullptr || g_gpu.tex_download_transfer == nullptr) {
        RUZE_LOG(RUZE_LOG_ERROR, "SDL_CreateGPUTransferBuffer: %s", SDL_GetError());
        return false;
    }

    // All four are attempted before the check, so each program that fails gets its own log line.
    SDL_GPUShader* shaders[4] = {
        MakeShader(prim_vert_spv, sizeof prim_vert_spv, SDL_GPU_SHADERSTAGE_VERTEX, 0, 1),
        MakeShader(prim_frag_spv, sizeof prim_frag_spv, SDL_GPU_SHADERSTAGE_FRAGMENT, 3, 0),
        MakeShader(clear_vert_spv, sizeof clear_vert_spv, SDL_GPU_SHADERSTAGE_VERTEX, 0, 1),
        MakeShader(clear_frag_spv, sizeof clear_frag_spv, SDL_GPU_SHADERSTAGE_FRAGMENT, 0, 0),
    };
    bool ok = shaders[0] && shaders[1] && shaders[2] && shaders[3];
    if (ok) {
        // The array index is the BlendMode value, so a new mode needs a larger pipe_tri and a
        // higher loop bound.
        for (int m = 0; m < 3; ++m) g_gpu.pipe_tri[m] = MakePipeline(shaders[0], shaders[1], false, BlendMode(m));
        // The blend mode is ignored for a clear pipeline.
        g_gpu.pipe_clear = MakePipeline(shaders[2], shaders[3], true, BLEND_ADD);
        ok = g_gpu.pipe_tri[0] && g_gpu.pipe_tri[1] && g_gpu.pipe_tri[2] && g_gpu.pipe_clear;
    }
    // Finished pipelines do not need their shaders any more, so these are released on success as
    // well as on failure.
    for (SDL_GPUShader* s : shaders) {
        if (s != nullptr) SDL_ReleaseGPUShader(g_gpu.device, s);
    }
    return ok;
}

// Leaves the handles in g_gpu as they were and does not destroy the device, so it must run once
// per start-up and before the device goes.
void sov_gpu_release_resources(void) {
    SDL_GPUDevice* device = g_gpu.device;
    if (device == nullptr) return;
    if (g_gpu.readback_fence != nullptr) SDL_ReleaseGPUFence(device, g_gpu.readback_fence);
    for (SDL_GPUGraphicsPipeline* p : g_gpu.pipe_tri) {
        if (p != nullptr) SDL_ReleaseGPUGraphicsPipeline(device, p);
    }
    if (g_gpu.pipe_clear != nullptr) SDL_ReleaseGPUGraphicsPipeline(device, g_gpu.pipe_clear);
    // This also covers the scaled image and HD textures made elsewhere; code that releases one of
    // them earlier must clear its handle, or it would be released twice here.
    for (SDL_GPUTexture* t : {g_gpu.vram_render, g_gpu.vram_sample, g_gpu.scaled_vram_render, g_gpu.hd_empty,
                              g_gpu.hd_textures[0], g_gpu.hd_textures[1]}) {
        if (t != nullptr) SDL_ReleaseGPUTexture(device, t);
    }
    for (SDL_GPUSampler* s : {g_gpu.vram_sampler, g_gpu.hd_sampler, g_gpu.image_sampler}) {
        if (s != nullptr) SDL_ReleaseGPUSampler(device, s);
    }
    for (SDL_GPUBuffer* b : {g_gpu.vbuf, g_gpu.sbuf, g_gpu.ibuf, g_gpu.clear_vbuf}) {
        if (b != nullptr) SDL_ReleaseGPUBuffer(device, b);
    }
    for (SDL_GPUTransferBuffer* b : {g_gpu.vtx_transfer, g_gpu.tex_upload_transfer, g_gpu.tex_download_transfer}) {
        if (b != nullptr) SDL_ReleaseGPUTransferBuffer(device, b);
    }
}

// The shader belongs to the caller, since it is not recorded in g_gpu and
// sov_gpu_release_resources will not free it.
SDL_GPUShader* sov_gpu_shader_create(const unsigned char* code, size_t size, SDL_GPUShaderStage stage, Uint32 samplers,
                                     Uint32 uniforms) {
    return MakeShader(code, size, stage, samplers, uniforms);
}

// Ownership passes to the caller here too; nullptr comes back on failure, with nothing logged.
SDL_GPUSampler* sov_gpu_sampler_create(SDL_GPUFilter filter) {
    return MakeSampler(filter, SDL_GPU_SAMPLERMIPMAPMODE_NEAREST, 0.0f);
}
