// The card screens and the ring menu in HD: the wide backgrounds following the margin, the card
// pictures and text styles, the widescreen option deciding the wide frame but not the menu icons,
// the icon table, column tabs, key-top prompts and their captions, and the menu's display reset.
#include <array>
#include <cstring>

#include "core/boundary.h"
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "remaster/remaster_draw.h"
#include "remaster/remaster_game_art.h"
#include "remaster/remaster_screens_fixtures.h"
#include "remaster/remaster_text_markup.h"
#include "remaster/revised_text_files.h"

namespace {

using namespace screens_test;

// Opens the HD card screens and the ring menu, passes them sprite packets and compares the quads
// that come out with atlas rectangles. Opening decides what may be HD: the cards need their art
// and the widescreen option together, while the menu can keep HD icons in a narrow layout. Later
// calls rely on that decision, so a card picture or key top drawn too early leaves its packet as
// it was. Screen positions are in game pixels, and the 1,920 x 1,080 backgrounds have 4.5 picture
// pixels to each.
constexpr const char* kCardBackground = "system/image/sl_losd_bg.psb.m";
constexpr const char* kMenuBackground = "system/image/mainmenu_bg.psb.m";
constexpr const char* kKeyTop = "system/image/keytop.psb.m";
constexpr const char* kKeyFont = "system/font/debug_font.psb.m";

// Supplies the card art, the font and the widescreen option, so that each test starts from a state
// in which the cards can open in HD and then takes away what it is about.
class CardArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        add_file(kCardBackground, picture_file({sparse("sl_losd_bg", 1920, 1080)}));
        add_file("icon_pc.psb.m", picture_file({sparse("hero", 108, 108), sparse("heroine", 108, 108)}));
        // File and label share one name here, and the spelling sl_text_winddow has to stay as it
        // is, because the cards ask for that label.
        for (const char* label :
             {"load_dark", "load_pink", "sl_load_arrow_up", "sl_load_arrow_down", "sl_text_winddow"})
            add_file(std::string("system/image/") + label + ".psb.m", picture_file({sparse(label, 64, 64)}));
        add_file("system/font/font_us.psb.m", font_file({{"B", 0, 0, 0, 2, 2, 141, 0}}, {{2, Bytes(4, 255)}}));
        sov_native_widescreen_set_enabled(1);
        g_video.fb_size = RuzeSize{320, 240};
    }
};

TEST_F(CardArtTest, TheBackgroundFollowsTheMarginAndTheFrameOpensWide) {
    ASSERT_EQ(sov_draw_cards_begin(), 1);
    EXPECT_EQ(sov_remaster_cards_on(), 1);
    // At 4.5 picture pixels per game pixel, 224 lines take 1,008 rows, centred from row (1,080 -
    // 1,008) / 2 = 36. The narrow 320 columns take 1,440 from column 240; the wide 426 columns,
    // from -53 to 373, take 1,918 from column 1.
    const struct {
        bool wide;
        std::vector<int> area, xy;
    } cases[] = {
        {true, {1, 36, 1918, 1008}, {-53, 0, 373, 0, -53, 224, 373, 224}},
        {false, {240, 36, 1440, 1008}, {0, 0, 320, 0, 0, 224, 320, 224}},
    };
    for (const auto& c : cases) {
        sov_native_widescreen_begin_frame(c.wide ? 1 : 0);
        std::vector<std::uint32_t> words = sprite_run(3);
        // The background is a run of three sprites, 16 bytes apart. The first now carries the
        // whole picture, and the others are blanked so that they don't draw over it.
        sov_remaster_cards_background(words.data(), 16, 3);
        EXPECT_TRUE(is_blank(&words[4]));
        EXPECT_TRUE(is_blank(&words[8]));
        const std::vector<Quad> quads = draw(nth_sprite(words, 0));
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(corners(quads[0]), c.xy);
        EXPECT_EQ(uvs(quads[0]), atlas_uv(kCardBackground, "sl_losd_bg", c.area));
    }
    // The margin goes back to 0 first, so the 53 that follows can only come from
    // sov_remaster_cards_frame.
    sov_native_widescreen_begin_frame(0);
    sov_remaster_cards_frame();
    EXPECT_EQ(sov_native_widescreen_margin(), 53) << "the HD cards open the wide frame";
    sov_draw_cards_end();
    sov_remaster_cards_frame();
    EXPECT_EQ(sov_native_widescreen_margin(), 0);
}

