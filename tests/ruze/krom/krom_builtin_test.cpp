// The built-in banks drawn from the packaged font: blank and inked glyphs where the BIOS has them,
// glyphs at the places its index table gives, and the look-ups' limits over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "ruze/krom.h"

namespace {

using Glyph = std::array<std::uint8_t, RUZE_KROM_GLYPH_SIZE>;

Glyph glyph(unsigned code) {
    u_long address = sov_native_openbios_krom(code);
    Glyph g{};
    if (address == RUZE_KROM_NONE) {
        ADD_FAILURE() << "no glyph for " << std::hex << code;
        return g;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(address);
    std::copy(bytes, bytes + g.size(), g.begin());
    return g;
}

bool blank(const Glyph& g) {
    return std::all_of(g.begin(), g.end(), [](std::uint8_t b) { return b == 0; });
}

// Inked pixels of each of the 15 rows, as 16-bit rows with bit 15 the leftmost pixel.
std::vector<unsigned> rows(const Glyph& g) {
    std::vector<unsigned> r;
    for (std::size_t y = 0; y < 15; ++y) r.push_back(static_cast<unsigned>(g[2 * y] << 8 | g[2 * y + 1]));
    return r;
}

class KromBuiltin : public ::testing::Test {
protected:
    void SetUp() override { Ruze_KromReset(); }
};

}  // namespace

TEST_F(KromBuiltin, SpaceIsBlankAndKanaAndKanjiHaveInk) {
    EXPECT_TRUE(blank(glyph(0x8140)));
    const Glyph a = glyph(0x82A0), kanji = glyph(0x889F);
    EXPECT_FALSE(blank(a));
    EXPECT_FALSE(blank(kanji));
    EXPECT_NE(a, kanji);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(sov_native_card_krom(0x889F)),
              Ruze_KromFont() + RUZE_KROM_BANK2_OFFSET);
}

// Digits and both Latin alphabets: every glyph inked and no two alike.
TEST_F(KromBuiltin, DigitAndLatinRowsAreDistinctGlyphs) {
    std::set<Glyph> seen;
    for (auto [first, last] : {std::pair{0x824Fu, 0x8258u}, {0x8260u, 0x8279u}, {0x8281u, 0x829Au}})
        for (unsigned code = first; code <= last; ++code) {
            const Glyph g = glyph(code);
            EXPECT_FALSE(blank(g)) << std::hex << code;
            EXPECT_TRUE(seen.insert(g).second) << "duplicate glyph at " << std::hex << code;
        }
    EXPECT_EQ(seen.size(), 62u);
}

// Shapes that tell a misplaced glyph: the box-drawing horizontal is one stroke across the cell,
// its vertical a stroke down every row, and the kanji for "one" (0x88EA) a single horizontal stroke.
TEST_F(KromBuiltin, GlyphsSitWhereTheIndexTablePutsThem) {
    auto inked_rows = [](const Glyph& g) {
        auto r = rows(g);
        return std::count_if(r.begin(), r.end(), [](unsigned row) { return row != 0; });
    };
    const auto horizontal = rows(glyph(0x849F));
    EXPECT_EQ(inked_rows(glyph(0x849F)), 1);
    EXPECT_EQ(*std::max_element(horizontal.begin(), horizontal.end()), 0xFFFFu);
    const auto vertical = rows(glyph(0x84A0));
    EXPECT_TRUE(std::all_of(vertical.begin(), vertical.end(), [&](unsigned row) { return row == vertical[0] && row; }));
    EXPECT_LE(inked_rows(glyph(0x88EA)), 2);
    EXPECT_GE(inked_rows(glyph(0x88E4)), 8);  // a many-stroked neighbour in the same row
}

// The level-1 kanji fill bank 2 entirely: every assigned code has ink.
TEST_F(KromBuiltin, EveryLevelOneKanjiHasInk) {
    int count = 0;
    for (unsigned code = 0x889F; code <= 0x9872; ++code) {
        unsigned low = code & 0xFF;
        if (low < 0x40 || low == 0x7F || low > 0xFC) continue;
        ++count;
        if (code == 0x9872) continue;  // its last row lies past the bank's data
        EXPECT_FALSE(blank(glyph(code))) << std::hex << code;
    }
    EXPECT_EQ(count, 2965);
}

TEST_F(KromBuiltin, CardLookupLimitsHoldOverTheBuiltInBanks) {
    for (unsigned code : {0x84BEu, 0x9872u, 0x8500u, 0x9873u})
        EXPECT_EQ(sov_native_card_krom(code), RUZE_KROM_NONE) << std::hex << code;
    EXPECT_EQ(sov_native_card_krom(0x8141), reinterpret_cast<u_long>(Ruze_KromFont()) + 30);
    // The bytes past each bank's data stay blank.
    for (std::size_t at : {RUZE_KROM_BANK1_SIZE, RUZE_KROM_BANK1_SIZE + 1, RUZE_KROM_SIZE - 2, RUZE_KROM_SIZE - 1})
        EXPECT_EQ(Ruze_KromFont()[at], 0) << at;
}
