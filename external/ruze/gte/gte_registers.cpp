// Register access by index: the coprocessor's move-to and move-from instructions.
#include <cstring>

#include "gte_internal.h"

// The initialiser gives the same state as Ruze_GteReset, so LZCR agrees with a zero LZCS even if
// no reset has run. Keep the two in step.
RuzeGteRegisters g_gte = [] {
    RuzeGteRegisters r{};
    r.lzcr = 32;  // the count for an LZCS of zero
    return r;
}();

void ruze_gte_reset_matrix_stack();

void Ruze_GteReset(void) {
    // The assignment zeroes every register, LZCR included, so its count of 32 has to be put back
    // afterwards.
    g_gte = RuzeGteRegisters{};
    g_gte.lzcr = 32;
    ruze_gte_reset_matrix_stack();
}

namespace {

using ruze_gte::sxy_word;

// Going through int32 copies bit 15 into the upper half: -2 becomes 0xFFFFFFFE, where a cast from
// uint16 would give 0x0000FFFE.
std::uint32_t sext16(std::int16_t v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)); }

// A matrix occupies five control words: its first 18 bytes as little-endian words, word 4 being
// m[2][2] alone.
std::uint32_t matrix_word(const MATRIX& m, std::uint32_t w) {
    // Words run across row ends: word 1 holds m[0][2] in its low half and m[1][0] in its high
    // half. The uint16 casts keep a negative low element from filling the high half with ones.
    const short* e = &m.m[0][0];
    // Element 9 does not exist, so the last word is sign-extended instead of paired.
    if (w == 4) return sext16(e[8]);
    return static_cast<std::uint16_t>(e[2 * w]) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(e[2 * w + 1])) << 16;
}

// Inverse of matrix_word, for w from 0 to 4. The upper half of word 4 is dropped, as there is no
// tenth element to take it.
void set_matrix_word(MATRIX& m, std::uint32_t w, std::uint32_t v) {
    short* e = &m.m[0][0];
    e[2 * w] = static_cast<short>(v & 0xFFFF);
    if (w < 4) e[2 * w + 1] = static_cast<short>(v >> 16);
}

// Five 5-bit channels from IR1-3: the colour-out register.
std::uint32_t orgb_channel(std::int16_t ir) {
    // Saturates without touching FLAG. 0xF80 is 31 << 7, the first value that yields the top
    // channel; 0x800 yields 16, and writing 16 through register 28 restores 0x800.
    if (ir <= 0) return 0;
    if (ir >= 0xF80) return 0x1F;
    return static_cast<std::uint32_t>(ir) >> 7;
}

std::uint32_t count_leading_sign_bits(std::uint32_t v) {
    // The XOR inverts negative values, so leading ones are counted as leading zeros: 0xFFFF0000
    // becomes 0x0000FFFF and gives 16. Both 0 and 0xFFFFFFFF become 0, for which __builtin_clz is
    // undefined, hence the explicit 32.
    const std::uint32_t x = v ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(v) >> 31);
    // Counts bit 31 itself: 1..32.
    return x == 0 ? 32 : static_cast<std::uint32_t>(__builtin_clz(x));
}

}  // namespace

