/*
 * Checks the library calls that set up the coprocessor and build, load, stack and combine
 * matrices. Inputs go in as MATRIX, VECTOR or SVECTOR values, and results are read from the output
 * structure or straight from the shared register file g_gte. Registers carry over from one call to
 * the next inside a test, so the order of calls matters. Several tests plant a value first to
 * prove that a call leaves it alone.
 */
#include <cstring>

#include "gte_test_support.h"

namespace {

class GeomMatrix : public GteTest {
protected:
    // Matrix elements are fixed point with 4096 as 1.0. The braces zero the other elements and the
    // translation.
    static MATRIX identity() {
        MATRIX m{};
        m.m[0][0] = m.m[1][1] = m.m[2][2] = 4096;
        return m;
    }
    // Compares the nine 16-bit elements and ignores the translation, which tests check separately.
    static bool same_rotation(const MATRIX& a, const MATRIX& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }
};

TEST_F(GeomMatrix, InitGeomDefaults) {
    InitGeom();
    EXPECT_EQ(g_gte.zsf3, 341);
    EXPECT_EQ(g_gte.zsf4, 256);
    EXPECT_EQ(ReadGeomScreen(), 1000);
    // The 16-bit value 0xEF9E is -4194, and the control read returns it sign-extended to 32 bits.
    EXPECT_EQ(Ruze_GteCtrlRead(27), 0xFFFFEF9Eu);
    EXPECT_EQ(g_gte.dqb, 320);

    // DQB = 320 rather than 0x1400000: the depth cue of every reachable quotient is 0.
    identity_rt();
    // With H = 1000, depth 1 hits the division limit and 501 is the first depth past it. At 0x7FFF
    // the quotient is about 2000, and 2000 × -4194 + 320 is still negative, so IR0 clamps to 0.
    for (short z : {1, 501, 2000, 0x7FFF}) {
        g_gte.v0 = {10, 10, z, 0};
        Ruze_GteRtps();
        EXPECT_EQ(g_gte.ir0, 0) << z;
    }
}

TEST_F(GeomMatrix, OffsetAndScreen) {
    SetGeomOffset(160, 120);
    sdk_long x = 0, y = 0;
    ReadGeomOffset(&x, &y);
    // Offsets are held as 16.16 fixed point: 160 << 16 is 0xA00000.
    EXPECT_EQ(x, 0xA00000);
    EXPECT_EQ(y, 0x780000);
    // H keeps the low 16 bits, and the read-back sign-extends them, so 0x8000 returns as -32768.
    SetGeomScreen(0x18000);
    EXPECT_EQ(g_gte.h, 0x8000);
    EXPECT_EQ(ReadGeomScreen(), -0x8000);
}

TEST_F(GeomMatrix, MatrixStackDepthAndLogLines) {
    MATRIX m = identity();
    for (int i = 0; i < 20; ++i) {
        m.t[0] = i;
        SetRotMatrix(&m);
        SetTransMatrix(&m);
        PushMatrix();
    }
    // A capture ends when its text is fetched, so a new one has to start before the next push that
    // is expected to log.
    testing::internal::CaptureStderr();
    PushMatrix();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[E]") , std::string::npos);
    testing::internal::CaptureStderr();
    PushMatrix();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[PushMatrix] Can't push matrix,stack(max 20) is full!"),
              std::string::npos);
    // Matrices return in reverse order, 19 down to 0. The -1 exposes a pop that restores nothing,
    // and finding 19 on top shows that the two refused pushes overwrote nothing.
    for (int i = 19; i >= 0; --i) {
        g_gte.m.t[0] = -1;
        PopMatrix();
        EXPECT_EQ(g_gte.m.t[0], i);
    }
    g_gte.m.t[1] = 1234;
    g_gte.m.m[0][0] = 5;
    testing::internal::CaptureStderr();
    PopMatrix();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[PopMatrix] Can't pop matrix,stack is empty!"),
              std::string::npos);
    EXPECT_EQ(g_gte.m.t[1], 1234);
    EXPECT_EQ(g_gte.m.m[0][0], 5);
}

TEST_F(GeomMatrix, RegisterLoadsAndReads) {
    MATRIX m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.m[i][j] = static_cast<short>(i * 10 + j);
    m.t[0] = 7;
    m.t[1] = 8;
    m.t[2] = 9;
    // BK shares the l1 structure with the light matrix, so 55 must survive a load whose own t[0]
    // is 7.
    g_gte.l1.t[0] = 55;
    SetLightMatrix(&m);
    MATRIX out{};
    EXPECT_EQ(ReadLightMatrix(&out), &out);
    EXPECT_TRUE(same_rotation(out, m));
    EXPECT_EQ(out.t[0], 55);  // BK is not part of the light matrix load
    SetTransMatrix(&m);
    ReadRotMatrix(&out);
    EXPECT_EQ(out.t[2], 9);
    SetBackColor(1, 2, 255);
    // Colours gain four fraction bits on the way in: 255 becomes 4080.
    EXPECT_EQ(g_gte.l1.t[2], 255 << 4);
    SetFarColor(16, 0, 0);
    EXPECT_EQ(g_gte.l2.t[0], 256);
}

