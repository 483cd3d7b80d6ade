/*
 * Checks a TIM picture held in memory and splits it into its palette and image blocks, and
 * measures how many bytes remain after a pointer into the title image. The reader walks the data
 * with a pointer and a remaining byte count that move together, so a block that claims more than
 * is there is refused.
 */
#include <cstring>

#include "core/unit.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/title/title_records.h"

namespace {

constexpr std::uint32_t k_tim_magic = 0x10;
constexpr std::uint32_t k_has_palette = 0x8;
constexpr std::size_t k_block_head = 12;

// Copies the bytes, so the address need not be even.
std::uint16_t u16_at(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A block: its byte length (head included), x, y, width in halfwords, height, then the words.
bool read_block(const std::uint8_t*& p, std::size_t& left, TitleTimBlock* out) {
    if (left < k_block_head) return false;
    const std::uint32_t length = screen_u32_at(p);
    const TitleTimBlock block{u16_at(p + 4), u16_at(p + 6), u16_at(p + 8), u16_at(p + 10), p + k_block_head};
    const std::size_t words = std::size_t{block.w} * block.h;
    // The head size is tested first so that the subtraction can't wrap. A 16 by 1 palette has 32
    // bytes of words and needs a length of at least 44.
    if (length < k_block_head || length > left || words * 2 > length - k_block_head) return false;
    *out = block;
    // Steps by the stated length, so padding after the words is skipped.
    p += length;
    left -= length;
    return true;
}

}  // namespace

// The palette block, when flagged, comes before the image. `out` is written after both have
// passed, so a failure leaves it untouched.
bool title_tim_read(const std::uint8_t* tim, std::size_t available, TitleTim* out) {
    if (tim == nullptr || available < 8 || screen_u32_at(tim) != k_tim_magic) return false;
    TitleTim result{};
    result.flags = screen_u32_at(tim + 4);
    result.has_palette = (result.flags & k_has_palette) != 0;
    const std::uint8_t* p = tim + 8;
    std::size_t left = available - 8;
    if (result.has_palette && !read_block(p, left, &result.palette)) return false;
    if (!read_block(p, left, &result.image)) return false;
    *out = result;
    return true;
}

std::size_t title_image_bytes_left(const void* host) {
    if (host == nullptr) return 0;
    if (const std::size_t in_global = sov_unit_host_bytes_left(host)) return in_global;
    const SovUnit* title = sov_unit_find("title");
    const std::uint32_t address = sov_unit_ps1_address(host);
    // The lower bound is tested before the subtraction, which is unsigned. An address 600 bytes
    // into a 1000-byte image leaves 400.
    if (title == nullptr || address < title->vram || address - title->vram >= title->image_size) return 0;
    return title->image_size - (address - title->vram);
}
