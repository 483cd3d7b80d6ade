// The spirit overlays drawn each frame: icons framing the panel, meters for the cursor cell (or
// the artifact under the pointer, or the proposed placement), the overview's grid of one spirit
// and, while Triangle is held with an artifact in hand, labels over the 3 x 3 window telling how
// the placement would change each level.
#include "overlays/wmap/render/wmap_spirit_overlays.h"

#include "gpu/draw_hooks.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_layout_internal.h"
#include "overlays/wmap/wmap_visit_globals.h"

using namespace wmap_layout;

namespace {

constexpr std::int32_t k_icon_depth = 4;
constexpr std::int32_t k_meter_depth = 1;
constexpr std::int32_t k_label_depth = 2;
constexpr std::int32_t k_spirit_page = 61;
constexpr std::int32_t k_label_page = 59;
constexpr std::int32_t k_full_brightness = 128;
constexpr std::int32_t k_brightness_step = 8;
/// Below this brightness the overlays are drawn semi-transparent.
constexpr std::int32_t k_opaque_brightness = 64;
constexpr int k_sprite_variants = 16;
constexpr std::uint8_t k_semi = 0x02;
constexpr std::uint32_t k_directions = WMAP_BUTTON_UP | WMAP_BUTTON_RIGHT | WMAP_BUTTON_DOWN | WMAP_BUTTON_LEFT;
// A placement with this glyph has no fixed picture; it takes the next entry of the value list
// instead.
constexpr std::uint8_t k_dynamic_glyph = 255;
// Groups 0-8 are the cells of the 3 x 3 window, row by row; group 9 is the row for the artifact in
// hand.
constexpr int k_own_row_group = 9;

/// How many label values the last build wrote: drawing never reads past them.
std::int32_t s_information_value_count = 0;

// The semi-transparency bit is both set and cleared here, so the result does not depend on the
// template's own bit: 63 turns it on, 64 turns it off.
void set_brightness(SPRT& sprite, std::int32_t brightness, bool always_semi) {
    sprite.r0 = sprite.g0 = sprite.b0 = static_cast<u_char>(brightness);
    if (always_semi || brightness < k_opaque_brightness) {
        sprite.code |= k_semi;
    } else {
        sprite.code &= static_cast<u_char>(~k_semi);
    }
}

// The hook gets the local copy before it is queued, so whatever it writes there reaches the packet
// and the templates stay as they were.
void add_spirit_sprite(SPRT sprite, std::int32_t depth, int spirit, int kind) {
    sov_draw_wmap_spirit(reinterpret_cast<std::uint32_t*>(&sprite.r0), spirit, kind);
    wmap_add_packet(depth, &sprite, sizeof sprite, 20);
}

// Keeps ids usable as indices into the 16-entry sprite tables: -1 or 16 falls back to sprite 0.
std::int32_t sprite_variant(std::int32_t id) { return id >= 0 && id < k_sprite_variants ? id : 0; }

std::int32_t clamp_cell(std::int32_t value) { return value < 0 ? 0 : value >= wmap_grid_size ? wmap_grid_size - 1 : value; }

// The level sprite of spirit s showing sprite `id` at (x, y).
SPRT level_sprite(std::int32_t id, int s, std::int32_t x, std::int32_t y) {
    SPRT sprite = g_wmap_spirit_level_sprites[sprite_variant(id)];
    sprite.x0 = static_cast<short>(x), sprite.y0 = static_cast<short>(y);
    set_brightness(sprite, g_wmap_spirit_brightness, false);
    // Adding 64 to a CLUT word moves one row down in video memory, so each spirit has its own
    // palette row: spirit 2 uses 0x68AE.
    sprite.clut = static_cast<u_short>(0x682E + 64 * s);
    return sprite;
}

// A sequence is a run of byte pairs, cell then duration, and the frame is the offset of the
// current pair. An icon that is not animating holds its frame while its timer is nonzero.
void step_icon(int i, bool animating) {
    if (animating) --g_wmap_spirit_timers[i];
    if (g_wmap_spirit_timers[i] != 0) return;
    int frame = g_wmap_spirit_frames[i] + 2;
    // The next icon's bound is this one's end: with bounds 4 and 10, the frame after 8 would be 10
    // and goes back to 4.
    if (frame >= g_wmap_spirit_sequence_bounds[i + 1]) frame = g_wmap_spirit_sequence_bounds[i];
    g_wmap_spirit_frames[i] = static_cast<std::uint8_t>(frame);
    g_wmap_spirit_timers[i] = frame + 1 < wmap_spirit_sequence_bytes ? g_wmap_spirit_sequences[frame + 1] : 0;
}

// Moves at most 8 toward the target and lands on it exactly: 60 toward 64 gives 64, not 68. The
// first move never passes the target, so the second cannot undo it. The final limits hold even for
// a target outside 0-128.
void step_brightness(void) {
    std::int32_t& b = g_wmap_spirit_brightness;
    const std::int32_t target = g_wmap_spirit_target_brightness;
    if (b < target) b = b + k_brightness_step < target ? b + k_brightness_step : target;
    if (b > target) b = b - k_brightness_step > target ? b - k_brightness_step : target;
    if (b > k_full_brightness) b = k_full_brightness;
    if (b < 0) b = 0;
}

// The count grows even when the list is full and the value is dropped, so it can pass the
// capacity; wmap_build_placement_labels limits it before returning it.
std::int32_t append(std::int32_t* values, std::int32_t count, std::int32_t value) {
    if (count < wmap_information_value_count) values[count] = value;
    return count + 1;
}

// A change pair: (0, 0) for none, else the lower or higher glyph and the difference's glyph.
std::int32_t append_change(std::int32_t* values, std::int32_t count, std::int32_t from, std::int32_t to,
                           std::int32_t lower, std::int32_t higher, std::int32_t digits) {
    // Two values are written in either case, because the placements take values by position and a
    // missing one would shift all that follow. From 5 to 3 with lower 17 and digits 13 gives 17
    // and 15.
    if (to == from) {
        count = append(values, count, 0);
        return append(values, count, 0);
    }
    count = append(values, count, to < from ? lower : higher);
    return append(values, count, (to < from ? from - to : to - from) + digits);
}

// next_value runs on from group to group, so groups must be drawn in the order their values were
// built. A group's placements end where the next group's start.
void draw_label_group(int group, std::int32_t& next_value) {
    const std::int32_t first = g_wmap_information_group_starts[group];
    const std::int32_t end = g_wmap_information_group_starts[group + 1];
    for (std::int32_t p = first < 0 ? 0 : first; p < end && p < wmap_information_placement_count; ++p) {
        const WmapGlyphPlacement& placement = g_wmap_information_placements[p];
        std::int32_t glyph = placement.glyph;
        if (glyph == k_dynamic_glyph) {
            // Stops the group when the values run out, which happens if the build hit the list's
            // capacity.
            if (next_value >= s_information_value_count) return;
            glyph = g_wmap_information_values[next_value++];
        }
        // This check follows the fetch, so a glyph out of range still uses up its value and later
        // labels stay aligned.
        if (glyph < 0 || glyph >= wmap_information_glyph_count) continue;
        const WmapGlyph& g = g_wmap_information_glyphs[glyph];
        SPRT sprite{};
        sprite.len = 4;
        sprite.r0 = sprite.g0 = sprite.b0 = 0x80;
        sprite.code = 0x64;
        sprite.x0 = static_cast<short>(placement.x), sprite.y0 = placement.y;
        sprite.u0 = static_cast<u_char>(g.u - 64), sprite.v0 = static_cast<u_char>(g.v + 96);
        sprite.w = g.width, sprite.h = g.height;
        sprite.clut = static_cast<u_short>(g.palette * 64 + 0x6C2E);
        wmap_add_packet(k_label_depth, &sprite, sizeof sprite, 20);
    }
}

}  // namespace

