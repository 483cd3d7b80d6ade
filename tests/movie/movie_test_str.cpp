/*
 * Builds disc movies in memory for the tests. Payloads of 2048 bytes are made first, as video
 * sectors, sound sectors or a whole grey movie; wrap() then surrounds them with the headers and
 * trailing bytes of one sector layout, and write_file() puts the result on disk.
 * expected_raw_sector() gives the other side of the comparison, the sector the preparation should
 * write for a video payload. All contents are computed from the arguments, so the same call gives
 * the same bytes on each run.
 */
#include "movie/movie_test_str.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace movie_test {

namespace {

constexpr uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
// Frame data in one video sector: the 2048-byte payload less its 32-byte header.
constexpr std::size_t kChunkBytes = 2016;

// Stores the low byte first and drops everything above 16 bits, which lets put32() pass its whole
// value: 0x12345678 becomes 78 56 34 12.
void put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

void append(std::vector<uint8_t>& out, const uint8_t* bytes, std::size_t count) { out.insert(out.end(), bytes, bytes + count); }

// Subheader, EDC/ECC and address bytes of the source: anything but what the output must hold.
void append_junk(std::vector<uint8_t>& out, std::size_t count, std::size_t sector) {
    for (std::size_t i = 0; i < count; ++i) out.push_back(uint8_t(0x5A ^ (i * 7 + sector * 13)));
}

// A bit writer for the MDEC stream: 16-bit little-endian words, each filled from its top bit.
struct MdecBits {
    std::vector<uint8_t> bytes;
    uint32_t word = 0;
    int used = 0;
    void put(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            word = (word << 1) | ((value >> i) & 1);
            if (++used == 16) flush();
        }
    }
    // Expects a full word. A partly filled one would have its bits at the bottom instead of the
    // top, so grey_frame() pads with zero bits before it takes the bytes.
    void flush() {
        bytes.push_back(uint8_t(word));
        bytes.push_back(uint8_t(word >> 8));
        word = 0;
        used = 0;
    }
};

// One MDEC frame (version 2) whose every block is a zero DC and an end of block: mid grey.
std::vector<uint8_t> grey_frame(uint16_t width, uint16_t height) {
    // Sizes are rounded up to whole 16x16 macroblocks of six blocks each: 32x16 gives 2
    // macroblocks and 12 blocks.
    const uint32_t macroblocks = uint32_t((width + 15) / 16) * uint32_t((height + 15) / 16);
    MdecBits bits;
    bits.put(macroblocks * 6 * 32 / 2, 16);  // run-length codes, as the console's encoder counts them
    bits.put(0x3800, 16);
    bits.put(1, 16);  // quantiser scale
    bits.put(2, 16);  // version
    // Twelve bits a block: 12 blocks take 144 bits, or 18 bytes. With the 8 header bytes that is
    // 26, padded below to 28, a multiple of four.
    for (uint32_t block = 0; block < macroblocks * 6; ++block) {
        bits.put(0, 10);    // DC
        bits.put(0b10, 2);  // end of block
    }
    while (bits.used != 0) bits.put(0, 1);
    while (bits.bytes.size() % 4 != 0) bits.put(0, 16);
    return bits.bytes;
}

}  // namespace

// Header bytes 20 to 31 stay zero. The rest is a pattern that depends on the seed, so sectors with
// different seeds can be told apart in the output.
Payload video_payload(const VideoHeader& header, uint8_t seed) {
    Payload p{};
    put16(&p[0], 0x0160);
    put16(&p[2], 0x8001);
    put16(&p[4], header.index);
    put16(&p[6], header.count);
    put32(&p[8], header.frame);
    put32(&p[12], header.frame_bytes);
    put16(&p[16], header.width);
    put16(&p[18], header.height);
    for (std::size_t i = 32; i < p.size(); ++i) p[i] = uint8_t(seed + i * 3);
    return p;
}

