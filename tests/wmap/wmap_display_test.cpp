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
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_render_fixtures.h"
#include "wmap_test_support.h"

namespace {

using namespace wmap_test;

// Each test starts in the map view, unscrolled, with the cursor on the middle of the 3 x 3 window
// and sprite templates that are zero but for their code. Packets are read back from
// g_wmap_frames[0], which holds those drawn since the last start_frame.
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
        // 0x64 is the plain textured sprite. Bit 1 of the code, giving 0x66, turns on blending,
        // and several tests read a fade from that bit.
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
    // A new label starts at brightness 8 and gains 8 per draw: three draws bring it to 32.
    wmap_set_map_label(5);
    EXPECT_EQ(g_wmap_label_selection, 5);
    EXPECT_EQ(g_wmap_label_sprite.r0, 8);
    for (int i = 0; i < 3; ++i) wmap_draw_map_labels();
    EXPECT_EQ(g_wmap_label_sprite.r0, 32);
    wmap_set_map_label(5);
    EXPECT_EQ(g_wmap_label_sprite.r0, 32) << "no new fade";
    EXPECT_EQ(g_wmap_outgoing_label_sprite.r0, 0);

    // The current label becomes the outgoing one and keeps its brightness, so its fade-out starts
    // from 32. While it is above 0 another land is refused, which is why 6 changes nothing below.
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

    // Four draws at 8 each take the outgoing label from 32 to 0. It no longer blocks a new land,
    // so the refusal that follows comes from the scroll mode.
    for (int i = 0; i < 4; ++i) wmap_draw_map_labels();
    EXPECT_EQ(g_wmap_outgoing_label_sprite.r0, 0);
    g_wmap_view_scroll_mode = WMAP_SCROLL_CURSOR;
    wmap_set_map_label(6);
    EXPECT_EQ(g_wmap_label_selection, -1) << "no label while the view scrolls";
}

TEST_F(WmapDisplayTest, ALandLabelIsPlacedByCursorWidthAndCell) {
    // Slot 4 is the middle of the 3 x 3 window, column 1 plus 3 times row 1, where SetUp puts the
    // cursor.
    g_wmap_label_positions[4][0] = 200;
    g_wmap_label_positions[4][1] = 30;
    g_wmap_label_width_scales[4] = 3;
    g_wmap_land_label_widths[24] = 11;
    g_wmap_land_label_cells[24] = 17;
    put_land(24, 2, 2, true);
    wmap_set_map_label(33);  // land 33 shows land 24's label
    EXPECT_EQ(g_wmap_label_selection, 24);
    // Scale 3 times width 11 is 33, and half of it, 16, goes off the x of 200 to centre the label
    // there.
    EXPECT_EQ(g_wmap_label_sprite.x0, 200 - 16);
    EXPECT_EQ(g_wmap_label_sprite.y0, 30);
    EXPECT_EQ(g_wmap_label_sprite.u0, 112);
    EXPECT_EQ(g_wmap_label_sprite.v0, 48);
    EXPECT_EQ(g_wmap_label_clut_row, 506);
    wmap_draw_map_labels();
    const auto packets = entry_packets(g_wmap_frames[0], 3);
    // A triangle that sets the texture page goes with the label, because a sprite packet carries
    // no page of its own.
    ASSERT_EQ(packets.size(), 2u);
    const auto* label = reinterpret_cast<const SPRT*>(packets[1]);
    EXPECT_EQ(label->code & 2, 2);
    // A palette word is row * 64 + x / 16: here row 506 and x 752.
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
    // Brightness rises by 8 a frame, so 128 takes 16 frames; 20 leave day 3 settled before the
    // change.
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
    // The level falls by 8 per fill: 255 - 31 * 8 = 7 is the 32nd and last, and 40 frames leave
    // room to see that no more follow.
    for (int i = 0; i < 40; ++i) {
        next_frame();
        wmap_draw_entry_fade();
        const auto packets = entry_packets(g_wmap_frames[0], 1);
        if (packets.empty()) continue;
        ASSERT_EQ(packets.size(), 2u);
        // Page word 64 selects subtractive blending (mode 2 in bits 5 and 6). An untextured fill
        // has no page word, so the triangle must reach the GPU before it. Level 255 then gives
        // black and 7 is nearly clear.
        EXPECT_EQ(reinterpret_cast<const POLY_FT3*>(packets[0])->tpage, 64) << "the blend triangle is drawn first";
        EXPECT_EQ(packets[1]->code, 0x2A);
        levels.push_back(packets[1]->r0);
    }
    ASSERT_EQ(levels.size(), 32u);
    EXPECT_EQ(levels.front(), 255);
    EXPECT_EQ(levels[1], 247);
    EXPECT_EQ(levels.back(), 7);
}

