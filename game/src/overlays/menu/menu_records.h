#pragma once
// Records of the ring menu: its window slots, tree nodes, content items, scripts and picture.
#include <cstddef>
#include <cstdint>

#include "common/tim_upload_kit.h"

struct OT_TYPE;

/// A position of two signed 16-bit coordinates (the menu's `Vec2s`).
struct MenuViewPos {
    std::int16_t x, y;
};
static_assert(sizeof(MenuViewPos) == 4);

struct MenuSlot_s;
using MenuSlot = MenuSlot_s;
/// The list code's name for a slot: `x`, `y` are its base, `w`, `h` its viewport, `lerp_cur_a`,
/// `lerp_cur_b` the scroll and `lerp_target_a`, `lerp_target_b` the scroll target.
using ScrollListState = MenuSlot_s;
/// Draws a slot's contents at `view_origin` into `ot`; the packet cursor after them.
using MenuContentCallback = std::uint8_t* (*)(OT_TYPE* ot, MenuSlot* slot, std::uint8_t* prim, MenuViewPos* view_origin,
                                              std::int32_t draw_cursor);
/// Runs a slot's per-frame input while it has the input.
using MenuTickCallback = void (*)(MenuSlot* slot);

/// Slot states (`active`).
enum MenuSlotState : std::uint8_t {
    MENU_SLOT_FREE = 0,
    MENU_SLOT_OPENING = 1,
    MENU_SLOT_OPEN = 2,
    MENU_SLOT_CLOSING = 3,
};

// The ring menu's window slots: 36 bytes on the console, 48 natively (two callbacks).
struct MenuSlot_s {
    std::uint8_t active;  ///< MenuSlotState
    std::uint8_t index;
    std::uint8_t anim_frame;
    std::uint8_t has_title;
    std::uint32_t navigation;  ///< MenuListNavigation bits
    std::uint16_t x, y;
    std::int16_t w, h;
    std::uint16_t lerp_cur_a, lerp_cur_b;
    std::uint16_t lerp_target_a, lerp_target_b;
    std::uint8_t lerp_steps;
    std::uint8_t _pad[3];
    MenuContentCallback content_cb;
    MenuTickCallback tick_cb;
};
static_assert(sizeof(MenuSlot) == 48, "native MenuSlot");

/// `MenuListNavigation`: the selected row in bits 0-15, the row count in bits 16-24 and the
/// ordering-table entry of the window in bits 25-31.
namespace menu_nav {
inline std::uint32_t selected(std::uint32_t word) { return word & 0xFFFFu; }
inline std::uint32_t count(std::uint32_t word) { return word >> 16 & 0x1FFu; }
inline std::uint32_t ot_entry(std::uint32_t word) { return word >> 25; }
inline std::uint32_t with_selected(std::uint32_t word, std::uint32_t row) { return (word & ~0xFFFFu) | (row & 0xFFFFu); }
inline std::uint32_t with_count(std::uint32_t word, std::uint32_t n) {
    return (word & ~(0x1FFu << 16)) | (n & 0x1FFu) << 16;
}
inline std::uint32_t with_ot_entry(std::uint32_t word, std::uint32_t entry) {
    return (word & 0x01FFFFFFu) | (entry & 0x7Fu) << 25;
}
}  // namespace menu_nav

/// A list row's navigation entry (`MenuNavEntry`): its y in the list in bits 0-13, the previous
/// row in bits 14-22 and the next row in bits 23-31.
namespace menu_nav_entry {
inline std::uint32_t y(std::uint32_t entry) { return entry & 0x3FFFu; }
inline std::uint32_t previous(std::uint32_t entry) { return entry >> 14 & 0x1FFu; }
inline std::uint32_t next(std::uint32_t entry) { return entry >> 23; }
}  // namespace menu_nav_entry

/// An icon of the menu picture (`MenuIconSpriteInfo`).
struct MenuIconSpriteInfo {
    std::uint8_t u_coord, v_coord, w, h;
};
static_assert(sizeof(MenuIconSpriteInfo) == 4);
constexpr int menu_icon_count = 113;

