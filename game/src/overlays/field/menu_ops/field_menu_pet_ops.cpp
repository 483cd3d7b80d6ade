// The menu operations on the five pets kept at home: describing, listing and counting them,
// sending them grazing and calling them back, their pending effects, hatching and their price.
#include <cstring>

#include "core/game_diagnostic.h"
#include "overlays/field/field_session.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/records/field_party.h"
#include "overlays/field/script/field_script_commands.h"

using namespace field_menu;

namespace {

// Diagnostic codes of a bad pet index, by operation.
constexpr std::int32_t k_code_describe = 39;
constexpr std::int32_t k_code_send_grazing = 41;
constexpr std::int32_t k_code_publish_name = 45;
constexpr std::int32_t k_code_pending_effects = 46;
constexpr std::int32_t k_code_add_effect = 48;
constexpr std::int32_t k_code_species = 49;
constexpr std::int32_t k_code_recall = 50;
constexpr std::int32_t k_code_value = 52;
constexpr std::int32_t k_code_recall_cursor = 75;
constexpr std::int32_t k_code_hatch = 76;
constexpr std::int32_t k_code_cursor_pet = 92;
/// Pending-effect bytes at or above this are free.
constexpr std::uint8_t k_free_effect = 254;
// The loops over a pet's effects stop here, so the names they publish take numbers 0-2 and leave 3
// for the pet's own name.
constexpr int k_effect_bytes = 3;
constexpr std::int32_t k_egg_species_base = 83;
constexpr std::int32_t k_species_base = 18;
constexpr std::int32_t k_joined_marker = 254;
// Published in place of the count when nothing was chosen; five pets can never give 40, so the two
// cannot be confused.
constexpr std::int32_t k_no_result_count = 40;
constexpr std::uint8_t k_hatched_name = 0x41;
constexpr int k_name_macro = 3;
/// The list of grazing pets keeps pet n's index in local byte 29 + n.
constexpr int k_list_indexes = 29;

/// Pet `index` (0-4); null after diagnostic (0x8002, `code`, index, 0) otherwise.
PetRecord* pet(std::int32_t index, std::int32_t code) {
    if (index >= 0 && index < SAVED_GAME_PETS) return &game().pets[index];
    record_game_diagnostic(BAD_OP, code, index, 0);
    return nullptr;
}

// Presence is tested too, so a grazing flag in a record without a pet does not count.
bool grazing(const PetRecord& p) { return field_pet_present(p) && p.status.flags.grazing != 0; }

// The recall and send operations go through here; a bad index leaves the pets unchanged after the
// diagnostic.
void set_grazing(std::int32_t index, std::int32_t code, std::uint32_t on) {
    if (PetRecord* p = pet(index, code)) p->status.flags.grazing = on;
}

std::uint32_t status_word(const PetRecord& p) {
    // Copying the bytes reads the bit fields as one word without an aliasing cast.
    std::uint32_t word;
    std::memcpy(&word, &p.status, sizeof word);
    return word;
}

}  // namespace

void field_menu_describe_selected_pet(void) {
    // With no result just half 22 is written, as 0. A bad index returns early and leaves half 22
    // as it was.
    const std::int32_t count = result_count();
    if (count != 0) {
        const std::int32_t index = first_result();
        const PetRecord* p = pet(index, k_code_describe);
        if (p == nullptr) return;
        // Eggs and hatched pets use separate number ranges: egg species 2 gives 2 + 83 = 85,
        // species 2 gives 2 + 18 = 20.
        if (p->status.flags.egg != 0) {
            set_half(16, p->egg_species + k_egg_species_base);
            set_half(18, 0);
        } else {
            set_half(16, p->species + k_species_base);
            // The top two bits of the status word, so 0-3.
            set_half(18, static_cast<std::int32_t>(status_word(*p) >> 30));
        }
        // Done last so that the marker replaces the number chosen above; half 18 keeps its value.
        if (index == game().joined_pet) set_half(16, k_joined_marker);
    }
    set_half(22, count);
}

void field_menu_count_grazing_pets(void) {
    std::int32_t n = 0;
    for (const PetRecord& p : game().pets) n += grazing(p) ? 1 : 0;
    set_half(22, result_count() == 0 ? k_no_result_count : n);
}

void field_menu_send_selected_pet_grazing(void) { set_grazing(first_result(), k_code_send_grazing, 1); }
void field_menu_recall_joined_pet(void) { set_grazing(game().joined_pet, k_code_recall, 0); }
void field_menu_recall_selected_pet(void) { set_grazing(first_result(), k_code_recall, 0); }
// Local byte 25 is a row of the list, not a pet index, so `field_menu_list_grazing_pets` must have
// filled the bytes first. Row 1 reads local byte 30 for the pet.
void field_menu_recall_cursor_pet(void) { set_grazing(byte(k_list_indexes + byte(25)), k_code_recall_cursor, 0); }

