// Follow-up actions of held action buttons while an action plays (double jump, air follow-up,
// chained slots and the grab's throw) and the combo bookkeeping when an action ends.
#include <cstdint>

#include "overlays/field/actors/field_action_maps.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_command_history.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/render/field_frame_quad_calls.h"

namespace {

constexpr std::int32_t k_follow_up_slot = 11;
constexpr std::uint16_t k_instrument = 1u << 10;
constexpr std::int32_t k_glove = 8;
constexpr std::int32_t k_bow = 10;
constexpr std::int32_t k_last_combo = 4;
constexpr std::int32_t k_combo_limit = 5;
constexpr std::int32_t k_recovery_frames = 20;

// The weapon is the high byte of the record's head: 0x0A03 gives 10, the bow. Objects above 2 have
// no player record and get 0.
std::int32_t weapon_of(std::int32_t object) { return object <= 2 ? g_field_player_records[object].head >> 8 : 0; }

// The object number doubles as the player number. Pads exist for players 0 and 1 alone, so object
// 2 never counts as holding a button.
bool held(FieldActor& actor, std::int32_t object, std::int32_t action) {
    return field_get_held_action_buttons(object, action, &actor) != 0;
}

// The animation's current height folded into y, so that a new animation starts where this one is.
void fold_height(FieldActor& actor) {
    // A zero length would divide by zero below; y then stays as it is.
    if (actor.frame_length == 0) return;
    // Linear step between two key heights: from 10 to 30 at tick 2 of 4 gives 10 + 2 * 20 / 4 =
    // 20. y counts in 1/256 units and shrinks upwards, so it drops by 5120.
    const std::int32_t height = actor.height + actor.frame_ticks * (actor.next_height - actor.height) / actor.frame_length;
    actor.y -= height * 256;
}

// The command must be set before the actor is prepared. Clearing the history afterwards keeps the
// same inputs from matching a second time.
void prepare(FieldActor& actor, std::int32_t object, std::int32_t command) {
    actor.command = static_cast<std::int16_t>(command);
    field_prepare_actor_action(&actor);
    field_command_history_clear(object);
}

// The follow-up slot takes a fixed action with no targets, and the actor performs it.
void write_follow_up(FieldActor& actor, std::int32_t object, std::uint16_t command, std::uint16_t animation,
                     std::uint16_t parameter) {
    // Slot 11 of the object's row is overwritten for each follow-up, so nothing lasting can be
    // kept there. Of the flags, bits 8 to 10 end up clear, the low byte becomes 0xFF and bits 11
    // to 15 survive: 0x8712 becomes 0x80FF.
    FieldActionSlot& slot = g_field_resource_actions[object][k_follow_up_slot];
    slot.flags &= static_cast<std::uint16_t>(~k_instrument);
    slot.command = command;
    slot.flags = static_cast<std::uint16_t>((slot.flags & ~0xFFu) | 0xFF);
    slot.animation = animation;
    slot.parameter = parameter;
    slot.flags &= static_cast<std::uint16_t>(~0x300u);
    prepare(actor, object, field_action_command_word(k_follow_up_slot));
}

// The grab's end: the held object is thrown, or slips free and strikes back.
void resolve_grab(FieldActor& actor, std::int32_t object) {
    FieldObjectState& state = g_field_object_states[object];
    if (!(state.contact & field_contact_linked)) return;
    // An index outside the actor array falls back to the object itself, which keeps the lookups
    // below in range.
    const std::int32_t linked = state.linked_object_index < field_actor_count ? state.linked_object_index : object;
    g_field_object_states[linked].flags &= ~field_flag_held_by_grab;
    actor.command = 0;
    field_start_action_animation_number(&actor, actor.animation);
    const std::int32_t slot = field_find_free_actor_slot(object, 0);
    // The hit is resolved only when a free slot exists for its effect. Without one, nobody is hit,
    // but the history is still cleared and the link released, so the grab ends either way.
    if (slot >= 0) {
        const bool glove = weapon_of(object) == k_glove;
        std::int32_t effect;
        // A nonzero roll lets the grabber hit the linked object; zero swaps the first two
        // arguments, and the linked object hits the grabber. The glove has its own hit and effect
        // numbers in both cases.
        if (field_roll_object_evasion(object, linked) != 0) {
            field_resolve_object_hit(object, linked, glove ? 13 : 12);
            effect = glove ? 97 : 100;
        } else {
            field_resolve_object_hit(linked, object, glove ? 24 : 23);
            effect = glove ? 99 : 101;
        }
        if (field_start_builtin_animation(object, slot, effect)) field_start_actor_animation(slot, 1, &linked);
    }
    field_command_history_clear(object);
    field_release_object_link(&actor);
}

// Rule 1: the double jump's second jump from slot 0 or 1; true when it fired.
bool second_jump(FieldActor& actor, std::int32_t object) {
    const FieldActionSlot* row = g_field_resource_actions[object];
#if SOV_JP
    // The history is matched once per slot that holds the double jump, slot 1 first; the first
    // match may already have moved the actor off the jump.
    std::int32_t resolved = 0;
    bool fires = false;
    if (row[1].command == 61) {
        resolved = field_resolve_action_command(&actor, object);
        fires = resolved == field_action_command_word(1);
    }
    if (!fires && (actor.animation & 0x7F) == 61 && row[0].command == 61) {
        resolved = field_resolve_action_command(&actor, object);
        fires = resolved == field_action_command_word(0);
    }
#else
    // Matching has side effects: it can reset the combo, change the action context or play the
    // refusal sound. One call therefore serves both slots, and its result is compared with each
    // slot's command word.
    const std::int32_t resolved = field_resolve_action_command(&actor, object);
    const bool fires = (resolved == field_action_command_word(1) && row[1].command == 61) ||
                       (resolved == field_action_command_word(0) && row[0].command == 61);
#endif
    if (!fires) return false;
    // The height is folded in while the old jump's frame fields are still there to read.
    fold_height(actor);
    prepare(actor, object, resolved);
    // prepare has just stored the resolved command word here, so this assignment must come after
    // it.
    actor.command = FIELD_ACTOR_COMMAND_SECOND_JUMP;
    return true;
}

// Picks the follow-up of held action 3 from the animation number now playing; numbers not listed
// do nothing and leave the history alone.
void button_three(FieldActor& actor, std::int32_t object, std::int32_t number) {
    switch (number) {
    case 8: case 59: case 60: case 61:
        // Frames 0 to 2 of a jump are too early; the button takes effect from frame 3 if still
        // held.
        if (actor.animation_frame < 3) return;
        fold_height(actor);
        field_start_actor_animation_number(&actor, field_mirror_kept(actor, 73));
        field_command_history_clear(object);
        actor.command = FIELD_ACTOR_COMMAND_AIR_FOLLOW_UP;
        actor.frame_timer = 1;
        actor.frame_ticks = 1;
        actor.frame_length = 1;
        return;
    case 47: case 68: return prepare(actor, object, field_action_command_word(8));
    case 56: case 62: return prepare(actor, object, field_action_command_word(10));
    case 52: return write_follow_up(actor, object, 81, 39, 0);
    case 57: case 58: return write_follow_up(actor, object, 79, 37, 0);
    case 53: return resolve_grab(actor, object);
    default: return;
    }
}

void clear_combo(FieldActor& actor, FieldObjectState& state, std::int32_t object) {
    field_command_history_clear(object);
    state.retry_count = 0;
    actor.variant = 0;
}

}  // namespace

