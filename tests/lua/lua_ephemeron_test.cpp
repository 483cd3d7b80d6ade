// The project's Lua build and its collector's weak-keyed tables: after a full collection an
// ephemeron table holds exactly the entries whose keys are reachable, however its entries chain
// through each other, in incremental and generational mode, and with no memory left to spare.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "lua_limited_heap.h"

namespace {

using lua_heap::Heap;

// newud(n): a full userdata with n user values (0: one the collector marks without a gray list).
int new_userdata(lua_State* L) {
    lua_newuserdatauv(L, 8, static_cast<int>(luaL_checkinteger(L, 1)));
    return 1;
}

class LuaEphemeronTest : public ::testing::Test {
protected:
    Heap heap_;
    lua_State* L_ = nullptr;

    void SetUp() override {
        L_ = lua_newstate(lua_heap::allocate, &heap_);
        ASSERT_NE(L_, nullptr);
        luaL_openlibs(L_);
        lua_register(L_, "newud", new_userdata);
    }
    void TearDown() override {
        if (L_) lua_close(L_);
        EXPECT_EQ(heap_.used, 0u) << "the state left memory behind";
    }

    /// Runs `chunk`; gives its error text, or "" when it ran.
    std::string run(const std::string& chunk) {
        if (luaL_dostring(L_, chunk.c_str()) == LUA_OK) return "";
        std::string error = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "(no message)";
        lua_pop(L_, 1);
        return error;
    }
    lua_Integer integer(const char* name) {
        lua_getglobal(L_, name);
        const lua_Integer value = lua_tointeger(L_, -1);
        lua_pop(L_, 1);
        return value;
    }
};

// count(t): the entries of t. walk(t, k): the links followed from k through t (or t and u), and
// the value it ended at. drop(t, n): n entries of each kind in t whose keys nothing else reaches:
// a value holding its own key, pairs whose values are each other's keys, and a chain.
constexpr const char* k_helpers =
    "function count(t) local n = 0 for _ in pairs(t) do n = n + 1 end return n end\n"
    "function walk(t, k, u) local n = 0 while true do local v = t[k] if v == nil and u then v = u[k] end\n"
    "  if v == nil then return n, k end n = n + 1 k = v end end\n"
    "function drop(t, n) for i = 1, n do local o = {} t[o] = {owner = o} end\n"
    "  for i = 1, n // 2 do local a, b = {}, {} t[a] = b t[b] = a end\n"
    "  local k = {} for i = 1, n do local v = {} t[k] = v k = v end end\n";

// The weak-keyed table `table` (made by `make`) with a reachable chain of `links` entries, each
// key's value the next key, from the global `root`; beside it, `dropped` entries of each kind
// (see drop).
std::string chain_beside_garbage(int links, int dropped, const std::string& table = "t",
                                 const std::string& root = "first",
                                 const std::string& make = "setmetatable({}, {__mode = 'k'})") {
    return table + " = " + make + " local t = " + table + "\n" + root + " = {} local k = " + root +
           " for i = 1, " + std::to_string(links) + " do local v = {} t[k] = v k = v end\n"
           "drop(t, " + std::to_string(dropped) + ")\n";
}

}  // namespace

// One full collection leaves the chain's own entries and none of the dropped ones: 10,000 of each
// kind beside the chain is enough that a bound on the rounds' work would have marked the values left.
TEST_F(LuaEphemeronTest, AFullCollectionLeavesExactlyTheReachableEntries) {
    for (const char* mode : {"incremental", "generational"}) {
        for (int links : {100, 1000, 100000}) {
            SCOPED_TRACE(std::string(mode) + ", a chain of " + std::to_string(links));
            ASSERT_EQ(run(k_helpers), "");
            ASSERT_EQ(run(std::string("collectgarbage('") + mode + "')\n" + chain_beside_garbage(links, 10000) +
                          "collectgarbage() left, walked = count(t), walk(t, first)"),
                      "");
            EXPECT_EQ(integer("left"), links);
            EXPECT_EQ(integer("walked"), links);
        }
    }
}

// Young collections in generational mode clear no entry whose key is reachable, and the next full
// collection still clears the rest.
TEST_F(LuaEphemeronTest, YoungCollectionsKeepTheReachableChain) {
    ASSERT_EQ(run(k_helpers), "");
    ASSERT_EQ(run("collectgarbage('generational')\n" + chain_beside_garbage(2000, 3000) +
                  "walked = 0 for i = 1, 6 do collectgarbage('step') walked = walked + walk(t, first) end\n"
                  "collectgarbage() left = count(t)"),
              "");
    EXPECT_EQ(integer("walked"), 6 * 2000);
    EXPECT_EQ(integer("left"), 2000);
}

