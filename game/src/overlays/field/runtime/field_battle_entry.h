#pragma once
// The battle entry: the party's sprite packages are exchanged for their battle forms while the
// field keeps running, with the opening's queued animation and sound changes applied on the way.
#include <cstdint>

/// One queued opening change; -1 in a field: no change of that kind.
struct FieldBattleEntryChange {
    std::int16_t actor_index;  ///< the actor's object index
    std::int16_t animation;
    std::int16_t builtin_animation;
    std::int16_t sound;
};
static_assert(sizeof(FieldBattleEntryChange) == 8, "FieldBattleEntryChange is the console's record");

constexpr int FIELD_BATTLE_ENTRY_CHANGES = 8;

extern FieldBattleEntryChange g_field_battle_entry_changes[FIELD_BATTLE_ENTRY_CHANGES];
extern std::int32_t g_field_battle_entry_change_count;
/// The resource being read for party members 0 and 1; 0 none.
extern std::int32_t g_field_party_reload_resource_ids[2];
extern std::int32_t g_field_party_reload_sizes[2];

struct FieldActor;
/// Plays `animation` (mirror kept) from its first frame, looping.
void field_restart_actor_stance(FieldActor* actor, std::int32_t animation);

/// State 1; returns 1.
std::int32_t field_begin_battle_entry(void);
/// Queues the reads of members 0 and 1's packages of `weapon_set`.
void field_request_party_reload(std::int32_t weapon_set);
/// 1 while a read of a pending reload is still in the disc queue.
std::int32_t field_party_reload_reading(void);
