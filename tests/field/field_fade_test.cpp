// The screen fade's steps and packets, the fading quads, the load bar and the draw-state reset.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/render/field_fade.h"

namespace {

// Owns one frame's ordering table and packet arena on the heap. Calling clear() between frames
// empties the table and rewinds the arena, so a packet found afterwards comes from the last draw.
struct Half {
    Half() : half(std::make_unique<FieldRenderHalf>()) { clear(); }
    void clear() {
        ClearOTagR(half->ordering_table, field_ordering_table_entries);
        half->primitive_cursor = half->primitive_arena;
    }
    // The packet at the head of an entry, or none.
    const std::uint8_t* head(int entry) const {
        const u_long tag = half->ordering_table[entry].tag;
        const auto* p = reinterpret_cast<const std::uint8_t*>(tag);
        const auto* table = reinterpret_cast<const std::uint8_t*>(half->ordering_table);
        // ClearOTagR links each entry to its neighbour, so a tag that points back into the table
        // means nothing was added there. A packet lies in the arena, outside this range.
        if (p >= table && p < table + sizeof half->ordering_table) return nullptr;
        return p;
    }
    std::unique_ptr<FieldRenderHalf> half;
};

class FieldFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fade state and the queued quads are globals and would carry over from one test to
        // the next.
        field_reset_fade_state();
        field_clear_fade_prims();
        g_field_screen_scroll = {0, 0};
    }
    // One frame: the drawn tile's colour and blend word; false when nothing was drawn.
    bool frame(std::uint8_t rgb[3], std::uint32_t* mode) {
        h.clear();
        field_update_and_render_fade(h.half.get());
        // The fade goes into entry 16 as a chain of two packets: the blend mode, then the tile its
        // tag points to. The order matters, because a semi-transparent tile is blended with the
        // mode set before it.
        const std::uint8_t* first = h.head(16);
        if (!first) return false;
        const auto* dr = reinterpret_cast<const DR_TPAGE*>(first);
        *mode = static_cast<std::uint32_t>(dr->code[0]);
        const auto* tile = reinterpret_cast<const TILE*>(dr->tag);
        rgb[0] = tile->r0, rgb[1] = tile->g0, rgb[2] = tile->b0;
        // 0x60 is the plain tile command and 0x02 its semi-transparency bit.
        EXPECT_EQ(tile->code, 0x62);
        EXPECT_EQ(tile->x0, 0);
        EXPECT_EQ(tile->w, 320);
        EXPECT_EQ(tile->h, 240);
        return true;
    }
    Half h;
};

TEST_F(FieldFadeTest, TheDefaultDimSettlesAt192InFiveFrames) {
    g_field_fade_current = {256, 256, 256, 0};
    field_set_default_fade_target();
    // Each frame moves by the remaining distance / the remaining steps, rounded down: 64 / 5 = 12
    // gives 244, then 52 / 4 = 13 gives 231, and so on to 192. Dividing anew each time lands on
    // the target exactly, and the level then holds.
    const std::int16_t want[] = {244, 231, 218, 205, 192, 192, 192};
    for (std::int16_t level : want) {
        std::uint8_t rgb[3];
        std::uint32_t mode = 0;
        ASSERT_TRUE(frame(rgb, &mode));
        EXPECT_EQ(g_field_fade_current.red, level);
        EXPECT_EQ(rgb[0], 255 - level);
        EXPECT_EQ(mode, 0xE1000045u);
    }
}

