// The revised-text glyphs the typesetter draws: composed letters on a fixture game font, and wide
// glyphs reduced from synthetic edition fonts.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/encoded_text.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/revised_text_fixtures.h"

namespace {

using Rows = std::array<std::uint16_t, 12>;
using remaster_test::FontLetter;
using remaster_test::FontPage;

Rows rows_of(const std::uint16_t* glyph) {
    Rows rows{};
    if (glyph) std::memcpy(rows.data(), glyph, sizeof rows);
    return rows;
}

// The code point of a three-byte UTF-8 character.
std::uint32_t code_point(const char* key) {
    return std::uint32_t(((key[0] & 0x0F) << 12) | ((key[1] & 0x3F) << 6) | (key[2] & 0x3F));
}

std::string utf8(std::uint32_t c) {
    if (c < 0x80) return std::string(1, char(c));
    if (c < 0x800) return {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    return {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
}

class RemasterTextGlyphs : public remaster_test::RevisedTextTest {
protected:
    void SetUp() override {
        RevisedTextTest::SetUp();
        font_ = const_cast<std::uint8_t*>(field_font().data);
        std::memset(font_, 0, 0x1580);
    }
    void TearDown() override {
        std::memset(font_, 0, 0x1580);
        RevisedTextTest::TearDown();
    }

    // The field font's layout: 24-byte glyphs from code 0x20, then one width byte per code at 0x1500.
    void set_game_glyph(char code, const Rows& rows, std::uint8_t width) {
        const std::size_t at = std::size_t(code - 0x20) * 24;
        for (int r = 0; r < 12; ++r) {
            font_[at + 2 * r] = std::uint8_t(rows[r]);
            font_[at + 2 * r + 1] = std::uint8_t(rows[r] >> 8);
        }
        font_[0x1500 + code - 0x20] = width;
    }

    std::uint8_t* font_ = nullptr;
};

TEST_F(RemasterTextGlyphs, ComposedLetters) {
    // 'e' with its bowl on rows 4-9; 'i' with a dot on row 2; 'E' whose rows 2 and 3 repeat; 'A'
    // without any repeated row.
    set_game_glyph('e', {0, 0, 0, 0, 0x6000, 0x9000, 0xF000, 0x8000, 0x9000, 0x6000}, 6);
    set_game_glyph('i', {0, 0, 0x4000, 0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000}, 3);
    set_game_glyph('E', {0, 0xF000, 0x8000, 0x8000, 0xE000, 0x8000, 0x8000, 0xF000}, 6);
    set_game_glyph('A', {0, 0x2000, 0x5000, 0x8800, 0xF800, 0x8800}, 7);
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_FRENCH), 1);
    const struct {
        std::uint32_t c;
        Rows rows;
        int width;
    } cases[] = {
        // Acute on rows 1 and 2 over the centre column 1.
        {0x00E9, {0, 0x2000, 0x4000, 0, 0x6000, 0x9000, 0xF000, 0x8000, 0x9000, 0x6000}, 6},
        // The dot goes; both dots on row 2 beside the one-column stem, which widens the advance.
        {0x00EF, {0, 0, 0xA000, 0, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0x4000}, 4},
        // One of the repeated rows makes way for the accent on rows 0 and 1.
        {0x00C9, {0x2000, 0x4000, 0xF000, 0x8000, 0xE000, 0x8000, 0x8000, 0xF000}, 6},
        // No room: only the accent's lower pixel, on row 0.
        {0x00C1, {0x2000, 0x2000, 0x5000, 0x8800, 0xF800, 0x8800}, 7},
        // Drawn signs.
        {0x00DF, {0x0000, 0x6000, 0x9000, 0x9000, 0xA000, 0x9000, 0x9000, 0x9000, 0x9000, 0xA000}, 6},
        {0x0153, {0x0000, 0x0000, 0x0000, 0x0000, 0x6C00, 0x9200, 0x9E00, 0x9000, 0x9200, 0x6C00}, 9},
        {0x0152, {0x0000, 0x7F00, 0x9000, 0x9000, 0x9000, 0x9F00, 0x9000, 0x9000, 0x9000, 0x7F00}, 10},
        {0x00E6, {0x0000, 0x0000, 0x0000, 0x0000, 0x6C00, 0x1200, 0x7E00, 0x9000, 0x9200, 0x6C00}, 9},
        {0x00C6, {0x0000, 0x3F00, 0x5000, 0x9000, 0x9000, 0xFE00, 0x9000, 0x9000, 0x9000, 0x9F00}, 10},
        {0x00A1, {0x0000, 0x0000, 0x0000, 0x0000, 0x8000, 0x0000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}, 4},
        {0x00BF, {0x0000, 0x0000, 0x0000, 0x0000, 0x2000, 0x0000, 0x2000, 0x4000, 0x8000, 0x8800, 0x7000}, 7},
        {0x00AA, {0x0000, 0x6000, 0x1000, 0x7000, 0x9000, 0x7000, 0x0000, 0xF000}, 5},
        {0x00BA, {0x0000, 0x6000, 0x9000, 0x9000, 0x6000, 0x0000, 0xF000}, 5},
        {0x00AB, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x4800, 0x9000, 0x4800}, 6},
        {0x00BB, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x9000, 0x4800, 0x9000}, 6},
        {0x00B0, {0x0000, 0x4000, 0xA000, 0x4000}, 5},
        {0x2192, {0x0000, 0x0000, 0x0000, 0x0000, 0x0800, 0x0400, 0xFE00, 0x0400, 0x0800}, 8},
        {0x2190, {0x0000, 0x0000, 0x0000, 0x0000, 0x2000, 0x4000, 0xFE00, 0x4000, 0x2000}, 8},
        {0x2191, {0x0000, 0x2000, 0x7000, 0xA800, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000}, 6},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.c);
        const int index = remaster_text_letter_index(k.c);
        ASSERT_GE(index, 0);
        EXPECT_EQ(remaster_text_letter_code(index), k.c);
        EXPECT_EQ(rows_of(sov_native_text_glyph(256 + index)), k.rows);
        EXPECT_EQ(sov_native_text_glyph_width(256 + index), k.width);
    }
    EXPECT_EQ(remaster_text_letter_index('e'), -1);
    EXPECT_EQ(remaster_text_letter_code(62), 0u);
    for (const int code : {255, 318, 4096}) {
        EXPECT_EQ(sov_native_text_glyph(code), nullptr) << code;
        EXPECT_EQ(sov_native_text_glyph_width(code), 0) << code;
    }
}

