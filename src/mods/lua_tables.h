#pragma once
// Lua 5.4's table.insert, table.remove, table.move, table.concat and table.unpack, and ipairs,
// done in slices that are each paid for before they run, by their elements and by the __index
// and __newindex chains the elements go through; table.sort with every comparison paid for. The
// semantics and error texts are those of the standard library.
#include <cstddef>
#include <cstdint>

struct lua_State;

namespace sov::mods {

/// Pays for `work` (in the picoseconds of mod_costs.h); raises the budget error when it can't be
/// paid. Called between slices, so it is also where the clock is read.
using TableCharge = void (*)(lua_State* state, std::int64_t work);

/// Replaces insert, remove, move, concat, unpack and sort in the table library at the top of the
/// stack.
void install_counted_tables(lua_State* state, TableCharge charge);
/// The counted ipairs, to be set in the base library.
int counted_ipairs(lua_State* state);

/// Tables (or other values) after the first that a lookup of a missing key in the value at
/// `index` goes through, following `event` ("__index" or "__newindex") as Lua does; 0 for a value
/// whose metatable has no such table.
int chain_length(lua_State* state, int index, const char* event);

}  // namespace sov::mods
