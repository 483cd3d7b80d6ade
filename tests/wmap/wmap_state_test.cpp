// The state reset at the start of a visit, the reset after a placement or event, and the cell
// refresh.
#include <cstring>

#include "core/ps1_memory.h"
#include "overlays/wmap/wmap_state.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;

using WmapStateTest = WmapTest;

// Puts the map's globals into a used state, calls one of the three state functions and checks what
// it leaves behind. The visit reset, the reset after a transition and the plain refresh each leave
// the cells showing the lands placed beforehand, so lands are set up before the call. Starting
// values are chosen to differ from the expected ones, so a field the function failed to touch
// would show up.
TEST_F(WmapStateTest, InitStateGivesEveryVisitTheSameStart) {
    g_wmap_cursor_column = 2;
    g_wmap_cursor_row = 0;
    g_wmap_selected_artifact = 5;
    g_wmap_sequence_count = 3;
    g_wmap_sequence_active[4] = 1;
    g_wmap_callback_active[7] = 1;
    g_wmap_frame_count = 99;
    g_wmap_preview_travel_frame_bounds[4] = 17;
    g_wmap_land_image_cache[3].resource_id = 12;
    std::memcpy(g_wmap_spirit_sequence_bounds, "\x09\x01\x02\x03\x04\x05\x06\x07\x08", 9);
    game().control.weekday = 3;
    g_wmap_sprite_actors[9].resource_index = 4;
    put_land(7, 1, 1, true);

    wmap_init_state();
    EXPECT_EQ(g_wmap_cursor_column, 1);
    EXPECT_EQ(g_wmap_cursor_row, 1);
    EXPECT_EQ(g_wmap_selected_artifact, -1);
    EXPECT_EQ(g_wmap_sequence_count, 0);
    EXPECT_EQ(g_wmap_sequence_active[4], 0);
    EXPECT_EQ(g_wmap_callback_active[7], 0);
    EXPECT_EQ(g_wmap_frame_count, 0u);
    EXPECT_EQ(g_wmap_input_locked, 1);
    EXPECT_EQ(g_wmap_game_start_delay, 60);
    EXPECT_EQ(g_wmap_preview_travel_frame, 17);
    EXPECT_EQ(g_wmap_preview_travel_end, 17);
    EXPECT_EQ(g_wmap_land_image_cache[3].resource_id, -1);
    EXPECT_EQ(g_wmap_spirit_frames[0], 1);
    EXPECT_EQ(g_wmap_spirit_frames[7], 8);
    EXPECT_EQ(g_wmap_spirit_timers[7], 1);
    EXPECT_EQ(g_wmap_sprite_actors[9].index, 9);
    EXPECT_EQ(g_wmap_sprite_actors[9].resource_index, -1);
    EXPECT_EQ(g_wmap_sprite_actors[9].shade_step, 16);
    EXPECT_EQ(g_wmap_effect_params, reinterpret_cast<std::int32_t*>(sov_native_scratchpad));
    EXPECT_EQ(g_wmap_frames[1].packet_cursor, g_wmap_packet_buffer_1);
    EXPECT_EQ(g_wmap_view.projection_scale, 0x6000);
    EXPECT_EQ(g_wmap_camera_translation.vz, 28000);
    EXPECT_EQ(g_wmap_travel_day, 3);
    EXPECT_EQ(g_wmap_cells[1][1].land_id, 7);
}

// With the first override a cell holding land 5 shows land 35 (the lookup keeps 5); record 33's
// cell is no travel target; placement follows the selected artifact.
TEST_F(WmapStateTest, RefreshShowsOverridesTravelAndPlacementPerCell) {
    // The last two numbers are the cell, in the order of the cell array's indexes, so the lands
    // fill (0, 0), (1, 0) and (2, 0) and the other cells stay empty.
    put_land(5, 0, 0, true);
    put_land(1, 1, 0, true);
    put_land(33, 2, 0, true);
    // Cell (3, 0) has a leftover effect and no land; the refresh has to clear it all the same.
    g_wmap_cell_effects[3][0].mode = 2;
    g_wmap_land_5_appearance_override = 1;
    // Set to zero outright, so land 1 must show as itself in the first refresh and as 36 only once
    // the flag is set below.
    g_wmap_land_1_appearance_override = 0;
    g_wmap_selected_artifact = 9;
    wmap_refresh_cells();
    EXPECT_EQ(g_wmap_cells[0][0].land_id, 35);
    EXPECT_EQ(g_wmap_land_lookup[0], 5);
    EXPECT_EQ(g_wmap_cells[1][0].land_id, 1);
    EXPECT_EQ(g_wmap_cells[0][0].travel_allowed, 1);
    EXPECT_EQ(g_wmap_cells[2][0].land_id, 33);
    EXPECT_EQ(g_wmap_cells[2][0].travel_allowed, 0);
    // 255 marks a cell without a land.
    EXPECT_EQ(g_wmap_cells[4][4].land_id, 255);
    // Cell (0, 1) is empty and borders the land at (0, 0), while (3, 3) is empty with no land
    // beside it.
    EXPECT_EQ(g_wmap_cells[0][1].placement_allowed, 1);
    EXPECT_EQ(g_wmap_cells[3][3].placement_allowed, 0);
    EXPECT_EQ(g_wmap_cell_effects[3][0].mode, 0);

    // The second refresh runs on the same lands without placing them again. Cell (1, 0) has to
    // change from 1 to 36, and (0, 1) has to lose its placement mark because -1 means that no
    // artifact is selected; neither result may be carried over from the first refresh.
    g_wmap_land_1_appearance_override = 1;
    g_wmap_selected_artifact = -1;
    wmap_refresh_cells();
    EXPECT_EQ(g_wmap_cells[1][0].land_id, 36);
    EXPECT_EQ(g_wmap_cells[0][1].placement_allowed, 0);
}

TEST_F(WmapStateTest, ResetAfterTransitionHandsTheMapBack) {
    g_wmap_input_locked = 1;
    g_wmap_selected_artifact = 4;
    g_wmap_land_display_limit = 0;
    g_wmap_menu_selection = 3;
    g_wmap_sprite_actors[3].shade_step = 2;
    g_wmap_actor_motions[20 * 3] = 1;
    put_land(2, 4, 4, true);
    // The two bytes are little-endian, so they read as 0x1234, which is the 4660 in the expected
    // fade call.
    g_wmap_music_buffer[4] = 0x34, g_wmap_music_buffer[5] = 0x12;  // the song id in the music's header
    wmap_reset_after_transition();
    EXPECT_EQ(g_wmap_input_locked, 0);
    EXPECT_EQ(g_wmap_selected_artifact, -1);
    EXPECT_EQ(g_wmap_land_display_limit, 2);
    EXPECT_EQ(g_wmap_menu_selection, 1);
    EXPECT_EQ(g_wmap_loaded_menu_page, -1);
    EXPECT_EQ(g_wmap_tint_speed, 4);
    EXPECT_EQ(g_wmap_sprite_actors[3].shade_step, 16);
    EXPECT_EQ(g_wmap_actor_motions[20 * 3], 0);
    EXPECT_EQ(g_wmap_cells[4][4].land_id, 2);
    // Compares the whole log, so the reset must make this one recorded call and no other.
    EXPECT_EQ(calls(), (std::vector<std::string>{"fade 4660 30 1 127"})) << "the world-map music's handle";
}

}  // namespace
