// Library lighting and colour calls, rotate-project-and-light macros, and outer products.
#include <cstring>

#include "gte_internal.h"

namespace {

using namespace ruze_gte;

// GTE command words: the low six bits pick the operation, bit 19 shifts results right by 12, and
// bit 10 limits the IR results to 0 and above.
constexpr std::uint32_t kNcs = 0x00C8041E;
constexpr std::uint32_t kNct = 0x00D80420;
constexpr std::uint32_t kNccs = 0x0108041B;
constexpr std::uint32_t kNcct = 0x0118043F;
constexpr std::uint32_t kNcds = 0x00E80413;
constexpr std::uint32_t kNcdt = 0x00F80416;
constexpr std::uint32_t kCdp = 0x01280414;
constexpr std::uint32_t kCc = 0x0138041C;
constexpr std::uint32_t kDpcs = 0x00780010;
// The two OP words differ only in bit 19, so kOp12 gives 4.12 results and kOp0 the raw products.
constexpr std::uint32_t kOp12 = 0x0178000C;
constexpr std::uint32_t kOp0 = 0x0170000C;

// Keeps the low 16 bits of each component, so an oversized value wraps instead of saturating:
// 40000 becomes -25536.
void load_ir(const VECTOR* ir) {
    g_gte.ir1 = static_cast<std::int16_t>(ir->vx);
    g_gte.ir2 = static_cast<std::int16_t>(ir->vy);
    g_gte.ir3 = static_cast<std::int16_t>(ir->vz);
}

// RTPT, optionally NCLIP (32-bit, FLAG cleared), then NCDT or NCCT, optionally AVSZ3.
void rot_color3(bool nclip_average, bool ncct, SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* n0, SVECTOR* n1,
                SVECTOR* n2, CVECTOR* rgb, std::int32_t* sxy0, std::int32_t* sxy1, std::int32_t* sxy2,
                CVECTOR* out0, CVECTOR* out1, CVECTOR* out2, std::int32_t* otz, std::int32_t* flag,
                std::int32_t* opz) {
    Ruze_GteLdv3(v0, v1, v2);
    // FLAG must be saved straight after this, since later GTE commands replace it.
    Ruze_GteRtpt();
    *flag = static_cast<std::int32_t>(g_gte.flag);
    std::int32_t n = 0;
    // Has to follow RTPT, because the winding test reads the three screen points it has just
    // produced.
    if (nclip_average) {
        n = library_nclip();
    }
    *sxy0 = sxy_signed(g_gte.sx0, g_gte.sy0);
    *sxy1 = sxy_signed(g_gte.sx1, g_gte.sy1);
    *sxy2 = sxy_signed(g_gte.sx2, g_gte.sy2);
    // The normals take over the registers that held the vertices, so the projection has to be
    // finished by now.
    Ruze_GteLdv3(n0, n1, n2);
    Ruze_GteLdRgb(rgb);
    // No depth factor is loaded for NCDT: it uses the IR0 that RTPT left for the last vertex, so
    // all three colours share that vertex's depth cue. NCCT does not use IR0.
    if (ncct)
        NCCT(kNcct);
    else
        NCDT(kNcdt);
    Ruze_GteStRgb3(out0, out1, out2);
    // Lighting leaves the depth queue alone, so the average can still be taken here. Without it,
    // otz is a quarter of the last vertex's depth: 1000 gives 250.
    if (nclip_average) {
        Ruze_GteAvsz3();
        *otz = g_gte.otz;
        *opz = n;
    } else {
        *otz = g_gte.sz3 >> 2;
    }
}

// Loads the SVECTOR components sign-extended into RT words 0, 2 and 4 and IR, then runs OP.
void op_svector(const SVECTOR* v0, const SVECTOR* v1, std::uint32_t word) {
    // OP takes its first vector from the diagonal of the rotation matrix. These writes destroy the
    // matrix, so a caller must load it again before the next rotation.
    Ruze_GteCtrlWrite(0, static_cast<std::uint32_t>(std::int32_t{v0->vx}));
    Ruze_GteCtrlWrite(2, static_cast<std::uint32_t>(std::int32_t{v0->vy}));
    Ruze_GteCtrlWrite(4, static_cast<std::uint32_t>(std::int32_t{v0->vz}));
    g_gte.ir1 = v1->vx;
    g_gte.ir2 = v1->vy;
    g_gte.ir3 = v1->vz;
    OP(word);
}

// Only the low 16 bits of each component take part. All inputs are read before the store, so v2
// may be the same vector as v0 or v1.
VECTOR* library_outer_product(VECTOR* v0, VECTOR* v1, VECTOR* v2, bool sf) {
    g_gte.flag = 0;
    outer_product(static_cast<std::int16_t>(v0->vx), static_cast<std::int16_t>(v0->vy),
                  static_cast<std::int16_t>(v0->vz), static_cast<std::int16_t>(v1->vx),
                  static_cast<std::int16_t>(v1->vy), static_cast<std::int16_t>(v1->vz), sf, false);
    finish_flag();
    Ruze_GteStlvnl(v2);
    return v2;
}

}  // namespace

