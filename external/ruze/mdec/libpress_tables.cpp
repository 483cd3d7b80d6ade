// The library's two command buffers as initialised data.
#include <array>
#include <cstdint>

#include "libpress.h"
#include "ruze/mdec.h"

namespace {

// floor(32768 c(u) cos((2x + 1) u pi / 16)), c(0) = 1 / sqrt(2), c(u) = 1 otherwise; row u, column x.
constexpr std::int16_t kDctBasis[64] = {
    23170, 23170,  23170,  23170,  23170,  23170,  23170,  23170,
    32138, 27245,  18204,  6392,   -6393,  -18205, -27246, -32139,
    30273, 12539,  -12540, -30274, -30274, -12540, 12539,  30273,
    27245, -6393,  -32139, -18205, 18204,  32138,  6392,   -27246,
    23170, -23171, -23171, 23170,  23170,  -23171, -23171, 23170,
    18204, -32139, 6392,   27245,  -27246, -6393,  32138,  -18205,
    12539, -30274, 30273,  -12540, -12540, 30273,  -30274, 12539,
    6392,  -18205, 27245,  -32139, 32138,  -27246, 18204,  -6393,
};

constexpr std::array<sdk_ulong32, 33> quant_command() {
    // The top three bits hold command 2, the quantisation upload; bit 0 announces a chrominance
    // table after the luminance one.
    std::array<sdk_ulong32, 33> words{0x40000001u};
    // The 64 defaults are used twice, once for each table, lowest byte first: i = 70 takes entry 6
    // into bits 16-23 of word 18.
    for (int i = 0; i < 128; ++i) words[1 + i / 4] |= sdk_ulong32{RUZE_MDEC_DEFAULT_QUANT[i % 64]} << (8 * (i % 4));
    return words;
}

constexpr std::array<sdk_ulong32, 33> scale_command() {
    std::array<sdk_ulong32, 33> words{0x60000000u};
    for (int i = 0; i < 64; ++i) {
        // Going through 16 unsigned bits stops a negative value's sign from spilling into its
        // neighbour: entry 12, -6,393, becomes 0xE707 in the low half of word 7.
        words[1 + i / 2] |= sdk_ulong32{static_cast<std::uint16_t>(kDctBasis[i])} << (16 * (i % 2));
    }
    return words;
}

// Evaluated at compile time, which lets the writable arrays below be constant-initialised, ready
// before any dynamic initialiser runs.
constexpr auto kQuantCommand = quant_command();
constexpr auto kScaleCommand = scale_command();

}  // namespace

// The SDK keeps both as plain word arrays that `DecDCTPutEnv` rewrites in place.
#define LIBPRESS_WORDS(a)                                                                                  \
    a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15], \
        a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24], a[25], a[26], a[27], a[28], a[29],  \
        a[30], a[31], a[32]
sdk_ulong32 mdec_iq[33] = {LIBPRESS_WORDS(kQuantCommand)};
sdk_ulong32 mdec_coef[33] = {LIBPRESS_WORDS(kScaleCommand)};
#undef LIBPRESS_WORDS
