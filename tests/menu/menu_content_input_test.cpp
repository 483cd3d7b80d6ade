// The menu's content input: page moves on the shoulder buttons, the button-order swap, the rename
// requests, the options and the content cursor's moves and cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "main/controller/controller.h"
#include "main/controller/controller_types.h"
#include "main/main_globals.h"
#include "main/render_buffers.h"
#include "menu/menu_content_fixture.h"
#include "menu/menu_harness.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"

namespace {

using menu_test::content_item;
using menu_test::world;
namespace pad = menu_test::pad;

// show_page stores the item count by group, so pages that share a group share one count and the
// last list shown sets it. Lists of 3, 1 and 25 items therefore get separate groups.
constexpr int k_group = 5, k_empty_group = 6, k_button_group = 7;

// Drives menu_handle_input one pad word at a time through press() and checks the menu globals it
// leaves behind. The derived fixtures replace single pages after this SetUp has given the same
// three-item page to each node.
class MenuContentInput : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        reset_windows();
        menu_test::bind_text_block();
        // A companion is the second member: node 3 (the second player) stays hidden.
        menu_test::join_second_member(1, false, "COMP");
        menu_node_tree_init();
        // Item 1 is the first selectable one; item 0, of type 1, is passed over. Its neighbours
        // are up 0, right 2, down 255 and left 0: 0 leaves the focus where it is, 2 moves it to
        // the third item, and 255 leads out of the content to the tree.
        selectable_ = {content_item(40, 50, 1, 0), content_item(60, 70, 15, 0, 7, 0, 2, 255, 0),
                       content_item(80, 90, 5, 0, 0)};
        blank_ = {content_item(40, 50, 1, 0)};
        for (int n = 0; n < menu_node_count; ++n) menu_test::show_page(n, selectable_, k_group);
        // Mode 1 means the cursor is in the content; the tests see mode 2 once it has gone back to
        // the tree.
        g_menu_cursor_mode = 1;
        g_menu_suppress_cursor = 0;
    }
    static SavedGameLayout& saved(void) { return g_saved_game.layout; }
    // The scene type and active node are set to the same index before menu_set_active_node runs.
    // Tests that need a node to show another content index change its view.self_idx after this
    // call.
    static void show(int node) {
        g_menu_scene_type = g_menu_active_node = node;
        menu_set_active_node();
    }
    // One call of the content input on `word`; the sounds it played.
    static std::vector<int> press(std::uint32_t word, int process_actions = 1) {
        // Clearing the log first means the result holds just this call's sounds, not those of
        // setup or an earlier press. The word stays in g_pad_input afterwards.
        world().events.clear();
        g_pad_input = word;
        menu_handle_input(process_actions);
        return menu_test::sounds();
    }
    // Members rather than locals because show_page keeps only the data() pointer. A list must be
    // filled before it is shown, since growing it afterwards could move the items.
    std::vector<MenuContentItem> selectable_, blank_, buttons_;
};

TEST_F(MenuContentInput, ShoulderButtonsMoveBetweenThePagesOfPresentCharacters) {
    struct Case {
        int from;
        std::uint32_t button;
        int to;
    };
    // Node 3 (the absent second player) is skipped; pets and golem are absent, so their toggle
    // finds nothing after one full cycle and stays.
    const Case cases[] = {
        {7, pad::r2, 1}, {1, pad::r2, 7}, {1, pad::l2, 7}, {6, pad::l2, 0}, {8, pad::r2, 2},
        {0, pad::l1, 2}, {2, pad::l1, 1}, {1, pad::l1, 0}, {0, pad::r1, 1}, {2, pad::r1, 0},
        {9, pad::l1, 9}, {9, pad::r1, 9},
    };
    // Each case starts in cursor mode 0 with a window open, so the later checks see the move
    // itself switch to mode 1 and free slot 0. Passing 0 for process_actions shows that page moves
    // don't depend on it.
    for (const Case& c : cases) {
        show(c.from);
        g_menu_cursor_mode = 0;
        menu_open_content_page(6);
        EXPECT_EQ(press(c.button, 0), std::vector<int>{MENU_SOUND_MOVE});
        EXPECT_EQ(g_menu_scene_type, c.to) << c.from << " " << c.button;
        EXPECT_EQ(g_menu_active_node, c.to) << c.from << " " << c.button;
        // A toggle that comes back to its own page still plays the move sound, but the focus and
        // window checks apply only to a real change of page.
        if (c.to == c.from) continue;
        // The first selectable item is focused, content mode begins and the windows close.
        EXPECT_EQ(g_menu_hit_item_idx, 1);
        EXPECT_EQ(g_menu_cursor_mode, 1);
        // The view position is the focused item's x and its y less 8: item 1 at (60, 70) gives
        // (60, 62).
        EXPECT_EQ(g_content_view_x, 60);
        EXPECT_EQ(g_content_view_y, 62);
        EXPECT_EQ(g_menu_slots[0].active, MENU_SLOT_FREE);
    }
}

