// The standard libraries a mod's scripts get. Nothing reaches files, processes, the debug
// interface or the loader, and nothing can outrun the instruction budget: every function that
// catches errors passes a spent budget on, finalizers (which Lua runs with hooks off) are refused,
// closing handlers never run in a thread whose hooks are off, new coroutines pay for the count
// they start afresh, and library loops that run in C are charged by the work they will do.
#include <lua.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "mods/lua_patterns.h"
#include "mods/mod_scripts.h"

namespace sov::mods {
namespace {

constexpr std::int64_t k_bytes_per_instruction = 16;  // byte-wise scans in C
constexpr std::int64_t k_heap_bytes_per_instruction = 64;  // a full collection walks the heap

std::int64_t pattern_allowance(lua_State* state) { return ModScripts::of(state).instructions_left(); }

void pattern_charge(lua_State* state, std::int64_t steps, bool ran_out) {
    ModScripts& scripts = ModScripts::of(state);
    if (ran_out) {
        scripts.charge(state, std::numeric_limits<std::int32_t>::max());
    }
    scripts.charge(state, steps);
}

// Once the budget is spent no more script code may start: the call is failing, and the closing
// handlers it unwinds through must not get a fresh count of instructions each.
void refuse_when_spent(lua_State* state) {
    if (ModScripts::of(state).budget_spent()) ModScripts::raise_budget(state);
}

// After pcall, xpcall, coroutine.resume or coroutine.close: once the budget is spent, the error
// goes on up whatever the script does to catch it.
int caught_continue(lua_State* state, int, lua_KContext) {
    refuse_when_spent(state);
    return lua_gettop(state);
}

int caught(lua_State* state) {
    refuse_when_spent(state);
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_callk(state, arguments, LUA_MULTRET, 0, caught_continue);
    return caught_continue(state, LUA_OK, 0);
}

// A script's message handler runs only while the budget lasts. Lua turns hooks off while a hook
// raises and turns them back on only when the protected call unwinds, so a handler that ran on
// after a spent budget could loop with no hook to stop it.
int guarded_handler(lua_State* state) {
    if (ModScripts::of(state).budget_spent()) return lua_gettop(state) > 0 ? 1 : 0;
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    return lua_gettop(state);
}

int guarded_xpcall(lua_State* state) {
    luaL_checktype(state, 2, LUA_TFUNCTION);
    lua_pushvalue(state, 2);
    lua_pushcclosure(state, guarded_handler, 1);
    lua_replace(state, 2);
    return caught(state);
}

// The function coroutine.wrap returns: resumes as the library's does, through the guarded resume,
// so that a coroutine stopped by the budget is never closed. It stopped inside the count hook,
// which leaves that thread's hooks off for good, and closing it would run its closing handlers
// with no hook to stop them.
int wrapped_call(lua_State* state) {
    lua_State* thread = lua_tothread(state, lua_upvalueindex(1));
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(2));
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_rotate(state, 1, 2);
    lua_call(state, arguments + 1, LUA_MULTRET);
    if (lua_toboolean(state, 1)) return lua_gettop(state) - 1;
    int status = lua_status(thread);
    if (status != LUA_OK && status != LUA_YIELD) {
        status = lua_resetthread(thread);
        lua_xmove(thread, state, 1);
    }
    if (status != LUA_ERRMEM && lua_type(state, -1) == LUA_TSTRING) {
        luaL_where(state, 1);
        lua_insert(state, -2);
        lua_concat(state, 2);
    }
    return lua_error(state);
}

// A new thread starts its own count of instructions, and what it runs short of a whole tick is
// never counted: creating one pays that tick up front.
void charge_thread(lua_State* state) { ModScripts::of(state).charge(state, ModScripts::k_instructions_per_tick); }

int charged_create(lua_State* state) {
    luaL_checktype(state, 1, LUA_TFUNCTION);
    charge_thread(state);
    lua_State* thread = lua_newthread(state);
    lua_pushvalue(state, 1);
    lua_xmove(state, thread, 1);
    return 1;
}

int charged_wrap(lua_State* state) {
    charged_create(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushcclosure(state, wrapped_call, 2);
    return 1;
}

int guarded_setmetatable(lua_State* state) {
    if (lua_type(state, 2) == LUA_TTABLE) {
        lua_pushliteral(state, "__gc");
        if (lua_rawget(state, 2) != LUA_TNIL) {
            return luaL_error(state, "setmetatable can't take a metatable with __gc: finalizers don't run for mods");
        }
        lua_pop(state, 1);
    }
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    return lua_gettop(state);
}

// Costs of the library functions that loop in C, from their arguments, in instructions.
std::int64_t span(lua_Integer first, lua_Integer last) {
    if (last < first) return 0;
    const lua_Unsigned count = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) + 1;
    return count > static_cast<lua_Unsigned>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(count);
}

lua_Integer integer_or(lua_State* state, int index, lua_Integer fallback) {
    int is_integer = 0;
    const lua_Integer value = lua_tointegerx(state, index, &is_integer);
    return is_integer ? value : fallback;
}

// The length the table functions will use (through __len), or 0 for a value that has none.
lua_Integer length_of(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TTABLE && !luaL_getmetafield(state, index, "__len")) return 0;
    if (lua_type(state, index) != LUA_TTABLE) lua_pop(state, 1);
    lua_len(state, index);
    const lua_Integer length = integer_or(state, -1, 0);
    lua_pop(state, 1);
    return length;
}

