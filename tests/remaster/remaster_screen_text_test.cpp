// The game's texts on the HD screens and in the message windows: screen and menu texts in the menu
// palettes, advances in ninths of a pixel with words anchored to the game's pen, the glyph record
// following re-typesetting, clearing and scrolling, and each finished line becoming one picture.
#include <string>

#include "gpu/draw_hooks.h"
#include "remaster/remaster.h"
#include "remaster/remaster_dialog_text.h"
#include "remaster/remaster_gpu.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens_fixtures.h"
#include "remaster/remaster_text_lines.h"

namespace {

using namespace screens_test;

constexpr const char* kLatin = "system/font/font_us.psb.m";
// A palette is addressed in steps of 16 pixels across, with the row from bit 6 up: 20 | 500 << 6 =
// 0x7D14.
constexpr int kClut = (320 / 16) | (500 << 6);  // palette at (320, 500)

// Two neighbouring palette entries as twelve hex digits, the form in which a text picture's label
// carries a colour. Tests build the expected label with it and so prove which palette was read.
std::string pair_at(int x, int y) {
    char s[16];
    std::snprintf(s, sizeof s, "%06X%06X", sov_remaster_vram_colour(x, y), sov_remaster_vram_colour(x + 1, y));
    return s;
}

class ScreenTextTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // "A" is 10 HD pixels wide, "B" 12, a space 5; "A" alone makes a 55-row picture.
        add_file(kLatin, font_file({{"A", 0, 0, 0, 2, 2, 10, 0}, {"B", 0, 0, 0, 2, 2, 12, 0}, {" ", 0, 0, 0, 2, 2, 5, 0}},
                                   {{2, Bytes(4, 255)}}));
        add_file("message_window.psb.m", picture_file({sparse("wide_3line", 1384, 260), sparse("forwardpage_on", 36, 27)}));
        add_file("micon_en.psb.m", menu_icons());
        add_file("system/image/shop_win.psb.m", picture_file({sparse("shop_win", 64, 64)}));
        std::uint16_t colours[16];
        // Puts i + 1 into each of the three 5-bit channels, so the 16 greys all differ and a label
        // made from the wrong entry can't match.
        for (int i = 0; i < 16; ++i) colours[i] = static_cast<std::uint16_t>(0x421 * (i + 1) & 0x7FFF);
        // The row at x = 320 is the message window's palette, the two at x = 306 are the menu's.
        // They must be loaded before any text is drawn, because the colours become part of the
        // labels.
        for (int row : {500, 508, 511}) sov_gpu_image_loaded(row == 500 ? 320 : 306, row, 16, 1, colours);
        sov_remaster_dialog_text_reset();
    }
    void TearDown() override {
        // Ended here for every test, so that a screen left on by a failed assertion doesn't reach
        // the next one.
        sov_remaster_menu_end();
        sov_remaster_shop_end();
        sov_remaster_dialog_text_reset();
        ScreensTest::TearDown();
    }
    // 1 when `label` of the Latin font is already in the atlas (asking for it loads nothing).
    bool made(const std::string& label) {
        // The count is taken before asking, because the request itself may build the picture. One
        // made only now would be ready too, but would add an upload and so answer false.
        const std::size_t uploads = renderer_.uploads.size();
        return sov_remaster_picture_ready(kLatin, label.c_str(), nullptr, nullptr) == 1 &&
               renderer_.uploads.size() == uploads;
    }
    // Records `text` in window 0, one glyph every `step` pixels of the game's pen from `x0`.
    void glyphs(int line, const std::string& text, int x0, int step, int colour = 0) {
        for (std::size_t i = 0; i < text.size(); ++i)
            sov_draw_text_window_glyph(0, line, x0 + step * static_cast<int>(i), text[i], colour);
    }
};

