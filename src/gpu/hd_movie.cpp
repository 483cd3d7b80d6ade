// The HD movie layer: full-resolution RGBA frames of the remastered movies, uploaded when a new one
// arrives and shown in a 16:9 rectangle in place of the game's picture.
#include <cstdlib>
#include <cstring>

#include "gpu/gpu_draw.h"
#include "gpu/widescreen.h"
#include "ruze/log.h"

namespace {

// Keeps one movie frame in memory and draws it, letterboxed, over a cleared target. Begin
// allocates the frame, each new picture is copied in and marked dirty, and present uploads it only
// when dirty before blitting it. The memory side and the GPU side have separate lifetimes: ending
// a movie frees the frame but leaves the texture, because only present and release are given a
// device. All calls share one static state without a lock, so they must not overlap.
struct Movie {
    std::uint8_t* frame = nullptr;
    int width = 0, height = 0;
    bool active = false;
    // True while the frame holds pixels that the texture lacks.
    bool dirty = false;
    SDL_GPUTexture* texture = nullptr;
    SDL_GPUTransferBuffer* upload = nullptr;
    // Size the texture was made for, which can differ from the movie's after a new begin.
    int texture_w = 0, texture_h = 0;
};

Movie s_movie;

}  // namespace

int sov_hd_movie_begin(int width, int height) {
    // Frees the previous movie even when the new size is then refused, so a failed begin leaves no
    // movie active.
    sov_hd_movie_end();
    if (width <= 0 || height <= 0) return -1;
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes > 0xFFFFFFFFu) return -1;  // one upload buffer must hold a frame
    // Zeroed memory makes the picture black until the first frame arrives.
    s_movie.frame = static_cast<std::uint8_t*>(std::calloc(bytes, 1));
    if (s_movie.frame == nullptr) return -1;
    s_movie.width = width;
    s_movie.height = height;
    s_movie.active = true;
    s_movie.dirty = true;
    return 0;
}

void sov_hd_movie_frame(const void* rgba) {
    if (!s_movie.active || rgba == nullptr) return;
    // The caller's buffer must hold width * height * 4 bytes with no padding between rows, in the
    // size given to begin.
    std::memcpy(s_movie.frame, rgba, static_cast<std::size_t>(s_movie.width) * static_cast<std::size_t>(s_movie.height) * 4);
    s_movie.dirty = true;
}

void sov_hd_movie_end(void) {
    std::free(s_movie.frame);
    s_movie.frame = nullptr;
    s_movie.width = s_movie.height = 0;
    s_movie.active = false;
    s_movie.dirty = false;
}

bool sov_hd_movie_active(void) { return s_movie.active; }

void sov_hd_movie_fit(int window_w, int window_h, int wide, SDL_Rect* rect) {
    // Negative sizes count as 0, and the wider type keeps products such as ww * 16 from
    // overflowing.
    const long long ww = window_w > 0 ? window_w : 0, wh = window_h > 0 ? window_h : 0;
    // First fits the game's picture area, 16:9 or 4:3, into the window, then fits a 16:9 movie
    // into that area. For a 1920x1080 window with wide off, the area is 1440x1080 and the movie
    // 1440x810 at (240, 135); with wide on it fills the window.
    long long fw = ww, fh = wide ? ww * 9 / 16 : ww * 3 / 4;
    if (wh < fh) {
        fw = wide ? wh * 16 / 9 : wh * 4 / 3;
        fh = wh;
    }
    long long mw = fw, mh = fw * 9 / 16;
    if (fh < mh) {
        mw = fh * 16 / 9;
        mh = fh;
    }
    // Adds the margin of the area in the window to that of the movie in the area, which centres
    // the result.
    rect->x = static_cast<int>((ww - fw) / 2 + (fw - mw) / 2);
    rect->y = static_cast<int>((wh - fh) / 2 + (fh - mh) / 2);
    rect->w = static_cast<int>(mw);
    rect->h = static_cast<int>(mh);
}

