/*
 * Gives Lua scripts two userdata types, a byte block and a random number generator, and puts its
 * own print, require, math.random and math.randomseed in place of the standard ones.
 * open_script_objects registers everything and needs the math library already open. The methods
 * take their object from argument 1 by its metatable and charge the budget held by ModScripts
 * before working. print and require use C++ strings, so they run inside call_native, which turns a
 * failed C++ allocation into Lua's memory error. Loaded modules are shared through one table in
 * the Lua registry.
 */
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "core/game_random.h"
#include "mods/mod_costs.h"
#include "mods/mod_files_provider.h"
#include "mods/mod_log.h"
#include "mods/mod_script_bytes.h"
#include "mods/mod_script_paths.h"
#include "mods/mod_scripts.h"
#include "mods/script_api.h"

namespace sov::mods {

namespace {

// The registry key of the generator's metatable and, through protect, also the string a script
// gets from getmetatable.
constexpr const char* k_generator_type = "sov.random";
constexpr std::uint64_t k_pcg_multiplier = 6364136223846793005ull;
constexpr std::uint64_t k_pcg_increment = 0xe6deec5adcc2e8d3ull;  // stream 0x736f762d6e617469, odd
constexpr std::uint64_t k_pcg_seed_offset = 0x64aaef7f835582eaull;
// 2^32, the number of different values one 32-bit draw can take.
constexpr std::uint64_t k_range_limit = 0x100000000ull;

// Every method of the two object types pays for its call.
ScriptBytes* check_bytes(lua_State* state) {
    // Charged ahead of the type check, so a call on a wrong object is paid for as well.
    ModScripts::of(state).charge(state, cost::k_call);
    return static_cast<ScriptBytes*>(luaL_checkudata(state, 1, k_script_bytes_type));
}

// u8 … s32: the width and signedness ride in the closure's upvalues.
int bytes_access(lua_State* state) {
    ScriptBytes* bytes = check_bytes(state);
    const auto width = static_cast<int>(lua_tointeger(state, lua_upvalueindex(1)));
    const bool is_signed = lua_toboolean(state, lua_upvalueindex(2));
    const lua_Integer offset = luaL_checkinteger(state, 2);
    // Only a missing third argument means a read. An explicit nil counts as a write and fails the
    // integer check.
    const bool writing = !lua_isnone(state, 3);
    const lua_Integer value = writing ? luaL_checkinteger(state, 3) : 0;
    // The size is compared with the width first because the unsigned subtraction would wrap on a
    // block shorter than the field. With 10 bytes and width 4, the last offset accepted is 6.
    if (offset < 0 || bytes->size < static_cast<std::size_t>(width) ||
        static_cast<lua_Unsigned>(offset) > bytes->size - static_cast<std::size_t>(width))
        return luaL_error(state, "offset %I is outside the %I bytes (offsets start at 0)",
                          static_cast<LUAI_UACINT>(offset), static_cast<LUAI_UACINT>(bytes->size));
    std::uint8_t* at = bytes->data() + offset;
    if (writing) {
        // Checked before the first byte is stored, so a value that doesn't fit leaves the block
        // unchanged. Bytes go lowest first: -2 as two bytes is stored as FE FF.
        check_fits(state, value, width);
        for (int i = 0; i < width; ++i) at[i] = static_cast<std::uint8_t>(static_cast<lua_Unsigned>(value) >> (8 * i));
        return 0;
    }
    std::uint32_t word = 0;
    for (int i = 0; i < width; ++i) word |= std::uint32_t{at[i]} << (8 * i);
    lua_Integer result = word;
    // Sign extension: for s16 the word 0xFFFE has bit 15 set, so 65534 - 65536 gives -2.
    if (is_signed && width < 8 && (word >> (8 * width - 1)) & 1u) result -= lua_Integer{1} << (8 * width);
    lua_pushinteger(state, result);
    return 1;
}

int bytes_string(lua_State* state) {
    ScriptBytes* bytes = check_bytes(state);
    // The length is passed along, so zero bytes inside the block end up in the string too.
    lua_pushlstring(state, reinterpret_cast<const char*>(bytes->data()), bytes->size);
    return 1;
}

int bytes_length(lua_State* state) {
    lua_pushinteger(state, static_cast<lua_Integer>(check_bytes(state)->size));
    return 1;
}

ScriptGenerator& check_generator(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    return *static_cast<ScriptGenerator*>(luaL_checkudata(state, 1, k_generator_type));
}

[[noreturn]] void raise_range_limit(lua_State* state) {
    luaL_error(state, "a range can hold at most 2^32 numbers");
    std::abort();  // luaL_error does not return
}

int generator_int(lua_State* state) {
    ScriptGenerator& generator = check_generator(state);
    lua_Integer low = 1;
    lua_Integer high = 0;
    // The generator itself is entry 1, so three entries mean both ends were given. With one number
    // the range starts at 1: int(6) draws from 1 to 6.
    if (lua_gettop(state) >= 3) {
        low = luaL_checkinteger(state, 2);
        high = luaL_checkinteger(state, 3);
    } else {
        high = luaL_checkinteger(state, 2);
    }
    if (high < low)
        return luaL_error(state, "the range %I to %I is empty", static_cast<LUAI_UACINT>(low),
                          static_cast<LUAI_UACINT>(high));
    // Subtracted as unsigned because high - low can overflow a signed integer. The span is one
    // less than the count, so 0xFFFFFFFF still passes as exactly 2^32 numbers.
    const lua_Unsigned span = static_cast<lua_Unsigned>(high) - static_cast<lua_Unsigned>(low);
    if (span > 0xFFFFFFFFull) raise_range_limit(state);
    lua_pushinteger(state, static_cast<lua_Integer>(static_cast<lua_Unsigned>(low) + generator.below(span + 1)));
    return 1;
}

int generator_float(lua_State* state) {
    ScriptGenerator& generator = check_generator(state);
    // 27 bits of the first draw and 26 of the second make a 53-bit integer, as many as a double
    // holds exactly. Divided by 2^53 it lies from 0 up to but not including 1.
    const std::uint64_t a = generator.next() >> 5;
    const std::uint64_t b = generator.next() >> 6;
    lua_pushnumber(state, static_cast<lua_Number>(a * 67108864ull + b) / 9007199254740992.0);
    return 1;
}

lua_Unsigned list_length(lua_State* state) {
    luaL_checktype(state, 2, LUA_TTABLE);
    // The raw length ignores a __len metamethod, in keeping with the raw reads and writes of the
    // callers.
    const lua_Unsigned length = lua_rawlen(state, 2);
    if (length > k_range_limit) raise_range_limit(state);
    return length;
}

int generator_shuffle(lua_State* state) {
    ScriptGenerator& generator = check_generator(state);
    const lua_Unsigned length = list_length(state);
    // Each step reads two entries and writes two.
    ModScripts::of(state).charge(state, cost::product(static_cast<std::int64_t>(length), 4 * cost::k_element));
    // Goes down from the end and swaps entry i with a j from 1 to i. j may equal i, without which
    // some orders could not occur. Lists of zero or one entry draw nothing.
    for (lua_Unsigned i = length; i >= 2; --i) {
        const lua_Unsigned j = generator.below(i) + 1;
        lua_rawgeti(state, 2, static_cast<lua_Integer>(i));
        lua_rawgeti(state, 2, static_cast<lua_Integer>(j));
        // The top of the stack is the old entry j, which goes to i; the old entry i below it then
        // goes to j.
        lua_rawseti(state, 2, static_cast<lua_Integer>(i));
        lua_rawseti(state, 2, static_cast<lua_Integer>(j));
    }
    lua_settop(state, 2);
    return 1;
}

int generator_pick(lua_State* state) {
    ScriptGenerator& generator = check_generator(state);
    const lua_Unsigned length = list_length(state);
    // Must come before the draw: below(0) would divide by zero.
    if (length == 0) return luaL_error(state, "generator:pick got an empty list");
    lua_rawgeti(state, 2, static_cast<lua_Integer>(generator.below(length) + 1));
    return 1;
}

// The game's own generator, so that scripts drawing numbers move the game's sequence on.
int math_random(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    // Both draws happen before the arguments are examined, so even a call that ends in an error
    // moves the sequence by two. The low 15 bits of each form v, from 0 to 2^30 - 1.
    const auto a = static_cast<std::uint32_t>(sov_native_rand());
    const auto b = static_cast<std::uint32_t>(sov_native_rand());
    lua_Unsigned v = ((a << 15) & 0x3FFF8000u) | (b & 0x7FFFu);
    lua_Integer low = 1;
    lua_Integer high = 0;
    switch (lua_gettop(state)) {
        case 0:
            lua_pushnumber(state, static_cast<lua_Number>(v) / 1073741824.0);
            return 1;
        case 1:
            high = luaL_checkinteger(state, 1);
            break;
        case 2:
            low = luaL_checkinteger(state, 1);
            high = luaL_checkinteger(state, 2);
            break;
        default:
            return luaL_error(state, "math.random takes no more than two numbers");
    }
    // The upper end is the last argument in both forms, so the error points at it. math.random(0)
    // means 1 to 0 and ends here, whereas standard Lua 5.4 returns a random integer.
    if (high < low) return luaL_argerror(state, lua_gettop(state), "the range is empty");
    // The whole-integer range wraps d to 0: every v is already inside it.
    const lua_Unsigned d = static_cast<lua_Unsigned>(high) - static_cast<lua_Unsigned>(low) + 1;
    // For 10 to 19, d is 10: a v of 123 becomes 3 and the result is 13.
    if (d != 0 && v >= d) v %= d;
    lua_pushinteger(state, static_cast<lua_Integer>(static_cast<lua_Unsigned>(low) + v));
    return 1;
}

int math_randomseed(lua_State* state) {
    return luaL_error(state, "math.randomseed isn't available; mods use the game's random numbers");
}

// Expects the receiving table at the top of the stack and leaves it there.
void set_function(lua_State* state, const char* name, lua_CFunction function) {
    lua_pushcfunction(state, function);
    lua_setfield(state, -2, name);
}

// The metatable at the top of the stack: getmetatable gives its name instead, and setmetatable
// refuses, so no script reaches it to add a finalizer the objects made later would carry.
void protect(lua_State* state, const char* name) {
    lua_pushstring(state, name);
    lua_setfield(state, -2, "__metatable");
}

// With only letters, digits, underscores and single inner dots allowed, a name can't hold a slash,
// a parent folder step or a zero byte that would cut it short as a C string.
bool valid_module_name(const char* name, std::size_t size) {
    if (size == 0 || name[0] == '.' || name[size - 1] == '.') return false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = name[i];
        // A closing dot was refused above, so name[i + 1] is still inside the name.
        if (c == '.' && name[i + 1] == '.') return false;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '.') return false;
    }
    return true;
}

}  // namespace