// The level moves a whole 2 each frame: from an even distance it settles on the target (254 to 0:
// 126 shrinking fills, then none), from an odd one it swings about it for good (255 to 0 ends
// 1, -1, 1, ...: a fill of colour 255 every other frame).
TEST_F(WmapDisplayTest, TheOverlayFadeStepsTwoAndSwingsAboutAnOddTarget) {
    struct Case {
        std::int32_t from, to;
        int fills;
        std::vector<int> last_colours;
        std::int32_t level;
    };
    // In the second case 255 falls to 1 in frame 127 and to -1 in frame 128, where the colour byte
    // wraps to 255. In the third, 0 climbs by 2 to 8, passes 9 to 10 and falls back to 8, so the
    // even frame 200 ends on 8.
    const Case cases[] = {{254, 0, 126, {6, 4, 2}, 0}, {255, 0, 200, {1, 255, 1, 255}, -1}, {0, 9, 200, {10, 8, 10, 8}, 8}};
    for (const Case& c : cases) {
        g_wmap_overlay_fade_level = c.from;
        g_wmap_overlay_fade_target = c.to;
        g_wmap_overlay_fade_depth = 5;
        std::vector<int> colours;
        for (int i = 0; i < 200; ++i) {
            next_frame();
            EXPECT_EQ(wmap_run_overlay_fade(0), 1);
            const auto packets = entry_packets(g_wmap_frames[0], 5);
            if (!packets.empty()) colours.push_back(packets[1]->r0);
        }
        EXPECT_EQ(static_cast<int>(colours.size()), c.fills) << c.from;
        ASSERT_GE(colours.size(), c.last_colours.size());
        EXPECT_EQ(std::vector<int>(colours.end() - static_cast<std::ptrdiff_t>(c.last_colours.size()), colours.end()),
                  c.last_colours)
            << c.from;
        EXPECT_EQ(g_wmap_overlay_fade_level, c.level) << c.from;
    }
}

TEST_F(WmapDisplayTest, ExitPanelsSpinApartOverAFill) {
    flat_camera();
    g_wmap_effect_model_c_rotation = g_wmap_effect_model_d_rotation = {};
    // With both models at the screen centre, the 3 in model b's x is added on the left side and
    // taken off on the right: the left edge lands at 3 and the right edge at 160 + 160 - 3 = 317.
    g_wmap_effect_model_c_position = g_wmap_effect_model_d_position = {160, 120, 0, 0};
    g_wmap_effect_model_b_rotation = {};
    g_wmap_effect_model_b_position = {3, 0, 0, 0};
    g_wmap_exit_panel_color = 0x201010;
    wmap_update_exit_panels();
    const auto packets = entry_packets(g_wmap_frames[0], 1);
    // The page triangle, the fill and two quads for each of the two models.
    ASSERT_EQ(packets.size(), 6u);
    EXPECT_EQ(packets[1]->r0, 16) << "the fill";
    const auto* right_d = reinterpret_cast<const POLY_FT4*>(packets[2]);
    const auto* left_c = reinterpret_cast<const POLY_FT4*>(packets[5]);
    EXPECT_EQ(left_c->x0, 3);
    EXPECT_EQ(left_c->x1, 3 + 255);
    // 293 is 256 + 32 + 5: direct 16-bit colour, additive blending and page x 5 * 64 = 320. The
    // 297 below differs only in its page column, 9, which is x 576.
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
    // Points are relative to the view's corner at (48, 48). The edges are covered: 96 still gets
    // mode 2, 112 still mode 1, and 113 gets 0. View modes 1 and 3 give 0 at a point where modes 0
    // and 2 give 2.
    const Case cases[] = {
        {100, 50, 0, 1}, {-10, 50, 0, 0}, {20, 20, 0, 2}, {20, 20, 1, 0},
        {20, 20, 3, 0},  {20, 20, 2, 2},  {96, 96, 0, 2}, {112, 16, 0, 1}, {113, 50, 0, 0},
    };
    for (const Case& c : cases) {
        g_wmap_view_mode = c.view_mode;
        EXPECT_EQ(wmap_classify_map_point(48 + c.dx, 48 + c.dy), c.mode) << c.dx << "," << c.dy << " " << c.view_mode;
    }
    g_wmap_view_mode = 0;
    // A limit of 1 lowers the same point, (68, 68) less the view's (48, 48), from mode 2 to 1.
    g_wmap_land_display_limit = 1;
    EXPECT_EQ(wmap_get_point_display_mode(68, 68, wmap_map_view_scale), 1);
}

