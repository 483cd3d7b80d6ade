/*
 * Checks the fixed-point sine, arctangent, square-root and vector-normalising routines together
 * with the tables they read. The table tests come first and compare entries with values worked out
 * in floating point or by exact integer bounds. The later tests then use table entries in their
 * expected results, so a wrong table should be looked for before a wrong routine. Angles use 4096
 * steps for a full turn, and 4096 also stands for 1.0. Several cases fix what happens for zero,
 * negative and overflowing input, including the messages logged to standard error.
 */
#include <climits>
#include <cmath>

#include "external/ruze/gte/geom_tables.h"
#include "gte_test_support.h"

namespace {

TEST(GeomTables, SineTableFollowsItsRule) {
    // Sine and cosine of one angle sit side by side, so angle i is found at 2 * i and 2 * i + 1.
    for (int i = 0; i < 4096; ++i) {
        const double a = 2 * M_PI * i / 4096;
        EXPECT_EQ(rcossin_tbl[2 * i], std::lround(4096 * std::sin(a))) << i;
        EXPECT_EQ(rcossin_tbl[2 * i + 1], std::lround(4096 * std::cos(a))) << i;
    }
}

TEST(GeomTables, ArctangentTableIsTheNearestValuePlusTheConsoleOnes) {
    int raised = 0;
    for (int i = 0; i <= 1024; ++i) {
        // The index is the ratio times 1024, and a half turn is 2048. Entry 2 works out to about
        // 1.27, whose nearest value is 1, while the table holds 2.
        const long nearest = std::lround(std::atan(i / 1024.0) * 2048 / M_PI);
        const long diff = ratan_tbl[i] - nearest;
        EXPECT_TRUE(diff == 0 || diff == 1) << i;
        raised += static_cast<int>(diff);
    }
    // Fixes how many entries are raised by one, so rounding the whole table afresh would fail here
    // even though each entry would still pass the loop.
    EXPECT_EQ(raised, 189);
    EXPECT_EQ(ratan_tbl[2], 2);  // one of the raised entries: nearest 1
    EXPECT_EQ(ratan_tbl[1024], 512);
}

TEST(GeomTables, RootTables) {
    for (int i = 0; i < 192; ++i) {
        const long long root = SQRT[i];
        const long long n = static_cast<long long>(i + 64) << 18;
        // Checks for the rounded-down root using integers alone: SQRT[i] is 4096 * sqrt((i + 64) /
        // 64), and the second table holds the reciprocal on the same scale. The factor k * k * (i
        // + 64) <= 2^30 is that rule squared.
        EXPECT_TRUE(root * root <= n && (root + 1) * (root + 1) > n) << i;
        const long long k = s_rsqrt_table[i];
        EXPECT_TRUE(k * k * (i + 64) <= (1LL << 30) && (k + 1) * (k + 1) * (i + 64) > (1LL << 30)) << i;
    }
    EXPECT_EQ(SQRT[191], 8175);
    EXPECT_EQ(s_rsqrt_table[191], 2052);
}

TEST(GeomTables, ReciprocalRootLookupReadsTheDataBeforeTheTable) {
    // Valid indexes are 0 to 191. Negative ones give defined results too: -129 lands on SQRT[73],
    // and from -234 downwards the checked values are sines, each index step moving two entries, so
    // -320 is 86 angles below 1024, or 938.
    EXPECT_EQ(sov_inv_sqrt_lookup(0), 4096);
    EXPECT_EQ(sov_inv_sqrt_lookup(191), 2052);
    EXPECT_EQ(sov_inv_sqrt_lookup(-64), 7276);
    EXPECT_EQ(sov_inv_sqrt_lookup(-129), SQRT[73]);
    EXPECT_EQ(sov_inv_sqrt_lookup(-226), 511);
    EXPECT_EQ(sov_inv_sqrt_lookup(-224), 302);
    EXPECT_EQ(sov_inv_sqrt_lookup(-215), 0);
    EXPECT_EQ(sov_inv_sqrt_lookup(-230), 0);
    EXPECT_EQ(sov_inv_sqrt_lookup(-234), rcossin_tbl[2 * 1024]);
    EXPECT_EQ(sov_inv_sqrt_lookup(-320), rcossin_tbl[2 * 938]);
}

TEST(GeomTrig, SineAndCosine) {
    EXPECT_EQ(rsin(1024), 4096);
    EXPECT_EQ(rsin(-1024), -4096);
    EXPECT_EQ(rcos(2048), -4096);
    EXPECT_EQ(rsin(4097), rsin(1));
    // One step is 2 * pi / 4096 of a turn's radius, so the scaled sine is 6.28 and rounds to 6.
    EXPECT_EQ(rsin(1), 6);
    EXPECT_EQ(rcos(-1), rcos(1));
    EXPECT_EQ(rsin(INT_MIN), 0);  // defined: 2^31 is a whole number of turns
}

TEST(GeomTrig, Arctangent) {
    const struct {
        int dx, dy, angle;
    } cases[] = {{0, 5, 0},     {5, 0, 1024},  {0, -5, 2048},          {-5, 0, -1024},        {7, 7, 512},
                 {0, 0, 0},     {-7, -7, -1536}, {1, 1000000, 0},      {0x7FFFFFFF, 1, 1024}};
    // The angle is measured from the positive dy axis towards positive dx, so (5, 0) is a quarter
    // turn, 1024. The pair (0, 0) is defined as 0.
    for (const auto& c : cases) EXPECT_EQ(ratan2(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
    // The most negative value has an answer: a quarter turn the negative way.
    EXPECT_EQ(ratan2(INT_MIN, 0), -1024);
    EXPECT_EQ(ratan2(0, INT_MIN), 2048);
    EXPECT_EQ(ratan2(INT_MIN, INT_MIN), -1536);
    // Large coordinates scale the divisor instead of overflowing.
    EXPECT_EQ(ratan2(0x40000000, 0x40000000), 512);
}

TEST(GeomRoots, SquareRoots) {
    EXPECT_EQ(SquareRoot0(4096), 64);
    // SquareRoot0 works on whole numbers, so 4096 gives 64. SquareRoot12 treats 4096 as 1.0 and
    // returns 1.0.
    EXPECT_EQ(SquareRoot12(4096), 4096);
    EXPECT_EQ(SquareRoot0(1), 1);
    // The lookup keeps the leading bits: 289 is reduced to 72 with a factor of 4, and (SQRT[8] <<
    // 4) >> 12 = (4344 * 16) >> 12 = 16, although the exact root is 17.
    EXPECT_EQ(SquareRoot0(289), 16);  // the table root, not the exact one
    EXPECT_EQ(SquareRoot0(0x7FFFFFFF), (SQRT[63] << 15) >> 12);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SquareRoot0(0), 0);
    // Zero returns early enough that no message is logged, unlike the negative values below.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("SquareRoot0"), std::string::npos);
}

// An index outside the table is wrapped by its 192 entries: -320 + 2 * 192 = 64. The result is
// still a number, so the log is the sign that the argument was bad.
TEST(GeomRoots, NegativeArgumentLogsAndUsesTheWrappedEntry) {
    testing::internal::CaptureStderr();
    // -4: folded value 3, s = 30, index (-4 << 6) - 64 = -320 -> 64 after wrapping.
    EXPECT_EQ(SquareRoot0(-4), (SQRT[64] << 0) >> 12);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("SquareRoot0(-4) negative value"), std::string::npos);
    EXPECT_NE(log.find("SquareRoot0(-4) out of bounds"), std::string::npos);
    testing::internal::CaptureStderr();
    SquareRoot12(-1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SquareRoot12(-1) out of bounds"), std::string::npos);
}

TEST(GeomRoots, InverseSquareRoot) {
    Ruze_GteReset();
    sdk_long mantissa = -1, exponent = -1;
    // The result is read as mantissa >> exponent with 4096 as 1.0: 4096 >> 6 = 64, which is 1/64,
    // the reciprocal root of 4096.
    InvSquareRoot(4096, &mantissa, &exponent);
    EXPECT_EQ(mantissa, 4096);
    EXPECT_EQ(exponent, 6);
    // The routine counts leading zeros through the coprocessor's registers, so a call overwrites
    // lzcs and lzcr. 4096 has its top bit at position 12, which leaves 19 zeros above it.
    EXPECT_EQ(g_gte.lzcs, 4096u);
    EXPECT_EQ(g_gte.lzcr, 19u);
    InvSquareRoot(16384, &mantissa, &exponent);
    EXPECT_EQ(mantissa, 4096);
    EXPECT_EQ(exponent, 7);  // 1/128 = 4096 >> 7
    // 0 and -1 have no reciprocal root: both outputs are defined as 0.
    for (sdk_long v : {0, -1}) {
        // The value 99 shows that both outputs are written, not left as they were.
        mantissa = exponent = 99;
        InvSquareRoot(v, &mantissa, &exponent);
        EXPECT_EQ(mantissa, 0);
        EXPECT_EQ(exponent, 0);
    }
    InvSquareRoot(-4096, &mantissa, &exponent);
    EXPECT_EQ(mantissa, sov_inv_sqrt_lookup(-320));
}

TEST(GeomRoots, VectorNormalisation) {
    SVECTOR in{4096, 0, 0, 0}, out{1, 1, 1, 5};
    // The return value is the squared length before normalising, 4096 * 4096. The padding field of
    // the output is not written.
    EXPECT_EQ(VectorNormalSS(&in, &out), 16777216);
    EXPECT_EQ(out.vx, 4096);
    EXPECT_EQ(out.vy, 0);
    EXPECT_EQ(out.pad, 5);

    VECTOR v{0x10003, 4, 0, 0}, n{};  // only the low 16 bits count: (3, 4, 0)
    VectorNormal(&v, &n);
    // 25 normalises to index 36 with a shift of 2.
    EXPECT_EQ(n.vx, (3 * s_rsqrt_table[36]) >> 2);
    EXPECT_EQ(n.vy, (4 * s_rsqrt_table[36]) >> 2);
    // 25 shifted left by 2 is 100, and 100 - 64 = 36. That entry is 3276, so x is (3 * 3276) >> 2
    // = 2457, against an exact 0.6 * 4096 = 2457.6.
    EXPECT_EQ(n.vx, 2457);

    SVECTOR zero{0, 0, 0, 0}, z_out{9, 9, 9, 0};
    EXPECT_EQ(VectorNormalSS(&zero, &z_out), 0);
    EXPECT_EQ(z_out.vx, 0);
    EXPECT_EQ(z_out.vz, 0);

    // A sum that wraps negative gives a zero vector instead of reading outside the table.
    VECTOR huge{-0x8000, -0x8000, -0x8000, 0};
    SVECTOR h_out{1, 1, 1, 0};
    EXPECT_LT(VectorNormalS(&huge, &h_out), 0);
    EXPECT_EQ(h_out.vx, 0);
}

}  // namespace
