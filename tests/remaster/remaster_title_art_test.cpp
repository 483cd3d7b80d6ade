// The title's HD art: backdrop polygons clipped to the 4:3 area and widened only at a screen edge,
// the logo following the text language, the menu pictures' sizes and tint, and the word tables.
#include "remaster/remaster_draw.h"
#include "remaster/remaster_screens.h"
#include "remaster/remaster_screens_fixtures.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/revised_text_files.h"

namespace {

using namespace screens_test;

// Names the file given to the fixture and also the atlas entries that the expected texture
// coordinates are looked up by.
constexpr const char* kTitle = "system/image/title/title.psb.m";

// The picture file has just what the tests need: an English logo but no Korean one, a
// "new_game_asia" 2 pixels wide that is too small to draw, and a cursor strip of four 16-pixel
// frames.
class TitleArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        add_file(kTitle, picture_file({sparse("background", 1920, 1080), sparse("logo-en", 1920, 1080),
                                       sparse("cursor", 64, 16), sparse("new_game_asia", 2, 40),
                                       sparse("load_game_asia", 288, 36), sparse("copyright_all", 900, 27)}));
    }
    // Five 64-pixel backdrop columns, stretched at the screen edges as the wide frame does.
    std::vector<std::uint32_t> backdrop(int margin) {
        std::vector<std::uint32_t> words;
        for (int i = 0; i < 5; ++i) {
            // The outer columns reach into the margins and the inner ones stay 64 wide. With a
            // margin of 53 the first runs from -53 to 64 and the last from 256 to 373.
            const int x0 = i == 0 ? -margin : 64 * i, x1 = i == 4 ? 320 + margin : 64 * i + 64;
            const std::vector<std::uint32_t> q = quad(x0, 0, x1, 224);
            words.insert(words.end(), q.begin(), q.end());
        }
        return words;
    }
};

TEST_F(TitleArtTest, BackdropIsDrawnPiecewiseAndWidenedOnlyAtTheEdges) {
    wide(true);
    ASSERT_EQ(sov_native_widescreen_margin(), 53);
    EXPECT_EQ(sov_remaster_title_wide(), 1);
    std::vector<std::uint32_t> words = backdrop(53);
    // 36 is the distance in bytes from one polygon to the next, 9 words of 4 bytes, and 5 is the
    // number of polygons. They are rewritten in place.
    sov_remaster_title_backdrop(words.data(), 36, 5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(is_command(&words[9 * i])) << i;
    // A 9-word picture command: code 28 + (0x2C & 3), the words after the rectangle cleared.
    EXPECT_EQ(words[0] >> 24, 28u);
    EXPECT_EQ(std::vector<std::uint32_t>(words.begin() + 4, words.begin() + 9), std::vector<std::uint32_t>(5, 0u));

    // One command draws two quads over the same area. The order matters, as the logo has to lie on
    // top of the background.
    const std::vector<Quad> left = draw({words.begin(), words.begin() + 9});
    ASSERT_EQ(left.size(), 2u) << "background, then logo";
    EXPECT_EQ(corners(left[0]), std::vector<int>({-53, 0, 64, 0, -53, 224, 64, 224}));
    // One game pixel is 4.5 picture pixels, and the 4:3 area starts at 240 across and 36 down. The
    // left edge is 240 - 53 * 4.5 = 1.5, rounded to 2; the width is 117 * 4.5 = 526.5, given as
    // 526.
    EXPECT_EQ(uvs(left[0]), atlas_uv(kTitle, "background", {2, 36, 526, 1008}));
    EXPECT_EQ(uvs(left[1]), atlas_uv(kTitle, "logo-en", {2, 36, 526, 1008}));

    const std::vector<Quad> middle = draw({words.begin() + 18, words.begin() + 27});
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(corners(middle[0]), std::vector<int>({128, 0, 192, 0, 128, 224, 192, 224}));
    // An inner column keeps its own edges: 240 + 128 * 4.5 = 816, and 64 * 4.5 = 288 wide.
    EXPECT_EQ(uvs(middle[0]), atlas_uv(kTitle, "background", {816, 36, 288, 1008}));

    // Outside the 4:3 area there is nothing to show: the disc's polygon stays.
    std::vector<std::uint32_t> outside = quad(-53, 0, -1, 224);
    const std::vector<std::uint32_t> before = outside;
    sov_remaster_title_backdrop(outside.data(), 36, 1);
    EXPECT_EQ(outside, before);
}

TEST_F(TitleArtTest, LogoFollowsTheTextLanguageAndMissingArtTurnsTheTitleOff) {
    const int screen[4] = {0, 0, 320, 224};
    SovRemasterPart parts[2];
    const struct {
        int language;
        const char* logo;
    } cases[] = {{0, "logo-en"}, {2, "logo-en"}, {4, "logo-en"}, {5, "logo-ja"}, {6, "logo-ko"}, {8, "logo-tw"}};
    // The parts depend on the language alone: the Japanese, Korean and Taiwanese logos are named
    // here although the test's file has none of them.
    for (const auto& c : cases) {
        ASSERT_EQ(sov_remaster_title_parts(c.language, screen, 0, parts, 2), 2);
        EXPECT_STREQ(parts[0].label, "background");
        EXPECT_STREQ(parts[1].label, c.logo) << c.language;
    }
    EXPECT_EQ(sov_remaster_title_parts(2, screen, 0, parts, 1), 1) << "at most max";

    // German uses "logo-en", which the file has, so the title stays on.
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    EXPECT_EQ(sov_remaster_title_wide(), 1);
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_KOREAN);
    EXPECT_EQ(sov_remaster_title_wide(), 0) << "no Korean logo in the file";
    std::vector<std::uint32_t> words = backdrop(0);
    const std::vector<std::uint32_t> before = words;
    sov_remaster_title_backdrop(words.data(), 36, 5);
    std::vector<std::uint32_t> item = quad(136, 172, 264, 188);
    // The menu picture asked for here does exist; it is left alone because the missing logo turns
    // off the whole title, so disc and HD art don't mix.
    sov_remaster_title_menu(item.data(), 1, 1, 1);
    EXPECT_EQ(words, before);
    EXPECT_FALSE(is_command(item.data()));

    // English goes back in first, so its logo is available and the switch is the one reason left
    // for the title to be off.
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_ENGLISH);
    sov_native_remaster_set_switch(SOV_REMASTER_SWITCH_TITLE, 0);
    EXPECT_EQ(sov_remaster_title_wide(), 0);
}

