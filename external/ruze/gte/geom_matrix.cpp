// Geometry library set-up and matrices: default settings, register loads and reads, fog, the
// matrix stack, rotation matrices from angles, products and re-orthonormalisation.
#include <cstdio>
#include <cstring>

#include "geom_tables.h"
#include "gte_internal.h"
#include "ruze/log.h"
#include "ruze/os.h"

namespace {

// Keeps the geometry state in the global g_gte and works on matrices in fixed point, where 4096 is
// 1.0. Setters copy settings into g_gte, the angle functions build rotations from table sines, and
// the product functions send columns through ruze_gte::mat_vec and pick the results up from IR or
// MAC. Those products and MatrixNormal overwrite working registers, so values a caller left there
// do not survive. PushMatrix and PopMatrix save and restore g_gte.m, rotation and translation
// together, and touch no other register.
constexpr int kMatrixStackSize = 20;

MATRIX s_matrixStack[kMatrixStackSize];
// Index of the next free slot, 0..20; the latest push sits at depth - 1.
std::int32_t s_matrixStackDepth = 0;

// Keeps the low 16 bits without saturating: 32768 becomes -32768.
short low16(std::int32_t v) { return static_cast<short>(v); }

// Reduces a 64-bit result modulo 2^32, so arithmetic wraps like a 32-bit register without signed
// overflow in C++.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

// Leaves dst.t alone, which matters because l1.t and l2.t hold the back and far colours.
void copy_rotation(MATRIX& dst, const MATRIX& src) { std::memcpy(dst.m, src.m, sizeof dst.m); }

// One column of m0 × m1 through the matrix-vector step: each product >> 12, saturated to 16 bits.
void product_column(const MATRIX& m0, const MATRIX& m1, int j) {
    ruze_gte::mat_vec(true, false, &m0.m[0][0], m1.m[0][j], m1.m[1][j], m1.m[2][j], 0, 0, 0);
}

// Has to run before the next product_column, which overwrites IR1..IR3.
void store_column(MATRIX& out, int j) {
    out.m[0][j] = g_gte.ir1;
    out.m[1][j] = g_gte.ir2;
    out.m[2][j] = g_gte.ir3;
}

void load_v0(std::int32_t x, std::int32_t y, std::int32_t z) {
    g_gte.v0.vx = low16(x);
    g_gte.v0.vy = low16(y);
    g_gte.v0.vz = low16(z);
}

// m0 × m1 column by column, FLAG cleared before each; V0 ends as m1's last column.
void multiply(const MATRIX& m0, const MATRIX& m1, MATRIX& out) {
    // out must not be m0, which is read again for each column, nor m1, whose last column is read
    // after the loop; callers pass a local.
    for (int j = 0; j < 3; ++j) {
        g_gte.flag = 0;
        product_column(m0, m1, j);
        store_column(out, j);
    }
    load_v0(m1.m[0][2], m1.m[1][2], m1.m[2][2]);
    ruze_gte::finish_flag();
}

// Normalises one row through SQR, LZCS and GPF; returns the console address of an overflowing
// addition, or 0.
std::uint32_t mn_normalize(std::int32_t& x, std::int32_t& y, std::int32_t& z) {
    // Traced for (4096, 0, 0): sum is 2^24 with 7 leading zeros, s is 6, n is 2^24 >> 18 = 64, and
    // index 0 gives 4096. GPF yields 4096 × 4096 = 2^24, and the shift of 12 returns 4096.
    g_gte.ir1 = low16(x);
    g_gte.ir2 = low16(y);
    g_gte.ir3 = low16(z);
    ruze_gte::SQR(0x00A00428);
    std::int32_t sum;
    // Three components of 30000 pass the first addition (1.8e9) and overflow the second (2.7e9).
    if (__builtin_add_overflow(g_gte.mac1, g_gte.mac2, &sum)) return 0x8001CE2C;
    if (__builtin_add_overflow(sum, g_gte.mac3, &sum)) return 0x8001CE30;
    Ruze_GteDataWrite(30, static_cast<std::uint32_t>(sum));
    const int lzcr = static_cast<int>(g_gte.lzcr);
    // Rounded down to even so that the scaling is a power of four and its square root is the
    // whole-bit shift taken at the end.
    const int s = lzcr & ~1;
    const std::int32_t n = lzcr >= 24 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) << (s - 24))
                                      : sum >> (24 - s);
    g_gte.ir0 = static_cast<std::int16_t>(sov_inv_sqrt_lookup(n - 64));
    g_gte.ir1 = low16(x);
    g_gte.ir2 = low16(y);
    g_gte.ir3 = low16(z);
    ruze_gte::GPF(0x0190003D);
    // A zero row has 32 leading zeros, which would make the shift below -1, so it returns first.
    if (sum == 0) {
        x = y = z = 0;
        return 0;
    }
    const int shift = (30 - s) >> 1;
    x = g_gte.mac1 >> shift;
    y = g_gte.mac2 >> shift;
    z = g_gte.mac3 >> shift;
    return 0;
}

