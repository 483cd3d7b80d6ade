// The party's money and hit points for mods' scripts are not built yet: no money, no members.
#include "core/pending.h"
#include "mods/mod_field_services.h"

int field_mod_money(void) {
    sov_native_not_built("the field's money and party for mods");
    return 0;
}
int field_mod_add_money(std::int32_t) { return 0; }
int field_mod_spend_money(std::int32_t) { return 0; }
int field_mod_party_member(std::int32_t, std::int32_t*, std::int32_t*) { return 0; }
int field_mod_heal(std::int32_t, std::int32_t) { return 0; }
