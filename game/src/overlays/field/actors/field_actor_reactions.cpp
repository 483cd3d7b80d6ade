// Hit reactions, knock-downs, the defeat delay and collapse, jumps, chain hits, grab links, the
// script stop of an actor and the depth test of two actors lining up for an attack.
#include <algorithm>
#include <cstdlib>

#include "core/game_random.h"
#include "overlays/field/actors/field_actor_key_private.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::uint32_t k_knocked_down_flag = 1u << 9;
constexpr std::uint32_t k_held_flag = 1u << 13;
// Bits 14 and 15 together, so clearing this also clears the chaining bit and stops further hits
// from being counted.
constexpr std::uint32_t k_dash_and_chain = 3u << 14;
constexpr std::uint32_t k_chaining = 1u << 15;
constexpr std::uint32_t k_boss = 1u << 31;
constexpr std::uint8_t k_hit_shake = 5;
constexpr std::int32_t k_guarded_hit_animation = 11;
constexpr std::int32_t k_hit_animation = 20;
constexpr std::int32_t k_defensive_lunge = 68;
constexpr std::int32_t k_knocked_down_animation = 29;
constexpr std::int32_t k_chain_break_builtin = 33;
constexpr std::int32_t k_chain_break_animation = 19;
constexpr std::uint8_t k_chain_break_wait = 30;
constexpr std::uint8_t k_defeat_delay = 10;
constexpr std::int32_t k_body_slot_base = 64;
constexpr std::uint16_t k_bound_defeat = 0x8000;
constexpr std::uint8_t k_script_detached = 255;
constexpr std::uint8_t k_actor_free = 255;
constexpr std::int32_t k_party_size = 3;

bool party(std::int32_t object) { return object < k_party_size; }
// The HP is the low 24 bits; the top byte carries other data and must be masked off before a test
// for zero.
std::uint32_t hp_value(std::uint32_t word) { return word & 0xFFFFFF; }
std::int32_t extent(const FieldObjectState& state) { return static_cast<std::int32_t>(state.collision >> 16); }

/// Busy with its own bound animation: the object's binding is in use and owned by it.
bool owns_binding(std::int32_t object) {
    const FieldActorBinding& b = field_object_binding(object);
    // A binding in use but owned by another object does not count.
    return b.state != 0 && b.owner == object;
}

void start_animation(FieldActor& actor, std::int32_t animation) {
    field_start_action_animation_number(&actor, field_mirror_kept(actor, animation));
}

// An actor playing its own bound animation shrugs off hits unless an action is pending. Past that,
// the three listed commands refuse every hit, and under any other command the knocked-down bit
// decides.
bool hit_ignored(const FieldActor& actor, const FieldObjectState& state, std::int32_t object) {
    if (owns_binding(object) && !(state.contact & field_contact_action_pending)) return true;
    switch (actor.command) {
    case FIELD_ACTOR_COMMAND_DEFEATED:
    case FIELD_ACTOR_COMMAND_DEFEAT_WAIT:
    case FIELD_ACTOR_COMMAND_DEFEAT_END: return true;
    default: return (state.flags & k_knocked_down_flag) != 0;
    }
}

}  // namespace

void field_release_object_link(FieldActor* actor) {
    FieldObjectState& state = field_key_state(*actor);
    // Without the linked bit the stored index means nothing, so the function returns and can be
    // called on an actor that holds nobody.
    if (!(state.contact & field_contact_linked)) return;
    state.contact &= ~field_contact_linked;
    // The index is checked because it selects another object's state; the held flag is cleared
    // there, not on the holder.
    if (state.linked_object_index < field_actor_count) g_field_object_states[state.linked_object_index].flags &= ~k_held_flag;
}

