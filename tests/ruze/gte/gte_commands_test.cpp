/*
 * Checks single coprocessor commands at register level. A test loads fields of g_gte, issues a
 * command word through Ruze_GteCommand or a shorthand, then compares accumulators, clamped
 * registers, FIFOs and flag bits. Many cases sit right at a limit, with one value that just fits
 * and one that just fails. Where two routes should agree, the test takes a snapshot of the
 * registers after one, restores the inputs and compares after the other.
 */
#include <cstring>

#include "gte_test_support.h"

namespace {

using GteCommands = GteTest;
using namespace ruze_gte;

// The low six bits select the command, bit 19 (sf) shifts results right by 12, and bit 10 (lm)
// raises the lower clamp of IR1 to IR3 to 0.
constexpr std::uint32_t kRtps = 0x00080001;   // sf = 1, lm = 0
constexpr std::uint32_t kRtpt = 0x00080030;

TEST(GteDivisionTable, FollowsItsRule) {
    for (int i = 0; i < 257; ++i) {
        // For i = 0: 0x40000 / 256 = 1024, (1024 + 1) / 2 = 512, and 512 - 257 = 255. At i = 256
        // the rule gives 256 - 257 = -1, the one entry that needs the clamp to 0.
        const int v = (0x40000 / (i + 0x100) + 1) / 2 - 0x101;
        EXPECT_EQ(unr_table[i], v < 0 ? 0 : v) << i;
    }
    EXPECT_EQ(unr_table[0], 255);
    EXPECT_EQ(unr_table[3], 249);
    EXPECT_EQ(unr_table[252], 1);
    EXPECT_EQ(unr_table[254], 0);
    EXPECT_EQ(unr_table[256], 0);
}

TEST_F(GteCommands, NoopSlotsChangeNothing) {
    // With a flag already set, the snapshot also proves that these slots do not clear the flag
    // register.
    Ruze_GteCtrlWrite(31, 0x00400000);
    g_gte.ir1 = 77;
    const GteSnapshot before = gte_snapshot();
    for (std::uint32_t op : {0x02u, 0x07u, 0x21u, 0x3Cu}) Ruze_GteCommand(0x00080000 | op);
    EXPECT_EQ(gte_snapshot(), before);
}

TEST_F(GteCommands, IndexZeroRunsRtpsLikeIndexOne) {
    identity_rt();
    g_gte.h = 300;
    g_gte.v0 = {100, -50, 400, 0};
    Ruze_GteCommand(0x00080000);
    const GteSnapshot zero = gte_snapshot();
    // Starts again from the fixture's initial registers. Otherwise the screen and depth FIFOs
    // would still hold the first projection and the snapshots would differ.
    SetUp();
    identity_rt();
    g_gte.h = 300;
    g_gte.v0 = {100, -50, 400, 0};
    Ruze_GteCommand(0x00080001);
    EXPECT_EQ(gte_snapshot(), zero);
}

TEST_F(GteCommands, VertexAtTheEyeDividesToTheLimit) {
    identity_rt();
    g_gte.h = 1000;
    g_gte.v0 = {3, -2, 0, 0};
    Ruze_GteCommand(kRtps);
    EXPECT_EQ(g_gte.sz3, 0);
    EXPECT_EQ(g_gte.flag & (kFlagDivide | kFlagError), kFlagDivide | kFlagError);
    // A zero depth gives the largest quotient, 0x1FFFF, so x is 393213 >> 16 = 5 rather than 6.
    EXPECT_EQ(g_gte.sx2, (0x1FFFF * 3) >> 16);

    g_gte.v0 = {1000, 0, 0, 0};
    Ruze_GteCommand(kRtps);
    EXPECT_EQ(g_gte.sx2, 0x3FF);
    EXPECT_TRUE(g_gte.flag & kFlagSx);
}

TEST_F(GteCommands, DivisionLimitAtTwiceTheDepth) {
    identity_rt();
    g_gte.h = 1000;
    // The quotient saturates once H reaches twice the depth: 2 × 500 = 1000 does, while 2 × 501 =
    // 1002 is still divided normally.
    g_gte.v0 = {0, 0, 500, 0};
    Ruze_GteCommand(kRtps);
    EXPECT_TRUE(g_gte.flag & kFlagDivide);
    g_gte.v0 = {0, 0, 501, 0};
    Ruze_GteCommand(kRtps);
    EXPECT_FALSE(g_gte.flag & kFlagDivide);
    EXPECT_EQ(divide(1000, 501), 130811u);  // 1000 / 501 × 65536 = 130811.2
}

TEST_F(GteCommands, Ir3FlagFollowsTheDepthNotTheClamp) {
    identity_rt();
    g_gte.h = 0x4000;
    g_gte.m.t[2] = 0x8000;
    g_gte.v0 = {0, 0, 0, 0};
    // Without the shift MAC3 is depth × 4096, but the IR3 flag tests the depth itself. 0x8000 is
    // one above the 16-bit maximum, so the flag is set as well as the clamp.
    Ruze_GteCommand(0x00000401);  // sf = 0, lm = 1
    EXPECT_EQ(g_gte.mac3, 0x8000 << 12);
    EXPECT_EQ(g_gte.ir3, 0x7FFF);
    EXPECT_TRUE(g_gte.flag & kFlagIr[2]);
    EXPECT_EQ(g_gte.sz3, 0x8000);

    // Unshifted MAC3 far outside IR3's range, depth inside it: clamped silently.
    g_gte.m.t[2] = 0x100;
    Ruze_GteCommand(0x00000401);
    EXPECT_EQ(g_gte.ir3, 0x7FFF);
    EXPECT_FALSE(g_gte.flag & kFlagIr[2]);
}

TEST_F(GteCommands, NegativeDepth) {
    identity_rt();
    g_gte.h = 100;
    g_gte.v0 = {0, 0, -20, 0};
    Ruze_GteCommand(kRtps);
    // A depth behind the eye clamps to 0 in the FIFO and raises the SZ flag, while IR3 keeps the
    // signed -20 because lm is 0.
    EXPECT_EQ(g_gte.sz3, 0);
    EXPECT_TRUE(g_gte.flag & kFlagSz);
    EXPECT_EQ(g_gte.ir3, -20);
    EXPECT_FALSE(g_gte.flag & kFlagIr[2]);

    g_gte.m.t[2] = -0x9000;
    g_gte.v0 = {0, 0, 0, 0};
    Ruze_GteCommand(kRtps);
    // -0x9000 lies below the 16-bit range, so this time IR3 clamps and its flag is set too.
    EXPECT_EQ(g_gte.ir3, -0x8000);
    EXPECT_TRUE(g_gte.flag & kFlagIr[2]);
}

// Projects with a scale of one, so that x reaches the screen clamp unchanged and limits can be
// tested to the exact unit.
class GteScreenClamp : public GteTest {
protected:
    // A quotient of exactly 1.0: H = z = 0x4000 with the identity rotation.
    void project_x(std::int16_t x, std::int32_t ofx) {
        identity_rt();
        g_gte.h = 0x4000;
        // The offset is 16.16 fixed point and is added before the result is shifted down to
        // pixels.
        g_gte.ofx = ofx;
        g_gte.v0 = {x, 0, 0x4000, 0};
        Ruze_GteCommand(kRtps);
    }
};

TEST_F(GteScreenClamp, ClampsToTheScreenRange) {
    // 1023 is the last value that fits and 1024 the first that clamps. On the negative side the
    // limit is -1024.
    project_x(1023, 0);
    EXPECT_EQ(g_gte.sx2, 1023);
    EXPECT_FALSE(g_gte.flag & kFlagSx);
    project_x(1024, 0);
    EXPECT_EQ(g_gte.sx2, 0x3FF);
    EXPECT_EQ(g_gte.flag & (kFlagSx | kFlagError), kFlagSx | kFlagError);
    project_x(-1025, 0);
    EXPECT_EQ(g_gte.sx2, -0x400);
    EXPECT_FALSE(g_gte.flag & (kFlagMac0Pos | kFlagMac0Neg));
    // 0x7FFF0000 twice is 0xFFFE0000, past the signed 32-bit maximum. The screen clamp still sees
    // a large positive sum; its low 32 bits alone would read as negative.
    project_x(0x7FFF, 0x7FFF0000);
    EXPECT_EQ(g_gte.sx2, 0x3FF);
    EXPECT_TRUE(g_gte.flag & kFlagMac0Pos);
    EXPECT_TRUE(g_gte.flag & kFlagSx);
}

TEST_F(GteScreenClamp, DepthCueThreshold) {
    g_gte.dqa = 0;
    // IR0 is (DQA × quotient + DQB) >> 12, so with DQA = 0 the value of DQB decides it: 0x1000000
    // gives exactly the maximum, 0x1000.
    g_gte.dqb = 0x1000000;
    project_x(0, 0);
    EXPECT_EQ(g_gte.ir0, 0x1000);
    EXPECT_FALSE(g_gte.flag & kFlagIr0);
    EXPECT_EQ(g_gte.mac0, 0x1000000);
    // One unit more still shifts down to 0x1000, yet the flag is set, so the limit is tested on
    // the value before the shift.
    g_gte.dqb = 0x1000001;
    project_x(0, 0);
    EXPECT_EQ(g_gte.ir0, 0x1000);
    EXPECT_TRUE(g_gte.flag & kFlagIr0);
    EXPECT_FALSE(g_gte.flag & kFlagError);  // bit 12 does not raise bit 31
    // The quotient is 0x10000, so the cue is -65536, which clamps to 0 and raises the flag.
    g_gte.dqa = -1;
    g_gte.dqb = 0;
    project_x(0, 0);
    EXPECT_EQ(g_gte.ir0, 0);
    EXPECT_TRUE(g_gte.flag & kFlagIr0);
}

TEST_F(GteCommands, DepthFifoAfterRtpsAndRtpt) {
    identity_rt();
    g_gte.h = 200;
    Ruze_GteLdSz4(10, 11, 12, 13);
    g_gte.v0 = {0, 0, 100, 0};
    Ruze_GteCommand(kRtps);
    // RTPS moves the depths down one place: 10 to 13 become 11, 12, 13 and the new 100.
    EXPECT_EQ(g_gte.sz0, 11);
    EXPECT_EQ(g_gte.sz2, 13);
    EXPECT_EQ(g_gte.sz3, 100);

    g_gte.v0 = {0, 0, 300, 0};
    g_gte.v1 = {0, 0, 301, 0};
    g_gte.v2 = {0, 0, 302, 0};
    Ruze_GteCommand(kRtpt);
    // RTPT pushes three depths, so the previous newest one, 100, ends up in SZ0.
    EXPECT_EQ(g_gte.sz0, 100);
    EXPECT_EQ(g_gte.sz1, 300);
    EXPECT_EQ(g_gte.sz3, 302);
}

TEST_F(GteCommands, RtptTakesTheDepthCueOfTheLastVertexOnly) {
    identity_rt();
    g_gte.h = 100;
    g_gte.dqa = -100;
    g_gte.dqb = 0x100000;
    // Near vertices would give a negative cue (bit 12); only the far last vertex counts.
    g_gte.v0 = {0, 0, 1, 0};
    g_gte.v1 = {0, 0, 1, 0};
    g_gte.v2 = {0, 0, 0x7000, 0};
    Ruze_GteCommand(kRtpt);
    // The far quotient is about 228, so the cue is near 1048576 - 22857 and IR0 becomes 250. A
    // near vertex would give -100 × 0x1FFFF + 0x100000, well below zero.
    const std::int32_t d = -100 * static_cast<std::int32_t>(divide(100, 0x7000)) + 0x100000;
    EXPECT_EQ(g_gte.mac0, d);
    EXPECT_EQ(g_gte.ir0, d >> 12);
    EXPECT_FALSE(g_gte.flag & kFlagIr0);
    EXPECT_TRUE(g_gte.flag & kFlagDivide);  // the near vertices' other flags do accumulate
}

// ---- lighting ----

TEST_F(GteCommands, DpcsWithoutFadeAndWithFullFade) {
    g_gte.rgbc = {10, 200, 30, 0x3C};
    g_gte.ir0 = 0;
    Ruze_GteCommand(0x00080010);
    // The packed colour holds cd, blue, green and red from the top byte down: 0x3C, 30, 200, 10.
    EXPECT_EQ(g_gte.rgb2, 0x3C1EC80Au);

    // Full fade replaces the colour with the far colour, which carries four fraction bits: 0x800
    // >> 4 = 0x80 and 0xFF0 >> 4 = 0xFF. The earlier result moves to rgb1.
    g_gte.ir0 = 0x1000;
    g_gte.l2.t[0] = 0;
    g_gte.l2.t[1] = 0x800;
    g_gte.l2.t[2] = 0xFF0;
    Ruze_GteCommand(0x00080010);
    EXPECT_EQ(g_gte.rgb2, 0x3CFF8000u);
    EXPECT_EQ(g_gte.rgb1, 0x3C1EC80Au);
}

TEST_F(GteCommands, ColourSaturationAtTheTopStep) {
    // LLM and LCM zero: the colour stage result is BK itself.
    g_gte.l1.t[0] = 4096;
    g_gte.l1.t[1] = 4095;
    g_gte.l1.t[2] = -1;
    Ruze_GteCommand(0x0008041E);
    // 4096 >> 4 = 256 saturates to 255 with a flag, 4095 >> 4 = 255 fits, and -1 becomes 0 with a
    // flag.
    EXPECT_EQ(g_gte.rgb2 & 0xFFFFFF, 0x0000FFFFu);
    EXPECT_TRUE(g_gte.flag & kFlagColor[0]);
    EXPECT_FALSE(g_gte.flag & kFlagColor[1]);
    EXPECT_TRUE(g_gte.flag & kFlagColor[2]);
    EXPECT_FALSE(g_gte.flag & kFlagError);  // colour bits never raise bit 31
}

TEST_F(GteCommands, InterpolationStepClampsRegardlessOfLm) {
    g_gte.ir1 = 0x7FFF;
    g_gte.l2.t[0] = -0x80000;
    g_gte.ir0 = 0;
    Ruze_GteCommand(0x00080411);  // INTPL, sf = 1, lm = 1
    // The step from 0x7FFF to -0x80000 is far below the 16-bit minimum, so it saturates and is
    // flagged even though multiplying by IR0 = 0 then removes it.
    EXPECT_TRUE(g_gte.flag & kFlagIr[0]);
    EXPECT_EQ(g_gte.mac1, 0x7FFF);  // IR0 = 0 keeps the base
}

TEST_F(GteCommands, NctMatchesThreeNcsRuns) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Elements of mixed size and sign make a swapped row, column or normal show up in the
            // colours.
            g_gte.l1.m[i][j] = static_cast<short>(1000 * (i + 1) - 700 * j);
            g_gte.l2.m[i][j] = static_cast<short>(2500 - 900 * i + 300 * j);
        }
    g_gte.l1.t[0] = 100;
    g_gte.rgbc.cd = 0x30;
    const SVECTOR n[3] = {{4096, 0, 0, 0}, {0, -4096, 0, 0}, {2000, 2000, -3000, 0}};
    std::uint32_t colours[3];
    std::uint32_t flags = 0;
    for (int k = 0; k < 3; ++k) {
        g_gte.v0 = n[k];
        Ruze_GteCommand(0x0008041E);
        colours[k] = g_gte.rgb2;
        // The flag register describes one command, so the three runs are ORed by hand to match
        // what the triple command reports.
        flags |= g_gte.flag;
    }
    // Must be saved here, because the triple command overwrites MAC1; it should end with the value
    // of the third normal.
    const std::int32_t last_mac1 = g_gte.mac1;
    g_gte.v0 = n[0];
    g_gte.v1 = n[1];
    g_gte.v2 = n[2];
    Ruze_GteCommand(0x00080420);
    EXPECT_EQ(g_gte.rgb0, colours[0]);
    EXPECT_EQ(g_gte.rgb1, colours[1]);
    EXPECT_EQ(g_gte.rgb2, colours[2]);
    EXPECT_EQ(g_gte.flag, flags);
    EXPECT_EQ(g_gte.mac1, last_mac1);
}

