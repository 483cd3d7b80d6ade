#pragma once
// Event-script variables kept in a map by the stand-ins of `field_get_script_var` and
// `field_set_script_var`; a variable never written reads 0.
#include <cstdint>
#include <map>
#include <utility>

namespace script_var_fakes {
/// The variables by (owner, reference).
std::map<std::pair<int, int>, std::int32_t>& variables(void);
}  // namespace script_var_fakes
