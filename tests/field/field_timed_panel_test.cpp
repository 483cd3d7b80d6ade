// The timed picture panel on fixture mode and layout tables, with the picture load, sounds and
// fades recorded, drawn into a real ordering table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "field_panel_fakes.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_timed_panel.h"

namespace {

using panel_fakes::entries;
using panel_fakes::world;

constexpr std::uint32_t k_confirm = 0x0020;

struct TileBytes {
    std::int16_t x, y;
    std::uint8_t u, v;
    std::uint16_t width, height, attributes;
};

std::uint16_t kind(int k) { return static_cast<std::uint16_t>(k << 11); }

class TimedPanel : public ::testing::Test {
protected:
    void SetUp() override {
        panel_fakes::reset();
        render = std::make_unique<FieldRenderHalf>();
        g_field_timed_panel_active = 0;
        g_pad_input = 0;
        std::memset(g_field_timed_panel_modes, 0, sizeof g_field_timed_panel_modes);
        std::memset(g_field_timed_panel_quads, 0xFF, sizeof g_field_timed_panel_quads);
        world().picture_w = 16;
        world().picture_h = 32;
    }
    void set_tile(int layout, int entry, const TileBytes& p) {
        std::uint8_t* at = g_field_timed_panel_quads + 48 * layout + 12 * entry;
        const std::uint16_t words[2] = {static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y)};
        std::memcpy(at, words, 4);
        at[4] = p.u;
        at[5] = p.v;
        std::memcpy(at + 6, &p.width, 2);
        std::memcpy(at + 8, &p.height, 2);
        std::memcpy(at + 10, &p.attributes, 2);
    }
    // One frame; the quads linked at entry 0 in drawing order.
    std::vector<const POLY_FT4*> frame(std::uint32_t pad = 0) {
        panel_fakes::clear_table(render->ordering_table, field_ordering_table_entries);
        render->primitive_cursor = render->primitive_arena;
        g_pad_input = pad;
        field_update_timed_panel(render.get());
        std::vector<const POLY_FT4*> out;
        for (const P_TAG* p : panel_fakes::packets(&render->ordering_table[0]))
            out.push_back(reinterpret_cast<const POLY_FT4*>(p));
        return out;
    }
    // Frames until the panel ends, pressing confirm on the frame whose new timer is `press_at`; the
    // frames that drew something.
    int run(int press_at = -1) {
        int drawn = 0;
        for (int guard = 0; g_field_timed_panel_active != 0 && guard < 400; ++guard) {
            const bool press = g_field_timed_panel_timer - 1 == press_at;
            if (!frame(press ? k_confirm : 0).empty()) ++drawn;
        }
        return drawn;
    }
    std::unique_ptr<FieldRenderHalf> render;
};

TEST_F(TimedPanel, AWholePictureRunsItsCourse) {
    field_start_timed_panel(5);
    EXPECT_EQ(entries("vram"), (std::vector<std::string>{"vram 4197 320 0 0 498 1"}));
    EXPECT_EQ(g_field_timed_panel_width, 16);
    EXPECT_EQ(g_field_timed_panel_height, 32);
    EXPECT_EQ(g_field_timed_panel_timer, 150);
    field_start_timed_panel(6);  // ignored while one shows
    EXPECT_EQ(g_field_timed_panel_index, 5);

    // Fading in: 3 times its size, dim and semi-transparent, leaving a fading copy.
    std::vector<const POLY_FT4*> quads = frame();
    ASSERT_EQ(quads.size(), 1u);
    const POLY_FT4& first = *quads[0];
    EXPECT_EQ(g_field_timed_panel_brightness, 4);
    EXPECT_EQ(first.code, 0x2E);
    EXPECT_EQ(first.r0, 4);
    EXPECT_EQ(first.x0, 66);
    EXPECT_EQ(first.x1, 253);
    EXPECT_EQ(first.y0, 65);
    EXPECT_EQ(first.y2, 158);
    EXPECT_EQ(first.u1, 63);
    EXPECT_EQ(first.v2, 31);
    EXPECT_EQ(first.clut, 0x7C80);
    EXPECT_EQ(first.tpage, 37);
    EXPECT_EQ(world().fade_copies.size(), 1u);

    // Lit: its own size centred on (160, 112), no copies.
    while (g_field_timed_panel_timer > 100) quads = frame();
    EXPECT_EQ(g_field_timed_panel_brightness, 128);
    EXPECT_EQ(quads[0]->x0, 128);
    EXPECT_EQ(quads[0]->x1, 191);
    EXPECT_EQ(quads[0]->y0, 96);
    EXPECT_EQ(quads[0]->y2, 127);
    const std::size_t copies = world().fade_copies.size();
    frame();
    EXPECT_EQ(world().fade_copies.size(), copies);

    EXPECT_EQ(run() + 51, 149);
    EXPECT_EQ(g_field_timed_panel_active, 0);
    EXPECT_EQ(entries("sound"), (std::vector<std::string>{"sound 280 128", "sound 281 128"}));
    EXPECT_EQ(entries("fade"), (std::vector<std::string>{"fade 128 128 128 20", "fade restore 20"}));
}

