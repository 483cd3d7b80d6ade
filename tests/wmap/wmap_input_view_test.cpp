// Input scripts, the help menu, the view's cursor, scrolling and zoom, and the map texture's
// coordinates, on synthetic scripts and a scripted pad.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "main/controller/controller_types.h"
#include "overlays/wmap/render/wmap_labels.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_frame_loop.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_state.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"
#include "wmap_visit_fakes.h"

namespace {

using namespace wmap_test;

// The pad carries the world-map word with its two bytes swapped back.
std::uint16_t pad_buttons(std::uint32_t word) { return static_cast<std::uint16_t>((word & 0xFF) << 8 | (word >> 8 & 0xFF)); }

// Fixture for the pad and script tests. A test sets the pad with press, hands words to run_script
// and then calls script_frame once a frame. Both sides meet in the global button words, which the
// tests read back after each frame.
class WmapInputTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        visit() = Visit{};
        g_wmap_input_locked = 0;
        g_wmap_cd_error = 0;
        // With all bits set neither mask takes a button away, so a test sees a narrower mask only
        // where a script or the view has set one.
        g_wmap_script_button_mask = 0xFFFFFFFFu;
        g_wmap_map_button_mask = 0xFFFFFFFFu;
        g_wmap_map_controls_active = 1;
        g_wmap_controller_ports = nullptr;
        g_wmap_input_script = 0;
        g_wmap_script_wait = 0;
        g_wmap_buttons_held = g_wmap_buttons_repeat = 0;
        // The note about a missing or cut script is given once until this reset, so without it a
        // test could find its note already spent by an earlier one.
        wmap_reset_input_script_notes();
    }
    // Held and repeat get the same buttons, and they stay down until the next press. The pad's
    // bytes are exchanged: 0x0840 is stored as 0x4008.
    void press(std::uint32_t repeat) {
        visit().pad.held_buttons = visit().pad.repeat_buttons = pad_buttons(repeat);
    }
    /// Runs the frame loop's script part for one frame: the delay counter, then the record.
    void script_frame() {
        // Cleared first, so whatever the button words hold after the frame was put there by the
        // script.
        g_wmap_buttons_held = g_wmap_buttons_repeat = 0;
        if (g_wmap_script_wait != 0) {
            // While a wait is set the delay doesn't count down, so no further record runs until
            // the wait ends.
            wmap_wait_for_script_event();
        } else if (--g_wmap_script_delay == 0) {
            // The counter drops before it is compared: a delay of 1 runs the record in this very
            // frame, a delay of 5 in the fifth.
            wmap_step_input_script();
        } else {
            g_wmap_buttons_held = g_wmap_buttons_repeat = 0;
        }
    }
    /// Runs `words` as script 1, its first `held` words (all by default) the image's last ones.
    void run_script(std::vector<std::int16_t> words, std::size_t held = SIZE_MAX) {
        script_ = std::move(words);
        // Only the first held words count as part of the image, while the later ones still lie in
        // memory behind them. That lets a test notice a read that goes too far. The default
        // SIZE_MAX is cut down to the script's own length.
        place_in_image(script_.data(), sizeof(std::int16_t) * std::min(held, script_.size()));
        // Scripts are numbered from 1, with 0 for none, so script 1 lies at index 0.
        g_wmap_input_scripts[0] = script_.data();
        g_wmap_input_script = 1;
        g_wmap_script_word = 0;
        // A delay of 1 makes the next script_frame run the first record.
        g_wmap_script_delay = 1;
    }
    // Owns the words that g_wmap_input_scripts points to. They must outlive run_script, since
    // later frames go on reading them.
    std::vector<std::int16_t> script_;
};

