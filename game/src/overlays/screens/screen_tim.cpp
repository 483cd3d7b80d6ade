/*
 * Checks a TIM picture held in memory and uploads its blocks to VRAM. screen_tim_read copies no
 * pixels: the ScreenTim it fills points into the source bytes, which must stay in place until
 * screen_upload_tim has used them. screen_image_bytes_left can supply the byte limit for a picture
 * that lies inside a loaded unit.
 */
#include "overlays/screens/screen_tim.h"

#include <cstring>

#include "core/unit.h"
#include "gpu/graphics_calls.h"
#include "gpu/vram_size.h"
#include "libgpu.h"
#include "overlays/screens/screen_frame.h"

namespace {

constexpr std::uint32_t k_tim_magic = 0x10;
constexpr std::uint32_t k_has_palette = 0x8;
constexpr std::size_t k_block_head = 12;

std::uint16_t u16_at(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A block: its byte length (head included), x, y, width in halfwords, height, then the words.
bool read_block(const std::uint8_t*& p, std::size_t& left, ScreenTimBlock* out) {
    if (left < k_block_head) return false;
    const std::uint32_t length = screen_u32_at(p);
    const ScreenTimBlock block{u16_at(p + 4), u16_at(p + 6), u16_at(p + 8), u16_at(p + 10), p + k_block_head};
    const std::size_t words = std::size_t{block.w} * block.h;
    // The length is compared with the head size first, so the subtraction cannot wrap. A 16 by 256
    // block has 4096 words, so it needs a length of at least 8192 + 12 = 8204.
    if (length < k_block_head || length > left || words * 2 > length - k_block_head) return false;
    if (block.w > SOV_VRAM_WIDTH || block.h > SOV_VRAM_HEIGHT) return false;
    *out = block;
    // Advances by the stated length rather than the pixel size, so padding after the words is
    // skipped; a refused block leaves both p and left unchanged.
    p += length;
    left -= length;
    return true;
}

void upload_block(const ScreenTimBlock& block, int x, int y, int w, int h) {
    RECT area{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    sov_graphics_upload(&area, block.pixels);
}

}  // namespace

bool screen_tim_read(const std::uint8_t* tim, std::size_t available, ScreenTim* out) {
    if (tim == nullptr || available < 8 || screen_u32_at(tim) != k_tim_magic) return false;
    // Filled locally and copied out at the end, so a failed read leaves the caller's picture
    // untouched.
    ScreenTim result{};
    result.flags = screen_u32_at(tim + 4);
    result.has_palette = (result.flags & k_has_palette) != 0;
    const std::uint8_t* p = tim + 8;
    std::size_t left = available - 8;
    // The palette block comes before the image, so it has to be read first to find where the image
    // starts.
    if (result.has_palette && !read_block(p, left, &result.palette)) return false;
    if (!read_block(p, left, &result.image)) return false;
    *out = result;
    return true;
}

std::size_t screen_image_bytes_left(const char* unit, const void* host) {
    if (host == nullptr) return 0;
    if (const std::size_t in_global = sov_unit_host_bytes_left(host)) return in_global;
    const SovUnit* image = sov_unit_find(unit);
    const std::uint32_t address = sov_unit_ps1_address(host);
    // Testing for an address below the image first keeps the subtraction from wrapping. An address
    // 0x100 into an image of 0x400 bytes leaves 0x300.
    if (image == nullptr || address < image->vram || address - image->vram >= image->image_size) return 0;
    return image->image_size - (address - image->vram);
}

void screen_upload_tim(const ScreenTim& tim, int x, int y, int clut_x, int clut_y) {
    // The screens lay the palette block out as one row; a row longer than VRAM is wide is left out
    // (the world map uploads a palette block as the rectangle it is).
    const std::size_t palette_row = std::size_t{tim.palette.w} * tim.palette.h;
    // A palette of 16 by 2 goes up as one row of 32 words; when the row is too long, the image is
    // still uploaded.
    if (tim.has_palette && palette_row <= std::size_t{SOV_VRAM_WIDTH})
        upload_block(tim.palette, clut_x, clut_y, static_cast<int>(palette_row), 1);
    // The width is in 16-bit words, not pixels: a 4-bit picture 64 pixels wide has w 16.
    upload_block(tim.image, x, y, tim.image.w, tim.image.h);
}
