// The menu operations on the inventory: free space, counts by category, an item's name, row,
// texts and record cards, the workshop's chosen item and a template item from the scene.
#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "overlays/field/menu_ops/field_menu_op_kit.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/text/field_sprite_text.h"

using namespace field_menu;

namespace {

// Passed to the diagnostics, so a recorded bad index or missing resource shows which operation met
// it.
constexpr std::int32_t k_code_publish_item = 26;
constexpr std::int32_t k_code_name_row = 34;
constexpr std::int32_t k_code_remove_cards = 35;
constexpr std::int32_t k_code_load_cards = 36;
constexpr std::int32_t k_code_describe = 88;
constexpr std::int32_t k_code_copy_template = 90;
constexpr std::int32_t k_code_item_texts = 96;
// Scene resources by kind.
constexpr std::int32_t k_resource_templates = 5;
constexpr std::int32_t k_resource_item_texts = 259;
constexpr std::int32_t k_resource_item_notes = 260;
// Bytes before the first template. scene_text adds its own 4, so the text offsets below leave them
// out.
constexpr std::size_t k_resource_head = 4;
constexpr std::size_t k_text_row_bytes = 28;
constexpr std::uint8_t k_no_card = 255;
constexpr int k_cards = 3;
constexpr std::int32_t k_max_shown = 99;

}  // namespace

void field_menu_count_free_inventory(void) { set_byte(31, free_inventory_count()); }

// Half 16 comes in as the space wanted and goes out as the shortfall: with 3 records free, 5
// wanted gives 2, and 2 wanted gives 0.
void field_menu_count_missing_inventory_space(void) { set_half(16, std::max(half(16) - free_inventory_count(), 0)); }

// Half 16 is both input and output: the category to look for is replaced by the number of named
// records in it, so a script must set it again before each call.
void field_menu_count_inventory_kind(void) {
    const std::int32_t category = half(16);
    std::int32_t n = 0;
    for (const FieldItemRecord& item : game().items)
        n += item.name[0] != 0 && static_cast<std::int32_t>(item.info.category) == category ? 1 : 0;
    set_half(16, n);
}

// Each nameless record becomes a copy of record 0. If record 0 is itself nameless, the free
// records stay free. The count of created golems rises by 9 even when nothing was filled, and
// wraps as a byte, so 250 becomes 3.
void field_menu_fill_free_inventory(void) {
    for (FieldItemRecord& item : game().items)
        if (item.name[0] == 0) item = game().items[0];
    game().golems_created = static_cast<std::uint8_t>(game().golems_created + 9);
}

void field_menu_publish_inventory_item(void) {
    if (const FieldItemRecord* item = inventory(half(16), k_code_publish_item)) publish(0, item->name);
}

// A bad index leaves half 16 holding that index, not a row.
void field_menu_item_name_row(void) {
    if (const FieldItemRecord* item = inventory(half(16), k_code_name_row)) set_half(16, item_row(*item));
}

// The first two derived bytes choose the texts. Resource 259 is a table of 28-byte rows, each 14
// two-byte offsets, with the first byte as row and the second as column; resource 260 is a single
// row indexed by the second alone. Bytes 2 and 3 read offset 28 * 2 + 2 * 3 = 62 in the first and
// 6 in the second.
void field_menu_publish_item_texts(void) {
    const std::int32_t index = half(16);
    const FieldItemRecord* item = inventory(index, k_code_item_texts);
    if (item == nullptr) return;
    const std::size_t b = item->derived.bytes[0];
    const std::size_t c = item->derived.bytes[1];
    const std::uint8_t* text = scene_text(k_resource_item_texts, k_text_row_bytes * b + 2 * c);
    const std::uint8_t* note = scene_text(k_resource_item_notes, 2 * c);
    // Recorded but not fatal: the name and whichever text was found are still published. Bytes 2
    // and 3 are packed as 515.
    if (text == nullptr || note == nullptr)
        record_game_diagnostic(BAD_OP, k_code_item_texts, index, static_cast<std::int32_t>(b << 8 | c));
    // A text outside its resource shows as nothing rather than as the last item's.
    static const std::uint8_t k_no_text[1] = {0};
    publish(0, item->name);
    publish(1, text != nullptr ? text : k_no_text);
    publish(2, note != nullptr ? note : k_no_text);
}

void field_menu_describe_selected_item(void) {
    // The count is tested before first_result is used, since that reads its entry even when
    // nothing was chosen. Bytes 1 to 3 at 255 and byte 4 at 0 tell the script so.
    if (result_count() == 0) {
        for (int n = 1; n <= 3; ++n) set_byte(n, 255);
        set_byte(4, 0);
        return;
    }
    const std::int32_t v = first_result();
    const FieldItemRecord* item = inventory(v, k_code_describe);
    if (item == nullptr) return;
    set_byte(1, v);
    set_byte(2, static_cast<std::int32_t>(item->info.item_type));
    set_byte(3, item->derived.bytes[0]);
    set_byte(4, std::min<std::int32_t>(item->derived.bytes[2], k_max_shown));
}

void field_menu_copy_resource_item(void) {
    // With no free record, neither the inventory nor text macro 0 changes.
    FieldItemRecord* free = field_find_free_inventory_record();
    if (free == nullptr) return;
    const std::size_t n = static_cast<std::size_t>(byte(0));
    const std::uint8_t* templ =
        field_scene_resource(k_resource_templates).at(k_resource_head + sizeof(FieldItemRecord) * n, sizeof(FieldItemRecord));
    if (templ == nullptr) {
        record_game_diagnostic(BAD_OP, k_code_copy_template, static_cast<std::int32_t>(n), 0);
        return;
    }
    // The whole record is overwritten, name included, so a template with a name makes the record
    // count as used from here on.
    std::memcpy(free, templ, sizeof *free);
    publish(0, free->name);
}

void field_menu_load_record_cards(void) {
    const FieldItemRecord* item = inventory(first_result(), k_code_load_cards);
    if (item == nullptr) return;
    // Locals are addressed by byte offset, so the three cards land in halves 0, 2 and 4.
    for (int k = 0; k < k_cards; ++k) set_half(2 * k, item->special_ids[k]);
}

// Takes the cards listed in halves 0, 2 and 4 out of a copy of the item's cards and leaves the
// rest in halves 6, 8 and 10; the inventory record itself is not changed. A listed card that was
// found turns to 255, so one still showing its number was not on the item.
void field_menu_remove_record_cards(void) {
    const FieldItemRecord* item = inventory(half(16), k_code_remove_cards);
    if (item == nullptr) return;
    std::int32_t kept[k_cards];
    for (int k = 0; k < k_cards; ++k) kept[k] = item->special_ids[k];
    for (int s = 0; s < k_cards; ++s) {
        const std::int32_t card = half(2 * s);
        for (std::int32_t& x : kept) {
            if (x != card) continue;
            x = k_no_card;
            set_half(2 * s, k_no_card);
            // One listed card removes one copy. With 7, 7, 9 on the item and 7, 9, 255 listed, the
            // cards left are 255, 7, 255.
            break;
        }
    }
    for (int k = 0; k < k_cards; ++k) set_half(6 + 2 * k, kept[k]);
}
