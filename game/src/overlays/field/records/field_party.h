#pragma once
// Party slots 1 (a guest partner) and 2 (a companion: a pet or a golem) joining and leaving, and
// the five pet records kept at home: adding, releasing, asking their state and renaming. What
// event scripts call is declared with the script calls and commands.
#include <cstdint>

#include "overlays/field/records/saved_game_records.h"

// Scene resources by kind.
constexpr std::int32_t FIELD_RESOURCE_GUEST_TEMPLATES = 3;
constexpr std::int32_t FIELD_RESOURCE_PET_TEMPLATES = 7;
constexpr std::int32_t FIELD_RESOURCE_PET_WEAPONS = 13;
constexpr std::int32_t FIELD_RESOURCE_PET_ARMOR = 14;

/// `joined_pet` when no pet is in the party.
constexpr std::int32_t FIELD_NO_PET = 5;
/// Event-script variables of owner 0.
constexpr std::int32_t FIELD_VAR_JOINED_PET = 0x1F10;
constexpr std::int32_t FIELD_VAR_COMPANION_LEFT = 0x2F00;
constexpr std::int32_t FIELD_VAR_GUEST_LEFT = 0x2F08;
/// Guest `id`'s presence flag is variable 0xF87 + 8 id.
constexpr std::int32_t FIELD_VAR_GUEST_FLAGS = 0xF87;

// Rule table of the field image, zero until it is read from the disc.
/// A guest's experience by placed-land count 1-32.
extern std::int32_t g_field_level_experience[32];

/// A pet slot is in use while its name is not empty.
constexpr bool field_pet_present(const PetRecord& pet) { return pet.name[0] != 0; }

/// Builds party slot 2 from pet `companion_index` (0-4) and its gear from the scene's pet tables.
void field_load_companion(std::int32_t companion_index);
/// Opens the name entry on pet `index`'s name, in place.
void field_rename_stored_companion_unchecked(std::int32_t index);