TEST_F(GteCommands, DpctFadesTheFifoInOrder) {
    g_gte.ir0 = 0x800;
    g_gte.l2.t[0] = 0xFF0;
    g_gte.l2.t[1] = 0;
    g_gte.l2.t[2] = 0x400;
    g_gte.rgbc = {0, 0, 0, 0x2A};
    const std::uint32_t p = 0x11204060, q = 0x22FF0000, r = 0x330000FF;
    std::uint32_t expected[3];
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t c = k == 0 ? p : k == 1 ? q : r;
        // The single command reads its colour from rgbc, so the packed value is split with red in
        // the lowest byte. The cd byte stays 0x2A for the three runs.
        g_gte.rgbc = {static_cast<u_char>(c), static_cast<u_char>(c >> 8), static_cast<u_char>(c >> 16), 0x2A};
        Ruze_GteCommand(0x00080010);
        expected[k] = g_gte.rgb2;
    }
    // The single runs pushed their results into this FIFO, so the inputs are loaded again before
    // the triple command reads them.
    g_gte.rgb0 = p;
    g_gte.rgb1 = q;
    g_gte.rgb2 = r;
    Ruze_GteCommand(0x0008002A);
    EXPECT_EQ(g_gte.rgb0, expected[0]);
    EXPECT_EQ(g_gte.rgb1, expected[1]);
    EXPECT_EQ(g_gte.rgb2, expected[2]);
    // The top byte comes from rgbc.cd and not from the FIFO entries, whose own top bytes were
    // 0x11, 0x22 and 0x33.
    EXPECT_EQ(g_gte.rgb0 >> 24, 0x2Au);
}

