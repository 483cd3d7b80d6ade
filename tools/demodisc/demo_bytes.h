#pragma once
// Little-endian values written over bytes a writer has already laid out: an offset or a count
// filled in once what it names is placed. Appending is title_test::put16 / put32's.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace demo_disc {

/// Writes the low 16 bits of `v` little-endian at byte `at` of `bytes`, which holds them already.
inline void set16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    bytes[at] = static_cast<std::uint8_t>(v);
    bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
/// Writes `v` little-endian at byte `at` of `bytes`, which holds it already.
inline void set32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    set16(bytes, at, v);
    set16(bytes, at + 2, v >> 16);
}

}  // namespace demo_disc
