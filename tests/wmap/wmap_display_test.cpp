// The map's labels and status panel, the screen fades, the land display and the spirit overlays'
// placement labels, on synthetic tables and land images written into the load buffer.
#include <cstring>
#include <vector>

#include "libgte.h"
#include "overlays/wmap/render/wmap_labels.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_spirit_overlays.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"

namespace {

using namespace wmap_test;

class WmapDisplayTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        start_frame();
        g_wmap_view = {0, 0, wmap_map_view_scale};
        g_wmap_view_mode = WMAP_VIEW_MAP;
        g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
        g_wmap_cursor_column = g_wmap_cursor_row = 1;
        g_wmap_status_panel_mode = 0;
        g_wmap_auxiliary_labels_hidden = 1;
        g_wmap_land_label_template = SPRT{};
        g_wmap_land_label_template.code = 0x64;
        g_wmap_day_icon_template = g_wmap_day_name_template = g_wmap_land_label_template;
        wmap_init_label_sprites();
    }
    void TearDown() override {
        g_wmap_current_frame = nullptr;
        WmapTest::TearDown();
    }
    void next_frame() { start_frame(); }
};

// --- Labels and the status panel -----------------------------------------------------------------

TEST_F(WmapDisplayTest, TheSameLandTwiceStartsNoFadeAndAnOutgoingLabelBlocksAllButHiding) {
    wmap_set_map_label(5);
    EXPECT_EQ(g_wmap_label_selection, 5);
    EXPECT_EQ(g_wmap_label_sprite.r0, 8);
    for (int i = 0; i < 3; ++i) wmap_draw_map_labels();
    EXPECT_EQ(g_wmap_label_sprite.r0, 32);
    wmap_set_map_label(5);
    EXPECT_EQ(g_wmap_label_sprite.r0, 32) << "no new fade";
    EXPECT_EQ(g_wmap_outgoing_label_sprite.r0, 0);

    wmap_set_map_label(70);
    EXPECT_EQ(g_wmap_label_selection, 70);
    EXPECT_EQ(g_wmap_outgoing_label_selection, 5);
    EXPECT_EQ(g_wmap_outgoing_label_sprite.r0, 32);
    EXPECT_EQ(g_wmap_label_texture_page, 45);
    wmap_set_map_label(6);
    EXPECT_EQ(g_wmap_label_selection, 70) << "the outgoing label still fades";
    wmap_set_map_label(-1);
    EXPECT_EQ(g_wmap_label_selection, -1);
    EXPECT_EQ(g_wmap_label_sprite.r0, 0);

    for (int i = 0; i < 4; ++i) wmap_draw_map_labels();
    EXPECT_EQ(g_wmap_outgoing_label_sprite.r0, 0);
    g_wmap_view_scroll_mode = WMAP_SCROLL_CURSOR;
    wmap_set_map_label(6);
    EXPECT_EQ(g_wmap_label_selection, -1) << "no label while the view scrolls";
}

TEST_F(WmapDisplayTest, ALandLabelIsPlacedByCursorWidthAndCell) {
    g_wmap_label_positions[4][0] = 200;
    g_wmap_label_positions[4][1] = 30;
    g_wmap_label_width_scales[4] = 3;
    g_wmap_land_label_widths[24] = 11;
    g_wmap_land_label_cells[24] = 17;
    put_land(24, 2, 2, true);
    wmap_set_map_label(33);  // land 33 shows land 24's label
    EXPECT_EQ(g_wmap_label_selection, 24);
    EXPECT_EQ(g_wmap_label_sprite.x0, 200 - 16);
    EXPECT_EQ(g_wmap_label_sprite.y0, 30);
    EXPECT_EQ(g_wmap_label_sprite.u0, 112);
    EXPECT_EQ(g_wmap_label_sprite.v0, 48);
    EXPECT_EQ(g_wmap_label_clut_row, 506);
    wmap_draw_map_labels();
    const auto packets = entry_packets(g_wmap_frames[0], 3);
    ASSERT_EQ(packets.size(), 2u);
    const auto* label = reinterpret_cast<const SPRT*>(packets[1]);
    EXPECT_EQ(label->code & 2, 2);
    EXPECT_EQ(label->clut, 64 * 506 + 47);
    EXPECT_EQ(reinterpret_cast<const POLY_FT3*>(packets[0])->tpage, 43);
}

