#pragma once
// A byte buffer of the script interface: a Lua full userdata with the metatable "sov.bytes",
// holding its size and then the bytes inline.
#include <cstddef>
#include <cstdint>

struct lua_State;

namespace sov::mods {

struct ScriptBytes {
    std::size_t size;
    std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(this + 1); }
};

constexpr const char* k_script_bytes_type = "sov.bytes";

/// The buffer at `index`, or null when the value there is not one.
ScriptBytes* test_script_bytes(lua_State* state, int index);

}  // namespace sov::mods
