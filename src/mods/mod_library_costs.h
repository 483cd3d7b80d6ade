#pragma once
// The charges of the standard library functions whose work grows with their arguments: each is
// replaced by a closure that pays for what the call will do (or, for work bounded by a string it
// reads, for what it did) and then runs the library's own function.
#include <lua.hpp>

#include <vector>

namespace sov::mods {

/// The C functions of the base, string, table, math, utf8 and coroutine libraries as opened.
std::vector<lua_CFunction> library_functions(lua_State* state);
/// Charges the library functions whose work grows with their arguments by that work, and every
/// other one of `originals` still in its library by the plain price of a call.
void install_library_costs(lua_State* state, const std::vector<lua_CFunction>& originals);

}  // namespace sov::mods