TEST_F(TitleArtTest, MenuPicturesAreCentredOnTheirLines) {
    const struct {
        const char* name;
        int part, index, selected, x, y, u;
        bool drawn;
        std::vector<int> xy;
        const char* label;
        std::vector<int> area;
        // The sizes follow from 4.5 picture pixels to a game pixel: the 900 by 27 notice becomes
        // 200 by 6, and the 288 by 36 item 64 by 8. The cursor isn't scaled: its u of 32 picks the
        // 16-pixel frame that starts there. An unselected item is tinted 0x50 instead of 0x80.
        std::uint32_t rgba;
    } cases[] = {
        {"notice line", 0, 0, 0, 100, 200, 0, true, {52, 204, 252, 204, 52, 210, 252, 210}, "copyright_all", {},
         0x808080FFu},
        {"unselected item", 1, 1, 0, 136, 172, 0, true, {137, 177, 201, 177, 137, 185, 201, 185}, "load_game_asia",
         {}, 0x505050FFu},
        {"selected item", 1, 1, 1, 136, 160, 0, true, {137, 165, 201, 165, 137, 173, 201, 173}, "load_game_asia", {},
         0x808080FFu},
        {"item under 3 HD pixels", 1, 0, 1, 136, 160, 0, false, {}, nullptr, {}, 0},
        {"cursor frame", 2, 0, 0, 120, 157, 32, true, {120, 157, 136, 157, 120, 173, 136, 173}, "cursor",
         {32, 0, 16, 16}, 0x808080FFu},
        {"no third item", 1, 2, 1, 136, 160, 0, false, {}, nullptr, {}, 0},
        {"unknown part", 3, 0, 0, 136, 160, 0, false, {}, nullptr, {}, 0},
    };
    for (const auto& c : cases) {
        // The polygon is 128 by 16 in each case, so the expected corners show that the size comes
        // from the picture.
        std::vector<std::uint32_t> words = quad(c.x, c.y, c.x + 128, c.y + 16, c.u);
        sov_remaster_title_menu(words.data(), c.part, c.index, c.selected);
        ASSERT_EQ(is_command(words.data()), c.drawn) << c.name;
        // A polygon that was left alone isn't a picture command, so there is nothing to draw or
        // compare.
        if (!c.drawn) continue;
        const std::vector<Quad> quads = draw(words);
        ASSERT_EQ(quads.size(), 1u) << c.name;
        EXPECT_EQ(corners(quads[0]), c.xy) << c.name;
        EXPECT_EQ(uvs(quads[0]), atlas_uv(kTitle, c.label, c.area)) << c.name;
        EXPECT_EQ(quads[0].rgba, c.rgba) << c.name;
    }
}