// A chain through every kind of key the collector can wait on, alternating between two weak-keyed
// tables: Lua and C functions, coroutines, userdata with and without user values (the latter marked
// without going through a gray list), tables. Its last value is a third weak-keyed table that
// nothing else reaches, with a chain of its own: the collector comes to that table only at the end
// of the first chain. Beside each chain the same is laid again without a root.
TEST_F(LuaEphemeronTest, ChainsThroughEveryKindOfKeyAndIntoTablesReachedLate) {
    ASSERT_EQ(run(k_helpers), "");
    ASSERT_EQ(run("local kinds = {\n"
                  "  function() return {} end, function() local x = {} return function() return x end end,\n"
                  "  function() return string.gmatch('a', 'a') end, function() return coroutine.create(print) end,\n"
                  "  function() return newud(0) end, function() return newud(2) end }\n"
                  "local function lay(n, t, u) local root = {} local k = root\n"
                  "  for i = 1, n do local v = kinds[i % #kinds + 1]() if i % 2 == 0 then t[k] = v else u[k] = v end k = v end\n"
                  "  return root, k end\n"
                  "t, u = setmetatable({}, {__mode = 'k'}), setmetatable({}, {__mode = 'k'})\n"
                  "local w = setmetatable({}, {__mode = 'k'})\n"
                  "local last first, last = lay(6000, t, u) t[last] = w lay(6000, t, u)\n"
                  "second = lay(1000, w, w) lay(1000, w, w) w = nil\n"
                  "collectgarbage()\n"
                  "w = t[last] left, walked = count(t) + count(u), walk(t, first, u) wleft, wwalked = count(w), walk(w, second)"),
              "");
    EXPECT_EQ(integer("left"), 6001);
    EXPECT_EQ(integer("walked"), 6001);
    EXPECT_EQ(integer("wleft"), 1000);
    EXPECT_EQ(integer("wwalked"), 1000);
}

// A key with a finalizer that nothing reaches is resurrected for its finalizer: its entry, and
// the chain its value starts, stay for that collection and go in the next (Lua's manual: weak keys
// lose resurrected objects only in the collection after their finalizer ran).
TEST_F(LuaEphemeronTest, ChainsHangingOffResurrectedKeysStayForOneCollection) {
    for (const char* mode : {"incremental", "generational"}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(run(k_helpers), "");
        ASSERT_EQ(run(std::string("collectgarbage('") + mode +
                      "')\n"
                      "t = setmetatable({}, {__mode = 'k'}) finalized = 0\n"
                      "local key = setmetatable({}, {__gc = function() finalized = finalized + 1 end})\n"
                      "local k = {} t[key] = k for i = 1, 3000 do local v = {} t[k] = v k = v end\n"
                      "key, k = nil, nil collectgarbage() first = count(t) firstfinalized = finalized\n"
                      "collectgarbage() second = count(t)"),
                  "");
        EXPECT_EQ(integer("firstfinalized"), 1);
        EXPECT_EQ(integer("first"), 3001);
        EXPECT_EQ(integer("second"), 0);
    }
}

// What the collector keeps for its work is counted as the state's own memory, so a limit on the
// allocator limits it too; and a weak-keyed table that cannot grow at the limit fails with Lua's
// memory error and is left whole.
TEST_F(LuaEphemeronTest, TheCollectorsMemoryIsTheStatesAndAtTheLimitGrowingFails) {
    ASSERT_EQ(run(k_helpers), "");
    ASSERT_EQ(run(chain_beside_garbage(20000, 0) + "collectgarbage()\n"
                  "extra = {} for i = 1, 20000 do extra[i] = {} end"),
              "");
    EXPECT_EQ(static_cast<std::size_t>(lua_gc(L_, LUA_GCCOUNT, 0)) * 1024 + lua_gc(L_, LUA_GCCOUNTB, 0), heap_.used);

    heap_.limit = heap_.used + (64 << 10);
    EXPECT_EQ(run("inserted = 0 for i = 1, #extra do t[extra[i]] = i inserted = i end"), "not enough memory");
    heap_.limit = static_cast<std::size_t>(-1);
    ASSERT_EQ(run("collectgarbage() left, walked = count(t), walk(t, first)"), "");
    EXPECT_LT(integer("inserted"), 20000);
    EXPECT_EQ(integer("left"), 20000 + integer("inserted"));
    EXPECT_EQ(integer("walked"), 20000);
}

