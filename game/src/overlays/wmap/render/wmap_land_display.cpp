// Placed lands drawn on their cells: a picture of textured quads from the land image cache, scaled
// in and out of a 32 x 32 marker icon as it nears or leaves the view, and the highlight of the
// cells where the selected artifact may be placed. Land images come from the disc: every offset
// is checked against the image's data before it is followed.
#include "overlays/wmap/render/wmap_land_display.h"

#include <cstring>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_animation_data.h"
#include "overlays/wmap/render/wmap_labels.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "ruze/gte.h"

namespace {

// Decides for each grid cell how its land appears and moves that appearance one step per frame.
// wmap_draw_lands loads the camera into the geometry registers, derives a display mode per cell
// and passes it to change_mode, which only starts a transition. The transition then advances while
// the picture or effect is drawn, and wmap_draw_land falls back to the marker whenever no picture
// is ready. Projection depends on the loaded registers, so nothing may replace the matrices
// between load_map_geometry and the last cell.
constexpr int k_last_scale_frame = 15;
constexpr int k_last_effect_frame = 16;
// The image's offset table holds the sequences in entries 0 to 31 and the frames from entry 32 on.
constexpr int k_frame_entry_base = 32;
constexpr int k_sequence_count = 32;
constexpr int k_max_quads = 32;
// Two uses of 255 in a sequence entry: as the first byte it restarts the sequence, as the second
// it holds the frame without a time limit.
constexpr std::uint8_t k_restart = 255;
constexpr std::int16_t k_hold = 255;
constexpr std::int32_t k_far_depth = 46;
constexpr std::int32_t k_effect_depth = 174;
constexpr std::int32_t k_depth_origin = 7057;
constexpr std::int32_t k_cell_pixels = 48;
constexpr std::int32_t k_depth_units = 24576;

WmapAnimationData image_data(std::int32_t slot) {
    // The resident slot is the last valid one. Any other slot yields empty data, on which each
    // later bounds check fails.
    if (slot < 0 || slot > wmap_resident_image_slot) return {};
    return WmapAnimationData::at(g_wmap_land_image_cache[slot].animation_data);
}

// The image's own bytes: the display keeps writable positions into them.
std::uint8_t* entry_target(const WmapAnimationData& image, int entry, std::size_t bytes) {
    return const_cast<std::uint8_t*>(image.entry(entry, bytes));
}

void load_map_geometry(void) {
    // Works on copies, so effect offsets never build up in the camera globals.
    SVECTOR rotation = g_wmap_camera_rotation;
    rotation.vx = static_cast<short>(rotation.vx + g_wmap_effect_camera_rotation_offset.vx);
    rotation.vy = static_cast<short>(rotation.vy + g_wmap_effect_camera_rotation_offset.vy);
    rotation.vz = static_cast<short>(rotation.vz + g_wmap_effect_camera_rotation_offset.vz);
    VECTOR translation{g_wmap_camera_translation.vx + g_wmap_effect_camera_translation_offset.vx,
                       g_wmap_camera_translation.vy + g_wmap_effect_camera_translation_offset.vy,
                       g_wmap_camera_translation.vz + g_wmap_effect_camera_translation_offset.vz, 0};
    // Scaled after the effect offset is added, so the offset shrinks with the zoom as well: a
    // projection scale of 12288 halves the distance.
    translation.vz = translation.vz * g_wmap_view.projection_scale / k_depth_units;
    MATRIX camera{};
    RotMatrix(&rotation, &camera);
    TransMatrix(&camera, &translation);
    SetRotMatrix(&camera);
    SetTransMatrix(&camera);
}

/// A projected point; `z` is the screen z divided by 4, as the ordering-table formulas take it.
struct ScreenPoint {
    std::int32_t x, y, z;
};

// Uses the rotation and translation last loaded into the registers. The packed result has x in the
// low half and y in the high half, and the casts restore the signs: 0xFFF00010 is x 16, y -16.
ScreenPoint project(std::int32_t x, std::int32_t y, std::int32_t z) {
    const SVECTOR point{static_cast<short>(x), static_cast<short>(y), static_cast<short>(z), 0};
    Ruze_GteLdv0(&point);
    Ruze_GteRtps();
    std::uint32_t sxy = 0, otz = 0;
    Ruze_GteStsxy(&sxy);
    Ruze_GteStszotz(&otz);
    return {static_cast<std::int16_t>(sxy & 0xFFFF), static_cast<std::int16_t>(sxy >> 16), static_cast<std::int32_t>(otz)};
}

ScreenPoint project_cell(std::int32_t x, std::int32_t y) {
    return project(wmap_cell_model_units(x, g_wmap_view.x), wmap_cell_model_units(y, g_wmap_view.y), 0);
}

// The 'steps' of a scale transition: false when the picture shrank back to its marker.
bool step_scale(WmapLandDisplay& display) {
    const int transition = display.transition < 5 ? display.transition : 0;
    // The step comes from a table by transition, so growing, shrinking and standing still share
    // this code. Both ends clamp the frame and settle the transition.
    const std::int32_t frame = display.scale_frame + g_wmap_land_scale_steps[transition];
    if (frame >= k_last_scale_frame) {
        display.transition = WMAP_LAND_TRANSITION_FULL;
        display.scale_frame = k_last_scale_frame;
    } else if (frame <= 0) {
        display.transition = WMAP_LAND_TRANSITION_MARKER;
        display.scale_frame = 0;
        // Nothing is drawn for the land in this frame; from the next one wmap_draw_land sees the
        // marker transition and draws the icon.
        return false;
    } else {
        display.scale_frame = static_cast<std::uint8_t>(frame);
    }
    return true;
}

// Takes the sequence entry at the cursor (a restart entry goes back to the sequence's start);
// false when the image's data doesn't hold it.
bool take_entry(WmapLandDisplay& display, const WmapAnimationData& image) {
    if (!image.holds(display.animation_cursor, 4)) return false;
    if (display.animation_cursor[0] == k_restart) {
        display.animation_cursor = display.animation_start;
        // A sequence that starts with a restart entry has no frame to show, so it is refused
        // instead of being followed in a circle.
        if (!image.holds(display.animation_cursor, 4) || display.animation_cursor[0] == k_restart) return false;
    }
    display.frame_timer = display.animation_cursor[1];
    // Frame 3 is looked up in table entry 35. Just the count byte is checked here;
    // wmap_draw_land_animation checks the quads once it knows how many there are.
    display.quad_data = reinterpret_cast<std::int8_t*>(
        entry_target(image, k_frame_entry_base + display.animation_cursor[0], 1));
    return display.quad_data != nullptr;
}

bool step_animation(WmapLandDisplay& display, const WmapAnimationData& image) {
    // Starts over when another sequence is asked for, and also when the saved pointers lie outside
    // this image's data, as they can after the land's image has changed slot.
    const bool restart = display.animation_index != display.previous_animation_index ||
                         !image.holds(display.animation_start, 4) || !image.holds(display.animation_cursor, 4);
    if (restart) {
        display.previous_animation_index = display.animation_index;
        if (display.animation_index < 0 || display.animation_index >= k_sequence_count) return false;
        display.animation_start = entry_target(image, display.animation_index, 4);
        display.animation_cursor = display.animation_start;
        return take_entry(display, image);
    }
    // An entry with time 3 is shown for three frames: the one that takes it and two more, until
    // the count reaches 0. Entries are 4 bytes long.
    if (display.frame_timer != k_hold && --display.frame_timer <= 0) {
        display.animation_cursor += 4;
        return take_entry(display, image);
    }
    return image.holds(reinterpret_cast<const std::uint8_t*>(display.quad_data), 1);
}

// Offsets are relative to the projected cell and scaled per corner in 256ths, so the corners can
// move differently: an x of -24 at scale 128 becomes -12.
void add_land_quad(const WmapQuadData& q, const WmapQuadScale& s, const WmapTextureInfo& slot, const ScreenPoint& at,
                   std::int32_t depth) {
    POLY_FT4 quad{};
    quad.len = 9;
    quad.r0 = quad.g0 = quad.b0 = 0x80;
    quad.code = 0x2E;
    const std::int32_t x = q.x, y = q.y, right = x + q.width, bottom = y + q.height;
    quad.x0 = static_cast<short>(at.x + (x * s.x0 >> 8)), quad.x1 = static_cast<short>(at.x + (right * s.x1 >> 8));
    quad.x2 = static_cast<short>(at.x + (x * s.x2 >> 8)), quad.x3 = static_cast<short>(at.x + (right * s.x3 >> 8));
    quad.y0 = static_cast<short>(at.y + (y * s.y0 >> 8)), quad.y1 = static_cast<short>(at.y + (y * s.y1 >> 8));
    quad.y2 = static_cast<short>(at.y + (bottom * s.y2 >> 8)), quad.y3 = static_cast<short>(at.y + (bottom * s.y3 >> 8));
    quad.u0 = quad.u2 = q.u;
    quad.u1 = quad.u3 = static_cast<u_char>(q.u + q.width);
    // The cast keeps the low 8 bits, which makes this a line within one 256-line texture page.
    quad.v0 = quad.v1 = static_cast<u_char>(slot.y + q.v);
    quad.v2 = quad.v3 = static_cast<u_char>(slot.y + q.v + q.height);
    // An index outside the eight palettes falls back to the first.
    quad.clut = q.texture_index >= 0 && q.texture_index < 8 ? slot.clut[q.texture_index] : slot.clut[0];
    // Packs the GPU's page word: blend mode in bits 5 and 6, x in units of 64 in the low four
    // bits, and bits 8 and 9 of y in bits 4 and 11. Blend mode 1 at x 640, y 256 gives 0x3A.
    quad.tpage = static_cast<u_short>((q.blend_mode << 5 & 0x60) | (slot.tpage_y >> 4 & 0x10) |
                                      ((slot.tpage_y & 0x200) << 2) | (slot.tpage_x >> 6 & 0xF));
    wmap_add_packet(depth, &quad, sizeof quad, 40);
}

// Results run from 46 to 174: z 6857 gives 200 / 4 + 46 = 96. A z outside the range gets 46
// instead of an index beyond the map's depths.
std::int32_t picture_depth(std::int32_t z) {
    const std::int32_t depth = (k_depth_origin - z) / 4;
    return depth >= 0 && depth <= 128 ? depth + k_far_depth : k_far_depth;
}

// The shared mode change of land displays and cell effects: `state` is the transition or state.
template <typename Mode, typename State, typename Frame>
void change_mode(Mode& current, State& state, Frame& frame, std::int32_t mode, std::int32_t last_frame) {
    if (frame > last_frame) frame = static_cast<Frame>(last_frame);
    if (frame < 0) frame = 0;
    // Skips the growth: the land is at full size at once, even if it was hidden before.
    if (mode == WMAP_LAND_DISPLAY_FORCED) {
        current = static_cast<Mode>(WMAP_LAND_DISPLAY_ANIMATED);
        state = static_cast<State>(WMAP_LAND_TRANSITION_FULL);
        frame = static_cast<Frame>(k_last_scale_frame);
        return;
    }
    if (mode < 0 || mode > WMAP_LAND_DISPLAY_ANIMATED || mode == current) return;
    if (mode == WMAP_LAND_DISPLAY_HIDDEN) {
        state = 0;
        frame = 0;
    } else if (current == WMAP_LAND_DISPLAY_ANIMATED) {
        state = static_cast<State>(WMAP_LAND_TRANSITION_SHRINKING);
    } else if (current == WMAP_LAND_DISPLAY_MARKER) {
        state = static_cast<State>(WMAP_LAND_TRANSITION_GROWING);
    } else {
        // Coming from hidden the frame is 0, so a marker appears directly while a picture has to
        // grow.
        state = static_cast<State>(mode == WMAP_LAND_DISPLAY_MARKER ? WMAP_LAND_TRANSITION_MARKER
                                                                    : WMAP_LAND_TRANSITION_GROWING);
    }
    current = static_cast<Mode>(mode);
}

}  // namespace

