#pragma once
// The actor arrays and tables of the field image (storage and codecs generated from its table).
#include <cstdint>

#include "overlays/field/actors/field_actor_records.h"

constexpr int field_actor_count = 13;

extern FieldActor g_field_actors[field_actor_count];
extern FieldObjectState g_field_object_states[field_actor_count];
extern FieldObjectPart g_field_object_parts[field_actor_count];
extern FieldResourceEntry g_field_resource_entries[field_actor_count];
extern FieldPlayerRecord g_field_player_records[3];
extern FieldMotionRecord g_field_effect_records[259];
/// The action row of each of resource entries 0 to 8.
extern FieldActionSlot g_field_resource_actions[field_action_row_count][field_action_row_slots];
/// The sprite resource area and the cursor where the next resource's data goes.
extern std::uint8_t g_field_resource_buffer[67620];
extern std::uint8_t* g_field_resource_cursor;