// The first part measures the gap between repeated Left presses for three stick positions. The
// second checks that L3 adds the confirm button, and how the motor levels reach the port for each
// type of pad.
TEST_F(WmapInputTest, StickMagnitudeSetsTheRepeatPeriodAndL3ActsAsConfirm) {
    visit().pad.device_type = 1;
    struct Case {
        std::int8_t x;
        std::uint32_t period;
    };
    for (const Case c : {Case{-7, 4}, Case{-9, 4}, Case{-1, 256}}) {
        visit().pad.left_stick_x = c.x;
        std::vector<std::uint32_t> frames;
        // A repeat comes when the frame count divides by the period. The slowest period, 256,
        // fires at 256 and 512, so 600 frames are enough to see the two presses the gap needs.
        for (std::uint32_t f = 1; f <= 600; ++f) {
            g_wmap_frame_count = f;
            wmap_read_controller();
            if (g_wmap_buttons_repeat & WMAP_BUTTON_LEFT) frames.push_back(f);
        }
        ASSERT_GE(frames.size(), 2u) << int(c.x);
        EXPECT_EQ(frames[1] - frames[0], c.period) << int(c.x);
        EXPECT_EQ(frames[0] % c.period, 0u);
    }
    visit().pad.left_stick_x = 0;
    press(0x0200);
    ControllerPortState port{};
    // The upper byte, 0x12, must survive: a large motor level of 0x80 gives 0x1280, and stopping
    // the motor gives 0x1200 again.
    port.actuator_control = 0x1200;
    g_wmap_controller_ports = &port;
    g_wmap_small_motor = 1;
    g_wmap_large_motor = 0x80;
    wmap_read_controller();
    EXPECT_EQ(g_wmap_buttons_repeat, SOV_JP ? 0x0220u : 0x0240u) << "L3 adds Circle on the NTSC-J disc, Cross on the NTSC-U disc";
    EXPECT_EQ(g_wmap_buttons_held, SOV_JP ? 0x0220u : 0x0240u);
    EXPECT_EQ(port.small_motor_command, 1);
    EXPECT_EQ(port.actuator_control, 0x1280) << "the large motor's level in the first byte";
    visit().pad.device_type = 0;
    wmap_read_controller();
    EXPECT_EQ(port.small_motor_command, 0) << "a digital pad stops both motors";
    EXPECT_EQ(port.actuator_control, 0x1200);
    // The port is a local variable, so the global pointer must let go of it before the test
    // returns.
    g_wmap_controller_ports = nullptr;
}

// Cross is pressed in frame 0 and sets a delay of 5, so Up follows in frame 5. Its delay of 2
// brings the end record in frame 7, counted from 0, which also releases the lock.
TEST_F(WmapInputTest, APressRecordPressesOnceAndTheNextRecordRunsItsDelayLater) {
    run_script({5, static_cast<std::int16_t>(WMAP_BUTTON_CROSS), 2, static_cast<std::int16_t>(WMAP_BUTTON_UP), -1});
    g_wmap_input_locked = 1;
    std::vector<std::uint32_t> seen;
    for (int frame = 0; frame < 9; ++frame) {
        script_frame();
        seen.push_back(g_wmap_buttons_repeat);
    }
    const std::vector<std::uint32_t> expected = {WMAP_BUTTON_CROSS, 0, 0, 0, 0, WMAP_BUTTON_UP, 0, 0, 0};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(g_wmap_input_script, 0) << "the end record ran on frame 8";
    EXPECT_EQ(g_wmap_input_locked, 0);
}

// A record that starts with 0 waits until all of its buttons are down: 0x0840 is Start and Cross
// together. While the wait isn't met the script stays on the same word and is asked again each
// frame.
TEST_F(WmapInputTest, StartAloneDoesNotReleaseAStartAndCrossWait) {
    run_script({0, 0x0840, 0, 0x0040, -1});
    g_wmap_input_locked = 1;
    press(WMAP_BUTTON_START);
    for (int frame = 0; frame < 3; ++frame) script_frame();
    EXPECT_EQ(g_wmap_script_word, 0);
    EXPECT_EQ(g_wmap_buttons_repeat, 0u) << "waits show no buttons";
    press(WMAP_BUTTON_CROSS | WMAP_BUTTON_START);
    script_frame();
    EXPECT_EQ(g_wmap_script_word, 2);
    // (0, b) with b lacking Start ends the script and keeps the lock.
    script_frame();
    EXPECT_EQ(g_wmap_input_script, 0);
    EXPECT_EQ(g_wmap_input_locked, 1);
}

