// The xBR upscaling pass: one full-target triangle whose fragment program reads the native-size
// picture through a nearest, clamped sampler. A failure is logged once and the pass is not tried
// again until the presentation is released; the caller then draws Sharp.
#include "gpu/gpu_draw.h"
#include "gpu/present_modes.h"
#include "xbr.frag.spv.h"
#include "xbr.vert.spv.h"

namespace {

// Enlarges a texture with a shader pass into an output texture that the caller then copies onward.
// The pipeline and sampler are built at the first draw and kept in SovXbr together with the
// output, which is remade when the wanted size changes. CreatePass may leave a half-built pass
// behind; sov_xbr_draw hands failures past its argument checks to Fail, which releases whatever
// exists.
bool CreatePass(SovXbr* xbr, SDL_GPUDevice* device) {
    if ((SDL_GetGPUShaderFormats(device) & SDL_GPU_SHADERFORMAT_SPIRV) == 0) {
        SDL_SetError("xBR requires a GPU backend that takes SPIR-V programs");
        return false;
    }
    SDL_GPUShader* vs = sov_gpu_shader_create(xbr_vert_spv, sizeof xbr_vert_spv, SDL_GPU_SHADERSTAGE_VERTEX, 0, 0);
    SDL_GPUShader* fs = sov_gpu_shader_create(xbr_frag_spv, sizeof xbr_frag_spv, SDL_GPU_SHADERSTAGE_FRAGMENT, 1, 1);
    if (vs != nullptr && fs != nullptr) {
        SDL_GPUColorTargetDescription target{};
        // The pipeline is bound to this format, so the output texture has to be created in the
        // same one.
        target.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
        SDL_GPUGraphicsPipelineCreateInfo info{};
        info.vertex_shader = vs;
        info.fragment_shader = fs;
        info.primitive_type = SDL_GPU_PRIMITIVETYPE_TRIANGLELIST;
        info.rasterizer_state.fill_mode = SDL_GPU_FILLMODE_FILL;
        info.rasterizer_state.cull_mode = SDL_GPU_CULLMODE_NONE;
        info.target_info.color_target_descriptions = &target;
        info.target_info.num_color_targets = 1;
        xbr->pipeline = SDL_CreateGPUGraphicsPipeline(device, &info);
    }
    // The pipeline no longer needs the shader objects once it is created, so both are released
    // whether or not that succeeded.
    if (vs != nullptr) SDL_ReleaseGPUShader(device, vs);
    if (fs != nullptr) SDL_ReleaseGPUShader(device, fs);
    if (xbr->pipeline == nullptr) return false;
    xbr->sampler = sov_gpu_sampler_create(SDL_GPU_FILTER_NEAREST);
    return xbr->sampler != nullptr;
}

bool Fail(SovXbr* xbr, SDL_GPUDevice* device, const char* format) {
    // The error text is read before the release, whose SDL calls could replace it.
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, format, SDL_GetError());
    sov_xbr_release(xbr, device);
    // Set after the release, which resets the whole structure and would wipe the flag.
    xbr->failed = true;
    return false;
}

}  // namespace

bool sov_xbr_draw(SovXbr* xbr, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* source,
                  Uint32 source_w, Uint32 source_h, Uint32 width, Uint32 height) {
    if (xbr->pipeline == nullptr && xbr->failed) return false;
    // Unusable arguments only skip this draw; they do not mark the pass as failed.
    if (device == nullptr || source == nullptr || source_w == 0 || source_h == 0 || width == 0 || height == 0)
        return false;
    if (xbr->pipeline == nullptr && !CreatePass(xbr, device)) return Fail(xbr, device, "xBR unavailable; using Sharp: %s");
    if (xbr->output == nullptr || xbr->width != width || xbr->height != height) {
        if (xbr->output != nullptr) SDL_ReleaseGPUTexture(device, xbr->output);
        xbr->output = sov_present_texture(device, width, height);
        xbr->width = xbr->output != nullptr ? width : 0;
        xbr->height = xbr->output != nullptr ? height : 0;
        if (xbr->output == nullptr) return Fail(xbr, device, "xBR output unavailable; using Sharp: %s");
    }
    SDL_GPUColorTargetInfo color{};
    color.texture = xbr->output;
    // The triangle covers the full target, so the old contents need not be loaded.
    color.load_op = SDL_GPU_LOADOP_DONT_CARE;
    color.store_op = SDL_GPU_STOREOP_STORE;
    SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, &color, 1, nullptr);
    if (pass == nullptr) return Fail(xbr, device, "xBR unavailable; using Sharp: %s");
    SDL_BindGPUGraphicsPipeline(pass, xbr->pipeline);
    const SDL_GPUTextureSamplerBinding binding{source, xbr->sampler};
    SDL_BindGPUFragmentSamplers(pass, 0, &binding, 1);
    const float sizes[4] = {float(source_w), float(source_h), float(width), float(height)};
    // The sizes must be pushed before the draw call that reads them.
    SDL_PushGPUFragmentUniformData(cmd, 0, sizes, sizeof sizes);
    // No vertex buffer is bound: the vertex program has to place the three corners from the vertex
    // index.
    SDL_DrawGPUPrimitives(pass, 3, 1, 0, 0);
    SDL_EndGPURenderPass(pass);
    return true;
}

// Also clears `failed`, which lets the next draw build the pass again. With a null device the
// objects are forgotten without being released.
void sov_xbr_release(SovXbr* xbr, SDL_GPUDevice* device) {
    if (device != nullptr) {
        if (xbr->output != nullptr) SDL_ReleaseGPUTexture(device, xbr->output);
        if (xbr->sampler != nullptr) SDL_ReleaseGPUSampler(device, xbr->sampler);
        if (xbr->pipeline != nullptr) SDL_ReleaseGPUGraphicsPipeline(device, xbr->pipeline);
    }
    *xbr = SovXbr{};
}
