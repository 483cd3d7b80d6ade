// The Japanese demo disc's texts: Shift-JIS characters turned into the disc's glyph numbers, and
// the field font drawing those glyphs from the kanji ROM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "demo_field.h"
#include "demo_japanese.h"

namespace {

TEST(DemoJapanese, ShiftJisTextsSplitIntoCharacters) {
    const struct {
        std::string sjis;
        std::vector<std::uint16_t> characters;
    } cases[] = {
        {"AB 1", {'A', 'B', ' ', '1'}},
        {"\x83\x65\x81\x40\x91\xBA", {0x8365, 0x8140, 0x91BA}},  // te, ideographic space, village
        {"A\xE0\x40z", {'A', 0xE040, 'z'}},                      // a lead byte from the upper range
        {"\x83\x65\x83", {0x8365}},                              // a lead byte cut off at the end
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(demo_japanese::shift_jis_characters(c.sjis), c.characters) << c.sjis;
}

int inked(const std::array<std::uint16_t, 12>& rows) {
    int n = 0;
    for (std::uint16_t r : rows) n += __builtin_popcount(r);
    return n;
}

TEST(DemoJapanese, KanjiRomGlyphsShrinkToTheFieldFontsCellKeepingTheirStrokes) {
    // The kanji for one: a single horizontal stroke (with its end mark) nearly as wide as the cell.
    const std::array<std::uint16_t, 12> one = demo_japanese::kanji_rom_glyph(0x88EA);
    int rows_inked = 0, widest = 0;
    for (std::uint16_t r : one) {
        rows_inked += r != 0;
        widest = std::max(widest, __builtin_popcount(r));
    }
    EXPECT_GE(widest, 9) << "the stroke is cut";
    EXPECT_GE(rows_inked, 1);
    EXPECT_LE(rows_inked, 2);
    // Every glyph stays in the 11 leftmost columns, so that the 12-pixel advance leaves a gap.
    for (std::uint16_t code : {0x88EA, 0x9594, 0x82E6, 0x8393, 0x819B, 0x8142})
        for (std::uint16_t r : demo_japanese::kanji_rom_glyph(code)) EXPECT_EQ(r & 0x1F, 0) << std::hex << code;
    EXPECT_GT(inked(demo_japanese::kanji_rom_glyph(0x9594)), 20) << "the kanji for room";
    // A second-level kanji and a one-byte code have no glyph in the ROM.
    EXPECT_EQ(inked(demo_japanese::kanji_rom_glyph(0xEAA4)), 0);
    EXPECT_EQ(inked(demo_japanese::kanji_rom_glyph(0x0041)), 0);
}

TEST(DemoJapaneseText, TheVillagersLinesAreGlyphsThatTheJapaneseFontDraws) {
    const std::vector<std::uint16_t> glyphs = demo_field::japanese_glyphs();
    const std::string utf8 = std::string(demo_field::k_villager_line_1_jp) + "\n" + demo_field::k_villager_line_2_jp;
    const std::string text = demo_field::encode_japanese_text(utf8);
    ASSERT_FALSE(text.empty());
    const std::vector<std::uint8_t> font = demo_field::field_font(true);
    // Read back as the Japanese typesetter does: 0x19-0x1F lead a two-byte glyph.
    std::vector<std::uint16_t> sjis;
    int two_byte = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        if (b == 0x01) {
            sjis.push_back('\n');
            continue;
        }
        ASSERT_TRUE(b >= 0x20 || (b >= 0x19 && i + 1 < text.size())) << "code " << int(b) << " at " << i;
        if (b >= 0x20) {
            sjis.push_back(b);
            continue;
        }
        const int code = (b - 0x18) << 8 | static_cast<std::uint8_t>(text[++i]);
        const int n = code - demo_field::k_first_japanese_glyph;
        ASSERT_GE(n, 0);
        ASSERT_LT(n, static_cast<int>(glyphs.size()));
        sjis.push_back(glyphs[static_cast<std::size_t>(n)]);
        const std::array<std::uint16_t, 12> rows = demo_japanese::kanji_rom_glyph(glyphs[static_cast<std::size_t>(n)]);
        const std::size_t at = static_cast<std::size_t>(code - 0x20) * 24;
        ASSERT_LE(at + 24, font.size());
        std::uint16_t in_font[12];
        std::memcpy(in_font, font.data() + at, sizeof in_font);
        EXPECT_TRUE(std::equal(rows.begin(), rows.end(), in_font)) << "glyph " << std::hex << code;
        EXPECT_GT(inked(rows), 0) << "glyph " << std::hex << code;
        ++two_byte;
    }
    EXPECT_EQ(sjis, demo_japanese::shift_jis_characters(demo_japanese::to_shift_jis(utf8)));
    EXPECT_GE(two_byte, 10);
    // A character that no text of the rooms uses has no glyph.
    EXPECT_EQ(demo_field::encode_japanese_text("\xE9\xBE\x8D"), "");  // the kanji for dragon
    // The other disc's font keeps its widths where the Japanese glyphs lie.
    EXPECT_NE(demo_field::field_font(false)[0x1500], 0);
}

}  // namespace
