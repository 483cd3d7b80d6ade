// The name entry on the fixture GNAME image: editing with scripted pad words, the default names,
// bounded copies of table and caller texts, the companion's mirrored name and whole runs with
// their frames.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "main/main_globals.h"
#include "main/saved_game_fields.h"
#include "newgame_support.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/screens/screens.h"
#include "title_test_support.h"

extern std::uint32_t g_pad_input;
extern const SovUnit sov_unit_gname;

namespace {

using newgame_test::field;
using newgame_test::sounds;
using title_test::world;

constexpr std::uint32_t L2 = 0x01, R2 = 0x02, L1 = 0x04, R1 = 0x08, CROSS = 0x20, CIRCLE = 0x40, START = 0x800;
constexpr std::uint32_t UP = 0x1000, RIGHT = 0x2000, DOWN = 0x4000, LEFT = 0x8000;

GnameRenderContext s_buffers[2];

class NameEntry : public ::testing::Test {
protected:
    void SetUp() override {
        world() = title_test::World{};
        field() = newgame_test::Field{};
        std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
        sov_unit_load(&sov_unit_gname, image_.bytes.data(), image_.bytes.data());
        std::memset(name_, 0, sizeof name_);
    }
    void TearDown() override { sov_unit_reset(); }

    // The screen as gname_run leaves it after its set-up, with the startup delay over.
    void open(const std::string& initial, int mode = 4, int history = 0, int allow_empty_cancel = 1) {
        std::memset(g_initial_name, 0, sizeof g_initial_name);
        std::memcpy(g_initial_name, initial.data(), initial.size());
        std::memcpy(g_custom_name_buf, "CUSTOM", 7);
        g_active_name = name_;
        g_name_source_mode = mode;
        g_history_name_idx = history;
        g_allow_empty_cancel = allow_empty_cancel;
        g_overlay_result = 0;
        gname_init();
        g_startup_delay = 0;
        world().events.clear();
    }
    // One frame's input per word (the drawing first, as each frame does, to keep the grid's last
    // cell current).
    void press(std::initializer_list<std::uint32_t> words) {
        for (const std::uint32_t w : words) {
            s_buffers[0].prim_cursor = reinterpret_cast<std::uint8_t*>(s_buffers[0].packets);
            ClearOTagR(s_buffers[0].ot, gname_ordering_table_entries);
            g_pad_input = w;
            gname_tick(&s_buffers[0]);
        }
    }
    std::string name(void) const { return reinterpret_cast<const char*>(name_); }
    static std::string clipboard(void) { return reinterpret_cast<const char*>(g_name_clipboard); }