TEST_F(TimedPanel, ConfirmCutsTheHoldShortOnlyFromTimer102) {
    struct Case {
        int press_at;
        int drawn;
    };
    for (const Case c : {Case{-1, 149}, Case{80, 70 + 31}, Case{102, 48 + 31}, Case{103, 149}, Case{120, 149}}) {
        panel_fakes::reset();
        world().picture_w = 16;
        world().picture_h = 32;
        field_start_timed_panel(0);
        EXPECT_EQ(run(c.press_at), c.drawn) << c.press_at;
        EXPECT_EQ(entries("sound 281").size(), 1u) << c.press_at;
        EXPECT_EQ(entries("fade restore 20").size(), 1u) << c.press_at;
    }
}

TEST_F(TimedPanel, ModesChooseLayoutsAndSounds) {
    set_tile(1, 2, {40, 50, 8, 16, 32, 20, 0});
    struct Case {
        std::uint8_t mode;
        std::vector<std::string> sounds;
        std::size_t quads;
    };
    for (const Case& c : {Case{0x81, {"sound 282 128", "sound 283 128"}, 1}, Case{0x01, {"sound 280 128", "sound 281 128"}, 1},
                          Case{0x80, {"sound 284 128", "sound 285 128"}, 0}, Case{0x82, {"sound 286 128", "sound 287 128"}, 0},
                          Case{0x83, {}, 0}, Case{0x03, {"sound 280 128", "sound 281 128"}, 0}}) {
        panel_fakes::reset();
        g_field_timed_panel_modes[7] = c.mode;
        field_start_timed_panel(7);
        std::size_t most = 0;
        while (g_field_timed_panel_active != 0) most = std::max(most, frame().size());
        EXPECT_EQ(most, c.quads) << int{c.mode};
        EXPECT_EQ(entries("sound"), c.sounds) << int{c.mode};
    }
}

TEST_F(TimedPanel, AnIndexPastTheTableStartsNothing) {
    g_game_diagnostic_status = 0;
    field_start_timed_panel(100);
    EXPECT_EQ(g_field_timed_panel_active, 0);
    EXPECT_TRUE(world().log.empty());
    EXPECT_EQ(static_cast<std::uint16_t>(g_game_diagnostic_status), 0x8001);
}

class TimedPanelTiles : public TimedPanel {
protected:
    // Frames until the timer is down to `timer`; the last frame's quads.
    std::vector<const POLY_FT4*> at_timer(int timer) {
        std::vector<const POLY_FT4*> quads;
        while (g_field_timed_panel_active != 0 && g_field_timed_panel_timer > timer) quads = frame();
        return quads;
    }
};

