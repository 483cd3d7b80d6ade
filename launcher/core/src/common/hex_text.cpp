// Lowercase hexadecimal text of bytes.
#include "common/hex_text.h"

namespace sov::launcher {

std::string hex_text(const std::uint8_t* bytes, std::size_t size) {
    static constexpr char alphabet[] = "0123456789abcdef";
    // The exact size is known up front, so the loop only overwrites characters; zero bytes give an
    // empty text.
    std::string text(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        // The high nibble comes first: 0x3C puts '3' at i * 2 and 'c' right after it.
        text[i * 2] = alphabet[bytes[i] >> 4];
        text[i * 2 + 1] = alphabet[bytes[i] & 0x0F];
    }
    return text;
}

bool is_lowercase_hex(std::string_view text, std::size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace sov::launcher