TEST_F(ScreenTextTest, ScreenAndMenuTextsTakeTheMenuPalettesWhileTheirScreenIsOn) {
    int left = -1, width = -1;
    EXPECT_EQ(sov_draw_text_hd(), 0);
    EXPECT_EQ(sov_draw_text(nullptr, "A", 0, 10, 20, 0, &left, &width), 0) << "no HD screen";
    EXPECT_EQ(sov_draw_menu_text(nullptr, "A", 0, 10, 20, 0, &left, &width), 0) << "no HD ring menu";
    // A refused draw must leave both outputs alone, since the caller then goes on with the game's
    // own text.
    EXPECT_EQ(std::vector<int>({left, width}), std::vector<int>({-1, -1}));

    ASSERT_EQ(sov_remaster_shop_begin(), 1);
    EXPECT_EQ(sov_draw_text_hd(), 1);
    EXPECT_EQ(sov_draw_menu_text(nullptr, "A", 0, 10, 20, 0, nullptr, nullptr), 0) << "the shop is no ring menu";
    sov_remaster_menu_begin();
    ASSERT_EQ(sov_remaster_menu_hd(), 1);
    const struct {
        int colour, palette_x, row;
    } cases[] = {{0, 306, 511}, {3, 312, 511}, {7, 318, 511}, {8, 306, 508}, {14, 318, 508}};
    // Each colour takes a pair of entries: colour 3 starts at 306 + 2 * 3 = 312, and colours from
    // 8 up start again in row 508, so 14 is at 306 + 2 * 6 = 318. Colour 7 shares the last pair at
    // 318 instead of moving on to 320.
    for (const auto& c : cases) {
        for (auto* draw : {sov_draw_text, sov_draw_menu_text}) {
            ASSERT_EQ(draw(nullptr, "A", c.colour, 10, 20, 0, &left, &width), 1) << c.colour;
            EXPECT_TRUE(made("%" + pair_at(c.palette_x, c.row) + "|A")) << c.colour;
            // "A" is 10 HD pixels wide, which is 2.2 of the game's pixels at 4.5 each; the width
            // is rounded up to 3 so that the text isn't cut.
            EXPECT_EQ(std::vector<int>({left, width}), std::vector<int>({10, 3})) << c.colour;
        }
    }
    EXPECT_EQ(sov_draw_text(nullptr, "A", 16, 10, 20, 0, &left, &width), 0);
    EXPECT_EQ(sov_draw_menu_text(nullptr, "A", 16, 10, 20, 0, &left, &width), 0);
}

TEST_F(ScreenTextTest, AdvancesFollowTheHdWidthsAndAnchorEachWordToTheGamesPen) {
    // One "A" (10 HD pixels, 20 ninths) recorded at pen 0.
    sov_draw_text_window_glyph(0, 0, 0, 'A', 0);
    // One game pixel is 9 ninths and one HD pixel 2. The result is the rounded end of the new
    // letter less the game's pen: at pen 3 the letter starts at the recorded end of 20, ends at 40
    // ninths, which rounds to 4, and so advances by 1. The last argument, 7, is the game's own
    // advance and comes back whenever there is no HD form.
    const struct {
        int window, line, x, code, expected;
        const char* why;
    } cases[] = {
        {0, 1, 0, 'A', 2, "(0 + 20) ninths round to 2"},
        {0, 0, 3, 'A', 1, "re-anchored from 27 to 20 ninths: 4.4 - 3"},
        {0, 0, 5, 'A', 2, "45 is over 18 ninths from 20: kept, 7.2 - 5"},
        {0, 0, -4, 'A', 2, "a negative pen starts at 0"},
        {0, 9, 3, 'A', 2, "no such line: from 0, at least 1... 2 - 0"},
        {0, 0, 0x80, 0x80, 7, "the wide space keeps the game's width"},
        {4, 0, 0, 'A', 7, "no such window"},
        {0, 0, 0, 0x01, 7, "a code without a character"},
        {0, 0, 0, 'Z', 7, "a letter the font lacks"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sov_draw_text_window_advance(c.window, c.line, c.x, c.code, 7), c.expected) << c.why;

    sov_draw_text_window_glyph(0, 0, 2, ' ', 0);
    // From the pen's 27 ninths the letter ends at 47, or 5.2, and the advance is 2. Joining it to
    // the first "A" at 20 would give 1, so the space is what starts a new word at the game's pen.
    EXPECT_EQ(sov_draw_text_window_advance(0, 0, 3, 'A', 7), 2) << "a space before the pen keeps it";
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_DIALOG, 0);
    EXPECT_EQ(sov_draw_text_window_advance(0, 1, 0, 'A', 7), 7) << "HD dialog art off";
}