// Brightness is stepped after drawing and even when it is zero; otherwise hidden overlays could
// never fade in. The selection is kept one higher than the spirit's index, with 0 for none, in
// which case the overview draws nothing.
void wmap_update_map_display(void) {
    if (g_wmap_spirit_brightness != 0) {
        if (g_wmap_view_mode == WMAP_VIEW_OVERVIEW && g_wmap_spirit_selection != 0) {
            wmap_draw_spirit_icons(g_wmap_spirit_selection - 1);
            wmap_draw_spirit_grid(g_wmap_spirit_selection - 1);
        } else if (g_wmap_view_mode == WMAP_VIEW_MAP) {
            wmap_draw_spirit_icons(-1);
            wmap_draw_spirit_levels();
            wmap_draw_information_labels();
        }
    }
    step_brightness();
}

// With -1 all icons animate; otherwise only the selected one does, though all are drawn.
void wmap_draw_spirit_icons(std::int32_t selected) {
    for (int i = 0; i < wmap_spirit_count; ++i) {
        step_icon(i, selected == -1 || selected == i);
        const int frame = g_wmap_spirit_frames[i];
        const int cell = frame < wmap_spirit_sequence_bytes ? g_wmap_spirit_sequences[frame] : 0;
        SPRT sprite = g_wmap_spirit_sprite_templates[i];
        set_brightness(sprite, g_wmap_spirit_brightness, false);
        // Cells are 24 x 24 texels, five to a row: cell 7 is at u = 48, v = 24.
        sprite.u0 = static_cast<u_char>(24 * (cell % 5));
        sprite.v0 = static_cast<u_char>(24 * (cell / 5));
        add_spirit_sprite(sprite, k_icon_depth, i, 0);
    }
    // Sprite packets have no page word, so their texture page must be queued at the same depth.
    wmap_queue_texture_page(k_spirit_page, k_icon_depth);
}