// With the one unselectable item on each page the search finds nothing to focus, so both a forward
// and a toggle move leave the scene type at 0.
TEST_F(MenuContentInput, APageMoveWithoutASelectableItemAnywhereStops) {
    for (int n = 0; n < menu_node_count; ++n) menu_test::show_page(n, blank_, k_empty_group);
    show(0);
    press(pad::r2);
    EXPECT_EQ(g_menu_scene_type, 0);
    press(pad::l1);
    EXPECT_EQ(g_menu_scene_type, 0);
}

TEST_F(MenuContentInput, StatusPagesToggleTheirPairAndTheEquipmentPageKeepsItsNode) {
    // A character's item status page flips to its partner on the node it is shown on.
    show(1);
    // The node stays 1 while its content index changes: 23 and 24 are partners, and either kind of
    // shoulder button flips between them. That is why the scene type is checked to remain 1.
    g_menu_nodes[1].view.self_idx = 23;
    menu_test::show_page(23, selectable_, k_group);
    menu_test::show_page(24, selectable_, k_group);
    press(pad::r1);
    EXPECT_EQ(g_menu_nodes[1].view.self_idx, 24);
    EXPECT_EQ(g_menu_scene_type, 1);
    press(pad::l2);
    EXPECT_EQ(g_menu_nodes[1].view.self_idx, 23);
    // Content indexes 33-41 take no page move.
    g_menu_nodes[1].view.self_idx = 35;
    press(pad::r2);
    EXPECT_EQ(g_menu_scene_type, 1);
}

TEST_F(MenuContentInput, ItemStatusPagesSwitchPairsAndWalkTheHeldItems) {
    show(20);
    press(pad::l1);
    EXPECT_EQ(g_menu_scene_type, 21);
    press(pad::r1);
    EXPECT_EQ(g_menu_scene_type, 20);
    show(26);
    press(pad::r1);
    EXPECT_EQ(g_menu_scene_type, 27);

    // Items 3, 50 and 99 are in the active category 0; item 10 is in category 1 and must be
    // stepped over. The page count of 3 set below matches the three that remain.
    menu_test::put_item(3, 0, "A");
    menu_test::put_item(10, 1, "ARMOR");
    menu_test::put_item(50, 0, "B");
    menu_test::put_item(99, 0, "C");
    g_menu_active_item_category = 0;
    g_menu_inventory_index = 3;
    g_menu_item_ptr = &saved().items[3];
    g_menu_page_count = 3;
    g_script_repeat_last = 0;
    struct Step {
        std::uint32_t button;
        int index, count;
    };
    // g_script_repeat_last is the shown item's position among the matching ones: 3, 50 and 99 have
    // positions 0, 1 and 2. The walk wraps both ways, so l2 from item 3 reaches 99 at position 2,
    // and r2 from there returns to 3 at position 0.
    for (const Step& s : {Step{pad::l2, 99, 2}, Step{pad::r2, 3, 0}, Step{pad::r2, 50, 1}, Step{pad::r2, 99, 2},
                          Step{pad::r2, 3, 0}}) {
        press(s.button);
        EXPECT_EQ(g_menu_inventory_index, s.index);
        EXPECT_EQ(g_menu_item_ptr, &saved().items[s.index]);
        EXPECT_EQ(g_menu_weapon_item, &saved().items[s.index]);
        EXPECT_EQ(g_script_repeat_last, s.count);
    }
    // Without a shown item the walk does nothing.
    g_menu_item_ptr = nullptr;
    press(pad::r2);
    EXPECT_EQ(g_menu_inventory_index, 3);
}

