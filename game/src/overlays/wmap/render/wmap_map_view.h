#pragma once
// The map view: which part of the map texture is seen and how large, the cursor over the cells,
// scrolling by whole cells, the zoom to the overview and the map's own primitives (their globals'
// storage is generated from the image's table).
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/wmap_map_records.h"

enum WmapViewMode : std::int32_t {
    WMAP_VIEW_EFFECT_CAMERA = -1,
    WMAP_VIEW_MAP = 0,
    WMAP_VIEW_OVERVIEW = 1,
    WMAP_VIEW_ZOOMING_IN = 2,
    WMAP_VIEW_ZOOMING_OUT = 3,
};

enum WmapScrollMode : std::int32_t {
    WMAP_SCROLL_NONE = 0,
    WMAP_SCROLL_CURSOR = 1,  ///< kept inside the map
    WMAP_SCROLL_SCRIPTED = 2,
};

constexpr std::int32_t wmap_map_view_scale = 0x6000;
constexpr std::int32_t wmap_overview_scale = 0xC000;
/// The largest view x or y of the map view: the map is 6 cells of 48, the view shows 3.
constexpr std::int32_t wmap_view_limit = 144;
constexpr int wmap_grid_vertex_count = 729;
constexpr std::size_t wmap_grid_index_bytes = 5200;

extern WmapView g_wmap_saved_view;
/// The view in 1/256 units while zooming, and its change per frame.
extern WmapView g_wmap_zoom_view;
extern WmapView g_wmap_zoom_step;
/// The cursor's largest column and row, by view mode 0-3.
extern std::int32_t g_wmap_cursor_limits[4];
extern std::int32_t g_wmap_spirit_selection;
extern SVECTOR g_wmap_grid_vertices[wmap_grid_vertex_count];
/// For grid point (r, c) the vertex number is the signed 16-bit value at byte 8 + 8r + 208c.
extern std::uint8_t g_wmap_grid_vertex_indices[wmap_grid_index_bytes];

/// The cursor cell's x, y pair of `g_wmap_cell_focus_offsets`, or null while the cursor is off the
/// view's 3 x 3 cells, where a cursor limit from the image above 2 or below 0 can take it.
const std::int16_t* wmap_cursor_focus_offset(void);

/// A cell's centre on one axis in the map's model units, for the view position on that axis.
std::int32_t wmap_cell_model_units(std::int32_t cell, std::int32_t position);

void wmap_project_map_grid(void);
void wmap_update_map_texcoords(void);
void wmap_update_map_shadow(void);
