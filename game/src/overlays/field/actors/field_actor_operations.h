#pragma once
// Operations on an actor named by key: facing, animation and turns, hidden toggles, streamed-animation
// bindings, knock-downs, defeats and jumps, hits and their battle resolution, revives, retirement,
// routes to another actor and animations spawned on an actor. Keyed operations give -1 and change
// nothing when no object state carries the key.
#include <cstdint>

struct FieldActor;

/// Set per binding (party member 0, 1, every other object) to start its animation once loaded.
extern std::int32_t g_field_binding_restart_pending[3];
/// Frames of the boss panel's shake after a boss is hit.
extern std::int32_t g_field_boss_hud_shake_frame;
/// Per weapon type: the chain hits that break a party member's chain (filled from the disc).
extern std::uint8_t g_field_weapon_chain_limits[12];

// Facing, animation and bindings (field_actor_operations.cpp).
/// Turns the source actor's standing view toward the target.
std::int32_t field_face_actor(std::int32_t source, std::int32_t target);
/// The animation number without its mirror bit.
std::int32_t field_get_actor_animation(std::int32_t key);
/// The direction byte (256 per turn) the actor's view faces.
std::int32_t field_get_actor_facing(std::int32_t key);
std::int32_t field_set_actor_animation(std::int32_t key, std::int32_t animation);
/// Starts the 48-step turn from the actor's current view.
std::int32_t field_start_actor_turn(std::int32_t key);
std::int32_t field_toggle_actor_hidden(std::int32_t key);
/// The `state` of the actor's binding (0 free, 1 loading, 2 loaded).
std::int32_t field_read_actor_binding_state(std::int32_t key);
/// Streams resource `resource` into the actor's binding and starts it once loaded; 1 when refused.
std::int32_t field_load_bound_animation(std::int32_t key, std::int32_t resource);
/// 1 idle, 0 busy.
std::int32_t field_is_actor_motion_idle(std::int32_t key);
void field_clear_pending_binding_restarts(void);
/// Starts each binding whose restart waits and whose data has arrived; once per frame.
void field_restart_pending_bindings(void);

// Knock-downs, defeats, jumps and hits (field_actor_hits.cpp).
std::int32_t field_knock_down_actor_by_key(std::int32_t key);
std::int32_t field_start_actor_defeat_by_key(std::int32_t key, std::int32_t value);
std::int32_t field_start_actor_jump_by_key(std::int32_t key, std::int32_t heading, std::int32_t animation,
                                           std::int32_t wait);
/// Counts and shows a hit on the actor and starts its hit reaction unless its action goes on.
std::int32_t field_register_actor_hit(std::int32_t key, std::int32_t guard);
/// The battle rules' evasion roll of object `source` against object `target`.
std::int32_t field_roll_object_evasion(std::int32_t source, std::int32_t target);
/// Resolves the hits object `object` collected during its action and forgets them.
void field_resolve_collected_hits(std::int32_t object);
/// The blow of object `source`'s contact on object `target`; the battle rules' result, 0 when skipped.
std::int32_t field_resolve_contact_hit(std::int32_t source, std::int32_t target);
/// The same for a given action, plain damage.
std::int32_t field_resolve_object_hit(std::int32_t source, std::int32_t target, std::int32_t action);
/// The hit reaction command each frame: lands the actor and stands it up when the animation ends.
void field_update_hit_reaction(FieldActor* actor);

// Revives, retirement, routes and spawned animations (field_actor_revive.cpp).
/// Makes the actor leave: optional builtin animation `resource` (-1 none), then removal.
std::int32_t field_retire_actor(std::int32_t key, std::int32_t resource);
/// Party members only: revives after `delay` frames knocked down.
std::int32_t field_schedule_actor_revive(std::int32_t key, std::int32_t animation, std::int32_t effect,
                                         std::int32_t sound, std::int32_t delay);
/// Revives the actor of `key` with its animation, effect and sound (-1 none each).
std::int32_t field_revive_actor(std::int32_t key, std::int32_t animation, std::int32_t effect, std::int32_t sound);
/// Fills the actor's path toward object `target`; `restart` starts the leave-path command.
void field_route_actor_to_object(FieldActor* actor, std::int32_t target, std::int32_t restart);
/// Starts builtin animation `animation` on a free slot of the actor's object; 1 when none is free.
std::int32_t field_spawn_animation_actor(std::int32_t key, std::int32_t animation);
/// The same on a free slot of object 0's pool.
std::int32_t field_spawn_shared_animation_actor(std::int32_t key, std::int32_t animation);
/// The same with `count` target columns, each aimed at the actor's own object (`targets` is not read).
std::int32_t field_spawn_targeted_animation_actor(std::int32_t key, std::int32_t animation, std::int32_t count,
                                                  const std::int32_t* targets);
