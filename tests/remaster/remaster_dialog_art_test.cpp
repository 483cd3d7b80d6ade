// The field's windows in HD: the message-window variant chosen by width and lines, nine-slice bands
// with shrunken corners, the prompt's fallback, the shop's frames and arrows while it is open in HD,
// and the encyclopedia's book, pictures and words on wide screens only.
#include <cstring>

#include "gpu/draw_hooks.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"
#include "remaster/remaster_screens_fixtures.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/revised_text_files.h"

namespace {

using namespace screens_test;

// The file name that the fixture stores the art under and that `atlas_uv` looks it up by. The code
// under test has to ask for this same name, so the string can't change here alone.
constexpr const char* kMessage = "message_window.psb.m";
constexpr const char* kShop = "system/image/shop_win.psb.m";

// Serves one message file with four frames and two prompt pictures. The tests rely on what it
// leaves out as much as on what it holds: adding "wide_5line", "narrow_1line" or
// "forwardpage_push" would remove the fallback cases below.
class DialogArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        add_file(kMessage, picture_file({sparse("wide_2line", 1384, 200), sparse("wide_3line", 1384, 260),
                                         sparse("narrow_2line", 1240, 200), sparse("exlarge_1line", 1532, 120),
                                         sparse("forwardpage_on", 36, 27), sparse("forwardpage_off", 45, 45)}));
    }
    // The HD picture a window frame was drawn from, by its top-left corner cell.
    void expect_frame(int window_w, int window_h, const char* label, int hd_w) {
        // The box drawn stays at (10, 20), 300 x 60, whatever the window's size is, so the
        // window's size alone picks the picture. Quads 0 and 2 are the left and right corners of
        // the top band. The right one starts 45 HD pixels before the picture's right edge, which
        // is how `hd_w` tells variants apart. A failed `ASSERT_EQ` leaves only this helper, and
        // the calling test goes on.
        std::vector<std::uint32_t> words = sprite_run(3);
        sov_remaster_text_window_frame(words.data(), 4, 16, 3, 10, 20, 300, 60, window_w, window_h);
        const std::vector<Quad> quads = draw(nth_sprite(words, 0));
        ASSERT_EQ(quads.size(), 3u) << label;
        EXPECT_EQ(uvs(quads[0]), atlas_uv(kMessage, label, {0, 0, 45, 45})) << label;
        EXPECT_EQ(uvs(quads[2]), atlas_uv(kMessage, label, {hd_w - 45, 0, 45, 45})) << label;
    }
};

// The numbers beside the cases are the window's width times 9, set against the HD width times 2,
// since one game pixel is 4.5 HD pixels. For 300 that is 2,700, which is 68 from 1384 x 2 and 220
// from 1240 x 2. Heights of 20, 40 and 100 count as one, two and five lines.
TEST_F(DialogArtTest, TheVariantFollowsTheWindowsWidthAndLines) {
    ASSERT_EQ(sov_remaster_dialog_ready(), 1);
    expect_frame(300, 40, "wide_2line", 1384);     // 2,700: nearer 2,768 than 2,480
    expect_frame(276, 40, "narrow_2line", 1240);   // 2,484
    expect_frame(340, 20, "exlarge_1line", 1532);  // 3,060: one line, nearest 3,064
    expect_frame(340, 40, "wide_2line", 1384);     // two lines never take the one-line variant
    expect_frame(300, 100, "wide_3line", 1384);    // "wide_5line" is missing
    // The width picks the name before the picture is looked for. 276 is nearest the narrow width,
    // and as that has no one-line picture the result is "wide_3line", not the one-line or narrow
    // picture that does exist.
    expect_frame(276, 20, "wide_3line", 1384);     // "narrow_1line" is missing
}

