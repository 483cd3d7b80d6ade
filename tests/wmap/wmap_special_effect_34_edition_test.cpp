// How special effect 34 opens and ends in each edition: the NTSC-U program parks the cursor on
// (1, 1) for the show, puts it back and leaves the map; the Japanese one hides the map label and
// stays on the map with the cursor where the show left it.
#include <gtest/gtest.h>

#include "overlays/wmap/effects/wmap_special_effect_34.h"
#include "overlays/wmap/render/wmap_labels.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

TEST(WmapSpecialEffect34Edition, OpensAndEndsAsItsEditionDoes) {
    g_wmap_view_scroll_mode = 0;
    g_wmap_label_selection = 5;
    g_wmap_cursor_column = 2;
    g_wmap_cursor_row = 0;
    g_wmap_exit_frame = 0;
    g_wmap_event_active = 1;

    wmap_special_effect_34_step_01();
#if SOV_JP
    EXPECT_EQ(g_wmap_label_selection, -1);
    EXPECT_EQ(g_wmap_cursor_column, 2);
    EXPECT_EQ(g_wmap_cursor_row, 0);
#else
    EXPECT_EQ(g_wmap_label_selection, 5);
    EXPECT_EQ(g_wmap_cursor_column, 1);
    EXPECT_EQ(g_wmap_cursor_row, 1);
#endif

    g_wmap_cursor_column = 0;  // where the show left it
    g_wmap_cursor_row = 2;
    wmap_special_effect_34_step_07();
    EXPECT_EQ(g_wmap_event_active, 0);
#if SOV_JP
    EXPECT_EQ(g_wmap_exit_frame, 0);
    EXPECT_EQ(g_wmap_cursor_column, 0);
    EXPECT_EQ(g_wmap_cursor_row, 2);
#else
    EXPECT_EQ(g_wmap_exit_frame, 1);
    EXPECT_EQ(g_wmap_cursor_column, 2);
    EXPECT_EQ(g_wmap_cursor_row, 0);
#endif
}

}  // namespace
