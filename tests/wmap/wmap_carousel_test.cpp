// The artifact list and ring: order, turning, taking an artifact and the drop's count-down.
#include <algorithm>
#include <vector>

#include "libgte.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_artifact_carousel.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;

// Drives the artifact ring of the world map by setting its globals and running one update at a
// time, then checks those globals and the log of recorded calls. Land records marked by obtain
// feed the artifact list, the list fills the ring's twelve slots, and the slot under the pointer
// is what confirm takes. The ring has to be reset after the records are marked, because the reset
// is what brings them in. Two further fixtures build on this one: one starts with an artifact in
// hand for the drop, the other sets up a small ring to draw.
class WmapCarouselTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        g_wmap_carousel_frame = 0;
        g_wmap_carousel_turn_frames = 0;
        g_wmap_selection_phase = WMAP_SELECTION_MAP;
        g_wmap_artifact_placement_active = 0;
        g_wmap_artifact_placement_frame = 0;
        g_wmap_buttons_repeat = 0;
        g_wmap_input_locked = 0;
        g_wmap_party_moving = 0;
        g_wmap_view = WmapView{0, 0, wmap_map_view_scale};
        g_wmap_cursor_column = g_wmap_cursor_row = 1;
        // The low half is 100 + i, so a rotation read back tells its frame. The high half is
        // filled to show that it does not get into the rotation.
        for (int i = 0; i < wmap_carousel_frames; ++i) g_wmap_carousel_angles[i] = 0x10000u | (100u + i);
        // Cell k's path runs from frame 10 k to 10 k + 9, the last frame before the next bound.
        // Ten bounds therefore serve nine cells.
        for (int k = 0; k < 10; ++k) g_wmap_preview_travel_frame_bounds[k] = 10 * k;
        // The same scheme with five frames to a record: record 6 runs from 30 to 34.
        for (int r = 0; r < 65; ++r) g_wmap_artifact_transfer_frame_bounds[r] = 5 * r;
        for (auto& column : g_wmap_cells)
            for (WmapCell& cell : column) cell = WmapCell{wmap_no_land, 0, 0, {}};
    }
    // Leaves the placed flag alone; a test that wants the artifact off the ring sets it itself.
    void obtain(int record, int order) {
        land(record).flags.artifact_obtained = 1;
        land(record).artifact_order = static_cast<std::uint8_t>(order);
    }
    // One call is one frame. The buttons are cleared afterwards, so press(0) lets a frame pass
    // with nothing pressed.
    void press(std::uint32_t buttons) {
        g_wmap_buttons_repeat = buttons;
        wmap_update_artifact_selection();
        g_wmap_buttons_repeat = 0;
    }
    // Compares whole entries, so the arguments in the text have to match as well.
    bool saw(const std::string& call) { return std::count(calls().begin(), calls().end(), call) != 0; }
};

TEST_F(WmapCarouselTest, ListRunsByOrderHighToLowWithTiesInRecordOrderThenTwelveFillers) {
    obtain(3, 5);
    obtain(9, 7);
    obtain(1, 5);
    obtain(20, 9);
    obtain(30, 7);
    obtain(12, 8);
    land(12).flags.placed = 1;  // placed: not on the ring
    EXPECT_EQ(wmap_build_artifact_list(2), 5);
    // Record 20 leads with order 9, and 12 would follow with 8 but is placed. 9 and 30 share order
    // 7, 1 and 3 share 5; 3 was obtained before 1, yet the lower record comes first.
    EXPECT_EQ(std::vector<int>(g_wmap_artifact_list, g_wmap_artifact_list + 6), (std::vector<int>{20, 9, 30, 1, 3, -1}));
    // Five artifacts and twelve fillers of -1 make 17 entries, so the last index is 16.
    EXPECT_EQ(g_wmap_artifact_list_end, 16);
    EXPECT_EQ(g_wmap_artifact_list[16], -1);
    // The head stands on the first filler, just behind the five artifacts.
    EXPECT_EQ(g_wmap_artifact_display_head, 5);
    EXPECT_EQ(g_wmap_artifact_list_head, 5);
    EXPECT_EQ(g_wmap_artifact_list_tail, 16);
}

