#pragma once
// The table of HD rendering operations through which the remastered edition draws its art.
#include <cstdint>

struct SovHdRendererProvider {
    /// Creates texture `which` (0 pages, 1 pictures): `layers` layers of size x size, `levels` mips.
    int (*texture_create)(void* context, int which, int layers, int size, int levels);
    /// Copies w x h 4-byte pixels into `layer` at (x, y).
    int (*texture_upload)(void* context, int which, int layer, int x, int y, int w, int h, const void* pixels);
    void (*texture_mipmaps)(void* context, int which);
    void (*texture_release)(void* context, int which);
    /// Queues one textured quad: four corners, four texel coordinates, RGBA colour (red on top).
    int (*quad)(void* context, const std::int16_t* xy, const std::uint16_t* uv, std::uint32_t rgba, int tpage,
                std::uint16_t flags, std::uint16_t clut);
    /// Handed back as the first argument of every operation.
    void* context;
};

/// The table in use: the one last set, or the default one over the GPU layer's HD textures. Never
/// null; an operation that is null is absent.
const SovHdRendererProvider* sov_hd_renderer_provider(void);
/// Sets the table in use; nullptr returns to the default one.
void sov_hd_use_renderer_provider(const SovHdRendererProvider* renderer);