TEST_F(GteCommands, BothDcplSlotsAgree) {
    g_gte.rgbc = {90, 180, 45, 7};
    g_gte.ir0 = 0x300;
    g_gte.ir1 = 0x1000;
    g_gte.ir2 = 0x1800;
    g_gte.ir3 = -0x100;
    g_gte.l2.t[0] = 0x900;
    // A copy of the whole register file lets the second slot start from the same inputs and FIFO
    // contents as the first.
    const RuzeGteRegisters start = g_gte;
    Ruze_GteCommand(0x0008001A);
    const GteSnapshot a = gte_snapshot();
    g_gte = start;
    Ruze_GteCommand(0x00080029);
    EXPECT_EQ(gte_snapshot(), a);
}

// ---- vector commands ----

TEST_F(GteCommands, MvmvaFourthMatrixReadsOtherRegisters) {
    g_gte.rgbc.r = 2;
    g_gte.ir0 = 100;
    g_gte.ir1 = 10;
    g_gte.ir2 = 20;
    g_gte.ir3 = 30;
    g_gte.m.m[0][2] = 5;
    g_gte.m.m[1][1] = -3;
    Ruze_GteCommand(0x0007E012);  // mx = 3, v = 3, cv = 3, sf = 0
    // Row 0 of this matrix is built from -(r << 4), r << 4 and IR0: -320 + 640 + 3000 = 3320. Rows
    // 1 and 2 repeat RT[0][2] and RT[1][1] across all columns, so each multiplies the sum 10 + 20
    // + 30.
    EXPECT_EQ(g_gte.mac1, -32 * 10 + 32 * 20 + 100 * 30);
    EXPECT_EQ(g_gte.mac2, 5 * 60);
    EXPECT_EQ(g_gte.mac3, -3 * 60);
}

