// The grid path search on synthetic rasters: tile classification for a footprint, the search's
// results and the route it keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_path_grid_fixture.h"
#include "overlays/field/world/field_path_search.h"

namespace {

using path_grid::Grid;

std::int32_t search(const FieldCollisionQuery& start, const FieldCollisionQuery& goal, std::vector<FieldPathPoint>& out) {
    out.assign(field_path_point_capacity, FieldPathPoint{-1, -1});
    field_collision_dilate_query(&start);
    const std::int32_t n = field_collision_find_path(&start, &goal, out.data(), 0);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return n;
}

// Every route point stands on a tile the footprint may occupy. (Legs are not checked: a diagonal
// run of tiles may shave an obstacle's corner by design; real footprints are wider than a tile.)
bool points_open(const FieldCollisionQuery& start, const std::vector<FieldPathPoint>& path) {
    field_collision_dilate_query(&start);
    const FieldScene* scene = field_current_scene();
    for (const FieldPathPoint& p : path) {
        const std::int32_t x = p.x / 256 - start.width / 2, z = p.z / 256 - start.depth / 2;
        if (scene->group_tiles[((z >> 3) + 2) * scene->tile_cols + (x >> 2) + 2] == field_path_tile_blocked) return false;
    }
    return true;
}

bool stamped(const Grid& grid, std::int32_t g = 0) {
    for (std::int32_t r = 0; r < grid.rows(); ++r)
        for (std::int32_t c = 0; c < grid.cols(); ++c)
            if (grid.tile(c, r, g) >= 2 && grid.tile(c, r, g) <= 250) return true;
    return false;
}

TEST(FieldPathTiles, ClassifiesBoxesByWhereObstaclesReach) {
    // A 3 x 3 tile footprint (12 x 24 units): touch on the ring is near, inside it blocked.
    Grid grid(12, 10);
    grid.touch(8, 6);
    grid.solid(4, 10);
    const FieldCollisionQuery query{0, 0, 0, 12, 16, 24};
    field_collision_dilate_query(&query);
    struct Case {
        std::int32_t col, row;
        std::uint8_t want;
    };
    const Case cases[] = {
        {7, 5, field_path_tile_blocked},  // touched tile at the box's centre
        {8, 6, field_path_tile_near},     // at its top-left corner
        {6, 6, field_path_tile_near},     // on its right column
        {7, 4, field_path_tile_near},     // on its bottom row
        {8, 3, field_path_tile_free},     // out of reach
        {2, 8, field_path_tile_blocked},  // solid on the box's corner
        {3, 2, field_path_tile_free},
        {1, 5, field_path_tile_blocked},   // reaches the margin column
        {12, 5, field_path_tile_blocked},  // last columns reach the right margin
        {11, 5, field_path_tile_free},
        {5, 1, field_path_tile_blocked},   // top margin rows
        {5, 9, field_path_tile_free},      // last row where the box fits
        {5, 10, field_path_tile_blocked},  // below it
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.tile(c.col, c.row), c.want) << "tile " << c.col << "," << c.row;
}

TEST(FieldPathTiles, ClassifiesColumnsAcrossWordBorders) {
    Grid grid(70, 4);
    grid.touch(32, 3);
    grid.solid(64, 4);
    const FieldCollisionQuery query{0, 0, 0, 8, 16, 8};  // 2 x 1 tiles
    field_collision_dilate_query(&query);
    EXPECT_EQ(grid.tile(31, 3), field_path_tile_near);
    EXPECT_EQ(grid.tile(32, 3), field_path_tile_near);
    EXPECT_EQ(grid.tile(33, 3), field_path_tile_free);
    EXPECT_EQ(grid.tile(63, 4), field_path_tile_blocked);
    EXPECT_EQ(grid.tile(64, 4), field_path_tile_blocked);
    EXPECT_EQ(grid.tile(62, 4), field_path_tile_free);
}

TEST(FieldPathSearch, ShortAnswers) {
    struct Case {
        std::string name;
        FieldCollisionQuery start, goal;
        std::int32_t want;
        bool goal_point;
    };
    Grid grid(20, 12, {0, 16});
    grid.wall_z(12, 2, 13, 1);  // the upper level's wall hides the start from the goal
    const Case cases[] = {
        {"same tile", Grid::at(5, 5), FieldCollisionQuery{Grid::at(5, 5).x + 256, 0, Grid::at(5, 5).z, 4, 16, 8}, 1, true},
        {"clear line", Grid::at(3, 3), Grid::at(15, 10), 1, true},
        {"other level", Grid::at(8, 5), Grid::at(16, 5, 16), field_path_no_route, false},
        {"start two tiles left of the map", FieldCollisionQuery{-6 * 256, 0, 20 * 256, 4, 16, 8}, Grid::at(5, 5),
         field_path_off_grid, false},
        {"start two tiles above the map", FieldCollisionQuery{10 * 256, 0, -12 * 256, 4, 16, 8}, Grid::at(5, 5),
         field_path_off_grid, false},
        {"goal past the right margin", Grid::at(5, 5), Grid::at(23, 5), field_path_off_grid, false},
    };
    for (const Case& c : cases) {
        std::vector<FieldPathPoint> path;
        EXPECT_EQ(search(c.start, c.goal, path), c.want) << c.name;
        if (c.goal_point) {
            ASSERT_EQ(path.size(), 1u) << c.name;
            EXPECT_EQ(path[0].x, c.goal.x) << c.name;
            EXPECT_EQ(path[0].z, c.goal.z) << c.name;
            EXPECT_FALSE(stamped(grid)) << c.name << ": no waves ran";
        }
    }
}

TEST(FieldPathSearch, WithoutGrid) {
    Grid grid(8, 8);
    FieldPathPoint path[16]{};
    const FieldCollisionQuery start = Grid::at(3, 3), goal = Grid::at(6, 6);
    grid.scene()->group_work = nullptr;
    grid.scene()->group_count = FIELD_COLLISION_GRID_TOO_MANY_NODES;
    EXPECT_EQ(field_collision_find_path(&start, &goal, path, 0), field_path_no_grid);
    grid.scene()->group_count = FIELD_COLLISION_GRID_NO_NODES;
    EXPECT_EQ(field_collision_find_path(&start, &goal, path, 0), 1);
    EXPECT_EQ(path[0].x, goal.x);
    EXPECT_EQ(path[0].z, goal.z);
}

// A wall across the room with one gap; the route must pass the gap's column.
TEST(FieldPathSearch, RoutesAroundAWall) {
    Grid grid(24, 12);
    grid.wall_z(12, 2, 10);  // gap at rows 11 to 13
    std::vector<FieldPathPoint> path;
    const FieldCollisionQuery start = Grid::at(5, 4), goal = Grid::at(20, 4);
    const std::int32_t n = search(start, goal, path);
    ASSERT_GE(n, 2);
    EXPECT_EQ(path.back().x, goal.x);
    EXPECT_EQ(path.back().z, goal.z);
    bool through_gap = false;
    for (const FieldPathPoint& p : path) through_gap |= p.z >= ((11 - 2) * 8) * 256;
    EXPECT_TRUE(through_gap);
    EXPECT_TRUE(points_open(start, path));
}

// A corridor of near tiles straight through a thick wall, and a free gap a few tiles further.
TEST(FieldPathSearch, PrefersAFreeDetourToNearTiles) {
    for (const bool detour : {false, true}) {
        Grid grid(24, 14);
        for (std::int32_t r = 2; r <= 15; ++r)
            for (std::int32_t c = 11; c <= 13; ++c) {
                if (r >= 5 && r <= 7) grid.touch(c, r);  // the near corridor
                else if (!(detour && r == 10)) grid.solid(c, r);
            }
        std::vector<FieldPathPoint> path;
        const FieldCollisionQuery start = Grid::at(8, 6), goal = Grid::at(16, 6);
        const std::int32_t n = search(start, goal, path);
        ASSERT_GE(n, 1) << detour;
        EXPECT_EQ(path.back().x, goal.x);
        bool low = false;
        for (const FieldPathPoint& p : path) low |= p.z >= ((9 - 2) * 8) * 256;
        EXPECT_EQ(low, detour) << (detour ? "takes the free gap" : "goes through the near corridor");
        if (detour) EXPECT_TRUE(points_open(start, path));
    }
}

// A serpentine of walls gives more bends than a route holds: the start end is kept.
TEST(FieldPathSearch, KeepsTheFirstSixteenPointsFromTheStart) {
    Grid grid(60, 12);
    for (std::int32_t c = 6, k = 0; c < 60; c += 5, ++k) {
        if (k % 2 == 0) grid.wall_z(c, 2, 11);
        else grid.wall_z(c, 4, 13);
    }
    std::vector<FieldPathPoint> path;
    const FieldCollisionQuery start = Grid::at(3, 3), goal = Grid::at(60, 3);
    ASSERT_EQ(search(start, goal, path), field_path_point_capacity);
    EXPECT_EQ(path[0].x, start.x);
    EXPECT_EQ(path[0].z, start.z);
    for (const FieldPathPoint& p : path) EXPECT_NE(p.x, goal.x);
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i].x, path[i - 1].x - 4 * 256);
    EXPECT_TRUE(points_open(start, path));
    EXPECT_LT(path.back().x, ((36 - 2) * 4) * 256) << "the route stops short of the goal side";
}

}  // namespace
