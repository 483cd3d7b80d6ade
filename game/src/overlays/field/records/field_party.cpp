// Guests joining party slot 1 from the scene's templates, pets joining slot 2, and either member
// leaving the party.
#include "overlays/field/records/field_party.h"

#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/records/field_golems.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

// Fills saved party slots 1 and 2 by copying whole records into them, and empties them again on
// leaving. A guest is built from the scene template for the current number of lands, while a pet
// is copied from its home record and its gear tables. `joined_pet` ties slot 2 to that home
// record: joining sets it before the copy, and leaving uses it to write the pet's gains back
// before clearing it. Script variables are updated alongside, so event scripts can follow who is
// present.
constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_bad_guest = 109;
constexpr std::int32_t k_diag_bad_pet = 110;
constexpr std::int32_t k_guests = 12;
constexpr std::size_t k_table_head = 4;
// A template is a 4-byte guest id followed by four complete character records, one for each bank
// of `bank_for_lands`.
constexpr std::size_t k_guest_template_bytes = 4 + 4 * sizeof(FieldCharacterRecord);
constexpr int k_guest_words = 104;
constexpr int k_experience_entries = 32;
constexpr std::uint32_t k_experience_bits = 0xFFFFFF;
constexpr int k_name_bytes = 21;
constexpr std::int32_t k_gone = 255;
constexpr std::int32_t k_guest_slot = 1;
constexpr std::int32_t k_companion_slot = 2;

SavedGameLayout& game(void) { return g_saved_game.layout; }

/// Record `index` of a counted table resource (u16 id, u16 count, then records of `bytes`).
const std::uint8_t* table_record(const FieldSceneResource& table, std::size_t index, std::size_t bytes) {
    if (index >= table.u16(2)) return nullptr;
    return table.at(k_table_head + index * bytes, bytes);
}

// Only the name and the type are cleared; the other fields keep their old values until the next
// member is copied in. An empty name is what the runtime party rebuild takes as an absent member.
void empty_slot(FieldCharacterRecord& member) {
    std::memset(member.name, 0, sizeof member.name);
    member.info.kind.type = FIELD_CHARACTER_EMPTY;
}

// Flags lie 8 variables apart: guest 2 uses 0xF87 + 16 = 0xF97.
std::int32_t guest_flag(std::int32_t guest) { return FIELD_VAR_GUEST_FLAGS + 8 * guest; }

// Bands of six lands: 5 gives bank 0, 6 gives bank 1, and 18 or more stays at bank 3, the last
// record in a template.
std::int32_t bank_for_lands(std::int32_t lands) { return lands < 6 ? 0 : lands < 12 ? 1 : lands < 18 ? 2 : 3; }

/// The experience a guest brings: the table's value for the placed lands (none without a land)
/// plus what it earned with this party.
std::uint32_t guest_experience(std::int32_t guest) {
    // Capped to the table's length: 1 land reads entry 0, and 40 lands read entry 31 just as 32
    // do.
    const std::int32_t lands = std::min<std::int32_t>(game().control.placed_land_count, k_experience_entries);
    const std::int64_t table = lands > 0 ? g_field_level_experience[lands - 1] : 0;
    const auto value = static_cast<std::uint32_t>(table + game().words[k_guest_words + guest]) & k_experience_bits;
    return std::min<std::uint32_t>(value, FIELD_MAX_EXPERIENCE);
}

}  // namespace

std::int32_t field_join_guest(std::int32_t guest_id) {
    if (guest_id < 0 || guest_id >= k_guests) {
        // The last diagnostic argument tells the two failures apart: 1 for an id out of range, 0
        // for an id with no template in this scene.
        record_game_diagnostic(k_bad_data, k_diag_bad_guest, guest_id, 1);
        return 0;
    }
    const FieldSceneResource templates = field_scene_resource(FIELD_RESOURCE_GUEST_TEMPLATES);
    const std::uint8_t* found = nullptr;
    // Templates are matched by the id stored in them, not by position, so their order in the
    // resource does not matter.
    for (std::size_t i = 0; i < templates.u16(2); ++i) {
        const std::uint8_t* t = table_record(templates, i, k_guest_template_bytes);
        if (t == nullptr) break;
        std::int32_t id;
        std::memcpy(&id, t, sizeof id);
        if (id == guest_id) {
            found = t;
            break;
        }
    }
    if (found == nullptr) {
        record_game_diagnostic(k_bad_data, k_diag_bad_guest, guest_id, 0);
        return 0;
    }
    FieldCharacterRecord& member = game().characters[k_guest_slot];
    // Whether a pad controls this slot belongs to the slot and not to the guest, so it is saved
    // here and put back after the copy overwrites the whole record.
    const std::uint8_t pad_controlled = member.info.kind.pad_controlled;
    const std::int32_t bank = bank_for_lands(game().control.placed_land_count);
    // Skips the id and the earlier banks: with 13 lands the bank is 2, so the copy starts two
    // character records after the id.
    std::memcpy(&member, found + 4 + bank * sizeof(FieldCharacterRecord), sizeof member);
    member.info.kind.pad_controlled = pad_controlled;
    // The experience must replace the template's before the level-ups run, and the refresh comes
    // last so that it works on the finished record.
    member.progress.experience = guest_experience(guest_id);
    field_apply_character_level_ups(k_guest_slot, 0);
    field_refresh_party_member(k_guest_slot);
    field_set_script_var(0, static_cast<std::uint32_t>(guest_flag(guest_id)), 1);
    return -1;
}