void wmap_init_land_display(void) {
    for (int i = 0; i < wmap_land_records; ++i) {
        g_wmap_land_display[i] = WmapLandDisplay{};
        // Each record starts out showing its own land.
        g_wmap_land_display[i].object_id = g_wmap_land_display[i].resource_id = static_cast<std::int16_t>(i);
    }
    for (auto& column : g_wmap_cell_effects)
        for (WmapEffectCell& cell : column) cell.mode = cell.state = cell.frame = 0;
}

// With cells 48 apart, the first square takes in offsets 0, 48 and 96 in each direction. The
// second test matters just for points beyond it to the right or below: (100, 50) is a marker,
// while (100, 10) is hidden.
std::int32_t wmap_classify_map_point(std::int32_t x, std::int32_t y) {
    const std::int32_t dx = x - g_wmap_view.x, dy = y - g_wmap_view.y;
    if (dx >= 0 && dx <= 96 && dy >= 0 && dy <= 96)
        return g_wmap_view_mode == WMAP_VIEW_OVERVIEW || g_wmap_view_mode == WMAP_VIEW_ZOOMING_OUT
                   ? WMAP_LAND_DISPLAY_HIDDEN
                   : WMAP_LAND_DISPLAY_ANIMATED;
    if (dx >= 16 && dx <= 112 && dy >= 16 && dy <= 112) return WMAP_LAND_DISPLAY_MARKER;
    return WMAP_LAND_DISPLAY_HIDDEN;
}

