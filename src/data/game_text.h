#pragma once
// The game's text encoding turned into UTF-8 for mod scripts, and the text tables of overlay
// images. NTSC-U text uses a built-in dictionary of common words; NTSC-J text is glyph numbers
// looked up in the character chart of the disc's CLOAD image. What can't be shown becomes a
// visible escape in braces ("{1F 05}"), so no byte is ever lost silently.
#include <cstddef>
#include <cstdint>

/// The character chart inside an unpacked CLOAD image.
struct SovTextChart {
    const std::uint8_t* image;
    std::size_t size;
    std::uint32_t chart;        ///< single-byte grid: 16 Shift_JIS pairs per 33-byte row
    std::uint32_t double_byte;  ///< two-byte grid, 528 bytes per code from 0x19
    std::uint32_t end;
};

/// A string inside an image: its offset and its length without the final 0x00.
struct SovTextSpan {
    std::uint32_t offset;
    std::uint32_t size;
};

/// 1 when `code` takes the next byte with it: 0x19-0x1F for game 1, 0x19 and 0x1F otherwise.
int sov_text_two_byte(int game, std::uint8_t code);
/// Length up to the first 0x00 that is not the second byte of a two-byte code, else `size`;
/// `ended` (optional) tells whether that 0x00 was found.
std::size_t sov_text_length(const std::uint8_t* bytes, std::size_t size, int game, int* ended);
/// Bytes `sov_text_decode_into` may write, its final NUL included.
std::size_t sov_text_decoded_capacity(const std::uint8_t* bytes, std::size_t size, int game);
/// Decodes into `text` (of the capacity above) and returns the bytes written before the NUL;
/// (size_t)-1 for game 1 without a chart.
std::size_t sov_text_decode_into(const std::uint8_t* bytes, std::size_t size, int game, const SovTextChart* chart,
                                 char* text);
/// A new NUL-terminated text (free()); null for game 1 without a chart or when memory runs out.
char* sov_text_decode(const std::uint8_t* bytes, std::size_t size, int game, const SovTextChart* chart);

/// Fills `count` spans from the text table at `offset`; null or an error text.
const char* sov_text_table_read(const std::uint8_t* image, std::size_t size, std::uint32_t offset, int game,
                                std::uint32_t count, SovTextSpan* spans);
/// Image offset of table `table` of the text resource at `resource`; null or an error text.
const char* sov_text_resource_table(const std::uint8_t* image, std::size_t size, std::uint32_t resource,
                                    std::uint32_t table_count, std::uint32_t table, std::uint32_t* offset);

/// Unicode code point of a JIS X 0208 Shift_JIS pair; 0 for any other pair.
std::uint32_t sov_sjis_code_point(std::uint8_t lead, std::uint8_t trail);