// A script the image doesn't hold reads as the end record: the map takes the pad again at once,
// and the stand-in is noted once however often it is taken.
TEST_F(WmapInputTest, AMissingScriptEndsLikeTheEndRecord) {
    // Index 1 and 2 are scripts 2 and 3, the two numbers the loop starts.
    g_wmap_input_scripts[1] = g_wmap_input_scripts[2] = nullptr;
    ::testing::internal::CaptureStderr();
    for (const std::int32_t script : {2, 3}) {
        g_wmap_input_script = script;
        g_wmap_script_delay = 1;
        g_wmap_input_locked = 1;
        script_frame();
        EXPECT_EQ(g_wmap_input_script, 0) << script;
        EXPECT_EQ(g_wmap_input_locked, 0) << script;
        EXPECT_EQ(g_wmap_script_delay, 1) << script;
    }
    const std::string notes = ::testing::internal::GetCapturedStderr();
    // Equal first and last positions mean the text occurs no more than once. That would hold for
    // empty output too, so the next check asks for a text that must be there.
    EXPECT_EQ(notes.find("undefined path"), notes.rfind("undefined path"));
    EXPECT_NE(notes.find("input script"), std::string::npos) << notes;
    // With the script gone, the pad's own buttons must come through again.
    press(WMAP_BUTTON_CROSS);
    wmap_read_controller();
    EXPECT_EQ(g_wmap_buttons_repeat, WMAP_BUTTON_CROSS);
}

// The stand-in is noted once a visit, and again on the next one: the image is decoded anew.
TEST_F(WmapInputTest, AMissingScriptIsNotedOnceEachVisit) {
    // One count for each visit. Three takes within a visit must add up to one note, and a result
    // of 1 and 0 would mean that the first visit silenced the second.
    std::vector<std::size_t> notes;
    for (int visit = 0; visit < 2; ++visit) {
        // Starts the new visit. The script pointer is emptied after it, so the state set up here
        // can't put a script back.
        wmap_init_state();
        g_wmap_input_scripts[1] = nullptr;
        ::testing::internal::CaptureStderr();
        for (int take = 0; take < 3; ++take) {
            g_wmap_input_script = 2;
            g_wmap_script_delay = 1;
            script_frame();
        }
        const std::string taken = ::testing::internal::GetCapturedStderr();
        std::size_t count = 0;
        for (std::size_t at = taken.find("doesn't hold"); at != std::string::npos; at = taken.find("doesn't hold", at + 1))
            ++count;
        notes.push_back(count);
    }
    EXPECT_EQ(notes, (std::vector<std::size_t>{1, 1}));
}

// A script whose end record an edit removed ends where its image ends: the words after the image
// press nothing, a record cut by the end is not run, and the stand-in is noted once.
TEST_F(WmapInputTest, AScriptReadsNoFurtherThanTheEndOfItsImage) {
    const auto up = static_cast<std::int16_t>(WMAP_BUTTON_UP);
    const auto cross = static_cast<std::int16_t>(WMAP_BUTTON_CROSS);
    // One cut script. In each case the frame count takes in the frame that meets the end, so the
    // script must still be running before the last call and be gone after it.
    struct Case {
        std::vector<std::int16_t> words;
        // How many leading words belong to the image; the words after them must never be acted on.
        std::size_t held;
        int frames;  ///< frames until the end of the image is reached
    };
    // In the first case Cross runs in frame 0 with a delay of 5, so the record at word 2 falls due
    // in frame 5, the sixth. That word is past the two held ones, and the script ends there
    // without pressing Up.
    const Case cases[] = {
        {{5, cross, 1, up, 1, up}, 2, 6},
        {{2, cross, 3, up}, 3, 3},          // a press record without its buttons
        {{-2, 1, 0x00F0, -2, 0, 7}, 5, 2},  // a command without its argument
        {{-2, 5, -2, 1, 1, up}, 3, 3},      // a wait command, then one without its number
        {{0, 0x0840, 1, up}, 1, 1},         // a wait without its buttons
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        run_script(c.words, c.held);
        g_wmap_input_locked = 1;
        // Both buttons are down, so a wait for 0x0840 would be met at once if it were read past
        // the end of the image.
        press(WMAP_BUTTON_CROSS | WMAP_BUTTON_START);
        // Gathers the buttons of all frames, so a press of Up in any one of them is still seen
        // after the loop.
        std::uint32_t pressed = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            EXPECT_EQ(g_wmap_input_script, 1) << frame;
            script_frame();
            pressed |= g_wmap_buttons_repeat;
        }
        EXPECT_EQ(g_wmap_input_script, 0);
        EXPECT_EQ(g_wmap_input_locked, 0) << "read as the end record, which hands the pad back";
        EXPECT_EQ(pressed & WMAP_BUTTON_UP, 0u) << "nothing past the image is pressed";
    }
    // Set by the third case, whose first command is whole. Nothing in run_script puts the mask
    // back, so it can be checked after the loop.
    EXPECT_EQ(g_wmap_script_button_mask, 0xF0u) << "the whole command before the cut one ran";
    const std::string notes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("past the end of its image"), std::string::npos) << notes;
    // All five cases run within one visit and so share a single note.
    EXPECT_EQ(notes.find("past the end"), notes.rfind("past the end")) << notes;
}

