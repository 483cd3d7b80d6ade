// Whole visits on a synthetic disc (resources by number) with a scripted pad 1: the entry's reads
// and replayed land events, the first frames' input, the soft-reset chord, the exit and the disc
// error strip.
#include <algorithm>
#include <cstring>

#include "libgte.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"
#include "wmap_visit_fakes.h"

namespace {

using namespace wmap_test;

// Pad 1's console button bits for a world-map pad word (the map swaps the two bytes).
std::uint16_t console(std::uint16_t map_word) { return static_cast<std::uint16_t>(map_word >> 8 | (map_word & 0xFF) << 8); }

constexpr std::uint16_t k_chord = 0x090F;
constexpr std::uint16_t k_up = 0x1000;

class WmapVisitTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        visit() = Visit{};
        g_wmap_view_mode = 0;
        g_wmap_exit_frame = 0;
        std::memset(g_wmap_pending_arrival_events, 0, sizeof g_wmap_pending_arrival_events);
        g_wmap_land_event_12_pending = g_wmap_land_event_13_pending = g_wmap_land_event_27_pending = 0;
        std::vector<std::uint8_t> music(64, 0);
        music[4] = 0x34, music[5] = 0x12;
        world().files[5217] = music;
        g_wmap_sfx_buffers[0] = nullptr;
        g_wmap_sfx_buffers[19] = reinterpret_cast<ZemoHeader*>(&exit_sound_);  // sound 20
        // The disc's three input scripts wait for a button that the visits never press.
        place_in_image(waiting_script_, sizeof waiting_script_);
        for (std::int16_t*& script : g_wmap_input_scripts) script = waiting_script_;
    }
    void TearDown() override {
        g_wmap_sfx_buffers[19] = nullptr;
        for (std::int16_t*& script : g_wmap_input_scripts) script = nullptr;
        WmapTest::TearDown();
    }
    std::uint64_t exit_sound_[2] = {};
    std::int16_t waiting_script_[2] = {0, 0};
    void set_events(std::initializer_list<int> events) {
        for (int e : events) game().flag_bits[e / 32] |= 1u << (e % 32);
    }
    // Leaves at once (exit mode 2) at frame `frame` unless the test's own script ends the visit first.
    int run(std::uint32_t leave_at = 400) {
        const auto script = visit().on_frame;
        visit().on_frame = [script, leave_at](std::uint32_t frame) {
            if (script) script(frame);
            if (frame == leave_at) start_exit(WMAP_EXIT_DIRECT);
            if (frame > 600) ADD_FAILURE() << "the visit never ended";
        };
        return run_world_map();
    }
    static void start_exit(std::int32_t mode) {
        g_wmap_exit_frame = 1;
        g_wmap_exit_mode = mode;
    }
    std::vector<std::string> reads() {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c.rfind("read ", 0) == 0) out.push_back(c.substr(5));
        return out;
    }
    bool called(const std::string& call) { return std::count(calls().begin(), calls().end(), call) > 0; }
};

// The loading quad is the image's and is drawn on its own, straight from its 56 bytes: one whose
// head counts more words than those hold (six drawing-state slots of 8 bytes, past the 40 behind
// its 16-byte head) is read only as far as its five, and the picture is shown as usual.
TEST_F(WmapVisitTest, ALoadingQuadCountingMoreWordsThanItHoldsIsReadOnlyAsFarAsItsEnd) {
    const POLY_FT4 honest = g_wmap_loading_quad;
    g_wmap_loading_quad.len = 6;
    g_wmap_loading_quad.code = 0x09;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(60), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const u_long drawn = g_wmap_loading_quad.len;
    g_wmap_loading_quad = honest;
    EXPECT_EQ(drawn, 5u);
    std::vector<std::string> pictures;
    for (const std::string& c : calls())
        if (c.rfind("picture", 0) == 0) pictures.push_back(c);
    EXPECT_EQ(pictures, (std::vector<std::string>{"picture 32", "picture 32", "picture 64", "picture 64", "picture 128",
                                                  "picture 128"}));
    const std::string note = "counts more words than it holds";
    ASSERT_NE(said.find(note), std::string::npos) << said;
    EXPECT_EQ(said.find(note, said.find(note) + 1), std::string::npos) << "once a visit: " << said;
}

