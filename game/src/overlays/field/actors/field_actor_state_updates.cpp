// Per-frame updates of jumps, lifts, slides, timed walks, landings, defeats, the sequence binding and
// the hit-flash tint that the command machine and the action update hand their long-running commands to.
#include <cstdint>

#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/world/field_contacts.h"
#include "overlays/field/world/field_contacts_private.h"

namespace {

constexpr std::int32_t k_dust_animation = 26;
constexpr std::int32_t k_landing_step = 3072;  // 12 units a frame while falling onto the ground

void end_command(FieldActor& actor) { actor.command = 0; }

void take_position(FieldActor& actor, const std::int32_t* position) {
    actor.x = position[0];
    actor.y = position[1];
    actor.z = position[2];
}

std::int32_t index_of(const FieldActor& actor) { return field_actor_index(&actor); }

void start_dust(FieldActor& actor) {
    const std::int32_t object = index_of(actor);
    field_start_object_builtin_animation(object, object, k_dust_animation);
}

// A hit-flash frame: 100/128 of the object's own tint.
void dim_tint(FieldObjectPart& part, const FieldObjectState& state, bool dim) {
    part.tint_red = static_cast<std::uint8_t>(dim ? state.tint_red * 100 / 128 : state.tint_red);
    part.tint_green = static_cast<std::uint8_t>(dim ? state.tint_green * 100 / 128 : state.tint_green);
    part.tint_blue = static_cast<std::uint8_t>(dim ? state.tint_blue * 100 / 128 : state.tint_blue);
}

}  // namespace

// Height grows downwards from 0 at the ground, so rising subtracts. A parameter of 3 moves the
// actor 768, or 3 units, per call. The call that uses up the timer still moves it, and a descent
// that reaches the ground ends the command early.
void field_update_actor_lift(FieldActor* actor, std::int32_t rising) {
    // An 8-bit count: 0 wraps to 255 and runs a full round more.
    const std::uint8_t before = actor->lift_timer--;
    if (before == 1) end_command(*actor);
    if (rising) {
        actor->y -= actor->command_param * 256;
        return;
    }
    actor->y += actor->command_param * 256;
    if (actor->y >= 0) {
        actor->y = 0;
        end_command(*actor);
    }
}

// Moves without any collision test, unlike field_update_timed_slide.
void field_slide_actor(FieldActor* actor, std::int32_t dx, std::int32_t dz) {
    actor->x += dx * actor->command_param;
    actor->z += dz * actor->command_param;
}

void field_update_timed_slide(FieldActor* actor, std::int32_t x, std::int32_t z) {
    // The array goes in as a step and comes back as the resolved position, which is why it can be
    // handed to take_position. A blocked move ends the command and leaves the actor in place.
    std::int32_t move[3] = {x * actor->command_param, 0, z * actor->command_param};
    if (field_resolve_actor_movement(actor, move, 0) == 0) return end_command(*actor);
    take_position(*actor, move);
}

// Returns 1 when the landing is over and 0 while it needs more calls. The mask takes the mirror
// bit off, so both facings share the cases.
std::int32_t field_update_actor_landing(FieldActor* actor) {
    const std::int32_t animation = actor->animation & 0x7F;
    switch (animation) {
    case 9: case 58: case 59: case 60: case 70: case 71: case 78: case 79:
        start_dust(*actor);
        return 1;
    case 61:
        // From -5000 one call falls to -1928; the next is within a step of the ground, sets 0 and
        // changes to animation 9, whose own case then raises the dust and finishes.
        if (actor->y < -k_landing_step) {
            actor->y += k_landing_step;
            return 0;
        }
        actor->y = 0;
        [[fallthrough]];
    case 8:
        actor->animation = field_mirror_kept(*actor, 9);
        field_restart_actor_animation(actor);
        return 0;
    case 72: case 73:
        if (actor->y < -k_landing_step) {
            const std::int32_t old_y = actor->y;
            // Slides 2 units sideways per call during the fall, in a direction set by the mirror
            // bit. Only x and z are taken from the resolved move; the height is worked out from
            // the value saved before it.
            std::int32_t move[3] = {(actor->animation & field_animation_mirror) ? 512 : -512, 0, 0};
            if (field_resolve_actor_movement(actor, move, 1) != 0) actor->x = move[0], actor->z = move[2];
            actor->y = old_y + k_landing_step;
            return 0;
        }
        if (actor->y == 0) return 1;
        // Close to the ground the actor is set to -10 with one burst of dust, then sinks by 1 per
        // call. Ten calls later it is at 0, and the call after that reports the landing as done.
        if (actor->y < -10) {
            actor->y = -10;
            start_dust(*actor);
        } else {
            actor->y += 1;
        }
        return 0;
    default:
        return 1;
    }
}