TEST_F(WmapDisplayTest, ADayChangeCrossFadesIconAndNameOverSixteenFrames) {
    g_wmap_travel_day = 3;
    wmap_draw_status_panel();
    EXPECT_EQ(g_wmap_status_panel_day, 3);
    EXPECT_EQ(g_wmap_day_icon_sprite.u0, 56);
    EXPECT_EQ(g_wmap_day_icon_sprite.v0, 70);
    EXPECT_EQ(g_wmap_day_name_sprite.v0, 96);
    for (int i = 0; i < 20; ++i) next_frame(), wmap_draw_status_panel();
    EXPECT_EQ(g_wmap_day_icon_sprite.r0, 128);

    g_wmap_travel_day = 4;
    int fading_frames = 0, rising_frames = 0;
    for (int i = 0; i < 20; ++i) {
        next_frame();
        wmap_draw_status_panel();
        fading_frames += g_wmap_outgoing_day_icon_sprite.r0 > 0;
        rising_frames += g_wmap_day_icon_sprite.code & 2 ? 1 : 0;
    }
    EXPECT_EQ(rising_frames, 16);
    EXPECT_EQ(fading_frames, 15) << "128 falls by 8: 16 frames drawn, the last leaves 0";
    EXPECT_EQ(g_wmap_day_icon_sprite.u0, 8);
    g_wmap_status_panel_mode = wmap_status_panel_hidden;
    next_frame();
    wmap_draw_status_panel();
    EXPECT_TRUE(entry_packets(g_wmap_frames[0], 7).empty());
}

// --- Screen fades ---------------------------------------------------------------------------------

TEST_F(WmapDisplayTest, TheEntryFadeFillsAtLevels255DownTo7) {
    g_wmap_entry_fade_level = 255;
    std::vector<int> levels;
    for (int i = 0; i < 40; ++i) {
        next_frame();
        wmap_draw_entry_fade();
        const auto packets = entry_packets(g_wmap_frames[0], 1);
        if (packets.empty()) continue;
        ASSERT_EQ(packets.size(), 2u);
        EXPECT_EQ(reinterpret_cast<const POLY_FT3*>(packets[0])->tpage, 64) << "the blend triangle is drawn first";
        EXPECT_EQ(packets[1]->code, 0x2A);
        levels.push_back(packets[1]->r0);
    }
    ASSERT_EQ(levels.size(), 32u);
    EXPECT_EQ(levels.front(), 255);
    EXPECT_EQ(levels[1], 247);
    EXPECT_EQ(levels.back(), 7);
}

TEST_F(WmapDisplayTest, TheOverlayFadeStopsAtItsTarget) {
    struct Case {
        std::int32_t from, to;
        int fills;
        int last_colour;
    };
    for (const Case c : {Case{254, 0, 126, 2}, Case{255, 0, 127, 1}, Case{0, 9, 200, 9}}) {
        g_wmap_overlay_fade_level = c.from;
        g_wmap_overlay_fade_target = c.to;
        g_wmap_overlay_fade_depth = 5;
        int fills = 0, last = -1;
        for (int i = 0; i < 200; ++i) {
            next_frame();
            EXPECT_EQ(wmap_run_overlay_fade(0), 1);
            const auto packets = entry_packets(g_wmap_frames[0], 5);
            if (packets.empty()) continue;
            ++fills;
            last = packets[1]->r0;
        }
        EXPECT_EQ(fills, c.fills) << c.from;
        EXPECT_EQ(last, c.last_colour) << c.from;
        EXPECT_EQ(g_wmap_overlay_fade_level, c.to);
    }
}