TEST_F(WmapCarouselTest, ResetTurnsUntilAnArtifactIsUnderThePointer) {
    obtain(6, 1);
    obtain(8, 2);
    wmap_reset_artifact_carousel();
    const std::int32_t selected = wmap_get_selected_artifact();
    // Either one will do: the test asks only that the reset does not stop on an empty slot.
    EXPECT_TRUE(selected == 6 || selected == 8) << selected;
    EXPECT_EQ(g_wmap_carousel_rotation.vy, 100 + g_wmap_carousel_frame);
    EXPECT_EQ(std::count(g_wmap_carousel_artifacts, g_wmap_carousel_artifacts + 12, 6), 1);
    EXPECT_EQ(std::count(g_wmap_carousel_artifacts, g_wmap_carousel_artifacts + 12, 8), 1);
    // Turning the ring all the way round shows each artifact once under the pointer.
    std::vector<int> seen;
    // Twelve single turns are one round of the ring. Empty slots are skipped, so a repeated or
    // lost artifact would show in the list.
    for (int i = 0; i < 12; ++i) {
        wmap_scroll_artifact_list(1, g_wmap_carousel_artifacts);
        if (wmap_get_selected_artifact() != -1) seen.push_back(wmap_get_selected_artifact());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{6, 8}));
}

TEST_F(WmapCarouselTest, WithNoArtifactLeftTheResetTurnsThirteenSlotsAndConfirmTakesNothing) {
    g_wmap_carousel_frame = 8;
    wmap_reset_artifact_carousel();
    // A slot is four frames and the ring 48. With nothing to find, the reset gives up after 13
    // slots: 8 + 52 = 60, which wraps to 12.
    EXPECT_EQ(g_wmap_carousel_frame, (8 + 13 * 4) % 48);
    EXPECT_EQ(wmap_get_selected_artifact(), -1);
    for (std::int32_t slot : g_wmap_carousel_artifacts) EXPECT_EQ(slot, -1);
    g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
    // The -1 under the pointer must not be taken as a record: neither the phase nor the hand
    // changes.
    press(WMAP_BUTTON_CONFIRM);
    EXPECT_EQ(g_wmap_selected_artifact, -1);
    EXPECT_EQ(g_wmap_artifact_placement_active, 0);
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_ARTIFACTS);
    EXPECT_TRUE(saw("label -1"));
}

TEST_F(WmapCarouselTest, ASecondRightWhileTheRingTurnsIsIgnored) {
    obtain(6, 1);
    wmap_reset_artifact_carousel();
    g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
    const std::int32_t frame = g_wmap_carousel_frame, head = g_wmap_artifact_list_head;
    press(WMAP_BUTTON_RIGHT);
    // The list moves on with the press itself, while the ring needs four more frames to follow;
    // the lock is held until then.
    EXPECT_EQ(g_wmap_input_locked, 1);
    EXPECT_TRUE(saw("sound 8 143"));
    const std::int32_t turned_head = g_wmap_artifact_list_head;
    EXPECT_NE(turned_head, head);
    // These four presses only let the turn run out: frame and head move by one slot, not by five,
    // and the sound is heard once.
    for (int i = 0; i < 4; ++i) press(WMAP_BUTTON_RIGHT);
    EXPECT_EQ(g_wmap_carousel_frame, (frame + 4) % 48);
    EXPECT_EQ(g_wmap_artifact_list_head, turned_head);
    EXPECT_EQ(g_wmap_input_locked, 0);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "sound 8 143"), 1);
    // One turn back with its four frames restores both values, so left is the exact reverse of
    // right.
    press(WMAP_BUTTON_LEFT);
    for (int i = 0; i < 4; ++i) press(0);
    EXPECT_EQ(g_wmap_carousel_frame, frame);
    EXPECT_EQ(g_wmap_artifact_list_head, head);
}

TEST_F(WmapCarouselTest, ConfirmTakesTheArtifactAndMarksTheCellsItMayGoTo) {
    obtain(6, 1);
    wmap_reset_artifact_carousel();
    g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
    // An effect left on the cell, to show that taking an artifact clears it.
    g_wmap_cell_effects[3][3].mode = 2;
    press(WMAP_BUTTON_CONFIRM);
    EXPECT_EQ(g_wmap_selected_artifact, 6);
    EXPECT_EQ(g_wmap_artifact_placement_active, 1);
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_SHOW_MAP);
    EXPECT_EQ(g_wmap_cells[3][3].placement_allowed, 1);  // the first land may go anywhere plain
    EXPECT_EQ(g_wmap_cell_effects[3][3].mode, 0);
    // Record 6 has the bounds 30 and 35, so its frames are 30 to 34.
    EXPECT_EQ(g_wmap_artifact_transfer_frame, 30);
    EXPECT_EQ(g_wmap_artifact_transfer_end, 34);
    EXPECT_EQ(g_wmap_preview_travel_frame, 49);  // cursor cell 4's path, run back
    EXPECT_EQ(g_wmap_preview_travel_end, 40);
    EXPECT_TRUE(saw("queue effect 6"));
    EXPECT_TRUE(saw("mesh 0"));
}