// A table whose metatable gains weak keys after it was filled has no memory kept for it: at the
// limit, with none to be had, the collection still clears exactly what is unreachable. So does
// one given weak keys by setmetatable there, which reserves its memory or fails as growing would.
TEST_F(LuaEphemeronTest, AtTheLimitACollectionStillClearsExactlyTheUnreachable) {
    ASSERT_EQ(run(k_helpers), "");
    ASSERT_EQ(run("collectgarbage('stop') mt = {}\n" + chain_beside_garbage(2000, 2000, "t", "first", "setmetatable({}, mt)") +
                  chain_beside_garbage(2000, 2000, "s", "second", "{}") + "mt.__mode = 'k'"),
              "");
    // The script fills what is left of its memory and drops it: the collection that follows marks
    // before it frees anything, at the limit, as the emergency collections of the refused
    // allocations did.
    heap_.limit = heap_.used + (1 << 20);
    ASSERT_EQ(run("setmetatable(s, {__mode = 'k'}) local fill = {}\n"
                  "filled = pcall(function() for i = 1, 1e9 do fill[i] = {} end end) and 1 or 0 fill = nil\n"
                  "collectgarbage() left, walked = count(t), walk(t, first) sleft, swalked = count(s), walk(s, second)"),
              "");
    heap_.limit = static_cast<std::size_t>(-1);
    ASSERT_EQ(run("collectgarbage('restart')"), "");
    EXPECT_EQ(integer("filled"), 0) << "the script should have run out of memory";
    EXPECT_EQ(integer("left"), 2000);
    EXPECT_EQ(integer("walked"), 2000);
    EXPECT_EQ(integer("sleft"), 2000);
    EXPECT_EQ(integer("swalked"), 2000);
}

// Where the memory kept for the index is short at the limit (weak keys given late), the collector
// takes the index of that collection from the C library, outside the state's memory, and it grows
// there while the collection goes on: the table `b`, given weak keys late, is reached only through
// the chain of `a`, and a chain of `a` waits on the end of b's. Whether `a` had memory kept for it
// or was given weak keys late too, the emergency collection of the refused allocation and the full
// collection after it, both at the limit, clear exactly what is unreachable, and the state counts
// none of that memory as its own.
TEST_F(LuaEphemeronTest, AtTheLimitTheIndexGrowsOutsideTheStatesMemoryAndClearsExactly) {
    for (const char* mode : {"incremental", "generational"}) {
        for (const char* a : {"setmetatable({}, {__mode = 'k'})", "setmetatable({}, mt)"}) {
            SCOPED_TRACE(std::string(mode) + ", a = " + a);
            ASSERT_EQ(run(k_helpers), "");
            ASSERT_EQ(run(std::string("collectgarbage('") + mode + "') collectgarbage('stop') mt = {__mode = false}\n"
                          "local function lay(t, k, n) for i = 1, n do local v = {} t[k] = v k = v end return k end\n"
                          "a = " + a + " local b = setmetatable({}, mt) first, second = {}, {}\n"
                          "a[lay(a, first, 4999)] = b lay(a, lay(b, second, 20000), 5000)\n"
                          "drop(a, 2000) drop(b, 2000) mt.__mode = 'k'"),
                      "");
            heap_.limit = heap_.used + (1 << 20);
            ASSERT_EQ(run("local fill local function fillup() while true do fill = {next = fill} end end\n"
                          "filled = pcall(fillup) and 1 or 0 fill = nil collectgarbage()"),
                          "");
            heap_.limit = static_cast<std::size_t>(-1);
            EXPECT_EQ(static_cast<std::size_t>(lua_gc(L_, LUA_GCCOUNT, 0)) * 1024 + lua_gc(L_, LUA_GCCOUNTB, 0), heap_.used)
                << "the state counts only what its allocator holds";
            ASSERT_EQ(run("local b, y first_walked, b = walk(a, first) second_walked, y = walk(b, second)\n"
                          "third_walked, aleft, bleft = walk(a, y), count(a), count(b)\n"
                          "collectgarbage('restart') collectgarbage('incremental')"),
                      "");
            EXPECT_EQ(integer("filled"), 0) << "the script should have run out of memory";
            EXPECT_EQ(integer("first_walked"), 5000);
            EXPECT_EQ(integer("second_walked"), 20000);
            EXPECT_EQ(integer("third_walked"), 5000);
            EXPECT_EQ(integer("aleft"), 10000);
            EXPECT_EQ(integer("bleft"), 20000);
        }
    }
}
