// The per-frame update of an actor during an action (its movement phase, the held action, the
// link, the combo and the landing at its end) and the two idle commands of scripted actors.
#include <cstdint>

#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_state_bits.h"

namespace {

// Runs one frame of an actor's action and, once its animation has stopped, takes the action apart
// again. While the animation plays the actor only drifts forward; afterwards a held button, the
// tracks of a linked actor or a pending action can each put off or take over the end, in that
// order. The landing comes last, and the link is released only if the command is 0 by then. The
// two idle commands use a shorter ending that clears the command at once.
constexpr std::int32_t k_grab = 53;
constexpr std::int32_t k_last_button_action = 11;

// Guard, defend and their mirrored forms keep playing while their button is held.
bool held_while_button_held(std::uint8_t animation) {
    // 138 and 177 are 10 and 49 with the mirror bit, 128, added.
    return animation == 10 || animation == 49 || animation == 138 || animation == 177;
}

void finish_idle(FieldActor& actor) {
    actor.command = 0;
    field_update_sequence_actor_binding(&actor, 1);
    g_field_object_states[field_actor_index(&actor)].movement &= ~field_movement_sequence;
}

}  // namespace

void field_update_actor_action(FieldActor* actor, std::int32_t update_action) {
    const std::int32_t object = field_actor_index(actor);
    FieldObjectState& state = g_field_object_states[object];
    // A grab gets its chain update even after its animation has stopped. The state is tested again
    // below, after this call.
    if (update_action && (actor->animation_state != 0 || (actor->animation & 0x7F) == k_grab))
        field_update_actor_action_chain(actor);
    if (actor->animation_state != 0) {
        field_drift_actor_forward(actor);
        return;
    }
    if (held_while_button_held(actor->animation) && state.action <= k_last_button_action &&
        field_get_held_action_buttons(object, state.action, actor) != 0)
        return;
    // The partner is let go only once this object's tracks have run out; the index is checked
    // because it goes straight into the state table.
    if (state.contact & field_contact_linked) {
        if (field_object_has_active_actor_tracks(object)) return;
        if (state.linked_object_index < field_actor_count) g_field_object_states[state.linked_object_index].flags &= ~field_flag_held_by_grab;
    }
    state.flags &= ~field_flag_dash;
    field_update_sequence_actor_binding(actor, 1);
    state.movement &= ~field_movement_sequence;
    const std::int32_t number = actor->animation & 0x7F;
    // These two end facing the other way, so the mirror bit is flipped before the landing code
    // below keeps it.
    if (number == 55 || number == 59) actor->animation ^= field_animation_mirror;
    // A true result leaves the command to the pending action, so nothing after this may clear it.
    if (object <= 1 && field_update_pending_action(actor)) return;
    if (field_update_actor_landing(actor)) {
        actor->command = 0;
        // Keeps the facing and drops the number, which leaves animation 0.
        actor->animation &= field_animation_mirror;
        field_restart_sequence_animation(actor);
    }
    if (actor->command == 0) {
        state.action_parameter = 0xFFFF;
        field_release_object_link(actor);
    }
}

void field_idle_actor_after_animation(FieldActor* actor) {
    if (actor->animation_state != 0) return;
    finish_idle(*actor);
    field_restart_sequence_animation(actor);
}

void field_idle_actor_after_reload(FieldActor* actor) {
    if (actor->animation_state != 0) return;
    // The reload is finished before the command is cleared and animation 2 is set.
    field_finish_party_slot_reload(field_actor_index(actor));
    finish_idle(*actor);
    actor->animation = field_mirror_kept(*actor, 2);
    field_restart_sequence_animation(actor);
}
