#pragma once
// The script interface of a mod's Lua state: the functions of the table `sov`, the replaced
// standard functions and the byte-buffer and generator objects.
#include <lua.hpp>

#include <cstdint>

namespace sov::mods {

/// Fills the global table `sov` with its functions and replaces print, require, math.random and
/// math.randomseed; expects `sov` to exist already.
void open_script_api(lua_State* state);
/// Makes the metatables of byte buffers and generators and the math replacements.
void open_script_objects(lua_State* state);

/// The script-side `print`: logs the arguments joined by spaces under the mod's id.
int script_print(lua_State* state);
/// The script-side `require` of the mod's own modules.
int script_require(lua_State* state);

/// One PCG32 stream (the fixed stream of the script interface).
struct ScriptGenerator {
    std::uint64_t state;
    std::uint64_t increment;
    std::uint32_t next();
    /// A uniform draw of 0 to n - 1, for 1 <= n <= 2^32.
    std::uint32_t below(std::uint64_t n);
};
/// The generator seeded with `seed`.
ScriptGenerator script_generator(std::int64_t seed);

/// Raises "… doesn't fit in N bytes" unless `value` fits `width` bytes (1, 2 or 4), signed or not.
void check_fits(lua_State* state, lua_Integer value, int width);
/// Raises a genuine out-of-memory error in `state`.
[[noreturn]] void raise_memory_error(lua_State* state);
/// Calls a native function of the script interface: memory it could not get (std::bad_alloc) is
/// the mod's memory error, as the state's own is, and never reaches the game.
int call_native(lua_State* state, lua_CFunction function);

}  // namespace sov::mods
