// The node tree on the fixture image: its shape for each party, the layout and scroll, the tree
// cursor's moves, cancel and confirm, and the HD column layout.
#include <gtest/gtest.h>

#include "common/script_shared_globals.h"
#include "menu/menu_harness.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace {

using menu_test::sounds;
using menu_test::world;
namespace pad = menu_test::pad;

class MenuTree : public menu_test::MenuScreenTest {
protected:
    // Goes through the nodes by index, so the result isn't always in display order: the HD layout
    // lists 18 after 25, but here 18 comes first. Parent 255 marks a top-level node.
    static std::vector<int> top_rows(void) {
        std::vector<int> ys;
        for (const MenuNode& n : g_menu_nodes)
            if (n.active && n.parent_idx == 255) ys.push_back(n.view.layout_y);
        return ys;
    }
    static std::vector<int> children(int node) {
        std::vector<int> c;
        for (const std::uint8_t child : g_menu_nodes[node].children)
            if (child != 255) c.push_back(child);
        return c;
    }
    // Chooses `node` with confirm after putting the cursor on it.
    void choose(int node) {
        // Setting the cursor directly plays no move sound, so a test that checks the sounds gets
        // just the confirm.
        g_menu_active_node = node;
        press_in_tree(pad::confirm);
    }
};

TEST_F(MenuTree, WithOnlyTheHeroTheTreeHasFiveRows) {
    // While a script number is set, the build leaves the scene type at -1 and no node open.
    // Without one it goes on to open the hero's page, which adds rows 1 and 2.
    g_active_script = 1;  // the tree as built, before anything is opened
    menu_node_tree_init();
    EXPECT_EQ(list_visible_nodes(), (std::vector<int>{0, 18, 29, 30, 32}));
    EXPECT_EQ(top_rows(), (std::vector<int>{0, 19, 38, 57, 76}));
    for (const int n : {0, 18, 29, 30, 32}) EXPECT_EQ(g_menu_nodes[n].view.nav_y, g_menu_nodes[n].view.layout_y) << n;
    EXPECT_EQ(g_menu_scene_type, -1);
    g_active_script = 0;
    press_in_tree(pad::up);
    EXPECT_EQ(g_menu_active_node, 32);
    press_in_tree(pad::down);
    EXPECT_EQ(g_menu_active_node, 0);
    EXPECT_EQ(sounds(), (std::vector<int>{125, 125}));
}

TEST_F(MenuTree, OpeningShowsTheHerosPageAndSlidesItsChildrenFromItsRow) {
    menu_node_tree_init();
    EXPECT_EQ(g_menu_scene_type, 0);
    EXPECT_EQ(list_visible_nodes(), (std::vector<int>{0, 1, 2, 18, 29, 30, 32}));
    // Rows are 19 apart. Nodes 1 and 2 now take 19 and 38, so node 18 moves from 19 to 3 * 19 = 57
    // and the rows after it follow.
    EXPECT_EQ(top_rows(), (std::vector<int>{0, 57, 76, 95, 114}));
    // The rows start where the first layout put them and slide over 4 frames.
    EXPECT_EQ(g_menu_nodes[18].view.nav_y, 19);
    // Node 1 had no place in the first layout, so it starts on its parent's row, 0. nav_y is the
    // moving position, layout_y the one it slides to.
    EXPECT_EQ(g_menu_nodes[1].view.nav_y, 0);
    EXPECT_EQ(g_menu_nodes[2].view.layout_y, 38);
    EXPECT_EQ(g_menu_nodes[2].layout_frames_remaining, 4);
    EXPECT_EQ(g_menu_char_slot, 0);
    EXPECT_EQ(g_menu_layout_end, 133);
    EXPECT_EQ(g_menu_scroll_pos, 0);
}

