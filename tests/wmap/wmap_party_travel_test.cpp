// The party's travellers: set-up, the travel button, walking 40 frames a cell with its sound, and
// the travel days.
#include <algorithm>
#include <string>

#include "main/game_state.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_party_travel.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;

// The code under test keeps its state in globals, so SetUp puts back each one a test may have
// changed: travellers stand hidden and idle on (5, 5), and nothing that could refuse the travel
// button is active.
class WmapPartyTravelTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        for (int t = 0; t < wmap_traveler_count; ++t) {
            wmap_set_traveler_position(t, 5, 5);
            g_wmap_travelers[t].moving = 0;
            g_wmap_sprite_actors[t].resource_index = -1;
            g_wmap_sprite_actors[t].sequence = WMAP_TRAVEL_IDLE;
        }
        g_wmap_party_moving = g_wmap_travel_sound_active = 0;
        // Any other value would make the first update pass a day, which would upset the weekday
        // counts of the walking tests.
        g_wmap_party_cell_dirty = 0;
        g_wmap_party_visible = 0;
        g_wmap_view = WmapView{0, 0, wmap_map_view_scale};
        g_wmap_view_mode = WMAP_VIEW_MAP;
        g_wmap_selection_phase = WMAP_SELECTION_MAP;
        g_wmap_artifact_placement_active = 0;
        g_wmap_exit_frame = 0;
        g_wmap_buttons_repeat = 0;
        for (auto& column : g_wmap_cells)
            for (WmapCell& cell : column) cell = WmapCell{wmap_no_land, 0, 1, {}};
    }
    // Sends the hero with the confirm button on cell (x, y) (the view at the origin, cursor in the window).
    void cross_on(int x, int y) {
        // The press lasts exactly one update, and that update already counts as the first frame of
        // a walk it starts. The cursor is relative to the view, so a test that moves the view
        // reaches other cells with the same x and y.
        g_wmap_cursor_column = x;
        g_wmap_cursor_row = y;
        g_wmap_buttons_repeat = WMAP_BUTTON_CONFIRM;
        wmap_update_party_travel();
        g_wmap_buttons_repeat = 0;
    }
    // Counts exact matches in the log of recorded calls, so the arguments are part of what is
    // compared.
    int count(const std::string& call) { return static_cast<int>(std::count(calls().begin(), calls().end(), call)); }
};

// Three lands in a row make two steps, so the walk takes 2 * 40 = 80 frames. The sound must start
// once and last over the middle cell, with its release only on arrival.
TEST_F(WmapPartyTravelTest, ThreeCellWalkTakes40FramesACellWithSoundAndADayPerCell) {
    put_land(1, 0, 0, true);
    put_land(2, 1, 0, true);
    put_land(3, 2, 0, true);
    wmap_set_traveler_position(0, 0, 0);
    game().control.weekday = 0;
    cross_on(2, 0);
    EXPECT_EQ(g_wmap_travelers[0].moving, 1);
    EXPECT_EQ(g_wmap_sprite_actors[0].sequence, WMAP_TRAVEL_RIGHT);
    EXPECT_EQ(count("sound 21 128"), 1);
    // Starts at 1 because cross_on has already run one update of the walk.
    int frames = 1;
    // The limit of 200 ends the loop if the walk never stops, and the frame count then fails the
    // test.
    while (g_wmap_party_moving && frames < 200) {
        EXPECT_EQ(count("release"), 0) << frames;
        wmap_update_party_travel();
        ++frames;
    }
    EXPECT_EQ(frames, 80);
    EXPECT_EQ(count("release"), 1);
    EXPECT_EQ(count("sound 21 128"), 1);
    EXPECT_EQ(g_wmap_travelers[0].cell_x, 2);
    // A cell is 160 position units wide with cell 1 at 0, so cell 2 is at 160; at 40 frames a cell
    // that is 4 units a frame.
    EXPECT_EQ(g_wmap_travelers[0].position_x, 160);
    EXPECT_EQ(g_wmap_sprite_actors[0].sequence, WMAP_TRAVEL_IDLE);
    EXPECT_EQ(game().control.weekday, 2);  // one day for each of the two new cells
    EXPECT_EQ(g_wmap_travel_day, 2);
}

// The value -1 makes the update act as if the hero had just entered a cell. The first update uses
// it up, so the second leaves the weekday at 5.
TEST_F(WmapPartyTravelTest, TheFirstFrameOfAVisitPassesADay) {
    g_wmap_party_cell_dirty = -1;
    game().control.weekday = 4;
    wmap_update_travelers();
    EXPECT_EQ(game().control.weekday, 5);
    wmap_update_travelers();
    EXPECT_EQ(game().control.weekday, 5);
}

