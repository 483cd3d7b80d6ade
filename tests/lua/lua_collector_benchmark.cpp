// How long one full collection takes over chains of weak-keyed entries, each key's value the next
// key, that stay reachable from their first key: laid out in a shuffled order or in the order they
// were made, they once took the collector's rounds over ephemeron tables minutes.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <string>

namespace {

void collect_chain(benchmark::State& state, int links, bool shuffled, const char* mode) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const std::string script = std::string("collectgarbage('") + mode +
                               "') math.randomseed(1)\n"
                               "local K = {} for i = 1, " +
                               std::to_string(links) + " do K[i] = {} end\n" +
                               (shuffled ? "for i = #K, 2, -1 do local j = math.random(i) K[i], K[j] = K[j], K[i] end\n" : "") +
                               "chain = setmetatable({}, {__mode = 'k'}) for i = 1, #K - 1 do chain[K[i]] = K[i + 1] end\n"
                               "first = K[1] K = nil collectgarbage()";
    if (luaL_dostring(L, script.c_str()) != LUA_OK) {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    for (auto _ : state) lua_gc(L, LUA_GCCOLLECT);
    lua_close(L);
}

BENCHMARK_CAPTURE(collect_chain, shuffled_100000_incremental, 100000, true, "incremental")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain, shuffled_100000_generational, 100000, true, "generational")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain, in_order_1000000_incremental, 1000000, false, "incremental")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(collect_chain, in_order_1000000_generational, 1000000, false, "generational")->Unit(benchmark::kMillisecond);

}  // namespace
