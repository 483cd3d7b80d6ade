// sov.overlay, sov.items, sov.lands and sov.text: game data from the disc's overlay images.
#include <cstdint>
#include <cstdio>

#include "data/overlay_tables.h"
#include "data/scene_file.h"
#include "mods/api/script_data.h"
#include "mods/api/script_data_lua.h"

namespace sov::mods {
namespace {

using namespace script_data;

constexpr std::size_t k_record_size = 64;
// Sizes the span array items_list keeps on the C stack. sov_text_table_read gets the count but not
// the array's length, so a longer list has to be refused before it's read.
constexpr std::uint32_t k_most_items = 256;
constexpr std::uint32_t k_item_name_size = 20;
constexpr std::uint32_t k_most_lands = 64;
// The helpers get their error buffer as a bare char pointer and assume this size, so a buffer
// handed to them must be at least this long.
constexpr std::size_t k_error_size = 160;

struct RecordField {
    const char* name;
    std::uint32_t offset;
    std::uint32_t size;
};
// The fields follow one another without gaps and cover all 64 bytes. Scripts get this as a
// description only: items_record reads the same places with offsets of its own, so a changed
// layout means editing both.
constexpr RecordField k_record_fields[] = {
    {"name", 0, 20},         {"info", 20, 4},         {"levels", 24, 4},        {"modifiers", 28, 4},
    {"specials", 32, 4},     {"derived", 36, 8},      {"status_flags", 44, 1},  {"element_flags", 45, 1},
    {"effect", 46, 2},       {"attributes", 48, 4},   {"value", 52, 4},         {"key", 56, 8},
};

// The image of the overlay at `path` on the stack, checked to hold `needed` bytes from `from`.
bool image_or_fail(lua_State* state, const char* path, const std::uint8_t** image, std::size_t* size, char* error) {
    // On success the overlay's string stays on the Lua stack and *image points into it. The
    // pointer holds only while that string is reachable, so callers leave it there until they
    // return.
    if (!push_overlay(state, path, error, k_error_size)) return false;
    *image = reinterpret_cast<const std::uint8_t*>(lua_tolstring(state, -1, size));
    return true;
}

// Reads a whole named table into Lua. A missing name argument raises a Lua error, while an unknown
// name or a bad image goes through fail.
int overlay_table(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const int game = game_upvalue(state);
    const SovOverlayTable* table = sov_overlay_table_find(name);
    char error[k_error_size];
    if (!table) {
        std::snprintf(error, sizeof error, "there's no overlay table called %s", name);
        return fail(state, error);
    }
    const std::uint8_t* image = nullptr;
    std::size_t size = 0;
    if (!image_or_fail(state, table->path, &image, &size, error)) return fail(state, error);
    // Widened to 64 bits before multiplying, so a large entry size times a large count can't wrap.
    const std::uint64_t bytes = std::uint64_t{table->entry_size} * table->count;
    // One check covers the reads in the entry loop, provided each field lies inside its entry. For
    // an offset of 100 with 10 entries of 12 bytes, the image needs at least 220 bytes.
    if (size < table->offset[game] + bytes) {
        std::snprintf(error, sizeof error, "%s is too small for %s", table->path, name);
        return fail(state, error);
    }
    lua_createtable(state, 0, 8);
    set_string(state, "name", table->name);
    set_string(state, "path", table->path);
    set_integer(state, "offset", table->offset[game]);
    set_integer(state, "size", static_cast<lua_Integer>(bytes));
    set_integer(state, "count", table->count);
    set_integer(state, "entry_size", table->entry_size);
    lua_createtable(state, 0, static_cast<int>(table->field_count));
    for (std::uint32_t f = 0; f < table->field_count; ++f) {
        const SovOverlayField& field = table->fields[f];
        lua_createtable(state, 0, 3);
        set_integer(state, "offset", field.offset);
        set_integer(state, "size", sov_overlay_field_size(field.type));
        set_integer(state, "count", field.count);
        lua_setfield(state, -2, field.name);
    }
    lua_setfield(state, -2, "fields");
    lua_createtable(state, static_cast<int>(table->count), 0);
    for (std::uint32_t e = 0; e < table->count; ++e) {
        const std::uint32_t offset = table->offset[game] + e * table->entry_size;
        lua_createtable(state, 0, 2 + static_cast<int>(table->field_count));
        // The index counts from 0 while the Lua array counts from 1, so the entry with index 0 is
        // entries[1].
        set_integer(state, "index", e);
        set_integer(state, "offset", offset);
        for (std::uint32_t f = 0; f < table->field_count; ++f) {
            const SovOverlayField& field = table->fields[f];
            const std::uint32_t width = sov_overlay_field_size(field.type);
            const std::uint8_t* at = image + offset + field.offset;
            // A field of one value becomes a plain number and any other count an array, so the
            // shape a script sees depends on the field's count.
            if (field.count == 1) {
                lua_pushinteger(state, sov_overlay_value(at, field.type));
            } else {
                lua_createtable(state, static_cast<int>(field.count), 0);
                for (std::uint32_t v = 0; v < field.count; ++v) {
                    // Values lie side by side: with a width of 2, the third (v = 2) is read 4
                    // bytes after the first and stored at index 3.
                    lua_pushinteger(state, sov_overlay_value(at + v * width, field.type));
                    lua_rawseti(state, -2, v + 1);
                }
            }
            lua_setfield(state, -2, field.name);
        }
        lua_rawseti(state, -2, e + 1);
    }
    lua_setfield(state, -2, "entries");
    return 1;
}

// The chart for game 1, or null for game 0; false with `error` when it can't be had.
bool chart_for(lua_State* state, int game, SovTextChart* chart, const SovTextChart** use, char* error) {
    *use = nullptr;
    // Only this game's text needs a chart; otherwise push_text gets the null left in *use.
    if (game != SOV_GAME_JP) return true;
    if (!text_chart(state, game, chart, error, k_error_size)) return false;
    *use = chart;
    return true;
}

// An overlay image holding game text, with the chart that decodes it.
struct TextImage {
    SovTextChart chart{};
    // Either null or the address of chart in this same struct, so a copied TextImage would still
    // point at the old one's chart.
    const SovTextChart* use = nullptr;
    const std::uint8_t* image = nullptr;
    std::size_t size = 0;
};

// The image is opened only once the chart is settled, and the first failure stops the chain, so
// error holds the message of the step that failed.
bool open_text_image(lua_State* state, int game, const char* path, TextImage* t, char* error) {
    return chart_for(state, game, &t->chart, &t->use, error) && image_or_fail(state, path, &t->image, &t->size, error);
}

int items_list(lua_State* state) {
    const int game = game_upvalue(state);
    const SovItemNamesPlace* place = sov_item_names_place();
    if (place->count > k_most_items) return fail(state, "there are more items than sov.items can read");
    char error[k_error_size];
    TextImage t;
    if (!open_text_image(state, game, place->path, &t, error)) return fail(state, error);
    SovTextSpan spans[k_most_items];
    // A null result means success, and only then are the spans fit to use, since the array starts
    // out uninitialised. Otherwise the result is the message itself.
    if (const char* text = sov_text_table_read(t.image, t.size, place->offset[game], game, place->count, spans)) {
        return fail(state, text);
    }
    lua_createtable(state, static_cast<int>(place->count), 0);
    for (std::uint32_t id = 0; id < place->count; ++id) {
        lua_createtable(state, 0, 5);
        set_integer(state, "id", id);
        set_boolean(state, "spare", sov_item_spare(id) != 0);
        push_text(state, t.image + spans[id].offset, spans[id].size, game, t.use);
        lua_setfield(state, -2, "name");
        set_string(state, "kind", sov_item_kind(id));
        set_span(state, "name_at", spans[id].offset, spans[id].size);
        lua_rawseti(state, -2, id + 1);
    }
    return 1;
}

// Sets an array field on the table at the top of the stack. The count is of values, not bytes, so
// 4 values of width 2 read 8 bytes; any width but 2 reads single bytes.
void set_byte_array(lua_State* state, const char* key, const std::uint8_t* bytes, int count, int width) {
    lua_createtable(state, count, 0);
    for (int i = 0; i < count; ++i) {
        lua_pushinteger(state, width == 2 ? sov_data_u16(bytes + 2 * i) : bytes[i]);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, key);
}

// Splits a word into eight 4-bit values, lowest first: 0x87654321 becomes 1, 2, 3 and so on up to
// 8.
void set_nibbles(lua_State* state, const char* key, std::uint32_t word) {
    lua_createtable(state, 8, 0);
    for (int i = 0; i < 8; ++i) {
        lua_pushinteger(state, (word >> (4 * i)) & 15);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, key);
}

int items_record(lua_State* state) {
    std::size_t size = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(luaL_checklstring(state, 1, &size));
    const lua_Integer offset = luaL_optinteger(state, 2, 0);
    const int game = game_upvalue(state);
    // The offset is compared with the size first, so the subtraction can't go below zero. With 100
    // bytes, an offset of 36 leaves exactly 64 and passes, while 37 leaves 63 and fails.
    if (offset < 0 || static_cast<std::uint64_t>(offset) > size || size - static_cast<std::size_t>(offset) < k_record_size) {
        return fail(state, "there's no whole item record there");
    }
    const std::uint8_t* r = bytes + offset;
    char error[k_error_size];
    SovTextChart chart{};
    const SovTextChart* use = nullptr;
    // A record whose name starts with a zero byte gets no name field, so it needs no chart and can
    // be read even when the chart can't be had.
    if (r[0] != 0 && !chart_for(state, game, &chart, &use, error)) return fail(state, error);
    lua_createtable(state, 0, 20);
    set_integer(state, "offset", offset);
    if (r[0] != 0) {
        push_text(state, r, k_item_name_size, game, use);
        lua_setfield(state, -2, "name");
    }
    const std::uint32_t info = sov_data_u32(r + 20);
    // Two bits give 0 to 3, so the index into k_categories is always in range. An info of
    // 0x00020500 reads as category 1 (armor), type 1 and material 2.
    const std::uint32_t category = (info >> 8) & 3;
    static const char* const k_categories[] = {"weapon", "armor", "instrument", "other"};
    set_integer(state, "info", info);
    set_string(state, "category", k_categories[category]);
    set_integer(state, "type", (info >> 10) & 63);
    set_integer(state, "material", (info >> 16) & 63);
    set_nibbles(state, "levels", sov_data_u32(r + 24));
    set_nibbles(state, "modifiers", sov_data_u32(r + 28));
    set_byte_array(state, "specials", r + 32, 4, 1);
    // The 8 bytes from 36 are read by category: a 16-bit value and 6 bytes for weapons, four
    // 16-bit values for armor, 3 single bytes for instruments. The last category gets them only
    // raw, as derived.
    if (category == 0) {
        set_integer(state, "power", sov_data_u16(r + 36));
        set_byte_array(state, "stats", r + 38, 6, 1);
    } else if (category == 1) {
        set_byte_array(state, "defense", r + 36, 4, 2);
    } else if (category == 2) {
        set_integer(state, "spirit", r[36]);
        set_integer(state, "spell", r[37]);
        set_integer(state, "power", r[38]);
    }
    set_byte_array(state, "derived", r + 36, 8, 1);
    set_integer(state, "status_flags", r[44]);
    set_integer(state, "element_flags", r[45]);
    set_integer(state, "effect", sov_data_u16(r + 46));
    set_byte_array(state, "attributes", r + 48, 4, 1);
    // Cast to signed, so that 0xFFFFFFFF reaches Lua as -1 and not as 4294967295.
    set_integer(state, "value", static_cast<std::int32_t>(sov_data_u32(r + 52)));
    lua_createtable(state, 2, 0);
    lua_pushinteger(state, sov_data_u32(r + 56));
    lua_rawseti(state, -2, 1);
    lua_pushinteger(state, sov_data_u32(r + 60));
    lua_rawseti(state, -2, 2);
    lua_setfield(state, -2, "key");
    return 1;
}

// Joins two text tables of the same image by land number: entry n of the names and entry n of the
// help make up land n.
int lands_list(lua_State* state) {
    const int game = game_upvalue(state);
    const SovLandsPlace* place = sov_lands_place();
    if (place->count > k_most_lands) return fail(state, "there are more lands than sov.lands can read");
    char error[k_error_size];
    TextImage t;
    if (!open_text_image(state, game, place->path, &t, error)) return fail(state, error);
    SovTextSpan names[k_most_lands];
    SovTextSpan help[k_most_lands];
    std::uint32_t names_at = 0;
    std::uint32_t help_at = 0;
    const std::uint32_t resource = place->offset[game];
    // Each call runs only if those before it returned null, so names_at and help_at are set before
    // the tables they locate are read, and text keeps the first message.
    const char* text = sov_text_resource_table(t.image, t.size, resource, place->table_count, place->artifact_names, &names_at);
    if (!text) text = sov_text_resource_table(t.image, t.size, resource, place->table_count, place->artifact_help, &help_at);
    if (!text) text = sov_text_table_read(t.image, t.size, names_at, game, place->count, names);
    if (!text) text = sov_text_table_read(t.image, t.size, help_at, game, place->count, help);
    if (text) return fail(state, text);
    lua_createtable(state, static_cast<int>(place->count), 0);
    for (std::uint32_t land = 0; land < place->count; ++land) {
        lua_createtable(state, 0, 6);
        set_integer(state, "land", land);
        set_boolean(state, "spare", sov_land_spare(land) != 0);
        push_text(state, t.image + names[land].offset, names[land].size, game, t.use);
        lua_setfield(state, -2, "artifact");
        set_span(state, "artifact_at", names[land].offset, names[land].size);
        push_text(state, t.image + help[land].offset, help[land].size, game, t.use);
        lua_setfield(state, -2, "help");
        set_span(state, "help_at", help[land].offset, help[land].size);
        lua_rawseti(state, -2, land + 1);
    }
    return 1;
}

// Decodes a stretch of the script's bytes as game text. A range outside the bytes raises a Lua
// error, whereas a chart that can't be had goes through fail.
int text(lua_State* state) {
    std::size_t size = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(luaL_checklstring(state, 1, &size));
    const lua_Integer offset = luaL_optinteger(state, 2, 0);
    // With no length given, 0 stands in for it so that the range check tests the offset alone; the
    // real count is worked out afterwards. From offset 4 of 10 bytes, that's 6.
    const bool whole_rest = lua_isnoneornil(state, 3);
    const lua_Integer length = whole_rest ? 0 : luaL_checkinteger(state, 3);
    // Compared without adding, so offsets near the integer limits can't wrap.
    if (offset < 0 || length < 0 || static_cast<lua_Unsigned>(offset) > size ||
        static_cast<lua_Unsigned>(length) > size - static_cast<std::size_t>(offset)) {
        return luaL_error(state, "sov.text's offset and size are outside the bytes");
    }
    const std::size_t count = whole_rest ? size - static_cast<std::size_t>(offset) : static_cast<std::size_t>(length);
    const int game = game_upvalue(state);
    char error[k_error_size];
    SovTextChart chart{};
    const SovTextChart* use = nullptr;
    if (!chart_for(state, game, &chart, &use, error)) return fail(state, error);
    push_text(state, bytes + offset, count, game, use);
    return 1;
}

// Adds the functions to the table at the top of the stack, stopping at the entry with a null name.
// The game number goes along with each one, and they read it back through game_upvalue.
void push_functions(lua_State* state, int game, const luaL_Reg* functions) {
    for (; functions->name; ++functions) {
        push_function(state, functions->func, game);
        lua_setfield(state, -2, functions->name);
    }
}

}  // namespace

void push_overlay_api(lua_State* state, int game) {
    const luaL_Reg functions[] = {{"table", overlay_table}, {nullptr, nullptr}};
    lua_newtable(state);
    push_functions(state, game, functions);
    lua_createtable(state, sov_overlay_table_count(), 0);
    for (int i = 0; i < sov_overlay_table_count(); ++i) {
        lua_pushstring(state, sov_overlay_table_at(i)->name);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "names");
}

void push_items_api(lua_State* state, int game) {
    const luaL_Reg functions[] = {{"list", items_list}, {"record", items_record}, {nullptr, nullptr}};
    lua_newtable(state);
    push_functions(state, game, functions);
    set_integer(state, "count", k_most_items);
    set_string(state, "path", sov_item_names_place()->path);
    lua_createtable(state, sov_item_kind_count(), 0);
    for (int i = 0; i < sov_item_kind_count(); ++i) {
        const SovItemKind* kind = sov_item_kind_at(i);
        lua_createtable(state, 0, 3);
        set_string(state, "kind", kind->kind);
        set_integer(state, "first", kind->first);
        set_integer(state, "last", kind->last);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, "kinds");
    set_integer(state, "record_size", k_record_size);
    lua_newtable(state);
    for (const RecordField& f : k_record_fields) {
        lua_createtable(state, 0, 2);
        set_integer(state, "offset", f.offset);
        set_integer(state, "size", f.size);
        lua_setfield(state, -2, f.name);
    }
    lua_setfield(state, -2, "record_fields");
}

void push_lands_api(lua_State* state, int game) {
    const luaL_Reg functions[] = {{"list", lands_list}, {nullptr, nullptr}};
    lua_newtable(state);
    push_functions(state, game, functions);
    set_integer(state, "count", k_most_lands);
    set_string(state, "path", sov_lands_place()->path);
}

// Pushes the function itself and not a table, so scripts call sov.text(...) directly.
void push_text_api(lua_State* state, int game) { push_function(state, text, game); }

// These lists are written out by hand: a name added in a push function has to be added to the
// matching list too.
std::vector<std::string> overlay_api_surface() { return {"sov.overlay.table", "sov.overlay.names"}; }
std::vector<std::string> items_api_surface() {
    return {"sov.items.list", "sov.items.record", "sov.items.count", "sov.items.path",
            "sov.items.kinds", "sov.items.record_size", "sov.items.record_fields"};
}
std::vector<std::string> lands_api_surface() { return {"sov.lands.list", "sov.lands.count", "sov.lands.path"}; }
std::vector<std::string> text_api_surface() { return {"sov.text"}; }

// Each push leaves one value, which the lua_setfield after it takes off, so the new table is on
// top again for the next. The last call takes the table itself and replaces any earlier global
// sov.
void open_script_data(lua_State* state, int game) {
    lua_newtable(state);
    set_integer(state, "api", 6);
    push_scenes_api(state);
    lua_setfield(state, -2, "scenes");
    push_overlay_api(state, game);
    lua_setfield(state, -2, "overlay");
    push_items_api(state, game);
    lua_setfield(state, -2, "items");
    push_lands_api(state, game);
    lua_setfield(state, -2, "lands");
    push_text_api(state, game);
    lua_setfield(state, -2, "text");
    lua_setglobal(state, "sov");
}

}  // namespace sov::mods
