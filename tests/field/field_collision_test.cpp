// The walk mesh on synthetic polygons: spans, height groups, slope heights, wall slides, markers
// and moves resolved against floors, walls, steps and the map's edges.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/ps1_memory.h"
#include "libgte.h"
#include "field_walk_mesh_fixture.h"
#include "overlays/field/ui/field_workspace.h"
#include "overlays/field/world/field_collision.h"

using walk_mesh::Mesh;
using walk_mesh::NodeShape;
using MeshRun = walk_mesh::Run;

namespace {

// z is a map row, turned into a row index by subtracting the node's row_start, and s picks the
// slot within that row. Nothing here is range checked, so z has to lie within row_start to row_end
// and s below the node's spans per row.
FieldCollisionSpan span(FieldNode* node, int z, int s = 0) {
    return field_collision_row_spans(node, z - node->row_start)[s];
}
std::uint8_t end_byte(FieldNode* node, int z, int s, int side) {
    // Each span owns two bytes, left end then right end, stored row by row. With one span per row
    // starting at row 0, the right end in row 5 is byte (5 * 1 + 0) * 2 + 1 = 11.
    const int per_row = field_collision_surface_spans(node->def);
    return node->span_flags[((z - node->row_start) * per_row + s) * 2 + side];
}

TEST(FieldCollisionSpans, TurningVertexGivesZeroWidthSpanAndPassThroughGivesOne) {
    Mesh mesh;
    NodeShape diamond;
    // The edges are numbered by their starting vertex: 0 runs (5, 0) to (10, 5), 1 to (5, 10), 2
    // to (0, 5), and 3 closes the loop. Rows 0 and 10 hold turning vertices, row 5 the two that
    // are passed through.
    diamond.runs.push_back(MeshRun{{{5, 0}, {10, 5}, {5, 10}, {0, 5}}, false});
    diamond.spans_per_row = 1;
    const int n = mesh.add(diamond);
    mesh.build(64, 64);
    FieldNode* node = mesh.node(n);
    ASSERT_EQ(node->row_start, 0);
    ASSERT_EQ(node->row_end, 10);
    // Top and bottom turn back: two crossings pair into one zero-width span.
    EXPECT_EQ(span(node, 0).min_x, 5);
    EXPECT_EQ(span(node, 0).max_x, 5);
    EXPECT_EQ(span(node, 10).min_x, 5);
    EXPECT_EQ(span(node, 10).max_x, 5);
    // The side vertices are passed through: one crossing each, one span across.
    EXPECT_EQ(span(node, 5).min_x, 0);
    EXPECT_EQ(span(node, 5).max_x, 10);
    EXPECT_EQ(end_byte(node, 5, 0, 0), 2);  // edge 2 reaches (0, 5) before the closing edge
    EXPECT_EQ(end_byte(node, 5, 0, 1), 0);  // edge 0 reaches (10, 5) before edge 1
    // Spans and flags are carved from the work area's top, rounded down to 4 bytes.
    EXPECT_EQ(static_cast<std::uint8_t*>(node->spans), mesh.top_before());
    // Rows 0 to 10 make 11 rows of one 4-byte span, so the flag bytes start 44 bytes after the
    // spans.
    EXPECT_EQ(node->span_flags, mesh.top_before() + 11 * 4);
}

TEST(FieldCollisionSpans, HorizontalEdgesEndIn127WithBit7WhenMarked) {
    for (bool marked : {false, true}) {
        Mesh mesh;
        NodeShape box = Mesh::rect(0, 0, 10, 4);
        box.runs[0].marked = marked;
        box.spans_per_row = 1;
        const int n = mesh.add(box);
        mesh.build(64, 64);
        FieldNode* node = mesh.node(n);
        // Bit 7 on top of 127 gives 0xFF, which is also the end byte of an unused slot. A reader
        // has to look at the span's x range to tell a marked horizontal edge from an empty slot.
        const std::uint8_t horizontal = marked ? 0xFF : 127;
        SCOPED_TRACE(marked ? "marked" : "unmarked");
        EXPECT_EQ(span(node, 0).min_x, 0);
        EXPECT_EQ(span(node, 0).max_x, 10);
        EXPECT_EQ(end_byte(node, 0, 0, 0), horizontal);
        EXPECT_EQ(end_byte(node, 0, 0, 1), horizontal);
        EXPECT_EQ(end_byte(node, 4, 0, 0), horizontal);
        // A middle row: the closing edge on the left, edge 1 on the right.
        EXPECT_EQ(span(node, 2).min_x, 0);
        EXPECT_EQ(span(node, 2).max_x, 10);
        // The low bits keep the edge number and the mark is added over them: edge 3 becomes 0x83
        // and edge 1 becomes 0x81.
        EXPECT_EQ(end_byte(node, 2, 0, 0), marked ? 0x83 : 3);
        EXPECT_EQ(end_byte(node, 2, 0, 1), marked ? 0x81 : 1);
    }
}

TEST(FieldCollisionSpans, UnusedSlotsAreEmptyAndExtraCrossingsAreDropped) {
    Mesh mesh;
    // A comb whose teeth give row 0 six crossings; one span slot leaves room for two.
    NodeShape comb;
    comb.runs.push_back(MeshRun{{{0, 0}, {2, 4}, {4, 0}, {6, 4}, {8, 0}, {8, 8}, {0, 8}}, false});
    comb.spans_per_row = 1;
    const int n = mesh.add(comb);
    // One rectangle with three slots per row fills only slot 0, so slots 1 and 2 show what an
    // unused slot holds.
    NodeShape wide = Mesh::rect(20, 0, 30, 8);
    wide.spans_per_row = 3;
    const int w = mesh.add(wide);
    mesh.build(64, 64);
    EXPECT_EQ(span(mesh.node(n), 0).min_x, 0);
    // Only the bounds of the kept span are pinned: it starts at the leftmost crossing and stays
    // within the comb. Which later crossing closes it is left open.
    EXPECT_LE(span(mesh.node(n), 0).max_x, 8);
    for (int s = 1; s < 3; ++s) {
        EXPECT_EQ(span(mesh.node(w), 3, s).min_x, field_collision_empty_min_x);
        EXPECT_EQ(span(mesh.node(w), 3, s).max_x, field_collision_empty_max_x);
        EXPECT_EQ(end_byte(mesh.node(w), 3, s, 0), 0xFF);
    }
}

struct GroupCase {
    const char* name;
    std::vector<std::int16_t> flats;
    std::vector<std::pair<std::int16_t, std::int16_t>> slopes;
    // Tells which of the two results below applies: with a grid the group heights are compared,
    // without one only the failure code is.
    bool grid;
    std::vector<std::int16_t> groups;  ///< or the failure in group_count
    int failure;
};

TEST(FieldCollisionGroups, KeptHeightsChooseTheGroups) {
    std::vector<std::int16_t> eleven, twenty_one;
    for (std::int16_t h = 0; h < 11; ++h) eleven.push_back(h);
    for (std::int16_t h = 0; h < 21; ++h) twenty_one.push_back(h);
    // A slope narrows the choice to heights where its ends meet something. In the first case the
    // slope 5-10 meets the flat at 5, so 0, 7 and 10 make no group; without a slope the same three
    // flats each make one. If nothing is kept, a single group at 0 stands in.
    const GroupCase cases[] = {
        {"flats and a slope meeting at 5", {0, 5, 7}, {{5, 10}}, true, {5}, 0},
        {"flats alone", {0, 5, 7}, {}, true, {0, 5, 7}, 0},
        {"a slope end at 0 meets the ground", {5}, {{0, 5}}, true, {0, 5}, 0},
        {"no height kept", {}, {{3, 4}}, true, {0}, 0},
        {"eleven kept heights", eleven, {}, false, {}, FIELD_COLLISION_GRID_TOO_MANY_GROUPS},
        {"more heights than the table holds", twenty_one, {}, false, {}, FIELD_COLLISION_GRID_TOO_MANY_GROUPS},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        std::int16_t x = 0;
        // Each node is a strip four units wide, x to x + 3, and x then moves on by 4, so no two
        // nodes overlap. The longest case, 21 flats, ends at x 83 and fits the 128-wide map.
        for (std::int16_t h : c.flats) mesh.add(Mesh::rect(x, 0, x + 3, 3, h)), x += 4;
        for (auto [h0, h1] : c.slopes) {
            NodeShape slope = Mesh::rect(x, 0, x + 3, 3, h0, FIELD_COLLISION_SLOPE);
            slope.height1 = h1;
            mesh.add(slope);
            x += 4;
        }
        FieldScene* scene = mesh.build(128, 64);
        EXPECT_EQ(scene->group_work != nullptr, c.grid);
        if (!c.grid) {
            // group_count does double duty: when group_work is null it holds the reason for the
            // failure, so it must not be used as a loop bound before group_work has been checked.
            EXPECT_EQ(scene->group_count, c.failure);
            continue;
        }
        // The sizes have to agree before the loop, which would otherwise compare entries of
        // group_ids that were not filled.
        ASSERT_EQ(scene->group_count, c.groups.size());
        for (std::size_t g = 0; g < c.groups.size(); ++g) EXPECT_EQ(scene->group_ids[g], c.groups[g]);
    }
}

TEST(FieldCollisionGroups, NoNodesAndTooManyNodesLeaveNoGrid) {
    Mesh empty;
    FieldScene* scene = empty.build(64, 64);
    EXPECT_EQ(scene->group_work, nullptr);
    EXPECT_EQ(scene->group_count, FIELD_COLLISION_GRID_NO_NODES);
    Mesh crowded;
    // The strips are one column wide at x 0 to 50 and share one height, so it is the number of
    // nodes that fails here and not the number of groups.
    for (std::int16_t k = 0; k < 51; ++k) crowded.add(Mesh::rect(k, 0, k, 3));
    scene = crowded.build(64, 64);
    EXPECT_EQ(scene->group_work, nullptr);
    EXPECT_EQ(scene->group_count, FIELD_COLLISION_GRID_TOO_MANY_NODES);
}

TEST(FieldCollisionGroups, RastersMarkSolidAndTouchedTilesWithMargins) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 63, 63, 0));                                       // ground, group 0
    mesh.add(Mesh::rect(8, 0, 15, 7, 0, field_collision_flag_blocker));          // fills tiles 2-3 of row 0
    mesh.add(Mesh::rect(18, 0, 21, 3, 0, field_collision_flag_blocker));         // reaches into tiles 4-5
    FieldScene* scene = mesh.build(64, 64);
    ASSERT_NE(scene->group_work, nullptr);
    EXPECT_EQ(scene->tile_size, 4);
    // 64 units over tiles 4 wide give 16 columns, plus two margin columns on each side. The rows
    // come to 8 because a tile is twice as deep as it is wide, 8 units.
    EXPECT_EQ(scene->tile_cols, 16 + 4);
    EXPECT_EQ(scene->tile_rows, 8 + 4);
    // Each span takes 4 bytes plus 2 end bytes, and these rectangles have two spans per row: 64
    // rows * 12 = 768, 8 * 12 = 96 and 4 * 12 = 48.
    EXPECT_EQ(scene->group_tiles, mesh.top_before() + 768 + 96 + 48);  // after the nodes' spans
    const auto* row0 = reinterpret_cast<const std::uint32_t*>(scene->group_work);
    // Bits 0-1 and 18-19 are the margin columns of the 20, set in both rasters so that the outside
    // of the map counts as occupied. Tile t therefore sits at bit t + 2.
    const std::uint32_t margins = 0x3u | (0x3u << 18);
    EXPECT_EQ(row0[0], margins | (0x3u << 4));               // solid: columns 4 and 5 (tiles 2-3)
    EXPECT_EQ(row0[1], margins | (0x3u << 4) | (0x3u << 6));  // touch: also columns 6 and 7
    // A tile row is a pair of words here, solid first and touch second, so the next row starts two
    // words on. Both blockers end by z 7 and leave row 1, z 8 to 15, with its margins only.
    const auto* row1 = row0 + 2;
    EXPECT_EQ(row1[0], margins);
    EXPECT_EQ(row1[1], margins);
    // The grid is reserved by moving the shared work area's top, so whatever is carved next starts
    // after it.
    EXPECT_EQ(field_workspace()->top, scene->group_work_end);
}

