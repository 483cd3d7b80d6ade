#pragma once
// The MENU image's globals that the menu's code reads and writes (storage and codecs are generated
// from the image's table), and the few tables of the menu that the image doesn't carry.
#include <cstdint>

#include "overlays/menu/menu_records.h"

struct FieldItemRecord;
struct RenderContext;

// Entry, frame loop and tick.
extern RenderContext* g_menu_draw_buf_base;
extern std::int32_t g_menu_display_delay;
extern std::int32_t g_menu_load_request;
extern std::int32_t g_menu_transition_code;
extern std::int32_t g_menu_frame;
extern std::int32_t g_pad_input_latched;
extern std::int32_t g_script_cursor;
extern std::int32_t g_script_repeat_last;
extern MenuScript g_script_table[menu_script_count];
extern std::uint32_t g_menu_initial_clut_pair;
/// The menu picture (`MenuTimAsset`).
extern std::uint8_t g_menu_tim[menu_tim::asset_bytes];
/// The menu text block as the image holds it, and the one in use.
extern std::uint8_t g_menu_state_data[menu_text_block_bytes];
extern std::uint8_t* g_menu_state_ptr;
extern std::int32_t g_menu_compare_window_active;

// Window slots and the drawing kit.
constexpr int menu_slot_count = 4;
extern MenuSlot g_menu_slots[menu_slot_count];
extern std::int32_t g_active_slot;
/// Set by a content callback to stop drawing its window this frame.
extern std::int32_t g_menu_draw_early_out;
/// The help line a callback asks for this frame (cleared at the start of each frame).
extern std::uint8_t* g_menu_help_text;
extern std::uint8_t* g_menu_message_line1;
extern std::uint8_t* g_menu_message_line2;
extern MenuIconSpriteInfo g_menu_icon_sprite_defs[menu_icon_count];
/// Palette code of each icon: x = (c mod 16) x 16, y = 498 + c / 16.
extern std::uint8_t g_menu_icon_clut_codes[menu_icon_count];
/// The hand cursor's icons for bob phases 0-2.
extern std::uint8_t g_menu_cursor_icon_ids[4];
extern std::int32_t g_menu_icon_mirror;
extern MenuGridSpriteDef g_menu_glyph_src[menu_grid_sprite_count];

// Navigation rings of the list windows.
constexpr int menu_scroll_nav_entry_count = 270;
constexpr int menu_item_nav_entry_count = 10;
extern std::uint32_t g_menu_scroll_nav_entries[menu_scroll_nav_entry_count];
extern std::uint32_t g_menu_item_nav_entries[menu_item_nav_entry_count];

// Node tree.
extern MenuNode g_menu_nodes[menu_node_count];
extern std::int32_t g_menu_active_node;
extern std::int32_t g_menu_scene_type;
extern std::int32_t g_menu_char_slot;
extern std::uint32_t g_menu_nav_nodes[32];
extern std::int32_t g_menu_nav_count;
extern std::int32_t g_menu_layout_end;
extern std::int32_t g_menu_scroll_pos;
extern std::int32_t g_menu_content_height;
extern std::int32_t g_menu_redraw_state;
extern MenuSwapMarker g_menu_button_swap_marker;

// Content pages and the content cursor.
extern MenuContentItem* g_menu_content_table[menu_node_count];
/// The content group of each content index, read from the image (menu_image_tables.h).
extern std::uint8_t g_menu_content_group_ids[menu_node_count];
extern std::uint8_t g_menu_content_item_counts[34];
extern MenuContentItem g_menu_default_content_items[256];
extern std::int32_t g_menu_default_content_count_minus_one;
extern std::int32_t g_menu_content_ready;
extern std::int32_t g_menu_cursor_mode;
extern std::int32_t g_menu_equipment_conflicts;
extern std::int32_t g_menu_hit_item_idx;
extern std::int32_t g_menu_suppress_cursor;
extern std::int32_t g_content_cursor_x, g_content_cursor_y;
extern std::int32_t g_content_view_x, g_content_view_y;
extern MenuViewPos g_menu_default_view_pos;

// Item selection.
extern FieldItemRecord* g_menu_item_ptr;
extern FieldItemRecord* g_menu_weapon_item;
extern FieldItemRecord* g_menu_armor_item;
extern FieldItemRecord* g_menu_instrument_item;
extern FieldItemRecord* g_menu_active_equipped_item;
extern FieldItemRecord* g_menu_saved_category0_item;
extern FieldItemRecord* g_menu_saved_category1_item;
extern FieldItemRecord* g_menu_saved_equipment_item;
extern FieldItemRecord* g_item_slot_data[4];
extern std::uint32_t g_item_slot_flags;
extern std::int32_t g_menu_inventory_index;
extern std::int32_t g_menu_active_item_category;
/// The help line of the selected inventory record.
extern std::uint8_t g_menu_item_description_buffer[52];
/// The inventory list's marked row; 255 none.
extern std::int32_t g_menu_pending_item_row;
/// The action slot being changed (1-2 command slots, 3-6 skill slots).
extern std::int32_t g_menu_active_subtype;
/// The shown member's first equipment record, its weapon.
extern FieldItemRecord* g_menu_equipment_base;
