/*
 * Converts numbers to and from the digits held in save file names and titles. The name side works
 * in ASCII hexadecimal and shares one digit test, whose -1 for other characters, the NUL included,
 * stops a scan at the end of the text. The title side writes two-byte characters straight into the
 * caller's buffer.
 */
#include "common/card_names.h"

namespace {

constexpr std::uint8_t k_full_width_lead = 0x82;
constexpr std::uint8_t k_full_width_zero = 0x4F;
constexpr std::int32_t k_decimal_limit = 999999;

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void hex_nibble_to_ascii(char* dst, std::uint32_t n) {
    if (n < 10)
        *dst = static_cast<char>('0' + n);
    else if (n < 16)
        *dst = static_cast<char>('A' + n - 10);
    else
        *dst = '_';
}

void format_hex(char* dst, std::uint32_t value, std::int32_t max_digits) {
    // Stopping at shift 0 leaves one digit for the value 0. For 0x1A3 with max_digits 2, shift
    // settles at 8 and the output is "1A".
    int shift = 28;
    while (shift > 0 && ((value >> shift) & 0xF) == 0) shift -= 4;
    std::int32_t written = 0;
    for (; shift >= 0 && written < max_digits; shift -= 4, ++written)
        hex_nibble_to_ascii(dst++, (value >> shift) & 0xF);
    *dst = '\0';
}

std::uint8_t* format_decimal(std::uint8_t* dst, std::int32_t value) {
    if (value > k_decimal_limit) {
        static constexpr std::uint8_t k_max[] = {0x82, 0x6C, 0x82, 0x60, 0x82, 0x77};
        for (std::uint8_t b : k_max) *dst++ = b;
        *dst = 0;
        return dst;
    }
    std::uint32_t v = value < 0 ? 0u : static_cast<std::uint32_t>(value);
    // The limit above keeps v to six digits. They come out lowest first and are written back in
    // reverse: 42 gives the bytes 82 53 82 51.
    std::uint8_t digits[7];
    int count = 0;
    do {
        digits[count++] = static_cast<std::uint8_t>(v % 10);
        v /= 10;
    } while (v != 0);
    while (count > 0) {
        *dst++ = k_full_width_lead;
        *dst++ = static_cast<std::uint8_t>(k_full_width_zero + digits[--count]);
    }
    *dst = 0;
    return dst;
}

std::uint32_t parse_hex(const char* text, std::int32_t max_digits) {
    std::uint32_t value = 0;
    for (std::int32_t i = 0; i < max_digits; ++i) {
        const int d = hex_digit_value(text[i]);
        if (d < 0) break;
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    return value;
}

const char* skip_hex_digits(const char* text) {
    while (hex_digit_value(*text) >= 0) ++text;
    return text;
}

std::uint32_t parse_hex_suffix_byte(const char* text) {
    const char* sign = skip_hex_digits(text);
    // A text that ends after its digits has nothing behind the NUL to read. "1A3+0C" gives 12.
    if (*sign == '\0') return 0;
    return parse_hex(sign + 1, 2);
}

void terminate_multibyte_text(std::uint8_t* title) {
    int i = 0;
    while (i < CARD_TITLE_BYTES && title[i] != 0) i += (title[i] & 0x80) ? 2 : 1;
    for (; i < CARD_TITLE_BYTES; ++i) title[i] = 0;
}