TEST(FieldCollisionSlope, HeightFollowsThePlaneAndStaysBetweenItsEnds) {
    Mesh mesh;
    NodeShape slope;
    slope.runs.push_back(MeshRun{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false});
    slope.flags = FIELD_COLLISION_SLOPE;
    slope.height0 = 0;
    slope.height1 = 10;
    slope.c = 0, slope.b = 1, slope.a = 2;  // rising along +x
    NodeShape flat_line = slope;
    flat_line.c = 0, flat_line.b = 1, flat_line.a = 1;  // collinear: no plane
    flat_line.height0 = 4;
    const int s = mesh.add(slope);
    const int f = mesh.add(flat_line);
    mesh.build(64, 64);
    const struct {
        std::int16_t x, z;
        std::int16_t height;
    } cases[] = {{5, 3}, {10, 7}, {12, 0}, {-3, 0}, {0, 9}};
    // The height follows x alone here. At x 12 the plane would give 12 and at x -3 it would give
    // -3; both are held to the slope's own ends, 10 and 0.
    const std::int16_t expected[] = {5, 10, 10, 0, 0};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const std::int16_t p[2] = {cases[k].x, cases[k].z};
        EXPECT_EQ(field_collision_slope_height(mesh.node(s), p), expected[k]) << cases[k].x << "," << cases[k].z;
        // Without a plane the node counts as level at height0, so each point gives 4 although
        // height1 is still 10.
        EXPECT_EQ(field_collision_slope_height(mesh.node(f), p), 4);
    }
    // A raised node keeps its offsets: 3 units up moves the whole plane.
    mesh.node(s)->height0_offset = mesh.node(s)->height1_offset = 3 * 256;
    const std::int16_t mid[2] = {5, 5};
    EXPECT_EQ(field_collision_slope_height(mesh.node(s), mid), 3 + 5);
}