TEST_F(WmapDisplayTest, ModeChangesPickTheirTransitions) {
    struct Step {
        std::int32_t mode;
        std::uint8_t display, transition;
    };
    // Each step starts from the mode the one before has left, so the order matters. Reaching 2
    // gives transition 3 from either 0 or 1, and falling from 2 to 1 gives 4. Mode 7 changes
    // nothing, while 5 gives display mode 2 at once: transition 2, with the scale frame already at
    // its end, 15.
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
        // 256 is the unit scale; with zero steps the quad keeps its written size, so the expected
        // corners are plain offsets.
        for (auto& row : g_wmap_land_quad_scales)
            for (WmapQuadScale& s : row) s = {256, 256, 256, 256, 256, 256, 256, 256};
        std::memset(g_wmap_land_scale_steps, 0, sizeof g_wmap_land_scale_steps);
        g_wmap_land_image_uploads[2] = WmapTextureInfo{};
        // The image lies 20 lines below its page's top at 256, and a quad's v is raised by that: 4
        // + 20 = 24.
        g_wmap_land_image_uploads[2].y = 256 + 20;
        g_wmap_land_image_uploads[2].clut[1] = 0x7777;
        g_wmap_land_image_uploads[2].tpage_x = 640;
        g_wmap_land_image_uploads[2].tpage_y = 256;
        display_ = WmapLandDisplay{};
        display_.transition = 2;
        display_.scale_frame = 15;
        // -1 differs from animation_index, which is 0, so the draw takes sequence 0 as newly
        // started.
        display_.previous_animation_index = -1;
    }
    /// A land image at the load buffer's start: sequence 0 shows frame 0 and holds; frame 0 has
    /// `count` quads in its count byte and two quads written.
    void write_image(int count, std::int16_t frame_offset = 76) {
        // The 32 sequence offsets fill bytes 0 to 63, the frame's offset is at 64, the records of
        // sequence 0 start at 68, the count byte is at 76 and the quads follow from 77. Byte 77 is
        // not aligned, so the quads go in with memcpy.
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
    // The image's first quad comes second in the list, since the packet added last stands at the
    // entry's head.
    const auto* quad = reinterpret_cast<const POLY_FT4*>(packets[1]);
    EXPECT_EQ(quad->code, 0x2E);
    // Cell (1, 1) projects to (160, 120) under the flat camera. The quad's offsets of -8 and -16
    // and its size of 16 x 8 give the corners.
    EXPECT_EQ(quad->x0, 160 - 8);
    EXPECT_EQ(quad->y0, 120 - 16);
    EXPECT_EQ(quad->x3, 160 + 8);
    EXPECT_EQ(quad->y3, 120 - 8);
    EXPECT_EQ(quad->u1, 26);
    EXPECT_EQ(quad->v0, 24);
    EXPECT_EQ(quad->clut, 0x7777);
    // 0x20 is additive blending, 0x10 the page row at y 256, and 10 the page column, 640 / 64.
    EXPECT_EQ(quad->tpage, 0x20 | 0x10 | 10);
    EXPECT_EQ(display_.frame_timer, 255);
}

TEST_F(WmapLandPictureTest, BadFramesDrawNothing) {
    struct Case {
        int count;
        std::int16_t frame_offset;
    };
    // A count of 33, a count of 0, an offset far past the image and one before its start.
    // write_image puts down the same two quads in each case, so an empty entry is due to the count
    // or offset under test.
    for (const Case c : {Case{33, 76}, Case{0, 76}, Case{2, 0x7FF0}, Case{2, -4}}) {
        next_frame();
        write_image(c.count, c.frame_offset);
        // Set back so that each case starts the sequence afresh instead of going on from the last
        // one.
        display_.previous_animation_index = -1;
        wmap_draw_land_animation(1, 1, &display_, 2);
        EXPECT_TRUE(entry_packets(g_wmap_frames[0], 46).empty()) << c.count << " at " << c.frame_offset;
    }
    // An image that ends inside its offset table.
    next_frame();
    write_image(2);
    // 40 bytes are left before the buffer's end, fewer than the 64 the sequence offsets take. This
    // must follow write_image, which points the cache at the buffer's start.
    g_wmap_land_image_cache[2].animation_data = g_wmap_load_buffer + wmap_load_buffer_bytes - 40;
    display_.previous_animation_index = -1;
    wmap_draw_land_animation(1, 1, &display_, 2);
    EXPECT_TRUE(entry_packets(g_wmap_frames[0], 46).empty());
}

