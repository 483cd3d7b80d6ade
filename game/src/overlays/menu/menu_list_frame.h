#pragma once
// The frame every list callback shares: rows 16 pixels apart, drawn while they are in view, and
// the selected row's help text.
#include <cstdint>

#include "overlays/menu/menu_records.h"

namespace menu_list {

constexpr std::uint32_t pad_confirm = 0x20, pad_confirm_alt = 0x200, pad_cancel = 0x40;
constexpr int row_height = 16;

/// The list's selected row (0 when it lies past the rows).
int selected_row(const ScrollListState& state, int rows);

/// Calls `draw(prim, id, screen_y)` for each row in view and returns the packet cursor after them.
template <class DrawRow>
std::uint8_t* each_row_in_view(std::uint8_t* prim, const ScrollListState& state, const MenuViewPos& origin,
                               const std::int32_t* ids, int rows, DrawRow draw) {
    const int scroll = static_cast<std::int16_t>(state.lerp_cur_b);
    for (int r = 0; r < rows; ++r) {
        const int in_view = r * row_height - scroll;
        if (in_view < -15 || in_view >= state.h - 16) continue;
        prim = draw(prim, ids[r], in_view - origin.y);
    }
    return prim;
}

/// The selected row's help text from `table`, when the list has rows.
void set_help(const ScrollListState& state, const std::int32_t* ids, int rows, int table);

/// Cancel in a list over the node's page: the cursor goes back to the tree, the window stays.
bool back_to_node(std::int32_t active);
/// An icon of the menu picture at (x, y) behind the picture's draw mode.
std::uint8_t* icon_at(std::uint8_t* prim, OT_TYPE* ot, int icon, int x, int y);
/// Cancel in a list opened for a slot: the list animates out.
void close_list(ScrollListState& state);

}  // namespace menu_list
