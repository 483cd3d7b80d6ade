#pragma once
// What the key operations and motion scripts call of the hit reactions, the battle rules, the grid
// path search, the sequence bindings and the field's records.
#include <cstdint>

#include "overlays/field/world/field_path_search.h"

struct FieldActor;
struct FieldActorRecord;

// Hit reactions and defeat.
/// Starts a hit reaction; `guard` non-zero for a guarded hit.
void field_start_actor_hit_reaction(FieldActor* actor, std::int32_t guard);
/// Knocks the actor down; `clear_recovery` non-zero also clears a party member's revive delay.
void field_knock_down_actor(FieldActor* actor, std::int32_t clear_recovery);
/// Starts the defeat delay; `value` becomes the idle animation.
void field_start_actor_defeat(FieldActor* actor, std::int32_t value);
void field_start_actor_jump(FieldActor* actor, std::int32_t direction, std::int32_t animation, std::int32_t command_param);
/// Counts a chain hit of the object and breaks the chain at its weapon's limit.
void field_count_chain_hit(std::int32_t object_index);

// The battle rules.
/// One blow as the battle rules take it (attacker and target are actor keys).
struct FieldBattleAction {
    std::int32_t attacker_id;
    std::int32_t action_id;
    std::int32_t param;
    std::int32_t target_id;
    std::int32_t damage_scale;
};
/// 0 resolved, 1 blocked, answered or no battle, 2 voided.
std::int32_t field_battle_resolve_action(FieldBattleAction* action);
/// -1 when the roll succeeds, 0 when it fails.
std::int32_t field_battle_roll_evasion(FieldBattleAction* action);

// Sequence bindings.
/// Keeps or (with `keep` 0) releases the actor's sequence binding.
void field_update_sequence_actor_binding(FieldActor* actor, std::int32_t keep);

// Records.
/// Takes a free actor record for `id`; null when all 16 are in use.
FieldActorRecord* field_alloc_actor_record(std::int32_t id);
/// Counts a revived object in its record.
void field_count_revived_record(std::int32_t key);