// The state reset's camera (rotation (736, 0, 432), translation (8, -24, 28000), projection scale
// 0x6000) and the frame buffers' projection (offset (160, 120), distance 16,384): the map as the
// player first sees it, each land's screen z about 28,000.
class WmapLandDepthTest : public WmapDisplayTest {
protected:
    void SetUp() override {
        WmapDisplayTest::SetUp();
        g_wmap_camera_rotation = {736, 0, 432, 0};
        g_wmap_camera_translation = {8, -24, 28000, 0};
        g_wmap_effect_camera_rotation_offset = {};
        g_wmap_effect_camera_translation_offset = {};
        g_wmap_view = {0, 0, 0x6000};
        SetGeomOffset(160, 120);
        SetGeomScreen(16384);
        // Cells are emptied first, so that the lands drawn are those a test puts down with
        // place().
        for (auto& column : g_wmap_cells)
            for (WmapCell& cell : column) cell.land_id = wmap_no_land;
        for (auto& row : g_wmap_land_quad_scales)
            for (WmapQuadScale& scale : row) scale = {256, 256, 256, 256, 256, 256, 256, 256};
        // One picture for every slot, at the load buffer's start: sequence 0 holds frame 0, a
        // single 16 x 16 quad.
        image_ = g_wmap_load_buffer;
        std::memset(image_, 0, 256);
        const std::int16_t sequence = 68, frame = 76;
        std::memcpy(image_, &sequence, 2);
        std::memcpy(image_ + 64, &frame, 2);
        image_[68] = 0, image_[69] = 255;
        image_[76] = 1;
        // Palette index 0 picks the clut word that place() writes, and blending gives code 0x2E,
        // by which entry_of knows a picture.
        const WmapQuadData quad{-8, -16, 0, 0, 16, 16, 0, {}, 1, {}};
        std::memcpy(image_ + 77, &quad, sizeof quad);
    }
    /// Land `land` on cell (x, y), its picture in cache slot `slot`, shown at full size (or, with
    /// `marker`, as its marker).
    void place(std::int32_t land, std::int32_t x, std::int32_t y, std::int32_t slot, bool marker = false) {
        g_wmap_cells[x][y].land_id = land;
        g_wmap_land_image_indices[land] = 0;
        g_wmap_land_image_cache[slot] = {slot, land, 0, 0, image_};
        g_wmap_land_image_uploads[slot] = WmapTextureInfo{};
        // Each land gets a palette word of its own, so entry_of can find its packet in the table.
        g_wmap_land_image_uploads[slot].clut[0] = picture_clut(land);
        g_wmap_land_label_cells[land] = static_cast<std::int16_t>(land);
        WmapLandDisplay& display = g_wmap_land_display[land];
        display.object_id = display.resource_id = static_cast<std::int16_t>(land);
        display.display_mode = marker ? WMAP_LAND_DISPLAY_MARKER : WMAP_LAND_DISPLAY_ANIMATED;
        display.transition = marker ? WMAP_LAND_TRANSITION_MARKER : WMAP_LAND_TRANSITION_FULL;
        display.scale_frame = marker ? 0 : 15;
        display.animation_index = 0;
        display.previous_animation_index = -1;
    }
    static std::uint16_t picture_clut(std::int32_t land) { return static_cast<std::uint16_t>(0x100 + land); }
    static std::uint16_t marker_clut(std::int32_t land) {
        // The land number goes into the row bits of 0x582E, which is row 352: land 10 gives 0x80 |
        // 0x200 | 0x582E = 0x5AAE, row 362. The words stay distinct for lands 0 to 31.
        return static_cast<std::uint16_t>(((land & 7) << 6) | ((land / 8) << 9) | 0x582E);
    }
    /// The ordering-table entry holding the packet whose palette word is `clut`, -1 for none.
    static int entry_of(std::uint16_t clut, std::uint8_t code) {
        for (int entry = 0; entry < wmap_ordering_table_entries; ++entry)
            for (const P_TAG* tag : entry_packets(g_wmap_frames[0], entry)) {
                // The code tells the packet's type, so packets of other kinds are passed over
                // before the cast.
                if (tag->code != code) continue;
                const std::uint16_t found = code == 0x2E ? reinterpret_cast<const POLY_FT4*>(tag)->clut
                                                         : reinterpret_cast<const SPRT*>(tag)->clut;
                if (found == clut) return entry;
            }
        return -1;
    }
    /// Screen z / 4 of the cell point (160 x - 160, 160 y - 160, 0) under the camera, as
    /// RotTransPers returns it.
    static std::int32_t cell_otz(std::int32_t x, std::int32_t y) {
        // Loads its matrix into the GTE, so the test calls it after wmap_draw_lands; the
        // projection is the one SetUp left. Cell (1, 1) is the origin, so its z is the
        // translation's 28,000 and the result 7,000.
        SVECTOR rotation = g_wmap_camera_rotation;
        VECTOR translation = g_wmap_camera_translation;
        MATRIX camera{};
        RotMatrix(&rotation, &camera);
        TransMatrix(&camera, &translation);
        SetRotMatrix(&camera);
        SetTransMatrix(&camera);
        SVECTOR point{static_cast<short>(160 * x - 160), static_cast<short>(160 * y - 160), 0, 0};
        sdk_long sxy = 0, p = 0, flag = 0;
        return static_cast<std::int32_t>(RotTransPers(&point, &sxy, &p, &flag));
    }
    std::uint8_t* image_ = nullptr;
};