// Values from -2^(8w-1) to 2^(8w)-1 fit a w-byte field, whichever way the script reads it back.
void check_fits(lua_State* state, lua_Integer value, int width) {
    // Width 1 gives -128 to 255. The width must stay below 8, as a shift by 64 bits is undefined.
    const lua_Integer low = -(lua_Integer{1} << (8 * width - 1));
    const lua_Integer high = (lua_Integer{1} << (8 * width)) - 1;
    if (value < low || value > high)
        luaL_error(state, "%I doesn't fit in %d byte%s", static_cast<LUAI_UACINT>(value), width, width == 1 ? "" : "s");
}

std::uint32_t ScriptGenerator::next() {
    // The output is mixed from the state before the step, its top five bits choosing the rotation.
    const std::uint64_t s = state;
    state = s * k_pcg_multiplier + increment;
    const auto x = static_cast<std::uint32_t>(((s >> 18) ^ s) >> 27);
    const auto r = static_cast<unsigned>(s >> 59);
    // The mask turns the left shift into 0 when r is 0; a shift by 32 would be undefined.
    return (x >> r) | (x << ((32u - r) & 31u));
}

std::uint32_t ScriptGenerator::below(std::uint64_t n) {
    // 2^32 would become 0 in the cast below and then be used as a divisor. n must be at least 1.
    if (n >= k_range_limit) return next();
    const auto bound = static_cast<std::uint32_t>(n);
    // This is 2^32 mod bound. For 6 it is 4: outputs 0 to 3 are drawn again, and the remaining
    // 4294967292 divide evenly by 6, so no result is favoured. The number of draws per call can
    // therefore vary.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t output = next();
        if (output >= threshold) return output % bound;
    }
}

