// The sequence runtime: slots, counting and ordering within a pass, callbacks, and the built-in
// land-entry and land-focus scripts on step tables in the order the runtime gives them.
#include <string>
#include <vector>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/events/wmap_event_steps.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;

std::vector<std::string> g_log;
int g_keep_calls = 0;

std::int32_t returns_zero(std::int32_t reset) {
    g_log.push_back(reset ? "zero reset" : "zero frame");
    return 0;
}
std::int32_t child(std::int32_t reset) {
    g_log.push_back(reset ? "child reset" : "child frame");
    return 1;
}
std::int32_t idle(std::int32_t) { return 1; }
// Starts the child on its first frame.
std::int32_t parent(std::int32_t reset) {
    if (!reset && g_keep_calls++ == 0) wmap_start_sequence(child);
    return 1;
}
// Adds one texture-page packet each frame.
std::int32_t drawer(std::int32_t reset) {
    if (!reset) wmap_queue_texture_page(9, 3);
    return 1;
}
std::int32_t two_frames(std::int32_t reset) {
    if (reset) return 1;
    return ++g_keep_calls < 2;
}

// A four-entry script of the effect scheme whose entry 2 the image left null.
WmapSequenceStep g_short_table[4];
std::uint32_t g_short_step = 0;
std::int32_t g_short_timer = 0;
const WmapScript k_short{g_short_table, &g_short_step, &g_short_timer, 3};
std::int32_t run_short(std::int32_t reset) { return wmap_run_script(k_short, reset); }
void short_advance(void) { wmap_script_advance(k_short); }
void short_chain(void) { wmap_script_advance_and_run(k_short); }

class WmapSequenceTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        g_log.clear();
        g_keep_calls = 0;
        const WmapSequenceStep entry[] = {wmap_land_entry_reset, wmap_land_entry_start_focus, wmap_land_entry_wait,
                                          wmap_land_entry_finish};
        const WmapSequenceStep focus[] = {wmap_land_focus_reset, wmap_begin_cell_focus, wmap_land_focus_wait_2,
                                          wmap_land_focus_fade_out, wmap_land_focus_wait_4, wmap_land_focus_hold,
                                          wmap_land_focus_wait_6, wmap_land_focus_lock, wmap_land_focus_wait_8,
                                          wmap_project_focus_position};
        std::copy(std::begin(entry), std::end(entry), g_wmap_land_entry_steps);
        std::copy(std::begin(focus), std::end(focus), g_wmap_land_focus_steps);
    }
    int active_slots() {
        int n = 0;
        for (int i = 0; i < 14; ++i) n += g_wmap_sequence_active[i] != 0;
        return n;
    }
};

TEST_F(WmapSequenceTest, ZeroFromResetKeepsASequenceOneCallButFreesACallbackAtOnce) {
    wmap_start_sequence(returns_zero);
    EXPECT_EQ(g_wmap_sequence_active[0], 1);
    EXPECT_EQ(g_wmap_sequence_count, 1);
    wmap_update_sequences();
    EXPECT_EQ(g_log, (std::vector<std::string>{"zero reset", "zero frame"}));
    EXPECT_EQ(g_wmap_sequence_active[0], 0);
    EXPECT_EQ(g_wmap_sequence_count, 0);

    g_log.clear();
    wmap_install_callback(returns_zero);
    EXPECT_EQ(g_wmap_callback_active[0], 0);
    wmap_update_callbacks();
    EXPECT_EQ(g_log, (std::vector<std::string>{"zero reset"}));
    wmap_install_callback(two_frames);
    wmap_update_callbacks();
    EXPECT_EQ(g_wmap_callback_active[0], 1);
    wmap_update_callbacks();
    EXPECT_EQ(g_wmap_callback_active[0], 0);
    EXPECT_EQ(g_wmap_sequence_count, 0);  // callbacks are not counted
}

// With slots 0 and 2 busy a new sequence takes slot 1: started from slot 2 it first runs next
// frame, started from slot 0 it runs in the same pass.
TEST_F(WmapSequenceTest, StartDuringThePassRunsByItsSlotAgainstTheRunningOne) {
    for (const int starter : {2, 0}) {
        SetUp();
        g_wmap_sequences[0] = g_wmap_sequences[2] = idle;
        g_wmap_sequence_active[0] = g_wmap_sequence_active[2] = 1;
        g_wmap_sequence_count = 2;
        g_wmap_sequences[starter] = parent;
        wmap_update_sequences();
        EXPECT_EQ(g_wmap_sequences[1], child) << starter;
        EXPECT_EQ(g_wmap_sequence_count, 3);
        const std::vector<std::string> first = starter == 2 ? std::vector<std::string>{"child reset"}
                                                            : std::vector<std::string>{"child reset", "child frame"};
        EXPECT_EQ(g_log, first) << starter;
    }
}

