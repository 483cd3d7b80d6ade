// The hero-select art: slides stretched for the wide frame, each entry's sprites turned into its HD
// picture once (the later 128-pixel sprites blanked), the background halves clipped to a sprite,
// and the captions and weapon names as HD text lines clipped to the scrolled list.
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_screens_fixtures.h"
#include "remaster/remaster_text_lines.h"
#include "remaster/revised_text_files.h"
#include "gpu/draw_hooks.h"

namespace {

using namespace screens_test;

constexpr const char* kFile = "hero_select.psb.m";

// The hero rows fit two thirds of the slide, cut toward zero, plus a share of the margin that
// points outwards: minus for hero 0, plus for hero 1. The share fades over the first 160 pixels of
// slide: hero 0 at 80 gives 53 less half of 53, and at 200 no margin is left. A slide of the
// opposite sign keeps the full margin. A margin of 0 or -1 returns the slide unchanged.
TEST(HeroSelectShift, SlidesStretchForTheWideFrame) {
    const struct {
        int entry, slide, margin, result;
    } cases[] = {
        {SOV_HERO_SELECT_HERO0_ICONS, 0, 53, -53},
        {SOV_HERO_SELECT_HERO1_ICONS, 0, 53, 53},
        {SOV_HERO_SELECT_CAPTION, 0, 53, 0},
        {SOV_HERO_SELECT_BACKGROUND, 160, 53, 107},
        {SOV_HERO_SELECT_HERO0_LIST_FRAME, 200, 53, 133},
        {SOV_HERO_SELECT_HERO0_LIST_FRAME, 80, 53, 53 - 26},
        {SOV_HERO_SELECT_HERO0_CURSOR, -40, 53, -26 - 53},
        {SOV_HERO_SELECT_HERO1_LIST_FRAME, -50, 53, -33 + 36},
        {SOV_HERO_SELECT_HERO1_UP_R, 30, 53, 20 + 53},
        {SOV_HERO_SELECT_HERO0_ICONS, 77, 0, 77},
        {SOV_HERO_SELECT_HERO1_ICONS, -77, -1, -77},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sov_remaster_hero_select_shift(c.entry, c.slide, c.margin), c.result) << c.entry << " " << c.slide;
}

class HeroSelectArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Sizes are in HD pixels, 4.5 to a screen pixel: the 648 x 576 window covers 144 x 128 on
        // the screen and the 2880 x 1080 pictures 640 x 240. The expected corners below rest on
        // these sizes.
        add_file(kFile, picture_file({sparse("bg", 2880, 1080), sparse("light_man", 2880, 1080),
                                      sparse("light_woman", 2880, 1080), sparse("weaponselect_window", 648, 576),
                                      sparse("guidance_window", 900, 90), sparse("arrowu", 27, 36),
                                      sparse("arrowd", 36, 27)}));
        // "B" is 141 HD pixels wide: a line of it is 144 x 55 HD, 32 x 12 on the screen.
        add_file("system/font/font_us.psb.m", font_file({{"B", 0, 0, 0, 2, 2, 141, 0}}, {{2, Bytes(4, 255)}}));
    }
    // Installs a text file holding just the requested keys, so a test can leave a caption or the
    // weapon names without text. The weapon keys run from 2 to 12.
    void words(bool weapons, bool equipment_caption) {
        remaster_test::TextMembers members = {{"font00.png_NewGame_Character_Select", "B"}};
        if (equipment_caption) members.push_back({"font00.png_NewGame_Equipment_Select", "B"});
        if (weapons) {
            char key[64];
            for (int i = 2; i <= 12; ++i) {
                hero_key(i, key, sizeof key);
                members.push_back({key, "B"});
            }
        }
        add_file("text/EN_US.psb.m", remaster_test::text_container({{"graphic_str", members}}));
        // Comes after the new file is in place, so that a test can call this twice with different
        // words.
        remaster_words_reset();
    }
    // The entry's sprites as the screen cuts a strip: 128-pixel pieces from (x, y).
    std::vector<std::vector<std::uint32_t>> strip(int entry, int x, int y, int width, int h, int v = 0) {
        // A width of 144 gives pieces of 128 and 16.
        std::vector<std::vector<std::uint32_t>> pieces;
        for (int done = 0; done < width; done += 128) {
            pieces.push_back(sprite(x + done, y, std::min(128, width - done), h, 0, v));
            // Each call gets the origin of the whole strip, so only the sprite's own position
            // tells the first piece, which carries the picture, from the later ones.
            sov_remaster_hero_select_strip(pieces.back().data(), entry, x, y);
        }
        return pieces;
    }
    // Gives the weapon test the file and label to look up in the atlas. The text and both colours
    // must describe the same line as the list draws, or the texture coordinates would not match.
    SovRemasterLine b_line() {
        SovRemasterLine line{};
        EXPECT_EQ(sov_remaster_line(1, "B", 0xF8F8F8, 0x202020, &line), 0);
        return line;
    }
};