// Until the cards are begun a call must leave the packet unchanged, so that the disc art in it is
// still drawn. The same holds for the picture numbers 7 and -1, which name no picture, and for a
// width of 0.
TEST_F(CardArtTest, PicturesAndTextsAreHdOnlyWhileTheCardsAreOn) {
    std::vector<std::uint32_t> face = sprite(0, 0, 24, 24);
    const std::vector<std::uint32_t> before = face;
    sov_remaster_cards_picture(face.data(), SOV_CARDS_FACE_HEROINE, 10, 20, 24, 24);
    EXPECT_EQ(face, before) << "not begun";

    ASSERT_EQ(sov_remaster_cards_begin(), 1);
    sov_remaster_cards_picture(face.data(), SOV_CARDS_FACE_HEROINE, 10, 20, 24, 24);
    std::vector<Quad> quads = draw(face);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(corners(quads[0]), std::vector<int>({10, 20, 34, 20, 10, 44, 34, 44}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv("icon_pc.psb.m", "heroine", {}));
    for (const auto& [picture, w] : {std::pair{7, 24}, std::pair{-1, 24}, std::pair{int(SOV_CARDS_WINDOW), 0}}) {
        std::vector<std::uint32_t> other = sprite(0, 0, 24, 24);
        sov_remaster_cards_picture(other.data(), picture, 10, 20, w, 24);
        EXPECT_EQ(other, before) << picture;
    }

    std::vector<std::uint32_t> text = sprite(0, 0, 8, 8);
    ASSERT_EQ(sov_draw_cards_text(text.data(), "B", 100, 50, SOV_CARDS_ALIGN_LEFT, SOV_CARDS_TEXT_TITLE), 1);
    quads = draw(text);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(uvs(quads[0]), atlas_uv("system/font/font_us.psb.m", "%3C3830F0E4A0|B", {})) << "the title's colours";
    std::vector<std::uint32_t> unstyled = sprite(0, 0, 8, 8);
    // Style 4 is refused, and the result 0 tells the caller that no HD text was made.
    EXPECT_EQ(sov_remaster_cards_text(unstyled.data(), "B", 100, 50, 0, 4), 0);
}

// The option alone is enough to refuse HD cards with their art present. One file without the
// expected label refuses them too, since the pictures are used as a set, and a refused begin also
// leaves the frame narrow.
TEST_F(CardArtTest, AnyMissingPictureOrTheNarrowOptionKeepsTheDiscArt) {
    sov_native_widescreen_set_enabled(0);
    EXPECT_EQ(sov_remaster_cards_begin(), 0);
    sov_native_widescreen_set_enabled(1);
    add_file("system/image/sl_text_winddow.psb.m", picture_file({sparse("other", 64, 64)}));
    EXPECT_EQ(sov_remaster_cards_begin(), 0);
    sov_remaster_cards_frame();
    EXPECT_EQ(sov_native_widescreen_margin(), 0);
}

using Event = std::array<std::int32_t, 4>;
// The boundary observer is a plain function with no context argument, so what it sees has to be
// collected in a global. It is cleared before each group of calls that is checked.
std::vector<Event> g_events;
void record(std::int32_t boundary, std::int32_t what, std::int32_t a, std::int32_t b) {
    g_events.push_back({boundary, what, a, b});
}

// Leaves the widescreen option alone, so a menu opens narrow until a test turns it on. Icons,
// background, key tops, key font and captions are separate files, which lets a test replace one
// and keep the rest.
class MenuArtTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        icons("micon_en.psb.m");
        add_file(kMenuBackground, picture_file({sparse("mainmenu_bg", 1920, 1080)}));
        add_file(kKeyTop, picture_file({sparse("left", 24, 72), sparse("mid", 24, 72), sparse("right", 24, 72)}));
        add_file(kKeyFont, font_file({{"L", 0, 0, 0, 2, 2, 2, 0}, {"1", 0, 0, 0, 2, 2, 2, 0}}, {{2, Bytes(4, 255)}}));
        captions("text/EN_US.psb.m", "Status");
        g_video.fb_size = RuzeSize{320, 240};
    }
    // The observer goes first, so that nothing the base class does while shutting down is
    // recorded.
    void TearDown() override {
        sov_native_boundary_set_observer(nullptr);
        ScreensTest::TearDown();
    }
    void icons(const char* file) { add_file(file, menu_icons()); }
    // The menu needs four captions, and `first` is the one that differs between languages, so
    // checking prompt 0 shows which file was read.
    void captions(const char* file, const std::string& first) {
        const remaster_test::TextMembers members = {
            {"mcapt_67", first}, {"mcapt_68", "W"}, {"mcapt_69", "A"}, {"mcapt_70", "I"}};
        add_file(file, remaster_test::text_container({{"menucapt", members}}));
    }
    /// Caption `which`, "(none)" when there is none.
    static std::string prompt(int which) {
        // Null means no caption, and a std::string can't be built from a null pointer.
        const char* text = sov_draw_menu_prompt(which);
        return text != nullptr ? text : "(none)";
    }
    // Prompts come back in the game's own character codes, so the expected text goes through the
    // same conversion before the two are compared.
    static std::string game_text(const char* markup) {
        unsigned char out[128];
        EXPECT_GT(remaster_text_convert(markup, out, sizeof out), 0);
        return reinterpret_cast<const char*>(out);
    }
};

