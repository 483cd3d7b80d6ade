// The menu's node tree: its default shape for the party, the wider HD column layout, and the
// layout that stacks the visible rows 19 pixels apart with a scroll that keeps an opened subtree
// on screen.
#include <initializer_list>

#include "common/script_shared_globals.h"
#include "gpu/draw_hooks.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_tree.h"

namespace {

// Builds the menu's table of nodes for the current party and works out where the visible rows
// belong. Set-up resets the shared menu state, copies the default tree, marks the top-level rows
// that show and gives them their first positions. Opening a node then expands it and its chain of
// parents and lays the rows out again. The active flag is set on top-level nodes only; a child
// shows because its parent is expanded. Layout sets target positions and step counts, and the
// drawing code moves the rows and the scroll towards them.
constexpr std::uint8_t N = menu_no_node;
constexpr std::uint8_t NC = menu_no_content;
constexpr std::uint8_t NS = menu_no_char_slot;
// Nine rows of 19 pixels fill the view exactly, since 9 * 19 = 171.
constexpr std::int32_t k_tree_bottom = 171;
constexpr std::int32_t k_golem_type = 4;

// The node field is the index into g_menu_nodes, so the table may leave gaps such as 11 and 14.
// Nodes without a row here stay inactive and without children. Unused child entries hold N.
struct DefaultNode {
    std::uint8_t node, label, icon, content, char_slot, parent, depth;
    std::uint8_t children[4];
};

// The tree with every party member's rows; which members show is decided afterwards.
constexpr DefaultNode k_default_tree[] = {
    {0, 1, 1, NC, 0, N, 0, {1, 2, N, N}},        {1, 3, 5, NC, 0, 0, 1, {N, N, N, N}},
    {2, 2, 4, NC, 0, 0, 1, {N, N, N, N}},        {3, 4, 110, NC, 1, N, 0, {4, 5, N, N}},
    {4, 6, 5, NC, 1, 3, 1, {N, N, N, N}},        {5, 5, 4, NC, 1, 3, 1, {N, N, N, N}},
    {6, 7, 3, NC, 1, N, 0, {7, 8, N, N}},        {7, 9, 5, NC, 1, 6, 1, {N, N, N, N}},
    {8, 8, 4, NC, 1, 6, 1, {N, N, N, N}},        {9, 10, 6, NC, 2, N, 0, {10, N, N, N}},
    {10, 11, 7, NC, 2, 9, 1, {N, N, N, N}},      {12, 10, 6, NC, 2, N, 0, {13, N, N, N}},
    {13, 11, 7, NC, 2, 12, 1, {N, N, N, N}},     {15, 13, 8, NC, 2, N, 0, {16, 17, N, N}},
    {16, 12, 7, NC, 2, 15, 1, {N, N, N, N}},     {17, 14, 9, NC, 2, 15, 1, {N, N, N, N}},
    {18, 16, 10, 4, NS, N, 0, {19, 22, 25, 28}}, {19, 17, 11, 0, NS, 18, 1, {20, 21, N, N}},
    {20, 18, 15, NC, NS, 19, 2, {N, N, N, N}},   {21, 19, 18, NC, NS, 19, 2, {N, N, N, N}},
    {22, 20, 12, 1, NS, 18, 1, {23, 24, N, N}},  {23, 21, 16, NC, NS, 22, 2, {N, N, N, N}},
    {24, 19, 18, NC, NS, 22, 2, {N, N, N, N}},   {25, 22, 13, 2, NS, 18, 1, {26, 27, N, N}},
    {26, 23, 17, NC, NS, 25, 2, {N, N, N, N}},   {27, 19, 18, NC, NS, 25, 2, {N, N, N, N}},
    {28, 24, 14, 5, NS, 18, 1, {N, N, N, N}},    {29, 28, 24, 3, NS, N, 0, {N, N, N, N}},
    {30, 25, 19, NC, NS, N, 0, {31, N, N, N}},   {31, 26, 20, NC, 0, 30, 1, {N, N, N, N}},
    {32, 27, 22, NC, NS, N, 0, {N, N, N, N}},    {43, 26, 21, NC, 1, 30, 1, {N, N, N, N}},
};
// Children are left out on purpose: they follow the expanded flag of their parent. Rows that
// depend on the party are switched on separately during set-up.
constexpr std::uint8_t k_always_shown[] = {0, 18, 29, 30, 32};
// The status pages whose rows the HD layout spreads out.
constexpr std::uint8_t k_status_nodes[] = {0, 3, 6, 9, 12};

bool player_active(int slot) { return (g_field_player_records[slot].head & 1u) != 0; }
bool player_alt_appearance(int slot) { return (g_field_player_records[slot].head & 2u) != 0; }

// Only the 9-bit x of an item moves.
void shift_x(MenuContentItem& item, int by) { item.x = static_cast<std::uint16_t>((item.x + by) & 0x1FF); }

// The HD layout is wider: status rows spread right, the lower row and the page key shift.
void columns_place_content(void) {
    // A page counts as a status page still to be spread when it has an item at x 121 with y from
    // 112 to 145. Each full 58 pixels right of x 40 adds 14, so 121 gives 81 / 58 = 1 step and
    // moves to 135. That item then no longer marks the page, which matters because set-up runs on
    // each opening and would otherwise shift the same items again.
    for (const std::uint8_t node : k_status_nodes) {
        int count = 0;
        MenuContentItem* items = menu_content_items(g_menu_nodes[node].view.self_idx, &count);
        bool spread = false;
        for (int i = 0; i < count; ++i) spread |= items[i].y >= 112 && items[i].y <= 145 && items[i].x == 121;
        if (!spread) continue;
        for (int i = 0; i < count; ++i) {
            MenuContentItem& item = items[i];
            if (item.y >= 112 && item.y <= 145 && item.x >= 40) shift_x(item, (item.x - 40) / 58 * 14);
            else if (item.y == 186 && item.x >= 250) shift_x(item, 20);
        }
    }
    // This pass covers the pages of all nodes. It sets a fixed x instead of adding an offset, so
    // running it again changes nothing.
    for (std::uint8_t page = 0; page < menu_node_count; ++page) {
        int count = 0;
        MenuContentItem* items = menu_content_items(page, &count);
        for (int i = 0; i < count; ++i)
            if (items[i].x == 256 && items[i].y == 22 && items[i].action_type == 67) items[i].x = 296;
    }
}

// Lifts the three category nodes out of node 18 to the first level, which leaves 18 with child 28
// alone. They need the active flag now, because as children they were shown through their parent.
// It must run after the default tree is copied, which would undo it, and before the top-level rows
// get their positions.
void columns_reshape_tree(void) {
    MenuNode& items = g_menu_nodes[18];
    items.children[0] = 28;
    items.children[1] = items.children[2] = items.children[3] = N;
    for (const std::uint8_t category : {19, 22, 25}) {
        MenuNode& node = g_menu_nodes[category];
        node.active = 1;
        node.parent_idx = N;
        node.depth = 0;
        for (const std::uint8_t child : node.children)
            if (child < menu_node_count) g_menu_nodes[child].depth = 1;
    }
    columns_place_content();
}

// N falls outside this range, so a walk up the parents ends after a top-level node.
bool valid_node(std::int32_t node) { return node >= 0 && node < menu_node_count; }

}  // namespace

