// Where a land may go, its placement, and the spirit influence between a new land, its terrain
// and its neighbours.
#include "main/game_state.h"
#include "overlays/wmap/wmap_layout.h"
#include "overlays/wmap/wmap_layout_internal.h"

using namespace wmap_layout;

namespace {

// Tests whether a land may go on a cell, places it, and works out how it and its neighbours change
// each other's spirit levels. wmap_place_land copies all saved levels into
// g_wmap_proposed_spirits, lets wmap_apply_land_influence change that table, then writes it back
// and rebuilds the lookup. The saved levels thus stay unchanged while the influence is computed
// from them.
constexpr std::int32_t k_neutral = 3;
constexpr std::int32_t k_max_level = 6;

struct Step {
    std::int32_t dx, dy;
};
// The adjacency test looks up, down, left, right; the influence goes left, right, up, down.
constexpr Step k_adjacency_order[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
constexpr Step k_influence_order[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

std::int32_t clamp_level(std::int32_t level) { return level < 0 ? 0 : level > k_max_level ? k_max_level : level; }

// The table is flat with 8 levels a record, so record 3 starts at entry 24.
std::int32_t* row(std::int32_t* spirits, std::int32_t record) { return spirits + record * wmap_spirit_count; }

bool ignores_refusing_terrain(std::int32_t record) { return record == 24 || record == 25 || record == 31; }

}  // namespace

// The new land's row starts from its attribute influences, not its saved levels. The record is not
// checked here, so the caller must do it.
void wmap_layout::load_proposed(std::int32_t record, std::int32_t* spirits) {
    for (std::int32_t r = 0; r < wmap_land_records; ++r)
        for (int s = 0; s < wmap_spirit_count; ++s) row(spirits, r)[s] = land(r).levels[s];
    for (int s = 0; s < wmap_spirit_count; ++s) row(spirits, record)[s] = g_wmap_land_attributes[record].influence[s];
}

// Records outside the 64 (no artifact in hand is -1) are refused: the console would read the
// attribute flags from before the table.
std::int32_t wmap_can_place_land(std::int32_t x, std::int32_t y, std::int32_t record) {
    if (wmap_get_land_at_cell(x, y) != wmap_no_land || !on_grid(x, y) || !is_record(record)) return 0;
    const std::uint32_t needs = g_wmap_land_attributes[record].flags;
    const std::uint16_t flags = terrain(x, y).flags;
    // A land with this need looks only for its own terrain bit; the refusing bit does not count
    // for it.
    if (needs & WMAP_LAND_NEEDS_TERRAIN_04) {
        if (!(flags & WMAP_TERRAIN_FOR_FLAG_0400)) return 0;
    } else if ((flags & WMAP_TERRAIN_REFUSES_LANDS) && !ignores_refusing_terrain(record)) {
        return 0;
    }
    // The first land needs no neighbour, and its 0x100 terrain need is not tested either.
    if (wmap_saved_game().control.placed_land_count == 0) return 1;
    if ((needs & WMAP_LAND_NEEDS_TERRAIN_02) && !(flags & WMAP_TERRAIN_FOR_FLAG_0100)) return 0;
    for (const Step& step : k_adjacency_order) {
        const std::int32_t neighbour = wmap_get_land_at_cell(x + step.dx, y + step.dy);
        // One cleared neighbour is enough; a placed land that is not cleared does not help.
        if (neighbour != wmap_no_land && wmap_is_land_cleared(neighbour)) return 1;
    }
    return 0;
}

// The count rises before the influence is computed, so the influence applies the rule of a
// non-first land: the very first land keeps its attribute influences as its levels.
void wmap_place_land(std::int32_t x, std::int32_t y, std::int32_t record) {
    if (!on_grid(x, y) || !is_record(record)) return;
    SavedGameLayout& game = wmap_saved_game();
    FieldLandRecord& placed = land(record);
    // x goes in the low four bits and y in the high four: x 2, y 3 gives 0x32.
    placed.cell = static_cast<std::uint8_t>(x | (y << 4));
    placed.flags.placed = 1;
    placed.placement_order = ++game.control.placed_land_count;
    if (game.control.placed_land_count == 1) {
        game.location.current_land = static_cast<std::uint32_t>(record);
        g_current_land = static_cast<std::uint16_t>(record);
    }
    std::int32_t* spirits = &g_wmap_proposed_spirits[0][0];
    load_proposed(record, spirits);
    wmap_apply_land_influence(record, x, y, spirits);
    for (std::int32_t r = 0; r < wmap_land_records; ++r)
        for (int s = 0; s < wmap_spirit_count; ++s) land(r).levels[s] = static_cast<std::uint8_t>(row(spirits, r)[s]);
    // Has to stay last: wmap_apply_land_influence asks wmap_can_place_land again, which refuses a
    // cell that already holds a land.
    wmap_rebuild_land_lookup();
}

void wmap_apply_land_influence(std::int32_t record, std::int32_t x, std::int32_t y, std::int32_t* spirits) {
    if (!on_grid(x, y) || !wmap_can_place_land(x, y, record)) return;
    for (const Step& step : k_influence_order)
        wmap_adjust_neighbor_spirits(record, wmap_get_land_at_cell(x + step.dx, y + step.dy), spirits);
    std::int32_t* own = row(spirits, record);
    for (int s = 0; s < wmap_spirit_count; ++s) own[s] += terrain(x, y).spirits[s];
    for (int s = 0; s < wmap_spirit_count; ++s) {
        std::int16_t sum = 0;  // the console keeps these sums in 16 bits
        for (const Step& step : k_influence_order) {
            const std::int32_t nx = x + step.dx, ny = y + step.dy;
            // Terrain is read for empty neighbours as well, so cells off the grid must be skipped
            // first.
            if (!on_grid(nx, ny)) continue;
            const std::int32_t neighbour = wmap_get_land_at_cell(nx, ny);
            // Reads the saved level, not the one just adjusted in spirits, so the new land's own
            // influence does not come back to it.
            if (neighbour != wmap_no_land) sum = static_cast<std::int16_t>(sum + land(neighbour).levels[s] - k_neutral);
            sum = static_cast<std::int16_t>(sum + terrain(nx, ny).spirits[s]);
        }
        // Influence 4 with terrain 1 makes 5; a neighbour at level 5 on terrain 1 adds (2 + 1) / 2
        // = 1, giving 6. The halving rounds toward zero, so a sum of -3 takes off 1.
        own[s] = clamp_level(own[s] + sum / 2);
    }
}

// An influence of 3 changes nothing; level 5 with influence 5 gives 7, held at 6. An empty
// neighbour (255) is no record and is skipped.
void wmap_adjust_neighbor_spirits(std::int32_t record, std::int32_t neighbour, std::int32_t* spirits) {
    if (!is_record(record) || !is_record(neighbour)) return;
    std::int32_t* levels = row(spirits, neighbour);
    for (int s = 0; s < wmap_spirit_count; ++s)
        levels[s] = clamp_level(levels[s] + g_wmap_land_attributes[record].influence[s] - k_neutral);
}

void wmap_add_artifact_influence(std::int32_t record, std::int32_t neighbour, std::int32_t* spirits) {
    wmap_adjust_neighbor_spirits(record, neighbour, spirits);
}

// Unlike the functions above, this adds saved levels to a single row of 8 sums and does not clamp
// them; the other record is only checked for validity.
void wmap_add_saved_land_influence(std::int32_t record, std::int32_t other, std::int32_t, std::int32_t* sums) {
    if (!is_record(record) || !is_record(other)) return;
    for (int s = 0; s < wmap_spirit_count; ++s) sums[s] += land(record).levels[s] - k_neutral;
}