TEST(FieldCollisionSlide, WallsDeflectOrBlock) {
    Mesh mesh;
    NodeShape walls;
    // Edge 0 at 512 (45 degrees), edge 1 at 1536, edge 2 vertical (1024), edge 3 closing.
    walls.runs.push_back(MeshRun{{{0, 0}, {100, 100}, {200, 0}, {200, 100}}, false});
    const int n = mesh.add(walls);
    mesh.build(256, 256);
    const FieldNodeDef* def = mesh.node(n)->def;
    // Straight into a wall (equally near both of its directions) blocks.
    EXPECT_EQ(field_collision_slide_angle(nullptr, field_collision_edge_map_side, 0, -2), -1);
    EXPECT_EQ(field_collision_slide_angle(def, 2, 2048, -2), -1);
    // A horizontal edge deflects toward the nearer of its two directions.
    EXPECT_EQ(field_collision_slide_angle(nullptr, field_collision_edge_horizontal, 1280, -2), 2048);
    EXPECT_EQ(field_collision_slide_angle(def, 0, 0, -2), 512);
    // Two walls to the same side: the one that turns the move more wins, in either order.
    EXPECT_EQ(field_collision_slide_angle(def, 2, 200, field_collision_slide_angle(def, 0, 200, -2)), 1024);
    EXPECT_EQ(field_collision_slide_angle(def, 0, 200, field_collision_slide_angle(def, 2, 200, -2)), 1024);
    // Two walls to opposite sides block; a blocked move stays blocked.
    EXPECT_EQ(field_collision_slide_angle(def, 1, 0, field_collision_slide_angle(def, 0, 0, -2)), -1);
    EXPECT_EQ(field_collision_slide_angle(def, 0, 0, -1), -1);
}

