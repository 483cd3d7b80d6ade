// The map view's per-frame work: cursor moves, scrolling by whole cells, the zoom between the map
// view and the overview, and the map's textured grid with its edge shadow.
#include "overlays/wmap/render/wmap_map_view.h"

#include <cstring>

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "ruze/gte.h"

namespace {

// Turns button input into cursor moves, scrolling and zooming of the shared g_wmap_view, then
// builds the map's tile packets from that view. wmap_update_view_zoom switches the view mode and
// steps the zoom, while wmap_update_map_view handles cursor and scroll, computes texels, projects
// the grid and links the packets into the ordering table. wmap_init_map_packets must have filled
// in the packets' fixed fields first. The grid has 25 x 25 points but the tile array is 26 x 26:
// the outer ring only takes spare corners and is not linked.
constexpr int k_grid_points = 25;
constexpr int k_tile_lines = 26;
constexpr int k_map_depth = 175;
constexpr int k_shadow_quads = 184;
constexpr std::int32_t k_cell_pixels = 48;
// A cell of 48 pixels takes 12 steps. Remainders must be multiples of 4, or scroll_axis would step
// back and forth across zero without ending.
constexpr std::int32_t k_scroll_speed = 4;
// These two are wmap_overview_scale and wmap_map_view_scale times 256, the unit of
// g_wmap_zoom_view.
constexpr std::int32_t k_zoomed_overview = 0xC00000;
constexpr std::int32_t k_zoomed_map = 0x600000;
/// Zoomed out the map takes Left, Right, Select, Triangle and the back button.
constexpr std::uint32_t k_zoom_button_mask = 0xA110 | WMAP_BUTTON_BACK;
constexpr std::int32_t k_spirit_choices = 9;
constexpr std::uint32_t k_rtps = 0x180001;
// The map texture's two pages in VRAM.
constexpr std::int32_t k_first_page_x = 576, k_second_page_x = 640;
constexpr std::int32_t k_first_page_y = 0, k_second_page_y = 256;
/// A map pixel from here on lies past the first page's last texel (u = T + 48).
constexpr std::int32_t k_page_end = 208;
/// From here the next tile starts in the second page, where the map repeats 32 pixels on.
constexpr std::int32_t k_wrap_start = 192;

// --- Zoom ---------------------------------------------------------------------------------------

void start_zoom_out(void) {
    g_wmap_view_mode = WMAP_VIEW_ZOOMING_OUT;
    wmap_set_map_label(-1);
    // Saved before the zoom changes anything, because the end of the zoom in restores this exact
    // view.
    g_wmap_saved_view = g_wmap_view;
    g_wmap_zoom_view = {g_wmap_view.x * 256, g_wmap_view.y * 256, g_wmap_view.projection_scale * 256};
    // Each step is a sixteenth of the way to x 0, y 0 and scale 0xC000, in 1/256 units. From scale
    // 0x6000 it is 0xC0000 - 0x60000 = 0x60000, and 16 of those lead from 0x600000 to 0xC00000.
    g_wmap_zoom_step = {-(g_wmap_view.x * 16), -(g_wmap_view.y * 16), 0xC0000 - 16 * g_wmap_view.projection_scale};
    wmap_play_sound(WMAP_SOUND_ZOOM_OUT, 128);
    g_wmap_map_button_mask = k_zoom_button_mask;
    wmap_clear_buttons();
}

// Sets no step of its own: the zoom in runs the g_wmap_zoom_step left by start_zoom_out backwards
// from where g_wmap_zoom_view stopped, so both must stay untouched during the overview.
void start_zoom_in(void) {
    g_wmap_view_mode = WMAP_VIEW_ZOOMING_IN;
    g_wmap_sprite_actors[0].target_shade = 128;
    wmap_play_sound(WMAP_SOUND_ZOOM_IN, 128);
    g_wmap_map_button_mask = 0xFFFFFFFFu;
    wmap_clear_buttons();
}

void step_zoom(std::int32_t direction) {
    g_wmap_buttons_repeat = 0;
    g_wmap_zoom_view.x += direction * g_wmap_zoom_step.x;
    g_wmap_zoom_view.y += direction * g_wmap_zoom_step.y;
    g_wmap_zoom_view.projection_scale += direction * g_wmap_zoom_step.projection_scale;
    // The fraction stays in g_wmap_zoom_view, so slow moves are not lost to rounding. A view x of
    // 48 starts as 12288 with a step of -768; one step gives 11520, which is 45.
    g_wmap_view = {g_wmap_zoom_view.x / 256, g_wmap_zoom_view.y / 256, g_wmap_zoom_view.projection_scale / 256};
}

// --- Cursor and scrolling -----------------------------------------------------------------------

// One cursor step on one axis; past the edge the cursor stays and the view scrolls a cell when
// it can.
void move_cursor(std::int32_t& cursor, std::int32_t step, std::int32_t view, std::int32_t& remaining) {
    cursor += step;
    const std::int32_t limit = g_wmap_cursor_limits[WMAP_VIEW_MAP];
    if (cursor >= 0 && cursor <= limit) return;
    cursor = cursor < 0 ? 0 : limit;
    // With a limit of 2, a step right from column 2 leaves the cursor at 2. At view 48 it asks for
    // a 48 pixel scroll; at view 144 the map's edge is already showing and nothing more happens.
    if (step < 0 ? view <= 0 : view >= wmap_view_limit) return;
    remaining = step * k_cell_pixels;
    if (g_wmap_view_scroll_enabled != 0) g_wmap_view_scroll_mode = WMAP_SCROLL_CURSOR;
}

void update_cursor(void) {
    const std::uint32_t repeat = g_wmap_buttons_repeat;
    if (repeat & WMAP_BUTTON_LEFT) {
        // The sound's second argument is worked out before the cursor moves, so 80 and 128 are the
        // 104 of a vertical move less or plus one column's 24. Going left from column 1 gives 104,
        // the value for column 0.
        wmap_play_sound(WMAP_SOUND_CURSOR, 24 * g_wmap_cursor_column + 80);
        move_cursor(g_wmap_cursor_column, -1, g_wmap_view.x, g_wmap_scroll_remaining_x);
    }
    if (repeat & WMAP_BUTTON_RIGHT) {
        wmap_play_sound(WMAP_SOUND_CURSOR, 24 * g_wmap_cursor_column + 128);
        move_cursor(g_wmap_cursor_column, 1, g_wmap_view.x, g_wmap_scroll_remaining_x);
    }
    if (repeat & WMAP_BUTTON_UP) {
        wmap_play_sound(WMAP_SOUND_CURSOR, 24 * g_wmap_cursor_column + 104);
        move_cursor(g_wmap_cursor_row, -1, g_wmap_view.y, g_wmap_scroll_remaining_y);
    }
    if (repeat & WMAP_BUTTON_DOWN) {
        wmap_play_sound(WMAP_SOUND_CURSOR, 24 * g_wmap_cursor_column + 104);
        move_cursor(g_wmap_cursor_row, 1, g_wmap_view.y, g_wmap_scroll_remaining_y);
    }
}

void update_spirit_choice(void) {
    if (g_wmap_buttons_repeat & WMAP_BUTTON_LEFT)
        g_wmap_spirit_selection = g_wmap_spirit_selection == 0 ? k_spirit_choices - 1 : g_wmap_spirit_selection - 1;
    if (g_wmap_buttons_repeat & WMAP_BUTTON_RIGHT) g_wmap_spirit_selection = (g_wmap_spirit_selection + 1) % k_spirit_choices;
    // The overview does not run update_scroll, so a scroll left over from the map view is dropped
    // here rather than resuming after the zoom in.
    g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
    g_wmap_scroll_remaining_x = 0;
    g_wmap_scroll_remaining_y = 0;
}

void end_scroll(void) {
    g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
    // While a sequence is counted the input lock is left as it is, so the end of a scroll cannot
    // unlock input in the middle of one.
    if (g_wmap_sequence_count == 0) g_wmap_input_locked = 0;
}

// Moves one axis 4 pixels toward its remainder; false when a cursor scroll met the map's edge.
bool scroll_axis(std::int32_t& view, std::int32_t& remaining) {
    if (remaining == 0) return true;
    g_wmap_input_locked = 1;
    wmap_clear_buttons();
    const std::int32_t step = remaining > 0 ? k_scroll_speed : -k_scroll_speed;
    view += step;
    remaining -= step;
    // Only cursor scrolls are held to 0 through 144; a scroll in another mode may carry the view
    // outside that range.
    if (g_wmap_view_scroll_mode != WMAP_SCROLL_CURSOR || (view >= 0 && view <= wmap_view_limit)) return true;
    view = view < 0 ? 0 : wmap_view_limit;
    return false;
}

void update_scroll(void) {
    // Cleared on every call while a scroll is active, so presses made during the scroll do not
    // move the cursor afterwards.
    g_wmap_buttons_repeat = 0;
    if (g_wmap_scroll_remaining_x == 0 && g_wmap_scroll_remaining_y == 0) return end_scroll();
    // With scrolling disabled the remainders and the mode are kept, so the scroll waits and goes
    // on once it is enabled again.
    if (g_wmap_view_scroll_enabled == 0) return;
    // A cursor scroll stopped at the edge ends with its remainders dropped, the input unlocked as
    // at a normal end (else the map would stay locked).
    if (!scroll_axis(g_wmap_view.y, g_wmap_scroll_remaining_y) || !scroll_axis(g_wmap_view.x, g_wmap_scroll_remaining_x)) {
        g_wmap_scroll_remaining_x = 0;
        g_wmap_scroll_remaining_y = 0;
        end_scroll();
    }
}

// --- Map primitives -----------------------------------------------------------------------------

void link_map(WmapFrame& frame) {
    OT_TYPE* entry = &frame.ordering_table[k_map_depth];
    for (int row = 1; row <= 24; ++row)
        for (int column = 1; column <= 24; ++column) AddPrim(entry, &frame.tiles[row][column]);
    for (POLY_F4& quad : frame.shadow) AddPrim(entry, &quad);
    // AddPrim puts a packet at the head of its entry, so the last one added is drawn first. The
    // page selector has to come before the shadow quads, which carry no texture page of their own
    // and blend by the one in force.
    AddPrim(entry, &frame.tpage_select);
}

struct Edges {
    std::uint8_t first[k_tile_lines];   // left u or top v
    std::uint8_t second[k_tile_lines];  // right u or bottom v
    std::int32_t page[k_tile_lines];
};

// The texels of the grid lines along one axis: the line between tile k and tile k + 1 lies over
// map pixel T = view + scale * k / 4096.
Edges line_texels(std::int32_t view, std::int32_t scale, std::int32_t first_page, std::int32_t second_page) {
    Edges edges{};
    bool wrapped[k_tile_lines + 1] = {};
    for (int k = 0; k < k_tile_lines; ++k) {
        // At the map view's scale 0x6000 a tile spans 6 map pixels, so 24 tiles show 144, three
        // cells; at 0xC000 it spans 12 and all 288 pixels of the map fit.
        const std::int32_t t = view + scale * k / 4096;
        if (wrapped[k]) {
            edges.second[k] = static_cast<std::uint8_t>(t + 16);
            edges.page[k] = second_page;
        } else {
            edges.second[k] = static_cast<std::uint8_t>(t + 48);
            edges.page[k] = t >= k_page_end ? second_page : first_page;
        }
        if (k + 1 >= k_tile_lines) continue;
        if (t >= k_wrap_start) {
            edges.page[k + 1] = second_page;
            if (t < k_page_end) {
                edges.first[k + 1] = static_cast<std::uint8_t>(t + 16);
                wrapped[k + 1] = true;
            } else {
                edges.first[k + 1] = static_cast<std::uint8_t>(t + 48);
            }
        } else {
            edges.page[k + 1] = first_page;
            edges.first[k + 1] = static_cast<std::uint8_t>(t + 48);
        }
    }
    return edges;
}

std::int16_t grid_vertex_index(int row, int column) {
    std::int16_t index = 0;
    // The last point, row 24 and column 24, reads bytes 5192 and 5193, inside the 5200 byte table.
    // A row or column of 25 or more could read past it.
    std::memcpy(&index, g_wmap_grid_vertex_indices + 8 + 8 * row + 208 * column, sizeof index);
    return index;
}

std::uint32_t project_point(const SVECTOR& vertex) {
    // RTPS uses whatever rotation, translation and projection the GTE holds, so the camera
    // transform must be set before the first call. The result packs x in the low half and y in the
    // high half.
    Ruze_GteLdv0(&vertex);
    Ruze_GteCommand(k_rtps);
    std::uint32_t sxy = 0;
    Ruze_GteStsxy(&sxy);
    return sxy;
}

void set_corner(short& x, short& y, std::uint32_t sxy) {
    // The casts to short bring back the sign of points left of or above the origin: 0xFFF00010
    // becomes x 16, y -16.
    x = static_cast<short>(sxy & 0xFFFF);
    y = static_cast<short>(sxy >> 16);
}

void cover_tile(POLY_F4& quad, const POLY_FT4& tile) {
    quad.x0 = tile.x0, quad.y0 = tile.y0, quad.x1 = tile.x1, quad.y1 = tile.y1;
    quad.x2 = tile.x2, quad.y2 = tile.y2, quad.x3 = tile.x3, quad.y3 = tile.y3;
}

}  // namespace