    TestUnitImage image_{newgame_test::gname_image()};
    std::uint8_t name_[24 + 8];
};

TEST_F(NameEntry, CutsToTheClipboardAndRestoresFromIt) {
    open("ABCD");
    press({L2, L2, L2});
    EXPECT_EQ(name(), "A");
    EXPECT_EQ(clipboard(), "BCD");
    press({R2});
    EXPECT_EQ(name(), "AB");
    EXPECT_EQ(clipboard(), "CD");
    EXPECT_EQ(sounds(), (std::vector<int>{125, 125, 125, 125}));
    // The clipboard keeps the 11 glyphs cut last.
    open("KLM");
    std::memcpy(g_name_clipboard, "ABCDEFGHIJ", 11);
    press({L2, L2});
    EXPECT_EQ(clipboard(), "LMABCDEFGHI");
    EXPECT_EQ(name(), "K");
}

TEST_F(NameEntry, TenGlyphsRefuseTypingButTheNameButtonsStillReplace) {
    struct Case {
        const char* what;
        std::int32_t mode;  // navigation mode the hand is in
        std::uint32_t word;
        const char* name;
        int sound;
    };
    const Case cases[] = {
        {"grid confirm", GNAME_MODE_GRID, CROSS, "ABCDEFGHIJ", 120},
        {"R2 with a clipboard", GNAME_MODE_GRID, R2, "ABCDEFGHIJ", 120},
        {"default name (hero type 0)", GNAME_MODE_DEFAULT, CROSS, "R3", 126},
        {"initial name", GNAME_MODE_INITIAL, CROSS, "INIT", 126},
    };
    for (const Case& c : cases) {
        open("INIT");
        std::memcpy(name_, "ABCDEFGHIJ", 11);
        std::memcpy(g_name_clipboard, "Z", 2);
        g_navigation_mode = c.mode;
        world().random_values = {3};
        press({c.word});
        EXPECT_EQ(name(), c.name) << c.what;
        ASSERT_FALSE(sounds().empty()) << c.what;
        EXPECT_EQ(sounds()[0], c.sound) << c.what;
    }
    // Nine glyphs take one more, a two-byte glyph included.
    open("ABCDEFGHI");
    g_navigation_mode = GNAME_MODE_GRID;
    g_char_cursor = 1;
    press({CROSS});
    EXPECT_EQ(name(), "ABCDEFGHI\x19\x41");
    EXPECT_EQ(gname_glyph_count(name_), 10);
}

TEST_F(NameEntry, ABlankNameCannotEndAndAnEmptyOneBacksOutWhereAllowed) {
    open("   ");
    press({START});
    EXPECT_EQ(g_overlay_result, GNAME_RUNNING);
    g_navigation_mode = GNAME_MODE_END;
    press({CROSS});
    EXPECT_EQ(g_overlay_result, GNAME_RUNNING);
    EXPECT_EQ(sounds(), (std::vector<int>{120, 120}));
    press({CIRCLE, CIRCLE, CIRCLE});
    EXPECT_EQ(name(), "");
    EXPECT_EQ(g_overlay_result, GNAME_RUNNING);
    press({CIRCLE});
    EXPECT_EQ(g_overlay_result, GNAME_BACK);

    open("", 3, 0, 0);
    press({CIRCLE});
    EXPECT_EQ(g_overlay_result, GNAME_RUNNING) << "the pet's and the menu's renames cannot back out";
    open("A B");
    press({START});
    EXPECT_EQ(g_overlay_result, GNAME_CONFIRMED);
    // Byte 0x80 is blank only on the NTSC-U disc.
    open("\x80");
    press({START});
    EXPECT_EQ(g_overlay_result, SOV_JP ? GNAME_CONFIRMED : GNAME_RUNNING);
}

TEST_F(NameEntry, StripTargetIsDrawnWidthOrTwelvePixelsACharacter) {
    // The fakes draw every byte 8 pixels wide.
    struct Case {
        const char* name;
        int us, jp;
    };
    const Case cases[] = {
        {"", 24, 24},
        {"ABCDEF", 24 + 6 * 8, 96},
        {"\x19\x41\x19\x42\x1f\x43\x1a\x44\x1b\x45\x19\x46", 24 + 12 * 8, 96},
        {"A\x19", 24 + 2 * 8, 48},
    };
    for (const Case& c : cases) {
        open(c.name);
        EXPECT_EQ(g_strip_width_target, SOV_JP ? c.jp : c.us) << c.name;
        EXPECT_EQ(g_strip_width_steps, 5);
    }
}

TEST_F(NameEntry, TheJapaneseDiscHasAFourthPanelTab) {
    open("");
    g_navigation_mode = GNAME_MODE_FIRST_TAB;
    press({UP});
    EXPECT_EQ(g_navigation_mode, SOV_JP ? 7 : 6);
    press({DOWN});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_FIRST_TAB);
    // Record 9 (x 220, y 29) is the fourth tab; its piece is drawn at x 219, y 20.
    const std::string frame = title_test::frame_words(&s_buffers[0].ot[15]);
    EXPECT_EQ(frame.find("001400DB") != std::string::npos, SOV_JP != 0);
    EXPECT_NE(frame.find("001300C7"), std::string::npos) << "the third tab's piece";
    // The fourth tab opens the categories.
    if (SOV_JP) {
        g_navigation_mode = GNAME_MODE_LAST_TAB;
        press({CROSS});
        EXPECT_EQ(g_char_panel, gname_panel_kanji_categories);
        EXPECT_EQ(g_navigation_mode, GNAME_MODE_GRID);
    }
}