// Covers the hook's entry point, then the slicing function by itself at sizes where corners shrink
// or vanish, then the switched-off case.
TEST_F(DialogArtTest, BandsAreNineSlicesAndTheFourthPrimitiveIsBlanked) {
    // Each sprite takes four words, so the fourth begins at `words[12]`. The top, middle and
    // bottom bands use the first three, and a sprite left over has to be blanked or it would still
    // draw over the frame.
    std::vector<std::uint32_t> words = sprite_run(4);
    sov_draw_text_window_frame(words.data(), 4, 16, 4, 10, 20, 300, 60, 300, 40);
    EXPECT_TRUE(is_blank(&words[12]));
    // The box runs from y 20 to 80, and 10-pixel corners leave 30 to 70 for the middle band. Its
    // centre piece comes from what 45-pixel corners leave of the picture: 1384 - 90 = 1294 wide
    // and 200 - 90 = 110 high.
    const std::vector<Quad> middle = draw(nth_sprite(words, 1));
    ASSERT_EQ(middle.size(), 3u);
    EXPECT_EQ(corners(middle[0]), std::vector<int>({10, 30, 20, 30, 10, 70, 20, 70}));
    EXPECT_EQ(corners(middle[1]), std::vector<int>({20, 30, 300, 30, 20, 70, 300, 70}));
    EXPECT_EQ(uvs(middle[1]), atlas_uv(kMessage, "wide_2line", {45, 45, 1294, 110}));
    EXPECT_EQ(middle[1].rgba, 0x808080FFu);

    // A frame narrower than two corners shrinks them to half its width, with no middle column.
    const SovRemasterBox box = {kMessage, "wide_2line", {0, 0, 1384, 200}, 10, 45};
    // Three entries hold the fullest band: left, middle and right. The return value says how many
    // were filled.
    SovRemasterPart parts[3];
    // Two 10-pixel corners need 20 pixels, but the box has 12, so each becomes 6 wide and also 6
    // high. The source shrinks in step, 45 x 6 / 10 = 27, and the right corner is read from 1384 -
    // 27 = 1357, keeping the outer edge of the art.
    ASSERT_EQ(sov_remaster_box_slices(&box, 10, 20, 12, 60, 0, parts), 2);
    EXPECT_EQ(std::vector<int>(parts[0].xy, parts[0].xy + 8), std::vector<int>({10, 20, 16, 20, 10, 26, 16, 26}));
    EXPECT_EQ(std::vector<int>(parts[0].area, parts[0].area + 4), std::vector<int>({0, 0, 27, 27}));
    EXPECT_EQ(std::vector<int>(parts[1].xy, parts[1].xy + 8), std::vector<int>({16, 20, 22, 20, 16, 26, 22, 26}));
    EXPECT_EQ(std::vector<int>(parts[1].area, parts[1].area + 4), std::vector<int>({1357, 0, 27, 27}));
    // At a height of 12 the two 6-pixel corners use up the whole box, so band 1 has no rows left
    // and gives no parts.
    EXPECT_EQ(sov_remaster_box_slices(&box, 10, 20, 12, 12, 1, parts), 0) << "an empty middle band";
    // Bands are numbered 0 to 2, and 3 gives no parts.
    EXPECT_EQ(sov_remaster_box_slices(&box, 10, 20, 12, 60, 3, parts), 0);
    // Half of a width of 1 is 0 in whole pixels, so both corner columns vanish and one part covers
    // the box.
    EXPECT_EQ(sov_remaster_box_slices(&box, 10, 20, 1, 60, 1, parts), 1) << "no corners: the middle alone";

    // Without the dialog art nothing changes.
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_DIALOG, 0);
    std::vector<std::uint32_t> off = sprite_run(3);
    // The prompt call below works on the first sprite of the same buffer, so the one comparison
    // covers both functions.
    const std::vector<std::uint32_t> before = off;
    sov_remaster_text_window_frame(off.data(), 4, 16, 3, 10, 20, 300, 60, 300, 40);
    sov_remaster_text_window_prompt(off.data(), 0);
    EXPECT_EQ(off, before);
}

// The HD size divided by 4.5 gives the size on screen, and half the difference from the 8-pixel
// sprite moves the top edge. A 6-pixel picture starts at 100 + 1 = 101, and a 10-pixel one at 100
// - 1 = 99. The left edge stays at 200 in every case.
TEST_F(DialogArtTest, ThePromptIsCentredOnItsLineAndFallsBackToTheOnPicture) {
    // Frame 2 has a name but no picture here, while frame 5 is beyond the frames that have their
    // own label in this table. Both end at the "on" picture.
    const struct {
        int frame;
        const char* label;
        std::vector<int> xy;
    } cases[] = {
        {0, "forwardpage_on", {200, 101, 208, 101, 200, 107, 208, 107}},  // 36 x 27 HD: 8 x 6
        {1, "forwardpage_off", {200, 99, 210, 99, 200, 109, 210, 109}},  // 45 x 45 HD: 10 x 10, rising 1
        {2, "forwardpage_on", {200, 101, 208, 101, 200, 107, 208, 107}},  // "forwardpage_push" is missing
        {5, "forwardpage_on", {200, 101, 208, 101, 200, 107, 208, 107}},
    };
    for (const auto& c : cases) {
        // Drawing rewrites the sprite's words, so each case starts from a new one.
        std::vector<std::uint32_t> prompt = sprite(200, 100, 8, 8);
        sov_remaster_text_window_prompt(prompt.data(), c.frame);
        const std::vector<Quad> quads = draw(prompt);
        ASSERT_EQ(quads.size(), 1u) << c.frame;
        EXPECT_EQ(corners(quads[0]), c.xy) << c.frame;
        EXPECT_EQ(uvs(quads[0]), atlas_uv(kMessage, c.label, {})) << c.frame;
    }
}