void wmap_draw_spirit_levels(void) {
    std::int32_t ids[wmap_spirit_count] = {};
    if (g_wmap_selection_phase == WMAP_SELECTION_ARTIFACTS) {
        wmap_get_artifact_spirit_sprites(wmap_get_selected_artifact(), ids);
    } else {
        // Map cells are 48 pixels wide, so a view at x = 96 with the cursor in column 1 means cell
        // 3. The clamp keeps the lookup on the grid.
        const std::int32_t x = clamp_cell(g_wmap_view.x / 48 + g_wmap_cursor_column);
        const std::int32_t y = clamp_cell(g_wmap_view.y / 48 + g_wmap_cursor_row);
        if (g_wmap_artifact_placement_active != 0) {
            wmap_get_proposed_spirit_sprites(x, y, g_wmap_selected_artifact, x, y, ids);
        } else {
            wmap_get_cell_spirit_sprites(x, y, ids);
        }
    }
    // Brightens the accents by 8 for eight frames out of every sixteen. At full brightness that
    // makes 136, which still fits the colour byte.
    const std::int32_t pulse = (g_wmap_frame_count & 8) != 0 ? 8 : 0;
    for (int i = 0; i < wmap_spirit_count; ++i) {
        const SPRT& anchor = g_wmap_spirit_sprite_templates[i];
        // The accent is semi-transparent at any brightness, whereas the level sprite laid at the
        // same anchor turns opaque from 64 up.
        SPRT accent = g_wmap_spirit_accent_sprites[sprite_variant(ids[i])];
        accent.x0 = anchor.x0, accent.y0 = anchor.y0;
        set_brightness(accent, g_wmap_spirit_brightness + pulse, true);
        accent.clut = static_cast<u_short>(0x6A2E + 64 * i);
        wmap_add_packet(k_meter_depth, &accent, sizeof accent, 20);
        add_spirit_sprite(level_sprite(ids[i], i, anchor.x0 + 4, anchor.y0 + 20), k_meter_depth, i, 1);
    }
    wmap_queue_texture_page(k_spirit_page, k_meter_depth);
}

