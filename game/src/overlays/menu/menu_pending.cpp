// The inventory lists, the skill and equipment action windows and the item kind names are not built
// yet: the lists show an empty window, the action windows draw nothing and kind names are empty.
#include "core/pending.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_content.h"
#include "overlays/menu/menu_globals.h"

std::uint8_t* menu_inventory_list_callback(OT_TYPE*, ScrollListState*, std::uint8_t* prim_buf, MenuViewPos*,
                                           std::int32_t) {
    sov_native_not_built("the menu's inventory lists");
    return prim_buf;
}

std::uint8_t* menu_skill_action_callback(OT_TYPE*, ScrollListState*, std::uint8_t* prim_buf, MenuViewPos*,
                                         std::int32_t) {
    sov_native_not_built("the menu's skill action window");
    return prim_buf;
}

std::uint8_t* menu_equipment_action_callback(OT_TYPE*, ScrollListState*, std::uint8_t* prim_buf, MenuViewPos*,
                                             std::int32_t) {
    sov_native_not_built("the menu's equipment action window");
    return prim_buf;
}

void menu_join_item_kind(std::uint8_t* out, std::int32_t size, const std::uint8_t*, const std::uint8_t*,
                         const std::uint8_t*) {
    sov_native_not_built("the menu's item kind names");
    if (out != nullptr && size > 0) out[0] = 0;
}
