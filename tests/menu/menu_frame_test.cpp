// The menu's frame composition: the node tree's icons, slide and drawn scroll, the cursor of each
// mode with the input it drives, the vibration's decay and the background grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "main/controller/controller.h"
#include "main/render_buffers.h"
#include "menu/menu_harness.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace {

using menu_test::entry_packets;
using menu_test::world;
namespace pad = menu_test::pad;

// The table is cleared in reverse, so higher entries are drawn first: the tree at 13 lies behind
// the cursor at 12.
constexpr int k_tree_entry = 13;

// Draws into the first buffer only and compares one ordering table entry at a time as packet
// texts. The made-up icon table lets a test recognise an icon by its u coordinate.
class MenuFrame : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        reset_windows();
        // Every icon 16 x 16 at its own texel column, palette code 0.
        for (int i = 0; i < menu_icon_count; ++i)
            g_menu_icon_sprite_defs[i] = MenuIconSpriteInfo{static_cast<std::uint8_t>(i), 0, 16, 16};
        // With all codes 0 every icon in the expected texts has the same palette, clut 7C80.
        std::memset(g_menu_icon_clut_codes, 0, sizeof g_menu_icon_clut_codes);
        menu_node_tree_init();
        // Comes last so that events noted during the setup don't count towards a test.
        begin();
    }
    static RenderContext& frame(void) { return buffers_[0]; }
    // Unlinks the previous draw's packets and rewinds the cursor. Without it a second draw in the
    // same test would still show the packets of the first, and event counts would add up.
    static void begin(void) {
        ClearOTagR(frame().ot, render_context_ordering_table_entries);
        frame().prim_cursor = reinterpret_cast<std::uint8_t*>(frame().packets);
        frame().frame_parity = 0;
        world().events.clear();
    }
    // Each call is one frame and not just a look at the tree: slides, the drawn scroll and a
    // pressed icon's countdown all move on by one step.
    static std::vector<std::string> draw_tree(void) {
        begin();
        menu_draw_node_tree(frame().prim_cursor, &frame().ot[k_tree_entry]);
        return entry_packets(frame().ot, k_tree_entry);
    }
    static std::vector<int> nav_nodes(void) {
        // Copies at most 32 nodes, whatever the count says.
        return std::vector<int>(g_menu_nav_nodes, g_menu_nav_nodes + std::min(g_menu_nav_count, 32));
    }
    static bool has(const std::vector<std::string>& packets, const std::string& p) {
        return std::find(packets.begin(), packets.end(), p) != packets.end();
    }
};

TEST_F(MenuFrame, TheTreeListsItsVisibleNodesInDrawingOrder) {
    draw_tree();
    const std::vector<int> drawn = nav_nodes();
    EXPECT_EQ(drawn, list_visible_nodes());
    EXPECT_EQ(drawn.front(), 0);
    // Works because draw_tree clears the events first and the icon hook notes one event per call.
    EXPECT_EQ(world().events.size(), drawn.size()) << "each icon is offered to the HD hook";
}

TEST_F(MenuFrame, TheHdLayoutListsItsColumnsAndDropsTheTreeScroll) {
    world().hooks.columns = true;
    // SetUp built the tree with the column hook off, so it is built again now that the hook is on.
    menu_node_tree_init();
    // A scroll in progress, with steps left, which the column layout has to drop in a single draw.
    g_menu_scroll_pos = g_menu_content_height = 40;
    g_menu_redraw_state = 3;
    draw_tree();
    EXPECT_EQ(nav_nodes(), list_visible_nodes());
    EXPECT_EQ(nav_nodes().back(), 32);
    EXPECT_EQ(g_menu_content_height, 0);
    EXPECT_EQ(g_menu_scroll_pos, 0);
    EXPECT_EQ(g_menu_redraw_state, 0);
}

TEST_F(MenuFrame, IconsCastAShadowThatSinksUnderThemWhilePressed) {
    // Ends the opening slide by putting every node on its final row; otherwise the y values below
    // would depend on how far the slide had come.
    for (MenuNode& node : g_menu_nodes) {
        node.layout_frames_remaining = 0;
        node.view.nav_y = node.view.layout_y;
    }
    const int icon = g_menu_nodes[0].icon_id;
    const int row_y = g_menu_nodes[29].view.layout_y;
    const int diary_icon = g_menu_nodes[29].icon_id;
    g_menu_scene_type = 0;
    const std::vector<std::string> packets = draw_tree();
    // The shown node's shadow is opaque blue, the others' semi-transparent black.
    char text[96];
    // The shadow lies 3 pixels right of and below its icon: 3,2 against 0,-1.
    std::snprintf(text, sizeof text, "sprt 3,2 16x16 uv %d,0 clut 7C80 rgb 0000A0", icon);
    EXPECT_TRUE(has(packets, text)) << text;
    std::snprintf(text, sizeof text, "sprt 0,-1 16x16 uv %d,0 clut 7C80 rgb 808080", icon);
    EXPECT_TRUE(has(packets, text)) << text;
    std::snprintf(text, sizeof text, "sprt 3,%d 16x16 uv %d,0 clut 7C80 rgb 000000 semi", row_y + 2, diary_icon);
    EXPECT_TRUE(has(packets, text)) << text;

    // While pressed, icon and shadow share one position: the shadow moves from 3,row+2 to 1,row
    // and the icon is drawn there too. The draw uses up one of the two frames, which leaves 1.
    g_menu_nodes[29].anim_frames = 2;
    const std::vector<std::string> pressed = draw_tree();
    std::snprintf(text, sizeof text, "sprt 1,%d 16x16 uv %d,0 clut 7C80 rgb 808080", row_y, diary_icon);
    EXPECT_TRUE(has(pressed, text)) << text;
    std::snprintf(text, sizeof text, "sprt 1,%d 16x16 uv %d,0 clut 7C80 rgb 000000 semi", row_y, diary_icon);
    EXPECT_TRUE(has(pressed, text)) << text;
    EXPECT_EQ(g_menu_nodes[29].anim_frames, 1);
}