TEST_F(MenuTree, ThePartyDecidesTheRows) {
    struct Case {
        const char* party;
        std::function<void(void)> join;
        std::vector<int> rows;
        int icon_node, icon;
    };
    // The members decide which top-level node is added, while the bit of value 2 in a record's
    // head changes just the icon: 110 becomes 111 for the second player and the rows stay the
    // same.
    const Case cases[] = {
        {"hero in other appearance", [] { g_field_player_records[0].head |= 2; }, {0, 18, 29, 30, 32}, 0, 2},
        {"second player", [] { menu_test::join_second_member(0, false, "P2"); }, {0, 3, 18, 29, 30, 32}, 3, 110},
        {"second player in other appearance",
         [] {
             menu_test::join_second_member(0, false, "P2");
             g_field_player_records[1].head |= 2;
         },
         {0, 3, 18, 29, 30, 32}, 3, 111},
        {"companion", [] { menu_test::join_second_member(5, false, "C"); }, {0, 6, 18, 29, 30, 32}, 6, 3},
        {"pet", [] { menu_test::join_third_member(false); }, {0, 9, 18, 29, 30, 32}, 9, 6},
        {"golem", [] { menu_test::join_third_member(true); }, {0, 15, 18, 29, 30, 32}, 15, 8},
    };
    for (const Case& c : cases) {
        // Without the reset, a member joined by one case would still have a row in the next, such
        // as the companion's row 6 in the pet's list.
        menu_test::reset_saved_game();
        c.join();
        g_active_script = 1;
        menu_node_tree_init();
        EXPECT_EQ(list_visible_nodes(), c.rows) << c.party;
        EXPECT_EQ(g_menu_nodes[c.icon_node].icon_id, c.icon) << c.party;
    }
}

TEST_F(MenuTree, ANamedSecondPlayerOnTheSecondPadAddsAControlsRow) {
    menu_node_tree_init();
    EXPECT_EQ(children(30), std::vector<int>{31});
    menu_test::join_second_member(0, true, "P2");
    menu_node_tree_init();
    EXPECT_EQ(children(30), (std::vector<int>{31, 43}));
    EXPECT_EQ(g_menu_nodes[43].char_slot, 1);
    g_menu_active_node = 30;
    // Opens node 30 without a key press. Its children 31 and 43 are listed right below it, before
    // 32, so the list follows the tree and not the node numbers. The hero's rows 1 and 2 fold
    // away.
    menu_set_active_node();
    EXPECT_EQ(list_visible_nodes(), (std::vector<int>{0, 3, 18, 29, 30, 31, 43, 32}));
}

TEST_F(MenuTree, CancelGoesToTheReturnIconAndThenCloses) {
    menu_node_tree_init();
    g_menu_active_node = 18;
    // The first cancel just moves the cursor to 32 and makes no load request. The second one, on
    // 32, asks for the close.
    press_in_tree(pad::cancel);
    EXPECT_EQ(g_menu_active_node, 32);
    EXPECT_EQ(g_menu_load_request, 0);
    press_in_tree(pad::cancel);
    EXPECT_NE(g_menu_load_request, 0);
    EXPECT_EQ(g_menu_transition_code, MENU_SCREEN_CLOSE);
    EXPECT_EQ(sounds(), (std::vector<int>{125, 127, 125}));
}

TEST_F(MenuTree, TheReturnIconClosesOnConfirmButNotOnRight) {
    menu_node_tree_init();
    g_menu_active_node = 32;
    press_in_tree(pad::right);
    EXPECT_EQ(g_menu_load_request, 0);
    press_in_tree(pad::confirm_alt);
    EXPECT_NE(g_menu_load_request, 0);
    EXPECT_EQ(sounds(), (std::vector<int>{126, 126}));
}

TEST_F(MenuTree, ConfirmOnTheGolemLogicNodeEndsWithItsId) {
    menu_test::join_third_member(true);
    menu_node_tree_init();
    choose(15);
    EXPECT_EQ(list_visible_nodes(), (std::vector<int>{0, 15, 16, 17, 18, 29, 30, 32}));
    g_menu_active_node = 17;
    press_in_tree(pad::confirm);
    EXPECT_NE(g_menu_load_request, 0);
    EXPECT_EQ(g_menu_transition_code, MENU_SCREEN_GOLEM_LOGIC);
    EXPECT_NE(g_menu_scene_type, 17);
}

