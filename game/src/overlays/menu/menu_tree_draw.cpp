// Drawing the node tree: icons with their shadows and press animation, the children's slide and the
// drawn scroll, the HD layout's tabs, and the hand at the tree cursor's node.
#include "gpu/draw_hooks.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/menu/menu_tree.h"

namespace {

// Draws the node tree and, while doing so, rebuilds the list of visible nodes that the cursor
// input walks through, so input depends on the last draw. The normal layout recurses through
// expanded nodes and afterwards advances the scroll by one step. The HD layout places tabs in
// columns instead and needs no scroll. Each normal draw also moves every drawn node one step
// towards the target set by the layout code.
constexpr int k_nav_capacity = 32;

// The count keeps rising past the capacity while the extra nodes are dropped, so readers must
// clamp it.
void list_visible(std::int32_t node) {
    if (g_menu_nav_count < 0) g_menu_nav_count = 0;
    if (g_menu_nav_count < k_nav_capacity) g_menu_nav_nodes[g_menu_nav_count] = static_cast<std::uint32_t>(node);
    ++g_menu_nav_count;
}

// Divides the remaining distance by the remaining frames, so the last step divides by 1 and lands
// exactly. From 19 to 95 in four frames the row passes 38, 57 and 76; a distance of 10 is split
// into 2, 2, 3 and 3.
void slide(MenuNode& node) {
    MenuNodeCoordinateView& view = node.view;
    const int frames = node.layout_frames_remaining;
    if (frames == 0 || view.nav_y == view.layout_y) {
        node.layout_frames_remaining = 0;
        view.nav_y = view.layout_y;
        return;
    }
    view.nav_y = static_cast<std::uint16_t>((view.nav_y + (view.layout_y - view.nav_y) / frames) & 0x1FF);
    node.layout_frames_remaining = static_cast<std::uint8_t>(frames - 1);
}

// Eases the drawn scroll towards its target in the same way, over as many frames as the redraw
// state holds. It runs after the rows are drawn, so a whole frame uses one scroll value.
void advance_scroll(void) {
    if (g_menu_redraw_state > 0) {
        g_menu_content_height += (g_menu_scroll_pos - g_menu_content_height) / g_menu_redraw_state;
        --g_menu_redraw_state;
    } else {
        g_menu_content_height = g_menu_scroll_pos;
    }
}

// Shows the first column, the children of the first expanded node beside it, and the return tab.
// The children are listed straight after their parent, as in the normal tree.
std::uint8_t* draw_columns(std::uint8_t* prim, OT_TYPE* ot) {
    g_menu_nav_count = 0;
    std::int32_t open = -1;
    int row = 0;
    for (const std::uint8_t n : menu_column_order) {
        const MenuNode& node = g_menu_nodes[n];
        if (!node.active || !menu_node_is_top_level(node)) continue;
        prim = menu_draw_column_tab(n, 0, row++, 0, prim, ot);
        list_visible(n);
        if (open >= 0 || !node.expanded) continue;
        open = n;
        prim = menu_draw_column_tab(n, 1, 0, 1, prim, ot);
        int child_row = 1;
        for (const std::uint8_t child : node.children) {
            if (child >= menu_node_count || child_row > 4) continue;
            prim = menu_draw_column_tab(child, 1, child_row++, 0, prim, ot);
            list_visible(child);
        }
    }
    prim = menu_draw_column_tab(menu_return_node, 2, 0, 0, prim, ot);
    list_visible(menu_return_node);
    // Tabs have fixed places, so any scroll set by the layout or input code is dropped here before
    // it can offset the cursor.
    g_menu_content_height = g_menu_scroll_pos = g_menu_redraw_state = 0;
    return prim;
}

}  // namespace

// The node is drawn before its slide step, so a newly opened child first appears on its parent's
// row. Collapsed children are neither drawn nor listed, which keeps the cursor off them.
std::uint8_t* menu_draw_node_recursive(std::int32_t node_index, std::uint8_t* prim_buf, OT_TYPE* ot) {
    if (node_index < 0 || node_index >= menu_node_count) return prim_buf;
    MenuNode& node = g_menu_nodes[node_index];
    list_visible(node_index);
    const int x = node.view.nav_x;
    const int y = node.view.nav_y - g_menu_content_height;
    const bool pressed = node.anim_frames != 0;
    const menu_draw::Tint shade = node_index == g_menu_scene_type ? menu_draw::Tint::highlight : menu_draw::Tint::shadow;
    // At rest the face sits one pixel up and the shadow lies offset to its lower right. While
    // pressed, both share one spot, so the icon looks pushed down.
    SPRT* face = menu_draw::icon(prim_buf, ot, node.icon_id, pressed ? x + 1 : x, pressed ? y : y - 1);
    SPRT* shadow = menu_draw::icon(prim_buf, ot, node.icon_id, pressed ? x + 1 : x + 3, pressed ? y : y + 2, shade);
    menu_draw::offer_icon(face, shadow, node.icon_id);
    if (pressed) --node.anim_frames;
    slide(node);
    if (node.expanded)
        for (const std::uint8_t child : node.children)
            if (child < menu_node_count) prim_buf = menu_draw_node_recursive(child, prim_buf, ot);
    return prim_buf;
}

std::uint8_t* menu_draw_node_tree(std::uint8_t* prim_buf, OT_TYPE* ot) {
    if (sov_draw_menu_columns() != 0) return draw_columns(prim_buf, ot);
    g_menu_nav_count = 0;
    for (std::int32_t n = 0; n < menu_node_count; ++n) {
        const MenuNode& node = g_menu_nodes[n];
        if (node.active && menu_node_is_top_level(node)) prim_buf = menu_draw_node_recursive(n, prim_buf, ot);
    }
    advance_scroll();
    return prim_buf;
}

std::uint8_t* menu_draw_active_node_cursor(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, std::int32_t draw_label) {
    if (g_menu_active_node < 0 || g_menu_active_node >= menu_node_count) return packet_cursor;
    const MenuNode& node = g_menu_nodes[g_menu_active_node];
    std::int32_t x = node.view.nav_x + 8;
    std::int32_t y = node.view.nav_y - g_menu_content_height + 12;
    // The hand stays within the view even when its row doesn't. A row at y 171 with scroll 19
    // gives 171 - 19 + 12 = 164, which is held at 163.
    y = y < 12 ? 12 : y > 163 ? 163 : y;
    if (sov_draw_menu_columns() != 0) {
        std::int32_t tab_x = x, tab_y = y;
        // The tree position remains in use when the node has no tab.
        if (menu_column_xy(g_menu_active_node, &tab_x, &tab_y) != 0) {
            x = tab_x;
            y = tab_y;
        }
    }
    packet_cursor = menu_emit_cursor(packet_cursor, ot_entry, x, y, 1);
    if (draw_label != 0) packet_cursor = menu_draw_help(packet_cursor, ot_entry, menu_text(0, node.label_id));
    return packet_cursor;
}