// The order of the tests decides who wins: a running hit flash comes first, then objects without
// hit points or with one of the contact flags keep their present colour, then bound objects blink,
// and the rest get their full tint.
void field_update_object_tints(void) {
    for (std::int32_t i = 0; i < field_actor_count; ++i) {
        if (g_field_actors[i].presence == 255) continue;
        FieldObjectState& state = g_field_object_states[i];
        FieldObjectPart& part = g_field_object_parts[i];
        if (state.tint_timer != 0) {
            // Bit 2 of the timer switches every four calls: 7 to 4 are dimmed, 3 to 1 are not, so
            // a flash ends on the full colour.
            dim_tint(part, state, (state.tint_timer & 4) != 0);
            if (--state.tint_timer == 0) state.movement &= ~field_movement_invulnerable;
            continue;
        }
        // Cleared on each pass and set again below only while the binding lasts, so the protection
        // ends by itself.
        state.movement &= ~field_movement_invulnerable;
        // The HP word's top byte holds the panel timer and the boss bit.
        if ((state.current_hp & 0xFFFFFF) == 0) continue;
        const bool bound = field_object_held_by_binding(i);
        if (state.contact & (field_contact_animation_hidden | field_contact_no_hit_test | field_contact_targeted)) continue;
        if (bound) {
            if (g_field_active_group != 0) {
                state.movement |= field_movement_invulnerable;
                dim_tint(part, state, (g_frame_counter & 4) != 0);
            }
            continue;
        }
        dim_tint(part, state, false);
    }
}

// Does nothing for 255, which stands for no idle animation.
void field_restart_idle_animation(FieldActor* actor) {
    const std::int32_t object = index_of(*actor);
    const FieldObjectState& state = g_field_object_states[object];
    const std::int32_t idle = state.idle_animation;
    if (idle == 255) return;
    // Idle 31 is the reward sparkle: nothing to show once every reward was taken.
    if (idle == 31 && (state.signal[0] | state.signal[1] | state.signal[2] | state.signal[3]) == 0) return;
    field_start_object_builtin_animation(object, object, idle);
}

void field_update_defeated(FieldActor* actor) {
    // Waits on the slot with the same number as the object, whereas field_update_defeat_end waits
    // on the slot of the object's binding.
    if (g_field_actor_slots[index_of(*actor)].active) return;
    end_command(*actor);
    actor->presence = 255;
    field_restart_idle_animation(actor);
}

void field_update_defeat_end(FieldActor* actor) {
    const FieldActorSlot* slot = field_binding_slot(field_object_binding(index_of(*actor)));
    if (slot && slot->active) return;
    end_command(*actor);
    actor->presence = 255;
    field_restart_idle_animation(actor);
}

// Called when a sequence ends. While the bound slot's animation is still active the slot is only
// marked as belonging to a sequence; otherwise the binding is released. A binding that belongs to
// another owner is left unchanged.
void field_update_sequence_actor_binding(FieldActor* actor, std::int32_t release_actor) {
    const std::int32_t object = index_of(*actor);
    FieldActorBinding& binding = field_object_binding(object);
    FieldActorSlot* slot = binding.state != 0 ? field_binding_slot(binding) : nullptr;
    if (!slot) return;
    const bool owned = binding.owner == object;
    if (field_is_actor_animation_active(binding.slot)) {
        if (owned) slot->sequence_active = 1;
        return;
    }
    if (!owned) return;
    // The release refuses a binding with an active slot, so without release_actor such a binding
    // stays.
    if (release_actor) slot->active = 0;
    field_release_actor_binding(object);
}