void wmap_init_map_packets(void) {
    // Each call raises a level from 1 to 63 by one, so repeated calls climb to 64 and stop there.
    // Level 0 stays 0 and skips the shadow setup below.
    if (g_wmap_map_shadow_level != 0 && g_wmap_map_shadow_level <= 63) ++g_wmap_map_shadow_level;
    for (WmapFrame& frame : g_wmap_frames) {
        POLY_FT3& select = frame.tpage_select;
        select.len = 7;
        select.code = 0x24;
        select.tpage = 0x45;
        // All three corners coincide, so the triangle covers no pixels and serves only to put its
        // texture page in force.
        select.x0 = select.y0 = select.x1 = select.y1 = 0;
        for (auto& row : frame.tiles) {
            for (POLY_FT4& tile : row) {
                tile.len = 9;
                tile.code = 0x2C;
                // The tiles start black and stay so until wmap_set_map_color writes a colour to
                // them.
                tile.r0 = tile.g0 = tile.b0 = 0;
                tile.tpage = 9;
                tile.clut = 0x6024;
            }
        }
        if (g_wmap_map_shadow_level == 0) continue;
        const auto level = static_cast<u_char>(g_wmap_map_shadow_level);
        for (POLY_F4& quad : frame.shadow) {
            quad.len = 5;
            quad.code = 0x2A;
            quad.r0 = quad.g0 = quad.b0 = level;
        }
    }
}

