#pragma once
// The map's picture labels: the land or artifact name under the cursor, the auxiliary glyph
// labels and the status panel with the day (their globals' storage is generated from the image's
// table).
#include <cstdint>

#include "libgpu.h"
#include "overlays/wmap/wmap_map_records.h"
#include "overlays/wmap/wmap_records.h"

struct WmapLabelChar {
    std::uint8_t glyph;
    std::uint8_t pad;
    std::int16_t x;
    std::int16_t y;
};

struct WmapLabelGlyph {
    std::uint8_t u, v, w, h;
};

constexpr int wmap_label_cursor_positions = 9;
constexpr int wmap_auxiliary_label_modes = 15;
constexpr int wmap_auxiliary_label_char_count = 64;
constexpr int wmap_auxiliary_label_glyph_count = 32;
constexpr int wmap_status_panel_shade_count = 36;
/// `g_wmap_status_panel_mode` that hides the panel.
constexpr std::int32_t wmap_status_panel_hidden = 3;

extern SPRT g_wmap_label_sprite;
extern std::int32_t g_wmap_label_selection;
extern std::int32_t g_wmap_label_texture_page;
extern std::int32_t g_wmap_label_clut_row;
extern SPRT g_wmap_outgoing_label_sprite;
extern std::int32_t g_wmap_outgoing_label_selection;
extern std::int32_t g_wmap_outgoing_label_texture_page;
extern SPRT g_wmap_land_label_template;
extern SPRT g_wmap_artifact_label_template;
/// x, y by cursor position 3 * row + column.
extern std::int16_t g_wmap_label_positions[wmap_label_cursor_positions][2];
extern std::int32_t g_wmap_label_width_scales[wmap_label_cursor_positions];
extern std::int32_t g_wmap_land_label_widths[wmap_land_records];
/// A label's cell in the label picture, by land (and the land's marker icon, by resource id).
extern std::int16_t g_wmap_land_label_cells[wmap_land_records];

/// Mode m draws characters starts[m] to starts[m + 1] - 1.
extern std::uint8_t g_wmap_auxiliary_label_starts[wmap_auxiliary_label_modes + 1];
extern WmapLabelChar g_wmap_auxiliary_label_chars[wmap_auxiliary_label_char_count];
extern WmapLabelGlyph g_wmap_auxiliary_label_glyphs[wmap_auxiliary_label_glyph_count];

extern SPRT g_wmap_status_panel_template;
extern SPRT g_wmap_day_icon_sprite;
extern SPRT g_wmap_day_icon_template;
extern SPRT g_wmap_day_name_sprite;
extern SPRT g_wmap_day_name_template;
extern SPRT g_wmap_outgoing_day_icon_sprite;
extern SPRT g_wmap_outgoing_day_name_sprite;
extern std::int32_t g_wmap_status_panel_day;
extern POLY_G3 g_wmap_status_panel_shades[wmap_status_panel_shade_count];

/// Draws the land label, its fading predecessor and the auxiliary labels.
void wmap_draw_map_labels(void);