/// A sprite of the background grid (`MenuGridSpriteDef`).
struct MenuGridSpriteDef {
    std::uint16_t uv;
    std::uint16_t _pad2;
    std::uint32_t packed_xy;  ///< x low, y high
    std::uint32_t packed_wh;  ///< w low, h high
};
static_assert(sizeof(MenuGridSpriteDef) == 12);
constexpr int menu_grid_sprite_count = 29;

/// Rectangles of the window kit.
struct MenuRect {
    std::int16_t x, y, w, h;
};
struct MenuRectU16 {
    std::uint16_t x, y;
    std::int16_t w, h;
};
struct MenuSlotRect {
    std::uint16_t x, y, w, h;
};

constexpr int menu_node_count = 44;
constexpr std::uint8_t menu_no_node = 255;
constexpr std::uint8_t menu_no_content = 255;
/// The `char_slot` of a node that belongs to no party member.
constexpr std::uint8_t menu_no_char_slot = 3;

/// Where a node is drawn and where the layout wants it (the coordinate view of a node).
struct MenuNodeCoordinateView {
    std::uint8_t self_idx;  ///< content index: entry of the content tables the node's page comes from
    std::uint8_t _pad;
    std::uint16_t nav_x : 7;
    std::uint16_t nav_y : 9;
    std::uint16_t layout_x : 7;
    std::uint16_t layout_y : 9;
};
static_assert(sizeof(MenuNodeCoordinateView) == 6);

/// One icon of the menu's node tree: 16 bytes, the same on the console.
struct MenuNode {
    std::uint8_t label_id;  ///< entry of text table 0 shown as the help line
    std::uint8_t layout_frames_remaining;
    std::uint16_t active : 1;
    std::uint16_t expanded : 1;
    std::uint16_t anim_frames : 2;
    std::uint16_t char_slot : 2;
    std::uint16_t depth : 2;
    std::uint16_t parent_idx : 8;
    std::uint8_t icon_id;
    std::uint8_t content_id;
    MenuNodeCoordinateView view;
    std::uint8_t children[4];
};
static_assert(sizeof(MenuNode) == 16);
static_assert(offsetof(MenuNode, view) == 6 && offsetof(MenuNode, children) == 12);

/// One content item of a node's page: 8 bytes, the same on the console.
struct MenuContentItem {
    std::uint16_t x : 9;
    std::uint16_t action_index : 3;  ///< 7 also marks the item the cursor goes to first
    std::uint16_t type : 4;          ///< 0 skipped, 1 text, 5 a party slot, 15 runs its group's action
    std::uint8_t y;                  ///< baseline; the cursor and text sit 8 pixels above it
    std::uint8_t action_type;
    std::uint8_t params[4];  ///< the item to move to for up, right, down, left (0 none, 255 the tree)
};
static_assert(sizeof(MenuContentItem) == 8);

constexpr int menu_script_words = 24;
constexpr int menu_script_count = 17;
/// The word that ends a menu script.
constexpr std::uint16_t menu_script_end = 0xFFFF;
/// Pad words that the menu replays as if pressed, one a frame.
struct MenuScript {
    std::uint16_t inputs[menu_script_words];
};
static_assert(sizeof(MenuScript) == 48);


/// Byte offsets in the menu picture (`MenuTimAsset`): three header words, the TIM's magic and
/// flags, the palette block's 12-byte head with its 256 colours, then the pixel block; the second
/// palette's 256 colours end the asset.
namespace menu_tim {
constexpr std::size_t palette_head = 20;
constexpr std::size_t palette_colours = 32;
constexpr int colours = 256;
constexpr std::size_t block_head_bytes = 12;
constexpr std::size_t second_palette_bytes = 2 * colours;
/// The asset's size in the image: room for a 256 x 256 picture at 4 bits.
constexpr std::size_t asset_bytes = 33836;
}  // namespace menu_tim

/// The menu text block (`MenuTextResources`: a table count, 34 table offsets, the tables).
constexpr std::size_t menu_text_block_bytes = SOV_JP ? 55948 : 58276;

/// The first pick of a button swap and where its marker is drawn.
struct MenuSwapMarker {
    std::uint8_t x, y;
    std::uint8_t selected_idx;  ///< 255: none
    std::uint8_t _pad;
};
static_assert(sizeof(MenuSwapMarker) == 4);