TEST_F(ScreenTextTest, TheRecordFollowsRetypesettingClearingAndScrolling) {
    glyphs(0, "AAA", 0, 5);
    // The line held pens 0, 5 and 10. Writing at 5 again means the game is setting the line anew
    // from there, so the glyphs at 5 and 10 both go before "B" is added.
    sov_draw_text_window_glyph(0, 0, 5, 'B', 0);
    EXPECT_EQ(sov_remaster_dialog_text_glyphs(0, 0), 2) << "the glyphs from pen 5 on were replaced";
    glyphs(1, "AB", 0, 3);
    sov_draw_text_window_scroll(0);
    EXPECT_EQ(std::vector<int>({sov_remaster_dialog_text_glyphs(0, 0), sov_remaster_dialog_text_glyphs(0, 1)}),
              std::vector<int>({2, 0}));
    sov_draw_text_window_clear(0);
    // Scrolling after the clear would bring up any line that the clear had missed.
    sov_draw_text_window_scroll(0);
    for (int line = 0; line < 8; ++line) EXPECT_EQ(sov_remaster_dialog_text_glyphs(0, line), 0) << line;
    for (int bad : {-1, 4}) {
        sov_draw_text_window_glyph(bad, 0, 0, 'A', 0);
        sov_draw_text_window_clear(bad);
        sov_draw_text_window_scroll(bad);
    }
    sov_draw_text_window_glyph(0, 8, 0, 'A', 0);
    sov_draw_text_window_glyph(0, 0, -1, 'A', 0);
    EXPECT_EQ(sov_remaster_dialog_text_glyphs(0, 0), 0);
}

TEST_F(ScreenTextTest, AFinishedLineBecomesOneLabelledPicture) {
    // "AB A": the second word in colour 2 at pen 6, i.e. 27 HD pixels.
    glyphs(0, "AB", 0, 2);
    sov_draw_text_window_glyph(0, 0, 4, ' ', 0);
    sov_draw_text_window_glyph(0, 0, 6, 'A', 2);
    // Three sprites for four glyphs, because the game draws none for the space.
    std::vector<std::uint32_t> words = sprite_run(3);
    const int area[4] = {10, 50, 100, 12};
    sov_draw_text_window_line(words.data(), 4, 16, 3, 0, 0, kClut, area, 100, 50);
    // Pairs 0 to 2 at palette entries 2, 4 and 6; the word ends at 37, padded to 42 + 3 = 45.
    const std::string label = "%" + pair_at(322, 500) + pair_at(324, 500) + pair_at(326, 500) +
                              "|AB\x02" "27;\x01" "2A\x02" "42;";
    ASSERT_TRUE(made(label));
    // The first sprite now draws the whole line, so the others are blanked; left alone they would
    // show the game's glyphs on top of it.
    EXPECT_TRUE(is_blank(&words[4]));
    EXPECT_TRUE(is_blank(&words[8]));
    const std::vector<Quad> quads = draw(nth_sprite(words, 0));
    ASSERT_EQ(quads.size(), 1u);
    // 45 x 55 HD pixels on a 100-unit line 100 pixels wide: 10 x 12.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({10, 50, 20, 50, 10, 62, 20, 62}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kLatin, label.c_str(), {0, 0, 45, 55}));
    EXPECT_EQ(quads[0].rgba, 0x808080FFu);
}