TEST_F(WmapSequenceTest, FifteenthSequenceAndNinthCallbackAreDropped) {
    for (int i = 0; i < 14; ++i) wmap_start_sequence(idle);
    wmap_start_sequence(returns_zero);
    EXPECT_EQ(g_wmap_sequence_count, 14);
    EXPECT_TRUE(g_log.empty());
    for (int i = 0; i < 8; ++i) wmap_install_callback(idle);
    wmap_install_callback(returns_zero);
    EXPECT_TRUE(g_log.empty());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g_wmap_callbacks[i], idle);
}

// Focus cell (2, 1) under view (48, 0) lies at the map-space origin, so the focus position is
// where the camera projects that origin.
TEST_F(WmapSequenceTest, LandFocusClearsBusyOnItsTwentyThirdCallAndEndsOnTheNext) {
    SetGeomOffset(160, 120);
    SetGeomScreen(16384);
    g_wmap_view = {48, 0, 0x6000};
    g_wmap_camera_rotation = {736, 0, 432, 0};
    g_wmap_camera_translation = {8, -24, 28000, 0};
    g_wmap_focus_cell_x = 2;
    g_wmap_focus_cell_y = 1;
    g_wmap_cursor_row = 2;
    g_wmap_cursor_column = 0;
    g_wmap_cell_focus_offsets[2][0][0] = -48;
    g_wmap_cell_focus_offsets[2][0][1] = 96;
    g_wmap_selected_artifact = 31;
    g_wmap_screen_fade_mode = 0;
    wmap_start_sequence(wmap_run_land_focus);
    int cleared_at = 0;
    for (int call = 1; call <= 30 && cleared_at == 0; ++call) {
        wmap_update_sequences();
        if (call == 1) {
            EXPECT_EQ(g_wmap_sequence_busy, 1);
            EXPECT_EQ(g_wmap_view_scroll_mode, 2);
            EXPECT_EQ(g_wmap_scroll_remaining_x, -48);
            EXPECT_EQ(g_wmap_scroll_remaining_y, 96);
            EXPECT_EQ(g_wmap_land_display_limit, 1);
        }
        if (g_wmap_sequence_busy == 0) cleared_at = call;
    }
    EXPECT_EQ(cleared_at, 23);
    EXPECT_EQ(g_wmap_sequence_active[0], 1);
    EXPECT_EQ(g_wmap_screen_fade_mode, 0);  // artifact 31 keeps the panel
    EXPECT_EQ(g_wmap_status_panel_mode, 3);
    EXPECT_EQ(g_wmap_carousel_mode, WMAP_CAROUSEL_SLIDE_OUT);
    EXPECT_EQ(g_wmap_event_active, 1);
    wmap_update_sequences();
    EXPECT_EQ(g_wmap_sequence_active[0], 0);
    EXPECT_EQ(g_wmap_sequence_count, 0);

    MATRIX camera{};
    RotMatrix(&g_wmap_camera_rotation, &camera);
    TransMatrix(&camera, &g_wmap_camera_translation);
    SetRotMatrix(&camera);
    SetTransMatrix(&camera);
    SVECTOR origin{};
    sdk_long sxy = 0, p = 0, flag = 0;
    RotTransPers(&origin, &sxy, &p, &flag);
    EXPECT_EQ(g_wmap_focus_screen_position, static_cast<std::uint32_t>(sxy));
}

// The entry script waits for the focus script: behind it in slot 0 it sees the flag clear in the
// frame the focus script clears it, and returns 0 on its following call.
TEST_F(WmapSequenceTest, LandEntryWaitsForTheFocusScriptAndThenEnds) {
    g_wmap_view = {0, 0, 0x6000};
    wmap_start_sequence(wmap_run_land_entry);
    wmap_update_sequences();
    EXPECT_EQ(g_wmap_sequences[1], wmap_run_land_focus);
    EXPECT_EQ(g_wmap_sequence_count, 2);
    EXPECT_EQ(g_wmap_sequence_busy, 1);
    int frames = 1;
    while (g_wmap_sequence_active[0] != 0 && frames < 40) {
        wmap_update_sequences();
        ++frames;
    }
    // The focus script in the higher slot gets its first call in frame 1 and clears the flag in
    // frame 23, after the entry script ran; the entry script moves on in frame 24 and ends in 25.
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(g_wmap_sequence_count, 0);
}

TEST_F(WmapSequenceTest, LandEntryWithoutAFreeSlotEndsAndLeavesBusyAlone) {
    wmap_start_sequence(wmap_run_land_entry);
    for (int i = 0; i < 13; ++i) wmap_start_sequence(idle);
    wmap_update_sequences();
    EXPECT_EQ(g_wmap_sequence_busy, 0);
    EXPECT_EQ(g_wmap_sequence_count, 14);
    wmap_update_sequences();
    EXPECT_EQ(g_wmap_sequence_active[0], 0);
    EXPECT_EQ(g_wmap_sequence_count, 13);
    EXPECT_EQ(g_wmap_sequence_busy, 0);
}

