#pragma once
// Content pages built natively for the content input and drawing tests: a page per content index
// with hand-made items, and a menu text block whose entry e of table t reads "t.e".
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "libgpu.h"
#include "overlays/field/field_world.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace menu_test {

/// A content item at (x, y) of `type` with `action_type`, `action_index` and its four neighbours.
inline MenuContentItem content_item(int x, int y, int type, int action_type, int action_index = 0,
                                    std::uint8_t up = 0, std::uint8_t right = 0, std::uint8_t down = 0,
                                    std::uint8_t left = 0) {
    MenuContentItem item{};
    item.x = static_cast<std::uint16_t>(x);
    item.y = static_cast<std::uint8_t>(y);
    item.type = static_cast<std::uint16_t>(type);
    item.action_type = static_cast<std::uint8_t>(action_type);
    item.action_index = static_cast<std::uint16_t>(action_index);
    item.params[0] = up;
    item.params[1] = right;
    item.params[2] = down;
    item.params[3] = left;
    return item;
}

/// Content index `index` shows `items` (kept alive by the caller) in content group `group`.
inline void show_page(int index, std::vector<MenuContentItem>& items, int group) {
    g_menu_content_table[index] = items.data();
    g_menu_content_group_ids[index] = static_cast<std::uint8_t>(group);
    g_menu_content_item_counts[group] = static_cast<std::uint8_t>(items.size());
}

/// A text block of 34 tables of `entries` texts "t.e", bound as the menu's block in use.
inline std::vector<std::uint8_t>& bind_text_block(int entries = 120) {
    static std::vector<std::uint8_t> block;
    constexpr int tables = 34;
    block.assign(4 + 4 * tables, 0);
    const std::uint32_t count = tables;
    std::memcpy(block.data(), &count, 4);
    for (int t = 0; t < tables; ++t) {
        const std::uint32_t table_at = static_cast<std::uint32_t>(block.size());
        std::memcpy(block.data() + 4 + 4 * t, &table_at, 4);
        block.resize(block.size() + 2 * entries);
        for (int e = 0; e < entries; ++e) {
            const std::uint16_t offset = static_cast<std::uint16_t>(block.size() - table_at);
            std::memcpy(block.data() + table_at + 2 * e, &offset, 2);
            const std::string text = std::to_string(t) + "." + std::to_string(e);
            block.insert(block.end(), text.begin(), text.end());
            block.push_back(0);
        }
    }
    g_menu_state_ptr = block.data();
    return block;
}

/// Content drawing from a clean start: the text block bound, the four-entry table `ot` cleared,
/// the first member shown, no scene type and frame 0.
inline void start_content_drawing(OT_TYPE* ot) {
    bind_text_block(256);
    ClearOTagR(ot, 4);
    g_menu_char_slot = 0;
    g_menu_scene_type = 0;
    g_frame_counter = 0;
}

}  // namespace menu_test
