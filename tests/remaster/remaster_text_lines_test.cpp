// HD text lines from a synthetic Latin font: line pictures and their sizes, game text turned into
// line-picture labels (checked by the atlas finding the expected label already loaded), the
// colour pairs read from VRAM, the buffer limits, alignment and the placed quad.
#include <string>

#include "remaster/remaster_gpu.h"
#include "remaster/remaster_text_glyphs.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/remaster_ui.h"
#include "remaster/remaster_ui_fixtures.h"
#include "ruze/gpu.h"

namespace {

using namespace ui_test;

// Serves both as the name the fixture's font is stored under and as the file that line pictures
// are requested from.
constexpr const char* kLatin = "system/font/font_us.psb.m";
// A label's colour prefix: a percent sign, then six hex digits of fill and six of shadow. A bar
// and the text follow.
constexpr const char* kWhiteOnBlack = "%FFFFFF000000";

// Handles one to three bytes, so code points up to 0xFFFF; 0x201D becomes E2 80 9D.
std::string utf8(std::uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | c >> 6), s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | c >> 12), s += char(0x80 | (c >> 6 & 0x3F)), s += char(0x80 | (c & 0x3F));
    }
    return s;
}

class TextLinesTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        // "B" is 141 wide, so a line of it is 144 HD pixels; "." is 1 wide for long lines.
        std::vector<Letter> letters = {{"A", 0, 0, 0, 2, 2, 10, 0}, {"B", 0, 0, 0, 2, 2, 141, 0},
                                       {".", 0, 0, 0, 2, 2, 1, 0},  {" ", 0, 0, 0, 2, 2, 5, 0}};
        // Exactly the letters needed by the short words that codes 0x14 to 0x1E spell out. A
        // letter missing here would make the whole line fail.
        for (const char* c : {"t", "h", "e", "y", "o", "u", "n", "d", "i", "s", "a", "'"}) letters.push_back({c, 0, 0, 0, 2, 2, 6, 0});
        for (std::uint32_t c : {0x201Du, 0x201Cu, 0x25CBu, 0x266Au, remaster_text_letter_code(1)})
            letters.push_back({utf8(c), 0, 0, 0, 2, 2, 7, 0});
        add_file(kLatin, font_file(letters, {{2, Bytes(4, 255)}}));
    }
    // 1 when measuring `text` made exactly the picture `label` (asking for it again loads nothing).
    bool places_as(const std::string& text, const std::string& label) {
        int left = -1, width = -1;
        // A null primitive asks for measuring alone, but the line's picture is still made, which
        // is what the check below builds on.
        if (sov_remaster_text_place(nullptr, text.c_str(), 0xFFFFFF, 0, 511, 0, 0, 0, &left, &width) != 1) return false;
        // Counted after the line is made, so any further upload comes from the request for the
        // expected label. A label loaded by an earlier case would pass as well, so labels within a
        // test must differ.
        const std::size_t uploads = renderer_.uploads.size();
        return sov_remaster_picture_ready(kLatin, label.c_str(), nullptr, nullptr) == 1 &&
               renderer_.uploads.size() == uploads;
    }
    int measure(const std::string& text) {
        return sov_remaster_text_place(nullptr, text.c_str(), 0xFFFFFF, 0, 511, 0, 0, 0, nullptr, nullptr);
    }
};

