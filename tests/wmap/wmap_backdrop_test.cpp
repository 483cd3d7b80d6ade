// The backdrop's two strip layers and gradient, and the interface panel's fade.
#include <cstring>
#include <string>
#include <vector>

#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"

namespace {

using namespace wmap_test;

// Draws the world map's backdrop and its fading panel into frame 0 and reads the packets back from
// the frame's ordering table, entry 177 for the backdrop and 176 for the panel. The backdrop is
// drawn by a direct call, the panel by an installed callback that keeps its state from frame to
// frame. The packets come in drawing order, which is the reverse of the order of adding: index 0
// is the one added last. They are cast to textured quads unchecked, so callers must know what the
// entry holds.
std::vector<const POLY_FT4*> quads_at(int entry) {
    std::vector<const POLY_FT4*> out;
    for (const P_TAG* tag : entry_packets(g_wmap_frames[0], entry)) out.push_back(reinterpret_cast<const POLY_FT4*>(tag));
    return out;
}

class WmapBackdropTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        // Four strips of 160 pixels cover the 640 that a layer wraps on. The texture pages, 0x10
        // to 0x13 in front and 0x20 to 0x23 behind, let a test tell which template a packet was
        // made from.
        for (int t = 0; t < 4; ++t) {
            POLY_FT4 q{};
            q.len = 9;
            q.code = 0x2C;
            q.x0 = q.x2 = static_cast<short>(160 * t);
            q.x1 = q.x3 = static_cast<short>(160 * t + 160);
            q.y2 = q.y3 = 224;
            q.tpage = static_cast<u_short>(0x10 + t);
            g_wmap_backdrop_front_quads[t] = q;
            q.tpage = static_cast<u_short>(0x20 + t);
            g_wmap_backdrop_back_quads[t] = q;
        }
        g_wmap_backdrop_tint = {128, 96, 48};
        // Level and target are equal, so the brightness stays put unless a test changes one of
        // them.
        g_wmap_backdrop_level = g_wmap_backdrop_target_level = 16;
        g_wmap_backdrop_scroll = 5;
        g_wmap_map_controls_active = 1;
        // A multiple of 4, so the first draw already advances the scroll.
        g_wmap_frame_count = 8;
        start_frame();
    }
    void TearDown() override {
        g_wmap_current_frame = nullptr;
        WmapTest::TearDown();
    }
};

TEST_F(WmapBackdropTest, BothLayersWrapOnSixHundredFortyPixelsAndTheScrollAdvancesEveryFourthFrame) {
    EXPECT_EQ(wmap_draw_backdrop(0), 1);
    const auto quads = quads_at(177);
    // Two layers of four strips, each strip drawn twice, 320 pixels apart.
    ASSERT_EQ(quads.size(), 16u);
    // Added front first, so drawn last: the final 8 are the front layer, the first 8 the back.
    const POLY_FT4& back_last = *quads[0];
    EXPECT_EQ(back_last.tpage, 0x23);
    EXPECT_EQ(back_last.code, 0x2C);
    // Strip 3 starts at 480, and the back layer moves against the scroll: 480 - 6 + 32768 leaves
    // 602 on division by 640, and less 320 that is 282. The large addend keeps the remainder from
    // going negative.
    EXPECT_EQ(back_last.x0, (480 - 6 + 32768) % 640 - 320) << "the back layer takes the advanced scroll";
    const POLY_FT4& front_first = *quads[15];
    EXPECT_EQ(front_first.tpage, 0x10);
    // 0x2E is 0x2C with the semi-transparency bit set, so the front layer blends over the opaque
    // back one.
    EXPECT_EQ(front_first.code, 0x2E);
    // The front layer still uses the scroll from before the step, 5: the first copy of strip 0
    // lies at 5, the second at -315.
    EXPECT_EQ(front_first.x0, 325 - 320);
    EXPECT_EQ(front_first.x1, 325 - 160);
    EXPECT_EQ(quads[14]->x0, 5 - 320);
    EXPECT_EQ(front_first.r0, 128);
    EXPECT_EQ(front_first.g0, 96);
    EXPECT_EQ(g_wmap_backdrop_scroll, 6);
    // 9 is no multiple of 4, so this draw leaves the scroll at 6.
    g_wmap_frame_count = 9;
    start_frame();
    wmap_draw_backdrop(0);
    EXPECT_EQ(g_wmap_backdrop_scroll, 6);
}

