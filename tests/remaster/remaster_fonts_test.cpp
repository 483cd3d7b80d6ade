// HD fonts and text pictures from synthetic A8 fonts: line pictures byte for byte, their label
// rules, pen moves and colour pairs, the fallback chain, widths, box text and the font cache.
#include <cstdint>
#include <limits>

#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_fixtures.h"

namespace {

using namespace ui_test;

constexpr const char* kLatin = "system/font/font_us.psb.m";
constexpr const char* kJapanese = "system/font/font_jp.psb.m";
constexpr const char* kBlueOverGreen = "%0000FF00FF00";
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// One 4 x 4 letter "A" (advance 10, baseline 2 below its top), full coverage but for its
// bottom-right texel at 128.
Bytes latin_font(const std::vector<Letter>& more = {}) {
    Bytes sheet(16, 255);
    sheet[15] = 128;
    std::vector<Letter> letters = {{"A", 0, 0, 0, 4, 4, 10, 2}};
    letters.insert(letters.end(), more.begin(), more.end());
    return font_file(letters, {{4, sheet}});
}

class FontsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        add_file(kLatin, latin_font());
        add_file(kJapanese, font_file({{"\xE3\x81\x82", 0, 0, 0, 2, 2, 30, 0}}, {{2, Bytes(4, 200)}}));
    }
    // The uploaded buffer of a picture, or nullptr when it can't be had.
    const Upload* picture(const char* file, const std::string& label, int* w = nullptr) {
        int pw = 0, ph = 0;
        // A picture can be ready without a new upload. The count tells, as the last upload would
        // then belong to some other picture.
        const std::size_t before = renderer_.uploads.size();
        if (sov_remaster_picture_ready(file, label.c_str(), &pw, &ph) != 1) return nullptr;
        if (w != nullptr) *w = pw;
        return renderer_.uploads.size() > before ? &renderer_.uploads.back() : nullptr;
    }
};

std::vector<int> bytes_at(const Upload& u, int x, int y) {
    // An upload has a border of 8 pixels on each side, hence 29 x 71 for a picture of 13 x 55; x
    // and y count from the picture itself.
    const std::uint8_t* p = pixel(u, x + 8, y + 8);
    return {p[0], p[1], p[2], p[3]};
}

// The letter covers 0 to 3 across and 40 to 43 down. Its shadow lies 3 to the right and 3 below,
// and the width is the advance 10 plus that 3. At 3, 43 both meet: the shadow keeps 160 * 127 /
// 255 = 79, and with the fill's 128 the alpha is 207.
TEST_F(FontsTest, ALinePictureHasItsShadowAndFillBlendedAndPremultiplied) {
    int w = 0, h = 0;
    ASSERT_EQ(sov_remaster_picture_ready(kLatin, (std::string(kBlueOverGreen) + "|A").c_str(), &w, &h), 1);
    EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({13, 55}));
    const Upload& u = renderer_.uploads.back();
    EXPECT_EQ(std::vector<int>({u.w, u.h}), std::vector<int>({29, 71}));
    EXPECT_EQ(bytes_at(u, 0, 40), std::vector<int>({255, 0, 0, 255})) << "fill: blue in byte 0";
    EXPECT_EQ(bytes_at(u, 5, 45), std::vector<int>({0, 160, 0, 160})) << "shadow at +3, coverage 160/255";
    // Fill texel at 128 over the shadow's 160.
    EXPECT_EQ(bytes_at(u, 3, 43), std::vector<int>({127, 79, 0, 207}));
    EXPECT_EQ(bytes_at(u, 4, 40), std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(bytes_at(u, 3, 39), std::vector<int>({0, 0, 0, 0}));
}

TEST_F(FontsTest, LineLabelsOutsideTheirFormGiveNoPicture) {
    // Eleven colour pairs of 12 digits; cutting the last 12 leaves ten, which is still accepted.
    const std::string eleven = std::string("%") + [] {
        std::string s;
        for (int i = 0; i < 11; ++i) s += "0000FF00FF00";
        return s;
    }();
    // A pen move to 2029 gives a width of 2029 + 3 = 2032, or 2048 with the border, and passes; a
    // letter after it would need 2042. The control byte and its digits are separate literals
    // because a hex escape would swallow the digits.
    const struct {
        std::string label;
        int ready;
    } cases[] = {
        {std::string(kBlueOverGreen) + "|", 0},
        {std::string(kBlueOverGreen) + "F|A", 0},
        {"%|A", 0},
        {eleven + "|A", 0},
        {eleven.substr(0, eleven.size() - 12) + "|A", 1},
        {kBlueOverGreen, 0},
        {"%0000FG00FF00|A", 0},
        {std::string(kBlueOverGreen) + "|AB", 0},
        {std::string(kBlueOverGreen) + "|\x02" "2029;", 1},
        {std::string(kBlueOverGreen) + "|\x02" "2029;A", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sov_remaster_picture_ready(kLatin, c.label.c_str(), nullptr, nullptr), c.ready) << c.label;
    }
}

