// The pending-event starter's priorities, the walking, view and take-off events, the arrival
// events' sides, figures and timing, and the special travel and return.
#include "core/game_random.h"
#include "overlays/wmap/wmap_visit.h"
#include "wmap_event_scene.h"

namespace {

using wmap_test::WmapEventTest;

// Runs the map's event scripts frame by frame and checks what they start, draw and leave behind.
// Pending flags say which events wait, and g_wmap_pending_event_count says how many calls of the
// starter are still owed. wmap_start_pending_event turns a flag into a running script, which later
// frames advance until g_wmap_sequence_count is 0. Flags and count are separate globals, so a test
// that goes through the starter sets both. Results are read from noted calls, recorded scrolls and
// the sprite, traveler and vehicle state; the travel tests extend the same fixture.
class WmapMapEventsTest : public WmapEventTest {
protected:
    void SetUp() override {
        WmapEventTest::SetUp();
        // These globals outlive a test, and a flag left set could be picked by the starter in a
        // later one.
        g_wmap_land_event_09_pending = g_wmap_land_event_10_active = g_wmap_land_event_11_pending = 0;
        g_wmap_land_event_12_pending = g_wmap_land_event_13_pending = g_wmap_land_event_15_pending = 0;
        g_wmap_land_event_16_pending = g_wmap_land_event_21_pending = g_wmap_land_event_24_pending = 0;
        g_wmap_land_event_27_pending = g_wmap_special_travel_pending = g_wmap_special_return_pending = 0;
        for (std::uint8_t& byte : g_wmap_pending_arrival_events) byte = 0;
        g_wmap_pending_event_count = 0;
        g_wmap_arrival_event_all_sides = 0;
        for (std::int32_t& side : g_wmap_arrival_event_sides) side = 0;
    }

