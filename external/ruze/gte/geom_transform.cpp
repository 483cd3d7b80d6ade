// Per-vertex and per-polygon library calls: transforms, projections, depth averages, back-face
// culling and plain matrix-vector products. Each runs the command arithmetic directly and keeps
// the console library's contract of which outputs are written and which FLAG the caller sees.
#include "gte_internal.h"

using namespace ruze_gte;

namespace {

// Loads vertices into the g_gte registers, runs a projection or transform command, and copies the
// results out through the caller's pointers. The matrices, screen offset and distance have to be
// set beforehand, and the depth averages also use the weights in g_gte. Order matters within each
// call: FLAG is saved before a later command replaces it, and three screen points are stored
// before a fourth vertex shifts them along.
void load3(const SVECTOR* v0, const SVECTOR* v1, const SVECTOR* v2) { Ruze_GteLdv3(v0, v1, v2); }

// After RTPT the queue holds the three vertices in load order, oldest first.
void store_sxy3(std::int32_t* s0, std::int32_t* s1, std::int32_t* s2) {
    *s0 = sxy_signed(g_gte.sx0, g_gte.sy0);
    *s1 = sxy_signed(g_gte.sx1, g_gte.sy1);
    *s2 = sxy_signed(g_gte.sx2, g_gte.sy2);
}

// Quarter depth of the last projected vertex, the same scale as the averages under InitGeom's
// weights: 1000 gives 250.
std::int32_t sz3_otz() { return g_gte.sz3 >> 2; }

VECTOR* apply(const MATRIX& m, const SVECTOR* v0, VECTOR* v1) {
    std::int32_t out[3];
    for (int i = 0; i < 3; ++i) {
        // Sums in 64 bits and shifts once, then keeps the low 32 bits; there is no saturation, no
        // FLAG update and no translation.
        const std::int64_t sum =
            std::int64_t{m.m[i][0]} * v0->vx + std::int64_t{m.m[i][1]} * v0->vy + std::int64_t{m.m[i][2]} * v0->vz;
        out[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum >> 12));
    }
    v1->vx = out[0];
    v1->vy = out[1];
    v1->vz = out[2];
    return v1;
}

}  // namespace

void RotTrans(SVECTOR* v0, VECTOR* v1, sdk_long* flag) {
    Ruze_GteLdv0(v0);
    Ruze_GteRtv0tr();
    Ruze_GteStlvnl(v1);
    *flag = static_cast<sdk_long>(g_gte.flag);
}

// p receives the depth cue from IR0, and the return value is a quarter of the vertex depth.
sdk_long RotTransPers(SVECTOR* v0, sdk_long* sxy2, sdk_long* p, sdk_long* flag) {
    Ruze_GteLdv0(v0);
    Ruze_GteRtps();
    *sxy2 = sxy_signed(g_gte.sx2, g_gte.sy2);
    *p = g_gte.ir0;
    *flag = static_cast<sdk_long>(g_gte.flag);
    return sz3_otz();
}

sdk_long RotTransPers3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, sdk_long* sxy0, sdk_long* sxy1, sdk_long* sxy2,
                       sdk_long* p, sdk_long* flag) {
    load3(v0, v1, v2);
    Ruze_GteRtpt();
    store_sxy3(sxy0, sxy1, sxy2);
    *p = g_gte.ir0;
    *flag = static_cast<sdk_long>(g_gte.flag);
    // Both this depth and p belong to v2 alone; no average is taken.
    return sz3_otz();
}

sdk_long RotTransPers4(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* v3, sdk_long* sxy0, sdk_long* sxy1,
                       sdk_long* sxy2, sdk_long* sxy3, sdk_long* p, sdk_long* flag) {
    sdk_long first = 0;
    // The first three vertices report into a local flag because the next call overwrites *flag;
    // the two are then combined. p ends up as the fourth vertex's value.
    RotTransPers3(v0, v1, v2, sxy0, sxy1, sxy2, p, &first);
    const sdk_long otz = RotTransPers(v3, sxy3, p, flag);
    *flag |= first;
    return otz;
}

sdk_long RotAverage3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, sdk_long* sxy0, sdk_long* sxy1, sdk_long* sxy2,
                     sdk_long* p, sdk_long* flag) {
    load3(v0, v1, v2);
    Ruze_GteRtpt();
    store_sxy3(sxy0, sxy1, sxy2);
    *p = g_gte.ir0;
    *flag = static_cast<sdk_long>(g_gte.flag);
    // Runs after FLAG has been copied out, since AVSZ3 sets FLAG for itself.
    Ruze_GteAvsz3();
    return g_gte.otz;
}

namespace {

// RTPT already run and stored: project the fourth vertex, OR the flags and average four depths.
sdk_long finish_four(SVECTOR* v3, sdk_long* sxy3, sdk_long* p, sdk_long* flag, std::uint32_t first_flag) {
    // The fourth projection pushes its depth behind the three from RTPT, so AVSZ4 sees all four.
    // Its screen point lands in the newest slot, sx2/sy2.
    Ruze_GteLdv0(v3);
    Ruze_GteRtps();
    *sxy3 = sxy_signed(g_gte.sx2, g_gte.sy2);
    *p = g_gte.ir0;
    *flag = static_cast<sdk_long>(g_gte.flag | first_flag);
    Ruze_GteAvsz4();
    return g_gte.otz;
}

}  // namespace

