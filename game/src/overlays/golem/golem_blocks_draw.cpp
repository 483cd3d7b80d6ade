// The block list, the logic grid with its markers, and the blocks drawn as composite icons.
#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/golem/golem_draw.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/golem/golem_globals.h"
#include "overlays/screens/screen_frame.h"

namespace {

constexpr int k_entry_list = 14;
constexpr int k_entry_grid = 13;
constexpr std::uint32_t k_glyph_colour = 0x606060;
constexpr std::uint32_t k_faded_colour = 0x383838;
constexpr std::uint32_t k_dim_colour = 0x404040;
// Equals golem_draw::palette(9): row 498 shifted left by 6 is 0x7C80, plus 9. The marker palette
// below is number 7 of the same row.
constexpr std::uint16_t k_background_palette = 0x7C89;
constexpr std::uint16_t k_marker_palette = 0x7C87;
// A flag bit kept clear of the wash numbers 1 to 3, since golem_emit_glyph tests it apart from the
// low seven bits.
constexpr int k_style_faded = 0x80;
constexpr int k_style_held = 3;
constexpr int k_style_selected = 2;
// Washes of styles 1-3: red, magenta, green.
constexpr std::uint32_t k_wash[3] = {0x000080, 0x800080, 0x008000};
// A buffer drawing at VRAM y 240 clips its list and grid this much lower.
constexpr int k_second_buffer_shift = 232;

const LogicBlock& block_at(std::int32_t i) { return g_saved_game_ctx->logic_blocks[i]; }

// Null for an index outside the block array and also when golem_shape rejects the block's shape
// number, so callers must test the result before reading rotations.
const GolemShape* shape_of(std::int32_t block_index) {
    if (block_index < 0 || block_index >= golem_block_capacity) return nullptr;
    return golem_shape(static_cast<std::int32_t>(block_at(block_index).shape));
}

// Style 128 marks the selected block while another is held, 2 while browsing.
int selected_style(std::int32_t i) {
    // An unavailable block stays unmarked even when it is the selected one.
    if (i != g_golem_selected_block || g_golem_block_status[i].is_unavailable != 0) return 0;
    return g_golem_is_placing_block != 0 ? k_style_faded : k_style_selected;
}

// Takes y as for the first buffer; with frame_parity set, the list's 30 becomes 262.
RECT clip(const GolemRenderContext* frame, short x, short y, short w, short h) {
    if (frame->frame_parity != 0) y = static_cast<short>(y + k_second_buffer_shift);
    return RECT{x, y, w, h};
}

}  // namespace

std::uint8_t* golem_draw_block_list(std::uint8_t* cursor, GolemRenderContext* render_context) {
    OT_TYPE* entry = &render_context->ot[k_entry_list];
    const std::uint8_t* end = golem_draw::packets_end(render_context);
    // Packets link at the head of the entry, so the last one linked is drawn first. This unclipped
    // environment goes in first to take effect after the rows, ending the list's clip for whatever
    // is drawn next.
    cursor = golem_draw::environment(cursor, entry, render_context, nullptr);
    for (std::int32_t i = 0; i < g_golem_logic_block_count && i < golem_block_capacity; ++i) {
        // Rows are 40 pixels apart and move up as the scroll grows. With scroll 0, rows 0 and 1
        // land at 44 and 84, and row 2 at 124 is skipped; with scroll 40, row 2 comes in at 84 and
        // row 0 is still drawn at 4.
        const std::int32_t y = 44 + golem_row_height * i - g_golem_scroll_y;
        if (y < -35 || y > 123) continue;
        cursor = golem_draw_composite_icon(cursor, end, entry, i, 0, 6, y, g_golem_block_status[i].clut, 1,
                                           selected_style(i));
    }
    // Linked last and so drawn first: it cuts partly scrolled rows at the list's edges.
    const RECT area = clip(render_context, 202, 30, 76, 116);
    return golem_draw::environment(cursor, entry, render_context, &area);
}

