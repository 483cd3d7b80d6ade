// The vehicle: turning with its bank and depth, the flap sound, the drawing, and flights planned
// straight, diagonal or in two legs.
#include "wmap_event_scene.h"

namespace {

using wmap_test::WmapEventTest;

class WmapVehicleTest : public WmapEventTest {
protected:
    /// Flies from the vehicle cell to the target; the frames until the flight ended.
    int fly(int from_x, int from_y, int to_x, int to_y) {
        g_wmap_vehicle_cell_x = from_x;
        g_wmap_vehicle_cell_y = from_y;
        g_wmap_vehicle_target_x = to_x;
        g_wmap_vehicle_target_y = to_y;
        // Set before the install because the loop below runs only while it is nonzero.
        g_wmap_vehicle_flying = 1;
        wmap_install_callback(wmap_start_vehicle_flight);
        int n = 0;
        // The cap turns a flight that never ends into a result of 1000, which fails the caller's
        // comparison instead of hanging the test.
        while (g_wmap_vehicle_flying != 0 && n < 1000) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(WmapVehicleTest, FlightsPlanTheirLegsAndScrollCellByCell) {
    struct Case {
        int from_x, from_y, to_x, to_y;
        // Routes number a 3 by 3 grid of directions, (dy + 1) * 3 + dx + 1 with dx and dy each -1,
        // 0 or 1: right is 5, down 7, down-right 8, up-left 0 and no movement 4.
        int first_route;  ///< -1: no first leg
        std::vector<std::pair<std::int32_t, std::int32_t>> scrolls;
        int last_route;
    };
    // A cell is 48 units of scroll. The first leg covers the difference between the two distances
    // and the last leg the rest: 3 right and 1 down gives 2 cells straight, {96, 0}, then 1
    // diagonal, {48, 48}.
    const Case cases[] = {
        {0, 0, 3, 1, 5, {{96, 0}, {48, 48}}, 8},    // right 2, then the diagonal
        {0, 0, 1, 3, 7, {{0, 96}, {48, 48}}, 8},    // down 2, then the diagonal
        {4, 4, 1, 3, 3, {{-96, 0}, {-48, -48}}, 0}, // left 2, then up-left
        {0, 0, 0, 3, -1, {{0, 0}, {0, 144}}, 7},    // a column
        {3, 3, 0, 0, -1, {{0, 0}, {-144, -144}}, 0},
        {2, 2, 2, 2, -1, {{0, 0}, {0, 0}}, 4},      // its own cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from_x) + "," + std::to_string(c.from_y) + " to " + std::to_string(c.to_x) + "," +
                     std::to_string(c.to_y));
        // The cases share one fixture without a SetUp between them, so the scroll log, the
        // sequences and the heading are reset by hand.
        scrolls.clear();
        wmap_init_sequences();
        wmap_vehicle_motion().heading = 0;
        g_wmap_vehicle_cell_x = c.from_x;
        g_wmap_vehicle_cell_y = c.from_y;
        g_wmap_vehicle_target_x = c.to_x;
        g_wmap_vehicle_target_y = c.to_y;
        // Called directly, unlike in fly(), so that the planned route and the chosen callback can
        // be checked before a frame runs.
        wmap_start_vehicle_flight(1);
        if (c.first_route >= 0) {
            EXPECT_EQ(g_wmap_vehicle_route, c.first_route);
            EXPECT_EQ(g_wmap_callbacks[0], wmap_fly_vehicle_first_leg);
        } else {
            EXPECT_EQ(g_wmap_vehicle_route, c.last_route);
            EXPECT_EQ(g_wmap_callbacks[0], wmap_fly_vehicle);
        }
        // With 0 here the loop would run no frame, and the check that the flight ended would pass
        // without a flight.
        g_wmap_vehicle_flying = 1;
        for (int n = 0; n < 1000 && g_wmap_vehicle_flying != 0; ++n) frame();
        EXPECT_EQ(g_wmap_vehicle_flying, 0);
        EXPECT_EQ(g_wmap_vehicle_route, c.last_route);
        // Landing moves the vehicle's own cell to the target, so the next flight would start from
        // there.
        EXPECT_EQ(g_wmap_vehicle_cell_x, c.to_x);
        EXPECT_EQ(g_wmap_vehicle_cell_y, c.to_y);
        EXPECT_EQ(wmap_vehicle_motion().heading, wmap_test::k_test_headings[c.last_route]);
        // A plan without a first leg starts an empty scroll at once.
        EXPECT_EQ(scrolls, c.scrolls);
    }
}

TEST_F(WmapVehicleTest, EachLegTurnsToItsHeadingBeforeTheViewMoves) {
    // From heading 0 the first leg takes 2560 / 32 = 80 turns and the second (3072 - 2560) / 32 =
    // 16. Of these 96, two happen outside the counted frames and two scroll frames are added,
    // which gives 96 again.
    g_wmap_route_headings[5] = 2560;
    g_wmap_route_headings[8] = 3072;
    wmap_vehicle_motion().heading = 0;
    // 96 turns of 32, two of them in the legs' install calls, and a frame of scroll per leg.
    EXPECT_EQ(fly(0, 0, 3, 1), 96);
    EXPECT_EQ(scrolls, (std::vector<std::pair<std::int32_t, std::int32_t>>{{96, 0}, {48, 48}}));
}

TEST_F(WmapVehicleTest, ARouteHeadingOffTheTurningGridEndsTheTurnOnceItIsPassed) {
    // Turns go 32, 64, 96, 128 and never land on 100, so a comparison for equality would miss the
    // target.
    g_wmap_route_headings[5] = 100;
    wmap_vehicle_motion().heading = 0;
    g_wmap_vehicle_route = 5;
    for (int n = 0; n < 3; ++n) wmap_fly_vehicle(0);
    EXPECT_EQ(g_wmap_vehicle_phase, 0) << "96 has not passed 100";
    wmap_fly_vehicle(0);
    EXPECT_EQ(g_wmap_vehicle_phase, 1);
    // The heading stays where the last turn left it and is not pulled back to 100.
    EXPECT_EQ(wmap_vehicle_motion().heading, 128);
}

TEST_F(WmapVehicleTest, TurningPicksSequenceBankAndDepthFromTheHeading) {
    WmapSpriteActor& actor = g_wmap_sprite_actors[wmap_vehicle_actor];
    WmapVehicleMotion& motion = wmap_vehicle_motion();
    motion.heading = 3552;
    motion.height = 10;
    g_wmap_vehicle_bank_flipped = 1;
    // The data pointer and the flipped flag both start on the other bank, so the call has a switch
    // to make.
    g_wmap_actor_animations[wmap_vehicle_actor].data = g_wmap_animation_bank_0 + 8192;
    actor.previous_sequence = 2;
    EXPECT_EQ(wmap_turn_vehicle(1), &actor);
    EXPECT_EQ(motion.heading, 3584);
    EXPECT_EQ(g_wmap_vehicle_bank_flipped, 0);
    EXPECT_EQ(g_wmap_actor_animations[wmap_vehicle_actor].data, g_wmap_animation_bank_0);
    EXPECT_EQ(actor.previous_sequence, -1) << "the animation restarts on the other bank";
    EXPECT_EQ(actor.sequence, 0);

    actor.previous_sequence = 3;
    wmap_turn_vehicle(0);
    EXPECT_EQ(actor.previous_sequence, 3) << "the same bank keeps the animation";

    struct Case {
        std::int16_t heading, height;
        std::int16_t sequence, depth;
    };
    // Headings are those before the call, which adds 32. At height 10, 3040 ends on 3072 and gets
    // depth 61, while 3072 ends on 3104 and gets 50; 1056 gets 61 at height 10 but 50 at height
    // 40.
    for (const Case c : {Case{1056, 10, 3, 61}, Case{1056, 40, 3, 50}, Case{3040, 10, 2, 61}, Case{3072, 10, 3, 50},
                         Case{1024, 10, 3, 50}, Case{2048, 10, 1, 61}}) {
        motion.heading = c.heading;
        motion.height = c.height;
        wmap_turn_vehicle(0);
        EXPECT_EQ(actor.sequence, c.sequence) << c.heading;
        EXPECT_EQ(motion.ot_index, c.depth) << c.heading << " at height " << c.height;
    }
}

TEST_F(WmapVehicleTest, TheFlapSoundPlaysOnItsThreeFramesOnlyWhenOn) {
    wmap_place_vehicle(0);
    for (const int on : {0, 1}) {
        g_wmap_vehicle_flap_sound_enabled = on;
        calls().clear();
        // Three of these five frames should sound. The check counts the total per pass and does
        // not tell which frames they were.
        for (const int animation_frame : {0, 5, 12, 22, -1}) {
            wmap_test::g_fake_animation_frame = animation_frame;
            wmap_draw_vehicle(0);
        }
        EXPECT_EQ(count("sound 51 127"), on != 0 ? 3 : 0);
    }
}

TEST_F(WmapVehicleTest, TheVehicleDrawsAtItsOverrideOrItsDepthUntilInactive) {
    wmap_place_vehicle(2);
    // The third number is the depth, here the 2 given to wmap_place_vehicle.
    EXPECT_EQ(count("draw 255 40 2 2"), 1) << "the install call draws";
    WmapVehicleMotion& motion = wmap_vehicle_motion();
    // Zero switches the override off, so the logged depth goes from 2 to the vehicle's own 60.
    motion.ot_override = 0;
    calls().clear();
    frame();
    EXPECT_EQ(count("draw 255 40 60 2"), 1);
    motion.active = 0;
    frame();
    // The log is not cleared after the earlier frame, so the expected 2 is that draw plus one
    // more; this second frame shows that no further draw follows.
    frame();
    EXPECT_EQ(count("draw 255 40 60 2"), 2) << "the frame that reads active 0 draws, then the callback ends";
}

TEST_F(WmapVehicleTest, FinishingTheTurnStopsAt992AndClearsThePhase) {
    // 928 is 64 short of 992, two turns of 32.
    wmap_vehicle_motion().heading = 928;
    // Starts nonzero so that the clearing at the end is visible.
    g_wmap_vehicle_phase = 1;
    wmap_start_sequence(wmap_finish_vehicle_turn);
    EXPECT_EQ(run_sequences(), 2);
    EXPECT_EQ(wmap_vehicle_motion().heading, 992);
    EXPECT_EQ(g_wmap_vehicle_phase, 0);
}

}  // namespace
