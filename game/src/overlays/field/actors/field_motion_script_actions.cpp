// The motion scripts' actions, streamed loads and bindings, attached actors and texture moves.
#include "core/game_diagnostic.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_motion_script.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/field_bytes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_frame_quad_calls.h"

namespace {

// All three action opcodes leave this one command on the actor; which action it is can be told
// only from state.action.
constexpr std::int16_t k_action_command = 0x85;
constexpr std::uint32_t k_flag_refuse_actions = 1u << 10;
constexpr std::uint32_t k_flag_combo = 1u << 15;
constexpr std::uint16_t k_instrument = 1u << 10;
constexpr std::uint16_t k_sequence_action = 0x8000;
constexpr std::uint16_t k_streamed_parameter = 0x8000;
constexpr std::uint16_t k_no_animation = 65535;
constexpr std::uint32_t k_show_technique_gauge = 1;
constexpr std::uint16_t k_full_gauge = 255;
constexpr std::int32_t k_combo_action = 2;
constexpr std::int32_t k_combo_last_variant = 5;
constexpr std::uint8_t k_combo_base = 31;
constexpr std::uint8_t k_combo_end_param = 20;
constexpr std::int32_t k_attached_resource_entry = 3;
constexpr std::int32_t k_attached_animation = 176;
constexpr std::uint8_t k_attached_removal_delay = 3;
constexpr std::uint8_t k_hidden = 254;
constexpr std::uint16_t k_bound_multi_part = 1u << 11;

// Both 0 and 65535 stand for no animation in an action slot.
bool has_animation(std::uint16_t animation) { return animation != 0 && animation != k_no_animation; }
// While actions are limited, 4 to 7 are refused here; lower and higher numbers pass.
bool limited(std::int32_t action) { return g_field_actions_limited != 0 && action >= 4 && action <= 7; }

// Clearing the command lets the script go on next frame. The offset has already moved past the
// action, so a dropped action is not tried again.
void drop(FieldActor& actor) { actor.command = 0; }

/// The streamed start of the object's binding; on success its slot plays `action`'s hit reaction.
bool start_streamed(std::int32_t object, std::int32_t resource, std::int32_t action) {
    // A failed start returns before the slot is touched. A binding without a slot still counts as
    // success; only the reaction number goes unrecorded.
    if (field_start_streamed_animation(object, resource) == 0) return false;
    if (FieldActorSlot* slot = field_binding_slot(field_object_binding(object))) slot->hit_reaction = static_cast<std::uint8_t>(action);
    return true;
}

/// Step 2 of an action: a party member's attack 2 chains its combo; false when the combo ended.
bool continue_combo(FieldActor& actor, FieldObjectState& state, std::int32_t action) {
    const std::int32_t object = field_key_object(actor);
    // Anything but action 2 by object 0 or 1 with a variant already running starts afresh: both
    // counters return to 0 and the action goes ahead.
    if (action != k_combo_action || actor.variant == 0 || object > 1) {
        state.retry_count = 0;
        actor.variant = 0;
        return true;
    }
    const std::uint8_t mirror = actor.animation & field_animation_mirror;
    // Set first as a probe, because the frame count below is asked for the actor's current
    // animation. Variant 3 gives 34 plus the mirror bit.
    actor.animation = static_cast<std::uint8_t>(mirror + actor.variant + k_combo_base);
    // The combo ends at variant 5, or earlier when the character has no frames for the probed
    // animation.
    if (actor.variant >= k_combo_last_variant || field_get_next_animation_frame_count(&actor) == 0) {
        state.retry_count = 0;
        actor.variant = 0;
        state.flags &= ~k_flag_combo;
        actor.animation = mirror;
        actor.animation_active = 1;
        field_restart_actor_animation_reverse(&actor);
        // Replaces the action command with a short wait. The caller returns on false without
        // calling drop, which would clear this wait at once.
        actor.command = FIELD_ACTOR_COMMAND_SEQUENCE_WAIT;
        actor.command_param = k_combo_end_param;
        return false;
    }
    // The combo goes on, so the probed number is replaced by the base animation 31; the variant
    // itself stays in actor.variant.
    actor.animation = static_cast<std::uint8_t>(mirror | k_combo_base);
    state.flags |= k_flag_combo;
    return true;
}

/// Steps 4 to 6: the streamed part of the action; false when the action was dropped.
bool start_action_streams(FieldActor& actor, const FieldActionSlot& e, std::int32_t action) {
    const std::int32_t object = field_key_object(actor);
    const bool instrument = (e.flags & k_instrument) != 0;
    if (instrument) {
        // An instrument needs an object with no running tracks and at least three free actor
        // slots.
        if (field_object_has_active_actor_tracks(object) != 0 || field_count_free_actor_slots(object) < 3) return false;
    } else if (e.command == 0) {
        // A slot with neither command nor animation is empty, and the action is dropped.
        if (e.animation == 0) return false;
    } else if (e.command & k_sequence_action) {
        // A sequence action must meet every condition: object 0 to 2, no running tracks, no scroll
        // easing, at least three free slots and a technique gauge of exactly 255.
        if (object > 2 || field_object_has_active_actor_tracks(object) != 0 || g_field_scroll_ease_timer != 0 ||
            field_count_free_actor_slots(object) <= 2 || field_key_state(actor).technique_gauge != k_full_gauge)
            return false;
        const std::int32_t weapon = g_field_player_records[object].head >> 8;
        // Each weapon has a block of 24 resources starting at 136. Command 0x8005 with weapon 2
        // gives 5 + 48 + 136 = 189.
        return start_streamed(object, (e.command & 0x7FFF) + weapon * 24 + 136, action);
    }
    // Instruments and plain actions both come here. Bit 15 asks for a stream and the low 10 bits
    // name it, so 0x8012 streams resource 18; without the bit there is nothing to load and the
    // action proceeds.
    if (e.parameter & k_streamed_parameter) return start_streamed(object, e.parameter & 0x3FF, action);
    return true;
}

}  // namespace