// Page 31 shows the first character's button order. Items 17 to 24 stand for actions 0 to 7, and a
// marker index of 255 means no pick is pending.
class MenuButtonOrder : public MenuContentInput {
protected:
    void SetUp() override {
        MenuContentInput::SetUp();
        buttons_.assign(25, content_item(10, 20, 1, 0));
        // Bit 8 is set on top of the screen x to show that only the low byte is used. The largest
        // value is 40 + 16 * 7 = 152, so the sum never reaches that bit. Item 18 gets 56, hence
        // the marker x of 54.
        for (int i = 17; i < 25; ++i) buttons_[i] = content_item(0x100 | (40 + 16 * (i - 17)), 100, 1, 0);
        menu_test::show_page(31, buttons_, k_button_group);
        g_menu_scene_type = g_menu_active_node = 31;
        g_menu_button_swap_marker.selected_idx = 255;
        for (int k = 0; k < 8; ++k) order()[k] = static_cast<std::uint8_t>(k);
    }
    static std::uint8_t* order(void) { return saved().characters[0].button_actions; }
    // Puts the focus straight on the item, so the picks don't depend on the neighbour links, which
    // are all 0 here.
    static std::vector<int> confirm_on(int item) {
        g_menu_hit_item_idx = item;
        return press(pad::confirm);
    }
    static std::vector<int> current(void) { return std::vector<int>(order(), order() + 8); }
};

// The first confirm only records the pick; the second swaps and clears the marker. Items 18 and 21
// are actions 1 and 4, which in the starting order sit in slots 1 and 4, so those two entries
// trade places.
TEST_F(MenuButtonOrder, TwoPicksSwapTheirSlots) {
    EXPECT_EQ(confirm_on(18), std::vector<int>{MENU_SOUND_MOVE});
    EXPECT_EQ(g_menu_button_swap_marker.selected_idx, 18);
    // The low 8 bits of x, less 2, and the text's top.
    EXPECT_EQ(g_menu_button_swap_marker.x, 54);
    EXPECT_EQ(g_menu_button_swap_marker.y, 92);
    EXPECT_EQ(confirm_on(21), std::vector<int>{MENU_SOUND_CONFIRM});
    EXPECT_EQ(current(), (std::vector<int>{0, 4, 2, 3, 1, 5, 6, 7}));
    EXPECT_EQ(g_menu_button_swap_marker.selected_idx, 255);
    // The second player's page edits the second character.
    g_menu_scene_type = 43;
    menu_test::show_page(43, buttons_, k_button_group);
    for (int k = 0; k < 8; ++k) saved().characters[1].button_actions[k] = static_cast<std::uint8_t>(k);
    // Items 17 and 24 swap actions 0 and 7 for the second character. The first character's order
    // is compared again to show that it was not touched.
    confirm_on(17);
    confirm_on(24);
    EXPECT_EQ(saved().characters[1].button_actions[0], 7);
    EXPECT_EQ(current(), (std::vector<int>{0, 4, 2, 3, 1, 5, 6, 7}));
}

