/*
 * Decodes the run-length data of one command straight to pixel bytes, as the yardstick the
 * emulation is compared with. reference_decode splits the words into halfwords and then calls
 * block() once per 8 x 8 block, with a Walker carrying the read position from block to block.
 * block() dequantises the codes into a matrix and transforms it in two passes, columns first.
 * Shifts, 17-bit wraps and clamps have to stay where they are, since the comparison is byte for
 * byte.
 */
#include "ruze/mdec/mdec_reference.h"

#include <algorithm>
#include <array>

namespace mdec_test {
namespace {

using Matrix = std::array<std::array<std::int64_t, 8>, 8>;  // [row][column]

// Zig-zag order, built by walking the anti-diagonals.
std::array<int, 64> zigzag() {
    std::array<int, 64> order{};
    int i = 0;
    for (int d = 0; d < 15; ++d) {
        for (int j = 0; j <= d; ++j) {
            // Even diagonals run upwards and odd ones downwards. Diagonal 1 gives positions 1 and
            // 8, diagonal 2 gives 16, 9 and 2.
            const int row = d % 2 == 0 ? d - j : j;
            const int column = d - row;
            // Diagonals 8 to 14 partly leave the matrix; those cells are skipped without using up
            // an index.
            if (row < 8 && column < 8) order[i++] = row * 8 + column;
        }
    }
    return order;
}

// Keeps the low `bits` bits and reads them as two's complement, so larger sums wrap. With 10 bits,
// 0x1FF stays 511 and 0x200 becomes -512.
std::int64_t sign_extend(std::int64_t v, int bits) {
    const std::int64_t m = std::int64_t{1} << bits;
    v &= m - 1;
    return v >= m / 2 ? v - m : v;
}

struct Walker {
    std::vector<std::uint16_t> h;
    std::size_t at = 0;
    bool more() const { return at < h.size(); }
};

std::int64_t dequantise(std::int64_t level, std::int64_t magnitude) {
    // Without this, a magnitude of 0 would come out as -1 or 1 from the formula below.
    if (magnitude == 0) return 0;
    // 1024 gives 2047 and 1025 would give 2049, which is cut to 2047.
    const std::int64_t v = std::min<std::int64_t>(magnitude * 2 - 1, 2047);
    return level >= 0 ? v : -v;
}

std::optional<Matrix> block(Walker& w, const std::uint8_t* quant, const std::int16_t* scale) {
    static const std::array<int, 64> order = zigzag();
    while (w.more() && w.h[w.at] == kEnd) ++w.at;
    if (!w.more()) return std::nullopt;
    Matrix coefficient{};
    const std::uint16_t dc = w.h[w.at++];
    const int q = dc >> 10;
    std::int64_t level = sign_extend(dc, 10);
    // The DC uses quant[0] but not q. Level 100 with quantiser 2 gives 2 * 200 - 1 = 399, while q
    // 0 gives 400.
    coefficient[0][0] = q == 0 ? level * 4 : dequantise(level, (level < 0 ? -level : level) * quant[0]);
    int k = 0;
    while (k < 63) {
        if (!w.more()) return std::nullopt;
        const std::uint16_t code = w.h[w.at];
        k += (code >> 10) + 1;
        // An end code has a run of 63 and so always arrives here. The code is left unread: the
        // next block skips it if it is an end code, and otherwise takes it as its DC.
        if (k >= 64) break;
        ++w.at;
        level = sign_extend(code, 10);
        // The quantiser is indexed by k in stream order; only the coefficient's place goes through
        // the zig-zag table, and with q 0 not even that.
        const int natural = q == 0 ? k : order[k];
        std::int64_t value;
        if (q == 0) {
            value = level * 4;
        } else {
            const std::int64_t magnitude = level < 0 ? -level : level;
            // The rounding depends on the sign. A product of 10 gives 14 >> 3 = 1 for a positive
            // level and 17 >> 3 = 2 for a negative one, so 1 and -3 in the end.
            value = dequantise(level, (magnitude * quant[k] * q + (level < 0 ? 7 : 4)) >> 3);
        }
        coefficient[natural / 8][natural % 8] = value;
    }
    // Rows of the scale table are frequencies, columns positions.
    Matrix columns{};  // [column frequency][row position]
    for (int u = 0; u < 8; ++u) {
        for (int y = 0; y < 8; ++y) {
            std::int64_t sum = 0;
            // Each product is shifted before it is added, so fractions are lost term by term.
            // Shifting the sum instead would change low bits.
            for (int v = 0; v < 8; ++v) sum += (coefficient[v][u] * (scale[v * 8 + y] >> 3)) >> 7;
            columns[u][y] = sign_extend(sum, 17) >> 4;
        }
    }
    Matrix out{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::int64_t sum = 0;
            for (int u = 0; u < 8; ++u) sum += (columns[u][y] * (scale[u * 8 + x] >> 4)) >> 7;
            out[y][x] = std::clamp<std::int64_t>((sign_extend(sum, 17) + 128) >> 8, -128, 127);
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> reference_decode(const Tables& tables, std::uint32_t command,
                                                          const std::vector<std::uint32_t>& data) {
    Walker w;
    for (std::uint32_t word : data) {
        w.h.push_back(static_cast<std::uint16_t>(word));
        w.h.push_back(static_cast<std::uint16_t>(word >> 16));
    }
    const int depth = (command >> 27) & 3;
    const bool is_signed = (command >> 26) & 1;
    const bool bit15 = (command >> 25) & 1;
    std::vector<std::uint8_t> pixels;
    // Trailing end codes are padding and must not start another macroblock.
    auto data_left = [&] {
        for (std::size_t i = w.at; i < w.h.size(); ++i) {
            if (w.h[i] != kEnd) return true;
        }
        return false;
    };
    while (data_left()) {
        if (depth < 2) {
            const auto b = block(w, tables.luma, tables.scale);
            if (!b) return std::nullopt;
            if (depth == 1) {
                for (int i = 0; i < 64; ++i) pixels.push_back(static_cast<std::uint8_t>((*b)[i / 8][i % 8] + (is_signed ? 0 : 128)));
            } else {
                for (int i = 0; i < 64; i += 2) {
                    auto nibble = [&](int n) {
                        const std::int64_t s = (*b)[n / 8][n % 8];
                        // Rounding lifts 127 to 8, which does not fit a signed nibble, so it is
                        // held at 7. The low end needs no limit, as -128 gives -8.
                        return static_cast<std::uint8_t>((std::min<std::int64_t>((s + 8) >> 4, 7) + (is_signed ? 0 : 8)) & 0xF);
                    };
                    pixels.push_back(static_cast<std::uint8_t>(nibble(i) | nibble(i + 1) << 4));
                }
            }
            continue;
        }
        std::optional<Matrix> parts[6];
        for (int i = 0; i < 6; ++i) {
            // The stream brings Cr, Cb and then four luma blocks: top left, top right, bottom
            // left, bottom right.
            parts[i] = block(w, i < 2 ? tables.chroma : tables.luma, tables.scale);
            if (!parts[i]) return std::nullopt;
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const std::int64_t cr = (*parts[0])[y / 2][x / 2];
                const std::int64_t cb = (*parts[1])[y / 2][x / 2];
                const std::int64_t l = (*parts[2 + (y / 8) * 2 + x / 8])[y % 8][x % 8];
                const std::int64_t rgb[3] = {
                    sign_extend(256 * l + 359 * cr, 17),
                    sign_extend(256 * l - 88 * cb + ((-183 * cr) & 0x1FFE0), 17),
                    sign_extend(256 * l + 454 * cb, 17),
                };
                if (depth == 2) {
                    for (std::int64_t c : rgb) {
                        const std::int64_t v = std::clamp<std::int64_t>((c + 128) >> 8, -128, 127);
                        pixels.push_back(static_cast<std::uint8_t>(v + (is_signed ? 0 : 128)));
                    }
                } else {
                    std::uint32_t word = bit15 ? 0x8000 : 0;
                    for (int i = 0; i < 3; ++i) {
                        const std::int64_t v = std::clamp<std::int64_t>((rgb[i] + 1024) >> 11, -16, 15);
                        word |= static_cast<std::uint32_t>((v + (is_signed ? 0 : 16)) & 0x1F) << (5 * i);
                    }
                    pixels.push_back(static_cast<std::uint8_t>(word));
                    pixels.push_back(static_cast<std::uint8_t>(word >> 8));
                }
            }
        }
    }
    return pixels;
}

}  // namespace mdec_test
