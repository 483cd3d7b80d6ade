// The name entry's HD layout (wide frames only) with its moved glyphs and cursor, and the
// home-land selection's pictures clipped to each disc sprite and widened only at the screen edge.
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_screens_fixtures.h"

namespace {

using namespace screens_test;

constexpr const char* kNames = "name_input.psb.m";
constexpr const char* kMaps = "map_select.psb.m";

class NameEntryArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // There is an English and a German background but no French one, which the language checks
        // depend on.
        std::vector<Item> items = {sparse("bg_en", 1920, 1080), sparse("bg_de", 1920, 1080),
                                   sparse("downwardhand", 40, 40)};
        for (const char* label : {"typewriter_paper", "typewriter", "typewriter_anim_paper1", "typewriter_anim_paper2",
                                  "typewriter_anim_paper3", "typewriter_anim_paper4", "typewriter_anim_hand1",
                                  "typewriter_anim_hand2"})
            items.push_back(sparse(label, 90, 90));
        add_file(kNames, picture_file(items));
        sov_native_widescreen_set_enabled(1);
    }
    void TearDown() override {
        // The layout stays on until it is ended, so it is ended before the base fixture tears down
        // what it draws from.
        sov_remaster_gname_end();
        ScreensTest::TearDown();
    }
    // `n` sprites of `glyph` 32 bytes apart from (x, y), handed to the glyph hook.
    std::vector<std::uint32_t> glyph(int glyph, int n, int x = 100, int y = 50) {
        std::vector<std::uint32_t> words;
        for (int i = 0; i < n; ++i) {
            const std::vector<std::uint32_t> s = sprite(x + 3 * i, y, 16, 16, 20, 30);
            words.insert(words.end(), s.begin(), s.end());
            words.insert(words.end(), 4, 0u);
        }
        sov_remaster_gname_glyph(words.data(), n, 32, glyph);
        return words;
    }
};

TEST_F(NameEntryArtTest, TheLayoutNeedsTheWidescreenOptionAndEveryPicture) {
    EXPECT_EQ(sov_remaster_gname_begin(), 1);
    EXPECT_EQ(sov_remaster_gname_layout(), 1);
    // The tabs move 60 to the left only while the layout is on; without it the shift is 0.
    EXPECT_EQ(sov_remaster_gname_tab_shift(), -60);
    sov_remaster_gname_end();
    EXPECT_EQ(sov_remaster_gname_layout(), 0);
    EXPECT_EQ(sov_remaster_gname_tab_shift(), 0);

    sov_native_widescreen_set_enabled(0);
    EXPECT_EQ(sov_remaster_gname_begin(), 0) << "never without the widescreen option";
    // Glyph -1 is one the hook leaves alone, so it serves as the unchanged sprite to compare with.
    EXPECT_EQ(glyph(3, 1), glyph(-1, 1)) << "sprites stay the disc's";
    sov_native_widescreen_set_enabled(1);

    // A language without its own background turns the whole layout off; the English one does not
    // step in.
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_FRENCH);
    EXPECT_EQ(sov_remaster_gname_begin(), 0) << "no French background";
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    EXPECT_EQ(sov_remaster_gname_begin(), 1);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_NAME_ENTRY, 0);
    EXPECT_EQ(sov_remaster_gname_begin(), 0);
}

