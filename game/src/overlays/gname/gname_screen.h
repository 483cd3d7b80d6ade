#pragma once
// The GNAME overlay: typing a name on a grid of characters, for a new game's hero, a stored pet or
// the ring menu's rename screens. The image's tables are generated globals; the screen's state is
// native.
#include <cstddef>
#include <cstdint>

#include "libgpu.h"
#include "main/render_buffers.h"

constexpr int gname_ordering_table_entries = render_context_ordering_table_entries;

/// One of the name entry's two render buffers.
using GnameRenderContext = RenderContext;
// The buffers start at console address 0x80160000 and must end before the field's map buffer at
// 0x80180000, which a pet's rename keeps.
static_assert(2 * sizeof(GnameRenderContext) <= 0x20000);

/// `g_navigation_mode`: the option buttons, the panel tabs and the character grid.
enum GnameMode : std::int32_t {
    GNAME_MODE_END = 0,
    GNAME_MODE_DELETE = 1,
    GNAME_MODE_DEFAULT = 2,
    GNAME_MODE_INITIAL = 3,
    GNAME_MODE_FIRST_TAB = 4,
    // The Japanese disc has a fourth panel tab, which leads to the kanji categories.
    GNAME_MODE_LAST_TAB = SOV_JP ? 7 : 6,
    GNAME_MODE_GRID = 16,
};
/// `g_overlay_result`.
enum GnameResult : std::int32_t { GNAME_RUNNING = 0, GNAME_BACK = 2, GNAME_CONFIRMED = 5 };

/// `g_char_panel`: the tabs' panels 0 to 3, panel 3 listing the kanji categories, and panel 4 the
/// kanji of the current category (`g_kanji_cat`).
constexpr int gname_panel_kanji_categories = 3;
constexpr int gname_panel_kanji = 4;
constexpr int gname_kanji_categories = 50;
/// An entry of `g_kanji_cat_entries` that names no category.
constexpr std::uint32_t gname_no_kanji_category = 0xFF;

constexpr int gname_name_copy_bytes = 48;
constexpr int gname_max_typed_glyphs = 10;
constexpr int gname_clipboard_glyphs = 11;
constexpr int gname_no_entry = 255;

// Tables of the GNAME image.
extern std::uint32_t g_panel_char_offsets[5];
extern std::uint32_t g_kanji_cat_entries[SOV_JP ? 50 : 10];
extern std::uint32_t g_kanji_entry_offsets;
extern std::uint8_t g_glyph_table[312];
extern std::uint8_t g_tab_cursor_pos[52];
extern std::uint8_t g_panel_data_base[SOV_JP ? 19104 : 17824];
extern std::uint8_t g_name_entry_tim[33312];
extern std::uint8_t g_layout_sprite_sequence[160];
extern std::uint8_t g_glyph_append_anim_frames[SOV_JP ? 84 : 88];

// Arguments kept for the life of the screen.
extern GnameRenderContext* g_render_buf_base;
extern std::uint8_t g_initial_name[gname_name_copy_bytes];
extern std::uint8_t g_custom_name_buf[gname_name_copy_bytes];
extern std::uint8_t* g_active_name;
extern std::int32_t g_name_source_mode, g_history_name_idx, g_allow_empty_cancel;
extern std::int32_t g_overlay_result;

// Screen state.
extern std::int32_t g_navigation_mode;
extern std::int32_t g_char_panel, g_char_cursor, g_char_last_col, g_char_last_row;
extern std::int32_t g_kanji_cat;
extern std::int32_t g_scroll_pos, g_scroll_target, g_scroll_steps;
extern std::int32_t g_cursor_x, g_cursor_y, g_cursor_x_target, g_cursor_y_target, g_cursor_lerp_steps;
extern std::int32_t g_activated_entry;
extern std::uint8_t g_name_clipboard[2 * gname_clipboard_glyphs + 2];
extern std::int32_t g_name_pixel_width;
extern std::int32_t g_strip_width, g_strip_width_target, g_strip_width_steps;
extern std::uint8_t g_glyph_append_anim_frame, g_glyph_append_anim_timer;
extern std::int32_t g_startup_delay;

