#pragma once
// The spirit overlays: the eight animated spirit icons, the level meters of the cursor cell, the
// overview's grid of one spirit and the numeric labels of a placement's changes (their globals'
// storage is generated from the image's table).
#include <cstdint>

#include "libgpu.h"
#include "overlays/wmap/wmap_map_records.h"
#include "overlays/wmap/wmap_records.h"

struct WmapGlyph {
    std::uint8_t u, v, width, height;
    std::uint16_t palette;
};

struct WmapGlyphPlacement {
    std::uint16_t x;
    std::uint8_t y;
    std::uint8_t glyph;  ///< 255: the next dynamic value
};

static_assert(sizeof(WmapGlyph) == 6 && sizeof(WmapGlyphPlacement) == 4);

constexpr int wmap_information_group_count = 10;
/// Nine window cells of 24 values and the placed record's own 16.
constexpr int wmap_information_value_count = 9 * 24 + 16;
constexpr int wmap_information_glyph_count = 64;
constexpr int wmap_information_placement_count = 128;
constexpr int wmap_spirit_sequence_bytes = 64;

extern std::uint8_t g_wmap_spirit_sequences[wmap_spirit_sequence_bytes];
extern SPRT g_wmap_spirit_sprite_templates[wmap_spirit_count];
extern SPRT g_wmap_spirit_level_sprites[16];
extern SPRT g_wmap_spirit_accent_sprites[16];
/// Screen points of the overview's grid, by cell number x + 6y.
extern WmapCellScreenPosition g_wmap_spirit_level_positions[wmap_cell_count];
extern std::int32_t g_wmap_information_values[wmap_information_value_count];
extern WmapGlyph g_wmap_information_glyphs[wmap_information_glyph_count];
extern WmapGlyphPlacement g_wmap_information_placements[wmap_information_placement_count];
/// Group g's placements run from start g up to start g + 1.
extern std::int32_t g_wmap_information_group_starts[wmap_information_group_count + 1];

void wmap_draw_spirit_icons(std::int32_t selected);
void wmap_draw_spirit_levels(void);
void wmap_draw_spirit_grid(std::int32_t spirit);
void wmap_draw_information_labels(void);
/// Fills the groups and values of the labels for `record` placed at cell (x, y), which is window
/// cell `window_cell` (0-8, rows first) of the 3 x 3 window; the values written.
std::int32_t wmap_build_placement_labels(std::int32_t window_cell, std::int32_t x, std::int32_t y, std::int32_t* groups,
                                         std::int32_t* values, std::int32_t record);
/// Appends the 24 values of the land at cell (x, y) after `count` values and sets `mask` in the
/// groups: mode 0 its levels and how `proposed` placed changes them, mode 1 its levels alone; the
/// new count.
std::int32_t wmap_append_land_spirit_labels(std::int32_t mode, std::int32_t x, std::int32_t y, std::int32_t mask,
                                            std::int32_t count, std::int32_t* groups, std::int32_t* values,
                                            std::int32_t ignored, std::int32_t proposed);
