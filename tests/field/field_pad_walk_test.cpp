// The leader walked by a virtual gamepad through SDL and the game's real pad layer.
#include <memory>

#include "core/frame_wait.h"
#include "field_control_fixture.h"
#include "input/rumble.h"
#include "main/controller/pad_library.h"
#include "ruze/pads.h"
#include "ruze/vblank.h"
#include "support/fake_video_time.h"
#include "support/sdl_input.h"

namespace {

// Drives the leader from a virtual SDL gamepad through the real controller code, where nothing
// below the gamepad is faked but the video time. The keyboard is removed during a test so that no
// key can add to the pad's input.
class FieldPadWalkTest : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        fake_video_time::install();
        sdl_test_init();
        sdl_test_release_keys();
        sdl_test_remove_keyboard();
        Ruze_PadsReset();
        sov_native_pad_library_reset();
        sov_native_controller_rumble_reset();
        Ruze_SetVSyncCb(nullptr);
        // The gamepad exists before the controllers are initialized, and TearDown shuts them down
        // before destroying it.
        pad = std::make_unique<VirtualGamepad>(true);
        initialize_controllers(0);
        initialize_controller_vsync();
    }
    void TearDown() override {
        shutdown_controllers();
        pad.reset();
        sdl_test_add_keyboard();
        fake_video_time::remove();
    }
    // One game frame of the pad layer, then the leader's controller with a fresh animation step.
    void frame(FieldActor& leader) {
        sov_time_wait(0);
        update_controllers();
        leader.frame_timer = 1;
        leader.speed_accumulator = 16;
        // Clearing the list makes the one mover each check expects the one made by this frame.
        world().movers.clear();
        field_update_actor_input(&leader, 0);
    }
    std::unique_ptr<VirtualGamepad> pad;
};

TEST_F(FieldPadWalkTest, TheStickAndTheDPadWalkTheLeader) {
    FieldActor& leader = place(0, 100, 100);
    frame(leader);
    EXPECT_EQ(leader.x, 100 * 256) << "nothing held";

    pad->axis(SDL_GAMEPAD_AXIS_LEFTX, 32767);
    frame(leader);
    ASSERT_EQ(world().movers.size(), 1u);
    EXPECT_EQ(world().movers[0].move_x, 4096);
    EXPECT_EQ(world().movers[0].move_z, 0);
    // Positions carry 8 fraction bits, so 4096 is a step of 16 units: from 100 to 116.
    EXPECT_EQ(leader.x, 100 * 256 + 4096);
    EXPECT_EQ(leader.animation, 7) << "walking, facing right";

    // The stick is centred first, so the zero move_x below shows that the D-pad alone moves the
    // leader.
    pad->axis(SDL_GAMEPAD_AXIS_LEFTX, 0);
    pad->button(SDL_GAMEPAD_BUTTON_DPAD_UP, true);
    frame(leader);
    ASSERT_EQ(world().movers.size(), 1u);
    EXPECT_EQ(world().movers[0].move_x, 0);
    EXPECT_EQ(world().movers[0].move_z, 4096);
    EXPECT_EQ(leader.z, 100 * 256 + 4096);
    EXPECT_NE(g_field_pad_buttons & PAD_BTN_UP, 0u);
}

}  // namespace