TEST_F(RemasterTextGlyphs, EmptyBaseLetterIsTriedAgain) {
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_SPANISH), 1);
    const int o_acute = 256 + remaster_text_letter_index(0x00F3);
    EXPECT_EQ(sov_native_text_glyph(o_acute), nullptr);
    EXPECT_EQ(sov_native_text_glyph_width(o_acute), 0);
    set_game_glyph('o', {0, 0, 0, 0, 0x6000, 0x9000, 0x9000, 0x9000, 0x9000, 0x6000}, 6);
    EXPECT_EQ(rows_of(sov_native_text_glyph(o_acute)),
              (Rows{0, 0x2000, 0x4000, 0, 0x6000, 0x9000, 0x9000, 0x9000, 0x9000, 0x6000}));
}

// A 104 x 52 page: full coverage in its left half, coverage 100 in its right half.
FontPage two_tone_page() {
    FontPage page{104, 52, std::vector<std::uint8_t>(104 * 52)};
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 104; ++x) page.pixels[std::size_t(y * 104 + x)] = x < 52 ? 255 : 100;
    return page;
}

constexpr Rows kFullEm = {0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0,
                          0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0, 0xFFF0};

TEST_F(RemasterTextGlyphs, WideGlyphsFromTheEditionFont) {
    const std::vector<FontLetter> letters = {
        {"全", 0, 0, 52, 52, 0, 52},    {"半", 52, 0, 52, 52, 0, 52}, {"下", 0, 0, 26, 26, -26, 52},
        {"外", 100, 0, 10, 10, 0, 52}, {"底", 0, 40, 10, 20, 0, 52}, {"負", -1, 0, 4, 4, 0, 52},
        {"無", 0, 0, 4, 4, 0, 0},      {"頁", 0, 0, 4, 4, 0, 52, 1}, {"欠", 0, 0, 4, 4, 0, 52, 2},
    };
    files()[remaster_test::font_path("jp")] = remaster_test::a8_font({two_tone_page(), {8, 8, {1, 2, 3}}}, letters);
    files()[remaster_test::font_path("kr")] = remaster_test::a8_font({two_tone_page()}, letters);
    files()[remaster_test::font_path("cn")] = remaster_test::a8_font({two_tone_page()}, {{"山", 0, 0, 52, 52, 0, 52}});
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_JAPANESE), 1);

    const struct {
        const char* key;
        Rows rows;
        int width;
    } built[] = {
        {"全", kFullEm, 12},
        {"半", kFullEm, 12},  // mean 100 is over the threshold 90
        // Lifted half an em by "a": the top half is outside the box.
        {"下", {0, 0, 0, 0, 0, 0, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00, 0xFC00}, 12},
    };
    for (const auto& k : built) {
        SCOPED_TRACE(k.key);
        const std::uint32_t c = code_point(k.key);
        const int code = remaster_text_wide_code(c);
        ASSERT_GE(code, 4096);
        EXPECT_EQ(remaster_text_wide_char(code - 4096), c);
        EXPECT_EQ(sov_native_text_glyph_width(code), k.width);
        EXPECT_EQ(rows_of(sov_native_text_glyph(code)), k.rows);
    }
    // Boxes outside their page, a missing page, a page larger than its pixels and no advance.
    const int count = 3;
    for (const char* key : {"外", "底", "負", "無", "頁", "欠", "山"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(remaster_text_wide_code(code_point(key)), -1);
        EXPECT_EQ(remaster_text_wide_code(code_point(key)), -1);
    }
    EXPECT_EQ(remaster_text_wide_char(count), 0u);

    // A glyph keeps the font it was built from after a language change; the new font serves only
    // characters met for the first time.
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_CHINESE_SIMPLIFIED), 1);
    EXPECT_EQ(remaster_text_wide_code(0x5168), 4096);  // 全
    EXPECT_EQ(remaster_text_wide_code(0x5C71), 4096 + count);  // 山
    EXPECT_EQ(remaster_text_wide_code(0x5C71), 4096 + count);
    EXPECT_EQ(remaster_text_wide_char(count + 1), 0u);
}

