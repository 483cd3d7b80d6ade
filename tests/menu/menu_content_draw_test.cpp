// The content page's drawing: encoded-text helpers, the help line's glyph run, the clock, purse
// and stat values of the page, the end request of a content table of value 1, and the content
// cursor's glide, help line and swap marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "core/ps1_memory.h"
#include "libgpu.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "menu/menu_content_fixture.h"
#include "menu/menu_harness.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_content_values.h"
#include "overlays/menu/menu_globals.h"

namespace {
bool g_edition_text = false;
}  // namespace

// The edition's text switch, as the encoded-length rule reads it.
int sov_native_text_in_use(void) { return g_edition_text ? 1 : 0; }

// The kind joiner records its parts as "[material|joiner|type]", "-" for a part left out.
void menu_join_item_kind(std::uint8_t* out, std::int32_t size, const std::uint8_t* material,
                         const std::uint8_t* joiner, const std::uint8_t* type) {
    const auto part = [](const std::uint8_t* t) { return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : "-"; };
    const std::string joined = "[" + part(material) + "|" + part(joiner) + "|" + part(type) + "]";
    std::snprintf(reinterpret_cast<char*>(out), static_cast<std::size_t>(size), "%s", joined.c_str());
}

namespace {

using menu_test::content_item;
using menu_test::world;

constexpr int k_group = 5;

std::string text_of(const std::uint8_t* t) { return reinterpret_cast<const char*>(t); }

TEST(MenuEncodedText, ConcatKeepsWholeCodesWithinItsRoom) {
    std::uint8_t out[16];
    const std::uint8_t first[] = {'A', 'B', 0};
    const std::uint8_t second[] = {'C', 25, 0x41, 'D', 0};
    menu_concat_encoded_text(out, first, second, sizeof out);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 7), (std::vector<std::uint8_t>{'A', 'B', 'C', 25, 0x41, 'D', 0}));
    // Room for four bytes and the end: the two-byte code would be split, so it and all after it stay out.
    std::memset(out, 0xEE, sizeof out);
    menu_concat_encoded_text(out, first, second, 5);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 6), (std::vector<std::uint8_t>{'A', 'B', 'C', 0, 0xEE, 0xEE}));
    // A first text that fills the room leaves no byte for the second.
    const std::uint8_t longer[] = {'1', '2', '3', '4', '5', '6', 0};
    menu_copy_encoded_pair(out, longer, first, 4);
    EXPECT_EQ(text_of(out), "123");
}

TEST(MenuEncodedText, LengthCountsCodesByTheTextInUse) {
    struct Case {
        std::vector<std::uint8_t> text;
        bool edition;
        int length;
    };
    const Case cases[] = {
        {{'A', 'B', 0}, false, 2},
        {{31, 0x41, 'x', 0}, false, 3},
        {{31, 0x41, 'x', 'y', 0}, true, 4},   // 31 then 0x41: three bytes with edition text
        {{31, 0x10, 'x', 0}, true, 3},        // a second byte below 32 keeps the pair
        {{25, 0x41, 30, 2, 0}, true, 4},
    };
    for (const Case& c : cases) {
        g_edition_text = c.edition;
        EXPECT_EQ(menu_encoded_length(c.text.data()), c.length) << c.edition;
    }
    g_edition_text = false;
}

class MenuContentDraw : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        reset_windows();
        menu_test::start_content_drawing(ot_);
    }
    SavedGameLayout& saved(void) { return g_saved_game.layout; }
    std::uint8_t* packets(void) { return reinterpret_cast<std::uint8_t*>(buffers_[0].packets); }
    // The page `items` drawn on node 0; the numbers it drew.
    std::vector<std::string> draw(std::vector<MenuContentItem>& items) {
        menu_test::show_page(0, items, k_group);
        g_menu_nodes[0].view.self_idx = 0;
        world().events.clear();
        menu_draw_scene_content(packets(), &ot_[1]);
        std::vector<std::string> out;
        for (const std::string& e : world().events)
            if (e.rfind("number", 0) == 0 || e.rfind("text 120", 0) == 0) out.push_back(e);
        return out;
    }
    OT_TYPE ot_[4];
};

