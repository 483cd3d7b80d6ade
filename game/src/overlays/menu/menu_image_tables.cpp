// The ring menu's tables that its image holds outside its globals.
#include "overlays/menu/menu_image_tables.h"

#include "overlays/menu/menu_actions.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"

std::uint8_t g_menu_content_group_ids[menu_node_count];
std::uint8_t g_menu_list_page_label_ids[menu_node_count];
std::uint8_t g_menu_armor_page_label_ids[menu_node_count];
std::uint8_t g_menu_technique_page_label_ids[menu_node_count];
std::uint8_t g_menu_element_icon_ids[34];
std::uint8_t g_menu_button_icon_ids[9];

void menu_load_image_tables(void) {
    // The readers bound what they index with these values: a group past the item counts has no
    // items, labels and icons past their tables draw nothing.
    sov_unit_read_table(&sov_unit_menu_table_menu_content_group_ids, g_menu_content_group_ids,
                        sizeof g_menu_content_group_ids);
    sov_unit_read_table(&sov_unit_menu_table_menu_list_page_label_ids, g_menu_list_page_label_ids,
                        sizeof g_menu_list_page_label_ids);
    sov_unit_read_table(&sov_unit_menu_table_menu_armor_page_label_ids, g_menu_armor_page_label_ids,
                        sizeof g_menu_armor_page_label_ids);
    sov_unit_read_table(&sov_unit_menu_table_menu_technique_page_label_ids, g_menu_technique_page_label_ids,
                        sizeof g_menu_technique_page_label_ids);
    sov_unit_read_table(&sov_unit_menu_table_menu_element_icon_ids, g_menu_element_icon_ids,
                        sizeof g_menu_element_icon_ids);
    sov_unit_read_table(&sov_unit_menu_table_menu_button_icon_ids, g_menu_button_icon_ids,
                        sizeof g_menu_button_icon_ids);
}