// OP takes its first vector from the diagonal of the rotation register. Writing whole words also
// fills the neighbouring elements with sign bits, so the caller has to save words 0 and 2 and
// m[2][2] beforehand.
void set_rt_words_0_2(std::int32_t w0, std::int32_t w2, std::int32_t m22) {
    Ruze_GteCtrlWrite(0, static_cast<std::uint32_t>(w0));
    Ruze_GteCtrlWrite(2, static_cast<std::uint32_t>(w2));
    g_gte.m.m[2][2] = low16(m22);
}

}  // namespace

void ruze_gte_reset_matrix_stack() {
    s_matrixStackDepth = 0;
    std::memset(s_matrixStack, 0, sizeof s_matrixStack);
}

void InitGeom(void) {
    // The weights are about 4096/12 and 4096/16, so averages come out as a quarter of the mean
    // depth.
    g_gte.zsf3 = 341;
    g_gte.zsf4 = 256;
    g_gte.h = 1000;
    g_gte.dqa = -4194;
    g_gte.dqb = 320;  // the library loads 0x140, not 0x1400000: the depth cue is always 0
    g_gte.ofx = 0;
    g_gte.ofy = 0;
}

// The offset is held with 16 fraction bits: 160 is stored as 10485760, and ReadGeomOffset returns
// that stored form. Shifting as unsigned keeps negative offsets well defined.
void SetGeomOffset(sdk_long ofx, sdk_long ofy) {
    g_gte.ofx = static_cast<std::int32_t>(static_cast<std::uint32_t>(ofx) << 16);
    g_gte.ofy = static_cast<std::int32_t>(static_cast<std::uint32_t>(ofy) << 16);
}

void SetGeomScreen(sdk_long h) { g_gte.h = static_cast<std::uint16_t>(h); }

void ReadGeomOffset(sdk_long* ofx, sdk_long* ofy) {
    *ofx = g_gte.ofx;
    *ofy = g_gte.ofy;
}

// The 16-bit distance is sign-extended, so 40000 reads back as -25536.
sdk_long ReadGeomScreen(void) { return static_cast<std::int16_t>(g_gte.h); }

void SetRotMatrix(MATRIX* m) { copy_rotation(g_gte.m, *m); }
void SetLightMatrix(MATRIX* m) { copy_rotation(g_gte.l1, *m); }
void SetColorMatrix(MATRIX* m) { copy_rotation(g_gte.l2, *m); }
void SetTransMatrix(MATRIX* m) { std::memcpy(g_gte.m.t, m->t, sizeof m->t); }

void SetTransVector(VECTOR* v) {
    g_gte.m.t[0] = v->vx;
    g_gte.m.t[1] = v->vy;
    g_gte.m.t[2] = v->vz;
}

