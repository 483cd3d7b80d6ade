#pragma once
// Synthetic disc encyclopedia pages: a 16-byte header naming the sprite list (offset 4) and the
// picture (offset 12), the sprite list, and a 4- or 8-bit TIM with or without a colour table.
#include <cstdint>
#include <vector>

namespace remaster_test {

struct PageSprite {
    int x, y, u, v, w, h, clut_row;
};

inline void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(std::uint8_t(v)), b.push_back(std::uint8_t(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) { put16(b, v & 0xFFFF), put16(b, v >> 16); }

/// A TIM of `depth` (0: 4-bit, 1: 8-bit), `words` 16-bit words across and `rows` high, with a colour
/// table of `clut` entries when given.
inline std::vector<std::uint8_t> tim(unsigned depth, const std::vector<std::uint16_t>& clut, int words, int rows,
                                     const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> b;
    put32(b, 0x10);
    put32(b, depth | (clut.empty() ? 0u : 8u));
    if (!clut.empty()) {
        put32(b, std::uint32_t(12 + 2 * clut.size()));
        put16(b, 0), put16(b, 480), put16(b, 16), put16(b, unsigned(clut.size() / 16));
        for (std::uint16_t c : clut) put16(b, c);
    }
    put32(b, std::uint32_t(12 + pixels.size()));
    put16(b, 0), put16(b, 0), put16(b, unsigned(words)), put16(b, unsigned(rows));
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

/// A disc page file of `sprites` over `picture`.
inline std::vector<std::uint8_t> disc_page(const std::vector<PageSprite>& sprites, const std::vector<std::uint8_t>& picture) {
    std::vector<std::uint8_t> b;
    const std::uint32_t list = 16, at = list + 4 + 16 * std::uint32_t(sprites.size());
    put32(b, 0), put32(b, list), put32(b, 0), put32(b, at);
    put16(b, unsigned(sprites.size() & 0xFF)), put16(b, unsigned(sprites.size() >> 8));
    for (const PageSprite& s : sprites) {
        put16(b, unsigned(s.x)), put16(b, unsigned(s.y)), put16(b, unsigned(s.u)), put16(b, unsigned(s.v));
        put16(b, unsigned(s.w)), put16(b, unsigned(s.h)), put16(b, unsigned(s.clut_row)), put16(b, 0);
    }
    b.insert(b.end(), picture.begin(), picture.end());
    return b;
}

/// 4-bit, 8 words (32 texels) by 20 rows: texel 1 on the left half, 0 on the right; colour table
/// rows 0 (entry 1 set) and 1 (entry 17 clear).
inline std::vector<std::uint8_t> half_picture() {
    std::vector<std::uint8_t> pixels(16 * 20, 0);
    for (int r = 0; r < 20; ++r)
        for (int i = 0; i < 8; ++i) pixels[std::size_t(r) * 16 + i] = 0x11;
    std::vector<std::uint16_t> clut(32, 0x7FFF);
    clut[0] = clut[16] = clut[17] = 0;
    return tim(0, clut, 8, 20, pixels);
}

}  // namespace remaster_test