TEST(FieldCollisionMarkers, FirstTouchedMarkerGivesItsLabel) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 10, 10));
    FieldScene* scene = mesh.build(128, 128);
    FieldMarkerDef defs[2]{};
    FieldMarker markers[2]{};
    for (int k = 0; k < 2; ++k) {
        defs[k].depth_bias = 0;
        defs[k].band_height = 1;
        defs[k].label = static_cast<std::uint16_t>(k == 0 ? 0xFFFE : 7);
        markers[k].def = &defs[k];
        // The markers cover x 20-40 and 60-80 with the same z range, so the queries below change
        // only x to choose the first, the second or the gap between them.
        markers[k].x_min = static_cast<std::int16_t>(20 + 40 * k);
        markers[k].x_max = static_cast<std::int16_t>(40 + 40 * k);
        markers[k].y_min = 20;
        markers[k].y_max = 40;
        markers[k].side_lo = markers[k].x_min;  // vertical slabs: plain x ranges
        markers[k].side_hi = markers[k].x_max;
        markers[k].edge_lo = markers[k].x_min;
        markers[k].edge_hi = markers[k].x_max;
    }
    markers[0].next = &markers[1];
    scene->markers = &markers[0];
    FieldCollisionQuery q{30 * 256, 0, 30 * 256, 8, 16, 8};
    // 0xFFFE read as a signed 16-bit value is -2. Since -1 also means that nothing was touched, a
    // label of 0xFFFF could not be told from a miss.
    EXPECT_EQ(field_collision_hit_markers(&q), -2);  // label sign-extended
    q.x = 70 * 256;
    EXPECT_EQ(field_collision_hit_markers(&q), 7);
    q.x = 50 * 256;
    EXPECT_EQ(field_collision_hit_markers(&q), -1);
    q.x = 30 * 256;
    q.y = 20 * 256;  // below the marker's band: y - tolerance reaches its depth bias
    EXPECT_EQ(field_collision_hit_markers(&q), -1);
}

