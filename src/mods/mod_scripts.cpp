#include "mods/mod_scripts.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "data/overlay_tables.h"
#include "mods/api/script_data.h"
#include "mods/mod_costs.h"
#include "mods/mod_edits.h"
#include "mods/mod_files_provider.h"
#include "mods/mod_log.h"
#include "mods/mod_script_bytes.h"
#include "mods/mod_script_paths.h"
#include "mods/mods_host.h"
#include "mods/script_api.h"
#include "ui/notices.h"

namespace sov::mods {

const char* const ModScripts::k_hook_names[7] = {"scene_enter", "battle_start", "battle_end",    "frame",
                                                 "game_start",  "file_load",    "artifact_award"};

namespace {

constexpr int k_memory_limit_mib = 32;

// The compiler's work on a piece can grow with all it has read before (a chain of `or` or of
// `elseif` is one list it walks at each link), so the pieces are small: the clock is read between
// them.
constexpr std::size_t k_compiled_piece = 1024;

struct Source {
    ModScripts* scripts;
    const char* bytes;
    std::size_t size;
    std::size_t read;
};

// Runs inside lua_load's protected call: a spent budget raised here is the load's error.
const char* next_piece(lua_State* state, void* data, std::size_t* size) {
    auto* source = static_cast<Source*>(data);
    *size = std::min(k_compiled_piece, source->size - source->read);
    if (*size == 0) return nullptr;
    source->scripts->charge(state, cost::times(*size, cost::k_compiled_byte));
    const char* piece = source->bytes + source->read;
    source->read += *size;
    return piece;
}

std::string type_text(lua_State* state, int index) { return luaL_typename(state, index); }

}  // namespace

ScriptBytes* test_script_bytes(lua_State* state, int index) {
    return static_cast<ScriptBytes*>(luaL_testudata(state, index, k_script_bytes_type));
}

ModScripts::ModScripts(std::string mod_id, std::filesystem::path folder)
    : mod_id_(std::move(mod_id)), folder_(std::move(folder)) {}

ModScripts::~ModScripts() {
    // Edits of a mod whose scripts are gone are never applied: their memory goes with the state.
    if (mod_edits().detach(mod_id_, *this)) mod_edits().clear(mod_id_);
    if (state_) lua_close(state_);
}

ModScripts& ModScripts::of(lua_State* state) { return **static_cast<ModScripts**>(lua_getextraspace(state)); }

// Allocation is work the instruction count doesn't see, and so is what the collector does with
// the blocks later: every block and every byte costs instructions, so a script that builds
// strings and tables over and over spends its budget on them.
void* ModScripts::allocate(void* user, void* block, std::size_t old_size, std::size_t new_size) {
    auto* self = static_cast<ModScripts*>(user);
    const std::size_t old = block ? old_size : 0;
    if (new_size == 0) {
        std::free(block);
        self->memory_used_ -= old;
        return nullptr;
    }
    if (new_size > old && self->memory_used_ - old + new_size > k_memory_limit) {
        // Lua answers a refusal with a full collection before it tries once more.
        self->spend(cost::times(self->memory_used_, cost::k_collected_byte));
        return nullptr;
    }
    void* grown = std::realloc(block, new_size);
    if (!grown) return nullptr;
    self->memory_used_ = self->memory_used_ - old + new_size;
    if (new_size > old) {
        // A new block's old size is the kind of object Lua makes, or 0 for a plain block.
        const std::int64_t made = block                     ? 0
                                  : old_size == LUA_TSTRING ? cost::k_string
                                  : old_size > LUA_TSTRING  ? cost::k_object
                                                            : cost::k_block;
        self->spend(made + cost::times(new_size - old, cost::k_allocated_byte));
    }
    return grown;
}

int ModScripts::compile(lua_State* state, const char* source, std::size_t size, const char* chunk_name) {
    Source reader{this, source, size, 0};
    return lua_load(state, next_piece, &reader, chunk_name, "t");
}

int ModScripts::traceback(lua_State* state) {
    ModScripts& self = of(state);
    if (self.budget_error_kept_) return 1;
    const char* message = lua_tostring(state, 1);
    if (!message) message = luaL_tolstring(state, 1, nullptr);
    luaL_traceback(state, state, message, 1);
    if (self.budget_spent()) {
        lua_pushvalue(state, -1);
        lua_rawsetp(state, LUA_REGISTRYINDEX, &k_budget_error_slot);
        self.budget_error_kept_ = true;
    }
    return 1;
}

std::unique_ptr<ModScripts> ModScripts::start(const std::string& mod_id, const std::filesystem::path& folder,
                                              const std::vector<std::string>& scripts, const std::string& game,
                                              bool seeded, std::string& error, const Limits& limits) {
    std::unique_ptr<ModScripts> self(new ModScripts(mod_id, folder));
    self->game_ = game;
    self->seeded_ = seeded;
    self->nanoseconds_per_tick_ = limits.nanoseconds_per_tick;
    self->state_ = lua_newstate(allocate, self.get());
    if (!self->state_) {
        error = "Lua couldn't start";
        return nullptr;
    }
    *static_cast<ModScripts**>(lua_getextraspace(self->state_)) = self.get();
    mod_edits().attach(mod_id, *self);
    self->open_sandbox();
    // One limit of processor time for all the start-up runs: a script listed many times, or many
    // scripts, would otherwise hold the start-up for as many limits.
    self->starting_ = true;
    self->startup_clock_ = thread_clock();
    for (const std::string& script : scripts) {
        if (!self->run_script(script, error)) return nullptr;
    }
    self->starting_ = false;
    return self;
}

void ModScripts::open_sandbox() {
    lua_State* L = state_;
    open_sandbox_libraries(L);
    lua_createtable(L, SOV_MOD_HOOK_COUNT, 0);
    for (int i = 1; i <= SOV_MOD_HOOK_COUNT; ++i) {
        lua_newtable(L);
        lua_rawseti(L, -2, i);
    }
    lua_setfield(L, LUA_REGISTRYINDEX, k_hooks_key);
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, k_modules_key);
    lua_pushboolean(L, 0);  // the slot exists from the start: keeping the error allocates nothing
    lua_rawsetp(L, LUA_REGISTRYINDEX, &k_budget_error_slot);
    open_script_data(L, sov_game_from_serial(game_.c_str()) == SOV_GAME_JP ? SOV_GAME_JP : SOV_GAME_US);
    open_script_api(L);
    lua_sethook(L, count_hook, LUA_MASKCOUNT, k_instructions_per_tick);
}

