// The background drawing on synthetic rooms: scroll, wrap copies, row and column culling, quad
// grids, ordering-table depths and the marker overlay, read back from the packets linked into the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "field_room_fixture.h"
#include "field/field_map.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/scene/field_background.h"

namespace {

using namespace room_test;

std::vector<int> xs(const std::vector<Packet>& packets) {
    std::vector<int> out;
    for (const Packet& p : packets) out.push_back(p.x());
    std::sort(out.begin(), out.end());
    return out;
}

struct Drawn {
    std::vector<Packet> all;
    std::uint8_t arena[64 * 1024];
    Table table;
};

void draw(Room& room, Drawn& out, int mode = 1, std::int32_t camera_x = 0) {
    room.install(camera_x);
    out.table.clear();
    std::uint8_t* cursor = out.arena;
    field_draw_scene_objects(&cursor, out.table.base(), mode);
    out.all = out.table.packets();
}

TEST(FieldBackgroundTest, ObjectsScrollByTheirScaleAndFixedOnesStay) {
    // Camera 64 pixels to the right: a full-scale layer moves 64, 0x88 moves back half as far.
    struct Case {
        std::uint8_t flags, scroll;
        int mode;
        int x;
    } const cases[] = {
        {0x00, 16, 1, 64}, {0x00, 0x08, 1, 32}, {0x00, 0x88, 1, -32}, {0x02, 0x88, 1, 0},
        {0x02, 16, 1, 0},
        // The unscaled mode ignores parallax; the Japanese disc's field has no such mode.
        {0x00, 0x88, 2, SOV_JP ? -32 : 64},
    };
    for (const Case& c : cases) {
        Room room;
        room.object(c.flags, c.scroll);
        PartSpec at100;
        at100.x = 100;
        room.part(at100);
        static Drawn out;
        draw(room, out, c.mode, 64 * 256);
        const auto found = sprites(out.all);
        ASSERT_EQ(found.size(), 1u) << int(c.flags) << " " << int(c.scroll);
        EXPECT_EQ(found[0].x(), 100 + c.x) << int(c.flags) << " " << int(c.scroll);
        EXPECT_EQ(found[0].y(), 208) << "one row ending at the screen bottom";
    }
}

TEST(FieldBackgroundTest, AWrappingLayerIsCopiedLeftAndRightWhileOnScreen) {
    PartSpec strip;
    strip.cols = 16;
    strip.x = 40;
    {
        Room room;
        room.object(0x04);
        room.part(strip);
        static Drawn out;
        draw(room, out);
        // At 40, at 40 - 256 (its last three columns show) and at 40 + 256 (two columns show).
        std::vector<int> want;
        for (int c = 0; c < 16; ++c) want.push_back(40 + 16 * c);
        for (int x : {-8, 8, 24, 296, 312}) want.push_back(x);
        std::sort(want.begin(), want.end());
        EXPECT_EQ(xs(sprites(out.all)), want);
    }
    {
        Room room;
        room.object(0x14);  // a 512-pixel wrap: no copy on the right
        room.part(strip);
        static Drawn out;
        draw(room, out);
        EXPECT_EQ(sprites(out.all).size(), 16u);
    }
}

TEST(FieldBackgroundTest, RowsAboveTheScreenAreSkippedWithTheirRecords) {
    PartSpec column;
    column.rows = 20;
    column.y = -40 - 224 + 16 * 20;  // the grid's top lands at y -40
    Room room;
    room.object(0);
    room.part(column);
    static Drawn out;
    draw(room, out);
    const auto found = sprites(out.all);
    ASSERT_FALSE(found.empty());
    std::vector<int> ys;
    for (const Packet& p : found) ys.push_back(p.y());
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys.front(), -8);
    EXPECT_EQ(ys.back(), 216) << "drawing stops after the first row below 207";
    for (const Packet& p : found) EXPECT_EQ((p.word(2) >> 8) & 0xFF, static_cast<unsigned>((p.y() + 40) & 0xFF)) << "v of its row";
}

TEST(FieldBackgroundTest, ColumnsOffScreenAreSkippedAndTheRowEndsAtTheRightEdge) {
    PartSpec row;
    row.cols = 30;
    row.x = -40;
    Room room;
    room.object(0);
    room.part(row);
    static Drawn out;
    draw(room, out);
    const auto found = sprites(out.all);
    ASSERT_EQ(found.size(), 21u);  // -8 to 312
    for (const Packet& p : found) EXPECT_EQ(p.word(2) & 0xFF, static_cast<unsigned>((p.x() + 40) & 0xFF)) << p.x();
}

TEST(FieldBackgroundTest, AQuadGridWithoutTurnOrScaleGivesAxisAlignedCells) {
    PartSpec grid;
    grid.kind = 2;
    grid.cols = 2;
    grid.rows = 2;
    grid.x = 100;
    grid.y = 100 - 224 + 32;  // top at y 100 once the rows are taken off
    Room room;
    room.object(0);
    room.part(grid);
    static Drawn out;
    draw(room, out);
    const auto found = quads(out.all);
    ASSERT_EQ(found.size(), 4u);
    std::set<std::pair<int, int>> corners;
    for (const Packet& q : found) {
        corners.insert({q.x(0), q.y(0)});
        EXPECT_EQ(q.x(1) - q.x(0), 16);
        EXPECT_EQ(q.y(1), q.y(0));
        EXPECT_EQ(q.x(2), q.x(0));
        EXPECT_EQ(q.y(2) - q.y(0), 16);
        EXPECT_EQ(q.x(3) - q.x(0), 16);
        EXPECT_EQ(q.y(3) - q.y(0), 16);
        const std::uint32_t uv0 = q.word(2), uv1 = q.word(4);
        EXPECT_EQ(uv1 & 0xFF, (uv0 & 0xFF) + 15) << "u + 15 from the record's tail";
        EXPECT_EQ(uv1 >> 16, 21u) << "the record's page word";
    }
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{100, 100}, {116, 100}, {100, 116}, {116, 116}}));
}

