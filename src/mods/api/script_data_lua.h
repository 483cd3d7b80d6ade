#pragma once
// What the data tables of the script interface share: plain fields, byte spans, the game number
// upvalue, disc overlays unpacked into Lua strings and the NTSC-J character chart.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>

#include "data/game_text.h"

namespace sov::mods::script_data {

inline void set_integer(lua_State* state, const char* key, lua_Integer value) {
    lua_pushinteger(state, value);
    lua_setfield(state, -2, key);
}
inline void set_boolean(lua_State* state, const char* key, bool value) {
    lua_pushboolean(state, value);
    lua_setfield(state, -2, key);
}
inline void set_string(lua_State* state, const char* key, const char* value) {
    lua_pushstring(state, value);
    lua_setfield(state, -2, key);
}
/// Sets `key` to a table {offset, size}.
void set_span(lua_State* state, const char* key, std::uint64_t offset, std::uint64_t size);
void push_span(lua_State* state, std::uint64_t offset, std::uint64_t size);

/// The game number of the running function (its first upvalue).
int game_upvalue(lua_State* state);
/// Pushes `function` as a data function of the script interface: it pays for its call and has
/// `game` as its first upvalue.
void push_function(lua_State* state, lua_CFunction function, int game);

/// Reads and unpacks a disc overlay and pushes the image as a string; false and a message when
/// the disc has no such file or it doesn't unpack.
bool push_overlay(lua_State* state, const char* path, char* error, std::size_t error_size);
/// The character chart of `game` in the (cached) CLOAD image; false and a message otherwise.
bool text_chart(lua_State* state, int game, SovTextChart* chart, char* error, std::size_t error_size);
/// Pushes the decoded text; raises when game 1 comes without a chart.
void push_text(lua_State* state, const std::uint8_t* bytes, std::size_t size, int game, const SovTextChart* chart);
/// Returns nil and the message from a C function.
int fail(lua_State* state, const char* message);

}  // namespace sov::mods::script_data
