#pragma once
// The text codecs of this game's card file names and save titles: a save is named prefix + serial
// in hexadecimal + '+' or '-' + its number, and its title carries full-width Shift-JIS numbers.
#include <cstdint>

/// The card title field: two 32-byte Shift-JIS lines, one NUL-terminated string from its start.
constexpr int CARD_TITLE_BYTES = 64;

/// Upper-case hexadecimal without leading zeros (at least one digit), cut after `max_digits`
/// digits (most significant kept), then a NUL; `dst` needs max_digits + 1 bytes.
void format_hex(char* dst, std::uint32_t value, std::int32_t max_digits);
/// Full-width decimal digits without leading zeros, or the full-width letters MAX above 999,999;
/// returns the written NUL. `dst` needs 13 bytes.
std::uint8_t* format_decimal(std::uint8_t* dst, std::int32_t value);
/// One character: '0'-'9', 'A'-'F', '_' above 15.
void hex_nibble_to_ascii(char* dst, std::uint32_t n);
/// The value of at most `max_digits` hexadecimal digits at the start of `text`.
std::uint32_t parse_hex(const char* text, std::int32_t max_digits);
/// The first character of `text` that is not a hexadecimal digit.
const char* skip_hex_digits(const char* text);
/// After the leading hexadecimal digits and the one character behind them, at most 2 more digits.
std::uint32_t parse_hex_suffix_byte(const char* text);
/// Zeroes a 64-byte title from its NUL on, walking two-byte characters whole; unchanged without a NUL.
void terminate_multibyte_text(std::uint8_t* title);
