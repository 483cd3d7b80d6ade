#pragma once
// What the key operations and the motion scripts share: the actor a key names, the object's
// binding, animation starts that keep the mirror bit and the path search toward a point.
#include <cstdint>

#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_system.h"

/// The actor `key` names, null for none.
inline FieldActor* field_key_actor(std::int32_t key) {
    const std::int32_t i = field_lookup_actor(key);
    return i < 0 ? nullptr : &g_field_actors[i];
}
inline std::int32_t field_key_object(const FieldActor& actor) { return field_actor_index(&actor); }
inline FieldObjectState& field_key_state(const FieldActor& actor) { return g_field_object_states[field_actor_index(&actor)]; }
/// Binding index of an object: party members 0 and 1 have their own, all others share the third.
inline std::int32_t field_binding_index(std::int32_t object) { return object < 2 ? object : 2; }
inline FieldActorBinding& field_object_binding(std::int32_t object) { return g_field_actor_bindings[field_binding_index(object)]; }
/// The slot the binding plays in; null when its slot number is out of range.
inline FieldActorSlot* field_binding_slot(const FieldActorBinding& binding) {
    return binding.slot >= 0 && binding.slot < 80 ? &g_field_actor_slots[binding.slot] : nullptr;
}
inline std::uint8_t field_mirror_kept(const FieldActor& actor, std::int32_t animation) {
    return static_cast<std::uint8_t>((actor.animation & field_animation_mirror) | (animation & 0xFF));
}
/// The slot that hides or plays the object (contact bits 8-15).
inline void field_set_animation_actor_index(FieldObjectState& state, std::int32_t slot) {
    state.contact = (state.contact & ~0xFF00u) | ((static_cast<std::uint32_t>(slot) & 0xFF) << 8);
}
inline void field_set_contact_target_count(FieldObjectState& state, std::uint32_t count) {
    state.contact = (state.contact & 0x00FFFFFFu) | (count << 24);
}
/// Starts builtin animation `animation` on a free slot of `pool`'s objects for `object`, with no
/// targets; the slot, or -1 when none is free or the start fails.
std::int32_t field_start_object_builtin_animation(std::int32_t pool, std::int32_t object, std::int32_t animation);
/// Routes the actor toward (x, y, z): a path search when it and `bounds` lie on the map, else
/// straight to the point.
void field_search_actor_path(FieldActor& actor, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t bounds_x,
                             std::int32_t bounds_z);

// Motion script parts (field_motion_script_actions.cpp, field_motion_script_loads.cpp).
/// Ends the actor's motion script.
inline void field_end_actor_script(FieldActor& actor) {
    actor.script_index = 255;
    actor.script_busy = 0;
}
inline void field_advance_actor_script(FieldActor& actor, std::int32_t length) {
    actor.script_offset = static_cast<std::uint16_t>(actor.script_offset + length);
}
/// The action instructions: performs `action` after advancing by `length`.
void field_perform_script_action(FieldActor& actor, std::int32_t action, std::int32_t length);
/// The streamed-load and binding instructions (0x9E, 0x9F, 0xA1, 0xA9, 0xBC).
void field_run_script_binding_op(FieldActor& actor, const std::uint8_t* instruction);
/// 0xB9: an attached actor on a free record of 3 to 12.
void field_spawn_script_attached_actor(FieldActor& actor, std::uint8_t animation);
/// 0x97: copies a rectangle of the actor's texture area in VRAM.
void field_move_script_texture(const FieldActor& actor, const std::uint8_t* instruction);