// Returns the translation along with the rotation; the light and colour versions likewise return
// the back and far colours in t.
MATRIX* ReadRotMatrix(MATRIX* m) {
    *m = g_gte.m;
    return m;
}

MATRIX* ReadLightMatrix(MATRIX* m) {
    *m = g_gte.l1;
    return m;
}

MATRIX* ReadColorMatrix(MATRIX* m) {
    *m = g_gte.l2;
    return m;
}

// Four fraction bits are added to match the colour push, which shifts MAC right by 4: 255 is
// stored as 4080.
void SetBackColor(sdk_long rbk, sdk_long gbk, sdk_long bbk) {
    g_gte.l1.t[0] = rbk << 4;
    g_gte.l1.t[1] = gbk << 4;
    g_gte.l1.t[2] = bbk << 4;
}

void SetFarColor(sdk_long rfc, sdk_long gfc, sdk_long bfc) {
    g_gte.l2.t[0] = rfc << 4;
    g_gte.l2.t[1] = gfc << 4;
    g_gte.l2.t[2] = bfc << 4;
}

void SetFogNear(sdk_long a, sdk_long h) {
    if (h == 0) return;  // the console divided by zero here; a zero distance leaves the fog as it was
    // Dividing in 64 bits keeps the most negative value over -1 from trapping. With a = h = 1000
    // DQA is -320, which cancels DQB (320 × 65536) at depth a, so the fog starts there.
    const std::int64_t q = std::int64_t{wrap(-(std::int64_t{320} * a))} / h;
    g_gte.dqa = low16(wrap(q));
    g_gte.dqb = 0x1400000;
}

void SetFogNearFar(sdk_long a, sdk_long b, sdk_long h) {
    const std::int32_t range = wrap(std::int64_t{b} - a);
    // Planes closer than 100, or in reverse order, leave the fog unchanged, so the divisions below
    // never see a zero divisor.
    if (range < 100 || h == 0) return;
    std::int32_t q = wrap(std::int64_t{wrap(-(std::int64_t{a} * b))} / range);
    q = wrap(std::int64_t{wrap(static_cast<std::int64_t>(static_cast<std::uint32_t>(q) << 8))} / h);
    // For a = 1000, b = 2000, h = 1000: -2000 << 8 is -512000, and dividing by h gives DQA -512.
    // The result saturates here, while SetFogNear keeps the low 16 bits.
    g_gte.dqa = static_cast<std::int16_t>(q < -0x8000 ? -0x8000 : q > 0x7FFF ? 0x7FFF : q);
    const std::int32_t b12 = static_cast<std::int32_t>(static_cast<std::uint32_t>(b) << 12);
    // In the same example 8192000 / 1000 = 8192 gives DQB 33554432, so the depth cue is 0 at 1000
    // and 4096 at 2000.
    g_gte.dqb = static_cast<std::int32_t>(static_cast<std::uint32_t>(b12 / range) << 12);
}

void PushMatrix(void) {
    // A push on a full stack is logged and dropped, so its matching pop would restore an older
    // matrix.
    if (s_matrixStackDepth >= kMatrixStackSize) {
        ruze_log(RUZE_LOG_ERROR, __FILE__, __LINE__, "PushMatrix", "Can't push matrix,stack(max 20) is full!");
        return;
    }
    s_matrixStack[s_matrixStackDepth++] = g_gte.m;
}

void PopMatrix(void) {
    if (s_matrixStackDepth <= 0) {
        ruze_log(RUZE_LOG_ERROR, __FILE__, __LINE__, "PopMatrix", "Can't pop matrix,stack is empty!");
        return;
    }
    g_gte.m = s_matrixStack[--s_matrixStackDepth];
}