TEST(FieldCollisionHeaderRecords, WalkStaysOnTheLastRecord) {
    Mesh mesh;
    FieldScene* scene = mesh.build(64, 64);
    EXPECT_EQ(field_header_record_at(0), nullptr);
    FieldHeaderRec records[2]{};
    records[0].next = &records[1];
    records[1].body[0] = 42;
    scene->header->records = &records[0];
    EXPECT_EQ(field_header_record_at(0), records[0].body);
    // The second record's next is null from the zero initialisation, so asking for index 5 stops
    // there instead of running off the list. Only an empty list gives null.
    EXPECT_EQ(field_header_record_at(5), records[1].body);
}

// Movers: a 9 x 6 box, clearance 16, starting with its node unknown.
FieldCollisionMover mover_at(std::int32_t x, std::int32_t z, std::int32_t height = 0, bool airborne = false) {
    // x and z are given in whole units and scaled here, but height is stored as passed and must
    // already be in 1/256 units. Up is negative: -8 * 256 stands 8 units above the ground.
    FieldCollisionMover m{};
    m.x = x * 256;
    m.z = z * 256;
    m.height = height;
    m.footprint_width = 9;
    m.height_bias = 16;
    // The low part of mode is the box's depth, 6, and bit 0x10000 marks the mover as airborne.
    m.mode = 6 | (airborne ? 0x10000u : 0u);
    m.collision_node = field_collision_node_unknown;
    return m;
}

struct MoveCase {
    const char* name;
    std::int16_t platform;  ///< height of the block at x 50-60 (0: a blocker wall of height 40)
    bool airborne;
    // The start and end positions are whole units, while move_x and end_height are in 1/256 units.
    std::int32_t start_x, move_x;
    // Only the bits in result_mask are compared with result, so a case can leave the other bits
    // open.
    std::int32_t result_mask, result;
    std::int32_t end_x;
    std::int32_t end_height;
};

TEST(FieldCollisionMove, WallsStepsAndPlatforms) {
    // The box reaches 4 units either side of x, so at 45 its right side is at 49, just short of
    // the block at 50. From 40 a move of 8 is cut to 5, which sets bit 1 alone; from 45 nothing is
    // left of it and bits 1 and 2 are both set. The step limit equals the clearance of 16: a block
    // of 16 is climbed, one of 17 stops the mover.
    const MoveCase cases[] = {
        {"straight into a wall at right angles", 40, false, 45, 8 * 256, 3, 3, 45, 0},
        {"a wall partway: cut short at it", 40, false, 40, 8 * 256, 3, 1, 45, 0},
        {"step up 16 units", 16, false, 45, 4 * 256, 1 | 2 | 32, 32, 49, -16 * 256},
        {"17 units is a wall", 17, false, 45, 4 * 256, 3, 3, 45, 0},
        {"airborne: no step up", 16, true, 45, 4 * 256, 3, 3, 45, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        mesh.add(Mesh::rect(0, 0, 199, 199));
        const int block = mesh.add(Mesh::rect(50, 0, 60, 199, c.platform));
        mesh.build(200, 200);
        FieldCollisionMover m = mover_at(c.start_x, 100, 0, c.airborne);
        m.move_x = c.move_x;
        const std::int32_t result = field_collision_resolve_move(&m);
        EXPECT_EQ(result & c.result_mask, c.result);
        EXPECT_EQ(m.x, c.end_x * 256);
        EXPECT_EQ(m.height, c.end_height);
        EXPECT_EQ(m.z, 100 * 256);
        (void)block;
    }
}

TEST(FieldCollisionMove, IdleMoverOnTheGroundChangesNothing) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 99, 99, 5));
    mesh.build(100, 100);
    // The mover stands at height 0 although the floor is at 5. Having no move and no node, it is
    // left alone rather than lifted onto the floor.
    FieldCollisionMover m = mover_at(50, 50);
    m.collision_node = nullptr;
    const FieldCollisionMover before = m;
    EXPECT_EQ(field_collision_resolve_move(&m), 0);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
}

