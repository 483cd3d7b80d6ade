// The five pets kept at home: adding one from the scene's templates, releasing one, asking its
// state (an egg hatches when asked after its count-down) and renaming it.
#include <cstring>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "main/main_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_party.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

// Manages the five home records in place, with an empty name as the only mark of a free slot.
// Adding copies a template into the first free slot and then gives it an id of its own; releasing
// just blanks the name. Adding, releasing, asking the state and renaming also put the pet's name
// in a text macro, so that messages can show it. Asking the state can change it, because that is
// when a finished egg turns into a pet.
constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_bad_pet = 110;
constexpr std::int32_t k_diag_bad_status_index = 118;
constexpr std::int32_t k_diag_bad_rename_index = 119;
constexpr std::int32_t k_diag_no_templates = 120;
constexpr std::int32_t k_status_bad_index = 0x80040000;
// Means no pet was handled, as opposed to `FIELD_NO_PET`, which reports a full home or a pet that
// is in the party.
constexpr std::int32_t k_none = 255;
constexpr std::uint32_t k_name_limit = 21;
constexpr std::int32_t k_rename_source = 3;

// `PET_HATCHED` is returned once per egg; later calls report grazing or at home.
enum PetState : std::int32_t { PET_EGG = 0, PET_HATCHED = 1, PET_GRAZING = 2, PET_AT_HOME = 3 };

SavedGameLayout& game(void) { return g_saved_game.layout; }

void name_macro(std::int32_t slot, const std::uint8_t* name) { field_set_text_macro(slot, name, k_name_limit); }

std::uint32_t identity_word(void) {
    std::uint32_t word;
    std::memcpy(&word, &game().identity, sizeof word);
    return word;
}

// `self` is skipped because its slot already holds the copied template, whose id would count as a
// clash. Free slots are ignored, though an old id may remain in them.
bool unique_id_taken(std::int32_t id, std::int32_t self) {
    for (std::int32_t k = 0; k < SAVED_GAME_PETS; ++k)
        if (k != self && field_pet_present(game().pets[k]) && game().pets[k].unique_id == id) return true;
    return false;
}

/// Bytes 1 and 3 random, bytes 0 and 2 from the saved game's identity; never 0 nor another pet's.
std::int32_t draw_unique_id(std::int32_t self) {
    std::int32_t id;
    do {
        const auto r1 = static_cast<std::uint32_t>(sov_native_rand());
        const auto r2 = static_cast<std::uint32_t>(sov_native_rand());
        const std::uint32_t a = r1 * 65536u + r2;
        // For example, a random 0x12345678 and an identity of 0xAABBCCDD combine to 0x12BB56DD.
        id = static_cast<std::int32_t>((a & 0xFF00FF00u) | (identity_word() & 0x00FF00FFu));
    } while (id == 0 || unique_id_taken(id, self));
    return id;
}

}  // namespace

std::int32_t field_add_stored_companion(std::int32_t template_index) {
    const FieldSceneResource templates = field_scene_resource(FIELD_RESOURCE_PET_TEMPLATES);
    const std::uint8_t* templ = template_index >= 0 && template_index < templates.u16(2)
                                    ? templates.at(4 + sizeof(PetRecord) * static_cast<std::size_t>(template_index),
                                                   sizeof(PetRecord))
                                    : nullptr;
    // Reached for an index outside the table as well as for a record the resource cannot supply;
    // no slot or macro has been changed yet.
    if (templ == nullptr) {
        record_game_diagnostic(k_bad_data, k_diag_no_templates, template_index, g_field_runtime->scene_entry);
        return k_none;
    }
    // Set before looking for room, so the name is available even when the home is full.
    name_macro(1, templ);
    for (std::int32_t k = 0; k < SAVED_GAME_PETS; ++k) {
        PetRecord& pet = game().pets[k];
        if (field_pet_present(pet)) continue;
        std::memcpy(&pet, templ, sizeof pet);
        // Drawn after the copy, which would overwrite it with the template's id.
        pet.unique_id = draw_unique_id(k);
        return k;
    }
    // All five slots are taken; 5 cannot be mistaken for a slot, since those run from 0 to 4.
    return FIELD_NO_PET;
}

std::int32_t field_release_stored_companion(void) {
    g_field_gosub_state = 0;
    if (g_gosub_result_count == 0) return k_none;
    const std::int32_t i = g_gosub_result_values[0];
    if (i < 0 || i >= SAVED_GAME_PETS) {
        record_game_diagnostic(k_bad_data, k_diag_bad_pet, i, 0);
        return k_none;
    }
    PetRecord& pet = game().pets[i];
    // Set before the party check, so a refusal can name the pet too.
    name_macro(0, pet.name);
    // The pet in the party cannot be released.
    if (i == game().joined_pet) return FIELD_NO_PET;
    // Blanking the name is enough to free the slot; the remaining fields stay until the next added
    // pet overwrites the whole record.
    std::memset(pet.name, 0, sizeof pet.name);
    return i;
}

std::int32_t field_get_stored_companion_status(std::int32_t index) {
    if (index < 0 || index >= SAVED_GAME_PETS) {
        record_game_diagnostic(k_bad_data, k_diag_bad_status_index, index, 0);
        return k_status_bad_index;
    }
    PetRecord& pet = game().pets[index];
    if (!field_pet_present(pet)) return k_none;
    name_macro(0, pet.name);
    PetStatusFlags& flags = pet.status.flags;
    // An egg is never reported as grazing, because that flag is read only once the egg flag is
    // clear.
    if (flags.egg == 0) return flags.grazing != 0 ? PET_GRAZING : PET_AT_HOME;
    if (pet.hatch_counter != 0) return PET_EGG;
    // Clearing the flag here makes the hatching permanent, so a caller that asks must handle
    // `PET_HATCHED` at once.
    flags.egg = 0;
    return PET_HATCHED;
}

void field_rename_stored_companion_unchecked(std::int32_t index) {
    // Only the range is tested here, not whether the slot holds a pet.
    if (index < 0 || index >= SAVED_GAME_PETS) {
        record_game_diagnostic(k_bad_data, k_diag_bad_rename_index, index, 0);
        return;
    }
    PetRecord& pet = game().pets[index];
    name_macro(0, pet.name);
    field_run_name_entry(pet.name, pet.name, k_rename_source, pet.species, nullptr);
}
