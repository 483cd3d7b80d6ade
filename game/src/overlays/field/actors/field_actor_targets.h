#pragma once
// The targets of an action: the candidates of its group that may be hit, each passed through the
// target filter its action slot names.
#include <cstdint>

struct FieldActor;
struct FieldActionSlot;

/// Non-zero when `candidate` qualifies for `source`'s action at `radius`.
using FieldTargetFilter = std::int32_t (*)(FieldActor* source, FieldActor* candidate, std::int32_t radius);

constexpr int field_target_filter_count = 7;
/// Filled from the field image; the slot order is the game's.
extern FieldTargetFilter g_field_target_filters[field_target_filter_count];

/// Collects the action's targets into `output` in object order; the number written.
std::int32_t field_collect_action_targets(std::int32_t source_index, const FieldActionSlot* action, std::int32_t group_mode,
                                          std::int32_t effect_radius, std::int32_t* output);
/// Everything but the filter: actor `t` can be hit at all; `check_group` also asks for the active
/// battle group.
bool field_actor_may_be_targeted(std::int32_t t, bool check_group);

// The filters.
/// Within `radius` whole units (x, y and z).
std::int32_t field_actor_within_distance(FieldActor* source, FieldActor* candidate, std::int32_t radius);
/// Farther than 64 and nearer than `radius` + 64 units.
std::int32_t field_actor_within_ring(FieldActor* source, FieldActor* candidate, std::int32_t radius);
/// Inside the cone of half-angle ratan2(radius, 100) ahead of the source.
std::int32_t field_actor_faces_target(FieldActor* source, FieldActor* candidate, std::int32_t radius);
/// Within 32 units in z and `radius` units in x.
std::int32_t field_actor_within_box(FieldActor* source, FieldActor* candidate, std::int32_t radius);
/// Within `radius` of any of the source's three ground-effect points.
std::int32_t field_actor_near_ground_effect_points(FieldActor* source, FieldActor* candidate, std::int32_t radius);
/// Within `radius` of the source's first ground-effect point.
std::int32_t field_actor_near_first_ground_effect_point(FieldActor* source, FieldActor* candidate, std::int32_t radius);
