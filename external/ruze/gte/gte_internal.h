#pragma once
// The coprocessor's register file and the arithmetic its commands share. Only the game fiber
// touches it, so nothing here is locked.
#include <cstdint>

#include "libgte.h"

/// One process-wide register file; each member is one coprocessor register at its own width.
struct RuzeGteRegisters {
    SVECTOR v0, v1, v2;          // input vectors (pad unused)
    CVECTOR rgbc;                // colour and code byte
    std::uint16_t otz;           // average depth
    std::int16_t ir0, ir1, ir2, ir3;
    std::int16_t sx0, sy0, sx1, sy1, sx2, sy2;  // screen-point FIFO, SXY2 newest
    std::uint16_t sz0, sz1, sz2, sz3;           // depth FIFO, SZ3 newest
    std::uint32_t rgb0, rgb1, rgb2;             // colour FIFO, RGB2 newest (r, g, b, code from bit 0)
    std::uint32_t res1;
    std::int32_t mac0, mac1, mac2, mac3;
    std::uint32_t lzcs, lzcr;
    MATRIX m;   // RT and TR
    MATRIX l1;  // LLM and BK
    MATRIX l2;  // LCM and FC
    std::int32_t ofx, ofy;  // 16.16
    std::uint16_t h;
    std::int16_t dqa;
    std::int32_t dqb;
    std::int16_t zsf3, zsf4;
    std::uint32_t flag;
};

extern RuzeGteRegisters g_gte;

namespace ruze_gte {

// FLAG bits.
inline constexpr std::uint32_t kFlagError = 0x80000000u;
inline constexpr std::uint32_t kFlagErrorMask = 0x7F87E000u;
inline constexpr std::uint32_t kFlagMacPos[3] = {1u << 30, 1u << 29, 1u << 28};
inline constexpr std::uint32_t kFlagMacNeg[3] = {1u << 27, 1u << 26, 1u << 25};
inline constexpr std::uint32_t kFlagIr[3] = {1u << 24, 1u << 23, 1u << 22};
inline constexpr std::uint32_t kFlagColor[3] = {1u << 21, 1u << 20, 1u << 19};
inline constexpr std::uint32_t kFlagSz = 1u << 18;
inline constexpr std::uint32_t kFlagDivide = 1u << 17;
inline constexpr std::uint32_t kFlagMac0Pos = 1u << 16;
inline constexpr std::uint32_t kFlagMac0Neg = 1u << 15;
inline constexpr std::uint32_t kFlagSx = 1u << 14;
inline constexpr std::uint32_t kFlagSy = 1u << 13;
inline constexpr std::uint32_t kFlagIr0 = 1u << 12;

inline constexpr std::int64_t kMac44Max = (std::int64_t{1} << 43) - 1;
inline constexpr std::int64_t kMac44Min = -(std::int64_t{1} << 43);

/// Command word fields.
inline bool cmd_sf(std::uint32_t cmd) { return (cmd >> 19) & 1; }
inline bool cmd_lm(std::uint32_t cmd) { return (cmd >> 10) & 1; }

/// Ends a command: bit 31 summarises the error bits.
inline void finish_flag() {
    if (g_gte.flag & kFlagErrorMask) g_gte.flag |= kFlagError;
}

/// The 44-bit accumulator check of MAC1-3 (i = 0..2), on the whole sum.
inline void check_mac44(int i, std::int64_t sum) {
    if (sum > kMac44Max)
        g_gte.flag |= kFlagMacPos[i];
    else if (sum < kMac44Min)
        g_gte.flag |= kFlagMacNeg[i];
}

/// One accumulation step of MAC1-3 (i = 0..2): the console checks every partial sum against 44
/// bits and keeps it wrapped to 44 bits.
inline std::int64_t acc44(int i, std::int64_t sum) {
    check_mac44(i, sum);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(sum) << 20) >> 20;
}

/// IR saturation of IR1-3 (i = 0..2): lm selects 0..0x7FFF instead of -0x8000..0x7FFF.
inline std::int16_t sat_ir(int i, std::int32_t v, bool lm) {
    const std::int32_t lo = lm ? 0 : -0x8000;
    if (v < lo) {
        g_gte.flag |= kFlagIr[i];
        return static_cast<std::int16_t>(lo);
    }
    if (v > 0x7FFF) {
        g_gte.flag |= kFlagIr[i];
        return 0x7FFF;
    }
    return static_cast<std::int16_t>(v);
}