// Nodes that the default tree doesn't use have no parent either, so callers test the active flag
// as well.
bool menu_node_is_top_level(const MenuNode& node) { return node.parent_idx == N; }

// Rebuilds the whole tree, so changes made for an earlier opening, such as the HD reshaping or an
// extra child, don't carry over. The order matters: defaults first, then the party's rows, then
// the HD reshaping, and positions last, once it is settled which nodes are top level.
void menu_node_tree_init(void) {
    g_menu_button_swap_marker.selected_idx = 255;
    g_menu_content_ready = 0;
    for (FieldItemRecord*& item : g_item_slot_data) item = nullptr;
    g_item_slot_flags = 0;
    g_menu_item_ptr = g_menu_weapon_item = g_menu_armor_item = g_menu_instrument_item = nullptr;
    g_menu_active_equipped_item = g_menu_saved_category0_item = g_menu_saved_category1_item = nullptr;
    g_menu_saved_equipment_item = nullptr;
    g_menu_content_height = g_menu_scroll_pos = g_menu_redraw_state = 0;
    g_menu_active_node = 0;
    g_menu_cursor_mode = 0;

    // Every node is cleared first, because the default table covers only some of the indices.
    for (MenuNode& node : g_menu_nodes) {
        node.layout_frames_remaining = 0;
        node.icon_id = 0;
        node.content_id = NC;
        for (std::uint8_t& child : node.children) child = N;
        node.active = 0;
        node.expanded = 0;
        node.char_slot = NS;
        node.parent_idx = N;
    }
    for (const DefaultNode& row : k_default_tree) {
        MenuNode& node = g_menu_nodes[row.node];
        node.label_id = row.label;
        node.icon_id = row.icon;
        node.content_id = row.content;
        node.char_slot = row.char_slot;
        node.parent_idx = row.parent;
        node.depth = row.depth;
        for (int i = 0; i < 4; ++i) node.children[i] = row.children[i];
    }
    if (player_alt_appearance(0)) g_menu_nodes[0].icon_id = 2;
    if (player_alt_appearance(1)) g_menu_nodes[3].icon_id = 111;

    for (const std::uint8_t node : k_always_shown) g_menu_nodes[node].active = 1;
    // The second member uses node 3 or 6 by character kind and the third uses 15 or 9 by type, so
    // each adds at most one top-level row.
    if (player_active(1)) g_menu_nodes[g_field_player_records[1].character_kind == 0 ? 3 : 6].active = 1;
    if (player_active(2))
        g_menu_nodes[g_saved_game_ctx->characters[2].info.kind.type == k_golem_type ? 15 : 9].active = 1;
    if (menu_second_player_joins()) g_menu_nodes[30].children[1] = 43;

    if (sov_draw_menu_columns() != 0) columns_reshape_tree();

    // Drawn and target positions start out equal, so the rows stand still on the first frame. Rows
    // take index order: with nodes 0, 18, 29, 30 and 32 active they get y 0, 19, 38, 57 and 76.
    std::uint16_t row = 0;
    for (MenuNode& node : g_menu_nodes) {
        if (!node.active || !menu_node_is_top_level(node)) continue;
        node.view.nav_x = node.view.layout_x = 0;
        node.view.nav_y = node.view.layout_y = row & 0x1FF;
        row = static_cast<std::uint16_t>(row + menu_row_height);
    }

    // A script opens pages through its own inputs, so no page is opened here. The value -1 matches
    // no node, which makes the first confirm open a page instead of entering one.
    if (g_active_script != 0) {
        g_menu_scene_type = -1;
        return;
    }
    g_menu_scene_type = 0;
    g_menu_equipment_conflicts = 0;
    menu_open_content_page(g_menu_nodes[0].content_id);
    menu_set_active_node();
}

