// The sequence byte code that drives a party member's techniques (animation numbers below 235,
// opcodes above, read from the disc's table by weapon type, sequence and position), the technique
// command that steps through it and the instrument command's end.
#include <cstdint>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/world/field_contacts.h"

namespace {

// Values below 235 are animation numbers, so opcodes begin there. Three families of four values
// (235-238, 246-249 and 251-254) share one handler: the distance from the family's first value is
// the layer, and a distance of 3 stands for the current sequence id. Delay, start-resource and
// set-animation are each followed by one operand byte.
enum FieldSequenceOp : std::uint8_t {
    FIELD_SEQUENCE_START_TARGETS_0 = 235,
    FIELD_SEQUENCE_START_CURRENT_TARGETS = 238,
    FIELD_SEQUENCE_WAIT_REPEAT = 239,
    FIELD_SEQUENCE_DELAY = 240,
    FIELD_SEQUENCE_WAIT_ANIMATION = 241,
    FIELD_SEQUENCE_TOGGLE_DASH = 242,
    FIELD_SEQUENCE_TOGGLE_CHAINING = 243,
    FIELD_SEQUENCE_TOGGLE_FACING = 244,
    FIELD_SEQUENCE_START_RESOURCE = 245,
    FIELD_SEQUENCE_START_0 = 246,
    FIELD_SEQUENCE_START_CURRENT = 249,
    FIELD_SEQUENCE_SET_ANIMATION = 250,
    FIELD_SEQUENCE_ALLOCATE_0 = 251,
    FIELD_SEQUENCE_ALLOCATE_CURRENT = 254,
    FIELD_SEQUENCE_END = 255,
};

// A weapon row is 24 sequences of 32 bytes, 768 in all: weapon 2, sequence 3, position 5 is byte
// 1536 + 96 + 5 = 1637.
constexpr std::int32_t k_sequence_bytes = 32;
constexpr std::int32_t k_weapon_bytes = 24 * k_sequence_bytes;
// This value also has bit 15 set, so code looking for a layered request has to rule it out before
// testing 0x8000.
constexpr std::int32_t k_no_request = 0xFFFF;
constexpr std::int32_t k_no_slot = 255;

// The contact word packs several things: bits 8 to 15 hold the slot index and the top byte the
// target count. 0x03000500 means slot 5 and three targets.
std::int32_t animation_actor_index(const FieldObjectState& state) { return (state.contact >> 8) & 0xFF; }

// The byte at the sequence's position, or the end opcode past the table's end.
std::uint8_t sequence_byte(std::int32_t weapon, std::int32_t sequence, std::int32_t position) {
    // The sum is 64 bits wide so that large arguments cannot wrap before the range test. Position
    // is checked against the whole table only, not against 32, so position 32 of one sequence is
    // position 0 of the next.
    const std::int64_t at = static_cast<std::int64_t>(weapon) * k_weapon_bytes +
                            static_cast<std::int64_t>(sequence) * k_sequence_bytes + position;
    if (sequence < 0 || position < 0 || at < 0 || at >= field_actor_sequence_bytes) return FIELD_SEQUENCE_END;
    return g_field_actor_sequence_data[at];
}

// Indexes the player records directly, so callers turn away objects above 2 first.
std::int32_t weapon_of(std::int32_t object) { return g_field_player_records[object].head >> 8; }

// Bits 14 and 15 mark the request as layered, bits 12 and 13 carry the layer and the low ten bits
// the sequence id: layer 2 with id 0x25 gives 0xE025. Layer 3 does not come here, because that
// distance uses the plain sequence id.
std::int32_t layered_request(const FieldObjectState& state, std::int32_t layer) {
    return 0xC000 | (layer << 12) | (state.sequence_id & 0x3FF);
}

// A nonzero animation state is what holds the sequence back: field_update_technique_command only
// drifts the actor until the state has returned to 0.
void start_animation(FieldActor& actor, std::int32_t animation) {
    actor.animation = field_mirror_kept(actor, animation);
    actor.animation_state = 1;
    actor.animation_frame = 0;
    actor.animation_active = 1;
}

// Passes on the targets collected in the object state, at most 13 of them, or none for the forms
// without targets. Clearing the request afterwards tells the next field_execute_actor_sequence
// that the slot is in use and must not be taken back.
void start_slot(FieldObjectState& state, std::int32_t slot, bool with_targets) {
    std::int32_t targets[13] = {};
    const std::int32_t count = with_targets ? static_cast<std::int32_t>(state.contact >> 24) : 0;
    for (std::int32_t i = 0; i < count && i < 13; ++i) targets[i] = state.targets[i];
    field_start_actor_animation(slot, count < 13 ? count : 13, targets);
    state.action_parameter = k_no_request;
}

}  // namespace

