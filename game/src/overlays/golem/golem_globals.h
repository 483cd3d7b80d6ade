/*
 * Declares the tables and state that the golem workshop's routines share. The drawing reads the
 * selection, scroll and held block's place from here, and writes back the hand's target and step
 * count when that block moves. Counts and indices are plain integers, so users check them against
 * the array capacities.
 */
#pragma once
// Globals of the GOLEM image (storage and codecs generated from its table).
#include <cstdint>

#include "common/overlay_kits.h"
#include "overlays/golem/golem.h"

extern std::uint8_t g_golem_ui_image[golem_ui_image_bytes];
extern std::uint8_t g_golem_text_archive[golem_text_archive_bytes];
extern GolemGlyphMetric g_golem_glyph_metrics[golem_glyph_metric_count];
extern GolemPanelRecord g_golem_panel_records[golem_panel_count];
// Runs parallel to the saved game's logic blocks: one index serves both.
extern GolemLogicBlockStatus g_golem_block_status[golem_block_capacity];
extern ScreenFade g_golem_screen_fade_target __asm__("sov_unit_golem_g_screen_fade_target");
extern ScreenFade g_golem_screen_fade_current __asm__("sov_unit_golem_g_screen_fade_current");
extern GolemRenderContext* g_golem_render_buffers;
extern std::uint8_t* g_golem_work_buffer;

extern std::int32_t g_golem_exit_requested;
extern std::int32_t g_golem_scroll_steps;
extern std::int32_t g_golem_logic_block_count;
// 0, 1 or 2 for a grid of 4, 5 or 6 cells.
extern std::int32_t g_golem_grid_size_class;
extern std::int32_t g_golem_scroll_y;
extern std::int32_t g_golem_is_placing_block;
extern std::int32_t g_golem_scroll_target_y;
// In grid cells; the drawing multiplies by 16 for pixels.
extern std::int32_t g_golem_block_x;
extern std::int32_t g_golem_block_y;
extern std::int32_t g_golem_cursor_steps;
extern std::int32_t g_golem_cursor_x;
extern std::int32_t g_golem_cursor_y;
extern std::int32_t g_golem_active_logic_type;
extern std::int32_t g_golem_cursor_target_x;
extern std::int32_t g_golem_cursor_target_y;
extern std::int32_t g_golem_saved_logic_type_slot;
extern std::int32_t g_golem_block_rotation;
extern std::int32_t g_golem_selected_block;
extern std::int32_t g_golem_restore_slot_on_cancel;
