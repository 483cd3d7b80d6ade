#include "mods/mod_library_costs.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "mods/mod_costs.h"
#include "mods/mod_scripts.h"

namespace sov::mods {
namespace {

using CostFunction = std::int64_t (*)(lua_State*);

constexpr const char* k_libraries[] = {LUA_GNAME, LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_MATHLIBNAME, LUA_UTF8LIBNAME,
                                       LUA_COLIBNAME};

// Elements from `first` to `last`, saturated.
std::int64_t span(lua_Integer first, lua_Integer last) {
    if (last < first) return 0;
    const lua_Unsigned count = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first) + 1;
    return count > static_cast<lua_Unsigned>(cost::k_unpayable) ? cost::k_unpayable : static_cast<std::int64_t>(count);
}

lua_Integer integer_or(lua_State* state, int index, lua_Integer fallback) {
    int is_integer = 0;
    const lua_Integer value = lua_tointegerx(state, index, &is_integer);
    return is_integer ? value : fallback;
}

std::size_t string_size(lua_State* state, int index) {
    std::size_t size = 0;
    if (lua_type(state, index) == LUA_TSTRING) lua_tolstring(state, index, &size);
    return size;
}

// The library's reading of a string position: negative counts from the end, clamped to 0 and
// the length.
lua_Integer position(lua_Integer pos, std::size_t size) {
    const auto length = static_cast<lua_Integer>(size);
    if (pos >= 0) return std::min(pos, length);
    if (pos < -length) return 0;
    return length + pos + 1;
}

// Bytes from the position in argument `first` to the one in `last`, with the library's defaults.
std::int64_t string_range(lua_State* state, int first, lua_Integer first_default, int last, bool last_is_first) {
    const std::size_t size = string_size(state, 1);
    const lua_Integer from = integer_or(state, first, first_default);
    const lua_Integer to = last_is_first ? integer_or(state, last, from) : integer_or(state, last, -1);
    return span(std::max<lua_Integer>(position(from, size), 1), position(to, size));
}

std::int64_t scanned(lua_State* state, int index) { return cost::times(string_size(state, index), cost::k_scanned_byte); }

// Strings among the arguments from `first` on, at `per_byte` each byte.
std::int64_t string_arguments(lua_State* state, int first, std::int64_t per_byte) {
    std::int64_t total = 0;
    for (int i = first, top = lua_gettop(state); i <= top; ++i)
        total = cost::sum(total, cost::times(string_size(state, i), per_byte));
    return total;
}

std::int64_t arguments(lua_State* state) { return cost::product(lua_gettop(state), cost::k_element); }
std::int64_t error_cost(lua_State*) { return cost::k_error; }
// A string is handed back as it is; anything else is written out.
std::int64_t tostring_cost(lua_State* state) { return lua_type(state, 1) == LUA_TSTRING ? 0 : cost::k_format_item; }

// The repetitions, since a piece of no bytes still loops once each time; the bytes the copies
// produce are paid for when they are allocated.
std::int64_t rep_cost(lua_State* state) {
    return cost::product(span(1, integer_or(state, 2, 0)), cost::k_repetition);
}

// A value each byte or character answered.
std::int64_t byte_cost(lua_State* state) { return cost::product(string_range(state, 2, 1, 3, true), cost::k_element); }
std::int64_t utf8_len_cost(lua_State* state) {
    return cost::product(string_range(state, 2, 1, 3, false), cost::k_utf8_byte);
}
std::int64_t first_string_cost(lua_State* state) { return scanned(state, 1); }
std::int64_t string_operands(lua_State* state) { return string_arguments(state, 1, cost::k_scanned_byte); }

// What a format of string.pack, unpack or packsize asks for: every byte of it is read as part of
// an option, and the options that answer or take a value. "Xop" aligns to op and takes none;
// the digits of sizes and alignments are part of their options.
struct PackFormat {
    std::size_t bytes = 0;
    std::int64_t values = 0;
    bool zero_ended = false;  // a 'z' option reads up to a zero byte, wherever that is
};

PackFormat pack_format(lua_State* state) {
    PackFormat format;
    const char* text = lua_tolstring(state, 1, &format.bytes);
    if (!text) return format;
    bool aligning = false;
    for (std::size_t i = 0; i < format.bytes; ++i) {
        const char c = text[i];
        if (c == 'X') {
            aligning = true;
            continue;
        }
        if (!std::strchr("bBhHlLjJTiIfdnszc", c) || c == '\0') continue;
        if (!aligning) ++format.values;
        if (c == 'z' && !aligning) format.zero_ended = true;
        aligning = false;
    }
    return format;
}

std::int64_t format_bytes(const PackFormat& format) { return cost::times(format.bytes, cost::k_format_byte); }

// The strings it packs are copied into the result, whose bytes are paid for as they are allocated.
std::int64_t pack_cost(lua_State* state) {
    const PackFormat format = pack_format(state);
    return cost::sum(format_bytes(format), cost::product(format.values, cost::k_packed_value));
}
std::int64_t packsize_cost(lua_State* state) { return format_bytes(pack_format(state)); }
// The digits a conversion of a float writes: its precision (6 unless given), and for %f those of
// the whole part too, which for 1e308 are 309 and each take about twice as long: they are worked
// out exactly, in big numbers.
std::int64_t float_digits(lua_State* state, int argument, char conversion, int precision) {
    if (precision < 0) precision = 6;
    std::int64_t digits = precision + 1;
    if (conversion == 'f' || conversion == 'F') {
        const lua_Number value = std::fabs(lua_tonumber(state, argument));
        if (value >= 10 && std::isfinite(value)) digits += 2 * static_cast<std::int64_t>(std::log10(value));
    }
    return digits;
}

// Every conversion of the format, and the bytes %s copies and %q escapes.
std::int64_t format_cost(lua_State* state) {
    std::size_t size = 0;
    const char* format = lua_tolstring(state, 1, &size);
    if (!format) return 0;
    std::int64_t total = cost::times(size, cost::k_scanned_byte);
    int argument = 1;
    for (std::size_t i = 0; i < size; ++i) {
        if (format[i] != '%') continue;
        if (++i < size && format[i] == '%') continue;
        int precision = -1;
        while (i < size && std::strchr("-+ #0123456789.", format[i])) {
            if (format[i] == '.') precision = 0;
            else if (precision >= 0 && format[i] >= '0' && format[i] <= '9') precision = precision * 10 + (format[i] - '0');
            ++i;
        }
        if (i >= size) break;
        ++argument;
        total = cost::sum(total, cost::k_format_item);
        const std::size_t bytes = string_size(state, argument);
        if (format[i] == 's') total = cost::sum(total, cost::times(bytes, cost::k_scanned_byte));
        if (format[i] == 'q') total = cost::sum(total, cost::times(bytes, cost::k_quoted_byte));
        if (std::strchr("aAeEfFgG", format[i]))
            total = cost::sum(total, cost::product(float_digits(state, argument, format[i], precision),
                                                   cost::k_format_digit));
    }
    return total;
}

// A full collection goes through the whole heap; "step" through at most as much of it as it is
// asked to, and the rest of the cycle when it finishes one (charged once that is known).
std::int64_t heap_work(lua_State* state) {
    return cost::times(std::size_t(lua_gc(state, LUA_GCCOUNT)) * 1024, cost::k_collected_byte);
}

// A young collection goes over the old tables written to since the last one, at worst the heap.
std::int64_t young_work(lua_State* state) {
    return cost::times(std::size_t(lua_gc(state, LUA_GCCOUNT)) * 1024, cost::k_young_byte);
}

std::int64_t plain_call(lua_State*) { return 0; }

// Every call pays for itself (a call of a C function takes as long as several instructions) and
// for what its cost function says it will do; a long one reads the clock when it is back.
int charged(lua_State* state) {
    const auto cost = reinterpret_cast<CostFunction>(lua_touserdata(state, lua_upvalueindex(2)));
    ModScripts& self = ModScripts::of(state);
    const std::int64_t work = cost::sum(cost::k_call, cost(state));
    self.charge(state, work);
    const int results = lua_tocfunction(state, lua_upvalueindex(1))(state);
    if (work >= cost::instructions(ModScripts::k_instructions_per_tick)) self.check_time(state);
    return results;
}

// Replaces field `name` of the table at the top of the stack with `wrapper` over the original,
// which is its first upvalue; `cost`, when given, its second.
void wrap(lua_State* state, const char* name, lua_CFunction wrapper, CostFunction cost = nullptr) {
    lua_getfield(state, -1, name);
    if (cost) {
        lua_pushlightuserdata(state, reinterpret_cast<void*>(cost));
        lua_pushcclosure(state, wrapper, 2);
    } else {
        lua_pushcclosure(state, wrapper, 1);
    }
    lua_setfield(state, -2, name);
}

lua_CFunction original(lua_State* state) { return lua_tocfunction(state, lua_upvalueindex(1)); }

// string.unpack reads its whole format and the values it asks for, which are paid for first, and
// as much of the bytes as the format takes it, which only its answer tells: the position after
// the last value. A 'z' that finds no zero byte reads all the rest before it fails, and then
// there is no answer: the bytes after the last zero are paid for first too.
int charged_unpack(lua_State* state) {
    ModScripts& self = ModScripts::of(state);
    const PackFormat format = pack_format(state);
    std::int64_t work = cost::sum(cost::k_call, cost::sum(format_bytes(format),
                                                          cost::product(format.values, cost::k_packed_value)));
    std::size_t size = 0;
    const char* data = lua_type(state, 2) == LUA_TSTRING ? lua_tolstring(state, 2, &size) : nullptr;
    const lua_Integer from = position(integer_or(state, 3, 1), size);
    if (format.zero_ended && data && from >= 1 && static_cast<std::size_t>(from) <= size) {
        const char* rest = data + from - 1;
        const std::size_t left = size - static_cast<std::size_t>(from - 1);
        const void* last_zero = memrchr(rest, 0, left);
        const std::size_t tail = last_zero ? left - static_cast<std::size_t>(static_cast<const char*>(last_zero) - rest) - 1
                                           : left;
        work = cost::sum(work, cost::times(tail, cost::k_scanned_byte));
    }
    self.charge(state, work);
    const int results = original(state)(state);
    const lua_Integer next = integer_or(state, -1, from);
    self.charge(state, cost::product(span(from, next - 1), cost::k_scanned_byte));
    return results;
}

// math.max and math.min as the library's, comparing as Lua does, with each comparison paid for as
// it goes: comparing strings is charged by their bytes where Lua makes it, and one call makes them
// all, so the budget must be able to stop it between two.
int extreme(lua_State* state, bool greatest) {
    ModScripts& self = ModScripts::of(state);
    self.charge(state, cost::k_call);
    const int count = lua_gettop(state);
    luaL_argcheck(state, count >= 1, 1, "value expected");
    int found = 1;
    for (int i = 2; i <= count; ++i) {
        self.charge(state, cost::k_element);
        if (greatest ? lua_compare(state, found, i, LUA_OPLT) : lua_compare(state, i, found, LUA_OPLT)) found = i;
    }
    self.charge(state, 0);
    lua_pushvalue(state, found);
    return 1;
}

int charged_max(lua_State* state) { return extreme(state, true); }
int charged_min(lua_State* state) { return extreme(state, false); }

// utf8.offset walks from its start to the character it answers, or to the end of the string.
int charged_offset(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    const std::size_t size = string_size(state, 1);
    const lua_Integer n = integer_or(state, 2, 0);
    const lua_Integer start = position(integer_or(state, 3, n >= 0 ? 1 : static_cast<lua_Integer>(size) + 1), size);
    const int results = original(state)(state);
    lua_Integer end = n >= 0 ? static_cast<lua_Integer>(size) : 0;
    if (lua_isinteger(state, -1)) end = lua_tointeger(state, -1);
    const std::int64_t walked = end >= start ? span(start, end) : span(end, start);
    ModScripts::of(state).charge(state, cost::product(walked, cost::k_scanned_byte));
    return results;
}

// The iterator of utf8.codes skips a character's continuation bytes before it decodes the next.
int charged_code_step(lua_State* state) {
    const std::size_t size = string_size(state, 1);
    const lua_Integer from = integer_or(state, 2, 0);
    const int results = original(state)(state);
    const lua_Integer to = results > 0 ? integer_or(state, -2, from) : static_cast<lua_Integer>(size);
    ModScripts::of(state).charge(state, cost::sum(cost::k_switch, cost::product(span(from, to), cost::k_scanned_byte)));
    return results;
}

int charged_codes(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    const int results = original(state)(state);
    lua_pushvalue(state, -results);
    lua_pushcclosure(state, charged_code_step, 1);
    lua_replace(state, -results - 1);
    return results;
}

int pairs_continue(lua_State*, int, lua_KContext) { return 3; }

// pairs as the library's, handing out the charged next.
int charged_pairs(lua_State* state) {
    ModScripts::of(state).charge(state, cost::k_call);
    luaL_checkany(state, 1);
    if (luaL_getmetafield(state, 1, "__pairs") == LUA_TNIL) {
        lua_pushvalue(state, lua_upvalueindex(1));
        lua_pushvalue(state, 1);
        lua_pushnil(state);
    } else {
        lua_pushvalue(state, 1);
        lua_callk(state, 1, 3, 0, pairs_continue);
    }
    return 3;
}

// A script may set the collector's mode and pace, each value kept within what Lua's defaults
// make it do for a byte allocated and in one step (a pause of 200 %, a step multiplier of 100, steps
// of 2^13 bytes, minor collections at 20 % and major ones at 100 %): what a script is charged for
// its memory is what the collector does with it then. The bounds also keep off the values Lua's
// single bytes of settings would wrap around. For "incremental" and "generational" 0 keeps a
// setting as it is.
struct Setting {
    int argument;
    lua_Integer lowest;
    lua_Integer highest;
    bool zero_keeps;
};

struct CollectorOption {
    const char* name;
    Setting settings[3];
    int count;
};

constexpr CollectorOption k_collector_options[] = {
    {"setpause", {{2, 200, 1000, false}}, 1},
    {"setstepmul", {{2, 4, 100, false}}, 1},
    {"incremental", {{2, 200, 1000, true}, {3, 4, 100, true}, {4, 10, 13, true}}, 3},
    {"generational", {{2, 20, 100, true}, {3, 100, 1000, true}}, 2},
};

void clamp_settings(lua_State* state, const CollectorOption& option) {
    for (int i = 0; i < option.count; ++i) {
        const Setting& setting = option.settings[i];
        lua_Integer value = luaL_optinteger(state, setting.argument, 0);
        if (value != 0 || !setting.zero_keeps) value = std::clamp(value, setting.lowest, setting.highest);
        if (lua_gettop(state) < setting.argument) lua_settop(state, setting.argument);
        lua_pushinteger(state, value);
        lua_replace(state, setting.argument);
    }
}

int charged_collect(lua_State* state) {
    ModScripts& self = ModScripts::of(state);
    self.charge(state, cost::k_call);
    const char* option = luaL_optstring(state, 1, "collect");
    for (const CollectorOption& settable : k_collector_options)
        if (std::strcmp(option, settable.name) == 0) clamp_settings(state, settable);
    const bool collect = std::strcmp(option, "collect") == 0;
    const bool step = std::strcmp(option, "step") == 0;
    const std::int64_t heap = heap_work(state);
    if (collect) self.charge(state, heap);
    if (step) {
        const lua_Integer asked = std::max<lua_Integer>(integer_or(state, 2, 0), 0);
        // A step of 0 always does one: in the incremental mode a basic step, as much as the
        // settings allow; in the generational one a young collection, which goes over every old
        // table written to since the last one, as much as the whole heap.
        const std::int64_t basic =
            self.generational_collector() ? young_work(state) : std::min(heap, cost::k_collector_step);
        self.charge(state, asked == 0 ? basic
                                      : std::min(heap, cost::product(cost::product(asked, 1024), cost::k_collected_byte)));
    }
    const int results = original(state)(state);
    if (step && lua_toboolean(state, -1)) self.charge(state, heap);
    if (std::strcmp(option, "generational") == 0) self.set_generational_collector(true);
    if (std::strcmp(option, "incremental") == 0) self.set_generational_collector(false);
    return results;
}

}  // namespace