TEST(FieldCollisionMove, StandingOnAFloorSetsNodeHeightAndFlag) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 99, 99, 0));
    const int raised = mesh.add(Mesh::rect(40, 40, 60, 60, 8));
    mesh.build(100, 100);
    FieldCollisionMover m = mover_at(50, 50, -8 * 256);
    m.move_x = 256;
    // A floor above 0 always sets the height from it (bit 32).
    EXPECT_EQ(field_collision_resolve_move(&m), 32);
    EXPECT_EQ(m.height, -8 * 256);
    // The box lies over both floors; the one at the mover's own height is taken and not the ground
    // beneath it.
    EXPECT_EQ(m.collision_node, mesh.node(raised));
    EXPECT_EQ(m.resolved_height, -8 * 256);
    EXPECT_EQ(m.flags & 1, 1);
    EXPECT_EQ(m.x, 51 * 256);
    // Idle with the flag set: only the resolved height is reported.
    m.move_x = 0;
    EXPECT_EQ(field_collision_resolve_move(&m), 0);
    EXPECT_EQ(m.resolved_height, -8 * 256);
}

TEST(FieldCollisionMove, SlowGroundHalvesAndReportedGroundSetsBit16) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 99, 99, 0, field_collision_flag_slow | field_collision_flag_reported));
    mesh.build(100, 100);
    FieldCollisionMover m = mover_at(50, 50);
    // The odd 1 shows the rounding: 1025 halved drops its fraction and gives 512, exactly two
    // units. Bit 4 reports that the move was scaled, as it also does on a slope.
    m.move_x = 4 * 256 + 1;
    EXPECT_EQ(field_collision_resolve_move(&m), 4 | 16);
    EXPECT_EQ(m.x, 50 * 256 + 2 * 256);
}

TEST(FieldCollisionMove, WithoutNodesTheGroundIsHeightZero) {
    Mesh mesh;
    mesh.build(100, 100);
    FieldCollisionMover grounded = mover_at(50, 50, -10 * 256);
    grounded.move_x = 256;
    // A grounded mover is put straight down on the ground from 10 units up, and bit 32 reports the
    // new height.
    EXPECT_EQ(field_collision_resolve_move(&grounded), 32);
    EXPECT_EQ(grounded.height, 0);
    FieldCollisionMover falling = mover_at(50, 50, -10 * 256, true);
    falling.move_height = 2 * 256;
    EXPECT_EQ(field_collision_resolve_move(&falling), 0);
    EXPECT_EQ(falling.height, -8 * 256);
    // From 1 unit up a fall of 2 would end below the ground, so the height is held at 0 and bit
    // 128 reports the landing. The fall before it, from 10 to 8 units up, met nothing and reported
    // nothing.
    falling.height = -256;
    falling.move_height = 2 * 256;
    EXPECT_EQ(field_collision_resolve_move(&falling), 128);
    EXPECT_EQ(falling.height, 0);
}

TEST(FieldCollisionMove, BoundedMapFrontEdgeBlocksStraightMoves) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 99, 99));
    mesh.build(100, 100, true);
    // The box's far z edge sits on the last row: one more unit leaves the map.
    FieldCollisionMover m = mover_at(50, 96);
    m.move_z = 2 * 256;
    EXPECT_EQ(field_collision_resolve_move(&m) & 3, 3);
    EXPECT_EQ(m.z, 96 * 256);
    // Along x the same map lets the mover walk freely.
    m.move_z = 0;
    m.move_x = 2 * 256;
    EXPECT_EQ(field_collision_resolve_move(&m) & 3, 0);
    EXPECT_EQ(m.x, 52 * 256);
}