TEST_F(GteCommands, MvmvaFarColourOnlyReachesTheFlags) {
    g_gte.l2.t[0] = 0x7FFFFFFF;
    g_gte.l2.t[2] = INT32_MIN;
    g_gte.m.m[2][0] = -1000;
    g_gte.m.m[0][0] = 1000;
    g_gte.m.m[0][1] = 2;
    g_gte.m.m[0][2] = 3;
    g_gte.v0 = {7, 11, 13, 0};
    Ruze_GteCommand(0x00004012);  // RT · V0 + FC, sf = 0
    // The result is 22 + 39 = 61, without the far colour and without the first product, 7 × 1000.
    EXPECT_EQ(g_gte.mac1, 2 * 11 + 3 * 13);
    // The dropped part still sets flags: (0x7FFFFFFF << 12) + 7000 exceeds the positive limit of
    // 2^43 - 1, and row 2 passes the negative limit in the same way.
    EXPECT_TRUE(g_gte.flag & kFlagMacPos[0]);
    EXPECT_TRUE(g_gte.flag & kFlagMacNeg[2]);
    EXPECT_TRUE(g_gte.flag & kFlagError);
}

TEST_F(GteCommands, SquareSaturation) {
    g_gte.ir1 = -0x8000;
    Ruze_GteCommand(0x00A00428 & ~0x400u);  // sf = 0, lm = 0
    // -0x8000 squared is 2^30, which fits MAC1 but not IR1.
    EXPECT_EQ(g_gte.mac1, 0x40000000);
    EXPECT_EQ(g_gte.ir1, 0x7FFF);
    EXPECT_EQ(g_gte.flag, kFlagIr[0] | kFlagError);

    g_gte.ir1 = 3;
    g_gte.ir3 = 0x200;
    Ruze_GteCommand(0x00A00428);
    EXPECT_EQ(g_gte.ir1, 9);
    // 0x200 squared is 0x40000 and saturates IR3. The exact comparison shows that the IR3 bit,
    // unlike that of IR1, does not raise the error bit.
    EXPECT_EQ(g_gte.flag, kFlagIr[2]);
    // The previous command left its clamped result in IR3, so the input has to be loaded again.
    g_gte.ir3 = 0x200;
    Ruze_GteCommand(0x00A80428);  // sf = 1: 0x40000 >> 12
    EXPECT_EQ(g_gte.mac3, 0x40);
}