// Red above 256 selects additive blending (0x20 in the mode word), otherwise subtractive (0x40),
// for all three channels. Adding uses value - 257 as a byte: 300 gives 43, and 256 wraps to 255.
// Subtracting uses 255 - value, held at 0: 208 gives 47 and 256 gives 0.
TEST_F(FieldFadeTest, TileColourAndBlendFollowTheRedChannel) {
    struct Case {
        std::int16_t r, g, b;
        std::uint8_t want[3];
        std::uint32_t mode;
    } const cases[] = {
        {300, 256, 256, {43, 255, 255}, 0xE1000025},
        {208, 256, 256, {47, 0, 0}, 0xE1000045},
        {257, 300, 512, {0, 43, 255}, 0xE1000025},
        {0, 0, 0, {255, 255, 255}, 0xE1000045},
    };
    for (const Case& c : cases) {
        field_set_fade_target(c.r, c.g, c.b, 0);  // taken over on the next frame
        std::uint8_t rgb[3];
        std::uint32_t mode = 0;
        ASSERT_TRUE(frame(rgb, &mode)) << c.r;
        EXPECT_EQ(rgb[0], c.want[0]) << c.r;
        EXPECT_EQ(rgb[1], c.want[1]) << c.r;
        EXPECT_EQ(rgb[2], c.want[2]) << c.r;
        EXPECT_EQ(mode, c.mode) << c.r;
        // Tile and blend mode are taken from the arena together as one primitive.
        EXPECT_EQ(h.half->primitive_cursor - h.half->primitive_arena, static_cast<long>(sizeof(ScreenFadePrimitive)));
    }
    // 256 is the neutral level in each channel.
    field_set_fade_target(256, 256, 256, 0);
    std::uint8_t rgb[3];
    std::uint32_t mode = 0;
    EXPECT_FALSE(frame(rgb, &mode)) << "the neutral colour draws nothing";
    EXPECT_EQ(h.half->primitive_cursor, h.half->primitive_arena);
}

TEST_F(FieldFadeTest, RestoreGoesBackToTheLastFullySetColour) {
    // This call also records its colour for a later restore. A restore without a duration takes 5
    // frames.
    field_set_fade_target(0, 0, 0, 30);
    field_restore_fade_target();
    EXPECT_EQ(g_field_fade_target.red, 0);
    EXPECT_EQ(g_field_fade_target.steps_remaining, 5);
    field_set_fade_target(256, 256, 256, 30);
    // Changes the target but not the recorded colour, so the restore below returns to 256, not
    // 128.
    field_set_fade_target_only(128, 128, 128, 10);
    field_restore_fade_target_with_duration(7);
    EXPECT_EQ(g_field_fade_target.red, 256);
    EXPECT_EQ(g_field_fade_target.steps_remaining, 7);
    field_set_cd_error_fade_target();
    EXPECT_EQ(g_field_fade_target.red, 208);
    EXPECT_EQ(g_field_fade_target.green, 256);
    EXPECT_EQ(g_field_fade_restore_color.red, 256) << "the error dim keeps the restore colour";
}

// Green differs from red so that a test can tell whether the quad was turned grey. The
// semi-transparency bit is left off for the fade code to set.
POLY_FT4 quad(std::uint8_t red) {
    POLY_FT4 q{};
    SetPolyFT4(&q);
    q.r0 = red;
    q.g0 = 90;
    q.x0 = 10;
    return q;
}

TEST_F(FieldFadeTest, AQueuedQuadDimsBy16AFrameAndIsFreeAtZero) {
    const POLY_FT4 q = quad(40);
    field_add_fade_prim(&q, 300);
    // Added to the queue's own copy at each draw: 10 + 3 * 2 = 16 after three frames.
    g_field_screen_scroll = {2, -1};
    // 40 loses 16 a frame, and 8 - 16 is held at 0. The quad is still drawn once at 0, and only
    // then is its place free.
    for (std::uint8_t level : {24, 8, 0}) {
        h.clear();
        field_draw_fade_prims(h.half.get());
        const auto* drawn = reinterpret_cast<const POLY_FT4*>(h.head(300));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->r0, level);
        EXPECT_EQ(drawn->g0, level) << "grey";
        EXPECT_EQ(drawn->code & 2, 2) << "semi-transparent";
    }
    EXPECT_EQ(g_field_fade_prims[0].x0, 16) << "moved with the scroll each frame";
    h.clear();
    field_draw_fade_prims(h.half.get());
    EXPECT_EQ(h.head(300), nullptr);
}

TEST_F(FieldFadeTest, AFullQueueDropsTheNextQuad) {
    // 256 quads fill the queue. The late one is dropped, not swapped for an older one, and its own
    // entry 21 makes that visible.
    for (int i = 0; i < 256; ++i) {
        const POLY_FT4 q = quad(200);
        field_add_fade_prim(&q, 20);
    }
    const POLY_FT4 late = quad(250);
    field_add_fade_prim(&late, 21);
    field_draw_fade_prims(h.half.get());
    EXPECT_EQ(h.head(21), nullptr);
    // 200 - 16 is still above 0, so all 256 queued quads reach the arena.
    EXPECT_EQ(h.half->primitive_cursor - h.half->primitive_arena, static_cast<long>(256 * sizeof(POLY_FT4)));
}