ScriptGenerator script_generator(std::int64_t seed) {
    // The multiplier is odd, so modulo 2^64 different seeds, negative ones included, give
    // different starting states.
    return {static_cast<std::uint64_t>(seed) * k_pcg_multiplier + k_pcg_seed_offset, k_pcg_increment};
}

void raise_memory_error(lua_State* state) {
    // An allocation past the cap fails inside Lua, which raises the real memory error status.
    lua_newuserdatauv(state, ModScripts::k_memory_limit + 1, 0);
    std::abort();  // the failed allocation does not return
}

// Only std::bad_alloc is caught here; other C++ exceptions pass on to the caller.
int call_native(lua_State* state, lua_CFunction function) {
    int results = 0;
    bool out_of_memory = false;
    try {
        results = function(state);
    } catch (const std::bad_alloc&) {
        out_of_memory = true;
    }
    // Raised out here: a Lua error leaves by longjmp, which no handler may be left open for.
    if (out_of_memory) raise_memory_error(state);
    return results;
}

namespace {

int print_line(lua_State* state) {
    const int count = lua_gettop(state);
    // Every argument but a string is written out first, a number as tostring writes it.
    std::int64_t conversions = 0;
    for (int i = 1; i <= count; ++i)
        if (lua_type(state, i) != LUA_TSTRING) ++conversions;
    ModScripts::of(state).charge(state, cost::product(conversions, cost::k_format_item));
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) luaL_addchar(&buffer, ' ');
        // Pushes the argument's text, honouring __tostring; luaL_addvalue then takes it off the
        // stack.
        luaL_tolstring(state, i, nullptr);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    std::size_t size = 0;
    const char* text = lua_tolstring(state, -1, &size);
    ModScripts& self = ModScripts::of(state);
    self.charge(state, cost::k_log_line + cost::times(size, cost::k_log_byte));
    // The C++ string is built after the last Lua call, so no Lua error can skip its destructor.
    write_mod_log("[sov-native] mod " + self.mod_id() + ": ", std::string_view(text, size));
    return 0;
}