std::int32_t wmap_get_point_display_mode(std::int32_t x, std::int32_t y, std::int32_t) {
    const std::int32_t mode = wmap_classify_map_point(x, y);
    // The smaller value wins, so the limit can hold pictures back to markers or hide them.
    return mode < g_wmap_land_display_limit ? mode : g_wmap_land_display_limit;
}

void wmap_set_land_display_mode(std::int32_t record, std::int32_t mode) {
    if (record < 0 || record >= wmap_land_records) return;
    WmapLandDisplay& d = g_wmap_land_display[record];
    change_mode(d.display_mode, d.transition, d.scale_frame, mode, k_last_scale_frame);
}

void wmap_set_cell_effect_mode(std::int32_t x, std::int32_t y, std::int32_t mode) {
    if (x < 0 || x >= wmap_grid_size || y < 0 || y >= wmap_grid_size) return;
    WmapEffectCell& cell = g_wmap_cell_effects[x][y];
    change_mode(cell.mode, cell.state, cell.frame, mode, k_last_effect_frame);
}

void wmap_draw_land(std::int32_t x, std::int32_t y, std::int32_t record) {
    if (record < 0 || record >= wmap_land_records) return;
    WmapLandDisplay& display = g_wmap_land_display[record];
    // A land at rest as a marker never asks for an image.
    if (display.transition != WMAP_LAND_TRANSITION_MARKER) {
        const std::int32_t slot = wmap_resolve_land_image(&display);
        // While the slot is busy the marker stands in and the scale frame does not advance, so the
        // growth starts only when the picture can be shown.
        if (slot >= 0 && slot <= wmap_resident_image_slot && g_wmap_land_image_cache[slot].busy == 0) {
            wmap_draw_land_animation(x, y, &display, slot);
            return;
        }
    }
    wmap_draw_land_marker(x, y, &display);
}

