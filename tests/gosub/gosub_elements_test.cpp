// The crafting screens' panels: opening and closing animation, the scroll bar and markers of the
// list window, companion portraits and the logic-block preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "gosub/gosub_fixture.h"
#include "libgpu.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

using gosub_test::GosubTest;
using gosub_test::recipes;

// Draws panels from lists built by hand, mostly without running a whole screen. list_of sets up
// the list globals, draw runs the element pass alone, and thumbs and markers then count what that
// pass linked into the ordering table, so they describe the latest draw.
class Elements : public GosubTest {
protected:
    /// A list of `rows` plain rows in an 8 x 16 window, its panels open.
    void list_of(int rows) {
        gosub_clear_elements();
        for (int i = 0; i < rows; ++i) {
            g_gosub_rows[i] = GosubListRow{};
            g_gosub_rows[i].value = 1;
            g_gosub_rows[i].text_color = GOSUB_COLOR_NORMAL;
        }
        g_gosub_row_count = rows;
        g_gosub_visible_row_count = 8;
        g_gosub_row_height = 16;
        g_gosub_window_width = 232;
        g_gosub_window_height = 132;
        // The scroll globals outlive a list: a second list_of after scrolling to 508 would
        // otherwise start its shorter list far past the end.
        g_gosub_scroll_y = g_gosub_scroll_target_y = 0;
        gosub_build_list_screen_elements(0);
        // Skips the opening animation, so the first draw already shows the finished panels.
        for (GosubElement& e : g_gosub_elements)
            if (e.state != GOSUB_ELEMENT_STATE_INACTIVE) e.state = GOSUB_ELEMENT_STATE_ACTIVE;
    }
    /// Opaque tiles of colour (0, 255, 255): the scroll thumb's heights.
    std::vector<int> thumbs(void) {
        std::vector<int> out;
        for (const P_TAG* p : packets()) {
            // The mask ignores bit 0 of the code but keeps bit 1, so semi-transparent tiles (0x62)
            // are left out.
            if ((p->code & 0xFE) != 0x60 || p->r0 != 0 || p->g0 != 255 || p->b0 != 255) continue;
            out.push_back(reinterpret_cast<const TILE*>(p)->h);
        }
        return out;
    }
    /// Scroll markers: +1 for each up marker, +100 for each down marker.
    int markers(void) {
        int n = 0;
        for (const P_TAG* p : packets()) {
            if (p->code != 0x4C) continue;
            const auto* l = reinterpret_cast<const LINE_F4*>(p);
            // A first segment running down the screen marks the up marker. The sum keeps both
            // kinds apart: 101 would mean one of each.
            n += l->y0 < l->y1 ? 1 : 100;
        }
        return n;
    }
    void draw(void) {
        // Without the clear and the rewind, packets of the previous draw would stay linked and be
        // counted again, and the cursor would not show whether this draw made any.
        ClearOTagR(render_.ordering_table, field_ordering_table_entries);
        render_.primitive_cursor = render_.primitive_arena;
        gosub_update_and_render_elements(&render_);
    }
};

TEST_F(Elements, PanelsOpenOverSevenFramesAndCloseOverEight) {
    hold(3, 1);
    const std::int32_t ids[] = {0, 254};
    // Opened directly because open would settle the panels and leave no opening frames to count.
    gosub_open_screen_sequence(nullptr, ids);
    int frames = 0;
    while (g_gosub_elements[1].state == GOSUB_ELEMENT_STATE_ENTERING && frames < 20) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 7);
    g_gosub_elements[1].state = GOSUB_ELEMENT_STATE_EXITING;
    // Closing counts this step down from 8 to 0. The element pass alone advances it, so draw is
    // enough here; the limit of 20 ends the loop if the state never changes.
    g_gosub_elements[1].transition_step = 8;
    frames = 0;
    while (g_gosub_elements[1].state == GOSUB_ELEMENT_STATE_EXITING && frames < 20) {
        draw();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(g_gosub_elements[1].transition_step, 0u);
}

TEST_F(Elements, ClosedPanelsDrawNothingMore) {
    list_of(3);
    gosub_close_elements();
    draw();
    EXPECT_EQ(render_.primitive_cursor, render_.primitive_arena);
}

TEST_F(Elements, ScrollThumbAndMarkersFollowTheList) {
    list_of(40);
    draw();
    // 8 of 40 rows are visible, and 132 * 8 / 40 is 26 after rounding down. With 8 rows the same
    // sum gives the full 132.
    EXPECT_EQ(thumbs(), std::vector<int>{26});
    EXPECT_EQ(markers(), 100);  // at the top: only the down marker
    // The lowest scroll position: 640 lines of rows less the 132 of the window, or 508.
    g_gosub_scroll_y = 40 * 16 - 132;
    draw();
    EXPECT_EQ(markers(), 1);  // at the bottom: only the up marker
    list_of(8);
    draw();
    EXPECT_EQ(thumbs(), std::vector<int>{132});
    EXPECT_EQ(markers(), 0);
}