int sov_hd_movie_present(SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* target, Uint32 w, Uint32 h) {
    if (!s_movie.active || device == nullptr || cmd == nullptr || target == nullptr) return 0;
    // A texture of the same size is reused by the next movie; one of another size is replaced.
    if (s_movie.texture != nullptr && (s_movie.texture_w != s_movie.width || s_movie.texture_h != s_movie.height))
        sov_hd_movie_release(device);
    const Uint32 mw = static_cast<Uint32>(s_movie.width), mh = static_cast<Uint32>(s_movie.height);
    if (s_movie.texture == nullptr) {
        s_movie.texture = sov_gpu_texture_create(SDL_GPU_TEXTURETYPE_2D, mw, mh, 1, SDL_GPU_TEXTUREUSAGE_SAMPLER);
        SDL_GPUTransferBufferCreateInfo up{};
        up.usage = SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD;
        // Cannot wrap around in 32 bits, because begin refuses frames above that limit.
        up.size = mw * mh * 4;
        s_movie.upload = s_movie.texture != nullptr ? SDL_CreateGPUTransferBuffer(device, &up) : nullptr;
        if (s_movie.upload == nullptr) {
            RUZE_LOG(RUZE_LOG_ERROR, "HD movie texture creation failed (%ux%u): %s", mw, mh, SDL_GetError());
            // Drops a texture whose buffer could not be made, so the next present tries both
            // again.
            sov_hd_movie_release(device);
            return 0;
        }
        s_movie.texture_w = s_movie.width;
        s_movie.texture_h = s_movie.height;
        // A new texture has no content, so the frame must be uploaded even if it was sent before.
        s_movie.dirty = true;
    }
    if (s_movie.dirty) {
        // Passing true lets SDL switch to fresh storage if the GPU is still reading the last
        // upload, instead of overwriting it. The upload below does the same for the texture.
        void* out = SDL_MapGPUTransferBuffer(device, s_movie.upload, true);
        if (out == nullptr) {
            RUZE_LOG(RUZE_LOG_ERROR, "SDL_MapGPUTransferBuffer: %s", SDL_GetError());
            // The frame stays dirty, so the next present retries the upload.
            return 0;
        }
        std::memcpy(out, s_movie.frame, static_cast<std::size_t>(mw) * mh * 4);
        SDL_UnmapGPUTransferBuffer(device, s_movie.upload);
        SDL_GPUTextureTransferInfo src{};
        src.transfer_buffer = s_movie.upload;
        src.pixels_per_row = mw;
        src.rows_per_layer = mh;
        SDL_GPUTextureRegion dst{};
        dst.texture = s_movie.texture;
        dst.w = mw;
        dst.h = mh;
        dst.d = 1;
        SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(cmd);
        SDL_UploadToGPUTexture(pass, &src, &dst, true);
        SDL_EndGPUCopyPass(pass);
        s_movie.dirty = false;
    }
    SDL_Rect rect{};
    sov_hd_movie_fit(static_cast<int>(w), static_cast<int>(h), sov_native_widescreen_enabled(), &rect);
    // A target too small for the picture draws nothing and returns 0, though the frame may already
    // have been uploaded.
    if (rect.w <= 0 || rect.h <= 0) return 0;
    SDL_GPUBlitInfo blit{};
    blit.source = SDL_GPUBlitRegion{s_movie.texture, 0, 0, 0, 0, mw, mh};
    blit.destination = SDL_GPUBlitRegion{target, 0, 0, Uint32(rect.x), Uint32(rect.y), Uint32(rect.w), Uint32(rect.h)};
    // Clearing the target to black gives the bars around the picture.
    blit.load_op = SDL_GPU_LOADOP_CLEAR;
    blit.clear_color = SDL_FColor{0.0f, 0.0f, 0.0f, 1.0f};
    blit.filter = SDL_GPU_FILTER_LINEAR;
    SDL_BlitGPUTexture(cmd, &blit);
    return 1;
}

void sov_hd_movie_release(SDL_GPUDevice* device) {
    if (device != nullptr) {
        if (s_movie.texture != nullptr) SDL_ReleaseGPUTexture(device, s_movie.texture);
        if (s_movie.upload != nullptr) SDL_ReleaseGPUTransferBuffer(device, s_movie.upload);
    }
    s_movie.texture = nullptr;
    s_movie.upload = nullptr;
    // With the handles null and the sizes zero, the next present builds everything anew, so
    // release may be called while a movie is active.
    s_movie.texture_w = s_movie.texture_h = 0;
}
