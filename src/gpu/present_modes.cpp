// The presentation modes: the game picture scaled into the window Sharp (whole factor with hard
// edges, the remaining fraction smoothed), Integer (whole factors inside black borders), Smooth
// (linear from the picture's own size) or through the xBR upscaler, and the softened picture
// shown behind the in-game menu.
#include <algorithm>
#include <cstdio>

#include "gpu/crossfade.h"
#include "gpu/gpu_draw.h"
#include "gpu/present_modes.h"
#include "ruze/log.h"

// Scales one region of a texture into a rectangle of the target by recording GPU blits, along a
// route picked from the presentation state. sov_present_blit tries softening first, then the mode
// in force; a route that cannot run falls back to a plainer one, down to a single nearest blit.
// The intermediate textures live in the state and are remade only when their size changes.
// Resolution changes go separately: a request is marked pending, and sov_present_apply_resolution
// later carries it out and records the factor really obtained.
SovPresentation g_presentation{};

namespace {

constexpr int kScancodeF5 = 62;
constexpr int kScancodeF7 = 64;

SDL_Rect RegionRect(const SDL_GPUBlitRegion& r) {
    return SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// Recreates a scaling texture when it is missing or of another size.
bool Ensure(SDL_GPUDevice* device, SDL_GPUTexture** texture, Uint32* tw, Uint32* th, Uint32 w, Uint32 h) {
    if (*texture != nullptr && *tw == w && *th == h) return true;
    if (*texture != nullptr) SDL_ReleaseGPUTexture(device, *texture);
    *texture = sov_present_texture(device, w, h);
    // The pointer is null from here on, so the next call tries the creation again.
    if (*texture == nullptr) {
        *tw = *th = 0;
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Scaling texture creation failed (%ux%u): %s", w, h, SDL_GetError());
        return false;
    }
    *tw = w;
    *th = h;
    return true;
}

void Free(SDL_GPUDevice* device, SDL_GPUTexture** texture, Uint32* w, Uint32* h) {
    // Without a device nothing is released, but the pointer and the size are cleared all the same.
    if (*texture != nullptr && device != nullptr) SDL_ReleaseGPUTexture(device, *texture);
    *texture = nullptr;
    *w = *h = 0;
}

// The menu's backdrop: the picture halved up to four times towards about 1/2 of its native width,
// then stretched back with linear filtering.
bool DrawSoftened(SovPresentation* s, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, const SDL_GPUBlitRegion& source,
                  SDL_GPUTexture* target, SDL_Rect fitted, int source_scale) {
    // source_scale must be above 0; sov_present_blit checks that before calling.
    const Uint32 native = source.w / static_cast<Uint32>(source_scale);
    // The extra 1 keeps the goal at 1 for a native width of 0 or 1. The halved widths round up and
    // never fall below 1, so a goal of 0 could not be reached.
    const Uint32 goal = native / 2 + (native < 2 ? 1 : 0);
    Uint32 w = (source.w + 1) / 2, h = (source.h + 1) / 2;
    if (!Ensure(device, &s->soft[0], &s->soft_w[0], &s->soft_h[0], w, h)) return false;
    sov_present_copy(cmd, source.texture, RegionRect(source), s->soft[0], SDL_Rect{0, 0, int(w), int(h)},
                     SDL_GPU_FILTER_LINEAR, false);
    int last = 0;
    // A source 1280 wide at scale 4 has a native width of 320 and a goal of 160: the first copy is
    // 640 wide, the loop adds 320 and 160 and stops with last at 2. The limit of 3 is the last
    // index of soft.
    while (last < 3 && w > goal) {
        const Uint32 nw = (w + 1) / 2, nh = (h + 1) / 2;
        const int next = last + 1;
        if (!Ensure(device, &s->soft[next], &s->soft_w[next], &s->soft_h[next], nw, nh)) return false;
        sov_present_copy(cmd, s->soft[last], SDL_Rect{0, 0, int(w), int(h)}, s->soft[next],
                         SDL_Rect{0, 0, int(nw), int(nh)}, SDL_GPU_FILTER_LINEAR, false);
        w = nw;
        h = nh;
        last = next;
    }
    sov_present_copy(cmd, s->soft[last], SDL_Rect{0, 0, int(w), int(h)}, target, fitted, SDL_GPU_FILTER_LINEAR, true);
    return true;
}

bool DrawXbr(SovPresentation* s, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd, const SDL_GPUBlitRegion& source,
             SDL_GPUTexture* target, SDL_Rect fitted, int source_scale) {
    const Uint32 k = static_cast<Uint32>(source_scale);
    // With fewer than k pixels in a direction the native size below would come out as 0.
    if (source.w < k || source.h < k) return false;
    const Uint32 nw = source.w / k, nh = source.h / k;
    // A picture already as large as its place in both directions leaves nothing to enlarge, and
    // false sends the caller on to Sharp.
    if (nw >= static_cast<Uint32>(fitted.w) && nh >= static_cast<Uint32>(fitted.h)) return false;
    if (!sov_present_stage(s, device, nw, nh)) return false;
    // Brings the picture back to one pixel per native pixel, the size the xBR pass is told to
    // read; nearest filtering keeps the colours unmixed.
    sov_present_copy(cmd, source.texture, RegionRect(source), s->stage, SDL_Rect{0, 0, int(nw), int(nh)},
                     SDL_GPU_FILTER_NEAREST, false);
    if (!sov_xbr_draw(&s->xbr, device, cmd, s->stage, nw, nh, static_cast<Uint32>(fitted.w),
                      static_cast<Uint32>(fitted.h)))
        return false;
    // The output has exactly the fitted size, so this copy is one to one and only places it and
    // blackens the rest.
    sov_present_copy(cmd, s->xbr.output, SDL_Rect{0, 0, fitted.w, fitted.h}, target, fitted, SDL_GPU_FILTER_NEAREST,
                     true);
    return true;
}

}  // namespace

SDL_GPUTexture* sov_present_texture(SDL_GPUDevice* device, Uint32 w, Uint32 h) {
    if (device == nullptr || w == 0 || h == 0) return nullptr;
    return sov_gpu_texture_create(SDL_GPU_TEXTURETYPE_2D, w, h, 1,
                                  SDL_GPU_TEXTUREUSAGE_SAMPLER | SDL_GPU_TEXTUREUSAGE_COLOR_TARGET);
}

void sov_present_copy(SDL_GPUCommandBuffer* cmd, SDL_GPUTexture* source, SDL_Rect from, SDL_GPUTexture* target,
                      SDL_Rect to, SDL_GPUFilter filter, bool clear) {
    // Returns before the blit, so with an empty rectangle the target is not cleared either.
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    SDL_GPUBlitInfo info{};
    // The positions become unsigned, so callers must pass x and y of 0 or more.
    info.source = SDL_GPUBlitRegion{source, 0, 0, Uint32(from.x), Uint32(from.y), Uint32(from.w), Uint32(from.h)};
    info.destination = SDL_GPUBlitRegion{target, 0, 0, Uint32(to.x), Uint32(to.y), Uint32(to.w), Uint32(to.h)};
    // The clear covers the whole target and not just `to`, which is what paints the borders around
    // a fitted picture.
    info.load_op = clear ? SDL_GPU_LOADOP_CLEAR : SDL_GPU_LOADOP_LOAD;
    info.clear_color = SDL_FColor{0.0f, 0.0f, 0.0f, 1.0f};
    info.filter = filter;
    SDL_BlitGPUTexture(cmd, &info);
}

const char* sov_present_name(int mode) {
    static const char* const kNames[] = {"Sharp", "Integer", "Smooth", "xBR"};
    return mode >= 0 && mode < 4 ? kNames[mode] : kNames[0];
}

void sov_present_request_resolution(SovPresentation* state, int resolution) {
    if (resolution < 0 || resolution > 2) return;
    // Choosing the current resolution again does nothing unless the last attempt left an error;
    // then it counts as a retry.
    if (resolution == state->resolution && state->resolution_error[0] == '\0') return;
    state->resolution = resolution;
    state->resolution_pending = true;
    state->resolution_error[0] = '\0';
}

bool sov_present_resolution_pending(const SovPresentation* state) {
    return state->resolution_pending || state->applied_resolution == 0;
}

bool sov_present_event(SovPresentation* state, const SDL_Event* event) {
    // Key repeats are ignored, so holding a key down moves on by one step only.
    if (event->type != SDL_EVENT_KEY_DOWN || event->key.repeat) return false;
    if (event->key.scancode == kScancodeF7) {
        sov_present_request_resolution(state, (state->resolution + 1) % 3);
        SDL_Log("Internal resolution requested: %ux", 1u << state->resolution);
        return true;
    }
    if (event->key.scancode == kScancodeF5) {
        state->mode = (state->mode + 1) % 4;
        SDL_Log("Scaling: %s", sov_present_name(state->mode));
        return true;
    }
    return false;
}

void sov_present_apply_resolution(SovPresentation* state, int (*set)(int), int (*get)(void)) {
    if (!sov_present_resolution_pending(state)) return;
    // Turns the index into a factor: 0, 1 and 2 give 1, 2 and 4.
    const int want = 1 << std::clamp(state->resolution, 0, 2);
    const bool ok = set(want) == 0;
    // Read back even when the setter failed, because the factor in force decides what is recorded
    // and reported.
    const int got = get();
    state->applied_resolution = static_cast<Uint32>(std::max(got, 0));
    state->resolution_pending = false;
    if (ok && got == want) return;
    std::snprintf(state->resolution_error, sizeof state->resolution_error,
                  "Could not apply %ux resolution. Using %ux; select a resolution to retry.", unsigned(want),
                  unsigned(std::max(got, 0)));
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", state->resolution_error);
    // Brings the choice back in line with the factor in force, without marking a new request.
    state->resolution = got == 4 ? 2 : got == 2 ? 1 : 0;
}

bool sov_present_integer_rect(int source_w, int source_h, double aspect, SDL_Rect fitted, SDL_Rect* output) {
    if (source_w <= 0 || source_h <= 0 || !(aspect > 0.0) || fitted.w <= 0 || fitted.h <= 0) return false;
    // Tries the largest height factor first and takes the first whose width is also a whole
    // multiple of source_w. The two factors may differ: a 256x240 source at aspect 4/3 in
    // 1920x1080 starts at n = 4, giving 1280x960, which is 5 times the width and 4 times the
    // height, placed at (320, 60).
    for (int n = fitted.h / source_h; n >= 1; --n) {
        const long long w = static_cast<long long>(static_cast<double>(source_h) * n * aspect + 0.5);
        if (w <= 0 || w > fitted.w || w % source_w != 0) continue;
        const int h = source_h * n;
        *output = SDL_Rect{fitted.x + (fitted.w - static_cast<int>(w)) / 2, fitted.y + (fitted.h - h) / 2,
                           static_cast<int>(w), h};
        return true;
    }
    return false;
}

bool sov_present_stage(SovPresentation* state, SDL_GPUDevice* device, Uint32 w, Uint32 h) {
    return Ensure(device, &state->stage, &state->stage_w, &state->stage_h, w, h);
}

void sov_present_blit(SovPresentation* state, SDL_GPUDevice* device, SDL_GPUCommandBuffer* cmd,
                      const SDL_GPUBlitRegion* source, SDL_GPUTexture* target, SDL_Rect fitted, double aspect,
                      int source_scale) {
    // Comes before the early returns, so the crossfade is handed the source even when it is empty
    // or drawn softened.
    sov_crossfade_capture(device, cmd, source, fitted);
    // Also keeps a zero source size away from the divisions further down.
    if (source->w == 0 || source->h == 0 || fitted.w <= 0 || fitted.h <= 0) {
        SDL_GPURenderPass* pass = sov_gpu_begin_pass(cmd, target, true);
        if (pass != nullptr) SDL_EndGPURenderPass(pass);
        return;
    }
    if (source_scale > 0 && state->soften &&
        DrawSoftened(state, device, cmd, *source, target, fitted, source_scale))
        return;
    SDL_Rect rect = fitted;
    int mode = state->mode;
    // rect is written only on success, so after a failure it is still the whole fitted rectangle
    // for Sharp.
    if (mode == SOV_PRESENT_INTEGER &&
        !sov_present_integer_rect(int(source->w), int(source->h), aspect, fitted, &rect))
        mode = SOV_PRESENT_SHARP;
    if (mode == SOV_PRESENT_XBR) {
        if (DrawXbr(state, device, cmd, *source, target, fitted, std::max(source_scale, 1))) return;
        mode = SOV_PRESENT_SHARP;
    }
    // The largest whole factor that fits both directions, at least 1. A 320x240 source in
    // 1440x1080 gives 4; since 1280x960 is not 1440x1080, exact is false and Sharp goes through a
    // 1280x960 stage that is then stretched linearly.
    const Uint32 scale =
        std::max(std::min(Uint32(rect.w) / source->w, Uint32(rect.h) / source->h), Uint32(1));
    const bool exact = Uint32(rect.w) == source->w * scale && Uint32(rect.h) == source->h * scale;
    if (mode == SOV_PRESENT_SMOOTH || (mode == SOV_PRESENT_SHARP && !exact)) {
        const Uint32 g = mode == SOV_PRESENT_SMOOTH ? 1 : scale;
        const Uint32 sw = source->w * g, sh = source->h * g;
        if (sov_present_stage(state, device, sw, sh)) {
            sov_present_copy(cmd, source->texture, RegionRect(*source), state->stage, SDL_Rect{0, 0, int(sw), int(sh)},
                             SDL_GPU_FILTER_NEAREST, false);
            sov_present_copy(cmd, state->stage, SDL_Rect{0, 0, int(sw), int(sh)}, target, rect, SDL_GPU_FILTER_LINEAR,
                             true);
            return;
        }
    }
    // Reached by Integer, by Sharp at an exact factor, and when the stage could not be made. In
    // Integer each direction has its own whole factor, so nearest gives even pixels.
    sov_present_copy(cmd, source->texture, RegionRect(*source), target, rect, SDL_GPU_FILTER_NEAREST, true);
}

void sov_present_release(SovPresentation* state, SDL_GPUDevice* device) {
    sov_hd_movie_release(device);
    sov_xbr_release(&state->xbr, device);
    sov_crossfade_shutdown(device);
    Free(device, &state->stage, &state->stage_w, &state->stage_h);
    for (int i = 0; i < 4; ++i) Free(device, &state->soft[i], &state->soft_w[i], &state->soft_h[i]);
    Free(device, &state->backdrop, &state->backdrop_tw, &state->backdrop_th);
    state->backdrop_kept = false;
    // A factor of 0 makes the resolution count as pending, so it is set again at the next
    // application; the chosen mode and resolution stay.
    state->applied_resolution = 0;
    state->resolution_pending = false;
    state->resolution_error[0] = '\0';
}
