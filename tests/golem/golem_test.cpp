// The golem workshop on a fixture shape table: entry and stops, the joined golem's grid from the
// menu, holding and placing blocks, list scrolling and search, and drawing of odd blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "golem/golem_fixture.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/screens/screen_frame.h"

namespace {

using golem_test::press;
using golem_test::rules;
using menu_test::count;
using menu_test::world;
namespace pad = menu_test::pad;

GolemRenderContext s_buffers[3];

GolemShapePoint at(int x, int y) {
    return GolemShapePoint{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), 1};
}

class Golem : public golem_test::GolemTest {
protected:
    void SetUp() override {
        GolemTest::SetUp();
        // Shape 0: a two-cell domino, start place (1, 1). Shape 1: a three-cell bar, start (2, 2).
        GolemShape& domino = rules().shapes[0];
        domino.count = 2;
        domino.grid_width = domino.grid_height = 1;
        GolemShape& bar = rules().shapes[1];
        bar.count = 3;
        bar.grid_width = bar.grid_height = 2;
        for (int r = 0; r < 4; ++r) {
            const bool across = r % 2 == 0;
            for (int p = 0; p < 3; ++p) {
                bar.rotations[r].parts[p] = across ? at(p, 0) : at(0, p);
                domino.rotations[r].parts[p] = across ? at(p, 0) : at(0, p);
            }
        }
        g_saved_game_ctx->golem_order[0] = 0;
        g_saved_game_ctx->golem_order[1] = 1;
        g_saved_game_ctx->golem_order[2] = 2;
        g_field_runtime_context.locals[0] = 0;
    }
    static std::vector<int> sounds(void) { return menu_test::sounds(); }
};

TEST_F(Golem, StopsOnAWrongImageOrMissingBuffers) {
    load_golem(6);
    EXPECT_EXIT(golem_run(s_buffers, 0), testing::ExitedWithCode(3),
                "\\[sov-native\\] FIELD stopped: GOLEM overlay unavailable or invalid\n");
    load_golem(9);
    EXPECT_EXIT(golem_run(nullptr, 0), testing::ExitedWithCode(3),
                "\\[sov-native\\] FIELD stopped: GOLEM render buffers missing\n");
}

TEST_F(Golem, FromTheMenuTheJoinedGolemsGridShowsAndLeavingRestoresTheFieldSlot) {
    // The joined golem (record 2) sits in slot 1; the field had slot 0 selected.
    g_saved_game_ctx->golem_order[1] = 2;
    g_saved_game_ctx->golem_order[2] = 1;
    g_saved_game_ctx->joined_golem = 2;
    rules().side = 6;
    put_block(0, 0, 1, 2);
    std::int32_t active = -1, slot = -1;
    world().pad = [&](int frame) -> std::uint32_t {
        if (frame == 1) {
            active = g_golem_active_logic_type;
            slot = g_field_runtime_context.locals[0];
            return pad::start;
        }
        return 0;
    };
    golem_run(s_buffers, 1);
    EXPECT_EQ(active, 2);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(g_golem_grid_size_class, 2);
    EXPECT_EQ(g_field_runtime_context.locals[0], 0);
    EXPECT_EQ(sounds(), std::vector<int>{125});
    // The picture without a palette: one rectangle; leaving resets the field's input and windows.
    ASSERT_EQ(world().uploads.size(), 1u);
    EXPECT_EQ(world().uploads[0].text().substr(0, 10), "320,0 8x2 ");
    EXPECT_EQ(count("reset text windows"), 1);
}

TEST_F(Golem, WithNoBlocksOnlyStartAndCancelDoAnything) {
    open();
    for (std::uint32_t word : {pad::up, pad::down, pad::confirm, pad::r2, pad::l1}) press(word);
    EXPECT_EQ(g_golem_exit_requested, 0);
    EXPECT_TRUE(sounds().empty());
    press(pad::cancel);
    EXPECT_EQ(g_golem_exit_requested, 1);
}