std::int64_t string_scan(lua_State* state, int index) {
    std::size_t length = 0;
    if (lua_type(state, index) != LUA_TSTRING) return 0;
    lua_tolstring(state, index, &length);
    return static_cast<std::int64_t>(length) / k_bytes_per_instruction + 1;
}

std::int64_t saturated(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::int64_t>::max() : product;
}

std::int64_t saturated_sum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

// One step per repetition, since a piece of no bytes still loops once each time, and the bytes
// the copies produce.
std::int64_t rep_cost(lua_State* state) {
    std::size_t piece = 0;
    std::size_t separator = 0;
    if (lua_type(state, 1) == LUA_TSTRING) lua_tolstring(state, 1, &piece);
    if (lua_type(state, 3) == LUA_TSTRING) lua_tolstring(state, 3, &separator);
    const std::int64_t count = span(1, integer_or(state, 2, 0));
    if (count == 0) return 1;
    const std::int64_t bytes = saturated_sum(saturated(count, static_cast<std::int64_t>(piece)),
                                             saturated(count - 1, static_cast<std::int64_t>(separator)));
    return saturated_sum(count, bytes / k_bytes_per_instruction + 1);
}

std::int64_t byte_cost(lua_State* state) {
    std::size_t length = 0;
    if (lua_type(state, 1) != LUA_TSTRING) return 0;
    lua_tolstring(state, 1, &length);
    const auto relative = [&](lua_Integer pos) -> lua_Integer {
        const auto len = static_cast<lua_Integer>(length);
        if (pos >= 0) return std::min(pos, len);
        if (pos < -len) return 0;
        return len + pos + 1;
    };
    const lua_Integer first = integer_or(state, 2, 1);
    return span(std::max<lua_Integer>(relative(first), 1), relative(integer_or(state, 3, first)));
}

std::int64_t unpack_cost(lua_State* state) {
    const lua_Integer first = integer_or(state, 2, 1);
    return span(first, lua_isnoneornil(state, 3) ? length_of(state, 1) : integer_or(state, 3, 0));
}

std::int64_t concat_cost(lua_State* state) {
    const lua_Integer first = integer_or(state, 3, 1);
    return span(first, lua_isnoneornil(state, 4) ? length_of(state, 1) : integer_or(state, 4, 0));
}

std::int64_t move_cost(lua_State* state) { return span(integer_or(state, 2, 1), integer_or(state, 3, 0)); }

std::int64_t shift_cost(lua_State* state) { return span(1, length_of(state, 1)); }

