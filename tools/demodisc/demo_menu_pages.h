#pragma once
// The pause menu's pages on the demo disc: the hero's status, equipment and skill pages, the
// weapon's details, the item bag's, the diary's, the controls' and the button order's pages with
// their content groups, action codes and list labels, and the menu's text tables (node labels,
// page titles, window rows, names and help).
#include <cstdint>
#include <string>
#include <vector>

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
/// Puts the pages' content items, item counts, groups and list labels into the MENU image.
void put_menu_pages(TestUnitImage& image);

}  // namespace demo_menu
