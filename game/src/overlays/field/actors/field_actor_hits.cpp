// Knock-downs, defeats and jumps by key, hits registered on an actor, the blows handed to the
// battle rules, and the end of a hit reaction.
#include "common/script_shared_globals.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/render/field_frame_quad_calls.h"

namespace {

constexpr std::uint32_t k_flag_hit = 1u << 28;
constexpr std::uint32_t k_boss = 1u << 31;
constexpr std::uint8_t k_hit_shake = 5;
constexpr std::int32_t k_last_plain_action = 10;
constexpr std::int32_t k_fall_step = 2048;

// Health is the low 24 bits of `current_hp`; without the mask, a nonzero top byte would make an
// actor at 0 look alive.
std::uint32_t hp_value(const FieldObjectState& state) { return state.current_hp & 0xFFFFFF; }
// The target count shares `contact` with the flag bits tested elsewhere here, so it has to be
// shifted out of the top byte.
std::uint32_t target_count(const FieldObjectState& state) { return state.contact >> 24; }
bool valid_object(std::int32_t i) { return i >= 0 && i < field_actor_count; }

/// Actions above 10 and actions 4 to 7 go on through a hit unless `action_pending` is set.
bool keeps_action(const FieldObjectState& state) {
    // With `action_pending` clear, action 5 or 11 keeps going and action 8 or 10 is interrupted;
    // with it set, all four are interrupted.
    const bool special = state.action > k_last_plain_action || (state.action >= 4 && state.action <= 7);
    return special && !(state.contact & field_contact_action_pending);
}

std::int32_t resolve(std::int32_t attacker, std::int32_t action, std::int32_t param, std::int32_t target,
                     std::int32_t damage_scale) {
    // The battle rules are given actor keys, not object indices, so both indices must be valid
    // before this point.
    FieldBattleAction blow{g_field_object_states[attacker].key, action, param, g_field_object_states[target].key, damage_scale};
    return field_battle_resolve_action(&blow);
}

/// The contact and object hits: the blow of `s` on `t`, unless `s` plays an instrument or technique
/// or `t` is already down.
std::int32_t resolve_hit(std::int32_t s, std::int32_t t, std::int32_t action, std::int32_t param, std::int32_t damage_scale) {
    if (!valid_object(s) || !valid_object(t)) return 0;
    const std::int16_t command = g_field_actors[s].command;
    if (command == FIELD_ACTOR_COMMAND_INSTRUMENT || command == FIELD_ACTOR_COMMAND_TECHNIQUE) return 0;
    FieldObjectState& target = g_field_object_states[t];
    // The mark is dropped before the health test, so a target already at 0 does not keep it. An
    // attacker with an instrument or technique returns earlier and leaves the mark alone.
    target.contact &= ~field_contact_targeted;
    if (hp_value(target) == 0) return 0;
    // The chain is counted before the blow is resolved, so whatever the rules return does not
    // affect the count.
    field_count_chain_hit(s);
    return resolve(s, action, param, t, damage_scale);
}

}  // namespace

std::int32_t field_knock_down_actor_by_key(std::int32_t key) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    field_knock_down_actor(actor, 1);
    return 0;
}

std::int32_t field_start_actor_defeat_by_key(std::int32_t key, std::int32_t value) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    // Objects 0 to 2 are the player records' slots and do not count as enemies. A counter at -1
    // stays there instead of wrapping to 0.
    if (field_key_object(*actor) > 2 && g_saved_game_ctx != nullptr && g_saved_game_ctx->enemies_defeated != -1)
        ++g_saved_game_ctx->enemies_defeated;
    field_start_actor_defeat(actor, value);
    return 0;
}

std::int32_t field_start_actor_jump_by_key(std::int32_t key, std::int32_t heading, std::int32_t animation,
                                           std::int32_t wait) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    field_start_actor_jump(actor, heading, animation, wait);
    return 0;
}