TEST_F(WmapDisplayTest, ExitPanelsSpinApartOverAFill) {
    flat_camera();
    g_wmap_effect_model_c_rotation = g_wmap_effect_model_d_rotation = {};
    g_wmap_effect_model_c_position = g_wmap_effect_model_d_position = {160, 120, 0, 0};
    g_wmap_effect_model_b_rotation = {};
    g_wmap_effect_model_b_position = {3, 0, 0, 0};
    g_wmap_exit_panel_color = 0x201010;
    wmap_update_exit_panels();
    const auto packets = entry_packets(g_wmap_frames[0], 1);
    ASSERT_EQ(packets.size(), 6u);
    EXPECT_EQ(packets[1]->r0, 16) << "the fill";
    const auto* right_d = reinterpret_cast<const POLY_FT4*>(packets[2]);
    const auto* left_c = reinterpret_cast<const POLY_FT4*>(packets[5]);
    EXPECT_EQ(left_c->x0, 3);
    EXPECT_EQ(left_c->x1, 3 + 255);
    EXPECT_EQ(left_c->tpage, 293);
    EXPECT_EQ(left_c->r0, 0x10);
    EXPECT_EQ(left_c->b0, 0x20);
    EXPECT_EQ(right_d->x1, 157 + 160);
    EXPECT_EQ(right_d->u1, 63);
    EXPECT_EQ(right_d->tpage, 297);
}

// --- Land display -----------------------------------------------------------------------------------

TEST_F(WmapDisplayTest, DisplayModesOfMapPoints) {
    g_wmap_view = {48, 48, wmap_map_view_scale};
    g_wmap_land_display_limit = 2;
    struct Case {
        std::int32_t dx, dy, view_mode, mode;
    };
    const Case cases[] = {
        {100, 50, 0, 1}, {-10, 50, 0, 0}, {20, 20, 0, 2}, {20, 20, 1, 0},
        {20, 20, 3, 0},  {20, 20, 2, 2},  {96, 96, 0, 2}, {112, 16, 0, 1}, {113, 50, 0, 0},
    };
    for (const Case& c : cases) {
        g_wmap_view_mode = c.view_mode;
        EXPECT_EQ(wmap_classify_map_point(48 + c.dx, 48 + c.dy), c.mode) << c.dx << "," << c.dy << " " << c.view_mode;
    }
    g_wmap_view_mode = 0;
    g_wmap_land_display_limit = 1;
    EXPECT_EQ(wmap_get_point_display_mode(68, 68, wmap_map_view_scale), 1);
}

TEST_F(WmapDisplayTest, ModeChangesPickTheirTransitions) {
    struct Step {
        std::int32_t mode;
        std::uint8_t display, transition;
    };
    const Step steps[] = {{1, 1, 1}, {2, 2, 3}, {1, 1, 4}, {2, 2, 3}, {0, 0, 0}, {2, 2, 3}, {7, 2, 3}, {5, 2, 2}};
    for (const Step& s : steps) {
        wmap_set_land_display_mode(4, s.mode);
        EXPECT_EQ(g_wmap_land_display[4].display_mode, s.display) << s.mode;
        EXPECT_EQ(g_wmap_land_display[4].transition, s.transition) << s.mode;
    }
    EXPECT_EQ(g_wmap_land_display[4].scale_frame, 15);
}

