/*
 * Makes and checks zlib streams through the zlib library and packs DEFLATE data by hand. A
 * hand-made stream grows in a BitWriter, where whole Huffman codes are broken into single bits,
 * and wrap then sets the bytes between a header and a trailer. The trailer takes whatever checksum
 * it is handed, so a test can pass the adler32 of the data or a value that does not match. The
 * sample generators depend on size and seed alone, so a run can be repeated.
 */
#include "remaster/zlib_streams.h"

#include <zlib.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace zlib_test {

Bytes compress(const Bytes& data, int level, int strategy) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, 15, 9, strategy) != Z_OK) throw std::runtime_error("deflateInit2");
    // Fixed codes can grow incompressible data past deflateBound's estimate: keep going until done.
    Bytes out(deflateBound(&z, uLong(data.size())) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    int status = Z_OK;
    // With Z_FINISH, deflate reports Z_OK or Z_BUF_ERROR when the output is full. The pointers are
    // set anew on each pass because resize may move the buffer; total_out marks where to go on.
    while (status == Z_OK || status == Z_BUF_ERROR) {
        if (z.total_out == out.size()) out.resize(out.size() * 2);
        z.next_out = out.data() + z.total_out;
        z.avail_out = uInt(out.size() - z.total_out);
        status = deflate(&z, Z_FINISH);
        if (status == Z_STREAM_END) break;
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

bool inflate(const Bytes& stream, std::size_t limit, Bytes* out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    out->assign(limit + 1, 0);  // one byte more, so that a larger result shows
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = out->data();
    z.avail_out = uInt(out->size());
    const int status = ::inflate(&z, Z_FINISH);
    out->resize(z.total_out);
    inflateEnd(&z);
    // Z_STREAM_END comes only after the trailer's Adler-32 has matched. On failure `out` keeps
    // what was decoded so far.
    return status == Z_STREAM_END && out->size() <= limit;
}

void BitWriter::bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        // `used` is 0 both for a new writer and after a full byte, so either way the next bit
        // opens a byte.
        if (used == 0) bytes.push_back(0);
        bytes.back() |= std::uint8_t(((value >> i) & 1) << used);
        used = (used + 1) & 7;
    }
}

void BitWriter::code(std::uint32_t code, int length) {
    // code(0x30, 8) sends 0,0,1,1,0,0,0,0, which fill the byte from its lowest bit and give 0x0C.
    for (int i = length - 1; i >= 0; --i) bits((code >> i) & 1, 1);
}

void BitWriter::fixed_symbol(int symbol) {
    if (symbol < 144) code(0x30 + symbol, 8);
    else if (symbol < 256) code(0x190 + (symbol - 144), 9);
    else if (symbol < 280) code(symbol - 256, 7);
    else code(0xC0 + (symbol - 280), 8);
}

Bytes wrap(const Bytes& deflate, std::uint32_t adler) {
    Bytes out(2 + deflate.size());
    out[0] = 0x78;
    out[1] = 0x9C;
    std::copy(deflate.begin(), deflate.end(), out.begin() + 2);
    // The trailer is big-endian, unlike the bit order of the DEFLATE data before it.
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(adler >> (8 * i)));
    return out;
}

std::uint32_t adler32(const Bytes& data) {
    // The inner call yields the start value 1, which is also the result for empty data.
    return std::uint32_t(::adler32(::adler32(0, nullptr, 0), data.data(), uInt(data.size())));
}

Bytes picture(std::size_t size, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes out(size);
    const std::size_t width = 1024 * 4;
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t x = (i % width) / 4, y = i / width, channel = i % 4;
        // Tiles of 64 by 48 pixels; every fifth along a row or column is flat.
        const bool flat = ((x / 64) + (y / 48)) % 5 == 0;
        if (channel == 3) out[i] = 0xFF;
        else if (flat) out[i] = std::uint8_t(40 * channel);
        else out[i] = std::uint8_t((x * (channel + 1) + y * 2) / 9 + (rng() % 16 == 0 ? rng() % 3 : 0));
    }
    return out;
}

Bytes text(std::size_t size, std::uint32_t seed) {
    static const char* const words[] = {"the", "stone", "river", "of", "light", "field", "and", "a", "door", "map"};
    std::mt19937 rng(seed);
    Bytes out;
    while (out.size() < size) {
        const unsigned pick = rng() % 13;
        if (pick < 10) {
            for (const char* w = words[pick]; *w; ++w) out.push_back(std::uint8_t(*w));
        } else {
            for (char c : std::to_string(rng() % 1000)) out.push_back(std::uint8_t(c));
        }
        out.push_back(rng() % 9 == 0 ? '\n' : ' ');
    }
    // The last word or number may run past `size`, so the surplus is cut.
    out.resize(size);
    return out;
}

}  // namespace zlib_test
