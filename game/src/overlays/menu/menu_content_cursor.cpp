// Where the content cursor goes: the first item of the shown page that it lands on, back to the
// tree cursor's node when a list closes, and the tabs of the HD column layout.
#include <cstdio>

#include "core/unit.h"
#include "gpu/draw_hooks.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_tree.h"

namespace {

// An item with this `action_index` is where the cursor lands on a page; the search accepts it only
// on slot items and action items.
constexpr int k_first_item_marker = 7;
constexpr int k_slot_item = 5, k_action_item = 15;
constexpr std::int32_t k_view_top = 12, k_view_bottom = 163;
constexpr std::uint8_t k_suppress_frames = 5;

std::int32_t clamp_view_y(std::int32_t y) { return y < 13 ? k_view_top : y > k_view_bottom ? k_view_bottom : y; }

bool valid_active_node(void) { return g_menu_active_node >= 0 && g_menu_active_node < menu_node_count; }

}  // namespace

// The index is read from the node's view because a character node can show an item page by a
// change of `self_idx` alone; the node number then stays the same.
std::uint8_t menu_node_content_index(std::int32_t node) {
    if (node < 0 || node >= menu_node_count) return menu_no_content;
    return g_menu_nodes[node].view.self_idx;
}

MenuContentItem* menu_content_items(std::uint8_t content_index, int* count) {
    // Pages are looked up again on each draw and input pass, so each message is printed once per
    // run.
    static bool odd_noted = false, cut_noted = false;
    *count = 0;
    // A table of value 1 asks the menu to end (drawn pages notice it); it holds no items.
    if (content_index >= menu_node_count || g_menu_content_table[content_index] == nullptr ||
        reinterpret_cast<std::uintptr_t>(g_menu_content_table[content_index]) == 1)
        return nullptr;
    MenuContentItem* items = g_menu_content_table[content_index];
    if (reinterpret_cast<std::uintptr_t>(items) % alignof(MenuContentItem) != 0) {
        if (!odd_noted) std::fprintf(stderr, "[sov-native] The MENU image's content table names an odd address.\n");
        odd_noted = true;
        return nullptr;
    }
    // Pages of one group share an item count. A group id past the count table gives 0 items, yet
    // the pointer is still returned.
    const std::uint8_t group = g_menu_content_group_ids[content_index];
    int wanted = group < sizeof g_menu_content_item_counts ? g_menu_content_item_counts[group] : 0;
    // An image's page lies in one of its globals, its window or the console's memory: the items
    // stop where that place does.
    const std::size_t room = sov_unit_place_bytes_left(items);
    // A `room` of 0 leaves the count uncut. Otherwise the division rounds down, so an item that
    // lies only partly inside the place is dropped.
    if (room != 0 && static_cast<std::size_t>(wanted) > room / sizeof(MenuContentItem)) {
        if (!cut_noted) std::fprintf(stderr, "[sov-native] The MENU image's content table runs past its place.\n");
        cut_noted = true;
        wanted = static_cast<int>(room / sizeof(MenuContentItem));
    }
    *count = wanted;
    return items;
}

MenuContentItem* menu_shown_items(int* count) {
    return menu_content_items(menu_node_content_index(g_menu_scene_type), count);
}

std::int32_t menu_find_active_content_item(void) {
    int count = 0;
    const MenuContentItem* items = menu_shown_items(&count);
    for (int i = 0; i < count; ++i)
        if (items[i].action_index == k_first_item_marker && (items[i].type == k_slot_item || items[i].type == k_action_item))
            return i;
    return -1;
}

// A page without a marked item stores -1 as the focus and returns 0 with view and mode untouched.
// On success the hand is sent to 8 above the item's y and mode 1 lets the directions move between
// items.
std::int32_t menu_focus_active_content_item(void) {
    const std::int32_t found = menu_find_active_content_item();
    g_menu_hit_item_idx = found;
    if (found < 0) return 0;
    int count = 0;
    const MenuContentItem& item = menu_shown_items(&count)[found];
    g_content_view_x = item.x;
    g_content_view_y = item.y - 8;
    g_menu_suppress_cursor = k_suppress_frames;
    g_menu_cursor_mode = 1;
    return 1;
}

// The hand first jumps to the default position if the shown node has content, then glides to the
// tree cursor's node. Without a valid active node only the jump and mode 2 happen.
void menu_reset_content_view(void) {
    if (g_menu_scene_type >= 0 && g_menu_scene_type < menu_node_count &&
        g_menu_nodes[g_menu_scene_type].content_id != menu_no_content) {
        g_content_cursor_x = g_menu_default_view_pos.x;
        g_content_cursor_y = g_menu_default_view_pos.y;
    }
    g_menu_cursor_mode = 2;
    if (!valid_active_node()) return;
    const MenuNodeCoordinateView& view = g_menu_nodes[g_menu_active_node].view;
    // The list's scroll height is taken off before the clamp: `nav_y` 40 with a height of 60 gives
    // -8, which becomes 12.
    g_content_view_y = clamp_view_y(view.nav_y + 12 - g_menu_content_height);
    g_menu_suppress_cursor = k_suppress_frames;
    g_content_view_x = view.nav_x + 8;
}

// Cursor and view get the same values here, which leaves the glide no distance to cover. The
// height is kept within 12 to 163; only x is taken from the node.
void menu_snap_view_to_cursor(void) {
    const std::int32_t y = g_content_cursor_y;
    g_content_cursor_y = y < k_view_top ? k_view_top : y > k_view_bottom ? k_view_bottom : y;
    g_content_view_y = g_content_cursor_y;
    if (!valid_active_node()) return;
    g_content_cursor_x = g_content_view_x = g_menu_nodes[g_menu_active_node].view.nav_x + 8;
}

// Returns 1 with the tab's place, or 0 with `x` and `y` unwritten when the node has no tab at
// present.
std::int32_t menu_column_xy(std::int32_t node_index, std::int32_t* x, std::int32_t* y) {
    if (node_index == menu_return_node) {
        sov_draw_menu_tab_xy(2, 0, x, y);
        return 1;
    }
    int row = 0;
    std::int32_t open = -1;
    for (const std::uint8_t n : menu_column_order) {
        const MenuNode& node = g_menu_nodes[n];
        if (!node.active || !menu_node_is_top_level(node)) continue;
        if (n == node_index) {
            sov_draw_menu_tab_xy(0, row, x, y);
            return 1;
        }
        // Only active top-level nodes take a row, so the rows close up: with the second node of
        // the order inactive, the third stands in row 1.
        ++row;
        if (open < 0 && node.expanded) open = n;
    }
    if (open < 0) return 0;
    for (int i = 0; i < 4; ++i)
        if (g_menu_nodes[open].children[i] == node_index) {
            // Children start at row 1 of the second column; child 2 stands in row 3.
            sov_draw_menu_tab_xy(1, 1 + i, x, y);
            return 1;
        }
    return 0;
}