// The return value of begin tells whether the wide columns are on, not whether the menu is HD: the
// narrow opening returns 0 and still has HD icons. Prompts belong to the wide layout and are null
// without it.
TEST_F(MenuArtTest, TheWidescreenOptionDecidesTheColumnsButNotTheIcons) {
    EXPECT_EQ(sov_draw_menu_begin(), 0);
    EXPECT_EQ(sov_draw_menu_hd(), 1);
    EXPECT_EQ(sov_draw_menu_columns(), 0);
    EXPECT_EQ(sov_draw_menu_prompt(0), nullptr);
    sov_remaster_menu_frame();
    EXPECT_EQ(sov_native_widescreen_margin(), 0);

    sov_native_widescreen_set_enabled(1);
    EXPECT_EQ(sov_remaster_menu_begin(), 1);
    EXPECT_EQ(sov_remaster_menu_columns(), 1);
    EXPECT_EQ(prompt(SOV_MENU_PROMPT_STATUS_VIEW), game_text("Status"));
    EXPECT_EQ(prompt(SOV_MENU_PROMPT_INSTRUMENT), game_text("I"));
    EXPECT_EQ(sov_remaster_menu_prompt(4), nullptr);
    sov_remaster_menu_frame();
    EXPECT_EQ(sov_native_widescreen_margin(), 53);

    std::vector<std::uint32_t> words = sprite_run(2);
    sov_remaster_menu_background(words.data(), 16, 2);
    EXPECT_TRUE(is_blank(&words[4]));
    const std::vector<Quad> quads = draw(nth_sprite(words, 0));
    ASSERT_EQ(quads.size(), 1u);
    // The menu picture is used at its full height: 1,080 / 4.5 = 240 lines, starting 8 lines above
    // the screen and ending at 232.
    EXPECT_EQ(corners(quads[0]), std::vector<int>({-53, -8, 373, -8, -53, 232, 373, 232}));
    EXPECT_EQ(uvs(quads[0]), atlas_uv(kMenuBackground, "mainmenu_bg", {1, 0, 1918, 1080}));

    // The end puts both display areas back and turns the HD menu off.
    g_events.clear();
    sov_native_boundary_set_observer(record);
    sov_draw_menu_end();
    // Each rectangle is packed as y << 16 | x and height << 16 | width. The two areas lie at y 0
    // and y 232, each 320 x 240 like the frame buffer size set in SetUp.
    const std::vector<Event> expected = {{SOV_BOUNDARY_GRAPHICS, SOV_GRAPHICS_SET_DISPLAY, 0, 240 << 16 | 320},
                                         {SOV_BOUNDARY_GRAPHICS, SOV_GRAPHICS_SET_DISPLAY, 232 << 16, 240 << 16 | 320}};
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(sov_remaster_menu_hd(), 0);
    EXPECT_EQ(sov_remaster_menu_columns(), 0);
    g_events.clear();
    sov_remaster_menu_end();
    EXPECT_TRUE(g_events.empty()) << "a narrow menu leaves the display alone";

    // A narrow opening drops the prompts; the next wide one has them again.
    sov_native_widescreen_set_enabled(0);
    EXPECT_EQ(sov_remaster_menu_begin(), 0);
    EXPECT_EQ(prompt(0), "(none)");
    sov_native_widescreen_set_enabled(1);
    EXPECT_EQ(sov_remaster_menu_begin(), 1);
    EXPECT_EQ(prompt(0), game_text("Status"));
}

