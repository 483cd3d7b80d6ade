#pragma once
// Lowercase hexadecimal text of bytes: the form every digest is stored and compared in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sov::launcher {

/// Two characters per byte, high nibble first, from "0123456789abcdef".
std::string hex_text(const std::uint8_t* bytes, std::size_t size);
/// True when `text` is exactly `length` characters of 0-9 and a-f (how digests are stored).
bool is_lowercase_hex(std::string_view text, std::size_t length);

}  // namespace sov::launcher