TEST_F(RemasterTextGlyphs, ReductionWidthsAndKoreanThreshold) {
    // Advance 4 narrows to one column; 52 is the em's 12; 100 stops at 16.
    const std::vector<FontLetter> letters = {
        {"一", 0, 0, 4, 52, 0, 4}, {"半", 52, 0, 52, 52, 0, 52}, {"広", 0, 0, 100, 52, 0, 100}};
    files()[remaster_test::font_path("kr")] = remaster_test::a8_font({two_tone_page()}, letters);
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_KOREAN), 1);
    const int one = remaster_text_wide_code(0x4E00);
    const int half = remaster_text_wide_code(0x534A);
    const int wide = remaster_text_wide_code(0x5E83);
    EXPECT_EQ(sov_native_text_glyph_width(one), 1);
    EXPECT_EQ(rows_of(sov_native_text_glyph(one)), (Rows{0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000,
                                                        0x8000, 0x8000, 0x8000, 0x8000, 0x8000}));
    EXPECT_EQ(sov_native_text_glyph_width(half), 12);
    EXPECT_EQ(rows_of(sov_native_text_glyph(half)), Rows{});  // mean 100 is under Korean's 115
    EXPECT_EQ(sov_native_text_glyph_width(wide), 16);
    // Columns over the full half are set, and the one straddling both halves by its mean (144).
    EXPECT_EQ(rows_of(sov_native_text_glyph(wide))[0], 0xFF80);
}

TEST_F(RemasterTextGlyphs, CacheHoldsAtMost8192Glyphs) {
    std::vector<FontLetter> letters;
    for (std::uint32_t i = 0; i <= 8192; ++i) letters.push_back({utf8(0x4E00 + i), 0, 0, 1, 1, 0, 13});
    files()[remaster_test::font_path("tw")] = remaster_test::a8_font({{1, 1, {255}}}, letters);
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_CHINESE_TRADITIONAL), 1);
    for (std::uint32_t i = 0; i < 8192; ++i) ASSERT_EQ(remaster_text_wide_code(0x4E00 + i), int(4096 + i));
    EXPECT_EQ(remaster_text_wide_code(0x4E00 + 8192), -1);
    EXPECT_EQ(remaster_text_wide_code(0x4E00 + 8191), 4096 + 8191);
    EXPECT_NE(sov_native_text_glyph(4096 + 8191), nullptr);
    EXPECT_EQ(sov_native_text_glyph(4096 + 8192), nullptr);
}