TEST_F(NameEntry, KanjiCategoriesOpenTheirKanjiAndL1R1StepThem) {
    open("");
    g_char_panel = gname_panel_kanji_categories;
    g_navigation_mode = GNAME_MODE_GRID;
    press({0});
    EXPECT_EQ(g_char_last_col, 4);
    // Category 1 has no kanji.
    g_char_cursor = 1;
    press({CROSS});
    EXPECT_EQ(g_char_panel, gname_panel_kanji_categories);
    EXPECT_EQ(name(), "");
    g_char_cursor = 2;
    g_scroll_pos = 16;
    press({CROSS});
    EXPECT_EQ(g_char_panel, gname_panel_kanji);
    EXPECT_EQ(g_kanji_cat, 2);
    EXPECT_EQ(g_char_cursor, 0);
    EXPECT_EQ(g_scroll_pos, 0);
    EXPECT_EQ(g_cursor_x_target, 84);
    EXPECT_EQ(g_cursor_y_target, 104);
    EXPECT_EQ(g_cursor_lerp_steps, 4 - 1) << "one step taken in the frame";
    EXPECT_STREQ(reinterpret_cast<const char*>(gname_panel_label()), "K2");
    press({0});
    EXPECT_EQ(g_char_last_col, 1) << "category 2 holds two kanji";
    press({CROSS});
    EXPECT_EQ(name(), "\x19\x63");
    world().events.clear();
    // Unused categories are skipped: R1 from 2 tries 12 to 42 and 1 to 41 before 0.
    g_char_cursor = 1;
    press({R1});
    EXPECT_EQ(g_kanji_cat, 0);
    EXPECT_EQ(g_char_cursor, 0);
    press({L1});
    EXPECT_EQ(g_kanji_cat, 2);
    EXPECT_EQ(sounds(), (std::vector<int>{125, 125}));
    // Outside the kanji panel L1 and R1 change nothing.
    g_char_panel = 0;
    press({R1});
    EXPECT_EQ(g_kanji_cat, 2);
}

TEST_F(NameEntry, KanjiCategoryStepsByTensOverFifty) {
    constexpr int k_entries = static_cast<int>(sizeof g_kanji_cat_entries / 4);
    struct Case {
        int from, direction, us, jp;
        int unused;  // a category marked 0xFF, or -1
    };
    // The NTSC-U table holds 10 categories; the steps treat the others as unused.
    const Case cases[] = {
        {40, 1, 9, 9, -1}, {45, 1, 4, 4, -1}, {9, -1, 0, 0, -1},  {5, -1, 6, 46, -1},
        {3, 1, 2, 13, -1}, {40, 1, 8, 19, 9}, {0, -1, 1, 41, -1}, {49, 1, 8, 8, -1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < k_entries; ++i) g_kanji_cat_entries[i] = i == c.unused ? gname_no_kanji_category : 200;
        EXPECT_EQ(gname_step_kanji_category(c.from, c.direction), SOV_JP ? c.jp : c.us)
            << c.from << " by " << c.direction;
    }
    // A table without any category leaves the category as it is.
    for (int i = 0; i < k_entries; ++i) g_kanji_cat_entries[i] = gname_no_kanji_category;
    EXPECT_EQ(gname_step_kanji_category(7, 1), 7);
    EXPECT_EQ(gname_step_kanji_category(7, -1), 7);
}

TEST_F(NameEntry, DefaultNamesByNameSourceMode) {
    struct Case {
        int mode, history;
        std::vector<int> random;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, {}, "CUSTOM"},  {3, 7, {130}, "H7-e2"}, {3, 128, {5}, "-e0-e5"},  // entry 128 is itself an ending
        {3, 129, {5}, "INIT"}, {4, 0, {200}, "R72"},   {5, 0, {200}, "R200"},   {6, 0, {1}, "INIT"},
    };
    for (const Case& c : cases) {
        open("INIT", c.mode, c.history);
        std::memcpy(g_name_clipboard, "Q", 2);
        world().random_values.assign(c.random.begin(), c.random.end());
        g_navigation_mode = GNAME_MODE_DEFAULT;
        press({CROSS});
        EXPECT_EQ(name(), c.name) << "mode " << c.mode << " history " << c.history;
        EXPECT_EQ(clipboard(), "") << "mode " << c.mode;
        // The fakes draw 8 pixels a byte; the Japanese disc counts 12 a character.
        EXPECT_EQ(g_strip_width_target, (SOV_JP ? 12 : 8) * static_cast<int>(std::strlen(c.name)) + 24);
    }
}