MATRIX* RotMatrix(SVECTOR* r, MATRIX* m) {
    const auto [sx, cx] = sov_angle_sincos(r->vx);
    const auto [sy, cy] = sov_angle_sincos(r->vy);
    const auto [sz, cz] = sov_angle_sincos(r->vz);
    // Builds X × Y × Z, so a vector is turned about Z first. The sign is applied before the shift
    // because >> rounds down: -5 >> 12 is -1, whereas -(5 >> 12) is 0.
    const std::int32_t d = (cz * -sy) >> 12;
    const std::int32_t e = (-sy * sz) >> 12;
    m->m[0][0] = low16((cy * cz) >> 12);
    m->m[0][1] = low16((-(cy * sz)) >> 12);
    m->m[0][2] = low16(sy);
    m->m[1][0] = low16(((cx * sz) >> 12) - ((d * sx) >> 12));
    m->m[1][1] = low16(((cx * cz) >> 12) + ((e * sx) >> 12));
    m->m[1][2] = low16((-(sx * cy)) >> 12);
    m->m[2][0] = low16(((sx * sz) >> 12) + ((d * cx) >> 12));
    m->m[2][1] = low16(((sx * cz) >> 12) - ((e * cx) >> 12));
    m->m[2][2] = low16((cx * cy) >> 12);
    return m;
}

MATRIX* RotMatrixYXZ(SVECTOR* r, MATRIX* m) {
    const auto [sx, cx] = sov_angle_sincos(r->vx);
    const auto [sy, cy] = sov_angle_sincos(r->vy);
    const auto [sz, cz] = sov_angle_sincos(r->vz);
    // Builds Y × X × Z; each product is cut to 12 fraction bits before it is reused, so regrouping
    // the terms can change the last bit.
    const std::int32_t f = (sx * sy) >> 12;
    const std::int32_t g = (sx * cy) >> 12;
    m->m[0][0] = low16(((cy * cz) >> 12) + ((sz * f) >> 12));
    m->m[0][1] = low16(((cz * f) >> 12) - ((cy * sz) >> 12));
    m->m[0][2] = low16((sy * cx) >> 12);
    m->m[1][0] = low16((cx * sz) >> 12);
    m->m[1][1] = low16((cx * cz) >> 12);
    m->m[1][2] = low16(-sx);
    m->m[2][0] = low16(((sz * g) >> 12) - ((sy * cz) >> 12));
    m->m[2][1] = low16(((sy * sz) >> 12) + ((cz * g) >> 12));
    m->m[2][2] = low16((cx * cy) >> 12);
    return m;
}

MATRIX* RotMatrixZYX(SVECTOR* r, MATRIX* m) {
    const auto [sx, cx] = sov_angle_sincos(r->vx);
    const auto [sy, cy] = sov_angle_sincos(r->vy);
    const auto [sz, cz] = sov_angle_sincos(r->vz);
    // Builds Z × Y × X, with the same cut after each product.
    const std::int32_t f = (sx * sy) >> 12;
    const std::int32_t k = (sy * cx) >> 12;
    m->m[0][0] = low16((cy * cz) >> 12);
    m->m[0][1] = low16(((cz * f) >> 12) - ((cx * sz) >> 12));
    m->m[0][2] = low16(((cz * k) >> 12) + ((sx * sz) >> 12));
    m->m[1][0] = low16((cy * sz) >> 12);
    m->m[1][1] = low16(((sz * f) >> 12) + ((cx * cz) >> 12));
    m->m[1][2] = low16(((sz * k) >> 12) - ((sx * cz) >> 12));
    m->m[2][0] = low16(-sy);
    m->m[2][1] = low16((sx * cy) >> 12);
    m->m[2][2] = low16((cx * cy) >> 12);
    return m;
}

namespace {

// Rotates rows a and b of every column: a' = a c - b s, b' = a s + b c.
void rotate_rows(MATRIX* m, int a, int b, std::int32_t s, std::int32_t c) {
    for (int j = 0; j < 3; ++j) {
        // Both old values are read first because each new row needs them. This multiplies the
        // existing matrix from the left and leaves t alone.
        const std::int32_t ra = m->m[a][j], rb = m->m[b][j];
        m->m[a][j] = low16((ra * c - rb * s) >> 12);
        m->m[b][j] = low16((ra * s + rb * c) >> 12);
    }
}

}  // namespace