TEST_F(MenuTree, ConfirmShowsAPageThenEntersIt) {
    menu_node_tree_init();
    g_menu_slots[2].active = 2;
    choose(29);  // the diary: a page of its own (content 3)
    EXPECT_EQ(g_menu_scene_type, 29);
    EXPECT_EQ(g_menu_slots[2].active, 0);
    EXPECT_EQ(g_menu_cursor_mode, 0);
    EXPECT_EQ(g_menu_nodes[29].anim_frames, 3);
    EXPECT_TRUE(g_menu_nodes[29].expanded);
    EXPECT_FALSE(g_menu_nodes[0].expanded);

    // The second confirm on the same node moves the cursor into the page (mode 0 to 1). The values
    // set here come back in the checks: the view goes to 150, 90, and the content height of 30 is
    // taken off the cursor's y, 38 - 30 + 12 = 20.
    g_menu_slots[1].active = 2;
    g_menu_default_view_pos = MenuViewPos{150, 90};
    g_menu_content_height = 30;
    choose(29);
    EXPECT_EQ(g_menu_cursor_mode, 1);
    EXPECT_EQ(g_content_cursor_x, 8);
    EXPECT_EQ(g_content_cursor_y, 38 - 30 + 12);
    EXPECT_EQ(g_menu_suppress_cursor, 5);
    EXPECT_EQ(g_content_view_x, 150);
    EXPECT_EQ(g_content_view_y, 90);
    EXPECT_EQ(sounds(), (std::vector<int>{126, 126}));
}

TEST_F(MenuTree, ANodeWithoutAPageOnlyExpands) {
    menu_node_tree_init();
    choose(30);  // the controls: no content table entry
    // The tree and the page can differ: node 30 is expanded and the hero's rows are folded, but
    // the hero's page, 0, stays up.
    EXPECT_EQ(g_menu_scene_type, 0);
    EXPECT_TRUE(g_menu_nodes[30].expanded);
    EXPECT_EQ(list_visible_nodes(), (std::vector<int>{0, 18, 29, 30, 31, 32}));
}

TEST_F(MenuTree, AnOpenedSubtreeEndsAtTheBottomOfTheView) {
    menu_test::join_second_member(0, false, "P2");
    menu_test::join_third_member(false);
    menu_node_tree_init();
    choose(18);
    EXPECT_EQ(g_menu_scroll_pos, 0);  // ends at 152
    g_menu_active_node = 19;
    // Opening 19 adds 20 and 21. The scroll goes by the end of the whole subtree of 18, ten rows
    // or 190, and not by the end of 19's own children at 7 * 19 = 133, which would fit in the
    // view's 171. The layout end counts 29, 30 and 32 as well: 13 * 19 = 247.
    menu_set_active_node();
    // 0, 3, 9, 18, 19, 20, 21, 22, 25, 28: the items subtree ends at 190.
    EXPECT_EQ(g_menu_scroll_pos, 190 - 171);
    EXPECT_EQ(g_menu_redraw_state, 8);
    EXPECT_EQ(g_menu_layout_end, 247);
    // Collapsing every subtree scrolls back to the top.
    g_menu_active_node = 29;
    menu_set_active_node();
    EXPECT_EQ(g_menu_scroll_pos, 0);
}

TEST_F(MenuTree, MovingKeepsTheCursorsRowInView) {
    menu_test::join_second_member(0, false, "P2");
    menu_test::join_third_member(false);
    menu_node_tree_init();
    g_menu_active_node = 19;
    menu_set_active_node();
    const std::vector<int> rows = list_visible_nodes();  // 0 3 9 18 19 20 21 22 25 28 29 30 32
    ASSERT_EQ(rows.size(), 13u);
    // Opening node 19 can itself scroll the tree and set the redraw state. Both are cleared so
    // that the values below come from the key presses.
    g_menu_scroll_pos = 0;
    g_menu_redraw_state = 0;
    g_menu_active_node = 25;  // row 8 (152): in view
    // With a view of nine rows the lowest row in view is at 152. A move below it scrolls just far
    // enough to put the new row there, so the scroll is the row's y minus 152.
    press_in_tree(pad::down);
    EXPECT_EQ(g_menu_active_node, 28);  // row 9 (171): below the view
    EXPECT_EQ(g_menu_scroll_pos, 171 - 152);
    EXPECT_EQ(g_menu_redraw_state, 6);
    g_menu_redraw_state = 0;
    press_in_tree(pad::down);
    EXPECT_EQ(g_menu_scroll_pos, 190 - 152);
    g_menu_active_node = 0;
    press_in_tree(pad::up);  // wraps to the last row
    EXPECT_EQ(g_menu_active_node, 32);
    EXPECT_EQ(g_menu_scroll_pos, 12 * 19 - 152);
    press_in_tree(pad::down);  // back to row 0, above the view
    EXPECT_EQ(g_menu_scroll_pos, 0);
}