// A 300 x 40 window would take "wide_2line", which this file has, yet the frame stays untouched:
// without "wide_3line" to fall back on, the whole set counts as not ready.
TEST_F(DialogArtTest, WithoutTheFallbackFrameTheDialogArtIsOff) {
    // Takes the place of the file added in `SetUp`. It must come before the first call that loads
    // the art; the encyclopedia's test, which swaps a file after loading, needs
    // `sov_remaster_ui_reset`.
    add_file(kMessage, picture_file({sparse("wide_2line", 1384, 200), sparse("forwardpage_on", 36, 27)}));
    EXPECT_EQ(sov_remaster_dialog_ready(), 0);
    std::vector<std::uint32_t> words = sprite_run(3);
    const std::vector<std::uint32_t> before = words;
    sov_remaster_text_window_frame(words.data(), 4, 16, 3, 10, 20, 300, 60, 300, 40);
    EXPECT_EQ(words, before);
}

// Holds the frame art and an up arrow but no down arrow, which the arrow test depends on.
class ShopArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        add_file(kShop, picture_file({sparse("shop_win", 160, 220)}));
        add_file("system/image/shop_arrow_up.psb.m", picture_file({sparse("shop_arrow_up", 45, 27)}));
    }
};

// The frame function returns 1 when it has drawn in HD and 0 when the caller's own drawing should
// stand. It does the former only between a successful begin and the matching end.
TEST_F(ShopArtTest, MenuFramesAreHdOnlyWhileTheShopIsOpenInHd) {
    std::vector<std::uint32_t> words = sprite_run(3);
    EXPECT_EQ(sov_remaster_field_menu_frame(words.data(), 16, 3, 20, 30, 100, 50), 0) << "shop not open";
    EXPECT_EQ(sov_draw_shop_begin(), 1);
    EXPECT_EQ(sov_remaster_shop_hd(), 1);
    EXPECT_EQ(sov_draw_field_menu_frame(words.data(), 16, 3, 20, 30, 100, 50), 1);
    // The box is 3 pixels larger on each side, with 6-pixel corners from 27 HD pixels of the frame art.
    std::vector<Quad> quads = draw(nth_sprite(words, 0));
    ASSERT_EQ(quads.size(), 3u);
    // The box (20, 30), 100 x 50 grows to x 17 to 123 and y 27 to 83. The top left corner
    // therefore spans 17 to 23 and 27 to 33.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({17, 27, 23, 27, 17, 33, 23, 33}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kShop, "shop_win", {13, 17, 27, 27}));
    EXPECT_EQ(uvs(quads[2]), atlas_uv(kShop, "shop_win", {115, 17, 27, 27}));
    // The third sprite carries the bottom band, whose corners end at the grown box's lower edge:
    // 83 - 6 = 77.
    quads = draw(nth_sprite(words, 2));
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(corners(quads[2]), std::vector<int>({117, 77, 123, 77, 117, 83, 123, 83}));
    EXPECT_EQ(uvs(quads[2]), atlas_uv(kShop, "shop_win", {115, 171, 27, 27}));

    // A negative width is refused as given. Adding 3 pixels on each side first would turn -1 into
    // 5 and let it through.
    EXPECT_EQ(sov_remaster_field_menu_frame(words.data(), 16, 3, 20, 30, -1, 50), 0);
    sov_draw_shop_end();
    EXPECT_EQ(sov_remaster_shop_hd(), 0);
    EXPECT_EQ(sov_remaster_field_menu_frame(words.data(), 16, 3, 20, 30, 100, 50), 0);

    // With its switch off the shop can't begin in HD, even though its art is present.
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_SHOP, 0);
    EXPECT_EQ(sov_remaster_shop_begin(), 0);
}