MATRIX* RotMatrixX(sdk_long r, MATRIX* m) {
    const auto [s, c] = sov_angle_sincos(r);
    rotate_rows(m, 1, 2, s, c);
    return m;
}

MATRIX* RotMatrixY(sdk_long r, MATRIX* m) {
    // Row 0 takes +s from row 2: the rotation is the other way round from X and Z.
    const auto [s, c] = sov_angle_sincos(r);
    // Passing the rows as (2, 0) gives row 2 the minus sign and row 0 the plus sign.
    rotate_rows(m, 2, 0, s, c);
    return m;
}

MATRIX* RotMatrixZ(sdk_long r, MATRIX* m) {
    const auto [s, c] = sov_angle_sincos(r);
    rotate_rows(m, 0, 1, s, c);
    return m;
}

MATRIX* TransMatrix(MATRIX* m, VECTOR* v) {
    m->t[0] = v->vx;
    m->t[1] = v->vy;
    m->t[2] = v->vz;
    return m;
}

MATRIX* ScaleMatrix(MATRIX* m, VECTOR* v) {
    // Scales column j by component j, with 4096 as 1.0. Nothing saturates: 4096 scaled by 32768
    // gives 32768, which is stored as -32768.
    const std::int32_t s[3] = {v->vx, v->vy, v->vz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m->m[i][j] = low16(wrap(std::int64_t{m->m[i][j]} * s[j]) >> 12);
    return m;
}

MATRIX* MulMatrix(MATRIX* m0, MATRIX* m1) {
    // The product goes through a local, so m0 and m1 may be the same matrix; only m0's rotation is
    // replaced.
    MATRIX out = *m0;
    multiply(*m0, *m1, out);
    copy_rotation(*m0, out);
    return m0;
}

MATRIX* SetMulMatrix(MATRIX* m0, MATRIX* m1) {
    // The product lands in the rotation register alone; m0 is returned unchanged and the
    // register's translation stays.
    MATRIX out = g_gte.m;
    multiply(*m0, *m1, out);
    copy_rotation(g_gte.m, out);
    return m0;
}

MATRIX* CompMatrix(MATRIX* m0, MATRIX* m1, MATRIX* m2) {
    // Copying both inputs lets m2 be either of them.
    const MATRIX a = *m0;
    const MATRIX b = *m1;
    MATRIX out;
    std::memset(&out, 0, sizeof out);
    for (int j = 0; j < 3; ++j) {
        g_gte.flag = 0;
        product_column(a, b, j);
        store_column(out, j);
    }
    // m1's translation passes through 16-bit V0, so a component of 40000 is used as -25536.
    load_v0(b.t[0], b.t[1], b.t[2]);
    g_gte.flag = 0;
    ruze_gte::mat_vec(true, false, &a.m[0][0], g_gte.v0.vx, g_gte.v0.vy, g_gte.v0.vz, 0, 0, 0);
    ruze_gte::finish_flag();
    // The translation sum uses the unsaturated MAC values and wraps at 32 bits.
    out.t[0] = wrap(std::int64_t{a.t[0]} + g_gte.mac1);
    out.t[1] = wrap(std::int64_t{a.t[1]} + g_gte.mac2);
    out.t[2] = wrap(std::int64_t{a.t[2]} + g_gte.mac3);
    std::memcpy(m2, &out, sizeof out);  // the padding after the rotation is written as zero too
    return m2;
}

void Ruze_GteCompMatrix(MATRIX* m0, MATRIX* m1, MATRIX* m2) {
    // Unlike CompMatrix, this leaves m0 in the rotation and translation registers.
    copy_rotation(g_gte.m, *m0);
    // m2 may be m1, since column j is read before it is overwritten and no other column depends on
    // it.
    for (int j = 0; j < 3; ++j) {
        ruze_gte::mat_vec(true, false, &g_gte.m.m[0][0], m1->m[0][j], m1->m[1][j], m1->m[2][j], 0, 0, 0);
        store_column(*m2, j);
    }
    std::memcpy(g_gte.m.t, m0->t, sizeof m0->t);
    load_v0(m1->t[0], m1->t[1], m1->t[2]);
    // Drops flags gathered by the rotation columns, so FLAG describes the translation step.
    g_gte.flag = 0;
    Ruze_GteRtv0tr();
    m2->t[0] = g_gte.mac1;
    m2->t[1] = g_gte.mac2;
    m2->t[2] = g_gte.mac3;
}

MATRIX* TransposeMatrix(MATRIX* m0, MATRIX* m1) {
    // The copy allows transposing in place; m1's translation is not written.
    const MATRIX src = *m0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m1->m[i][j] = src.m[j][i];
    return m1;
}

// Row 1 keeps its direction, row 2 is rebuilt as row 0 × row 1 and row 0 as row 1 × row 2; the
// input's own row 2 is not read. Parallel rows give zero cross products, hence zero rows. Input is
// read before output is written, so both may be one matrix.
MATRIX* MatrixNormal(MATRIX* input, MATRIX* output) {
    const std::int32_t a = input->m[0][0], b = input->m[0][1], c = input->m[0][2];
    const std::int32_t d = input->m[1][0], e = input->m[1][1], f = input->m[1][2];

    const std::uint32_t saved_w0 = Ruze_GteCtrlRead(0);
    const std::uint32_t saved_w2 = Ruze_GteCtrlRead(2);
    const short saved_m22 = g_gte.m.m[2][2];

    // Row 0 × row 1 through OP on the diagonal (the rows loaded as sign-extended words).
    set_rt_words_0_2(a, b, c);
    g_gte.ir1 = low16(d);
    g_gte.ir2 = low16(e);
    g_gte.ir3 = low16(f);
    ruze_gte::OP(0x0178000C);
    std::int32_t w[3] = {g_gte.mac1, g_gte.mac2, g_gte.mac3};

    // Row 1 × w, from the IR values the first product left.
    set_rt_words_0_2(d, e, f);
    ruze_gte::OP(0x0178000C);
    std::int32_t u[3] = {g_gte.mac1, g_gte.mac2, g_gte.mac3};

    // Row 1 rides in V0 and V1 while the rows are normalised.
    Ruze_GteDataWrite(0, static_cast<std::uint32_t>(d));
    Ruze_GteDataWrite(1, static_cast<std::uint32_t>(e));
    Ruze_GteDataWrite(2, static_cast<std::uint32_t>(f));

    // The diagonal loads destroyed these elements, so the caller's rotation is put back before the
    // rows are normalised.
    Ruze_GteCtrlWrite(0, saved_w0);
    Ruze_GteCtrlWrite(2, saved_w2);
    g_gte.m.m[2][2] = saved_m22;

    // Each word write put its value in a register's low half, so row 1 comes back from V0.x, V0.z
    // and V1.x.
    std::int32_t row1[3] = {g_gte.v0.vx, g_gte.v0.vz, g_gte.v1.vx};
    std::int32_t* rows[3] = {u, row1, w};
    for (int r = 0; r < 3; ++r) {
        const std::uint32_t at = mn_normalize(rows[r][0], rows[r][1], rows[r][2]);
        if (at != 0) {
            std::fprintf(stderr, "[sov-native] MatrixNormal signed ADD overflow at 0x%08x\n", at);
            std::fflush(stderr);
            Ruze_OsExit(3);
        }
        for (int j = 0; j < 3; ++j) output->m[r][j] = low16(rows[r][j]);
    }
    return output;
}