/// MAC1-3 take the values and IR1-3 their saturation.
inline void set_mac_ir(std::int32_t m1, std::int32_t m2, std::int32_t m3, bool lm) {
    g_gte.mac1 = m1;
    g_gte.mac2 = m2;
    g_gte.mac3 = m3;
    g_gte.ir1 = sat_ir(0, m1, lm);
    g_gte.ir2 = sat_ir(1, m2, lm);
    g_gte.ir3 = sat_ir(2, m3, lm);
}

/// Pushes the colour of MAC1-3 (with RGBC's code byte) into the colour FIFO.
void push_color();

/// The matrix-vector step: MAC/IR1-3 = m · v + t, flags ORed in, FLAG never cleared.
void mat_vec(bool sf, bool lm, const short* m, std::int32_t vx, std::int32_t vy, std::int32_t vz, std::int32_t t1,
             std::int32_t t2, std::int32_t t3);

/// Outer product of (d1, d2, d3) and (i1, i2, i3) into MAC/IR1-3 in 32-bit arithmetic (FLAG not
/// cleared or finished).
void outer_product(std::int32_t d1, std::int32_t d2, std::int32_t d3, std::int32_t i1, std::int32_t i2,
                   std::int32_t i3, bool sf, bool lm);

/// The perspective division of H by an unsigned depth (0x1FFFF and bit 17 when H >= 2z).
std::uint32_t divide(std::uint32_t h, std::uint32_t z);

/// Reciprocal table of the division.
extern const std::uint8_t unr_table[257];

// Command routines of the table; each takes the whole command word.
void NOOP(std::uint32_t cmd);
void RTPS(std::uint32_t cmd);
void RTPT(std::uint32_t cmd);
void NCLIP_cmd(std::uint32_t cmd);
void OP(std::uint32_t cmd);
void DPCS(std::uint32_t cmd);
void INTPL(std::uint32_t cmd);
void MVMVA(std::uint32_t cmd);
void NCDS(std::uint32_t cmd);
void CDP(std::uint32_t cmd);
void NCDT(std::uint32_t cmd);
void DCPL(std::uint32_t cmd);
void NCCS(std::uint32_t cmd);
void CC(std::uint32_t cmd);
void NCS(std::uint32_t cmd);
void NCT(std::uint32_t cmd);
void SQR(std::uint32_t cmd);
void DPCT(std::uint32_t cmd);
void AVSZ3_cmd(std::uint32_t cmd);
void AVSZ4_cmd(std::uint32_t cmd);
void GPF(std::uint32_t cmd);
void GPL(std::uint32_t cmd);
void NCCT(std::uint32_t cmd);

/// The general perspective routines (sf and lm tested at run time), for comparing with the fast path.
void rtps_general(std::uint32_t cmd);
void rtpt_general(std::uint32_t cmd);

using GteOp = void (*)(std::uint32_t);
extern const GteOp gte_ops[64];

/// An SXY word: sx in the low 16 bits, sy in the high 16 bits.
inline std::uint32_t sxy_word(std::int16_t x, std::int16_t y) {
    return static_cast<std::uint16_t>(x) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16;
}

/// An SXY word as the library's signed 32-bit outputs carry it.
inline std::int32_t sxy_signed(std::int16_t x, std::int16_t y) { return static_cast<std::int32_t>(sxy_word(x, y)); }

/// The library's own NCLIP: exact in 32 bits for clamped screen points; MAC0 = n and FLAG = 0.
inline std::int32_t library_nclip() {
    const std::int32_t n = g_gte.sx0 * (g_gte.sy1 - g_gte.sy2) + g_gte.sx1 * (g_gte.sy2 - g_gte.sy0) +
                           g_gte.sx2 * (g_gte.sy0 - g_gte.sy1);
    g_gte.mac0 = n;
    g_gte.flag = 0;
    return n;
}

/// Leading zero bits of a 32-bit value (32 for 0).
inline int leading_zeros(std::uint32_t v) { return v ? __builtin_clz(v) : 32; }

}  // namespace ruze_gte
