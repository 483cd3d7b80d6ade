#pragma once
// The Lua 5.4 state of one scripted mod: a sandbox without file, process, debug or loading access,
// capped at 32 MiB, with the hooks the mod's scripts registered. Each run (a script's start-up, or
// one occurrence of a hook, which all the functions the mod registered for it share) gets an
// instruction budget and a limit on the game thread's processor time. A mod that fails a run is
// stopped until the program ends.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mods/mod_edits.h"

struct lua_State;
struct lua_Debug;

namespace sov::mods {

class ModScripts final : private ModEdits::Account {
public:
    static constexpr std::size_t k_memory_limit = 32u * 1024 * 1024;
    static constexpr std::int32_t k_call_budget = 10000;         // ticks of 1000 instructions
    static constexpr std::int32_t k_game_start_budget = 1000000;
    static constexpr int k_instructions_per_tick = 1000;
    /// Processor time a run may take per tick of its budget: 5 seconds for 10,000 ticks, 500 for
    /// game_start. Everything a run does in bulk, and what single instructions do that the count
    /// doesn't see, is charged to its instructions at the time it was measured to take, within a
    /// factor of two, so any work spends the whole budget in two seconds at most
    /// (docs/mod-script-limits.md has the numbers). The limit is the backstop for work no charge
    /// follows: compiling a source whose compiler's work grows faster than its bytes.
    static constexpr std::int64_t k_nanoseconds_per_tick = 500000;

    /// The processor time the runs may take, which only the program sets: the game always takes
    /// the default. The tests of what the budget charges set it far away, so that on a machine
    /// too busy for the time to follow the work, the budget still stops a run first.
    struct Limits {
        std::int64_t nanoseconds_per_tick = k_nanoseconds_per_tick;
    };

    /// Creates the state and runs the scripts (paths relative to `folder`) in order; none and
    /// `error` when the state can't be made or a script fails. All the start-up runs together may
    /// take the processor time of one run (each has a budget of its own).
    static std::unique_ptr<ModScripts> start(const std::string& mod_id, const std::filesystem::path& folder,
                                             const std::vector<std::string>& scripts, const std::string& game,
                                             bool seeded, std::string& error, const Limits& limits);
    static std::unique_ptr<ModScripts> start(const std::string& mod_id, const std::filesystem::path& folder,
                                             const std::vector<std::string>& scripts, const std::string& game,
                                             bool seeded, std::string& error) {
        return start(mod_id, folder, scripts, game, seeded, error, Limits{});
    }
    ~ModScripts();
    ModScripts(const ModScripts&) = delete;
    ModScripts& operator=(const ModScripts&) = delete;

    /// While one lives, the runs the game makes one after the other (a hook for every mod) share
    /// the setting of the processor-clock alarm, which costs a system call.
    class Series {
    public:
        Series();
        ~Series();
        Series(const Series&) = delete;
        Series& operator=(const Series&) = delete;
    };

    /// Runs the scene-enter, battle-start, battle-end or frame hooks; other hooks do nothing.
    void hook(int hook, int argument);
    /// Runs the game_start hooks, handing them the seed when the mod asks for one.
    void game_start(std::optional<std::uint32_t> seed);
    /// Applies this mod's planned byte edits to a disc file just read; true when bytes changed.
    bool apply_edits(const char* path, std::uint8_t* data, std::size_t size);
    /// Runs the file_load hooks over a disc file just read; true when a hook changed its bytes.
    bool file_load(const char* path, std::uint8_t* data, std::size_t size);
    /// Runs a hook that answers a whole number from `lowest` to `highest`; nil keeps `value`.
    int value(int hook, int value, int lowest, int highest);
    /// The mod runs and has a function registered for `hook`.
    bool wants(int hook);
    bool stopped() const { return stopped_; }

    const std::string& mod_id() const { return mod_id_; }
    const std::string& game() const { return game_; }
    const std::filesystem::path& folder() const { return folder_; }
    bool seeded() const { return seeded_; }
    bool in_hook() const { return in_hook_; }
    bool planning() const { return planning_; }
    int scene() const { return scene_; }
    lua_State* state() const { return state_; }

    /// The mod whose state (or coroutine of it) `state` is.
    static ModScripts& of(lua_State* state);
    /// Work (in the picoseconds of mod_costs.h) the current run may still pay for.
    std::int64_t work_left() const;
    /// Instructions of the virtual machine the count hook has counted in the state's life, in
    /// steps of its period: what the benchmarks take from the budget spent to see the charges.
    std::int64_t instructions_counted() const { return instructions_; }
    /// Pays for work done outside the virtual machine; raises the budget error when it can't be
    /// paid, and from then on for the rest of the run. Reads the clock whenever the count it
    /// keeps passes a tick, as the count hook does.
    void charge(lua_State* state, std::int64_t work);
    /// Pays as charge does but raises nothing, for work in C that must free what it holds first:
    /// false once the budget or the time is spent, and raise_budget then raises the error.
    bool pay(std::int64_t work);
    /// Counts `bytes` of native memory, held for a script's call, in the state's memory; false
    /// when they would take it past the limit. release gives them back.
    bool reserve(std::size_t bytes);
    void release(std::size_t bytes);
    /// Bytes of the mod's memory in use: the state's, and the native memory counted with it.
    std::size_t memory_used() const { return memory_used_; }
    /// The collector's mode as the script last set it (incremental at first).
    bool generational_collector() const { return generational_; }
    void set_generational_collector(bool on) { generational_ = on; }
    /// Raises the time error once the run has had more processor time than its limit; with
    /// `read_clock` it reads the thread's clock whatever the steady clock says.
    void check_time(lua_State* state, bool read_clock = false);
    /// Marks `thread` (the state or one of its coroutines) as the one running from now on, so
    /// that a spent budget or the time limit stops it at its next instruction; returns the one
    /// that ran before.
    lua_State* enter(lua_State* thread);
    /// The budget or the time of the current run is spent: every catcher re-raises its error.
    bool budget_spent() const { return spent_ != Spent::no; }
    /// Marks the budget spent (unless the time already is) and raises the error in `state`, whose
    /// count hook from then on stops it at every instruction.
    [[noreturn]] static void raise_budget(lua_State* state);