void field_update_actor_action_chain(FieldActor* actor) {
    FieldActor& a = *actor;
    const std::int32_t object = field_actor_index(actor);
    // The row check protects the g_field_resource_actions lookups below and in the helpers, which
    // index by object without a check of their own.
    if ((a.control & field_control_mode_mask) != field_control_input || object >= field_action_row_count) return;
    const std::int32_t number = a.animation & 0x7F;
    // A second jump that doesn't fire falls through, so the held buttons are still looked at in
    // the same call.
    if (a.command == FIELD_ACTOR_COMMAND_RECOVER && number == 61 && second_jump(a, object)) return;
    if (held(a, object, 3)) return button_three(a, object, number);
    const bool first = held(a, object, 0), second = held(a, object, 1);
    // Action 2 counts only while neither 0 nor 1 is held, and action 3 has already taken
    // precedence over all three. The history is cleared here even if the animation has no
    // follow-up.
    if (!first && !second) {
        if (!held(a, object, 2)) return;
        if (number == 52) write_follow_up(a, object, 80, 38, 0);
        else if (number == 53) resolve_grab(a, object);
        field_command_history_clear(object);
        return;
    }
    // With both buttons held, slot 1 wins over slot 0.
    const FieldActionSlot& slot = g_field_resource_actions[object][second ? 1 : 0];
    if (number == 37 && (slot.command == 60 || slot.command == 8)) prepare(a, object, field_action_command_word(9));
    else if (number == 49 && slot.command == 8) write_follow_up(a, object, 60, 0, 1);
}

// Returns 1 when it has put the actor into recovery, and 0 when the action may go on. Actors not
// under input control just count up their variant and never recover here.
std::int32_t field_update_pending_action(FieldActor* actor) {
    FieldActor& a = *actor;
    const std::int32_t object = field_actor_index(actor);
    FieldObjectState& state = g_field_object_states[object];
    if ((a.control & field_control_mode_mask) != field_control_input) {
        state.flags &= ~field_flag_chaining;
        ++a.variant;
        return 0;
    }
    const std::int32_t facing = (a.animation & field_animation_mirror) ? 0 : 1;
    const std::int32_t c = field_command_history_match(object, facing, 0);
    bool recover = false;
    // The combo is counted only on the ground, at y 0, during action 2 or once a combo has begun.
    if ((state.action == 2 || a.variant != 0) && a.y == 0) {
        if (!(state.flags & field_flag_action_refused)) state.flags |= field_flag_chaining;
        if (c == 2) {
            if (a.variant < k_combo_limit) ++a.variant;
            const bool bow_limit = object <= 1 && weapon_of(object) == k_bow && a.variant >= 3;
            // The combo ends when the animation has no next frames, at variant 5, or already at
            // variant 3 for a bow held by object 0 or 1. A variant of 2 raised to 3 thus ends a
            // bow combo but lets other weapons continue.
            if (field_get_next_animation_frame_count(actor) == 0 || a.variant > k_last_combo || bow_limit) {
                clear_combo(a, state, object);
                recover = true;
            }
        } else {
            state.retry_count = 0;
            a.variant = 0;
        }
    }
    // A combo that has just ended skips these checks and goes straight to recovery. Otherwise
    // actions 8 to 10 never recover, and action 3 does so unless the match is 4 to 10.
    if (!recover) {
        if (state.action >= 8 && state.action <= 10) {
            if (c >= 4 && c <= 7) return 0;
            clear_combo(a, state, object);
            state.flags &= ~field_flag_chaining;
            return 0;
        }
        if (state.action != 3 || (c >= 4 && c <= 10)) return 0;
    }
    clear_combo(a, state, object);
    state.flags &= ~field_flag_chaining;
    field_restart_actor_animation_reverse(actor);
    a.command = FIELD_ACTOR_COMMAND_SEQUENCE_WAIT;
    a.command_param = k_recovery_frames;
    return 1;
}
