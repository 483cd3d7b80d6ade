// Vector, averaging and clipping commands: MVMVA, SQR, OP, NCLIP, AVSZ3/4, GPF, GPL, and the
// one-command shorthands standing for the SDK's macros.
#include "gte_internal.h"

namespace ruze_gte {

namespace {

// Takes the 64-bit value before it is cut to 32 bits, since afterwards the overflow could no
// longer be seen. The flags are ORed in, so a command may check several intermediate results and
// keep every overflow it met.
void mac0_check(std::int64_t v) {
    if (v > INT32_MAX)
        g_gte.flag |= kFlagMac0Pos;
    else if (v < INT32_MIN)
        g_gte.flag |= kFlagMac0Neg;
}

// Keeps the low 32 bits and reads them as signed: 2147483648 becomes -2147483648.
std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// The scaled sum is formed whole: MAC0 keeps its low 32 bits (flagged when it does not fit), OTZ
// is taken from the whole value.
void average(std::int64_t product) {
    mac0_check(product);
    g_gte.mac0 = wrap32(product);
    // The shift takes off the 12 fraction bits of the scale factor. With zsf3 = 1365 and three
    // depths of 1000, 1365 * 3000 = 4095000, and 4095000 >> 12 gives 999. A negative product stays
    // negative here, so it is clamped to 0 and flagged below.
    const std::int64_t otz = product >> 12;
    if (otz < 0 || otz > 0xFFFF) {
        g_gte.otz = otz < 0 ? 0 : 0xFFFF;
        g_gte.flag |= kFlagSz;
    } else {
        g_gte.otz = static_cast<std::uint16_t>(otz);
    }
    // The flag word is completed here, so a caller only has to clear it beforehand.
    finish_flag();
}

}  // namespace

// Multiplies a chosen matrix by a chosen vector and adds a chosen translation. Command bits 17-18
// pick the matrix, 15-16 the vector and 13-14 the translation.
void MVMVA(std::uint32_t cmd) {
    const bool sf = cmd_sf(cmd);
    const bool lm = cmd_lm(cmd);
    g_gte.flag = 0;

    // Declared outside the switch because m may point into it until the multiplication is done.
    short garbage[9];
    const short* m;
    switch ((cmd >> 17) & 3) {
    case 0: m = &g_gte.m.m[0][0]; break;
    case 1: m = &g_gte.l1.m[0][0]; break;
    case 2: m = &g_gte.l2.m[0][0]; break;
    default: {
        // The console's fourth matrix choice reads unrelated registers.
        const auto r16 = static_cast<short>(g_gte.rgbc.r << 4);
        const short rt13 = g_gte.m.m[0][2];
        const short rt22 = g_gte.m.m[1][1];
        garbage[0] = static_cast<short>(-r16);
        garbage[1] = r16;
        garbage[2] = g_gte.ir0;
        // The second and third rows repeat one element, so each gives that element times (x + y +
        // z). With rt13 = 4096, vector (1, 2, 3) and sf set, the second row contributes 6.
        garbage[3] = garbage[4] = garbage[5] = rt13;
        garbage[6] = garbage[7] = garbage[8] = rt22;
        m = garbage;
        break;
    }
    }

    // Local copies, so the IR choice works on the values held before this command stores its own
    // results.
    std::int32_t x, y, z;
    switch ((cmd >> 15) & 3) {
    case 0: x = g_gte.v0.vx; y = g_gte.v0.vy; z = g_gte.v0.vz; break;
    case 1: x = g_gte.v1.vx; y = g_gte.v1.vy; z = g_gte.v1.vz; break;
    case 2: x = g_gte.v2.vx; y = g_gte.v2.vy; z = g_gte.v2.vz; break;
    default: x = g_gte.ir1; y = g_gte.ir2; z = g_gte.ir3; break;
    }

    switch ((cmd >> 13) & 3) {
    case 0: mat_vec(sf, lm, m, x, y, z, g_gte.m.t[0], g_gte.m.t[1], g_gte.m.t[2]); break;
    case 1: mat_vec(sf, lm, m, x, y, z, g_gte.l1.t[0], g_gte.l1.t[1], g_gte.l1.t[2]); break;
    case 2:
        // The far-colour choice is broken on the console: FC and the first column only reach the
        // overflow check and the IR saturation flags (as if lm were 0); the stored result is the
        // other two columns alone.
        for (int i = 0; i < 3; ++i) {
            // m is a flat row-major array, so m[3 * i] is the first column of row i. The
            // translation is multiplied by 4096 to line up with the 12-bit fraction of the matrix
            // product.
            const std::int64_t first = acc44(i, std::int64_t{g_gte.l2.t[i]} * 4096 + std::int64_t{m[3 * i]} * x);
            sat_ir(i, static_cast<std::int32_t>(sf ? first >> 12 : first), false);
        }
        // Passing 0 for x removes the first column without altering the matrix, and the zero
        // translation leaves FC out of the result.
        mat_vec(sf, lm, m, 0, y, z, 0, 0, 0);
        break;
    default: mat_vec(sf, lm, m, x, y, z, 0, 0, 0); break;
    }
    finish_flag();
}

void SQR(std::uint32_t cmd) {
    const int shift = cmd_sf(cmd) ? 12 : 0;
    g_gte.flag = 0;
    auto sq = [shift](std::int16_t ir) {
        // The square of a 16-bit value is at most 0x40000000, so it fits in 32 bits and is never
        // negative; the unsigned shift therefore loses no sign.
        const auto p = static_cast<std::uint32_t>(std::int32_t{ir} * ir);
        return static_cast<std::int32_t>(p >> shift);
    };
    set_mac_ir(sq(g_gte.ir1), sq(g_gte.ir2), sq(g_gte.ir3), cmd_lm(cmd));
    finish_flag();
}

// Cross product of (d1, d2, d3) and (i1, i2, i3). Each difference is formed in 64 bits and wrapped
// to 32 before the shift, and that order matters: a difference of 2147483648 with sf set gives
// -524288, not 524288.
void outer_product(std::int32_t d1, std::int32_t d2, std::int32_t d3, std::int32_t i1, std::int32_t i2,
                   std::int32_t i3, bool sf, bool lm) {
    const int shift = sf ? 12 : 0;
    const std::int64_t a1 = d1, a2 = d2, a3 = d3;
    set_mac_ir(wrap32(a2 * i3 - a3 * i2) >> shift, wrap32(a3 * i1 - a1 * i3) >> shift,
               wrap32(a1 * i2 - a2 * i1) >> shift, lm);
}

void OP(std::uint32_t cmd) {
    g_gte.flag = 0;
    // The first vector is the diagonal of the rotation matrix, not one of its rows.
    outer_product(g_gte.m.m[0][0], g_gte.m.m[1][1], g_gte.m.m[2][2], g_gte.ir1, g_gte.ir2, g_gte.ir3, cmd_sf(cmd),
                  cmd_lm(cmd));
    finish_flag();
}

void NCLIP_cmd(std::uint32_t) {
    g_gte.flag = 0;
    const std::int64_t x0 = g_gte.sx0, y0 = g_gte.sy0, x1 = g_gte.sx1, y1 = g_gte.sy1, x2 = g_gte.sx2,
                       y2 = g_gte.sy2;
    // Twice the signed area of the screen triangle, whose sign gives the winding: (0,0), (10,0),
    // (0,10) yields 100, and swapping the last two points yields -100. The partial sum is checked
    // too, so an overflow there stays flagged even if the last term brings the total back into
    // range.
    const std::int64_t p = x0 * (y1 - y2) + x1 * (y2 - y0);
    mac0_check(p);
    const std::int64_t s = p + x2 * (y0 - y1);
    mac0_check(s);
    g_gte.mac0 = wrap32(s);
    finish_flag();
}

void AVSZ3_cmd(std::uint32_t) {
    g_gte.flag = 0;
    const std::int64_t sum = std::int64_t{g_gte.sz1} + g_gte.sz2 + g_gte.sz3;
    average(g_gte.zsf3 * sum);
}

void AVSZ4_cmd(std::uint32_t) {
    g_gte.flag = 0;
    const std::int64_t sum = std::int64_t{g_gte.sz0} + g_gte.sz1 + g_gte.sz2 + g_gte.sz3;
    average(g_gte.zsf4 * sum);
}

void GPF(std::uint32_t cmd) {
    const int shift = cmd_sf(cmd) ? 12 : 0;
    g_gte.flag = 0;
    const std::int32_t ir0 = g_gte.ir0;
    // With sf set, IR0 acts as a fraction of 4096: IR0 = 2048 and IR1 = 1000 give 500.
    set_mac_ir((ir0 * g_gte.ir1) >> shift, (ir0 * g_gte.ir2) >> shift, (ir0 * g_gte.ir3) >> shift, cmd_lm(cmd));
    push_color();
    finish_flag();
}

void GPL(std::uint32_t cmd) {
    g_gte.flag = 0;
    const std::int64_t ir0 = g_gte.ir0;
    const std::int64_t prod[3] = {ir0 * g_gte.ir1, ir0 * g_gte.ir2, ir0 * g_gte.ir3};
    // The accumulators must be read before set_mac_ir replaces them.
    const std::int32_t old[3] = {g_gte.mac1, g_gte.mac2, g_gte.mac3};
    std::int32_t mac[3];
    for (int i = 0; i < 3; ++i) {
        if (cmd_sf(cmd)) {
            // The old MAC is raised to the scale of the product, so both lose 12 bits together:
            // MAC 100, IR0 2048 and IR 1000 give (409600 + 2048000) >> 12 = 600.
            const std::int64_t sum = std::int64_t{old[i]} * 4096 + prod[i];
            check_mac44(i, sum);
            mac[i] = static_cast<std::int32_t>(sum >> 12);
        } else {
            mac[i] = wrap32(old[i] + prod[i]);
        }
    }
    set_mac_ir(mac[0], mac[1], mac[2], cmd_lm(cmd));
    push_color();
    finish_flag();
}

}  // namespace ruze_gte

