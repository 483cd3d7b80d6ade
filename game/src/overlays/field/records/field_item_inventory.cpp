// The stackable item counters, template items, discarding, game flags, encyclopedia entries and
// the combined abilities that event scripts and the actors call.
#include <cstring>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/records/field_item_drops.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/text/field_sprite_text.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_bad_template_item = 108;
constexpr std::int32_t k_bad_count_kind = 112;
constexpr std::int32_t k_bad_receive_kind = 113;
constexpr std::int32_t k_bad_consume_kind = 114;
constexpr std::int32_t k_bad_flag_bit = 130;
constexpr std::int32_t k_bad_encyclopedia_entry = 131;
constexpr std::int32_t k_last_kind = 254;
constexpr std::uint8_t k_max_count = 99;
/// Macro 0 shows at most this many characters of an item's name.
constexpr std::uint32_t k_name_macro_limit = 21;
/// The limit for a stackable kind's name; the Japanese disc's names are shorter.
constexpr std::uint32_t k_kind_name_macro_limit = SOV_JP ? 10 : k_name_macro_limit;
constexpr std::int32_t k_template_kind = 5;
constexpr std::int32_t k_template_head = 4;
constexpr int k_ability_rules = 18;
constexpr int k_ability_rule_bytes = 5;
constexpr std::int32_t k_no_ability = 255;

SavedGameLayout& game(void) { return g_saved_game.layout; }

/// A stackable kind 0-254 names itself in macro 0; any other records `code` and is refused.
bool counted_kind(std::int32_t kind, std::int32_t code) {
    if (kind < 0 || kind > k_last_kind) {
        record_game_diagnostic(k_bad_data, code, kind, 0);
        return false;
    }
    field_set_text_macro(0, field_item_name(kind), k_kind_name_macro_limit);
    return true;
}

}  // namespace

const std::uint8_t* field_item_name(std::int32_t kind) {
    static const std::uint8_t k_empty[1] = {0};
    if (kind < 0 || kind > k_last_kind) return k_empty;
    return field_image_text("g_field_item_name_table", kind);
}

void field_consume_item(std::int32_t kind) {
    if (!counted_kind(kind, k_bad_consume_kind)) return;
    std::uint8_t& count = game().item_counts[kind];
    if (count > 0) --count;
}

void field_receive_item(std::int32_t kind) {
    if (!counted_kind(kind, k_bad_receive_kind)) return;
    std::uint8_t& count = game().item_counts[kind];
    if (count < k_max_count) ++count;
}

std::int32_t field_get_item_count(std::int32_t kind) {
    return counted_kind(kind, k_bad_count_kind) ? game().item_counts[kind] : 0;
}

std::int32_t field_item_template_count(const std::uint8_t* resource) {
    const std::uint8_t* end = resource != nullptr ? field_script_resource_end(resource) : nullptr;
    if (end == nullptr || end - resource < k_template_head) return 0;
    std::uint16_t count;
    std::memcpy(&count, resource + 2, sizeof count);
    // A count that runs past the kept records is cut to the templates that lie whole in them.
    const auto room = static_cast<std::size_t>(end - resource - k_template_head) / sizeof(FieldItemRecord);
    return static_cast<std::int32_t>(count > room ? room : count);
}

std::int32_t field_add_template_item(std::int32_t index) {
    const auto* resource = static_cast<const std::uint8_t*>(field_find_resource(k_template_kind));
    const std::int32_t count = field_item_template_count(resource);
    if (resource == nullptr || index < 0 || index >= count) {
        record_game_diagnostic(k_bad_data, k_bad_template_item, index, resource != nullptr ? 1 : 0);
        return -1;
    }
    const std::uint8_t* templ = resource + k_template_head + sizeof(FieldItemRecord) * static_cast<std::size_t>(index);
    field_set_text_macro(0, templ, k_name_macro_limit);
    FieldItemRecord* record = field_find_free_inventory_record();
    if (record == nullptr) return -1;
    std::memcpy(record, templ, sizeof *record);
    return 0;
}

void field_discard_item(std::int32_t index) {
    // Compared unsigned, as the console does: a negative index empties every record too.
    if (static_cast<std::uint32_t>(index) >= SAVED_GAME_ITEMS) {
        for (FieldItemRecord& item : game().items) item.name[0] = 0;
    } else {
        game().items[index].name[0] = 0;
    }
    field_compact_inventory();
}

std::int32_t field_set_game_flag(std::int32_t bit_index) {
    // The saved game has 64 flag bits; a larger index would write into the land records.
    if (bit_index < 0 || bit_index > 63) {
        record_game_diagnostic(k_bad_data, k_bad_flag_bit, bit_index, 0);
        return -1;
    }
    game().flag_bits[bit_index / 32] |= 1u << (bit_index % 32);
    return -1;
}

void field_unlock_encyclopedia_entry(std::uint32_t entry) {
    // 1,024 entries; a larger one would write into the battle counters behind them.
    if (entry > 1023) {
        record_game_diagnostic(k_bad_data, k_bad_encyclopedia_entry, static_cast<std::int32_t>(entry), 0);
        return;
    }
    game().encyclopedia_bits[entry / 32] |= 1u << (entry % 32);
}

std::int32_t field_find_combined_ability(std::int32_t first_ability, std::int32_t second_ability) {
    for (int k = 0; k < k_ability_rules; ++k) {
        const std::uint8_t* rule = g_field_ability_unlock_rules + k_ability_rule_bytes * k;
        const std::int32_t a = rule[0];
        const std::int32_t b = rule[2];
        if ((a == first_ability && b == second_ability) || (a == second_ability && b == first_ability)) return rule[4];
    }
    return k_no_ability;
}
