/*
 * Encodes one RGB picture as a frame the movie decoder chip can read. encode_mdec_frame converts
 * the picture to planes with to_ycbcr and visits its 16x16 macroblocks; cut takes each 8x8 block
 * out of a plane, and put_block transforms it, quantises it and appends its codes to one shared
 * BitWriter. Blocks carry no index or length, so the order of the put_block calls alone tells the
 * decoder which block is which. The header goes in first with a count of zero, which is
 * overwritten once the size is known.
 */
#include "demo_movie_mdec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "ruze/mdec.h"

namespace demo_movie {

namespace {

// The short run-level codes (without their sign bit); every other pair takes the escape.
struct Code {
    std::uint8_t run;
    std::uint8_t level;
    std::uint16_t bits;
    // The number of bits to send; the value alone can't tell, since leading zeros belong to the
    // code: 0b011 is three bits long.
    std::uint8_t length;
};
constexpr Code kCodes[] = {
    {0, 1, 0b11, 2},           {1, 1, 0b011, 3},          {0, 2, 0b0100, 4},         {2, 1, 0b0101, 4},
    {0, 3, 0b00101, 5},        {3, 1, 0b00111, 5},        {4, 1, 0b00110, 5},        {1, 2, 0b000110, 6},
    {5, 1, 0b000111, 6},       {6, 1, 0b000101, 6},       {7, 1, 0b000100, 6},       {0, 4, 0b0000110, 7},
    {2, 2, 0b0000100, 7},      {8, 1, 0b0000111, 7},      {9, 1, 0b0000101, 7},      {0, 5, 0b00100110, 8},
    {0, 6, 0b00100001, 8},     {1, 3, 0b00100101, 8},     {3, 2, 0b00100100, 8},     {10, 1, 0b00100111, 8},
    {11, 1, 0b00100011, 8},    {12, 1, 0b00100010, 8},    {13, 1, 0b00100000, 8},    {0, 7, 0b0000001010, 10},
    {1, 4, 0b0000001100, 10},  {2, 3, 0b0000001011, 10},  {4, 2, 0b0000001111, 10},  {5, 2, 0b0000001001, 10},
    {14, 1, 0b0000001110, 10}, {15, 1, 0b0000001101, 10}, {16, 1, 0b0000001000, 10},
};
// A 6-bit run and a 10-bit level follow the escape, 22 bits in all.
constexpr std::uint32_t kEscape = 0b000001;
constexpr std::uint32_t kEndOfBlock = 0b10;
// Keeps both signs within the escape's 10-bit two's complement level.
constexpr int kMaxLevel = 511;

// 16-bit little-endian words, each filled from its top bit.
struct BitWriter {
    std::vector<std::uint8_t> bytes;
    std::uint32_t word = 0;
    int used = 0;
    // Sends the low `count` bits of `value`, highest first. Bits reach `bytes` only when 16 have
    // gathered, so the last word must be padded or it is lost. On a word boundary 0x3800 becomes
    // the bytes 00 38.
    void put(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            word = (word << 1) | ((value >> i) & 1);
            if (++used == 16) {
                bytes.push_back(std::uint8_t(word));
                bytes.push_back(std::uint8_t(word >> 8));
                word = 0;
                used = 0;
            }
        }
    }
};

using Block = std::array<double, 64>;

// cos((2x + 1) u pi / 16), scaled by C(u) / 2 so that the transform is orthonormal.
struct Basis {
    double c[8][8];
    Basis() {
        const double pi = std::acos(-1.0);
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                c[u][x] = (u == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * u * pi / 16);
    }
};
const Basis& basis() {
    static const Basis b;
    return b;
}

// The 8x8 forward transform, scaled as the decoder's inverse expects (DC = 8 x the mean).
Block forward_dct(const Block& in) {
    const Basis& b = basis();
    // The transform is separable: rows first, then columns, takes 1024 products a block instead of
    // 4096.
    Block rows{}, out{};
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            double sum = 0;
            for (int x = 0; x < 8; ++x) sum += b.c[u][x] * in[y * 8 + x];
            rows[y * 8 + u] = sum;
        }
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) {
            double sum = 0;
            for (int y = 0; y < 8; ++y) sum += b.c[v][y] * rows[y * 8 + u];
            out[v * 8 + u] = sum;
        }
    return out;
}