int require_module(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    std::size_t size = 0;
    const char* name = luaL_checklstring(state, 1, &size);
    // Fixes the layout used to the end: the name at index 1, the table of loaded modules at index
    // 2.
    lua_settop(state, 1);
    lua_getfield(state, LUA_REGISTRYINDEX, ModScripts::k_modules_key);
    lua_pushvalue(state, 1);
    // Looked up before the name is checked, so an entry already in the table is returned whatever
    // it is called.
    if (lua_rawget(state, 2) != LUA_TNIL) return 1;
    lua_pop(state, 1);
    if (!valid_module_name(name, size))
        return luaL_error(state,
                          "require can only load the mod's own scripts, by names like \"helpers\" or \"ui.panel\", "
                          "not %s",
                          name);
    // A Lua error unwinds past C++ frames without running their destructors: the path and the
    // chunk name are Lua strings, made before the file's bytes are read, and the chunk (or the
    // load error) is on the stack before the bytes go; only then is anything raised.
    luaL_gsub(state, name, ".", "/");
    // "ui.panel" gives scripts/ui/panel.lua. These strings must stay on the stack while path and
    // chunk_name are in use, or Lua could collect them.
    const char* path = lua_pushfstring(state, "scripts/%s.lua", lua_tostring(state, -1));
    const char* chunk_name = lua_pushfstring(state, "@%s", path);
    bool found = false;
    bool loaded = false;
    ModScripts& self = ModScripts::of(state);
    self.charge(state, cost::k_disc_read);
    {
        std::string bytes;
        found = mod_path_inside(self.folder(), path) && mod_files_provider().read(self.folder() / path, bytes);
        // Compiling pays for the bytes as it goes (the budget's error, raised there, is the load's).
        if (found && self.pay(cost::times(bytes.size(), cost::k_read_byte)))
            loaded = self.compile(state, bytes.data(), bytes.size(), chunk_name) == LUA_OK;
    }
    // Has to precede the lua_error below: when pay refuses, compile never ran and the top of the
    // stack is the chunk name, not an error message.
    if (self.budget_spent() && !loaded) ModScripts::raise_budget(state);
    if (!found) {
        luaL_where(state, 1);
        lua_pushfstring(state, "the mod has no %s for require \"%s\"", path, name);
        lua_concat(state, 2);
    }
    if (!loaded) return lua_error(state);
    lua_call(state, 0, 1);
    // A module that returns nothing is recorded as true, since storing nil would leave no entry
    // and the next require would run the file again.
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        lua_pushboolean(state, 1);
    }
    lua_pushvalue(state, 1);
    lua_pushvalue(state, -2);
    lua_rawset(state, 2);
    return 1;
}

}  // namespace

