/*
 * Holds the fixed places of game data inside the overlay images and answers lookups on them. The
 * accessors hand out pointers to constant tables, which callers must neither change nor free.
 * Nothing here opens an image: callers pick the offset by the game number from
 * sov_game_from_serial, then use the field descriptions with sov_overlay_value to read records.
 */
#include "data/overlay_tables.h"

#include <cstring>
#include <iterator>

// The offsets are the documented places in the unpacked overlay images of the two supported
// discs; other disc revisions may differ, and the readers only check that an image is large enough.

namespace {

constexpr const char* k_us_serial = "SLUS-04729";
constexpr const char* k_jp_serial = "SLPS-03958";

constexpr SovOverlayField k_level_fields[] = {{"level", SOV_OVERLAY_U8, 1, 0}};
constexpr SovOverlayField k_drop_fields[] = {{"last_slot", SOV_OVERLAY_U8, 1, 0}};
// Eight single bytes and a 32-bit value at byte 8 make up the 12-byte record that land_essences
// declares.
constexpr SovOverlayField k_essence_fields[] = {
    {"essences", SOV_OVERLAY_U8, 8, 0},
    {"flags", SOV_OVERLAY_U32, 1, 8},
};

// Takes the length from the array's type, so a field list can grow without a count to update by
// hand.
template <typename T, std::size_t N>
constexpr std::uint32_t count_of(const T (&)[N]) {
    return static_cast<std::uint32_t>(N);
}

constexpr SovOverlayTable s_tables[] = {
    {"monster_levels", "BIN/FIELD.BIN", {0xA0E78, 0xA0820}, 1, 64, k_level_fields, count_of(k_level_fields)},
    {"drop_slots", "BIN/FIELD.BIN", {0xA1C54, 0xA1590}, 1, 8, k_drop_fields, count_of(k_drop_fields)},
    {"land_essences", "BIN/WMAP.BIN", {0x8015C, 0x800C8}, 12, 64, k_essence_fields, count_of(k_essence_fields)},
};

constexpr SovItemNamesPlace s_item_names = {"BIN/FIELD.BIN", {0xA1228, 0xA0BD0}, 256};

// The ranges follow one another without a gap from 0 to 255, so spare ids have a kind as well: 10
// is a "material".
constexpr SovItemKind s_item_kinds[] = {
    {"material", 0, 63},  {"coin", 64, 79},   {"stone", 80, 87},       {"seed", 88, 95},
    {"produce", 96, 132}, {"meat", 133, 143}, {"secondary", 144, 255},
};

// Ids with no item behind them, as inclusive ranges.
constexpr std::uint32_t s_spare_items[][2] = {
    {10, 14},   {57, 60},   {151, 159}, {174, 175}, {181, 191}, {197, 207},
    {211, 215}, {218, 223}, {231, 239}, {245, 251}, {254, 255},
};
constexpr std::uint32_t k_item_ids = 256;

// After the offsets come 34 tables, names in table 5, help in table 4, and 64 lands.
constexpr SovLandsPlace s_lands = {"BIN/MENU.BIN", {0x11EBC, 0x11EB0}, 34, 5, 4, 64};

// Land numbers without a land of their own.
constexpr std::uint32_t s_spare_lands[][2] = {{6, 6}, {14, 14}, {20, 20}, {22, 22}, {28, 29}, {34, 63}};
constexpr std::uint32_t k_land_numbers = 64;

constexpr SovTextChartPlace s_text_chart = {"BIN/CLOAD.BIN", {0x6544, 0x6618}, {0x66E0, 0x67E8}, {0x687C, 0x765C}};

// Checks the ranges one by one with both ends included, so they need no particular order.
template <std::size_t N>
bool in_ranges(const std::uint32_t (&ranges)[N][2], std::uint32_t value) {
    for (const auto& range : ranges) {
        if (value >= range[0] && value <= range[1]) return true;
    }
    return false;
}

}  // namespace

int sov_game_from_serial(const char* serial) {
    if (serial == nullptr) return SOV_GAME_NONE;
    if (std::strcmp(serial, k_us_serial) == 0) return SOV_GAME_US;
    if (std::strcmp(serial, k_jp_serial) == 0) return SOV_GAME_JP;
    return SOV_GAME_NONE;
}

int sov_overlay_table_count(void) { return static_cast<int>(std::size(s_tables)); }

const SovOverlayTable* sov_overlay_table_at(int index) {
    if (index < 0 || index >= sov_overlay_table_count()) return nullptr;
    return &s_tables[index];
}

const SovOverlayTable* sov_overlay_table_find(const char* name) {
    if (name == nullptr) return nullptr;
    for (const SovOverlayTable& table : s_tables) {
        if (std::strcmp(table.name, name) == 0) return &table;
    }
    return nullptr;
}

std::uint32_t sov_overlay_field_size(int type) {
    if (type == SOV_OVERLAY_U32) return 4;
    if (type == SOV_OVERLAY_U16) return 2;
    return 1;
}

std::uint32_t sov_overlay_value(const std::uint8_t* bytes, int type) {
    std::uint32_t value = 0;
    // Goes from the last byte down to the first, which makes the result independent of the host's
    // byte order and of alignment: 34 12 as u16 gives 0x1234.
    for (std::uint32_t i = sov_overlay_field_size(type); i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

const SovItemNamesPlace* sov_item_names_place(void) { return &s_item_names; }
const SovLandsPlace* sov_lands_place(void) { return &s_lands; }
const SovTextChartPlace* sov_text_chart_place(void) { return &s_text_chart; }

int sov_item_kind_count(void) { return static_cast<int>(std::size(s_item_kinds)); }

const SovItemKind* sov_item_kind_at(int index) {
    if (index < 0 || index >= sov_item_kind_count()) return nullptr;
    return &s_item_kinds[index];
}

const char* sov_item_kind(std::uint32_t id) {
    for (const SovItemKind& kind : s_item_kinds) {
        if (id >= kind.first && id <= kind.last) return kind.kind;
    }
    return nullptr;
}

// The limit is tested first because the ranges stop at 255 and would report larger ids as real
// items.
int sov_item_spare(std::uint32_t id) { return id >= k_item_ids || in_ranges(s_spare_items, id) ? 1 : 0; }

int sov_land_spare(std::uint32_t land) { return land >= k_land_numbers || in_ranges(s_spare_lands, land) ? 1 : 0; }