TEST_F(WmapVisitTest, EntryReadsTheVisitsResourcesAndShowsTheLoadingPicture) {
    EXPECT_EQ(run(60), 0);
    EXPECT_EQ(reads(), (std::vector<std::string>{"4842", "5203", "5214", "5216", "5217", "5342", "4292", "4293", "4294",
                                                 "4295", "4296", "4302"}));
    std::vector<std::string> pictures;
    for (const std::string& c : calls())
        if (c.rfind("picture", 0) == 0) pictures.push_back(c);
    EXPECT_EQ(pictures, (std::vector<std::string>{"picture 32", "picture 32", "picture 64", "picture 64", "picture 128",
                                                  "picture 128"}));
    EXPECT_TRUE(called("play song"));
    EXPECT_TRUE(called("fade 4660 30 1 127")) << "the music fades in by the handle in its header";
    EXPECT_EQ(g_wmap_travelers[0].position_x, 160 * 2 - 160);
    EXPECT_EQ(g_wmap_view.y, 3 * 48) << "the hero's row 5 scrolls the window to its last rows";
    EXPECT_EQ(g_wmap_cursor_row, 2);
    EXPECT_EQ(g_wmap_cursor_column, 1);
}

// Land 31's picture is read at entry into the resident slot, which no other land can take; the
// map draws the picture from it, not the land's marker.
TEST_F(WmapVisitTest, Land31ShowsItsResidentPicture) {
    // Sequence 0 holds frame 0: one 16 x 16 quad.
    std::vector<std::uint8_t> animation(128, 0);
    animation[0] = 68, animation[64] = 76;
    animation[68] = 0, animation[69] = 255;
    animation[76] = 1;
    const WmapQuadData quad{-8, -16, 0, 0, 16, 16, 0, {}, 1, {}};
    std::memcpy(animation.data() + 77, &quad, sizeof quad);
    world().files[4295] = animation;
    put_land(31, 2, 4, false);  // beside the hero on (2, 5), inside the view's window
    g_wmap_land_image_uploads[wmap_resident_image_slot] = WmapTextureInfo{};
    g_wmap_land_image_uploads[wmap_resident_image_slot].clut[0] = 0x131;
    g_wmap_land_scale_steps[3] = 16;  // a growing picture reaches full size at once
    for (auto& row : g_wmap_land_quad_scales)
        for (WmapQuadScale& scale : row) scale = {256, 256, 256, 256, 256, 256, 256, 256};
    int pictures = 0, markers = 0;
    visit().on_frame = [&](std::uint32_t frame) {
        if (frame < 3) return;
        const WmapFrame& drawn = g_wmap_current_frame == &g_wmap_frames[0] ? g_wmap_frames[1] : g_wmap_frames[0];
        for (int entry = 0; entry < wmap_ordering_table_entries; ++entry)
            for (const P_TAG* tag : entry_packets(drawn, entry)) {
                pictures += tag->code == 0x2E && reinterpret_cast<const POLY_FT4*>(tag)->clut == 0x131;
                markers += tag->code == 0x66;
            }
    };
    EXPECT_EQ(run(20), 0);
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(markers, 0);
}