TEST_F(MenuContentDraw, PlayTimeShowsHoursAndMinutes) {
    std::vector<MenuContentItem> clock = {content_item(100, 50, 6, 2)};
    g_playtime_vsync_origin = 1000;
    world().time_frames = 1000;
    saved().play_time = 215999;
    EXPECT_EQ(draw(clock), (std::vector<std::string>{"number 0 120,42 a1 c1", "number 59 143,42 a1 c1"}));
    saved().play_time = 216000;
    g_frame_counter = 15;  // the colon blinks on odd quarter-seconds
    EXPECT_EQ(draw(clock), (std::vector<std::string>{"number 1 120,42 a1 c1", "text 120,42 a0 c1 :",
                                                     "number 0 127,42 a0 c1", "number 0 143,42 a1 c1"}));
    // Right-aligned clocks start 50 pixels further left.
    clock[0] = content_item(100, 50, 6, 2, 1);
    saved().play_time = 3600 * 75;
    EXPECT_EQ(draw(clock), (std::vector<std::string>{"number 1 70,42 a1 c1", "number 15 93,42 a1 c1"}));
}

TEST_F(MenuContentDraw, MoneyAndStatsAreCapped) {
    std::vector<MenuContentItem> page = {content_item(100, 50, 6, 1), content_item(30, 20, 4, 7),
                                         content_item(30, 30, 4, 8), content_item(30, 40, 4, 9)};
    saved().money = 12345678;
    const std::uint16_t raws[] = {0xC600, 0xC5FF, 0x1234};
    for (int k = 0; k < 3; ++k) std::memcpy(&saved().characters[0].stats[k], &raws[k], 2);
    EXPECT_EQ(draw(page), (std::vector<std::string>{"number 10000000 100,42 a0 c1", "number 99 30,12 a0 c1",
                                                    "number 98 30,22 a0 c1", "number 9 30,32 a0 c1"}));
}

TEST_F(MenuContentDraw, SkillSlotsNameOnlyHeldInstrumentsAndTheJoinedGolemShows) {
    std::vector<MenuContentItem> page = {content_item(10, 20, 4, 27), content_item(10, 30, 4, 28),
                                         content_item(10, 40, 4, 29), content_item(10, 50, 4, 30),
                                         content_item(10, 60, 4, 74), content_item(10, 70, 4, 76)};
    FieldCharacterRecord& hero = saved().characters[0];
    std::memcpy(hero.instruments[2].name, "HARP", 5);
    std::memcpy(hero.equipment[0].name, "AXE", 4);
    hero.equipment[0].info.item_type = 2;
    const std::uint8_t skills[] = {130, 140, 5, 255};
    std::memcpy(hero.info.actions.skills, skills, 4);
    saved().joined_golem = 1;
    saved().golem_records[1].logic_layout.logic_class = 4;
    saved().golem_records[1].failure_rate = 12;
    menu_test::show_page(0, page, k_group);
    world().events.clear();
    menu_draw_scene_content(packets(), &ot_[1]);
    std::vector<std::string> drawn;
    for (const std::string& e : world().events)
        if (e.rfind("text 10,", 0) == 0 || e.rfind("number", 0) == 0) drawn.push_back(e);
    // 140 is past the four instrument slots and 255 is empty: neither draws.
    EXPECT_EQ(drawn, (std::vector<std::string>{"text 10,12 a0 c1 HARP", "text 10,32 a0 c1 7.53",
                                               "text 10,52 a0 c1 31.4", "number 12 10,62 a0 c1"}));
    // No joined golem: its rows draw nothing.
    saved().joined_golem = 3;
    world().events.clear();
    menu_draw_scene_content(packets(), &ot_[1]);
    EXPECT_EQ(menu_test::count("number 12 10,62 a0 c1"), 0);
}

TEST_F(MenuContentDraw, AContentTableOfValueOneEndsTheMenu) {
    g_menu_load_request = 0;
    g_menu_nodes[0].view.self_idx = 0;
    g_menu_content_table[0] = reinterpret_cast<MenuContentItem*>(1);
    world().events.clear();
    EXPECT_EQ(menu_draw_scene_content(packets(), &ot_[1]), packets());
    EXPECT_EQ(g_menu_load_request, 1);
    EXPECT_TRUE(world().events.empty());
    // The content input finds no items there either.
    g_menu_hit_item_idx = 0;
    g_menu_cursor_mode = 1;
    g_pad_input = menu_test::pad::confirm | menu_test::pad::down;
    menu_handle_input(1);
    g_menu_content_table[0] = nullptr;
}