// Each command record starts with -2 and its number, and each takes a frame of its own. The script
// position is checked at word 10, where command 9 begins.
TEST_F(WmapInputTest, CommandsSetMasksWaitAndMoveTheTravellerHome) {
    // Every cell is emptied first, so the two lands placed below are the only places the search
    // for home can find.
    for (auto& column : g_wmap_cells)
        for (WmapCell& cell : column) cell.land_id = wmap_no_land;
    g_wmap_cells[4][2].land_id = 0;  // row 2, found before (1, 3) and after (5, 1)
    g_wmap_cells[1][3].land_id = 0;
    // Commands 1 and 2 take an argument and fill words 0 to 5, while 8 and 3 take none and fill 6
    // to 9. That is why the position is 10 once command 3 has set its wait.
    run_script({-2, 1, 0x00F0, -2, 2, 0, -2, 8, -2, 3, -2, 9, 0});
    script_frame();
    EXPECT_EQ(g_wmap_script_button_mask, 0xF0u);
    script_frame();
    EXPECT_EQ(g_wmap_auxiliary_labels_hidden, 1);
    script_frame();
    const WmapTraveler& t = g_wmap_travelers[0];
    EXPECT_EQ(t.cell_x, 4);
    EXPECT_EQ(t.cell_y, 2);
    EXPECT_EQ(t.destination_x, 4);
    EXPECT_EQ(t.next_cell_y, 2);
    // A cell is 48 units wide and high, so column 4 lies at 192 and row 2 at 96.
    EXPECT_EQ(t.position_x, 192);
    EXPECT_EQ(t.target_y, 96);
    EXPECT_EQ(t.moving, 0);
    script_frame();
    EXPECT_EQ(g_wmap_script_wait, 3);
    EXPECT_EQ(g_wmap_script_word, 10);
    script_frame();
    EXPECT_EQ(g_wmap_script_wait, 3) << "no artifact yet";
    // Choosing an artifact is what wait 3 looks for. The next frame only ends the wait, and
    // command 9 gets its turn in the frame after.
    g_wmap_selected_artifact = 5;
    script_frame();
    EXPECT_EQ(g_wmap_script_wait, 0);
    script_frame();
    script_frame();
    EXPECT_EQ(g_wmap_script_word, 10) << "command 9 keeps the script on its record";
}

// Adds a drawable frame and a closed help menu, with the list as its page and the first item
// selected. Here frame runs the menu update alone, without the pad or a script.
class WmapMenuTest : public WmapInputTest {
protected:
    void SetUp() override {
        WmapInputTest::SetUp();
        start_frame();
        g_wmap_menu_page = WMAP_HELP_MENU;
        g_wmap_menu_selection = 1;
        g_wmap_menu_cursor_y = 0;
        // Marks no page as loaded, so the menu has to read its picture when it first opens.
        g_wmap_loaded_menu_page = WMAP_HELP_NOT_LOADED;
    }
    void TearDown() override {
        g_wmap_current_frame = nullptr;
        WmapInputTest::TearDown();
    }
    void frame(std::uint32_t repeat) {
        g_wmap_buttons_held = g_wmap_buttons_repeat = repeat;
        wmap_update_menu();
    }
    // Counts the notes that begin with "effect ", which the fake sound call writes, one for each
    // effect played.
    int effects() {
        int n = 0;
        for (const auto& call : calls()) n += call.rfind("effect ", 0) == 0;
        return n;
    }
};

