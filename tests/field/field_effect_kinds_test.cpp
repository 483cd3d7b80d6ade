// The effect pass and its drawn kinds on the real field code: which states draw, segment and line
// counts, the sprite item placement and palette, depth entries, the ribbon's frame flags and the
// stop when a record's packets would pass the end of the arena.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "field_effect_fixture.h"
#include "gpu/draw_labels.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/render/field_effect_kinds.h"
#include "overlays/field/ui/field_player_icons.h"

namespace {

using effect_fakes::EffectSlot;

// One render half with an empty arena and one full-size part, so the bytes written can be compared
// with exact packet sizes.
struct Pass {
    EffectSlot fx;
    std::unique_ptr<FieldRenderHalf> half = std::make_unique<FieldRenderHalf>();
    OT_TYPE* ot = nullptr;
    Pass() {
        half->primitive_cursor = half->primitive_arena;
        ClearOTagR(half->ordering_table, field_ordering_table_entries);
        // Only the tests that call the sprite function directly need this entry. The effect pass
        // is given the whole half.
        ot = &half->ordering_table[field_actor_ot_entry];
        fx.parts[0].scale_y = 64;
        fx.parts[0].appearance = 64u << 16;
    }
    FieldMotionRecord& record(int index, std::uint8_t state) {
        FieldMotionRecord& r = fx.record(index, 0, 0);
        r.state = state;
        return r;
    }
    std::size_t written(void) const { return static_cast<std::size_t>(half->primitive_cursor - half->primitive_arena); }
    // Labels are cleared first, so one found afterwards belongs to this pass. The cursor is not
    // rewound, so a second call on the same Pass would return the bytes of both.
    std::size_t draw(void) {
        sov_native_draw_labels_clear();
        field_render_effects(half.get());
        return written();
    }
};

// The command byte sits at the same place in every primitive. Its two low bits are drawing
// options, so the callers mask them off before comparing the shape.
std::uint8_t code_at(const void* packet) { return static_cast<const P_TAG*>(packet)->code; }

TEST(FieldEffectKindsTest, StatesWithoutAPictureDrawNothing) {
    for (std::uint8_t state : {7, 200, 254, 255}) {
        Pass p;
        p.record(0, state);
        EXPECT_EQ(p.draw(), 0u) << int(state);
    }
    // Drawn kinds are labelled with the record index and state.
    Pass p;
    p.fx.parts[0].effect_animation_active = 3;
    p.record(4, 251);
    ASSERT_GT(p.draw(), 0u);
    // A label is looked up by the address of its packet, and the first packet of the pass lies at
    // the start of the arena.
    const SovDrawLabel* label = sov_native_draw_label_find(p.half->primitive_arena);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, field_effect_label_kind);
    EXPECT_EQ(label->id, 4);
    EXPECT_EQ(label->detail, 251);
}

TEST(FieldEffectKindsTest, FanSegmentsClampToTwoAndStepByTheCeiling) {
    struct Case {
        std::uint8_t active;
        std::size_t segments;
    };
    // Counts outside 3 to 32 fall back to two segments, so 40 gives 2 and not 32.
    for (const Case c : {Case{1, 2}, Case{40, 2}, Case{3, 3}, Case{32, 32}}) {
        Pass p;
        p.fx.parts[0].effect_animation_active = c.active;
        p.record(0, 251);
        // Each segment takes four triangles, and one page packet closes the effect: 32 segments
        // make 128 triangles and one DR_TPAGE.
        EXPECT_EQ(p.draw(), 4 * c.segments * sizeof(POLY_G3) + sizeof(DR_TPAGE)) << int(c.active);
    }
    // Three segments step by 1366: the third's outer edge passes the full turn.
    Pass p;
    // 4096 / 3 is 1365.3, rounded up to 1366, and three such steps reach 4098. Rounding down would
    // leave a gap in the circle.
    p.fx.parts[0].effect_animation_active = 3;
    p.record(0, 251);
    p.draw();
    const auto* tri = reinterpret_cast<const POLY_G3*>(p.half->primitive_arena);
    EXPECT_EQ(code_at(tri) & ~3, 0x30);
    // An effect at the origin projects to (160, 112), the base for the screen coordinates in these
    // tests.
    EXPECT_EQ(tri[0].x1, 160);  // the centre
    EXPECT_EQ(tri[0].y1, 112);
}

TEST(FieldEffectKindsTest, BoltAndStarLineCounts) {
    struct Case {
        std::uint8_t state, active;
        std::size_t lines;
    };
    // For both kinds a count of 0 still draws one line. The bolt stops at 20 lines, so 25 gives
    // 20.
    for (const Case c : {Case{246, 0, 1}, Case{246, 25, 20}, Case{246, 5, 5}, Case{4, 0, 1}, Case{4, 1, 1}, Case{4, 6, 6}}) {
        Pass p;
        FieldMotionRecord& r = p.record(0, c.state);
        r.animation_active = c.active;
        EXPECT_EQ(p.draw(), c.lines * sizeof(LINE_F2) + sizeof(DR_TPAGE)) << int(c.state) << " " << int(c.active);
    }
    // A straight bolt to its target runs from the effect's screen point to the target's.
    Pass p;
    p.fx.slot->targets[0] = 5;
    // 40 pixels to the right of the origin, so the far end is expected at 160 + 40 = 200.
    g_field_actors[5].x = 40 * 256;
    FieldMotionRecord& r = p.record(0, 246);
    r.color_position = 1u << 24;
    p.draw();
    const auto* line = reinterpret_cast<const LINE_F2*>(p.half->primitive_arena);
    EXPECT_EQ(line->x0, 160);
    EXPECT_EQ(line->x1, 200);
}