TEST_F(WmapVisitTest, FrameBuffersDrawAndShowOppositeHalves) {
    g_wmap_frames[0].draw_env.isbg = 1;
    wmap_init_frame_buffers();
    const WmapFrame& a = g_wmap_frames[0];
    const WmapFrame& b = g_wmap_frames[1];
    EXPECT_EQ(a.draw_env.ofs[1], 8);
    EXPECT_EQ(a.disp_env.disp.y, 240);
    EXPECT_EQ(b.draw_env.ofs[1], 248);
    EXPECT_EQ(b.disp_env.disp.y, 0);
    EXPECT_EQ(a.disp_env.disp.h, 240);
    for (const WmapFrame* f : {&a, &b}) {
        EXPECT_EQ(f->draw_env.clip.x, 8);
        EXPECT_EQ(f->draw_env.clip.w, 312);
        EXPECT_EQ(f->draw_env.clip.h, 224);
        EXPECT_EQ(f->draw_env.isbg, 0);
    }
    EXPECT_EQ(g_wmap_projection_distance, 16384);
    EXPECT_EQ(ReadGeomScreen(), 16384);
}

TEST_F(WmapVisitTest, EventsZeroAndTwentySevenEndInTheFirstAttractRequest) {
    set_events({0, 27});
    EXPECT_EQ(run(60), 9);
    EXPECT_FALSE(called("picture 32")) << "event 27 hides the loading picture";
    EXPECT_FALSE(called("play song")) << "event 27 hides the map's interface and its music";
    EXPECT_EQ(g_wmap_input_script, 1);
    EXPECT_EQ(g_wmap_attract_2_requested, 1);
    // From frame 51 the starter takes event 27; its effect ends on the null entries of these tests'
    // empty tables, and the starter then counts the pending events down to 0.
    EXPECT_EQ(g_wmap_land_event_27_pending, 0);
    EXPECT_EQ(g_wmap_pending_event_count, 0);
}

// A special event (5) locks the pad and starts effect 34; the NTSC-U disc drops the events after
// it, the NTSC-J disc replays them too (event 12 sets up its mesh and the hero's starting cell).
TEST_F(WmapVisitTest, ASpecialEventKeepsEarlierFlagsAndOnlyTheJapaneseDiscReplaysLaterEvents) {
    set_events({1, 5, 12});
    std::int32_t count_at_start = -1;
    visit().on_frame = [&](std::uint32_t frame) {
        if (frame == 1) count_at_start = g_wmap_pending_event_count;
    };
    EXPECT_EQ(run(30), 0);
    EXPECT_EQ(g_wmap_input_script, 2) << "event 1 came first";
    EXPECT_EQ(g_wmap_special_land_event, 5);
    EXPECT_EQ(g_wmap_input_locked, 1);
    EXPECT_TRUE(called("effect 34 1"));
    if (SOV_JP) {
        EXPECT_EQ(count_at_start, 3);
        EXPECT_EQ(g_wmap_land_event_12_pending, 1) << "event 12 was replayed";
        EXPECT_FALSE(called("picture 32")) << "event 12 hides the loading picture";
    } else {
        EXPECT_EQ(count_at_start, 1);
        EXPECT_EQ(g_wmap_land_event_12_pending, 0) << "event 12 was discarded";
        EXPECT_TRUE(called("picture 32")) << "no earlier event hid the loading picture";
        EXPECT_EQ(reads()[2], "5214");
    }
}

TEST_F(WmapVisitTest, EventElevenSelectsTheEventSoundBank) {
    set_events({11});
    EXPECT_EQ(run(30), 0);
    EXPECT_EQ(reads()[1], "5215");
    EXPECT_FALSE(called("picture 32"));
    EXPECT_FALSE(called("play song"));
}

TEST_F(WmapVisitTest, TheFirstThirtyNineFramesPassOnlyDirections) {
    visit().pad.held_buttons = console(0xF7FF);  // everything but Start
    visit().pad.repeat_buttons = console(0xF7FF);
    // The directions would scroll the view, which stops the pad's reading while it moves.
    visit().on_frame = [](std::uint32_t) { g_wmap_view_scroll_enabled = 0; };
    EXPECT_EQ(run(45), 0);
    const std::vector<DrawnFrame>& drawn = visit().drawn;
    ASSERT_GE(drawn.size(), 41u);
    EXPECT_EQ(drawn[0].frame_count, 1u);
    EXPECT_EQ(drawn[38].held, 0xF000u);
    EXPECT_EQ(drawn[38].repeat, 0xF000u);
    EXPECT_EQ(drawn[39].frame_count, 40u);
    EXPECT_EQ(drawn[39].held, 0xF7FFu);
}

