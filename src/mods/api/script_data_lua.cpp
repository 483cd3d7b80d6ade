/*
 * Gives the data tables their common groundwork: functions that pay for their own call, disc
 * overlays turned into Lua strings, and text decoding. The character chart comes from an overlay
 * that is unpacked on first use and then kept in the Lua registry, and decoding takes the chart
 * found there. Work is charged to the mod that runs in the given state. Since a Lua error doesn't
 * return, native buffers are freed before one is raised.
 */
#include "mods/api/script_data_lua.h"

#include <cstdio>
#include <cstdlib>

#include "cd/cd_mod_disc.h"
#include "data/overlay_tables.h"
#include "mods/mod_costs.h"
#include "mods/mod_scripts.h"
#include "mods/script_api.h"

namespace sov::mods::script_data {
namespace {

// The registry key of the cached CLOAD image.
const char chart_key = 0;

// Takes the buffer's address and length as arguments, because push_overlay runs it through
// lua_pcall.
int push_unpacked(lua_State* state) {
    const auto* data = static_cast<const char*>(lua_touserdata(state, 1));
    lua_pushlstring(state, data, static_cast<std::size_t>(lua_tointeger(state, 2)));
    return 1;
}

}  // namespace

void push_span(lua_State* state, std::uint64_t offset, std::uint64_t size) {
    lua_createtable(state, 0, 2);
    set_integer(state, "offset", static_cast<lua_Integer>(offset));
    set_integer(state, "size", static_cast<lua_Integer>(size));
}

void set_span(lua_State* state, const char* key, std::uint64_t offset, std::uint64_t size) {
    push_span(state, offset, size);
    lua_setfield(state, -2, key);
}

int game_upvalue(lua_State* state) { return static_cast<int>(lua_tointeger(state, lua_upvalueindex(1))); }

namespace {

// Every data function pays for its call before it runs; the game number stays its first upvalue.
int charged_call(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    return call_native(state, lua_tocfunction(state, lua_upvalueindex(2)));
}

}  // namespace

void push_function(lua_State* state, lua_CFunction function, int game) {
    // The order fixes the upvalue numbers: the game becomes 1, read by game_upvalue, and the
    // function 2, read by charged_call.
    lua_pushinteger(state, game);
    lua_pushcfunction(state, function);
    lua_pushcclosure(state, charged_call, 2);
}

int fail(lua_State* state, const char* message) {
    lua_pushnil(state);
    lua_pushstring(state, message);
    return 2;
}

bool push_overlay(lua_State* state, const char* path, char* error, std::size_t error_size) {
    ModScripts::of(state).charge(state, cost::k_disc_read);
    std::size_t size = 0;
    void* raw = sov_native_mod_disc_read(path, &size);
    if (!raw) {
        std::snprintf(error, error_size, "the disc has no %s", path);
        return false;
    }
    // Unpacking reads every packed byte before it knows whether the file unpacks: paid for first.
    if (!ModScripts::of(state).pay(cost::times(size, cost::k_packed_byte))) {
        // pay answers false where charge would raise, which leaves room to free the packed file
        // first.
        std::free(raw);
        ModScripts::raise_budget(state);
    }
    std::size_t unpacked_size = 0;
    void* unpacked = sov_native_mod_disc_unpack(raw, size, &unpacked_size);
    std::free(raw);
    if (!unpacked) {
        std::snprintf(error, error_size, "%s didn't unpack", path);
        return false;
    }
    // Copied inside a protected call so the buffer is freed before a memory error goes on.
    lua_pushcfunction(state, push_unpacked);
    lua_pushlightuserdata(state, unpacked);
    lua_pushinteger(state, static_cast<lua_Integer>(unpacked_size));
    const int status = lua_pcall(state, 2, 1, 0);
    std::free(unpacked);
    // The error value is still on top of the stack, so this passes on the one the copy met.
    if (status != LUA_OK) lua_error(state);
    // Charged only now that both buffers are gone, so running out of budget here leaks nothing.
    ModScripts::of(state).charge(state, cost::sum(cost::times(size, cost::k_read_byte),
                                                  cost::times(unpacked_size, cost::k_unpacked_byte)));
    return true;
}

bool text_chart(lua_State* state, int game, SovTextChart* chart, char* error, std::size_t error_size) {
    const SovTextChartPlace* place = sov_text_chart_place();
    if (lua_rawgetp(state, LUA_REGISTRYINDEX, &chart_key) != LUA_TSTRING) {
        // Drops the nil of a missing entry; a failed load then leaves the stack as it was.
        lua_pop(state, 1);
        if (!push_overlay(state, place->path, error, error_size)) return false;
        // rawsetp takes one reference and the other stays on the stack to be read below.
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, &chart_key);
    }
    std::size_t size = 0;
    const char* image = lua_tolstring(state, -1, &size);
    lua_pop(state, 1);  // the registry keeps the image alive
    const std::uint32_t end = place->end[game];
    // The image must reach the end of the chart and the chart must begin before it; `game` indexes
    // these arrays and must be 0 or 1.
    if (size < end || place->chart[game] >= end) {
        std::snprintf(error, error_size, "%s is too small for its character chart", place->path);
        return false;
    }
    *chart = SovTextChart{reinterpret_cast<const std::uint8_t*>(image), size, place->chart[game],
                          place->double_byte[game], end};
    return true;
}

void push_text(lua_State* state, const std::uint8_t* bytes, std::size_t size, int game, const SovTextChart* chart) {
    if (game == SOV_GAME_JP && !chart) luaL_error(state, "the Japanese disc's text needs CLOAD's character chart");
    ModScripts::of(state).charge(state, cost::times(size, cost::k_unpacked_byte));
    luaL_Buffer buffer;
    // The buffer gets the decoder's upper bound, and the string is then cut to the length really
    // written.
    char* text = luaL_buffinitsize(state, &buffer, sov_text_decoded_capacity(bytes, size, game));
    luaL_pushresultsize(&buffer, sov_text_decode_into(bytes, size, game, chart, text));
}

}  // namespace sov::mods::script_data
