// The HD renderer provider: by default the GPU layer's own HD textures and quads, which ride in
// the same batch as the console's primitives.
#include "gpu/hd_renderer.h"

#include "gpu/gpu_draw.h"

namespace {

// Fits the GPU layer's sov_hd_* functions to the provider table, whose operations take a context
// first. The adapters ignore it, since the default table carries a null one. A provider set from
// outside takes the place of the whole table, not of single operations.
int renderer_texture_create(void*, int which, int layers, int size, int levels) {
    return sov_hd_texture_create(which, layers, size, levels);
}

int renderer_texture_upload(void*, int which, int layer, int x, int y, int w, int h, const void* pixels) {
    return sov_hd_texture_upload(which, layer, x, y, w, h, pixels);
}

void renderer_texture_mipmaps(void*, int which) { sov_hd_texture_mipmaps(which); }

void renderer_texture_release(void*, int which) { sov_hd_texture_release(which); }

int renderer_quad(void*, const std::int16_t* xy, const std::uint16_t* uv, std::uint32_t rgba, int tpage,
                  std::uint16_t flags, std::uint16_t clut) {
    return sov_hd_quad(xy, uv, rgba, tpage, flags, clut);
}

constexpr SovHdRendererProvider kDefaultProvider = {
    renderer_texture_create, renderer_texture_upload, renderer_texture_mipmaps, renderer_texture_release,
    renderer_quad,           nullptr,
};

const SovHdRendererProvider* g_hd_renderer = nullptr;

}  // namespace

const SovHdRendererProvider* sov_hd_renderer_provider(void) {
    // Decided anew at each call, so a pointer fetched before a change of provider still names the
    // earlier table.
    return g_hd_renderer != nullptr ? g_hd_renderer : &kDefaultProvider;
}

// Only the pointer is kept, so the table must outlive its use.
void sov_hd_use_renderer_provider(const SovHdRendererProvider* renderer) { g_hd_renderer = renderer; }
