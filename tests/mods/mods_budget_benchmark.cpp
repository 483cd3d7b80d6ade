// How long ordinary scripts take to spend a whole run's budget of ten million instructions: each
// "budget/" case is a frame hook that repeats one kind of work until the budget stops it, with
// "processor time per iteration" the run. The time of the slowest case against the 5 seconds a
// run may take is the margin the time limit keeps over scripts that keep to their budget
// (docs/mod-script-limits.md). The "honest/" cases are whole scripts that finish inside their
// budget; "budget_used" is the share of it they spent.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "mods/mod_costs.h"
#include "mods/mod_honest_scripts.h"
#include "mods/mods_budget_support.h"
#include "mods/mods_host.h"
#include "ui/notices.h"

namespace {

// A case is two pieces of Lua source rather than C++ code. whole_budget pastes them into one
// script, the setup at the top level and the body inside an endless loop, so a global or a local
// of the setup keeps its value from one pass to the next, while a local of the body is new in each
// pass.
struct Work {
    const char* name;
    const char* setup;  ///< runs once at start-up
    // No newline follows the body in the script, so a Lua line comment at its end would swallow
    // the words that close the loop and the hook. A break or return that leaves the loop would end
    // the run with budget left.
    const char* body;   ///< repeated in the frame hook until the budget runs out
};

// Work that raises an error is wrapped in pcall, since an uncaught one would end the hook early.
// Cases that keep what they make drop their table at 200000 entries, which bounds the memory a run
// holds. In "arithmetic", 3 * 7 // 2 is 21 // 2 = 10, so x goes 10, 20, 30 and the addition never
// repeats the same operands.
const Work k_work[] = {
    {"arithmetic", "", "x = (x or 0) + 3 * 7 // 2"},
    {"string_keys", "t = {}",
     "for i = 1, 300000 do t['k' .. i] = i end for i = 1, 300000 do t['k' .. i] = nil end"},
    {"kept_string_keys", "t = {} n = 0", "n = n + 1 t['key' .. n] = n if n % 200000 == 0 then t = {} end"},
    {"small_tables", "", "local p = {x = 1, y = 2, z = 3}"},
    {"kept_tables_generational", "collectgarbage('generational') t = {} n = 0",
     "n = n + 1 t[n] = {x = n, y = n} if n == 200000 then t = {} n = 0 end"},
    {"weak_keys", "t = setmetatable({}, {__mode = 'k'}) n = 0", "n = n + 1 t[{}] = n"},
    {"kept_small_tables", "t = {} n = 0", "n = n + 1 t[n] = {x = n, y = n} if n == 200000 then t = {} n = 0 end"},
    {"closures", "", "local f = function() return x end"},
    {"number_text", "i = 0", "i = i + 1 local s = 'k' .. (i % 100)"},
    {"float_text", "", "local s = '' .. 0.5"},
    {"float_values", "local i = 0 function next_value() i = i + 1 return i / 3 end", "local s = '' .. next_value()"},
    {"float_fields", "x, y, z = 1 / 3, 2 / 3, 4 / 3", "local s = x .. ',' .. y .. ',' .. z"},
    {"concatenation", "i = 0", "i = i + 1 local s = 'item ' .. i .. ': ' .. (i * 2)"},
    {"format", "i = 0", "i = i + 1 local s = string.format('%5d %s %.2f', i, 'name', i / 3)"},
    {"table_concat", "parts = {} for i = 1, 100 do parts[i] = 'p' .. i end", "local s = table.concat(parts, ',')"},
    {"push_pop", "t = {}", "for i = 1, 100 do table.insert(t, i) end for i = 1, 100 do table.remove(t) end"},
    {"insert_front", "t = {} for i = 1, 1000 do t[i] = i end", "table.insert(t, 1, 0) table.remove(t, 1)"},
    {"sort_numbers", "seed = 1", "local t = {} for i = 1, 1000 do seed = seed * 1103515245 % 2147483648 t[i] = seed end table.sort(t)"},
    {"sort_strings", "seed = 1",
     "local t = {} for i = 1, 500 do seed = seed * 1103515245 % 2147483648 t[i] = 'name' .. seed end table.sort(t)"},
    {"sort_comparator", "seed = 1",
     "local t = {} for i = 1, 500 do seed = seed * 1103515245 % 2147483648 t[i] = seed end "
     "table.sort(t, function(a, b) return a > b end)"},
    {"patterns", "text = ('the quick brown fox jumps over the lazy dog 12345 '):rep(20)",
     "local n = 0 for w in text:gmatch('%a+') do n = n + 1 end local s = text:gsub('%d+', 'N') text:find('lazy cat')"},
    {"objects", "Base = {} Base.__index = Base function Base:get() return self.v end "
     "Class = setmetatable({}, {__index = Base}) Class.__index = Class o = setmetatable({v = 1}, Class)",
     "local v = o:get() + o:get()"},
    {"coroutines", "", "local co = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b end) co(1) co(2)"},
    {"pcall_errors", "", "pcall(error, 'x')"},
    {"conversions", "i = 0", "i = i + 1 local n = tonumber(tostring(i)) local s = tostring(i / 7)"},
    {"bytes", "s = ('abcdefghijklmnop'):rep(1000) b = sov.bytes(s)",
     "local sum = 0 for i = 1, 1000 do sum = sum + s:byte(i) + b:u8(i) end local t = s:sub(5, 50)"},
    {"math", "i = 0", "i = i + 1 local v = math.floor(math.sqrt(i) + math.max(i, 3, 7) + math.abs(-i))"},
    {"utf8", "s = ('añb€'):rep(50)", "local n = utf8.len(s) for p, c in utf8.codes(s) do end local t = utf8.char(72, 228, 8364)"},
    {"big_heap_garbage", "keep = {} for i = 1, 150000 do keep[i] = {i, i} end", "local g = {1, 2, 3}"},
    {"print", "", "print('a line of the log')"},
    {"varargs", "local function f(...) return select('#', ...) + select(2, ...) end g = f",
     "local n = g(1, 2, 3, 4, 5) local t = table.pack(1, 2, 3) local a, b, c = table.unpack(t, 1, 3)"},
    {"string_functions", "s = ('Mixed Case Text '):rep(8)", "local u = s:upper() local l = s:lower() local r = s:rep(3) local v = s:reverse()"},
    {"recursion", "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end", "local v = fib(15)"},
    {"traversal", "t = {} for i = 1, 1000 do t[i] = i t['k' .. i] = i end",
     "local s = 0 for i, v in ipairs(t) do s = s + v end for k, v in pairs(t) do s = s + 1 end"},
    {"pack_unpack", "", "local s = string.pack('<i4i4z', 1, 2, 'name') local a, b, c = string.unpack('<i4i4z', s)"},
    {"random", "g = sov.random(7)", "local a = math.random(1, 6) + g:int(1, 6) + g:float()"},
    {"array_growth", "", "local t = {} for i = 1, 5000 do t[#t + 1] = i end"},
    {"collect_steps", "keep = {} for i = 1, 20000 do keep[i] = {i} end", "local g = {} collectgarbage('step')"},
    {"require", "", "local ok = pcall(require, 'missing')"},
    {"disc_file", "", "local bytes = sov.disc_file('DATA/FILE10.BIN')"},
    {"disc_files", "", "local list = sov.disc_files('DATA')"},
};

// Starts `script` untimed and times its frame hook; none, with the benchmark skipped, when it
// didn't start. The timing is paused on return.
std::unique_ptr<sov::mods::ModScripts> timed_frame(benchmark::State& state, const std::string& script) {
    // Writing main.lua, creating the sandbox and running the script's top level, setup included,
    // all happen off the clock.
    state.PauseTiming();
    auto scripts = mods_budget::start(script);
    if (!scripts) {
        // Skipping only marks the benchmark as failed, so the callers still have to return when
        // they get null.
        state.SkipWithError("the script didn't start");
        return nullptr;
    }
    // From here to the pause below, the frame hook alone is on the clock.
    state.ResumeTiming();
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    state.PauseTiming();
    return scripts;
}

// Runs the script's body once per frame hook, with a fresh sandbox for each iteration, so every
// run starts with nothing spent.
void honest(benchmark::State& state, const mod_honest::Script& script) {
    double used = 0;
    for (auto _ : state) {
        // The newline after the body keeps a line comment at its end from hiding the closing
        // "end)".
        auto scripts = timed_frame(state, std::string("sov.on('frame', function()\n") + script.body + "\nend)\n");
        if (!scripts) return;
        // A script that was stopped didn't finish its work, so its time and share would mean
        // nothing. The newest notice is given as the reason.
        if (scripts->stopped()) {
            state.SkipWithError(sov_native_notice_detail(sov_native_notice_count() - 1));
            return;
        }
        // The full budget in the unit work_left() counts in: ticks times instructions per tick,
        // then converted to work. The multiplication is done in 64 bits.
        const double budget = static_cast<double>(sov::mods::cost::instructions(
            std::int64_t{sov::mods::ModScripts::k_call_budget} * sov::mods::ModScripts::k_instructions_per_tick));
        // With a quarter of the budget left this is 1 - 0.25 = 0.75. Each iteration overwrites it,
        // so the counter shows the last run.
        used = 1 - static_cast<double>(scripts->work_left()) / budget;
        // The sandbox is torn down while the clock is still paused. The timer must run again
        // before the loop goes on, because the next pass begins by pausing it.
        scripts.reset();
        state.ResumeTiming();
    }
    state.counters["budget_used"] = used;
}

// The loop has no exit of its own, so the hook comes back only once something has ended it.
void whole_budget(benchmark::State& state, const Work& work) {
    for (auto _ : state) {
        auto scripts = timed_frame(state, std::string(work.setup) + "\nsov.on('frame', function() while true do " +
                                              work.body + " end end)\n");
        if (!scripts) return;
        const std::string reason = sov_native_notice_detail(sov_native_notice_count() - 1);
        // Only a run ended by the instruction budget counts. Another ending, such as a Lua error
        // in the body, would give a short time that looks like a fast case. The check depends on
        // the wording of the notice, so the two have to change together.
        if (reason.find("million instructions") == std::string::npos) {
            state.SkipWithError(reason.c_str());
            return;
        }
        scripts.reset();
        state.ResumeTiming();
    }
}

// The value is never read: initialising it registers the cases before main runs. The prefixes let
// a benchmark filter pick one group.
const bool k_registered = [] {
    for (const Work& work : k_work)
        benchmark::RegisterBenchmark((std::string("budget/") + work.name).c_str(), whole_budget, work)
            ->Unit(benchmark::kMillisecond);
    for (const mod_honest::Script& script : mod_honest::k_scripts)
        benchmark::RegisterBenchmark((std::string("honest/") + script.name).c_str(), honest, script)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
