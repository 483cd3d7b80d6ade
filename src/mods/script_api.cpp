/*
 * Builds the functions that a mod's Lua script reaches through the table sov. open_script_api
 * installs them from one table, most of them wrapped in api_call, which charges the mod for the
 * call and then runs the function through call_native. The functions find their mod with
 * ModScripts::of, check their arguments and pass the work to the field, disc, option, seed or edit
 * code. Lua errors jump past C++ destructors, so strings, lists and buffers are released before an
 * error is raised or the work that may raise is put inside lua_pcall.
 */
#include "mods/script_api.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_disc_root.h"
#include "cd/cd_mod_disc.h"
#include "mods/api/script_data.h"
#include "mods/api/script_data_lua.h"
#include "mods/mod_costs.h"
#include "mods/mod_edits.h"
#include "mods/mod_field_services.h"
#include "mods/mod_files_provider.h"
#include "mods/mod_script_bytes.h"
#include "mods/mod_scripts.h"
#include "mods/mod_seed.h"
#include "mods/mods_host.h"
#include "mods/switches.h"

namespace sov::mods {

namespace {

// The largest std::int32_t, which keeps the cast in amount exact.
constexpr lua_Integer k_amount_max = 2147483647;
constexpr std::size_t k_disc_path_max = 255;

// Disc paths as the disc names them: plain parts of letters, digits, '.', '_' and '-'.
bool valid_disc_path(const char* path, std::size_t size, bool allow_root) {
    // Only disc_files lets the empty path through, as the disc's root. The tests below index the
    // first and last character, so they need a size above 0.
    if (size == 0) return allow_root;
    if (size > k_disc_path_max || path[0] == '/' || path[size - 1] == '/') return false;
    std::size_t start = 0;
    // The loop runs one step past the last character and treats the end like a slash, so the last
    // part is checked too. "ANA/MAPINFO" is checked as parts of 3 and 7 characters.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || path[i] == '/') {
            const std::size_t length = i - start;
            // An empty part, "." or ".." is refused, so a path can't climb out of the disc folder
            // and "ANA//MAPINFO" fails.
            if (length == 0 || (length == 1 && path[start] == '.') ||
                (length == 2 && path[start] == '.' && path[start + 1] == '.'))
                return false;
            start = i + 1;
            continue;
        }
        const char c = path[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // A zero byte inside the Lua string is refused here as well, so code that reads the path
        // as a C string sees all of it.
        if (!letter && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

const char* check_disc_path(lua_State* state, int index, const char* function, bool allow_root) {
    std::size_t size = 0;
    const char* path = luaL_checklstring(state, index, &size);
    if (!valid_disc_path(path, size, allow_root)) {
        const char* example = allow_root ? "a folder on the disc like \"ANA/MAPINFO\""
                                         : "a path on the disc like \"ANA/MAPINFO/BON_1F00.IMG\"";
        // luaL_error doesn't return, so the path below is reached only when it is valid. The
        // pointer belongs to the Lua string in the caller's argument slot.
        luaL_error(state, "sov.%s needs %s, not %s", function, example, path);
    }
    return path;
}

void need_game_state(lua_State* state, const char* name) {
    // Returns only inside a hook; elsewhere the error ends the calling function before it touches
    // the game.
    if (!ModScripts::of(state).in_hook()) luaL_error(state, "sov.%s only works inside a hook, while FIELD is running", name);
}

// An amount from 1 to 2^31-1, else none.
bool amount(lua_State* state, int index, std::int32_t& value) {
    // A value that isn't an integer raises a Lua error, while an integer out of range just gives
    // false, which the callers hand to the script as their answer.
    const lua_Integer number = luaL_checkinteger(state, index);
    if (number < 1 || number > k_amount_max) return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

int on(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    luaL_checktype(state, 2, LUA_TFUNCTION);
    int hook = 0;
    while (hook < SOV_MOD_HOOK_COUNT && std::strcmp(ModScripts::k_hook_names[hook], name) != 0) ++hook;
    if (hook == SOV_MOD_HOOK_COUNT) return luaL_error(state, "there's no hook called %s", name);
    lua_getfield(state, LUA_REGISTRYINDEX, ModScripts::k_hooks_key);
    // Lua lists start at 1, so hook 0 has its handlers in slot 1 and hook 5 in slot 6. The order
    // of k_hook_names must match SovModHook for this to pick the right list.
    lua_rawgeti(state, -1, hook + 1);
    lua_pushvalue(state, 2);
    // The function is appended, so registering a second one for a hook keeps the first. The length
    // is taken while the function is on top, which puts the list at -2.
    lua_rawseti(state, -2, static_cast<lua_Integer>(lua_rawlen(state, -2)) + 1);
    return 0;
}

int switch_value(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const int id = sov_native_switch_find(name);
    if (id < 0) return luaL_error(state, "there's no switch called %s", name);
    lua_pushboolean(state, sov_native_switch(id));
    return 1;
}

int money(lua_State* state) {
    need_game_state(state, "money");
    lua_pushinteger(state, field_mod_money());
    return 1;
}

int add_money(lua_State* state) {
    need_game_state(state, "add_money");
    std::int32_t value = 0;
    // The range test runs first, so an amount of 0 or less gives false without a call into the
    // game.
    lua_pushboolean(state, amount(state, 1, value) && field_mod_add_money(value) != 0);
    return 1;
}

int spend_money(lua_State* state) {
    need_game_state(state, "spend_money");
    std::int32_t value = 0;
    lua_pushboolean(state, amount(state, 1, value) && field_mod_spend_money(value) != 0);
    return 1;
}

int party(lua_State* state) {
    need_game_state(state, "party");
    lua_newtable(state);
    // Counts the entries apart from the slots, so the list has no holes: with slots 0 and 2 filled
    // the script gets entries 1 and 2, whose slot fields say 0 and 2.
    lua_Integer next = 1;
    for (std::int32_t slot = 0; slot < 3; ++slot) {
        std::int32_t hp = 0;
        std::int32_t maximum = 0;
        if (!field_mod_party_member(slot, &hp, &maximum)) continue;
        lua_createtable(state, 0, 3);
        script_data::set_integer(state, "slot", slot);
        script_data::set_integer(state, "hp", hp);
        script_data::set_integer(state, "max_hp", maximum);
        lua_rawseti(state, -2, next++);
    }
    return 1;
}

int heal(lua_State* state) {
    need_game_state(state, "heal");
    const lua_Integer slot = luaL_checkinteger(state, 1);
    std::int32_t value = 0;
    // The slot is compared at full Lua integer width before it is narrowed, so 4294967296 can't
    // pass as slot 0. Slots count from 0, as in the tables from party.
    const bool healed = amount(state, 2, value) && slot >= 0 && slot <= 2 &&
                        field_mod_heal(static_cast<std::int32_t>(slot), value) != 0;
    lua_pushboolean(state, healed);
    return 1;
}

int scene(lua_State* state) {
    const int id = ModScripts::of(state).scene();
    // A negative scene number becomes nil for the script.
    if (id < 0) {
        lua_pushnil(state);
    } else {
        lua_pushinteger(state, id);
    }
    return 1;
}

int game(lua_State* state) {
    lua_pushstring(state, ModScripts::of(state).game().c_str());
    return 1;
}

int seed(lua_State* state) {
    std::uint32_t value = 0;
    // Nil unless this mod's state is seeded and a current seed exists. The seed goes out unsigned,
    // so 4294967295 doesn't turn into -1.
    if (ModScripts::of(state).seeded() && sov_native_mod_seed_current(&value)) {
        lua_pushinteger(state, value);
    } else {
        lua_pushnil(state);
    }
    return 1;
}

int option(lua_State* state) {
    const char* id = luaL_checkstring(state, 1);
    // The mod's id comes from its state and not from the script, so a script can read only its own
    // mod's options.
    const char* choice = sov_native_mods_option(ModScripts::of(state).mod_id().c_str(), id);
    if (!choice) return luaL_error(state, "sov.option: there's no option %s in this mod's mod.json", id);
    lua_pushstring(state, choice);
    return 1;
}

// Copies a native buffer into a Lua string inside a protected call, so the buffer is freed before
// a memory error goes on to the script.
int push_buffer_string(lua_State* state) {
    const auto* data = static_cast<const char*>(lua_touserdata(state, 1));
    const auto size = static_cast<std::size_t>(lua_tointeger(state, 2));
    lua_pushlstring(state, data, size);
    return 1;
}

// Takes over data, which must be memory that std::free accepts, and frees it once whether the copy
// works or not. It returns with one string pushed or raises an error, so callers need not check
// the result.
int push_owned(lua_State* state, void* data, std::size_t size) {
    // A plain C function, a light pointer and an integer need no Lua allocation, so nothing can
    // raise before the protected call and skip the free.
    lua_pushcfunction(state, push_buffer_string);
    lua_pushlightuserdata(state, data);
    lua_pushinteger(state, static_cast<lua_Integer>(size));
    const int status = lua_pcall(state, 2, 1, 0);
    std::free(data);
    if (status == LUA_ERRMEM) raise_memory_error(state);
    // The error value from the protected call is still on top of the stack and is raised again as
    // it is.
    if (status != LUA_OK) return lua_error(state);
    return 1;
}

int disc_file(lua_State* state) {
    const char* path = check_disc_path(state, 1, "disc_file", false);
    // The flat cost is paid before the disc is touched, and the cost by length once the length is
    // known.
    ModScripts::of(state).charge(state, cost::k_disc_read);
    // A file bigger than the mod may hold is never read into memory.
    const auto size = mod_files_provider().size(std::filesystem::path(sov_native_cd_get_disc_root()) / path);
    // When no size is known the read goes ahead, and a failed read gives the script nil. The path
    // built for the question is already destroyed when this raises.
    if (size && *size > ModScripts::k_memory_limit) raise_memory_error(state);
    std::size_t length = 0;
    void* data = sov_native_mod_disc_read(path, &length);
    if (!data) {
        lua_pushnil(state);
        return 1;
    }
    push_owned(state, data, length);
    // The native buffer is already freed, so running out of budget here leaves nothing behind.
    ModScripts::of(state).charge(state, cost::times(length, cost::k_read_byte));
    return 1;
}

// context is the vector that disc_files passes along with this callback.
void collect_path(const char* path, void* context) { static_cast<std::vector<std::string>*>(context)->emplace_back(path); }

// Inside the protected call, so that running out of budget or memory here leaves the list to be freed.
int push_path_list(lua_State* state) {
    // The list is only borrowed from disc_files, which keeps it alive until the protected call
    // returns.
    const auto& paths = *static_cast<const std::vector<std::string>*>(lua_touserdata(state, 1));
    ModScripts::of(state).charge(state, cost::product(static_cast<std::int64_t>(paths.size()), cost::k_listed_path));
    // The count is just a size hint, capped at 2^24 so that it fits an int; a longer list still
    // gets all its entries.
    lua_createtable(state, static_cast<int>(std::min<std::size_t>(paths.size(), 1u << 24)), 0);
    lua_Integer index = 1;
    for (const std::string& path : paths) {
        lua_pushlstring(state, path.data(), path.size());
        lua_rawseti(state, -2, index++);
    }
    return 1;
}

int disc_files(lua_State* state) {
    // A missing or nil argument means the disc's root.
    const char* folder = lua_isnoneornil(state, 1) ? "" : check_disc_path(state, 1, "disc_files", true);
    ModScripts::of(state).charge(state, cost::k_disc_read);
    // Declared outside the block, so the outcome can be looked at after the vector is gone.
    int status = LUA_OK;
    {
        std::vector<std::string> paths;
        if (sov_native_mod_disc_list(folder, collect_path, &paths) != 0) {
            lua_pushnil(state);
            // A plain return runs the vector's destructor, unlike a Lua error.
            return 1;
        }
        // Byte order makes the list independent of the order in which the disc listing reports its
        // files.
        std::sort(paths.begin(), paths.end());
        lua_pushcfunction(state, push_path_list);
        lua_pushlightuserdata(state, &paths);
        status = lua_pcall(state, 1, 1, 0);
    }
    // Raised only here, after the block has freed the paths; the error value is still on the Lua
    // stack.
    if (status == LUA_ERRMEM) raise_memory_error(state);
    if (status != LUA_OK) return lua_error(state);
    return 1;
}

int unpack(lua_State* state) {
    std::size_t size = 0;
    const char* packed = luaL_checklstring(state, 1, &size);
    // Unpacking reads every packed byte before it knows whether the bytes unpack.
    ModScripts::of(state).charge(state, cost::times(size, cost::k_packed_byte));
    std::size_t length = 0;
    void* data = sov_native_mod_disc_unpack(packed, size, &length);
    if (!data) return luaL_error(state, "sov.unpack got bytes that aren't a compressed file from the disc");
    push_owned(state, data, length);
    // The unpacked length isn't known until the work is done, so this part is charged afterwards,
    // with the buffer already freed.
    ModScripts::of(state).charge(state, cost::times(length, cost::k_unpacked_byte));
    return 1;
}

int bytes(lua_State* state) {
    std::size_t size = 0;
    const char* text = luaL_checklstring(state, 1, &size);
    // One userdata block holds the ScriptBytes header and the bytes, so Lua's collector frees both
    // together and counts them as the state's memory.
    auto* buffer = static_cast<ScriptBytes*>(lua_newuserdatauv(state, sizeof(ScriptBytes) + size, 0));
    buffer->size = size;
    if (size) std::memcpy(buffer->data(), text, size);
    // The metatable comes last, when the size and the bytes are already in place.
    luaL_setmetatable(state, k_script_bytes_type);
    return 1;
}

int random(lua_State* state) {
    const lua_Integer seed = luaL_checkinteger(state, 1);
    // The generator lives in its own userdata, so each call to random starts a separate stream;
    // the same seed gives the same draws.
    auto* generator = static_cast<ScriptGenerator*>(lua_newuserdatauv(state, sizeof(ScriptGenerator), 0));
    *generator = script_generator(seed);
    luaL_setmetatable(state, "sov.random");
    return 1;
}

int edit(lua_State* state) {
    ModScripts& self = ModScripts::of(state);
    if (!self.planning()) return luaL_error(state, "sov.edit only works in game_start, where a mod plans what it'll change");
    const char* path = check_disc_path(state, 1, "edit", false);
    const lua_Integer offset = luaL_checkinteger(state, 2);
    const char* text = nullptr;
    std::size_t size = 0;
    lua_Integer number = 0;
    // The exact type is tested because lua_isstring also accepts numbers, which belong to the form
    // with a width.
    if (lua_type(state, 3) == LUA_TSTRING) {
        text = lua_tolstring(state, 3, &size);
    } else {
        const lua_Integer width = luaL_checkinteger(state, 3);
        number = luaL_checkinteger(state, 4);
        if (width != 1 && width != 2 && width != 4)
            return luaL_error(state, "sov.edit changes 1, 2 or 4 bytes for a number, not %I; give a string for other sizes",
                              static_cast<LUAI_UACINT>(width));
        // Signed and unsigned values both pass, so with a width of 1 both 255 and -1 store the
        // byte FF.
        check_fits(state, number, static_cast<int>(width));
        size = static_cast<std::size_t>(width);
    }
    // The offset is known to be below 2^31 before it is subtracted, so the difference can't wrap.
    // At offset 0x7FFFFFFE one byte passes and two are refused.
    if (offset < 0 || size == 0 || static_cast<lua_Unsigned>(offset) >= 0x80000000u ||
        size >= 0x80000000u - static_cast<lua_Unsigned>(offset))
        return luaL_error(state, "sov.edit needs an offset from 0 and something to put there");
    // Copying the bytes into the store, and the store's look at the edits before: the bytes
    // count against the mod's memory for as long as the store keeps them.
    self.charge(state, cost::times(size, cost::k_allocated_byte));
    // A Lua error skips the destructors of the strings below: a refusal leaves them first.
    char refusal[512];
    std::size_t refusal_size = 0;
    bool refused = false;
    std::size_t walked = 0;
    {
        std::string data = text ? std::string(text, size) : std::string();
        // Numbers are stored lowest byte first: 0x1234 with a width of 2 becomes 34 12. The loop
        // doesn't run for a string, whose bytes are taken as they are, zeros included.
        for (std::size_t i = 0; !text && i < size; ++i)
            data.push_back(static_cast<char>(static_cast<lua_Unsigned>(number) >> (8 * i)));
        std::string error;
        refused = !mod_edits().add(self.mod_id(), path, static_cast<std::uint32_t>(offset), std::move(data), error,
                                   &walked);
        // A message longer than 511 bytes is cut to fit; the length travels separately, as no zero
        // byte is written.
        refusal_size = std::min(error.size(), sizeof refusal - 1);
        std::memcpy(refusal, error.data(), refusal_size);
    }
    // The walk over earlier edits is paid for whether or not the edit was accepted. The charge
    // stands after the block because it can raise.
    self.charge(state, cost::times(walked, cost::k_walked_edit));
    if (!refused) return 0;
    // A refusal without a message is treated as the store running out of memory.
    if (refusal_size == 0) raise_memory_error(state);
    lua_pushlstring(state, refusal, refusal_size);
    return lua_error(state);
}

struct ApiFunction {
    const char* name;
    lua_CFunction function;
};

// open_script_api and api_surface both read this table, so a new entry is installed and listed
// from one place.
constexpr ApiFunction k_api_functions[] = {
    {"on", on},           {"log", script_print},     {"switch", switch_value}, {"money", money},
    {"add_money", add_money}, {"spend_money", spend_money}, {"party", party}, {"heal", heal},
    {"scene", scene},     {"game", game},            {"seed", seed},           {"option", option},
    {"disc_file", disc_file}, {"disc_files", disc_files}, {"unpack", unpack}, {"bytes", bytes},
    {"random", random},   {"edit", edit},
};

// Every function of sov pays for its call before it runs. Native memory a function could not
// get is the mod's memory error, as the state's own is: it never reaches the game.
int api_call(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    // The wrapped function runs on the same stack frame, so its arguments still start at index 1;
    // the function itself sits in the closure's upvalue.
    return call_native(state, lua_tocfunction(state, lua_upvalueindex(1)));
}

}  // namespace

void open_script_api(lua_State* state) {
    // Runs first, so the metatables for byte buffers and generators exist before a script can call
    // bytes or random.
    open_script_objects(state);
    lua_getglobal(state, "sov");
    for (const ApiFunction& entry : k_api_functions) {
        // For a wrapped entry the function pushed here is taken off the stack again as the
        // closure's one upvalue.
        lua_pushcfunction(state, entry.function);
        // log is the global print itself, which pays for its own line.
        if (entry.function != script_print) lua_pushcclosure(state, api_call, 1);
        lua_setfield(state, -2, entry.name);
    }
    lua_pop(state, 1);
}

// Lists the interface by name, with hooks marked "hook " to keep them apart from functions.
// sov.api is added by hand because it has no entry in the table.
std::vector<std::string> ModScripts::api_surface() {
    std::vector<std::string> names{"sov.api"};
    for (const ApiFunction& entry : k_api_functions) names.push_back(std::string("sov.") + entry.name);
    // The loop keeps the vector returned by part alive until it ends, so its strings can be moved
    // out.
    for (auto part : {scenes_api_surface, overlay_api_surface, items_api_surface, lands_api_surface, text_api_surface})
        for (std::string& name : part()) names.push_back(std::move(name));
    for (const char* hook : k_hook_names) names.push_back(std::string("hook ") + hook);
    return names;
}

}  // namespace sov::mods
