#pragma once
// Views of the actor arrays by any index: 0 to 12 are the native elements; another index reaches
// what the console's memory held after (or before) the array.
#include <cstdint>

struct FieldActor;
struct FieldMotionRecord;
struct FieldObjectPart;
struct FieldObjectState;

FieldActor* sov_native_field_actor_view(std::int32_t index);
/// Actor elements read as effect records.
FieldMotionRecord* sov_native_field_motion_view(std::int32_t index);
FieldObjectPart* sov_native_field_object_part_view(std::int32_t index);
FieldObjectState* sov_native_field_object_state_view(std::int32_t index);
/// A view to change; the change holds once committed.
FieldActor* sov_native_field_actor_for_write(std::int32_t index);
void sov_native_field_actor_commit(std::int32_t index, FieldActor* view);
FieldObjectState* sov_native_field_object_state_for_write(std::int32_t index);
void sov_native_field_object_state_commit(std::int32_t index, FieldObjectState* view);