TEST_F(HeroSelectArtTest, TheSlideForwarderKeepsTheSlideInANarrowFrame) {
    EXPECT_EQ(sov_draw_hero_select_slide(SOV_HERO_SELECT_HERO0_ICONS, 40), 40);
    // The fixture starts narrow, where 40 stays 40; the wide frame brings in the margin of 53.
    wide(true);
    EXPECT_EQ(sov_draw_hero_select_slide(SOV_HERO_SELECT_HERO0_ICONS, 0), -53);
}

TEST_F(HeroSelectArtTest, FramesAndLightsArePlacedOnceForTheFirstSprite) {
    EXPECT_EQ(sov_remaster_hero_select_wide(), 1);
    auto frame = strip(SOV_HERO_SELECT_HERO0_LIST_FRAME, 20, 40, 144, 128);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_TRUE(is_blank(frame[1].data()));
    std::vector<Quad> quads = draw(frame[0]);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({20, 40, 164, 40, 20, 168, 164, 168}));
    EXPECT_EQ(quads[0].rgba & 0xFF, 255u) << "opaque";

    // 300 pixels make pieces of 128, 128 and 44, yet the light is 640 wide and reaches from 40 to
    // 680, well outside the strip.
    auto light = strip(SOV_HERO_SELECT_HERO1_SELECTED, 200, 0, 300, 224);
    ASSERT_EQ(light.size(), 3u);
    EXPECT_TRUE(is_blank(light[1].data()));
    EXPECT_TRUE(is_blank(light[2].data()));
    quads = draw(light[0]);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({40, 0, 680, 0, 40, 224, 680, 224}));
    // The 240 screen rows are cut to 224, 8 off the top and bottom. That is 36 HD rows, or 18 in
    // this half-size copy, leaving 504 of 540.
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kFile, "light_woman@0,0,2880,1080/2", {0, 18, 1440, 504}));
    EXPECT_EQ(quads[0].rgba, 0xFFFFFF80u) << "white, semi-transparent";
}

TEST_F(HeroSelectArtTest, ArrowsBannerAndUntouchedEntries) {
    // "arrowd" 36 x 27 HD is 8 x 6 on the screen, centred in the 9 x 8 box.
    auto down = strip(SOV_HERO_SELECT_HERO1_DOWN_L, 50, 60, 9, 8);
    std::vector<Quad> quads = draw(down[0]);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({50, 61, 58, 61, 50, 67, 58, 67}));
    EXPECT_EQ(quads[0].rgba & 0xFF, 128u);
    auto up = strip(SOV_HERO_SELECT_HERO0_UP_R, 50, 60, 7, 10);
    quads = draw(up[0]);
    ASSERT_EQ(quads.size(), 1u);
    // "arrowu" is 6 x 8 on the screen; in the 7 x 10 box the spare column halves to 0 and the
    // spare rows to 1.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({50, 61, 56, 61, 50, 69, 56, 69}));

    auto banner = strip(SOV_HERO_SELECT_BANNER, 0, 0, 256, 24);
    EXPECT_TRUE(is_blank(banner[1].data()));
    quads = draw(banner[0]);
    ASSERT_EQ(quads.size(), 1u);
    // The 900 x 90 picture becomes 200 x 20, placed up and to the left of the strip's origin.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({-20, -2, 180, -2, -20, 18, 180, 18}));

    EXPECT_TRUE(is_blank(strip(SOV_HERO_SELECT_HERO0_PORTRAIT, 0, 0, 48, 48)[0].data()));
    // These entries, and the invalid -1, must leave the sprite exactly as it was built.
    for (int entry : {2, 6, 9, 13, 20, 21, 22, 23, 27, -1}) {
        const auto pieces = strip(entry, 10, 10, 64, 64);
        EXPECT_EQ(pieces[0], sprite(10, 10, 64, 64)) << entry;
    }
}