TEST_F(FontsTest, PenMovesAndColourPairs) {
    // Byte 2 sets the pen to an absolute place, and the width is the furthest place reached plus
    // 3: 20 + 10 + 3 = 33 for the first text. Going back to 3 after a letter still gives 13. A
    // move to 2048 is not followed, so that letter starts at 0.
    const struct {
        std::string text;
        int w;
    } moves[] = {
        {"A\x02" "20;A", 33}, {"A\x02" "0A", 13}, {"\x02" "2048;A", 13}, {"\x02" "5A", 18}, {"A\x02" "3", 13},
    };
    for (const auto& m : moves) {
        int w = 0, h = 0;
        const std::string label = std::string(kBlueOverGreen) + "|" + m.text;
        ASSERT_EQ(sov_remaster_picture_ready(kLatin, label.c_str(), &w, &h), 1) << m.text;
        EXPECT_EQ(w, m.w) << m.text;
    }
    // The second pair has a red fill. Since 5 modulo 2 is 1, a number that wrapped round would
    // give red; the expected blue shows that a number out of range falls back to pair 0.
    const std::string pairs = std::string(kBlueOverGreen) + "FF000000FF00";
    const Upload* plain = picture(kLatin, pairs + "|A");
    const Upload* fifth = picture(kLatin, pairs + "|\x01" "5A");
    const Upload* second = picture(kLatin, pairs + "|\x01" "1A");
    ASSERT_TRUE(plain && fifth && second);
    EXPECT_EQ(fifth->pixels, plain->pixels) << "pair 5 of 2 is pair 0";
    EXPECT_EQ(bytes_at(*second, 0, 40), std::vector<int>({0, 0, 255, 255})) << "pair 1 fills red";
}

TEST_F(FontsTest, LettersFallBackToTheJapaneseFontAndWidthsAreCached) {
    int w = 0, h = 0;
    ASSERT_EQ(sov_remaster_picture_ready(kLatin, (std::string(kBlueOverGreen) + "|A\xE3\x81\x82").c_str(), &w, &h), 1);
    EXPECT_EQ(w, 43);
    EXPECT_EQ(sov_remaster_picture_ready(kLatin, (std::string(kBlueOverGreen) + "|A\xE3\x81\x83").c_str(), &w, &h), 0)
        << "a letter missing everywhere";

    constexpr const char* kAbsent = "system/font/font_xx.psb.m";
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 'A'), 10) << "Latin fallback";
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 0x3042), 30) << "Japanese fallback";
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 0), 0);
    EXPECT_EQ(sov_remaster_font_width(nullptr, 'A'), 0);
    // The first 'Q' costs one read and its 0 is remembered, and 'A' was measured above. 0x3043 is
    // not below 592, so its two calls read again each time: 1 + 2 = 3.
    const int reads = reads_of(kAbsent);
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 'Q'), 0);
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 'Q'), 0);
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 'A'), 10);
    EXPECT_EQ(reads_of(kAbsent), reads + 1) << "below 592 each code point is measured once";
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 0x3043), 0);
    EXPECT_EQ(sov_remaster_font_width(kAbsent, 0x3043), 0);
    EXPECT_EQ(reads_of(kAbsent), reads + 3);
}

TEST_F(FontsTest, ALetterIsInsideItsSheetAcrossThe64BitRange) {
    // The Latin sheet is 4 bytes wide and 4 rows high.
    const struct {
        // The first case is the sheet's last byte. The kMax cases catch a bounds test that adds
        // first: kMax + 1 does not fit in 64 bits and could pass as a small number.
        std::int64_t x, y, w, h;
        bool valid;
    } cases[] = {
        {3, 3, 1, 1, true},      {3, 0, 2, 1, false},    {0, 3, 1, 2, false},    {kMax, 0, 1, 1, false},
        {1, 0, kMax, 1, false},  {0, kMax, 1, 1, false}, {0, 1, 1, kMax, false}, {kMax, kMax, kMax, kMax, false},
    };
    for (const auto& c : cases) {
        // Fonts stay cached, so without this reset a later case could be measured with the letter
        // of an earlier one.
        sov_remaster_ui_reset();
        add_file(kLatin, latin_font({{"Q", 0, c.x, c.y, c.w, c.h, 7, 0}}));
        const std::string at = std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) + "x" +
                               std::to_string(c.h);
        EXPECT_EQ(sov_remaster_font_width(kLatin, 'Q'), c.valid ? 7 : 0) << at;
        EXPECT_EQ(sov_remaster_picture_ready(kLatin, (std::string(kBlueOverGreen) + "|AQ").c_str(), nullptr, nullptr),
                  c.valid ? 1 : 0)
            << at;
    }
}

