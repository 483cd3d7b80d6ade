#pragma once
// The golem workshop (GOLEM image): a golem's logic blocks arranged on its 4, 5 or 6-cell grid,
// with the block list on the right, a hand cursor and the selected block's name and description.
#include <cstddef>
#include <cstdint>

#include "main/render_buffers.h"
#include "overlays/field/records/field_golem_grid.h"

struct TILE;
struct OT_TYPE;

/// The workshop's two render buffers are the field's.
using GolemRenderContext = RenderContext;

/// One piece of the screen layout: 80 bits of packed fields (see `GolemPanelField`), then its box.
struct GolemPanelRecord {
    std::uint8_t bits[10];
    std::uint16_t x, y, width, height, reserved;
};
static_assert(sizeof(GolemPanelRecord) == 20);

/// The packed fields of a panel record: first bit and width, least significant bit first.
enum class GolemPanelField : std::uint8_t {
    blend_mode,  ///< semi-transparency mode of the piece's draw mode
    semi_transparent,
    behavior,  ///< 1-3 grid frames, 4 up arrow, 5 down arrow, 6 highlight
    flash_frames,
    texture_u,
    texture_v,
    clut_x,
    cell_width,
    cell_height,
};
std::uint32_t golem_panel_get(const GolemPanelRecord& record, GolemPanelField field);
void golem_panel_set(GolemPanelRecord& record, GolemPanelField field, std::uint32_t value);

/// A piece of the workshop picture.
struct GolemGlyphMetric {
    std::uint8_t u0, reserved_01, v0, reserved_03;
    std::uint16_t width, height;
};
static_assert(sizeof(GolemGlyphMetric) == 8);

struct GolemTextSections {
    std::int32_t names_offset;
    std::int32_t descriptions_offset;
};
/// Block names and descriptions: two sections of u16 offsets (from the section) by block id.
struct GolemTextArchive {
    std::uint32_t section_count;
    GolemTextSections sections;
};

constexpr int golem_panel_count = 154;
constexpr int golem_glyph_metric_count = 82;
constexpr int golem_block_capacity = 40;
constexpr int golem_text_archive_bytes = SOV_JP ? 1656 : 2096;
constexpr int golem_ui_image_bytes = 8192;
/// Metric of block id 0's background piece.
constexpr int golem_background_metric_base = 19;
/// A list row is 40 pixels high.
constexpr int golem_row_height = 40;

// Entry and frame loop (golem_run.cpp).
/// Opens the workshop on the field's buffers; `restore_slot` keeps the field's golem slot.
void golem_run(GolemRenderContext* render, std::int32_t restore_slot);
void golem_run_unchecked(GolemRenderContext* render_buffers, std::int32_t restore_slot_on_cancel);
void golem_initialize_state(std::uint8_t* work_buffer, std::int32_t restore_slot_on_cancel);
void golem_update_frame(GolemRenderContext* render_context);
void golem_upload_ui_image(void);
/// The hand's way back to the list: (184, 80) over 8 steps.
void golem_reset_cursor_motion(void);
/// The held block's start place from its shape and the grid size.
void golem_reset_block_position(void);
void golem_set_screen_fade_target(std::int16_t red, std::int16_t green, std::int16_t blue, std::int16_t steps);
std::uint8_t* golem_render_screen_fade(TILE* tile, OT_TYPE* ordering_table);

// Input (golem_input.cpp).
void golem_handle_input(void);

// Drawing (golem_render.cpp, golem_blocks_draw.cpp).
std::uint8_t* golem_render(GolemRenderContext* render_context);
/// The text of block `id` in section `section` of the text archive (0 names, 1 descriptions); null
/// when the offsets lead outside the archive.
const std::uint8_t* golem_archive_text(int section, std::uint32_t id);
/// One panel's cells, then its draw mode; nothing past `end`. `console_room` is what is left of the
/// console's packet area counted at its own packet sizes: the cells stop when it holds no more.
std::uint8_t* golem_draw_panel(std::uint8_t* cursor, const std::uint8_t* end, std::size_t& console_room,
                               OT_TYPE* entry, std::int32_t panel_index, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height);
std::uint8_t* golem_draw_cursor(std::uint8_t* cursor, GolemRenderContext* render_context);
std::uint8_t* golem_draw_block_list(std::uint8_t* cursor, GolemRenderContext* render_context);
std::uint8_t* golem_draw_logic_grid(std::uint8_t* cursor, GolemRenderContext* render_context);
// The routines below link nothing past `end`, the end of the frame's packets.
std::uint8_t* golem_draw_composite_icon(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry,
                                        std::int32_t block_index, std::int32_t rotation, std::int32_t x,
                                        std::int32_t y, std::int32_t clut, std::int32_t use_origin,
                                        std::int32_t style);
std::uint8_t* golem_emit_glyph(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, std::int32_t glyph_id,
                               std::int32_t x, std::int32_t y, std::int32_t clut, std::int32_t style);
std::uint8_t* golem_draw_grid_markers(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry);
std::uint8_t* golem_emit_grid_marker(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, std::int32_t x,
                                     std::int32_t y, std::int32_t glyph);
std::uint8_t* golem_finish_grid_marker_run(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry);
