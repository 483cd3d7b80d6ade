// How long one full collection takes over chains of weak-keyed entries, each key's value the next
// key, that stay reachable from their first key: laid out in a shuffled order or in the order they
// were made, they once took the collector's rounds over ephemeron tables minutes. And the shuffled
// chain in a table given weak keys after it was filled, collected at the memory limit, where no
// memory kept for the collector's index is to be had.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <string>

#include "lua_limited_heap.h"

namespace {

/// The chain of `links` in the weak-keyed global `chain` from the global `first`; with
/// `late_weak_keys`, its metatable is given weak keys once the chain is laid.
std::string chain_script(int links, bool shuffled, const char* mode, bool late_weak_keys = false) {
    return std::string("collectgarbage('") + mode + "') math.randomseed(1)\n"
           "local K = {} for i = 1, " + std::to_string(links) + " do K[i] = {} end\n" +
           (shuffled ? "for i = #K, 2, -1 do local j = math.random(i) K[i], K[j] = K[j], K[i] end\n" : "") +
           "local mt = {__mode = " + (late_weak_keys ? "false" : "'k'") + "}\n"
           "chain = setmetatable({}, mt) for i = 1, #K - 1 do chain[K[i]] = K[i + 1] end\n"
           "first = K[1] K = nil " + (late_weak_keys ? "mt.__mode = 'k'" : "collectgarbage()");
}

void collect_chain(benchmark::State& state, int links, bool shuffled, const char* mode) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_dostring(L, chain_script(links, shuffled, mode).c_str()) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    for (auto _ : state) lua_gc(L, LUA_GCCOLLECT);
    lua_close(L);
}

// The collector stopped until the state has filled its memory up to the limit, and the memory kept
// reachable: every collection marks at the limit, its index outside the state's memory.
void collect_chain_at_the_limit(benchmark::State& state, int links, const char* mode) {
    lua_heap::Heap heap;
    lua_State* L = lua_newstate(lua_heap::allocate, &heap);
    luaL_openlibs(L);
    if (luaL_dostring(L, ("collectgarbage('stop') " + chain_script(links, true, mode, true)).c_str()) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    heap.limit = heap.used + (4 << 20);
    if (luaL_dostring(L, "local function fillup() while true do fill = {next = fill} end end pcall(fillup)") != LUA_OK)
        state.SkipWithError(lua_tostring(L, -1));
    for (auto _ : state) lua_gc(L, LUA_GCCOLLECT);
    heap.limit = static_cast<std::size_t>(-1);
    lua_close(L);
}

BENCHMARK_CAPTURE(collect_chain, shuffled_100000_incremental, 100000, true, "incremental")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain, shuffled_100000_generational, 100000, true, "generational")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain, in_order_1000000_incremental, 1000000, false, "incremental")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain, in_order_1000000_generational, 1000000, false, "generational")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain_at_the_limit, shuffled_100000_weak_keys_late_incremental, 100000, "incremental")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain_at_the_limit, shuffled_100000_weak_keys_late_generational, 100000, "generational")
    ->Unit(benchmark::kMillisecond);

}  // namespace
