// Load and store routines: one per SDK coprocessor macro, moving values between the game's records
// and the registers. None runs a command or touches FLAG.
#include <cstring>

#include "gte_internal.h"
#include "libgpu.h"

namespace {

// Splits a word the way sxy_word joins it: 0xFFF00010 gives x = 16 and y = -16.
void set_sxy(std::int16_t& x, std::int16_t& y, std::uint32_t w) {
    x = static_cast<std::int16_t>(w & 0xFFFF);
    y = static_cast<std::int16_t>(w >> 16);
}

// The pad of the source is left out, so the register's pad keeps its value.
void copy_vertex(SVECTOR& dst, const SVECTOR& src) {
    dst.vx = src.vx;
    dst.vy = src.vy;
    dst.vz = src.vz;
}

// Copies the bytes in memory order, code byte included, without reading the struct through a
// pointer of another type.
std::uint32_t cvector_word(const CVECTOR& c) {
    std::uint32_t w;
    std::memcpy(&w, &c, 4);
    return w;
}

void store_cvector(CVECTOR* c, std::uint32_t w) { std::memcpy(c, &w, 4); }

// The record's 8 bytes become the matrix's first two control words.
void load_row0(MATRIX& m, const SVECTOR* v) {
    m.m[0][0] = v->vx;
    m.m[0][1] = v->vy;
    m.m[0][2] = v->vz;
    // The pad carries the first element of row 1, so this load overwrites m[1][0]. The other
    // elements and the translation stay as they were.
    m.m[1][0] = v->pad;
}

// Works by field name, so each primitive's own layout decides where the points land. A fourth
// corner is not written.
template <class Poly>
void store_xy3(Poly* p) {
    p->x0 = g_gte.sx0;
    p->y0 = g_gte.sy0;
    p->x1 = g_gte.sx1;
    p->y1 = g_gte.sy1;
    p->x2 = g_gte.sx2;
    p->y2 = g_gte.sy2;
}

// Whole colour words, so RGB0's code byte replaces the primitive's code.
template <class Poly>
void store_rgb3(Poly* p, void* word1, void* word2) {
    // Each copy spans four bytes from an r field, so it also writes the byte after the blue one.
    // The later words come as void pointers because they run across several fields.
    std::memcpy(&p->r0, &g_gte.rgb0, 4);
    std::memcpy(word1, &g_gte.rgb1, 4);
    std::memcpy(word2, &g_gte.rgb2, 4);
}

}  // namespace

void Ruze_GteLdv0(const SVECTOR* v) { copy_vertex(g_gte.v0, *v); }

void Ruze_GteLdv3(const SVECTOR* v0, const SVECTOR* v1, const SVECTOR* v2) {
    copy_vertex(g_gte.v0, *v0);
    copy_vertex(g_gte.v1, *v1);
    copy_vertex(g_gte.v2, *v2);
}

// Needs two consecutive records; V2 keeps its value.
void Ruze_GteLdv01c(const SVECTOR* v) {
    copy_vertex(g_gte.v0, v[0]);
    copy_vertex(g_gte.v1, v[1]);
}

void Ruze_GteLdv3c(const SVECTOR* v) { Ruze_GteLdv3(&v[0], &v[1], &v[2]); }

// Keeps the low 16 bits of each component without saturating, so 40000 becomes -25536.
void Ruze_GteLdlv0(const VECTOR* v) {
    g_gte.v0.vx = static_cast<short>(v->vx);
    g_gte.v0.vy = static_cast<short>(v->vy);
    g_gte.v0.vz = static_cast<short>(v->vz);
}

void Ruze_GteLdRgb(const CVECTOR* c) { g_gte.rgbc = *c; }

void Ruze_GteLdRgb3(const CVECTOR* c0, const CVECTOR* c1, const CVECTOR* c2) {
    g_gte.rgb0 = cvector_word(*c0);
    g_gte.rgb1 = cvector_word(*c1);
    g_gte.rgb2 = cvector_word(*c2);
    // RGBC takes the third colour too, and its code byte is the one later pushes attach.
    g_gte.rgbc = *c2;
}

void Ruze_GteLdRgb3c(const CVECTOR* c) { Ruze_GteLdRgb3(&c[0], &c[1], &c[2]); }

// With sf = 1 a factor of 4096 fades fully to the far colour and 0 leaves the base. The value is
// truncated to 16 bits, not clamped to that range.
void Ruze_GteLdDp(std::int32_t p) { g_gte.ir0 = static_cast<std::int16_t>(p); }

// SZ0 keeps its old value; Ruze_GteLdSz4 sets it as well.
void Ruze_GteLdSz3(std::int32_t sz1, std::int32_t sz2, std::int32_t sz3) {
    g_gte.sz1 = static_cast<std::uint16_t>(sz1);
    g_gte.sz2 = static_cast<std::uint16_t>(sz2);
    g_gte.sz3 = static_cast<std::uint16_t>(sz3);
}

void Ruze_GteLdSz4(std::int32_t sz0, std::int32_t sz1, std::int32_t sz2, std::int32_t sz3) {
    g_gte.sz0 = static_cast<std::uint16_t>(sz0);
    Ruze_GteLdSz3(sz1, sz2, sz3);
}

