#pragma once
// What the layout, placement and sprite files share.
#include <cstdint>

#include "overlays/field/records/saved_game_layout.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_layout.h"

namespace wmap_layout {

/// Diagnostic codes with which the world map reports bad saved data (status 0x8001).
enum Diagnostic : std::int32_t {
    DIAGNOSTIC_LAND_CELL = 1,
    DIAGNOSTIC_LAND_TIER = 2,
    DIAGNOSTIC_SPIRIT_SPRITE = 3,
    DIAGNOSTIC_CURRENT_LAND = 4,
};

constexpr int record_24 = 24;
constexpr int record_27 = 27;
constexpr int record_33 = 33;

inline bool on_grid(std::int32_t x, std::int32_t y) {
    return static_cast<std::uint32_t>(x) < wmap_grid_size && static_cast<std::uint32_t>(y) < wmap_grid_size;
}
inline bool is_record(std::int32_t record) { return static_cast<std::uint32_t>(record) < wmap_land_records; }
inline const WmapTerrainCell& terrain(std::int32_t x, std::int32_t y) {
    return g_wmap_layout_buffer.cells[wmap_cell_index(x, y)];
}
inline FieldLandRecord& land(std::int32_t record) { return wmap_saved_game().lands[record]; }

/// Every record's saved levels into `spirits`, the record's row replaced by its influences.
void load_proposed(std::int32_t record, std::int32_t* spirits);

}  // namespace wmap_layout
