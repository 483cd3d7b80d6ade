#pragma once
// The crafting screens (GOSUB image): a modal sequence of list screens that the field runs one
// frame at a time from its modal loop. The field passes a list of screen ids ended by 254; the
// player picks materials, equipment, golem parts, logic blocks or companions on each, and the picks
// go back to the field in g_gosub_result_values.
#include <cstdint>

#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/records/saved_game_records.h"

/// One row of the list on screen.
struct GosubListRow {
    const std::uint8_t* name;
    const std::uint8_t* desc;
    std::int16_t value;  ///< a count shown right-aligned; GOSUB_VALUE_* below for the other layouts
    std::int16_t index;  ///< the number a pick publishes
    std::int8_t detail_id;
    std::int8_t detail_variant;
    std::int8_t detail_group;
    std::uint8_t text_color : 4;  ///< field text colour; only GOSUB_COLOR_NORMAL rows can be picked
    std::uint8_t equipment_kind : 4;
    std::uint16_t primary_value;
    std::uint16_t stats[4];
    std::uint16_t secondary_value;
    std::uint32_t flags;  ///< GOSUB_ROW_* bits
};

constexpr std::int16_t GOSUB_VALUE_NONE = -1;
constexpr std::int16_t GOSUB_VALUE_LOGIC_BLOCK = -2;
constexpr std::int16_t GOSUB_VALUE_COMPANION = -3;
constexpr std::uint8_t GOSUB_COLOR_NORMAL = 4;
constexpr std::uint8_t GOSUB_COLOR_DIM = 5;
constexpr std::uint32_t GOSUB_ROW_EGG = 1;
constexpr std::uint32_t GOSUB_ROW_GRAZING = 2;
constexpr std::uint32_t GOSUB_ROW_PET = 4;
constexpr std::uint32_t GOSUB_ROW_IN_USE = 4;  ///< logic-block rows

enum GosubElementState : std::uint8_t {
    GOSUB_ELEMENT_STATE_INACTIVE = 0,
    GOSUB_ELEMENT_STATE_ENTERING = 1,
    GOSUB_ELEMENT_STATE_ACTIVE = 2,
    GOSUB_ELEMENT_STATE_EXITING = 3,
};

/// Draws an element's content in the panel's coordinates less the offsets; the new packet cursor.
using GosubDrawHandler = std::uint8_t* (*)(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);

/// One panel on screen.
struct GosubElement {
    std::uint64_t state : 3;  ///< GosubElementState
    std::uint64_t transition_step : 4;
    std::uint64_t x : 9;
    std::uint64_t y : 8;
    std::uint64_t width : 9;
    std::uint64_t height : 8;
    GosubDrawHandler draw_handler;
};

/// A piece of the crafting picture.
struct GosubGlyphMetric {
    std::uint8_t u0, reserved_01, v0, reserved_03;
    std::uint16_t w, h;
};
static_assert(sizeof(GosubGlyphMetric) == 8);

/// Scratch of one logic-block sort.
struct GosubSortWorkspace {
    std::uint8_t row_order[256];
    LogicBlock blocks[40];
    GosubListRow rows[40];
};

using GosubSelectHandler = std::int32_t (*)(void);
using GosubDialogHandler = std::int32_t (*)(std::int32_t dialog_result);

constexpr int gosub_sequence_capacity = 20;
constexpr int gosub_result_capacity = 16;
constexpr int gosub_row_capacity = 512;
constexpr int gosub_element_count = 16;
constexpr int gosub_text_buffer_count = 256;
constexpr int gosub_text_buffer_bytes = 80;
constexpr int gosub_pick_capacity = 4;
constexpr int gosub_dialog_choices = 12;
constexpr std::uint8_t gosub_sequence_end = 254;
constexpr std::uint8_t gosub_sequence_confirm = 255;
constexpr std::int32_t gosub_max_logic_blocks = 40;