TEST_F(NameEntry, LongTableAndCallerTextsAreCutOnAGlyphBoundary) {
    // A 30-glyph history name in a pet's 21 bytes; a 41-byte random name of two-byte glyphs in a
    // hero's 24 bytes.
    open("INIT", 3, 5);
    std::memset(name_ + 21, 0xAB, 3);
    world().random_values = {0};
    g_navigation_mode = GNAME_MODE_DEFAULT;
    press({CROSS});
    EXPECT_EQ(name(), std::string(20, 'L'));
    EXPECT_EQ(name_[21], 0xAB) << "nothing past the pet's name";

    open("INIT", 4);
    world().random_values = {7};
    g_navigation_mode = GNAME_MODE_DEFAULT;
    press({CROSS});
    std::string expected = "X";
    for (int i = 0; i < 11; ++i) expected += "\x1a\x42";
    EXPECT_EQ(name(), expected) << "23 bytes: the next glyph would leave no room for the end";

    // The 48-byte copies stop at the caller's terminator.
    std::vector<std::uint8_t> caller(64, 0xEE);
    std::memcpy(caller.data(), "ABC", 4);
    char active[24] = {};
    field().pad = [](int) { return START; };
    gname_run(reinterpret_cast<RenderContext*>(s_buffers), reinterpret_cast<const char*>(caller.data()), active, 4, 0,
              reinterpret_cast<const char*>(caller.data()), 1);
    for (int i = 3; i < gname_name_copy_bytes; ++i) {
        EXPECT_EQ(g_initial_name[i], 0) << i;
        EXPECT_EQ(g_custom_name_buf[i], 0) << i;
    }
    EXPECT_STREQ(active, "ABC");
}

TEST_F(NameEntry, AShortLastRowLeavesAnEmptyCellThatConfirmIgnores) {
    // Panel 0 has 43 cells: its last row (4) holds 3.
    open("");
    press({0});
    EXPECT_EQ(g_char_last_row, 4);
    EXPECT_EQ(g_char_last_col, 2);
    g_navigation_mode = GNAME_MODE_GRID;
    g_char_cursor = 37;
    press({DOWN});
    EXPECT_EQ(g_char_cursor, 47);
    EXPECT_EQ(g_cursor_y_target, 16 * 4 + 104);
    press({CROSS});
    EXPECT_EQ(name(), "");
    press({DOWN, RIGHT});
    EXPECT_EQ(g_char_cursor, 48) << "Down from the last row does nothing";
    press({UP});
    EXPECT_EQ(g_char_cursor, 38);
    press({CROSS});
    EXPECT_EQ(name(), "M");
    // Column 9 ends a row; the top row leads to the end button, column 0 to the first tab.
    g_char_cursor = 9;
    world().events.clear();
    press({RIGHT});
    EXPECT_EQ(g_char_cursor, 9);
    EXPECT_TRUE(sounds().empty());
    press({UP});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_END);
    EXPECT_EQ(g_cursor_x_target, 40 + 20 * 2 - 8);
    g_navigation_mode = GNAME_MODE_GRID;
    g_char_cursor = 20;
    press({LEFT});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_FIRST_TAB);
}

