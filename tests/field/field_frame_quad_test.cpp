// Sprite frame quads: item placement and mirroring, texture coordinates, pages and palettes, lift,
// footprint extents and the frame sound.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "field_package_fakes.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "main/render_buffers.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/render/field_effect_geometry.h"
#include "overlays/field/render/field_frame_quads.h"
#include "overlays/field/field_session.h"
#include "overlays/field/ui/field_workspace.h"

namespace {

// Draws one motion record (object 3, resource 4) with one part into a private arena and ordering
// table. Tests change `record` and `part` between draws, and those changes last until the next
// SetUp, so the order of steps within a test matters.
class FieldFrameQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        package_fakes::reset();
        g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
        for (FieldActorSlot& s : g_field_actor_slots) s = FieldActorSlot{};
        for (FieldObjectState& s : g_field_object_states) s = FieldObjectState{};
        for (FieldResourceEntry& e : g_field_resource_entries) e = FieldResourceEntry{};
        record = FieldMotionRecord{};
        record.source_object_index = 3;
        record.resource_index = 4;
        part = FieldObjectPart{};
        part.tint_red = part.tint_green = part.tint_blue = 128;
        // With this scale and the appearance word below, an item keeps its own size: width 16
        // spans 15 pixels from x0 to x1, and height 8 spans 7 from y0 to y2.
        part.scale_y = 64;
        part.appearance = 64u << 16;
        part.effect_flags = 1u << 20;
        // A non-zero fill makes a packet field that the renderer forgot to write visible; the
        // palette test relies on it when it expects palette 0.
        std::memset(arena, 0xCD, sizeof arena);
        std::memset(ot, 0, sizeof ot);
    }
    // The renderer returns the address behind its last packet, so the distance from the arena's
    // start gives the number of quads. Each call starts at the same address: a pointer kept from
    // an earlier draw shows the newest quad.
    POLY_FT4* draw(const std::vector<std::uint8_t>& frame, bool wide = false) {
        void* end = wide ? field_render_effect_frame16(&record, arena, ot, frame.data(), 0, &part)
                         : field_render_effect_frame8(&record, arena, ot, frame.data(), 0, &part);
        quads = static_cast<int>(static_cast<POLY_FT4*>(end) - reinterpret_cast<POLY_FT4*>(arena));
        return reinterpret_cast<POLY_FT4*>(arena);
    }
    // Builds an 8-bit frame with one item: the item count, x, y 0, u, v 0, width, height 8,
    // palette column, flags and a closing zero.
    static std::vector<std::uint8_t> sprite(int x, int u, int width, int clut = 0, int flags = 0) {
        return {1, static_cast<std::uint8_t>(x), 0, static_cast<std::uint8_t>(u), 0, static_cast<std::uint8_t>(width), 8,
                static_cast<std::uint8_t>(clut), static_cast<std::uint8_t>(flags), 0};
    }
    /// Actor 3 alone is present, showing `frame`.
    static void show_only_actor_3(const std::vector<std::uint8_t>& frame) {
        for (FieldActor& a : g_field_actors) a = FieldActor{};
        // A presence of 255 takes an actor out of the drawing and 0 puts it in, so clearing the
        // actors alone would leave them all present.
        for (FieldActor& a : g_field_actors) a.presence = 255;
        g_field_actors[3].presence = 0;
        g_field_actors[3].object_index = 3;
        // The actor holds only the address of the bytes, so the caller's vector must stay alive
        // and unchanged until the drawing is done.
        g_field_actors[3].frame_data = reinterpret_cast<std::uintptr_t>(frame.data());
    }
    FieldMotionRecord record;
    FieldObjectPart part;
    alignas(8) std::uint8_t arena[4096];
    OT_TYPE ot[4096];
    int quads = 0;
};