TEST_F(GeomMatrix, Fog) {
    SetFogNear(100, 50);
    // -640 equals -320 × 100 / 50. The DQB of 0x1400000 is 1.25 on a scale where 0x1000000 gives a
    // full IR0 of 0x1000.
    EXPECT_EQ(g_gte.dqa, -640);
    EXPECT_EQ(g_gte.dqb, 0x1400000);

    SetFogNearFar(1000, 5000, 250);
    // q = ((-(1000 × 5000)) / 4000) << 8 = -320000, / 250 = -1280; DQB = ((5000 << 12) / 4000) << 12.
    EXPECT_EQ(g_gte.dqa, -1280);
    // 5000 × 4096 / 4000 is 5120, and 5120 << 12 is again 0x1400000.
    EXPECT_EQ(g_gte.dqb, (5000 * 4096 / 4000) << 12);

    SetFogNearFar(1000, 5000, 1);
    // Dividing by 1 leaves -320000, which saturates at the 16-bit minimum instead of wrapping.
    EXPECT_EQ(g_gte.dqa, -0x8000);

    // A range below 100 and a zero screen distance leave the fog alone.
    const std::int16_t dqa = g_gte.dqa;
    const std::int32_t dqb = g_gte.dqb;
    SetFogNearFar(1000, 1099, 250);
    SetFogNearFar(1000, 5000, 0);
    SetFogNear(100, 0);
    EXPECT_EQ(g_gte.dqa, dqa);
    EXPECT_EQ(g_gte.dqb, dqb);
}

TEST_F(GeomMatrix, RotationFromAngles) {
    MATRIX m{};
    SVECTOR zero{0, 0, 0, 0};
    RotMatrix(&zero, &m);
    EXPECT_TRUE(same_rotation(m, identity()));
    RotMatrixYXZ(&zero, &m);
    EXPECT_TRUE(same_rotation(m, identity()));
    RotMatrixZYX(&zero, &m);
    EXPECT_TRUE(same_rotation(m, identity()));

    // A full turn is 4096 units, so 1024 is 90 degrees. The sine lands in the two off-diagonal
    // elements, and the translation stays as it was.
    SVECTOR quarter{1024, 0, 0, 0};
    m.t[0] = 77;
    RotMatrix(&quarter, &m);
    EXPECT_EQ(m.m[1][1], 0);
    EXPECT_EQ(m.m[1][2], -4096);
    EXPECT_EQ(m.m[2][1], 4096);
    EXPECT_EQ(m.t[0], 77);

    // An angle with bit 15 set is negative.
    SVECTOR neg{0, static_cast<short>(0x8000 | 0x7C00), 0, 0}, pos{0, -1024, 0, 0};
    MATRIX a{}, b{};
    RotMatrix(&neg, &a);
    RotMatrix(&pos, &b);
    EXPECT_TRUE(same_rotation(a, b));
}

TEST_F(GeomMatrix, SingleAxisRotations) {
    MATRIX a = identity(), b = identity();
    // -1024 and 3072 differ by one full turn and must give identical elements.
    RotMatrixY(-1024, &a);
    RotMatrixY(3072, &b);
    EXPECT_TRUE(same_rotation(a, b));
    EXPECT_EQ(a.m[0][2], -4096);
    EXPECT_EQ(a.m[2][0], 4096);

    MATRIX x = identity();
    // The single-axis calls turn the matrix they are given, so it starts as identity here;
    // RotMatrix fills a zeroed one.
    RotMatrixX(1024, &x);
    SVECTOR r{1024, 0, 0, 0};
    MATRIX full{};
    RotMatrix(&r, &full);
    EXPECT_TRUE(same_rotation(x, full));

    MATRIX z = identity();
    RotMatrixZ(512, &z);
    // 512 units is 45 degrees: 4096 × 0.7071 = 2896.
    EXPECT_EQ(z.m[0][0], 2896);
    EXPECT_EQ(z.m[1][0], 2896);
    EXPECT_EQ(z.m[0][1], -2896);
}

TEST_F(GeomMatrix, ScaleAndTranspose) {
    MATRIX m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.m[i][j] = static_cast<short>(100 * (i + 1) + j);
    VECTOR s{4096, 8192, 2048, 0};
    // The factors apply by column: row 1 holds 200, 201, 202 and is scaled by 1, 2 and 0.5.
    ScaleMatrix(&m, &s);
    EXPECT_EQ(m.m[1][0], 200);
    EXPECT_EQ(m.m[1][1], 402);
    EXPECT_EQ(m.m[1][2], 101);
    // Source and destination are the same matrix, so the transpose must not read elements it has
    // already replaced.
    TransposeMatrix(&m, &m);
    EXPECT_EQ(m.m[0][1], 200);
    EXPECT_EQ(m.m[1][0], 202);
    VECTOR t{1, 2, 3, 0};
    EXPECT_EQ(TransMatrix(&m, &t)->t[2], 3);
}