TEST(FieldEffectKindsTest, RingWritesNinetySixTrianglesAndThePage) {
    Pass p;
    p.fx.parts[0].behavior_flags = 1u << 22;  // additive
    FieldMotionRecord& r = p.record(0, 250);
    r.animation_active = 128;
    EXPECT_EQ(p.draw(), 96 * sizeof(POLY_G3) + sizeof(DR_TPAGE));
    // The page packet follows directly after the last triangle.
    const auto* page = reinterpret_cast<const DR_TPAGE*>(p.half->primitive_arena + 96 * sizeof(POLY_G3));
    // 0xE1 is the draw mode command. Bits 5 and 6 hold 1, which is additive blending, and the low
    // bits choose texture page 5.
    EXPECT_EQ(page->code[0], 0xE1000025u);
}

TEST(FieldEffectKindsTest, DepthEntriesClampAtBothEnds) {
    // Depth is divided by 128 to get the table entry, so 896 gives 7. 600000 would give 4687 and
    // is held at the last entry, 4095. Without the limits a packet would be linked outside the
    // table.
    EXPECT_EQ(field_effect_depth_entry(-5), 0);
    EXPECT_EQ(field_effect_depth_entry(600000), 4095);
    EXPECT_EQ(field_effect_depth_entry(128 * 7), 7);
}

// One frame of one 9-byte item.
struct Frame {
    std::uint8_t bytes[1 + 9]{};
    // The first byte is the number of items. The cast stores a negative x or y as its two's
    // complement byte, so -8 becomes 0xF8.
    Frame(int x, int y, int u, int v, int w, int h, int column, int flags) {
        bytes[0] = 1;
        const int item[9] = {x, y, u, v, w, h, column, flags, 0};
        for (int i = 0; i < 9; ++i) bytes[1 + i] = static_cast<std::uint8_t>(item[i]);
    }
};

TEST(FieldEffectKindsTest, SpriteItemsFacingLeftAreMirroredAcrossTheRecord) {
    Pass p;
    FieldMotionRecord& r = p.record(0, 0);
    r.facing_or_reward_kind = 0x80;
    Frame f(4, -8, 10, 20, 16, 8, 3, 0);
    // The function writes where it is told and returns the next free address, so one item must end
    // exactly one POLY_FT4 later.
    void* end = field_render_effect_sprite_frames(&r, p.half->primitive_arena, p.ot, f.bytes);
    const auto* q = reinterpret_cast<const POLY_FT4*>(p.half->primitive_arena);
    ASSERT_EQ(end, q + 1);
    // Mirrored, the item spans from -(4 + 16) = -20, where facing right it would start at +4. The
    // right edge is x0 + 16 - 1, and u runs from 10 + 16 - 1 = 25 down to 10.
    EXPECT_EQ(q->x0, 160 - 20);
    EXPECT_EQ(q->x1, 160 - 20 + 15);
    EXPECT_EQ(q->y0, 112 - 8);
    EXPECT_EQ(q->u0, 25);  // facing left: the u coordinates swap
    EXPECT_EQ(q->u1, 10);
    EXPECT_EQ(r.sprite_height_minus_one, 7);
    EXPECT_EQ(q->clut, GetClut(48, 490));  // column 3 of the shared row
}

TEST(FieldEffectKindsTest, SpritePalettesByMode) {
    struct Case {
        std::uint32_t placement_mode, track_flags;
        std::uint8_t selector;
        std::uint16_t clut;
    };
    // Mode 0 takes the item's column: 3 * 16 = 48. Mode 1 takes the part's selector with 16
    // palettes to a row, so 20 is the fifth one on row 491, at x 64. Mode 2 is back to the column
    // in spite of its selector of 9, and mode 3 writes 0. Track flag bit 21 overrides the column
    // with the first palette of row 491.
    const Case cases[] = {
        {0, 0, 0, GetClut(48, 490)},           {1, 0, 5, GetClut(80, 490)},  {1, 0, 20, GetClut(64, 491)},
        {2, 0, 9, GetClut(48, 490)},          {3, 0, 0, 0},                 {0, 1u << 21, 0, GetClut(0, 491)},
    };
    for (const Case& c : cases) {
        Pass p;
        p.fx.parts[0].placement_flags = c.placement_mode << 12;
        p.fx.parts[0].track_flags = c.track_flags;
        p.fx.parts[0].appearance |= static_cast<std::uint32_t>(c.selector) << 8;
        FieldMotionRecord& r = p.record(0, 0);
        Frame f(0, 0, 0, 0, 8, 8, 3, 0);
        // Filled with a pattern so that the 0 expected for mode 3 must have been written and
        // cannot be left over from empty memory.
        std::memset(p.half->primitive_arena, 0xAB, sizeof(POLY_FT4));
        field_render_effect_sprite_frames(&r, p.half->primitive_arena, p.ot, f.bytes);
        EXPECT_EQ(reinterpret_cast<const POLY_FT4*>(p.half->primitive_arena)->clut, c.clut) << c.placement_mode;
    }
}

