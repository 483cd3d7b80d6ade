#pragma once
// Records of the world-map grid, layout and land tables. They hold no addresses, so the console
// and native layouts are the same bytes.
#include <cstddef>
#include <cstdint>

constexpr int wmap_grid_size = 6;
constexpr int wmap_cell_count = wmap_grid_size * wmap_grid_size;
/// The cell number of tables kept one entry per cell (x + 6y); `g_wmap_cells` is stored [x][y] instead.
constexpr int wmap_cell_index(int x, int y) { return x + wmap_grid_size * y; }
constexpr int wmap_spirit_count = 8;
constexpr int wmap_land_records = 64;
/// A lookup entry, record index or land id meaning "none".
constexpr int wmap_no_land = 0xFF;

/// The view: position in map pixels (48 per cell) and the projection scale.
struct WmapView {
    std::int32_t x;
    std::int32_t y;
    std::int32_t projection_scale;
};

/// One cell of the per-frame grid view, stored [x][y].
struct WmapCell {
    std::int32_t land_id;  ///< the shown land, 255 for none
    std::int16_t placement_allowed;
    std::int16_t travel_allowed;
    std::int32_t spirit_sprites[wmap_spirit_count];
};

/// A cell's highlight effect, stored [x][y]; the members behind `frame` are reserved.
struct WmapEffectCell {
    std::int16_t mode;
    std::int16_t state;
    std::int16_t frame;
    std::uint8_t reserved[22];
};

enum WmapTerrainFlag : std::uint16_t {
    WMAP_TERRAIN_REFUSES_LANDS = 0x01,
    WMAP_TERRAIN_FOR_FLAG_0100 = 0x02,
    WMAP_TERRAIN_FOR_FLAG_0400 = 0x04,
};

struct WmapTerrainCell {
    std::uint8_t spirits[wmap_spirit_count];
    std::uint16_t flags;
    std::uint16_t reserved;
};

/// The land layout resource (4842 + the saved world-map cell).
struct WmapLayout {
    std::uint16_t starting_x;
    std::uint16_t starting_y;
    std::int32_t land_count;
    WmapTerrainCell cells[wmap_cell_count];  ///< by cell index x + 6y
    std::uint16_t scenes[256];
    std::uint8_t music_ids[256];
};

enum WmapLandAttributeFlag : std::uint32_t {
    WMAP_LAND_NEEDS_TERRAIN_02 = 0x100,
    WMAP_LAND_NEEDS_TERRAIN_04 = 0x400,
};

/// A land's spirit influences (3 neutral) and placement flags.
struct WmapLandAttributes {
    std::uint8_t influence[wmap_spirit_count];
    std::uint32_t flags;
};

/// Where a land image slot's picture goes in VRAM, and its palettes and texture page.
struct WmapTextureInfo {
    std::int16_t x, y, w, h;
    std::uint16_t clut[8];
    std::uint16_t tpage_x;
    std::uint16_t tpage_y;
};


/// One walking figure of the party on the map (positions 160 units per cell, cell c at 160c - 160).
struct WmapTraveler {
    std::int32_t cell_x, cell_y;
    std::int16_t next_cell_x, next_cell_y;
    std::int16_t position_x, position_y;
    std::int16_t target_x, target_y;
    std::int32_t moving;
    std::int32_t destination_x, destination_y;
    std::int32_t path_index;
    std::int32_t path_x[32];
    std::int32_t path_y[32];
};

/// One textured quad of a sprite actor's frame (12 bytes in an animation bank).
struct WmapSpritePart {
    std::uint8_t x, y, u, v, width, height;
    std::int8_t flags;    ///< bits 0-5 CLUT number, bit 6 vertical flip, bit 7 horizontal flip
    std::int8_t texture;  ///< added to the caller's texture index for the page
    std::int8_t angle;    ///< turn about the screen normal in steps of 16; 0 unrotated
    std::int8_t blend;
    std::int8_t x_high, y_high;
};

/// The corner factors of a sprite quad, in 1/256 units.
struct WmapQuadScale {
    std::int16_t x0, y0, x1, y1, x2, y2, x3, y3;
};

// A model pack, as the disc holds it: a directory of model offsets, then the models.
struct WmapMeshVertex {
    std::int16_t x, y, z, pad;
};
struct WmapMeshFace {
    std::uint8_t primitive_code;
    std::uint8_t semi_transparent;
    std::int16_t vertex_indices[4];
};
struct WmapFaceColor {
    std::uint8_t r, g, b, code;
};
struct WmapFaceAttributes {
    std::uint16_t uv[4];  ///< u low byte, v high byte
    WmapFaceColor colors[4];
};

static_assert(sizeof(WmapView) == 12);
static_assert(sizeof(WmapCell) == 40 && sizeof(WmapCell[wmap_grid_size]) == 240);
static_assert(sizeof(WmapEffectCell) == 28 && sizeof(WmapEffectCell[wmap_grid_size]) == 168);
static_assert(sizeof(WmapTerrainCell) == 12);
static_assert(offsetof(WmapLayout, cells) == 8 && offsetof(WmapLayout, scenes) == 440);
static_assert(offsetof(WmapLayout, music_ids) == 952 && sizeof(WmapLayout) == 1208);
static_assert(sizeof(WmapLandAttributes) == 12);
static_assert(sizeof(WmapTextureInfo) == 28);
static_assert(sizeof(WmapTraveler) == 292 && offsetof(WmapTraveler, path_x) == 36);
static_assert(sizeof(WmapSpritePart) == 12 && sizeof(WmapQuadScale) == 16);
static_assert(sizeof(WmapMeshVertex) == 8 && sizeof(WmapMeshFace) == 10 && sizeof(WmapFaceAttributes) == 24);
