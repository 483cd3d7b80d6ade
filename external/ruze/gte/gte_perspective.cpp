// RTPS and RTPT: rotate, translate and project vertices, with the console's oddities (IR3's flag
// follows the depth, not the clamp; the screen clamp is -0x400..0x3FF; the quotient stops at 0x1FFFF).
#include "gte_internal.h"

namespace ruze_gte {

namespace {

struct Projection {
    std::int32_t mac1, mac2, mac3;
    std::int16_t ir1, ir2, ir3;
    std::uint16_t sz;
    std::int16_t sx, sy;
    std::int32_t mac0;
    std::int16_t ir0;
};

std::int16_t screen_clamp(std::int64_t value, std::uint32_t clamp_bit) {
    const std::int64_t s = value >> 16;
    if (s < -0x8000 || s > 0x7FFF) g_gte.flag |= value >= 0 ? kFlagMac0Pos : kFlagMac0Neg;
    if (s < -0x400) {
        g_gte.flag |= clamp_bit;
        return -0x400;
    }
    if (s > 0x3FF) {
        g_gte.flag |= clamp_bit;
        return 0x3FF;
    }
    return static_cast<std::int16_t>(s);
}

// Everything after the three sums: depth, division, screen point and depth cue.
template <bool kSf, bool kLm>
inline Projection finish(std::int64_t s1, std::int64_t s2, std::int64_t s3, bool depth_cue) {
    Projection p;
    p.mac1 = static_cast<std::int32_t>(kSf ? s1 >> 12 : s1);
    p.mac2 = static_cast<std::int32_t>(kSf ? s2 >> 12 : s2);
    p.mac3 = static_cast<std::int32_t>(kSf ? s3 >> 12 : s3);
    const auto z = static_cast<std::int32_t>(s3 >> 12);

    p.ir1 = sat_ir(0, p.mac1, kLm);
    p.ir2 = sat_ir(1, p.mac2, kLm);
    constexpr std::int32_t lo = kLm ? 0 : -0x8000;
    p.ir3 = static_cast<std::int16_t>(p.mac3 < lo ? lo : p.mac3 > 0x7FFF ? 0x7FFF : p.mac3);
    if (z < -0x8000 || z > 0x7FFF) g_gte.flag |= kFlagIr[2];

    std::uint32_t zc;
    if (z < 0) {
        g_gte.flag |= kFlagSz;
        zc = 0;
    } else if (z > 0xFFFF) {
        g_gte.flag |= kFlagSz;
        zc = 0xFFFF;
    } else {
        zc = static_cast<std::uint32_t>(z);
    }
    p.sz = static_cast<std::uint16_t>(zc);

    const std::int64_t q = divide(g_gte.h, zc);
    p.sx = screen_clamp(q * p.ir1 + g_gte.ofx, kFlagSx);
    p.sy = screen_clamp(q * p.ir2 + g_gte.ofy, kFlagSy);

    if (!depth_cue) {
        // RTPT works the depth cue out for its last vertex only.
        p.mac0 = 0;
        p.ir0 = 0;
        return p;
    }
    const std::int64_t d = std::int64_t{g_gte.dqa} * q + g_gte.dqb;
    if (d > INT32_MAX)
        g_gte.flag |= kFlagMac0Pos;
    else if (d < INT32_MIN)
        g_gte.flag |= kFlagMac0Neg;
    if (d < 0 || d > 0x1000000) g_gte.flag |= kFlagIr0;
    const std::int64_t ir0 = d >> 12;
    p.ir0 = static_cast<std::int16_t>(ir0 < 0 ? 0 : ir0 > 0x1000 ? 0x1000 : ir0);
    p.mac0 = static_cast<std::int32_t>(d);
    return p;
}

// TR × 4096 + RT row · V, each partial sum checked and wrapped as the console accumulates it.
inline std::int64_t row_sum(int i, const MATRIX& rt, const SVECTOR& v) {
    std::int64_t sum = acc44(i, std::int64_t{rt.t[i]} * 4096 + std::int64_t{rt.m[i][0]} * v.vx);
    sum = acc44(i, sum + std::int64_t{rt.m[i][1]} * v.vy);
    return acc44(i, sum + std::int64_t{rt.m[i][2]} * v.vz);
}

template <bool kSf, bool kLm>
inline Projection project(const SVECTOR& v, bool depth_cue) {
    const MATRIX& rt = g_gte.m;
    return finish<kSf, kLm>(row_sum(0, rt, v), row_sum(1, rt, v), row_sum(2, rt, v), depth_cue);
}

inline void store_results(const Projection& p) {
    g_gte.mac1 = p.mac1;
    g_gte.mac2 = p.mac2;
    g_gte.mac3 = p.mac3;
    g_gte.ir1 = p.ir1;
    g_gte.ir2 = p.ir2;
    g_gte.ir3 = p.ir3;
    g_gte.mac0 = p.mac0;
    g_gte.ir0 = p.ir0;
}

template <bool kSf, bool kLm>
void rtps_impl() {
    g_gte.flag = 0;
    const Projection p = project<kSf, kLm>(g_gte.v0, true);
    g_gte.sz0 = g_gte.sz1;
    g_gte.sz1 = g_gte.sz2;
    g_gte.sz2 = g_gte.sz3;
    g_gte.sz3 = p.sz;
    g_gte.sx0 = g_gte.sx1;
    g_gte.sy0 = g_gte.sy1;
    g_gte.sx1 = g_gte.sx2;
    g_gte.sy1 = g_gte.sy2;
    g_gte.sx2 = p.sx;
    g_gte.sy2 = p.sy;
    store_results(p);
    finish_flag();
}

template <bool kSf, bool kLm>
void rtpt_impl() {
    g_gte.flag = 0;
    g_gte.sz0 = g_gte.sz3;
    const Projection p0 = project<kSf, kLm>(g_gte.v0, false);
    g_gte.sz1 = p0.sz;
    g_gte.sx0 = p0.sx;
    g_gte.sy0 = p0.sy;
    const Projection p1 = project<kSf, kLm>(g_gte.v1, false);
    g_gte.sz2 = p1.sz;
    g_gte.sx1 = p1.sx;
    g_gte.sy1 = p1.sy;
    const Projection p2 = project<kSf, kLm>(g_gte.v2, true);
    g_gte.sz3 = p2.sz;
    g_gte.sx2 = p2.sx;
    g_gte.sy2 = p2.sy;
    store_results(p2);
    finish_flag();
}

// The general routine: sf and lm tested per use. It is the reference the fast path is checked
// against.
Projection project_general(const SVECTOR& v, bool sf, bool lm, bool depth_cue) {
    const MATRIX& rt = g_gte.m;
    std::int64_t s[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = acc44(i, std::int64_t{rt.t[i]} * 4096 + std::int64_t{rt.m[i][0]} * v.vx);
        s[i] = acc44(i, s[i] + std::int64_t{rt.m[i][1]} * v.vy);
        s[i] = acc44(i, s[i] + std::int64_t{rt.m[i][2]} * v.vz);
    }
    if (sf)
        return lm ? finish<true, true>(s[0], s[1], s[2], depth_cue) : finish<true, false>(s[0], s[1], s[2], depth_cue);
    return lm ? finish<false, true>(s[0], s[1], s[2], depth_cue) : finish<false, false>(s[0], s[1], s[2], depth_cue);
}

}  // namespace

void rtps_general(std::uint32_t cmd) {
    g_gte.flag = 0;
    const Projection p = project_general(g_gte.v0, cmd_sf(cmd), cmd_lm(cmd), true);
    g_gte.sz0 = g_gte.sz1;
    g_gte.sz1 = g_gte.sz2;
    g_gte.sz2 = g_gte.sz3;
    g_gte.sz3 = p.sz;
    g_gte.sx0 = g_gte.sx1;
    g_gte.sy0 = g_gte.sy1;
    g_gte.sx1 = g_gte.sx2;
    g_gte.sy1 = g_gte.sy2;
    g_gte.sx2 = p.sx;
    g_gte.sy2 = p.sy;
    store_results(p);
    finish_flag();
}

void rtpt_general(std::uint32_t cmd) {
    const bool sf = cmd_sf(cmd);
    const bool lm = cmd_lm(cmd);
    g_gte.flag = 0;
    g_gte.sz0 = g_gte.sz3;
    const Projection p0 = project_general(g_gte.v0, sf, lm, false);
    g_gte.sz1 = p0.sz;
    g_gte.sx0 = p0.sx;
    g_gte.sy0 = p0.sy;
    const Projection p1 = project_general(g_gte.v1, sf, lm, false);
    g_gte.sz2 = p1.sz;
    g_gte.sx1 = p1.sx;
    g_gte.sy1 = p1.sy;
    const Projection p2 = project_general(g_gte.v2, sf, lm, true);
    g_gte.sz3 = p2.sz;
    g_gte.sx2 = p2.sx;
    g_gte.sy2 = p2.sy;
    store_results(p2);
    finish_flag();
}

void RTPS(std::uint32_t cmd) {
    if ((cmd & 0x80400) == 0x80000)
        Ruze_GteRtps();
    else
        rtps_general(cmd);
}

void RTPT(std::uint32_t cmd) {
    if ((cmd & 0x80400) == 0x80000)
        Ruze_GteRtpt();
    else
        rtpt_general(cmd);
}

}  // namespace ruze_gte

void Ruze_GteRtps(void) { ruze_gte::rtps_impl<true, false>(); }
void Ruze_GteRtpt(void) { ruze_gte::rtpt_impl<true, false>(); }