TEST_F(MenuButtonOrder, SamePickTwiceCancelAndRestore) {
    // Starts from an order that differs from the default, 5 1 2 3 4 0 6 7, so that triangle's
    // restore to 0 to 7 is a visible change.
    order()[0] = 5;
    order()[5] = 0;
    const std::vector<int> before = current();
    confirm_on(19);
    EXPECT_EQ(confirm_on(19), std::vector<int>{MENU_SOUND_CANCEL});
    EXPECT_EQ(current(), before);
    EXPECT_EQ(g_menu_button_swap_marker.selected_idx, 255);

    // Cancel during a pick drops only the pick: the cursor stays on the page.
    confirm_on(19);
    EXPECT_TRUE(press(pad::cancel).empty());
    EXPECT_EQ(g_menu_button_swap_marker.selected_idx, 255);
    EXPECT_EQ(g_menu_cursor_mode, 1);
    EXPECT_EQ(current(), before);

    EXPECT_EQ(press(pad::triangle), std::vector<int>{MENU_SOUND_CONFIRM});
    EXPECT_EQ(current(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Cancel without a pick sends the cursor back to the tree.
    EXPECT_EQ(press(pad::cancel), std::vector<int>{MENU_SOUND_MOVE});
    EXPECT_EQ(g_menu_cursor_mode, 2);
}

// Swapping looks up which slot holds each picked action, not the slot at the item's position. Item
// 19 asks for action 2, which no slot holds, so nothing is written; swapping by position would
// have given 7 1 0 3 4 5 6 7. The pick is still cleared.
TEST_F(MenuButtonOrder, ASwapWithAnActionNotHeldChangesNothing) {
    order()[2] = 7;  // action 2 is missing, 7 is held twice
    const std::vector<int> before = current();
    confirm_on(19);
    confirm_on(17);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(g_menu_button_swap_marker.selected_idx, 255);
}

class MenuRename : public MenuContentInput {
protected:
    void SetUp() override {
        MenuContentInput::SetUp();
        rename_page_ = {content_item(60, 70, 5, 15, 7)};
        // Page 5 gets the same rename item as the others so that its refusal comes from the page
        // and not from a missing item.
        for (int n : {1, 2, 5, 18, 20}) menu_test::show_page(n, rename_page_, k_group);
        FieldItemRecord& item = saved().items[4];
        menu_test::put_item(4, 1, "HELM");
        item.info.material = 2;
        item.info.item_type = 3;
        g_menu_item_ptr = &item;
        g_menu_hit_item_idx = 0;
        // A distinct value, because the rename is expected to copy it into g_field_rename_source.
        g_script_repeat_last = 6;
        g_menu_load_request = 0;
        g_menu_transition_code = 0;
    }
    std::vector<MenuContentItem> rename_page_;
};

TEST_F(MenuRename, AnItemRenameEndsTheMenuWithThePagesScreen) {
    struct Case {
        int page, code;
    };
    // The request and source are cleared on each pass so that a page can't succeed on what the
    // previous one left.
    for (const Case& c : {Case{1, 11}, Case{2, 12}, Case{18, 1}, Case{20, 1}}) {
        g_menu_scene_type = c.page;
        g_menu_load_request = 0;
        g_field_rename_source = 0;
        EXPECT_EQ(press(pad::confirm), std::vector<int>{MENU_SOUND_MOVE});
        EXPECT_EQ(g_menu_transition_code, c.code) << c.page;
        EXPECT_EQ(g_menu_load_request, 1);
        EXPECT_EQ(g_field_rename_source, 6);
        EXPECT_EQ(g_field_rename_script_index, 1);
        EXPECT_EQ(g_field_rename_target, reinterpret_cast<std::uint8_t*>(g_menu_item_ptr));
        EXPECT_STREQ(reinterpret_cast<const char*>(g_field_rename_initial_name), "HELM");
        // Material entry 36 + 2 and kind entry 3 + 16 of table 33.
        EXPECT_STREQ(reinterpret_cast<const char*>(g_field_rename_custom_name), "33.3833.19");
    }
    // Other character pages take no rename.
    g_menu_scene_type = 5;
    g_menu_load_request = 0;
    press(pad::confirm);
    EXPECT_EQ(g_menu_load_request, 0);
}

TEST_F(MenuRename, TheBareHandsItemDoesNothing) {
    // The shown item remains saved item 4 and only its contents match the bare hands record, so
    // the match can't rest on the record's address. The global is zeroed again at the end for the
    // tests that follow.
    std::memcpy(&g_field_bare_hands_item, g_menu_item_ptr, sizeof(FieldItemRecord));
    g_menu_scene_type = 18;
    press(pad::confirm);
    EXPECT_EQ(g_menu_load_request, 0);
    EXPECT_EQ(g_menu_transition_code, 0);
    EXPECT_EQ(g_field_rename_custom_name[0], 0);
    std::memset(&g_field_bare_hands_item, 0, sizeof(FieldItemRecord));
}

TEST_F(MenuRename, ACharacterRenameNamesItsScriptBySlot) {
    std::vector<MenuContentItem> page = {content_item(60, 70, 15, 0, 3)};
    menu_test::show_page(15, page, k_group);
    // Action codes lie eight to a group, so group 5 with action index 3 reads entry 43. Code 1
    // there makes confirm start a character rename. The entry is cleared at the end, which is
    // reached even after a failed EXPECT.
    g_menu_content_action_codes[k_group * 8 + 3] = 1;
    menu_test::join_third_member(true);
    saved().characters[2].info.actions.variant = 9;
    g_menu_scene_type = 15;
    g_menu_char_slot = 2;
    EXPECT_EQ(press(pad::confirm_alt), std::vector<int>{MENU_SOUND_CONFIRM});
    EXPECT_EQ(g_menu_transition_code, MENU_SCREEN_RENAME_CHARACTER);
    EXPECT_EQ(g_menu_load_request, 1);
    // The source is the character's variant plus 128, here 137, and the script index is 3 plus the
    // member slot, here 5.
    EXPECT_EQ(g_field_rename_source, 9 + 128);
    EXPECT_EQ(g_field_rename_script_index, 3 + 2);
    EXPECT_EQ(g_field_rename_target, reinterpret_cast<std::uint8_t*>(&saved().characters[2]));
    EXPECT_STREQ(reinterpret_cast<const char*>(g_field_rename_initial_name), "THIRD");
    g_menu_content_action_codes[k_group * 8 + 3] = 0;
}

// The page's single item has action index 0, so it reads the group's first action code. run()
// writes the option to try there and presses confirm; TearDown clears it because the table is
// global.
class MenuOptions : public MenuContentInput {
protected:
    void SetUp() override {
        MenuContentInput::SetUp();
        options_ = {content_item(60, 70, 15, 0, 0)};
        menu_test::show_page(30, options_, k_group);
        g_menu_scene_type = g_menu_active_node = 30;
        g_menu_hit_item_idx = 0;
    }
    void TearDown() override {
        g_menu_content_action_codes[k_group * 8] = 0;
        MenuContentInput::TearDown();
    }
    // Returns the whole event log of the press, not just its sounds, so that calls such as the
    // mono switch can be checked in order.
    static std::vector<std::string> run(int code) {
        g_menu_content_action_codes[k_group * 8] = static_cast<std::uint8_t>(code);
        press(pad::confirm);
        return world().events;
    }
    std::vector<MenuContentItem> options_;
};

TEST_F(MenuOptions, SoundAndVibration) {
    EXPECT_EQ(run(6), (std::vector<std::string>{"sound 126", "mono 0"}));
    EXPECT_EQ(saved().options.stereo, 1u);
    EXPECT_EQ(run(7), (std::vector<std::string>{"sound 126", "mono 1"}));
    EXPECT_EQ(saved().options.stereo, 0u);

    ControllerPortState* ports = sov_input_ports();
    run(8);
    EXPECT_EQ(saved().options.vibration, 1u);
    EXPECT_EQ(ports[0].actuators_enabled, 1);
    EXPECT_EQ(ports[0].small_motor_command, 128);
    EXPECT_EQ(ports[1].actuators_enabled, 0);
    // The test pulse fades by one a frame.
    g_pad_input = 0;
    g_menu_cursor_mode = 0;
    menu_draw_frame(reinterpret_cast<std::uint8_t*>(buffers_[0].packets), &buffers_[0].ot[8], 0, 0);
    EXPECT_EQ(ports[0].small_motor_command, 127);
    run(9);
    EXPECT_EQ(saved().options.vibration, 0u);
    EXPECT_EQ(ports[0].actuators_enabled, 0);
    // The second player's pad shakes too.
    saved().characters[1].info.kind.pad_controlled = 1;
    run(8);
    EXPECT_EQ(ports[1].actuators_enabled, 1);
    EXPECT_EQ(ports[1].small_motor_command, 128);
}

TEST_F(MenuOptions, TheSecondPlayerJoinsOnlyWithAPadInPortTwo) {
    ControllerPortState* ports = sov_input_ports();
    // Type 255 stands for an empty port: code 10 then opens a two-line message in slot 0 and
    // leaves the member's control as it was. With type 4 the same code joins the player.
    ports[1].published_sample.device_type = 255;
    run(10);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line1), "1.101");
    EXPECT_STREQ(reinterpret_cast<const char*>(g_menu_message_line2), "1.102");
    EXPECT_EQ(g_menu_slots[0].content_cb, menu_two_line_message_callback);
    EXPECT_EQ(saved().characters[1].info.kind.pad_controlled, 0);

    ports[1].published_sample.device_type = 4;
    // Frees the slot the message took before the second attempt.
    menu_reset_slots();
    run(10);
    EXPECT_EQ(saved().characters[1].info.kind.pad_controlled, 1);
    // Joining links page 43, the second player's button order, under node 30; leaving with code 11
    // puts 255, no child, back.
    EXPECT_EQ(g_menu_nodes[30].children[1], 43);
    run(11);
    EXPECT_EQ(saved().characters[1].info.kind.pad_controlled, 0);
    EXPECT_EQ(g_menu_nodes[30].children[1], 255);
}

