// Routines the crafting screens share: their text archive, logic-block sorting and deletion, the
// composite block icon, glyph sprites, the panel corners and the two uploads made on opening.
#include <algorithm>
#include <cstring>

#include "common/card_menu.h"
#include "common/card_screen.h"
#include "common/overlay_kits.h"
#include "common/script_shared_globals.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/gosub/gosub_globals.h"
#include "overlays/screens/screen_frame.h"
#include "remaster/remaster_text.h"

namespace {

const std::uint8_t k_empty_text[1] = {0};
// A draw-mode word selecting the texture page at x 320, y 0 with 4-bit texels, the column both
// uploads at the end write to.
constexpr std::uint32_t k_icon_mode = 0xE1000005;
constexpr std::uint16_t k_block_palette = 0x7C89;
constexpr std::uint16_t k_part_palette = 0x7C80;
// Palette words hold x / 16 in the low six bits and y above them. This one gives x 336, y 255, the
// spot gosub_upload_font_texture writes its palette to.
constexpr std::uint16_t k_corner_palette = 0x3FD5;
constexpr std::int32_t k_block_metric_base = 19;
constexpr std::uint32_t k_glyph_colour = 0x808080;
constexpr std::size_t k_font_palette_bytes = 32;
constexpr std::size_t k_font_pixels_at = 44;
constexpr std::size_t k_font_pixel_bytes = 16 * 16 * 2;

// Copies the bytes because archive offsets needn't be aligned for a direct 32-bit read.
std::uint32_t u32_at(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The table is looked up on the first call and kept, so the field image must be available by then.
const CardTextTable& field_ui_table(void) {
    static const CardTextTable table = [] {
        const CardProgram own = card_image_global("field", "g_field_ui_text_table");
        return CardTextTable{own.bytes, own.size};
    }();
    return table;
}

bool inside(const std::uint8_t* p, const std::uint8_t* base, std::size_t size) {
    return base != nullptr && p >= base && p < base + size;
}

// The low four bits of the mode choose the field; 3 to 15 name none and clear the known flag.
std::int8_t sort_key(std::int32_t mode, const GosubListRow& row, bool& known) {
    known = true;
    switch (mode & 15) {
    case 0: return row.detail_group;
    case 1: return row.detail_id;
    case 2: return row.detail_variant;
    default: known = false; return 0;
    }
}

// A glyph number outside the metric table draws nothing and returns the cursor unchanged. The
// sprite carries a palette but no texture page, so the caller must finish the run with
// gosub_finish_glyph_run.
std::uint8_t* glyph_sprite(std::uint8_t* prim, OT_TYPE* ot, std::int32_t glyph, std::int32_t x, std::int32_t y,
                           std::uint16_t clut) {
    if (glyph < 0 || glyph >= gosub_glyph_metric_count) return prim;
    const GosubGlyphMetric& m = g_gosub_glyph_metrics[glyph];
    SPRT* s = screen_take<SPRT>(prim);
    SetSprt(s);
    s->r0 = static_cast<u_char>(k_glyph_colour);
    s->g0 = static_cast<u_char>(k_glyph_colour >> 8);
    s->b0 = static_cast<u_char>(k_glyph_colour >> 16);
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->u0 = m.u0;
    s->v0 = m.v0;
    s->clut = clut;
    s->w = static_cast<short>(m.w);
    s->h = static_cast<short>(m.h);
    AddPrim(ot, s);
    return prim;
}

std::uint8_t* corner(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y, int u, int v) {
    SPRT* s = screen_take<SPRT>(prim);
    SetSprt(s);
    s->r0 = s->g0 = s->b0 = 0x80;
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->u0 = static_cast<u_char>(u);
    s->v0 = static_cast<u_char>(v);
    s->clut = k_corner_palette;
    s->w = 8;
    s->h = 8;
    AddPrim(ot, s);
    return prim;
}

}  // namespace

// The archive starts with a 32-bit table count and one 32-bit offset per table; each table starts
// with 16-bit text offsets counted from its own start. For table 2, entry 3, the table offset is
// at byte 12. If it holds 256, the entry is at 262, and an entry of 64 puts the text at 320. A
// failed check yields an empty string, not null, so the result can be drawn directly.
const std::uint8_t* gosub_text(std::int32_t table, std::int32_t n) {
    const auto* base = static_cast<const std::uint8_t*>(sov_native_text_gosub(g_gosub_text_archive));
    if (base == nullptr || table < 0 || n < 0) return k_empty_text;
    // The image's own archive is checked against its size; a revised one comes whole from its reader.
    const bool own = base == g_gosub_text_archive;
    const std::size_t size = own ? sizeof g_gosub_text_archive : SIZE_MAX;
    if (own && size < 4) return k_empty_text;
    const std::uint32_t tables = u32_at(base);
    if (static_cast<std::uint32_t>(table) >= tables) return k_empty_text;
    const std::size_t head = 4 + 4 * static_cast<std::size_t>(table);
    if (own && head + 4 > size) return k_empty_text;
    const std::size_t at = u32_at(base + head);
    const std::size_t entry = at + 2 * static_cast<std::size_t>(n);
    // Tested before the entry is read, so a bad table offset can't lead to a read past the
    // archive.
    if (own && (at >= size || entry + 2 > size)) return k_empty_text;
    std::uint16_t offset;
    std::memcpy(&offset, base + entry, sizeof offset);
    if (own && at + offset >= size) return k_empty_text;
    return base + at + offset;
}

// Gives readers a limit for a text by finding which block of memory the pointer lies in. The limit
// is the end of that whole block, not of the single text.
const std::uint8_t* gosub_text_end(const std::uint8_t* text) {
    if (inside(text, g_gosub_text_archive, sizeof g_gosub_text_archive))
        return g_gosub_text_archive + sizeof g_gosub_text_archive;
    const CardTextTable& ui = field_ui_table();
    if (inside(text, ui.data, ui.size)) return ui.data + ui.size;
    // A revised text: whole and terminated; a row's text never needs more than its buffer.
    return text + gosub_text_buffer_bytes;
}

const std::uint8_t* gosub_field_ui_text(std::int32_t n) {
    return card_menu_text(field_ui_table(), sov_native_text_field_ui, n);
}

// Returns 1 when the left row belongs after the right one. With variants 3 and 5, mode 2 gives 1,
// so 5 comes first, while mode 130 gives 0. Equal keys and unknown keys give 0 in either
// direction.
std::int32_t gosub_compare_logic_blocks(std::int32_t mode, std::int32_t left_row_index, std::int32_t right_row_index) {
    bool known = false;
    const std::int8_t a = sort_key(mode, g_gosub_rows[left_row_index], known);
    const std::int8_t b = sort_key(mode, g_gosub_rows[right_row_index], known);
    if (!known) return 0;
    const bool decreasing = (mode & 255) < 16;
    return decreasing ? (a < b ? 1 : 0) : (b < a ? 1 : 0);
}

// Records and rows are moved by the same order, so on entry row k must describe record k. The
// count is held to the smaller of the two lists and the workspace size. The workspace is static,
// so calls must not overlap.
void gosub_sort_logic_blocks(std::int32_t sort_mode) {
    static GosubSortWorkspace work;
    const int n = std::clamp<int>(std::min<int>(g_gosub_row_count, g_saved_game_ctx->logic_block_count), 0,
                                  gosub_max_logic_blocks);
    // Insertion of row positions: a row goes before the first placed row it doesn't compare below,
    // so rows with equal keys come out in reverse list order.
    int placed = 0;
    // Sorting keys 2, 5, 2 downwards places row 0, then row 1 before it, then row 2 between them,
    // because it's below 5 but not below the other 2. The order becomes 1, 2, 0.
    for (int r = 0; r < n; ++r) {
        int at = placed;
        for (int p = 0; p < placed; ++p) {
            if (gosub_compare_logic_blocks(sort_mode, r, work.row_order[p]) == 0) {
                at = p;
                break;
            }
        }
        // Source and destination overlap by all but one entry, which memmove allows and memcpy
        // doesn't. Adding at the end moves nothing.
        std::memmove(work.row_order + at + 1, work.row_order + at, static_cast<std::size_t>(placed - at));
        work.row_order[at] = static_cast<std::uint8_t>(r);
        ++placed;
    }
    // Everything is copied out first, since writing the new order straight into the lists would
    // overwrite entries still to be read.
    for (int k = 0; k < n; ++k) {
        gosub_copy_logic_block(&work.blocks[k], &g_saved_game_ctx->logic_blocks[k]);
        gosub_copy_list_row(&work.rows[k], &g_gosub_rows[k]);
    }
    for (int k = 0; k < n; ++k) {
        gosub_copy_logic_block(&g_saved_game_ctx->logic_blocks[k], &work.blocks[work.row_order[k]]);
        gosub_copy_list_row(&g_gosub_rows[k], &work.rows[work.row_order[k]]);
    }
    // The moved rows still carry the record numbers they had before the sort, so the list is built
    // again once the records are in their final order.
    gosub_build_logic_block_list();
}

// Closes the gap by moving later records down one place: deleting record 1 of 4 moves 2 and 3 to 1
// and 2. The old last record stays in memory beyond the new count. A number out of range changes
// nothing.
void gosub_delete_logic_block(std::int32_t record_index) {
    SavedGameLayout& saved = *g_saved_game_ctx;
    const std::int32_t count = std::min<std::int32_t>(saved.logic_block_count, gosub_max_logic_blocks);
    if (record_index < 0 || record_index >= count) return;
    for (std::int32_t i = record_index; i + 1 < count; ++i)
        gosub_copy_logic_block(&saved.logic_blocks[i], &saved.logic_blocks[i + 1]);
    --saved.logic_block_count;
}

// Record numbers are compared with the row position, so this suits a list where the two agree.
// Deleting row 1 from numbers 0, 1, 2, 3 leaves 0, 2, 3, which become 0, 1, 2 and match the
// shifted records again.
void gosub_delete_list_row(std::int32_t row) {
    if (row < 0 || row >= g_gosub_row_count) return;
    for (std::int32_t i = row; i + 1 < g_gosub_row_count; ++i) gosub_copy_list_row(&g_gosub_rows[i], &g_gosub_rows[i + 1]);
    --g_gosub_row_count;
    for (std::int32_t i = 0; i < g_gosub_row_count; ++i)
        if (g_gosub_rows[i].index > row) --g_gosub_rows[i].index;
}

void gosub_copy_logic_block(LogicBlock* dst, const LogicBlock* src) { std::memcpy(dst, src, sizeof *dst); }

void gosub_copy_list_row(GosubListRow* dst, const GosubListRow* src) { std::memcpy(dst, src, sizeof *dst); }

// Shape and rotation origins count in steps of 8 pixels and part positions in steps of 16. Only
// the first rotation is used, with at most four parts. An unknown shape returns the cursor
// unchanged.
std::uint8_t* gosub_draw_composite_icon(std::uint8_t* packet, OT_TYPE* ot, std::int32_t x, std::int32_t y,
                                        std::int32_t block_id, std::int32_t shape) {
    const GolemShape* s = golem_shape(shape);
    if (s == nullptr) return packet;
    x += 8 * s->origin_x;
    y += 8 * s->origin_y;
    const GolemShapeRotation& turn = s->rotations[0];
    std::uint32_t icon = 0;
    // The word for a block needs block_id + 1 whole entries: block 5 reads bytes 20 to 23 and
    // needs a table of at least 24. Outside the table the icon stays 0 and the parts use the first
    // palette.
    if (block_id >= 0 && static_cast<std::size_t>(block_id + 1) * 4 <= sizeof g_golem_logic_block_icons)
        icon = u32_at(g_golem_logic_block_icons + 4 * block_id);
    // Added before the parts, so it's drawn after them and lies on top; see gosub_finish_glyph_run
    // for the order.
    packet = glyph_sprite(packet, ot, block_id + k_block_metric_base, x + 8 * turn.origin.x, y + 8 * turn.origin.y,
                          k_block_palette);
    const int parts = std::min<int>(s->count, 4);
    // The base has its low six bits clear, so the icon's low six bits pick one of 64 palettes in
    // the same row.
    const auto clut = static_cast<std::uint16_t>(k_part_palette | (icon & 63));
    for (int p = 0; p < parts; ++p)
        packet = glyph_sprite(packet, ot, turn.parts[p].glyph_id, x + 16 * turn.parts[p].x, y + 16 * turn.parts[p].y,
                              clut);
    return gosub_finish_glyph_run(packet, ot);
}

std::uint8_t* gosub_emit_glyph(std::uint8_t* packet_cursor, OT_TYPE* ot, std::int32_t glyph_id, std::int32_t x,
                               std::int32_t y, std::int32_t clut_index) {
    return glyph_sprite(packet_cursor, ot, glyph_id, x, y, static_cast<std::uint16_t>(k_part_palette | (clut_index & 63)));
}

// AddPrim puts each packet at the front of its list, so the last one added is drawn first. The
// draw mode must therefore be added after the sprites, to the same ordering-table entry, for it to
// take effect before them.
std::uint8_t* gosub_finish_glyph_run(std::uint8_t* packet_cursor, OT_TYPE* ot) {
    AddPrim(ot, screen_draw_mode(packet_cursor, k_icon_mode));
    return packet_cursor;
}

// The 8-pixel corners straddle the panel's edge. For x 28 and width 264 the left ones start at 26
// and the right ones cover 287 to 294, three pixels past the last panel column at 291.
std::uint8_t* gosub_emit_panel_corners(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y,
                                       std::int32_t w, std::int32_t h) {
    prim = corner(prim, ot, x - 2, y - 2, 0, 240);
    prim = corner(prim, ot, x + w - 5, y - 2, 8, 240);
    prim = corner(prim, ot, x - 2, y + h - 5, 0, 248);
    prim = corner(prim, ot, x + w - 5, y + h - 5, 8, 248);
    return gosub_finish_glyph_run(prim, ot);
}

// Rectangle widths count 16-bit units, so the palette takes 32 bytes from the start and the pixels
// 512 bytes from byte 44. The asserts keep both reads inside the array.
void gosub_upload_font_texture(void) {
    static_assert(k_font_pixels_at + k_font_pixel_bytes <= sizeof g_gosub_font_texture);
    static_assert(k_font_palette_bytes <= k_font_pixels_at);
    RECT palette{336, 255, 16, 1};
    sov_graphics_upload(&palette, g_gosub_font_texture);
    RECT pixels{320, 240, 16, 16};
    sov_graphics_upload(&pixels, g_gosub_font_texture + k_font_pixels_at);
    sov_graphics_wait(0);
}

// Row 498 is the one the block and part palette words refer to: 498 * 64 is 0x7C80. Moving the
// palettes means changing those constants too.
void gosub_upload_ui_image(void) {
    static constexpr TimUploadDestination k_destination{320, 0, 0, 498};
    upload_tim_to_vram(&k_destination, g_gosub_image_archive, sizeof g_gosub_image_archive);
}
