// The tree cursor: up and down through the visible rows (in the HD layout through its columns),
// cancel to the return icon and out, and confirm to show a node's page or enter it.
#include "common/script_shared_globals.h"
#include "gpu/draw_hooks.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_tree.h"

namespace {

// Turns the filtered pad word into moves of the tree cursor and into opening, entering or leaving
// pages. Moves step through the list of visible nodes left by the last draw, or through the
// columns in the HD layout. The first confirm on a node with a page shows that page and expands
// the node; a second one hands the cursor over to the page. Leaving the menu or going to another
// screen is only requested here, through g_menu_load_request.
constexpr std::uint32_t k_up = 0x1000, k_right = 0x2000, k_down = 0x4000, k_left = 0x8000;
constexpr std::uint32_t k_directions = k_up | k_right | k_down | k_left;
constexpr std::uint32_t k_confirm = 0x20, k_cancel = 0x40, k_confirm_alt = 0x200;
constexpr std::int32_t k_golem_logic_node = 17;
// Rows between these offsets from the scroll are in view.
constexpr std::int32_t k_view_rows_end = 171;
// This is the top of the ninth and last row in view, 8 * 19.
constexpr std::int32_t k_view_last_row = 152;

void play(std::int32_t sound) { menu_play_se(sound, menu_sound_volume); }

// Sixteen entries are enough: the column holds at most twelve nodes plus the return tab, and a
// node has at most four children.
struct NodeList {
    std::uint8_t nodes[16];
    int count = 0;
    int find(std::int32_t node) const {
        for (int i = 0; i < count; ++i)
            if (nodes[i] == node) return i;
        return -1;
    }
};

// The HD layout moves between the first column (and the return tab) and the open node's children.
bool move_in_columns(std::uint32_t pad) {
    NodeList column;
    for (const std::uint8_t node : menu_column_order)
        if (g_menu_nodes[node].active && menu_node_is_top_level(g_menu_nodes[node])) column.nodes[column.count++] = node;
    column.nodes[column.count++] = menu_return_node;
    // Takes the first expanded node in column order, the same choice the drawing makes, so the
    // cursor moves among the children on screen.
    int open = -1;
    for (int i = 0; i < column.count && open < 0; ++i)
        if (g_menu_nodes[column.nodes[i]].expanded) open = column.nodes[i];
    NodeList children;
    if (open >= 0)
        for (const std::uint8_t child : g_menu_nodes[open].children)
            if (child < menu_node_count) children.nodes[children.count++] = child;

    const std::int32_t active = g_menu_active_node;
    std::int32_t to = -1;
    // Up and down wrap within a column. Right steps to the children only from the open node; on a
    // closed one the function returns false, and the caller then treats right as a confirm, which
    // opens it.
    if (const int at = column.find(active); at >= 0) {
        if ((pad & k_up) != 0) to = column.nodes[(at + column.count - 1) % column.count];
        else if ((pad & k_down) != 0) to = column.nodes[(at + 1) % column.count];
        else if ((pad & k_right) != 0 && active == open && children.count > 0) to = children.nodes[0];
    } else if (const int in = children.find(active); in >= 0) {
        if ((pad & k_up) != 0) to = children.nodes[(in + children.count - 1) % children.count];
        else if ((pad & k_down) != 0) to = children.nodes[(in + 1) % children.count];
        else if ((pad & k_left) != 0) to = open;
    } else {
        // A cursor on a node in neither column is brought back to the first tab.
        to = column.nodes[0];
    }
    if (to < 0) return false;
    g_menu_active_node = to;
    play(MENU_SOUND_MOVE);
    return true;
}

// The row comes from the node's place in the visible list, so it is right even while icons still
// slide. With place 10 and no scroll, 190 is past the view; the scroll becomes 190 - 152 = 38 and
// the row ends up last in view.
void keep_row_in_view(void) {
    const std::int32_t row = menu_find_nav_node_index(g_menu_active_node) * menu_row_height;
    if (row - g_menu_scroll_pos < 0) {
        g_menu_scroll_pos = row;
        g_menu_redraw_state = 6;
    } else if (row - g_menu_scroll_pos >= k_view_rows_end) {
        g_menu_scroll_pos = row - k_view_last_row;
        g_menu_redraw_state = 6;
    }
}

bool any_slot_active(void) {
    for (const MenuSlot& slot : g_menu_slots)
        if (slot.active != 0) return true;
    return false;
}

// Confirm on a node whose page is shown moves the cursor onto the page.
void enter_page(MenuNode& node) {
    // The content cursor starts from where the hand stands in the tree, using the same offsets and
    // limits as the drawn hand.
    std::int32_t x = node.view.nav_x + 8;
    std::int32_t y = node.view.nav_y - g_menu_content_height + 12;
    y = y < 13 ? 12 : y > 163 ? 163 : y;
    std::int32_t tab_x = 0, tab_y = 0;
    if (sov_draw_menu_columns() != 0 && menu_column_xy(g_menu_active_node, &tab_x, &tab_y) != 0) {
        x = tab_x - 8;
        y = tab_y;
    }
    g_content_cursor_x = x;
    g_content_cursor_y = y;
    // Such a node shows the page stored under its own index, and the cursor goes to the item found
    // there. If no valid item is found, the mode is left unchanged and control stays with the
    // tree.
    if (node.content_id == menu_no_content) {
        g_menu_hit_item_idx = menu_find_active_content_item();
        int count = 0;
        const MenuContentItem* items = menu_content_items(node.view.self_idx, &count);
        if (g_menu_hit_item_idx < 0 || g_menu_hit_item_idx >= count) return;
        const MenuContentItem& item = items[g_menu_hit_item_idx];
        g_content_view_x = item.x;
        g_content_view_y = item.y - 8;
        g_menu_suppress_cursor = 5;
        g_menu_cursor_mode = 1;
        return;
    }
    g_menu_cursor_mode = 1;
    // The mode has already changed at this point; without an active slot just the view position is
    // left as it was.
    if (any_slot_active()) {
        g_menu_suppress_cursor = 5;
        g_content_view_x = g_menu_default_view_pos.x;
        g_content_view_y = g_menu_default_view_pos.y;
    }
}

// Handles the two nodes that have no page to enter first, then the rest. The page test must come
// before the scene changes, or the first confirm would open a page and enter it at once.
void choose(std::uint32_t pad) {
    play(MENU_SOUND_CONFIRM);
    if (g_menu_active_node == k_golem_logic_node) {
        g_menu_load_request = 1;
        g_menu_transition_code = MENU_SCREEN_GOLEM_LOGIC;
        return;
    }
    if (g_menu_active_node == menu_return_node) {
        // Right also leads here but doesn't close the menu; that takes a real confirm button.
        if ((pad & (k_confirm | k_confirm_alt)) != 0) g_menu_load_request = 1;
        return;
    }
    if (g_menu_active_node < 0 || g_menu_active_node >= menu_node_count) return;
    MenuNode& node = g_menu_nodes[g_menu_active_node];
    node.anim_frames = 3;
    // In the HD layout the item categories are top level, yet they must keep the selected items as
    // they do when they are children in the normal tree. Other top-level nodes clear the
    // selection.
    const bool hd_category = sov_draw_menu_columns() != 0 &&
                             (g_menu_active_node == 19 || g_menu_active_node == 22 || g_menu_active_node == 25);
    if (menu_node_is_top_level(node) && !hd_category)
        g_menu_item_ptr = g_menu_weapon_item = g_menu_armor_item = g_menu_instrument_item = nullptr;
    g_menu_button_swap_marker.selected_idx = 255;
    if (g_menu_scene_type == g_menu_active_node) {
        enter_page(node);
        return;
    }
    // A node without a page leaves the shown page and its slots alone and is merely expanded
    // below.
    if (node.view.self_idx < menu_node_count && g_menu_content_table[node.view.self_idx] != nullptr) {
        g_menu_scene_type = g_menu_active_node;
        for (MenuSlot& slot : g_menu_slots) slot.active = 0;
        if (node.content_id != menu_no_content) {
            g_menu_equipment_conflicts = 0;
            menu_open_content_page(node.content_id);
        }
    }
    menu_set_active_node();
}

}  // namespace