// Land 24 is next to the hero, yet the press must start a sequence and no walk. The hero's cell
// stays (0, 0), so the second press falls on his own land and begins the exit.
TEST_F(WmapPartyTravelTest, ConfirmOnTheHerosLandLeavesAndOnLand24StartsTheSpecialTravel) {
    put_land(1, 0, 0, true);
    put_land(24, 1, 0, true);
    wmap_set_traveler_position(0, 0, 0);
    cross_on(1, 0);
    EXPECT_EQ(g_wmap_travelers[0].moving, 0);
    EXPECT_EQ(g_wmap_sequence_active[0], 1);
    EXPECT_EQ(count("special travel 1"), 1);
    EXPECT_EQ(g_wmap_exit_frame, 0);
    cross_on(0, 0);
    EXPECT_EQ(g_wmap_exit_frame, 1);
}

// One obstacle is set at a time and taken away before the next, so each refusal has a single
// cause. The last press, with none left, proves that the same press does start a walk.
TEST_F(WmapPartyTravelTest, TheButtonIsRefusedOffTravelCellsAndWhileAnythingElseRuns) {
    put_land(1, 0, 0, true);
    put_land(2, 1, 0, true);
    wmap_set_traveler_position(0, 0, 0);
    // The grid is indexed by column first, so this is cell (1, 0), the one the cursor picks.
    g_wmap_cells[1][0].travel_allowed = 0;
    cross_on(1, 0);
    EXPECT_EQ(g_wmap_travelers[0].moving, 0);
    g_wmap_cells[1][0].travel_allowed = 1;
    g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
    cross_on(1, 0);
    EXPECT_EQ(g_wmap_travelers[0].moving, 0);
    g_wmap_selection_phase = WMAP_SELECTION_MAP;
    g_wmap_artifact_placement_active = 1;
    cross_on(1, 0);
    EXPECT_EQ(g_wmap_travelers[0].moving, 0);
    g_wmap_artifact_placement_active = 0;
    cross_on(1, 0);
    EXPECT_EQ(g_wmap_travelers[0].moving, 1);
}

TEST_F(WmapPartyTravelTest, ACellNoChainReachesLeavesTheHeroStanding) {
    put_land(1, 0, 0, true);
    put_land(2, 3, 3, true);
    wmap_set_traveler_position(0, 0, 0);
    cross_on(2, 2);  // the cursor window reaches (2, 2) only; no land there
    // 48 view units are one cell, so cursor (2, 2) now picks cell (3, 3).
    g_wmap_view.x = g_wmap_view.y = 48;
    cross_on(2, 2);  // (3, 3): a land joined to nothing
    EXPECT_EQ(g_wmap_travelers[0].moving, 0);
    // 50 frames are more than the 40 a cell takes, so a walk begun by mistake would have changed
    // the hero's cell by now.
    for (int i = 0; i < 50; ++i) wmap_update_party_travel();
    EXPECT_EQ(g_wmap_travelers[0].cell_x, 0);
    EXPECT_EQ(count("sound 21 128"), 0);
}

// Traveller 3 is put by hand on the first leg of the path (1, 1), (1, 2), (2, 2). The update has
// to choose the second leg itself when the first one ends.
TEST_F(WmapPartyTravelTest, AScriptedWalkScrollsTheViewAndEndsAtItsDestination) {
    WmapTraveler& scripted = g_wmap_travelers[3];
    wmap_set_traveler_position(3, 1, 1);
    scripted.path_x[0] = 1, scripted.path_y[0] = 1;
    scripted.path_x[1] = 1, scripted.path_y[1] = 2;
    scripted.path_x[2] = 2, scripted.path_y[2] = 2;
    scripted.destination_x = 2, scripted.destination_y = 2;
    // Entry 0 is the cell he stands on, so the index, the next cell and the target all have to
    // name entry 1. Row 2 lies at (2 - 1) * 160 = 160.
    scripted.path_index = 1;
    scripted.next_cell_x = 1, scripted.next_cell_y = 2;
    scripted.target_y = 160;
    scripted.moving = 1;
    g_wmap_scripted_travel_active = 1;
    for (int i = 0; i < 40; ++i) wmap_update_travelers();
    EXPECT_EQ(scripted.cell_y, 2);
    // The step from (1, 2) to (2, 2) goes one column right and no row down, so the view is asked
    // for 48 units in x and 0 in y.
    EXPECT_EQ(g_wmap_scroll_remaining_x, 48);
    EXPECT_EQ(g_wmap_scroll_remaining_y, 0);
    EXPECT_EQ(g_wmap_view_scroll_mode, WMAP_SCROLL_SCRIPTED);
    EXPECT_EQ(g_wmap_sprite_actors[3].sequence, WMAP_TRAVEL_RIGHT);
    for (int i = 0; i < 40; ++i) wmap_update_travelers();
    EXPECT_EQ(scripted.moving, 0);
    EXPECT_EQ(g_wmap_scripted_travel_active, 0);
    EXPECT_EQ(game().control.weekday, 0);  // only the hero's cells pass days
}

