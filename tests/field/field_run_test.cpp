// The field's guarded run, its frame limit and stop condition, its stops and CD hooks, the native
// geometry routines and the quick room changes.
#include <gtest/gtest.h>

#include <string>

#include "cd/cd_disc.h"
#include "cd/cd_internal.h"
#include "core/game_lifecycle.h"
#include "core/game_loop.h"
#include "field/field_host.h"
#include "field/field_routines.h"
#include "field/quick_rooms.h"
#include "libgte.h"
#include "mods/switches.h"

namespace {

int s_frames_seen = 0;
int s_stop_at = 0;
void (*s_inside)(void) = nullptr;

// A field entry that runs frames until the host leaves the run (or 1,000 frames pass).
int frame_loop_entry(void) {
    for (s_frames_seen = 0; s_frames_seen < 1000;) {
        sov_native_field_frame_begin();
        if (s_inside) s_inside();
        ++s_frames_seen;
        sov_native_field_frame_end();
    }
    return 42;
}

int returns_seven(void) { return 7; }

int stop_condition(void) { return s_frames_seen >= s_stop_at ? 1 : 0; }
int never(void) { return 0; }

int run_with(void (*inside)(void), int* next_state) {
    s_inside = inside;
    const int status = sov_native_field_run_entry(frame_loop_entry, next_state);
    s_inside = nullptr;
    return status;
}

TEST(FieldRun, NormalReturnGivesTheEntrysState) {
    int next = -1;
    EXPECT_EQ(sov_native_field_run_entry(returns_seven, &next), 0);
    EXPECT_EQ(next, 7);
    EXPECT_EQ(sov_native_field_run_entry(nullptr, &next), -1);
    EXPECT_EQ(sov_native_field_run_entry(returns_seven, nullptr), -1);
}

TEST(FieldRun, StopsLeaveTheRunWithTheirStatus) {
    int next = -1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_with([] { sov_native_field_fail("test service"); }, &next), -2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[sov-native] FIELD stopped: test service\n"), std::string::npos);
    EXPECT_EQ(next, -1);
    EXPECT_EQ(run_with([] { sov_native_game_stop(5); }, &next), 5);
    // After a stop the next run works again.
    EXPECT_EQ(sov_native_field_run_entry(returns_seven, &next), 0);
    EXPECT_EQ(next, 7);
}

// The run's own context ends host steps like the game's: each frame's end returns to the host and
// the next step resumes the field where it waited; a stop in a later step still lands in the run.
TEST(FieldRun, FramesInsideARunEndHostSteps) {
    static int s_frames = 0;
    static int s_status = 0;
    static int s_next = 0;
    s_frames = 0;
    const auto step = []() -> int {
        s_status = sov_native_field_run_entry(
            [] {
                for (s_frames = 0; s_frames < 3; ++s_frames) sov_native_frame_done();
                sov_native_field_fail("after three frames");
                return 0;
            },
            &s_next);
        return 77;
    };
    sov_native_game_loop_reset();
    int steps = 0;
    int status = 0;
    testing::internal::CaptureStderr();
    while ((status = sov_native_game_loop_step(step)) == 0) ++steps;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(status, 77);
    EXPECT_EQ(s_status, -2);
    EXPECT_EQ(s_frames, 3);
    sov_native_game_loop_reset();
}

TEST(FieldRunDeathTest, StopOutsideARunExitsWithThree) {
    EXPECT_EXIT(sov_native_field_fail("outside"), testing::ExitedWithCode(3), "FIELD stopped: outside");
}

TEST(FieldRun, CheckpointUntilFrameLimitOrCondition) {
    sov_field_use_checkpoint_entry(frame_loop_entry);
    EXPECT_EQ(sov_native_field_checkpoint_until(never, 5), -1);
    EXPECT_EQ(sov_native_field_draw_count(), 5u);
    s_stop_at = 2;
    EXPECT_EQ(sov_native_field_checkpoint_until(stop_condition, 100), 0);
    EXPECT_EQ(sov_native_field_draw_count(), 2u);
    EXPECT_EQ(sov_native_field_checkpoint_until(nullptr, 5), -1);
    EXPECT_EQ(sov_native_field_checkpoint_until(never, 0), -1);
    sov_field_use_checkpoint_entry(nullptr);
}

TEST(FieldRun, CdFailuresBecomeFieldStops) {
    struct Case {
        void (*inside)(void);
        const char* message;
    };
    const Case cases[] = {
        {[] { sov_native_field_cd_hooks()->after(SOV_NATIVE_CD_CALL_READ, 0x1234, -1); },
         "FIELD stopped: resource 1234 unavailable from extracted disc\n"},
        {[] {
             sov_cd::set_error(SOV_NATIVE_CD_ERROR_CALLBACK_BLOCKED);
             sov_native_field_cd_hooks()->after(SOV_NATIVE_CD_CALL_WAIT, 0, 0);
         },
         "FIELD stopped: CD wait blocked by unconsumed callback sector\n"},
        {[] {
             sov_cd::set_error(SOV_NATIVE_CD_ERROR_IO);
             sov_native_field_cd_hooks()->after(SOV_NATIVE_CD_CALL_WAIT, 0, 0);
         },
         "FIELD stopped: CD wait failed (error 3)\n"},
    };
    for (const Case& c : cases) {
        int next = -1;
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_with(c.inside, &next), -2);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.message;
    }
    sov_cd::set_error(SOV_NATIVE_CD_ERROR_NONE);
    // A successful read and a clean wait go on.
    int next = -1;
    s_stop_at = 3;
    sov_field_use_checkpoint_entry(frame_loop_entry);
    s_inside = [] {
        sov_native_field_cd_hooks()->after(SOV_NATIVE_CD_CALL_READ, 200, 0);
        sov_native_field_cd_hooks()->after(SOV_NATIVE_CD_CALL_WAIT, 0, 0);
    };
    EXPECT_EQ(sov_native_field_checkpoint_until(stop_condition, 100), 0);
    s_inside = nullptr;
    sov_field_use_checkpoint_entry(nullptr);
    (void)next;
}

