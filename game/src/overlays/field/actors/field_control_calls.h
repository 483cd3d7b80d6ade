#pragma once
// What actor control calls of the contact geometry, the action buttons, the state updates, hit
// reactions, target queries, animation slots, ground effects, command history, sound and text.
#include <cstdint>

#include "libgte.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_targets.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/world/field_contact_calls.h"
#include "overlays/field/world/field_contacts.h"

struct FieldActor;
struct FieldActionSlot;
struct FieldObjectState;

// Action buttons and the action update.
/// The action command for the player's latest input, or 0.
std::int32_t field_resolve_action_command(FieldActor* actor, std::int32_t player);
void field_update_actor_run_button(FieldActor* actor, std::int32_t player);
/// The action-button bits the player holds for `action`.
std::int32_t field_get_held_action_buttons(std::int32_t player, std::int32_t action, FieldActor* actor);
/// The follow-up update during an action: ground form when `update_action` is non-zero.
void field_update_actor_action(FieldActor* actor, std::int32_t update_action);
void field_idle_actor_after_animation(FieldActor* actor);
void field_idle_actor_after_reload(FieldActor* actor);

// Actor state updates.
void field_update_actor_jump(FieldActor* actor, std::int32_t x, std::int32_t y, std::int32_t z);
/// Plays the landing of a jump or fall; 1 once the actor stands on the ground.
std::int32_t field_update_actor_landing(FieldActor* actor);
void field_update_actor_lift(FieldActor* actor, std::int32_t rising);
void field_slide_actor(FieldActor* actor, std::int32_t dx, std::int32_t dz);
void field_update_timed_walk(FieldActor* actor, std::int32_t dx, std::int32_t dz);
void field_update_timed_slide(FieldActor* actor, std::int32_t x, std::int32_t z);
void field_update_defeated(FieldActor* actor);
void field_update_defeat_end(FieldActor* actor);
/// Starts the resource's bound defeat animation; 0 when the start fails (1 while hidden).
std::int32_t field_start_defeat_bound_animation(FieldActor* actor);
std::int32_t field_start_defeat_wait_animation(FieldActor* actor);
void field_update_instrument_command(FieldActor* actor);
void field_update_technique_command(FieldActor* actor, std::int32_t sequence);
/// Runs sequence byte code until it waits; 1 when already at the end.
std::int32_t field_execute_actor_sequence(FieldActor* actor, std::int32_t sequence);
/// Binds a copy of the member's technique slot for `request`; the slot, or -1 with none free.
std::int32_t field_allocate_sequence_actor(std::int32_t object_index, std::int32_t request);
/// Restarts the current animation from its first frame.
void field_restart_sequence_animation(FieldActor* actor);
/// Plays builtin animation `animation` on a free slot of the actor's object.
void field_play_object_animation(FieldActor* actor, std::int32_t animation);
/// One frame of the animation's own forward drift (its speed step along the facing) through the
/// movement resolution.
void field_drift_actor_forward(FieldActor* actor);
/// The follow-up actions of held action buttons during an action.
void field_update_actor_action_chain(FieldActor* actor);
/// The combo bookkeeping at an action's end; 1 when a recovery starts.
std::int32_t field_update_pending_action(FieldActor* actor);
/// Plays the object's idle animation on a free slot (none for 255, or 31 once rewards are taken).
void field_restart_idle_animation(FieldActor* actor);

// Hit reactions (field_update_hit_reaction, field_revive_actor and field_collect_action_targets are
// declared with the key operations and target queries).
void field_collapse_defeated_actor(FieldActor* actor);
void field_release_object_link(FieldActor* actor);
/// Makes the object of `key` the battle record the rules watch.
void field_battle_set_watched_record(std::int32_t key);
/// The get-up rule: HP 1, or a quarter of the maximum under the quarter-HP switch.
void field_get_up_without_healing(FieldObjectState* state);

// Animation slots and bindings.
std::int32_t field_count_free_actor_slots(std::int32_t object_index);
std::int32_t field_object_has_active_actor_tracks(std::int32_t object_index);
std::int32_t field_start_streamed_animation(std::int32_t owner, std::int32_t animation);
void field_stop_actor_animations_for_object(FieldActor* actor, std::int32_t force);

// Ground effects and command history.
void field_start_object_ground_effect(FieldActor* actor, std::uint32_t kind);
void field_draw_object_ground_effect(FieldActor* actor, std::uint32_t kind);
/// Records this frame's pad input of `player`; `age_sequence` outside a follow-up window.
std::int32_t field_command_history_record(std::int32_t player, std::int32_t age_sequence);

// Sound and the field's interface.
void field_play_sound(int sound, int pan);
/// Non-zero while any floating actor text shows.
std::int32_t field_actor_text_pending(void);
void field_start_actor_text(std::int32_t index, std::int32_t text_id);
/// The combined ability of two abilities, 255 none.
std::int32_t field_find_combined_ability(std::int32_t first, std::int32_t second);
