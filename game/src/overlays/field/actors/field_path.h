#pragma once
// Closed smooth paths for wandering effects: ten random points on a circle per group, and a closed
// uniform cubic B-spline through them evaluated at an effect's time counter.
#include <cstdint>

#include "overlays/field/actors/field_motion_record.h"

extern std::uint32_t g_field_path_degree;
extern std::uint32_t g_field_path_segment_steps;
extern std::uint32_t g_field_path_generated_count;
extern std::uint32_t g_field_path_point_count;
extern std::uint32_t g_field_path_basis_count;
extern std::uint32_t g_field_path_order;
extern std::uint32_t g_field_path_half_order;
extern std::uint32_t g_field_path_knot_count;
extern std::uint32_t g_field_path_length;

constexpr std::int32_t field_path_group_count = 32;
constexpr std::int32_t field_path_group_stride = 22;
/// The groups' points, the image's table of them.
extern std::int16_t g_field_path_groups[field_path_group_count * field_path_group_stride];

/// The points of a group (of 32): x of the ten points in slots 0-9, z in slots 11-20, whole units.
std::int16_t* field_path_group_points(std::int32_t group);

/// Lays the group's points around `center` and returns the loop length in time steps.
std::int32_t field_init_path(const FieldMotionRecord* center, std::int32_t radius, std::int32_t randomize,
                             std::int32_t group);
/// Wraps `time` once, places the record on the group's loop and returns the record's `x`.
std::int32_t* field_update_path_position(std::uint8_t* time, FieldMotionRecord* record, std::int32_t group);