class WmapLandPictureTest : public WmapDisplayTest {
protected:
    void SetUp() override {
        WmapDisplayTest::SetUp();
        flat_camera();
        for (auto& row : g_wmap_land_quad_scales)
            for (WmapQuadScale& s : row) s = {256, 256, 256, 256, 256, 256, 256, 256};
        std::memset(g_wmap_land_scale_steps, 0, sizeof g_wmap_land_scale_steps);
        g_wmap_land_image_uploads[2] = WmapTextureInfo{};
        g_wmap_land_image_uploads[2].y = 256 + 20;
        g_wmap_land_image_uploads[2].clut[1] = 0x7777;
        g_wmap_land_image_uploads[2].tpage_x = 640;
        g_wmap_land_image_uploads[2].tpage_y = 256;
        display_ = WmapLandDisplay{};
        display_.transition = 2;
        display_.scale_frame = 15;
        display_.previous_animation_index = -1;
    }
    /// A land image at the load buffer's start: sequence 0 shows frame 0 and holds; frame 0 has
    /// `count` quads in its count byte and two quads written.
    void write_image(int count, std::int16_t frame_offset = 76) {
        std::uint8_t* data = g_wmap_load_buffer;
        std::memset(data, 0, 512);
        const std::int16_t sequence = 68;
        std::memcpy(data, &sequence, 2);
        std::memcpy(data + 64, &frame_offset, 2);
        data[68] = 0, data[69] = 255;
        data[76] = static_cast<std::uint8_t>(count);
        WmapQuadData quads[2] = {{-8, -16, 10, 4, 16, 8, 1, {}, 1, {}}, {2, 0, 30, 0, 4, 4, 0, {}, 0, {}}};
        std::memcpy(data + 77, quads, sizeof quads);
        g_wmap_land_image_cache[2].animation_data = data;
    }
    WmapLandDisplay display_{};
};

TEST_F(WmapLandPictureTest, AFrameOfQuadsIsDrawnAtTheCellPoint) {
    write_image(2);
    wmap_draw_land_animation(1, 1, &display_, 2);
    const auto packets = entry_packets(g_wmap_frames[0], 46);
    ASSERT_EQ(packets.size(), 2u);
    const auto* quad = reinterpret_cast<const POLY_FT4*>(packets[1]);
    EXPECT_EQ(quad->code, 0x2E);
    EXPECT_EQ(quad->x0, 160 - 8);
    EXPECT_EQ(quad->y0, 120 - 16);
    EXPECT_EQ(quad->x3, 160 + 8);
    EXPECT_EQ(quad->y3, 120 - 8);
    EXPECT_EQ(quad->u1, 26);
    EXPECT_EQ(quad->v0, 24);
    EXPECT_EQ(quad->clut, 0x7777);
    EXPECT_EQ(quad->tpage, 0x20 | 0x10 | 10);
    EXPECT_EQ(display_.frame_timer, 255);
}

TEST_F(WmapLandPictureTest, BadFramesDrawNothing) {
    struct Case {
        int count;
        std::int16_t frame_offset;
    };
    for (const Case c : {Case{33, 76}, Case{0, 76}, Case{2, 0x7FF0}, Case{2, -4}}) {
        next_frame();
        write_image(c.count, c.frame_offset);
        display_.previous_animation_index = -1;
        wmap_draw_land_animation(1, 1, &display_, 2);
        EXPECT_TRUE(entry_packets(g_wmap_frames[0], 46).empty()) << c.count << " at " << c.frame_offset;
    }
    // An image that ends inside its offset table.
    next_frame();
    write_image(2);
    g_wmap_land_image_cache[2].animation_data = g_wmap_load_buffer + wmap_load_buffer_bytes - 40;
    display_.previous_animation_index = -1;
    wmap_draw_land_animation(1, 1, &display_, 2);
    EXPECT_TRUE(entry_packets(g_wmap_frames[0], 46).empty());
}

// --- Placement labels -------------------------------------------------------------------------------

TEST_F(WmapDisplayTest, NineLandsAndTheRecordsRowUseAll232Values) {
    int record = 10;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) put_land(record++, x, y, false);
    set_influence(40, {1, 2, 3, 4, 5, 6, 6, 0});
    std::int32_t groups = 0;
    std::vector<std::int32_t> values(300, -7);
    EXPECT_EQ(wmap_build_placement_labels(4, 2, 2, &groups, values.data(), 40), 232);
    EXPECT_EQ(groups, 0x3FF);
    EXPECT_EQ(values[232], -7) << "nothing past the 232";
    EXPECT_EQ(values[0], 10) << "land 10's first level 0 + 10";
    EXPECT_EQ(values[216], 0) << "the record's own first spirit: its level equals its influence";
}