    /// Compiles `size` bytes of source as a text chunk called `chunk_name` into a function on the
    /// stack of `state`, handing the compiler a piece at a time, each paid for by its bytes before
    /// it is read: the budget and the time limit of the run cover compiling. The status of
    /// lua_load, whose error is on the stack (the budget's, when that stopped it).
    int compile(lua_State* state, const char* source, std::size_t size, const char* chunk_name);

    /// The script interface's names: "sov.api", the sov functions, the data tables, the hooks.
    static std::vector<std::string> api_surface();

    static const char* const k_hook_names[7];
    static constexpr const char* k_hooks_key = "sov-native hooks";
    static constexpr const char* k_modules_key = "sov-native modules";
    /// Registry slot (its address is the key) of the spent budget's error as the run first reported it.
    static const char k_budget_error_slot;

private:
    ModScripts(std::string mod_id, std::filesystem::path folder);

    enum class Spent : std::uint8_t { no, instructions, time };

    static void* allocate(void* user, void* block, std::size_t old_size, std::size_t new_size);
    static void count_hook(lua_State* state, lua_Debug* debug);
    [[noreturn]] static void raise_spent(lua_State* state, Spent reason);
    /// Starts a run with `budget` ticks and the processor time they allow, counted from the
    /// thread's processor time `clock_start` (none: now).
    void begin_run(std::int32_t budget, std::optional<std::int64_t> clock_start = std::nullopt);
    /// Ends the run: the alarm is off and no thread runs.
    void end_run();
    /// The run has had more processor time than its limit.
    bool over_time();
    int time_limit_seconds() const;
    /// The stop texts of a run past its processor time and past its budget.
    const char* time_format() const;
    std::string time_text() const;
    static std::string budget_text();
    /// Pays for the work the virtual machine counted since the run's last charge, at its end:
    /// false when the budget can't pay for it.
    bool settle_run();
    /// Takes the work the virtual machine counted inside single instructions since it was last
    /// taken (the patched Lua's count, at the charges of mod_costs.h).
    static std::int64_t vm_work();
    /// The game thread's processor time, in nanoseconds.
    static std::int64_t thread_clock();
    // What sov.edit keeps in the store of edits counts against the mod's memory.
    bool keep(std::size_t bytes) override;
    void give_back(std::size_t bytes) override;
    /// Turns `work` into whole ticks, keeping the rest for the next charge.
    std::int64_t take(std::int64_t work);
    /// Takes `work` from the budget without raising: once it overdraws it, the running thread
    /// stops at its next instruction.
    void spend(std::int64_t work);
    /// Message handler of every call: the error as text, then the stack traceback.
    static int traceback(lua_State* state);
    void open_sandbox();
    bool call(int arguments, int results, std::string& error);
    bool run_script(const std::string& path, std::string& error);
    void stop(const std::string& reason);
    template <typename Push, typename Take>
    void each(int hook, bool game_state, std::int32_t budget, int results, Push push, Take take);

    std::string mod_id_;
    std::filesystem::path folder_;
    std::string game_;
    bool seeded_ = false;
    lua_State* state_ = nullptr;
    std::size_t memory_used_ = 0;
    std::int32_t budget_ = 0;
    std::int32_t steps_ = 0;            // work charged but not yet a whole tick
    std::int64_t instructions_ = 0;     // instructions the count hook counted
    std::int64_t time_limit_ = 0;       // nanoseconds of processor time the run may take
    std::int64_t time_start_ = 0;       // the thread's processor time when the run started
    std::int64_t next_time_check_ = 0;  // steady-clock time before which the limit can't be reached
    std::int64_t nanoseconds_per_tick_ = k_nanoseconds_per_tick;
    bool starting_ = false;             // the start-up runs, which share one processor-time limit
    std::int64_t startup_clock_ = 0;    // the thread's processor time when the start-up began
    lua_State* running_ = nullptr;      // the thread of the state the run is in, none between runs
    bool alarm_set_ = false;            // the processor-clock alarm watches this run
    Spent spent_ = Spent::no;
    bool budget_error_kept_ = false;    // the spent budget's first report is in the registry
    bool stopped_ = false;
    bool generational_ = false;
    bool in_hook_ = false;
    bool planning_ = false;
    int scene_ = -1;
};

/// Builds the sandbox's standard libraries: base, string, table, math, utf8 and coroutine, with
/// loading, dumping and finalizers taken away and every C-side loop charged to the budget.
void open_sandbox_libraries(lua_State* state);

}  // namespace sov::mods
