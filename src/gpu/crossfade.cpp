// Cross-fade between rooms. While idle every presented frame is copied into a texture; the field
// holds the copy when it leaves a room, and once the new room is ready (or after 2 s) the copy is
// faded out over it in 350 ms. The copy is R11G11B10 float: a colour target that samples without
// the banding an 8-bit copy shows under the fade.
#include <atomic>
#include <cstdio>

#include "gpu/crossfade.h"
#include "mods/switches.h"

namespace {

constexpr int kIdle = 0, kHolding = 1, kFading = 2;
constexpr std::uint64_t kMaxHoldMs = 2000;
constexpr std::uint64_t kFadeMs = 350;
constexpr SDL_GPUTextureFormat kFormat = SDL_GPU_TEXTUREFORMAT_R11G11B10_UFLOAT;

// The hold call moves this from idle to holding; the overlay call moves it on to fading and back
// to idle. Shutdown forces idle from any state.
std::atomic<int> s_state{kIdle};
SDL_GPUTexture* s_picture = nullptr;
Uint32 s_picture_w = 0, s_picture_h = 0;
SDL_Rect s_placed{};
// Counts capture calls since the picture was last refreshed. A hold accepts at most 2, so the
// starting value of 3 means there is no usable picture yet.
int s_age = 3;
std::atomic<int> s_release{0};
std::atomic<std::uint64_t> s_since{0};
bool s_said = false;
std::uint64_t (*s_clock)(void) = nullptr;

std::uint64_t Now() { return s_clock != nullptr ? s_clock() : SDL_GetTicks(); }

// One flag covers both messages, so whichever comes first is the only one printed, although
// capture gets here after each successful copy.
void Say(const char* text, Uint32 w, Uint32 h) {
    if (s_said) return;
    s_said = true;
    std::fprintf(stderr, text, w, h);
}

}  // namespace

void sov_crossfade_capture(SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, const SDL_GPUBlitRegion* source,
                           SDL_Rect placed) {
    if (s_state.load() != kIdle || sov_native_switch(SOV_SWITCH_QUICK_ROOM_CHANGES) == 0 || source == nullptr ||
        source->w == 0 || source->h == 0 || device == nullptr || cmd == nullptr) {
        ++s_age;
        return;
    }
    // The texture is reused from frame to frame and rebuilt only when the source size changes. The
    // pointer and size are cleared first, so a failed rebuild leaves no picture and the next
    // capture tries again.
    if (s_picture == nullptr || s_picture_w != source->w || s_picture_h != source->h) {
        if (s_picture != nullptr) SDL_ReleaseGPUTexture(device, s_picture);
        s_picture = nullptr;
        s_picture_w = s_picture_h = 0;
        const auto usage = SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET;
        if (!SDL_GPUTextureSupportsFormat(device, kFormat, SDL_GPU_TEXTURETYPE_2D, usage)) {
            Say("[sov-native] quick_room_changes: this GPU can't keep the old room's picture, so rooms fade quickly "
                "instead.\n",
                0, 0);
            ++s_age;
            return;
        }
        SDL_GPUTextureCreateInfo info{};
        info.type = SDL_GPU_TEXTURETYPE_2D;
        info.format = kFormat;
        info.usage = usage;
        info.width = source->w;
        info.height = source->h;
        info.layer_count_or_depth = 1;
        info.num_levels = 1;
        s_picture = SDL_CreateGPUTexture(device, &info);
        if (s_picture == nullptr) {
            ++s_age;
            return;
        }
        s_picture_w = source->w;
        s_picture_h = source->h;
    }
    SDL_GPUBlitInfo blit{};
    blit.source = *source;
    // Source and destination have the same size, so nearest filtering copies texel for texel. The
    // old contents needn't be loaded because the blit covers the whole texture.
    blit.destination = SDL_GPUBlitRegion{s_picture, 0, 0, 0, 0, s_picture_w, s_picture_h};
    blit.load_op = SDL_GPU_LOADOP_DONT_CARE;
    blit.filter = SDL_GPU_FILTER_NEAREST;
    SDL_BlitGPUTexture(cmd, &blit);
    s_placed = placed;
    s_age = 0;
    Say("[sov-native] quick_room_changes: keeping the old room's picture (%ux%u) to fade into the next.\n", s_picture_w,
        s_picture_h);
}

int sov_crossfade_hold(void) {
    if (s_state.load() != kIdle || s_picture == nullptr || s_age > 2) return 0;
    // The state is stored last, so whoever sees a running hold also finds its start time set and
    // an earlier release request cleared.
    s_since.store(Now());
    s_release.store(0);
    s_state.store(kHolding);
    return 1;
}

void sov_crossfade_release(void) {
    // A request outside a hold is dropped, not kept for the next one.
    if (s_state.load() == kHolding) s_release.store(1);
}

bool sov_crossfade_holding(void) { return s_state.load() == kHolding; }

SDL_GPUTexture* sov_crossfade_overlay(SDL_Rect* placed, float* alpha) {
    const int state = s_state.load();
    if (state == kIdle || s_picture == nullptr) return nullptr;
    float opacity = 1.0f;
    if (state == kHolding) {
        // The time limit is checked only here, so a hold lasts until this call ends it. The frame
        // that ends it still draws at full opacity, and the 350 ms count from now, not from the
        // release request.
        if (s_release.load() != 0 || Now() - s_since.load() > kMaxHoldMs) {
            s_release.store(0);
            s_state.store(kFading);
            s_since.store(Now());
        }
    } else {
        const std::uint64_t t = Now() - s_since.load();
        if (t >= kFadeMs) {
            s_state.store(kIdle);
            // Makes the old picture too stale to be held again until a new capture succeeds.
            s_age = 3;
            return nullptr;
        }
        const float d = static_cast<float>(t) / static_cast<float>(kFadeMs);
        // Smoothstep easing, slow at both ends: at 70 ms d is 0.2 and the opacity 0.896; at 175 ms
        // the opacity is 0.5.
        opacity = 1.0f - d * d * (3.0f - 2.0f * d);
    }
    if (placed != nullptr) *placed = s_placed;
    if (alpha != nullptr) *alpha = opacity;
    return s_picture;
}

void sov_crossfade_shutdown(SDL_GPUDevice* device) {
    if (s_picture != nullptr && device != nullptr) SDL_ReleaseGPUTexture(device, s_picture);
    s_picture = nullptr;
    s_picture_w = s_picture_h = 0;
    s_state.store(kIdle);
    s_release.store(0);
    s_age = 3;
}

void sov_crossfade_set_clock(std::uint64_t (*now_ms)(void)) { s_clock = now_ms; }
