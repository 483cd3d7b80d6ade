#pragma once
// The MENU overlay (the field's ring menu): entry and frame loop, per-frame tick, picture uploads,
// the node tree and its cursor input, and the calls into the menu's other parts.
#include <cstdint>

#include "overlays/menu/menu_records.h"

struct RenderContext;

/// Menu screen ids: what the field does when the menu returns.
enum MenuScreenId : std::int32_t {
    MENU_SCREEN_CLOSE = 0,
    MENU_SCREEN_RENAME_ITEM = 1,
    MENU_SCREEN_RENAME_CHARACTER = 3,
    MENU_SCREEN_GOLEM_LOGIC = 10,
    MENU_SCREEN_RENAME_WEAPON_PAGE = 11,
    MENU_SCREEN_RENAME_ARMOR_PAGE = 12,
};

/// Menu sound effects (played at volume 128, never while a menu script runs).
enum MenuSound : std::int32_t {
    MENU_SOUND_REFUSE = 120,
    MENU_SOUND_MOVE = 125,
    MENU_SOUND_CONFIRM = 126,
    MENU_SOUND_CANCEL = 127,
};
constexpr std::int32_t menu_sound_volume = 128;

// Entry and frame loop.
/// Checks the streamed image, runs the menu between the HD renderer's brackets; the screen id.
std::int32_t menu_run(RenderContext* render_buffers);
/// The menu's own loop over the two render buffers; the screen id.
std::int32_t menu_run_unchecked(RenderContext* render_buffers);
/// Uploads, resets and builds the node tree for a new opening.
void menu_init(void);
/// Binds the menu text block (revised texts swapped in while in use).
void menu_state_init(void);
/// One frame: grid, pad word with its filters and scripted input, windows.
void menu_tick(RenderContext* render_ctx);
void menu_upload_tim(const TimUploadDestination* layout);
/// The menu picture to pixels (320, 0) and palettes (0, 498).
void menu_upload_graphics(void);
void menu_upload_party_portraits(void);
/// Plays a menu sound unless a menu script runs.
void menu_play_se(std::int32_t sound_id, std::int32_t volume);
/// Whether the second saved character is named and driven by the second pad.
bool menu_second_player_joins(void);
/// The next held item of `g_menu_active_item_category` after `g_menu_inventory_index`, as the
/// shoulder buttons pick it; none after one pass without a match.
void menu_select_next_item(void);

// Node tree and its cursor.
/// Rebuilds the tree and opens the first page.
void menu_node_tree_init(void);
/// Expands the path to the active node, starts its children's slide and lays out.
void menu_set_active_node(void);
/// Lays out all top-level rows.
void menu_update_layout(void);
/// Lays out a node and, when expanded, its subtree from `base_pos`; the y after the subtree.
std::int32_t menu_layout_node(std::int32_t node_index, std::int32_t base_pos);
void menu_collapse_all(void);
/// Position of a node in the visible list; -1 when it is not shown.
std::int32_t menu_find_nav_node_index(std::int32_t node_id);
/// The tree cursor's input for this frame.
void menu_handle_node_input(void);

// Calls into the menu's windows, pages and content input.
/// Draws the background grid into the buffer's backmost entry; the packet cursor after it.
std::uint8_t* menu_build_grid(RenderContext* render_ctx);
/// Runs and draws the window slots and the frame's composition; the packet cursor after them.
std::uint8_t* menu_update_slots(RenderContext* render_ctx);
/// Opens page `content_id` (0-7) in a window slot.
void menu_open_content_page(std::uint32_t content_id);
/// The first selectable content item of the shown page; -1 when there is none.
std::int32_t menu_find_active_content_item(void);
/// The screen position of a node's tab in the HD column layout; 1 when one was written.
std::int32_t menu_column_xy(std::int32_t node_index, std::int32_t* x, std::int32_t* y);