std::vector<lua_CFunction> library_functions(lua_State* state) {
    std::vector<lua_CFunction> functions;
    for (const char* library : k_libraries) {
        lua_getglobal(state, library);
        for (lua_pushnil(state); lua_next(state, -2); lua_pop(state, 1))
            if (lua_iscfunction(state, -1)) functions.push_back(lua_tocfunction(state, -1));
        lua_pop(state, 1);
    }
    return functions;
}

void install_library_costs(lua_State* state, const std::vector<lua_CFunction>& originals) {
    lua_pushglobaltable(state);
    wrap(state, "tonumber", charged, first_string_cost);
    wrap(state, "tostring", charged, tostring_cost);
    wrap(state, "error", charged, error_cost);
    wrap(state, "next", charged, plain_call);
    lua_getfield(state, -1, "next");
    lua_pushcclosure(state, charged_pairs, 1);
    lua_setfield(state, -2, "pairs");
    wrap(state, "collectgarbage", charged_collect);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_STRLIBNAME);
    wrap(state, "rep", charged, rep_cost);
    wrap(state, "byte", charged, byte_cost);
    wrap(state, "char", charged, arguments);
    wrap(state, "format", charged, format_cost);
    for (const char* name : {"lower", "upper", "reverse"}) wrap(state, name, charged, first_string_cost);
    wrap(state, "packsize", charged, packsize_cost);
    wrap(state, "pack", charged, pack_cost);
    wrap(state, "unpack", charged_unpack);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_UTF8LIBNAME);
    wrap(state, "char", charged, arguments);
    wrap(state, "codepoint", charged, byte_cost);
    wrap(state, "len", charged, utf8_len_cost);
    wrap(state, "offset", charged_offset);
    wrap(state, "codes", charged_codes);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_MATHLIBNAME);
    wrap(state, "max", charged_max);
    wrap(state, "min", charged_min);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_TABLIBNAME);
    wrap(state, "pack", charged, arguments);
    lua_pop(state, 1);

    // The arithmetic of strings converts them to numbers, reading every byte.
    lua_pushliteral(state, "");
    lua_getmetatable(state, -1);
    for (const char* event : {"__add", "__sub", "__mul", "__div", "__mod", "__pow", "__unm", "__idiv"})
        wrap(state, event, charged, string_operands);
    lua_pop(state, 2);

    // What is left of the libraries' own functions does a bounded amount of work a call.
    for (const char* library : k_libraries) {
        lua_getglobal(state, library);
        std::vector<std::string> plain;
        for (lua_pushnil(state); lua_next(state, -2); lua_pop(state, 1)) {
            if (lua_type(state, -2) != LUA_TSTRING || !lua_iscfunction(state, -1)) continue;
            const lua_CFunction function = lua_tocfunction(state, -1);
            if (std::find(originals.begin(), originals.end(), function) != originals.end())
                plain.emplace_back(lua_tostring(state, -2));
        }
        for (const std::string& name : plain) wrap(state, name.c_str(), charged, plain_call);
        lua_pop(state, 1);
    }
}

}  // namespace sov::mods
