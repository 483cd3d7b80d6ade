#include "mods/lua_tables.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstring>

#include "mods/mod_costs.h"

namespace sov::mods {
namespace {

constexpr int k_max_chain = 2000;     // MAXTAGLOOP: Lua gives up on a longer chain
constexpr lua_Integer k_slice = 256;  // elements paid for at a time

// What the table functions demand of an argument that is not a table (checktab of the library).
constexpr int k_read = 1;
constexpr int k_write = 2;
constexpr int k_length = 4;

TableCharge g_charge = nullptr;
lua_CFunction g_sort = nullptr;

bool has_field(lua_State* L, const char* key, int n) {
    lua_pushstring(L, key);
    return lua_rawget(L, -n) != LUA_TNIL;
}

void check_table(lua_State* L, int arg, int what) {
    if (lua_type(L, arg) == LUA_TTABLE) return;
    int n = 1;
    if (lua_getmetatable(L, arg) && (!(what & k_read) || has_field(L, "__index", ++n)) &&
        (!(what & k_write) || has_field(L, "__newindex", ++n)) && (!(what & k_length) || has_field(L, "__len", ++n))) {
        lua_pop(L, n);
    } else {
        luaL_checktype(L, arg, LUA_TTABLE);
    }
}

lua_Integer length_of(lua_State* L, int arg, int what) {
    check_table(L, arg, what | k_length);
    return luaL_len(L, arg);
}

lua_Integer plus(lua_Integer a, lua_Integer b) { return luaL_intop(+, a, b); }

// One element read from `table` (an absolute index) onto the stack, or written from it: measuring
// the chain of `chain` tables it may go through is paid for here, the lookups through it where
// Lua makes them (the patched Lua counts every table of a chain).
std::int64_t measured(int chain) { return cost::product(chain, cost::k_chain_measure); }

void pay_read(lua_State* L, int table) {
    const int chain = chain_length(L, table, "__index");
    g_charge(L, cost::k_element + measured(chain));
}
void pay_write(lua_State* L, int table) {
    const int chain = chain_length(L, table, "__newindex");
    g_charge(L, cost::k_element + measured(chain));
}

// source[from + k] to target[to + k] for k from 0 to count - 1, or from count - 1 down to 0. The
// chains are walked again for every slice: a metamethod the copy calls may have changed them.
void copy(lua_State* L, int source, lua_Integer from, int target, lua_Integer to, lua_Integer count, bool downward) {
    lua_Integer done = 0;
    while (done < count) {
        const lua_Integer slice = std::min(count - done, k_slice);
        const int chains = chain_length(L, source, "__index") + chain_length(L, target, "__newindex");
        g_charge(L, slice * 2 * cost::k_element + measured(chains));
        for (lua_Integer end = done + slice; done < end; ++done) {
            const lua_Integer k = downward ? count - 1 - done : done;
            lua_geti(L, source, plus(from, k));
            lua_seti(L, target, plus(to, k));
        }
    }
}

// Finding a table's length costs a search; insert and remove pay for it with their first element.
int insert(lua_State* L) {
    g_charge(L, cost::k_call + cost::k_element);
    lua_Integer pos = 0;
    const lua_Integer e = plus(length_of(L, 1, k_read | k_write), 1);  // the first empty element
    switch (lua_gettop(L)) {
    case 2:
        pos = e;
        break;
    case 3:
        pos = luaL_checkinteger(L, 2);
        luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u < static_cast<lua_Unsigned>(e), 2,
                      "position out of bounds");
        copy(L, 1, pos, 1, plus(pos, 1), e - pos, true);
        break;
    default:
        return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    pay_write(L, 1);
    lua_seti(L, 1, pos);
    return 0;
}

int remove(lua_State* L) {
    g_charge(L, cost::k_call + cost::k_element);
    const lua_Integer size = length_of(L, 1, k_read | k_write);
    lua_Integer pos = luaL_optinteger(L, 2, size);
    if (pos != size)
        luaL_argcheck(L, static_cast<lua_Unsigned>(pos) - 1u <= static_cast<lua_Unsigned>(size), 2,
                      "position out of bounds");
    pay_read(L, 1);
    lua_geti(L, 1, pos);
    if (pos < size) {
        copy(L, 1, plus(pos, 1), 1, pos, size - pos, false);
        pos = size;
    }
    pay_write(L, 1);
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

int move(lua_State* L) {
    g_charge(L, cost::k_call);
    const lua_Integer f = luaL_checkinteger(L, 2);
    const lua_Integer e = luaL_checkinteger(L, 3);
    const lua_Integer t = luaL_checkinteger(L, 4);
    const int tt = !lua_isnoneornil(L, 5) ? 5 : 1;
    check_table(L, 1, k_read);
    check_table(L, tt, k_write);
    if (e >= f) {
        luaL_argcheck(L, f > 0 || e < LUA_MAXINTEGER + f, 3, "too many elements to move");
        const lua_Integer n = e - f + 1;
        luaL_argcheck(L, t <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
        const bool upward = t > e || t <= f || (tt != 1 && !lua_compare(L, 1, tt, LUA_OPEQ));
        copy(L, 1, f, tt, t, n, !upward);
    }
    lua_pushvalue(L, tt);
    return 1;
}

void add_field(lua_State* L, luaL_Buffer* b, lua_Integer i) {
    lua_geti(L, 1, i);
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(L, -1),
                   static_cast<LUAI_UACINT>(i));
    luaL_addvalue(b);
}

// Each element is read, turned into text and copied with its separator: three elements' work.
// The buffer's growth is paid for by the allocation it makes.
int concat(lua_State* L) {
    g_charge(L, cost::k_call);
    luaL_Buffer b;
    lua_Integer last = length_of(L, 1, k_read);
    std::size_t lsep = 0;
    const char* sep = luaL_optlstring(L, 2, "", &lsep);
    lua_Integer i = luaL_optinteger(L, 3, 1);
    last = luaL_optinteger(L, 4, last);
    luaL_buffinit(L, &b);
    while (i < last) {
        const auto left = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(i);
        const auto slice = static_cast<lua_Integer>(std::min<lua_Unsigned>(left, k_slice));
        const int chain = chain_length(L, 1, "__index");
        g_charge(L, slice * 6 * cost::k_element + measured(chain));
        for (lua_Integer end = i + slice; i < end; ++i) {
            add_field(L, &b, i);
            luaL_addlstring(&b, sep, lsep);
        }
    }
    if (i == last) {
        pay_read(L, 1);
        add_field(L, &b, i);
    }
    luaL_pushresult(&b);
    return 1;
}

int unpack(lua_State* L) {
    g_charge(L, cost::k_call);
    lua_Integer i = luaL_optinteger(L, 2, 1);
    const lua_Integer e = lua_isnoneornil(L, 3) ? luaL_len(L, 1) : luaL_checkinteger(L, 3);
    if (i > e) return 0;
    lua_Unsigned n = static_cast<lua_Unsigned>(e) - static_cast<lua_Unsigned>(i);
    if (n >= static_cast<unsigned int>(INT_MAX) || !lua_checkstack(L, static_cast<int>(++n)))
        return luaL_error(L, "too many results to unpack");
    // Walking a chain takes three slots above the values pushed so far; at the very end of the
    // stack the last chain measured stands in.
    int chain = chain_length(L, 1, "__index");
    for (lua_Unsigned done = 0; done < n;) {
        const lua_Unsigned slice = std::min<lua_Unsigned>(n - done, k_slice);
        if (done > 0 && lua_checkstack(L, 3)) chain = chain_length(L, 1, "__index");
        g_charge(L, static_cast<std::int64_t>(slice) * cost::k_element + measured(chain));
        for (lua_Unsigned end = done + slice; done < end; ++done) lua_geti(L, 1, plus(i, static_cast<lua_Integer>(done)));
    }
    return static_cast<int>(n);
}

// The comparator every sort runs through, the script's own (upvalue 1) or Lua's `<`; upvalue 2
// is the table, whose chains each comparison's reads and writes may go through.
int compare(lua_State* L) {
    const int reads = chain_length(L, lua_upvalueindex(2), "__index");
    const int writes = chain_length(L, lua_upvalueindex(2), "__newindex");
    // Comparing two strings is paid for where Lua compares them, by their bytes.
    g_charge(L, cost::k_sort_comparison + measured(reads + writes));
    if (lua_isnil(L, lua_upvalueindex(1))) {
        lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

// The library's sort, with a comparator that pays for every comparison it makes. A second
// argument that is no function is handed on for the library to refuse as it does.
int sort(lua_State* L) {
    g_charge(L, cost::k_call);
    if (lua_isnoneornil(L, 2) || lua_type(L, 2) == LUA_TFUNCTION) {
        lua_settop(L, 2);
        lua_pushvalue(L, 1);
        lua_pushcclosure(L, compare, 2);
        lua_insert(L, 2);
    }
    return g_sort(L);
}

int ipairs_step(lua_State* L) {
    const lua_Integer i = plus(luaL_checkinteger(L, 2), 1);
    const int chain = chain_length(L, 1, "__index");
    g_charge(L, cost::k_call + measured(chain));
    lua_pushinteger(L, i);
    return lua_geti(L, 1, i) == LUA_TNIL ? 1 : 2;
}

}  // namespace

int chain_length(lua_State* state, int index, const char* event) {
    lua_pushvalue(state, index);
    int length = 0;
    while (length < k_max_chain && lua_getmetatable(state, -1)) {
        lua_pushstring(state, event);
        const int type = lua_rawget(state, -2);
        lua_replace(state, -3);
        lua_pop(state, 1);
        if (type == LUA_TNIL || type == LUA_TFUNCTION) break;
        ++length;
    }
    lua_pop(state, 1);
    return length;
}

int counted_ipairs(lua_State* state) {
    g_charge(state, cost::k_call);
    luaL_checkany(state, 1);
    lua_pushcfunction(state, ipairs_step);
    lua_pushvalue(state, 1);
    lua_pushinteger(state, 0);
    return 3;
}

void install_counted_tables(lua_State* state, TableCharge charge) {
    g_charge = charge;
    lua_getfield(state, -1, "sort");
    g_sort = lua_tocfunction(state, -1);
    lua_pop(state, 1);
    const luaL_Reg functions[] = {{"insert", insert}, {"remove", remove}, {"move", move},     {"concat", concat},
                                  {"unpack", unpack}, {"sort", sort},     {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
}

}  // namespace sov::mods
