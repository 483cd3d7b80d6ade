// The menu's window slots: the opening and closing animation, the window's frame pieces and
// contents clip, the title counter, and who gets the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "menu/menu_harness.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace {

using menu_test::entry_packets;
using menu_test::world;

// The entry the list pages draw into.
constexpr int k_window_entry = 3;

// Windows are opened in the menu's slots, run through frames of the slot pass and checked by the
// packets they leave in one ordering table entry. Each frame starts from an emptied table and a
// rewound packet cursor; menu_update_slots then animates and draws the slots, and the entry is
// read back as strings. Callbacks that record their calls show which slot drew its contents,
// ticked or had the cursor. Some tests set a slot's state or animation frame by hand to reach a
// case without playing the whole opening.
class MenuSlots : public menu_test::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        menu_reset_slots();
        g_active_slot = -1;
        g_menu_cursor_mode = 0;
        g_menu_suppress_cursor = 0;
        g_menu_scene_type = 0;
        s_contents.clear();
        s_ticks.clear();
        begin_frame();
    }
    static RenderContext& frame(void) { return buffers_[0]; }
    // The packet buffer is reused from its start, so an entry has to be read before the next frame
    // begins. Parity 0 picks the first half of the display, which is why clip rectangles below
    // have 8 added to y.
    static void begin_frame(void) {
        ClearOTagR(frame().ot, render_context_ordering_table_entries);
        frame().prim_cursor = reinterpret_cast<std::uint8_t*>(frame().packets);
        frame().frame_parity = 0;
    }
    static MenuSlot* open(int x, int y, int w, int h) {
        const MenuSlotRect rect{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                                static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)};
        return menu_slot_alloc(k_window_entry, &rect);
    }
    // One frame of the slot pass, returning the packets of the window entry.
    static std::vector<std::string> update(void) {
        // Starting a new frame here keeps packets of an earlier update out of the result.
        begin_frame();
        menu_update_slots(&frame());
        return entry_packets(frame().ot, k_window_entry);
    }
    // The drawn window's rectangle, from its top-left and bottom-right corner pieces.
    static std::string drawn_rect(const std::vector<std::string>& packets) {
        int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
        for (const std::string& p : packets) {
            int x, y, w, h, u, v;
            // Texture windows and mode packets do not match this pattern and are skipped, as are
            // sprites that are not 8 x 8, such as edges and interior tiles.
            if (std::sscanf(p.c_str(), "sprt %d,%d %dx%d uv %d,%d", &x, &y, &w, &h, &u, &v) != 6 || w != 8 || h != 8)
                continue;
            if (u == 208 && v == 112) x0 = x, y0 = y;
            // The piece's own 8 pixels are added to reach the outer edge. Corners at 16,96 and
            // 296,120 give 304 - 16 = 288 by 128 - 96 = 32.
            if (u == 216 && v == 120) x1 = x + 8, y1 = y + 8;
        }
        if (x0 < 0) return "none";
        return std::to_string(x0) + "," + std::to_string(y0) + " " + std::to_string(x1 - x0) + "x" +
               std::to_string(y1 - y0);
    }
    // The packet cursor is returned unchanged, so recording adds nothing to the ordering table and
    // the packet checks see the window's own drawing.
    static std::uint8_t* record_contents(OT_TYPE*, MenuSlot* slot, std::uint8_t* prim, MenuViewPos* origin,
                                         std::int32_t draw_cursor) {
        s_contents.push_back(std::to_string(slot->index) + " " + std::to_string(origin->x) + "," +
                             std::to_string(origin->y) + " cursor " + std::to_string(draw_cursor));
        return prim;
    }
    static void record_tick(MenuSlot* slot) { s_ticks.push_back(slot->index); }
    // The lists are static because the callbacks are plain functions without access to the fixture
    // object. They outlive a test, so SetUp has to empty them.
    static std::vector<std::string> s_contents;
    static std::vector<int> s_ticks;
};
std::vector<std::string> MenuSlots::s_contents;
std::vector<int> MenuSlots::s_ticks;