// Index and count are stored before the index is checked, so they are set even when no name can be
// published.
void field_menu_publish_selected_pet_name(void) {
    const std::int32_t index = first_result();
    set_half(16, index);
    set_half(22, result_count());
    if (const PetRecord* p = pet(index, k_code_publish_name)) publish(byte(2), p->name);
}

void field_menu_publish_pet_pending_effects(void) {
    const PetRecord* p = pet(half(16), k_code_pending_effects);
    if (p == nullptr) return;
    // Counts just the used bytes, so the names are numbered without gaps: effects 5, 254, 9
    // publish numbers 0 and 1, and half 22 becomes 2.
    std::int32_t published = 0;
    for (int k = 0; k < k_effect_bytes; ++k)
        if (p->status.effects[k] < k_free_effect) publish(published++, item_name(p->status.effects[k]));
    publish(k_name_macro, p->name);
    set_half(22, published);
}

// Puts the effect of local half 18 in the first free byte. When the three are taken the pet is
// left unchanged and nothing is reported.
void field_menu_add_pet_pending_effect(void) {
    PetRecord* p = pet(half(16), k_code_add_effect);
    if (p == nullptr) return;
    for (int k = 0; k < k_effect_bytes; ++k) {
        if (p->status.effects[k] < k_free_effect) continue;
        // The value must be below 254, or the byte would still read as free.
        p->status.effects[k] = static_cast<std::uint8_t>(half(18));
        return;
    }
}

// Local half 16 is both input and output: the pet index goes in and its species comes out. A bad
// index leaves it unchanged.
void field_menu_load_pet_species(void) {
    if (const PetRecord* p = pet(half(16), k_code_species)) set_half(16, p->species);
}

void field_menu_load_pet_value(void) {
    if (result_count() == 0) return;
    if (const PetRecord* p = pet(first_result(), k_code_value)) set_word(0, static_cast<std::int32_t>(p->extra_growth.sale_price));
}

// Local byte 18 names the pet and byte 17 the species it hatches into. The species is written to
// the hatched field; `egg_species` keeps its value.
void field_menu_hatch_pet(void) {
    PetRecord* p = pet(byte(18), k_code_hatch);
    if (p == nullptr) return;
    p->species = static_cast<std::uint8_t>(byte(17));
    p->status.flags.egg = 0;
    // A pet that already has a name keeps it; an unnamed one gets a name of one character and its
    // end byte.
    if (p->name[0] == 0) {
        p->name[0] = k_hatched_name;
        p->name[1] = 0;
    }
}

// Row n gets the species in local byte n, the pet index in byte 29 + n and the name under number
// n. With pets 1 and 3 grazing, byte 29 is 1 and byte 30 is 3. Rows past the last one keep their
// old contents.
void field_menu_list_grazing_pets(void) {
    int n = 0;
    for (std::int32_t i = 0; i < SAVED_GAME_PETS; ++i) {
        const PetRecord& p = game().pets[i];
        if (!grazing(p)) continue;
        set_byte(n, p.species);
        set_byte(k_list_indexes + n, i);
        publish(n, p.name);
        ++n;
    }
}

void field_menu_swap_joined_pet(void) {
    g_field_gosub_state = 0;
    const std::int32_t cursor = byte(28);
    g_gosub_result_count = 1;
    // The chosen pet is handed on as the single gosub result, as if a screen had returned it. It
    // must be read before the same list byte takes the joined pet's index below.
    g_gosub_result_values[0] = byte(k_list_indexes + cursor);
    const std::int32_t joined = game().joined_pet;
    set_byte(k_list_indexes + cursor, joined);
    // Without a valid joined pet there is none to send grazing, so half 20 and the row's name stay
    // unchanged.
    if (joined < 0 || joined >= SAVED_GAME_PETS) return;
    PetRecord& p = game().pets[joined];
    p.status.flags.grazing = 1;
    set_half(20, p.species);
    publish(cursor, p.name);
}

// Local byte 28 is the list row on entry and the pet's companion flags on return, so the row must
// be set again before another call.
void field_menu_publish_cursor_pet(void) {
    const PetRecord* p = pet(byte(k_list_indexes + byte(28)), k_code_cursor_pet);
    if (p == nullptr) return;
    set_byte(28, p->companion_flags);
    publish(k_name_macro, p->name);
}

// Counts present pets whether they graze or not, and needs no earlier choice.
void field_menu_count_pets(void) {
    std::int32_t n = 0;
    for (const PetRecord& p : game().pets) n += field_pet_present(p) ? 1 : 0;
    set_half(22, n);
}