TEST_F(GteCommands, NclipSignFollowsTheWinding) {
    const struct {
        std::uint32_t a, b, c;
        std::int32_t mac0;
    } cases[] = {
        {0x00000000, 0x0000000A, 0x000A0000, 100},
        {0x000A0000, 0x0000000A, 0x00000000, -100},
        {0x00000000, 0x00010001, 0x00020002, 0},
    };
    for (const auto& c : cases) {
        Ruze_GteLdsxy3(c.a, c.b, c.c);
        Ruze_GteCommand(0x01400006);
        EXPECT_EQ(g_gte.mac0, c.mac0);
        EXPECT_EQ(g_gte.flag, 0u);
    }
    // The points are (32767, 0), (-32768, 32767) and (0, -32768). Their cross product is 32767 ×
    // 65535 + 32768 × 32768 = 3221127169, above the signed 32-bit maximum.
    Ruze_GteLdsxy3(0x00007FFF, 0x7FFF8000, 0x80000000);
    Ruze_GteCommand(0x01400006);
    EXPECT_TRUE(g_gte.flag & kFlagMac0Pos);
}

TEST_F(GteCommands, DepthAverages) {
    g_gte.zsf3 = 341;
    Ruze_GteLdSz3(0xFFFF, 0xFFFF, 0xFFFF);
    Ruze_GteCommand(0x0158002D);
    EXPECT_EQ(g_gte.mac0, 67042305);
    // 341 × 196605 = 67042305, and shifting right by 12 gives 16367, well inside the 16-bit range.
    EXPECT_EQ(g_gte.otz, 16367);
    EXPECT_EQ(g_gte.flag, 0u);

    g_gte.zsf4 = -1;
    Ruze_GteLdSz4(1, 2, 3, 4);
    Ruze_GteCommand(0x0168002E);
    // -1 × 10 shifts down to -1, which clamps to 0 and sets bits 18 and 31.
    EXPECT_EQ(g_gte.otz, 0);
    EXPECT_EQ(g_gte.flag, 0x80040000u);

    // A product beyond 32 bits: MAC0 keeps its low bits, OTZ follows the whole value.
    g_gte.zsf4 = 0x7FFF;
    Ruze_GteLdSz4(0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF);
    Ruze_GteCommand(0x0168002E);
    EXPECT_EQ(g_gte.mac0, static_cast<std::int32_t>(static_cast<std::uint32_t>(0x7FFFLL * 0x3FFFC)));
    EXPECT_EQ(g_gte.otz, 0xFFFF);
    // Bit 16, the positive overflow of MAC0, joins the OTZ clamp in bit 18 and the error bit 31.
    EXPECT_EQ(g_gte.flag, 0x80050000u);
}