// A null step entry ends its script in every runner, in the frame that reaches it: the index
// passes the last entry, the busy flag it may have held is cleared, the slot is freed, and the
// first such entry is noted.
TEST_F(WmapSequenceTest, ANullStepEntryEndsItsScript) {
    struct Case {
        const char* runner;
        WmapSequenceCallback run;
        bool callback;
        WmapSequenceStep short_entry_1;
        std::uint32_t (*index)();
        std::uint32_t past_last;
        int frame;  ///< the frame that reaches the null entry (0: the start)
    };
    const Case cases[] = {
        {"effect script", run_short, false, short_advance, [] { return g_short_step; }, 4, 2},
        {"chained entry", run_short, false, short_chain, [] { return g_short_step; }, 4, 1},
        {"land entry", wmap_run_land_entry, false, nullptr,
         [] { return static_cast<std::uint32_t>(g_wmap_land_entry_step); }, 4, 1},
        {"view sequence", wmap_run_view_sequence, true, nullptr, [] { return g_wmap_view_sequence_step; }, 2, 0},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runner);
        SetUp();
        g_short_table[1] = c.short_entry_1;
        g_short_table[2] = nullptr;
        g_wmap_land_entry_steps[1] = nullptr;
        g_wmap_view_sequence_steps[1] = nullptr;
        g_wmap_sequence_busy = 1;
        if (c.callback) {
            wmap_install_callback(c.run);
        } else {
            wmap_start_sequence(c.run);
        }
        for (int frame = 0; frame < 3; ++frame) {
            if (frame == c.frame) {
                EXPECT_EQ(c.index(), c.past_last);
                EXPECT_EQ(g_wmap_sequence_busy, 0);
            }
            wmap_update_callbacks();
            wmap_update_sequences();
        }
        EXPECT_EQ(g_wmap_sequence_count, 0);
        EXPECT_EQ(active_slots(), 0);
        EXPECT_EQ(g_wmap_callback_active[0], 0);
    }
    const std::string notes = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(notes.find("null step entry"), std::string::npos) << notes;
    EXPECT_EQ(notes.find("undefined path"), notes.rfind("undefined path")) << notes;
}

// Nothing starts the land return; were its table run, it would reset to entry 1 and end after its
// finishing entry, five frames on, freeing its slot.
TEST_F(WmapSequenceTest, TheLandReturnsTableRunsThroughAndEnds) {
    const WmapSequenceStep steps[] = {wmap_land_return_reset,       wmap_land_return_start,
                                      wmap_land_return_wait_sequences, wmap_land_return_scroll_back,
                                      wmap_land_return_wait_scroll,  wmap_land_return_finish};
    std::copy(std::begin(steps), std::end(steps), g_wmap_land_return_steps);
    static const WmapScript k_return{g_wmap_land_return_steps, &g_wmap_land_return_step, &g_wmap_land_return_timer, 5};
    wmap_start_sequence([](std::int32_t reset) { return wmap_run_script(k_return, reset); });
    EXPECT_EQ(g_wmap_land_return_step, 1u);
    EXPECT_EQ(g_wmap_land_return_timer, 1);
    int frames = 0;
    while (g_wmap_sequence_count != 0 && frames < 10) {
        wmap_update_sequences();
        ++frames;
    }
    EXPECT_EQ(frames, 6) << "five entries, then the call that finds the index past the last";
    EXPECT_EQ(g_wmap_land_return_step, 6u);
}

// Like the frame loop, an even frame count builds frame 1 from packet buffer 1; only the
// callbacks run, and the frame is labelled, waited for, put in force and drawn from entry 178.
TEST_F(WmapSequenceTest, CallbackFrameRunsOnlyTheCallbacksOnTheNextBuffer) {
    wmap_install_callback(drawer);
    wmap_start_sequence(returns_zero);
    g_log.clear();
    g_wmap_frame_count = 4;
    g_wmap_packet_bytes = 500;
    g_wmap_frames[1].packet_cursor = g_wmap_packet_buffer_1 + 100;
    wmap_render_callback_frame();
    EXPECT_EQ(g_wmap_current_frame, &g_wmap_frames[1]);
    EXPECT_EQ(g_wmap_frame_count, 5u);
    EXPECT_EQ(g_wmap_packet_bytes, 32);
    EXPECT_TRUE(g_log.empty());  // the sequences wait for the loop
    EXPECT_EQ(calls(), (std::vector<std::string>{"clear 1 179", "label WMAP sequence 48", "vsync 4", "display 1",
                                                 "drawing 1", "draw 1 178", "cd step"}));
    calls().clear();
    wmap_render_callback_frame();
    EXPECT_EQ(g_wmap_current_frame, &g_wmap_frames[0]);
    EXPECT_EQ(g_wmap_frames[0].packet_cursor, g_wmap_packet_buffer_0 + sizeof(POLY_FT3));
    g_wmap_current_frame = nullptr;
}

}  // namespace
