// An effect record taking over the sprite of an actor, of its owner or of a sibling record. An object
// held by another slot's animation keeps its sprite: the record is hidden instead.
#include <cstdint>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_views.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/render/field_effect_geometry.h"

namespace {

// Lets actor animation code run on an effect record, which relies on both structs sharing the
// layout of the fields that code touches.
FieldActor* as_actor(FieldMotionRecord* r) { return reinterpret_cast<FieldActor*>(r); }

bool held_elsewhere(std::int32_t object, const FieldActorSlot* slot) {
    const std::uint32_t contact = sov_native_field_object_state_view(object)->contact;
    return (contact & field_contact_animation_hidden) && ((contact >> 16) & 0xFF) != slot->slot_index;
}

// The range test comes first so that an index past the actors never reads the resource table.
bool has_data(std::int32_t entry) { return entry < field_actor_count && g_field_resource_entries[entry].start != nullptr; }

// The record's facing_or_reward_kind and saved_state hold the animation number and its frame,
// under other names than in the actor.
void take_sprite(FieldMotionRecord* r, const FieldActor* a) {
    r->resource_index = a->resource_index;
    r->texture_slot = a->texture_slot;
    r->facing_or_reward_kind = a->animation;
    r->saved_state = a->animation_frame;
}

}  // namespace

void field_adopt_source_sprite(FieldMotionRecord* record, FieldActor* source, FieldActorSlot* slot) {
    // The source index is stored even when the record ends up hidden; the sprite and palette
    // fields then keep their old values.
    record->source_object_index = source->object_index;
    if (held_elsewhere(source->object_index, slot)) {
        record->state = field_effect_hidden;
        return;
    }
    take_sprite(record, source);
    field_effect_take_palette(*record, source->control);
    if (has_data(source->resource_index)) field_restart_actor_animation(as_actor(record));
}

void field_attach_owner_sprite(FieldMotionRecord* record, FieldActor* owner, FieldActorSlot* slot) {
    if (held_elsewhere(owner->object_index, slot)) {
        record->state = field_effect_hidden;
        return;
    }
    record->state = 2;
    // A value of 255 means the record has no animation of its own and copies the owner's sprite.
    // Any other value keeps the record's resource, texture slot and animation.
    if (record->facing_or_reward_kind == 255) take_sprite(record, owner);
    if (has_data(owner->resource_index)) field_restart_actor_animation(as_actor(record));
}

std::uintptr_t field_adopt_sibling_sprite(FieldMotionRecord* record, std::int32_t sibling) {
    // The mask limits siblings to records 0 to 255; 300, for example, selects 44.
    const FieldMotionRecord& j = g_field_effect_records[sibling & 0xFF];
    record->resource_index = j.resource_index;
    record->texture_slot = j.texture_slot;
    record->state = j.state;
    record->source_object_index = j.source_object_index;
    field_effect_take_palette(*record, j.flags);
    // This test must come before the sibling's animation number is copied, because the copy
    // overwrites the 255 that asks for a frozen frame.
    if (record->facing_or_reward_kind == 255) {
        // A frozen copy of the sibling's current frame.
        record->facing_or_reward_kind = j.facing_or_reward_kind;
        record->saved_state = j.saved_state;
        record->frame_ticks = j.frame_ticks;
        record->frame_length = j.frame_length;
        record->track_index = j.track_index;
        record->motion_remainder = j.motion_remainder;
        record->vertical_offset = j.vertical_offset;
        record->next_height = j.next_height;
        return record->frame_data;
    }
    record->saved_state = j.saved_state;
    record->facing_or_reward_kind = j.facing_or_reward_kind;
    // The restart uses the resource of the actor owning this record's slot, not the sibling's
    // resource_index. The remainder keeps the slot number inside the 80 slots.
    const std::int32_t owner = g_field_actor_slots[record->owner_slot % 80].owner_object_index;
    const std::int32_t entry = sov_native_field_actor_view(owner)->resource_index;
    // Without resource data the animation is not restarted and the present frame is returned.
    if (!has_data(entry)) return record->frame_data;
    record->frame_data = field_begin_actor_animation_forward(as_actor(record), g_field_resource_entries[entry].start);
    return record->frame_data;
}