namespace {

using ruze_gte::finish_flag;
using ruze_gte::mat_vec;

// Rotates with the 12-bit shift and without the lm clamp; callers choose only the vector and the
// translation.
void rt_times(const SVECTOR& v, std::int32_t t1, std::int32_t t2, std::int32_t t3) {
    g_gte.flag = 0;
    mat_vec(true, false, &g_gte.m.m[0][0], v.vx, v.vy, v.vz, t1, t2, t3);
    finish_flag();
}

void rt_tr(const SVECTOR& v) { rt_times(v, g_gte.m.t[0], g_gte.m.t[1], g_gte.m.t[2]); }
// Still uses the rotation matrix; only the translation comes from l1.
void rt_bk(const SVECTOR& v) { rt_times(v, g_gte.l1.t[0], g_gte.l1.t[1], g_gte.l1.t[2]); }

}  // namespace

void Ruze_GteRt(void) { rt_tr(g_gte.v0); }
void Ruze_GteRtv0tr(void) { rt_tr(g_gte.v0); }
void Ruze_GteRtv1tr(void) { rt_tr(g_gte.v1); }
void Ruze_GteRtv2tr(void) { rt_tr(g_gte.v2); }
void Ruze_GteRtv0bk(void) { rt_bk(g_gte.v0); }
void Ruze_GteRtv1bk(void) { rt_bk(g_gte.v1); }
void Ruze_GteRtv2bk(void) { rt_bk(g_gte.v2); }
void Ruze_GteRtv0(void) { rt_times(g_gte.v0, 0, 0, 0); }
void Ruze_GteRtv1(void) { rt_times(g_gte.v1, 0, 0, 0); }
void Ruze_GteRtv2(void) { rt_times(g_gte.v2, 0, 0, 0); }