// Screen x 160 is the origin. Unmirrored, x 4 and width 16 give 4 to 4 + 15 = 19. Mirrored, the
// left edge is -(4 + 16) = -20 and the right one -20 + 15 = -5, while u runs from 25 down to 10.
TEST_F(FieldFrameQuadTest, MirroredItemsArePlacedFromTheRightAndTheirUSwapped) {
    POLY_FT4* q = draw(sprite(4, 10, 16));
    ASSERT_EQ(quads, 1);
    EXPECT_EQ(q->x0 - 160, 4);
    EXPECT_EQ(q->x1 - 160, 19);
    EXPECT_EQ(q->y2 - q->y0, 7);
    EXPECT_EQ(q->u0, 10);
    EXPECT_EQ(q->u1, 25);

    record.facing_or_reward_kind = 0x80;
    q = draw(sprite(4, 10, 16));
    EXPECT_EQ(q->x0 - 160, -20);
    EXPECT_EQ(q->x1 - 160, -5);
    EXPECT_EQ(q->u0, 25);
    EXPECT_EQ(q->u1, 10);

    // The mirror bit is still set, so the item's last column goes to u0. That field is one byte,
    // and 256 would wrap to 0 without the limit.
    q = draw(sprite(0, 200, 57));
    EXPECT_EQ(q->u0, 255) << "200 + 57 - 1 = 256 is taken as 255";
}

TEST_F(FieldFrameQuadTest, MirroredFootprintPointsSwapPairs) {
    // The flag byte sits between the x and the y of the last point, so the points are (1, 2), (5,
    // 6), (7, 8) and (3, 9). Mirroring negates x and swaps the first with the second and the third
    // with the fourth, which keeps left and right corners in their places.
    const std::uint8_t item[9] = {1, 2, 5, 6, 7, 8, 3, 0x22, 9};
    DVECTOR c[4];
    field_unpack_effect_quad_corners8(c, 1, item);
    const int expected[4][2] = {{-5, 6}, {-1, 2}, {-3, 9}, {-7, 8}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(c[k].vx, expected[k][0]) << k;
        EXPECT_EQ(c[k].vy, expected[k][1]) << k;
    }
}

// The upper half of the collision word fits a width and the lower half a midpoint. The 8-bit form
// matches 10 - 4 = 6 and (4 + 10) / 2 = 7, from C1 and C2; the wide form matches 4 - 4 = 0 and (4
// + 4) / 2 = 4, from C0 and C1.
TEST_F(FieldFrameQuadTest, FootprintExtentDiffersBetweenTheForms) {
    // C0.x = C1.x = 4, C2.x = 10.
    const std::vector<std::uint8_t> frame8 = {1, 4, 0, 4, 0, 10, 5, 0, 0x22, 5};
    draw(frame8);
    EXPECT_EQ(g_field_object_states[3].collision >> 16, 6u);
    EXPECT_EQ(g_field_object_states[3].collision & 0xFFFF, 7u);
    const std::vector<std::uint8_t> frame16 = {1, 4, 0, 0, 0, 4, 0, 0, 0x22, 0, 10, 0, 5, 0, 0, 0, 5, 0};
    draw(frame16, true);
    EXPECT_EQ(g_field_object_states[3].collision >> 16, 0u);
    EXPECT_EQ(g_field_object_states[3].collision & 0xFFFF, 4u);

    // The wide draw left 4 in the word, so reading 0 here proves that a frame without a footprint
    // clears it.
    draw(sprite(0, 0, 8));
    EXPECT_EQ(g_field_object_states[3].collision, 0u) << "no footprint: no collision word";
}