TEST_F(MenuFrame, ChildrenSlideToTheirRowsAndTheDrawnScrollFollowsItsTarget) {
    // Node 0's children start at its row 0 and slide to rows 19 and 38 over four frames.
    std::vector<int> first, second;
    for (int i = 0; i < 5; ++i) {
        draw_tree();
        first.push_back(g_menu_nodes[1].view.nav_y);
        second.push_back(g_menu_nodes[2].view.nav_y);
    }
    EXPECT_EQ(first, (std::vector<int>{4, 9, 14, 19, 19}));
    // The rows fit a step of distance left over frames left, rounded down: 38/4 is 9, 29/3 is 9
    // more, 20/2 is 10 and the last 10 lands on 38. A plain fraction of 38 would give 19 on the
    // second frame. The fifth draw shows that the row then holds.
    EXPECT_EQ(second, (std::vector<int>{9, 18, 28, 38, 38}));
    EXPECT_EQ(g_menu_nodes[1].layout_frames_remaining, 0);

    // Here g_menu_content_height is the scroll as drawn, g_menu_scroll_pos its target and
    // g_menu_redraw_state the frames left: 40 over four frames is 10 a frame.
    g_menu_content_height = 0;
    g_menu_scroll_pos = 40;
    g_menu_redraw_state = 4;
    std::vector<int> scroll;
    for (int i = 0; i < 5; ++i) {
        draw_tree();
        scroll.push_back(g_menu_content_height);
    }
    EXPECT_EQ(scroll, (std::vector<int>{10, 20, 30, 40, 40}));
}

TEST_F(MenuFrame, TheTreeArrowsShowWhereRowsAreOutOfView) {
    struct Case {
        int scroll, layout_end;
        bool up, down;
    };
    // The up arrow needs a scroll above 0, the down arrow an end more than 171 below the scroll.
    // 172 - 0 shows it; 190 - 19 is exactly 171 and doesn't.
    for (const Case c : {Case{0, 171, false, false}, Case{0, 172, false, true}, Case{19, 190, true, false}}) {
        begin();
        g_menu_content_height = c.scroll;
        g_menu_layout_end = c.layout_end;
        menu_emit_tree_scroll_arrows(frame().prim_cursor, &frame().ot[12]);
        const std::vector<std::string> packets = entry_packets(frame().ot, 12);
        // Compared with the flag, so an arrow that should be absent is checked as well.
        EXPECT_EQ(has(packets, "sprt 32,3 16x16 uv 128,16 clut 7C86 rgb 808080"), c.up);
        EXPECT_EQ(has(packets, "sprt 32,186 16x16 uv 128,32 clut 7C86 rgb 808080"), c.down);
    }
}

TEST_F(MenuFrame, TheFrameDrawsTheTreeInItsClipBehindTheCursor) {
    g_menu_cursor_mode = 0;
    menu_draw_frame(frame().prim_cursor, &frame().ot[k_tree_entry], 1, 0);
    const std::vector<std::string> tree = entry_packets(frame().ot, k_tree_entry);
    // Stops here on a short list, since the indexes below would run outside it.
    ASSERT_GE(tree.size(), 3u);
    // Drawn first: the tree's clip of the second half, then its draw mode; then the full screen
    // and last the page's content (its icon item behind the picture's draw mode).
    EXPECT_EQ(tree[0], "env 15,252 50,421 ofs 15,252");
    EXPECT_EQ(tree[1], "mode E1000005");
    ASSERT_GE(tree.size(), 5u);
    EXPECT_EQ(tree[tree.size() - 3], "env 0,240 319,463 ofs 0,240");
    EXPECT_EQ(tree[tree.size() - 2], "mode E1000005");
    EXPECT_EQ(tree.back(), "sprt 256,14 16x16 uv 0,0 clut 7C80 rgb 808080");
    // The hand at the tree cursor's node, with its label as the help line.
    const std::vector<std::string> front = entry_packets(frame().ot, k_tree_entry - 1);
    // Only the hand's position is compared, not its size, texture or palette.
    EXPECT_TRUE(std::any_of(front.begin(), front.end(), [](const std::string& p) { return p.rfind("sprt 8,12 ", 0) == 0; }));
    EXPECT_EQ(menu_test::count("text 160,202 a2 c0 0.1"), 1);
}