TEST_F(MenuContentInput, DirectionsFollowTheFocusedItemsNeighbours) {
    show(0);
    g_menu_hit_item_idx = 1;
    // Marker values: the cursor must still be at x 5 after leaving for the tree, although the
    // default view set below is at x 200.
    g_content_cursor_x = 5;
    g_content_cursor_y = 6;
    EXPECT_EQ(press(pad::up), std::vector<int>{MENU_SOUND_MOVE});
    EXPECT_EQ(g_menu_hit_item_idx, 1);
    // Down alone would leave for the tree through its 255 neighbour, so landing on item 2 proves
    // that right is taken first.
    press(pad::right | pad::down);  // right wins
    EXPECT_EQ(g_menu_hit_item_idx, 2);
    EXPECT_EQ(g_content_view_x, 80);
    EXPECT_EQ(g_content_view_y, 82);
    EXPECT_EQ(g_menu_suppress_cursor, 3);

    // A 255 neighbour leaves for the tree without the jump to the default view...
    g_menu_hit_item_idx = 1;
    g_menu_default_view_pos = MenuViewPos{200, 100};
    press(pad::down);
    EXPECT_EQ(g_menu_cursor_mode, 2);
    EXPECT_EQ(g_content_cursor_x, 5);
    // ...but does nothing on a character page that shows an item status page.
    g_menu_cursor_mode = 1;
    g_menu_nodes[0].view.self_idx = 21;
    menu_test::show_page(21, selectable_, k_group);
    press(pad::down);
    EXPECT_EQ(g_menu_cursor_mode, 1);
}

TEST_F(MenuContentInput, CancelOnAStatusPageGoesBackToTheCharactersEquipmentPage) {
    show(1);
    g_menu_char_slot = 0;
    // Node 1 shows item status content 22. The first cancel puts back its own index 1 and label 3
    // and stays in content mode, so a second cancel is needed to reach the tree.
    g_menu_nodes[1].view.self_idx = 22;
    menu_test::show_page(22, selectable_, k_group);
    EXPECT_EQ(press(pad::cancel), std::vector<int>{MENU_SOUND_CANCEL});
    EXPECT_EQ(g_menu_nodes[1].view.self_idx, 1);
    EXPECT_EQ(g_menu_nodes[1].label_id, 3);
    EXPECT_EQ(g_menu_cursor_mode, 1);
    // Elsewhere cancel sends the cursor back to the tree.
    press(pad::cancel);
    EXPECT_EQ(g_menu_cursor_mode, 2);
}

}  // namespace