// The position passed in is the arrow's centre, not its corner. The picture goes into the first
// sprite and the rest of the run is blanked.
TEST_F(ShopArtTest, ArrowsAreCentredAndTheirOtherSpritesBlanked) {
    ASSERT_EQ(sov_remaster_shop_begin(), 1);
    std::vector<std::uint32_t> up = sprite_run(2);
    sov_remaster_field_menu_arrow(up.data(), 16, 2, 60, 40, 1);
    EXPECT_TRUE(is_blank(&up[4]));
    const std::vector<Quad> quads = draw(nth_sprite(up, 0));
    ASSERT_EQ(quads.size(), 1u);
    // 45 x 27 HD: q = 94 x 58, a 10 x 6 arrow from (60 - 5, 40 - 3).
    EXPECT_EQ(corners(quads[0]), std::vector<int>({55, 37, 65, 37, 55, 43, 65, 43}));

    // Without a picture for this direction neither sprite may change. Blanking the second one here
    // would damage the arrow that is still to be drawn the usual way.
    std::vector<std::uint32_t> down = sprite_run(2);
    const std::vector<std::uint32_t> before = down;
    sov_remaster_field_menu_arrow(down.data(), 16, 2, 60, 40, 0);
    EXPECT_EQ(down, before) << "no down arrow in the edition";
}

// Provides the six pictures, a small font and one text label, with the widescreen option on. The
// tests then take single conditions away.
class ZukanArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        for (const char* label : {"zukan_bg", "zukan_arr_l", "zukan_arr_r", "zukan_page_up_icon",
                                  "zukan_page_down_icon", "zukan_bar"})
            add_file(std::string("system/image/zukan/") + label + ".psb.m",
                     picture_file({sparse(label, std::strcmp(label, "zukan_bg") == 0 ? 1920 : 40, 1080)}));
        std::vector<Letter> letters;
        // The first key is the circle sign in UTF-8. The others are "B" and each character of
        // "<btn_cancel>", because the second tag in the label isn't replaced and has to be set as
        // plain letters.
        for (const char* key : {"\xE2\x97\x8B", "B", "<", "b", "t", "n", "_", "c", "a", "e", "l", ">"})
            letters.push_back({key, 0, 0, 0, 2, 2, 20, 0});
        add_file("system/font/font_us.psb.m", font_file(letters, {{2, Bytes(4, 255)}}));
        add_file("text/EN_US.psb.m",
                 remaster_test::text_container(
                     {{"graphic_str", {{"zukan_b.png_label_001", "<btn_cancel>B<btn_cancel>"}}}}));
        sov_native_widescreen_set_enabled(1);
    }
};

// Begin succeeds only with the widescreen option on and the pictures complete. Until then picture
// calls leave the sprite's words alone.
TEST_F(ZukanArtTest, TheEncyclopediaIsHdOnlyWithTheWidescreenOption) {
    sov_native_widescreen_set_enabled(0);
    EXPECT_EQ(sov_draw_zukan_begin(), 0);
    EXPECT_EQ(sov_remaster_zukan_on(), 0);
    std::vector<std::uint32_t> book = sprite(0, 0, 256, 224);
    const std::vector<std::uint32_t> before = book;
    sov_remaster_zukan_picture(book.data(), SOV_ZUKAN_BOOK, 0, 0, 320, 224, 0x808080);
    EXPECT_EQ(book, before);

    sov_native_widescreen_set_enabled(1);
    EXPECT_EQ(sov_draw_zukan_begin(), 1);
    sov_draw_zukan_end();
    EXPECT_EQ(sov_draw_zukan_on(), 0);

    // The file is still there but lacks the expected label, which counts as missing. The reset
    // drops what the earlier begin loaded; without it the new file might not be seen.
    add_file("system/image/zukan/zukan_bar.psb.m", picture_file({sparse("other", 40, 40)}));
    sov_remaster_ui_reset();
    EXPECT_EQ(sov_remaster_zukan_begin(), 0) << "the highlight bar is missing";
}