// Signed 16-bit registers come back sign-extended, while OTZ and the depths are zero-extended. An
// index above 31 reads as 0.
std::uint32_t Ruze_GteDataRead(std::uint32_t idx) {
    switch (idx) {
    case 0: return sxy_word(g_gte.v0.vx, g_gte.v0.vy);
    case 1: return sext16(g_gte.v0.vz);
    case 2: return sxy_word(g_gte.v1.vx, g_gte.v1.vy);
    case 3: return sext16(g_gte.v1.vz);
    case 4: return sxy_word(g_gte.v2.vx, g_gte.v2.vy);
    case 5: return sext16(g_gte.v2.vz);
    case 6: {
        std::uint32_t w;
        std::memcpy(&w, &g_gte.rgbc, 4);
        return w;
    }
    case 7: return g_gte.otz;
    case 8: return sext16(g_gte.ir0);
    case 9: return sext16(g_gte.ir1);
    case 10: return sext16(g_gte.ir2);
    case 11: return sext16(g_gte.ir3);
    case 12: return sxy_word(g_gte.sx0, g_gte.sy0);
    case 13: return sxy_word(g_gte.sx1, g_gte.sy1);
    // Registers 14 and 15 read the same newest point; they differ only when written.
    case 14:
    case 15: return sxy_word(g_gte.sx2, g_gte.sy2);
    case 16: return g_gte.sz0;
    case 17: return g_gte.sz1;
    case 18: return g_gte.sz2;
    case 19: return g_gte.sz3;
    case 20: return g_gte.rgb0;
    case 21: return g_gte.rgb1;
    case 22: return g_gte.rgb2;
    case 23: return g_gte.res1;
    case 24: return static_cast<std::uint32_t>(g_gte.mac0);
    case 25: return static_cast<std::uint32_t>(g_gte.mac1);
    case 26: return static_cast<std::uint32_t>(g_gte.mac2);
    case 27: return static_cast<std::uint32_t>(g_gte.mac3);
    // Both indices are computed from the current IR1-3 on each read, so they follow any command
    // that changes those registers.
    case 28:
    case 29:
        return orgb_channel(g_gte.ir1) | orgb_channel(g_gte.ir2) << 5 | orgb_channel(g_gte.ir3) << 10;
    case 30: return g_gte.lzcs;
    case 31: return g_gte.lzcr;
    default: return 0;
    }
}

// Registers narrower than the word take its low bits without saturation or flags, so 0x12345
// written to IR1 is stored as 0x2345.
void Ruze_GteDataWrite(std::uint32_t idx, std::uint32_t v) {
    const auto lo = static_cast<std::int16_t>(v & 0xFFFF);
    const auto hi = static_cast<std::int16_t>(v >> 16);
    switch (idx) {
    case 0: g_gte.v0.vx = lo; g_gte.v0.vy = hi; break;
    case 1: g_gte.v0.vz = lo; break;
    case 2: g_gte.v1.vx = lo; g_gte.v1.vy = hi; break;
    case 3: g_gte.v1.vz = lo; break;
    case 4: g_gte.v2.vx = lo; g_gte.v2.vy = hi; break;
    case 5: g_gte.v2.vz = lo; break;
    case 6: std::memcpy(&g_gte.rgbc, &v, 4); break;
    case 7: g_gte.otz = static_cast<std::uint16_t>(v); break;
    case 8: g_gte.ir0 = lo; break;
    case 9: g_gte.ir1 = lo; break;
    case 10: g_gte.ir2 = lo; break;
    case 11: g_gte.ir3 = lo; break;
    case 12: g_gte.sx0 = lo; g_gte.sy0 = hi; break;
    case 13: g_gte.sx1 = lo; g_gte.sy1 = hi; break;
    case 14: g_gte.sx2 = lo; g_gte.sy2 = hi; break;
    // Register 15 pushes into the FIFO, whereas 14 replaces the newest point in place. The copies
    // go from oldest to newest; the reverse order would spread one point over several entries.
    case 15:
        g_gte.sx0 = g_gte.sx1; g_gte.sy0 = g_gte.sy1;
        g_gte.sx1 = g_gte.sx2; g_gte.sy1 = g_gte.sy2;
        g_gte.sx2 = lo; g_gte.sy2 = hi;
        break;
    case 16: g_gte.sz0 = static_cast<std::uint16_t>(v); break;
    case 17: g_gte.sz1 = static_cast<std::uint16_t>(v); break;
    case 18: g_gte.sz2 = static_cast<std::uint16_t>(v); break;
    case 19: g_gte.sz3 = static_cast<std::uint16_t>(v); break;
    case 20: g_gte.rgb0 = v; break;
    case 21: g_gte.rgb1 = v; break;
    case 22: g_gte.rgb2 = v; break;
    case 23: g_gte.res1 = v; break;
    case 24: g_gte.mac0 = static_cast<std::int32_t>(v); break;
    case 25: g_gte.mac1 = static_cast<std::int32_t>(v); break;
    case 26: g_gte.mac2 = static_cast<std::int32_t>(v); break;
    case 27: g_gte.mac3 = static_cast<std::int32_t>(v); break;
    // Expands three 5-bit channels into IR1-3, so 31 becomes 0xF80. Bits 15 and up are ignored,
    // and the word itself is not kept.
    case 28:
        g_gte.ir1 = static_cast<std::int16_t>((v & 0x1F) << 7);
        g_gte.ir2 = static_cast<std::int16_t>(((v >> 5) & 0x1F) << 7);
        g_gte.ir3 = static_cast<std::int16_t>(((v >> 10) & 0x1F) << 7);
        break;
    // The count is worked out at the write, so reading register 31 just returns it.
    case 30:
        g_gte.lzcs = v;
        g_gte.lzcr = count_leading_sign_bits(v);
        break;
    default: break;  // 29 and 31 are read-only
    }
}

