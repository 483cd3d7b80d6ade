// Macroblocks to pixels, and the reads that hand them out. Colour conversion follows the console's
// fixed-point products, including the Cr term of green whose low five bits the hardware drops.
#include <algorithm>
#include <cstring>

#include "mdec_internal.h"

namespace {

// Turns compressed input into pixel bytes and hands them out as words, all through the shared
// g_ruze_mdec. Ruze_MdecRead copies from the macroblock buffer between pixel_pos and pixel_size,
// and decodes the next macroblock when that window is used up. The depth in the current command
// picks the colour or the mono path; both decode their blocks first and set pixel_size last, so a
// failed decode leaves the window empty. A failure latches decode_error, and later reads then give
// zeros until a reset or a new decode command clears it.
struct Colour {
    std::int32_t r, g, b;
};

// Works in 1/256 steps modulo 2^17. 0x1FFA8 is -88 and 0x1FF49 is -183 in that ring, so unsigned
// wrapping replaces signed overflow. The mask applies to the Cr product alone, before the sum: cr
// = 1 contributes 0x1FF40, which is -192, instead of -183.
Colour convert(std::int32_t y, std::int32_t cr, std::int32_t cb) {
    const std::uint32_t luma = static_cast<std::uint32_t>(256 * y);
    const std::uint32_t green = luma + static_cast<std::uint32_t>(cb) * 0x1FFA8u +
                                ((static_cast<std::uint32_t>(cr) * 0x1FF49u) & 0x1FFE0u);
    return {mdec::wrap17(256 * y + 359 * cr), mdec::wrap17(static_cast<std::int32_t>(green & 0x1FFFF)),
            mdec::wrap17(256 * y + 454 * cb)};
}

// Rounds to the nearest whole step before clamping: 25600 gives 100. A flip of 0x80 moves the
// signed range to unsigned, so -128 becomes 0 and 127 becomes 255.
std::uint8_t component24(std::int32_t c, std::uint8_t flip) {
    return static_cast<std::uint8_t>(std::clamp((c + 128) >> 8, -128, 127)) ^ flip;
}

// Rounds to five signed bits: 25600 gives 13. The mask keeps a negative value such as -1 (0x1F)
// from spilling into the neighbouring fields when the caller shifts and joins them.
std::uint32_t component15(std::int32_t c) {
    return static_cast<std::uint32_t>(std::clamp((c + 1024) >> 11, -16, 15)) & 0x1F;
}

bool decode_colour(RuzeMdecState& m) {
    const MdecTables& t = m.transfer_tables;
    std::int8_t cr[64], cb[64], luma[4][64];
    // The stream holds Cr, Cb and then four luma blocks, so these calls can't be reordered. Both
    // chroma blocks use the chroma table.
    if (!mdec::decode_block(t.chroma, t, cr) || !mdec::decode_block(t.chroma, t, cb)) return false;
    for (auto& block : luma) {
        if (!mdec::decode_block(t.luma, t, block)) return false;
    }
    const bool unsigned_out = !mdec::command_signed(m.command);
    const bool depth24 = mdec::command_depth(m.command) == mdec::DEPTH_24;
    const std::uint16_t set15 = mdec::command_bit15(m.command) ? 0x8000 : 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Luma blocks lie top left, top right, bottom left, bottom right, and one chroma
            // sample covers two by two pixels. Pixel x = 9, y = 2 reads luma block 1 at index 17
            // and chroma index 12.
            const int quarter = (y >> 3) * 2 + (x >> 3);
            const int chroma = (y >> 1) * 8 + (x >> 1);
            const Colour c = convert(luma[quarter][(y & 7) * 8 + (x & 7)], cr[chroma], cb[chroma]);
            const int pixel = y * 16 + x;
            if (depth24) {
                const std::uint8_t flip = unsigned_out ? 0x80 : 0;
                m.macroblock[3 * pixel] = component24(c.r, flip);
                m.macroblock[3 * pixel + 1] = component24(c.g, flip);
                m.macroblock[3 * pixel + 2] = component24(c.b, flip);
            } else {
                std::uint32_t word = component15(c.r) | component15(c.g) << 5 | component15(c.b) << 10;
                // 0x4210 is the top bit of each five-bit field, so this shifts -16..15 to 0..31 in
                // all three at once and leaves bit 15 alone.
                if (unsigned_out) word ^= 0x4210;
                word |= set15;
                m.macroblock[2 * pixel] = static_cast<std::uint8_t>(word);
                m.macroblock[2 * pixel + 1] = static_cast<std::uint8_t>(word >> 8);
            }
        }
    }
    m.pixel_size = Ruze_MdecMacroblockBytes(m.command);
    return true;
}