// Overwrites slot 2 without saving what it held and without touching `joined_pet`; both join
// routines set that index first.
void field_load_companion(std::int32_t companion_index) {
    if (companion_index < 0 || companion_index >= SAVED_GAME_PETS) {
        record_game_diagnostic(k_bad_data, k_diag_bad_pet, companion_index, 2);
        return;
    }
    const PetRecord& pet = game().pets[companion_index];
    FieldCharacterRecord& member = game().characters[k_companion_slot];
    std::memcpy(member.name, pet.name, k_name_bytes);
    // This type is what later makes `field_leave_party` write the slot back to a pet record
    // instead of taking the golem path.
    member.info.actions.type = FIELD_CHARACTER_PET;
    member.info.actions.variant = pet.species;
    member.progress = pet.progress;
    member.hp = pet.hp;
    member.power = pet.power;
    std::memcpy(member.equipment_totals, pet.equipment_totals, sizeof member.equipment_totals);
    std::memcpy(member.stats, pet.stats, sizeof member.stats);
    member.status_immunities = pet.status_immunities;
    member.weapon_flags = pet.weapon_flags;
    member.element_resistances = pet.element_resistances;
    member.companion_ability = pet.companion_ability;
    // Each of the eight buttons gets the action of its own number.
    for (int k = 0; k < 8; ++k) member.button_actions[k] = static_cast<std::uint8_t>(k);
    const FieldSceneResource weapons = field_scene_resource(FIELD_RESOURCE_PET_WEAPONS);
    if (weapons.present()) {
        if (const std::uint8_t* w = table_record(weapons, pet.weapon_id, sizeof(FieldItemRecord)))
            std::memcpy(&member.equipment[0], w, sizeof(FieldItemRecord));
        // The pet's own power replaces the one from the weapon table, so it must be written after
        // the table record is copied.
        member.equipment[0].derived.weapon.power = pet.power;
    }
    const FieldSceneResource armor = field_scene_resource(FIELD_RESOURCE_PET_ARMOR);
    if (armor.present())
        for (int k = 0; k < 3; ++k)
            if (const std::uint8_t* a = table_record(armor, pet.armor_ids[k], sizeof(FieldItemRecord)))
                std::memcpy(&member.equipment[1 + k], a, sizeof(FieldItemRecord));
    FieldItemRecord& first_armor = member.equipment[1];
    // The pet's totals, immunities and resistances are carried by the first armor piece. This has
    // to follow the armor copy, which would otherwise replace them with the table's values.
    std::memcpy(first_armor.derived.armor_values, pet.equipment_totals, sizeof first_armor.derived.armor_values);
    first_armor.status_flags = pet.status_immunities;
    first_armor.element_flags = pet.element_resistances;
    field_refresh_party_member(k_companion_slot);
}

std::int32_t field_join_companion(void) {
    g_field_gosub_state = 0;
    // No result means nothing was chosen; the gosub state has already been reset, so this path
    // leaves it cleared too.
    if (g_gosub_result_count == 0) return k_gone;
    const std::int32_t i = g_gosub_result_values[0];
    if (i < 0 || i >= SAVED_GAME_PETS || !field_pet_present(game().pets[i])) {
        record_game_diagnostic(k_bad_data, k_diag_bad_pet, i, 0);
        return k_gone;
    }
    // The index is kept twice: the saved game's copy is reset when the pet leaves, while the
    // script variable remains for `field_rejoin_companion`.
    game().joined_pet = i;
    field_set_script_var(0, FIELD_VAR_JOINED_PET, i);
    field_load_companion(i);
    return game().pets[i].species;
}

std::int32_t field_rejoin_companion(void) {
    // `field_leave_party` does not clear this variable, so the pet that joined last can be brought
    // back without a new choice.
    const std::int32_t i = field_get_script_var(0, FIELD_VAR_JOINED_PET);
    if (i < 0 || i >= SAVED_GAME_PETS) {
        record_game_diagnostic(k_bad_data, k_diag_bad_pet, i, 1);
        return k_gone;
    }
    game().joined_pet = i;
    field_load_companion(i);
    return game().pets[i].species;
}

// Nonzero `companion` empties slot 2, zero empties slot 1.
void field_leave_party(std::int32_t companion) {
    if (companion != 0) {
        FieldCharacterRecord& member = game().characters[k_companion_slot];
        const std::int32_t joined = game().joined_pet;
        if (member.info.kind.type == FIELD_CHARACTER_PET) {
            // What the pet gained while it fought stays with it.
            if (joined >= 0 && joined < SAVED_GAME_PETS) {
                PetRecord& pet = game().pets[joined];
                std::memcpy(pet.name, member.name, k_name_bytes);
                pet.progress = member.progress;
                pet.hp = member.hp;
                std::memcpy(pet.stats, member.stats, sizeof pet.stats);
                // Cleared only after the copy, which needs it to find the home record. From here
                // on the pet also counts as releasable.
                game().joined_pet = FIELD_NO_PET;
            }
        } else {
            field_golem_commit_group_edit(0);
        }
        // Must come after the write-back: a blanked name copied home would mark the pet's slot as
        // free.
        empty_slot(member);
        field_set_script_var(0, FIELD_VAR_COMPANION_LEFT, k_gone);
        // Actor resource slots are numbered one below party slots: the companion has 1 and the
        // guest 0.
        field_release_actor_resource_slot(k_companion_slot - 1);
        return;
    }
    FieldCharacterRecord& guest = game().characters[k_guest_slot];
    // Done before `empty_slot` clears the type this test reads. The bound on the variant keeps the
    // write inside the twelve guest flags.
    if (guest.info.kind.type == FIELD_CHARACTER_GUEST && guest.info.actions.variant < k_guests)
        field_set_script_var(0, static_cast<std::uint32_t>(guest_flag(guest.info.actions.variant)), 0);
    field_set_script_var(0, FIELD_VAR_GUEST_LEFT, k_gone);
    empty_slot(guest);
    field_release_actor_resource_slot(k_guest_slot - 1);
}
