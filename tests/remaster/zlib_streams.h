#pragma once
// zlib streams for the inflater's tests, benchmark and fuzz seeds: zlib's own compressor, and a
// bit writer for hand-made DEFLATE data.
#include <cstdint>
#include <vector>

namespace zlib_test {

using Bytes = std::vector<std::uint8_t>;

/// zlib's stream of `data` at `level` (0 to 9) with `strategy` (Z_DEFAULT_STRATEGY, Z_FIXED, ...).
Bytes compress(const Bytes& data, int level, int strategy);
/// zlib's verdict: the bytes when the stream (trailer included) decodes to at most `limit` bytes.
bool inflate(const Bytes& stream, std::size_t limit, Bytes* out);

/// DEFLATE's bit order: numbers from their lowest bit, Huffman codes from their highest.
struct BitWriter {
    Bytes bytes;
    int used = 0;  // bits of the last byte in use

    void bits(std::uint32_t value, int count);
    void code(std::uint32_t code, int length);
    /// The fixed code of literal/length symbol 0 to 287.
    void fixed_symbol(int symbol);
};

/// A zlib header (0x78 0x9C), the DEFLATE bytes and a trailer holding `adler`.
Bytes wrap(const Bytes& deflate, std::uint32_t adler);
/// The Adler-32 value of `data`.
std::uint32_t adler32(const Bytes& data);

/// Picture-like bytes: RGBA rows of gradients with soft noise and flat areas, as an edition's art.
Bytes picture(std::size_t size, std::uint32_t seed);
/// Text-like bytes: words from a small vocabulary with numbers, spaces and newlines.
Bytes text(std::size_t size, std::uint32_t seed);

}  // namespace zlib_test