TEST_F(FieldFrameQuadTest, LiftMovesBetweenFrameHeights) {
    struct Case {
        int now, next, ticks, length, lift;
    };
    // The lift goes linearly from this frame's height to the next: 8 + (16 - 8) x 2 / 4 = 12, and
    // with 3 ticks 14. A length of 0 gives no lift at all instead of a division by zero.
    for (const Case c : {Case{8, 16, 2, 4, 12}, Case{8, 16, 3, 4, 14}, Case{0, 0, 3, 4, 0}, Case{8, 16, 3, 0, 0}}) {
        record.vertical_offset = static_cast<std::int8_t>(c.now);
        record.next_height = static_cast<std::uint8_t>(c.next);
        record.frame_ticks = static_cast<std::uint8_t>(c.ticks);
        record.frame_length = static_cast<std::uint8_t>(c.length);
        EXPECT_EQ(field_effect_frame_lift(&record), c.lift) << c.ticks << "/" << c.length;
    }
    // The last case left heights 8 and 16 and 3 ticks in the record, so restoring the length gives
    // lift 14 again, and the quad's top rises from 112 to 98.
    record.frame_length = 4;
    POLY_FT4* q = draw(sprite(0, 0, 8));
    EXPECT_EQ(q->y0, 112 - 14);
}

// In a PlayStation texture page word the low four bits are the column, in steps of 64, and bit 4
// selects the half of video memory from y 256 on. The item's flag `m` moves the page one column to
// the right within slot 0.
TEST_F(FieldFrameQuadTest, TexturePagesBySlot) {
    struct Case {
        std::uint32_t slot;
        int m, column;
        bool lower;
    };
    for (const Case c : {Case{0, 0, 14, false}, Case{0, 1, 15, false}, Case{1, 0, 12, false}, Case{3, 1, 11, false},
                         Case{9, 0, 15, true}, Case{12, 0, 12, true}}) {
        record.texture_slot = c.slot;
        POLY_FT4* q = draw(sprite(0, 0, 8, 0, c.m));
        EXPECT_EQ(q->tpage & 15, c.column) << "slot " << c.slot;
        EXPECT_EQ((q->tpage & 16) != 0, c.lower) << "slot " << c.slot;
    }
}

TEST_F(FieldFrameQuadTest, PalettesByMode) {
    POLY_FT4* q = draw(sprite(0, 0, 8, 11));
    // A palette word holds the row from bit 6 up and the column, in steps of 16 pixels, below it:
    // column 11 of row 504 starts at x 176.
    EXPECT_EQ(q->clut, (504 << 6) | 11);
    // 0x2C is the plain textured quad, and bit 1 adds the semi-transparency.
    EXPECT_EQ(q->code, 0x2E) << "column 11 is semi-transparent";
    q = draw(sprite(0, 0, 8, 1, 2));
    EXPECT_EQ(q->clut, (504 << 6) | 13) << "the object's own texture: column + 12";
    // The item's v is 0, so bit 7 shows that its texture coordinates were moved to the lower half
    // of the page.
    EXPECT_EQ(q->v0 & 0x80, 0x80);
    record.resource_index = 8;
    q = draw(sprite(0, 0, 8, 5));
    EXPECT_EQ(q->clut, (490 << 6) | 5);
    part.placement_flags = 3u << 12;
    q = draw(sprite(0, 0, 8, 5));
    EXPECT_EQ(q->clut, 0) << "no palette: palette 0, not the arena's bytes";
    record.flags = 1u << 18;
    // The two earlier overrides are taken back first; left in place, they would choose the palette
    // instead of the flag under test.
    part.placement_flags = 0;
    record.resource_index = 4;
    q = draw(sprite(0, 0, 8, 0));
    EXPECT_EQ(q->clut, (504 << 6) | 9) << "petrified";
}

// Three draws of one frame: the first has status 0 and tick 0 and plays, the second has status 1,
// the third status 0 but tick 1. Only the first counts as the frame's beginning, so the log holds
// one entry.
TEST_F(FieldFrameQuadTest, FrameSoundPlaysOnlyWhenTheFrameBegins) {
    g_field_resource_entries[4].attribute = 77;
    const std::vector<std::uint8_t> frame = {1, 0, 0, 0, 0, 0, 0, 0, 0x25, 0};
    draw(frame);
    record.frame_status = 1;
    draw(frame);
    record.frame_status = 0;
    record.frame_ticks = 1;
    draw(frame);
    int played = 0;
    for (const std::string& e : package_fakes::world().log) played += e.rfind("sound 77", 0) == 0;
    EXPECT_EQ(played, 1);
}