void wmap_update_view_zoom(void) {
    switch (g_wmap_view_mode) {
        case WMAP_VIEW_MAP:
            // The zoom out starts only while the selection is in its map phase and no artifact is
            // held, which -1 stands for. The first step follows on the next call.
            if ((g_wmap_buttons_repeat & WMAP_BUTTON_TRIANGLE) != 0 && g_wmap_selection_phase == WMAP_SELECTION_MAP &&
                g_wmap_selected_artifact == -1)
                start_zoom_out();
            break;
        case WMAP_VIEW_ZOOMING_OUT:
            step_zoom(1);
            if (g_wmap_zoom_view.projection_scale >= k_zoomed_overview) {
                // Set outright, so the overview has exact values even if the last step went past
                // the threshold. The land display limit of 1 then holds lands to markers; the
                // return to the map raises it to 2, which allows animated pictures.
                g_wmap_view = {0, 0, wmap_overview_scale};
                g_wmap_carousel_mode = WMAP_CAROUSEL_VISIBLE;
                g_wmap_view_mode = WMAP_VIEW_OVERVIEW;
                g_wmap_land_display_limit = 1;
            }
            break;
        case WMAP_VIEW_OVERVIEW:
            if ((g_wmap_buttons_repeat & (WMAP_BUTTON_TRIANGLE | WMAP_BUTTON_BACK)) != 0) start_zoom_in();
            break;
        case WMAP_VIEW_ZOOMING_IN:
            step_zoom(-1);
            // Only a zoom that started from the map view's scale comes back to it exactly.
            if (g_wmap_zoom_view.projection_scale <= k_zoomed_map) {
                g_wmap_view = g_wmap_saved_view;
                g_wmap_carousel_mode = WMAP_CAROUSEL_VISIBLE;
                g_wmap_view_mode = WMAP_VIEW_MAP;
                g_wmap_land_display_limit = 2;
            }
            break;
        default: break;
    }
}

