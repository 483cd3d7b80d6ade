#pragma once
// The grid path search: every tile of every height group classified for one footprint as free,
// near an obstacle or blocked, a wave search over eight directions that prefers free tiles, and
// a route straightened with line tests of the moving footprint.
#include <cstdint>

#include "overlays/field/world/field_collision.h"

/// One route point, the footprint's centre (24.8).
struct FieldPathPoint {
    std::int32_t x, z;
};

/// The eight step directions; a direction set holds bit n - 1 for step n.
enum FieldCollisionPathStep : std::int32_t {
    FIELD_COLLISION_PATH_STEP_NONE = 0,
    FIELD_COLLISION_PATH_STEP_UL = 1,
    FIELD_COLLISION_PATH_STEP_UP = 2,
    FIELD_COLLISION_PATH_STEP_UR = 3,
    FIELD_COLLISION_PATH_STEP_LEFT = 4,
    FIELD_COLLISION_PATH_STEP_RIGHT = 5,
    FIELD_COLLISION_PATH_STEP_DL = 6,
    FIELD_COLLISION_PATH_STEP_DOWN = 7,
    FIELD_COLLISION_PATH_STEP_DR = 8,
};

/// Tile bytes: 0 free, 1 near, 2-250 search stamps, then the marks below.
constexpr std::uint8_t field_path_tile_free = 0;
constexpr std::uint8_t field_path_tile_near = 1;
constexpr std::uint8_t field_path_tile_start = 251;
constexpr std::uint8_t field_path_tile_goal = 252;
constexpr std::uint8_t field_path_tile_queued_near = 253;
constexpr std::uint8_t field_path_tile_blocked = 255;
/// Route points a search writes at most.
constexpr std::int32_t field_path_point_capacity = 16;

/// Search results below 1.
constexpr std::int32_t field_path_no_grid = -1;
constexpr std::int32_t field_path_off_grid = -2;
constexpr std::int32_t field_path_no_route = -3;
constexpr std::int32_t field_path_overflow = -4;
constexpr std::int32_t field_path_no_way_back = -5;

/// One line test of the moving footprint over one group's tile bytes.
struct FieldCollisionTraceRequest {
    std::uint8_t* tile_base;        ///< tile of the box's top-left at the line's start
    const std::uint8_t* goal_tile;  ///< ends the test early in mode 2
    std::int32_t start_x, start_z;  ///< box top-left, whole units
    std::int32_t end_x, end_z;
    std::int32_t footprint_width, footprint_depth;
    std::int32_t tile_size;
    std::int32_t col_shift;
    std::int32_t mode;
    std::uint8_t stamp;  ///< 0 leaves the tiles unmarked
};

/// Classifies every group's tiles for the query's footprint; nothing when the scene has no grid.
void field_collision_dilate_query(const FieldCollisionQuery* query);
/// Classifies every group's tiles for a footprint of fw columns by fd rows.
void field_collision_dilate_tiles(std::int32_t fw, std::int32_t fd);
/// 1 when the footprint slides along the whole line (or reaches the goal tile in mode 2), else 0.
std::int32_t field_collision_trace_line(FieldCollisionTraceRequest* request);
/// Fills up to 16 route points, start side first; the count written or a negative result.
std::int32_t field_collision_find_path(const FieldCollisionQuery* start, const FieldCollisionQuery* goal,
                                       FieldPathPoint* path, std::int32_t mode);