// English has the first and the last hero word and one zukan word, and German just the first hero
// word, so gaps and leftovers from the other language both show up.
class WordsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        using remaster_test::text_container;
        add_file("text/EN_US.psb.m",
                 text_container({{"graphic_str",
                                  {{"font00.png_NewGame_Character_Select", "Choose"},
                                   {"font00.png_NewGame_Weapon_Select_011", "Last"},
                                   {"zukan_b.png_label_001", "Label"}}}}));
        add_file("text/DE_DE.psb.m", text_container({{"graphic_str", {{"font00.png_NewGame_Character_Select", "Wahl"}}}}));
    }
};

TEST_F(WordsTest, WordsAreReadOncePerLanguage) {
    EXPECT_STREQ(remaster_word(&g_remaster_hero_words, 0), "Choose");
    EXPECT_STREQ(remaster_word(&g_remaster_hero_words, 12), "Last");
    EXPECT_EQ(remaster_word(&g_remaster_hero_words, 1), nullptr) << "missing";
    EXPECT_EQ(remaster_word(&g_remaster_hero_words, 13), nullptr) << "index equal to count";
    EXPECT_EQ(remaster_word(&g_remaster_hero_words, -1), nullptr);
    EXPECT_STREQ(remaster_word(&g_remaster_zukan_words, 0), "Label");
    // The hero table was asked five times and still read the file once; the zukan table keeps its
    // own texts and adds the second read.
    EXPECT_EQ(reads_of("text/EN_US.psb.m"), 2) << "once for each table";

    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    EXPECT_STREQ(remaster_word(&g_remaster_hero_words, 0), "Wahl");
    EXPECT_EQ(remaster_word(&g_remaster_hero_words, 12), nullptr) << "the old language's texts are gone";

    // The revised text's open container of the language is used instead of the file.
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_ENGLISH);
    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_ENGLISH), 1);
    // Counted after the container was opened, so that opening it isn't mistaken for a read by the
    // word table.
    const int reads = reads_of("text/EN_US.psb.m");
    EXPECT_STREQ(remaster_word(&g_remaster_hero_words, 0), "Choose");
    EXPECT_EQ(reads_of("text/EN_US.psb.m"), reads);
    sov_remaster_text_reset();

    char key[64];
    // The two key makers count differently: hero index 2 is weapon 001, which makes index 12
    // weapon 011, while zukan index 2 is label 003.
    hero_key(2, key, sizeof key);
    EXPECT_STREQ(key, "font00.png_NewGame_Weapon_Select_001");
    zukan_key(2, key, sizeof key);
    EXPECT_STREQ(key, "zukan_b.png_label_003");
}

TEST_F(WordsTest, AMissingTableLeavesEveryWordEmpty) {
    // Takes the place of the fixture's English file. The key is there but in another set, and
    // words are looked up in "graphic_str" alone.
    add_file("text/EN_US.psb.m", remaster_test::text_container({{"other", {{"zukan_b.png_label_001", "x"}}}}));
    EXPECT_EQ(remaster_word(&g_remaster_zukan_words, 0), nullptr);
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_FRENCH);
    EXPECT_EQ(remaster_word(&g_remaster_zukan_words, 0), nullptr) << "no French file";

    // Without the edition nothing is looked for, not even a file of that name.
    sov_remaster_set_found(nullptr);
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    // The fixture does have a German file with this word, so an unchanged count shows that the
    // edition is checked before any read.
    const std::size_t reads = reads_.size();
    EXPECT_EQ(remaster_word(&g_remaster_hero_words, 0), nullptr);
    EXPECT_EQ(reads_.size(), reads);
}

}  // namespace