// Rows of three shorts are 6 bytes apart, so offsets 0, 6 and 12 pick one column when the pointer
// is at that column's element in row 0.
void Ruze_GteLdClmv(const void* column) {
    const auto* b = static_cast<const unsigned char*>(column);
    std::memcpy(&g_gte.ir1, b, 2);
    std::memcpy(&g_gte.ir2, b + 6, 2);
    std::memcpy(&g_gte.ir3, b + 12, 2);
}

// Control words 0, 2 and 4 begin with m[0][0], m[1][1] and m[2][2], so the vector lands on the
// diagonal of RT. The upper halves of vx and vy also overwrite m[0][1] and m[1][2]: a vx of -1
// sets both m[0][0] and m[0][1] to -1. Reload the rotation before projecting again.
void Ruze_GteLdopv1(const VECTOR* v) {
    Ruze_GteCtrlWrite(0, static_cast<std::uint32_t>(v->vx));
    Ruze_GteCtrlWrite(2, static_cast<std::uint32_t>(v->vy));
    Ruze_GteCtrlWrite(4, static_cast<std::uint32_t>(v->vz));
}

void Ruze_GteLdopv2(const VECTOR* v) {
    g_gte.ir1 = static_cast<std::int16_t>(v->vx);
    g_gte.ir2 = static_cast<std::int16_t>(v->vy);
    g_gte.ir3 = static_cast<std::int16_t>(v->vz);
}

// The bytes are read as unsigned, 0 to 255, and IR3 is left alone.
void Ruze_GteLdbv(const void* bytes) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    g_gte.ir1 = b[0];
    g_gte.ir2 = b[1];
}

void Ruze_GteLdcv(const void* bytes) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    g_gte.ir1 = b[0];
    g_gte.ir2 = b[1];
    g_gte.ir3 = b[2];
}

void Ruze_GteLdTr(std::int32_t tx, std::int32_t ty, std::int32_t tz) {
    g_gte.m.t[0] = tx;
    g_gte.m.t[1] = ty;
    g_gte.m.t[2] = tz;
}

void Ruze_GteLdTx(std::int32_t tx) { g_gte.m.t[0] = tx; }
void Ruze_GteLdTy(std::int32_t ty) { g_gte.m.t[1] = ty; }
void Ruze_GteLdTz(std::int32_t tz) { g_gte.m.t[2] = tz; }

// The values are stored unscaled. Since fade weighs them × 4096 against channel << 16, a full
// channel of 255 corresponds to 4080 here.
void Ruze_GteLdfc(const VECTOR* v) {
    g_gte.l2.t[0] = v->vx;
    g_gte.l2.t[1] = v->vy;
    g_gte.l2.t[2] = v->vz;
}

// These three set one entry in place; the FIFO does not shift as it does for a write to data
// register 15.
void Ruze_GteLdsxy0(std::uint32_t w) { set_sxy(g_gte.sx0, g_gte.sy0, w); }
void Ruze_GteLdsxy1(std::uint32_t w) { set_sxy(g_gte.sx1, g_gte.sy1, w); }
void Ruze_GteLdsxy2(std::uint32_t w) { set_sxy(g_gte.sx2, g_gte.sy2, w); }

void Ruze_GteLdsxy3(std::uint32_t sxy0, std::uint32_t sxy1, std::uint32_t sxy2) {
    Ruze_GteLdsxy0(sxy0);
    Ruze_GteLdsxy1(sxy1);
    Ruze_GteLdsxy2(sxy2);
}

void Ruze_GteLdsxy3c(const std::uint32_t* w) { Ruze_GteLdsxy3(w[0], w[1], w[2]); }

void Ruze_GteLdsvrtrow0(const SVECTOR* v) { load_row0(g_gte.m, v); }
void Ruze_GteLdsvllrow0(const SVECTOR* v) { load_row0(g_gte.l1, v); }
void Ruze_GteLdsvlcrow0(const SVECTOR* v) { load_row0(g_gte.l2, v); }

void Ruze_GteStsxy(std::uint32_t* w) { *w = ruze_gte::sxy_word(g_gte.sx2, g_gte.sy2); }
void Ruze_GteStsxy2(std::uint32_t* w) { *w = ruze_gte::sxy_word(g_gte.sx2, g_gte.sy2); }
void Ruze_GteStsxy0(std::uint32_t* w) { *w = ruze_gte::sxy_word(g_gte.sx0, g_gte.sy0); }
void Ruze_GteStsxy1(std::uint32_t* w) { *w = ruze_gte::sxy_word(g_gte.sx1, g_gte.sy1); }

void Ruze_GteStsxy01(std::uint32_t* w0, std::uint32_t* w1) {
    *w0 = ruze_gte::sxy_word(g_gte.sx0, g_gte.sy0);
    *w1 = ruze_gte::sxy_word(g_gte.sx1, g_gte.sy1);
}

void Ruze_GteStsxy01c(std::uint32_t* w) { Ruze_GteStsxy01(&w[0], &w[1]); }

