#pragma once
// The MENU overlay (the field's ring menu): entry and frame loop, per-frame tick, picture uploads,
// the node tree and its cursor input, and the calls into the menu's other parts.
#include <cstdint>

#include "overlays/menu/menu_records.h"

struct DR_TPAGE;
struct OT_TYPE;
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

// Window slots and their per-frame drawing.
/// Opens the first free slot of four with `rect` at ordering-table entry `ot_index`; null when all
/// four are busy.
MenuSlot* menu_slot_alloc(std::int32_t ot_index, const MenuSlotRect* rect);
void menu_reset_slots(void);
/// `g_active_slot` = the highest-numbered slot in use, -1 when none.
void menu_update_active_slot(void);
/// Runs and draws the window slots and the frame's composition; the packet cursor after them.
std::uint8_t* menu_update_slots(RenderContext* render_ctx);
/// One window: scroll step, clipped contents, title counter and frame; the packet cursor.
std::uint8_t* menu_draw_window(MenuSlot* slot, RenderContext* render_ctx, const MenuRect* rect, MenuViewPos* view_origin,
                               std::int32_t cursor_enable);
/// A window at the size of its opening or closing frame `anim_frame`.
std::uint8_t* menu_draw_window_transition(RenderContext* render_ctx, MenuSlot* slot, std::int32_t cursor_enable);
/// The page, the cursors with their input, the node tree and its clip.
std::uint8_t* menu_draw_frame(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, std::int32_t frame_parity,
                              std::int32_t allow_input);
std::uint8_t* menu_draw_node_tree(std::uint8_t* prim_buf, OT_TYPE* ot);
std::uint8_t* menu_draw_node_recursive(std::int32_t node_index, std::uint8_t* prim_buf, OT_TYPE* ot);
/// The bobbing hand at the tree cursor's node, with the node's label as the help line.
std::uint8_t* menu_draw_active_node_cursor(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, std::int32_t draw_label);

// Drawing kit.
std::uint8_t* menu_emit_cursor(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t active);
std::uint8_t* menu_emit_icon_sprite(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t icon_id, std::int32_t x,
                                    std::int32_t y, std::int32_t secondary_offset, std::int32_t animation_offset,
                                    std::int32_t active);
std::uint8_t* menu_emit_corner(std::uint8_t* sprite, OT_TYPE* ot_entry, std::int32_t x, std::int32_t y,
                               std::int32_t uv);
std::uint8_t* menu_fill_window_interior(std::uint8_t* sprite, OT_TYPE* ot_entry, const MenuRectU16* rect,
                                        std::int32_t uv);
std::uint8_t* menu_build_h_edge(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, const MenuRectU16* rect,
                                std::int32_t texture_origin);
std::uint8_t* menu_build_v_edge(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, const MenuRectU16* rect,
                                std::int32_t texture_origin);
/// Links the menu picture's draw mode (0xe1000005) and returns the packet after it.
std::uint8_t* menu_emit_draw_mode_primitive(DR_TPAGE* draw_mode, OT_TYPE* ot);
std::uint8_t* menu_emit_slot_scroll_arrows(std::uint8_t* sprite, OT_TYPE* ot_entry, const MenuSlot* slot);
std::uint8_t* menu_emit_tree_scroll_arrows(std::uint8_t* sprite, OT_TYPE* ot_entry);
std::uint8_t* menu_emit_swap_marker(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t x, std::int32_t y);
/// Draws the background grid into the buffer's backmost entry; the packet cursor after it.
std::uint8_t* menu_build_grid(RenderContext* render_ctx);
/// The help line at the bottom, split in two when it is too wide.
std::uint8_t* menu_draw_help(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, const std::uint8_t* text);
/// The plus or minus label of the field's interface texts by the sign of `value`.
std::uint8_t* menu_draw_label(OT_TYPE* ot_entry, std::uint8_t* packet_cursor, MenuViewPos* position, std::int32_t value);
/// Shows entry `message` of text table 1 in slot 0, closing the other slots.
void menu_show_message(std::int32_t message);
std::uint8_t* menu_message_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                    MenuViewPos* view_origin, std::int32_t active);
std::uint8_t* menu_two_line_message_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                             MenuViewPos* view_origin, std::int32_t active);
/// A text through the HD text path when it is on, else with the field's glyphs.
std::uint8_t* hd_text_draw(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, std::int32_t color,
                           std::int32_t x, std::int32_t y, std::int32_t flags);