TEST_F(NameEntry, TabsButtonsAndScrolling) {
    open("");
    // Buttons wrap; Down enters the grid at the current cell.
    press({LEFT});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_INITIAL);
    press({RIGHT, RIGHT});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_DELETE);
    g_navigation_mode = GNAME_MODE_LAST_TAB;
    press({DOWN});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_FIRST_TAB);
    press({UP});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_LAST_TAB);
    g_navigation_mode = GNAME_MODE_FIRST_TAB + 2;
    // Panel 2 (60 cells, 6 rows): row 5 lies below the window and scrolls it by a row.
    press({CROSS});
    EXPECT_EQ(g_char_panel, 2);
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_GRID);
    EXPECT_EQ(g_activated_entry, GNAME_MODE_FIRST_TAB + 2);
    for (int i = 0; i < 5; ++i) press({DOWN});
    EXPECT_EQ(g_char_cursor, 50);
    EXPECT_EQ(g_scroll_target, 16);
    EXPECT_EQ(g_cursor_y_target, 168);
    press({0, 0, 0, 0});
    EXPECT_EQ(g_scroll_pos, 16);
    // Six rows: the up arrow (record 0 at 40, 20) once scrolled, the down arrow (record 1 at 60, 21)
    // until the scroll reaches row 1.
    const std::string scrolled = title_test::frame_words(&s_buffers[0].ot[15]);
    EXPECT_NE(scrolled.find("00140028"), std::string::npos);
    EXPECT_EQ(scrolled.find("0015003C"), std::string::npos);
    for (int i = 0; i < 5; ++i) press({UP});
    press({0, 0, 0, 0, 0});
    const std::string top = title_test::frame_words(&s_buffers[0].ot[15]);
    EXPECT_EQ(g_scroll_pos, 0);
    EXPECT_EQ(top.find("00140028"), std::string::npos);
    EXPECT_NE(top.find("0015003C"), std::string::npos);
    // Confirming the shown panel's tab only brings the hand back to it.
    g_navigation_mode = GNAME_MODE_FIRST_TAB + 2;
    press({CROSS});
    EXPECT_EQ(g_navigation_mode, GNAME_MODE_FIRST_TAB + 2);
    EXPECT_EQ(g_char_panel, 2);
}

TEST_F(NameEntry, TheThirdMembersNewNameNamesTheJoinedCompanion) {
    struct Case {
        std::uint8_t type;
        std::int8_t golem;
        std::int32_t pet;
        int golem_named, pet_named;  // -1: none
    };
    const Case cases[] = {{0, 0, 2, -1, 2}, {0, 0, 5, -1, -1}, {0, 0, -1, -1, -1},
                          {4, 1, 2, 1, -1}, {4, 3, 0, -1, -1}, {4, -1, 0, -1, -1}};
    for (const Case& c : cases) {
        std::memset(g_saved_game.bytes, 0, sizeof g_saved_game.bytes);
        SavedGameLayout& game = g_saved_game.layout;
        g_saved_game.bytes[saved_game::characters + 2 * saved_game::character_bytes + saved_game::character_info] =
            c.type;
        game.joined_golem = c.golem;
        game.joined_pet = c.pet;
        std::memcpy(game.characters[2].name, "OLD", 4);
        field().frames = 0;
        field().pad = [](int) { return START; };
        const int result = gname_run(reinterpret_cast<RenderContext*>(s_buffers), "NEWNAME",
                                     saved_game::character_name(2), 3, 0, "", 0);
        EXPECT_EQ(result, GNAME_CONFIRMED);
        for (int g = 0; g < SAVED_GAME_GOLEMS; ++g)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(game.golem_records[g].name)),
                      g == c.golem_named ? "NEWNAME" : "")
                << "golem " << g << " type " << int{c.type} << " joined " << int{c.golem};
        for (int p = 0; p < SAVED_GAME_PETS; ++p)
            EXPECT_EQ(std::string(reinterpret_cast<char*>(game.pets[p].name)), p == c.pet_named ? "NEWNAME" : "")
                << "pet " << p << " joined " << c.pet;
    }
}

// The places of the sprites linked at ordering-table entry `entry` of the first buffer, head first.
std::vector<std::array<int, 2>> entry_sprites(int entry) {
    std::vector<std::array<int, 2>> sprites;
    const OT_TYPE* end = &s_buffers[0].ot[entry - 1];
    for (auto* tag = reinterpret_cast<const P_TAG*>(s_buffers[0].ot[entry].tag);
         tag != nullptr && reinterpret_cast<const OT_TYPE*>(tag) != end;
         tag = reinterpret_cast<const P_TAG*>(tag->addr)) {
        if ((tag->code & 0xFC) != 0x64) continue;
        const auto* sprite = reinterpret_cast<const SPRT*>(tag);
        sprites.push_back({sprite->x0, sprite->y0});
    }
    return sprites;
}