void Ruze_GteRtir(void) {
    g_gte.flag = 0;
    mat_vec(true, false, &g_gte.m.m[0][0], g_gte.ir1, g_gte.ir2, g_gte.ir3, 0, 0, 0);
    finish_flag();
}

void Ruze_GteLcir(void) {
    g_gte.flag = 0;
    mat_vec(true, false, &g_gte.l2.m[0][0], g_gte.ir1, g_gte.ir2, g_gte.ir3, 0, 0, 0);
    finish_flag();
}

void Ruze_GteNclip(void) { ruze_gte::NCLIP_cmd(0x01400006); }
void Ruze_GteAvsz3(void) { ruze_gte::AVSZ3_cmd(0x0158002D); }
void Ruze_GteAvsz4(void) { ruze_gte::AVSZ4_cmd(0x0168002E); }
void Ruze_GteOp12(void) { ruze_gte::OP(0x0178000C); }
void Ruze_GteGpl0(void) { ruze_gte::GPL(0x01A0003E); }
// Differs from the word above only in bit 19, the sf bit, which selects the scaled sum in GPL
// instead of the plain wrapped one.
void Ruze_GteGpl12(void) { ruze_gte::GPL(0x01A8003E); }
void Ruze_GteDpcs(void) { ruze_gte::DPCS(0x00780010); }
void Ruze_GteNccs(void) { ruze_gte::NCCS(0x0108041B); }