std::int64_t sort_cost(lua_State* state) {
    const std::int64_t n = span(1, length_of(state, 1));
    const int depth = std::bit_width(static_cast<std::uint64_t>(n)) + 1;
    return n > std::numeric_limits<std::int64_t>::max() / depth ? std::numeric_limits<std::int64_t>::max()
                                                                : n * depth;
}

std::int64_t first_string_cost(lua_State* state) { return string_scan(state, 1); }

std::int64_t collect_cost(lua_State* state) {
    const char* option = luaL_optstring(state, 1, "collect");
    if (std::strcmp(option, "collect") != 0 && std::strcmp(option, "step") != 0) return 0;
    return std::int64_t{lua_gc(state, LUA_GCCOUNT)} * 1024 / k_heap_bytes_per_instruction;
}

using CostFunction = std::int64_t (*)(lua_State*);

int charged(lua_State* state) {
    const auto cost = reinterpret_cast<CostFunction>(lua_touserdata(state, lua_upvalueindex(2)));
    ModScripts::of(state).charge(state, cost(state));
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    return lua_gettop(state);
}

// Replaces field `name` of the table at the top of the stack with `wrapper` over the original.
void wrap(lua_State* state, const char* name, lua_CFunction wrapper, CostFunction cost = nullptr) {
    lua_getfield(state, -1, name);
    if (cost) {
        lua_pushlightuserdata(state, reinterpret_cast<void*>(cost));
        lua_pushcclosure(state, wrapper, 2);
    } else {
        lua_pushcclosure(state, wrapper, 1);
    }
    lua_setfield(state, -2, name);
}

void open(lua_State* state, const char* name, lua_CFunction opener) {
    luaL_requiref(state, name, opener, 1);
    lua_pop(state, 1);
}

}  // namespace

void open_sandbox_libraries(lua_State* state) {
    open(state, LUA_GNAME, luaopen_base);
    open(state, LUA_STRLIBNAME, luaopen_string);
    open(state, LUA_TABLIBNAME, luaopen_table);
    open(state, LUA_MATHLIBNAME, luaopen_math);
    open(state, LUA_UTF8LIBNAME, luaopen_utf8);
    open(state, LUA_COLIBNAME, luaopen_coroutine);

    lua_pushglobaltable(state);
    for (const char* name : {"dofile", "loadfile", "load"}) {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
    wrap(state, "pcall", caught);
    wrap(state, "xpcall", guarded_xpcall);
    wrap(state, "setmetatable", guarded_setmetatable);
    wrap(state, "tonumber", charged, first_string_cost);
    wrap(state, "collectgarbage", charged, collect_cost);
    lua_pop(state, 1);

    // Strings share one metatable; a script may neither read nor change it.
    lua_pushliteral(state, "");
    lua_getmetatable(state, -1);
    lua_pushliteral(state, LUA_STRLIBNAME);
    lua_setfield(state, -2, "__metatable");
    lua_pop(state, 2);

    lua_getglobal(state, LUA_STRLIBNAME);
    lua_pushnil(state);
    lua_setfield(state, -2, "dump");
    install_counted_patterns(state, pattern_allowance, pattern_charge);
    wrap(state, "rep", charged, rep_cost);
    wrap(state, "byte", charged, byte_cost);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_TABLIBNAME);
    wrap(state, "unpack", charged, unpack_cost);
    wrap(state, "concat", charged, concat_cost);
    wrap(state, "move", charged, move_cost);
    wrap(state, "insert", charged, shift_cost);
    wrap(state, "remove", charged, shift_cost);
    wrap(state, "sort", charged, sort_cost);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_UTF8LIBNAME);
    for (const char* name : {"len", "offset", "codepoint"}) wrap(state, name, charged, first_string_cost);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_COLIBNAME);
    lua_pushcfunction(state, charged_create);
    lua_setfield(state, -2, "create");
    wrap(state, "resume", caught);
    lua_getfield(state, -1, "resume");
    lua_pushcclosure(state, charged_wrap, 1);
    lua_setfield(state, -2, "wrap");
    wrap(state, "close", caught);
    lua_pop(state, 1);
}

}  // namespace sov::mods
