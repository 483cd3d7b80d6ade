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

// Flags are gathered in a local word and stored once per command.
inline std::int64_t acc44_local(int i, std::int64_t sum, std::uint32_t& f) {
    if (sum > kMac44Max)
        f |= kFlagMacPos[i];
    else if (sum < kMac44Min)
        f |= kFlagMacNeg[i];
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(sum) << 20) >> 20;
}

inline std::int16_t clamp_ir(std::int32_t v, std::int32_t lo, std::uint32_t bit, std::uint32_t& f) {
    if (v < lo) {
        f |= bit;
        return static_cast<std::int16_t>(lo);
    }
    if (v > 0x7FFF) {
        f |= bit;
        return 0x7FFF;
    }
    return static_cast<std::int16_t>(v);
}

inline std::int16_t screen_clamp(std::int64_t value, std::uint32_t clamp_bit, std::uint32_t& f) {
    const std::int64_t s = value >> 16;
    if (s < -0x8000 || s > 0x7FFF) f |= value >= 0 ? kFlagMac0Pos : kFlagMac0Neg;
    if (s < -0x400) {
        f |= clamp_bit;
        return -0x400;
    }
    if (s > 0x3FF) {
        f |= clamp_bit;
        return 0x3FF;
    }
    return static_cast<std::int16_t>(s);
}

// Everything after the three sums: depth, division, screen point and depth cue.
template <bool kSf, bool kLm>
inline Projection finish(std::int64_t s1, std::int64_t s2, std::int64_t s3, bool depth_cue, std::uint32_t& f) {
    constexpr std::int32_t lo = kLm ? 0 : -0x8000;
    Projection p;
    p.mac1 = static_cast<std::int32_t>(kSf ? s1 >> 12 : s1);
    p.mac2 = static_cast<std::int32_t>(kSf ? s2 >> 12 : s2);
    p.mac3 = static_cast<std::int32_t>(kSf ? s3 >> 12 : s3);
    const auto z = static_cast<std::int32_t>(s3 >> 12);

    p.ir1 = clamp_ir(p.mac1, lo, kFlagIr[0], f);
    p.ir2 = clamp_ir(p.mac2, lo, kFlagIr[1], f);
    p.ir3 = static_cast<std::int16_t>(p.mac3 < lo ? lo : p.mac3 > 0x7FFF ? 0x7FFF : p.mac3);
    if (z < -0x8000 || z > 0x7FFF) f |= kFlagIr[2];

    std::uint32_t zc;
    if (z < 0) {
        f |= kFlagSz;
        zc = 0;
    } else if (z > 0xFFFF) {
        f |= kFlagSz;
        zc = 0xFFFF;
    } else {
        zc = static_cast<std::uint32_t>(z);
    }
    p.sz = static_cast<std::uint16_t>(zc);

    const std::uint32_t h = g_gte.h;
    std::int64_t q;
    if (h >= zc * 2) {
        f |= kFlagDivide;
        q = 0x1FFFF;
    } else {
        q = divide(h, zc);
    }
    p.sx = screen_clamp(q * p.ir1 + g_gte.ofx, kFlagSx, f);
    p.sy = screen_clamp(q * p.ir2 + g_gte.ofy, kFlagSy, f);

    if (!depth_cue) {
        // RTPT works the depth cue out for its last vertex only.
        p.mac0 = 0;
        p.ir0 = 0;
        return p;
    }
    const std::int64_t d = std::int64_t{g_gte.dqa} * q + g_gte.dqb;
    if (d > INT32_MAX)
        f |= kFlagMac0Pos;
    else if (d < INT32_MIN)
        f |= kFlagMac0Neg;
    if (d < 0 || d > 0x1000000) f |= kFlagIr0;
    const std::int64_t ir0 = d >> 12;
    p.ir0 = static_cast<std::int16_t>(ir0 < 0 ? 0 : ir0 > 0x1000 ? 0x1000 : ir0);
    p.mac0 = static_cast<std::int32_t>(d);
    return p;
}

// TR × 4096 + RT row · V, each partial sum checked and wrapped as the console accumulates it.
inline std::int64_t row_sum(int i, const MATRIX& rt, const SVECTOR& v, std::uint32_t& f) {
    std::int64_t sum = acc44_local(i, std::int64_t{rt.t[i]} * 4096 + std::int64_t{rt.m[i][0]} * v.vx, f);
    sum = acc44_local(i, sum + std::int64_t{rt.m[i][1]} * v.vy, f);
    return acc44_local(i, sum + std::int64_t{rt.m[i][2]} * v.vz, f);
}

