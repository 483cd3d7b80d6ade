#pragma once
// Records of the ring menu: its window slots, tree nodes, content items, scripts and picture.
#include <cstddef>
#include <cstdint>

struct MenuSlot_s;
using MenuSlot = MenuSlot_s;
/// Draws a slot's contents, or runs its per-frame input.
using MenuSlotCallback = void (*)(MenuSlot* slot);

// The ring menu's window slots: 36 bytes on the console, 48 natively (two callbacks).
struct MenuSlot_s {
    std::uint8_t active;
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
    MenuSlotCallback content_cb;
    MenuSlotCallback tick_cb;
};
static_assert(sizeof(MenuSlot) == 48, "native MenuSlot");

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

/// Where the menu picture's pixels and palettes go in VRAM.
struct TimUploadDestination {
    std::int16_t pixel_x, pixel_y;
    std::int16_t clut_x, clut_y;
};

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
constexpr std::size_t menu_text_block_bytes = 20480;

/// The first pick of a button swap and where its marker is drawn.
struct MenuSwapMarker {
    std::uint8_t x, y;
    std::uint8_t selected_idx;  ///< 255: none
    std::uint8_t _pad;
};
static_assert(sizeof(MenuSwapMarker) == 4);

/// A position of two signed 16-bit coordinates.
struct MenuViewPos {
    std::int16_t x, y;
};
static_assert(sizeof(MenuViewPos) == 4);