void put_block(BitWriter& bits, const Block& samples, int scale) {
    const Block f = forward_dct(samples);
    // Taking 1024 off the DC equals taking 128 off each sample. A mean of 200 gives 1600, then
    // 576, then 288. The quantiser scale plays no part in this term.
    const long dc = std::lround((f[0] - 1024.0) / 2.0);
    bits.put(std::uint32_t(std::clamp(dc, -512L, 511L)) & 0x3FF, 10);
    int run = 0;
    for (int i = 1; i < 64; ++i) {
        // The decoder's weights in zig-zag order; the AC ones are MPEG-1's intra matrix.
        const int k = RUZE_MDEC_ZIGZAG[i];
        // The coefficient is found by its raster place k, the weight by its zig-zag place i. A
        // coefficient of -12 with weight 16 at scale 3 gives -96 / 48 = -2.
        const long level =
            std::clamp(std::lround(f[k] * 8.0 / (scale * RUZE_MDEC_DEFAULT_QUANT[i])), long(-kMaxLevel), long(kMaxLevel));
        // At most 62 zeros can precede a level, which fits the escape's 6-bit run. Zeros after the
        // last level are not written: the end-of-block code stands for them.
        if (level == 0) {
            ++run;
            continue;
        }
        const auto magnitude = std::uint32_t(level < 0 ? -level : level);
        const Code* code = std::find_if(std::begin(kCodes), std::end(kCodes), [&](const Code& c) {
            return c.run == run && c.level == magnitude;
        });
        if (code != std::end(kCodes)) {
            // The sign follows as a bit of its own: level -2 with no zeros before it is 0100, then
            // 1.
            bits.put(code->bits, code->length);
            bits.put(level < 0 ? 1 : 0, 1);
        } else {
            bits.put(kEscape, 6);
            bits.put(std::uint32_t(run), 6);
            bits.put(std::uint32_t(level) & 0x3FF, 10);
        }
        run = 0;
    }
    bits.put(kEndOfBlock, 2);
}

struct Planes {
    int width, height;
    std::vector<double> y, cb, cr;  // cb and cr at half size
};

// Full-range BT.601 YCbCr, chroma averaged over each 2x2 square.
Planes to_ycbcr(const std::uint8_t* rgb, int width, int height) {
    // The chroma planes start at zero because each pixel adds a quarter of its value. Both sizes
    // must be even for four pixels to meet in each chroma sample.
    Planes p{width, height, std::vector<double>(std::size_t(width) * height),
             std::vector<double>(std::size_t(width / 2) * (height / 2)), std::vector<double>(std::size_t(width / 2) * (height / 2))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = rgb + (std::size_t(y) * width + x) * 3;
            const double r = px[0], g = px[1], b = px[2];
            p.y[std::size_t(y) * width + x] = 0.299 * r + 0.587 * g + 0.114 * b;
            const std::size_t c = std::size_t(y / 2) * (width / 2) + x / 2;
            p.cb[c] += (128.0 - 0.168736 * r - 0.331264 * g + 0.5 * b) / 4;
            p.cr[c] += (128.0 + 0.5 * r - 0.418688 * g - 0.081312 * b) / 4;
        }
    return p;
}

// x0 and y0 count samples of this plane, not picture pixels. Nothing is checked here, so the whole
// block must lie inside the plane.
Block cut(const std::vector<double>& plane, int plane_width, int x0, int y0) {
    Block b{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) b[y * 8 + x] = plane[std::size_t(y0 + y) * plane_width + x0 + x];
    return b;
}

}  // namespace

std::vector<std::uint8_t> encode_mdec_frame(const std::uint8_t* rgb, int width, int height, int scale) {
    const Planes p = to_ycbcr(rgb, width, height);
    BitWriter bits;
    bits.put(0, 16);  // the code count, filled in below
    bits.put(0x3800, 16);
    bits.put(std::uint32_t(scale), 16);
    bits.put(kMdecVersion, 16);
    // A 320 x 240 picture gives 20 columns of 15 macroblocks, 1800 blocks in all.
    for (int mx = 0; mx < width / 16; ++mx)
        for (int my = 0; my < height / 16; ++my) {
            put_block(bits, cut(p.cr, width / 2, mx * 8, my * 8), scale);
            put_block(bits, cut(p.cb, width / 2, mx * 8, my * 8), scale);
            // b runs top left, top right, bottom left, bottom right: b = 2 adds 0 across and 8
            // down.
            for (int b = 0; b < 4; ++b) put_block(bits, cut(p.y, width, mx * 16 + b % 2 * 8, my * 16 + b / 2 * 8), scale);
        }
    while (bits.used != 0) bits.put(0, 1);
    while (bits.bytes.size() % 4 != 0) bits.put(0, 16);
    // The count of 32-bit words after the header, rounded up to the 32-word blocks the chip reads.
    const std::size_t words = ((bits.bytes.size() - 8) / 4 + 31) / 32 * 32;
    // A frame of 5004 bytes has 4996 after the header, 1249 words, rounded up to 1280. The cap
    // keeps a huge frame's count from wrapping in 16 bits.
    const auto count = std::uint16_t(std::min<std::size_t>(words, 0xFFFF));
    bits.bytes[0] = std::uint8_t(count);
    bits.bytes[1] = std::uint8_t(count >> 8);
    return bits.bytes;
}

}  // namespace demo_movie