TEST_F(RemasterTextGlyphs, BreakClasses) {
    const struct {
        std::uint32_t c;
        int breaks;
    } cases[] = {
        {0x3001, 2},  // 、
        {0x300C, 1},  // 「
        {0x5C71, 3},  // a Han character
        {0xD55C, 0},  // a Hangul syllable
        {0x3131, 0},  // a Hangul jamo
        {0xFF21, 0},  // Ａ
        {0xFF10, 0},  // ０
        {'a', 0},
        {0x201C, 1},
        {0x2026, 2},
        {0x2E80, 3},
    };
    for (const auto& k : cases) EXPECT_EQ(remaster_text_char_breaks(k.c), k.breaks) << k.c;

    files()[remaster_test::font_path("jp")] =
        remaster_test::a8_font({{1, 1, {0}}}, {{"、", 0, 0, 1, 1, 0, 52}, {"「", 0, 0, 1, 1, 0, 52}});
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_JAPANESE), 1);
    const int comma = remaster_text_wide_code(0x3001);
    EXPECT_EQ(sov_native_text_breaks(comma), 2);
    EXPECT_EQ(sov_native_text_breaks(remaster_text_wide_code(0x300C)), 1);
    EXPECT_EQ(sov_native_text_breaks(comma + 2), 0);
    EXPECT_EQ(sov_native_text_breaks(256), 0);
}

TEST_F(RemasterTextGlyphs, UnreadableFontSaysSoOncePerLanguage) {
    // No Japanese font at all, and a Korean one without its pages.
    files()[remaster_test::font_path("kr")] = psb_test::write(psb_test::object({{"code", psb_test::object({})}})).bytes;
    const std::string jp = "[sov-native] The Remaster's font isn't readable: /edition/system/font/font_jp.psb.m\n";
    const std::string kr = "[sov-native] The Remaster's font isn't readable: /edition/system/font/font_kr.psb.m\n";
    const struct {
        int language;
        std::string said;
    } steps[] = {
        {SOV_REMASTER_TEXT_JAPANESE, jp},
        {SOV_REMASTER_TEXT_JAPANESE, ""},
        {SOV_REMASTER_TEXT_KOREAN, kr},
        {SOV_REMASTER_TEXT_JAPANESE, jp},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.language);
        ASSERT_EQ(remaster_text_open(step.language), 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(remaster_text_wide_code(0x5C71), -1);
        EXPECT_EQ(remaster_text_wide_code(0x5DDD), -1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), step.said);
    }
    // Latin languages have no edition font.
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_ENGLISH), 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(remaster_text_wide_code(0x5C71), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(RemasterTextGlyphs, NothingWithoutAnOpenContainer) {
    set_game_glyph('a', {0, 0, 0, 0, 0x6000, 0x1000, 0x7000, 0x9000, 0x7000}, 5);
    files()[remaster_test::font_path("jp")] = remaster_test::a8_font({two_tone_page()}, {{"全", 0, 0, 52, 52, 0, 52}});
    EXPECT_EQ(sov_native_text_in_use(), 0);
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_JAPANESE), 1);
    EXPECT_NE(sov_native_text_in_use(), 0);
    const int wide = remaster_text_wide_code(0x5168);
    ASSERT_EQ(wide, 4096);
    ASSERT_NE(sov_native_text_glyph(wide), nullptr);
    ASSERT_NE(sov_native_text_glyph(256), nullptr);
    EXPECT_EQ(remaster_text_open(SOV_REMASTER_TEXT_PS1), 0);
    EXPECT_EQ(sov_native_text_in_use(), 0);
    for (const int code : {wide, 256}) {
        EXPECT_EQ(sov_native_text_glyph(code), nullptr) << code;
        EXPECT_EQ(sov_native_text_glyph_width(code), 0) << code;
    }
}

}  // namespace