void field_perform_script_action(FieldActor& actor, std::int32_t action, std::int32_t length) {
    FieldObjectState& state = field_key_state(actor);
    state.contact &= ~field_contact_damage_scale;
    actor.command = k_action_command;
    state.action = static_cast<std::uint8_t>(action);
    // Advancing comes before every check that can refuse the action; otherwise a refused action
    // would be read again each frame and hold up the script.
    field_advance_actor_script(actor, length);
    if (!continue_combo(actor, state, action)) return;
    if ((state.flags & k_flag_refuse_actions) || limited(action)) return drop(actor);
    if (actor.resource_index >= field_action_row_count || action >= field_action_row_slots) {
        // The console would read the slot from past the action row; the action is dropped.
        sov_native_note_undefined_path("field_step_actor_script: action outside the action row");
        return drop(actor);
    }
    // The row and column were checked just above, so this reference stays inside the table.
    const FieldActionSlot& e = g_field_resource_actions[actor.resource_index][action];
    if (!start_action_streams(actor, e, action)) return drop(actor);
    const std::int32_t object = field_key_object(actor);
    if (e.flags & k_instrument) {
        state.contact |= field_contact_action_pending;
        state.movement &= ~field_movement_charged;
        state.action_charge = 0;
        state.hud &= ~k_show_technique_gauge;
        // An instrument does not start its animation here; the number is stored beside the pending
        // flag set above.
        if (has_animation(e.animation)) state.action_parameter = e.animation;
    } else if (!(e.command & k_sequence_action) && has_animation(e.animation)) {
        // A missing free slot or a failed start costs only the built-in animation. The action
        // keeps its command and the ground effect below still starts.
        const std::int32_t slot = field_find_free_actor_slot(object, 0);
        if (slot >= 0 && field_start_builtin_animation(object, slot, e.animation) != 0) {
            g_field_actor_slots[slot].hit_reaction = static_cast<std::uint8_t>(action);
            field_start_actor_animation(slot, 0, nullptr);
        }
    }
    field_start_object_ground_effect(&actor, e.flags & 0xFF);
}

// Runs the five instructions that work through the object's binding. Returning before the advance
// makes the same instruction run again next frame, which is how they wait. The lengths passed here
// must match the opcode table in the interpreter.
void field_run_script_binding_op(FieldActor& actor, const std::uint8_t* op) {
    const std::int32_t object = field_key_object(actor);
    FieldObjectState& state = field_key_state(actor);
    FieldActorBinding& binding = field_object_binding(object);
    const bool own = binding.owner == object;
    FieldActorSlot* slot = field_binding_slot(binding);
    const bool idle_slot = slot != nullptr && slot->track_mask == 0 && slot->pending_track_mask == 0;
    switch (op[0]) {
    case FIELD_SCRIPT_OP_LOAD_TECHNIQUE:
        // Waits until the binding is idle. After that the script advances once, and a refused or
        // failed load ends it.
        if (binding.state != 0) return;
        field_advance_actor_script(actor, 3);
        if ((state.flags & k_flag_refuse_actions) || g_field_actions_limited != 0 ||
            field_start_streamed_animation(object, field_u16_at(op + 1)) == 0)
            return field_end_actor_script(actor);
        state.movement |= field_movement_invulnerable;
        return;
    case FIELD_SCRIPT_OP_LOAD_ACTION:
        if (binding.state != 0) return;
        field_advance_actor_script(actor, 4);
        // Cleared before the load, so no animation number from an earlier action remains even if
        // the load fails.
        state.action_parameter = k_no_animation;
        if (g_field_actions_limited != 0 || !start_streamed(object, field_u16_at(op + 1), op[3]))
            return field_end_actor_script(actor);
        state.action = op[3];
        state.movement |= field_movement_invulnerable;
        return;
    case FIELD_SCRIPT_OP_LOAD_BOUND_ANIMATION:
        field_advance_actor_script(actor, 3);
        if (g_field_actions_limited != 0 || field_start_streamed_animation(object, field_u16_at(op + 1)) == 0)
            return field_end_actor_script(actor);
        g_field_binding_restart_pending[field_binding_index(object)] = 1;
        return;
    case FIELD_SCRIPT_OP_PLAY_BOUND_ACTION:
        // State 1 of the object's own binding means wait. State 2 with an idle slot starts the
        // animation; in other cases the instruction is skipped by the advance below.
        if (own && binding.state == 1) return;
        if (own && binding.state == 2 && idle_slot) {
            std::int32_t request = 0;
            const auto* first = static_cast<const FieldAnimationDef*>(slot->animations);
            if (first != nullptr && (first->flags & k_bound_multi_part) && slot->part_masks != nullptr) {
                std::int32_t parts = 0;
                for (int m = 0; m < 3; ++m) parts += slot->part_masks[m] != 0;
                // The part count less one goes into the bits from 12 up, on top of 0x4400: two
                // parts give 0x5400 and three give 0x6400.
                request = ((parts - 1) * 4096) | 0x4400;
            }
            if (field_start_bound_action_animation(object, 0, nullptr, request) != 0) {
                // The wait command is set only after a successful start, so a failed one lets the
                // script continue next frame.
                actor.command = FIELD_ACTOR_COMMAND_WAIT_BOUND_ACTOR;
                field_set_contact_target_count(state, 0);
            }
        }
        return field_advance_actor_script(actor, 2);
    default:  // FIELD_SCRIPT_OP_START_BOUND_ANIMATION
        if (own && binding.state == 1) return;
        if (own && binding.state == 2 && idle_slot) {
            // Goes back to the first animation of the slot's list before starting it.
            slot->animation = slot->animations;
            field_set_contact_target_count(state, 0);
            field_start_actor_animation(binding.slot, 0, nullptr);
            field_set_animation_actor_index(g_field_object_states[field_binding_index(object)], binding.slot);
            slot->sequence_active = 1;
            actor.command = FIELD_ACTOR_COMMAND_WAIT_BOUND_ACTOR;
        }
        return field_advance_actor_script(actor, 1);
    }
}