TEST_F(NameEntryArtTest, GlyphGroupsMoveBlankOrBecomePictures) {
    ASSERT_EQ(sov_remaster_gname_begin(), 1);
    // Glyph 31 alone: moved to (54, 116), a 21 x 9 window of its texture from (29, 34).
    std::vector<std::uint32_t> moved = glyph(31, 1);
    // The words are command and color, position, texture origin with u in the low byte and v in
    // the next, and size with the height in the upper half.
    EXPECT_EQ(std::vector<std::uint32_t>(moved.begin(), moved.begin() + 4),
              std::vector<std::uint32_t>({0x64808080u, xy(54, 116), 29u | 34u << 8 | 0x7FFF0000u, 21u | 9u << 16}));
    // With two sprites, glyph 31 leaves one visible sprite and blanks the second. It is moved, not
    // replaced by a picture.
    const std::vector<std::uint32_t> pair = glyph(31, 2);
    EXPECT_FALSE(is_command(pair.data()));
    EXPECT_TRUE(is_blank(&pair[8]));
    const std::vector<std::uint32_t> gone = glyph(30, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(is_blank(&gone[8 * i])) << i;

    // Glyph 27 is only shifted by the tab's -60: x goes from 100 to 40 and from 103 to 43, and y
    // stays.
    const std::vector<std::uint32_t> shifted = glyph(27, 2);
    EXPECT_EQ(shifted[1], xy(40, 50));
    EXPECT_EQ(shifted[9], xy(43, 50));

    // Corners run top left, top right, bottom left, bottom right. Glyphs 34 and 35 cover the same
    // 16 x 16 area, but 34 has its upper and lower corners exchanged, which turns the picture
    // upside down.
    const struct {
        int glyph;
        std::vector<int> xy;
    } pictures[] = {
        {3, {100, 50, 164, 50, 100, 106, 164, 106}},
        {17, {99, 54, 119, 54, 99, 88, 119, 88}},
        {2, {101, 50, 291, 50, 101, 83, 291, 83}},
        {35, {100, 50, 116, 50, 100, 66, 116, 66}},
        {34, {100, 66, 116, 66, 100, 50, 116, 50}},
    };
    for (const auto& p : pictures) {
        const std::vector<std::uint32_t> words = glyph(p.glyph, 2);
        EXPECT_FALSE(is_command(&words[8])) << "only the first sprite: " << p.glyph;
        // The picture command fits in the four words of the first sprite, so the spacing between
        // sprites is never written to.
        const std::vector<Quad> quads = draw({words.begin(), words.begin() + 4});
        ASSERT_EQ(quads.size(), 1u) << p.glyph;
        EXPECT_EQ(corners(quads[0]), p.xy) << p.glyph;
    }
    EXPECT_EQ(glyph(20, 1), glyph(-1, 1)) << "other glyphs stay";
}

TEST_F(NameEntryArtTest, BackgroundFillsTheWideFrame) {
    wide(true);
    ASSERT_EQ(sov_remaster_gname_begin(), 1);
    std::vector<std::uint32_t> words;
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::uint32_t> s = sprite(64 * i, 0, 64, 64);
        words.insert(words.end(), s.begin(), s.end());
        words.insert(words.end(), 4, 0u);
    }
    // The first sprite becomes the whole background and the others are blanked, or they would draw
    // over it.
    sov_remaster_gname_background(words.data(), 32, 3);
    EXPECT_TRUE(is_blank(&words[8]));
    EXPECT_TRUE(is_blank(&words[16]));
    const std::vector<Quad> quads = draw({words.begin(), words.begin() + 4});
    ASSERT_EQ(quads.size(), 1u);
    // The 320-pixel screen gains 53 pixels on each side, so x runs from -53 to 373, a width of
    // 426.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({-53, 0, 373, 0, -53, 224, 373, 224}));
    // The art has 4.5 texels to a screen pixel: 426 x 4.5 = 1917 and 224 x 4.5 = 1008. The rest is
    // cropped evenly, 36 rows at the top and at the bottom.
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kNames, "bg_en", {2, 36, 1917, 1008}));
}

TEST_F(NameEntryArtTest, CursorPositionsOfTheColumnLayout) {
    const struct {
        int position, x, y;
        int applied;
    } cases[] = {{2, 41, 103, 1}, {5, 41, 151, 1}, {6, 140, 70, 1}, {9, 140, 70, 1}, {1, 200, 70, 0}, {10, 200, 70, 0}};
    // Positions 2 to 5 form a column at x 41 with rows 16 apart, so position 5 is at 103 + 3 x 16
    // = 151. Positions 6 to 9 keep their y and move by the tab's -60, from 200 to 140. Positions
    // outside 2 to 9 are left alone and report 0.
    for (const auto& c : cases) {
        int x = 200, y = 70;
        EXPECT_EQ(sov_remaster_gname_cursor_at(c.position, &x, &y), c.applied) << c.position;
        EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({c.x, c.y})) << c.position;
    }
    int x = 200, y = 70;
    // cursor_at works without the layout, as the loop above shows, but this call changes the
    // position only after a successful begin.
    sov_remaster_gname_cursor(2, &x, &y);
    EXPECT_EQ(x, 200) << "the disc layout keeps its cursor";
    ASSERT_EQ(sov_remaster_gname_begin(), 1);
    sov_remaster_gname_cursor(2, &x, &y);
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({41, 103}));
}

class WorldSelectArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        add_file(kMaps, picture_file({sparse("worldmap_map", 1920, 1920), sparse("map_select_bg", 1920, 1080),
                                      sparse("map_select_map", 600, 560), sparse("worldmap_frame", 500, 500)}));
    }
};

TEST_F(WorldSelectArtTest, PartsAreClippedToEachSpriteAndWidenedAtTheEdge) {
    // The rect is the disc sprite as x, y, width, height. The areas are the matching parts of each
    // picture, and the xys are their corners on screen, listed from back to front.
    const struct {
        const char* name;
        int picture, x, y, rect[4];
        std::vector<std::string> labels;
        std::vector<std::vector<int>> areas, xys;
    } cases[] = {
        {"left edge",
         WSEL_WORLD_MAP, 0, 0, {0, 0, 128, 224},
         {"map_select_bg", "map_select_map"},
         {{2, 36, 814, 1008}, {5, 5, 141, 527}},
         {{-53, 0, 128, 0, -53, 224, 128, 224}, {96, 48, 128, 48, 96, 168, 128, 168}}},
        {"middle", WSEL_WORLD_MAP, 0, 0, {128, 0, 128, 224},
         {"map_select_bg", "map_select_map"},
         {{816, 36, 576, 1008}, {146, 5, 422, 527}},
         {{128, 0, 256, 0, 128, 224, 256, 224}, {128, 48, 224, 48, 128, 168, 224, 168}}},
        {"land map", WSEL_LAND_MAP, 16, -100, {16, -100, 128, 256},
         {"worldmap_map"}, {{0, 0, 591, 1182}}, {{16, -100, 144, -100, 16, 156, 144, 156}}},
        {"unknown picture", 3, 0, 0, {0, 0, 128, 224}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SovRemasterPart parts[4];
        // 53 is the extra width on each side. The sprite at x 0 is stretched to -53 and shows (128
        // + 53) x 4.5 = 814 texels; the middle one touches no screen edge and shows 128 x 4.5 =
        // 576. The small map spans x 96 to 224, so the cut at 128 gives a quarter of its 563
        // texels, 141, to the left sprite and 422 to the middle one.
        const int n = sov_remaster_wsel_parts(c.picture, c.x, c.y, c.rect, 53, parts, 4);
        // Stops on a wrong count, because only the first n parts are filled in.
        ASSERT_EQ(n, static_cast<int>(c.labels.size())) << c.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(parts[i].label, c.labels[i]) << c.name;
            EXPECT_EQ(std::vector<int>(parts[i].area, parts[i].area + 4), c.areas[i]) << c.name << " " << i;
            EXPECT_EQ(std::vector<int>(parts[i].xy, parts[i].xy + 8), c.xys[i]) << c.name << " " << i;
        }
    }
}