void menu_collapse_all(void) {
    for (MenuNode& node : g_menu_nodes) node.expanded = 0;
}

// Collapsing everything first leaves just one path open, from the active node up to its top-level
// row. Call this after changing g_menu_active_node when the open rows should follow it; moving the
// cursor alone doesn't expand anything.
void menu_set_active_node(void) {
    menu_collapse_all();
    if (!valid_node(g_menu_active_node)) return;
    MenuNode& active = g_menu_nodes[g_menu_active_node];
    // The tree is at most three deep; the bound only guards against a broken parent chain.
    std::int32_t at = g_menu_active_node;
    for (int step = 0; step < menu_node_count && valid_node(at); ++step) {
        g_menu_nodes[at].expanded = 1;
        at = g_menu_nodes[at].parent_idx;
    }
    // The children start their slide from the parent's row.
    for (const std::uint8_t child : active.children) {
        if (child >= menu_node_count) continue;
        g_menu_nodes[child].view.nav_x = g_menu_nodes[child].view.layout_x = active.view.nav_x;
        g_menu_nodes[child].view.nav_y = active.view.nav_y;
    }
    // A node with no character slot leaves the last chosen character in place.
    if (active.char_slot != NS) g_menu_char_slot = active.char_slot;
    menu_update_layout();
}

// Gives a node and its expanded descendants their target rows, parent before children, and returns
// the y just below the last one. With node 18 at 19 and its four children shown, the children get
// 38, 57, 76 and 95 and the result is 114. The stored y is cut to 9 bits, but the running position
// is not.
std::int32_t menu_layout_node(std::int32_t node_index, std::int32_t base_pos) {
    MenuNode& node = g_menu_nodes[node_index];
    node.layout_frames_remaining = 4;
    node.view.layout_x = 0;
    node.view.layout_y = static_cast<std::uint16_t>(base_pos) & 0x1FF;
    std::int32_t next = base_pos + menu_row_height;
    if (node.expanded)
        for (const std::uint8_t child : node.children)
            if (child < menu_node_count) next = menu_layout_node(child, next);
    return next;
}

// Stacks the top-level subtrees from y 0 and picks the scroll target. With three members, node 18
// starts at 57; opening its child 19 shows seven rows in that subtree, which ends at 57 + 7 * 19 =
// 190, so the scroll becomes 190 - 171 = 19. An open subtree that fits leaves the scroll as it
// was.
void menu_update_layout(void) {
    std::int32_t position = 0;
    bool children_shown = false;
    for (std::int32_t n = 0; n < menu_node_count; ++n) {
        const MenuNode& node = g_menu_nodes[n];
        if (!node.active || !menu_node_is_top_level(node)) continue;
        const std::int32_t end = menu_layout_node(n, position);
        if (end - position > menu_row_height) {
            children_shown = true;
            // Scroll so that an opened subtree ends at the bottom of the tree's view.
            if (end > k_tree_bottom) {
                g_menu_scroll_pos = end - k_tree_bottom;
                g_menu_redraw_state = 8;
            }
        }
        position = end;
    }
    // With no children on show the list goes back to the top, eased over eight drawn frames.
    if (!children_shown) {
        g_menu_scroll_pos = 0;
        g_menu_redraw_state = 8;
    }
    g_menu_layout_end = position;
}

// Returns the position in the list of visible rows that the last draw built, or -1 for a node that
// wasn't drawn. The count can pass 32 while the array stops there, hence the clamp.
std::int32_t menu_find_nav_node_index(std::int32_t node_id) {
    const std::int32_t count = g_menu_nav_count < 32 ? g_menu_nav_count : 32;
    for (std::int32_t i = 0; i < count; ++i)
        if (g_menu_nav_nodes[i] == static_cast<std::uint32_t>(node_id)) return i;
    return -1;
}
