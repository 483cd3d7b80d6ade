/*
 * Sends a TIM's palette and pixels to VRAM at the caller's coordinates, not at those stored in the
 * picture. The reading position starts behind the 8 bytes of magic and flags, skips the palette
 * block by its own stored length and then stands at the pixel block. Sizes are compared with the
 * bytes left before each upload, because the upload call is given no length.
 */
#include <cstring>

#include "common/overlay_kits.h"
#include "gpu/graphics_calls.h"
#include "gpu/vram_size.h"
#include "libgpu.h"

namespace {

constexpr std::uint32_t k_has_palette = 0x8;
constexpr std::size_t k_flags_end = 8;
constexpr std::size_t k_block_head = sizeof(TimBlock);
// The game uploads a full 256-colour row whatever the palette block says.
constexpr std::size_t k_palette_bytes = 256 * 2;

void upload(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, const std::uint8_t* data) {
    RECT area{x, y, w, h};
    sov_graphics_upload(&area, data);
}

}  // namespace

void upload_tim_to_vram(const TimUploadDestination* destinations, const std::uint8_t* tim, std::size_t tim_bytes) {
    if (destinations == nullptr || tim == nullptr || tim_bytes < k_flags_end) return;
    std::uint32_t flags;
    std::memcpy(&flags, tim + 4, sizeof flags);
    std::size_t pixel_at = k_flags_end;
    if ((flags & k_has_palette) != 0) {
        if (tim_bytes < k_flags_end + k_block_head) return;
        TimBlock palette;
        std::memcpy(&palette, tim + k_flags_end, sizeof palette);
        if (tim_bytes - k_flags_end - k_block_head >= k_palette_bytes)
            upload(destinations->clut_x, destinations->clut_y, 256, 1, tim + k_flags_end + k_block_head);
        // Keeps `pixel_at` within `tim_bytes`; otherwise the unsigned subtraction below would wrap
        // to a huge remainder.
        if (palette.bnum > tim_bytes - k_flags_end) return;
        pixel_at += palette.bnum;
    }
    if (tim_bytes - pixel_at < k_block_head) return;
    TimBlock pixels;
    std::memcpy(&pixels, tim + pixel_at, sizeof pixels);
    if (pixels.dimensions.width > SOV_VRAM_WIDTH || pixels.dimensions.height > SOV_VRAM_HEIGHT) return;
    // Width counts 16-bit units, hence the 2: 64 by 256 needs 32768 bytes.
    const std::size_t bytes = std::size_t{pixels.dimensions.width} * pixels.dimensions.height * 2;
    if (bytes > tim_bytes - pixel_at - k_block_head) return;
    upload(destinations->pixel_x, destinations->pixel_y, static_cast<std::int16_t>(pixels.dimensions.width),
           static_cast<std::int16_t>(pixels.dimensions.height), tim + pixel_at + k_block_head);
}