TEST(FieldBackgroundTest, CornerDepthsPickTheOrderingTableEntries) {
    struct Case {
        std::int16_t bl, tl, br, tr;
        std::set<int> entries;
    } const cases[] = {
        {100, 100, 100, 100, {16 + 200}},
        // Rows from the top value to the bottom one: 10, 20, 30.
        {40, 10, 40, 10, {16 + 20, 16 + 40, 16 + 60}},
    };
    for (const Case& c : cases) {
        PartSpec grid;
        grid.cols = 3;
        grid.rows = 3;
        grid.y = -60;
        grid.corners[0] = c.bl, grid.corners[1] = c.tl, grid.corners[2] = c.br, grid.corners[3] = c.tr;
        Room room;
        room.object(0);
        room.part(grid);
        static Drawn out;
        draw(room, out);
        std::set<int> entries;
        for (const Packet& p : out.all) entries.insert(p.entry);
        EXPECT_EQ(entries, c.entries) << c.bl;
        EXPECT_EQ(sprites(out.all).size(), 9u);
    }
}

TEST(FieldBackgroundTest, DrawModePacketsOnlyWhereThePageChanges) {
    // Uniform words: one draw-mode packet at the chain's start; own words: one per change.
    PartSpec uniform;
    uniform.cols = 4;
    uniform.code_word = 0x7C808080;
    uniform.tpage_word = 0xE1000415;
    Room room;
    room.object(0);
    room.part(uniform);
    static Drawn out;
    draw(room, out);
    int modes = 0;
    for (const Packet& p : out.all) modes += p.len == 1;
    EXPECT_EQ(modes, 1);
    EXPECT_EQ(sprites(out.all).size(), 4u);
    for (const Packet& p : sprites(out.all)) EXPECT_EQ(p.word(0), 0x7C808080u);
}


TEST(FieldBackgroundTest, TheMarkerOverlayLinesRunToTheOffsetCorner) {
    Room room;
    FieldMarkerDef def{};
    def.x0 = 10, def.y0 = 20, def.x1 = 50, def.y1 = 20;
    def.offset_x = 5, def.offset_y = 30;
    def.label = 3;
    FieldMarker marker{};
    marker.def = &def;
    // The offset corners: (x0 + offset_x, y0 + offset_y) and (x1 + offset_x, y1 + offset_y).
    marker.x2 = 15, marker.y2 = 50, marker.x3 = 55, marker.y3 = 50;
    room.scene.markers = &marker;
    g_field_marker_overlay_enabled = 1;
    static Drawn out;
    draw(room, out);
    g_field_marker_overlay_enabled = 0;
    std::vector<const LINE_F2*> lines;
    for (const Packet& p : out.all)
        if (p.entry == 15 && p.len == 3 && (p.code() & 0xFC) == 0x40) lines.push_back(reinterpret_cast<const LINE_F2*>(p.bytes));
    ASSERT_EQ(lines.size(), 1u);
    // z is drawn at half height below the camera's y term (224 with the camera at 0).
    EXPECT_EQ(lines[0]->x0, 10);
    EXPECT_EQ(lines[0]->y0, 224 - 10);
    EXPECT_EQ(lines[0]->x1, 15);
    EXPECT_EQ(lines[0]->y1, 224 - 25);
}

// The overlay's packets come out of the frame's arena like all others, though its sizing leaves
// them out: a marker whose packets would pass the arena's end stops the field before it writes.
TEST(FieldBackgroundDeathTest, MarkersWithoutRoomInTheArenaStopTheField) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    Room room;
    FieldMarkerDef defs[2]{};
    defs[0].label = 3;
    defs[1].label = 12;
    FieldMarker markers[2]{};
    markers[0].def = &defs[0];
    markers[0].next = &markers[1];
    markers[1].def = &defs[1];
    room.scene.markers = &markers[0];
    room.install();
    auto halves = std::make_unique<FieldRenderHalf[]>(2);
    g_field_render_context = halves.get();
    g_field_marker_overlay_enabled = 1;
    // Each marker: its strip, its line, one sprite a digit and the digits' texture page.
    const std::size_t room_needed = 2 * (sizeof(LINE_F4) + sizeof(LINE_F2) + sizeof(DR_TPAGE)) + 3 * sizeof(SPRT);
    std::uint8_t* const end = halves[0].primitive_arena + field_primitive_arena_bytes;
    Table table;
    table.clear();
    std::uint8_t* cursor = end - room_needed;
    field_draw_scene_objects(&cursor, table.base(), 1);
    EXPECT_EQ(cursor, end) << "exactly the room both markers need";
    EXPECT_DEATH(
        {
            std::uint8_t* short_cursor = end - room_needed + 8;  // one 8-byte step short
            field_draw_scene_objects(&short_cursor, table.base(), 1);
        },
        "FIELD packet arena exhausted");
    g_field_marker_overlay_enabled = 0;
    g_field_render_context = nullptr;
}

}  // namespace
