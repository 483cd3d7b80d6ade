#pragma once
// The walk mesh: per-row spans of every node's polygon, the height groups and tile rasters of the
// path search, node classification against an actor's box, slope heights, wall slides and the
// marker regions. Node data is in whole map units; actor positions and heights are 24.8.
#include <cstddef>
#include <cstdint>

#include "overlays/field/field_scene.h"
#include "overlays/field/scene/field_collision_mover.h"

/// One inclusive x range of a node's row; unused entries hold the empty span.
struct FieldCollisionSpan {
    std::int16_t min_x, max_x;
};
static_assert(sizeof(FieldCollisionSpan) == 4, "FieldCollisionSpan is the console's record");

/// A box against the walk mesh or the markers: a position (24.8) and sizes in whole units.
struct FieldCollisionQuery {
    std::int32_t x, y, z;
    std::uint16_t width;
    std::int16_t height_tolerance;
    std::uint16_t depth;
};

/// One classification request: the mover, the box centre (whole units) and its heights.
struct FieldCollisionMoveProbe {
    FieldCollisionMover* mover;
    std::int32_t x, z;
    std::int16_t feet;        ///< feet height after the move, positive up
    std::int16_t step_limit;  ///< feet height before the move plus the mover's clearance
};

constexpr std::int16_t field_collision_empty_min_x = 0x7F00;
constexpr std::int16_t field_collision_empty_max_x = -32768;
/// An end byte's edge number for a horizontal edge, and for the map's left or right edge.
constexpr std::int32_t field_collision_edge_horizontal = 127;
constexpr std::int32_t field_collision_edge_map_side = 126;
/// Bit 7 of an end byte: the edge is marked (passable for walled regions).
constexpr std::uint8_t field_collision_edge_marked = 0x80;
/// The hit and touch lists hold this many nodes; later ones are dropped.
constexpr std::int32_t field_collision_list_capacity = 128;
/// Height groups the path search can work with.
constexpr std::int32_t field_collision_group_capacity = 10;

/// Node kinds (definition flag bits 0-1) and definition flags.
enum FieldCollisionSurfaceKind : std::int32_t {
    FIELD_COLLISION_FLAT = 0,
    FIELD_COLLISION_SLOPE = 1,
};
constexpr std::int32_t field_collision_flag_blocker = 4;
constexpr std::int32_t field_collision_flag_walled = 8;
constexpr std::int32_t field_collision_flag_slow = 16;
constexpr std::int32_t field_collision_flag_reported = 64;

/// Why the path search has no grid (`group_count` while `group_work` is none).
enum FieldCollisionGridFailure : std::uint8_t {
    FIELD_COLLISION_GRID_NO_NODES = 0,
    FIELD_COLLISION_GRID_TOO_MANY_GROUPS = 1,
    FIELD_COLLISION_GRID_TOO_MANY_NODES = 2,
    FIELD_COLLISION_GRID_ROW_INTERVALS = 3,
    FIELD_COLLISION_GRID_EVERYWHERE_INTERVALS = 4,
    FIELD_COLLISION_GRID_ANYWHERE_INTERVALS = 5,
    /// A row would lie outside the area the grid's sizes reserved (the map's size overflows the
    /// 16-bit row stride).
    FIELD_COLLISION_GRID_PAST_ITS_AREA = 6,
};

inline std::int32_t field_collision_surface_kind(const FieldNodeDef* def) { return def->flags & 3; }
inline std::int32_t field_collision_surface_spans(const FieldNodeDef* def) { return (def->flags >> 16) & 0xFF; }
/// Whole units of a 24.8 value, rounded toward zero.
inline std::int32_t field_collision_units(std::int32_t value) { return value / 256; }

// Spans (field_collision_spans.cpp).
// `field_collision_rebuild_spans` (scene/field_map_build.h) builds every node's spans from the work
// area's top, then the groups, and stores and returns the new top.
/// The node's spans of row `row` (relative to its first row).
inline FieldCollisionSpan* field_collision_row_spans(const FieldNode* node, std::int32_t row) {
    return static_cast<FieldCollisionSpan*>(node->spans) + row * field_collision_surface_spans(node->def);
}
/// One span of a node as a box test sees it: node offsets applied, with its two end bytes.
struct FieldCollisionSpanView {
    std::int32_t z, min_x, max_x;
    std::uint8_t left, right;
};
/// Calls `visit(view)` for each span of the node that overlaps [x_start, x_end) on the rows it
/// shares with [z_start, z_end), row by row; stops early when `visit` returns false.
template <typename Visit>
void field_collision_visit_box_spans(const FieldNode* node, std::int32_t x_start, std::int32_t x_end,
                                     std::int32_t z_start, std::int32_t z_end, Visit&& visit) {
    const std::int32_t ox = field_collision_units(node->offset_x);
    const std::int32_t oz = field_collision_units(node->offset_z);
    const std::int32_t per_row = field_collision_surface_spans(node->def);
    const std::int32_t first = z_start > node->row_start + oz ? z_start : node->row_start + oz;
    const std::int32_t last = z_end - 1 < node->row_end + oz ? z_end - 1 : node->row_end + oz;
    for (std::int32_t z = first; z <= last; ++z) {
        const std::int32_t rel = z - oz - node->row_start;
        const FieldCollisionSpan* spans = field_collision_row_spans(node, rel);
        const std::uint8_t* ends = node->span_flags + static_cast<std::size_t>(rel) * per_row * 2;
        for (std::int32_t s = 0; s < per_row; ++s) {
            const FieldCollisionSpanView view{z, spans[s].min_x + ox, spans[s].max_x + ox, ends[2 * s], ends[2 * s + 1]};
            if (view.min_x < x_end && view.max_x >= x_start && !visit(view)) return;
        }
    }
}
/// True when whole-unit x lies in one of the node's spans of z row `z` (node offsets applied).
bool field_collision_point_inside(const FieldNode* node, std::int32_t x, std::int32_t z);

// Height groups and rasters (field_collision_groups.cpp).
/// Chooses the height groups and the tile grid, allocating from `*top`, and builds the rasters.
void field_collision_collect_groups(std::uint8_t** top);
/// Rebuilds the rasters, or with `clip` only the tile rows of that node in the groups it blocks.
void field_collision_rasterize_groups(std::uint8_t* start, FieldNode* clip);

// Classification and surfaces (field_collision_classify.cpp).
/// Rewrites the hit and touch lists for the probe's box against the node list.
void field_collision_classify_nodes(const FieldCollisionMoveProbe* probe, FieldNode* nodes, std::int32_t* hit_count,
                                    std::int32_t* touch_count);
/// The lists the last classification wrote.
FieldNode** field_collision_hit_list(void);
FieldNode** field_collision_touch_list(void);
/// The height of the node's surface at whole-unit (x, z), clamped between its two heights.
std::int16_t field_collision_slope_height(const FieldNode* node, const std::int16_t* point);
/// The wall direction closest to `move_angle` merged with `best`: an angle, -1 blocked or -2 none.
std::int32_t field_collision_slide_angle(const FieldNodeDef* def, std::int32_t edge, std::int32_t move_angle,
                                         std::int32_t best);
/// The label of the first marker the box touches (sign-extended), or -1.
std::int32_t field_collision_hit_markers(const FieldCollisionQuery* query);