// The image's content table may put a page anywhere: at the end of the console's memory the page
// holds only the items that fit before it ends, and a page at an odd address holds none.
TEST_F(MenuContentDraw, APageKeepsToItsPlaceAndAnOddPageHoldsNoItems) {
    // Two items' room (16 bytes) before the end of RAM; the group asks for 40.
    auto* end = static_cast<MenuContentItem*>(sov_native_fixed_address(0x801FFFFC));
    end[0] = content_item(30, 20, 4, 7);
    end[1] = content_item(30, 30, 4, 8);
    g_menu_content_table[0] = end;
    g_menu_content_group_ids[0] = k_group;
    g_menu_content_item_counts[k_group] = 40;
    g_menu_nodes[0].view.self_idx = 0;
    g_menu_scene_type = 0;
    int count = -1;
    EXPECT_EQ(menu_shown_items(&count), end);
    EXPECT_EQ(count, 2);
    world().events.clear();
    menu_draw_scene_content(packets(), &ot_[1]);
    const auto numbers = std::count_if(world().events.begin(), world().events.end(),
                                       [](const std::string& e) { return e.rfind("number", 0) == 0; });
    EXPECT_EQ(numbers, 2);

    // One byte into the fallback page of the image.
    g_menu_content_table[0] =
        reinterpret_cast<MenuContentItem*>(reinterpret_cast<std::uint8_t*>(g_menu_default_content_items) + 1);
    EXPECT_EQ(menu_shown_items(&count), nullptr);
    EXPECT_EQ(count, 0);
    world().events.clear();
    menu_draw_scene_content(packets(), &ot_[1]);
    EXPECT_EQ(std::count_if(world().events.begin(), world().events.end(),
                            [](const std::string& e) { return e.rfind("number", 0) == 0; }),
              0);
    g_menu_content_table[0] = nullptr;
}

TEST_F(MenuContentDraw, TheDefaultPageDrawsNoMoreItemsThanItsTableHolds) {
    for (MenuContentItem& item : g_menu_default_content_items) item = content_item(30, 20, 4, 7);
    g_menu_default_content_count_minus_one = 1000;
    g_menu_scene_type = -1;
    world().events.clear();
    testing::internal::CaptureStderr();
    menu_draw_scene_content(packets(), &ot_[1]);
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count_if(world().events.begin(), world().events.end(),
                            [](const std::string& e) { return e.rfind("number", 0) == 0; }),
              256);
    EXPECT_NE(lines.find("default page count runs past its table"), std::string::npos) << lines;
    g_menu_default_content_count_minus_one = -1;
    for (MenuContentItem& item : g_menu_default_content_items) item = MenuContentItem{};
}

TEST_F(MenuContentDraw, TextRunsAlignOnTheirGlyphWidths) {
    struct Case {
        const char* text;
        int len, alignment;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {"Ai", 2, 1, {85, 93}},
        {"Ai", 2, 2, {93, 101}},
        {"Ai", 2, 0, {100, 108}},
        {"ABCDEF", 3, 0, {100, 108, 116}},
        {"", 5, 1, {}},
    };
    for (const Case& c : cases) {
        ClearOTagR(ot_, 4);
        auto* sprites = reinterpret_cast<SPRT*>(packets());
        menu_build_text_run(sprites, &ot_[1], reinterpret_cast<const std::uint8_t*>(c.text), 1, 100, 60, c.len,
                            c.alignment);
        const std::vector<std::string> drawn = menu_test::entry_packets(ot_, 1);
        ASSERT_EQ(drawn.size(), c.xs.size() + 1) << c.text;
        EXPECT_EQ(drawn[0], "mode E100001F");
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_EQ(drawn[drawn.size() - 1 - i].rfind("sprt " + std::to_string(c.xs[i]) + ",60 ", 0), 0u)
                << c.text << " " << drawn[drawn.size() - 1 - i];
    }
    // A run longer than its 128-byte buffer keeps 127 glyphs.
    const std::string longer(300, 'A');
    ClearOTagR(ot_, 4);
    menu_build_text_run(reinterpret_cast<SPRT*>(packets()), &ot_[1], reinterpret_cast<const std::uint8_t*>(longer.c_str()),
                        1, 0, 0, 300, 0);
    EXPECT_EQ(menu_test::entry_packets(ot_, 1).size(), 128u);
}

TEST_F(MenuContentDraw, HdContentTextSitsAtItsDrawnLeftEdge) {
    // "1.5" is the text of a type-1 item with action 5; the fake HD font draws it 20 wide.
    std::vector<MenuContentItem> page = {content_item(100, 50, 1, 5, 2), content_item(100, 70, 1, 6, 1)};
    world().hooks.menu_hd = true;
    world().hooks.text_widths = {{"1.5", 20}};
    draw(page);
    std::vector<std::string> texts;
    for (const std::string& e : world().events)
        if (e.rfind("hd text", 0) == 0 || e.rfind("text 100", 0) == 0) texts.push_back(e);
    // Centred on x 100 at baseline y + 2; the refused text falls back to the game's glyphs at y - 8.
    EXPECT_EQ(texts, (std::vector<std::string>{"hd text 90,52 w20 c1 1.5", "text 100,62 a1 c1 1.6"}));
    const std::vector<std::string> linked = menu_test::entry_packets(ot_, 1);
    EXPECT_EQ(std::count(linked.begin(), linked.end(), "sprt 90,42 1x1 uv 0,0 clut 0000 rgb 808080"), 1);
}