// The expected text is made with SetTexWindow itself, so the tests name a window by its rectangle
// and not by its encoded word.
std::string tw(int x, int y, int w, int h) {
    DR_TWIN p{};
    RECT r{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    SetTexWindow(&p, &r);
    char text[24];
    std::snprintf(text, sizeof text, "twin %08X", static_cast<unsigned>(p.code[0]));
    return text;
}

TEST_F(MenuSlots, OpensInSixFramesStaysOpenAndClosesInFive) {
    MenuSlot* slot = open(64, 44, 240, 120);
    ASSERT_NE(slot, nullptr);
    std::vector<int> drawn_frames;
    std::vector<std::string> rects;
    for (int i = 0; i < 7; ++i) {
        // The frame number is read before the update, which draws with it and then steps it. The
        // last two readings are both 5 because an open slot stays there.
        drawn_frames.push_back(slot->anim_frame);
        rects.push_back(drawn_rect(update()));
    }
    EXPECT_EQ(drawn_frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(slot->active, MENU_SLOT_OPEN);
    EXPECT_EQ(slot->anim_frame, 5);
    // Frame 0 is the 32 x 16 minimum at the centre; open, the slot's own rectangle.
    EXPECT_EQ(rects.front(), "184,104 32x16");
    EXPECT_EQ(rects.back(), "64,44 240x120");

    slot->active = MENU_SLOT_CLOSING;
    drawn_frames.clear();
    while (slot->active == MENU_SLOT_CLOSING) {
        // This bound ends the test if the slot never becomes free; otherwise the loop would not
        // stop.
        ASSERT_LT(drawn_frames.size(), 6u);
        drawn_frames.push_back(slot->anim_frame);
        update();
    }
    EXPECT_EQ(drawn_frames, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(slot->active, MENU_SLOT_FREE);
    EXPECT_EQ(g_active_slot, -1);
    EXPECT_EQ(drawn_rect(update()), "none");
}

TEST_F(MenuSlots, TheAnimationSizeShrinksTheWindowAroundItsCentre) {
    struct Case {
        int w, h, frame;
        const char* rect;
    };
    // Half the size is divided by 6, rounded down and multiplied by the frame; what remains of the
    // half is the inset. For 288 x 32 at frame 5, 144 / 6 * 5 = 120 leaves 24, and 16 / 6 * 5 = 10
    // leaves 6, so the window is 240 x 20. Rounding after the multiplication would give a
    // different height.
    const Case cases[] = {
        {240, 96, 0, "120,48 32x16"},   // insets 120, 48: the minimum size
        {240, 96, 3, "60,24 120x48"},   // insets 120 - 60, 48 - 24
        {288, 32, 5, "24,6 240x20"},    // the message window one frame before open
        {20, 20, 5, "5,5 32x16"},       // smaller than the minimum: widened from its inset
        {1, 40, 2, "none"},             // no horizontal inset left: nothing drawn
    };
    for (const Case& c : cases) {
        menu_reset_slots();
        MenuSlot* slot = open(0, 0, c.w, c.h);
        slot->anim_frame = static_cast<std::uint8_t>(c.frame);
        begin_frame();
        // The drawing function is called without the slot pass, so the frame number set above is
        // the one drawn.
        frame().prim_cursor = menu_draw_window_transition(&frame(), slot, 0);
        EXPECT_EQ(drawn_rect(entry_packets(frame().ot, k_window_entry)), c.rect) << c.w << "x" << c.h << " " << c.frame;
    }
}

TEST_F(MenuSlots, AnOpenWindowIsBuiltFromItsFramePieces) {
    MenuSlot* slot = open(16, 96, 288, 32);
    slot->active = MENU_SLOT_OPEN;
    slot->anim_frame = 5;
    // The packets are in drawing order, so a texture window comes just before the edge it applies
    // to. The last one restores the full window, without which later sprites would repeat a small
    // piece. The interior is 288 - 16 = 272 wide and is covered by tiles of 96, 96 and 80.
    const std::vector<std::string> expected = {
        "mode E1000005",
        "sprt 296,120 8x8 uv 216,120 clut 7CCA rgb 808080",
        "sprt 16,120 8x8 uv 208,120 clut 7CCA rgb 808080",
        "sprt 296,96 8x8 uv 216,112 clut 7CCA rgb 808080",
        "sprt 16,96 8x8 uv 208,112 clut 7CCA rgb 808080",
        // The interior in tiles of at most 96 x 96.
        "sprt 216,104 80x16 uv 160,160 clut 7C81 rgb 808080",
        "sprt 120,104 96x16 uv 160,160 clut 7C81 rgb 808080",
        "sprt 24,104 96x16 uv 160,160 clut 7C81 rgb 808080",
        // Each edge repeats its piece through its own texture window.
        tw(216, 144, 8, 16),
        "sprt 296,104 8x16 uv 0,0 clut 7CCA rgb 808080",
        tw(208, 144, 8, 16),
        "sprt 16,104 8x16 uv 0,0 clut 7CCA rgb 808080",
        tw(208, 136, 16, 8),
        "sprt 24,120 272x8 uv 0,0 clut 7CCA rgb 808080",
        tw(208, 8, 16, 8),
        "sprt 24,96 272x8 uv 0,0 clut 7CCA rgb 808080",
        tw(0, 0, 255, 255),
    };
    EXPECT_EQ(update(), expected);
}

TEST_F(MenuSlots, EdgesWithoutLengthAreLeftOut) {
    // 16 wide: no top or bottom edge (length 0), no sides (under 32 wide).
    MenuSlot* slot = open(10, 10, 16, 40);
    slot->active = MENU_SLOT_OPEN;
    int edges = 0, corners = 0;
    for (const std::string& p : update()) {
        // An edge brings its own texture window packet, so counting those counts the edges plus
        // the final reset.
        edges += p.rfind("twin", 0) == 0 ? 1 : 0;
        corners += p.find(" 8x8 ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(edges, 1);  // the reset only
    EXPECT_EQ(corners, 4);
}

TEST_F(MenuSlots, ContentsNeedMoreThan32By16AndDrawInsideTheirClip) {
    struct Case {
        int w, h;
        bool drawn;
    };
    // Both limits are exclusive: 32 wide or 16 high draws no contents, and one pixel more in both
    // directions does.
    for (const Case c : {Case{32, 100, false}, Case{100, 16, false}, Case{33, 17, true}}) {
        s_contents.clear();
        menu_reset_slots();
        MenuSlot* slot = open(40, 50, c.w, c.h);
        slot->active = MENU_SLOT_OPEN;
        slot->content_cb = record_contents;
        const std::vector<std::string> packets = update();
        EXPECT_EQ(s_contents.size(), c.drawn ? 1u : 0u) << c.w << "x" << c.h;
        if (!c.drawn) continue;
        // Drawn last, the full screen of the first half is restored; drawn first, the interior.
        EXPECT_EQ(packets.back(), "env 0,8 319,231 ofs 0,8");
        // The interior lies 8 pixels inside the window. For x, 40 + 8 = 48 to 40 + 33 - 8 - 1 =
        // 64. For y, 50 + 8 = 58 to 50 + 17 - 8 - 1 = 58, a single line, which becomes 66 with the
        // display half's offset of 8.
        const std::string clip = "env 48,66 64,66 ofs 48,66";
        EXPECT_NE(std::find(packets.begin(), packets.end(), clip), packets.end());
    }
}

TEST_F(MenuSlots, ACallbackThatStopsTheFrameLeavesTheWindowUndrawn) {
    MenuSlot* slot = open(16, 96, 288, 32);
    slot->active = MENU_SLOT_OPEN;
    slot->content_cb = [](OT_TYPE*, MenuSlot*, std::uint8_t* prim, MenuViewPos*, std::int32_t) {
        // The flag is set from inside the content callback and still keeps the frame pieces out,
        // so it takes effect after the callback returns and within the same update.
        g_menu_draw_early_out = 1;
        return prim;
    };
    EXPECT_EQ(drawn_rect(update()), "none");
}

TEST_F(MenuSlots, OnlyTheTopOpenSlotTicksAndHasTheCursor) {
    g_menu_cursor_mode = 1;
    MenuSlot* lower = open(16, 40, 200, 100);
    MenuSlot* upper = open(32, 60, 200, 100);
    for (MenuSlot* s : {lower, upper}) {
        s->content_cb = record_contents;
        s->tick_cb = record_tick;
    }
    lower->active = MENU_SLOT_OPEN;
    upper->active = MENU_SLOT_OPEN;
    // The slot allocated last is the active one, and index 1 is above index 0.
    EXPECT_EQ(g_active_slot, 1);
    update();
    EXPECT_EQ(s_ticks, (std::vector<int>{1}));
    // Slots are drawn from the top slot down.
    EXPECT_EQ(s_contents, (std::vector<std::string>{"1 0,0 cursor 1", "0 0,0 cursor 0"}));

    // A closing slot does not tick; once it is gone, the slot below has the input at once.
    upper->active = MENU_SLOT_CLOSING;
    // Closing from frame 3 takes three updates: 3, 2 and 1 are drawn, then the slot is free.
    upper->anim_frame = 3;
    s_ticks.clear();
    update();
    EXPECT_EQ(g_active_slot, 1);
    EXPECT_EQ(s_ticks, (std::vector<int>{}));
    update();
    update();
    EXPECT_EQ(upper->active, MENU_SLOT_FREE);
    EXPECT_EQ(g_active_slot, 0);
    // The single tick comes from the third update, the one that freed the upper slot. During the
    // two before it neither slot ticked, so input is not passed down while a window is still
    // closing.
    EXPECT_EQ(s_ticks, (std::vector<int>{0}));
}

TEST_F(MenuSlots, TheTitleCountsTheSelectedRowAndTheRows) {
    MenuSlot* slot = open(64, 96, 240, 96);
    slot->active = MENU_SLOT_OPEN;
    slot->has_title = 1;
    // The selected row counts from 0 and is shown from 1, so 6 appears as 7. Digits are 8 pixels
    // wide: three from 232 end at 256, the separator takes 8, and the row count starts at 264.
    slot->navigation = menu_nav::with_count(menu_nav::with_selected(slot->navigation, 6), 12);
    world().events.clear();
    update();
    const std::vector<std::string> title = {"digits 7/3 232,96", "glyph 11 256,96", "digits 12/3 264,96"};
    std::vector<std::string> seen;
    for (const std::string& e : world().events)
        if (e.rfind("digits", 0) == 0 || e.rfind("glyph", 0) == 0) seen.push_back(e);
    EXPECT_EQ(seen, title);

    // Item pages also count the leading records in use, and move left to make room.
    g_menu_scene_type = 19;
    menu_test::put_item(0, 0, "A");
    menu_test::put_item(1, 1, "B");
    menu_test::put_item(3, 1, "D");  // after a gap: not counted
    // With no rows the title shows 0 for the selection, although row 6 is still stored in the
    // navigation word.
    slot->navigation = menu_nav::with_count(slot->navigation, 0);
    world().events.clear();
    update();
    seen.clear();
    for (const std::string& e : world().events)
        if (e.rfind("digits", 0) == 0 || e.rfind("glyph", 0) == 0) seen.push_back(e);
    // The extra separator and three digits take 8 + 24 = 32 pixels, so the first number moves from
    // 232 to 200. The last number is 2 because records 0 and 1 are in use, whatever their
    // category, and record 2 is empty.
    EXPECT_EQ(seen, (std::vector<std::string>{"digits 0/3 200,96", "glyph 11 224,96", "digits 0/3 232,96",
                                              "glyph 11 256,96", "digits 2/3 264,96"}));
}

TEST_F(MenuSlots, TheScrollArrowsShowWhereRowsAreHidden) {
    struct Case {
        int rows, scroll;
        bool up, down;
    };
    // The interior shows 80 pixels: five rows.
    const Case cases[] = {{5, 0, false, false}, {6, 0, false, true}, {8, 16, true, true}, {8, 48, true, false}};
    for (const Case& c : cases) {
        menu_reset_slots();
        MenuSlot* slot = open(64, 96, 240, 96);
        slot->active = MENU_SLOT_OPEN;
        slot->navigation = menu_nav::with_count(slot->navigation, static_cast<std::uint32_t>(c.rows));
        // The current and target scroll are set equal, so the position is a settled one with no
        // movement pending.
        slot->lerp_cur_b = slot->lerp_target_b = static_cast<std::uint16_t>(c.scroll);
        begin_frame();
        frame().prim_cursor = menu_emit_slot_scroll_arrows(frame().prim_cursor, &frame().ot[k_window_entry], slot);
        const std::vector<std::string> packets = entry_packets(frame().ot, k_window_entry);
        const auto has = [&](const std::string& p) { return std::find(packets.begin(), packets.end(), p) != packets.end(); };
        EXPECT_EQ(has("sprt 288,96 16x16 uv 128,16 clut 7C86 rgb 808080"), c.up) << c.rows << " " << c.scroll;
        EXPECT_EQ(has("sprt 288,184 16x16 uv 128,32 clut 7C86 rgb 808080"), c.down) << c.rows << " " << c.scroll;
        // The mode packet is added only together with an arrow, so a list that fits leaves none in
        // the entry.
        EXPECT_EQ(has("mode E1000005"), c.up || c.down);
    }
}

TEST_F(MenuSlots, TheScrollMovesAQuarterOfTheWayEachFrame) {
    MenuSlot* slot = open(64, 96, 240, 96);
    slot->active = MENU_SLOT_OPEN;
    slot->lerp_target_b = 64;
    slot->lerp_steps = 4;
    std::vector<int> scroll;
    for (int i = 0; i < 5; ++i) {
        update();
        scroll.push_back(slot->lerp_cur_b);
    }
    // The quarter is of the whole distance, 64 / 4 = 16 a frame, not of what remains. After the
    // fourth step the scroll rests on its target.
    EXPECT_EQ(scroll, (std::vector<int>{16, 32, 48, 64, 64}));
}

TEST_F(MenuSlots, WithAllFourSlotsBusyNothingOpens) {
    for (int i = 0; i < 4; ++i) ASSERT_NE(open(10 * i, 0, 100, 50), nullptr);
    // A known callback in each slot makes a page that took one over show up in the comparison.
    for (MenuSlot& s : g_menu_slots) s.content_cb = record_contents;
    MenuSlot before[4];
    // The slots are copied as raw bytes because memcmp also compares any padding, which a copy by
    // members need not keep.
    std::memcpy(before, g_menu_slots, sizeof before);
    EXPECT_EQ(open(0, 0, 50, 50), nullptr);
    // Pages 0 to 7 would open a window if a slot were free. With none free they must leave the
    // four slots and the active slot unchanged.
    for (std::uint32_t page = 0; page < 8; ++page) menu_open_content_page(page);
    EXPECT_EQ(std::memcmp(before, g_menu_slots, sizeof before), 0);
    EXPECT_EQ(g_active_slot, 3);
}

}  // namespace
