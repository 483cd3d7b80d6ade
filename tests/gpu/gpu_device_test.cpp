// The SDL 3 GPU device on Vulkan (Mesa's software rasteriser when there is no GPU): clear a
// texture in a render pass and read its pixels back.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstring>

namespace {

// One command buffer carries the clear and then the copy, so the copy reads the cleared texture
// without a second submission. Each handle is asserted before the next call uses it, so a failure
// is reported with SDL's own message at the step that caused it.
TEST(GpuDeviceTest, ClearsATextureAndReadsItBack) {
    ASSERT_TRUE(SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_GPUDevice* device = SDL_CreateGPUDevice(SDL_GPU_SHADERFORMAT_SPIRV, false, "vulkan");
    ASSERT_NE(device, nullptr) << SDL_GetError();

    constexpr Uint32 kW = 16, kH = 8;
    SDL_GPUTextureCreateInfo tex_info{};
    tex_info.type = SDL_GPU_TEXTURETYPE_2D;
    tex_info.format = SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
    tex_info.usage = SDL_GPU_TEXTUREUSAGE_COLOR_TARGET | SDL_GPU_TEXTUREUSAGE_SAMPLER;
    tex_info.width = kW;
    tex_info.height = kH;
    tex_info.layer_count_or_depth = 1;
    tex_info.num_levels = 1;
    SDL_GPUTexture* texture = SDL_CreateGPUTexture(device, &tex_info);
    ASSERT_NE(texture, nullptr) << SDL_GetError();

    SDL_GPUTransferBufferCreateInfo tb_info{};
    tb_info.usage = SDL_GPU_TRANSFERBUFFERUSAGE_DOWNLOAD;
    // Four bytes per RGBA8 texel: 16 x 8 x 4 = 512 bytes, just enough for the whole texture with
    // no padding between rows.
    tb_info.size = kW * kH * 4;
    SDL_GPUTransferBuffer* download = SDL_CreateGPUTransferBuffer(device, &tb_info);
    ASSERT_NE(download, nullptr) << SDL_GetError();

    SDL_GPUCommandBuffer* cmd = SDL_AcquireGPUCommandBuffer(device);
    ASSERT_NE(cmd, nullptr) << SDL_GetError();
    SDL_GPUColorTargetInfo target{};
    target.texture = texture;
    target.clear_color = SDL_FColor{1.0f, 0.5f, 0.0f, 1.0f};
    // Beginning the pass does the clear, so no pipeline or draw call is needed. The store
    // operation keeps the result for the copy pass; without it the contents would be undefined.
    target.load_op = SDL_GPU_LOADOP_CLEAR;
    target.store_op = SDL_GPU_STOREOP_STORE;
    SDL_GPURenderPass* pass = SDL_BeginGPURenderPass(cmd, &target, 1, nullptr);
    ASSERT_NE(pass, nullptr) << SDL_GetError();
    SDL_EndGPURenderPass(pass);

    SDL_GPUCopyPass* copy = SDL_BeginGPUCopyPass(cmd);
    SDL_GPUTextureRegion region{};
    region.texture = texture;
    region.w = kW;
    region.h = kH;
    region.d = 1;
    SDL_GPUTextureTransferInfo dst{};
    // The row length and row count stay zero, which SDL takes as tightly packed. The loop below
    // relies on that when it indexes pixels as i * 4.
    dst.transfer_buffer = download;
    SDL_DownloadFromGPUTexture(copy, &region, &dst);
    SDL_EndGPUCopyPass(copy);
    // A download is only recorded here. The transfer buffer holds the pixels once the fence is
    // signalled, so mapping it before the wait could read old bytes.
    SDL_GPUFence* fence = SDL_SubmitGPUCommandBufferAndAcquireFence(cmd);
    ASSERT_NE(fence, nullptr) << SDL_GetError();
    ASSERT_TRUE(SDL_WaitForGPUFences(device, true, &fence, 1)) << SDL_GetError();
    SDL_ReleaseGPUFence(device, fence);

    const auto* pixels = static_cast<const Uint8*>(SDL_MapGPUTransferBuffer(device, download, false));
    ASSERT_NE(pixels, nullptr);
    for (Uint32 i = 0; i < kW * kH; ++i) {
        ASSERT_EQ(pixels[i * 4 + 0], 255) << i;
        // 0.5 x 255 is 127.5, which a driver may store as 127 or 128, hence the tolerance of one.
        // The other channels are exact at 0 or 1.
        ASSERT_NEAR(pixels[i * 4 + 1], 128, 1) << i;
        ASSERT_EQ(pixels[i * 4 + 2], 0) << i;
        ASSERT_EQ(pixels[i * 4 + 3], 255) << i;
    }
    SDL_UnmapGPUTransferBuffer(device, download);
    SDL_ReleaseGPUTransferBuffer(device, download);
    SDL_ReleaseGPUTexture(device, texture);
    SDL_DestroyGPUDevice(device);
    SDL_Quit();
}

}  // namespace
