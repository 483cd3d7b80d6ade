/*
 * Drives the emulated coprocessor through its register accessors and its load and store routines,
 * checking exact widths, sign handling and side effects. Each test starts from the reset done by
 * the GteTest fixture, then writes either through the accessors or straight into the shared g_gte
 * state, and reads back by the other way. This matters because a value held in g_gte and the word
 * an accessor returns for it can differ. No coprocessor command is run here, so a failure points
 * at register access and not at the arithmetic.
 */
#include <cstring>

#include "gte_test_support.h"
#include "libgpu.h"

namespace {

using GteRegisters = GteTest;

TEST_F(GteRegisters, HReadsBackSignExtendedButStaysUnsigned) {
    Ruze_GteCtrlWrite(26, 0x8000);
    EXPECT_EQ(Ruze_GteCtrlRead(26), 0xFFFF8000u);
    EXPECT_EQ(g_gte.h, 0x8000);
}

TEST_F(GteRegisters, ColourInAndOutRegisters) {
    // Each 5-bit field is widened by 7 bits into IR1 to IR3: red 0x1F becomes 0x1F << 7 = 0xF80,
    // green stays 0 and blue becomes 0xF80. Reading 28 or 29 packs the three back.
    Ruze_GteDataWrite(28, 0x7C1F);
    EXPECT_EQ(g_gte.ir1, 0xF80);
    EXPECT_EQ(g_gte.ir2, 0);
    EXPECT_EQ(g_gte.ir3, 0xF80);
    EXPECT_EQ(Ruze_GteDataRead(29), 0x7C1Fu);
    EXPECT_EQ(Ruze_GteDataRead(28), 0x7C1Fu);

    // The packing clamps each field to 0 to 0x1F after the shift: -5 gives 0, and 0x7FFF >> 7 =
    // 0xFF gives 0x1F.
    g_gte.ir1 = -5;
    g_gte.ir2 = 0x7FFF;
    g_gte.ir3 = 0xF7F;  // just below the saturation point: 0xF7F >> 7 = 0x1E
    EXPECT_EQ(Ruze_GteDataRead(29), 0u | 0x1Fu << 5 | 0x1Eu << 10);
}

TEST_F(GteRegisters, LeadingBitCount) {
    // The count covers the leading bits equal to the top bit, whether that is 0 or 1. So
    // 0x80000000 and 0x40000000 both give 1, and all zeros and all ones both give 32.
    const struct {
        std::uint32_t v, lzcr;
    } cases[] = {{0, 32}, {0xFFFFFFFF, 32}, {1, 31}, {0x80000000, 1}, {0x40000000, 1}, {0xFFFF0000, 16}, {0x0000FFFF, 16}};
    for (const auto& c : cases) {
        Ruze_GteDataWrite(30, c.v);
        EXPECT_EQ(Ruze_GteDataRead(31), c.lzcr) << std::hex << c.v;
        EXPECT_EQ(Ruze_GteDataRead(30), c.v);
    }
}

TEST_F(GteRegisters, FlagWriteKeepsBits12To30AndRecomputesBit31) {
    // Bit 31 is derived, so a written bit 31 is dropped: 0x80000FFF reads back as 0. Bit 13 raises
    // it, while bit 22 is stored without raising it.
    Ruze_GteCtrlWrite(31, 0xFFFFFFFF);
    EXPECT_EQ(Ruze_GteReadflg(), 0xFFFFF000u);
    Ruze_GteCtrlWrite(31, 0x00400000);
    EXPECT_EQ(Ruze_GteReadflg(), 0x00400000u);
    Ruze_GteCtrlWrite(31, 0x80000FFF);
    EXPECT_EQ(Ruze_GteReadflg(), 0u);
    Ruze_GteCtrlWrite(31, 0x00002000);
    EXPECT_EQ(Ruze_GteReadflg(), 0x80002000u);
}

// A write to 15 shifts 13 into 12 and 14 into 13 before storing in 14, so after three writes the
// oldest point sits in 12. Reading 15 mirrors 14.
TEST_F(GteRegisters, ScreenPointPushThroughRegister15) {
    Ruze_GteDataWrite(15, 0x00010002);
    Ruze_GteDataWrite(15, 0x00030004);
    Ruze_GteDataWrite(15, 0xFFFF0005);
    EXPECT_EQ(Ruze_GteDataRead(12), 0x00010002u);
    EXPECT_EQ(Ruze_GteDataRead(13), 0x00030004u);
    EXPECT_EQ(Ruze_GteDataRead(14), 0xFFFF0005u);
    EXPECT_EQ(Ruze_GteDataRead(15), 0xFFFF0005u);
}

TEST_F(GteRegisters, WidthsOfSixteenBitRegisters) {
    // Signed registers read back sign-extended, unsigned ones zero-extended.
    Ruze_GteDataWrite(1, 0x12348000);
    Ruze_GteDataWrite(7, 0x1234F000);
    Ruze_GteDataWrite(8, 0x0000FFFF);
    Ruze_GteDataWrite(19, 0xABCD9000);
    Ruze_GteCtrlWrite(4, 0x0001FFFE);
    Ruze_GteCtrlWrite(27, 0x8000);
    Ruze_GteCtrlWrite(30, 0x17FFF);
    EXPECT_EQ(Ruze_GteDataRead(1), 0xFFFF8000u);
    EXPECT_EQ(Ruze_GteDataRead(7), 0x0000F000u);
    EXPECT_EQ(Ruze_GteDataRead(8), 0xFFFFFFFFu);
    EXPECT_EQ(Ruze_GteDataRead(19), 0x00009000u);
    EXPECT_EQ(Ruze_GteCtrlRead(4), 0xFFFFFFFEu);
    EXPECT_EQ(Ruze_GteCtrlRead(27), 0xFFFF8000u);
    EXPECT_EQ(Ruze_GteCtrlRead(30), 0x7FFFu);
}

TEST_F(GteRegisters, MatrixControlWordsMapToElements) {
    // The words are 0x00020001, 0x00040003 and so on up to 0x000A0009. The low half comes first
    // and rows run on, so word 1 holds m[0][2] and m[1][0]. The upper 10 of the last word is
    // discarded.
    for (std::uint32_t w = 0; w < 5; ++w) Ruze_GteCtrlWrite(8 + w, 0x00020001u + w * 0x00020002u);
    EXPECT_EQ(g_gte.l1.m[0][0], 1);
    EXPECT_EQ(g_gte.l1.m[0][1], 2);
    EXPECT_EQ(g_gte.l1.m[0][2], 3);
    EXPECT_EQ(g_gte.l1.m[1][0], 4);
    EXPECT_EQ(g_gte.l1.m[2][1], 8);
    EXPECT_EQ(g_gte.l1.m[2][2], 9);
    EXPECT_EQ(Ruze_GteCtrlRead(12), 9u);  // word 4 is m[2][2] alone
}

TEST_F(GteRegisters, OutOfRangeAndReadOnlyRegistersAreIgnored) {
    // These two values make the derived registers 29 and 31 nonzero, so a write that got through
    // would show in the snapshot. Indices 32 and 40 would hit data 0 and control 8 if they were
    // masked to five bits.
    Ruze_GteDataWrite(30, 5);
    g_gte.ir1 = 0x100;
    const GteSnapshot before = gte_snapshot();
    Ruze_GteDataWrite(29, 0xFFFFFFFF);
    Ruze_GteDataWrite(31, 7);
    Ruze_GteDataWrite(32, 0xFFFFFFFF);
    Ruze_GteCtrlWrite(40, 0xFFFFFFFF);
    EXPECT_EQ(gte_snapshot(), before);
    EXPECT_EQ(Ruze_GteDataRead(32), 0u);
    EXPECT_EQ(Ruze_GteCtrlRead(1000), 0u);
}

TEST_F(GteRegisters, RowLoadTakesThePadAsTheNextElement) {
    const SVECTOR row{1, 2, 3, 7};
    Ruze_GteLdsvrtrow0(&row);
    EXPECT_EQ(g_gte.m.m[0][0], 1);
    EXPECT_EQ(g_gte.m.m[0][2], 3);
    EXPECT_EQ(g_gte.m.m[1][0], 7);
    Ruze_GteLdsvlcrow0(&row);
    EXPECT_EQ(g_gte.l2.m[1][0], 7);
}

TEST_F(GteRegisters, LoadRoutines) {
    // The three words go to the matrix words that contain the diagonal, which is why m[0][1] and
    // m[1][2] receive the upper halves 5 and 7 as well.
    const VECTOR whole{0x00050004, 0x00070006, 0x12340009, 0};
    Ruze_GteLdopv1(&whole);
    EXPECT_EQ(g_gte.m.m[0][0], 4);
    EXPECT_EQ(g_gte.m.m[0][1], 5);
    EXPECT_EQ(g_gte.m.m[1][1], 6);
    EXPECT_EQ(g_gte.m.m[1][2], 7);
    EXPECT_EQ(g_gte.m.m[2][2], 9);
    Ruze_GteLdopv2(&whole);
    EXPECT_EQ(g_gte.ir1, 4);
    EXPECT_EQ(g_gte.ir3, 9);

    MATRIX m{};
    m.m[0][1] = 11;
    m.m[1][1] = 22;
    m.m[2][1] = -33;
    // The pointer names the top of a column, and the routine steps three shorts per element, so it
    // has to point into a full matrix.
    Ruze_GteLdClmv(&m.m[0][1]);
    EXPECT_EQ(g_gte.ir1, 11);
    EXPECT_EQ(g_gte.ir2, 22);
    EXPECT_EQ(g_gte.ir3, -33);

    // Bytes are zero-extended: 200 must not turn into -56.
    const unsigned char bytes[3] = {200, 1, 255};
    Ruze_GteLdcv(bytes);
    EXPECT_EQ(g_gte.ir1, 200);
    EXPECT_EQ(g_gte.ir3, 255);

    const CVECTOR c[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    Ruze_GteLdRgb3c(c);
    EXPECT_EQ(g_gte.rgb0, 0x04030201u);
    EXPECT_EQ(g_gte.rgb2, 0x0C0B0A09u);
    EXPECT_EQ(g_gte.rgbc.cd, 12);

    // The 32-bit components are truncated, not saturated: 0x12345 keeps 0x2345, and 0x8000 becomes
    // -0x8000.
    const VECTOR big{0x12345, -1, 0x8000, 0};
    Ruze_GteLdlv0(&big);
    EXPECT_EQ(g_gte.v0.vx, 0x2345);
    EXPECT_EQ(g_gte.v0.vy, -1);
    EXPECT_EQ(g_gte.v0.vz, -0x8000);
}

TEST_F(GteRegisters, StoreRoutines) {
    Ruze_GteLdsxy3(0x00010002, 0x00030004, 0x00050006);
    POLY_G4 quad{};
    // Markers for the fourth vertex, which a three-point store must leave as it was.
    quad.x3 = 99;
    quad.y3 = 98;
    Ruze_GteStsxy3G4(&quad);
    EXPECT_EQ(quad.x0, 2);
    EXPECT_EQ(quad.y1, 3);
    EXPECT_EQ(quad.x2, 6);
    EXPECT_EQ(quad.x3, 99);
    EXPECT_EQ(quad.y3, 98);

    POLY_GT3 tri{};
    tri.code = 0x34;
    tri.u1 = 17;
    g_gte.rgb0 = 0x36112233;
    g_gte.rgb1 = 0x00445566;
    g_gte.rgb2 = 0xAA778899;
    Ruze_GteStRgb3Gt3(&tri);
    EXPECT_EQ(tri.code, 0x36);  // RGB0's code byte replaces the primitive's
    EXPECT_EQ(tri.r0, 0x33);
    EXPECT_EQ(tri.b1, 0x44);
    EXPECT_EQ(tri.p2, 0xAA);
    EXPECT_EQ(tri.u1, 17);

    g_gte.ir1 = -2;
    g_gte.ir2 = 3;
    g_gte.ir3 = -0x8000;
    VECTOR lv{};
    Ruze_GteStlvl(&lv);
    EXPECT_EQ(lv.vx, -2);
    EXPECT_EQ(lv.vz, -0x8000);
    SVECTOR sv{0, 0, 0, 42};
    Ruze_GteStsv(&sv);
    EXPECT_EQ(sv.vy, 3);
    EXPECT_EQ(sv.pad, 42);
    MATRIX m{};
    Ruze_GteStClmv(&m.m[0][2]);
    EXPECT_EQ(m.m[0][2], -2);
    EXPECT_EQ(m.m[2][2], -0x8000);
    EXPECT_EQ(m.m[1][1], 0);

    // The ordering value is the last depth divided by four: 0xFFFF >> 2 = 0x3FFF.
    Ruze_GteLdSz4(1, 2, 3, 0xFFFF);
    std::uint32_t sz[4];
    Ruze_GteStsz4c(sz);
    EXPECT_EQ(sz[0], 1u);
    EXPECT_EQ(sz[3], 0xFFFFu);
    std::uint32_t otz = 0;
    Ruze_GteStszotz(&otz);
    EXPECT_EQ(otz, 0x3FFFu);

    g_gte.ir0 = -7;
    std::int32_t dp = 0;
    Ruze_GteStdp(&dp);
    EXPECT_EQ(dp, -7);
}

TEST_F(GteRegisters, LoadsAndStoresLeaveFlagAlone) {
    Ruze_GteCtrlWrite(31, 0x00400000);
    SVECTOR v{1, 2, 3, 0};
    Ruze_GteLdv0(&v);
    Ruze_GteStsv(&v);
    EXPECT_EQ(Ruze_GteReadflg(), 0x00400000u);
}

}  // namespace
