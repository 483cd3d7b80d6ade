// The shadow VRAM: every texture upload and VRAM move mirrored into a copy the game thread can read,
// for the face matcher and the screens that measure or sample what the game uploaded.
#include <cstdlib>

#include "remaster/remaster.h"
#include "remaster/remaster_gpu.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_internal.h"
#include "remaster/remaster_vram_shadow.h"

namespace {

// Allocated by the first accepted upload and freed by the reset. at() doesn't check it, so each
// caller has to test for null first.
std::uint16_t* s_vram = nullptr;

// Both sizes are powers of two, so the masks wrap coordinates in either direction: x = 1030 lands
// in column 6 and x = -1 in column 1023.
std::uint16_t& at(int x, int y) {
    return s_vram[(y & (kSovVramHeight - 1)) * kSovVramWidth + (x & (kSovVramWidth - 1))];
}

}  // namespace

const std::uint16_t* sov_remaster_vram(void) { return s_vram; }

void sov_gpu_image_loaded(int x, int y, int w, int h, const std::uint16_t* pixels) {
    if (pixels == nullptr || w <= 0 || h <= 0 || !sov_native_remaster_found()) return;
    if (s_vram == nullptr) {
        // Zeroed memory makes areas that were never uploaded read as 0, which the bounds search
        // counts as empty texels.
        s_vram = static_cast<std::uint16_t*>(std::calloc(std::size_t(kSovVramWidth) * kSovVramHeight, 2));
        if (s_vram == nullptr) return;
    }
    for (int r = 0; r < h; ++r) {
        const std::uint16_t* row = pixels + static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
        for (int c = 0; c < w; ++c) at(x + c, y + r) = row[c];
    }
}

void sov_gpu_image_moved(int src_x, int src_y, int w, int h, int dst_x, int dst_y) {
    if (w < 1 || h < 1 || s_vram == nullptr) return;
    // Each wrapped word is read once, so larger moves only repeat it.
    if (w > kSovVramWidth) w = kSovVramWidth;
    if (h > kSovVramHeight) h = kSovVramHeight;
    // The source is copied out completely before anything is written, because the two rectangles
    // may overlap and a direct copy would read words it had already replaced.
    auto* copy = static_cast<std::uint16_t*>(std::malloc(static_cast<std::size_t>(w) * h * 2));
    if (copy == nullptr) return;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) copy[r * w + c] = at(src_x + c, src_y + r);
    }
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) at(dst_x + c, dst_y + r) = copy[r * w + c];
    }
    std::free(copy);
}

int sov_remaster_vram_bounds(int page_x, int page_y, int u, int v, int w, int h, int* bounds) {
    if (w <= 0 || h <= 0 || s_vram == nullptr || bounds == nullptr) return -1;
    int left = w, top = h, right = -1, bottom = -1;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int texel = u + i;
            // A word holds four 4-bit texels, the lowest bits first. Texel 6 is in word column 6
            // >> 2 = 1 at shift 24 & 12 = 8, so it's the third one.
            const int word = at(page_x + (texel >> 2), page_y + v + j);
            if (((word >> ((texel * 4) & 12)) & 0xF) == 0) continue;
            if (i < left) left = i;
            if (i > right) right = i;
            if (j < top) top = j;
            if (j > bottom) bottom = j;
        }
    }
    // No texel was non-zero. `bounds` is written only on success, so callers need their own
    // fallback.
    if (right < 0) return -1;
    bounds[0] = left;
    bounds[1] = top;
    bounds[2] = right - left + 1;
    bounds[3] = bottom - top + 1;
    return 0;
}

unsigned sov_remaster_vram_colour(int x, int y) {
    if (s_vram == nullptr) return 0;
    const unsigned word = at(x, y);
    // Each channel has 5 bits, red lowest, and is scaled so that 31 becomes 255; 16 gives 16 * 255
    // / 31 = 131.
    const unsigned r = (word & 31) * 255 / 31, g = ((word >> 5) & 31) * 255 / 31, b = ((word >> 10) & 31) * 255 / 31;
    return (r << 16) | (g << 8) | b;
}

void sov_remaster_vram_reset(void) {
    std::free(s_vram);
    s_vram = nullptr;
}