TEST_F(FontsTest, ALineWhosePenLeavesThe64BitRangeGetsNoPicture) {
    add_file(kLatin, latin_font({{"M", 0, 0, 0, 4, 4, kMax, 2}, {"N", 0, 0, 0, 4, 4, kMin, 2}}));
    // 10 + kMax overflows and so does adding kMin twice; M alone fits the range but is far too
    // wide. A negative pen is allowed: AN reaches 10 at most and is 13 wide, and after N the move
    // to 5 gives 5 + 10 + 3 = 18.
    const struct {
        const char* text;
        int w;  // 0: no picture
    } cases[] = {
        {"AM", 0}, {"M", 0}, {"ANN", 0}, {"AN", 13}, {"N\x02" "5;A", 18},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        const std::string label = std::string(kBlueOverGreen) + "|" + c.text;
        EXPECT_EQ(sov_remaster_picture_ready(kLatin, label.c_str(), &w, &h), c.w != 0 ? 1 : 0) << c.text;
        if (c.w != 0) EXPECT_EQ(w, c.w) << c.text;
    }
}

TEST_F(FontsTest, ALetterWhoseBaselineIsFarOutsideThePictureDrawsNothing) {
    add_file(kLatin, latin_font({{"B", 0, 0, 0, 4, 4, 10, kMax}, {"C", 0, 0, 0, 4, 4, 10, kMin}}));
    // B and C still advance the pen by 10, so the picture to compare with is the letter A and a
    // move to 20; all three are 23 wide.
    const Upload* alone = picture(kLatin, std::string(kBlueOverGreen) + "|A\x02" "20;");
    ASSERT_NE(alone, nullptr);
    const std::vector<std::uint8_t> want = alone->pixels;
    for (const char* text : {"AB", "AC"}) {
        const Upload* got = picture(kLatin, std::string(kBlueOverGreen) + "|" + text);
        ASSERT_NE(got, nullptr) << text;
        EXPECT_EQ(got->pixels, want) << text;
    }
}

TEST_F(FontsTest, AFifthFontEvictsTheLeastRecentlyUsed) {
    const auto name = [](int i) { return "system/font/font_" + std::to_string(i) + ".psb.m"; };
    for (int i = 1; i <= 4; ++i) add_file(name(i), latin_font());
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(sov_remaster_font_width(name(i).c_str(), 'A'), 10);
    // Cached now: 1, 2, 3 and the Latin font.
    EXPECT_EQ(sov_remaster_font_width(name(4).c_str(), 'A'), 10);
    // Font 4 pushed out font 1, and reading 1 back pushes out 2, by then the oldest. So 3 is still
    // there after one read, while 2 has to be read a second time.
    EXPECT_EQ(sov_remaster_font_width(name(1).c_str(), 'A'), 10);
    EXPECT_EQ(reads_of(name(1)), 2) << "font 1 was the least recent";
    EXPECT_EQ(sov_remaster_font_width(name(3).c_str(), 'A'), 10);
    EXPECT_EQ(reads_of(name(3)), 1);
    EXPECT_EQ(sov_remaster_font_width(name(2).c_str(), 'A'), 10);
    EXPECT_EQ(reads_of(name(2)), 2);
}

TEST_F(FontsTest, BoxTextIsScaledAndCentredFromTheFilesLetters) {
    Bytes sheet(16 * 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 16; ++x) sheet[std::size_t(y * 16 + x)] = std::uint8_t(1 + x + y * 16);
    }
    constexpr const char* kFile = "system/image/letters.psb.m";
    add_file(kFile, font_file({{"1", 0, 0, 0, 4, 8, 0, 0}, {"2", 0, 4, 0, 6, 10, 0, 0}}, {{16, sheet}}));
    const auto grey = [](int coverage) { return std::vector<int>({216 * coverage / 255, 216 * coverage / 255, 216 * coverage / 255, coverage}); };

    // The text is 4 + 1 + 6 = 11 wide and 10 high, so centred in a box of 40 x 20 it starts at 14,
    // 5. The letters share their bottom row, which puts the top of the 8-high letter 1 at 7.
    int w = 0;
    const Upload* same = picture(kFile, "12|40|20|10", &w);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(std::vector<int>({same->w, same->h}), std::vector<int>({56, 36}));
    EXPECT_EQ(bytes_at(*same, 14, 7), grey(1)) << "letter 1's top-left";
    EXPECT_EQ(bytes_at(*same, 17, 14), grey(1 + 3 + 7 * 16)) << "its bottom-right, on the shared bottom row";
    EXPECT_EQ(bytes_at(*same, 19, 5), grey(1 + 4)) << "letter 2 after a gap of 1";
    EXPECT_EQ(bytes_at(*same, 18, 10), grey(0));

    // At twice the size the line starts at (40 - 20) / 2 = 10, and letter 1, now 16 high, at 14.
    // Its pixel 3, 5 comes from texel 3 / 2, 5 / 2, which is 1, 2.
    const Upload* big = picture(kFile, "12|40|40|20");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(bytes_at(*big, 8 + 3, 14 + 5), grey(1 + 1 + 2 * 16)) << "nearest neighbour at twice the size";

    // Refused in turn for a letter the file lacks, a width that comes to 2049 with its border, a
    // letter size of 0, a box height of 0 and a missing field.
    for (const char* label : {"13|40|20|10", "12|2033|20|10", "12|40|20|0", "12|40|0|10", "12|40|20"}) {
        EXPECT_EQ(sov_remaster_picture_ready(kFile, label, nullptr, nullptr), 0) << label;
    }
}

}  // namespace