TEST_F(MenuFrame, EachCursorModeDrivesItsOwnInput) {
    list_visible_nodes();
    // Tree mode: the tree takes the pad only when input is allowed.
    g_menu_cursor_mode = 0;
    g_menu_active_node = 0;
    g_pad_input = pad::down;
    begin();
    menu_draw_frame(frame().prim_cursor, &frame().ot[k_tree_entry], 0, 0);
    EXPECT_EQ(g_menu_active_node, 0);
    // Set again so that the second draw differs from the first only in its last argument, the
    // input flag.
    g_pad_input = pad::down;
    begin();
    menu_draw_frame(frame().prim_cursor, &frame().ot[k_tree_entry], 0, 1);
    EXPECT_NE(g_menu_active_node, 0);

    // Flying back: tree mode once the content cursor has landed.
    g_menu_cursor_mode = 2;
    // Two frames of flight are left: the first draw stays in mode 2, the second lands and switches
    // to 0, and the third stays there.
    g_menu_suppress_cursor = 2;
    std::vector<int> modes;
    for (int i = 0; i < 3; ++i) {
        begin();
        menu_draw_frame(frame().prim_cursor, &frame().ot[k_tree_entry], 0, 1);
        modes.push_back(g_menu_cursor_mode);
    }
    EXPECT_EQ(modes, (std::vector<int>{2, 0, 0}));
}

TEST_F(MenuFrame, AContentModeSlotWithTheInputHoldsTheTreeAndPageInput) {
    // The slot pass hands the frame its input flag: content mode with a slot in charge allows none.
    g_menu_cursor_mode = 1;
    g_menu_suppress_cursor = 0;
    const MenuSlotRect rect{64, 96, 240, 96};
    menu_slot_alloc(3, &rect)->active = MENU_SLOT_OPEN;
    list_visible_nodes();
    g_pad_input = pad::down;
    const std::int32_t before = g_menu_active_node;
    // Goes through the slot pass instead of menu_draw_frame, so the input flag is the one the
    // slots produce and not one chosen by the test.
    menu_update_slots(&frame());
    EXPECT_EQ(g_menu_active_node, before);
}

TEST_F(MenuFrame, VibrationFadesOneStepAFrameOnBothPorts) {
    ControllerPortState* ports = sov_input_ports();
    ports[0].small_motor_command = 2;
    ports[1].small_motor_command = 9;
    std::vector<int> levels;
    for (int i = 0; i < 3; ++i) {
        begin();
        menu_draw_frame(frame().prim_cursor, &frame().ot[k_tree_entry], 0, 0);
        // Packs both ports into one number, port 0 in the tens: 11 means both are at 1.
        levels.push_back(ports[0].small_motor_command * 10 + ports[1].small_motor_command);
    }
    // The 9 drops straight to 1 along with the 2, so a high command doesn't count down through 8
    // and 7. At 0 both stay. The input flag is 0 throughout, so the fade doesn't depend on it.
    EXPECT_EQ(levels, (std::vector<int>{11, 0, 0}));
}

TEST_F(MenuFrame, TheGridIsOfferedToTheHdHookBetweenTextureWindowResets) {
    // Two values share each word, the low half first: sprite 3 gets u 3 and v 8, position 30,20
    // and size 16x24. Both its u and its x therefore tell which sprite a packet is.
    for (int i = 0; i < menu_grid_sprite_count; ++i)
        g_menu_glyph_src[i] = MenuGridSpriteDef{static_cast<std::uint16_t>(i | 8 << 8), 0,
                                                static_cast<std::uint32_t>(i * 10 | 20 << 16), 16u | 24u << 16};
    begin();
    menu_build_grid(&frame());
    // The last entry is the first one drawn, which puts the grid behind everything else.
    const std::vector<std::string> packets = entry_packets(frame().ot, render_context_ordering_table_entries - 1);
    // One draw mode, a texture window, 29 sprites and the closing texture window make 32.
    ASSERT_EQ(packets.size(), 32u);
    EXPECT_EQ(packets.front(), "mode E1000005");
    EXPECT_EQ(packets[1].rfind("twin ", 0), 0u);
    // Sprites come out from the highest index down, so packet 2 is sprite 28 and packet 30 is
    // sprite 0. The palette changes between sprite 17 (packet 13, clut 7C81) and sprite 16 (packet
    // 14, clut 7C80).
    EXPECT_EQ(packets[2], "sprt 280,20 16x24 uv 28,8 clut 7C81 rgb 808080");
    EXPECT_EQ(packets[13], "sprt 170,20 16x24 uv 17,8 clut 7C81 rgb 808080");
    EXPECT_EQ(packets[14], "sprt 160,20 16x24 uv 16,8 clut 7C80 rgb 808080");
    EXPECT_EQ(packets[30], "sprt 0,20 16x24 uv 0,8 clut 7C80 rgb 808080");
    EXPECT_EQ(packets.back(), packets[1]);
    EXPECT_EQ(menu_test::count("hd background 29"), 1);
}

}  // namespace
