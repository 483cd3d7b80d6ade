#pragma once
// Constant tables of the geometry library's integer mathematics.
#include <array>
#include <cstdint>

/// 4096 (sine, cosine) pairs, 4096 = 1.0, pair i for angle i.
extern const std::array<std::int16_t, 8192> rcossin_tbl;
/// atan(i/1024) in 4096ths of a turn, i = 0..1024 (0..512).
extern const std::array<std::int16_t, 1025> ratan_tbl;
/// 4096 × sqrt((i + 64) / 64), i = 0..191.
extern const std::array<std::int16_t, 192> SQRT;
/// 4096 / sqrt((i + 64) / 64), i = 0..191.
extern const std::array<std::int16_t, 192> s_rsqrt_table;

/// The console library's reciprocal-root lookup, whose negative indexes read the data laid out
/// before the table (the root table, zero words, angle words and the sine table).
struct SovInvSqrtLookup {
    std::int16_t angle_words[12];
    /// Entry for an index of -320..191.
    std::int32_t operator()(std::int32_t index) const;
};
extern const SovInvSqrtLookup sov_inv_sqrt_lookup;

/// Sine and cosine of a 16-bit angle: bit 15 makes it negative.
struct SovSinCos {
    std::int32_t s, c;
};
SovSinCos sov_angle_sincos(std::int32_t angle);
