// The party's money and hit points as the mods' scripts reach them.
#include "mods/mod_field_services.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_script.h"

namespace {

// Answers scripts by testing each request first and then handing it to the field's own money and
// healing routines. Member requests go through `present_member`, so an absent slot gives 0 and
// leaves the caller's outputs unwritten.
constexpr std::uint32_t k_party_slots = 3;

/// The object state of party member `slot` when it is present, else null.
FieldObjectState* present_member(std::int32_t slot) {
    // The cast turns a negative slot into a huge number, so this one comparison rejects -1 as well
    // as 3.
    if (static_cast<std::uint32_t>(slot) >= k_party_slots) return nullptr;
    if ((g_field_player_records[slot].head & 1u) == 0) return nullptr;
    return &g_field_object_states[slot];
}

}  // namespace

int field_mod_money(void) { return g_field_game_state != nullptr ? static_cast<int>(g_field_game_state->money) : 0; }

int field_mod_add_money(std::int32_t amount) {
    // Refused before the cast below, where a negative amount would become a huge unsigned sum.
    if (amount <= 0) return 0;
    field_add_money(0, static_cast<std::uint32_t>(amount));
    return 1;
}

int field_mod_spend_money(std::int32_t amount) {
    return amount > 0 && field_spend_money(static_cast<std::uint32_t>(amount)) != 0 ? 1 : 0;
}

int field_mod_party_member(std::int32_t slot, std::int32_t* hp, std::int32_t* maximum_hp) {
    const FieldObjectState* state = present_member(slot);
    if (state == nullptr) return 0;
    *hp = static_cast<std::int32_t>(state->current_hp);
    *maximum_hp = static_cast<std::int32_t>(state->maximum_hp);
    return 1;
}

int field_mod_heal(std::int32_t slot, std::int32_t amount) {
    FieldObjectState* state = present_member(slot);
    // A member at 0 hit points is refused, so healing never reaches one who has fallen.
    if (amount <= 0 || state == nullptr || state->current_hp == 0) return 0;
    field_heal_status(state, static_cast<std::uint32_t>(amount));
    return 1;
}