TEST_F(ScreenTextTest, ALineAboveTheClipShowsOnlyItsVisibleRows) {
    glyphs(0, "A", 0, 1);
    const int area[4] = {10, 50, 100, 12};
    const struct {
        int clip_top;
        std::vector<int> corners, part;
    } cases[] = {
        {56, {10, 56, 30, 56, 10, 62, 30, 62}, {0, 27, 18, 28}},  // 6 rows of 12 hidden: 27 of 55 HD rows
        {40, {10, 50, 30, 50, 10, 62, 30, 62}, {0, 0, 18, 55}},   // the clip lies above the line
    };
    // "A" ends at 10, padded to 15 + 3 = 18 HD pixels: 20 pixels on a 20-unit line 100 wide.
    const std::string label = "%" + pair_at(322, 500) + "|A\x02" "15;";
    for (const auto& c : cases) {
        std::vector<std::uint32_t> words = sprite_run(1);
        sov_draw_text_window_line(words.data(), 4, 16, 1, 0, 0, kClut, area, 20, c.clip_top);
        const std::vector<Quad> quads = draw(nth_sprite(words, 0));
        ASSERT_EQ(quads.size(), 1u) << c.clip_top;
        EXPECT_EQ(corners(quads[0]), c.corners) << c.clip_top;
        EXPECT_EQ(uvs(quads[0]), atlas_uv(kLatin, label.c_str(), c.part)) << c.clip_top;
    }
    std::vector<std::uint32_t> words = sprite_run(2);
    // The line covers rows 50 to 61, so a clip starting at 62 hides it all. Both sprites are
    // blanked, or the game's glyphs would show above the window.
    sov_draw_text_window_line(words.data(), 4, 16, 2, 0, 0, kClut, area, 20, 62);
    EXPECT_TRUE(is_blank(&words[0])) << "wholly above the clip";
    EXPECT_TRUE(is_blank(&words[4]));
}

TEST_F(ScreenTextTest, LinesWithoutAnHdFormKeepThePlayStationGlyphs) {
    const std::vector<std::uint32_t> original = sprite_run(2);
    const int area[4] = {10, 50, 100, 12};
    // Starts from a fresh copy each time, because a line that does turn HD rewrites its sprites.
    // True means that not a single word changed.
    auto untouched = [&](int line, int span, const int* a) {
        std::vector<std::uint32_t> words = original;
        sov_draw_text_window_line(words.data(), 4, 16, 2, 0, line, kClut, a, span, 0);
        return words == original;
    };
    EXPECT_TRUE(untouched(0, 100, area)) << "an empty line";
    glyphs(1, "  ", 0, 2);
    EXPECT_TRUE(untouched(1, 100, area)) << "spaces only";
    glyphs(2, "A", 0, 1);
    // One such glyph sends the whole line back, even though its "A" has an HD form, so a line
    // never mixes the two kinds of letters.
    sov_draw_text_window_glyph(0, 2, 3, 0x01, 0);
    EXPECT_TRUE(untouched(2, 100, area)) << "a glyph without a character";
    glyphs(3, "A", 0, 1);
    EXPECT_TRUE(untouched(3, 0, area)) << "no span";
    EXPECT_TRUE(untouched(3, 100, nullptr)) << "no area";
    const int flat[4] = {10, 50, 100, 0};
    EXPECT_TRUE(untouched(3, 100, flat)) << "no height";
    // A 129th glyph to the right of a full line sends it back to the PlayStation glyphs.
    for (int x = 0; x < 128; ++x) sov_draw_text_window_glyph(0, 4, x, 'A', 0);
    EXPECT_FALSE(untouched(4, 100, area)) << "128 glyphs still draw in HD";
    // Pen 200 lies to the right of every recorded glyph, so this one replaces nothing. The count
    // stays at 128, yet the line is remembered as too long, since drawing it in HD would lose its
    // last letter.
    sov_draw_text_window_glyph(0, 4, 200, 'A', 0);
    EXPECT_EQ(sov_remaster_dialog_text_glyphs(0, 4), 128);
    EXPECT_TRUE(untouched(4, 100, area)) << "the 129th glyph";
}

}  // namespace