// Follows Select through its levels: from the map it opens the list, from a page it goes back to
// the list, and from the list it gives the map its controls again.
TEST_F(WmapMenuTest, SelectClosesAnOpenPageBeforeTheMenu) {
    frame(WMAP_BUTTON_SELECT);
    EXPECT_EQ(g_wmap_map_controls_active, 0);
    EXPECT_EQ(g_wmap_buttons_repeat, 0u) << "the map sees nothing while the menu is open";
    EXPECT_EQ(g_wmap_loaded_menu_page, WMAP_HELP_MENU);
    frame(WMAP_BUTTON_DOWN);
    EXPECT_EQ(g_wmap_menu_selection, 2);
    // Down has moved the selection to 2, but the cursor still has to travel to that item. These
    // three presses fall within the glide and must be lost.
    for (int i = 0; i < 3; ++i) frame(WMAP_BUTTON_CONFIRM);
    EXPECT_EQ(g_wmap_menu_page, WMAP_HELP_MENU) << "no button counts while the cursor glides";
    frame(WMAP_BUTTON_CONFIRM);
    frame(WMAP_BUTTON_CONFIRM);
    EXPECT_EQ(g_wmap_menu_page, 2);
    EXPECT_EQ(g_wmap_loaded_menu_page, 2);
    // Shows that opening page 2 read its own resource from the disc, not just that the page number
    // changed.
    EXPECT_EQ(world().reads.back().first, 4429);
    frame(WMAP_BUTTON_SELECT);
    EXPECT_EQ(g_wmap_menu_page, WMAP_HELP_MENU);
    EXPECT_EQ(g_wmap_map_controls_active, 0);
    frame(WMAP_BUTTON_SELECT);
    EXPECT_EQ(g_wmap_map_controls_active, 1);
}

// The list has six items in a ring: Up from 1 gives 6, and Down from 6 gives 1.
TEST_F(WmapMenuTest, UpWrapsAndBackClosesFromTheList) {
    frame(WMAP_BUTTON_SELECT);
    frame(WMAP_BUTTON_UP);
    EXPECT_EQ(g_wmap_menu_selection, 6);
    const int before = effects();
    // Twenty idle frames let the cursor settle. Items are 16 apart, so item 6 lies at 5 x 16 = 80.
    for (int i = 0; i < 20; ++i) frame(0);
    EXPECT_EQ(g_wmap_menu_cursor_y, 80);
    frame(WMAP_BUTTON_DOWN);
    EXPECT_EQ(g_wmap_menu_selection, 1);
    for (int i = 0; i < 20; ++i) frame(0);
    frame(WMAP_BUTTON_BACK);
    EXPECT_EQ(g_wmap_map_controls_active, 1);
    // The two effects are those of Down and of the back button; the idle frames between them must
    // play none.
    EXPECT_EQ(effects(), before + 2);
}

// The map reads the pad unexchanged: Circle opens a page and Cross closes it on the NTSC-J disc,
// the reverse on the NTSC-U disc.
TEST_F(WmapMenuTest, TheEditionsConfirmButtonOpensAPageAndItsBackButtonCloses) {
    const std::uint32_t open = SOV_JP ? 0x20u : 0x40u;
    const std::uint32_t close = SOV_JP ? 0x40u : 0x20u;
    frame(WMAP_BUTTON_SELECT);
    frame(close);
    EXPECT_EQ(g_wmap_map_controls_active, 1) << "back on the list closes the menu";
    frame(WMAP_BUTTON_SELECT);
    frame(open);
    EXPECT_EQ(g_wmap_menu_page, 1);
    frame(open);
    EXPECT_EQ(g_wmap_menu_page, 1) << "confirm on a page does nothing";
    frame(close);
    EXPECT_EQ(g_wmap_menu_page, WMAP_HELP_MENU);
    EXPECT_EQ(g_wmap_map_controls_active, 0);
}

