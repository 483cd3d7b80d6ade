#pragma once
// The pause menu's pages on the demo disc: the hero's status, equipment and skill pages, the
// weapon's details, the item bag's and the diary's pages, the menu's text tables (node labels,
// page titles, window rows, names and help) and the content groups and list labels the menu
// reads beside its image (the `data/screens` rows, which the demo's game program is given).
#include <cstdint>
#include <string>
#include <vector>

#include "overlays/menu/menu_page_tables.h"
#include "support/unit_image.h"

namespace demo_menu {

/// Content indexes of the pages the play-through opens.
inline constexpr int k_status_page = 0;
inline constexpr int k_equipment_page = 1;
inline constexpr int k_skill_page = 2;
inline constexpr int k_weapon_details_page = 20;
/// Page titles and window rows of table 1 the checks read.
inline constexpr int k_title_weapon = 18;

/// The menu's 34 text tables.
std::vector<std::vector<std::string>> menu_texts(void);
/// Puts the pages' content items, item counts and action codes into the MENU image.
void put_menu_pages(TestUnitImage& image);
/// The pages' groups and list labels by content index.
std::vector<MenuPageRow> menu_page_rows(void);

}  // namespace demo_menu
