// The screen transition: the classic fade darkens by 0x20 per channel for 16 frames, the hold draws
// nothing, and the remastered fade picture replaces the classic fade when it is offered.
#include <gtest/gtest.h>

#include "core/game_loop.h"
#include "game_fakes.h"
#include "game_test_disc.h"
#include "main/game_state.h"

namespace {

using fakes::count;
using fakes::world;

class ScreenTransitionTest : public game_test::GameTest {
protected:
    // Runs one transition on the game fiber; the number of host steps it took.
    int transition(int skip_fade) {
        s_skip = skip_fade;
        sov_native_game_loop_reset();
        int steps = 0;
        while (sov_native_game_loop_step(run) == 0) ++steps;
        return steps;
    }
    static int run(void) {
        screen_transition(s_skip);
        return game_test::k_state_done;
    }
    static inline int s_skip = 0;
};

using Packet = std::pair<std::uint32_t, int>;

TEST_F(ScreenTransitionTest, ClassicFadeDarkensSixteenFramesThenBlanks) {
    world().margin = 53;
    transition(0);
    EXPECT_EQ(count("draw fade 200 -53 426"), 1);  // offered once, declined
    EXPECT_EQ(world().draw_ot_count, 16);
    // 15 drawn tables hold the subtractive mode and then the darkening tile (the first table drawn
    // is the other frame's, still empty).
    std::vector<Packet> expected;
    for (int i = 0; i < 15; ++i) {
        expected.emplace_back(0xE1000040u, 1);
        expected.emplace_back(0x62202020u, 3);
    }
    EXPECT_EQ(world().drawn, expected);
    EXPECT_EQ(count("show 0"), 1);
    EXPECT_EQ(count("widescreen reset"), 1);
    // Frame 0 shows at y 0, frame 1 at 232; the drawing goes to the other buffer.
    EXPECT_EQ(count("disp 0") + count("disp 232"), 17);
    EXPECT_EQ(count("draw 240") + count("draw 8"), 16);
}

TEST_F(ScreenTransitionTest, HoldKeepsTheLastPictureWithoutBlanking) {
    transition(1);
    EXPECT_EQ(count("draw fade 200 0 320"), 0);
    EXPECT_EQ(world().draw_ot_count, 16);
    EXPECT_TRUE(world().drawn.empty());
    EXPECT_EQ(count("show 0"), 0);
    EXPECT_EQ(count("widescreen reset"), 1);
}

TEST_F(ScreenTransitionTest, RemasteredFadeDrawsItsPictureUntilItDeclines) {
    world().remaster_fade_passes = 5;
    transition(0);
    EXPECT_EQ(count("copy 0,240 320x224 to 0,8"), 1);
    EXPECT_EQ(count("draw fade 200 0 320"), 6);
    EXPECT_EQ(world().draw_ot_count, 5);
    EXPECT_EQ(world().drawn, std::vector<Packet>(5, Packet{0xFADE0000u, 4}));
    EXPECT_EQ(count("fill 0,0 320x472"), 1);
    EXPECT_EQ(count("show 0"), 1);

    fakes::reset();
    world().remaster_fade_passes = 100;
    transition(0);
    EXPECT_EQ(count("draw fade 200 0 320"), 16);
    EXPECT_EQ(world().draw_ot_count, 16);
}

}  // namespace