    /// The frame loop's part: the starter runs each frame while events are pending.
    void run_events(int limit = 3000) {
        // An event can be waiting while no script runs, and the last script runs on after the
        // count reaches 0, so both are checked. The limit ends the loop if a script never
        // finishes.
        for (int n = 0; n < limit && (g_wmap_pending_event_count > 0 || g_wmap_sequence_count != 0); ++n) {
            if (g_wmap_pending_event_count > 0) wmap_start_pending_event();
            frame();
        }
    }
};

TEST_F(WmapMapEventsTest, Event16StartsBeforeEvent15AndNothingStartsWhileASequenceRuns) {
    place(1, 1, 1);
    place(18, 2, 1);
    place(12, 1, 2);
    place(16, 2, 2);
    g_wmap_land_event_15_pending = g_wmap_land_event_16_pending = 1;
    g_wmap_pending_event_count = 2;
    wmap_start_pending_event();
    frame();
    EXPECT_EQ(g_wmap_land_event_16_pending, 0);
    EXPECT_EQ(g_wmap_land_event_15_pending, 1);
    EXPECT_EQ(g_wmap_pending_event_count, 1);
    EXPECT_EQ(count("read 4322"), 1) << "event 16's walker";
    EXPECT_EQ(g_wmap_input_locked, 1);

    // The count must not drop here: a start used up now would leave event 15's flag set with
    // nothing left to pick it up.
    wmap_start_pending_event();
    EXPECT_EQ(g_wmap_pending_event_count, 1) << "a running sequence consumes nothing";
    EXPECT_EQ(g_wmap_land_event_15_pending, 1);

    run_sequences();
    wmap_start_pending_event();
    frame();
    EXPECT_EQ(g_wmap_land_event_15_pending, 0);
    EXPECT_EQ(count("read 4630"), 1) << "event 15's walker";
    EXPECT_EQ(g_wmap_pending_event_count, 0);
}

TEST_F(WmapMapEventsTest, Event10RestartsLandEvent00BAndEvent12NeverStarts) {
    // Event 10's flag stays set after a start, so it takes both counts and event 12 behind it is
    // never reached. Its start also drops event 9's flag, which is why 00 a never runs.
    g_wmap_land_event_10_active = 1;
    g_wmap_land_event_09_pending = 1;
    g_wmap_land_event_12_pending = 1;
    g_wmap_pending_event_count = 2;
    run_events();
    EXPECT_EQ(count("start 00 b"), 2);
    EXPECT_EQ(count("start 00 a"), 0) << "event 10's start clears event 9";
    EXPECT_EQ(g_wmap_land_event_12_pending, 1);
    EXPECT_EQ(g_wmap_land_event_10_active, 1);
    EXPECT_EQ(count("queue effect 22"), 0);
}

TEST_F(WmapMapEventsTest, EachCallConsumesOneEventWhetherOrNotItStartsOne) {
    g_wmap_pending_event_count = 2;  // say events 22 and 2: they set no flag
    g_wmap_land_event_11_pending = 1;
    wmap_start_pending_event();
    EXPECT_EQ(count("start 17"), 1);
    run_sequences();
    // With no flag set, the call still takes one off the count. Otherwise a loop that runs while
    // the count is above 0, such as run_events, would go on until its limit.
    wmap_start_pending_event();
    EXPECT_EQ(g_wmap_pending_event_count, 0);
    EXPECT_EQ(g_wmap_sequence_count, 0);
}

TEST_F(WmapMapEventsTest, StarterPriorityFollowsTheFlagOrder) {
    // Each row sets its flag and every flag after it; the row's script starts.
    struct Case {
        std::int32_t* flag;
        const char* started;  ///< a noted call of the script's start, or null to check the sequence
        WmapSequenceCallback callback;
    };
    // Highest priority first. Event 10 has no row because a start leaves its flag set, while the
    // loop below expects the started row's flag to be cleared.
    const Case order[] = {
        {&g_wmap_land_event_27_pending, "start effect 35", nullptr},
        {&g_wmap_special_travel_pending, nullptr, wmap_run_special_travel},
        {&g_wmap_land_event_24_pending, nullptr, wmap_land_event_24_run},
        {&g_wmap_special_return_pending, nullptr, wmap_run_special_return},
        {&g_wmap_land_event_09_pending, "start 00 a", nullptr},
        {&g_wmap_land_event_11_pending, "start 17", nullptr},
        {&g_wmap_land_event_16_pending, nullptr, wmap_land_event_16_run},
        {&g_wmap_land_event_21_pending, nullptr, wmap_land_event_21_run},
        {&g_wmap_land_event_15_pending, nullptr, wmap_land_event_15_run},
        {&g_wmap_land_event_13_pending, nullptr, wmap_land_event_13_run},
        {&g_wmap_land_event_12_pending, nullptr, wmap_land_event_12_run},
    };
    for (std::size_t first = 0; first < std::size(order); ++first) {
        SCOPED_TRACE(first);
        // The script started by the previous row must go, since the starter does nothing while a
        // sequence runs.
        wmap_init_sequences();
        g_wmap_sequence_count = 0;
        calls().clear();
        for (std::size_t k = first; k < std::size(order); ++k) *order[k].flag = 1;
        // An arrival event waits in each row and must still be waiting afterwards. It comes last
        // and starts only once the flags are clear, as the end of the test shows.
        g_wmap_pending_arrival_events[0] = 1;
        g_wmap_pending_event_count = 1;
        wmap_start_pending_event();
        EXPECT_EQ(*order[first].flag, 0);
        for (std::size_t k = first + 1; k < std::size(order); ++k) EXPECT_EQ(*order[k].flag, 1);
        if (order[first].started != nullptr) EXPECT_EQ(count(order[first].started), 1);
        else EXPECT_EQ(g_wmap_sequences[0], order[first].callback);
        EXPECT_EQ(g_wmap_pending_arrival_events[0], 1);
        for (std::size_t k = first; k < std::size(order); ++k) *order[k].flag = 0;
    }
    wmap_init_sequences();
    g_wmap_sequence_count = 0;
    g_wmap_pending_event_count = 1;
    wmap_start_pending_event();
    EXPECT_EQ(g_wmap_pending_arrival_events[0], 0);
    EXPECT_EQ(g_wmap_sequences[0], wmap_arrival_event_run);
}

TEST_F(WmapMapEventsTest, Event15FadesInWalksPausesAndFadesOutBeforeScrollingBack) {
    place(1, 1, 1);
    place(2, 2, 1);
    place(18, 3, 1);
    g_wmap_view = WmapView{24, 0, wmap_map_view_scale};
    g_wmap_land_event_15_pending = 1;
    g_wmap_pending_event_count = 1;
    wmap_start_pending_event();
    run_sequences();
    EXPECT_EQ(count("tim 4631"), 1);
    // A scroll is a distance from the present view: 48 per cell, less the view, less 48 to leave
    // one cell before the target. Cell (1, 1) seen from view x 24 gives (-24, 0). At the end the
    // walker is in column 3 with the view at x 96, and 24 - 96 = -72.
    EXPECT_EQ(scrolls.front(), (std::pair<std::int32_t, std::int32_t>{48 * 1 - 24 - 48, 48 * 1 - 48}));
    EXPECT_EQ(scrolls.back(), (std::pair<std::int32_t, std::int32_t>{-72, 0})) << "back to the saved view";
    EXPECT_EQ(g_wmap_view.x, 24);
    const int walk = frame_of("sound 50 128");
    const int pause = frame_of("release");
    const int fade = frame_of("sound 57 128");
    ASSERT_GT(walk, 0);
    // The view arrives in frame 2; 16 frames of fade-in, and the walk starts in frame 19.
    EXPECT_EQ(walk, 2 + 16 + 1);
    // Two cells of 40 frames, then the view follows the walker for a frame.
    EXPECT_EQ(pause, walk + 80 + 1);
    // 60 frames of pause after the frame that starts it.
    EXPECT_EQ(fade, pause + 60 + 1);
    EXPECT_EQ(g_wmap_sprite_actors[3].target_shade, 0);
    EXPECT_EQ(g_wmap_travelers[3].cell_x, 3);
    EXPECT_EQ(g_wmap_input_locked, 0);
    EXPECT_EQ(g_wmap_event_active, 0);
}

TEST_F(WmapMapEventsTest, Events12And13SendTheViewToTheirLandThenStartItsEffect) {
    struct Case {
        std::int32_t* flag;
        int land, x, y, effect;
    };
    // The two cells mirror each other, so mixing up x and y would fail.
    for (const Case c : {Case{&g_wmap_land_event_12_pending, 23, 4, 2, 22}, Case{&g_wmap_land_event_13_pending, 16, 2, 4, 23}}) {
        calls().clear();
        place(c.land, c.x, c.y);
        *c.flag = 1;
        g_wmap_pending_event_count = 1;
        wmap_start_pending_event();
        // One frame is enough for the mesh and the focus cell, but the view is still on its way.
        frame();
        EXPECT_EQ(count("mesh 1"), 1);
        EXPECT_EQ(g_wmap_focus_cell_x, c.x);
        EXPECT_EQ(g_wmap_focus_cell_y, c.y);
        EXPECT_EQ(count("land effect " + std::to_string(c.effect)), 0) << "not before the view arrives";
        run_sequences();
        EXPECT_EQ(count("queue effect " + std::to_string(c.effect)), 1);
        EXPECT_EQ(count("land effect " + std::to_string(c.effect)), 1);
        EXPECT_EQ(g_wmap_vehicle_cell_x, c.x);
    }
}

TEST_F(WmapMapEventsTest, Event24ClimbsWithLandEffect33ThenGlidesOffToTheLeft) {
    place(24, 3, 3);
    g_wmap_land_event_24_pending = 1;
    g_wmap_pending_event_count = 1;
    // Set to 1 so that the script's own clearing of it can be seen.
    g_wmap_vehicle_flap_sound_enabled = 1;
    wmap_start_pending_event();
    frame();
    EXPECT_EQ(count("read 4421"), 1);
    EXPECT_EQ(count("read 4422"), 1);
    EXPECT_EQ(g_wmap_vehicle_flap_sound_enabled, 0);
    EXPECT_EQ(g_wmap_forced_animated_land_id, 24);
    run_sequences();
    EXPECT_EQ(count("land effect 33"), 1);
    const WmapVehicleMotion& motion = wmap_vehicle_motion();
    EXPECT_EQ(motion.height, 100);
    // The last step starts from 980, still below 1000, and ends at 1010.
    EXPECT_EQ(motion.radius, 1010) << "30 a frame while below 1000";
    EXPECT_EQ(motion.active, 0);
    EXPECT_EQ(g_wmap_sprite_actors[wmap_vehicle_actor].scale_index, 15);
    EXPECT_EQ(count("draw 255 40 2 2") >= 120, true);
}

// ---- Arrival events

TEST_F(WmapMapEventsTest, ArrivalSidesPreferTheRightNeighbourElseARandomSide) {
    struct Case {
        std::vector<std::pair<int, int>> neighbours;
        int side;
    };
    // Sides 0 to 3 are right, below, left and above. The rows take away the preferred neighbour
    // one after another, so each shows the next choice.
    const Case cases[] = {
        {{{3, 2}, {2, 3}, {1, 2}, {2, 1}}, 0},
        {{{2, 3}, {1, 2}}, 1},
        {{{1, 2}, {2, 1}}, 2},
        {{{2, 1}}, 3},
    };
    int other = 30;
    for (const Case& c : cases) {
        for (auto& column : g_wmap_cells)
            for (WmapCell& cell : column) cell.land_id = wmap_no_land;
        place(11, 2, 2);
        for (const auto& [x, y] : c.neighbours) g_wmap_cells[x][y].land_id = other++;
        // Set beforehand so that choosing a single side has to clear it.
        g_wmap_arrival_event_all_sides = 1;
        wmap_arrival_event_pick_sides(11);
        EXPECT_EQ(g_wmap_arrival_event_all_sides, 0);
        for (int side = 0; side < 4; ++side) EXPECT_EQ(g_wmap_arrival_event_sides[side], side == c.side ? 1 : 0);
        EXPECT_EQ(g_wmap_vehicle_cell_x, 2);
        EXPECT_EQ(g_wmap_vehicle_cell_y, 2);
    }
    // On the grid's corner with no neighbour: a random side.
    for (auto& column : g_wmap_cells)
        for (WmapCell& cell : column) cell.land_id = wmap_no_land;
    place(11, 0, 0);
    // One draw from the seeded generator gives the expected side, its low two bits being 0 to 3.
    // Seeding again makes the routine draw the same number, provided it draws nothing before that.
    sov_native_srand(7);
    const int expected = sov_native_rand() & 3;
    sov_native_srand(7);
    wmap_arrival_event_pick_sides(11);
    for (int side = 0; side < 4; ++side) EXPECT_EQ(g_wmap_arrival_event_sides[side], side == expected ? 1 : 0);
}

TEST_F(WmapMapEventsTest, FiguresCloseInFor80FramesFromAllSidesAnd100FromOne) {
    for (const int byte : {0, 1}) {
        SCOPED_TRACE(byte);
        wmap_init_sequences();
        calls().clear();
        place(4, 2, 2);
        place(11, 4, 4);
        // Land 40 is to the right of land 11, which makes side 0 the expected one in both passes.
        g_wmap_cells[5][4].land_id = 40;
        g_wmap_pending_arrival_events[byte] = 1;
        g_wmap_pending_event_count = 1;
        wmap_start_pending_event();
        run_sequences();
        const bool all = byte == 0;
        EXPECT_EQ(count(all ? "tim 4426" : "tim 4319"), 1);
        EXPECT_EQ(count(all ? "sound 49 128" : "sound 21 128"), 1);
        EXPECT_EQ(count("release"), all ? 0 : 1);
        EXPECT_EQ(g_wmap_arrival_event_sides[0], 1) << "the right-hand neighbour";
        // The motion storage is viewed as arrival motions, in which the four figures are 20 to 23.
        const WmapArrivalMotion& figure = reinterpret_cast<WmapArrivalMotion*>(g_wmap_actor_motions)[20];
        // The figures close in from 90000 by 900 a frame: 80 frames leave 18000, 100 frames leave
        // 0.
        EXPECT_EQ(figure.radius, 90000 - 900 * (all ? 80 : 100));
        EXPECT_EQ(g_wmap_particle_velocity_min, -1) << "no after-images after entry 9";
        const std::string song = "fade " + std::to_string(wmap_music_handle()) + " 30 ";
        // The song is turned down from 127 to 48 and later back up, once in each direction.
        EXPECT_EQ(count(song + "127 48"), 1);
        EXPECT_EQ(count(song + "48 127"), 1);
        EXPECT_EQ(g_wmap_input_locked, 0);
        EXPECT_EQ(g_wmap_land_label_updates_enabled, 1);
        EXPECT_EQ(g_wmap_view.x, 0) << "scrolled back";
    }
}

TEST_F(WmapMapEventsTest, AfterImagesAreLeftEveryTenthFrameOnlyWhenAllSidesCome) {
    g_wmap_arrival_event_all_sides = 1;
    // This global serves as the index of the next after-image group here. Group g uses motions 40
    // + 4g to 43 + 4g, so 15 is the last group and 0 follows it.
    g_wmap_particle_velocity_min = 15;
    auto* motions = reinterpret_cast<WmapArrivalMotion*>(g_wmap_actor_motions);
    for (int i = 0; i < 4; ++i) {
        motions[20 + i].active = 1;
        motions[20 + i].radius = 1000 * (i + 1);
        g_wmap_sprite_actors[20 + i].target_shade = 128;
    }
    // Frame 9 is not a multiple of 10, so no after-image is left.
    g_wmap_frame_count = 9;
    wmap_arrival_event_draw_trails();
    EXPECT_EQ(motions[100].active, 0);
    g_wmap_frame_count = 10;
    wmap_arrival_event_draw_trails();
    EXPECT_EQ(motions[100 + 3].radius, 4000) << "group 15 is motions 100 to 103";
    EXPECT_EQ(g_wmap_sprite_actors[101].target_shade, 0);
    EXPECT_EQ(g_wmap_sprite_actors[101].shade_step, 2);
    EXPECT_EQ(g_wmap_particle_velocity_min, 0) << "the group index wraps";
    // -1 switches the after-images off. Frame 20 is a multiple of 10, so it is the index that
    // prevents them.
    g_wmap_particle_velocity_min = -1;
    g_wmap_frame_count = 20;
    wmap_arrival_event_draw_trails();
    EXPECT_EQ(motions[40].active, 0);
    g_wmap_arrival_event_all_sides = 0;
    calls().clear();
    wmap_arrival_event_draw_trails();
    EXPECT_TRUE(calls().empty());
}

TEST_F(WmapMapEventsTest, ArrivalKeepsTheChosenCellWhenLand4IsNotOnTheMap) {
    place(11, 3, 3);
    place(12, 4, 3);
    g_wmap_view = WmapView{48, 48, wmap_map_view_scale};
    g_wmap_pending_arrival_events[1] = 1;
    g_wmap_pending_event_count = 1;
    wmap_start_pending_event();
    frame();
    frame();
    EXPECT_EQ(g_wmap_vehicle_cell_x, 3);
    EXPECT_EQ(g_wmap_arrival_event_sides[0], 1);
    // Land 12 stands to the right of land 11, hence side 0 above. The view goes from 48 to 96 on
    // both axes, a scroll of 144 - 48 - 48 = 48 each.
    EXPECT_EQ(scrolls.front(), (std::pair<std::int32_t, std::int32_t>{48 * 3 - 48 - 48, 48 * 3 - 48 - 48}));
}

// ---- Special travel and return

class WmapSpecialTravelTest : public WmapMapEventsTest {
protected:
    /// Runs the script frame by frame, noting the vehicle's heading whenever the hero's visibility
    /// changes.
    void run_watching_hero() {
        // Taking the starting value first keeps it out of the list, so a hero hidden from the
        // start, index -1, gives no entry until shown.
        std::int16_t shown = g_wmap_sprite_actors[0].resource_index;
        for (int n = 0; n < 5000 && g_wmap_sequence_count != 0; ++n) {
            frame();
            if (g_wmap_sprite_actors[0].resource_index == shown) continue;
            shown = g_wmap_sprite_actors[0].resource_index;
            changes.emplace_back(shown, wmap_vehicle_motion().heading);
        }
    }
    std::vector<std::pair<std::int16_t, std::int16_t>> changes;
};

TEST_F(WmapSpecialTravelTest, TheHeroOnLand2IsPickedUpWithoutAFirstFlight) {
    place(2, 1, 1);
    place(24, 4, 1);
    wmap_set_traveler_position(0, 1, 1);
    g_wmap_special_travel_pending = 1;
    g_wmap_pending_event_count = 1;
    wmap_start_pending_event();
    EXPECT_EQ(g_wmap_special_travel_pending, 0);
    frame();
    EXPECT_EQ(g_wmap_vehicle_flap_sound_enabled, 1);
    run_watching_hero();
    // Hidden when facing 512 on the pick-up, shown when facing 1024 after the flight.
    EXPECT_EQ(changes, (std::vector<std::pair<std::int16_t, std::int16_t>>{{-1, 512}, {0, 1024}}));
    // One flight only: to land 24, straight to the right.
    EXPECT_EQ(scrolls.size(), 3u) << "to land 2, the empty start and the flight";
    // Column 1 to column 4 is three cells of 48.
    EXPECT_EQ(scrolls.back(), (std::pair<std::int32_t, std::int32_t>{144, 0}));
    EXPECT_EQ(g_wmap_travelers[0].cell_x, 4);
    EXPECT_EQ(g_wmap_exit_frame, 1);
    EXPECT_EQ(count("read 4423"), 1);
    EXPECT_EQ(count("read 4424"), 1);
    EXPECT_EQ(count("upload tim"), 2);
}

TEST_F(WmapSpecialTravelTest, TheVehicleFliesToTheHeroFirstElsewhere) {
    place(2, 1, 1);
    place(24, 4, 1);
    place(5, 1, 3);
    wmap_set_traveler_position(0, 1, 3);
    // Started directly, without the pending flag and the count.
    wmap_start_sequence(wmap_run_special_travel);
    run_watching_hero();
    // An ASSERT, because the lines below index up to 4. There are two scrolls more than in the
    // test above: the flight to the hero, and a flight to land 24 that takes two legs.
    ASSERT_EQ(scrolls.size(), 5u);
    EXPECT_EQ(scrolls[2], (std::pair<std::int32_t, std::int32_t>{0, 96})) << "down to the hero";
    // From (1, 3) to (4, 1) is 3 right and 2 up: one cell straight, then two on the diagonal.
    EXPECT_EQ(scrolls[3], (std::pair<std::int32_t, std::int32_t>{48, 0})) << "right 1 before the diagonal";
    EXPECT_EQ(scrolls[4], (std::pair<std::int32_t, std::int32_t>{96, -96}));
    EXPECT_EQ(changes.front(), (std::pair<std::int16_t, std::int16_t>{-1, 512}));
    EXPECT_EQ(g_wmap_exit_frame, 1);
}

TEST_F(WmapSpecialTravelTest, TheReturnCarriesTheHeroToLand0) {
    place(24, 4, 4);
    place(0, 1, 1);
    wmap_set_traveler_position(0, 4, 4);
    // The hero starts hidden on land 24's cell, so the only change noted is being shown on
    // arrival.
    g_wmap_sprite_actors[0].resource_index = -1;
    g_wmap_special_return_pending = 1;
    g_wmap_pending_event_count = 1;
    wmap_start_pending_event();
    run_watching_hero();
    EXPECT_EQ(changes, (std::vector<std::pair<std::int16_t, std::int16_t>>{{0, 1024}}));
    EXPECT_EQ(g_wmap_travelers[0].cell_x, 1);
    EXPECT_EQ(g_wmap_travelers[0].cell_y, 1);
    EXPECT_EQ(g_wmap_exit_frame, 1);
    EXPECT_EQ(wmap_vehicle_motion().active, 0);
}

}  // namespace