void wmap_draw_land_animation(std::int32_t x, std::int32_t y, WmapLandDisplay* display, std::int32_t slot) {
    // Comes before the screen test, so the scaling also advances for a cell that projects above
    // the top edge.
    if (!step_scale(*display)) return;
    const ScreenPoint at = project_cell(x, y);
    if (at.y < 0) return;
    const WmapAnimationData image = image_data(slot);
    if (!step_animation(*display, image)) return wmap_report_error();
    const auto* frame = reinterpret_cast<const std::uint8_t*>(display->quad_data);
    const int count = frame[0];
    // The whole run of quads has to fit in the image before the first is read, since the count
    // comes from the disc.
    if (count < 1 || count > k_max_quads || !image.holds(frame + 1, sizeof(WmapQuadData) * std::size_t(count)))
        return wmap_report_error();
    const std::int32_t depth = picture_depth(at.z);
    const WmapQuadScale& scale = g_wmap_land_quad_scales[0][display->scale_frame];
    const WmapTextureInfo& texture = g_wmap_land_image_uploads[slot];
    for (int i = 0; i < count; ++i) {
        WmapQuadData quad{};
        // The quads follow a single count byte and may be unaligned, hence the copy.
        std::memcpy(&quad, frame + 1 + sizeof quad * std::size_t(i), sizeof quad);
        add_land_quad(quad, scale, texture, at, depth);
    }
}

