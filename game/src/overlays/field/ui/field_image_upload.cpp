// The field's TIM upload: the VRAM places stored in the image are ignored, the caller's are used.
#include "overlays/field/ui/field_image_upload.h"

#include <cstring>
#include <limits>

#include "cd/cd_queue.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"

namespace {

constexpr std::size_t k_palette_block = 8;
constexpr std::size_t k_block_head = 12;
// A word the callers keep, inside the palette data of a 256-colour palette.
constexpr std::size_t k_kept_word = 500;

std::uint32_t word_at(const std::uint8_t* bytes, std::size_t at) {
    std::uint32_t w;
    std::memcpy(&w, bytes + at, sizeof w);
    return w;
}
std::uint16_t half_at(const std::uint8_t* bytes, std::size_t at) {
    std::uint16_t h;
    std::memcpy(&h, bytes + at, sizeof h);
    return h;
}

}  // namespace

std::uint32_t field_upload_image_resource_sized(RECT* rect, const void* resource, std::size_t size, std::int32_t mode) {
    const auto* tim = static_cast<const std::uint8_t*>(resource);
    if (size < k_palette_block + k_block_head) return 0;
    const std::size_t palette_w = half_at(tim, 16), palette_h = half_at(tim, 18);
    const std::size_t palette_length = word_at(tim, k_palette_block);
    if (palette_w * palette_h * 2 > size - (k_palette_block + k_block_head)) return 0;
    if (palette_length > size - k_palette_block - k_block_head) return 0;
    const std::size_t image_at = k_palette_block + palette_length;
    const std::size_t image_w = half_at(tim, image_at + 8), image_h = half_at(tim, image_at + 10);
    if (image_w * image_h * 2 > size - image_at - k_block_head) return 0;

    RECT palette = mode != 0 ? RECT{rect[0].w, rect[0].h, static_cast<short>(palette_w * palette_h), 1}
                             : RECT{rect[0].w, rect[0].h, static_cast<short>(palette_w), static_cast<short>(palette_h)};
    sov_graphics_upload(&palette, tim + k_palette_block + k_block_head);
    RECT image{rect[0].x, rect[0].y, static_cast<short>(image_w), static_cast<short>(image_h)};
    sov_graphics_upload(&image, tim + image_at + k_block_head);
    rect[0].x = static_cast<short>(image_w);
    rect[0].y = static_cast<short>(image_h);
    return size >= k_kept_word + 4 ? word_at(tim, k_kept_word) : 0;
}

std::uint32_t field_upload_image_resource(RECT* rect, const void* resource, std::int32_t mode) {
    return field_upload_image_resource_sized(rect, resource, std::numeric_limits<std::size_t>::max(), mode);
}

std::int32_t field_load_vram_resource(int id, RECT* rect, int mode) {
    const std::int32_t size = cdrom_queue_read(id, g_field_cd_buffer);
    cdrom_wait_queue_empty();
    // A failed read leaves nothing to upload, and a resource too short for the word gives 0: the
    // buffer still holds what an earlier read left there.
    return static_cast<std::int32_t>(
        field_upload_image_resource_sized(rect, g_field_cd_buffer, size > 0 ? static_cast<std::size_t>(size) : 0, mode));
}