TEST_F(Golem, HoldingMovesTurnsPlacesAndDrops) {
    rules().side = 5;
    put_block(0, 1, 3, 3);
    open();
    EXPECT_EQ(g_golem_grid_size_class, 1);
    press(pad::confirm);
    ASSERT_EQ(g_golem_is_placing_block, 1);
    EXPECT_EQ(g_golem_block_x, 2) << "a block of no golem starts at its shape's place";
    EXPECT_EQ(g_golem_block_y, 2);

    press(pad::down);            // (2, 3)
    press(pad::down);            // (2, 4)
    press(pad::right);           // the bar would reach x 5: refused
    press(pad::up | pad::left);  // up wins
    EXPECT_EQ(g_golem_block_x, 2);
    EXPECT_EQ(g_golem_block_y, 3);
    press(pad::down);
    EXPECT_EQ(sounds(), (std::vector<int>{126, 125, 125, 120, 125, 125}));

    // Turned upright at y 4 the bar leaves the grid: back to the start place.
    world().events.clear();
    press(pad::triangle);
    EXPECT_EQ(g_golem_block_rotation, 1);
    EXPECT_EQ(g_golem_block_x, 2);
    EXPECT_EQ(g_golem_block_y, 2);
    EXPECT_EQ(golem_panel_get(g_golem_panel_records[3], GolemPanelField::flash_frames), 3u);
    press(pad::square);
    press(pad::square);
    EXPECT_EQ(g_golem_block_rotation, 3) << "turning back from 0 wraps to 3";

    rules().refused.insert({2, 2});
    press(pad::confirm);
    EXPECT_EQ(g_golem_is_placing_block, 1);
    press(pad::right);
    g_golem_cursor_target_x = 0;
    press(pad::confirm_alt);
    EXPECT_EQ(g_golem_is_placing_block, 0);
    EXPECT_EQ(sounds(), (std::vector<int>{125, 125, 125, 120, 125, 288}));
    const LogicBlock& placed = g_saved_game_ctx->logic_blocks[0];
    EXPECT_EQ(placed.placed, 1u);
    EXPECT_EQ(placed.grid_x, 3);
    EXPECT_EQ(placed.rotation, 3u);
    EXPECT_EQ(g_golem_cursor_target_x, 184) << "the hand goes back to the list";
    EXPECT_EQ(g_golem_cursor_steps, 8);

    // Taking a block of the edited golem keeps its place and turn; cancel drops it from the golem.
    press(pad::confirm);
    EXPECT_EQ(g_golem_block_x, 3);
    EXPECT_EQ(g_golem_block_rotation, 3);
    EXPECT_EQ(placed.placed, 0u);
    press(pad::cancel);
    EXPECT_EQ(g_golem_is_placing_block, 0);
    EXPECT_EQ(placed.logic_type, 3u);
    EXPECT_EQ(sounds().back(), 120);
    EXPECT_EQ(g_golem_exit_requested, 0);
    press(pad::start);
    EXPECT_EQ(g_golem_exit_requested, 1);
}

TEST_F(Golem, UnavailableBlocksCannotBeTakenAndStartDoesNotLeaveWhileHolding) {
    put_block(0, 0, 1, 3);
    put_block(1, 0, 1, 3);
    g_golem_block_status[0].is_unavailable = 1;
    open();
    press(pad::confirm);
    EXPECT_EQ(g_golem_is_placing_block, 0);
    EXPECT_TRUE(sounds().empty());
    g_golem_block_status[0].is_unavailable = 0;
    press(pad::confirm);
    press(pad::start);  // places the block instead of leaving
    EXPECT_EQ(g_golem_exit_requested, 0);
    EXPECT_EQ(sounds().back(), 288);
}

// Lets the list's scroll finish its steps.
void settle(void) {
    for (int i = 0; i < 8 && g_golem_scroll_steps != 0; ++i) golem_test::press(0);
}

TEST_F(Golem, ListScrollStopsAtTheEndsAndSearchWraps) {
    for (int i = 0; i < 6; ++i) put_block(i, 0, 1, i == 1 || i == 4 ? 0 : 3);
    open();
    press(pad::l1);
    EXPECT_EQ(g_golem_scroll_target_y, 0) << "L1 on the first row stays";
    press(pad::r1);
    settle();
    EXPECT_EQ(g_golem_selected_block, 3);
    press(pad::r1);
    settle();
    EXPECT_EQ(g_golem_selected_block, 5) << "R1 stops on the last row";
    press(pad::down);
    settle();
    EXPECT_EQ(g_golem_selected_block, 5);

    // The edited golem (record 0) owns blocks 1 and 4: R2 from 5 wraps to 1, then 4; L2 from 1 wraps to 4.
    const struct {
        std::uint32_t word;
        int row;
    } steps[] = {{pad::r2, 1}, {pad::r2, 4}, {pad::r2, 1}, {pad::l2, 4}, {pad::l2, 1}};
    for (const auto& s : steps) {
        press(s.word);
        EXPECT_EQ(g_golem_scroll_steps, 4);
        settle();
        EXPECT_EQ(g_golem_selected_block, s.row);
    }
    // No block of the edited golem: the search tries each block once and stays.
    g_golem_active_logic_type = 2;
    press(pad::r2);
    settle();
    EXPECT_EQ(g_golem_selected_block, 1);
}