TEST_F(WorldSelectArtTest, SpritesBecomeChainedPicturesAndShadowsGo) {
    EXPECT_EQ(sov_remaster_wsel_wide(), 1);
    sov_remaster_wsel_loaded();
    std::vector<std::uint32_t> words = sprite(0, 0, 128, 224);
    // A draw mode command sits in the gap between the sprites. With three zero words it fills the
    // 32-byte step, so the second sprite starts at word 8.
    const std::vector<std::uint32_t> tpage = {0xE1000000u, 0, 0, 0};
    words.insert(words.end(), tpage.begin(), tpage.end());
    const std::vector<std::uint32_t> second = sprite(128, 0, 128, 224);
    words.insert(words.end(), second.begin(), second.end());
    sov_remaster_wsel_picture(words.data(), 32, 2, WSEL_WORLD_MAP, 0, 0, 0);
    EXPECT_EQ(words[4], 0xE1000000u) << "the draw mode between the sprites stays";
    // Each sprite yields two quads, background and map, although it has room for one command; the
    // pictures are chained from it.
    EXPECT_EQ(draw({words.begin(), words.begin() + 4}).size(), 2u);
    EXPECT_EQ(draw({words.begin() + 8, words.begin() + 12}).size(), 2u);

    std::vector<std::uint32_t> shadow = sprite(41, 41, 120, 118);
    // The 1 before the position marks the cursor's shadow, which is blanked. With 0 the same kind
    // of sprite gets the frame picture.
    sov_remaster_wsel_picture(shadow.data(), 32, 1, WSEL_CURSOR, 1, 41, 41);
    EXPECT_TRUE(is_blank(shadow.data()));
    std::vector<std::uint32_t> frame = sprite(39, 39, 120, 118);
    sov_remaster_wsel_picture(frame.data(), 32, 1, WSEL_CURSOR, 0, 39, 39);
    const std::vector<Quad> quads = draw(frame);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kMaps, "worldmap_frame", {0, 0, 500, 500}));

    // A sprite the art does not reach, or a picture that is not there, stays the disc's.
    std::vector<std::uint32_t> away = sprite(300, 0, 64, 64);
    // The frame is placed at (0, 0) and does not reach x 300, so the sprite keeps its words.
    sov_remaster_wsel_picture(away.data(), 32, 1, WSEL_CURSOR, 0, 0, 0);
    EXPECT_EQ(away, sprite(300, 0, 64, 64));
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_WORLD_SELECT, 0);
    // Even a shadow, blanked above, is left untouched once the switch is off.
    sov_remaster_wsel_picture(away.data(), 32, 1, WSEL_CURSOR, 1, 0, 0);
    EXPECT_EQ(away, sprite(300, 0, 64, 64));
    EXPECT_EQ(sov_remaster_wsel_wide(), 0);
}

TEST_F(WorldSelectArtTest, ZoomShowsTheMapOnThePolygon) {
    // The polygon carries its own texture page, 0x1234, which the replaced quad must still report.
    std::vector<std::uint32_t> zoom = quad(60, 30, 260, 210, 96, 0x1234);
    sov_remaster_wsel_zoom(zoom.data());
    ASSERT_TRUE(is_command(zoom.data()));
    const std::vector<Quad> quads = draw(zoom);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({60, 30, 260, 30, 60, 210, 260, 210}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kMaps, "map_select_map", {5, 5, 563, 527}));
    EXPECT_EQ(quads[0].tpage, 0x1234);

    files_.erase(std::string(kRoot) + "/" + kMaps);
    // Removing the file is not enough, as the pictures were already used above; the reset makes
    // the next call look for them again.
    sov_remaster_ui_reset();
    std::vector<std::uint32_t> plain = quad(60, 30, 260, 210);
    sov_remaster_wsel_zoom(plain.data());
    // Without the picture the polygon comes back word for word, so the disc's own zoom is drawn.
    EXPECT_EQ(plain, quad(60, 30, 260, 210));
}

}  // namespace