/// A glyph rectangle of the screen's picture.
struct GnameGlyph {
    int u, v, width, height, clut_column;
};
/// A cursor record: a button, tab or arrow with its help line.
struct GnameCursorRecord {
    int x, help_entry, y, glyph;
};
GnameGlyph gname_glyph(int index);
GnameCursorRecord gname_cursor_record(int index);

/// Which text table of the data block.
enum GnameTable : int { GNAME_TABLE_PANEL = 1, GNAME_TABLE_HISTORY = 3, GNAME_TABLE_RANDOM = 4 };
/// Entry `index` of a table, "" when the table, the entry or its terminator lies outside the block.
const std::uint8_t* gname_table_text(GnameTable table, int index);
/// Cells of panel `panel`: the first panel-table entry and the count. Panels 0 to 3 run between
/// their `g_panel_char_offsets`; panel 4 holds the current category's kanji, from its entry in
/// `g_kanji_cat_entries` to the next category's, the last one ending at `g_kanji_entry_offsets`.
void gname_panel_cells(int panel, int* first, int* count);
/// The label over the grid: the panel's name, for the kanji panel the current category's name.
const std::uint8_t* gname_panel_label(void);
/// Whether category `category` has kanji (an entry other than 0xFF within the table).
bool gname_kanji_category_used(int category);
/// The category L1 (`direction` -1) or R1 (+1) steps to from `category`, ten at a time over the 50
/// categories, skipping unused ones; `category` itself when no category is used.
int gname_step_kanji_category(int category, int direction);

// Names in the game text encoding (gname_names.cpp).
/// Bytes of the edited name's buffer: 21 for a pet or golem (mode 3), else 24.
std::size_t gname_name_room(void);
/// Bytes of the glyph at `p`: 0 at the end, 2 for a two-byte glyph, else 1.
int gname_glyph_bytes(const std::uint8_t* p);
int gname_glyph_count(const std::uint8_t* text);
/// A name of nothing but blanks (or nothing at all): 0x20 and 0x80, on the Japanese disc 0x20 alone.
bool gname_name_blank(const std::uint8_t* text);
/// Copies whole glyphs of `src` (at most `src_room` bytes read) into `dst`, terminated within `room`.
void gname_copy_text(std::uint8_t* dst, std::size_t room, const std::uint8_t* src, std::size_t src_room);
/// Appends whole glyphs of `src` to `dst`, terminated within `room`.
void gname_append_text(std::uint8_t* dst, std::size_t room, const std::uint8_t* src);
/// Removes the last glyph of `text`, copying it (terminated) to `removed` when given; its bytes.
int gname_remove_last_glyph(std::uint8_t* text, std::uint8_t* removed);
/// Measures the name and sets the strip's target to its width + 24 over 5 steps: its drawn width,
/// on the Japanese disc 12 pixels a character.
void gname_name_changed(void);
/// The name becomes `text`; the clipboard is emptied.
void gname_replace_name(const std::uint8_t* text, std::size_t room);
void gname_clipboard_cut(void);
void gname_clipboard_paste(void);
/// The default-name button by name source mode.
void gname_default_name(void);

// The screen (gname_run.cpp, gname_input.cpp, gname_draw.cpp).
// `gname_run` is declared with the other screens' entries in overlays/screens/screens.h.
void gname_init(void);
/// One frame: the drawing, then the input.
void gname_tick(GnameRenderContext* render_ctx);
void gname_draw(GnameRenderContext* render_ctx);
void gname_read_input(void);
/// Moves the cursor for the buttons in `buttons`; the new navigation mode.
std::int32_t handle_navigation_input(std::int32_t mode, std::int32_t buttons);
/// Every sound of the screen: centred, full volume.
void gname_sound(int id);