TEST_F(Golem, InputWaitsWhileTheListScrolls) {
    for (int i = 0; i < 3; ++i) put_block(i, 0, 1, 3);
    open();
    press(pad::down);
    EXPECT_EQ(g_golem_scroll_steps, 4);
    press(pad::confirm);  // first scroll step: no input taken
    EXPECT_EQ(g_golem_is_placing_block, 0);
    EXPECT_EQ(g_golem_scroll_y, 10);
}

// The packets of one entry of a drawn frame.
std::vector<std::string> draw_entry(int entry) {
    GolemRenderContext& frame = s_buffers[0];
    g_golem_render_buffers = s_buffers;
    ClearOTagR(frame.ot, render_context_ordering_table_entries);
    frame.prim_cursor = reinterpret_cast<std::uint8_t*>(frame.packets);
    frame.prim_cursor = golem_render(&frame);
    return menu_test::entry_packets(frame.ot, entry);
}

TEST_F(Golem, BlocksWhosePiecesLieOutsideTheTablesDrawNothingOfThem) {
    // Glyph metric 19 + id: id 63 is past the 82 metrics; shape 9 is past a 9-shape table.
    put_block(0, 0, 63, 3);
    put_block(1, 9, 1, 3);
    rules().shape_count = 9;
    rules().shapes[0].rotations[0].parts[0].glyph_id = 5;
    rules().shapes[0].rotations[0].parts[1].glyph_id = 90;
    g_golem_glyph_metrics[5] = GolemGlyphMetric{16, 0, 32, 0, 16, 16};
    open();
    const std::vector<std::string> list = draw_entry(14);
    int sprites = 0;
    for (const std::string& p : list) sprites += p.rfind("sprt", 0) == 0 ? 1 : 0;
    // Block 0: no background, glyph 5 only (glyph 90 is outside); block 1: nothing.
    EXPECT_EQ(sprites, 1);
}

TEST_F(Golem, TheListAndTheGridAreDrawnRelativeToTheirClippedWindows) {
    put_block(0, 0, 1, 3);
    open();
    s_buffers[1].draw_env.ofs[0] = 0;
    s_buffers[1].draw_env.ofs[1] = 8;
    // Last added, so first in effect: the window's clip, with the drawing offset at its corner; the
    // full-screen environment drawn after the entry keeps the buffer's own offset.
    const struct {
        int entry;
        const char* window;
    } cases[] = {
        {14, "env 202,30 277,145 ofs 202,30"},  // the block list
        {13, "env 72,48 151,127 ofs 72,48"},    // the grid of class 1
    };
    for (const auto& c : cases) {
        const std::vector<std::string> packets = draw_entry(c.entry);
        ASSERT_GE(packets.size(), 2u) << c.entry;
        EXPECT_EQ(packets.front(), c.window) << c.entry;
        EXPECT_EQ(packets.back().substr(packets.back().find(" ofs")), " ofs 0,8") << c.entry;
    }
}

TEST_F(Golem, HeldBlockIsWashedGreenAndTheHandFollowsIt) {
    put_block(0, 0, 1, 3, 9);
    rules().shapes[0].rotations[0].parts[0].glyph_id = 5;
    rules().shapes[0].rotations[0].parts[1].glyph_id = 5;
    g_golem_glyph_metrics[5] = GolemGlyphMetric{16, 0, 32, 0, 16, 16};
    open();
    press(pad::confirm);
    g_golem_cursor_steps = 0;
    const std::vector<std::string> grid = draw_entry(13);
    int washes = 0;
    for (const std::string& p : grid) washes += p.find("packet len 3") != std::string::npos ? 1 : 0;
    EXPECT_EQ(washes, 2);
    // Class 1, block at (1, 1), origin (0, 0): 16 + 0 - 8 + 60.
    EXPECT_EQ(g_golem_cursor_target_x, 68);
    EXPECT_EQ(g_golem_cursor_steps, 3) << "4 steps, the first taken as the hand is drawn";
}

}  // namespace