// Gives the object a fresh slot filled from the template that field_execute_actor_sequence saved
// in the player record at position 1. The new index goes into both the contact word and the
// binding; the result is the slot or -1. The slot is only prepared here, and start_slot sets it
// going.
std::int32_t field_allocate_sequence_actor(std::int32_t object_index, std::int32_t request) {
    FieldObjectState& state = g_field_object_states[object_index];
    // The 0 accepts a binding that is in use, as it is when the byte code has just passed position
    // 1 with the binding in state 2.
    const std::int32_t slot = field_find_free_actor_slot(object_index, 0);
    if (slot < 0) {
        // Overwrites the previous index, so that later checks for a slot below 80 cannot hit an
        // old slot.
        field_set_animation_actor_index(state, 255);
        return -1;
    }
    FieldActorSlot& copy = g_field_actor_slots[slot];
    // The copy brings the template's own active flag and slot index along, so both are set again
    // right after it.
    copy = g_field_player_records[field_binding_index(object_index)].actor;
    copy.active = 1;
    copy.slot_index = static_cast<std::uint8_t>(slot);
    // 0xE025 gives (0xE025 >> 12) & 3 = 2. A plain sequence id without bit 14 selects layer 0.
    const std::int32_t layer = (request & 0x4000) ? (request >> 12) & 3 : 0;
    copy.animation_index = static_cast<std::uint8_t>(layer);
    if (copy.animations) {
        auto* animation = static_cast<FieldAnimationDef*>(copy.animations) + layer;
        copy.duration = animation->duration;
        copy.track_interval = animation->track_interval;
        copy.animation = animation;
    }
    field_set_animation_actor_index(state, slot);
    // From here the binding refers to the newest slot, which is the one
    // field_update_sequence_actor_binding watches and releases.
    field_object_binding(object_index).slot = slot;
    return slot;
}

