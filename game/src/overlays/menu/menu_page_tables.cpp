// The content groups and list labels of the ring menu's pages, from the data file.
#include "overlays/menu/menu_page_tables.h"

#include <cstdio>
#include <cstring>

#include "common/data_rows.h"
#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_globals.h"

// Fills four byte tables, all indexed by content index, from one set of rows. Loading clears the
// tables, checks each row's index and group, and copies the accepted rows in order. The rows come
// from the built-in list until another set is put in use; such a change reaches the tables only at
// the next load.
std::uint8_t g_menu_content_group_ids[menu_node_count];
std::uint8_t g_menu_list_page_label_ids[menu_node_count];
std::uint8_t g_menu_armor_page_label_ids[menu_node_count];
std::uint8_t g_menu_technique_page_label_ids[menu_node_count];

namespace {

const MenuPageRow k_file_rows[] = {
#include "../../../../data/screens/menu_pages.inc"
    {}};

DataRows<MenuPageRow> s_rows{k_file_rows};

constexpr std::size_t k_groups = sizeof g_menu_content_item_counts;

}  // namespace

void menu_use_page_rows(const MenuPageRow* rows, std::size_t count) { s_rows.use(rows, count); }

void menu_load_page_rows(void) {
    // Clearing first also removes values that an earlier set of rows left behind.
    std::memset(g_menu_content_group_ids, 0, sizeof g_menu_content_group_ids);
    std::memset(g_menu_list_page_label_ids, 0, sizeof g_menu_list_page_label_ids);
    std::memset(g_menu_armor_page_label_ids, 0, sizeof g_menu_armor_page_label_ids);
    std::memset(g_menu_technique_page_label_ids, 0, sizeof g_menu_technique_page_label_ids);
    int refused = 0;
    for (const MenuPageRow& row : s_rows.rows()) {
        // A group indexes the 34 item counts and their action codes.
        if (row.content_index >= menu_node_count || row.group >= k_groups) {
            ++refused;
            continue;
        }
        // When two rows name the same content index, the later one wins.
        g_menu_content_group_ids[row.content_index] = row.group;
        g_menu_list_page_label_ids[row.content_index] = row.list_label;
        g_menu_armor_page_label_ids[row.content_index] = row.armor_label;
        g_menu_technique_page_label_ids[row.content_index] = row.technique_label;
    }
    // Kept across calls, so repeated loads report refused rows just once.
    static bool noted = false;
    if (refused != 0 && !noted)
        std::fprintf(stderr, "[sov-native] %d menu page rows name no content index or group; left out.\n", refused);
    noted = noted || refused != 0;
}