std::int32_t field_register_actor_hit(std::int32_t key, std::int32_t guard) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    const std::int32_t object = field_key_object(*actor);
    FieldObjectState& state = field_key_state(*actor);
    // -1 marks a counter the game has stopped keeping.
    if (object == 0 && g_saved_game_ctx != nullptr && g_saved_game_ctx->hero_hits_taken != -1)
        ++g_saved_game_ctx->hero_hits_taken;
    // Set before the command is looked at, so the hit is recorded even when the actor carries on
    // with its action.
    state.flags |= k_flag_hit;
    if (object <= 2) g_field_player_records[object].hit_state = k_hit_shake;
    else if (state.hp_display & k_boss) g_field_boss_hud_shake_frame = k_hit_shake;
    // Only the visible reaction depends on the command: instruments and techniques play on, an
    // action or its recovery asks `keeps_action`, and any other command, 0 included, gives way.
    switch (actor->command) {
    case FIELD_ACTOR_COMMAND_INSTRUMENT:
    case FIELD_ACTOR_COMMAND_TECHNIQUE: break;
    case FIELD_ACTOR_COMMAND_ACTION:
    case FIELD_ACTOR_COMMAND_RECOVER:
        if (!keeps_action(state)) field_start_actor_hit_reaction(actor, guard);
        break;
    default: field_start_actor_hit_reaction(actor, guard); break;
    }
    return 0;
}

std::int32_t field_roll_object_evasion(std::int32_t source, std::int32_t target) {
    if (!valid_object(source) || !valid_object(target)) return 0;
    // A roll carries no action or parameter, just the two keys and a scale of 1.
    FieldBattleAction roll{g_field_object_states[source].key, 0, 0, g_field_object_states[target].key, 1};
    return field_battle_roll_evasion(&roll);
}

void field_resolve_collected_hits(std::int32_t object) {
    if (!valid_object(object)) return;
    FieldObjectState& state = g_field_object_states[object];
    // The count byte can exceed the 13 recorded targets; only those are read.
    const std::uint32_t count = target_count(state) < 13 ? target_count(state) : 13;
    // Actions above 10 are all resolved as 10: 25 becomes 10, while 7 stays 7.
    // `field_resolve_contact_hit` turns them into 0 instead.
    const std::int32_t action = state.action < k_last_plain_action ? state.action : k_last_plain_action;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::int32_t t = state.targets[k];
        if (!valid_object(t)) continue;
        FieldObjectState& target = g_field_object_states[t];
        // Cleared before the skip below, so a valid target that receives no blow still loses its
        // mark.
        target.contact &= ~field_contact_targeted;
        if ((target.contact & field_contact_no_hit_test) || hp_value(target) == 0) continue;
        resolve(object, action, 0, t, 1);
    }
    // Emptying the list keeps the next call from dealing the same blows again.
    field_set_contact_target_count(state, 0);
}

std::int32_t field_resolve_contact_hit(std::int32_t source, std::int32_t target) {
    if (!valid_object(source)) return 0;
    const FieldObjectState& s = g_field_object_states[source];
    const std::int32_t action = s.action <= k_last_plain_action ? s.action : 0;
    // Only objects 0 and 1 pass on their `variant`; for other sources the parameter is 0.
    const std::int32_t param = source <= 1 ? g_field_actors[source].variant : 0;
    // The scale sits in `contact` from bit 2 up, so a stored 2 appears as 8 in the word. A stored
    // 0 means no scaling and is passed as 1.
    const std::int32_t scale = static_cast<std::int32_t>((s.contact & field_contact_damage_scale) >> 2);
    return resolve_hit(source, target, action, param, scale != 0 ? scale : 1);
}

std::int32_t field_resolve_object_hit(std::int32_t source, std::int32_t target, std::int32_t action) {
    return resolve_hit(source, target, action, 0, 1);
}

void field_update_hit_reaction(FieldActor* actor) {
    // Negative y is above the ground. Each call moves the actor 2048 toward 0 and stops there:
    // -5000, -2952, -904, 0.
    if (actor->y < 0) actor->y = actor->y + k_fall_step < 0 ? actor->y + k_fall_step : 0;
    // The fall above goes on while the reaction plays; the rest runs once, when the animation has
    // stopped.
    if (actor->animation_state != 0) return;
    actor->y = 0;
    // With the command back at 0, `field_update_actor_input` reads movement from the pad again
    // instead of running a command.
    actor->command = 0;
    field_update_sequence_actor_binding(actor, 1);
    const std::int32_t object = field_key_object(*actor);
    g_field_object_states[object].movement &= ~field_movement_sequence;
    field_restart_sequence_animation(actor);
    // Objects 0 and 1 also lose their recorded pad input, so buttons from before or during the
    // reaction cannot complete a command afterwards.
    if (object <= 1) {
        field_command_history_clear(object);
        actor->variant = 0;
        g_field_object_states[object].retry_count = 0;
    }
}
