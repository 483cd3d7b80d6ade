// The effect slot fixture: a slot with its own parts and owner, a clean pool and actors, and the
// recording world the stand-ins of field_effect_fakes.cpp answer from.
#include <cstring>

#include "core/game_random.h"
#include "field_effect_fixture.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"

namespace effect_fakes {

World& world(void) {
    static World w;
    return w;
}

EffectSlot::EffectSlot(std::int32_t slot_index) {
    world() = World{};
    sov_native_srand(1234);
    for (FieldMotionRecord& r : g_field_effect_records) r = FieldMotionRecord{};
    // Done after the blanking, which would overwrite the state.
    for (FieldMotionRecord& r : g_field_effect_records) r.state = field_effect_free;
    for (int i = 0; i < field_actor_count; ++i) {
        g_field_actors[i] = FieldActor{};
        g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
        g_field_object_states[i] = FieldObjectState{};
        g_field_object_states[i].key = 100 + i;
    }
    for (int i = 0; i < 16; ++i) {
        parts[i].part_index = static_cast<std::uint8_t>(i);
        parts[i].motion_scale = 256;
        parts[i].effect_kind = 7;  // drawn as nothing
        parts[i].placement_flags = 63u << 18;
    }
    slot = &g_field_actor_slots[slot_index];
    *slot = FieldActorSlot{};
    slot->parts = parts;
    slot->part_count = 16;
    slot->animation = &definition;
    slot->slot_index = static_cast<std::uint8_t>(slot_index);
    slot->owner_object_index = 2;
    slot->active = 1;
    std::memset(slot->targets, 255, sizeof slot->targets);
    g_field_track_index = 0;
    g_field_spawn_ground_point = 0;
    g_field_action_context = 0;
    g_field_pickup_sound_played = 0;
    g_field_view_offset_x = g_field_view_offset_y = g_field_view_offset_z = 0;
}

FieldMotionRecord& EffectSlot::record(std::int32_t index, std::int32_t part, std::uint32_t motion_kind) {
    FieldMotionRecord& r = g_field_effect_records[index];
    r = FieldMotionRecord{};
    r.state = 7;
    r.owner_slot = slot->slot_index;
    r.owner_part = static_cast<std::uint8_t>(part);
    r.motion_scale = 256;
    r.previous_effect_index = r.next_effect_index = 255;
    r.flags = motion_kind << field_effect_motion_kind_shift;
    // Counted on track 0, the track the constructor selects. A second call for the same index
    // counts again, so the counts must be zeroed before a pool is refilled.
    slot->active_counts[0][part] += 1;
    return r;
}

}  // namespace effect_fakes
