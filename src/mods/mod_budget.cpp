// What one run of a mod's scripts may spend: the instruction budget, counted by Lua's count hook
// and charged for work done in C, and the game thread's processor time. Processor time rather than
// wall time, so that a debugger, a suspended machine or a loaded one never stops a mod; it is read
// only once the steady clock says the limit could have been reached, since one thread can't get
// more processor time than the time that passed.
#include <lua.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

#include "mods/mod_scripts.h"

namespace sov::mods {

const char ModScripts::k_budget_error_slot = 0;

namespace {

constexpr std::int64_t k_nanoseconds_per_second = 1000000000;
// Runs shorter than this never read the processor clock, which costs a system call; what the
// thread spent before it is left out of the count, so the limit errs towards the mod.
constexpr std::int64_t k_clock_start_delay = 50000000;

std::int64_t steady_now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t thread_time_now() {
#ifdef _WIN32
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& t) {
        return (std::int64_t{t.dwHighDateTime} << 32 | t.dwLowDateTime) * 100;  // 100 ns units
    };
    return ticks(kernel) + ticks(user);
#else
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0;
    return std::int64_t{now.tv_sec} * k_nanoseconds_per_second + now.tv_nsec;
#endif
}

// Lua's position of the innermost script function on the stack of `state` ("main.lua:3: "), as
// a library function's error has it. In the count hook that is the running function itself;
// below a C function, the line that called it.
void push_position(lua_State* state) {
    lua_Debug frame;
    for (int level = 0; lua_getstack(state, level, &frame); ++level) {
        lua_getinfo(state, "Sl", &frame);
        if (frame.currentline > 0) {
            lua_pushfstring(state, "%s:%d: ", frame.short_src, frame.currentline);
            return;
        }
    }
    lua_pushliteral(state, "");
}

}  // namespace

void ModScripts::begin_run(std::int32_t budget) {
    budget_ = budget;
    steps_ = 0;
    allocated_ = 0;
    time_limit_ = std::int64_t{budget} * k_nanoseconds_per_tick;
    time_start_ = -1;
    next_time_check_ = -1;
    spent_ = Spent::no;
    if (budget_error_kept_) {
        lua_pushboolean(state_, 0);
        lua_rawsetp(state_, LUA_REGISTRYINDEX, &k_budget_error_slot);
        budget_error_kept_ = false;
    }
    // The count goes on from one function of the run to the next: functions shorter than a tick
    // still add up to ticks.
    lua_sethook(state_, count_hook, LUA_MASKCOUNT, k_instructions_per_tick);
}

void ModScripts::raise_budget(lua_State* state) {
    ModScripts& self = of(state);
    raise_spent(state, self.spent_ == Spent::no ? Spent::instructions : self.spent_);
}

void ModScripts::raise_spent(lua_State* state, Spent reason) {
    // From here on the thread stops at its next instruction: the closing handlers the error
    // unwinds through run nothing, and each raises the error again. After the first report
    // that costs no new message, so a deep stack of handlers can't stall the game either.
    ModScripts& self = of(state);
    if (self.spent_ == Spent::no) self.spent_ = reason;
    self.budget_ = 0;
    lua_sethook(state, count_hook, LUA_MASKCOUNT, 1);
    if (self.budget_error_kept_) {
        lua_rawgetp(state, LUA_REGISTRYINDEX, &k_budget_error_slot);
        lua_error(state);
    }
    push_position(state);
    if (self.spent_ == Spent::time) {
        lua_pushfstring(state, "it ran for more than %d seconds at once",
                        static_cast<int>(self.time_limit_ / k_nanoseconds_per_second));
    } else {
        lua_pushfstring(state, "it ran for more than %d million instructions at once",
                        k_call_budget * k_instructions_per_tick / 1000000);
    }
    lua_concat(state, 2);
    lua_error(state);
    std::abort();  // lua_error does not return
}

void ModScripts::count_hook(lua_State* state, lua_Debug*) {
    ModScripts& self = of(state);
    if (self.budget_ <= 0) raise_budget(state);
    --self.budget_;
    self.check_time(state);
}

void ModScripts::check_time(lua_State* state) {
    const std::int64_t now = steady_now();
    if (next_time_check_ < 0) {
        next_time_check_ = now + k_clock_start_delay;
        return;
    }
    if (now < next_time_check_) return;
    const std::int64_t thread_time = thread_time_now();
    if (time_start_ < 0) {
        time_start_ = thread_time;
        next_time_check_ = now + time_limit_;
        return;
    }
    const std::int64_t used = thread_time - time_start_;
    if (used >= time_limit_) raise_spent(state, Spent::time);
    next_time_check_ = now + (time_limit_ - used);
}

std::int64_t ModScripts::instructions_left() const {
    if (spent_ != Spent::no || budget_ <= 0) return 0;
    return std::int64_t{budget_} * k_instructions_per_tick - steps_;
}

void ModScripts::spend(std::int64_t instructions) {
    const std::int64_t total = steps_ + instructions;
    const std::int64_t ticks = total / k_instructions_per_tick;
    steps_ = static_cast<std::int32_t>(total % k_instructions_per_tick);
    budget_ = ticks >= budget_ ? 0 : budget_ - static_cast<std::int32_t>(ticks);
}

void ModScripts::charge(lua_State* state, std::int64_t instructions) {
    if (instructions < 0) instructions = 0;
    const std::int64_t total = steps_ + instructions;
    const std::int64_t ticks = total / k_instructions_per_tick;
    steps_ = static_cast<std::int32_t>(total % k_instructions_per_tick);
    if (spent_ != Spent::no || ticks > budget_) {
        budget_ = 0;
        raise_budget(state);
    }
    budget_ -= static_cast<std::int32_t>(ticks);
}

}  // namespace sov::mods
