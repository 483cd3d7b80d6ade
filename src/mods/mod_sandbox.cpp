// The standard libraries a mod's scripts get. Nothing reaches files, processes, the debug
// interface or the loader, and nothing can outrun the instruction budget: every function that
// catches errors passes a spent budget on, finalizers (which Lua runs with hooks off) are refused,
// closing handlers never run in a thread whose hooks are off, new coroutines pay for the count
// they start afresh, the sandbox always knows which coroutine runs, and library loops that run in
// C are charged by the work they do.
#include <lua.hpp>

#include <cstdint>
#include <vector>

#include "mods/lua_patterns.h"
#include "mods/lua_tables.h"
#include "mods/mod_costs.h"
#include "mods/mod_library_costs.h"
#include "mods/mod_scripts.h"

namespace sov::mods {
namespace {

std::int64_t pattern_allowance(lua_State* state) { return ModScripts::of(state).work_left(); }

void pattern_charge(lua_State* state, std::int64_t work, bool ran_out) {
    ModScripts& scripts = ModScripts::of(state);
    if (ran_out) scripts.charge(state, cost::k_unpayable);
    scripts.charge(state, work);
}

void table_charge(lua_State* state, std::int64_t work) { ModScripts::of(state).charge(state, work); }

// Once the budget is spent no more script code may start: the call is failing, and the closing
// handlers it unwinds through must not get a fresh count of instructions each.
void refuse_when_spent(lua_State* state) {
    if (ModScripts::of(state).budget_spent()) ModScripts::raise_budget(state);
}

// After pcall or xpcall: once the budget is spent, the error goes on up whatever the script does
// to catch it.
int caught_continue(lua_State* state, int, lua_KContext) {
    refuse_when_spent(state);
    return lua_gettop(state);
}

int caught(lua_State* state) {
    refuse_when_spent(state);
    const int arguments = lua_gettop(state);
    // Making room for the function moves every argument.
    ModScripts::of(state).charge(state, cost::sum(cost::k_switch, cost::product(arguments, cost::k_moved_value)));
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

// The coroutine library, as Lua's, except that every switch of thread tells the sandbox which one
// runs, and that a coroutine stopped by the budget is never closed: it stopped inside the count
// hook, which leaves that thread's hooks off for good, and closing it would run its closing
// handlers with no hook to stop them.
lua_State* coroutine_argument(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTHREAD);
    return lua_tothread(state, 1);
}

int resume_thread(lua_State* state, lua_State* thread, int arguments) {
    if (!lua_checkstack(thread, arguments)) {
        lua_pushliteral(state, "too many arguments to resume");
        return -1;
    }
    ModScripts& self = ModScripts::of(state);
    self.charge(state, cost::sum(cost::k_resume, cost::product(arguments, cost::k_moved_value)));
    lua_xmove(state, thread, arguments);
    self.enter(thread);
    int results = 0;
    const int status = lua_resume(thread, state, arguments, &results);
    self.enter(state);
    if (status == LUA_OK || status == LUA_YIELD) {
        if (!lua_checkstack(state, results + 1)) {
            lua_pop(thread, results);
            lua_pushliteral(state, "too many results to resume");
            return -1;
        }
        self.charge(state, cost::product(results, cost::k_moved_value));
        lua_xmove(thread, state, results);
        return results;
    }
    lua_xmove(thread, state, 1);
    return -1;
}

// The closing handlers start from the closer's count of C calls: nested closes reach Lua's limit
// of C calls and raise, where a count started afresh would overflow the C stack.
int reset_thread(lua_State* state, lua_State* thread) {
    ModScripts& self = ModScripts::of(state);
    self.enter(thread);
    const int status = lua_closethread(thread, state);
    self.enter(state);
    return status;
}

int resume(lua_State* state) {
    refuse_when_spent(state);
    lua_State* thread = coroutine_argument(state);
    const int results = resume_thread(state, thread, lua_gettop(state) - 1);
    refuse_when_spent(state);
    if (results < 0) {
        lua_pushboolean(state, 0);
        lua_insert(state, -2);
        return 2;
    }
    lua_pushboolean(state, 1);
    lua_insert(state, -(results + 1));
    return results + 1;
}

int wrapped_call(lua_State* state) {
    lua_State* thread = lua_tothread(state, lua_upvalueindex(1));
    const int results = resume_thread(state, thread, lua_gettop(state));
    refuse_when_spent(state);
    if (results >= 0) return results;
    int status = lua_status(thread);
    if (status != LUA_OK && status != LUA_YIELD) {
        status = reset_thread(state, thread);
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
int charged_create(lua_State* state) {
    luaL_checktype(state, 1, LUA_TFUNCTION);
    ModScripts::of(state).charge(state, cost::instructions(ModScripts::k_instructions_per_tick));
    lua_State* thread = lua_newthread(state);
    lua_pushvalue(state, 1);
    lua_xmove(state, thread, 1);
    return 1;
}

int charged_wrap(lua_State* state) {
    charged_create(state);
    lua_pushcclosure(state, wrapped_call, 1);
    return 1;
}

// What coroutine.status calls "dead" or "suspended" may be closed; the others raise.
const char* closing_refusal(lua_State* state, lua_State* thread) {
    if (state == thread) return "running";
    switch (lua_status(thread)) {
    case LUA_YIELD: return nullptr;
    case LUA_OK: {
        lua_Debug frame;
        return lua_getstack(thread, 0, &frame) ? "normal" : nullptr;
    }
    default: return nullptr;
    }
}

int close(lua_State* state) {
    refuse_when_spent(state);
    ModScripts::of(state).charge(state, cost::k_call);
    lua_State* thread = coroutine_argument(state);
    if (const char* refusal = closing_refusal(state, thread))
        return luaL_error(state, "cannot close a %s coroutine", refusal);
    const int status = reset_thread(state, thread);
    refuse_when_spent(state);
    if (status == LUA_OK) {
        lua_pushboolean(state, 1);
        return 1;
    }
    lua_pushboolean(state, 0);
    lua_xmove(thread, state, 1);
    return 2;
}

int guarded_setmetatable(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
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

// Replaces field `name` of the table at the top of the stack with `wrapper` over the original.
void wrap(lua_State* state, const char* name, lua_CFunction wrapper) {
    lua_getfield(state, -1, name);
    lua_pushcclosure(state, wrapper, 1);
    lua_setfield(state, -2, name);
}

void set(lua_State* state, const char* name, lua_CFunction function) {
    lua_pushcfunction(state, function);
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
    const std::vector<lua_CFunction> originals = library_functions(state);

    lua_pushglobaltable(state);
    for (const char* name : {"dofile", "loadfile", "load"}) {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
    wrap(state, "pcall", caught);
    wrap(state, "xpcall", guarded_xpcall);
    wrap(state, "setmetatable", guarded_setmetatable);
    set(state, "ipairs", counted_ipairs);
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
    lua_pop(state, 1);

    lua_getglobal(state, LUA_TABLIBNAME);
    install_counted_tables(state, table_charge);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_COLIBNAME);
    set(state, "create", charged_create);
    set(state, "wrap", charged_wrap);
    set(state, "resume", resume);
    set(state, "close", close);
    lua_pop(state, 1);

    install_library_costs(state, originals);
}

}  // namespace sov::mods