TEST(FieldEffectKindsTest, RibbonTakesItsFrameFlagsFromTheAgeModuloTwelve) {
    std::uint8_t saved_flags[12];
    std::uint16_t saved_uv[8];
    // Both tables are shared with the rest of the program, so they are saved here and put back at
    // the end. The checks in between are EXPECTs, which do not return early and so cannot skip the
    // restore.
    std::memcpy(saved_flags, g_field_ribbon_frame_flags, sizeof saved_flags);
    std::memcpy(saved_uv, g_field_ribbon_uv_corners, sizeof saved_uv);
    std::memset(g_field_ribbon_frame_flags, 0, sizeof g_field_ribbon_frame_flags);
    g_field_ribbon_frame_flags[1] = 0x81;  // second corner set, u swapped
    const std::uint16_t uv[8] = {0x0000, 0x0010, 0x1000, 0x1010, 0x2020, 0x2030, 0x3020, 0x3030};
    std::memcpy(g_field_ribbon_uv_corners, uv, sizeof uv);

    Pass p;
    FieldMotionRecord& r = p.record(0, 6);
    // 13 modulo 12 is 1, the one entry with flags set.
    r.age = 13;
    r.animation_active = 1;
    // No page packet is added here, since a textured quad carries its own page.
    EXPECT_EQ(p.draw(), sizeof(POLY_FT4));
    const auto* q = reinterpret_cast<const POLY_FT4*>(p.half->primitive_arena);
    // The second set starts with 0x2020 and 0x2030, so u would run from 0x20 to 0x30. The swap bit
    // exchanges the two and leaves v at 0x20.
    EXPECT_EQ(q->u0, 0x30);
    EXPECT_EQ(q->u1, 0x20);
    EXPECT_EQ(q->v0, 0x20);
    EXPECT_EQ(q->clut, GetClut(80, 492));

    std::memcpy(g_field_ribbon_frame_flags, saved_flags, sizeof saved_flags);
    std::memcpy(g_field_ribbon_uv_corners, saved_uv, sizeof saved_uv);
}

TEST(FieldEffectKindsTest, TrailNeedsALivePreviousSegment) {
    Pass p;
    FieldMotionRecord& r = p.record(1, 5);
    r.work_x = 4, r.work_y = 2;
    EXPECT_EQ(p.draw(), 0u);
    Pass q;
    FieldMotionRecord& seg = q.record(1, 5);
    // State 7 draws nothing but counts as live, so the bytes measured belong to the segment alone.
    FieldMotionRecord& prev = q.record(0, 7);
    prev.x = 10 * 256;
    seg.previous_effect_index = 0;
    seg.work_x = 4;
    EXPECT_EQ(q.draw(), sizeof(POLY_F4) + sizeof(DR_TPAGE));
    const auto* quad = reinterpret_cast<const POLY_F4*>(q.half->primitive_arena);
    // The near edge lies work_x = 4 left of the segment's own place, 160 - 4. The far edge is at
    // the previous record, 160 + 10.
    EXPECT_EQ(quad->x0, 156);
    EXPECT_EQ(quad->x1, 170);
}

TEST(FieldEffectKindsTest, MarkerWithoutASourceIsAPointAtTheEffect) {
    Pass p;
    p.record(0, 252);
    EXPECT_EQ(p.draw(), sizeof(LINE_G2) + sizeof(DR_TPAGE));
    const auto* line = reinterpret_cast<const LINE_G2*>(p.half->primitive_arena);
    EXPECT_EQ(code_at(line) & ~3, 0x50);
    // With no source both ends fall on the effect itself, and the second end is black.
    EXPECT_EQ(line->x0, line->x1);
    EXPECT_EQ(line->r1, 0);
}

TEST(FieldEffectKindsDeathTest, ARecordThatWouldPassTheArenaStopsTheField) {
    Pass p;
    FieldMotionRecord& r = p.record(0, 250);
    r.animation_active = 64;
    // Room for half a ring: the stop comes before anything is written.
    p.half->primitive_cursor = p.half->primitive_arena + field_primitive_arena_bytes - 48 * sizeof(POLY_G3);
    // A ring needs 96 triangles and the space left holds 48. EXPECT_DEATH runs the call in a child
    // process, so the stop does not end the test program.
    EXPECT_DEATH(field_render_effects(p.half.get()), "FIELD packet arena exhausted");
}

}  // namespace