void wmap_draw_land_marker(std::int32_t x, std::int32_t y, WmapLandDisplay* display) {
    std::int32_t sx = 0, sy = 0, depth = k_far_depth;
    if (g_wmap_view_mode == WMAP_VIEW_OVERVIEW) {
        const WmapCellScreenPosition& p = g_wmap_spirit_view_cell_positions[wmap_cell_index(x, y)];
        // The overview takes fixed positions from a table and sorts by row: row 3 goes to depth
        // 171.
        sx = p.x, sy = p.y, depth = k_effect_depth - y;
    } else if (g_wmap_view_mode == WMAP_VIEW_MAP) {
        const ScreenPoint at = project_cell(x, y);
        if (at.y < 0) return;
        sx = at.x - 8, sy = at.y - 22;
        // One deeper than picture_depth at the same point: z 6857 gives 97 here and 96 there.
        // Outside the window the depth stays 46.
        if (at.z >= 6546 && at.z <= 7064) depth = (k_depth_origin - at.z) / 4 + 47;
    } else {
        // In the other view modes there is no position for a marker, so none is drawn.
        return;
    }
    const std::int32_t resource = display->resource_id;
    const std::int32_t icon = resource >= 0 && resource < wmap_land_records ? g_wmap_land_label_cells[resource] : 0;
    SPRT marker{};
    marker.len = 4;
    marker.r0 = marker.g0 = marker.b0 = 0x80;
    marker.code = 0x66;
    marker.x0 = static_cast<short>(sx), marker.y0 = static_cast<short>(sy);
    marker.w = marker.h = 32;
    // Eight icons to a row; the cast wraps u at 256. Icon 10 is at u 64, v 32.
    marker.u0 = static_cast<u_char>(32 * icon);
    marker.v0 = static_cast<u_char>(32 * (icon / 8));
    const bool known_palette = icon / 8 <= 3;
    // The two shifted parts together are the icon number times 64, which moves the palette down
    // one row per icon: icon 10 uses row 362, column 46. Only the first 32 icons have such a row.
    if (known_palette) marker.clut = static_cast<u_short>(((icon & 7) << 6) | ((icon / 8) << 9) | 0x582E);
    wmap_add_packet(depth, &marker, sizeof marker, 20);
    wmap_queue_texture_page(known_palette ? 12 : 0, depth);
}