// All triangles but the first are zeroed, so its y values of 10 and 12 can be told apart in the
// drawn list. Selection 2 puts the cursor at 16, and one frame takes it there from 12, so the
// triangle must show 26 and 28.
TEST_F(WmapMenuTest, TheListDrawsItsTrianglesMovedByTheCursor) {
    for (WmapGouraudTriangle& t : g_wmap_menu_triangles) t = WmapGouraudTriangle{};
    g_wmap_menu_triangles[0].y0 = 10;
    g_wmap_menu_triangles[0].y2 = 12;
    // Opens the menu directly, without the Select press that would also change its state.
    g_wmap_map_controls_active = 0;
    g_wmap_menu_selection = 2;
    g_wmap_menu_cursor_y = 12;
    frame(0);
    const auto packets = entry_packets(g_wmap_frames[0], 1);
    ASSERT_EQ(packets.size(), 28u + 3u);
    // A packet is linked in at the head of its ordering table entry, so the one linked first comes
    // out at the back.
    const auto* last = reinterpret_cast<const WmapGouraudTriangle*>(packets.back());
    EXPECT_EQ(last->y0, 26) << "first triangle, linked first, drawn last, moved by the cursor 16";
    EXPECT_EQ(last->y2, 28);
}

// Starts from a still map view at whole cells, x 48 and y 96, with the cursor at column and row 1
// and both scroll distances at zero. The tests move one of these and then count frames until the
// view is at rest again.
class WmapViewTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        start_frame();
        g_wmap_view = {48, 96, wmap_map_view_scale};
        g_wmap_view_mode = WMAP_VIEW_MAP;
        g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
        g_wmap_view_scroll_enabled = 1;
        g_wmap_scroll_remaining_x = g_wmap_scroll_remaining_y = 0;
        g_wmap_selection_phase = WMAP_SELECTION_MAP;
        g_wmap_cursor_column = g_wmap_cursor_row = 1;
        for (std::int32_t& limit : g_wmap_cursor_limits) limit = 2;
        g_wmap_input_locked = 0;
        g_wmap_map_button_mask = 0xFFFFFFFFu;
        g_wmap_label_selection = -1;
    }
    void TearDown() override {
        // Packets and tables live inside the frames, so they are wiped to keep one test's drawing
        // out of the next.
        std::memset(g_wmap_frames, 0, sizeof g_wmap_frames);
        g_wmap_current_frame = nullptr;
        WmapTest::TearDown();
    }
    void frame(std::uint32_t repeat = 0) {
        g_wmap_buttons_held = g_wmap_buttons_repeat = repeat;
        // Zoom runs before the map view, so a button that starts a zoom already changes the mode
        // in the same frame.
        wmap_update_view_zoom();
        wmap_update_map_view(0);
    }
};

// 37 and 101 are no multiples of the 48-unit cell. A return worked out from whole cells would miss
// them, so the exact numbers coming back show that the old view was kept.
TEST_F(WmapViewTest, ZoomingOutAndBackRestoresAViewOffWholeCells) {
    g_wmap_view = {37, 101, wmap_map_view_scale};
    frame(WMAP_BUTTON_TRIANGLE);
    EXPECT_EQ(g_wmap_view_mode, WMAP_VIEW_ZOOMING_OUT);
    // The mask lacks the edition's confirm bit, 0x20 or 0x40, and keeps its back bit, which closes
    // the overview later on.
    EXPECT_EQ(g_wmap_map_button_mask, SOV_JP ? 0xA150u : 0xA130u);
    int frames = 0;
    while (g_wmap_view_mode == WMAP_VIEW_ZOOMING_OUT && frames < 40) frame(), ++frames;
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(g_wmap_view.x, 0);
    EXPECT_EQ(g_wmap_view.projection_scale, wmap_overview_scale);
    EXPECT_EQ(g_wmap_land_display_limit, 1);
    frame(WMAP_BUTTON_RIGHT);
    EXPECT_EQ(g_wmap_spirit_selection, 1);
    EXPECT_EQ(g_wmap_map_button_mask & (SOV_JP ? 0x20u : 0x40u), 0u) << "zoomed out, confirm is not taken";
    frame(SOV_JP ? 0x40u : 0x20u);
    EXPECT_EQ(g_wmap_view_mode, WMAP_VIEW_ZOOMING_IN);
    frames = 0;
    while (g_wmap_view_mode == WMAP_VIEW_ZOOMING_IN && frames < 40) frame(), ++frames;
    EXPECT_EQ(frames, 16);
    EXPECT_EQ(g_wmap_view.x, 37);
    EXPECT_EQ(g_wmap_view.y, 101);
    EXPECT_EQ(g_wmap_view.projection_scale, wmap_map_view_scale);
    EXPECT_EQ(g_wmap_land_display_limit, 2);
}

