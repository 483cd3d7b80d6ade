#pragma once
// Tables the ring menu's image holds outside its globals: each content index's group, the labels
// the equipment lists give a node, and the content pages' element and button-assignment icons. They
// are read from the loaded image each time the menu starts.
#include "core/unit.h"

extern const SovUnitTable sov_unit_menu_table_menu_content_group_ids;
extern const SovUnitTable sov_unit_menu_table_menu_list_page_label_ids;
extern const SovUnitTable sov_unit_menu_table_menu_armor_page_label_ids;
extern const SovUnitTable sov_unit_menu_table_menu_technique_page_label_ids;
extern const SovUnitTable sov_unit_menu_table_menu_element_icon_ids;
extern const SovUnitTable sov_unit_menu_table_menu_button_icon_ids;

/// Fills the tables from the loaded menu image; a table the image lacks reads as 0.
void menu_load_image_tables(void);