// The kinds of art fall back separately: without a key top the prompts go, without the background
// the wide layout goes, and without one icon the HD icons go too.
TEST_F(MenuArtTest, MissingArtDropsOnlyWhatNeedsIt) {
    sov_native_widescreen_set_enabled(1);
    add_file(kKeyTop, picture_file({sparse("left", 24, 72), sparse("mid", 24, 72)}));
    EXPECT_EQ(sov_remaster_menu_begin(), 1) << "the wide layout stays";
    EXPECT_EQ(sov_remaster_menu_prompt(0), nullptr) << "no key tops, no prompts";

    add_file(kMenuBackground, picture_file({sparse("other", 64, 64)}));
    // The atlas remembers what it has loaded, so the replaced file takes effect only after a
    // reset.
    sov_remaster_ui_reset();
    EXPECT_EQ(sov_remaster_menu_begin(), 0);
    EXPECT_EQ(sov_remaster_menu_hd(), 1) << "narrow layout, HD icons";

    add_file("micon_en.psb.m", picture_file({sparse("1p_male", 153, 72)}));
    sov_remaster_ui_reset();
    EXPECT_EQ(sov_remaster_menu_begin(), 0);
    EXPECT_EQ(sov_remaster_menu_hd(), 0) << "one missing icon keeps the whole menu on disc art";
}

// Captions are read when a wide menu opens in a language other than the one last read. They come
// from that language's table if it is open, otherwise from the English file, and the choice stands
// until the language changes, even if the right table is opened in between.
TEST_F(MenuArtTest, CaptionsComeFromTheOpenTableOfTheLanguageElseFromEnglish) {
    sov_native_widescreen_set_enabled(1);
    icons("micon_de.psb.m");
    captions("text/DE_DE.psb.m", "Zustand");
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    ASSERT_EQ(sov_remaster_menu_begin(), 1);
    EXPECT_EQ(prompt(0), game_text("Status")) << "no German table open";
    sov_remaster_menu_end();

    ASSERT_EQ(remaster_text_open(SOV_REMASTER_TEXT_GERMAN), 1);
    const int reads = reads_of("text/EN_US.psb.m");
    ASSERT_EQ(sov_remaster_menu_begin(), 1);
    EXPECT_EQ(prompt(0), game_text("Status")) << "read again only when the language changes";
    // Each language has its own icon file, and without the French one this menu would open on disc
    // art.
    icons("micon_fr.psb.m");
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_FRENCH);
    ASSERT_EQ(sov_remaster_menu_begin(), 1);
    // Switching away and back makes the menu read its captions again, and this time the German
    // table is open. That read doesn't touch the English file, so the count rises by one for
    // French alone.
    sov_native_remaster_set_text(SOV_REMASTER_TEXT_GERMAN);
    ASSERT_EQ(sov_remaster_menu_begin(), 1);
    EXPECT_EQ(prompt(0), game_text("Zustand"));
    EXPECT_EQ(reads_of("text/EN_US.psb.m"), reads + 1) << "once for French";
    sov_remaster_text_reset();
}