TEST(FieldRoutines, ApplyMatrixLVWithIdentityKeepsTheVector) {
    MATRIX identity{};
    for (int i = 0; i < 3; ++i) identity.m[i][i] = 4096;
    const sdk_long values[] = {0, 1, -1, 32767, 32768, -32769, 123456789, -134217728, 134217727};
    for (sdk_long v : values) {
        VECTOR in{v, -v, v / 3, 0};
        VECTOR out{};
        EXPECT_EQ(ApplyMatrixLV(&identity, &in, &out), &out);
        EXPECT_EQ(out.vx, in.vx) << v;
        EXPECT_EQ(out.vy, in.vy) << v;
        EXPECT_EQ(out.vz, in.vz) << v;
    }
    // A half-scale matrix halves the vector, the low half with the console's rounding down.
    MATRIX half{};
    for (int i = 0; i < 3; ++i) half.m[i][i] = 2048;
    VECTOR in{100001, -100001, 65536, 0};
    VECTOR out{};
    ApplyMatrixLV(&half, &in, &out);
    EXPECT_EQ(out.vx, 50000);
    EXPECT_EQ(out.vy, -50001);
    EXPECT_EQ(out.vz, 32768);
}

TEST(FieldRoutines, UnsupportedServicesAnswerOrStop) {
    EXPECT_EQ(sov_native_field_clock_card_type(0), 0);
    EXPECT_EQ(sov_native_field_clock_card_type(1), 0);
    int next = -1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_with([] { sov_native_card_mcx_get_time(0, nullptr); }, &next), -2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[sov-native] FIELD script reached unported service PocketStation clock read\n"), std::string::npos);
    EXPECT_NE(err.find("FIELD stopped: PocketStation clock read"), std::string::npos);
}

TEST(QuickRooms, FadesWithTheSwitch) {
    sov_quick_rooms_reset();
    // Switch off: every fade stays.
    sov_native_switch_hold(SOV_SWITCH_QUICK_ROOM_CHANGES, 0);
    sov_quick_rooms_walked_in();
    EXPECT_EQ(sov_quick_rooms_exit_fade(16), 16);
    EXPECT_EQ(sov_quick_rooms_exit_countdown(16), 16);
    sov_quick_rooms_scene_loaded();
    EXPECT_EQ(sov_quick_rooms_entry_fade(256, 256, 256, 16), 16);

    // Switch on, the cross-fade cannot hold the picture here: 2 frames out, 2 frames in.
    sov_native_switch_hold(SOV_SWITCH_QUICK_ROOM_CHANGES, 1);
    sov_quick_rooms_walked_in();
    EXPECT_EQ(sov_quick_rooms_exit_fade(16), 2);
    EXPECT_EQ(sov_quick_rooms_exit_countdown(16), 1);
    EXPECT_EQ(sov_quick_rooms_leave_now(), 0);
    sov_quick_rooms_scene_loaded();
    EXPECT_EQ(sov_quick_rooms_entry_fade(256, 256, 256, 16), 2);
    // The arrival is used up; a coloured or short fade never changes.
    EXPECT_EQ(sov_quick_rooms_entry_fade(256, 256, 256, 16), 16);
    sov_quick_rooms_walked_in();
    EXPECT_EQ(sov_quick_rooms_exit_fade(2), 2);
    sov_quick_rooms_scene_loaded();
    EXPECT_EQ(sov_quick_rooms_entry_fade(256, 256, 256, 16), 16);

    // A walk-in followed by a script taking over leaves every later fade unchanged.
    sov_quick_rooms_walked_in();
    sov_quick_rooms_not_a_room_change();
    EXPECT_EQ(sov_quick_rooms_exit_fade(16), 16);
    EXPECT_EQ(sov_quick_rooms_exit_countdown(16), 16);
    sov_quick_rooms_scene_loaded();
    EXPECT_EQ(sov_quick_rooms_entry_fade(256, 256, 256, 16), 16);
    sov_native_switch_release();
}

}  // namespace