TEST_F(WmapCarouselTest, OpeningAndClosingTheRing) {
    press(WMAP_BUTTON_BACK);  // the back button opens only with an artifact in hand
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_MAP);
    // While the party walks, the square button is ignored as well.
    g_wmap_party_moving = 1;
    press(WMAP_BUTTON_SQUARE);
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_MAP);
    g_wmap_party_moving = 0;
    press(WMAP_BUTTON_SQUARE);
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_SHOW_ARTIFACTS);
    // Opening runs the path of cursor cell 4 forward, 40 to 49; closing below starts from 49.
    EXPECT_EQ(g_wmap_preview_travel_frame, 40);
    EXPECT_EQ(g_wmap_preview_travel_end, 49);
    EXPECT_TRUE(saw("sound 4 128"));
    EXPECT_TRUE(saw("mesh 1"));
    // Set by hand: the move that would lead from SHOW_ARTIFACTS to this phase is not played here.
    g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
    press(WMAP_BUTTON_SQUARE);
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_SHOW_MAP);
    EXPECT_EQ(g_wmap_preview_travel_frame, 49);
    EXPECT_TRUE(saw("sound 24 128"));
}

// Cursor limits come from the image: one above 2 lets the cursor past the view's 3 x 3 cells, one
// below 0 puts it at -1. The ring then runs the path of the nearest cell, and the map, which did
// not scroll onto such a cell to show its land, does not scroll back from it.
TEST_F(WmapCarouselTest, ACursorOffTheCellsTakesTheNearestCellsPathAndNoFocusScroll) {
    struct Case {
        std::int32_t row, column;
        std::int32_t path;  ///< the cell whose path runs: bounds 10 k to 10 k + 9
    };
    // Row and column are each brought into 0 to 2, and the path is 3 x row + column: row 1, column
    // 4 becomes 1, 2 and gives 5, while row -1, column 2 becomes 0, 2 and gives 2.
    for (const Case c : {Case{1, 4, 5}, Case{2, 5, 8}, Case{-1, -1, 0}, Case{-1, 2, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.row << ", " << c.column);
        g_wmap_cursor_row = c.row;
        g_wmap_cursor_column = c.column;
        // The previous case leaves the phase at SHOW_MAP, where the square button would not open
        // the ring.
        g_wmap_selection_phase = WMAP_SELECTION_MAP;
        g_wmap_selected_artifact = -1;
        press(WMAP_BUTTON_SQUARE);
        ASSERT_EQ(g_wmap_selection_phase, WMAP_SELECTION_SHOW_ARTIFACTS);
        EXPECT_EQ(g_wmap_preview_travel_frame, 10 * c.path);
        EXPECT_EQ(g_wmap_preview_travel_end, 10 * c.path + 9);
        g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS;
        press(WMAP_BUTTON_SQUARE);
        ASSERT_EQ(g_wmap_selection_phase, WMAP_SELECTION_SHOW_MAP);
        EXPECT_EQ(g_wmap_preview_travel_frame, 10 * c.path + 9);
        EXPECT_EQ(g_wmap_preview_travel_end, 10 * c.path);

        // Each cell gets an offset, so a scroll taken from the nearest cell, or from another,
        // would show up as a value other than 0.
        for (auto& row : g_wmap_cell_focus_offsets)
            for (auto& pair : row) pair[0] = 30, pair[1] = -20;
        g_wmap_sequence_count = 0;
        EXPECT_EQ(wmap_begin_land_placement(0), 0);
        EXPECT_EQ(g_wmap_scroll_remaining_x, 0);
        EXPECT_EQ(g_wmap_scroll_remaining_y, 0);
        // The way there and the way back have to agree, or the map would end up shifted after a
        // placement.
        wmap_begin_cell_focus();
        EXPECT_EQ(g_wmap_scroll_remaining_x, 0) << "the focus did not scroll either";
        EXPECT_EQ(g_wmap_scroll_remaining_y, 0);
    }
}

// Starts in the middle of a placement: the phase is still the map, the placement is active, and
// the cell under the cursor accepts the land.
class WmapDropTest : public WmapCarouselTest {
protected:
    void SetUp() override {
        WmapCarouselTest::SetUp();
        g_wmap_artifact_placement_active = 1;
        g_wmap_cells[1][1].placement_allowed = 1;  // the cursor cell
    }
    // Puts the artifact in hand directly, without going through the ring.
    void carry(int artifact) {
        obtain(artifact, 1);
        g_wmap_selected_artifact = artifact;
    }
};

TEST_F(WmapDropTest, TheDropLandsThirtyFramesAfterConfirm) {
    carry(5);
    press(WMAP_BUTTON_CONFIRM);
    // The confirming press already counts as frame 1. 28 further frames make 29, with nothing
    // placed yet, and the next one is the 30th.
    EXPECT_EQ(g_wmap_artifact_placement_frame, 1);
    // While the count runs, back is the one button let through, so the drop can be called off but
    // not started twice.
    EXPECT_EQ(g_wmap_map_button_mask, WMAP_BUTTON_BACK);
    EXPECT_TRUE(saw("sound 22 128"));
    for (int i = 0; i < 28; ++i) press(0);
    EXPECT_FALSE(land(5).flags.placed);
    press(0);
    EXPECT_TRUE(land(5).flags.placed);
    EXPECT_EQ(land(5).cell, 0x11);
    EXPECT_EQ(g_wmap_focus_cell_x, 1);
    EXPECT_EQ(g_wmap_placement_preview_locked, 1);
    EXPECT_EQ(g_wmap_event_active, 1);
    EXPECT_TRUE(saw("land effect 5"));
    // From here the placement goes on in a callback, which waits for the land's effect to end.
    EXPECT_EQ(g_wmap_callback_active[0], 1);
    EXPECT_EQ(g_wmap_callbacks[0], &wmap_begin_land_placement);
}

TEST_F(WmapDropTest, BackDuringTheCountCancelsTheDrop) {
    carry(5);
    press(WMAP_BUTTON_CONFIRM);
    for (int i = 0; i < 19; ++i) press(0);
    EXPECT_EQ(g_wmap_artifact_placement_frame, 20);
    press(WMAP_BUTTON_BACK);
    EXPECT_EQ(g_wmap_artifact_placement_frame, 0);
    EXPECT_EQ(g_wmap_map_button_mask, 0xFFFFFFFFu);
    EXPECT_EQ(g_wmap_selection_phase, WMAP_SELECTION_MAP);
    // 20 + 40 frames would go well past 30, so a count that was merely paused would show.
    for (int i = 0; i < 40; ++i) press(0);
    EXPECT_FALSE(land(5).flags.placed);
    EXPECT_FALSE(saw("land effect 5"));
}

TEST_F(WmapDropTest, Artifact22RaisesLand16WithItsOwnEffect) {
    carry(22);
    press(WMAP_BUTTON_CONFIRM);
    for (int i = 0; i < 29; ++i) press(0);
    // The flag goes to record 16 and not to the artifact's own, while the effect is still chosen
    // by 22.
    EXPECT_TRUE(land(16).flags.placed);
    EXPECT_FALSE(land(22).flags.placed);
    EXPECT_TRUE(saw("land effect 22"));
}

TEST_F(WmapDropTest, AfterTheEffectThePlacementHandsTheMapBack) {
    g_wmap_sequence_count = 1;
    // Returning 1 keeps the callback installed; until the sequence count is 0 it changes nothing.
    EXPECT_EQ(wmap_begin_land_placement(0), 1);  // the land's effect still runs
    EXPECT_TRUE(calls().empty());
    g_wmap_sequence_count = 0;
    g_wmap_cell_focus_offsets[1][1][0] = 12;
    g_wmap_cell_focus_offsets[1][1][1] = -7;
    g_wmap_event_active = 1;
    EXPECT_EQ(wmap_begin_land_placement(0), 0);
    EXPECT_EQ(g_wmap_carousel_mode, WMAP_CAROUSEL_SLIDE_IN);
    // The scroll undoes the cell's focus offset, hence the opposite signs: 12 gives -12 and -7
    // gives 7.
    EXPECT_EQ(g_wmap_scroll_remaining_x, -12);
    EXPECT_EQ(g_wmap_scroll_remaining_y, 7);
    EXPECT_EQ(g_wmap_event_active, 0);
    EXPECT_TRUE(saw("tim 4302"));
    EXPECT_TRUE(saw("reset after transition"));
}

}  // namespace

