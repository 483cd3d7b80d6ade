// The selection pointer: its paths between the map and the ring, an artifact's return to the ring,
// the sinking during a drop and the empty-cell marker.
#include <algorithm>
#include <string>
#include <vector>

#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_artifact_carousel.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_land_preview.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;

// Calls wmap_update_land_preview once per simulated frame and reads back the pointer's position,
// the selection phase and the noted draw, label and sound calls. The tables are filled with
// numbers that encode their own index, so a coordinate tells which entry was used: x 49 is path
// point 49, x 104 is map position 4 and x 1024 is return frame 24. A test sets the phase, the
// selected artifact and the travel start and end, and the updates then move the pointer and change
// the phase themselves.
class WmapLandPreviewTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        for (int i = 0; i < wmap_preview_path_points; ++i)
            g_wmap_preview_travel_frames[i] = WmapPreviewPathPoint{static_cast<std::int16_t>(i), 7, {}};
        for (int k = 0; k < 9; ++k) {
            g_wmap_preview_map_positions[k][0] = static_cast<std::int16_t>(100 + k);
            g_wmap_preview_map_positions[k][1] = 50;
            // x goes in the low 16 bits and y in the high 16, so entry 4 is the marker drawn at
            // 204,60.
            g_wmap_empty_marker_positions[k] = static_cast<std::uint32_t>(200 + k) | (60u << 16);
        }
        // Record r owns return frames 4r to 4r + 3, which gives record 6 frames 24 to 27.
        for (int r = 0; r < 65; ++r) g_wmap_artifact_return_offsets[r] = 4 * r;
        for (int f = 0; f < wmap_artifact_return_frame_count; ++f)
            g_wmap_artifact_return_frames[f] = WmapArtifactTransferFrame{static_cast<std::int16_t>(1000 + f), 3, 0, 1, -1, 0};
        for (std::int8_t& wave : g_wmap_cosine_wave) wave = 0;
        for (std::int32_t& slot : g_wmap_carousel_artifacts) slot = -1;
        // Column 1, row 1 is entry 4 of the nine-entry tables above, hence x 104 for the pointer
        // and 204 for the marker.
        g_wmap_cursor_column = g_wmap_cursor_row = 1;
        g_wmap_view = WmapView{0, 0, wmap_map_view_scale};
        g_wmap_view_mode = WMAP_VIEW_MAP;
        g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
        g_wmap_event_active = g_wmap_placement_overlay_hidden = 0;
        g_wmap_artifact_placement_frame = 0;
        g_wmap_placement_preview_locked = 0;
        g_wmap_preview_shape = g_wmap_preview_texture = 0;
        g_wmap_preview_bob_y = 0;
        g_wmap_land_label_updates_enabled = 1;
        g_wmap_carousel_frame = 0;
        for (auto& column : g_wmap_cells)
            for (WmapCell& cell : column) cell = WmapCell{wmap_no_land, 0, 0, {}};
    }
    int count(const std::string& call) { return static_cast<int>(std::count(calls().begin(), calls().end(), call)); }
};

TEST_F(WmapLandPreviewTest, ClosingWithNothingSelectedRunsThePathBackAndUnlocksAtTheCell) {
    g_wmap_selection_phase = WMAP_SELECTION_SHOW_MAP;
    g_wmap_selected_artifact = -1;
    g_wmap_artifact_transfer_frame = -1;
    g_wmap_preview_travel_frame = 49;
    g_wmap_preview_travel_end = 40;
    g_wmap_input_locked = 1;
    std::vector<int> xs;
    // Both ends of the path are shown: 49 down to 40 takes ten updates, and the tenth also ends
    // the phase and releases the input.
    for (int i = 0; i < 10; ++i) {
        wmap_update_land_preview();
        xs.push_back(g_wmap_preview_x);
    }
    EXPECT_EQ(xs, (std::vector<int>{49, 48, 47, 46, 45, 44, 43, 42, 41, 40}));
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_MAP);
    EXPECT_EQ(g_wmap_input_locked, 0);
    wmap_update_land_preview();
    EXPECT_EQ(g_wmap_preview_x, 104);  // the cursor cell's point
}

TEST_F(WmapLandPreviewTest, ReopeningWithAnArtifactTravelsThenPutsItBackOnTheRing) {
    g_wmap_selection_phase = WMAP_SELECTION_SHOW_ARTIFACTS;
    g_wmap_selected_artifact = 6;
    g_wmap_preview_artifact_visible = 1;
    g_wmap_artifact_transfer_frame = -1;
    g_wmap_preview_travel_frame = 40;
    g_wmap_preview_travel_end = 49;
    g_wmap_artifact_return_frames[27].sound_id = 13;  // the last of record 6's frames 24-27
    for (int i = 0; i < 9; ++i) wmap_update_land_preview();
    EXPECT_EQ(g_wmap_preview_x, 48);
    // Nine updates show points 40 to 48. The tenth reaches the end of the path, and the return
    // animation sets the position in that same update, so x is 1024 and not 49.
    wmap_update_land_preview();
    EXPECT_EQ(g_wmap_preview_x, 1024);  // the return animation's first frame
    wmap_update_land_preview();
    wmap_update_land_preview();
    // The artifact is back on the ring one update before the phase changes; 43 % 12 is slot 7,
    // which SetUp left at -1.
    EXPECT_EQ(g_wmap_preview_artifact_visible, 0);
    EXPECT_EQ(g_wmap_carousel_artifacts[43 % 12], 6);
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_SHOW_ARTIFACTS);
    wmap_update_land_preview();
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_ARTIFACTS);
    EXPECT_EQ(g_wmap_selected_artifact, -1);
    EXPECT_EQ(g_wmap_input_locked, 0);
    EXPECT_EQ(count("sound 13 152"), 1);
}

TEST_F(WmapLandPreviewTest, DuringADropThePointerSinksAndTheBobSettles) {
    g_wmap_selection_phase = WMAP_SELECTION_MAP;
    g_wmap_selected_artifact = 6;
    g_wmap_cells[1][1].land_id = 3;
    g_wmap_artifact_placement_frame = 5;
    g_wmap_preview_bob_y = 3;
    wmap_update_land_preview();
    EXPECT_EQ(g_wmap_preview_bob_y, 2);
    EXPECT_EQ(count("packet 4 0 104,57"), 1);  // shape 0 is all zero offsets: the anchor, 5 + 2 lower
    g_wmap_artifact_placement_frame = 6;
    wmap_update_land_preview();
    wmap_update_land_preview();
    // From 2 the bob goes to 1, 0 and 0, so the third update checks that it stops at zero.
    wmap_update_land_preview();
    EXPECT_EQ(g_wmap_preview_bob_y, 0);
    EXPECT_EQ(count("label 3"), 4);
}

TEST_F(WmapLandPreviewTest, TheEmptyCellMarkerShowsOnlyInPhaseZeroAndNeverWhileTheViewGlides) {
    g_wmap_selected_artifact = -1;
    g_wmap_selection_phase = WMAP_SELECTION_MAP;
    wmap_update_land_preview();
    EXPECT_EQ(count("packet 173 46 204,60"), 1);
    EXPECT_EQ(count("label -1"), 1);
    // Each condition is tried alone: first the glide with the phase still on the map, then another
    // phase with the view at rest. The count stays 1 because calls() is not cleared in between.
    g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
    wmap_update_land_preview();
    g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
    g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
    wmap_update_land_preview();
    EXPECT_EQ(count("packet 173 46 204,60"), 1);
}

}  // namespace