void wmap_draw_spirit_grid(std::int32_t spirit) {
    if (g_wmap_spirit_brightness == 0 || spirit < 0 || spirit >= wmap_spirit_count) return;
    // The grid works from the saved view, unlike the meters, which use the current one. These
    // cells are not clamped, so they may lie off the grid.
    const std::int32_t tx = g_wmap_saved_view.x / 48 + g_wmap_cursor_column;
    const std::int32_t ty = g_wmap_saved_view.y / 48 + g_wmap_cursor_row;
    // on_grid has to come before the cell lookup, since it keeps tx and ty from indexing outside
    // g_wmap_cells. If placement is not allowed there, the grid shows the cells as they are.
    const bool proposing = g_wmap_artifact_placement_active != 0 && on_grid(tx, ty) &&
                           g_wmap_cells[tx][ty].placement_allowed != 0;
    for (int y = 0; y < wmap_grid_size; ++y) {
        for (int x = 0; x < wmap_grid_size; ++x) {
            std::int32_t ids[wmap_spirit_count] = {};
            if (proposing) {
                wmap_get_proposed_spirit_sprites(x, y, g_wmap_selected_artifact, tx, ty, ids);
            } else {
                wmap_get_cell_spirit_sprites(x, y, ids);
            }
            const WmapCellScreenPosition& at = g_wmap_spirit_level_positions[wmap_cell_index(x, y)];
            SPRT sprite = level_sprite(ids[spirit], spirit, at.x, at.y);
            // The cursor cell's highlight blinks, four frames on and four off. It reuses the level
            // sprite's place and brightness with another texture cell and palette.
            if (x == tx && y == ty && (g_wmap_frame_count & 4) != 0) {
                SPRT highlight = sprite;
                highlight.u0 = 208, highlight.v0 = 0;
                highlight.clut = 0x6AAE;
                wmap_add_packet(k_meter_depth, &highlight, sizeof highlight, 20);
            }
            add_spirit_sprite(sprite, k_meter_depth, spirit, 1);
        }
    }
    wmap_queue_texture_page(k_spirit_page, k_meter_depth);
}

void wmap_draw_information_labels(void) {
    // A group mask of 0 means the labels must be built again. Clearing it on a direction press or
    // scroll lets this same call rebuild them for the new cell, while an unmoved cursor keeps the
    // stored ones.
    if ((g_wmap_buttons_repeat & k_directions) != 0 || g_wmap_view_scroll_mode != WMAP_SCROLL_NONE)
        g_wmap_information_groups = 0;
    if ((g_wmap_buttons_held & WMAP_BUTTON_TRIANGLE) == 0 || g_wmap_selected_artifact == -1) {
        g_wmap_information_groups = 0;
        return;
    }
    if (g_wmap_information_groups == 0) {
        const std::int32_t x = g_wmap_view.x / 48 + g_wmap_cursor_column;
        const std::int32_t y = g_wmap_view.y / 48 + g_wmap_cursor_row;
        // The window cell and the map cell come from the same cursor, so the builder can work back
        // to the window's corner. The count is kept for draw_label_group's limit.
        s_information_value_count =
            wmap_build_placement_labels(3 * g_wmap_cursor_row + g_wmap_cursor_column, x, y, &g_wmap_information_groups,
                                        g_wmap_information_values, g_wmap_selected_artifact);
    }
    std::int32_t next_value = 0;
    // Ascending order matches the order in which the builder appends values: window cells first,
    // then the artifact's own row.
    for (int group = 0; group < wmap_information_group_count; ++group)
        if ((g_wmap_information_groups >> group & 1) != 0) draw_label_group(group, next_value);
    wmap_queue_texture_page(k_label_page, k_label_depth);
}