void Ruze_GteStsxy3(std::uint32_t* w0, std::uint32_t* w1, std::uint32_t* w2) {
    Ruze_GteStsxy01(w0, w1);
    *w2 = ruze_gte::sxy_word(g_gte.sx2, g_gte.sy2);
}

void Ruze_GteStsxy3c(std::uint32_t* w) { Ruze_GteStsxy3(&w[0], &w[1], &w[2]); }

void Ruze_GteStsxy3F3(POLY_F3* p) { store_xy3(p); }
void Ruze_GteStsxy3F4(POLY_F4* p) { store_xy3(p); }
void Ruze_GteStsxy3Ft3(POLY_FT3* p) { store_xy3(p); }
void Ruze_GteStsxy3Ft4(POLY_FT4* p) { store_xy3(p); }
void Ruze_GteStsxy3G3(POLY_G3* p) { store_xy3(p); }
void Ruze_GteStsxy3G4(POLY_G4* p) { store_xy3(p); }
void Ruze_GteStsxy3Gt3(POLY_GT3* p) { store_xy3(p); }
void Ruze_GteStsxy3Gt4(POLY_GT4* p) { store_xy3(p); }

// Stores the newest colour, overwriting the destination's code byte as well.
void Ruze_GteStRgb(CVECTOR* c) { store_cvector(c, g_gte.rgb2); }

void Ruze_GteStRgb3(CVECTOR* c0, CVECTOR* c1, CVECTOR* c2) {
    store_cvector(c0, g_gte.rgb0);
    store_cvector(c1, g_gte.rgb1);
    store_cvector(c2, g_gte.rgb2);
}

// Callers that need the primitive's own code must set it after this store or have it in RGB0.
void Ruze_GteStRgb3G3(POLY_G3* p) { store_rgb3(p, &p->r1, &p->r2); }
void Ruze_GteStRgb3Gt3(POLY_GT3* p) { store_rgb3(p, &p->r1, &p->r2); }
void Ruze_GteStRgb3G4(POLY_G4* p) { store_rgb3(p, &p->r1, &p->r2); }
void Ruze_GteStRgb3Gt4(POLY_GT4* p) { store_rgb3(p, &p->r1, &p->r2); }

// Gives the full 32-bit MAC values, whereas Ruze_GteStlvl gives the saturated IR values.
void Ruze_GteStlvnl(VECTOR* v) {
    v->vx = g_gte.mac1;
    v->vy = g_gte.mac2;
    v->vz = g_gte.mac3;
}

void Ruze_GteStlvl(VECTOR* v) {
    v->vx = g_gte.ir1;
    v->vy = g_gte.ir2;
    v->vz = g_gte.ir3;
}

// The record's pad is not written.
void Ruze_GteStsv(SVECTOR* v) {
    v->vx = g_gte.ir1;
    v->vy = g_gte.ir2;
    v->vz = g_gte.ir3;
}

// Counterpart of Ruze_GteLdClmv with the same 6-byte step; the bytes between, which hold the other
// columns, are untouched.
void Ruze_GteStClmv(void* column) {
    auto* b = static_cast<unsigned char*>(column);
    std::memcpy(b, &g_gte.ir1, 2);
    std::memcpy(b + 6, &g_gte.ir2, 2);
    std::memcpy(b + 12, &g_gte.ir3, 2);
}

void Ruze_GteSttr(VECTOR* v) {
    v->vx = g_gte.m.t[0];
    v->vy = g_gte.m.t[1];
    v->vz = g_gte.m.t[2];
}

void Ruze_GteStsz(std::uint32_t* sz) { *sz = g_gte.sz3; }

void Ruze_GteStsz3(std::uint32_t* sz1, std::uint32_t* sz2, std::uint32_t* sz3) {
    *sz1 = g_gte.sz1;
    *sz2 = g_gte.sz2;
    *sz3 = g_gte.sz3;
}

void Ruze_GteStsz4(std::uint32_t* sz0, std::uint32_t* sz1, std::uint32_t* sz2, std::uint32_t* sz3) {
    *sz0 = g_gte.sz0;
    Ruze_GteStsz3(sz1, sz2, sz3);
}

void Ruze_GteStsz3c(std::uint32_t* sz) { Ruze_GteStsz3(&sz[0], &sz[1], &sz[2]); }
void Ruze_GteStsz4c(std::uint32_t* sz) { Ruze_GteStsz4(&sz[0], &sz[1], &sz[2], &sz[3]); }
// A quarter of the newest depth, rounded down: 1003 gives 250. It does not use the OTZ register.
void Ruze_GteStszotz(std::uint32_t* otz) { *otz = g_gte.sz3 >> 2; }
void Ruze_GteStotz(std::uint32_t* otz) { *otz = g_gte.otz; }
// MAC0 is shared: library_nclip leaves its signed result there and the projections overwrite it,
// so read it before the next such command.
void Ruze_GteStopz(std::int32_t* opz) { *opz = g_gte.mac0; }
void Ruze_GteStdp(std::int32_t* p) { *p = g_gte.ir0; }
