// What one run of a mod's scripts may spend: the instruction budget, counted by Lua's count hook
// and charged for work done in C and inside single instructions (which the patched Lua counts),
// and the game thread's processor time, which the start-up runs of a mod share. Processor time rather than
// wall time, so that a debugger, a suspended machine or a loaded one never stops a mod. The thread's
// clock is read when a run starts; later it is read only once the steady clock says the limit could
// have been reached, since one thread can't get more processor time than the time that passed.
//
// The count hook sees the time only every thousand instructions, and a thousand single
// instructions that each compare or convert a very long string take minutes. So where the system
// has timers on a thread's processor clock, one goes off when the run's limit is reached and has
// the running Lua thread stop at its very next instruction.
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef __linux__
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#endif

#include "mods/mod_costs.h"
#include "mods/mod_scripts.h"

namespace sov::mods {

const char ModScripts::k_budget_error_slot = 0;

namespace {

constexpr std::int64_t k_nanoseconds_per_second = 1000000000;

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

#ifdef __linux__
// One timer per thread that runs mods, on that thread's processor clock, signalling that thread.
// The signal handler only arms the count hook of the Lua thread the run is in: that is what
// lua_sethook is made to be called from a signal for. A forked child has none of its parent's
// timers: it makes its own.
std::atomic<int> g_forks{0};

struct Alarm {
    timer_t timer{};
    int forks = -1;  // g_forks when the timer was made
    bool ready = false;
    ~Alarm() {
        if (ready && forks == g_forks.load()) timer_delete(timer);
    }
};

thread_local Alarm t_alarm;
thread_local std::atomic<lua_State*> t_alarm_thread{nullptr};
thread_local volatile sig_atomic_t t_alarm_rang = 0;
thread_local bool t_alarm_armed = false;
thread_local std::int64_t t_alarm_deadline = 0;  // the thread's processor time it goes off at
thread_local int t_series = 0;                    // series of runs open
lua_Hook g_alarm_hook = nullptr;

int alarm_signal() { return SIGRTMIN + 7; }

void on_alarm(int) {
    t_alarm_rang = 1;
    lua_State* thread = t_alarm_thread.load(std::memory_order_relaxed);
    if (thread) lua_sethook(thread, g_alarm_hook, LUA_MASKCOUNT, 1);
}

bool handler_installed() {
    static const bool installed = [] {
        struct sigaction current {};
        if (sigaction(alarm_signal(), nullptr, &current) != 0) return false;
        if (current.sa_handler != SIG_DFL && current.sa_handler != on_alarm) return false;  // someone else's
        struct sigaction action {};
        action.sa_handler = on_alarm;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1); });
        return sigaction(alarm_signal(), &action, nullptr) == 0;
    }();
    return installed;
}

bool alarm_ready() {
    const int forks = g_forks.load(std::memory_order_relaxed);
    if (t_alarm.forks == forks) return t_alarm.ready;
    t_alarm.forks = forks;
    t_alarm_armed = false;
    t_alarm.ready = false;
    if (!handler_installed()) return false;
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = alarm_signal();
    event._sigev_un._tid = static_cast<pid_t>(syscall(SYS_gettid));
    t_alarm.ready = timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &t_alarm.timer) == 0;
    return t_alarm.ready;
}

// Sets the alarm to go off when the thread's processor time reaches `deadline`, or, for 0, off.
void set_alarm(std::int64_t deadline) {
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(deadline / k_nanoseconds_per_second);
    when.it_value.tv_nsec = static_cast<long>(deadline % k_nanoseconds_per_second);
    timer_settime(t_alarm.timer, TIMER_ABSTIME, &when, nullptr);
    t_alarm_armed = deadline != 0;
    t_alarm_deadline = deadline;
}

// A run's deadline: a series leaves the alarm set for an earlier run's deadline when that comes
// first, so it may go off early; the count hook then sets it again for the running one.
void alarm_for(std::int64_t deadline) {
    if (t_alarm_rang) t_alarm_armed = false;  // it went off, and is off
    t_alarm_rang = 0;
    if (!t_alarm_armed || t_alarm_deadline > deadline) set_alarm(deadline);
}
#endif

}  // namespace

ModScripts::Series::Series() {
#ifdef __linux__
    ++t_series;
#endif
}

ModScripts::Series::~Series() {
#ifdef __linux__
    if (--t_series == 0 && t_alarm_armed) set_alarm(0);
#endif
}

