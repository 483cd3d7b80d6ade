#pragma once
// A second MDEC decoder for the tests, written apart from the emulation: dense 8 x 8 matrices,
// 64-bit arithmetic and its own stream walk.
#include <cstdint>
#include <optional>
#include <vector>

#include "ruze/mdec/mdec_test_stream.h"

namespace mdec_test {

/// The pixel bytes of every macroblock of a decode command's data, or nullopt when the data ends
/// inside a macroblock.
std::optional<std::vector<std::uint8_t>> reference_decode(const Tables& tables, std::uint32_t command,
                                                          const std::vector<std::uint32_t>& data);

}  // namespace mdec_test
