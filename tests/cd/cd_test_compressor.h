#pragma once
// A small compressor for the game's resource format, for fixtures and benchmarks only: literal
// runs, byte repeats and back copies (8-bit and 12-bit distances).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cd_test {

/// The longest literal run of the format, the run length of `store`.
constexpr std::size_t store_run_bytes = 0xF0;

/// A whole resource file: the ignored byte 0, the commands and the end command.
std::vector<uint8_t> compress(const std::vector<uint8_t>& data);
/// A file of literal runs only.
std::vector<uint8_t> store(const std::vector<uint8_t>& data);

}  // namespace cd_test