TEST_F(ZukanArtTest, TheBookReachesIntoTheMarginsAndPicturesFillTheirRectangles) {
    ASSERT_EQ(sov_remaster_zukan_begin(), 1);
    wide(true);
    std::vector<std::uint32_t> book = sprite(0, 0, 256, 224);
    // The book ignores the rectangle, given here as all zeros. It covers 320 + 2 x 53 = 426 by 224
    // pixels, which at 4.5 takes 1917 x 1008 HD pixels from the middle of the 1920 x 1080 picture:
    // 36 rows are cut at the top and 2 columns at the left.
    sov_remaster_zukan_picture(book.data(), SOV_ZUKAN_BOOK, 0, 0, 0, 0, 0x12345678);
    std::vector<Quad> quads = draw(book);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({-53, 0, 373, 0, -53, 224, 373, 224}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv("system/image/zukan/zukan_bg.psb.m", "zukan_bg", {2, 36, 1917, 1008}));
    // The top byte 0x12 is dropped, the three colour bytes change order from 0x345678 to 0x785634,
    // and alpha is set to FF.
    EXPECT_EQ(quads[0].rgba, 0x785634FFu) << "tinted with the colour bits, opaque";

    // Other pictures are stretched to the rectangle passed in, and the sprite's own 16 x 16 size
    // plays no part.
    std::vector<std::uint32_t> arrow = sprite(0, 0, 16, 16);
    sov_remaster_zukan_picture(arrow.data(), SOV_ZUKAN_ARROW_NEXT, 290, 100, 12, 20, 0x808080);
    quads = draw(arrow);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({290, 100, 302, 100, 290, 120, 302, 120}));

    // A known picture with zero width is blanked, so nothing shows. An unknown picture number, as
    // 6 below, leaves the words as they were.
    std::vector<std::uint32_t> empty = sprite(0, 0, 16, 16);
    sov_remaster_zukan_picture(empty.data(), SOV_ZUKAN_HIGHLIGHT, 290, 100, 0, 20, 0x808080);
    EXPECT_TRUE(is_blank(empty.data()));
    std::vector<std::uint32_t> unknown = sprite(0, 0, 16, 16);
    const std::vector<std::uint32_t> before = unknown;
    sov_remaster_zukan_picture(unknown.data(), 6, 290, 100, 12, 20, 0x808080);
    EXPECT_EQ(unknown, before);
}

TEST_F(ZukanArtTest, WordsReplaceOnlyTheFirstCancelButtonAndAlign) {
    int width = -1;
    EXPECT_EQ(sov_remaster_zukan_word(nullptr, 0, 0, 0, 0, 0, &width), 0) << "encyclopedia not open";
    ASSERT_EQ(sov_remaster_zukan_begin(), 1);
    SovRemasterLine line{};
    // This line is the measure for the checks below: the same text with only the first tag turned
    // into the circle sign. The literal is split because a hex escape takes every hex digit that
    // follows, and "B" would be read as part of it. Here 0 means success, unlike the word
    // function's 1.
    ASSERT_EQ(sov_remaster_line(1, "\xE2\x97\x8B" "B<btn_cancel>", 0xF8F8F8, 0x202020, &line), 0);
    EXPECT_EQ(sov_draw_zukan_word(nullptr, 0, 0, 0, 0, 0, &width), 1) << "a measurement";
    EXPECT_EQ(width, line.w);

    // The x of 100 is the left edge, the right edge or the centre, depending on the alignment.
    // Centring uses whole-number division, so an odd width puts the spare pixel on the right.
    for (const auto& [align, left] : {std::pair{SOV_CARDS_ALIGN_LEFT, 100},
                                      std::pair{SOV_CARDS_ALIGN_RIGHT, 100 - line.w},
                                      std::pair{SOV_CARDS_ALIGN_CENTER, 100 - line.w / 2}}) {
        std::vector<std::uint32_t> word = sprite(0, 0, 8, 8);
        ASSERT_EQ(sov_remaster_zukan_word(word.data(), 0, 100, 50, align, 0x404040, nullptr), 1);
        const std::vector<Quad> quads = draw(word);
        ASSERT_EQ(quads.size(), 1u);
        // The word's top edge lies 9 pixels above the y passed in: 50 becomes 41.
        EXPECT_EQ(corners(quads[0]),
                  std::vector<int>({left, 41, left + line.w, 41, left, 41 + line.h, left + line.w, 41 + line.h}))
            << align;
        EXPECT_EQ(uvs(quads[0]), atlas_uv(line.file, line.label, {}));
        EXPECT_EQ(quads[0].rgba, 0x404040FFu);
    }
    EXPECT_EQ(sov_remaster_zukan_word(nullptr, 1, 0, 0, 0, 0, &width), 0) << "no such word";
}

}  // namespace
