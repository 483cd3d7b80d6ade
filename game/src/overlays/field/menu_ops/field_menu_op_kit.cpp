/*
 * Gives the menu operations checked access to the script locals, inventory records and scene
 * texts. Reads and writes of locals pass through one bounds check on the runtime context, so an
 * offset outside it reads as zero and a write there is dropped without a diagnostic. A bad
 * inventory index is recorded and comes back as null, while a missing scene text is only null and
 * its caller decides what to record.
 */
#include "overlays/field/menu_ops/field_menu_op_kit.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"

namespace field_menu {
namespace {

constexpr std::uint32_t k_whole_text = 255;
constexpr std::int32_t k_max_results = sizeof g_gosub_result_values / sizeof g_gosub_result_values[0];

/// `size` bytes at offset `n` of the runtime context, or null outside it.
std::uint8_t* local(int n, int size) {
    // Negative offsets are ruled out first, because the cast to an unsigned size would turn them
    // into huge numbers.
    if (g_field_runtime == nullptr || n < 0 || static_cast<std::size_t>(n) + size > sizeof(FieldRuntimeContext))
        return nullptr;
    return reinterpret_cast<std::uint8_t*>(g_field_runtime) + n;
}

template <class T>
std::int32_t read(int n) {
    T value{};
    // Copying bytes lets a half or word be read at an odd offset.
    if (const std::uint8_t* p = local(n, sizeof value)) std::memcpy(&value, p, sizeof value);
    return value;
}

template <class T>
void write(int n, std::int32_t value) {
    // Narrowed to the local's width: set_byte with -1 stores 255, which byte() reads back as 255.
    const auto v = static_cast<T>(value);
    if (std::uint8_t* p = local(n, sizeof v)) std::memcpy(p, &v, sizeof v);
}

}  // namespace

std::int32_t byte(int n) { return read<std::uint8_t>(n); }
std::int32_t half(int n) { return read<std::int16_t>(n); }
std::int32_t word(int n) { return read<std::int32_t>(n); }
void set_byte(int n, std::int32_t value) { write<std::uint8_t>(n, value); }
void set_half(int n, std::int32_t value) { write<std::int16_t>(n, value); }
void set_word(int n, std::int32_t value) { write<std::int32_t>(n, value); }

SavedGameLayout& game(void) { return g_saved_game.layout; }

// Clamped to the array's length, so a loop up to this count stays inside the results.
std::int32_t result_count(void) { return std::clamp(g_gosub_result_count, 0, k_max_results); }
std::int32_t first_result(void) { return g_gosub_result_values[0]; }

FieldItemRecord* inventory(std::int32_t index, std::int32_t code) {
    if (index >= 0 && index < SAVED_GAME_ITEMS) return &game().items[index];
    record_game_diagnostic(BAD_OP, code, index, 0);
    return nullptr;
}

std::int32_t free_inventory_count(void) {
    return static_cast<std::int32_t>(std::count_if(std::begin(game().items), std::end(game().items),
                                                   [](const FieldItemRecord& item) { return item.name[0] == 0; }));
}

void publish(std::int32_t slot, const std::uint8_t* text) { field_set_text_macro(slot, text, k_whole_text); }

// Follows an offset table: entry 6 reads the u16 at byte 10, and if that holds 40 the text starts
// at byte 44.
const std::uint8_t* scene_text(std::int32_t kind, std::size_t entry) {
    constexpr std::size_t k_head = 4;
    const FieldSceneResource resource = field_scene_resource(kind);
    // The entry must be known to lie inside the resource before its u16 is read on the next line.
    if (resource.at(k_head + entry, 2) == nullptr) return nullptr;
    return resource.at(k_head + resource.u16(k_head + entry), 1);
}

// Category 1 with type 2 is row 11 + 2 = 13. Category 3 starts again from row 0, so its rows
// overlap those of category 0. The category must be 0 to 3, as it indexes the table directly.
std::int32_t item_row(const FieldItemRecord& item) {
    constexpr std::int32_t k_row_base[4] = {0, 11, 23, 0};
    return static_cast<std::int32_t>(item.info.item_type) + k_row_base[item.info.category];
}

const std::uint8_t* item_name(std::int32_t id) { return field_item_name(id); }

}  // namespace field_menu
