// The straight-line RTPS/RTPT forms for sf = 1, lm = 0 must leave exactly what the general
// routine leaves, on random register files including overflowing ones.
#include <random>

#include "gte_test_support.h"

namespace {

void randomise(std::mt19937& rng) {
    std::uniform_int_distribution<std::uint32_t> any;
    std::uniform_int_distribution<int> kind(0, 3);
    Ruze_GteReset();
    for (std::uint32_t i = 0; i < 32; ++i) Ruze_GteDataWrite(i, any(rng));
    for (std::uint32_t i = 0; i < 32; ++i) Ruze_GteCtrlWrite(i, any(rng));
    // Mostly game-like values: unit matrices, modest translations and screen distances.
    if (kind(rng) != 0) {
        std::uniform_int_distribution<int> element(-4096, 4096), coord(-2000, 2000), far(-1000, 30000);
        for (auto& row : g_gte.m.m)
            for (auto& e : row) e = static_cast<short>(element(rng));
        g_gte.m.t[0] = coord(rng);
        g_gte.m.t[1] = coord(rng);
        g_gte.m.t[2] = far(rng);
        for (SVECTOR* v : {&g_gte.v0, &g_gte.v1, &g_gte.v2}) *v = {static_cast<short>(coord(rng)), static_cast<short>(coord(rng)), static_cast<short>(coord(rng)), 0};
        g_gte.h = static_cast<std::uint16_t>(std::uniform_int_distribution<int>(100, 1200)(rng));
        g_gte.ofx = 160 << 16;
        g_gte.ofy = 120 << 16;
        g_gte.dqa = -4194;
        g_gte.dqb = 0x1400000;
    }
}

TEST(GteFastPath, MatchesTheGeneralRoutine) {
    std::mt19937 rng(20261217);
    for (int n = 0; n < 50000; ++n) {
        randomise(rng);
        const RuzeGteRegisters start = g_gte;
        const bool triple = n & 1;
        if (triple)
            Ruze_GteRtpt();
        else
            Ruze_GteRtps();
        const GteSnapshot fast = gte_snapshot();
        g_gte = start;
        if (triple)
            ruze_gte::rtpt_general(0x00080030);
        else
            ruze_gte::rtps_general(0x00080001);
        ASSERT_EQ(gte_snapshot(), fast) << "case " << n;
    }
}

TEST(GteFastPath, CommandWordChoosesThePath) {
    // Any word with sf = 1, lm = 0 goes the fast way; the others give the general results.
    std::mt19937 rng(7);
    for (std::uint32_t word : {0x00080001u, 0x00180001u, 0x00000001u, 0x00080401u, 0x00000430u, 0x00280030u}) {
        randomise(rng);
        const RuzeGteRegisters start = g_gte;
        Ruze_GteCommand(word);
        const GteSnapshot dispatched = gte_snapshot();
        g_gte = start;
        if ((word & 0x3F) == 0x30)
            ruze_gte::rtpt_general(word);
        else
            ruze_gte::rtps_general(word);
        EXPECT_EQ(gte_snapshot(), dispatched) << std::hex << word;
    }
}

}  // namespace