// At x 144 the map has reached its right edge, so Right at the last column changes nothing. At y
// 96 there is still map above, so Up from row 0 scrolls by one cell.
TEST_F(WmapViewTest, TheCursorScrollsAtTheEdgeOnlyWhereTheMapGoesOn) {
    g_wmap_view.x = 144;
    g_wmap_cursor_column = 2;
    frame(WMAP_BUTTON_RIGHT);
    EXPECT_EQ(g_wmap_cursor_column, 2);
    EXPECT_EQ(g_wmap_view_scroll_mode, WMAP_SCROLL_NONE);
    EXPECT_EQ(g_wmap_scroll_remaining_x, 0);

    g_wmap_cursor_row = 0;
    frame(WMAP_BUTTON_UP);
    EXPECT_EQ(g_wmap_view_scroll_mode, WMAP_SCROLL_CURSOR);
    // Starts at 1 because the frame that began the scroll is counted too. Twelve moving frames
    // cover 48 units, 4 in each, and one more ends the scroll.
    int frames = 1;
    while (g_wmap_view_scroll_mode != WMAP_SCROLL_NONE && frames < 40) frame(WMAP_BUTTON_UP), ++frames;
    EXPECT_EQ(g_wmap_view.y, 48);
    EXPECT_EQ(frames, 13) << "12 moving frames and the one that ends the scroll";
    EXPECT_EQ(g_wmap_cursor_row, 0) << "no cursor move while scrolling";
    EXPECT_EQ(g_wmap_input_locked, 0);
}

// A scripted scroll covers its full distance, 120 + 48 = 168, beyond the edge at 144. A cursor
// scroll stops at 144 or 0 and drops what is left of its 48 units.
TEST_F(WmapViewTest, AScriptedScrollLeavesTheMapButACursorScrollStopsAtItsEdge) {
    struct Case {
        std::int32_t mode, start, remaining, end;
    };
    for (const Case c : {Case{WMAP_SCROLL_SCRIPTED, 120, 48, 168}, Case{WMAP_SCROLL_CURSOR, 120, 48, 144},
                         Case{WMAP_SCROLL_CURSOR, 20, -48, 0}}) {
        g_wmap_view.x = c.start;
        g_wmap_scroll_remaining_x = c.remaining;
        g_wmap_view_scroll_mode = c.mode;
        // A full cell takes 13 frames, so 20 leave the scroll time to finish and reset its mode.
        for (int i = 0; i < 20; ++i) frame();
        EXPECT_EQ(g_wmap_view.x, c.end) << c.mode;
        EXPECT_EQ(g_wmap_view_scroll_mode, WMAP_SCROLL_NONE);
        EXPECT_EQ(g_wmap_input_locked, 0);
    }
    g_wmap_view_scroll_enabled = 0;
    g_wmap_scroll_remaining_y = 48;
    g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
    const std::int32_t y = g_wmap_view.y;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(g_wmap_view.y, y);
    // With scrolling switched off the distance isn't used up either, so the scroll stays pending.
    EXPECT_EQ(g_wmap_scroll_remaining_y, 48);
}