namespace {

constexpr std::int64_t k_work_per_tick = cost::instructions(ModScripts::k_instructions_per_tick);

// The patched Lua counts, per thread, the work single instructions do that its count doesn't see;
// these are its charges, and past a tick's worth it calls the count hook at the next instruction.
void count_vm_work() {
    thread_local bool counting = false;
    if (counting) return;
    counting = true;
    const std::pair<int, std::int64_t> costs[] = {
        {LUA_WORKEQBYTES, cost::k_equal_byte},     {LUA_WORKLTBYTES, cost::k_ordered_byte},
        {LUA_WORKLTSEGMENTS, cost::k_ordered_piece}, {LUA_WORKHASHBYTES, cost::k_hashed_byte},
        {LUA_WORKNUMBYTES, cost::k_converted_byte}, {LUA_WORKSLOTS, cost::k_skipped_slot},
        {LUA_WORKREHASH, cost::k_rehashed_slot},    {LUA_WORKREHASHNODES, cost::k_rehashed_node},
        {LUA_WORKVALUES, cost::k_moved_value},
        {LUA_WORKLINKS, cost::k_chain_link},
    };
    for (const auto& [kind, charge] : costs) lua_setworkcost(kind, charge);
    lua_setworkstep(k_work_per_tick);
}

const char* budget_format() { return "it ran for more than %d million instructions at once"; }

int budget_millions() { return ModScripts::k_call_budget * ModScripts::k_instructions_per_tick / 1000000; }

}  // namespace

std::int64_t ModScripts::vm_work() { return lua_takework(nullptr); }

std::int64_t ModScripts::thread_clock() { return thread_time_now(); }

void ModScripts::begin_run(std::int32_t budget, std::optional<std::int64_t> clock_start) {
    count_vm_work();
    vm_work();  // what ran between runs is no run's
    budget_ = budget;
    steps_ = 0;
    time_limit_ = std::int64_t{budget} * nanoseconds_per_tick_;
    spent_ = Spent::no;
    if (budget_error_kept_) {
        lua_pushboolean(state_, 0);
        lua_rawsetp(state_, LUA_REGISTRYINDEX, &k_budget_error_slot);
        budget_error_kept_ = false;
    }
    // The count goes on from one function of the run to the next: functions shorter than a tick
    // still add up to ticks.
    lua_sethook(state_, count_hook, LUA_MASKCOUNT, k_instructions_per_tick);
    running_ = state_;
    const std::int64_t now = thread_time_now();
    time_start_ = clock_start.value_or(now);
    next_time_check_ = steady_now() + (time_limit_ - (now - time_start_));
#ifdef __linux__
    alarm_set_ = alarm_ready();
    if (alarm_set_) {
        g_alarm_hook = count_hook;
        t_alarm_thread.store(state_, std::memory_order_relaxed);
        alarm_for(time_start_ + time_limit_);
    }
#endif
}

void ModScripts::end_run() {
#ifdef __linux__
    if (alarm_set_) {
        t_alarm_thread.store(nullptr, std::memory_order_relaxed);
        if (t_series == 0) set_alarm(0);
        alarm_set_ = false;
    }
#endif
    running_ = nullptr;
}

lua_State* ModScripts::enter(lua_State* thread) {
    lua_State* previous = running_;
    running_ = thread;
    if (!thread) return previous;
    bool early = spent_ != Spent::no;
#ifdef __linux__
    if (alarm_set_) {
        t_alarm_thread.store(thread, std::memory_order_relaxed);
        early = early || t_alarm_rang;
    }
#endif
    // A thread keeps the period it last ran with, also from an earlier run.
    const int period = early ? 1 : k_instructions_per_tick;
    if (lua_gethookcount(thread) != period) lua_sethook(thread, count_hook, LUA_MASKCOUNT, period);
    return previous;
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
        lua_pushfstring(state, self.time_format(), self.time_limit_seconds());
    } else {
        lua_pushfstring(state, budget_format(), budget_millions());
    }
    lua_concat(state, 2);
    lua_error(state);
    std::abort();  // lua_error does not return
}

int ModScripts::time_limit_seconds() const { return static_cast<int>(time_limit_ / k_nanoseconds_per_second); }

const char* ModScripts::time_format() const {
    return starting_ ? "its scripts ran for more than %d seconds at start-up" : "it ran for more than %d seconds at once";
}

std::string ModScripts::time_text() const {
    char text[96];
    std::snprintf(text, sizeof text, time_format(), time_limit_seconds());
    return text;
}

std::string ModScripts::budget_text() {
    char text[96];
    std::snprintf(text, sizeof text, budget_format(), budget_millions());
    return text;
}