TEST_F(TextLinesTest, ALineIsMeasuredInPlayStationPixels) {
    SovRemasterLine line{};
    // The top byte of each colour is dropped: 0x12FFFFFF is written as FFFFFF and 0xAB000001 as
    // 000001.
    ASSERT_EQ(sov_remaster_line(1, "B", 0x12FFFFFF, 0xAB000001, &line), 0);
    EXPECT_STREQ(line.file, kLatin);
    EXPECT_STREQ(line.label, "%FFFFFF000001|B");
    // 144 HD pixels make 32 PlayStation pixels, a ratio of 4.5; the height of 55 comes to 12.2 and
    // is given as 12.
    EXPECT_EQ(std::vector<int>({line.hd_w, line.hd_h, line.w, line.h, line.ascent}),
              std::vector<int>({144, 55, 32, 12, 9}));
    SovRemasterLine japanese{};
    EXPECT_EQ(sov_remaster_line(5, "B", 0, 0, &japanese), 0) << "drawn through the fallback chain";
    EXPECT_STREQ(japanese.file, "system/font/font_jp.psb.m");
    EXPECT_EQ(sov_remaster_line(9, "A", 0, 0, &line), 0) << "unknown languages use the Latin font";
    EXPECT_STREQ(line.file, kLatin);

    EXPECT_EQ(sov_remaster_line(1, nullptr, 0, 0, &line), -1);
    EXPECT_EQ(sov_remaster_line(1, "", 0, 0, &line), -1);
    EXPECT_EQ(sov_remaster_line(1, "A", 0, 0, nullptr), -1);
    EXPECT_EQ(sov_remaster_line(1, "Z", 0, 0, &line), -1) << "a letter the font lacks";
    EXPECT_EQ(sov_remaster_line(1, std::string(306, '.').c_str(), 0, 0, &line), -1) << "label of 320 bytes";
    // The prefix of 13 characters and the bar take 14, so 305 dots give a label of 319, which with
    // its terminator fills 320 bytes. One more dot is refused.
    EXPECT_EQ(sov_remaster_line(1, std::string(305, '.').c_str(), 0, 0, &line), 0);
}

TEST_F(TextLinesTest, GameTextBecomesTheLabelOfItsUtf8Line) {
    const std::string w = kWhiteOnBlack;
    // Codes 0x08 to 0x0A become two, three and four spaces, and 0xA1 is "A" because 0xA1 - 0x60 =
    // 0x41. Literals are split after an escape since a following "A" would be taken as another hex
    // digit.
    const struct {
        std::string text, label;
    } cases[] = {
        {"AB", w + "|AB"},
        {"\x11" "A", w + "|\x01" "0A"},
        {"A\x08" "A\x09" "A\x0A", w + "|A  A   A    "},
        {"\x14\x15\x16\x17\x18\x1B\x1C\x1D\x1E", w + "| the youin to 's  and is  so it"},
        {"\x22" "A\x7F", w + "|" + utf8(0x201D) + "A" + utf8(0x201C)},
        {"\xA1\x80\xE0\xE5", w + "|A " + utf8(0x25CB) + utf8(0x266A)},
        {"\x19\x01", w + "|" + utf8(remaster_text_letter_code(1))},
    };
    for (const auto& c : cases) EXPECT_TRUE(places_as(c.text, c.label)) << c.label;
}

TEST_F(TextLinesTest, TextsWithoutAnHdFormAreLeftToTheGame) {
    // Includes codes cut short by the end of the text, such as 0x19 without its second byte, a
    // colour of 8 where 7 is the last, and "Z", which the font lacks. One such character gives up
    // the whole line.
    const char* const texts[] = {
        "", "A\x01" "A", "\x10\x08" "A", "\x19", "\x1F\x1F\x01", "\x1F\x20", "\x1F\x20\x01",
        "\x1A", "\xDF", "\xE6", "\xFF", "Z",
    };
    for (const char* t : texts) EXPECT_EQ(measure(t), 0) << testing::PrintToString(std::string(t));
    EXPECT_EQ(sov_remaster_text_place(nullptr, nullptr, 0, 0, 511, 0, 0, 0, nullptr, nullptr), 0);
    // Each character needs four free bytes of the 255.
    EXPECT_EQ(measure(std::string(252, '.')), 1);
    // After 252 characters just three of the 255 bytes are free, one too few for the 253rd.
    EXPECT_EQ(measure(std::string(253, '.')), 0);
}

