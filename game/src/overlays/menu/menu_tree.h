#pragma once
// What the node tree's layout and its cursor input share.
#include <cstdint>

#include "overlays/menu/menu_records.h"

/// Rows of the tree are this many pixels apart.
constexpr std::int32_t menu_row_height = 19;
/// The nodes that form the first column of the HD menu layout, in their order.
constexpr std::uint8_t menu_column_order[12] = {0, 3, 6, 9, 12, 15, 19, 22, 25, 18, 29, 30};
/// The return icon, which closes the menu.
constexpr std::int32_t menu_return_node = 32;

/// A node without a parent: a row of the tree's first level.
bool menu_node_is_top_level(const MenuNode& node);