// Pictures go to entry (7,057 - z) / 4 + 46 and markers to (7,057 - z) / 4 + 47, z being the
// screen z / 4: the lands of the window spread over the entries of the party (42 to 67), and a land
// lower on the screen sorts in front of the one above it.
TEST_F(WmapLandDepthTest, LandsSortByTheirScreenDepth) {
    struct Case {
        std::int32_t limit;
        std::uint8_t code;
        std::int32_t base;
    };
    for (const Case c : {Case{2, 0x2E, 46}, Case{1, 0x66, 47}}) {
        SCOPED_TRACE(c.limit == 2 ? "pictures" : "markers");
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) place(10 + 3 * y + x, x, y, 3 * y + x, c.limit == 1);
        g_wmap_land_display_limit = c.limit;
        next_frame();
        wmap_draw_lands();
        const auto entry_at = [&](int x, int y) {
            const std::int32_t land = 10 + 3 * y + x;
            return entry_of(c.code == 0x2E ? picture_clut(land) : marker_clut(land), c.code);
        };
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                const std::int32_t otz = cell_otz(x, y);
                ASSERT_GT(otz, 6546) << x << "," << y;
                ASSERT_LT(otz, 7057) << x << "," << y;
                // Cell (1, 1) has z 7,000, so (7,057 - 7,000) / 4 = 14 puts a picture in entry 60
                // and a marker in entry 61. A larger z gives a lower entry.
                EXPECT_EQ(entry_at(x, y), (7057 - otz) / 4 + c.base) << x << "," << y;
            }
        }
        for (int x = 0; x < 3; ++x) EXPECT_LT(entry_at(x, 2), entry_at(x, 0)) << "column " << x;
    }
}

// In the spirit view a land's marker stands at its cell's entry of the position table, numbered
// x + 6y as the travellers use it, at depth 174 - y.
TEST_F(WmapLandDepthTest, OverviewMarkersTakeTheCellsPositionEntry) {
    for (int i = 0; i < wmap_cell_count; ++i)
        g_wmap_spirit_view_cell_positions[i] = {static_cast<std::int16_t>(100 + i), static_cast<std::int16_t>(50 + i)};
    place(20, 2, 0, 0, true);
    place(21, 0, 2, 1, true);
    g_wmap_view_mode = WMAP_VIEW_OVERVIEW;
    wmap_draw_lands();
    struct Case {
        std::int32_t land, cell, entry;
    };
    // Cell (0, 2) tells x + 6y from y + 6x: it is 0 + 6 * 2 = 12, where the other order would give
    // 2. Its depth is 174 - 2 = 172.
    for (const Case c : {Case{20, 2, 174}, Case{21, 12, 172}}) {
        const std::uint16_t clut = marker_clut(c.land);
        ASSERT_EQ(entry_of(clut, 0x66), c.entry) << c.land;
        for (const P_TAG* tag : entry_packets(g_wmap_frames[0], c.entry)) {
            const auto* marker = reinterpret_cast<const SPRT*>(tag);
            // Other packets can share the entry. The assertion above has made sure that the marker
            // is among them, so this loop cannot pass without checking it.
            if (tag->code != 0x66 || marker->clut != clut) continue;
            EXPECT_EQ(marker->x0, 100 + c.cell) << c.land;
            EXPECT_EQ(marker->y0, 50 + c.cell) << c.land;
        }
    }
}