TEST_F(GteCommands, GplWithoutShiftAddsToTheAccumulators) {
    g_gte.mac1 = 1000;
    g_gte.mac2 = -50;
    g_gte.mac3 = 0;
    g_gte.ir0 = 3;
    g_gte.ir1 = 10;
    g_gte.ir2 = 20;
    g_gte.ir3 = -30;
    Ruze_GteCommand(0x0190003E);
    // Each accumulator gains IR0 × IR: 1000 + 30, -50 + 60 and 0 - 90.
    EXPECT_EQ(g_gte.mac1, 1030);
    EXPECT_EQ(g_gte.mac2, 10);
    EXPECT_EQ(g_gte.mac3, -90);
}

TEST_F(GteCommands, GpfScalesAndPushes) {
    g_gte.ir0 = 0x800;
    g_gte.ir1 = 0x1000;
    g_gte.ir2 = 0x200;
    g_gte.ir3 = -0x100;
    Ruze_GteCommand(0x0198003D);
    EXPECT_EQ(g_gte.mac1, 0x800);
    EXPECT_EQ(g_gte.mac3, -0x80);
    // MAC1 and MAC2 are 0x800 and 0x100, which give the bytes 0x80 and 0x10 after >> 4. The
    // negative MAC3 becomes 0 and is flagged.
    EXPECT_EQ(g_gte.rgb2 & 0xFFFFFF, 0x80u | 0x10u << 8);
    EXPECT_TRUE(g_gte.flag & kFlagColor[2]);
}

