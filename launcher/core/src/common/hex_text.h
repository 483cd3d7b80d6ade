#pragma once
// Lowercase hexadecimal text of bytes: the form every digest is stored and compared in.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sov::launcher {

/// Two characters per byte, high nibble first, from "0123456789abcdef".
std::string hex_text(const std::uint8_t* bytes, std::size_t size);

}  // namespace sov::launcher