TEST_F(WmapBackdropTest, TheHelpMenuDarkensAndASequenceStopsTheFrontLayer) {
    g_wmap_map_controls_active = 0;
    wmap_draw_backdrop(0);
    auto quads = quads_at(177);
    ASSERT_EQ(quads.size(), 8u);
    // Dividing by 24 where the normal picture divides by 16 darkens it by a third: 128 becomes 85
    // and 48 becomes 32.
    EXPECT_EQ(quads[0]->r0, 128 * 16 / 24);
    EXPECT_EQ(quads[0]->b0, 48 * 16 / 24);
    // The frame count is still 8, so it is the inactive map controls that hold the scroll.
    EXPECT_EQ(g_wmap_backdrop_scroll, 5);

    g_wmap_map_controls_active = 1;
    g_wmap_sequence_count = 1;
    g_wmap_backdrop_target_level = 0;
    start_frame();
    wmap_draw_backdrop(0);
    quads = quads_at(177);
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_EQ(quads[0]->code, 0x2C);
    // The level drops from 16 to 15 before the strips are coloured, so this frame already shows
    // 120.
    EXPECT_EQ(quads[0]->r0, 128 * 15 / 16) << "the level moved one toward its target";
    EXPECT_EQ(g_wmap_backdrop_scroll, 5);
}

TEST_F(WmapBackdropTest, StripsAreWidenedOnlyWithTheMargin) {
    wmap_draw_backdrop(0);
    EXPECT_EQ(quads_at(177).size(), 16u);
    world().widescreen_margin = 53;
    start_frame();
    wmap_draw_backdrop(0);
    const auto quads = quads_at(177);
    // The margin adds a second copy of each of the 16 strips.
    ASSERT_EQ(quads.size(), 32u);
    // The last pair added: back template 3 at -39 and 281, then its widened copies.
    EXPECT_EQ(quads[0]->x0, 281 + 320) << "the right one moved right";
    EXPECT_EQ(quads[1]->x0, -39 - 320) << "the left one moved left";
    EXPECT_EQ(quads[2]->x0, 281);
    EXPECT_EQ(quads[3]->x0, -39);
}

TEST_F(WmapBackdropTest, FadedOutTheGradientCornersGlideByEight) {
    // At level 0 the strips are left out, and the gradient is the only packet.
    g_wmap_backdrop_level = g_wmap_backdrop_target_level = 0;
    POLY_G4 g{};
    g.len = 8;
    g.code = 0x38;
    g.r0 = 0, g.g0 = 100, g.b0 = 20;
    g_wmap_backdrop_gradient = g;
    // Each channel moves by 8 a call: red goes 0, 8, 16, blue 20, 12, 4, and green is already
    // there.
    g_wmap_backdrop_target_color_0 = {16, 100, 4};
    g_wmap_backdrop_target_color_3 = {1, 0, 0};
    wmap_draw_backdrop(0);
    EXPECT_EQ(g_wmap_backdrop_gradient.r0, 8);
    EXPECT_EQ(g_wmap_backdrop_gradient.g0, 100);
    EXPECT_EQ(g_wmap_backdrop_gradient.b0, 12);
    EXPECT_EQ(g_wmap_backdrop_gradient.r3, 8) << "a target that is not 8 away is passed over";
    const auto packets = entry_packets(g_wmap_frames[0], 177);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(reinterpret_cast<const POLY_G4*>(packets[0])->r0, 8);
    wmap_draw_backdrop(0);
    // Red of corner 3 heads for 1 but steps from 0 to 8 and back to 0. A channel comes to rest
    // only on a target that lies a multiple of 8 away.
    EXPECT_EQ(g_wmap_backdrop_gradient.r3, 0);
    EXPECT_EQ(g_wmap_backdrop_gradient.r0, 16);
}

class WmapPanelTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        POLY_FT4 q{};
        q.len = 9;
        q.code = 0x2C;
        q.x1 = q.x3 = 320;
        q.y2 = q.y3 = 240;
        g_wmap_screen_fade_quad = q;
        // With the slots empty, the panel's callback lands in slot 0, which the tests look at.
        std::memset(g_wmap_callback_active, 0, sizeof g_wmap_callback_active);
        start_frame();
    }
    void TearDown() override {
        g_wmap_current_frame = nullptr;
        WmapTest::TearDown();
    }
};