TEST_F(GteCommands, OuterProductOfTheDiagonal) {
    g_gte.m.m[0][0] = 0x1000;
    g_gte.m.m[1][1] = 0x2000;
    g_gte.m.m[2][2] = 0x3000;
    g_gte.ir1 = 300;
    g_gte.ir2 = -200;
    g_gte.ir3 = 100;
    // The diagonal reads as (1, 2, 3), so the cross product with (300, -200, 100) is (200 + 600,
    // 900 - 100, -200 - 600).
    Ruze_GteOp12();
    EXPECT_EQ(g_gte.mac1, 800);
    EXPECT_EQ(g_gte.mac2, 800);
    EXPECT_EQ(g_gte.mac3, -800);
}

TEST_F(GteCommands, ShorthandsMatchTheirCommandWords) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g_gte.m.m[i][j] = static_cast<short>(300 * i - 500 * j + 77);
    // TR and BK get different values so that a shorthand using the wrong translation cannot match
    // its command word.
    g_gte.m.t[0] = 5;
    g_gte.l1.t[1] = -9;
    g_gte.v1 = {1000, -2000, 3000, 0};
    Ruze_GteRtv1bk();
    const GteSnapshot a = gte_snapshot();
    // The command reads V1, RT and BK without changing them, so repeating it must reproduce the
    // whole register state.
    Ruze_GteCommand(0x0008A012);  // RT · V1 + BK
    EXPECT_EQ(gte_snapshot(), a);
    Ruze_GteRtv1tr();
    const GteSnapshot b = gte_snapshot();
    // Bits 13 and 14 choose the translation: 0 here for TR, 1 in the word above for BK.
    Ruze_GteCommand(0x00488012);
    EXPECT_EQ(gte_snapshot(), b);
}

}  // namespace