void field_start_actor_hit_reaction(FieldActor* actor, std::int32_t guard) {
    const std::int32_t object = field_key_object(*actor);
    FieldObjectState& state = field_key_state(*actor);
    // The shake starts before the hit can be ignored, so it shows even when the actor does not
    // react.
    if (party(object)) g_field_player_records[object].hit_state = k_hit_shake;
    else if (state.hp_display & k_boss) g_field_boss_hud_shake_frame = k_hit_shake;
    if (hit_ignored(*actor, state, object)) return;
    // A frozen or hidden actor gets animation 0 and the hit command, but keeps its link, its chain
    // count and its pending action.
    if ((state.flags & field_object_frozen_mask) || (state.contact & field_contact_animation_hidden)) {
        start_animation(*actor, 0);
        actor->command = FIELD_ACTOR_COMMAND_HIT;
        return;
    }
    // The mirror bit is masked off so that the lunge is recognised in both directions. It is not
    // interrupted, and the command stays as it was.
    if ((actor->animation & ~field_animation_mirror) == k_defensive_lunge) return;
    state.contact &= ~field_contact_action_pending;
    field_update_sequence_actor_binding(actor, 0);
    actor->command = FIELD_ACTOR_COMMAND_HIT;
    // The new animation may stand at another height: the actor's feet stay where they were.
    actor->y -= actor->height * 256;
    state.retry_count = 0;
    actor->variant = 0;
    // Unguarded hits pick animation 20 or 21 at random. A guarded hit draws no random number.
    const std::int32_t animation = guard != 0 ? k_guarded_hit_animation : k_hit_animation + (sov_native_rand() & 1);
    actor->animation = field_mirror_kept(*actor, animation);
    field_release_object_link(actor);
    start_animation(*actor, animation);
    // The minimum keeps a taller new animation from pushing y past 0, the value used for an actor
    // on the ground.
    actor->y = std::min(actor->y + actor->height * 256, 0);
    state.flags &= ~k_dash_and_chain;
    field_stop_actor_animations_for_object(actor, 0);
    if (object <= 1) {
        field_command_history_clear(object);
        state.retry_count = 0;
        actor->variant = 0;
    }
}

// Cuts grab links in both directions, then puts the actor on the ground with its script detached
// and its running animations stopped. The command is set to knocked down here, so a caller that
// wants another one must set it afterwards.
void field_knock_down_actor(FieldActor* actor, std::int32_t clear_recovery) {
    const std::int32_t object = field_key_object(*actor);
    FieldObjectState& state = field_key_state(*actor);
    field_release_object_link(actor);
    // Any object may be holding this one, so all states are searched. The held flag is cleared
    // once afterwards, since these links are cut without going through the release function.
    for (FieldObjectState& holder : g_field_object_states)
        if ((holder.contact & field_contact_linked) && holder.linked_object_index == object)
            holder.contact &= ~field_contact_linked;
    state.flags &= ~k_held_flag;
    actor->command = FIELD_ACTOR_COMMAND_KNOCKED_DOWN;
    // Objects past the party have no player record, hence the party test before the index.
    if (clear_recovery != 0 && party(object)) g_field_player_records[object].revive_delay = 0;
    actor->y = 0;
    actor->script_index = k_script_detached;
    start_animation(*actor, k_knocked_down_animation);
    field_stop_actor_animations_for_object(actor, 1);
    field_stop_actor_slot(actor, &g_field_actor_slots[k_body_slot_base + object], 1);
    actor->control |= field_control_play_once;
    field_update_sequence_actor_binding(actor, 0);
    field_release_actor_binding(object);
}

void field_start_actor_defeat(FieldActor* actor, std::int32_t value) {
    const std::int32_t object = field_key_object(*actor);
    FieldObjectState& state = field_key_state(*actor);
    if (party(object)) g_field_player_records[object].revive_delay = 0;
    // Keeps the knocked-down bit alone and drops every other flag, such as held, dash and chain.
    // The collapse reads the surviving bit to choose its final command.
    state.flags &= k_knocked_down_flag;
    state.contact |= field_contact_no_hit_test;
    state.idle_animation = static_cast<std::uint8_t>(value);
    actor->command = FIELD_ACTOR_COMMAND_DEFEAT_DELAY;
    actor->command_param = k_defeat_delay;
}

void field_collapse_defeated_actor(FieldActor* actor) {
    const std::int32_t object = field_key_object(*actor);
    const FieldObjectState& state = field_key_state(*actor);
    field_knock_down_actor(actor, 0);
    if (!(state.contact & field_contact_animation_hidden)) {
        // The remainder keeps the index below the actor count.
        const std::uint16_t defeat = g_field_resource_entries[actor->resource_index % field_actor_count].bound_animation_flags;
        // With bit 15 set the defeat is a bound one and no body effect starts here. Otherwise the
        // whole value goes to the builtin animation call, and the body slot runs when that returns
        // nonzero.
        if (defeat & k_bound_defeat) {
            actor->command = FIELD_ACTOR_COMMAND_DEFEAT_BOUND;
        } else {
            const std::int32_t body = k_body_slot_base + object;
            if (field_start_builtin_animation(object, body, defeat) != 0) field_start_actor_animation(body, 0, nullptr);
        }
    }
    // An actor with the knocked-down bit keeps the command set above, either knocked down or bound
    // defeat. Others move on to a command under which further hits are ignored.
    if (state.flags & k_knocked_down_flag) return;
    actor->command = actor->command == FIELD_ACTOR_COMMAND_DEFEAT_BOUND ? FIELD_ACTOR_COMMAND_DEFEAT_WAIT
                                                                        : FIELD_ACTOR_COMMAND_DEFEATED;
}

