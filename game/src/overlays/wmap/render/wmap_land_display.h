#pragma once
// Placed lands on the map: animated pictures near the view, marker icons farther away or in the
// overview, and the pulsing highlight of cells where the selected artifact may go (their globals'
// storage is generated from the image's table).
#include <cstdint>

#include "overlays/wmap/wmap_map_records.h"
#include "overlays/wmap/wmap_records.h"

enum WmapLandDisplayMode : std::int32_t {
    WMAP_LAND_DISPLAY_HIDDEN = 0,
    WMAP_LAND_DISPLAY_MARKER = 1,
    WMAP_LAND_DISPLAY_ANIMATED = 2,
    /// Asked for by an id of 256 or more: the picture at full size at once.
    WMAP_LAND_DISPLAY_FORCED = 5,
};

/// `WmapLandDisplay::transition` and `WmapEffectCell::state`.
enum WmapLandTransition : std::uint8_t {
    WMAP_LAND_TRANSITION_MARKER = 1,
    WMAP_LAND_TRANSITION_FULL = 2,
    WMAP_LAND_TRANSITION_GROWING = 3,
    WMAP_LAND_TRANSITION_SHRINKING = 4,
};

/// One textured quad of a land picture's frame (12 bytes after the frame's count byte).
struct WmapQuadData {
    std::int8_t x, y;
    std::uint8_t u, v, width, height;
    std::int8_t texture_index;
    std::uint8_t pad07[2];
    std::uint8_t blend_mode;
    std::uint8_t pad0a[2];
};

/// A highlight quad: four vertices (x, y, z, pad) and their colours.
struct WmapQuadTemplate {
    std::uint16_t vertices[4][4];
    std::uint32_t colors[4];
};

static_assert(sizeof(WmapQuadData) == 12 && sizeof(WmapQuadTemplate) == 48);

constexpr int wmap_cell_effect_quad_count = 16;

extern std::int32_t g_wmap_land_scale_steps[5];
extern std::int32_t g_wmap_cell_effect_steps[5];
extern WmapQuadTemplate g_wmap_cell_effect_quads[wmap_cell_effect_quad_count];
/// Where the overview shows each cell's marker, by cell number x + 6y.
extern WmapCellScreenPosition g_wmap_spirit_view_cell_positions[wmap_cell_count];

void wmap_draw_land(std::int32_t x, std::int32_t y, std::int32_t record);
void wmap_draw_land_marker(std::int32_t x, std::int32_t y, WmapLandDisplay* display);
void wmap_draw_land_animation(std::int32_t x, std::int32_t y, WmapLandDisplay* display, std::int32_t slot);
void wmap_draw_cell_effect(std::int32_t x, std::int32_t y);
void wmap_set_land_display_mode(std::int32_t record, std::int32_t mode);
void wmap_set_cell_effect_mode(std::int32_t x, std::int32_t y, std::int32_t mode);
/// The display mode a map point deserves from its place in the view.
std::int32_t wmap_classify_map_point(std::int32_t x, std::int32_t y);
/// `wmap_classify_map_point` capped by the land display limit.
std::int32_t wmap_get_point_display_mode(std::int32_t x, std::int32_t y, std::int32_t scale);