// The light matrix, light colours and back colour must already be loaded; only the normal is
// supplied here.
void Ruze_GteNormalColor(SVECTOR* n0, CVECTOR* out) {
    Ruze_GteLdv0(n0);
    NCS(kNcs);
    Ruze_GteStRgb(out);
}

void Ruze_GteNormalColor3(SVECTOR* n0, SVECTOR* n1, SVECTOR* n2, CVECTOR* out0, CVECTOR* out1, CVECTOR* out2) {
    Ruze_GteLdv3(n0, n1, n2);
    NCT(kNct);
    Ruze_GteStRgb3(out0, out1, out2);
}

// The code byte of rgb passes through to out, so a primitive's command byte survives when its
// colour is lit.
void Ruze_GteNormalColorCol(SVECTOR* n0, CVECTOR* rgb, CVECTOR* out) {
    Ruze_GteLdv0(n0);
    Ruze_GteLdRgb(rgb);
    NCCS(kNccs);
    Ruze_GteStRgb(out);
}

void NormalColorCol(SVECTOR* v0, CVECTOR* v1, CVECTOR* v2) { Ruze_GteNormalColorCol(v0, v1, v2); }

void Ruze_GteNormalColorCol3(SVECTOR* n0, SVECTOR* n1, SVECTOR* n2, CVECTOR* rgb, CVECTOR* out0, CVECTOR* out1,
                             CVECTOR* out2) {
    Ruze_GteLdv3(n0, n1, n2);
    Ruze_GteLdRgb(rgb);
    NCCT(kNcct);
    Ruze_GteStRgb3(out0, out1, out2);
}

// p is the depth factor: 0 keeps the lit colour and 4096 gives the far colour.
void Ruze_GteNormalColorDpq(SVECTOR* n0, CVECTOR* rgb, std::int32_t p, CVECTOR* out) {
    Ruze_GteLdv0(n0);
    Ruze_GteLdRgb(rgb);
    Ruze_GteLdDp(p);
    NCDS(kNcds);
    Ruze_GteStRgb(out);
}

void NormalColorDpq(SVECTOR* v0, CVECTOR* v1, sdk_long p, CVECTOR* v2) { Ruze_GteNormalColorDpq(v0, v1, p, v2); }

// One base colour and one p serve all three normals; the results come out in the order of n0 to
// n2.
void Ruze_GteNormalColorDpq3(SVECTOR* n0, SVECTOR* n1, SVECTOR* n2, CVECTOR* rgb, std::int32_t p, CVECTOR* out0,
                             CVECTOR* out1, CVECTOR* out2) {
    Ruze_GteLdv3(n0, n1, n2);
    Ruze_GteLdRgb(rgb);
    Ruze_GteLdDp(p);
    NCDT(kNcdt);
    Ruze_GteStRgb3(out0, out1, out2);
}

// Blends toward the far colour without any lighting: p 2048 lands halfway.
void DpqColor(CVECTOR* v0, sdk_long p, CVECTOR* v1) {
    Ruze_GteLdRgb(v0);
    Ruze_GteLdDp(p);
    DPCS(kDpcs);
    Ruze_GteStRgb(v1);
}

// Takes a vector that has already been through the light matrix, so CDP starts at the light colour
// step and needs no normal.
void Ruze_GteColorDpq(VECTOR* ir, CVECTOR* rgb, std::int32_t p, CVECTOR* out) {
    load_ir(ir);
    Ruze_GteLdRgb(rgb);
    Ruze_GteLdDp(p);
    CDP(kCdp);
    Ruze_GteStRgb(out);
}

void Ruze_GteColorCol(VECTOR* ir, CVECTOR* rgb, CVECTOR* out) {
    load_ir(ir);
    Ruze_GteLdRgb(rgb);
    CC(kCc);
    Ruze_GteStRgb(out);
}