TEST_F(GeomMatrix, MultiplySaturatesAndReportsTheLastColumn) {
    MATRIX a = identity();
    a.m[0][0] = 0x7000;
    MATRIX b = identity();
    b.m[0][0] = 0x2000;  // 0x7000 × 2 overflows 16 bits in column 0 only
    // The product replaces a. It is formed column by column, and V0 still holds the last column of
    // b afterwards.
    MulMatrix(&a, &b);
    EXPECT_EQ(a.m[0][0], 0x7FFF);
    EXPECT_EQ(a.m[1][1], 4096);
    EXPECT_EQ(g_gte.flag, 0u);  // the saturating column was not the last
    EXPECT_EQ(g_gte.v0.vz, 4096);

    MATRIX c = identity();
    c.m[2][2] = 0x7000;
    MATRIX d = identity();
    d.m[2][2] = -0x2000;
    const MATRIX c_before = c;
    SetMulMatrix(&c, &d);
    // 7.0 × -2.0 is -14.0, or -0xE000, which clamps to -0x8000. The product goes to the rotation
    // registers and c keeps its value.
    EXPECT_EQ(g_gte.m.m[2][2], -0x8000);
    EXPECT_EQ(g_gte.flag, ruze_gte::kFlagIr[2]);
    EXPECT_TRUE(same_rotation(c, c_before));
}

TEST_F(GeomMatrix, ComposeUsesTheLowBitsOfTheTranslation) {
    MATRIX a = identity();
    a.t[0] = 10;
    a.t[1] = 20;
    a.t[2] = 30;
    MATRIX b = identity();
    b.m[0][0] = 2048;
    b.t[0] = 0x12345;
    b.t[1] = -4;
    MATRIX out;
    // The fill pattern shows which bytes a call writes, including the two padding bytes after the
    // nine 16-bit elements.
    std::memset(&out, 0xAB, sizeof out);
    CompMatrix(&a, &b, &out);
    // The low 16 bits of b's translation are used as a signed value, so 0x12345 counts as 0x2345
    // while -4 stays -4.
    EXPECT_EQ(out.t[0], 10 + 0x2345);
    EXPECT_EQ(out.t[1], 16);
    EXPECT_EQ(out.m[0][0], 2048);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&out);
    EXPECT_EQ(bytes[18], 0);
    EXPECT_EQ(bytes[19], 0);

    // The result may overwrite an input.
    CompMatrix(&a, &b, &b);
    EXPECT_EQ(b.t[0], 10 + 0x2345);

    MATRIX g;
    std::memset(&g, 0xAB, sizeof g);
    MATRIX b2 = identity();
    b2.t[0] = 0x12345;
    // This variant gives the same translation but does not touch the padding, and it leaves a's
    // translation in TR.
    Ruze_GteCompMatrix(&a, &b2, &g);
    EXPECT_EQ(g.t[0], 10 + 0x2345);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&g)[18], 0xAB);
    EXPECT_EQ(g_gte.m.t[2], 30);  // TR left loaded
}

TEST_F(GeomMatrix, MatrixNormalOfParallelRows) {
    MATRIX in{};
    in.m[0][0] = 100;
    in.m[1][0] = 200;
    in.m[2][2] = 9;
    in.t[0] = 5;
    g_gte.m.m[0][1] = 123;
    MATRIX out{};
    out.t[0] = 77;
    MatrixNormal(&in, &out);
    // Rows 0 and 1 both point along x, so their cross product is zero and the rows derived from it
    // vanish. Row 1 survives at roughly unit length.
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(out.m[0][j], 0);
        EXPECT_EQ(out.m[2][j], 0);
    }
    EXPECT_GT(out.m[1][0], 4000);
    EXPECT_EQ(out.t[0], 77);
    EXPECT_EQ(g_gte.m.m[0][1], 123);  // RT restored
}

TEST_F(GeomMatrix, MatrixNormalKeepsAnOrthonormalMatrix) {
    SVECTOR r{300, 700, -200, 0};
    MATRIX m{}, out{};
    RotMatrix(&r, &m);
    MatrixNormal(&m, &out);
    // Normalising is approximate, so a difference of up to 8 in 4096, about 0.2 percent, is
    // accepted.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(out.m[i][j], m.m[i][j], 8) << i << "," << j;
}

TEST_F(GeomMatrix, MatrixNormalOverflowStopsTheProgram) {
    MATRIX in{};
    in.m[1][0] = -0x8000;
    in.m[1][1] = -0x8000;
    MATRIX out{};
    // Row 1 squares to 2^30 + 2^30 = 2^31, one more than a signed 32-bit sum can hold. The call
    // runs in a child process, so its exit with code 3 does not end the test run.
    EXPECT_EXIT(MatrixNormal(&in, &out), testing::ExitedWithCode(3),
                "\\[sov-native\\] MatrixNormal signed ADD overflow at 0x8001ce2c");
}

}  // namespace