int script_print(lua_State* state) { return call_native(state, print_line); }

int script_require(lua_State* state) { return call_native(state, require_module); }

void open_script_objects(lua_State* state) {
    luaL_newmetatable(state, k_script_bytes_type);
    lua_newtable(state);
    struct Accessor {
        const char* name;
        int width;
        bool is_signed;
    };
    for (const Accessor& accessor : {Accessor{"u8", 1, false}, Accessor{"u16", 2, false}, Accessor{"u32", 4, false},
                                     Accessor{"s8", 1, true}, Accessor{"s16", 2, true}, Accessor{"s32", 4, true}}) {
        // All six accessors are the same C function; these two upvalues, in this order, tell it
        // the width and the signedness.
        lua_pushinteger(state, accessor.width);
        lua_pushboolean(state, accessor.is_signed);
        lua_pushcclosure(state, bytes_access, 2);
        lua_setfield(state, -2, accessor.name);
    }
    set_function(state, "string", bytes_string);
    lua_setfield(state, -2, "__index");
    set_function(state, "__len", bytes_length);
    protect(state, k_script_bytes_type);
    lua_pop(state, 1);

    luaL_newmetatable(state, k_generator_type);
    lua_newtable(state);
    set_function(state, "int", generator_int);
    set_function(state, "float", generator_float);
    set_function(state, "shuffle", generator_shuffle);
    set_function(state, "pick", generator_pick);
    lua_setfield(state, -2, "__index");
    protect(state, k_generator_type);
    lua_pop(state, 1);

    // The existing math table is changed in place, so its other functions stay available.
    lua_getglobal(state, LUA_MATHLIBNAME);
    set_function(state, "random", math_random);
    set_function(state, "randomseed", math_randomseed);
    lua_pop(state, 1);
    lua_pushcfunction(state, script_print);
    lua_setglobal(state, "print");
    lua_pushcfunction(state, script_require);
    lua_setglobal(state, "require");
}

}  // namespace sov::mods
