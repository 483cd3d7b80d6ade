#pragma once
// What the MDEC's files share: the command word's fields and the input scan.
#include <cstdint>

#include "ruze/mdec.h"

namespace mdec {

inline constexpr std::uint32_t kCommandDecode = 1;
inline constexpr std::uint32_t kCommandQuant = 2;
inline constexpr std::uint32_t kCommandScale = 3;
inline constexpr std::uint16_t kPadding = 0xFE00;

enum Depth : std::uint32_t { DEPTH_4 = 0, DEPTH_8 = 1, DEPTH_24 = 2, DEPTH_15 = 3 };

inline std::uint32_t command_kind(std::uint32_t word) { return word >> 29; }
inline Depth command_depth(std::uint32_t word) { return static_cast<Depth>((word >> 27) & 3); }
inline bool command_signed(std::uint32_t word) { return (word >> 26) & 1; }
inline bool command_bit15(std::uint32_t word) { return (word >> 25) & 1; }

/// True when the input holds a halfword other than the padding at or after `input_pos`.
bool input_has_data(void);
/// The low 17 bits of `v` as a signed number.
std::int32_t wrap17(std::int32_t v);
/// Decodes the next block of the input with quantisation table `quant`: 64 signed values, row by
/// row; false when the input ran out.
bool decode_block(const std::uint8_t* quant, const MdecTables& tables, std::int8_t out[64]);
/// Decodes one macroblock of the current command into `macroblock`; false when the input ran out.
bool decode_macroblock(void);

}  // namespace mdec