// The cell is indexed without a check, so x and y must lie inside the grid, as they do in the loop
// of wmap_draw_lands.
void wmap_draw_cell_effect(std::int32_t x, std::int32_t y) {
    WmapEffectCell& cell = g_wmap_cell_effects[x][y];
    const int state = cell.state >= 0 && cell.state < 5 ? cell.state : 0;
    std::int32_t frame = cell.frame + g_wmap_cell_effect_steps[state];
    if (frame > k_last_effect_frame) {
        frame = k_last_effect_frame;
        cell.state = WMAP_LAND_TRANSITION_FULL;
    } else if (frame <= 0) {
        // A fully faded cell leaves before any projection, and its frame is stored as 0 so that
        // the next growth starts from there.
        cell.frame = 0;
        cell.state = WMAP_LAND_TRANSITION_MARKER;
        return;
    } else if (frame >= 15) {
        cell.state = WMAP_LAND_TRANSITION_FULL;
    }
    cell.frame = static_cast<std::int16_t>(frame);
    const std::int32_t cx = wmap_cell_model_units(x, g_wmap_view.x) + 10;
    const std::int32_t cy = wmap_cell_model_units(y, g_wmap_view.y) + 12;
    const bool no_red = g_wmap_selected_artifact == 3 || g_wmap_selected_artifact == 7 || g_wmap_selected_artifact == 27;
    for (const WmapQuadTemplate& t : g_wmap_cell_effect_quads) {
        POLY_G4 quad{};
        quad.len = 8;
        ScreenPoint corners[4];
        for (int k = 0; k < 4; ++k)
            corners[k] = project(cx + static_cast<std::int16_t>(t.vertices[k][0]),
                                 cy + static_cast<std::int16_t>(t.vertices[k][1]), static_cast<std::int16_t>(t.vertices[k][2]));
        u_char* colours[4] = {&quad.r0, &quad.r1, &quad.r2, &quad.r3};
        short* xy[4] = {&quad.x0, &quad.x1, &quad.x2, &quad.x3};
        for (int k = 0; k < 4; ++k) {
            // Brightness follows the frame: a factor of 7 at frame 1 and 112 at frame 16.
            std::uint32_t colour = wmap_scale_color(t.colors[k], frame * 7);
            // Red is the low byte, so 0x00405060 becomes 0x00405000.
            if (no_red) colour &= 0xFFFFFF00u;
            colours[k][0] = static_cast<u_char>(colour);
            colours[k][1] = static_cast<u_char>(colour >> 8);
            colours[k][2] = static_cast<u_char>(colour >> 16);
            xy[k][0] = static_cast<short>(corners[k].x);
            xy[k][1] = static_cast<short>(corners[k].y);
        }
        quad.code = 0x3A;
        wmap_add_packet(k_effect_depth, &quad, sizeof quad, 36);
    }
    // Untextured polygons name no texture page, and the GPU takes their blend mode from the
    // current one, so a page is queued at the quads' own depth.
    wmap_queue_texture_page(k_effect_depth, k_effect_depth);
}

void wmap_draw_lands(void) {
    // One load serves the whole grid, as the camera is the same for each cell.
    load_map_geometry();
    for (int y = 0; y < wmap_grid_size; ++y) {
        for (int x = 0; x < wmap_grid_size; ++x) {
            std::int32_t land = g_wmap_cells[x][y].land_id;
            // The overview outranks the forced land, and both bypass the display limit that
            // wmap_get_point_display_mode applies.
            std::int32_t mode = g_wmap_view_mode == WMAP_VIEW_OVERVIEW ? WMAP_LAND_DISPLAY_MARKER
                                : land == g_wmap_forced_animated_land_id
                                    ? WMAP_LAND_DISPLAY_ANIMATED
                                    : wmap_get_point_display_mode(k_cell_pixels * x, k_cell_pixels * y,
                                                                  g_wmap_view.projection_scale);
            // Ids from 256 up carry a flag for full size at once: 0x105 is land 5, forced. The
            // flag is removed before the id is used as an index.
            if (land >= 256) {
                land &= 0xFF;
                mode = WMAP_LAND_DISPLAY_FORCED;
            }
            if (land != wmap_no_land && land >= 0 && land < wmap_land_records) {
                // The mode is set before the test below, so a land that has just become hidden is
                // no longer drawn in this frame.
                wmap_set_land_display_mode(land, mode);
                if (g_wmap_land_display[land].display_mode != WMAP_LAND_DISPLAY_HIDDEN) wmap_draw_land(x, y, land);
            }
            const bool highlight_off = g_wmap_placement_overlay_hidden != 0 || g_wmap_selected_artifact == -1;
            // Runs for cells without a land or permission too, so their effect state follows the
            // view. Switching the highlight off resets each cell's frame to 0, and it grows again
            // when switched back on.
            wmap_set_cell_effect_mode(x, y, highlight_off ? WMAP_LAND_DISPLAY_HIDDEN : mode);
            if (g_wmap_cells[x][y].placement_allowed != 0 && g_wmap_view_mode == WMAP_VIEW_MAP)
                wmap_draw_cell_effect(x, y);
        }
    }
}
