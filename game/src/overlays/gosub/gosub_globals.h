#pragma once
// Globals of the GOSUB image (storage and codecs of the image tables generated from its table)
// and the run-time state of the crafting screens.
#include <cstddef>
#include <cstdint>

#include "core/unit.h"
#include "overlays/gosub/gosub.h"

// Image tables.
extern std::int32_t g_gosub_equipment_type_firsts[gosub_equipment_groups];
extern std::int32_t g_gosub_equipment_type_counts[gosub_equipment_groups];
extern std::uint8_t g_gosub_image_archive[gosub_image_archive_bytes];
extern std::uint8_t g_gosub_text_archive[gosub_text_archive_bytes];
extern std::uint8_t g_gosub_portrait_archive[gosub_portrait_archive_bytes];
extern std::uint8_t g_gosub_font_texture[gosub_font_texture_bytes];
extern GosubGlyphMetric g_gosub_glyph_metrics[gosub_glyph_metric_count];
/// Colour-name entry (table 11) by item id: a table the image holds outside its globals, read
/// from the loaded image when the screens open.
extern std::uint8_t g_gosub_item_colors[256];
extern const SovUnitTable sov_unit_gosub_table_gosub_item_colors;
/// Fills `g_gosub_item_colors` from the loaded image; a table the image lacks reads as 0.
void gosub_load_image_tables(void);

// Run-time state.
extern std::uint32_t g_gosub_frame_parity;
extern std::int32_t g_gosub_finished;
extern std::int32_t g_gosub_scroll_frames_remaining;
extern std::int32_t g_gosub_scroll_target_y;
extern std::int32_t g_gosub_scroll_y;
extern std::int32_t g_gosub_cursor_row;
extern std::int32_t g_gosub_sort_ascending;
extern std::uint8_t g_gosub_screen_sequence[gosub_sequence_capacity];
extern std::uint8_t g_gosub_screen_sequence_index;
extern GosubDialogHandler g_gosub_dialog_handler;
extern std::int32_t g_gosub_dialog_accepting_input;
extern std::int32_t g_gosub_suppress_dialog_sound;
extern std::int32_t g_gosub_block_shape;
extern std::int32_t g_gosub_block_id;
extern std::int32_t g_gosub_block_level;
extern std::int32_t g_gosub_allow_duplicate_selection;
extern std::int32_t g_gosub_show_row_details;
extern std::uint8_t g_gosub_required_selection_count;
extern GosubSelectHandler g_gosub_select_handler;
extern GosubSelectHandler g_gosub_finish_handler;
extern std::int32_t g_gosub_row_count;
extern std::int32_t g_gosub_visible_row_count;
extern std::int32_t g_gosub_row_height;
extern std::int32_t g_gosub_window_width;
extern std::int32_t g_gosub_window_height;
extern std::int32_t g_gosub_dialog_choice;
extern const std::uint8_t* g_gosub_dialog_text;
extern const std::uint8_t* g_gosub_title_text;
extern std::uint8_t g_gosub_selected_rows[gosub_pick_capacity];
extern std::uint8_t g_gosub_selection_count;
extern std::int32_t g_gosub_result_rows[gosub_result_capacity];
extern GosubListRow g_gosub_rows[gosub_row_capacity];
extern GosubElement g_gosub_elements[gosub_element_count];
extern std::uint8_t g_gosub_text_buffers[gosub_text_buffer_count][gosub_text_buffer_bytes];
/// The render half of the frame in force (its half indicator and packet arena).
extern FieldRenderHalf* g_gosub_render;

// The field's results (its records).
extern std::int32_t g_gosub_result_count;
extern std::int32_t g_gosub_result_values[gosub_result_capacity];
