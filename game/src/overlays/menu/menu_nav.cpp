// The navigation rings of the list windows and the rows each list page shows, read from the saved
// game in list order.
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_pages.h"

namespace {

constexpr int k_kinds = 256;
// The bag's last kind is never a real item: its count is cleared before the bag is listed.
constexpr int k_unused_kind = 255;
constexpr int k_events = 128;
// Each word holds eight events, so the 128 events fill words 8 to 23.
constexpr int k_first_event_word = 8;
constexpr int k_abilities = 96;
constexpr int k_weapon_types = 11;
constexpr int k_techniques_per_type = 24;

int scroll_ring(int n) {
    menu_write_nav_ring(g_menu_scroll_nav_entries, menu_scroll_nav_entry_count, n);
    return n;
}

}  // namespace

// Row 0's previous is the last row and the last row's next is row 0, so Up and Down wrap.
void menu_write_nav_ring(std::uint32_t* entries, int capacity, int n) {
    // Entry 0 is written even for an empty list, so the array needs room for at least one entry.
    entries[0] = 0;
    if (n <= 0) return;
    if (n > capacity) n = capacity;
    // An entry packs the row's pixel offset in the low bits, the previous row from bit 14 and the
    // next from bit 23. With three rows, row 1 holds offset 16, previous 0 and next 2; a single
    // row points to itself.
    entries[0] = static_cast<std::uint32_t>(n - 1) << 14 | (n > 1 ? 1u << 23 : 0u);
    for (int i = 1; i < n; ++i)
        entries[i] = (static_cast<std::uint32_t>(16 * i) & 0x3FF0u) | static_cast<std::uint32_t>(i - 1) << 14 |
                     (i + 1 < n ? static_cast<std::uint32_t>(i + 1) << 23 : 0u);
}

// The ids come out in ascending order, and the caller's array needs room for all 256 kinds.
int menu_bag_rows(std::int32_t* ids) {
    int n = 0;
    for (int kind = 0; kind < k_kinds; ++kind)
        if (g_saved_game_ctx->item_counts[kind] != 0) ids[n++] = kind;
    return n;
}

int menu_event_stage(int event) {
    const auto word = static_cast<std::uint32_t>(g_saved_game_ctx->words[k_first_event_word + event / 8]);
    // Each event takes four bits: event 13 is read from word 9, shifted down by 20.
    return static_cast<int>(word >> (4 * (event % 8)) & 0xFu);
}

int menu_event_rows(std::int32_t* ids) {
    int n = 0;
    // Stages 0 and 1 keep an event off the list.
    for (int event = 0; event < k_events; ++event)
        if (menu_event_stage(event) > 1) ids[n++] = event;
    return n;
}

int menu_artifact_rows(std::int32_t* ids) {
    int n = 0;
    for (int land = 0; land < FIELD_LAND_RECORD_COUNT; ++land)
        if (g_saved_game_ctx->lands[land].flags.artifact_obtained) ids[n++] = land;
    return n;
}

int menu_ability_rows(std::int32_t* ids) {
    int n = 0;
    // One bit per ability, 32 to a word: ability 37 is bit 5 of word 1.
    for (int id = 0; id < k_abilities; ++id)
        if ((g_saved_game_ctx->ability_bits[id / 32] >> (id % 32) & 1u) != 0) ids[n++] = id;
    return n;
}

// Type and bit are folded into one id, so type 2, bit 3 gives 51; dividing by 24 recovers the
// type.
int menu_technique_rows(std::int32_t* ids) {
    int n = 0;
    for (int type = 0; type < k_weapon_types; ++type)
        for (int bit = 0; bit < k_techniques_per_type; ++bit)
            if ((g_saved_game_ctx->technique_bits[type] >> bit & 1u) != 0) ids[n++] = type * k_techniques_per_type + bit;
    return n;
}

int menu_equipped_weapon_type(void) {
    // Without equipment the -1 matches no technique's type.
    return g_menu_equipment_base != nullptr ? static_cast<int>(g_menu_equipment_base->info.item_type) : -1;
}

std::int32_t menu_build_inventory_nav_entries(std::int32_t item_kind) {
    int n = 0;
    // The count ends at the first empty record, so items behind a gap in the bag would be missed.
    for (int i = 0; i < SAVED_GAME_ITEMS && g_saved_game_ctx->items[i].name[0] != 0; ++i)
        n += static_cast<std::int32_t>(g_saved_game_ctx->items[i].info.category) == item_kind ? 1 : 0;
    return scroll_ring(n);
}

std::int32_t menu_build_item_nav_entries(void) {
    // Cleared in the saved game itself, so the list callback, which collects the rows again,
    // agrees with this ring.
    g_saved_game_ctx->item_counts[k_unused_kind] = 0;
    std::int32_t ids[k_kinds];
    return scroll_ring(menu_bag_rows(ids));
}

std::int32_t menu_build_artifact_nav_entries(void) {
    std::int32_t ids[FIELD_LAND_RECORD_COUNT];
    return scroll_ring(menu_artifact_rows(ids));
}

std::int32_t menu_build_event_nav_entries(void) {
    std::int32_t ids[k_events];
    return scroll_ring(menu_event_rows(ids));
}

std::int32_t menu_build_ability_nav_entries(void) {
    std::int32_t ids[k_abilities];
    return scroll_ring(menu_ability_rows(ids));
}

std::int32_t menu_build_special_technique_nav_entries(void) {
    std::int32_t ids[menu_list_row_capacity];
    const int n = scroll_ring(menu_technique_rows(ids));
    const int weapon_type = menu_equipped_weapon_type();
    for (int row = 0; row < n; ++row)
        if (ids[row] / k_techniques_per_type == weapon_type) return n | row << 16;
    return n;
}

void menu_init_item_nav_entries(std::int32_t count) {
    // An empty list leaves the earlier entries standing, whereas the scroll ring clears its first
    // entry.
    if (count <= 0) return;
    menu_write_nav_ring(g_menu_item_nav_entries, menu_item_nav_entry_count, count);
}