TEST_F(NameEntry, TheAppendAnimationShowsThreeFourByteSlotsAFrameForSevenFrames) {
    // Slot s of the fixture is (s, 2 s, glyph, 3): x, y, glyph and duration, four bytes. Frame f
    // draws slots 3f and 3f + 1 (slot 3f + 2 has no glyph) at (232 + x, 4 + y), the later slot
    // linked last; frame 0 lasts the 2 frames gname_init gives it, each later frame its first
    // slot's 3; after frame 6 the animation stops on frame 0.
    open("");
    std::vector<int> shown;
    for (int tick = 0; tick < 24; ++tick) {
        const int frame = g_glyph_append_anim_frame;
        shown.push_back(frame);
        press({0});
        const std::vector<std::array<int, 2>> want = {{232 + 3 * frame + 1, 4 + 2 * (3 * frame + 1)},
                                                      {232 + 3 * frame, 4 + 2 * (3 * frame)}};
        EXPECT_EQ(entry_sprites(12), want) << "tick " << tick;
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 0, 0, 0, 0}));
    EXPECT_EQ(g_glyph_append_anim_timer, 0);
}

// An image whose cells name texts as long as its table: each text keeps what fits before three
// quarters of the packet area, and the name strip drawn after the grid still has its room.
TEST_F(NameEntry, LongCellTextsStopAtThreeQuartersOfThePacketArea) {
    constexpr std::uint32_t k_base = 0x20, k_text = 0x3000;
    for (std::uint32_t i = 0; i < 1500; ++i) image_.put8("g_panel_data_base", k_text + i, 'W');
    image_.put8("g_panel_data_base", k_text + 1500, 0);
    // Every cell of panel 0 (entries 40-82 of the panel table).
    for (std::uint32_t k = 40; k < 83; ++k) image_.put16("g_panel_data_base", k_base + 2 * k, k_text - k_base);
    sov_unit_load(&sov_unit_gname, image_.bytes.data(), image_.bytes.data());
    open("");
    press({0});
    const auto* packets = reinterpret_cast<const std::uint8_t*>(s_buffers[0].packets);
    EXPECT_LE(s_buffers[0].prim_cursor, packets + sizeof s_buffers[0].packets);
    EXPECT_FALSE(entry_sprites(14).empty());
}

TEST_F(NameEntry, RunsUntilStartAndDrawsItsFrames) {
    // Input waits 40 frames. Frame 42 confirms the delete button (the name empties), 50 and 51
    // bring the hand to the grid's first cell, 52 types it, 90 ends with Start.
    char active[24] = {};
    field().pad = [](int frame) -> std::uint32_t {
        switch (frame) {
            case 10:
                return CROSS;  // held back
            case 41:
                return RIGHT;
            case 42:
                return CROSS;
            case 50:
                return LEFT;
            case 51:
                return DOWN;
            case 52:
                return CROSS;
            case 90:
                return START;
            default:
                return 0;
        }
    };
    const int result = gname_run(reinterpret_cast<RenderContext*>(s_buffers), "Q", active, 4, 0, "", 1);
    EXPECT_EQ(result, GNAME_CONFIRMED);
    EXPECT_STREQ(active, "A");
    // The frame that ends the screen is not drawn.
    ASSERT_EQ(world().frames.size(), 90u);
    // Frame 43 draws the delete button pressed; by frame 49 the empty name's strip is 24 wide.
    title_test::expect_snapshot("gname_pressed.txt", world().frames[43]);
    title_test::expect_snapshot("gname_empty_strip.txt", world().frames[49]);
    EXPECT_EQ(sounds(), (std::vector<int>{125, 125, 126, 125, 125, 125, 126}));
}

// The loop draws each frame's table under the other buffer's drawing environment; the grid's and
// the name strip's windows open inside that area and restore it, so nothing drawn after them lands
// in the buffer on display.
TEST_F(NameEntry, WindowsKeepToTheAreaTheFrameIsDrawnIn) {
    char active[24] = {};
    field().pad = [](int frame) -> std::uint32_t { return frame == 60 ? START : 0; };
    gname_run(reinterpret_cast<RenderContext*>(s_buffers), "Q", active, 4, 0, "", 1);
    ASSERT_EQ(world().frames.size(), field().drawing_areas.size());
    ASSERT_GE(world().frames.size(), 2u);
    for (std::size_t f = 0; f < world().frames.size(); ++f) {
        const RECT& area = field().drawing_areas[f];
        EXPECT_EQ(area.y, f % 2 == 0 ? 8 : 240) << f;
        EXPECT_EQ(newgame_test::drawing_packets_outside(world().frames[f], area), "") << "frame " << f;
    }
}

}  // namespace