void Ruze_GteRotColorDpq(SVECTOR* v0, SVECTOR* n0, CVECTOR* rgb, std::int32_t* sxy2, CVECTOR* out,
                         std::int32_t* flag, std::int32_t* otz) {
    Ruze_GteLdv0(v0);
    Ruze_GteRtps();
    *flag = static_cast<std::int32_t>(g_gte.flag);
    *sxy2 = sxy_signed(g_gte.sx2, g_gte.sy2);
    // Screen position and FLAG are already stored, so the normal can replace the vertex in V0.
    // NCDS then uses the IR0 that RTPS computed from the vertex's depth.
    Ruze_GteLdv0(n0);
    Ruze_GteLdRgb(rgb);
    NCDS(kNcds);
    Ruze_GteStRgb(out);
    *otz = g_gte.sz3 >> 2;
}

void Ruze_GteRotColorDpq3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* n0, SVECTOR* n1, SVECTOR* n2,
                          CVECTOR* rgb, std::int32_t* sxy0, std::int32_t* sxy1, std::int32_t* sxy2, CVECTOR* out0,
                          CVECTOR* out1, CVECTOR* out2, std::int32_t* flag, std::int32_t* otz) {
    // The null opz is never written, since rot_color3 stores it only when nclip_average is set.
    // This function takes flag before otz, the reverse of the two below, and the shared pointer
    // type means a swap still compiles.
    rot_color3(false, false, v0, v1, v2, n0, n1, n2, rgb, sxy0, sxy1, sxy2, out0, out1, out2, otz, flag, nullptr);
}

void Ruze_GteRotAverageNclipColorDpq3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* n0, SVECTOR* n1,
                                      SVECTOR* n2, CVECTOR* rgb, std::int32_t* sxy0, std::int32_t* sxy1,
                                      std::int32_t* sxy2, CVECTOR* out0, CVECTOR* out1, CVECTOR* out2,
                                      std::int32_t* otz, std::int32_t* flag, std::int32_t* opz) {
    rot_color3(true, false, v0, v1, v2, n0, n1, n2, rgb, sxy0, sxy1, sxy2, out0, out1, out2, otz, flag, opz);
}

void Ruze_GteRotAverageNclipColorCol3(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2, SVECTOR* n0, SVECTOR* n1,
                                      SVECTOR* n2, CVECTOR* rgb, std::int32_t* sxy0, std::int32_t* sxy1,
                                      std::int32_t* sxy2, CVECTOR* out0, CVECTOR* out1, CVECTOR* out2,
                                      std::int32_t* otz, std::int32_t* flag, std::int32_t* opz) {
    // Uses NCCT, so the colours get no depth cue; projection, winding and average depth work as in
    // the Dpq version.
    rot_color3(true, true, v0, v1, v2, n0, n1, n2, rgb, sxy0, sxy1, sxy2, out0, out1, out2, otz, flag, opz);
}

// With (4096,0,0) and (0,4096,0), z is 16777216 here and 4096 in OuterProduct12.
VECTOR* OuterProduct0(VECTOR* v0, VECTOR* v1, VECTOR* v2) { return library_outer_product(v0, v1, v2, false); }

VECTOR* OuterProduct12(VECTOR* v0, VECTOR* v1, VECTOR* v2) { return library_outer_product(v0, v1, v2, true); }

// Works through the GTE registers: v0 goes into the rotation matrix diagonal, so the loaded matrix
// is lost, as in op_svector.
void Ruze_GteOuterProduct12(VECTOR* v0, VECTOR* v1, VECTOR* v2) {
    Ruze_GteLdopv1(v0);
    Ruze_GteLdopv2(v1);
    OP(kOp12);
    Ruze_GteStlvnl(v2);
}

void Ruze_GteOuterProduct12SVL(SVECTOR* v0, SVECTOR* v1, VECTOR* v2) {
    op_svector(v0, v1, kOp12);
    Ruze_GteStlvnl(v2);
}

void Ruze_GteOuterProduct0SVL(SVECTOR* v0, SVECTOR* v1, VECTOR* v2) {
    op_svector(v0, v1, kOp0);
    Ruze_GteStlvnl(v2);
}

// Stores the 16-bit IR results, which saturate, where the SVL form stores the 32-bit MAC values.
void Ruze_GteOuterProduct12SV(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2) {
    op_svector(v0, v1, kOp12);
    Ruze_GteStsv(v2);
}

// Without the shift the limit is reached quickly: a component of 200 * 200 = 40000 is stored as
// 32767.
void Ruze_GteOuterProduct0SV(SVECTOR* v0, SVECTOR* v1, SVECTOR* v2) {
    op_svector(v0, v1, kOp0);
    Ruze_GteStsv(v2);
}