TEST_F(TextLinesTest, ColourCodesAddTheEightPalettePairs) {
    // Palette row 508 from x 306: fill and shadow of colours 0 to 6, in 15-bit VRAM words.
    std::uint16_t row[14];
    // Distinct, non-zero words, so a pair read from the wrong column gives a different label.
    for (int i = 0; i < 14; ++i) row[i] = static_cast<std::uint16_t>(i + 1);
    sov_gpu_image_loaded(306, 508, 14, 1, row);
    std::string label = kWhiteOnBlack;
    char pair[16];
    for (int i = 0; i < 8; ++i) {
        // Eight pairs come from seven stored ones: the last repeats colour 6, at x 318 and 319.
        const int k = i < 6 ? i : 6;
        std::snprintf(pair, sizeof pair, "%06X%06X", sov_remaster_vram_colour(306 + 2 * k, 508),
                      sov_remaster_vram_colour(307 + 2 * k, 508));
        label += pair;
    }
    // The line's own prefix takes 13 characters, so the first two palette pairs start at 13 and
    // 25. Were they equal, a mix-up of pairs could go unnoticed.
    EXPECT_NE(label.substr(13, 12), label.substr(25, 12)) << "distinct fixture colours";
    // Index 0 is the line's own pair and the palette's follow it, so the game's colour 7 is
    // written as 8.
    label += "|\x01" "8A";
    ASSERT_EQ(sov_remaster_text_place(nullptr, "\x10\x07" "A", 0xFFFFFF, 0, 508, 0, 0, 0, nullptr, nullptr), 1);
    const std::size_t uploads = renderer_.uploads.size();
    EXPECT_EQ(sov_remaster_picture_ready(kLatin, label.c_str(), nullptr, nullptr), 1);
    EXPECT_EQ(renderer_.uploads.size(), uploads);
}

TEST_F(TextLinesTest, AlignmentMovesTheLeftEdgeAndThePictureReplacesThePrimitive) {
    // "B" is 32 wide: alignment 1 ends the line at x, 100 - 32 = 68, and 2 centres it, 100 - 16 =
    // 84.
    const struct {
        int align, left;
    } cases[] = {{0, 100}, {1, 68}, {2, 84}};
    for (const auto& c : cases) {
        int left = 0, width = 0;
        ASSERT_EQ(sov_remaster_text_place(nullptr, "B", 0xFFFFFF, 0, 511, 100, 50, c.align, &left, &width), 1);
        EXPECT_EQ(std::vector<int>({left, width}), std::vector<int>({c.left, 32})) << c.align;
    }
    EXPECT_TRUE(renderer_.quads.empty()) << "measuring draws nothing";

    // The primitive's own position and size, 16,16 and 8 by 12, differ from the line's, so the
    // quad below shows that they are replaced.
    std::uint32_t prim[4] = {0x64808080u, 0x00100010u, 0x7FFF0000u, 0x000C0008u};
    ASSERT_EQ(sov_remaster_text_place(prim, "B", 0xFFFFFF, 0, 511, 100, 50, 1, nullptr, nullptr), 1);
    // The low two bits of the primitive's code are carried over into the new one; for 0x64 they
    // are zero.
    EXPECT_EQ(prim[0] >> 24, 28u + (0x64u & 3));
    std::vector<std::uint64_t> entries(prim, prim + 4);
    DispatchPackets(entries.data(), 4);
    ASSERT_EQ(renderer_.quads.size(), 1u);
    // Corners run top left, top right, bottom left, bottom right. The given y of 50 is the
    // baseline: the top is 50 - 9 = 41 by the ascent, the bottom 41 + 12 = 53.
    EXPECT_EQ(std::vector<int>(renderer_.quads[0].xy, renderer_.quads[0].xy + 8),
              std::vector<int>({68, 41, 100, 41, 68, 53, 100, 53}));
}

}  // namespace