TEST(FieldCollisionMove, DiagonalMoveIntoAWallSlidesAlongIt) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 199, 199));
    mesh.add(Mesh::rect(50, 0, 60, 199, 40));
    mesh.build(200, 200);
    FieldCollisionMover m = mover_at(45, 100);
    m.move_x = 3 * 256;
    m.move_z = 256;
    const std::int32_t result = field_collision_resolve_move(&m);
    // Bit 2 without bit 1 means the move was turned, not stopped. The heading is nearer to +z than
    // to -z along the wall, so x stays at 45 and z grows; the exact distance is not pinned.
    EXPECT_EQ(result & 3, 2);
    EXPECT_EQ(m.x, 45 * 256);
    EXPECT_GT(m.z, 100 * 256);
}

TEST(FieldCollisionMove, WalledRegionKeepsTheMoverInsideUnlessItsEdgesAreMarked) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked edges" : "unmarked edges");
        Mesh mesh;
        NodeShape region = Mesh::rect(20, 20, 80, 80, 0, field_collision_flag_walled);
        region.runs[0].marked = marked;
        mesh.add(region);
        mesh.build(100, 100);
        FieldCollisionMover m = mover_at(26, 50);  // the box's left side two units inside
        m.move_x = -4 * 256;
        const std::int32_t result = field_collision_resolve_move(&m);
        // The box's left side is at 26 - 4 = 22 and the region starts at 20. Unmarked edges stop
        // the mover after two units, at 24; marked ones let it leave with the full move, to 22.
        EXPECT_EQ(m.x, marked ? 22 * 256 : 24 * 256);
        EXPECT_EQ(result & 1, marked ? 0 : 1);
    }
}

TEST(FieldCollisionMove, MovingPlatformCarriesItsRider) {
    Mesh mesh;
    const int platform = mesh.add(Mesh::rect(0, 0, 99, 99, 4));
    mesh.build(100, 100);
    FieldNode* node = mesh.node(platform);
    node->motion_x = 3 * 256;
    FieldCollisionMover m = mover_at(50, 50, -4 * 256);
    // The node has to be set by hand: a rider is carried by the platform it is already known to
    // stand on. The mover has no move of its own, so all 3 units come from the platform.
    m.collision_node = node;
    EXPECT_EQ(field_collision_resolve_move(&m) & 16, 16);
    EXPECT_EQ(m.x, 53 * 256);
    // Raised by the platform: the carried vertical move sets bits 16 and 32 together.
    node->motion_x = 0;
    node->motion_height0 = -256;
    // The two fields have opposite signs for the same rise: the motion follows the mover's
    // heights, where up is negative, and the offset is added to the node's height, where up is
    // positive. The top goes from 4 to 5, so the rider ends at -5 * 256.
    node->height0_offset = 256;
    const std::int32_t result = field_collision_resolve_move(&m);
    EXPECT_EQ(result & 48, 48);
    EXPECT_EQ(m.height, -5 * 256);
}

TEST(FieldCollisionMove, SlopeScalesTheMoveAndSetsTheHeight) {
    Mesh mesh;
    NodeShape slope = Mesh::rect(0, 0, 99, 99, 0, FIELD_COLLISION_SLOPE);
    slope.height1 = 99;
    slope.c = 0, slope.b = 1, slope.a = 2;  // rising along +x, one unit per unit
    mesh.add(slope);
    mesh.build(100, 100);
    FieldCollisionMover m = mover_at(40, 50, -40 * 256);
    m.move_x = 1000;
    const std::int32_t result = field_collision_resolve_move(&m);
    EXPECT_EQ(result & 4, 4);
    // The horizontal length, less a sixteenth, over the length along the slope.
    const std::int32_t horizontal = SquareRoot0(99 * 99);
    const std::int32_t along = SquareRoot0(2 * 99 * 99);
    EXPECT_EQ(m.x, 40 * 256 + 1000 * (horizontal - (horizontal >> 4)) / along);
    EXPECT_EQ(m.height, -256 * ((m.x / 256) * 99 / 99));
}