// Each matrix takes eight indices, five element words followed by three translations; the
// subtraction turns the index into a word or translation number.
std::uint32_t Ruze_GteCtrlRead(std::uint32_t idx) {
    switch (idx) {
    case 0: case 1: case 2: case 3: case 4: return matrix_word(g_gte.m, idx);
    case 5: case 6: case 7: return static_cast<std::uint32_t>(g_gte.m.t[idx - 5]);
    case 8: case 9: case 10: case 11: case 12: return matrix_word(g_gte.l1, idx - 8);
    case 13: case 14: case 15: return static_cast<std::uint32_t>(g_gte.l1.t[idx - 13]);
    case 16: case 17: case 18: case 19: case 20: return matrix_word(g_gte.l2, idx - 16);
    case 21: case 22: case 23: return static_cast<std::uint32_t>(g_gte.l2.t[idx - 21]);
    case 24: return static_cast<std::uint32_t>(g_gte.ofx);
    case 25: return static_cast<std::uint32_t>(g_gte.ofy);
    case 26: return sext16(static_cast<std::int16_t>(g_gte.h));  // the console reads H back signed
    case 27: return sext16(g_gte.dqa);
    case 28: return static_cast<std::uint32_t>(g_gte.dqb);
    case 29: return sext16(g_gte.zsf3);
    case 30: return sext16(g_gte.zsf4);
    case 31: return g_gte.flag;
    default: return 0;
    }
}

void Ruze_GteCtrlWrite(std::uint32_t idx, std::uint32_t v) {
    const auto s = static_cast<std::int32_t>(v);
    switch (idx) {
    case 0: case 1: case 2: case 3: case 4: set_matrix_word(g_gte.m, idx, v); break;
    case 5: case 6: case 7: g_gte.m.t[idx - 5] = s; break;
    case 8: case 9: case 10: case 11: case 12: set_matrix_word(g_gte.l1, idx - 8, v); break;
    case 13: case 14: case 15: g_gte.l1.t[idx - 13] = s; break;
    case 16: case 17: case 18: case 19: case 20: set_matrix_word(g_gte.l2, idx - 16, v); break;
    case 21: case 22: case 23: g_gte.l2.t[idx - 21] = s; break;
    case 24: g_gte.ofx = s; break;
    case 25: g_gte.ofy = s; break;
    // H is stored unsigned and the projection uses it that way, although Ruze_GteCtrlRead
    // sign-extends it: 0x8000 reads back as 0xFFFF8000.
    case 26: g_gte.h = static_cast<std::uint16_t>(v); break;
    case 27: g_gte.dqa = static_cast<std::int16_t>(v & 0xFFFF); break;
    case 28: g_gte.dqb = s; break;
    case 29: g_gte.zsf3 = static_cast<std::int16_t>(v & 0xFFFF); break;
    case 30: g_gte.zsf4 = static_cast<std::int16_t>(v & 0xFFFF); break;
    case 31:
        // Bit 31 is never taken from the caller but derived from the error bits, and bits 0-11 are
        // dropped. Writing 0x2000 stores 0x80002000, while 0x1000, which is outside the error
        // mask, stays 0x1000.
        g_gte.flag = v & 0x7FFFF000u;
        if (v & ruze_gte::kFlagErrorMask) g_gte.flag |= ruze_gte::kFlagError;
        break;
    default: break;
    }
}

std::uint32_t Ruze_GteReadflg(void) { return g_gte.flag; }