// One luma block makes an 8 by 8 macroblock, stored as 64 bytes at eight bits or packed into 32 at
// four bits.
bool decode_mono(RuzeMdecState& m) {
    std::int8_t block[64];
    if (!mdec::decode_block(m.transfer_tables.luma, m.transfer_tables, block)) return false;
    const bool unsigned_out = !mdec::command_signed(m.command);
    if (mdec::command_depth(m.command) == mdec::DEPTH_8) {
        for (int i = 0; i < 64; ++i) m.macroblock[i] = static_cast<std::uint8_t>(block[i]) ^ (unsigned_out ? 0x80 : 0);
        m.pixel_size = Ruze_MdecMacroblockBytes(m.command);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        // Only the upper end needs a clamp: 127 rounds up to 8, while -128 gives -8, which still
        // fits in four signed bits.
        const auto nibble = [](std::int32_t s) { return static_cast<std::uint8_t>(std::min((s + 8) >> 4, 7) & 0xF); };
        // The even pixel goes into the low nibble; 0x88 below then flips the sign bit of both
        // pixels.
        const std::uint8_t byte = nibble(block[2 * i]) | static_cast<std::uint8_t>(nibble(block[2 * i + 1]) << 4);
        m.macroblock[i] = byte ^ (unsigned_out ? 0x88 : 0);
    }
    m.pixel_size = Ruze_MdecMacroblockBytes(m.command);
    return true;
}

}  // namespace

bool mdec::decode_macroblock(void) {
    RuzeMdecState& m = g_ruze_mdec;
    m.pixel_pos = m.pixel_size = 0;
    const Depth depth = command_depth(m.command);
    return depth == DEPTH_24 || depth == DEPTH_15 ? decode_colour(m) : decode_mono(m);
}

int Ruze_MdecRead(std::uint32_t* data, std::uint64_t words) {
    RuzeMdecState& m = g_ruze_mdec;
    if (words == 0) return 0;
    // The limit keeps words * 4 within 64 bits. A null or oversized request latches the error
    // without writing to the buffer, while a request for zero words succeeds even when an error is
    // latched.
    if (!data || words >= (1ull << 62)) {
        m.decode_error = true;
        return -1;
    }
    auto* out = reinterpret_cast<std::uint8_t*>(data);
    const std::size_t bytes = static_cast<std::size_t>(words) * 4;
    if (m.decode_error) {
        std::memset(out, 0, bytes);
        return -1;
    }
    std::size_t done = 0;
    while (done < bytes) {
        // On failure the bytes already copied stay, and the rest of the request is zeroed so that
        // the caller gets no stale memory.
        if (m.pixel_pos == m.pixel_size && !mdec::decode_macroblock()) {
            std::memset(out + done, 0, bytes - done);
            m.decode_error = true;
            return -1;
        }
        // Requests needn't end on a macroblock. Reading 200 words at 24 bits takes one whole
        // macroblock of 768 bytes and 32 bytes of the next, whose other 736 wait for the next
        // read.
        const std::size_t n = std::min(bytes - done, m.pixel_size - m.pixel_pos);
        std::memcpy(out + done, m.macroblock + m.pixel_pos, n);
        m.pixel_pos += n;
        done += n;
    }
    return 0;
}