// Image tables (synthetic sizes; a disc's layout replaces them).
constexpr int gosub_text_archive_bytes = SOV_JP ? 14836 : 15224;
constexpr int gosub_image_archive_bytes = 32768;
constexpr int gosub_portrait_archive_bytes = 98304;
constexpr int gosub_font_texture_bytes = 556;
constexpr int gosub_glyph_metric_count = 82;
constexpr int gosub_equipment_groups = 3;

/// Tables of the crafting text archive.
enum GosubTextTable : std::int32_t {
    GOSUB_TEXT_ITEM_NAMES = 0,
    GOSUB_TEXT_ITEM_DESCRIPTIONS = 1,
    GOSUB_TEXT_EQUIPMENT_TYPES = 2,
    GOSUB_TEXT_BLOCK_NAMES = 5,
    GOSUB_TEXT_BLOCK_DESCRIPTIONS = 6,
    GOSUB_TEXT_MESSAGES = 7,
    GOSUB_TEXT_PET_SPECIES = 8,
    GOSUB_TEXT_GOLEM_KINDS = 9,
    GOSUB_TEXT_SPELLS = 10,
    GOSUB_TEXT_COLORS = 11,
};

// Sequence and runtime (gosub.cpp, gosub_runtime.cpp).
/// Checks the overlay and the sequence, then opens it; `work` is not used.
void gosub_open_screen_sequence(void* work, const std::int32_t* screen_sequence);
void gosub_open_screen_sequence_unchecked(void* unused, const std::int32_t* screen_sequence);
/// The opening without the fade, frame parity, finished flag and input repeat.
void gosub_load_screen_sequence(const std::int32_t* screen_sequence);
/// One frame into the field's render half; non-zero once the sequence is over.
std::int32_t gosub_update_frame(FieldRenderHalf* render);
std::int32_t gosub_update_frame_unchecked(FieldRenderHalf* render);
void gosub_enter_screen(std::int32_t screen_id);
/// Moves to the next step; 1 at the end marker.
std::int32_t gosub_advance_screen_sequence(void);
void gosub_update_screen(FieldRenderHalf* render);
void gosub_handle_input(void);
/// 0 while any element is entering or exiting.
std::int32_t gosub_are_elements_idle(void);
/// Scrolls the list so the cursor row is in view, over 4 frames.
void gosub_scroll_to_cursor(void);
/// 1 when the cursor row may be added to the picks; else takes it out and 0.
std::int32_t gosub_toggle_cursor_selection(void);

// Elements (gosub_elements.cpp).
GosubElement* gosub_allocate_element(void);
void gosub_clear_elements(void);
/// Every open element closes at once, without its closing animation.
void gosub_close_elements(void);
void gosub_build_list_screen_elements(std::int32_t include_middle);
void gosub_build_equipment_screen_elements(void);
void gosub_build_golem_parts_elements(void);
void gosub_build_block_components_elements(void);
void gosub_build_companion_list_elements(void);
void gosub_build_logic_block_list_elements(void);
void gosub_open_confirmation_dialog(void);

// Drawing of the elements (gosub_render.cpp).
void gosub_update_and_render_elements(FieldRenderHalf* render);
inline void gosub_render_elements(FieldRenderHalf* render) { gosub_update_and_render_elements(render); }
/// The framed, darkened panel; `flag` is the render's half indicator.
std::uint8_t* gosub_emit_panel(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                               std::int32_t h, std::int32_t flag);
LINE_F2* gosub_emit_panel_outline(LINE_F2* line, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                  std::int32_t h, std::int32_t color);
/// A pulsing arrow, up when `flag` is 1.
std::uint8_t* gosub_emit_scroll_marker(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y,
                                       std::int32_t flag);
