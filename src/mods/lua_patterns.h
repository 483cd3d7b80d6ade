#pragma once
// Lua 5.4's string.find, string.match, string.gmatch and string.gsub with every matcher step
// counted, so a backtracking pattern spends the calling mod's instruction budget instead of
// stalling a frame. The semantics and error texts are those of the standard library.
#include <cstdint>

struct lua_State;

namespace sov::mods {

/// Work (in the picoseconds of mod_costs.h) a match may still do; the matcher stops when it runs
/// out.
using PatternAllowance = std::int64_t (*)(lua_State* state);
/// Pays for `work`; raises the budget error when it can't be paid, or when the matcher `ran_out`.
using PatternCharge = void (*)(lua_State* state, std::int64_t work, bool ran_out);

/// Replaces find, match, gmatch and gsub in the string table at the top of the stack.
void install_counted_patterns(lua_State* state, PatternAllowance allowance, PatternCharge charge);

}  // namespace sov::mods