// Runs opcodes until one has to wait. Returns 1 when the sequence is over or the object has no
// byte code, and 0 when it should be called again; sequence_position keeps the place between
// calls.
std::int32_t field_execute_actor_sequence(FieldActor* actor, std::int32_t sequence) {
    const std::int32_t object = field_actor_index(actor);
    FieldObjectState& state = g_field_object_states[object];
    state.command_timer = 0;
    // start_slot clears the request, so a layered one still standing belongs to a slot that was
    // allocated but not started here. It is given back only if it is active and still owned by
    // this object.
    if (state.action_parameter != k_no_request && (state.action_parameter & 0x8000)) {
        const std::int32_t slot = animation_actor_index(state);
        if (slot < 80 && g_field_actor_slots[slot].active && g_field_actor_slots[slot].owner_object_index == object)
            g_field_actor_slots[slot].active = 0;
    }
    state.action_parameter = k_no_request;
    // Only party members have a technique record to run the byte code with.
    if (object > 2) {
        actor->command = 0;
        return 1;
    }
    const std::int32_t weapon = weapon_of(object);
    // An end opcode gives 1 only when a call begins on it. One reached inside the loop starts
    // animation 0, leaves the position alone and returns 0, so the next call finds it here.
    if (sequence_byte(weapon, sequence, state.sequence_position) == FIELD_SEQUENCE_END) return 1;
    // Past the first byte the sequence needs its streamed resource. Until the binding reaches
    // state 2 the position stays at 1; then the loaded slot becomes the template in the player
    // record and is itself freed.
    if (state.sequence_position == 1) {
        FieldActorBinding& binding = field_object_binding(object);
        if (binding.state != 2) return 0;
        if (FieldActorSlot* loaded = field_binding_slot(binding)) {
            // Cleared before the copy, so slots made from the template start without targets or a
            // running sequence.
            loaded->sequence_active = 0;
            loaded->target_count = 0;
            g_field_player_records[field_binding_index(object)].actor = *loaded;
            loaded->active = 0;
        }
    }
    for (;;) {
        const std::uint8_t op = sequence_byte(weapon, sequence, state.sequence_position);
        if (op < FIELD_SEQUENCE_START_TARGETS_0) {
            start_animation(*actor, op);
            ++state.sequence_position;
            return 0;
        }
        switch (op) {
        case FIELD_SEQUENCE_WAIT_REPEAT:
        case FIELD_SEQUENCE_WAIT_ANIMATION:
            // The position stays on the wait opcode; field_update_technique_command decides when
            // to step past it.
            return 0;
        case FIELD_SEQUENCE_END:
            start_animation(*actor, 0);
            return 0;
        case FIELD_SEQUENCE_DELAY:
            state.command_timer = sequence_byte(weapon, sequence, state.sequence_position + 1);
            state.sequence_position += 2;
            return 0;
        case FIELD_SEQUENCE_TOGGLE_DASH:
            // A toggle: a second one in the same sequence switches the flag off again, and
            // finish_technique clears whatever an odd number left on.
            state.flags ^= field_flag_dash;
            field_update_object_effects(object);
            break;
        case FIELD_SEQUENCE_TOGGLE_CHAINING:
            state.flags ^= field_flag_chaining;
            field_update_object_effects(object);
            break;
        case FIELD_SEQUENCE_TOGGLE_FACING:
            // field_drift_actor_forward reads the same bit, so the drift turns round together with
            // the picture.
            actor->animation ^= field_animation_mirror;
            break;
        case FIELD_SEQUENCE_START_RESOURCE:
            field_start_object_builtin_animation(object, object,
                                                 sequence_byte(weapon, sequence, state.sequence_position + 1));
            state.movement &= ~field_movement_sequence;
            // Skips the operand; the increment after the switch skips the opcode itself.
            ++state.sequence_position;
            break;
        case FIELD_SEQUENCE_SET_ANIMATION:
            // An operand byte has no bit 15, so the next call drops this value without releasing a
            // slot.
            state.action_parameter = sequence_byte(weapon, sequence, state.sequence_position + 1);
            ++state.sequence_position;
            break;
        default: {
            // Allocating and starting forms: 235-238 start with targets, 246-249 without, 251-254 only allocate.
            const std::int32_t base = op >= FIELD_SEQUENCE_ALLOCATE_0 ? FIELD_SEQUENCE_ALLOCATE_0
                                      : op >= FIELD_SEQUENCE_START_0  ? FIELD_SEQUENCE_START_0
                                                                      : FIELD_SEQUENCE_START_TARGETS_0;
            // 247 gives base 246 and layer 1; 238 gives base 235 and distance 3, the current
            // sequence id.
            const std::int32_t layer = op - base;
            state.action_parameter = layer == 3 ? state.sequence_id : layered_request(state, layer);
            state.movement &= ~field_movement_sequence;
            const std::int32_t slot = field_allocate_sequence_actor(object, state.action_parameter);
            // When no slot was free the sequence simply goes on without this animation.
            if (slot >= 0 && base != FIELD_SEQUENCE_ALLOCATE_0) start_slot(state, slot, base == FIELD_SEQUENCE_START_TARGETS_0);
            break;
        }
        }
        ++state.sequence_position;
    }
}