std::uint8_t* gosub_draw_item_list(OT_TYPE* ot, std::uint8_t* initial_prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_portrait(std::uint8_t* prim, OT_TYPE* ot, const GosubListRow* row, std::int32_t x,
                                  std::int32_t y, std::int32_t count);
std::uint8_t* gosub_draw_block_preview(OT_TYPE* ot, std::uint8_t* initial_prim, std::int32_t x_off,
                                       std::int32_t y_off);

// Lists (gosub_lists.cpp).
void gosub_build_primary_material_list(void);
void gosub_build_secondary_material_list(void);
void gosub_build_elemental_coin_list(void);
void gosub_build_color_material_list(void);
void gosub_build_produce_list(void);
void gosub_build_equipment_type_list(std::int32_t group);
void gosub_build_equipment_list(std::int32_t item_kind);
void gosub_build_logic_block_list(void);
void gosub_build_companion_list(std::int32_t mode);

// Pick handlers (gosub_selection.cpp): non-zero when the step is done.
std::int32_t gosub_select_row(void);
std::int32_t gosub_select_companion_to_take(void);
std::int32_t gosub_select_golem_part(void);
std::int32_t gosub_select_block_component(void);
std::int32_t gosub_select_logic_block(void);
std::int32_t gosub_publish_selection(void);
std::int32_t gosub_publish_golem_parts(void);
std::int32_t gosub_publish_block_components(void);
std::int32_t gosub_is_row_unselected(std::int32_t row);
std::int32_t gosub_handle_make_block_dialog(std::int32_t dialog_result);

// Dialogs and text bars (gosub_dialogs.cpp).
std::uint8_t* gosub_draw_confirmation_prompt(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_message_dialog(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_title(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_row_description(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_golem_parts_header(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_block_components_header(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off,
                                                 std::int32_t y_off);
std::uint8_t* gosub_draw_block_action_dialog(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_sort_dialog(OT_TYPE* ot, std::uint8_t* prim, std::int32_t x_off, std::int32_t y_off);
std::uint8_t* gosub_draw_equipment_details(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x_off, std::int32_t y_off);
void gosub_open_message_dialog(const std::uint8_t* message_text);
void gosub_open_block_action_dialog(void);
void gosub_open_sort_dialog(void);
std::int32_t gosub_handle_backtrack_dialog(std::int32_t dialog_result);
std::int32_t gosub_handle_block_action_dialog(std::int32_t dialog_result);
std::int32_t gosub_handle_sort_dialog(std::int32_t dialog_result);
std::int32_t gosub_handle_discard_dialog(std::int32_t dialog_result);

// Shared routines (gosub_helpers.cpp).
/// String `n` of table `table` of the crafting text archive (the edition's copy when it has one);
/// an empty text when the archive has no such string.
const std::uint8_t* gosub_text(std::int32_t table, std::int32_t n);
/// The end of the memory holding a text `gosub_text` gave.
const std::uint8_t* gosub_text_end(const std::uint8_t* text);
/// String `n` of the field's interface words.
const std::uint8_t* gosub_field_ui_text(std::int32_t n);
void gosub_sort_logic_blocks(std::int32_t sort_mode);
std::int32_t gosub_compare_logic_blocks(std::int32_t mode, std::int32_t left_row_index, std::int32_t right_row_index);
void gosub_delete_logic_block(std::int32_t record_index);
void gosub_delete_list_row(std::int32_t row);
void gosub_copy_logic_block(LogicBlock* dst, const LogicBlock* src);
void gosub_copy_list_row(GosubListRow* dst, const GosubListRow* src);
std::uint8_t* gosub_draw_composite_icon(std::uint8_t* packet, OT_TYPE* ot, std::int32_t x, std::int32_t y,
                                        std::int32_t block_id, std::int32_t shape);
std::uint8_t* gosub_emit_glyph(std::uint8_t* packet_cursor, OT_TYPE* ot, std::int32_t glyph_id, std::int32_t x,
                               std::int32_t y, std::int32_t clut_index);
std::uint8_t* gosub_emit_panel_corners(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y,
                                       std::int32_t w, std::int32_t h);
std::uint8_t* gosub_finish_glyph_run(std::uint8_t* packet_cursor, OT_TYPE* ot);
void gosub_upload_font_texture(void);
void gosub_upload_ui_image(void);