void field_start_actor_jump(FieldActor* actor, std::int32_t direction, std::int32_t animation, std::int32_t command_param) {
    actor->command = FIELD_ACTOR_COMMAND_JUMP;
    // Direction and parameter are cut to one byte, so 256 is stored as 0.
    actor->direction = static_cast<std::uint8_t>(direction);
    start_animation(*actor, animation);
    actor->command_param = static_cast<std::uint8_t>(command_param);
}

void field_count_chain_hit(std::int32_t object_index) {
    if (object_index < 0 || object_index >= field_actor_count) return;
    FieldObjectState& state = g_field_object_states[object_index];
    if (!(state.flags & k_chaining)) return;
    ++state.retry_count;
    // The chain limit applies to objects 0 and 1; for the others the count just goes on.
    if (object_index > 1) return;
    const std::uint32_t weapon = g_field_player_records[object_index].head >> 8;
    // The upper byte of the head selects the limit, so 0x0412 reads entry 4. With a limit of 3,
    // the third counted hit breaks the chain.
    if (weapon >= sizeof g_field_weapon_chain_limits || state.retry_count < g_field_weapon_chain_limits[weapon]) return;
    const std::int32_t index = field_lookup_actor(state.key);
    if (index >= 0) field_start_object_builtin_animation(index, index, k_chain_break_builtin);
    // The count and flags are reset before the index test, so the chain ends even when the key no
    // longer finds an actor.
    state.retry_count = 0;
    state.flags &= ~k_dash_and_chain;
    if (index < 0) return;
    FieldActor& actor = g_field_actors[index];
    // The actor is put on the ground to wait, and its animation fields are written directly. They
    // must be in place before the reverse restart at the end, which works on this actor.
    actor.command = FIELD_ACTOR_COMMAND_WAIT;
    actor.command_param = k_chain_break_wait;
    actor.y = 0;
    actor.animation = field_mirror_kept(actor, k_chain_break_animation);
    actor.animation_state = 1;
    actor.animation_frame = 0;
    actor.animation_active = 1;
    g_field_object_states[index].movement &= ~field_movement_sequence;
    field_restart_actor_animation_reverse(&actor);
}

// An unknown key returns -1 with nothing changed. Otherwise the script is ended first, then the
// bindings and animations that it may have left running are stopped.
std::int32_t field_stop_actor(std::int32_t key) {
    FieldActor* actor = field_key_actor(key);
    if (actor == nullptr) return -1;
    field_end_actor_script(*actor);
    field_advance_actor_script(*actor, 1);
    field_update_sequence_actor_binding(actor, 0);
    field_stop_actor_animations_for_object(actor, 1);
    field_release_actor_binding(field_key_object(*actor));
    return 0;
}

// Gives -1 when either key finds no actor or the second actor's slot is free, 0 when the pair is
// not eligible or too far apart, and 1 when the depths overlap.
std::int32_t field_test_actor_depth_overlap(std::int32_t first, std::int32_t second) {
    const std::int32_t a = field_lookup_actor(first);
    const std::int32_t b = field_lookup_actor(second);
    if (a < 0 || b < 0 || g_field_actors[b].presence == k_actor_free) return -1;
    const FieldObjectState& sa = g_field_object_states[a];
    const FieldObjectState& sb = g_field_object_states[b];
    // A second actor outside the party must belong to the active group and have HP left. Party
    // members skip both tests.
    if (!party(b) && ((sb.group & 0xF) != g_field_active_group || hp_value(sb.current_hp) == 0)) return 0;
    // Actors on the same side do not line up against each other unless duel mode is on. An actor
    // never matches itself.
    if (a == b || (g_field_duel_mode == 0 && party(a) == party(b))) return 0;
    // Half the sum of both extents, in 256ths, with the first extent rounded down to even: 33 and
    // 20 give (32 + 20) * 128 = 6656. A distance equal to the reach still counts.
    const std::int32_t reach = ((extent(sa) & ~1) + extent(sb)) * 128;
    return std::abs(g_field_actors[b].z - g_field_actors[a].z) <= reach ? 1 : 0;
}