std::uint8_t* hd_text_number(OT_TYPE* ot, std::uint8_t* prim, std::int32_t value, std::int32_t color,
                             MenuViewPos* position, std::int32_t flags);
/// Moves a list's cursor by the pad word, scrolls and draws the hand.
std::uint8_t* scroll_list_draw(std::uint8_t* prim_buf, OT_TYPE* ot, ScrollListState* state,
                               const std::uint32_t* entries, MenuViewPos* view_origin, std::int32_t active);
/// Sets the scroll target that brings the selected row into view; the row's y.
std::int32_t scroll_list_update_target(ScrollListState* state, const std::uint32_t* entries);

// Content pages and navigation rings.
/// Opens page `content_id` (0-7) in a window slot.
void menu_open_content_page(std::uint32_t content_id);
std::int32_t menu_build_inventory_nav_entries(std::int32_t item_kind);
std::int32_t menu_build_item_nav_entries(void);
std::int32_t menu_build_artifact_nav_entries(void);
std::int32_t menu_build_event_nav_entries(void);
std::int32_t menu_build_ability_nav_entries(void);
/// The learned techniques' row count, with the equipped weapon type's first one from bit 16.
std::int32_t menu_build_special_technique_nav_entries(void);
/// The ring of an action window of `count` rows (at most 10).
void menu_init_item_nav_entries(std::int32_t count);
std::uint8_t* menu_item_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                      MenuViewPos* view_origin, std::int32_t active);
std::uint8_t* menu_event_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                       MenuViewPos* view_origin, std::int32_t active);
std::uint8_t* menu_artifact_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                          MenuViewPos* view_origin, std::int32_t active);
std::uint8_t* menu_ability_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                         MenuViewPos* view_origin, std::int32_t active);
std::uint8_t* menu_special_technique_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                                   MenuViewPos* view_origin, std::int32_t active);
/// The first selectable content item of the shown page; -1 when there is none.
std::int32_t menu_find_active_content_item(void);
/// Puts the content cursor on that item; 1 when there was one.
std::int32_t menu_focus_active_content_item(void);
/// A list closed: the content cursor flies back to the tree cursor's node.
void menu_reset_content_view(void);
void menu_snap_view_to_cursor(void);
/// The screen position of a node's tab in the HD column layout; 1 when one was written.
std::int32_t menu_column_xy(std::int32_t node_index, std::int32_t* x, std::int32_t* y);

// The content page's drawing, the content cursor's input and the inventory lists.
std::uint8_t* menu_draw_scene_content(std::uint8_t* packet_cursor, OT_TYPE* ot_entry);
std::uint8_t* menu_draw_content_cursor(std::uint8_t* prim_buf, OT_TYPE* ot, std::int32_t draw_label);
std::uint8_t* menu_draw_column_tab(std::int32_t node_index, std::int32_t column, std::int32_t row, std::int32_t mirror,
                                   std::uint8_t* prim_buf, OT_TYPE* ot);
void menu_handle_input(std::int32_t process_actions);
std::uint8_t* menu_inventory_list_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                           MenuViewPos* view_origin, std::int32_t active);
/// The action windows of an instrument slot and of an equipment slot.
std::uint8_t* menu_skill_action_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                         MenuViewPos* view_origin, std::int32_t active);
std::uint8_t* menu_equipment_action_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                             MenuViewPos* view_origin, std::int32_t active);