bool ModScripts::call(int arguments, int results, std::string& error) {
    lua_State* L = state_;
    const int base = lua_gettop(L) - arguments;
    lua_pushcfunction(L, traceback);
    lua_insert(L, base);
    const int status = lua_pcall(L, arguments, results, base);
    lua_remove(L, base);
    if (status == LUA_OK && !settle_run()) {
        // What it did since its last charge, inside single instructions, is more than its budget.
        lua_pop(L, results);
        error = budget_text();
        return false;
    }
    if (status == LUA_OK && over_time()) {
        // Past the limit in its last stretch, which no count hook followed.
        lua_pop(L, results);
        error = time_text();
        return false;
    }
    if (status == LUA_OK) return true;
    if (status == LUA_ERRMEM) {
        error = "it used more than its " + std::to_string(k_memory_limit_mib) + " MB of memory";
    } else {
        const char* text = lua_tostring(L, -1);
        error = text ? text : "it raised an error that isn't text";
    }
    lua_pop(L, 1);
    return false;
}

bool ModScripts::run_script(const std::string& path, std::string& error) {
    std::string bytes;
    if (!mod_path_inside(folder_, path) || !mod_files_provider().read(folder_ / path, bytes)) {
        error = "its script " + path + " can't be read";
        return false;
    }
    const std::string chunk_name = "@" + path;
    begin_run(k_call_budget, startup_clock_);
    if (compile(state_, bytes.data(), bytes.size(), chunk_name.c_str()) != LUA_OK) {
        const char* text = lua_tostring(state_, -1);
        error = text ? text : "its script " + path + " doesn't load";
        // Stopped while compiling, where no line of the script runs yet: the script is the place.
        if (budget_spent()) error = path + ": " + error;
        lua_pop(state_, 1);
        end_run();
        return false;
    }
    const bool ran = call(0, 0, error);
    end_run();
    return ran;
}

void ModScripts::stop(const std::string& reason) {
    stopped_ = true;
    mod_edits().clear(mod_id_);
    write_mod_log("[sov-native] mods: " + mod_id_ + " stopped: ", reason);
    sov_native_notice_post(SOV_NOTICE_MOD_STOPPED, mod_id_.c_str(), reason.c_str());
}

template <typename Push, typename Take>
void ModScripts::each(int hook, bool game_state, std::int32_t budget, int results, Push push, Take take) {
    if (stopped_) return;
    lua_State* L = state_;
    in_hook_ = game_state;
    lua_getfield(L, LUA_REGISTRYINDEX, k_hooks_key);
    lua_rawgeti(L, -1, hook + 1);
    const lua_Unsigned count = lua_rawlen(L, -1);
    // One budget for the whole occurrence: registering a function many times buys nothing.
    if (count > 0) begin_run(budget);
    for (lua_Unsigned i = 1; i <= count && !stopped_; ++i) {
        spend(cost::k_hook_call);
        lua_rawgeti(L, -1, static_cast<lua_Integer>(i));
        const int arguments = push();
        std::string error;
        bool ok = call(arguments, results, error);
        if (ok) {
            ok = take(error);
            lua_pop(L, results);
        }
        if (!ok) stop(std::string(k_hook_names[hook]) + ": " + error);
    }
    if (count > 0) end_run();
    lua_pop(L, 2);
    in_hook_ = false;
}