// The fifth argument is 1 here, where `draw` passes 0. The outline stays at the zero from SetUp
// while `contact` is 0 and is written once `contact` is 1.
TEST_F(FieldFrameQuadTest, LimitedPlacementsWriteOutlinesOnlyWhileHidden) {
    const std::vector<std::uint8_t> frame = {1, 1, 2, 3, 4, 5, 6, 7, 0x20, 8};
    field_render_effect_frame8(&record, arena, ot, frame.data(), 1, &part);
    EXPECT_EQ(g_field_object_states[3].effect_vertices[0].x, 0);
    g_field_object_states[3].contact = 1;
    field_render_effect_frame8(&record, arena, ot, frame.data(), 1, &part);
    EXPECT_NE(g_field_object_states[3].effect_vertices[0].x, 0);
}

TEST_F(FieldFrameQuadTest, ActorSpritesAreCheckedAgainstTheArenaBeforeEachQuad) {
    const std::vector<std::uint8_t> frame = sprite(4, 10, 16);
    show_only_actor_3(frame);
    auto half = std::make_unique<FieldRenderHalf>();
    // Links the entries into an empty chain, so that packets can be hooked into it at any depth.
    ClearOTagR(half->ordering_table, field_ordering_table_entries);
    std::uint8_t* end = half->primitive_arena + field_primitive_arena_bytes;
    // Room for exactly one quad: it is drawn up to the arena's end.
    half->primitive_cursor = end - sizeof(POLY_FT4);
    field_render_actor_objects(half.get());
    EXPECT_EQ(half->primitive_cursor, end);
    // Half a quad's room stops the field before anything is written.
    half->primitive_cursor = end - sizeof(POLY_FT4) / 2;
    // The death check runs its statement in a child process, so the stop does not end the test
    // program.
    EXPECT_DEATH(field_render_actor_objects(half.get()), "FIELD packet arena exhausted");
}

// The frame loop draws half 0 from the workspace's first buffer up to its second, where half 1's
// arena starts, and half 1 from there up to the top. A half 0 that has filled its arena exactly
// stands at half 1's start, and is still stopped before a quad goes into half 1's packets.
TEST_F(FieldFrameQuadTest, AFullWorkspaceHalfStopsBeforeWritingIntoTheNextHalf) {
    const std::vector<std::uint8_t> frame = sprite(4, 10, 16);
    show_only_actor_3(frame);
    auto halves = std::make_unique<FieldRenderHalf[]>(2);
    for (int h = 0; h < 2; ++h) ClearOTagR(halves[h].ordering_table, field_ordering_table_entries);
    alignas(8) static std::uint8_t area[2 * 1024];
    FieldWorkspace* w = field_workspace();
    w->primitive_buffers[0] = area;
    w->primitive_buffers[1] = area + 1024;
    w->top = area + 2048;
    // The global is saved because `halves` is freed at the end of this test and must not stay
    // reachable through it.
    FieldRenderHalf* const context = g_field_render_context;
    g_field_render_context = halves.get();
    halves[1].primitive_cursor = area + 1024;
    field_render_actor_objects(&halves[1]);
    EXPECT_EQ(halves[1].primitive_cursor, area + 1024 + sizeof(POLY_FT4)) << "half 1 draws from its start";
    halves[0].primitive_cursor = area + 1024 - sizeof(POLY_FT4);
    field_render_actor_objects(&halves[0]);
    EXPECT_EQ(halves[0].primitive_cursor, area + 1024) << "the last quad fits half 0 exactly";
    // The cursor is at area + 1024, the address from which half 1 drew without trouble above: the
    // limit depends on which half is drawn, not on the address alone.
    EXPECT_DEATH(field_render_actor_objects(&halves[0]), "FIELD packet arena exhausted");
    g_field_render_context = context;
    w->primitive_buffers[0] = w->primitive_buffers[1] = w->top = nullptr;
}

}  // namespace