TEST_F(FieldFadeTest, FadePacketsWithoutRoomStopTheField) {
    std::uint8_t* end = h.half->primitive_arena + field_primitive_arena_bytes;
    // Two queued quads and room for one and a half (on the packets' 8-byte steps).
    for (int i = 0; i < 2; ++i) {
        const POLY_FT4 q = quad(200);
        field_add_fade_prim(&q, 20);
    }
    // Rounding down to 8 bytes keeps the cursor aligned: the first quad fits and the second does
    // not.
    h.half->primitive_cursor = end - (sizeof(POLY_FT4) * 3 / 2 & ~std::size_t{7});
    // EXPECT_DEATH runs the call in a child process, so the queue here still holds both quads and
    // has to be cleared before the next case.
    EXPECT_DEATH(field_draw_fade_prims(h.half.get()), "FIELD packet arena exhausted");
    // A fade colour: room for its tile but not its blend mode.
    field_clear_fade_prims();
    g_field_fade_current = {100, 100, 300, 0};
    // Equal to the current colour, so the fade stays off neutral and has something to draw.
    g_field_fade_target = {100, 100, 300, 0};
    h.half->primitive_cursor = end - sizeof(TILE);
    EXPECT_DEATH(field_update_and_render_fade(h.half.get()), "FIELD packet arena exhausted");
    // The unchanged colour draws nothing and needs no room.
    g_field_fade_target = {256, 256, 256, 0};
    // A full arena is no error in itself; only asking for a packet is.
    h.half->primitive_cursor = end;
    field_update_and_render_fade(h.half.get());
    EXPECT_EQ(h.half->primitive_cursor, end);
}

// The length is load / 4 rounded down, so 1023 gives 255 and 767 gives 191. The colour has red in
// its low byte: red for the highest load, yellow for 512 and 767, grey for none.
TEST(FieldLoadBarTest, TheLoadPicksTheColourAndLength) {
    struct Case {
        std::int32_t load;
        std::uint32_t colour;
        std::int16_t length;
    } const cases[] = {{1023, 0x000080, 255}, {767, 0x008080, 191}, {512, 0x008080, 128}, {0, 0x808080, 0}};
    Half h;
    for (const Case& c : cases) {
        h.clear();
        std::uint8_t* end = field_draw_load_bar(h.half.get(), c.load);
        // The result points just past the one packet written.
        EXPECT_EQ(end, h.half->primitive_arena + sizeof(FieldBarLine));
        const auto* line = reinterpret_cast<const FieldBarLine*>(h.head(0));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->rgbc, 0x40000000u | c.colour) << c.load;
        // The length counts the words after the tag: command with colour, start point, end point.
        EXPECT_EQ(line->len, 3u);
        EXPECT_EQ(line->x0, 0);
        EXPECT_EQ(line->y0, 16);
        EXPECT_EQ(line->x1, c.length) << c.load;
        EXPECT_EQ(line->y1, 16);
    }
}

TEST(FieldDrawStateTest, TheResetFreesLiveEffectsAtOnceAndNeutralisesTheRest) {
    // Every effect is live and owned by slot 50. Retiring them the usual way would touch that
    // slot's counters, so the non-zero values below would give it away.
    for (FieldMotionRecord& r : g_field_effect_records) r.state = 3, r.owner_slot = 50;
    g_field_actor_slots[50].active_counts[0][0] = 7;
    g_field_actor_slots[50].track_counters[0][0] = 9;
    g_field_camera_offset_x = g_field_camera_offset_y = g_field_camera_offset_z = 12;
    g_field_color_scale[0] = 128;
    g_field_color_scale_active = 1;
    g_field_next_path_group = 17;
    field_reset_draw_state();
    // 255 marks a free record.
    for (const FieldMotionRecord& r : g_field_effect_records) ASSERT_EQ(r.state, 255);
    EXPECT_EQ(g_field_actor_slots[50].active_counts[0][0], 7) << "no retirement counts";
    EXPECT_EQ(g_field_actor_slots[50].track_counters[0][0], 9) << "no follow-up spawns";
    // The OR is 0 only when all three offsets are.
    EXPECT_EQ(g_field_camera_offset_x | g_field_camera_offset_y | g_field_camera_offset_z, 0);
    // 256 is the neutral scale, so the 128 set above is gone along with its active flag.
    EXPECT_EQ(g_field_color_scale[0], 256);
    EXPECT_EQ(g_field_color_scale_active, 0);
    EXPECT_EQ(g_field_next_path_group, 0);
}

}  // namespace