// The size field holds the full ADPCM size even where the copy is cut to the 1840 bytes after
// offset 208. `magic` must have at least four characters.
Payload sound_payload(uint16_t channel, uint32_t frame, const std::vector<uint8_t>& adpcm, uint32_t pitch,
                      const char* magic) {
    Payload p{};
    put16(&p[0], 0x0160);
    put16(&p[2], channel);
    put16(&p[4], channel);
    put16(&p[6], 2);
    put32(&p[8], frame);
    std::memcpy(&p[128], magic, 4);
    put32(&p[156], pitch);
    put32(&p[160], uint32_t(adpcm.size()));
    std::copy_n(adpcm.begin(), std::min<std::size_t>(adpcm.size(), p.size() - 208), p.begin() + 208);
    return p;
}

std::vector<uint8_t> adpcm_blocks(std::size_t blocks, uint32_t seed) {
    std::vector<uint8_t> out(blocks * 16);
    uint32_t x = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        // Takes the top byte, since the low bits of such a generator repeat after short periods.
        out[i] = uint8_t(x >> 24);
    }
    // Keep most blocks in the useful range (shift 0-12, filter 0-4), with a few reserved values mixed in.
    for (std::size_t b = 0; b < blocks; ++b) {
        uint8_t& head = out[b * 16];
        // The high nibble is the filter and the low one the shift: 0xFE becomes 0x01 (15 % 5 = 0,
        // 14 % 13 = 1). Blocks 4, 9, 14 and so on keep their random header.
        if (b % 5 != 4) head = uint8_t(((head >> 4) % 5) << 4 | (head & 0x0F) % 13);
    }
    return out;
}

// Sector sizes add up from the parts: 8 + 2048 + 280 = 2336, with the 4-byte header 2340, with the
// 12 sync bytes 2352.
std::vector<uint8_t> wrap(const std::vector<Payload>& payloads, Layout layout) {
    std::vector<uint8_t> out;
    if (layout == Layout::Riff) {
        const uint32_t data_bytes = uint32_t(payloads.size() * 2352);
        uint8_t head[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'C', 'D', 'X', 'A', 'f', 'm', 't', ' ', 16, 0, 0, 0};
        // A RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
        put32(head + 4, data_bytes + 36);
        std::memcpy(head + 36, "data", 4);
        put32(head + 40, data_bytes);
        append(out, head, sizeof(head));
    }
    for (std::size_t s = 0; s < payloads.size(); ++s) {
        if (layout == Layout::Raw2352 || layout == Layout::Riff) append(out, kSync, sizeof(kSync));
        if (layout != Layout::User2048 && layout != Layout::Sub2336) {
            append_junk(out, 3, s);
            out.push_back(2);
        }
        if (layout != Layout::User2048) {
            const uint8_t sub[8] = {1, 1, 0x48, 0, 1, 1, 0x48, 0};
            append(out, sub, sizeof(sub));
        }
        append(out, payloads[s].data(), payloads[s].size());
        if (layout != Layout::User2048) append_junk(out, 280, s);
    }
    return out;
}

// Address bytes and the 280 bytes after the payload are zero here, while wrap() fills them with
// junk, so anything copied from the source by mistake shows up.
std::vector<uint8_t> expected_raw_sector(const Payload& payload) {
    std::vector<uint8_t> raw(2352, 0);
    std::memcpy(raw.data(), kSync, sizeof(kSync));
    raw[15] = 2;
    raw[18] = 0x42;
    raw[22] = 0x42;
    std::memcpy(raw.data() + 24, payload.data(), payload.size());
    return raw;
}

std::vector<Payload> grey_movie(uint16_t width, uint16_t height, uint32_t frames) {
    const std::vector<uint8_t> mdec = grey_frame(width, height);
    // Rounds up, so 2016 bytes take one sector and 2017 take two.
    const auto count = uint16_t((mdec.size() + kChunkBytes - 1) / kChunkBytes);
    std::vector<Payload> out;
    for (uint32_t frame = 1; frame <= frames; ++frame) {
        for (uint16_t index = 0; index < count; ++index) {
            Payload p = video_payload({index, count, frame, uint32_t(mdec.size()), width, height});
            // Clears the pattern from video_payload(), so that the space after a short last chunk
            // is zero.
            std::memset(&p[32], 0, p.size() - 32);
            const std::size_t at = std::size_t(index) * kChunkBytes;
            std::memcpy(&p[32], mdec.data() + at, std::min(kChunkBytes, mdec.size() - at));
            out.push_back(p);
        }
    }
    return out;
}

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened reads as empty.
std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace movie_test