// Fills the group mask and the value list together: each bit set stands for one group whose values
// were appended. Bad input returns 0 with an empty mask, so wmap_draw_information_labels tries
// again on its next call.
std::int32_t wmap_build_placement_labels(std::int32_t window_cell, std::int32_t x, std::int32_t y, std::int32_t* groups,
                                         std::int32_t* values, std::int32_t record) {
    *groups = 0;
    if (!is_record(record) || !on_grid(x, y) || window_cell < 0 || window_cell > 8) return 0;
    std::int32_t* proposed = &g_wmap_proposed_spirits[0][0];
    load_proposed(record, proposed);
    // Influence is applied only when the target cell has no land; over an occupied cell the labels
    // compare against the figures as load_proposed left them.
    if (wmap_get_land_at_cell(x, y) == wmap_no_land) wmap_apply_land_influence(record, x, y, proposed);
    // Steps back from the cursor cell to the window's top left: window cell 5 is column 2, row 1,
    // so map cell (10, 7) gives origin (8, 6).
    const std::int32_t origin_x = x - window_cell % 3, origin_y = y - window_cell / 3;
    std::int32_t count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const std::int32_t cx = origin_x + column, cy = origin_y + row;
            const std::int32_t bit = 1 << (3 * row + column);
            // A cell off the grid sets no bit and appends nothing, which keeps mask and values in
            // step.
            if (!on_grid(cx, cy)) continue;
            if (wmap_get_land_at_cell(cx, cy) != wmap_no_land) {
                count = wmap_append_land_spirit_labels(0, cx, cy, bit, count, groups, values, 0, record);
                continue;
            }
            const WmapTerrainCell& cell = terrain(cx, cy);
            bool any = false;
            for (std::uint8_t level : cell.spirits) any = any || level != 0;
            // Terrain whose spirit levels are all zero gets no labels at all.
            if (!any) continue;
            *groups |= bit;
            for (std::uint8_t level : cell.spirits) count = append(values, count, level + 13);
            // Terrain has no change to show; these zeros stand where a land cell would write its
            // change pairs.
            for (int i = 0; i < 16; ++i) count = append(values, count, 0);
        }
    }
    *groups |= 1 << k_own_row_group;
    // Compares the artifact's own influence with its proposed figures: 2 becoming 4 appends 27 and
    // 24.
    for (int s = 0; s < wmap_spirit_count; ++s)
        count = append_change(values, count, g_wmap_land_attributes[record].influence[s], g_wmap_proposed_spirits[record][s],
                              26, 27, 22);
    // Limits the count to what was really stored, since append goes on counting past the end.
    return count < wmap_information_value_count ? count : wmap_information_value_count;
}

// Appends all levels first, then one change pair per spirit, in the order the placements consume
// them. Without a land record at the cell, mask and count stay unchanged. The last two parameters
// are ignored.
std::int32_t wmap_append_land_spirit_labels(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t mask,
                                            std::int32_t count, std::int32_t* groups, std::int32_t* values,
                                            std::int32_t, std::int32_t) {
    const std::int32_t shown = wmap_get_land_at_cell(x, y);
    if (!is_record(shown)) return count;
    *groups |= mask;
    const FieldLandRecord& saved = land(shown);
    for (int s = 0; s < wmap_spirit_count; ++s) count = append(values, count, saved.levels[s] + 10);
    for (int s = 0; s < wmap_spirit_count; ++s) {
        // A nonzero mode writes empty pairs, so the number of values is the same in both modes.
        if (mode != 0) {
            count = append(values, count, 0);
            count = append(values, count, 0);
        } else {
            // A saved level of 6 with 8 proposed appends 18 and 2 + 13 = 15.
            count = append_change(values, count, saved.levels[s], g_wmap_proposed_spirits[shown][s], 17, 18, 13);
        }
    }
    return count;
}
