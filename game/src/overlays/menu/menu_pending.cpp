// The content page's drawing, the content cursor's input and the inventory lists are not built
// yet: pages show no items, the content cursor glides without drawing and takes no actions, and the
// inventory lists show an empty window.
#include "core/pending.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

std::uint8_t* menu_draw_scene_content(std::uint8_t* packet_cursor, OT_TYPE*) {
    sov_native_not_built("the menu's content pages");
    return packet_cursor;
}

std::uint8_t* menu_draw_content_cursor(std::uint8_t* prim_buf, OT_TYPE*, std::int32_t) {
    sov_native_not_built("the menu's content cursor");
    // The glide still ends, so a cursor flying back reaches the tree.
    if (g_menu_suppress_cursor > 0) --g_menu_suppress_cursor;
    return prim_buf;
}

std::uint8_t* menu_draw_column_tab(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t* prim_buf,
                                   OT_TYPE*) {
    sov_native_not_built("the menu's HD column tabs");
    return prim_buf;
}

void menu_handle_input(std::int32_t) { sov_native_not_built("the menu's content input"); }

std::uint8_t* menu_inventory_list_callback(OT_TYPE*, ScrollListState*, std::uint8_t* prim_buf, MenuViewPos*,
                                           std::int32_t) {
    sov_native_not_built("the menu's inventory lists");
    return prim_buf;
}
