// The page and picture arrays: their layer counts and sizes, and PlayStation-style quads turned
// into HD renderer quads.
#include "remaster/remaster_pages.h"

#include <cstdint>

#include "gpu/hd_renderer.h"

namespace {

enum Which { kPages = 0, kPictures = 1 };

// Pages have one level only, so sov_remaster_pages_upload rebuilds no mipmaps, while the pictures'
// several levels are rebuilt after each upload.
constexpr int kPageLevels = 1;
constexpr int kPictureLevels = 5;
constexpr std::uint16_t kPageFlags = 0x1000;
constexpr std::uint16_t kPictureFlags = 0x1800;
// One 64 x 64 cell of a page layer; the renderer finds the cell from the clut word.
constexpr std::uint16_t kCorners[8] = {0, 0, 64, 0, 0, 64, 64, 64};

// The layer count is what the other functions test: size may keep an old value after a failure or
// release, so it means something only while has_layer accepts the layer.
struct Layers {
    int count = 0;
    int size = 0;
};

Layers s_arrays[2];

int make_layers(int which, int layers, int size, int levels) {
    // Cleared before anything can fail, so that after a refused size or a failed creation
    // has_layer rejects each layer and no draw reaches a missing texture.
    s_arrays[which].count = 0;
    const SovHdRendererProvider* hd = sov_hd_renderer_provider();
    if (layers <= 0 || size <= 0 || hd->texture_create == nullptr) return -1;
    if (hd->texture_create(hd->context, which, layers, size, levels) != 0) return -1;
    s_arrays[which] = Layers{layers, size};
    return 0;
}

void drop_layers(int which) {
    const SovHdRendererProvider* hd = sov_hd_renderer_provider();
    if (hd->texture_release != nullptr) hd->texture_release(hd->context, which);
    s_arrays[which].count = 0;
}

bool has_layer(int which, int layer) { return layer >= 0 && layer < s_arrays[which].count; }

// The console's 11-bit signed vertex coordinates: 1024 wraps to -1024.
std::int16_t wrap(int v) {
    // Keeps the low 11 bits and reads bit 10 as the sign: 1023 stays 1023, while -1 becomes 0x7FF
    // and comes back as -1.
    const int low = v & 0x7FF;
    return static_cast<std::int16_t>(low >= 0x400 ? low - 0x800 : low);
}

// Reverses the byte order: the low byte of rgb goes to the top and alpha fills the bottom. With
// semi set, 0x102030 becomes 0x30201080; without it the last byte is 0xFF.
std::uint32_t colour(int rgb, int semi) {
    const auto c = static_cast<std::uint32_t>(rgb);
    return ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | (semi ? 128u : 255u);
}

void quad(const int* xy, const std::uint16_t* uv, int rgb, int semi, int tpage, std::uint16_t flags,
          std::uint16_t clut) {
    const SovHdRendererProvider* hd = sov_hd_renderer_provider();
    // The provider's entry points may be null; without a quad function the draw is dropped
    // silently.
    if (hd->quad == nullptr) return;
    std::int16_t corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = wrap(xy[i]);
    hd->quad(hd->context, corners, uv, colour(rgb, semi), tpage, flags, clut);
}

}  // namespace

int sov_remaster_pages_set(int layers, int size) { return make_layers(kPages, layers, size, kPageLevels); }

int sov_remaster_pages_upload(int layer, const void* rgba) {
    const SovHdRendererProvider* hd = sov_hd_renderer_provider();
    if (!has_layer(kPages, layer) || rgba == nullptr || hd->texture_upload == nullptr) return -1;
    // The whole layer is sent at the size given to sov_remaster_pages_set, so rgba must hold size
    // * size * 4 bytes.
    const int size = s_arrays[kPages].size;
    return hd->texture_upload(hd->context, kPages, layer, 0, 0, size, size, rgba);
}

void sov_remaster_pages_release(void) { drop_layers(kPages); }

void sov_remaster_pages_draw(const int* xy, int layer, int cell, int rgb, int semi, int tpage) {
    if (xy == nullptr || !has_layer(kPages, layer)) return;
    // The layer goes in the high byte and the cell in the low one: layer 2, cell 5 gives 0x0205.
    // The mask keeps a large cell from changing the layer.
    const auto clut = static_cast<std::uint16_t>(layer * 256 + (cell & 0xFF));
    quad(xy, kCorners, rgb, semi, tpage, kPageFlags, clut);
}

int sov_remaster_pictures_set(int layers, int size) {
    return make_layers(kPictures, layers, size, kPictureLevels);
}

int sov_remaster_pictures_upload(int layer, int x, int y, int w, int h, const void* rgba) {
    const SovHdRendererProvider* hd = sov_hd_renderer_provider();
    const int size = s_arrays[kPictures].size;
    if (!has_layer(kPictures, layer) || x < 0 || y < 0 || w <= 0 || h <= 0 || rgba == nullptr) return -1;
    // Subtracting from size avoids an overflow in x + w. With size 1024 and x 1000, a width of 24
    // fits and 25 is refused.
    if (w > size - x || h > size - y || hd->texture_upload == nullptr) return -1;
    if (hd->texture_upload(hd->context, kPictures, layer, x, y, w, h, rgba) != 0) return -1;
    if (hd->texture_mipmaps != nullptr) hd->texture_mipmaps(hd->context, kPictures);
    return 0;
}

void sov_remaster_pictures_release(void) { drop_layers(kPictures); }

void sov_remaster_pictures_draw(const int* xy, const int* uv, int layer, int rgb, int semi, int tpage) {
    if (xy == nullptr || uv == nullptr || !has_layer(kPictures, layer)) return;
    std::uint16_t texels[8];
    for (int i = 0; i < 8; ++i) texels[i] = static_cast<std::uint16_t>(uv[i]);
    // Here the clut word is the plain layer number, since the texel coordinates already say where
    // in the layer the picture lies.
    quad(xy, texels, rgb, semi, tpage, kPictureFlags, static_cast<std::uint16_t>(layer));
}