sdk_long RotAverage4(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* v3, sdk_long* sxy0, sdk_long* sxy1,
                     sdk_long* sxy2, sdk_long* sxy3, sdk_long* p, sdk_long* flag) {
    load3(v0, v1, v2);
    Ruze_GteRtpt();
    store_sxy3(sxy0, sxy1, sxy2);
    // FLAG is passed by value, so the RTPT flags are captured before RTPS replaces them.
    return finish_four(v3, sxy3, p, flag, g_gte.flag);
}

sdk_long RotAverageNclip3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, sdk_long* sxy0, sdk_long* sxy1, sdk_long* sxy2,
                          sdk_long* p, sdk_long* otz, sdk_long* flag) {
    load3(v0, v1, v2);
    Ruze_GteRtpt();
    *flag = static_cast<sdk_long>(g_gte.flag);
    const std::int32_t n = library_nclip();
    // For a back-facing or edge-on triangle only *flag has been written; the screen points, p and
    // otz keep the caller's old values.
    if (n <= 0) return n;
    store_sxy3(sxy0, sxy1, sxy2);
    *p = g_gte.ir0;
    Ruze_GteAvsz3();
    *otz = g_gte.otz;
    // AVSZ3 has replaced MAC0 by now, so a visible triangle returns the weighted depth sum, not n.
    return g_gte.mac0;
}

sdk_long RotAverageNclip4(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* v3, sdk_long* sxy0, sdk_long* sxy1,
                          sdk_long* sxy2, sdk_long* sxy3, sdk_long* p, sdk_long* otz, sdk_long* flag) {
    load3(v0, v1, v2);
    Ruze_GteRtpt();
    const std::uint32_t first = g_gte.flag;
    *flag = static_cast<sdk_long>(first);
    // Only the first three vertices decide visibility; the fourth is not projected when they are
    // culled.
    const std::int32_t n = library_nclip();
    if (n <= 0) return n;
    store_sxy3(sxy0, sxy1, sxy2);
    *otz = finish_four(v3, sxy3, p, flag, first);
    // MAC0 holds the AVSZ4 sum at this point.
    return g_gte.mac0;
}

namespace {

// Unlike the culling calls above, this writes the outputs whatever the sign of the area, which
// goes to *opz for the caller to test. average chooses between the three-vertex mean and the last
// vertex's quarter depth.
void rot_nclip3(bool average, SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, std::int32_t* sxy0, std::int32_t* sxy1,
                std::int32_t* sxy2, std::int32_t* p, std::int32_t* otz, std::int32_t* flag, std::int32_t* opz) {
    load3(v0, v1, v2);
    Ruze_GteRtpt();
    *flag = static_cast<std::int32_t>(g_gte.flag);
    *opz = library_nclip();
    store_sxy3(sxy0, sxy1, sxy2);
    *p = g_gte.ir0;
    if (average) {
        Ruze_GteAvsz3();
        *otz = g_gte.otz;
    } else {
        *otz = sz3_otz();
    }
}

}  // namespace

void Ruze_GteRotNclip3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, std::int32_t* sxy0, std::int32_t* sxy1,
                       std::int32_t* sxy2, std::int32_t* p, std::int32_t* otz, std::int32_t* flag,
                       std::int32_t* opz) {
    rot_nclip3(false, v0, v1, v2, sxy0, sxy1, sxy2, p, otz, flag, opz);
}

void Ruze_GteRotAverageNclip3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, std::int32_t* sxy0, std::int32_t* sxy1,
                              std::int32_t* sxy2, std::int32_t* p, std::int32_t* otz, std::int32_t* flag,
                              std::int32_t* opz) {
    rot_nclip3(true, v0, v1, v2, sxy0, sxy1, sxy2, p, otz, flag, opz);
}

VECTOR* ApplyMatrix(MATRIX* m, SVECTOR* v0, VECTOR* v1) { return apply(*m, v0, v1); }

// Uses the rotation register only; RotTrans is the call that adds the translation.
VECTOR* ApplyRotMatrix(SVECTOR* v0, VECTOR* v1) { return apply(g_gte.m, v0, v1); }

// Points are packed with y in the high half. (0,0), (10,0), (0,10) give 100, and swapping two
// points flips the sign. The loaded points replace those in the screen queue.
sdk_long NormalClip(sdk_long sxy0, sdk_long sxy1, sdk_long sxy2) {
    Ruze_GteLdsxy3(static_cast<std::uint32_t>(sxy0), static_cast<std::uint32_t>(sxy1),
                   static_cast<std::uint32_t>(sxy2));
    Ruze_GteNclip();
    return g_gte.mac0;
}

sdk_long AverageZ3(sdk_long sz0, sdk_long sz1, sdk_long sz2) {
    Ruze_GteLdSz3(sz0, sz1, sz2);
    Ruze_GteAvsz3();
    // Taken from MAC0, so it bypasses the saturation of OTZ. With weight 341, three depths of 1000
    // give 1023000 >> 12 = 249.
    return g_gte.mac0 >> 12;
}

sdk_long AverageZ4(sdk_long sz0, sdk_long sz1, sdk_long sz2, sdk_long sz3) {
    Ruze_GteLdSz4(sz0, sz1, sz2, sz3);
    Ruze_GteAvsz4();
    // With weight 256, four depths of 1000 give 1024000 >> 12 = 250.
    return g_gte.mac0 >> 12;
}