namespace {

// A ring of two faces, one facing the camera and one turned away, and artifacts in two slots.
class WmapCarouselDrawTest : public WmapCarouselTest {
protected:
    // Sets up the projection and a ring without rotation at depth 1000, so that which way a face
    // looks depends only on the order of its vertices.
    void SetUp() override {
        WmapCarouselTest::SetUp();
        SetGeomOffset(160, 120);
        SetGeomScreen(512);
        g_wmap_carousel_rotation = SVECTOR{0, 0, 0, 0};
        g_wmap_carousel_translation = VECTOR{0, 0, 1000, 0};
        g_wmap_carousel_mode = WMAP_CAROUSEL_VISIBLE;
        g_wmap_carousel_vertices[0] = SVECTOR{0, 0, 0, 0};
        g_wmap_carousel_vertices[1] = SVECTOR{100, 0, 0, 0};
        g_wmap_carousel_vertices[2] = SVECTOR{0, 100, 0, 0};
        // A negative vertex index marks an unused face. Unless these are cleared, faces from
        // elsewhere would add to the counts.
        for (auto& face : g_wmap_carousel_faces) face[0] = face[1] = face[2] = -1;  // not drawn
        // The same triangle wound both ways: whichever way the camera looks, exactly one of the
        // two faces it.
        const std::int16_t front[3] = {0, 1, 2}, back[3] = {0, 2, 1};
        std::copy(front, front + 3, g_wmap_carousel_faces[0]);
        std::copy(back, back + 3, g_wmap_carousel_faces[1]);
        for (std::int32_t& slot : g_wmap_carousel_artifacts) slot = -1;
        g_wmap_carousel_artifacts[2] = 5;
        g_wmap_carousel_artifacts[9] = 7;
        for (auto& position : g_wmap_artifact_positions) position[0] = position[1] = 0;
        g_wmap_artifact_shadows_enabled = 1;
    }
    // Counts the logged packets of one depth and primitive code. The space at the end of the
    // prefix keeps a code from matching a longer one that starts with the same digits; depth 30
    // with 0x24 looks for "packet 30 36 ".
    int drawn(int depth, int code) {
        const std::string prefix = "packet " + std::to_string(depth) + " " + std::to_string(code) + " ";
        return static_cast<int>(std::count_if(calls().begin(), calls().end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(WmapCarouselDrawTest, DrawsFrontFacesArtifactsAndTheirShadows) {
    wmap_draw_artifact_carousel();
    // One of the two faces is left out as turned away. The artifacts in slots 2 and 9 give the two
    // packets at depth 11, and their shadows the two at 29.
    EXPECT_EQ(drawn(30, 0x24), 1);
    EXPECT_EQ(drawn(11, 0x66), 2);
    EXPECT_EQ(drawn(29, 0x2E), 2);
    EXPECT_TRUE(saw("page 174 29"));
    EXPECT_TRUE(saw("page 174 11"));
}

TEST_F(WmapCarouselDrawTest, WithShadowsOffTheArtifactsHaveNone) {
    g_wmap_artifact_shadows_enabled = 0;
    wmap_draw_artifact_carousel();
    EXPECT_EQ(drawn(11, 0x66), 2);
    EXPECT_EQ(drawn(29, 0x2E), 0);
}

TEST_F(WmapCarouselDrawTest, TheRingSlidesOutAndBackIn) {
    g_wmap_carousel_mode = WMAP_CAROUSEL_SLIDE_OUT;
    // One step of 6 short of 148, so a single draw takes the ring past its limit of 147.
    g_wmap_carousel_translation.vx = 142;
    wmap_draw_artifact_carousel();
    EXPECT_EQ(g_wmap_carousel_translation.vx, 148);
    calls().clear();
    wmap_draw_artifact_carousel();  // past 147: nothing more is drawn
    EXPECT_EQ(g_wmap_carousel_translation.vx, 148);
    EXPECT_TRUE(calls().empty());
    g_wmap_carousel_mode = WMAP_CAROUSEL_SLIDE_IN;
    // The way from 148 back to 100 would take eight steps at the slide-out's pace of 6; the ninth
    // call shows that the ring stops at 100.
    for (int i = 0; i < 9; ++i) wmap_draw_artifact_carousel();
    EXPECT_EQ(g_wmap_carousel_translation.vx, 100);
    EXPECT_EQ(g_wmap_carousel_mode, WMAP_CAROUSEL_VISIBLE);
    g_wmap_carousel_mode = WMAP_CAROUSEL_HIDDEN;
    // The log still holds the draws of the slide, so it is emptied before checking that a hidden
    // ring draws nothing.
    calls().clear();
    wmap_draw_artifact_carousel();
    EXPECT_TRUE(calls().empty());
}

}  // namespace