// With every |TR| below 2^30 no partial sum can leave 44 bits (2^42 plus three 2^30 products), so
// the checks and wraps drop out.
inline bool small_translation(const MATRIX& rt) {
    auto small = [](std::int32_t t) { return static_cast<std::uint32_t>(t) + 0x40000000u < 0x80000000u; };
    return small(rt.t[0]) && small(rt.t[1]) && small(rt.t[2]);
}

inline std::int64_t row_sum_small(int i, const MATRIX& rt, const SVECTOR& v) {
    return std::int64_t{rt.t[i]} * 4096 + std::int64_t{rt.m[i][0] * v.vx} + std::int64_t{rt.m[i][1] * v.vy} +
           std::int64_t{rt.m[i][2] * v.vz};
}

template <bool kSf, bool kLm>
inline Projection project(const SVECTOR& v, bool depth_cue, bool small_tr, std::uint32_t& f) {
    const MATRIX& rt = g_gte.m;
    if (small_tr)
        return finish<kSf, kLm>(row_sum_small(0, rt, v), row_sum_small(1, rt, v), row_sum_small(2, rt, v), depth_cue,
                                f);
    return finish<kSf, kLm>(row_sum(0, rt, v, f), row_sum(1, rt, v, f), row_sum(2, rt, v, f), depth_cue, f);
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

// RTPS: the FIFOs shift by one. `project(v, depth_cue, flags)` projects one vertex.
template <class Project>
inline void run_rtps(Project project) {
    std::uint32_t f = 0;
    const Projection p = project(g_gte.v0, true, f);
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
    g_gte.flag = f;
    finish_flag();
}

// RTPT: SZ0 keeps the old SZ3, the three vertices fill SZ1-3 and SXY0-2 directly.
template <class Project>
inline void run_rtpt(Project project) {
    std::uint32_t f = 0;
    g_gte.sz0 = g_gte.sz3;
    const Projection p0 = project(g_gte.v0, false, f);
    g_gte.sz1 = p0.sz;
    g_gte.sx0 = p0.sx;
    g_gte.sy0 = p0.sy;
    const Projection p1 = project(g_gte.v1, false, f);
    g_gte.sz2 = p1.sz;
    g_gte.sx1 = p1.sx;
    g_gte.sy1 = p1.sy;
    const Projection p2 = project(g_gte.v2, true, f);
    g_gte.sz3 = p2.sz;
    g_gte.sx2 = p2.sx;
    g_gte.sy2 = p2.sy;
    store_results(p2);
    g_gte.flag = f;
    finish_flag();
}

// The straight-line form for sf = 1, lm = 0.
auto fast_projector() {
    return [small_tr = small_translation(g_gte.m)](const SVECTOR& v, bool depth_cue, std::uint32_t& f) {
        return project<true, false>(v, depth_cue, small_tr, f);
    };
}

// The general routine: sf and lm tested per use. It is the reference the fast path is checked
// against.
auto general_projector(std::uint32_t cmd) {
    return [sf = cmd_sf(cmd), lm = cmd_lm(cmd)](const SVECTOR& v, bool depth_cue, std::uint32_t& f) {
        const MATRIX& rt = g_gte.m;
        const std::int64_t s1 = row_sum(0, rt, v, f), s2 = row_sum(1, rt, v, f), s3 = row_sum(2, rt, v, f);
        if (sf) return lm ? finish<true, true>(s1, s2, s3, depth_cue, f) : finish<true, false>(s1, s2, s3, depth_cue, f);
        return lm ? finish<false, true>(s1, s2, s3, depth_cue, f) : finish<false, false>(s1, s2, s3, depth_cue, f);
    };
}

}  // namespace

void rtps_general(std::uint32_t cmd) { run_rtps(general_projector(cmd)); }
void rtpt_general(std::uint32_t cmd) { run_rtpt(general_projector(cmd)); }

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

void Ruze_GteRtps(void) { ruze_gte::run_rtps(ruze_gte::fast_projector()); }
void Ruze_GteRtpt(void) { ruze_gte::run_rtpt(ruze_gte::fast_projector()); }