// Moves the actor as long as its animation state is nonzero. A blocked step is just skipped, and
// unlike in a timed slide the command goes on.
void field_update_actor_jump(FieldActor* actor, std::int32_t x, std::int32_t y, std::int32_t z) {
    if (actor->animation_state != 0) {
        const std::int32_t scale = actor->command_param;
        std::int32_t move[3] = {x * scale, y * scale, z * scale};
        if (field_resolve_actor_movement(actor, move, 0) != 0) take_position(*actor, move);
        return;
    }
    // The jump's own effect may still be running on the object's binding.
    const std::int32_t object = index_of(*actor);
    const FieldActorBinding& binding = field_object_binding(object);
    const FieldActorSlot* slot = field_binding_slot(binding);
    // Keeps the command alive after the movement until the object's own bound slot has no tracks
    // left.
    if (binding.state != 0 && binding.owner == object && slot && slot->active && slot->track_mask != 0) return;
    end_command(*actor);
}

// The step is applied without asking the collision code. The mover is run afterwards only to
// refresh the ground data under the new position; outside the map that data is reset instead.
void field_update_timed_walk(FieldActor* actor, std::int32_t dx, std::int32_t dz) {
    actor->x += dx * actor->command_param;
    actor->z += dz * actor->command_param;
    FieldObjectState& state = g_field_object_states[index_of(*actor)];
    if (!field_actor_inside_map(*actor)) {
        field_reset_actor_ground(state);
        return;
    }
    FieldCollisionMover mover = field_actor_mover(*actor, state, 0, 0);
    field_collision_resolve_move(&mover);
    state.collision_node = mover.collision_node;
    state.collision_flags = mover.flags;
    // The height in whole units goes into the upper half and the flags below are kept: a resolved
    // height of 2560 is stored as 10 << 16.
    state.movement = (state.movement & 0xFFFFu) | (static_cast<std::uint32_t>(mover.resolved_height / 256) << 16);
}

namespace {

// The resource's streamed defeat animation on the object's binding; 1 while the object is hidden.
std::int32_t start_defeat_animation(FieldActor& actor, std::int16_t next_command) {
    const std::int32_t object = index_of(actor);
    // Already hidden counts as success but leaves the command as it is; next_command is set only
    // when the animation was started just now.
    if (g_field_object_states[object].contact & field_contact_animation_hidden) return 1;
    // A resource index out of range falls back to entry 0.
    const std::int32_t entry = actor.resource_index < field_actor_count ? actor.resource_index : 0;
    if (!field_start_bound_action_animation(object, 0, nullptr, g_field_resource_entries[entry].bound_animation_flags)) return 0;
    actor.command = next_command;
    return 1;
}

}  // namespace

std::int32_t field_start_defeat_bound_animation(FieldActor* actor) {
    return start_defeat_animation(*actor, FIELD_ACTOR_COMMAND_KNOCKED_DOWN);
}

// Differs from field_start_defeat_bound_animation only in the command that follows: this one leads
// to the wait for the bound slot.
std::int32_t field_start_defeat_wait_animation(FieldActor* actor) {
    return start_defeat_animation(*actor, FIELD_ACTOR_COMMAND_DEFEAT_END);
}

void field_restart_sequence_animation(FieldActor* actor) { field_start_actor_animation_number(actor, actor->animation); }

void field_play_object_animation(FieldActor* actor, std::int32_t animation) {
    const std::int32_t object = index_of(*actor);
    field_start_object_builtin_animation(object, object, animation);
}

// Turns the accumulated speed into a step along x, against the axis unless the animation is
// mirrored. With 100 accumulated and a frame timer of 8, q is 12 and 88 stays for later calls; at
// a scale of 64 the step is -3072, or 12 units, and a scale of 32 halves it.
void field_drift_actor_forward(FieldActor* actor) {
    const std::int32_t object = index_of(*actor);
    // A zero frame timer gives no movement instead of a division by zero.
    const std::int32_t q = actor->frame_timer != 0 ? static_cast<std::int16_t>(actor->speed_accumulator / actor->frame_timer) : 0;
    actor->speed_accumulator = static_cast<std::int8_t>(actor->speed_accumulator - q);
    const std::int32_t scale_xz = (g_field_object_parts[object].appearance >> 16) & 0xFF;
    const std::int32_t step = (actor->animation & field_animation_mirror) ? q * 256 : -q * 256;
    std::int32_t move[3] = {(step * scale_xz) >> 6, 0, 0};
    if (field_resolve_actor_movement(actor, move, 1) != 0) take_position(*actor, move);
    const std::int32_t entry = actor->resource_index < field_actor_count ? actor->resource_index : 0;
    // Done last, so the flag is still in place while the move is being resolved.
    if (g_field_resource_entries[entry].multi_image == 0) g_field_object_states[object].movement &= ~field_movement_overlapping;
}