// A key ending in a colon wins over the plain one, here S over X. Reading succeeds only as a
// whole: a missing fourth caption, an empty one or a different set name each give 0.
TEST_F(MenuArtTest, ReadingPromptsPrefersTheColonKeyAndNeedsAllFour) {
    const struct {
        remaster_test::TextSets sets;
        const char* first;  // null: not found
    } cases[] = {
        {{{"menucapt",
           {{"mcapt_67", "X"}, {"mcapt_67:", "S"}, {"mcapt_68", "W"}, {"mcapt_69", "A"}, {"mcapt_70", "I"}}}},
         "S"},
        {{{"menucapt", {{"mcapt_67", "S"}, {"mcapt_68", "W"}, {"mcapt_69", "A"}}}}, nullptr},
        {{{"menucapt", {{"mcapt_67", ""}, {"mcapt_68", "W"}, {"mcapt_69", "A"}, {"mcapt_70", "I"}}}}, nullptr},
        {{{"other", {{"mcapt_67", "S"}, {"mcapt_68", "W"}, {"mcapt_69", "A"}, {"mcapt_70", "I"}}}}, nullptr},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes = remaster_test::text_container(c.sets);
        SovPsb psb{};
        ASSERT_EQ(sov_psb_open(&psb, bytes.data(), bytes.size()), 0);
        EXPECT_EQ(read_prompts(&psb), c.first ? 1 : 0) << (c.first ? c.first : "missing");
        sov_psb_close(&psb);
    }
}

TEST_F(MenuArtTest, IconsFollowTheTableAndAnUnknownIconStopsTheLoop) {
    // The row is a place in the icon table, and 0 means no such icon. It isn't the icon number: 24
    // is in row 21 and 111 in row 23. Icon 1 has a different label when mirrored, and dx is added
    // to the left edge, so "equip" starts at 40 + 2 = 42.
    const struct {
        int icon, mirror, row;
        const char* label;
        int dx;
    } cases[] = {{1, 0, 1, "1p_male", 0},  {1, 1, 1, "1p_male_stat", 0}, {5, 1, 5, "equip", 2},
                 {14, 0, 14, "artifact", 3}, {24, 1, 21, "event", 0},       {111, 0, 23, "2p_female", 0},
                 {19, 0, 0, nullptr, 0},     {0, 0, 0, nullptr, 0}};
    const int rect[4] = {40, 50, 34, 16};
    for (const auto& c : cases) {
        SovRemasterPart part{};
        ASSERT_EQ(sov_remaster_menu_icon_part(c.icon, c.mirror, rect, &part), c.row) << c.icon;
        // An icon without a row has no part to compare.
        if (!c.label) continue;
        EXPECT_STREQ(part.file, "micon_en.psb.m");
        EXPECT_STREQ(part.label, c.label);
        const int x = 40 + c.dx;
        EXPECT_EQ(std::vector<int>(part.xy, part.xy + 8), std::vector<int>({x, 50, x + 34, 50, x, 66, x + 34, 66}));
    }

    // The 0 stands for the narrow layout, which still turns on the HD icons that the calls below
    // draw.
    ASSERT_EQ(sov_remaster_menu_begin(), 0);
    std::vector<std::uint32_t> unknown = sprite_run(3);
    const std::vector<std::uint32_t> before = unknown;
    // Icon 19 has no row, so the three sprites must keep their disc art.
    sov_draw_menu_icon(unknown.data(), 3, 16, 19, 0);
    EXPECT_EQ(unknown, before);
    std::vector<std::uint32_t> words = sprite_run(2);
    sov_draw_menu_icon(words.data(), 2, 16, 5, 0);
    for (int i = 0; i < 2; ++i) {
        const std::vector<Quad> quads = draw(nth_sprite(words, i));
        ASSERT_EQ(quads.size(), 1u);
        // The sprites of the run start 10 pixels apart and each keeps its own position: the first
        // picture spans 2 to 36 and the second 12 to 46.
        const int l = 10 * i + 2, r = l + 34;  // "equip" sits 2 pixels right
        EXPECT_EQ(corners(quads[0]), std::vector<int>({l, 20, r, 20, l, 36, r, 36}));
        EXPECT_EQ(uvs(quads[0]), atlas_uv("micon_en.psb.m", "equip", {}));
    }
}

