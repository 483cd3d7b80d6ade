#pragma once
// The rows of the menu's list pages in list order, shared by their ring builders and callbacks.
#include <cstdint>

/// Most rows of one list: every technique of 11 weapon types.
constexpr int menu_list_row_capacity = 264;

/// Writes the navigation entries of `n` rows (at most `capacity`); entry 0 is 0 for no rows.
void menu_write_nav_ring(std::uint32_t* entries, int capacity, int n);
/// The rows of a list page as ids (item kinds, event, land, ability or technique ids); the count.
int menu_bag_rows(std::int32_t* ids);
int menu_event_rows(std::int32_t* ids);
int menu_artifact_rows(std::int32_t* ids);
int menu_ability_rows(std::int32_t* ids);
int menu_technique_rows(std::int32_t* ids);
/// Stage 0-15 of event `event` (0-127) in the saved game's words 8 to 23.
int menu_event_stage(int event);
/// The equipped weapon's type (`g_menu_equipment_base`); -1 without one.
int menu_equipped_weapon_type(void);
