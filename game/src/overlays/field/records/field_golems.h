#pragma once
// Golem records built from the crafting screens' chosen items, the party member a golem becomes in
// party slot 2, and the golem joining and leaving the party. `field_join_golem` is declared with
// what event scripts call.
#include <cstdint>

struct FieldCharacterRecord;

/// The scene resource of the golem names: digits, the tail and a head per group of 50 golems.
constexpr std::int32_t FIELD_RESOURCE_GOLEM_NAMES = 256;
/// The commit command that puts the party's golem into the workshop slot being edited.
constexpr std::int32_t FIELD_GOLEM_COMMIT_TO_SLOT = 37564;

// Rule table of the field image, zero until it is read from the disc.
/// Per weapon item type 0-26, four bytes: the first byte's low nibble is the logic class it gives.
extern std::uint8_t g_field_golem_weapon_classes[108];

/// Builds golem record `group` (0-2) from the inventory items of the crafting result list.
void field_golem_build_group_record(std::int32_t group);
/// Fills `record` (party slot 2) as the party member golem record `group` makes.
void field_golem_build_companion(std::int32_t group, FieldCharacterRecord* record);
/// Makes golem `type` the party's golem (3: the one that last left), with its grid and member.
void field_golem_select_logic_type(std::int32_t type);
/// Puts the party's golem into the edited workshop slot (command 37564) or takes it out of the party.
void field_golem_commit_group_edit(std::int32_t command);
void field_golem_commit_group_edit_unchecked(std::int32_t command);