void ModScripts::hook(int hook, int argument) {
    if (hook < SOV_MOD_HOOK_SCENE_ENTER || hook > SOV_MOD_HOOK_FRAME) return;
    if (hook == SOV_MOD_HOOK_SCENE_ENTER) scene_ = argument;
    each(hook, true, k_call_budget, 0,
         [&] {
             if (hook != SOV_MOD_HOOK_SCENE_ENTER) return 0;
             lua_pushinteger(state_, argument);
             return 1;
         },
         [](std::string&) { return true; });
}

void ModScripts::game_start(std::optional<std::uint32_t> seed) {
    planning_ = true;
    each(SOV_MOD_HOOK_GAME_START, false, k_game_start_budget, 0,
         [&] {
             if (seed && seeded_) {
                 lua_pushinteger(state_, *seed);
             } else {
                 lua_pushnil(state_);
             }
             return 1;
         },
         [](std::string&) { return true; });
    planning_ = false;
}

namespace {

// Runs a file_load hook inside the protected call, so that making the path and the bytes into
// Lua strings counts against the mod's memory like everything else it does.
int file_load_call(lua_State* state) {
    const auto* path = static_cast<const char*>(lua_touserdata(state, 2));
    const auto* data = static_cast<const char*>(lua_touserdata(state, 3));
    const auto size = static_cast<std::size_t>(lua_tointeger(state, 4));
    lua_settop(state, 1);
    lua_pushstring(state, path);
    lua_pushlstring(state, data, size);
    lua_call(state, 2, 1);
    return 1;
}

}  // namespace

bool ModScripts::file_load(const char* path, std::uint8_t* data, std::size_t size) {
    bool changed = false;
    const std::string name = path;
    each(SOV_MOD_HOOK_FILE_LOAD, false, k_call_budget, 1,
         [&] {
             lua_pushcfunction(state_, file_load_call);
             lua_insert(state_, -2);
             lua_pushlightuserdata(state_, const_cast<char*>(path));
             lua_pushlightuserdata(state_, data);
             lua_pushinteger(state_, static_cast<lua_Integer>(size));
             return 4;
         },
         [&](std::string& error) {
             const std::uint8_t* bytes = nullptr;
             std::size_t length = 0;
             if (lua_isnil(state_, -1)) return true;
             if (lua_type(state_, -1) == LUA_TSTRING) {
                 bytes = reinterpret_cast<const std::uint8_t*>(lua_tolstring(state_, -1, &length));
             } else if (ScriptBytes* buffer = test_script_bytes(state_, -1)) {
                 bytes = buffer->data();
                 length = buffer->size;
             } else {
                 error = "it returned a " + type_text(state_, -1) + " for " + name + ", not bytes or nil";
                 return false;
             }
             if (length != size) {
                 error = "it returned " + std::to_string(length) + " bytes for " + name + ", which has " +
                         std::to_string(size) + "; a file has to keep its length";
                 return false;
             }
             if (size != 0 && std::memcmp(data, bytes, size) != 0) {
                 std::memcpy(data, bytes, size);
                 changed = true;
             }
             return true;
         });
    return changed;
}

int ModScripts::value(int hook, int value, int lowest, int highest) {
    if (hook < 0 || hook >= SOV_MOD_HOOK_COUNT) return value;
    each(hook, true, k_call_budget, 1,
         [&] {
             lua_pushinteger(state_, value);
             return 1;
         },
         [&](std::string& error) {
             if (lua_isnil(state_, -1)) return true;
             if (lua_isinteger(state_, -1)) {
                 const lua_Integer answer = lua_tointeger(state_, -1);
                 if (answer >= lowest && answer <= highest) {
                     value = static_cast<int>(answer);
                     return true;
                 }
                 error = "it returned " + std::to_string(answer);
             } else {
                 error = "it returned a " + type_text(state_, -1);
             }
             error += ", and the answer has to be a whole number from " + std::to_string(lowest) + " to " +
                      std::to_string(highest) + ", or nil";
             return false;
         });
    return value;
}

bool ModScripts::wants(int hook) {
    if (stopped_ || hook < 0 || hook >= SOV_MOD_HOOK_COUNT) return false;
    lua_getfield(state_, LUA_REGISTRYINDEX, k_hooks_key);
    lua_rawgeti(state_, -1, hook + 1);
    const bool any = lua_rawlen(state_, -1) > 0;
    lua_pop(state_, 2);
    return any;
}

bool ModScripts::apply_edits(const char* path, std::uint8_t* data, std::size_t size) {
    if (size < 1 || stopped_) return false;
    std::string error;
    const int result = mod_edits().apply(mod_id_, path, data, size, error);
    if (result < 0) {
        stop("edit: " + error);
        return false;
    }
    return result > 0;
}

}  // namespace sov::mods
