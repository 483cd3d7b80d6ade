// The menu's drawing kit: the help line and its split, the message windows, the scroll list's
// cursor and paging, the hand's bob cycle, and where the content cursor goes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "menu/menu_harness.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_pages.h"

namespace {

using menu_test::world;
namespace pad = menu_test::pad;

class MenuKit : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        reset_windows();
        ClearOTagR(ot_, 2);
    }
    // The texts the help line drew for `text`, as "x,y text".
    std::vector<std::string> help(const std::string& text) {
        world().events.clear();
        menu_draw_help(prim(), &ot_[1], reinterpret_cast<const std::uint8_t*>(text.c_str()));
        std::vector<std::string> lines;
        for (const std::string& e : world().events) {
            if (e.rfind("text ", 0) != 0) continue;
            const std::size_t colour = e.find(" c");
            lines.push_back(e.substr(5, e.find(' ', 5) - 5) + " " + e.substr(e.find(' ', colour + 1) + 1));
        }
        return lines;
    }
    // Revised texts in use: a copy of the menu's text block.
    void use_revised_texts(void) {
        std::memcpy(revised_, g_menu_state_data, sizeof revised_);
        g_menu_state_ptr = revised_;
    }
    static std::uint8_t* prim(void) { return reinterpret_cast<std::uint8_t*>(buffers_[0].packets); }
    OT_TYPE ot_[2];
    static std::uint8_t revised_[menu_text_block_bytes];
};
std::uint8_t MenuKit::revised_[menu_text_block_bytes];