const std::int16_t* wmap_cursor_focus_offset(void) {
    const auto on_grid = [](std::int32_t index) { return index >= 0 && index < 3; };
    if (!on_grid(g_wmap_cursor_row) || !on_grid(g_wmap_cursor_column)) return nullptr;
    return g_wmap_cell_focus_offsets[g_wmap_cursor_row][g_wmap_cursor_column];
}

// The effect camera mode sets only the transform and links no map. Otherwise the result is always
// 1 too, even when no frame is current, and by then input and scrolling have already been handled.
std::int32_t wmap_update_map_view(std::int32_t) {
    if (g_wmap_view_mode == WMAP_VIEW_EFFECT_CAMERA) {
        wmap_set_effect_camera_transform();
        return 1;
    }
    if (g_wmap_view_mode == WMAP_VIEW_MAP && g_wmap_view_scroll_mode == WMAP_SCROLL_NONE &&
        g_wmap_selection_phase == WMAP_SELECTION_MAP)
        update_cursor();
    if (g_wmap_view_mode == WMAP_VIEW_OVERVIEW) {
        update_spirit_choice();
    } else if (g_wmap_view_scroll_mode != WMAP_SCROLL_NONE) {
        update_scroll();
    }
    WmapFrame* frame = wmap_current_frame();
    if (frame == nullptr) return 1;
    // Runs after the scroll so that the texels match this frame's view.
    wmap_update_map_texcoords();
    wmap_project_map_grid();
    link_map(*frame);
    return 1;
}