// Does nothing until a draw has listed the active node. That also guarantees a count above zero
// for the wrapping divisions below.
void menu_handle_node_input(void) {
    const std::int32_t at = menu_find_nav_node_index(g_menu_active_node);
    if (at < 0) return;
    const std::uint32_t pad = g_pad_input;
    if (sov_draw_menu_columns() != 0 && (pad & k_directions) != 0 && move_in_columns(pad)) return;

    const std::int32_t count = g_menu_nav_count < 32 ? g_menu_nav_count : 32;
    bool moved = false;
    if ((pad & k_up) != 0) {
        // Adding the count before subtracting keeps the value from going negative: from place 0 of
        // 5 rows, up gives 4 % 5 = 4, the last row.
        g_menu_active_node = static_cast<std::int32_t>(g_menu_nav_nodes[(at + count - 1) % count]);
        moved = true;
    } else if ((pad & k_down) != 0) {
        g_menu_active_node = static_cast<std::int32_t>(g_menu_nav_nodes[(at + 1) % count]);
        moved = true;
    }
    // The first cancel moves to the return icon and the next one there asks to close the menu.
    if ((pad & k_cancel) != 0) {
        if (g_menu_active_node == menu_return_node) {
            play(MENU_SOUND_CANCEL);
            g_menu_load_request = 1;
        } else {
            g_menu_active_node = menu_return_node;
        }
        moved = true;
    }
    if (moved) {
        play(MENU_SOUND_MOVE);
        keep_row_in_view();
    }
    // This uses the node after any move above, so a word with both cancel and confirm acts on the
    // return icon.
    if ((pad & (k_right | k_confirm | k_confirm_alt)) != 0) choose(pad);
}
