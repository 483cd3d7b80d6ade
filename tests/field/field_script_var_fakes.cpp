/*
 * Keeps script variables in one static map shared by getter and setter; the getter uses `find`, so
 * reading an unknown key returns 0 without adding an entry, and values last until the map is
 * cleared.
 */
#include "field_script_var_fakes.h"

#include "overlays/field/script/field_script.h"

namespace script_var_fakes {
std::map<std::pair<int, int>, std::int32_t>& variables(void) {
    static std::map<std::pair<int, int>, std::int32_t> s_variables;
    return s_variables;
}
}  // namespace script_var_fakes

std::int32_t field_get_script_var(std::int32_t owner, std::int32_t reference) {
    const auto found = script_var_fakes::variables().find({owner, reference});
    return found == script_var_fakes::variables().end() ? 0 : found->second;
}
void field_set_script_var(std::int32_t owner, std::uint32_t reference, std::int32_t value) {
    script_var_fakes::variables()[{owner, static_cast<int>(reference)}] = value;
}
