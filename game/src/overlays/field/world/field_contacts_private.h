#pragma once
// What the contact files share: an actor's collision footprint and body, and the target side rules.
#include <cstdint>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"

struct FieldFootprint {
    std::int32_t width, depth;
};
/// 12 x 8 units for a part drawn at full size or more, else 9 x 6.
FieldFootprint field_actor_footprint(std::int32_t index);

/// The object owns a running streamed binding and has no action pending.
bool field_object_held_by_binding(std::int32_t index);

/// The body box around an actor's position (y negative up).
struct FieldBody {
    std::int16_t left, top, right, bottom;
};
inline FieldBody field_object_body(std::int32_t index) {
    const std::int16_t* b = g_field_object_states[index].bounds;
    return FieldBody{b[0], b[1], b[2], b[3]};
}

/// The slot's action aims at its own side (its animation's sync flag bit 0).
inline bool field_slot_targets_own_side(const FieldActorSlot* slot) {
    const auto* def = static_cast<const FieldAnimationDef*>(slot->animation);
    return def && (def->sync_flags & 1) != 0;
}
