#pragma once
// The content pages' groups and the equipment lists' labels: tables of the user's disc that the
// menu image does not carry, read from a data file and written into their globals at menu start.
#include <cstddef>
#include <cstdint>

/// One content index's group and the labels its node takes in the equipment lists.
struct MenuPageRow {
    std::uint8_t content_index;
    std::uint8_t group;
    std::uint8_t list_label;
    std::uint8_t armor_label;
    std::uint8_t technique_label;
};

/// Uses `count` rows from `rows` in place of the data file's; null restores the file's.
void menu_use_page_rows(const MenuPageRow* rows, std::size_t count);
/// Writes the rows in use into the group and label tables; indexes without a row read 0.
void menu_load_page_rows(void);