TEST_F(Elements, TheDownMarkerPulses) {
    list_of(40);
    std::vector<int> greys;
    for (std::uint32_t t : {0u, 15u, 16u, 31u}) {
        g_frame_counter = t;
        draw();
        for (const P_TAG* p : packets())
            if (p->code == 0x4C) greys.push_back(p->r0);
    }
    // The grey falls by 60 over frames 0 to 15 and climbs back over 16 to 31. At scroll 0 the up
    // marker is absent, so each draw adds one value.
    EXPECT_EQ(greys, (std::vector<int>{172, 112, 112, 172}));
}

TEST_F(Elements, PortraitsForTheFirstFiveCompanionsInsideTheArchive) {
    // Entry 2 (a pet) lies in the archive; entry 66 (golem kind 1) points past its end.
    std::uint8_t* archive = g_gosub_portrait_archive;
    // The bad offset itself is inside the array, but the 100 bytes left after it are too few for a
    // portrait.
    const std::uint32_t good = 1024, bad = sizeof g_gosub_portrait_archive - 100;
    std::memcpy(archive + 4 * 2, &good, 4);
    std::memcpy(archive + 4 * 66, &bad, 4);
    gosub_clear_elements();
    for (int i = 0; i < 7; ++i) {
        GosubListRow& row = g_gosub_rows[i];
        row = GosubListRow{};
        row.value = GOSUB_VALUE_COMPANION;
        row.text_color = GOSUB_COLOR_NORMAL;
        row.flags = i == 1 ? 0 : GOSUB_ROW_PET;  // row 1 is a golem of kind 1
        row.detail_id = static_cast<std::int8_t>(i == 1 ? 1 : 2);
        // Static because the rows keep a pointer to it that is read after the loop.
        static const std::uint8_t name[] = "Name";
        row.name = name;
    }
    g_gosub_row_count = 7;
    g_gosub_row_height = 48;
    g_gosub_visible_row_count = 7;  // all on screen
    g_gosub_window_width = 288;
    g_gosub_window_height = 7 * 48;
    g_gosub_scroll_y = 0;
    menu_test::world().uploads.clear();
    clear_events();
    gosub_draw_item_list(&render_.ordering_table[0], render_.primitive_arena, 0, 0);
    // Rows 0, 2, 3, 4 draw portraits 0, 2, 3, 4 (two uploads each); the golem's is out of bounds.
    ASSERT_EQ(menu_test::world().uploads.size(), 8u);
    EXPECT_EQ(menu_test::world().uploads[0].x, 320);
    // The third upload belongs to row 2, yet lands at slot 2 (x 344): a portrait's place follows
    // its row, so the skipped golem leaves slot 1 unused.
    EXPECT_EQ(menu_test::world().uploads[2].x, 320 + 12 * 2);
    EXPECT_EQ(menu_test::count("text 48,288 a0 c4 Name"), 1);  // the seventh row still has its texts
    EXPECT_EQ(menu_test::count("text 48,240 a0 c4 Name"), 1);
}

TEST_F(Elements, ThePreviewOnThePickedRowMakesNoBlock) {
    put_equipment(0, 0, "Sword");
    put_equipment(1, 1, "Mail");
    // A recipe for row 0 with itself is planted on purpose: if the preview paired the picked row
    // with itself, it would find block 9 instead of 0.
    recipes().blocks[{0, 0}] = {9, 1, 1};
    recipes().blocks[{0, 1}] = {12, 0, 2};
    gosub_build_equipment_list(3);
    g_gosub_selected_rows[0] = 0;
    g_gosub_selection_count = 1;
    g_gosub_cursor_row = 0;
    std::uint8_t* start = render_.primitive_arena;
    EXPECT_EQ(gosub_draw_block_preview(&render_.ordering_table[0], start, 0, 0), start);
    EXPECT_EQ(g_gosub_block_id, 0);
    g_gosub_cursor_row = 1;
    clear_events();
    gosub_draw_block_preview(&render_.ordering_table[0], start, 0, 0);
    EXPECT_EQ(g_gosub_block_id, 12);
    EXPECT_EQ(g_gosub_block_shape, 2);
    // The preview's text is string 12 of table 5, the block's id being the string number.
    EXPECT_EQ(menu_test::count("text 76,10 a0 c4 " + gosub_test::archive_text(5, 12)), 1);
}

}  // namespace