TEST_F(HeroSelectArtTest, BackgroundHalvesAreClippedToTheSprite) {
    const auto pieces = strip(SOV_HERO_SELECT_BACKGROUND, -100, 0, 512, 224);
    // Piece 2 covers x 156..284 on the screen, 256..384 of the layout: both halves.
    std::vector<Quad> quads = draw(pieces[2]);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({156, 0, 220, 0, 156, 224, 220, 224}));
    // The halves meet at layout column 320, screen column 220. The left one starts 256 columns in,
    // 256 x 4.5 = 1152, and gives 64 columns, 288 HD pixels.
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kFile, "bg@0,0,1440,1080", {1152, 36, 288, 1008}));
    EXPECT_EQ(corners(quads[1]), std::vector<int>({220, 0, 284, 0, 220, 224, 284, 224}));
    EXPECT_EQ(uvs(quads[1]), atlas_uv(kFile, "bg@1440,0,1440,1080", {0, 36, 288, 1008}));
    quads = draw(pieces[0]);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kFile, "bg@0,0,1440,1080", {0, 36, 576, 1008}));

    // One picture missing turns the whole screen's art off.
    files_.erase(std::string(kRoot) + "/" + kFile);
    // The reset has to follow the erase, so that the next query looks for the file again.
    sov_remaster_ui_reset();
    EXPECT_EQ(sov_remaster_hero_select_wide(), 0);
    EXPECT_EQ(strip(SOV_HERO_SELECT_BACKGROUND, 0, 0, 128, 224)[0], sprite(0, 0, 128, 224));
}

TEST_F(HeroSelectArtTest, CaptionIsCentredAndChosenByTheTextureRow) {
    words(false, false);
    auto caption = strip(SOV_HERO_SELECT_CAPTION, 96, 20, 200, 16);
    EXPECT_TRUE(is_blank(caption[1].data()));
    const std::vector<Quad> quads = draw(caption[0]);
    ASSERT_EQ(quads.size(), 1u);
    // The 32-pixel line is centred on column 160, the middle of the 320-pixel screen, and not on
    // the strip, whose middle is 196.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({144, 21, 176, 21, 144, 33, 176, 33}));
    // The equipment caption (texture row 16) has no text: the disc's caption stays.
    EXPECT_EQ(strip(SOV_HERO_SELECT_CAPTION, 96, 20, 64, 16, 16)[0], sprite(96, 20, 64, 16, 0, 16));
}

TEST_F(HeroSelectArtTest, WeaponNamesFollowTheListScroll) {
    words(true, true);
    const SovRemasterLine line = b_line();
    // Sprite rows 60..124; scrolled by 44 the first line (52..64) shows only its lower 4 rows.
    const auto list = strip(SOV_HERO_SELECT_HERO0_NAMES, 40, 60, 100, 64, 44);
    const std::vector<Quad> quads = draw(list[0]);
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({51, 60, 83, 60, 51, 64, 83, 64}));
    // Clipping scales by the line's own 55 HD rows over 12 screen rows: the 8 hidden rows are
    // 36.7, rounded to 37, and 18 remain. The last line, cut at 124, keeps its upper 37 instead.
    EXPECT_EQ(uvs(quads[0]), atlas_uv(line.file, line.label, {0, 37, 144, 18}));
    EXPECT_EQ(corners(quads[1]), std::vector<int>({51, 68, 83, 68, 51, 80, 83, 80}));
    EXPECT_EQ(corners(quads[4]), std::vector<int>({51, 116, 83, 116, 51, 124, 83, 124}));
    EXPECT_EQ(uvs(quads[4]), atlas_uv(line.file, line.label, {0, 0, 144, 37}));

    // A missing weapon name leaves the list to the disc.
    words(false, true);
    EXPECT_EQ(strip(SOV_HERO_SELECT_HERO1_NAMES, 40, 60, 100, 64)[0], sprite(40, 60, 100, 64));
}

}  // namespace
