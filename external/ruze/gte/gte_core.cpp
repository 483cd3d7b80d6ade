// Command dispatch and the arithmetic every command shares: the matrix-vector step, the colour
// push and the reciprocal-table division of the perspective commands.
#include <array>

#include "gte_internal.h"

namespace ruze_gte {

namespace {

// Routes a command word to its handler by the low six bits and supplies arithmetic the handlers
// share through g_gte. mat_vec leaves its result in MAC and IR, push_color turns MAC into a packed
// colour, and divide returns a quotient with 16 fraction bits. Errors are ORed into FLAG and not
// cleared here, so FLAG has to be reset before a new operation.
constexpr std::array<std::uint8_t, 257> make_unr_table() {
    std::array<std::uint8_t, 257> t{};
    for (int i = 0; i < 257; ++i) {
        const int v = (0x40000 / (i + 0x100) + 1) / 2 - 0x101;
        t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v < 0 ? 0 : v);
    }
    return t;
}

constexpr std::array<std::uint8_t, 257> kUnr = make_unr_table();
static_assert(kUnr[0] == 255 && kUnr[1] == 253 && kUnr[2] == 251 && kUnr[3] == 249);
static_assert(kUnr[252] == 1 && kUnr[253] == 1 && kUnr[254] == 0 && kUnr[256] == 0);

std::uint8_t color_channel(int i, std::int32_t mac) {
    // Drops four fraction bits: 4080 gives 255, while 4096 gives 256, which is clamped and
    // flagged.
    const std::int32_t c = mac >> 4;
    if (c < 0) {
        g_gte.flag |= kFlagColor[i];
        return 0;
    }
    if (c > 255) {
        g_gte.flag |= kFlagColor[i];
        return 255;
    }
    return static_cast<std::uint8_t>(c);
}

}  // namespace

// A plain array cannot be initialised from a std::array, so the macro spells out 32 rows of 8 plus
// the last entry.
const std::uint8_t unr_table[257] = {
#define ROW(i) kUnr[i], kUnr[i + 1], kUnr[i + 2], kUnr[i + 3], kUnr[i + 4], kUnr[i + 5], kUnr[i + 6], kUnr[i + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),  ROW(64),  ROW(72),  ROW(80),
    ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120), ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168),
    ROW(176), ROW(184), ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248), kUnr[256],
#undef ROW
};

void push_color() {
    const std::uint32_t r = color_channel(0, g_gte.mac1);
    const std::uint32_t g = color_channel(1, g_gte.mac2);
    const std::uint32_t b = color_channel(2, g_gte.mac3);
    // The oldest colour is dropped first; reversing these moves would duplicate the newest.
    g_gte.rgb0 = g_gte.rgb1;
    g_gte.rgb1 = g_gte.rgb2;
    g_gte.rgb2 = r | g << 8 | b << 16 | static_cast<std::uint32_t>(g_gte.rgbc.cd) << 24;
}

void mat_vec(bool sf, bool lm, const short* m, std::int32_t vx, std::int32_t vy, std::int32_t vz, std::int32_t t1,
             std::int32_t t2, std::int32_t t3) {
    const std::int32_t t[3] = {t1, t2, t3};
    std::int32_t mac[3];
    for (int i = 0; i < 3; ++i) {
        // The translation is scaled by 4096 to match the products. acc44 runs after each addition,
        // so an overflow in a partial sum counts even if a later term cancels it. A row (4096, 0,
        // 0) with vx 100 and t 5 gives 430080 >> 12 = 105.
        std::int64_t sum = acc44(i, std::int64_t{t[i]} * 4096 + std::int64_t{m[3 * i]} * vx);
        sum = acc44(i, sum + std::int64_t{m[3 * i + 1]} * vy);
        sum = acc44(i, sum + std::int64_t{m[3 * i + 2]} * vz);
        mac[i] = static_cast<std::int32_t>(sf ? sum >> 12 : sum);
    }
    set_mac_ir(mac[0], mac[1], mac[2], lm);
}

std::uint32_t divide(std::uint32_t h, std::uint32_t z) {
    // Also catches z = 0, for which __builtin_clz is undefined. z must fit in 16 bits, or the
    // shift below would be negative.
    if (h >= z * 2) {
        g_gte.flag |= kFlagDivide;
        return 0x1FFFF;
    }
    // Normalise z to 0x8000..0xFFFF, look up a first reciprocal and refine it twice.
    const int s = __builtin_clz(z) - 16;
    const std::uint64_t n = static_cast<std::uint64_t>(h) << s;
    std::uint32_t d = z << s;
    // d runs from 0x8000 to 0xFFFF, so the index covers 0..256, hence 257 entries.
    const std::uint32_t u = kUnr[(d - 0x7FC0) >> 7] + 0x101;
    d = (0x2000080 - d * u) >> 8;
    d = (0x80 + d * u) >> 8;
    // For h = z = 1000: s is 6, n is 64000, u is 262, d becomes 65572 and then 67109, and q is
    // 65536, or 1.0.
    const std::uint64_t q = (n * d + 0x8000) >> 16;
    return q > 0x1FFFF ? 0x1FFFF : static_cast<std::uint32_t>(q);
}

// Fills the unused slots, so dispatch needs no null check and such commands change nothing.
void NOOP(std::uint32_t) {}

const GteOp gte_ops[64] = {
    RTPS,  RTPS, NOOP,      NOOP,      NOOP, NOOP,  NCLIP_cmd, NOOP,   // 0x00
    NOOP,  NOOP, NOOP,      NOOP,      OP,   NOOP,  NOOP,      NOOP,   // 0x08
    DPCS,  INTPL, MVMVA,    NCDS,      CDP,  NOOP,  NCDT,      NOOP,   // 0x10
    NOOP,  NOOP, DCPL,      NCCS,      CC,   NOOP,  NCS,       NOOP,   // 0x18
    NCT,   NOOP, NOOP,      NOOP,      NOOP, NOOP,  NOOP,      NOOP,   // 0x20
    SQR,   DCPL, DPCT,      NOOP,      NOOP, AVSZ3_cmd, AVSZ4_cmd, NOOP,  // 0x28
    RTPT,  NOOP, NOOP,      NOOP,      NOOP, NOOP,  NOOP,      NOOP,   // 0x30
    NOOP,  NOOP, NOOP,      NOOP,      NOOP, GPF,   GPL,       NCCT,   // 0x38
};

}  // namespace ruze_gte

// The mask keeps the index within 64 entries; the whole word is passed on because handlers read
// options from its upper bits.
void Ruze_GteCommand(std::uint32_t cmd) { ruze_gte::gte_ops[cmd & 0x3F](cmd); }
