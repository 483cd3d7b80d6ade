#pragma once
// A hand-filled MENU image laid out by the menu unit's table: the menu's tests run their screens on
// it, and the demo disc holds it as the pause menu.
#include <cstdint>
#include <string>
#include <vector>

#include "support/unit_image.h"

namespace menu_test {

/// Console-order pad words of the field's repeat layer.
namespace pad {
constexpr std::uint32_t l2 = 0x1, r2 = 0x2, l1 = 0x4, r1 = 0x8, triangle = 0x10, confirm = 0x20, cancel = 0x40,
                        square = 0x80, select = 0x100, confirm_alt = 0x200, start = 0x800, up = 0x1000, right = 0x2000,
                        down = 0x4000, left = 0x8000;
}  // namespace pad

// The hand-filled MENU image.
struct MenuImageLayout {
    std::uint32_t id_word = 6;
    std::uint16_t background_colour = 0x7C1F;  ///< colour 0 of the picture
    std::uint16_t pixels_w = 4, pixels_h = 2;   ///< the picture's pixel block (VRAM units)
    std::uint32_t palette_block_bytes = 12 + 512;  ///< the palette block's length (where the pixels start)
    /// Texts of the first tables, by table and number, in place of the tiny ones ("t.n").
    std::vector<std::vector<std::string>> texts;
};
/// A MENU image: a small picture, node records whose content index is their own number, content
/// pages for nodes 0 (status rows, group 0), 18 (items, group 1) and 29 (diary, group 2), 34 text tables (tiny ones, "t.0" to
/// "t.2", unless the layout gives texts of its own) and four
/// scripts (1: down, end; 2: 24 downs without an end; 3: confirm, end; 10: down, down, end).
TestUnitImage menu_image(const MenuImageLayout& layout = {});
/// Where the fixture's status page (content index 0) keeps its items in the image.
constexpr std::uint32_t status_page_offset = 0;
constexpr int status_page_items = 6;
}  // namespace menu_test