TEST_F(MenuTree, TheHdColumnLayout) {
    // Set before the build, because the build decides which nodes are top level. Nodes 19, 22 and
    // 25 leave node 18, which keeps 28 as its one child.
    world().hooks.columns = true;
    menu_test::join_second_member(0, false, "P2");
    menu_node_tree_init();
    EXPECT_EQ(children(18), std::vector<int>{28});
    for (const int n : {19, 22, 25}) {
        EXPECT_TRUE(g_menu_nodes[n].active && g_menu_nodes[n].parent_idx == 255 && g_menu_nodes[n].depth == 0) << n;
        for (const int c : children(n)) EXPECT_EQ(g_menu_nodes[c].depth, 1) << c;
    }
    // Top-level rows in index order (0, 3, 18, 19, 22, 25, 29, 30, 32), the hero's page open.
    EXPECT_EQ(top_rows(), (std::vector<int>{0, 57, 76, 95, 114, 133, 152, 171, 190}));
    EXPECT_EQ(list_visible_nodes(), (std::vector<int>{0, 1, 2, 3, 19, 22, 25, 18, 29, 30, 32}));

    // Each move starts where the one before ended, so the order matters. Up and down wrap in the
    // main column (0 to 32) and, after right, within the open node's children (2 to 1). Left
    // returns to the parent, and down from there goes to 3, past 1 and 2.
    const std::vector<std::pair<std::uint32_t, int>> moves = {
        {pad::up, 32},   {pad::up, 30},    {pad::down, 32}, {pad::down, 0}, {pad::right, 1},
        {pad::down, 2},  {pad::down, 1},   {pad::up, 2},    {pad::left, 0}, {pad::down, 3},
    };
    g_menu_active_node = 0;
    for (const auto& [word, to] : moves) {
        press_in_tree(word);
        EXPECT_EQ(g_menu_active_node, to) << std::hex << word;
    }
    EXPECT_EQ(sounds(), std::vector<int>(moves.size(), 125));
    // Right off the open node acts as confirm: node 3's page has no items, it opens (expands).
    press_in_tree(pad::right);
    EXPECT_TRUE(g_menu_nodes[3].expanded);
    EXPECT_EQ(list_visible_nodes(), (std::vector<int>{0, 3, 4, 5, 19, 22, 25, 18, 29, 30, 32}));
    // A node outside both lists goes to the first column's top.
    g_menu_active_node = 28;
    // Node 28 is a child of the closed node 18, so it has no visible row. The navigation list is
    // filled by hand and the handler called directly to start from such a cursor.
    g_menu_nav_nodes[0] = 28;
    g_menu_nav_count = 1;
    g_pad_input = pad::down;
    menu_handle_node_input();
    EXPECT_EQ(g_menu_active_node, 0);
}

TEST_F(MenuTree, TheHdColumnLayoutWidensTheStatusPage) {
    world().hooks.columns = true;
    menu_node_tree_init();
    const MenuContentItem* page = g_menu_content_table[0];
    std::vector<int> xs;
    for (int i = 0; i < menu_test::status_page_items; ++i) xs.push_back(page[i].x);
    // 121 -> +14, 200 -> +28 (rows 112-145); 30 stays; the lower row past 250 +20; the key to 296;
    // 100 at y 150 stays.
    EXPECT_EQ(xs, (std::vector<int>{135, 228, 30, 280, 296, 100}));
    // Widening moves x alone. The first item, at y 120 and so within rows 112 to 145, goes from
    // 121 to 135 and keeps its type, action and y.
    EXPECT_EQ(page[0].type, 15);
    EXPECT_EQ(page[0].action_index, 7);
    EXPECT_EQ(page[0].y, 120);
    // Without the HD layout nothing moves.
    world().hooks.columns = false;
    // The menu is loaded afresh before the second build, so that x is read from a page the widened
    // build hasn't touched.
    load_menu();
    menu_node_tree_init();
    EXPECT_EQ(g_menu_content_table[0][0].x, 121);
}

}  // namespace
