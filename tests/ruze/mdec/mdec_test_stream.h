#pragma once
// Synthetic MDEC input: random run-length blocks and macroblocks, command words, and table commands.
#include <cstdint>
#include <random>
#include <vector>

namespace mdec_test {

inline constexpr std::uint32_t kDecode = 1u << 29;
inline constexpr std::uint16_t kEnd = 0xFE00;

/// Command word of a decode: depth 0 4-bit, 1 8-bit, 2 24-bit, 3 15-bit.
std::uint32_t decode_command(int depth, bool is_signed, bool bit15, std::size_t words);
/// Blocks one macroblock of `depth` holds.
int blocks_per_macroblock(int depth);
/// Pixel bytes one macroblock of `depth` gives.
std::size_t macroblock_bytes(int depth);

/// One random block: a DC code, random AC codes (sometimes ending at k = 63 without an end code),
/// then the end code; padding before the DC now and then.
void random_block(std::mt19937& rng, std::vector<std::uint16_t>& out);
/// `macroblocks` random macroblocks of `depth`.
std::vector<std::uint16_t> random_macroblocks(std::uint32_t seed, int depth, int macroblocks);
/// Halfwords as words, padded with end codes to a multiple of `multiple` words.
std::vector<std::uint32_t> pack(const std::vector<std::uint16_t>& halfwords, std::size_t multiple = 1);

/// The set-quantisation command (luma and chroma) and the set-scale command, data after the word.
std::vector<std::uint32_t> quant_command(const std::uint8_t luma[64], const std::uint8_t chroma[64]);
std::vector<std::uint32_t> scale_command(const std::int16_t scale[64]);

/// Random tables: quantisers 0-255, scale values over the whole 16-bit range.
struct Tables {
    std::uint8_t luma[64];
    std::uint8_t chroma[64];
    std::int16_t scale[64];
};
Tables random_tables(std::uint32_t seed);
/// Sends both table commands through `Ruze_MdecCommand`.
void load_tables(const Tables& tables);

}  // namespace mdec_test