TEST(FieldCollisionMove, AirborneHeadMeetsTheCeiling) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 99, 99, 0));
    NodeShape roof = Mesh::rect(0, 0, 99, 99, 60);
    roof.id_min = 30;  // underside 30 units up
    mesh.add(roof);
    mesh.build(100, 100);
    FieldCollisionMover m = mover_at(50, 50, -10 * 256, true);
    m.move_height = -10 * 256;  // the head would reach 36
    const std::int32_t result = field_collision_resolve_move(&m);
    EXPECT_EQ(result & 64, 64);
    // The feet would rise from 10 to 20 and the head, 16 above them, to 36. The head is held at
    // the underside, 30, which leaves the feet at 14, or -14 * 256.
    EXPECT_EQ(m.height, 256 * (16 - 30));
}

TEST(FieldCollisionGroups, EnablingANodeRebuildsOnlyItsTileRows) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 63, 63, 0));
    NodeShape gate = Mesh::rect(8, 16, 15, 23, 0, field_collision_flag_blocker);
    gate.active = false;
    const int g = mesh.add(gate);
    FieldScene* scene = mesh.build(64, 64);
    ASSERT_NE(scene->group_work, nullptr);
    auto* words = reinterpret_cast<std::uint32_t*>(scene->group_work);
    const std::uint32_t margins = 0x3u | (0x3u << 18);
    EXPECT_EQ(words[2 * 2], margins);  // tile row 2 (z 16-23) free
    words[0] = 0xDEAD;                 // a row the gate doesn't cover stays as it is
    mesh.node(g)->active = 1;
    // The node must be active before this call, since inactive nodes leave no bits, as the check
    // on row 2 above shows. Passing the node limits the work to the rows it covers, so the value
    // planted in row 0 survives.
    field_collision_rasterize_groups(scene->group_work, mesh.node(g));
    EXPECT_EQ(words[2 * 2], margins | (0x3u << 4));
    EXPECT_EQ(words[0], 0xDEADu);
}

TEST(FieldCollisionGroups, LargeMapsUseCoarseTiles) {
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 10, 10));
    FieldScene* scene = mesh.build(1024, 1024);
    EXPECT_EQ(scene->tile_size, 8);
    EXPECT_EQ(scene->tile_cols, 128 + 4);
    EXPECT_EQ(scene->tile_rows, 64 + 4);
    // The words per row are the 132 columns rounded up to whole 32-bit words: (128 + 35) / 32 = 5.
    // With 64 rows and two rasters, one group takes 640.
    EXPECT_EQ(scene->group_stride, 64 * ((128 + 35) / 32) * 2);
}

TEST(FieldCollisionGroups, AStrideWrappedNegativeReservesNothingAndLeavesNoGrid) {
    // 65535 x 1024: coarse tiles, 8192 columns and 64 rows, so the stride 64 * 257 * 2 = 32896
    // wraps to -32640 in its 16 bits.
    Mesh mesh;
    mesh.add(Mesh::rect(0, 0, 10, 10));
    FieldScene* scene = mesh.build(65535, 1024);
    EXPECT_EQ(scene->group_stride, -32640);
    EXPECT_EQ(scene->group_work, nullptr);
    // A negative size added to the top would hand out memory already in use, so the grid is
    // refused and the reason is left in group_count.
    EXPECT_EQ(scene->group_count, FIELD_COLLISION_GRID_PAST_ITS_AREA);
    // The top stays after the tile table instead of moving back over the nodes' spans.
    EXPECT_EQ(field_workspace()->top,
              scene->group_tiles + ((static_cast<std::size_t>(scene->group_tile_count) + 3) & ~std::size_t{3}));
}

TEST(FieldCollisionMove, ListsStopAt128Nodes) {
    Mesh mesh;
    for (int k = 0; k < 130; ++k) mesh.add(Mesh::rect(0, 0, 99, 99));
    mesh.build(100, 100);
    FieldCollisionMover m = mover_at(50, 50);
    m.collision_node = nullptr;
    const FieldCollisionMoveProbe probe{&m, 50, 50, 0, 16};
    std::int32_t hits = -1, touches = -1;
    field_collision_classify_nodes(&probe, mesh.scene()->nodes, &hits, &touches);
    // The floors are level with the mover's feet, so none is an obstacle and all count as touched;
    // the list stops at its capacity with two nodes left over. Starting both counts at -1 shows
    // that a count of zero is written too.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(touches, field_collision_list_capacity);
}

}  // namespace