// The column layout's prompt row (items 76-79 of the icon type) on the fixture's nodes.
class MenuPromptRow : public MenuContentDraw {
protected:
    void SetUp() override {
        MenuContentDraw::SetUp();
        world().hooks.columns = world().hooks.menu_hd = true;
        world().hooks.prompts[0] = "MAIN";
        world().hooks.prompts[1] = "LIST";
        world().hooks.text_widths = {{"MAIN", 30}, {"LIST", 40}};
        g_menu_action_icon_ids[76] = 5;
        g_menu_action_icon_ids[77] = 6;
    }
    // Items 76 and 77 at (200, 60) drawn on `node`: the HD events and the linked packets of the row.
    std::vector<std::string> row(int node) {
        page_ = {content_item(200, 60, 2, 76), content_item(200, 60, 2, 77)};
        menu_test::show_page(0, page_, k_group);
        g_menu_nodes[node].view.self_idx = 0;
        g_menu_scene_type = node;
        ClearOTagR(ot_, 4);
        world().events.clear();
        menu_draw_scene_content(packets(), &ot_[1]);
        std::vector<std::string> out;
        for (const std::string& e : world().events)
            if (e.rfind("hd text", 0) == 0 || e.rfind("hd key", 0) == 0 || e.rfind("hd icon", 0) == 0) out.push_back(e);
        for (const std::string& p : menu_test::entry_packets(ot_, 1))
            if (p.find(" 1x1 ") != std::string::npos) out.push_back(p.substr(0, p.find(" uv")));
        return out;
    }
    std::vector<MenuContentItem> page_;
};

TEST_F(MenuPromptRow, TheListPromptsKeysLimitTheMainPrompt) {
    // LIST ends at 362, so its left edge is 322: keys 34 and 17 left of it, the limit 46 left (276).
    // MAIN starts at 234 and ends at 264, inside the limit.
    EXPECT_EQ(row(20), (std::vector<std::string>{"hd text 322,65 w40 c0 LIST", "hd key LT 288,57 11x8 /32",
                                                 "hd key RT 305,57 11x8 /32", "hd text 234,65 w30 c0 MAIN",
                                                 "hd key LB 200,57 11x8 /32", "hd key RB 217,57 11x8 /32",
                                                 "sprt 234,55 1x1", "sprt 322,55 1x1"}));
    // A main prompt ending past the limit is taken out; its keys stay.
    world().hooks.text_widths["MAIN"] = 43;
    const std::vector<std::string> wide = row(21);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), "sprt 234,55 1x1"), 0);
    EXPECT_EQ(std::count(wide.begin(), wide.end(), "hd key LB 200,57 11x8 /32"), 1);
    // Without a list prompt the limit is the row's right end, 362.
    EXPECT_EQ(row(1), (std::vector<std::string>{"hd text 234,65 w43 c0 MAIN", "hd key LB 200,57 11x8 /32",
                                                "hd key RB 217,57 11x8 /32", "sprt 234,55 1x1"}));
}

TEST_F(MenuPromptRow, IconsStayWhereThePromptsDoNotShow) {
    struct Case {
        int node;
        bool columns;
        const char* main;
        const char* list_23;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {0, true, "MAIN", "", {}},                                      // a page without the row
        {12, true, "MAIN", "", {}},
        {1, false, "MAIN", "", {"hd icon 5", "hd icon 6"}},             // no column layout
        {1, true, "", "", {"hd icon 5", "hd icon 6"}},                   // no main prompt
        {23, true, "MAIN", "", {"hd icon 5", "hd icon 6"}},             // a list node without its prompt
    };
    for (const Case& c : cases) {
        world().hooks.columns = c.columns;
        world().hooks.prompts[0] = c.main;
        world().hooks.prompts[2] = c.list_23;
        EXPECT_EQ(row(c.node), c.drawn) << c.node;
    }
}

