#pragma once
// Party members 1 and 2 joining and leaving the field with their sprite packages, and the end of a
// party reload after a battle entry.
#include <cstdint>

#include "overlays/field/actors/field_actor_keys.h"

/// Brings member 1 (`slot_index_minus_one` 0) or 2 (1) into the field: 1 done, 0 already active,
/// -1 when the named source actor does not exist.
std::int32_t field_activate_actor_resource_slot(std::int32_t source_selector, std::int32_t resource_variant,
                                                std::int32_t slot_index_minus_one);
/// Removes member 1 or 2 and its sprite data.
void field_release_actor_resource_slot(std::int32_t slot_index_minus_one);
/// Installs a reloaded member 0 or 1; when no reload is pending any more, ends the battle entry.
void field_finish_party_slot_reload(std::int32_t actor_slot);

// What they call of the battle entry (field_lookup_actor is declared with the actor keys).
void field_install_party_reload(std::int32_t mode, std::int32_t actor_slot);
std::int32_t field_party_reload_pending(void);
void field_battle_end(void);