// Tile 2's edges lie on lines 1 and 2, over map pixels T = view x + 6 and view x + 12.
TEST_F(WmapViewTest, TextureCoordinatesWrapIntoTheSecondPageAround192And208) {
    struct Case {
        std::int32_t view_x;
        std::uint8_t u_left, u_right;
        std::uint16_t page;
    };
    const Case cases[] = {
        {174, 228, 234, 9},   // 180 and 186: the first page, u = T + 48
        {180, 234, 240, 9},   // 186 | 192: a left edge below 192 keeps the tile on the first page
        {186, 208, 214, 10},  // 192 | 198: the left edge wraps (u = T + 16) and so does the right
        {196, 218, 224, 10},  // 202 | 208: a wrapped tile keeps T + 16 past 208
        {202, 0, 6, 10},      // 208 | 214: u = T + 48 kept to 8 bits on the second page
    };
    for (const Case& c : cases) {
        g_wmap_view.x = c.view_x;
        g_wmap_view.y = 0;
        wmap_update_map_texcoords();
        // The first index is the row and the second the column, so this tile tests the horizontal
        // rule and tile [2][5] below tests the vertical one.
        const POLY_FT4& tile = g_wmap_frames[0].tiles[5][2];
        SCOPED_TRACE(c.view_x);
        EXPECT_EQ(tile.u0, c.u_left);
        // Corners 0 and 2 form the left edge and 1 and 3 the right, so both corners of an edge
        // must agree.
        EXPECT_EQ(tile.u2, c.u_left);
        EXPECT_EQ(tile.u1, c.u_right);
        EXPECT_EQ(tile.u3, c.u_right);
        EXPECT_EQ(tile.tpage, c.page);
    }
    g_wmap_view.y = 202;
    wmap_update_map_texcoords();
    const POLY_FT4& tile = g_wmap_frames[0].tiles[2][5];
    EXPECT_EQ(tile.v0, 0);
    EXPECT_EQ(tile.v2, 6);
    EXPECT_EQ(tile.tpage, 0x10 | 10) << "the column's page at VRAM y 256 and the row's at x 640";
}

// Until the first frame starts the current frame is the image's word, which may name any place:
// only the two frames are drawn into.
TEST_F(WmapViewTest, OnlyTheTwoFramesAreTakenForTheCurrentFrame) {
    WmapFrame* const kept = g_wmap_current_frame;
    // The filled buffer stands where a wrong current frame points, so a single write by the three
    // calls below would lower the count of 0xA5 bytes.
    std::memset(g_wmap_packet_buffer_0, 0xA5, sizeof g_wmap_packet_buffer_0);
    g_wmap_current_frame = reinterpret_cast<WmapFrame*>(g_wmap_packet_buffer_0);
    EXPECT_EQ(wmap_current_frame(), nullptr);
    wmap_update_map_texcoords();
    wmap_project_map_grid();
    wmap_update_map_shadow();
    EXPECT_EQ(std::count(g_wmap_packet_buffer_0, g_wmap_packet_buffer_0 + sizeof g_wmap_packet_buffer_0, 0xA5),
              static_cast<std::ptrdiff_t>(sizeof g_wmap_packet_buffer_0));
    // Both real frames come back unchanged, and a null pointer stays null.
    for (WmapFrame* frame : {&g_wmap_frames[0], &g_wmap_frames[1], static_cast<WmapFrame*>(nullptr)}) {
        g_wmap_current_frame = frame;
        EXPECT_EQ(wmap_current_frame(), frame);
    }
    g_wmap_current_frame = kept;
}

// Counts and orders the packets of one entry: the draw mode first, then the shadow, then the
// tiles. The shadow level of 64 must show up as the colour of the first shadow packet.
TEST_F(WmapViewTest, TheMapLinksTilesShadowAndPageSelectAtEntry175) {
    g_wmap_map_shadow_level = 64;
    // Builds the packets that frame then links; the shadow level is set before it.
    wmap_init_map_packets();
    frame();
    const auto packets = entry_packets(g_wmap_frames[0], 175);
    ASSERT_EQ(packets.size(), 1u + 184u + 576u);
    EXPECT_EQ(packets[0]->code, 0x24) << "the draw-mode triangle first";
    EXPECT_EQ(packets[1]->code, 0x2A);
    EXPECT_EQ(packets[1]->r0, 64);
    // Tile [1][1] is linked first and therefore drawn last.
    EXPECT_EQ(packets.back(), reinterpret_cast<const P_TAG*>(&g_wmap_frames[0].tiles[1][1]));
    EXPECT_EQ(g_wmap_frames[0].tiles[3][4].clut, 0x6024);
}

}  // namespace