TEST_F(MenuContentDraw, ComposedNamesJoinMaterialJoinerAndType) {
    FieldItemRecord record{};
    std::memcpy(record.name, "SWORD", 6);
    record.info.material = 3;
    record.info.category = 1;
    record.info.item_type = 2;
    g_menu_item_ptr = &record;
    std::vector<MenuContentItem> page = {content_item(40, 50, 3, 2)};
    menu_test::show_page(0, page, k_group);
    world().events.clear();
    menu_draw_scene_content(packets(), &ot_[1]);
    // Armour descriptions follow the 11 weapon ones.
    EXPECT_EQ(menu_test::count("text 40,42 a0 c1 [11.3|1.90|25.13]"), 1);

    // The slot rows' help names the equipped record; the bare-hands record shows only its type.
    FieldCharacterRecord& hero = saved().characters[0];
    const FieldItemRecord bare_before = g_field_bare_hands_item;
    std::memcpy(g_field_bare_hands_item.name, "FIST", 5);
    hero.equipment[0] = g_field_bare_hands_item;
    hero.equipment[1] = record;
    std::vector<MenuContentItem> slots = {content_item(50, 60, 5, 7), content_item(50, 70, 5, 8),
                                          content_item(50, 80, 5, 9)};
    menu_test::show_page(0, slots, k_group);
    struct Case {
        int member, item;
        const char* help;
    };
    for (const Case& c : {Case{0, 0, "[-|-|25.0]"}, Case{0, 1, "[11.3|1.90|25.13]"}, Case{0, 2, nullptr},
                          Case{2, 1, nullptr}}) {
        g_menu_char_slot = c.member;
        saved().characters[2].equipment[1] = record;
        g_menu_hit_item_idx = c.item;
        world().events.clear();
        menu_draw_content_cursor(packets(), &buffers_[0].ot[12], 1);
        const bool any = std::any_of(world().events.begin(), world().events.end(),
                                     [](const std::string& e) { return e.find("[") != std::string::npos; });
        if (c.help == nullptr) EXPECT_FALSE(any) << c.member << " " << c.item;
        else EXPECT_TRUE(std::any_of(world().events.begin(), world().events.end(), [&](const std::string& e) {
            return e.find(c.help) != std::string::npos;
        })) << c.item;
    }
    g_field_bare_hands_item = bare_before;
    g_menu_item_ptr = nullptr;
}

TEST_F(MenuContentDraw, TheCursorGlidesInFiveFramesAndShowsTheHelpAndSwapMarker) {
    std::vector<MenuContentItem> page = {content_item(50, 60, 15, 5), content_item(50, 80, 15, 241),
                                         content_item(50, 90, 15, 255)};
    menu_test::show_page(0, page, k_group);
    g_menu_content_ready = 0;
    g_content_cursor_x = 0;
    g_content_cursor_y = 0;
    g_content_view_x = 50;
    g_content_view_y = 100;
    g_menu_suppress_cursor = 5;
    g_menu_hit_item_idx = 0;
    std::vector<int> xs;
    for (int frame = 0; frame < 5; ++frame) {
        menu_draw_content_cursor(packets(), &buffers_[0].ot[12], 0);
        xs.push_back(g_content_cursor_x);
    }
    EXPECT_EQ(xs, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(g_content_cursor_y, 100);
    EXPECT_EQ(g_menu_suppress_cursor, 0);

    struct Help {
        int item;
        const char* text;
    };
    for (const Help& h : {Help{0, "0.5"}, Help{1, "4.241"}, Help{2, nullptr}}) {
        world().events.clear();
        g_menu_hit_item_idx = h.item;
        menu_draw_content_cursor(packets(), &buffers_[0].ot[12], 1);
        const bool shown = std::any_of(world().events.begin(), world().events.end(), [&](const std::string& e) {
            return h.text != nullptr && e.rfind("text ", 0) == 0 && e.find(h.text) != std::string::npos;
        });
        EXPECT_EQ(shown, h.text != nullptr) << h.item;
        if (h.text == nullptr) {
            EXPECT_EQ(std::count_if(world().events.begin(), world().events.end(),
                                    [](const std::string& e) { return e.rfind("text ", 0) == 0; }),
                      0);
        }
    }

    ClearOTagR(ot_, 4);
    g_menu_content_ready = 1;
    g_menu_button_swap_marker = MenuSwapMarker{70, 92, 18, 0};
    menu_draw_content_cursor(packets(), &ot_[1], 0);
    EXPECT_EQ(menu_test::entry_packets(ot_, 1),
              (std::vector<std::string>{"mode E1000005", "sprt 70,92 16x16 uv 128,0 clut 7C86 rgb 505050"}));
    g_menu_button_swap_marker.selected_idx = 255;
}

}  // namespace