// The result is the row's offset at 19 pixels a row, whatever the column. Columns 0 and 1 also use
// it as y, so row 3 gives 57, while columns 2 and 5 sit at the fixed point (-11, 203).
TEST_F(MenuArtTest, ColumnTabsMoveByColumn) {
    const struct {
        int column, row, x, y;
    } cases[] = {{0, 2, -36, 38}, {1, 3, 10, 57}, {2, 1, -11, 203}, {5, 4, -11, 203}};
    for (const auto& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(sov_draw_menu_tab_xy(c.column, c.row, &x, &y), 19 * c.row);
        EXPECT_EQ(x, c.x) << c.column;
        EXPECT_EQ(y, c.y) << c.column;
    }
}

// Sprite 0 of the four carries the caption, and the next three the left cap, the middle and the
// right cap. A cap picture of 24 x 72 shown 16 lines high is 24 / 4.5 = 5.3 pixels wide, cut to 5.
TEST_F(MenuArtTest, KeyTopsKeepTheirCapsAndStretchTheMiddle) {
    std::vector<std::uint32_t> key = sprite_run(4);
    const std::vector<std::uint32_t> before = key;
    sov_remaster_menu_key(key.data(), 16, 100, 200, 40, 16, "L1");
    EXPECT_EQ(key, before) << "no captions before a wide menu opened";

    sov_native_widescreen_set_enabled(1);
    ASSERT_EQ(sov_remaster_menu_begin(), 1);
    // The right cap is placed from the right edge. At width 40 the middle fills the 30 pixels
    // between the caps; at width 8 the caps overlap from 103 to 105, and the middle shrinks to
    // zero width instead of going negative.
    const struct {
        int w;
        std::vector<std::vector<int>> spans;  // left, mid, right
    } cases[] = {
        {40, {{100, 105}, {105, 135}, {135, 140}}},
        {8, {{100, 105}, {105, 105}, {103, 108}}},  // narrower than two caps: no middle
    };
    for (const auto& c : cases) {
        // The previous round turned these sprites into picture commands, so each width starts from
        // a fresh run.
        key = sprite_run(4);
        sov_draw_menu_key(key.data(), 16, 100, 200, c.w, 16, "L1");
        std::vector<Quad> quads = draw(nth_sprite(key, 0));
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(corners(quads[0]), std::vector<int>({100, 200, 100 + c.w, 200, 100, 216, 100 + c.w, 216}));
        // The font label includes the size in picture pixels, so each key width has its own atlas
        // picture: 40 x 1,440 / 320 = 180, and 8 gives 36, while the height is 16 x 4.5 = 72.
        const std::string label = "L1|" + std::to_string(c.w * 1440 / 320) + "|72|30";
        EXPECT_EQ(uvs(quads[0]), atlas_uv(kKeyFont, label.c_str(), {}));
        const char* tops[3] = {"left", "mid", "right"};
        for (int i = 0; i < 3; ++i) {
            quads = draw(nth_sprite(key, i + 1));
            ASSERT_EQ(quads.size(), 1u) << tops[i];
            const int l = c.spans[i][0], r = c.spans[i][1];
            EXPECT_EQ(corners(quads[0]), std::vector<int>({l, 200, r, 200, l, 216, r, 216})) << c.w << tops[i];
            EXPECT_EQ(uvs(quads[0]), atlas_uv(kKeyTop, tops[i], {}));
        }
    }
}

}  // namespace
