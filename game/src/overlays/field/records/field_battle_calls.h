#pragma once
// What the battle records call of the actor code: the monster records of a trigger group, the
// battle scan, the actors' current animation and the action banks.
#include <cstdint>

struct FieldActionBank;

/// Builds status records 3 and up from the actors of trigger group `group`; their number.
std::int32_t field_build_group_monster_records(std::int32_t group);
/// The battle scan over the field's actors that a scene of battles runs without a group.
void field_battle_scan_actor_objects(void);
/// The current animation of the actor with `key`; negative when it has none.
std::int32_t field_get_actor_animation(std::int32_t key);

/// The action bank the battle rules read; a set-up points it at the field's default one.
extern FieldActionBank* g_field_action_bank;