std::uint8_t* golem_draw_logic_grid(std::uint8_t* cursor, GolemRenderContext* render_context) {
    OT_TYPE* entry = &render_context->ot[k_entry_grid];
    const std::uint8_t* end = golem_draw::packets_end(render_context);
    cursor = golem_draw::environment(cursor, entry, render_context, nullptr);
    const std::int32_t size_class = g_golem_grid_size_class;
    if (g_golem_is_placing_block != 0) {
        const std::int32_t held = g_golem_selected_block;
        // The held block is linked ahead of the markers and the placed blocks, so it is drawn over
        // both. Its place is in cells of 16 pixels.
        cursor = golem_draw_composite_icon(cursor, end, entry, held, g_golem_block_rotation, 16 * g_golem_block_x,
                                           16 * g_golem_block_y, g_golem_block_status[held].clut, 0, k_style_held);
        if (const GolemShape* shape = shape_of(held)) {
            const GolemShapePoint& origin = shape->rotations[g_golem_block_rotation & 3].origin;
            // The hand aims at the held shape's origin for the current rotation, in half cells of
            // 8 pixels. Block x 2 with origin x 1 gives 32 + 8 + 60 = 100 on the 4-cell grid and
            // 84 on the 6-cell one, whose left edge lies 16 pixels further left.
            const std::int32_t tx = 16 * g_golem_block_x + 8 * origin.x - 8 * size_class + 60;
            const std::int32_t ty = 16 * g_golem_block_y + 8 * origin.y - 8 * size_class + 60;
            // A new target waits until the running move has no steps left. The test repeats with
            // every drawn frame, so the hand still ends up at the block's latest place.
            if ((tx != g_golem_cursor_target_x || ty != g_golem_cursor_target_y) && g_golem_cursor_steps == 0) {
                g_golem_cursor_target_x = tx;
                g_golem_cursor_target_y = ty;
                g_golem_cursor_steps = 4;
            }
        }
    }
    // Linked between the held block and the placed ones, so the markers show over placed blocks
    // but under the held one.
    cursor = golem_draw_grid_markers(cursor, end, entry);
    for (std::int32_t i = 0; i < g_golem_logic_block_count && i < golem_block_capacity; ++i) {
        const LogicBlock& b = block_at(i);
        if (static_cast<std::int32_t>(b.logic_type) != g_golem_active_logic_type) continue;
        // Already drawn above at its moving place; without this test it would also appear at its
        // stored one.
        if (g_golem_is_placing_block != 0 && i == g_golem_selected_block) continue;
        cursor = golem_draw_composite_icon(cursor, end, entry, i, static_cast<std::int32_t>(b.rotation),
                                           16 * b.grid_x, 16 * b.grid_y, g_golem_block_status[i].clut, 0,
                                           selected_style(i));
    }
    // One clip for each grid side of 4, 5 or 6 cells at 16 pixels, all centred on (112, 88). A
    // size class outside 0 to 2 falls back to the first.
    static constexpr short k_clips[3][4] = {{80, 56, 64, 64}, {72, 48, 80, 80}, {64, 40, 96, 96}};
    const short* c = k_clips[size_class >= 0 && size_class <= 2 ? size_class : 0];
    const RECT area = clip(render_context, c[0], c[1], c[2], c[3]);
    return golem_draw::environment(cursor, entry, render_context, &area);
}

// Draws a block as up to four glyph parts plus a piece chosen by its id. That piece is linked
// first and therefore lies over the parts; `style` and `clut` change only the parts.
std::uint8_t* golem_draw_composite_icon(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry,
                                        std::int32_t block_index, std::int32_t rotation, std::int32_t x,
                                        std::int32_t y, std::int32_t clut, std::int32_t use_origin,
                                        std::int32_t style) {
    const GolemShape* shape = shape_of(block_index);
    if (shape == nullptr) return cursor;
    if (use_origin != 0) {
        // The shape's own origin counts half cells of 8 pixels, whereas parts are placed in whole
        // cells of 16.
        x += 8 * shape->origin_x;
        y += 8 * shape->origin_y;
    }
    const GolemShapeRotation& turn = shape->rotations[rotation & 3];
    // The metric table has 82 entries, so ids up to 62 have a piece here (19 + 62 = 81); a higher
    // id is drawn with its parts alone.
    const std::uint32_t background = golem_background_metric_base + block_at(block_index).id;
    if (background < golem_glyph_metric_count) {
        const GolemGlyphMetric& m = g_golem_glyph_metrics[background];
        cursor = golem_draw::sprite(cursor, end, entry, x + 8 * turn.origin.x, y + 8 * turn.origin.y, m.width,
                                    m.height, m.u0, m.v0, k_background_palette, k_glyph_colour, false);
    }
    // A rotation stores four parts, so a larger count from the table must not run past them.
    const int parts = shape->count < 4 ? shape->count : 4;
    for (int p = 0; p < parts; ++p) {
        const GolemShapePoint& part = turn.parts[p];
        cursor = golem_emit_glyph(cursor, end, entry, part.glyph_id, x + 16 * part.x, y + 16 * part.y, clut, style);
    }
    // Sprites carry no texture page of their own; linked last, this mode word reaches the GPU
    // before them.
    return golem_draw::mode(cursor, end, entry, golem_draw::icon_mode);
}