// Starting on land 24 puts the hero on its cell but leaves him without a sprite. The pending
// event, the locked input and the hidden carousel keep the map waiting for the return.
TEST_F(WmapPartyTravelTest, AHeroStartingOnLand24IsHiddenForTheSpecialReturn) {
    put_land(0, 2, 2, true);
    put_land(24, 3, 2, true);
    g_current_land = 24;
    // Starting from 0 shows that the set-up adds exactly one pending event.
    g_wmap_pending_event_count = 0;
    g_wmap_second_traveler_enabled = g_wmap_third_traveler_enabled = 0;
    wmap_init_party_travel();
    EXPECT_EQ(g_wmap_travelers[0].cell_x, 3);
    EXPECT_EQ(g_wmap_travelers[0].position_x, 320);
    EXPECT_EQ(g_wmap_sprite_actors[0].resource_index, -1);
    EXPECT_EQ(g_wmap_special_return_pending, 1);
    EXPECT_EQ(g_wmap_pending_event_count, 1);
    EXPECT_EQ(g_wmap_carousel_mode, WMAP_CAROUSEL_HIDDEN);
    EXPECT_EQ(g_wmap_input_locked, 1);
    // SetUp left this traveller on column 5, so column 1 shows that set-up places him even when he
    // is not enabled.
    EXPECT_EQ(g_wmap_travelers[1].cell_x, 1);
    EXPECT_EQ(g_wmap_actor_animations[1].data, g_wmap_travel_second_animation_buffer);
    EXPECT_EQ(count("read 4297"), 1);
}

// Traveller 1 takes the cell of land 27 and traveller 2 that of land 3. Both also need their
// enable flag, and the hero, on an ordinary land, is shown with no return pending.
TEST_F(WmapPartyTravelTest, CompanionsStandOnTheirLands) {
    put_land(0, 2, 2, true);
    put_land(27, 4, 1, true);
    put_land(3, 0, 5, true);
    g_wmap_cells[4][1].land_id = 27;  // the grid view as the cell refresh leaves it
    g_wmap_cells[0][5].land_id = 3;
    g_current_land = 0;
    g_wmap_special_return_pending = 0;
    g_wmap_second_traveler_enabled = g_wmap_third_traveler_enabled = 1;
    wmap_init_party_travel();
    EXPECT_EQ(g_wmap_sprite_actors[0].resource_index, 0);
    EXPECT_EQ(g_wmap_special_return_pending, 0);
    EXPECT_EQ(g_wmap_sprite_actors[1].resource_index, 1);
    EXPECT_EQ(g_wmap_travelers[1].cell_x, 4);
    EXPECT_EQ(g_wmap_travelers[1].cell_y, 1);
    EXPECT_EQ(g_wmap_travelers[2].cell_x, 0);
    EXPECT_EQ(g_wmap_travelers[2].cell_y, 5);
    EXPECT_EQ(count("read 4300") + count("read 4301"), 2);
    EXPECT_EQ(count("tim 4298"), 1);
}

// Only actors 0 and 2 have a resource index of 0 or more, so the other travellers must not be
// drawn. The total of two calls also rules out any sound or loading in the overview.
TEST_F(WmapPartyTravelTest, TheOverviewDrawsEachShownTravellerAtItsCell) {
    g_wmap_party_visible = 1;
    g_wmap_view_mode = WMAP_VIEW_OVERVIEW;
    g_wmap_sprite_actors[0].resource_index = 0;
    g_wmap_sprite_actors[0].index = 0;
    g_wmap_sprite_actors[2].resource_index = 2;
    g_wmap_sprite_actors[2].index = 2;
    wmap_update_party_travel();
    EXPECT_EQ(count("draw 0 0 31 256"), 1);
    EXPECT_EQ(count("draw 2 2 31 768"), 1);
    EXPECT_EQ(calls().size(), 2u);
}

}  // namespace
