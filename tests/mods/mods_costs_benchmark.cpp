// What each kind of work a mod's scripts are charged for takes on this machine, against what it is
// charged (src/mods/mod_costs.h). Each case times a loop of the work and the same loop without it
// in a game_start hook of the shipped sandbox, on the game thread's processor clock, and reads the
// budget the two loops spent, less the instructions they ran (each keeps its count of one, whatever
// it takes): "actual_ns" and "charged_ns" are the differences per repetition, "ratio" the first
// over the second (from 0.5 to 2 when the charge is the work's time within a factor of two), and
// "per_unit" the actual time of one unit of the work the charge is made for (a byte, an element,
// an object).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_test_compressor.h"
#include "core/output_bound.h"
#include "data/scene_builder.h"
#include "mods/mod_costs.h"
#include "mods/mods_budget_support.h"
#include "mods/mods_host.h"

namespace {

struct Cost {
    const char* name;
    const char* setup;  ///< runs in the hook before the loops
    const char* work;   ///< the body of the timed loop
    const char* base;   ///< the same body without the work measured
    const char* units;  ///< a Lua expression: units of the work in one repetition
    int repetitions;
};

// Keeps what the loop makes, a hundred thousand at a time.
#define KEEP(value) "n = n + 1 keep[n] = " value " if n == 100000 then keep, n = {}, 0 end"

const Cost k_costs[] = {
    // Objects and memory.
    {"objects/tables", "", "local t = {}", "local t = false", "1", 3000000},
    {"objects/kept_tables", "keep, n = {}, 0", KEEP("{}"), KEEP("false"), "1", 2000000},
    {"objects/closures", "", "local f = function() return i end", "local f = false", "1", 3000000},
    {"objects/strings", "", "local s = 'k' .. i", "local s = i", "1", 2000000},
    {"objects/kept_strings", "keep, n = {}, 0", KEEP("'k' .. i"), KEEP("i"), "1", 2000000},
    {"blocks/records", "", "local p = {x = i, y = i}", "local p = false", "1", 2000000},
    {"blocks/kept_records", "keep, n = {}, 0", KEEP("{x = i, y = i}"), KEEP("false"), "1", 1000000},
    {"blocks/arrays", "", "local a = {i, i, i, i}", "local a = false", "1", 2000000},
    {"allocated_bytes/strings", "s = ('x'):rep(65536)", "local c = s:rep(2)", "local c = s:rep(0)", "131072", 10000},
    {"allocated_bytes/arrays", "a = {} for i = 1, 4096 do a[i] = i end",
     "local t = table.move(a, 1, 4096, 1, {})", "local t = table.move(a, 1, 1, 1, {})", "4095 * 16", 3000},
    {"collected_bytes/records", "keep = {} for i = 1, 150000 do keep[i] = {i, i} end collectgarbage()",
     "collectgarbage()", "collectgarbage('count')", "collectgarbage('count') * 1024", 20},
    {"collected_bytes/strings", "keep = {} for i = 1, 150000 do keep[i] = 'string ' .. i end collectgarbage()",
     "collectgarbage()", "collectgarbage('count')", "collectgarbage('count') * 1024", 20},
    // Strings.
    {"repetitions", "", "local s = string.rep('', 100000)", "local s = string.rep('', 0)", "100000", 2000},
    {"scanned_bytes/upper", "s = ('Mixed Case '):rep(6000)", "local u = s:upper()", "local u = s:len()", "#s", 3000},
    {"scanned_bytes/reverse", "s = ('Mixed Case '):rep(6000)", "local u = s:reverse()", "local u = s:len()", "#s",
     3000},
    {"scanned_bytes/tonumber", "s = ('1'):rep(60000)", "local u = tonumber(s)", "local u = tonumber('1')", "#s", 3000},
    {"scanned_bytes/arithmetic", "s = ('1'):rep(60000)", "local u = s + 0", "local u = 1 + 0", "#s", 3000},
    {"scanned_bytes/utf8_len", "s = ('a\\u{E4}\\u{20AC}'):rep(10000)", "local n = utf8.len(s)",
     "local n = utf8.len('a')", "#s", 3000},
    {"scanned_bytes/pack", "s = ('x'):rep(60000)", "local p = string.pack('s4', s)", "local p = string.pack('s4', '')",
     "#s", 3000},
    {"quoted_bytes", "q = ('\\n'):rep(65536)", "local f = string.format('%q', q)", "local f = string.format('%q', '')",
     "#q", 1000},
    {"compared_bytes/max", "a, b = ('x'):rep(65536), ('x'):rep(65536)", "local m = math.max(a, b)",
     "local m = math.max(1, 2)", "#a", 20000},
    {"packed_values", "", "local p = string.pack('i4i4i4i4i4i4i4i4', 1, 2, 3, 4, 5, 6, 7, 8)",
     "local p = string.pack('i4', 1)", "7", 1000000},
    {"format_items/floats", "", "local s = string.format('%.14g %.14g', i / 7, i / 3)",
     "local s = string.format('%%')", "2", 500000},
    {"format_items/tostring", "", "local s = tostring(i / 7)", "local s = tostring('a')", "1", 1000000},
    {"pattern_steps/backtracking", "s = ('a'):rep(3000)", "local r = s:find('a-b')", "local r = s:find('^b')",
     "1", 20},
    {"pattern_steps/gmatch", "s = ('word '):rep(2000)", "for w in s:gmatch('%a+') do end", "local w = s:len()",
     "1", 500},
    {"captured_bytes", "s = ('a'):rep(4000)", "local r = s:find('^(a*)%1b')", "local r = s:find('^(a*)b')", "1", 20},
    // Tables.
    {"elements/unpack", "t = {} for i = 1, 1000 do t[i] = i end", "local a = {table.unpack(t)}",
     "local a = {table.unpack(t, 1, 1)}", "999", 20000},
    {"elements/move", "t = {} for i = 1, 1000 do t[i] = i end dst = {}", "table.move(t, 1, 1000, 1, dst)",
     "table.move(t, 1, 1, 1, dst)", "999 * 2", 20000},
    {"elements/concat", "t = {} for i = 1, 1000 do t[i] = 'p' end", "local s = table.concat(t, ',')",
     "local s = table.concat(t, ',', 1, 1)", "999 * 2", 20000},
    {"elements/insert_front", "t = {} for i = 1, 1000 do t[i] = i end",
     "table.insert(t, 1, 0) table.remove(t, 1)", "table.insert(t, 0) table.remove(t)", "1000 * 4", 20000},
    {"chain_links", "t = {} for i = 1, 100 do t[i] = i end c = t for i = 1, 100 do c = setmetatable({}, {__index = c}) end dst = {}",
     "table.move(c, 1, 100, 1, dst)", "table.move(t, 1, 100, 1, dst)", "100 * 100", 5000},
    // Each step measures the chain and looks up through it: the measuring, per link.
    {"chain_measures", "t = {} for i = 1, 100 do t[i] = i end c = t for i = 1, 100 do c = setmetatable({}, {__index = c}) end",
     "for _, v in ipairs(c) do end", "table.move(c, 1, 100, 1, {})", "100 * 100", 5000},
    {"chain_measures/gsub", "c = setmetatable({}, {__index = {x = 'y'}}) for i = 1, 100 do c = setmetatable({}, {__index = c}) end\n"
     "s = ('x'):rep(100)", "local r = s:gsub('x', c)", "local r = s:gsub('x', 'y')", "100 * 100", 5000},
    {"sort_comparisons/numbers",
     "nums, seed = {}, 1 for i = 1, 1000 do seed = seed * 1103515245 % 2147483648 nums[i] = seed end\n"
     "comparisons = 0 local c = {table.unpack(nums)} table.sort(c, function(a, b) comparisons = comparisons + 1 return a < b end)",
     "local t = {table.unpack(nums)} table.sort(t)", "local t = {table.unpack(nums)}", "comparisons", 5000},
    {"sort_comparisons/strings",
     "names, seed = {}, 1 for i = 1, 1000 do seed = seed * 1103515245 % 2147483648 names[i] = 'name' .. seed end\n"
     "comparisons = 0 local c = {table.unpack(names)} table.sort(c, function(a, b) comparisons = comparisons + 1 return a < b end)",
     "local t = {table.unpack(names)} table.sort(t)", "local t = {table.unpack(names)}", "comparisons", 3000},
    {"sort_comparisons/comparator",
     "nums, seed = {}, 1 for i = 1, 1000 do seed = seed * 1103515245 % 2147483648 nums[i] = seed end\n"
     "comparisons = 0 local c = {table.unpack(nums)} table.sort(c, function(a, b) comparisons = comparisons + 1 return a < b end)\n"
     "function less(a, b) return a < b end",
     "local t = {table.unpack(nums)} table.sort(t, less)", "local t = {table.unpack(nums)}", "comparisons", 3000},
    // Work inside single instructions, which the patched Lua counts.
    {"equal_bytes", "a, b = ('x'):rep(65535) .. 'a', ('x'):rep(65535) .. 'b'", "local e = a == b", "local e = a == a",
     "#a", 20000},
    {"equal_bytes/lookup", "a, b = ('x'):rep(65535) .. 'a', ('x'):rep(65535) .. 'b' t = {[a] = 1} local h = t[b]",
     "local v = t[b]", "local v = t[1]", "#a", 20000},
    {"ordered_bytes", "a, b = ('x'):rep(65535) .. 'a', ('x'):rep(65535) .. 'b'", "local l = a < b", "local l = 1 < 2",
     "#a", 20000},
    {"ordered_pieces", "a, b = ('\\0'):rep(4095) .. 'a', ('\\0'):rep(4095) .. 'b'", "local l = a < b",
     "local l = 1 < 2", "4096", 5000},
    {"hashed_bytes", "s = ('x'):rep(65536) t = {}", "local k = s .. (i % 10) local v = t[k]", "local k = s .. (i % 10)",
     "#s", 5000},
    {"converted_bytes", "s = ('1'):rep(60000)", "for j = 1, s do break end", "for j = 1, 1 do break end", "#s", 3000},
    {"skipped_slots", "t = {} for i = 1, 65536 do t[i] = i end for i = 1, 65535 do t[i] = nil end u = {1}",
     "local k = next(t)", "local k = next(u)", "65535", 5000},
    // A hash part of one key is full: a new key finds no free node about every other time, and the
    // rehash it makes counts the array beside it.
    {"rehashed_slots", "t = {a = 1} for i = 1, 65536 do t[i] = i end u = {a = 1} keys = {} for i = 1, 20000 do keys[i] = 'k' .. i end",
     "local k = keys[i] t[k] = 1 t[k] = nil", "local k = keys[i] u[k] = 1 u[k] = nil", "1", 5000},
    // A hash part of 4,096 nodes with one free: nearly every new key finds none, and the rehash moves
    // them all into a part of the same size.
    {"rehashed_slots/nodes", "t = {} for i = 1, 4095 do t['n' .. i] = i end u = {a = 1} keys = {} for i = 1, 20000 do keys[i] = 'k' .. i end",
     "local k = keys[i] t[k] = 1 t[k] = nil", "local k = keys[i] u[k] = 1 u[k] = nil", "1", 5000},
    {"moved_values", "args = {} for i = 1, 1000 do args[i] = i end function relay(...) return ... end",
     "local n = select('#', relay(table.unpack(args)))", "local n = select('#', table.unpack(args))", "2000", 20000},
    {"chain_links/index", "t = {x = 1} c = t for i = 1, 100 do c = setmetatable({}, {__index = c}) end",
     "local v = c.x", "local v = t.x", "100", 200000},
    // Formats of string.pack, string.unpack and string.packsize, and the digits of string.format.
    {"format_bytes/packsize", "f = ('i4'):rep(30000)", "local n = string.packsize(f)", "local n = string.packsize('i4')",
     "#f", 3000},
    {"format_bytes/padding", "f = ('x'):rep(60000)", "local p = string.pack(f)", "local p = string.pack('x')", "#f", 3000},
    {"format_bytes/unpack", "f = ('x'):rep(60000) .. 'b' d = ('a'):rep(60001)", "local v = string.unpack(f, d)",
     "local v = string.unpack('b', d)", "#f", 3000},
    {"format_bytes/aligned", "f = '!8' .. ('bXi8'):rep(15000)",
     "local p = string.packsize(f)", "local p = string.packsize('!8')", "#f", 3000},
    {"format_digits/fixed", "", "local s = string.format('%99.99f', 1e308)", "local s = string.format('%.0f', 1)",
     "408", 100000},
    {"format_digits/exponent", "", "local s = string.format('%.99e', i / 7)", "local s = string.format('%.0e', i / 7)",
     "99", 100000},
    {"collector_steps", "keep = {} for i = 1, 150000 do keep[i] = {i} end", "collectgarbage('step', 0)",
     "collectgarbage('count')", "1", 20000},
    // A young collection goes over every old table written to since the last one: at worst, all of
    // the heap, here one big table.
    {"collector_steps/generational", "collectgarbage('generational') keep = {} for i = 1, 1000000 do keep[i] = i end",
     "keep[1] = {} collectgarbage('step', 0)", "keep[1] = {}", "collectgarbage('count') * 1024", 200},
    {"packed_bytes", "", "local ok = pcall(sov.unpack, bad_packed)", "local ok = pcall(sov.unpack, small_bad_packed)",
     "#bad_packed", 3000},
    // Calls.
    {"library_calls", "", "local v = math.abs(i)", "local v = -i", "1", 5000000},
    {"switches/pcall", "function f() end", "pcall(f)", "f()", "1", 3000000},
    {"switches/coroutine", "co = coroutine.wrap(function() while true do coroutine.yield() end end) function f() end",
     "co()", "f()", "1", 2000000},
    {"errors", "function f() end", "pcall(error, 'x')", "pcall(f)", "1", 1000000},
    // What a line costs all the way to the log file: written into the bounded output's pipe, and
    // read and written out by its thread (measured with the process's processor time).
    {"log_lines/bounded", "", "print('a line of the log')", "", "1", 100000},
    {"log_bytes/bounded", "s = ('x'):rep(4096)", "print(s)", "print('x')", "4095", 20000},
    {"compiled_bytes", "", "compile_source()", "", "source_size", 20},
    {"hook_calls", "", "", "", "1", 1},
    // The disc.
    {"disc_reads", "", "local b = sov.disc_file('DATA/FILE10.BIN')", "", "1", 100000},
    {"read_bytes", "", "local b = sov.disc_file('DATA/BIG.BIN')", "local b = sov.disc_file('DATA/FILE10.BIN')",
     "(1 << 20) - 4096", 1000},
    {"listed_paths", "", "local l = sov.disc_files('LIST')", "local l = sov.disc_files('DATA')", "300 - 51", 5000},
    {"unpacked_bytes", "", "local u = sov.unpack(packed)", "local u = sov.unpack(small_packed)", "#sov.unpack(packed)",
     3000},
    // The scene readers.
    {"decoded_instructions", "", "local f = sov.scenes.facts(straight_scene)", "local f = sov.scenes.facts(empty_scene)",
     "straight_instructions", 50},
    {"walked_instructions", "", "local f = sov.scenes.facts(walked_scene)", "local f = sov.scenes.facts(straight_scene)",
     "walked_steps", 2},
    {"cleared_bytes", "", "local f = sov.scenes.facts(cleared_scene)", "local f = sov.scenes.facts(straight_scene)",
     "cleared_steps", 3},
    {"scanned_elements", "", "local f = sov.scenes.facts(doors_scene)", "local f = sov.scenes.facts(empty_scene)",
     "scanned_steps", 5},
};

// Globals the cases read: compressed bytes, generated source, scenes.
scene_fixture::Bytes bytes_of(const std::string& text) { return scene_fixture::Bytes(text.begin(), text.end()); }

std::string text_of(const scene_fixture::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// An event-script section of `entries` directory entries, the first `walking` of which start one
// run of `nops` one-byte instructions, with a scene change after every `gap` of them that a branch
// may jump over.
scene_fixture::Bytes chain_scene(std::size_t entries, std::size_t walking, std::size_t nops, std::size_t gap) {
    const scene_fixture::Bytes door = {0x04, 0x0B, 0x00, 0x85, 0x01, 0x00, 0x05, 0x00, 0x01, 0x02, 0x03};
    scene_fixture::Bytes code;
    for (std::size_t i = 0; i < nops; ++i) {
        code.push_back(0x06);
        if (gap && (i + 1) % gap == 0) code.insert(code.end(), door.begin(), door.end());
    }
    std::vector<std::uint16_t> directory(entries, 0);  // entries pointing into the directory are no code
    directory[0] = static_cast<std::uint16_t>(2 * entries);
    for (std::size_t j = 1; j < walking; ++j) directory[j] = directory[0];
    return scene_fixture::SceneBuilder{}
        .section(0, scene_fixture::le32(0))
        .section(1, scene_fixture::event_scripts_raw(directory, code))
        .build();
}

// `doors` scene changes one after the other, each the start of a directory entry of its own.
scene_fixture::Bytes doors_scene(std::size_t doors) {
    const scene_fixture::Bytes change_scene = {0x85, 0x01, 0x00, 0x05, 0x00, 0x01, 0x02, 0x03};
    scene_fixture::Bytes code;
    std::vector<std::uint16_t> directory;
    for (std::size_t i = 0; i < doors; ++i) {
        directory.push_back(static_cast<std::uint16_t>(2 * doors + code.size()));
        code.insert(code.end(), change_scene.begin(), change_scene.end());
    }
    return scene_fixture::SceneBuilder{}
        .section(0, scene_fixture::le32(0))
        .section(1, scene_fixture::event_scripts_raw(directory, code))
        .build();
}

// Ordinary code to compile: functions with locals, tables, calls and loops.
std::string ordinary_source() {
    std::string source = "local M = {}\n";
    for (int i = 0; source.size() < 256 * 1024; ++i) {
        const std::string n = std::to_string(i);
        source += "function M.f" + n + "(a, b)\n  local t = {x = a, y = b, name = 'f" + n +
                  "'}\n  for i = 1, #t do t[i] = a * i + b end\n  if a > b then return t.x else return math.max(a, b) end\nend\n";
    }
    return source + "return M\n";
}

int compile_source(lua_State* state) {
    static const std::string source = ordinary_source();
    sov::mods::ModScripts& self = sov::mods::ModScripts::of(state);
    if (self.compile(state, source.data(), source.size(), "=source") != LUA_OK) return lua_error(state);
    lua_pop(state, 1);
    return 0;
}

void set_string(lua_State* state, const char* name, const std::string& value) {
    lua_pushlstring(state, value.data(), value.size());
    lua_setglobal(state, name);
}

void set_number(lua_State* state, const char* name, double value) {
    lua_pushnumber(state, value);
    lua_setglobal(state, name);
}

void set_globals(lua_State* state) {
    static const std::string packed = text_of(cd_test::compress(bytes_of(std::string(65536, 'a') + ordinary_source().substr(0, 65536))));
    static const std::string small_packed = text_of(cd_test::compress(bytes_of("a")));
    set_string(state, "packed", packed);
    set_string(state, "small_packed", small_packed);
    // Without their end command: the whole of it is read before it fails.
    set_string(state, "bad_packed", packed.substr(0, packed.size() - 1));
    set_string(state, "small_bad_packed", small_packed.substr(0, small_packed.size() - 1));
    lua_pushcfunction(state, compile_source);
    lua_setglobal(state, "compile_source");
    set_number(state, "source_size", static_cast<double>(ordinary_source().size()));
    // A long run entered once (decoding), and short walks from many entries (walking).
    static const std::string straight = text_of(chain_scene(1, 1, 60000, 1000));
    static const std::string walked = text_of(chain_scene(400, 400, 60000, 1000));
    static const std::string cleared = text_of(chain_scene(10000, 1, 60000, 1000));
    static const std::string doors = text_of(doors_scene(6000));
    static const std::string empty = text_of(chain_scene(1, 1, 1, 0));
    set_string(state, "straight_scene", straight);
    set_string(state, "walked_scene", walked);
    set_string(state, "cleared_scene", cleared);
    set_string(state, "doors_scene", doors);
    set_string(state, "empty_scene", empty);
    set_number(state, "straight_instructions", 60120);
    // Each entry's walk visits every instruction of the run, in each of the two passes.
    set_number(state, "walked_steps", 60120.0 * 399 * 2);
    set_number(state, "cleared_steps", 60120.0 * 9999 * 2);
    // Each entry reaches its own door and then goes over all of them, in each pass.
    set_number(state, "scanned_steps", 6000.0 * 6000 * 2);
}

std::string hook_script(const Cost& c) {
    const std::string n = std::to_string(c.repetitions);
    return std::string("sov.on('game_start', function()\n") + c.setup +
           "\nfor i = 1, " + n + " // 8 do " + c.work + "\nend for i = 1, " + n + " // 8 do " + c.base +
           "\nend\n"
           "local t0, c0, i0 = cpu(), budget_left(), instructions()\n"
           "for i = 1, " + n + " do " + c.work + "\nend\n"
           "local t1, c1, i1 = cpu(), budget_left(), instructions()\n"
           "for i = 1, " + n + " do " + c.base + "\nend\n"
           "local t2, c2, i2 = cpu(), budget_left(), instructions()\n"
           "actual_ns = ((t1 - t0) - (t2 - t1)) / " + n + "\n"
           // The instructions themselves keep their count, whatever they take: only the rest is
           // the work a charge is for.
           "charged_ns = (((c0 - c1) - (c1 - c2)) - " + std::to_string(sov::mods::cost::k_per_instruction) +
           " * ((i1 - i0) - (i2 - i1))) / " + n + " / 1000\n"
           "units = " + c.units + "\n"
           "end)\n";
}

// The processor time of the whole process, once the bounded output has written all it was given.
int bounded_cpu(lua_State* state) {
    sov_native_output_bound_flush();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto nanoseconds = [](const timeval& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_usec * 1000; };
    lua_pushinteger(state, nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime));
    return 1;
}

double global_number(lua_State* state, const char* name) {
    lua_getglobal(state, name);
    const double value = lua_tonumber(state, -1);
    lua_pop(state, 1);
    return value;
}

// Calling registered functions: ten thousand of them in one frame, against a frame with one.
void measure_hook_calls(benchmark::State& state, double& actual, double& charged) {
    constexpr int k_functions = 10000;
    auto many = mods_budget::start("local function f() end for i = 1, " + std::to_string(k_functions) +
                                   " do sov.on('frame', f) end");
    auto one = mods_budget::start("sov.on('frame', function() end)");
    if (!many || !one) {
        state.SkipWithError("the script didn't start");
        return;
    }
    const auto full = static_cast<double>(sov::mods::cost::instructions(
        std::int64_t{sov::mods::ModScripts::k_call_budget} * sov::mods::ModScripts::k_instructions_per_tick));
    const std::int64_t counted = many->instructions_counted();
    std::int64_t t0 = mods_budget::thread_nanoseconds();
    many->hook(SOV_MOD_HOOK_FRAME, 0);
    std::int64_t t1 = mods_budget::thread_nanoseconds();
    const double charged_many = full - static_cast<double>(many->work_left()) -
                                static_cast<double>(sov::mods::cost::instructions(many->instructions_counted() - counted));
    one->hook(SOV_MOD_HOOK_FRAME, 0);
    const std::int64_t t2 = mods_budget::thread_nanoseconds();
    actual = static_cast<double>((t1 - t0) - (t2 - t1)) / (k_functions - 1);
    charged = charged_many / k_functions / 1000;
}

// The case in a child whose standard error goes to a log file through the bounded output, as the
// launcher runs the game; the child hands its three numbers back through a pipe.
bool measure_bounded(const Cost& c, double& actual, double& charged, double& units) {
    int results[2];
    if (pipe(results) != 0) return false;
    const std::filesystem::path log = mods_budget::folder() / "bounded.log";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(results[0]);
        if (!std::freopen(log.c_str(), "w", stderr)) _exit(1);
        sov_native_output_bound_start();
        auto scripts = mods_budget::start(hook_script(c));
        if (!scripts) _exit(1);
        lua_register(scripts->state(), "cpu", bounded_cpu);
        scripts->game_start(std::nullopt);
        const double numbers[3] = {global_number(scripts->state(), "actual_ns"),
                                   global_number(scripts->state(), "charged_ns"),
                                   global_number(scripts->state(), "units")};
        const bool sent = write(results[1], numbers, sizeof numbers) == static_cast<ssize_t>(sizeof numbers);
        _exit(sent && !scripts->stopped() ? 0 : 1);
    }
    close(results[1]);
    double numbers[3] = {};
    const bool read_all = child > 0 && read(results[0], numbers, sizeof numbers) == static_cast<ssize_t>(sizeof numbers);
    close(results[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    std::filesystem::remove(log);
    actual = numbers[0];
    charged = numbers[1];
    units = numbers[2];
    return read_all && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measure(benchmark::State& state, const Cost& c) {
    double actual = 0;
    double charged = 0;
    double units = 0;
    for (auto _ : state) {
        if (std::string(c.name) == "hook_calls") {
            measure_hook_calls(state, actual, charged);
            units = 1;
            continue;
        }
        if (std::string(c.name).ends_with("/bounded")) {
            if (!measure_bounded(c, actual, charged, units)) state.SkipWithError("the child didn't measure");
            continue;
        }
        auto scripts = mods_budget::start(hook_script(c));
        if (!scripts) {
            state.SkipWithError("the script didn't start");
            return;
        }
        set_globals(scripts->state());
        scripts->game_start(std::nullopt);
        if (scripts->stopped()) {
            state.SkipWithError("the hook was stopped");
            return;
        }
        actual = global_number(scripts->state(), "actual_ns");
        charged = global_number(scripts->state(), "charged_ns");
        units = global_number(scripts->state(), "units");
    }
    state.counters["actual_ns"] = actual;
    state.counters["charged_ns"] = charged;
    state.counters["ratio"] = charged > 0 ? actual / charged : 0;
    state.counters["per_unit_ns"] = units > 0 ? actual / units : 0;
}

const bool k_registered = [] {
    mods_budget::folder();
    for (const Cost& c : k_costs)
        benchmark::RegisterBenchmark((std::string("costs/") + c.name).c_str(), measure, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace
