// Operations by key on an actor's facing, animation, visibility and streamed-animation binding, and
// the binding restarts that wait for streamed data.
#include "overlays/field/actors/field_actor_operations.h"

#include "libgte.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_steps.h"

namespace {

// Reads and sets an actor's view through its animation byte, in which the low seven bits are a
// number and the mirror bit flips the view sideways. Loading a bound animation takes two stages:
// the request sets a pending flag for the binding, and field_restart_pending_bindings starts the
// animation on a later call, when the binding's state has become 2. Objects from 2 up share one
// binding and therefore one pending flag.
constexpr std::uint8_t k_hidden = 254;
constexpr std::int32_t k_no_action_parameter = 65535;
/// Standing views of the heading sectors an actor can face, from -2048 in steps of 512 (the last
/// row repeats the first: a half turn either way looks left).
struct ViewRow {
    std::int32_t upper;  ///< highest angle of the row
    std::uint8_t animation;
};
// Rows must stay in ascending order, because the first whose limit is not exceeded wins. Angle 0
// stops at 255 and gives 0x82, mirrored view 2, which is right; 1024 stops at 1279 and gives 0,
// up.
constexpr ViewRow k_views[] = {
    {-1793, 2}, {-1281, 3}, {-769, 4}, {-257, 0x83}, {255, 0x82}, {767, 0x81}, {1279, 0}, {1791, 1},
};
constexpr std::uint8_t k_view_beyond = 2;
/// Turn steps per view in the 48-step turn cycle.
constexpr std::int32_t k_turn_steps = 6;
constexpr std::int32_t k_turn_cycle = 48;
constexpr std::uint8_t k_turn_last_view = 142;

std::uint8_t standing_view(const FieldActor& actor, std::int32_t angle) {
    if (field_actor_has_action_set(actor)) {
        // Actors with an action set have just two standing views: an angle of 2000 gives 0, and an
        // angle of 0 gives the mirrored one.
        const bool back = (angle >= 1025 && angle <= 3071) || (angle >= -3071 && angle <= -1025);
        return back ? 0 : field_animation_mirror;
    }
    for (const ViewRow& row : k_views)
        if (angle <= row.upper) return row.animation;
    return k_view_beyond;
}

}  // namespace

std::int32_t field_face_actor(std::int32_t source_key, std::int32_t target_key) {
    FieldActor* source = field_key_actor(source_key);
    FieldActor* target = field_key_actor(target_key);
    if (source == nullptr || target == nullptr) return -1;
    const std::int32_t angle = ratan2(source->z - target->z, target->x - source->x);
    field_start_action_animation_number(source, standing_view(*source, angle));
    return 0;
}

std::int32_t field_get_actor_animation(std::int32_t key) {
    const FieldActor* actor = field_key_actor(key);
    return actor == nullptr ? -1 : actor->animation & 0x7F;
}

std::int32_t field_get_actor_facing(std::int32_t key) {
    const FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    if (field_actor_has_action_set(*actor)) return actor->animation & field_animation_mirror;
    const std::int32_t number = actor->animation & 0x7F;
    if (number > 14) return 64;
    // Unmirrored views run from 64 (up) through 128 (left) to 192 (down). Mirrored ones count the
    // other way and wrap within a byte: 0x83 gives 64 - 96 = -32, stored as 224.
    const std::int32_t k = number % 5;
    return (actor->animation & field_animation_mirror) ? (64 - 32 * k) & 0xFF : 64 + 32 * k;
}

std::int32_t field_set_actor_animation(std::int32_t key, std::int32_t animation) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    field_start_action_animation_number(actor, static_cast<std::uint8_t>(animation));
    return 0;
}

std::int32_t field_start_actor_turn(std::int32_t key) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    actor->command = FIELD_ACTOR_COMMAND_TURN;
    std::int32_t step = 0;
    if (actor->animation <= k_turn_last_view) {
        const std::int32_t k = (actor->animation & 0x7F) % 5;
        // View 3 starts at step 18 and mirrored view 3 at 48 - 18 = 30. The remainder brings a
        // mirrored view 0 back from 48 to 0.
        step = (actor->animation & field_animation_mirror) ? (k_turn_cycle - k_turn_steps * k) % k_turn_cycle : k_turn_steps * k;
    }
    actor->command_param = static_cast<std::uint8_t>(step);
    return 0;
}

std::int32_t field_toggle_actor_hidden(std::int32_t key) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    // The old presence value is not remembered: whatever it was before hiding, showing the actor
    // again sets 0.
    actor->presence = actor->presence == k_hidden ? 0 : k_hidden;
    return 0;
}

std::int32_t field_read_actor_binding_state(std::int32_t key) {
    const FieldActor* actor = field_key_actor(key);
    return actor == nullptr ? -1 : field_object_binding(field_key_object(*actor)).state;
}

std::int32_t field_load_bound_animation(std::int32_t key, std::int32_t resource) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    const std::int32_t object = field_key_object(*actor);
    if (field_start_streamed_animation(object, resource) == 0) return 1;
    // Set after the stream request was accepted, so a refused load leaves no restart waiting.
    g_field_binding_restart_pending[field_binding_index(object)] = 1;
    field_key_state(*actor).action_parameter = k_no_action_parameter;
    return 0;
}

std::int32_t field_is_actor_motion_idle(std::int32_t key) {
    const FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    const std::uint32_t mode = actor->control & field_control_mode_mask;
    // Under input or follower control an actor can be moving with command 0, so the moving bits
    // are tested too. In the other modes a step command still counts as idle.
    if (mode == field_control_input || mode == field_control_follower)
        return actor->command == 0 && (actor->control & field_control_moving_bits) == 0;
    return actor->command == 0 || actor->command == FIELD_ACTOR_COMMAND_STEP;
}

void field_clear_pending_binding_restarts(void) {
    for (std::int32_t& pending : g_field_binding_restart_pending) pending = 0;
}

void field_restart_pending_bindings(void) {
    for (int b = 0; b < 3; ++b) {
        const FieldActorBinding& binding = g_field_actor_bindings[b];
        if (g_field_binding_restart_pending[b] == 0 || binding.state != 2) continue;
        // Cleared before the slot is checked, so a binding with a slot number out of range drops
        // its request instead of retrying on each call.
        g_field_binding_restart_pending[b] = 0;
        FieldActorSlot* slot = field_binding_slot(binding);
        if (slot == nullptr) continue;
        slot->animation = slot->animations;
        field_start_actor_animation(binding.slot, 0, nullptr);
        // The console indexes the object states by the owner clamped to the party, like the bindings.
        const std::int32_t owner = binding.owner < 2 ? (binding.owner < 0 ? 0 : binding.owner) : 2;
        field_set_animation_actor_index(g_field_object_states[owner], binding.slot);
        slot->sequence_active = 1;
    }
}