TEST_F(WmapDisplayTest, EmptyCellsShowTerrainAndTheLabelsDrawOnlyBuiltValues) {
    set_terrain(0, 0, 0, 2);
    g_wmap_selected_artifact = 40;
    g_wmap_buttons_held = WMAP_BUTTON_TRIANGLE;
    g_wmap_cursor_column = g_wmap_cursor_row = 0;
    for (std::int32_t& start : g_wmap_information_group_starts) start = 0;
    g_wmap_information_group_starts[1] = 50;  // group 0 asks for 50 dynamic values, 40 are built
    for (int g = 2; g <= 10; ++g) g_wmap_information_group_starts[g] = 50;
    for (int p = 0; p < 50; ++p) g_wmap_information_placements[p] = {static_cast<std::uint16_t>(p), 5, 255};
    for (WmapGlyph& glyph : g_wmap_information_glyphs) glyph = {64, 0, 8, 8, 0};
    wmap_draw_information_labels();
    EXPECT_EQ(g_wmap_information_groups, 0x201);
    EXPECT_EQ(g_wmap_information_values[0], 15);
    const auto packets = entry_packets(g_wmap_frames[0], 2);
    EXPECT_EQ(packets.size(), 1u + 24u + 16u) << "the page, then one sprite per value built";

    g_wmap_buttons_held = 0;
    next_frame();
    wmap_draw_information_labels();
    EXPECT_EQ(g_wmap_information_groups, 0);
    EXPECT_TRUE(entry_packets(g_wmap_frames[0], 2).empty());
}

// --- Spirit meters and grid ---------------------------------------------------------------------------

TEST_F(WmapDisplayTest, MetersAndGridAreSemiTransparentBelowBrightness64) {
    for (SPRT& sprite : g_wmap_spirit_level_sprites) sprite = SPRT{}, sprite.code = 0x64;
    for (SPRT& sprite : g_wmap_spirit_accent_sprites) sprite = SPRT{}, sprite.code = 0x64;
    for (int i = 0; i < wmap_spirit_count; ++i) g_wmap_spirit_sprite_templates[i] = SPRT{}, g_wmap_spirit_sprite_templates[i].x0 = static_cast<short>(20 * i);
    g_wmap_selection_phase = WMAP_SELECTION_MAP;
    g_wmap_artifact_placement_active = 0;
    g_wmap_frame_count = 8;  // bit 3: the accents pulse 8 brighter
    struct Case {
        std::int32_t brightness;
        bool level_semi;
    };
    for (const Case c : {Case{40, true}, Case{64, false}}) {
        g_wmap_spirit_brightness = c.brightness;
        next_frame();
        wmap_draw_spirit_levels();
        const auto meters = entry_packets(g_wmap_frames[0], 1);
        ASSERT_EQ(meters.size(), 1u + 16u);
        const auto* level = reinterpret_cast<const SPRT*>(meters[1]);
        const auto* accent = reinterpret_cast<const SPRT*>(meters[2]);
        EXPECT_EQ((level->code & 2) != 0, c.level_semi) << c.brightness;
        EXPECT_EQ(level->r0, c.brightness);
        EXPECT_EQ(level->x0, 20 * 7 + 4);
        EXPECT_EQ(level->clut, 0x682E + 64 * 7);
        EXPECT_EQ(accent->code & 2, 2) << "accents are always blended";
        EXPECT_EQ(accent->r0, c.brightness + 8);

        next_frame();
        wmap_draw_spirit_grid(2);
        const auto grid = entry_packets(g_wmap_frames[0], 1);
        ASSERT_EQ(grid.size(), 1u + 36u);
        for (std::size_t i = 1; i < grid.size(); ++i)
            EXPECT_EQ((grid[i]->code & 2) != 0, c.level_semi) << c.brightness;
    }
    g_wmap_spirit_brightness = 0;
    next_frame();
    wmap_draw_spirit_grid(2);
    EXPECT_TRUE(entry_packets(g_wmap_frames[0], 1).empty());
}

}  // namespace