std::uint8_t* golem_emit_glyph(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, std::int32_t glyph_id,
                               std::int32_t x, std::int32_t y, std::int32_t clut, std::int32_t style) {
    if (glyph_id < 0 || glyph_id >= golem_glyph_metric_count) return cursor;
    const GolemGlyphMetric& m = g_golem_glyph_metrics[glyph_id];
    // Style 2 gives a magenta wash at normal brightness, while 128 leaves 0 here: no wash, only
    // the faded colour.
    const int wash = style & 0x7F;
    // Linked before the glyph, so drawn after it: a wash over the glyph; both or neither.
    if (wash >= 1 && wash <= 3 && screen_has_room(cursor, end, screen_packet_bytes<TILE> + screen_packet_bytes<SPRT>)) {
        TILE* tile = screen_take<TILE>(cursor);
        SetTile(tile);
        SetSemiTrans(tile, 1);
        tile->r0 = static_cast<u_char>(k_wash[wash - 1]);
        tile->g0 = static_cast<u_char>(k_wash[wash - 1] >> 8);
        tile->b0 = static_cast<u_char>(k_wash[wash - 1] >> 16);
        tile->x0 = static_cast<short>(x);
        tile->y0 = static_cast<short>(y);
        tile->w = static_cast<short>(m.width);
        tile->h = static_cast<short>(m.height);
        AddPrim(entry, tile);
    }
    std::uint32_t colour = (style & k_style_faded) != 0 ? k_faded_colour : k_glyph_colour;
    // Palette 15 overrides the faded colour as well. Below, palette 9 is the one drawn opaque,
    // unless the block is faded.
    if (clut == 15) colour = k_dim_colour;
    const bool semi = (style & k_style_faded) != 0 || clut != 9;
    return golem_draw::sprite(cursor, end, entry, x, y, m.width, m.height, m.u0, m.v0, golem_draw::palette(clut),
                              colour, semi);
}

// The first 30 words are six rows of the 5 gaps between side-by-side cells, the other 30 are five
// rows of the 6 gaps between stacked cells. A zero word draws nothing.
std::uint8_t* golem_draw_grid_markers(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry) {
    std::int32_t markers[golem_grid_marker_words];
    golem_build_grid_markers(markers);
    for (int i = 0; i < 30; ++i) {
        if (markers[i] == 0) continue;
        const int r = i / 5, c = i % 5;
        // An 8-pixel marker centred on the border between two 16-pixel cells: word 7 is row 1, gap
        // 2, at (44, 20).
        cursor = golem_draw::sprite(cursor, end, entry, 12 + 16 * c, 4 + 16 * r, 8, 8, markers[i] == 80 ? 160 : 168,
                                    88, k_marker_palette, 0x808080, false);
    }
    for (int i = 0; i < 30; ++i) {
        if (markers[30 + i] == 0) continue;
        const int r = i / 6, c = i % 6;
        // Here the border is the horizontal one, so the offsets swap: word 7 of this half is row
        // 1, column 1, at (20, 28).
        cursor = golem_draw::sprite(cursor, end, entry, 4 + 16 * c, 12 + 16 * r, 8, 8,
                                    markers[30 + i] == 78 ? 144 : 152, 88, k_marker_palette, 0x808080, false);
    }
    return golem_finish_grid_marker_run(cursor, end, entry);
}

std::uint8_t* golem_emit_grid_marker(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry, std::int32_t x,
                                     std::int32_t y, std::int32_t glyph) {
    // Glyph numbers run along one texture row, 8 pixels each: 32 gives u 144 and 35 gives 168.
    return golem_draw::sprite(cursor, end, entry, x, y, 8, 8, 8 * glyph - 112, 88, k_marker_palette, 0x808080,
                              false);
}

// Must follow the last marker of a run, so that the mode is linked ahead of them all.
std::uint8_t* golem_finish_grid_marker_run(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* entry) {
    return golem_draw::mode(cursor, end, entry, golem_draw::icon_mode);
}