void field_spawn_script_attached_actor(FieldActor& actor, std::uint8_t animation) {
    // Searches downwards from the last actor and stops at 3, so records 0 to 2 are not taken. With
    // no free record nothing is spawned, and the script carries on.
    std::int32_t i = field_actor_count - 1;
    while (i >= 3 && g_field_actors[i].presence != field_actor_free) --i;
    if (i < 3) return;
    field_initialize_actor_record(i, k_attached_resource_entry);
    FieldActor& spawned = g_field_actors[i];
    spawned.x = actor.x;
    spawned.y = actor.y;
    spawned.z = actor.z;
    spawned.presence = k_hidden;
    spawned.animation = animation;
    spawned.animation_frame = 0;
    spawned.animation_active = 1;
    spawned.command = FIELD_ACTOR_COMMAND_ATTACHED;
    // Stores the spawning actor's object number, which ties the attached actor to it.
    spawned.command_param = static_cast<std::uint8_t>(field_key_object(actor));
    spawned.removal_delay = k_attached_removal_delay;
    spawned.control = (spawned.control & ~field_control_mode_mask) | field_control_scripted;
    spawned.script_index = 0;
    spawned.script_busy = 1;
    FieldObjectState& state = g_field_object_states[i];
    state.flags = 0;
    state.group = 0;
    state.key = i;
    state.enabled_events = 0;
    state.contact &= ~(field_contact_animation_hidden | field_contact_targeted);
    field_restart_actor_animation(&spawned);
    const std::int32_t slot = field_find_free_actor_slot(i, 0);
    if (slot < 0) {
        // Without an actor slot the record is handed back by marking it free again.
        spawned.presence = field_actor_free;
        return;
    }
    if (field_start_builtin_animation(i, slot, k_attached_animation) != 0) field_start_actor_animation(slot, 0, nullptr);
}

void field_move_script_texture(const FieldActor& actor, const std::uint8_t* op) {
    const std::int32_t place = static_cast<std::int32_t>(actor.texture_slot);
    std::int32_t x_base;
    std::int32_t y_base = 0;
    // Finds the texture's corner from its slot: 0 and 1 lie at x 896 and 768, 2 to 8 run from 704
    // down to 320, and from 9 on they start at 960 in the lower half, at y 256.
    if (place <= 1) {
        x_base = 896 - 128 * place;
    } else if (place <= 8) {
        x_base = 832 - 64 * place;
    } else {
        x_base = 1536 - 64 * place;
        y_base = 256;
    }
    // Horizontal operands are divided by 4 and vertical ones are used as they are. The source x is
    // signed: 64 moves 16 to the right and 0xFFFC moves 1 to the left. Joining y with | equals
    // adding, since an operand byte stays below 256.
    const std::int16_t source_x = static_cast<std::int16_t>(field_u16_at(op + 1));
    RECT area{static_cast<std::int16_t>(x_base + (source_x >> 2)), static_cast<std::int16_t>(y_base | op[3]),
              static_cast<std::int16_t>(op[4] / 4), op[5]};
    sov_graphics_copy_now(&area, x_base + field_u16_at(op + 6) / 4, y_base | op[8]);
}