void ModScripts::count_hook(lua_State* state, lua_Debug*) {
    ModScripts& self = of(state);
    if (lua_gethookcount(state) != k_instructions_per_tick) {
        // Armed early: by a spent budget, the allocator or the alarm. What the thread ran since
        // its last tick is not counted; what armed it was charged, or is the limit itself.
        int skipped = 0;
        self.spend(lua_takework(&skipped));
        if (self.budget_ <= 0 || self.spent_ != Spent::no) raise_budget(state);
        self.check_time(state, true);
#ifdef __linux__
        if (self.alarm_set_ && t_alarm_rang) alarm_for(self.time_start_ + self.time_limit_);
#endif
        self.enter(state);
        return;
    }
    if (self.budget_ <= 0) raise_budget(state);
    int skipped = 0;
    const std::int64_t work = lua_takework(&skipped);
    if (work == 0 && skipped == 0) {
        self.instructions_ += k_instructions_per_tick;
        --self.budget_;
        self.check_time(state);
        return;
    }
    // Work inside single instructions called the hook early: the tick pays for the instructions
    // that ran and for that work.
    const int ran = std::max(0, k_instructions_per_tick - skipped);
    self.instructions_ += ran;
    self.charge(state, cost::sum(cost::instructions(ran), work));
}

void ModScripts::check_time(lua_State* state, bool read_clock) {
    if (!read_clock && steady_now() < next_time_check_) return;
    const std::int64_t used = thread_time_now() - time_start_;
    if (used >= time_limit_) raise_spent(state, Spent::time);
    next_time_check_ = steady_now() + (time_limit_ - used);
}

bool ModScripts::over_time() {
    if (steady_now() < next_time_check_) return false;
    const std::int64_t used = thread_time_now() - time_start_;
    next_time_check_ = steady_now() + (time_limit_ - used);
    return used >= time_limit_;
}

std::int64_t ModScripts::work_left() const {
    if (spent_ != Spent::no || budget_ <= 0) return 0;
    return std::int64_t{budget_} * k_work_per_tick - steps_;
}

std::int64_t ModScripts::take(std::int64_t work) {
    if (work < 0) work = 0;
    const std::int64_t ticks = work / k_work_per_tick + (steps_ + work % k_work_per_tick) / k_work_per_tick;
    steps_ = static_cast<std::int32_t>((steps_ + work % k_work_per_tick) % k_work_per_tick);
    return ticks;
}

void ModScripts::spend(std::int64_t work) {
    const std::int64_t ticks = take(work);
    budget_ = ticks >= budget_ ? 0 : budget_ - static_cast<std::int32_t>(ticks);
    // Past the budget, the thread stops at its next instruction rather than at its next tick.
    if (budget_ <= 0 && running_ && lua_gethookcount(running_) != 1)
        lua_sethook(running_, count_hook, LUA_MASKCOUNT, 1);
}

void ModScripts::charge(lua_State* state, std::int64_t work) {
    const std::int64_t ticks = take(cost::sum(work, vm_work()));
    if (spent_ != Spent::no || ticks > budget_) {
        budget_ = 0;
        raise_budget(state);
    }
    budget_ -= static_cast<std::int32_t>(ticks);
    if (ticks > 0) check_time(state);
}

bool ModScripts::pay(std::int64_t work) {
    const std::int64_t ticks = take(cost::sum(work, vm_work()));
    if (spent_ != Spent::no) return false;
    if (ticks > budget_) {
        budget_ = 0;
        spent_ = Spent::instructions;
        return false;
    }
    budget_ -= static_cast<std::int32_t>(ticks);
    if (ticks > 0 && over_time()) {
        spent_ = Spent::time;
        return false;
    }
    return true;
}

bool ModScripts::reserve(std::size_t bytes) {
    if (bytes > k_memory_limit - std::min(memory_used_, k_memory_limit)) return false;
    memory_used_ += bytes;
    return true;
}

void ModScripts::release(std::size_t bytes) { memory_used_ -= std::min(bytes, memory_used_); }

bool ModScripts::keep(std::size_t bytes) { return reserve(bytes); }

void ModScripts::give_back(std::size_t bytes) { release(bytes); }

bool ModScripts::settle_run() {
    const std::int64_t ticks = take(vm_work());
    if (ticks > budget_) {
        budget_ = 0;
        return false;
    }
    budget_ -= static_cast<std::int32_t>(ticks);
    return true;
}

}  // namespace sov::mods