TEST_F(MenuKit, TheHelpLineSplitsAWideTextAtTheSpaceNearestItsMiddle) {
    use_revised_texts();
    // The fakes draw 8 pixels a byte: over 300 pixels is 38 bytes or more.
    const std::string short_text(37, 'a');
    EXPECT_EQ(help(short_text), (std::vector<std::string>{"160,202 " + short_text}));

    struct Case {
        std::string text, first, second;
    };
    const Case cases[] = {
        // 40 bytes, middle 20: spaces at 17 and 24, 17 is nearer.
        {"aaaaaaaaaaaaaaaaa bbbbbb cccccccccccccccc", "aaaaaaaaaaaaaaaaa", "bbbbbb cccccccccccccccc"},
        // Spaces 2 before and 2 after the middle: the earlier wins.
        {std::string(18, 'a') + " bbb " + std::string(17, 'c'), std::string(18, 'a'), "bbb " + std::string(17, 'c')},
        // No space: cut at the middle character.
        {std::string(20, 'x') + std::string(20, 'y'), std::string(20, 'x'), std::string(20, 'y')},
        // A leading space does not count as a place to cut.
        {" " + std::string(39, 'z'), " " + std::string(19, 'z'), std::string(20, 'z')},
        // A two-byte code across the middle is not cut in two: the cut is the next boundary.
        {std::string(19, 'p') + "\x19" "Q" + std::string(19, 'r'), std::string(19, 'p') + "\x19" "Q",
         std::string(19, 'r')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(help(c.text), (std::vector<std::string>{"160,196 " + c.first, "160,208 " + c.second})) << c.text;

    // 256 bytes or more stay one line.
    const std::string long_text = std::string(128, 'a') + " " + std::string(127, 'b');
    EXPECT_EQ(help(long_text), (std::vector<std::string>{"160,202 " + long_text}));
    EXPECT_EQ(help(""), (std::vector<std::string>{}));
}

TEST_F(MenuKit, WithoutRevisedTextsOrTheHdLayoutTheHelpLineIsOneCentredLine) {
    const std::string wide = "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbb";
    EXPECT_EQ(help(wide), (std::vector<std::string>{"160,202 " + wide}));
    // The HD layout starts at x 71, left-aligned, and splits past 291 pixels.
    world().hooks.columns = true;
    const std::string fits(36, 'a');
    EXPECT_EQ(help(fits), (std::vector<std::string>{"71,202 " + fits}));
    EXPECT_EQ(help(std::string(37, 'a')).size(), 2u);
    // The line leaves the font's texture page set.
    OT_TYPE ot[2];
    ClearOTagR(ot, 2);
    menu_draw_help(prim(), &ot[1], reinterpret_cast<const std::uint8_t*>("a"));
    EXPECT_EQ(menu_test::entry_packets(ot, 1), (std::vector<std::string>{"mode E100001F"}));
}

TEST_F(MenuKit, AMessageClosesAtOnceOnConfirmCancelOrTheSecondConfirm) {
    for (const std::uint32_t word : {pad::confirm, pad::cancel, pad::confirm_alt, pad::down}) {
        g_menu_slots[2].active = MENU_SLOT_OPEN;
        menu_show_message(1);
        EXPECT_EQ(g_menu_slots[2].active, MENU_SLOT_FREE);
        EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.1");
        MenuSlot& slot = g_menu_slots[0];
        EXPECT_EQ(slot.x, 16);
        EXPECT_EQ(slot.y, 96);
        EXPECT_EQ(menu_nav::ot_entry(slot.navigation), 3u);
        world().events.clear();
        g_pad_input = word;
        MenuViewPos origin{0, 0};
        slot.content_cb(&ot_[1], &slot, prim(), &origin, 1);
        const bool closes = word != pad::down;
        EXPECT_EQ(slot.active, closes ? MENU_SLOT_FREE : MENU_SLOT_OPEN) << word;
        EXPECT_EQ(menu_test::count("sound 125"), closes ? 1 : 0);
        EXPECT_EQ(menu_test::count("text 136,0 a2 c1 1.1"), 1);
    }
    // Without the input it stays; the two-line window draws its second line 16 lower.
    menu_show_message(0);
    g_menu_message_line2 = const_cast<std::uint8_t*>(reinterpret_cast<const std::uint8_t*>("SECOND"));
    g_pad_input = pad::confirm;
    world().events.clear();
    MenuViewPos origin{24, 6};
    menu_two_line_message_callback(&ot_[1], &g_menu_slots[0], prim(), &origin, 0);
    EXPECT_EQ(g_menu_slots[0].active, MENU_SLOT_OPEN);
    EXPECT_EQ(menu_test::count("text 112,10 a2 c1 SECOND"), 1);
}

TEST_F(MenuKit, TheScrollListPagesAndKeepsTheCursorInView) {
    menu_write_nav_ring(g_menu_scroll_nav_entries, menu_scroll_nav_entry_count, 12);
    MenuSlot& list = g_menu_slots[0];
    list = MenuSlot{};
    list.x = 64;
    list.y = 96;
    list.w = 240;
    list.h = 96;  // five rows in view
    list.navigation = menu_nav::with_count(0, 12);
    MenuViewPos origin{0, 0};
    const auto press = [&](std::uint32_t word) {
        g_pad_input = word;
        scroll_list_draw(prim(), &ot_[1], &list, g_menu_scroll_nav_entries, &origin, 1);
        list.lerp_cur_b = list.lerp_target_b;
        return static_cast<int>(menu_nav::selected(list.navigation));
    };
    EXPECT_EQ(press(pad::up), 11) << "up from the first row wraps";
    EXPECT_EQ(list.lerp_target_b, 11 * 16 - 96 + 32);
    EXPECT_EQ(list.lerp_steps, 4);
    EXPECT_EQ(press(pad::down), 0);
    EXPECT_EQ(list.lerp_target_b, 0);
    EXPECT_EQ(press(pad::r1), 5) << "a page is (96 - 16) / 16 rows";
    EXPECT_EQ(list.lerp_target_b, 5 * 16 - 64);
    EXPECT_EQ(press(pad::r1), 10);
    EXPECT_EQ(press(pad::r1), 11) << "paging stops at the last row";
    EXPECT_EQ(press(pad::l1), 6);
    EXPECT_EQ(press(pad::l1), 1);
    EXPECT_EQ(press(pad::l1), 0) << "and at the first";
    EXPECT_EQ(list.lerp_target_b, 0);
    // The hand and the default view follow the selected row.
    press(pad::down);
    EXPECT_EQ(g_menu_default_view_pos.x, 64 + 4 + 8);
    EXPECT_EQ(g_menu_default_view_pos.y, 16 + 96 + 8);
    // Left is taken as cancel; without input nothing moves.
    g_pad_input = pad::left;
    scroll_list_draw(prim(), &ot_[1], &list, g_menu_scroll_nav_entries, &origin, 1);
    EXPECT_EQ(g_pad_input & pad::cancel, pad::cancel);
    g_pad_input = pad::down;
    scroll_list_draw(prim(), &ot_[1], &list, g_menu_scroll_nav_entries, &origin, 0);
    EXPECT_EQ(menu_nav::selected(list.navigation), 1u);
}

TEST_F(MenuKit, TheHandBobsInA30FrameCycle) {
    // Distinct sizes per phase icon, so the drawn icon tells the phase.
    for (int phase = 0; phase < 3; ++phase) {
        g_menu_cursor_icon_ids[phase] = static_cast<std::uint8_t>(50 + phase);
        g_menu_icon_sprite_defs[50 + phase] = MenuIconSpriteInfo{0, 0, static_cast<std::uint8_t>(10 + phase), 10};
    }
    std::string phases;
    g_menu_frame = 0;
    for (int frame = 0; frame < 31; ++frame) {
        OT_TYPE ot[2];
        ClearOTagR(ot, 2);
        menu_emit_cursor(prim(), &ot[1], 100, 50, 1);
        const std::vector<std::string> drawn = menu_test::entry_packets(ot, 1);
        ASSERT_EQ(drawn.size(), 3u);  // draw mode, shadow, hand
        int x, y, w;
        std::sscanf(drawn[2].c_str(), "sprt %d,%d %dx", &x, &y, &w);
        phases += static_cast<char>('0' + w - 10);
        EXPECT_EQ(x, 100 - (w - 10));
        EXPECT_EQ(y, 50 + (w - 10));
        EXPECT_NE(drawn[1].find(" semi"), std::string::npos);
        ++g_menu_frame;
    }
    EXPECT_EQ(phases, "0000000001111111222222211111110");
}

TEST_F(MenuKit, TheContentCursorFindsThePagesFirstItemAndFliesBackToTheTree) {
    menu_node_tree_init();
    g_menu_scene_type = -1;
    EXPECT_EQ(menu_find_active_content_item(), -1);
    EXPECT_EQ(menu_focus_active_content_item(), 0);
    EXPECT_EQ(g_menu_hit_item_idx, -1);
    g_menu_scene_type = 18;  // the items page: its first item is a party slot marked 7
    EXPECT_EQ(menu_find_active_content_item(), 0);
    EXPECT_EQ(menu_focus_active_content_item(), 1);
    EXPECT_EQ(g_content_view_x, 80);
    EXPECT_EQ(g_content_view_y, 32);
    EXPECT_EQ(g_menu_cursor_mode, 1);
    EXPECT_EQ(g_menu_suppress_cursor, 5);

    struct Case {
        int nav_y, tree_scroll, view_y;
    };
    for (const Case c : {Case{0, 0, 12}, Case{19, 0, 31}, Case{190, 0, 163}, Case{40, 39, 13}, Case{40, 40, 12}}) {
        g_menu_active_node = 29;
        g_menu_nodes[29].view.nav_y = static_cast<std::uint16_t>(c.nav_y);
        g_menu_content_height = c.tree_scroll;
        g_menu_default_view_pos = MenuViewPos{150, 90};
        g_content_cursor_x = g_content_cursor_y = 0;
        menu_reset_content_view();
        EXPECT_EQ(g_menu_cursor_mode, 2);
        EXPECT_EQ(g_content_view_y, c.view_y) << c.nav_y << " " << c.tree_scroll;
        EXPECT_EQ(g_content_view_x, g_menu_nodes[29].view.nav_x + 8);
        // Node 29 has a page (the diary): the cursor starts where the list's hand was.
        EXPECT_EQ(g_content_cursor_x, 150);
        EXPECT_EQ(g_content_cursor_y, 90);
    }

    g_content_cursor_y = 300;
    menu_snap_view_to_cursor();
    EXPECT_EQ(g_content_cursor_y, 163);
    EXPECT_EQ(g_content_view_y, 163);
    EXPECT_EQ(g_content_cursor_x, g_menu_nodes[29].view.nav_x + 8);
}

TEST_F(MenuKit, HdColumnTabsAreTheRootsThenTheOpenRootsChildren) {
    world().hooks.columns = true;
    menu_node_tree_init();
    menu_collapse_all();
    g_menu_nodes[18].expanded = 1;
    std::int32_t x = -1, y = -1;
    struct Case {
        int node;
        std::int32_t result;
        const char* tab;
    };
    // With the hero alone the roots are 0, 19, 22, 25, 18, 29, 30; 18 holds only 28 in this layout.
    const Case cases[] = {{0, 1, "hd tab 0 0"}, {22, 1, "hd tab 0 2"}, {30, 1, "hd tab 0 6"},
                          {28, 1, "hd tab 1 1"}, {32, 1, "hd tab 2 0"}, {20, 0, ""}, {3, 0, ""}};
    for (const Case& c : cases) {
        world().events.clear();
        EXPECT_EQ(menu_column_xy(c.node, &x, &y), c.result) << c.node;
        EXPECT_EQ(world().events.empty() ? std::string() : world().events.back(), c.tab) << c.node;
    }
}

}  // namespace