void wmap_project_map_grid(void) {
    WmapFrame* frame = wmap_current_frame();
    if (frame == nullptr) return;
    // Must come before the loop, since project_point relies on the transform it loads.
    wmap_set_effect_camera_transform();
    for (int r = 0; r < k_grid_points; ++r) {
        for (int c = 0; c < k_grid_points; ++c) {
            const std::int16_t index = grid_vertex_index(r, c);
            // An index past the image's 729 vertices is bad disc data: the point keeps its place.
            if (index < 0 || index >= wmap_grid_vertex_count) continue;
            const std::uint32_t sxy = project_point(g_wmap_grid_vertices[index]);
            // A grid point is shared by four tiles: the top left corner of the one below and right
            // of it, then top right, bottom left and bottom right of its neighbours. Point 0, 0 is
            // thus the first corner of tile 1, 1 and the last corner of tile 0, 0.
            set_corner(frame->tiles[r + 1][c + 1].x0, frame->tiles[r + 1][c + 1].y0, sxy);
            set_corner(frame->tiles[r + 1][c].x1, frame->tiles[r + 1][c].y1, sxy);
            set_corner(frame->tiles[r][c + 1].x2, frame->tiles[r][c + 1].y2, sxy);
            set_corner(frame->tiles[r][c].x3, frame->tiles[r][c].y3, sxy);
        }
    }
    // The shadow copies finished tile corners, so it has to follow the projection.
    wmap_update_map_shadow();
}

void wmap_update_map_texcoords(void) {
    WmapFrame* frame = wmap_current_frame();
    if (frame == nullptr) return;
    const std::int32_t scale = g_wmap_view.projection_scale;
    const Edges columns = line_texels(g_wmap_view.x, scale, k_first_page_x, k_second_page_x);
    const Edges rows = line_texels(g_wmap_view.y, scale, k_first_page_y, k_second_page_y);
    for (int r = 0; r < k_tile_lines; ++r) {
        for (int c = 0; c < k_tile_lines; ++c) {
            POLY_FT4& tile = frame->tiles[r][c];
            tile.u0 = tile.u2 = columns.first[c];
            tile.u1 = tile.u3 = columns.second[c];
            tile.v0 = tile.v1 = rows.first[r];
            tile.v2 = tile.v3 = rows.second[r];
            const std::int32_t page_y = rows.page[r];
            // Packs the page's VRAM position as the GPU expects: x in units of 64, and y / 256 in
            // bit 4. Page 576, 0 gives 9 and page 640, 256 gives 10 + 16 = 26.
            tile.tpage = static_cast<u_short>((page_y / 256) * 16 | (columns.page[c] / 64) | (page_y & 0x200) << 2);
        }
    }
}

void wmap_update_map_shadow(void) {
    WmapFrame* frame = wmap_current_frame();
    if (frame == nullptr) return;
    int quad = 0;
    for (int row = 22; row <= 24; ++row)
        for (int column = 1; column <= 24; ++column) cover_tile(frame->shadow[quad++], frame->tiles[row][column]);
    // Row 22 was covered above as well, so its tiles in columns 23 and 24 get two quads each. The
    // loops fill 72 + 40 = 112 quads, and the rest of the array is not touched here.
    for (int column = 23; column <= 24; ++column)
        for (int row = 3; row <= 22; ++row) cover_tile(frame->shadow[quad++], frame->tiles[row][column]);
    static_assert(3 * 24 + 2 * 20 <= k_shadow_quads);
}