TEST_F(WmapVisitTest, TheSoftResetChordReturnsTwoAlsoDuringAnExit) {
    struct Case {
        const char* what;
        std::uint32_t exit_at, chord_at;
    };
    for (const Case& c : {Case{"normal frame", 0, 5}, Case{"during an exit", 3, 8}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        visit().on_frame = [c](std::uint32_t frame) {
            if (frame == c.exit_at) start_exit(WMAP_EXIT_SCREEN_PANELS);
            if (frame == c.chord_at) visit().pad.held_buttons = console(k_chord);
        };
        EXPECT_EQ(run(), 2);
        EXPECT_EQ(visit().drawn.back().frame_count, c.chord_at);
        EXPECT_TRUE(called("show 0"));
        EXPECT_TRUE(called("reset"));
        EXPECT_EQ(calls().back(), "fill " + std::to_string(g_wmap_vram_clear_rect.x) + "," +
                                      std::to_string(g_wmap_vram_clear_rect.y) + " 0");
        EXPECT_FALSE(called("commit 2,5"));
    }
}

TEST_F(WmapVisitTest, TheExitCommitsAtFrameElevenAndEndsByMode) {
    struct Case {
        std::int32_t mode;
        std::uint32_t last_drawn;
        bool exit_sound;
    };
    for (const Case& c : {Case{WMAP_EXIT_DIRECT, 29, false}, Case{WMAP_EXIT_SCREEN_PANELS, 138, true},
                          Case{WMAP_EXIT_FADE_OVERLAY, 138, false}}) {
        SCOPED_TRACE(c.mode);
        SetUp();
        visit().on_frame = [c](std::uint32_t frame) {
            if (frame == 20) start_exit(c.mode);
        };
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(visit().drawn.back().frame_count, c.last_drawn);
        const auto commit = std::find(calls().begin(), calls().end(), "commit 2,5");
        ASSERT_NE(commit, calls().end());
        EXPECT_EQ(*(commit - 1), c.exit_sound ? "effect other 0 128 127" : "fade 4660 90 127 0");
        const auto draws = std::count_if(commit, calls().end(), [](const std::string& s) { return s.rfind("draw ", 0) == 0; });
        EXPECT_EQ(draws, c.mode == WMAP_EXIT_DIRECT ? 0 : 138 - 30 + 1);
        EXPECT_EQ(g_wmap_effect_model_b_rotation.vy, 12);
        EXPECT_EQ(g_wmap_input_locked, 1);
    }
}

TEST_F(WmapVisitTest, ADiscErrorShowsTheStripAndBlocksInput) {
    visit().pad.held_buttons = console(k_up);
    visit().on_frame = [](std::uint32_t frame) {
        if (frame == 50) visit().cd_error = 1;
        if (frame == 60) visit().cd_error = 0;
    };
    EXPECT_EQ(run(70), 0);
    const std::vector<DrawnFrame>& drawn = visit().drawn;
    ASSERT_GE(drawn.size(), 65u);
    // The strip is the only packet of entry 1 coded 0x2E; the map's overlays share the entry.
    const auto strips = [&](std::size_t i) { return std::count(drawn[i].entry_1_codes.begin(), drawn[i].entry_1_codes.end(), 0x2E); };
    EXPECT_EQ(drawn[48].held, k_up);
    EXPECT_EQ(strips(48), 0);
    EXPECT_EQ(drawn[50].held, 0u) << "frame 51";
    EXPECT_EQ(drawn[50].entry_1_codes.front(), 0x2E) << "the strip is linked last, drawn first";
    EXPECT_EQ(strips(50), 1);
    EXPECT_EQ(strips(59), 1);
    EXPECT_EQ(drawn[61].held, k_up);
    EXPECT_EQ(strips(61), 0);
}

}  // namespace
