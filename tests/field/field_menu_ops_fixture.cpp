/*
 * Stands in for the parts of the field program that the menu operations call, and gives the tests
 * access to the script locals. Actor positions, facings and ring answers come from one shared
 * World, and calls that open screens or upload palettes add a line of text to its log. SetUp
 * replaces that World before each test, so a test first sets inputs, then runs an operation, then
 * reads the log, locals or text macros. The accessors go through g_field_runtime, which must point
 * at a context before they are used.
 */
#include "field_menu_ops_fixture.h"

#include <cstdio>
#include <cstring>

#include "core/game_random.h"
#include "field_script_var_fakes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_interface_records.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/ui/field_modal.h"
#include "overlays/niki/card_transfer.h"

extern FieldTextMacro g_field_text_macros[16];
extern std::uint8_t g_field_item_name_table[];

namespace menu_ops {
// The static object outlives each test, so only the assignment in SetUp clears it.
World& world(void) {
    static World s_world;
    return s_world;
}
}  // namespace menu_ops

using menu_ops::world;

namespace {
// Stops at the end word 254 or after eight words, whichever comes first. The words 4, 5, 6, 254
// give " 4 5 6", with the leading space that separates them from "gosub".
std::string sequence_text(const std::int32_t* sequence) {
    std::string text;
    for (int i = 0; i < 8 && sequence[i] != 254; ++i) text += " " + std::to_string(sequence[i]);
    return text;
}
}  // namespace

std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position) {
    // Uses find so that asking for an unknown actor adds no entry; the caller gets -1 and its
    // vector is left as it was.
    const auto found = world().positions.find(key);
    if (found == world().positions.end()) return -1;
    *position = found->second;
    return 0;
}
std::int32_t field_set_actor_position(std::int32_t key, std::int32_t x, std::int32_t y, std::int32_t z) {
    // Takes whole units but stores 1/256 units, the scale the getter returns: x = 2 is stored as
    // 512.
    world().positions[key] = Vec3i{x * 256, y * 256, z * 256};
    return 0;
}
std::int32_t field_get_actor_facing(std::int32_t key) {
    const auto found = world().facings.find(key);
    return found == world().facings.end() ? -1 : found->second;
}
void field_reset_actor_at(std::int32_t key, std::int32_t entry, std::int32_t group, std::int32_t x, std::int32_t y,
                          std::int32_t z) {
    world().log.push_back("reset actor " + std::to_string(key) + " " + std::to_string(entry) + " " +
                          std::to_string(group) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                          std::to_string(z));
}
void field_open_gosub_screen_sequence(const std::int32_t* sequence) {
    world().log.push_back("gosub" + sequence_text(sequence));
}
void field_open_carda(std::int32_t mode) { world().log.push_back("carda " + std::to_string(mode)); }
void field_open_niki(std::int32_t mode) { world().log.push_back("niki " + std::to_string(mode)); }
void field_open_addhero(std::int32_t mode) { world().log.push_back("addhero " + std::to_string(mode)); }
void field_run_golem(void) { world().log.push_back("golem workshop"); }
void field_upload_golem_palettes(void) { world().log.push_back("palettes"); }
std::int32_t field_get_ring_result(void) { return world().ring_result; }
std::int32_t field_get_ring_cursor_entry(void) { return world().ring_cursor_entry; }
std::int32_t field_select_distance_bucket(std::int32_t actor) {
    world().log.push_back("distance bucket " + std::to_string(actor));
    return 0;
}

// The base setup runs first, because the lines after it change the saved game it prepares.
void FieldMenuOpsTest::SetUp() {
    FieldItemTest::SetUp();
    world() = menu_ops::World{};
    script_var_fakes::variables().clear();
    std::memset(g_field_text_macros, 0, sizeof(FieldTextMacro) * 16);
    std::memset(g_field_item_name_table, 0, 2480);
    std::memset(g_field_shared_items, 0, sizeof(FieldItemRecord) * 4);
    std::memset(g_gosub_result_values, 0, sizeof g_gosub_result_values);
    g_field_gosub_state = 0;
    g_field_niki_state = 0;
    game().joined_golem = SAVED_GAME_NO_GOLEM;
    // Pet indices run from 0 to 4, so 5 means that no pet has joined.
    game().joined_pet = 5;
    for (std::uint8_t& order : game().golem_order) order = SAVED_GAME_NO_GOLEM;
}

namespace {
std::uint8_t* locals(int n) { return reinterpret_cast<std::uint8_t*>(g_field_runtime) + n; }
}  // namespace

std::int32_t FieldMenuOpsTest::byte(int n) { return *locals(n); }
std::int32_t FieldMenuOpsTest::half(int n) {
    // Copying into a signed 16-bit value allows any byte offset and keeps the sign: the bytes FF
    // FF read as -1.
    std::int16_t v;
    std::memcpy(&v, locals(n), sizeof v);
    return v;
}
std::int32_t FieldMenuOpsTest::word(int n) {
    std::int32_t v;
    std::memcpy(&v, locals(n), sizeof v);
    return v;
}
void FieldMenuOpsTest::set_byte(int n, std::int32_t value) { *locals(n) = static_cast<std::uint8_t>(value); }
void FieldMenuOpsTest::set_half(int n, std::int32_t value) {
    const auto v = static_cast<std::int16_t>(value);
    std::memcpy(locals(n), &v, sizeof v);
}
void FieldMenuOpsTest::set_word(int n, std::int32_t value) { std::memcpy(locals(n), &value, sizeof value); }

std::string FieldMenuOpsTest::macro(int slot) {
    const std::uint8_t* text = g_field_text_macros[slot].text;
    return text == nullptr ? "" : reinterpret_cast<const char*>(text);
}

void FieldMenuOpsTest::set_results(std::vector<std::int32_t> values) {
    // The count follows the list, so an empty list means no result; values stored earlier stay in
    // the array.
    g_gosub_result_count = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) g_gosub_result_values[i] = values[i];
}

void FieldMenuOpsTest::next_random(std::int32_t r) {
    // The generator is state * 1103515245 + 12345 with the result in bits 16-30: step back once.
    std::uint32_t inverse = 1;
    // Finds the multiplier's inverse modulo 2^32 by Newton's method. The starting 1 is right in
    // the low two bits and each round doubles that, so five rounds are enough for 32 bits.
    for (int i = 0; i < 5; ++i) inverse *= 2u - 1103515245u * inverse;
    sov_native_srand(((static_cast<std::uint32_t>(r) << 16) - 12345u) * inverse);
}

void FieldMenuOpsTest::name_item(int id) {
    // Names sit after the 255 offsets, seven bytes apart.
    const auto at = static_cast<std::uint16_t>(512 + 7 * id);
    // For id 100 the name starts at 512 + 700 = 1212, and that offset is stored at byte 200. Ids
    // must stay below 256, where the offsets would run into the names.
    std::memcpy(g_field_item_name_table + 2 * id, &at, sizeof at);
    std::snprintf(reinterpret_cast<char*>(g_field_item_name_table + at), 7, "I%d", id);
}

FieldItemRecord keyed_item(const char* name, std::int32_t key) {
    FieldItemRecord item = item_of(0, 0);
    std::strcpy(reinterpret_cast<char*>(item.name), name);
    item.key = FieldItemKey{key, 0};
    return item;
}