TEST_F(WmapPanelTest, AFadeInTakesThirtyTwoFramesAndIsOpaqueOnlyAtFull) {
    g_wmap_screen_fade_mode = 1;
    wmap_install_callback(wmap_update_screen_fade);
    ASSERT_EQ(g_wmap_callback_active[0], 1);
    for (int frame = 1; frame <= 32; ++frame) {
        start_frame();
        wmap_update_callbacks();
        const auto quads = quads_at(176);
        ASSERT_EQ(quads.size(), 1u);
        // The brightness rises by 4 a frame and reaches 128 on frame 32. There the
        // semi-transparency bit is dropped, and the mode goes back to 0, which holds the panel as
        // it is.
        EXPECT_EQ(quads[0]->r0, 4 * frame);
        EXPECT_EQ((quads[0]->code & 2) != 0, frame != 32) << frame;
    }
    EXPECT_EQ(g_wmap_screen_fade_mode, 0);
    EXPECT_EQ(g_wmap_packet_bytes, 40);

    g_wmap_screen_fade_mode = 2;
    for (int frame = 1; frame <= 32; ++frame) {
        start_frame();
        wmap_update_callbacks();
        // The way down mirrors this: after 32 steps of 4 the brightness is 0, and that frame
        // already draws nothing.
        EXPECT_EQ(quads_at(176).size(), frame == 32 ? 0u : 1u) << frame;
    }
    EXPECT_EQ(g_wmap_screen_fade_mode, 0);
    start_frame();
    wmap_update_callbacks();
    EXPECT_TRUE(quads_at(176).empty()) << "held at 0: nothing drawn";

    // Mode 3 makes the callback end, which frees its slot.
    g_wmap_screen_fade_mode = 3;
    wmap_update_callbacks();
    EXPECT_EQ(g_wmap_callback_active[0], 0);
}

// The panel's quad is the image's, copied into the frame as a textured quad of 56 bytes: behind the
// 16-byte head lie 40, which hold 10 words of 4 bytes for a primitive code or 5 slots of 8 for a
// drawing-state one. The frame's draw reads as many words as the copy counts, so a copy counting
// more is cut to what it holds, the image's quad is left as it is, and the visit says so once.
TEST_F(WmapPanelTest, AQuadCountingMoreWordsThanItHoldsIsReadOnlyAsFarAsItsCopy) {
    struct Case {
        u_long len;
        u_char code;
        u_long drawn;
    };
    // The rows lie on both sides of each limit: with 0x2C, 10 passes and 11 is cut to 10; with
    // 0x09, 5 passes and 6 is cut to 5.
    const Case cases[] = {{9, 0x2C, 9},  {10, 0x2C, 10}, {11, 0x2C, 10}, {255, 0x2C, 10},
                          {5, 0x09, 5},  {6, 0x09, 5},   {9, 0xE1, 5}};
    // The note appears once a visit, so one given earlier would keep it quiet here.
    wmap_reset_packet_note();
    wmap_install_callback(wmap_update_screen_fade);
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        g_wmap_screen_fade_quad.len = c.len;
        g_wmap_screen_fade_quad.code = c.code;
        // Brightness and mode are set back for each case, so each one draws the first frame of a
        // fade-in.
        g_wmap_screen_fade_quad.r0 = 0;
        g_wmap_screen_fade_mode = 1;
        start_frame();
        wmap_update_callbacks();
        const auto quads = quads_at(176);
        ASSERT_EQ(quads.size(), 1u) << c.len << " " << int(c.code);
        EXPECT_EQ(quads[0]->len, c.drawn) << c.len << " " << int(c.code);
        EXPECT_EQ(g_wmap_screen_fade_quad.len, c.len) << "the image's quad keeps its count";
        EXPECT_EQ(g_wmap_packet_bytes, 40) << c.len << " " << int(c.code);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string note = "counts more words than it holds";
    ASSERT_NE(said.find(note), std::string::npos) << said;
    // Searches again from one past the first hit. Four of the seven cases are cut, yet there is a
    // single note.
    EXPECT_EQ(said.find(note, said.find(note) + 1), std::string::npos) << "once a visit: " << said;
}

}  // namespace