TEST_F(TimedPanelTiles, ZoomsSlidesTurnsAndPulses) {
    // Layout 0: a zoom with a halved width, palette column 3, blend mode 2 and 8-bit colour;
    // a slide; a turn; a pulse forced semi-transparent.
    set_tile(0, 0, {100, 60, 0, 0, 40, 20, static_cast<std::uint16_t>(kind(0) | 0x1 | 0x30 | (2 << 9))});
    set_tile(0, 1, {10, 10, 0, 32, 30, 10, kind(1)});
    set_tile(0, 2, {200, 100, 64, 0, 20, 10, kind(2)});
    set_tile(0, 3, {20, 150, 128, 0, 16, 16, static_cast<std::uint16_t>(kind(3) | 0x100)});
    g_field_timed_panel_modes[1] = 0x80;
    field_start_timed_panel(1);

    // Timer 149, d 4, e 124.
    std::vector<const POLY_FT4*> q = frame();
    ASSERT_EQ(q.size(), 4u);
    const POLY_FT4& pulse = *q[0];  // linked last
    const POLY_FT4& spin = *q[1];
    const POLY_FT4& slide = *q[2];
    const POLY_FT4& zoom = *q[3];
    // Zoom: width 20 used, t = 124 * 20 / 128 = 19, rows grow by 20 * 124 / 128 = 19.
    EXPECT_EQ(zoom.x0, 81);
    EXPECT_EQ(zoom.x1, 138);
    EXPECT_EQ(zoom.y0, 41);
    EXPECT_EQ(zoom.y2, 98);
    EXPECT_EQ(zoom.u1, 19);
    EXPECT_EQ(zoom.clut, 0x7C83);
    EXPECT_EQ(zoom.tpage, (2 << 5) + (1 << 7) + 5);
    EXPECT_EQ(zoom.code, 0x2E);
    // Slide: coming in from the right by t = 124 * 30 / 128 = 29.
    EXPECT_EQ(slide.x0, 39);
    EXPECT_EQ(slide.x1, 68);
    EXPECT_EQ(slide.y0, 10);
    EXPECT_EQ(slide.y2, 19);
    // Pulse: colour 4 d, in place.
    EXPECT_EQ(pulse.r0, 16);
    EXPECT_EQ(pulse.x0, 20);
    EXPECT_EQ(pulse.x1, 35);
    // A turned tile is no longer an upright rectangle.
    EXPECT_NE(spin.y0, spin.y1);
    // Slides and turns leave fading copies, the others don't.
    EXPECT_EQ(world().fade_copies.size(), 2u);

    // Lit (d 128): in place, opaque unless bit 8 asks otherwise, the turn upright.
    q = at_timer(100);
    EXPECT_EQ(q[3]->x0, 100);
    EXPECT_EQ(q[3]->x1, 119);
    EXPECT_EQ(q[3]->code, 0x2C);
    EXPECT_EQ(q[2]->x0, 10);
    EXPECT_EQ(q[1]->x0, 200);
    EXPECT_EQ(q[1]->y0, 100);
    EXPECT_EQ(q[1]->x3, 220);
    EXPECT_EQ(q[1]->y3, 110);
    EXPECT_EQ(q[0]->code, 0x2E);
    EXPECT_EQ(q[0]->r0, ((2 * 128) ^ 0x7F) & 0xFF);

    // Fading out below timer 36 the slide leaves to the left: timer 20, d 80, e 48, t 11.
    q = at_timer(20);
    EXPECT_EQ(q[2]->x0, 10 - 11);
    EXPECT_EQ(q[2]->x1, 10 + 30 - 11 - 1);
}

TEST_F(TimedPanelTiles, UnusedAndUnknownTilesAreNotDrawn) {
    set_tile(2, 0, {-1, 0, 0, 0, 16, 16, 0});
    set_tile(2, 1, {10, 10, 0, 0, 16, 16, kind(5)});
    set_tile(2, 2, {10, 10, 0, 0, 16, 16, kind(4)});
    g_field_timed_panel_modes[2] = 2;
    field_start_timed_panel(2);
    const std::vector<const POLY_FT4*> q = frame();
    ASSERT_EQ(q.size(), 1u);
    // Wide zoom: t = 124 * 16 / 64 = 31.
    EXPECT_EQ(q[0]->x0, 10 - 31);
    EXPECT_EQ(q[0]->x1, 10 + 16 + 31 - 1);
}

}  // namespace