// --- Placement labels -------------------------------------------------------------------------------

TEST_F(WmapDisplayTest, NineLandsAndTheRecordsRowUseAll232Values) {
    int record = 10;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) put_land(record++, x, y, false);
    set_influence(40, {1, 2, 3, 4, 5, 6, 6, 0});
    std::int32_t groups = 0;
    std::vector<std::int32_t> values(300, -7);
    // Nine cells of 24 values make 216, and the record's row of 16 follows from index 216. The ten
    // bits of 0x3FF are the nine cells and that row.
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
    // Equal starts leave the later groups empty. Group 0 spans placements 0 to 49, each naming the
    // value of its own number, so the last ten name values that were not built.
    for (int g = 2; g <= 10; ++g) g_wmap_information_group_starts[g] = 50;
    for (int p = 0; p < 50; ++p) g_wmap_information_placements[p] = {static_cast<std::uint16_t>(p), 5, 255};
    for (WmapGlyph& glyph : g_wmap_information_glyphs) glyph = {64, 0, 8, 8, 0};
    wmap_draw_information_labels();
    // Bit 0 is the cell under the cursor, bit 9 the record's row.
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
    // An x of 20 * i tells the spirits apart: the level sprite checked below at 20 * 7 + 4 is that
    // of spirit 7, the last, which heads the list.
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
        // The page triangle, then a level and an accent for each of the eight spirits.
        ASSERT_EQ(meters.size(), 1u + 16u);
        const auto* level = reinterpret_cast<const SPRT*>(meters[1]);
        const auto* accent = reinterpret_cast<const SPRT*>(meters[2]);
        EXPECT_EQ((level->code & 2) != 0, c.level_semi) << c.brightness;
        EXPECT_EQ(level->r0, c.brightness);
        EXPECT_EQ(level->x0, 20 * 7 + 4);
        // 0x682E is palette row 416, and spirit 7 takes row 423.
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

// The grid stands each cell's level at the cell's entry of the position table, numbered x + 6y:
// the target cell (2, 0) is highlighted at entry 2.
TEST_F(WmapDisplayTest, GridCellsTakeTheirPositionEntry) {
    for (SPRT& sprite : g_wmap_spirit_level_sprites) sprite = SPRT{}, sprite.code = 0x64;
    for (int i = 0; i < wmap_cell_count; ++i)
        g_wmap_spirit_level_positions[i] = {static_cast<std::int16_t>(100 + i), static_cast<std::int16_t>(50 + i)};
    // Above the blending limit of 64, so the level sprites keep code 0x64, which the loop below
    // looks for.
    g_wmap_spirit_brightness = 128;
    g_wmap_saved_view = {0, 0, wmap_map_view_scale};
    g_wmap_cursor_column = 2;
    g_wmap_cursor_row = 0;
    g_wmap_artifact_placement_active = 0;
    g_wmap_frame_count = 4;  // bit 2: the target cell is highlighted
    wmap_draw_spirit_grid(0);
    int highlights = 0;
    for (const P_TAG* tag : entry_packets(g_wmap_frames[0], 1)) {
        const auto* sprite = reinterpret_cast<const SPRT*>(tag);
        if (tag->code != 0x64 || sprite->clut != 0x6AAE) continue;
        ++highlights;
        // Entry 2 gives 100 + 2 and 50 + 2; numbering by y + 6x would give entry 12 and an x of
        // 112.
        EXPECT_EQ(sprite->x0, 102);
        EXPECT_EQ(sprite->y0, 52);
    }
    // Without this count the test would pass when no packet matched.
    EXPECT_EQ(highlights, 1);
}

}  // namespace
