#pragma once
// What the field offers the mods' scripts: the party's money and hit points. Defined by the field.
#include <cstdint>

/// The party's money.
int field_mod_money(void);
/// 1 when the amount (above 0) was added to the money.
int field_mod_add_money(std::int32_t amount);
/// 1 when the amount (above 0) was taken off money greater than it.
int field_mod_spend_money(std::int32_t amount);
/// 1 and the hit points of a present party member in slot 0 to 2, else 0.
int field_mod_party_member(std::int32_t slot, std::int32_t* hp, std::int32_t* maximum_hp);
/// 1 when a present member of slot 0 to 2 with hit points left was healed by the amount.
int field_mod_heal(std::int32_t slot, std::int32_t amount);