namespace {

void end_with_history(FieldActor& actor, std::int32_t object) {
    actor.command = 0;
    actor.control &= ~field_control_play_once;
    if (object <= 1) field_command_history_clear(object);
}

// The binding is settled first: a slot whose animation is still active is kept and marked, a
// finished one is released.
void finish_technique(FieldActor& actor, FieldObjectState& state, std::int32_t object) {
    field_update_sequence_actor_binding(&actor, 1);
    end_with_history(actor, object);
    state.flags &= ~(field_flag_dash | field_flag_chaining);
}

}  // namespace

void field_update_technique_command(FieldActor* actor, std::int32_t sequence) {
    const std::int32_t object = field_actor_index(actor);
    // Only party members have the byte code and technique animations of a sequence.
    if (object > 2) {
        actor->command = 0;
        return;
    }
    FieldObjectState& state = g_field_object_states[object];
    // The timer counts only while no animation state is pending. A delay of 30 drifts the actor
    // for 29 calls and goes on in the 30th.
    if (actor->animation_state != 0 || (state.command_timer != 0 && --state.command_timer != 0))
        return field_drift_actor_forward(actor);
    const std::int32_t weapon = weapon_of(object);
    std::uint8_t op = sequence_byte(weapon, sequence, state.sequence_position);
    // Running tracks hold back only position 1, the animation wait and the end; other opcodes run
    // alongside them.
    if (field_object_has_active_actor_tracks(object)) {
        if (state.sequence_position == 1 || op == FIELD_SEQUENCE_WAIT_ANIMATION || op == FIELD_SEQUENCE_END)
            return field_drift_actor_forward(actor);
    } else if (state.sequence_position == 1) {
        state.movement &= ~field_movement_sequence;
        field_set_contact_target_count(state, 0);
    }
    // Reading the next opcode at once lets a repeat wait directly behind this one be handled in
    // the same call.
    if (op == FIELD_SEQUENCE_WAIT_ANIMATION) op = sequence_byte(weapon, sequence, ++state.sequence_position);
    if (op == FIELD_SEQUENCE_WAIT_REPEAT) {
        // With targets on record the sequence goes on in the next call. With none, the remaining
        // bytes are skipped, the object's slots are stopped by force and the technique ends.
        if ((state.contact >> 24) != 0) {
            ++state.sequence_position;
            return;
        }
        field_resolve_collected_hits(object);
        field_stop_actor_animations_for_object(actor, 1);
        return finish_technique(*actor, state, object);
    }
    if (field_execute_actor_sequence(actor, sequence) != 0) {
        field_resolve_collected_hits(object);
        return finish_technique(*actor, state, object);
    }
    field_restart_sequence_animation(actor);
    actor->control |= field_control_play_once;
    field_drift_actor_forward(actor);
}

void field_update_instrument_command(FieldActor* actor) {
    if (actor->animation_state != 0) return;
    const std::int32_t object = field_actor_index(actor);
    FieldObjectState& state = g_field_object_states[object];
    const std::int32_t slot_index = animation_actor_index(state);
    bool owned = false;
    // Without a slot no hits are resolved and the command ends at once. An index from 80 to 254
    // counts as not owned, so its hits are resolved but the binding is left alone.
    if (slot_index != k_no_slot) {
        const FieldActorSlot* slot = slot_index < 80 ? &g_field_actor_slots[slot_index] : nullptr;
        owned = slot && slot->owner_object_index == object;
        if (owned && slot->track_mask != 0) return;
        field_resolve_collected_hits(object);
    }
    state.movement &= ~field_movement_sequence;
    if (owned) field_update_sequence_actor_binding(actor, 1);
    state.action_charge = 0;
    end_with_history(*actor, object);
}