namespace {

// The sprites of panel record 0 drawn once, with its box 24 x 16 in cells of 16 x 16.
std::vector<std::string> draw_panel(int behavior, int flash) {
    GolemPanelRecord& r = g_golem_panel_records[0];
    r = GolemPanelRecord{};
    golem_panel_set(r, GolemPanelField::behavior, static_cast<std::uint32_t>(behavior));
    golem_panel_set(r, GolemPanelField::flash_frames, static_cast<std::uint32_t>(flash));
    golem_panel_set(r, GolemPanelField::cell_width, 16);
    golem_panel_set(r, GolemPanelField::cell_height, 16);
    golem_panel_set(r, GolemPanelField::texture_v, 200);
    golem_panel_set(r, GolemPanelField::clut_x, 5);
    GolemRenderContext& frame = s_buffers[0];
    ClearOTagR(frame.ot, render_context_ordering_table_entries);
    auto* packets = reinterpret_cast<std::uint8_t*>(frame.packets);
    std::size_t console_room = screen_console_packet_bytes;
    golem_draw_panel(packets, packets + sizeof frame.packets, console_room, &frame.ot[15], 0, 10, 20, 24, 16);
    std::vector<std::string> sprites;
    for (const std::string& p : menu_test::entry_packets(frame.ot, 15))
        if (p.rfind("sprt", 0) == 0) sprites.push_back(p);
    return sprites;
}

// The console's size of a drawn packet, tag word included: a sprite 20 bytes, a draw mode 8, a
// drawing environment 64, a tile 16.
std::size_t console_bytes(const std::string& packet) {
    if (packet.rfind("sprt", 0) == 0) return 20;
    if (packet.rfind("mode", 0) == 0) return 8;
    if (packet.rfind("env", 0) == 0) return 64;
    if (packet == "packet len 3") return 16;
    ADD_FAILURE() << "unexpected packet " << packet;
    return 0;
}

struct DrawnFrame {
    std::size_t panel_sprites = 0;  ///< sprites of the panels' entry
    std::size_t console = 0;        ///< the whole frame at the console's sizes
    bool hand = false, fade = false;
    bool inside = false;  ///< the cursor ended inside the packet area
};

DrawnFrame draw_frame(void) {
    draw_entry(15);
    GolemRenderContext& frame = s_buffers[0];
    DrawnFrame drawn;
    // The workshop draws into entries 9 (fade) to 15 (panels).
    for (int entry = 9; entry <= 15; ++entry)
        for (const std::string& p : menu_test::entry_packets(frame.ot, entry)) {
            drawn.console += console_bytes(p);
            if (entry == 15 && p.rfind("sprt", 0) == 0) ++drawn.panel_sprites;
        }
    drawn.hand = !menu_test::entry_packets(frame.ot, 11).empty();
    drawn.fade = !menu_test::entry_packets(frame.ot, 9).empty();
    const auto* packets = reinterpret_cast<const std::uint8_t*>(frame.packets);
    drawn.inside = frame.prim_cursor >= packets && frame.prim_cursor <= packets + sizeof frame.packets;
    return drawn;
}

// Every panel's box as `cells` whole cells of `cell` pixels in one row (none when 0).
void set_panels(const std::vector<int>& cells, int cell) {
    for (int i = 0; i < golem_panel_count; ++i) {
        GolemPanelRecord& r = g_golem_panel_records[i];
        r = GolemPanelRecord{};
        golem_panel_set(r, GolemPanelField::cell_width, static_cast<std::uint32_t>(cell));
        golem_panel_set(r, GolemPanelField::cell_height, static_cast<std::uint32_t>(cell));
        r.width = static_cast<std::uint16_t>(cell * cells[static_cast<std::size_t>(i)]);
        r.height = static_cast<std::uint16_t>(cell);
    }
}

// A screen whose packets fill the console's 6,144 words to within a sprite has every panel cell
// drawn, though natively its packets take far more room than those words.
TEST_F(Golem, AScreenThatFitsTheConsolesPacketAreaHasEveryPanelCellDrawn) {
    for (int i = 0; i < 3; ++i) put_block(i, 0, 1, 3);
    open();
    g_golem_screen_fade_target = g_golem_screen_fade_current = ScreenFade{128, 128, 128, 0};
    set_panels(std::vector<int>(golem_panel_count, 0), 16);
    const std::size_t rest = draw_frame().console;  // the panels' draw modes and all that follows them
    ASSERT_LT(rest, screen_console_packet_bytes);
    const std::size_t cells = (screen_console_packet_bytes - rest) / 20;
    const auto panels = static_cast<std::size_t>(golem_panel_count);
    std::vector<int> per_panel(panels, static_cast<int>(cells / panels));
    for (std::size_t i = 0; i < cells % panels; ++i) ++per_panel[i];
    set_panels(per_panel, 16);

    const DrawnFrame drawn = draw_frame();
    EXPECT_EQ(drawn.panel_sprites, cells);
    EXPECT_LE(drawn.console, screen_console_packet_bytes);
    EXPECT_GT(drawn.console + 20, screen_console_packet_bytes) << "the console's area is full to its last sprite";
    EXPECT_TRUE(drawn.inside);
    EXPECT_TRUE(drawn.hand);
    EXPECT_TRUE(drawn.fade);
}

// An image's panel boxes may ask for more cells than the console's area holds: they stop where
// it would be full (6,144 words of 20-byte sprites), and nothing of the frame goes past the
// packet area, even with every block on the grid, while the fade is still drawn.
TEST_F(Golem, PanelCellsStopWhereTheConsolesAreaIsFullAndTheFrameStaysInItsArea) {
    for (const int blocks : {3, golem_block_capacity}) {
        SCOPED_TRACE(blocks);
        for (int i = 0; i < blocks; ++i) put_block(i, 1, 1, 0);
        for (int r = 0; r < 4; ++r)
            for (GolemShapePoint& part : rules().shapes[1].rotations[r].parts) part.glyph_id = 5;
        rules().shapes[1].count = 4;
        g_golem_glyph_metrics[5] = GolemGlyphMetric{16, 0, 32, 0, 16, 16};
        open();
        g_golem_screen_fade_target = g_golem_screen_fade_current = ScreenFade{128, 128, 128, 0};
        for (GolemPanelRecord& r : g_golem_panel_records) {
            r = GolemPanelRecord{};
            golem_panel_set(r, GolemPanelField::cell_width, 1);
            golem_panel_set(r, GolemPanelField::cell_height, 1);
            r.width = 320;
            r.height = 240;
        }
        const DrawnFrame drawn = draw_frame();
        EXPECT_EQ(drawn.panel_sprites, 6144u * 4 / 20);
        EXPECT_TRUE(drawn.inside);
        EXPECT_TRUE(drawn.fade);
        if (blocks == 3) EXPECT_TRUE(drawn.hand);
    }
}

TEST_F(Golem, PanelsShowByTheirBehaviourAndFlash) {
    for (int i = 0; i < 3; ++i) put_block(i, 0, 1, 3);
    open();
    const struct {
        int behavior, flash, scroll_y, selected;
        std::size_t sprites;
        const char* first;  // the sprite of the first cell, or nothing
    } cases[] = {
        {0, 0, 0, 0, 2, "sprt 18,20 16x16 uv 0,200 clut 7C85 rgb 808080"},
        {4, 0, 0, 0, 0, ""},  // up arrow at the top of the list
        {4, 0, 40, 1, 2, "sprt 18,20 16x16 uv 0,200 clut 7C85 rgb C00000"},
        {5, 0, 80, 2, 0, ""},  // down arrow on the last row
        {5, 0, 0, 0, 2, "sprt 18,20 16x16 uv 0,200 clut 7C85 rgb C00000"},
        {2, 0, 0, 0, 2, ""},  // the frame of the 5-cell grid (class 1)
        {3, 0, 0, 0, 0, ""},
        {6, 2, 0, 0, 2, "sprt 18,20 16x16 uv 0,200 clut 7C85 rgb C0C0C0"},
        {6, 0, 0, 0, 2, "sprt 18,20 16x16 uv 0,200 clut 7C85 rgb 808080"},
    };
    for (const auto& c : cases) {
        g_golem_scroll_y = c.scroll_y;
        g_golem_selected_block = c.selected;
        const std::vector<std::string> sprites = draw_panel(c.behavior, c.flash);
        ASSERT_EQ(sprites.size(), c.sprites) << c.behavior;
        if (*c.first != 0) EXPECT_NE(std::find(sprites.begin(), sprites.end(), c.first), sprites.end()) << c.behavior;
        // The last column is cut to the box.
        const auto cut = [](const std::string& p) { return p.find(" 8x16 ") != std::string::npos; };
        if (!sprites.empty()) EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), cut)) << c.behavior;
    }
    draw_panel(6, 2);
    EXPECT_EQ(golem_panel_get(g_golem_panel_records[0], GolemPanelField::flash_frames), 1u) << "one less per drawing";
}

}  // namespace
